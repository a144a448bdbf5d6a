/*
 * Shows and saves the video settings of a CEleChannelSamsung in two styles, told apart by Ipolis()
 * and Neti(). LoadProfile has to come before LoadStreams: it sets the mode, fills the lists and
 * keeps the ranges that are later looked up by the index of the selected resolution. MPEG-4 and
 * H.264 share their code through two Coded records of control ids and ranges. LoadStreams and
 * OnStreamCommand use the same handlers to refresh the controls that depend on a resolution, rate
 * control or profile. SaveStreams writes to the channel only when some value differs.
 */
#include "Pelion/settings/camera/video/CPageSamsung2Video.h"

#include "Pelion/settings/camera/video/VideoPageRules.h"
#include "TarselKernel/channels/CCameraProfileTag.h"
#include "TarselKernel/channels/CEleChannelSamsung.h"
#include "platform/mfc/Controls.h"

using namespace pelion::settings;
using namespace pelion::settings::res;
using namespace pelion::settings::video;

namespace {

constexpr WORD kSamsung2SelChange = 1;       // CBN_SELCHANGE
constexpr WORD kSamsung2EditChange = 0x0300; // EN_CHANGE

// A missing control and a list without a selection both give -1, so callers need a single test.
int Samsung2Index(const CWnd& page, int list)
{
    const auto* box = static_cast<const CComboBox*>(page.GetDlgItem(list));
    return box != nullptr ? box->GetCurSel() : -1;
}

// A missing control counts as an empty list.
int Samsung2Count(const CWnd& page, int list)
{
    const auto* box = static_cast<const CComboBox*>(page.GetDlgItem(list));
    return box != nullptr ? box->GetCount() : 0;
}

CString Samsung2Number(int value)
{
    CString text;
    text.Format(u"%d", value);
    return text;
}

} // namespace

// The map has no entries of its own; changes in the stream controls are handled in
// OnStreamCommand.
BEGIN_MESSAGE_MAP(CPageSamsung2Video, CSamsung2VideoPage)
END_MESSAGE_MAP()

CPageSamsung2Video::CPageSamsung2Video(wq::TarselBackground* controller)
    : CSamsung2VideoPage(IDD_SAMSUNG2_VIDEO, controller, u"@#%s seconds@@1-65-090828"),
      m_mpeg4{false, IDC_SAMSUNG33_MPEG4_RESOLUTION, IDC_SAMSUNG33_MPEG4_FPS, IDC_SAMSUNG33_MPEG4_QUALITY,
              IDC_SAMSUNG2_MPEG4_RATE_CONTROL, IDC_SAMSUNG2_MPEG4_TARGET_LEVEL, IDC_SAMSUNG2_MPEG4_TARGET,
              IDC_SAMSUNG2_MPEG4_TARGET_RANGE, {}, {}},
      m_h264{true, IDC_SAMSUNG33_H264_RESOLUTION, IDC_SAMSUNG33_H264_FPS, IDC_SAMSUNG33_H264_QUALITY,
             IDC_SAMSUNG2_H264_RATE_CONTROL, IDC_SAMSUNG2_H264_TARGET_LEVEL, IDC_SAMSUNG2_H264_TARGET,
             IDC_SAMSUNG2_H264_TARGET_RANGE, {}, {}}
{
}

CPageSamsung2Video::~CPageSamsung2Video() = default;

BOOL CPageSamsung2Video::OnInitDialog()
{
    CSamsung2VideoPage::OnInitDialog();
    // Typing stops at five characters, so 99999 is the highest number that can be typed. The limit
    // does not judge the value: the range is checked in ValidateStreams.
    for (const int id : {IDC_SAMSUNG2_MPEG4_TARGET, IDC_SAMSUNG2_H264_TARGET})
        if (CWnd* edit = GetDlgItem(id))
            edit->SendMessage(EM_LIMITTEXT, 5);
    return TRUE;
}

void CPageSamsung2Video::LoadProfile()
{
    // Every list is emptied before the channel is looked at, so the early return below leaves
    // empty lists and not the choices of another camera.
    for (const int list :
         {kVideoFormatList, kRecordingFormatList, IDC_SAMSUNG33_VIDEO_SYSTEM, IDC_SAMSUNG33_BANDWIDTH,
          IDC_SAMSUNG33_JPEG_RESOLUTION, IDC_SAMSUNG33_JPEG_QUALITY, IDC_SAMSUNG33_JPEG_FPS,
          IDC_SAMSUNG33_MPEG4_RESOLUTION, IDC_SAMSUNG2_MPEG4_HIDDEN_QUALITY, IDC_SAMSUNG33_MPEG4_FPS,
          IDC_SAMSUNG33_MPEG4_QUALITY, IDC_SAMSUNG2_MPEG4_GOP, IDC_SAMSUNG2_MPEG4_DEINTERLACE, IDC_SAMSUNG2_MPEG4_PRIORITY,
          IDC_SAMSUNG2_MPEG4_RATE_CONTROL, IDC_SAMSUNG2_MPEG4_TARGET_LEVEL, IDC_SAMSUNG33_H264_RESOLUTION,
          IDC_SAMSUNG2_H264_MOTION, IDC_SAMSUNG33_H264_FPS, IDC_SAMSUNG33_H264_QUALITY, IDC_SAMSUNG2_H264_GOP,
          IDC_SAMSUNG2_H264_DEBLOCK, IDC_SAMSUNG2_H264_PRIORITY, IDC_SAMSUNG2_H264_RATE_CONTROL,
          IDC_SAMSUNG2_H264_TARGET_LEVEL, IDC_SAMSUNG2_H264_PROFILE, IDC_SAMSUNG2_H264_ENTROPY})
        Fill(list, {});
    // Nothing of the camera shown before stays.
    m_mode = Samsung2Mode::None;
    m_jpegFpsRanges.clear();
    for (Coded* stream : {&m_mpeg4, &m_h264}) {
        // The ranges are looked up by resolution index, so leftovers would be applied to the
        // resolutions of the next camera.
        stream->fpsRanges.clear();
        stream->targetRanges.clear();
        // The bounds stay 0 until OnCodedResolution finds a target range for the selected
        // resolution.
        stream->minimum = stream->maximum = 0;
    }
    const auto* samsung = dynamic_cast<const wq::CEleChannelSamsung*>(Channel());
    const auto video = samsung != nullptr ? ProfileTag(*samsung, u"wq:video") : nullptr;
    if (video == nullptr)
        return;
    // Ipolis() and Neti() decide most of what follows, so the mode is set before anything asks for
    // it.
    m_mode = Samsung2ModeOf(samsung->GetOtherParameter(u"gui_mode"));
    Fill(kVideoFormatList, SplitList(TagText(video, u"video_codecs")));
    Fill(IDC_SAMSUNG33_VIDEO_SYSTEM, SplitList(TagText(video, u"video_system")));
    Fill(IDC_SAMSUNG33_BANDWIDTH, SplitList(TagText(video, u"bandwidth")));
    // Fills a list with level names and puts the compression number behind each one. CompressionOf
    // reads that number back in Ipolis mode, so a list used there has to be filled this way and
    // not with Fill.
    const auto levels = [&](int list, const CString& range) {
        auto* box = static_cast<CComboBox*>(GetDlgItem(list));
        if (box == nullptr)
            return;
        box->ResetContent();
        for (const auto& [text, number] : Samsung2CompressionLevels(Samsung2Range(range)))
            box->SetItemData(box->AddString(text), static_cast<DWORD_PTR>(number));
        box->SetCurSel(-1);
    };
    // Turns the profile's range and step, both texts, into a falling list of numbers.
    // SelectByCount counts on that order.
    const auto descending = [&](const CString& range, const CString& step) {
        return Samsung2Descending(Samsung2Range(range), LeadingNumber(step));
    };

    const auto jpeg = ProfileTag(*samsung, u"wq:video", u"wq:mjpeg_setting");
    Fill(IDC_SAMSUNG33_JPEG_RESOLUTION, SplitList(TagText(jpeg, u"resolution")));
    // One list serves both modes: compression levels for Ipolis, quality for Neti. The label has
    // to change with its content.
    ShowControl(IDC_SAMSUNG2_JPEG_COMPRESSION_LABEL, Ipolis());
    ShowControl(IDC_SAMSUNG2_JPEG_QUALITY_LABEL, !Ipolis());
    if (Ipolis()) {
        levels(IDC_SAMSUNG33_JPEG_QUALITY, TagText(jpeg, u"compression"));
        // In this mode the tag holds one range of rates per resolution, in the order of the
        // resolution list. The rate list itself is filled by OnJpegResolution.
        m_jpegFpsRanges = SplitList(TagText(jpeg, u"fps"));
    } else if (Neti()) {
        Fill(IDC_SAMSUNG33_JPEG_FPS, SplitList(TagText(jpeg, u"fps")));
        Fill(IDC_SAMSUNG33_JPEG_QUALITY, SplitList(TagText(jpeg, u"quality")));
    }

    const auto mpeg4 = ProfileTag(*samsung, u"wq:video", u"wq:mpeg4_setting");
    Fill(IDC_SAMSUNG2_MPEG4_RATE_CONTROL, SplitList(TagText(mpeg4, u"bitrate_control")));
    Fill(IDC_SAMSUNG2_MPEG4_GOP, descending(TagText(mpeg4, u"gopsize"), u"1"));
    Fill(IDC_SAMSUNG2_MPEG4_PRIORITY, SplitList(TagText(mpeg4, u"priority")));
    Fill(IDC_SAMSUNG33_MPEG4_RESOLUTION, SplitList(TagText(mpeg4, u"resolution")));
    Fill(IDC_SAMSUNG2_MPEG4_DEINTERLACE, SplitList(TagText(mpeg4, u"deinterlace")));
    const auto h264 = ProfileTag(*samsung, u"wq:video", u"wq:h264_setting");
    Fill(IDC_SAMSUNG33_H264_RESOLUTION, SplitList(TagText(h264, u"resolution")));
    Fill(IDC_SAMSUNG2_H264_PRIORITY, SplitList(TagText(h264, u"encode_priority")));
    Fill(IDC_SAMSUNG2_H264_ENTROPY, SplitList(TagText(h264, u"entropy_coding")));
    Fill(IDC_SAMSUNG2_H264_PROFILE, SplitList(TagText(h264, u"profile")));
    Fill(IDC_SAMSUNG2_H264_RATE_CONTROL, SplitList(TagText(h264, u"bitrate_control")));
    Fill(IDC_SAMSUNG2_H264_GOP, descending(TagText(h264, u"gopsize"), u"1"));
    // Ipolis shows a typed target with its range beside it; otherwise the target is a level picked
    // from a list. The tag is chosen by the record's own h264 flag, so the order of the records
    // does not matter.
    for (Coded* stream : {&m_mpeg4, &m_h264}) {
        const auto& tag = stream->h264 ? h264 : mpeg4;
        ShowControl(stream->targetLevel, !Ipolis());
        ShowControl(stream->target, Ipolis());
        ShowControl(stream->targetRange, Ipolis());
        if (Ipolis()) {
            levels(stream->compression, TagText(tag, u"compression"));
            // Both lists run parallel to the stream's resolutions: entry 0 belongs to the first
            // resolution, and OnCodedResolution reads them by that index.
            stream->fpsRanges = SplitList(TagText(tag, u"fps"));
            stream->targetRanges = SplitList(TagText(tag, u"target_bitrate"));
        } else if (Neti()) {
            Fill(stream->compression, descending(TagText(tag, u"compression"), TagText(tag, u"compression_diff")));
            Fill(stream->fps, SplitList(TagText(tag, u"fps")));
            // These texts stand only until FillLevels replaces them with the levels for the
            // selected resolution and rate.
            Fill(stream->targetLevel, SplitList(TagText(tag, u"target_bitrate")));
        }
    }
    // In Ipolis mode both lists stay empty here, so LoadStreams can add the stored value as their
    // only entry and then disable them.
    if (Neti()) {
        Fill(IDC_SAMSUNG2_H264_DEBLOCK, SplitList(TagText(h264, u"deblock")));
        Fill(IDC_SAMSUNG2_H264_MOTION, SplitList(TagText(h264, u"motion_estimation")));
    }
}

// With 20 entries, value 20 selects index 0 and value 5 selects index 15. Value 0 gives index 20,
// which is outside the list, so it goes to SelectOrAdd like an empty value. The result is right
// only if the list holds every level down to 1, without gaps.
void CPageSamsung2Video::SelectByCount(int list, const CString& value)
{
    // The levels run from the worst down: a value sits at (count - value).
    const int index = Samsung2Count(*this, list) - LeadingNumber(value);
    auto* box = static_cast<CComboBox*>(GetDlgItem(list));
    if (box != nullptr && !value.IsEmpty() && index >= 0 && index < box->GetCount())
        box->SetCurSel(index);
    else
        SelectOrAdd(list, value);
}

// Rebuilds the target levels, which depend on the resolution, the frame rate and the video system,
// and then selects the given level. MPEG-4 needs a selected frame rate; H.264 may pass -1 for it.
void CPageSamsung2Video::FillLevels(Coded& stream, const CString& level)
{
    const int resolution = Samsung2Index(*this, stream.resolution);
    const int fps = Samsung2Index(*this, stream.fps);
    if (resolution < 0 || (!stream.h264 && fps < 0))
        return;
    // True for the bottom entry of the resolution list, whichever resolution that is.
    const bool last = resolution == Samsung2Count(*this, stream.resolution) - 1;
    Fill(stream.targetLevel, Samsung2BitrateLevels(stream.h264, fps, m_videoSystem, last));
    const int value = LeadingNumber(level);
    // Level 10 is at the top: 10 selects index 0, 7 selects index 3 and 1 selects index 9. A
    // number outside 1 to 10 selects nothing here. LevelOf does the reverse when saving.
    if (value >= 1 && value <= 10)
        if (auto* box = static_cast<CComboBox*>(GetDlgItem(stream.targetLevel)))
            box->SetCurSel(10 - value);
}

void CPageSamsung2Video::LoadStreams(wq::CEleChannel& channel)
{
    auto* samsung = dynamic_cast<wq::CEleChannelSamsung*>(&channel);
    if (samsung == nullptr)
        return;
    const wq::CEleChannelSamsung_video_setting& video = samsung->videoSetting;
    // These three are set first because later steps read them: OnRateControl looks for its codec
    // in m_loadedVideo, and FillLevels passes on m_videoSystem.
    m_loadedVideo = video.video_codecs;
    m_loadedRecording = video.record_codec;
    m_videoSystem = video.video_system;
    ApplyCodecControls();
    SelectOrAdd(IDC_SAMSUNG33_VIDEO_SYSTEM, video.video_system);
    SelectOrAdd(IDC_SAMSUNG33_BANDWIDTH, video.bandwidth);
    // A stored value the lists lack is shown as stored.
    SelectOrAdd(IDC_SAMSUNG33_JPEG_RESOLUTION, video.mjpeg_setting.resolution);
    SelectByCount(IDC_SAMSUNG33_JPEG_QUALITY, video.mjpeg_setting.quality);
    if (Ipolis()) {
        // The stored rate goes in as the only entry so that OnJpegResolution finds it shown and
        // can select it again after refilling. If the resolution has no range, that entry simply
        // stays.
        Fill(IDC_SAMSUNG33_JPEG_FPS, {video.mjpeg_setting.fps});
        Select(IDC_SAMSUNG33_JPEG_FPS, video.mjpeg_setting.fps);
        OnJpegResolution();
    } else {
        SelectOrAdd(IDC_SAMSUNG33_JPEG_FPS, video.mjpeg_setting.fps);
    }
    // Loads one coded stream; the generic parameter lets the MPEG-4 and H.264 settings share it by
    // field name. The resolution comes first because rates and targets depend on it, and
    // OnRateControl comes last because it reads the selected rate control.
    const auto coded = [&](Coded& stream, const auto& values) {
        SelectOrAdd(stream.resolution, values.resolution);
        SelectByCount(stream.compression, values.compression);
        SelectOrAdd(stream.rateControl, values.bitrate_control);
        if (Ipolis()) {
            Fill(stream.fps, {values.fps});
            Select(stream.fps, values.fps);
            // Set before OnCodedResolution, which compares this text with the range of the
            // resolution and may replace it.
            SetDlgItemText(stream.target, values.target_bitrate);
            OnCodedResolution(stream);
        } else {
            SelectOrAdd(stream.fps, values.fps);
            // Needs both the resolution and the frame rate selected above.
            FillLevels(stream, values.target_bitrate);
        }
        OnRateControl(stream);
    };
    coded(m_mpeg4, video.mpeg4_setting);
    SelectOrAdd(IDC_SAMSUNG2_MPEG4_GOP, video.mpeg4_setting.gopsize);
    SelectOrAdd(IDC_SAMSUNG2_MPEG4_PRIORITY, video.mpeg4_setting.priority);
    SelectOrAdd(IDC_SAMSUNG2_MPEG4_DEINTERLACE, video.mpeg4_setting.deinterlace);
    SelectOrAdd(IDC_SAMSUNG2_MPEG4_HIDDEN_QUALITY, video.mpeg4_setting.quality);
    coded(m_h264, video.h264_setting);
    SelectOrAdd(IDC_SAMSUNG2_H264_GOP, video.h264_setting.gopsize);
    SelectOrAdd(IDC_SAMSUNG2_H264_PRIORITY, video.h264_setting.priority);
    SelectOrAdd(IDC_SAMSUNG2_H264_MOTION, video.h264_setting.motion_estimation);
    SelectOrAdd(IDC_SAMSUNG2_H264_DEBLOCK, video.h264_setting.deblock);
    SelectOrAdd(IDC_SAMSUNG2_H264_PROFILE, video.h264_setting.profile);
    SelectOrAdd(IDC_SAMSUNG2_H264_ENTROPY, video.h264_setting.entropy_coding);
    // Runs once profile and entropy coding are both selected: it narrows the entropy list to the
    // profile and tries to keep the shown entry.
    OnProfile();
    // A list with a single entry leaves nothing to choose, so it is disabled. This comes after the
    // lists have taken in the stored values, which can add an entry and change the count.
    if (Ipolis())
        for (const int id : {IDC_SAMSUNG2_H264_MOTION, IDC_SAMSUNG2_H264_DEBLOCK, IDC_SAMSUNG2_H264_PROFILE})
            if (Samsung2Count(*this, id) == 1)
                EnableControl(id, false);
}

// Refills the rates from the range that belongs to the selected resolution. An index past the
// ranges leaves the rates as they are, as does any mode but Ipolis.
void CPageSamsung2Video::OnJpegResolution()
{
    const int index = Samsung2Index(*this, IDC_SAMSUNG33_JPEG_RESOLUTION);
    if (!Ipolis() || index < 0 || static_cast<size_t>(index) >= m_jpegFpsRanges.size())
        return;
    // Has to be read before Fill replaces the entries.
    const CString shown = Shown(IDC_SAMSUNG33_JPEG_FPS);
    Fill(IDC_SAMSUNG33_JPEG_FPS, Samsung2Descending(Samsung2Range(m_jpegFpsRanges[size_t(index)]), 1));
    SelectOrFirst(IDC_SAMSUNG33_JPEG_FPS, shown);
}

// Refreshes what depends on the resolution of a coded stream: rates, bounds and target in Ipolis
// mode, the level list in Neti mode. Rates and targets are tested apart, since the profile may
// give fewer ranges of one kind than of the other.
void CPageSamsung2Video::OnCodedResolution(Coded& stream)
{
    const int index = Samsung2Index(*this, stream.resolution);
    if (index < 0)
        return;
    if (Ipolis()) {
        const CString shown = Shown(stream.fps);
        if (static_cast<size_t>(index) < stream.fpsRanges.size()) {
            Fill(stream.fps, Samsung2Descending(Samsung2Range(stream.fpsRanges[size_t(index)]), 1));
            SelectOrFirst(stream.fps, shown);
        }
        if (static_cast<size_t>(index) < stream.targetRanges.size()) {
            const auto [low, high] = Samsung2Range(stream.targetRanges[size_t(index)]);
            // ValidateStreams checks the typed target against these bounds, so they must change
            // together with the range text.
            stream.minimum = low;
            stream.maximum = high;
            CString text;
            text.Format(u"(%d~%dKbps)", low, high);
            SetDlgItemText(stream.targetRange, text);
            const int typed = LeadingNumber(GetControlText(stream.target));
            // A target outside the range goes to the upper bound, even when it was too low: with
            // 1024 to 6144, both 512 and 8000 become 6144.
            if (typed > high || typed < low)
                SetDlgItemText(stream.target, Samsung2Number(high));
        }
    } else if (Neti() && Samsung2Index(*this, stream.targetLevel) >= 0) {
        // Index 3 stands for level 7, and FillLevels turns 7 back into index 3, so the level
        // survives the refill.
        FillLevels(stream, Samsung2Number(10 - Samsung2Index(*this, stream.targetLevel)));
    }
}

// Enables the target only under constant bit rate, for a codec in use, on an editable page. The
// codec test reads m_loadedVideo and not the codec list: while "mpeg4" is loaded, the H.264 target
// stays disabled even if another combination is being picked.
void CPageSamsung2Video::OnRateControl(const Coded& stream)
{
    const bool constant = Shown(stream.rateControl).CompareNoCase(u"CBR") == 0;
    const bool streamed = m_loadedVideo.Find(stream.h264 ? u"h264" : u"mpeg4") >= 0;
    // The two modes show different target controls, and only the one in use is switched.
    EnableControl(Ipolis() ? stream.target : stream.targetLevel, constant && streamed && IsEditable() != FALSE);
}

// The entropy codings on offer depend on the H.264 profile. The shown one is read before the
// refill and kept if the new profile has it.
void CPageSamsung2Video::OnProfile()
{
    const CString shown = Shown(IDC_SAMSUNG2_H264_ENTROPY);
    Fill(IDC_SAMSUNG2_H264_ENTROPY, Samsung2EntropyCodings(Shown(IDC_SAMSUNG2_H264_PROFILE)));
    SelectOrFirst(IDC_SAMSUNG2_H264_ENTROPY, shown);
}

// Outside Ipolis mode the target is picked from a list, so there is no typed number to check.
// MPEG-4 is checked first, and the first refusal ends the check.
bool CPageSamsung2Video::ValidateStreams()
{
    if (!Ipolis())
        return true;
    // Only a target the user can type is checked.
    for (const Coded* stream : {&m_mpeg4, &m_h264}) {
        const CWnd* edit = GetDlgItem(stream->target);
        if (edit != nullptr && edit->IsWindowEnabled() &&
            !DigitsInRange(GetControlText(stream->target), stream->minimum, stream->maximum))
            return Refuse(IDC_SAMSUNG2_TARGET_LABEL);
    }
    return true;
}

// Gives the compression in the form the channel stores: the number behind the entry in Ipolis
// mode, the shown text otherwise. A missing control or an empty selection keeps the stored value,
// and that early return also keeps a null box from being used below.
CString CPageSamsung2Video::CompressionOf(int list, const CString& stored) const
{
    const auto* box = static_cast<const CComboBox*>(GetDlgItem(list));
    const int index = box != nullptr ? box->GetCurSel() : -1;
    if (index < 0)
        return stored;
    if (Ipolis())
        return Samsung2Number(static_cast<int>(box->GetItemData(index)));
    return Shown(list);
}

// Gives the typed target in Ipolis mode, or the stored one if the field is empty. In Neti mode the
// index becomes a level again: 0 gives 10 and 9 gives 1, matching FillLevels.
CString CPageSamsung2Video::LevelOf(const Coded& stream, const CString& stored) const
{
    if (Ipolis())
        return ShownOr(GetControlText(stream.target), stored);
    const int index = Samsung2Index(*this, stream.targetLevel);
    return Neti() && index >= 0 ? Samsung2Number(10 - index) : stored;
}

// Works in two passes: all new values are collected beside their fields, then compared, and only
// then written. A return of 0 therefore means the channel was left untouched. The codecs are not
// among the pairs.
uint32_t CPageSamsung2Video::SaveStreams(wq::CEleChannel& channel)
{
    auto* samsung = dynamic_cast<wq::CEleChannelSamsung*>(&channel);
    if (samsung == nullptr)
        return 0;
    wq::CEleChannelSamsung_video_setting& video = samsung->videoSetting;
    // The value is a copy and the field points into the channel's settings, so a pair is good only
    // within this call.
    struct Pair {
        CString value;
        CString* field;
    };
    // An empty list or one without a selection must not wipe a setting, so the stored value takes
    // its place.
    const auto shown = [&](int list, const CString& stored) { return ShownOr(Shown(list), stored); };
    // A mode the page does not know gives no values of its own: the stored ones stay.
    const bool known = Ipolis() || Neti();
    const Pair pairs[] = {
        {shown(IDC_SAMSUNG33_BANDWIDTH, video.bandwidth), &video.bandwidth},
        {shown(IDC_SAMSUNG33_JPEG_RESOLUTION, video.mjpeg_setting.resolution), &video.mjpeg_setting.resolution},
        {known ? CompressionOf(IDC_SAMSUNG33_JPEG_QUALITY, video.mjpeg_setting.quality) : video.mjpeg_setting.quality,
         &video.mjpeg_setting.quality},
        {shown(IDC_SAMSUNG33_JPEG_FPS, video.mjpeg_setting.fps), &video.mjpeg_setting.fps},
        {shown(IDC_SAMSUNG33_MPEG4_RESOLUTION, video.mpeg4_setting.resolution), &video.mpeg4_setting.resolution},
        {shown(IDC_SAMSUNG33_MPEG4_FPS, video.mpeg4_setting.fps), &video.mpeg4_setting.fps},
        {known ? CompressionOf(IDC_SAMSUNG33_MPEG4_QUALITY, video.mpeg4_setting.compression)
               : video.mpeg4_setting.compression,
         &video.mpeg4_setting.compression},
        {shown(IDC_SAMSUNG2_MPEG4_GOP, video.mpeg4_setting.gopsize), &video.mpeg4_setting.gopsize},
        {shown(IDC_SAMSUNG2_MPEG4_PRIORITY, video.mpeg4_setting.priority), &video.mpeg4_setting.priority},
        {shown(IDC_SAMSUNG2_MPEG4_RATE_CONTROL, video.mpeg4_setting.bitrate_control), &video.mpeg4_setting.bitrate_control},
        {known ? LevelOf(m_mpeg4, video.mpeg4_setting.target_bitrate) : video.mpeg4_setting.target_bitrate,
         &video.mpeg4_setting.target_bitrate},
        {shown(IDC_SAMSUNG33_H264_RESOLUTION, video.h264_setting.resolution), &video.h264_setting.resolution},
        {shown(IDC_SAMSUNG33_H264_FPS, video.h264_setting.fps), &video.h264_setting.fps},
        {known ? CompressionOf(IDC_SAMSUNG33_H264_QUALITY, video.h264_setting.compression)
               : video.h264_setting.compression,
         &video.h264_setting.compression},
        {shown(IDC_SAMSUNG2_H264_GOP, video.h264_setting.gopsize), &video.h264_setting.gopsize},
        {shown(IDC_SAMSUNG2_H264_PRIORITY, video.h264_setting.priority), &video.h264_setting.priority},
        {shown(IDC_SAMSUNG2_H264_RATE_CONTROL, video.h264_setting.bitrate_control), &video.h264_setting.bitrate_control},
        {known ? LevelOf(m_h264, video.h264_setting.target_bitrate) : video.h264_setting.target_bitrate,
         &video.h264_setting.target_bitrate},
        {shown(IDC_SAMSUNG2_H264_MOTION, video.h264_setting.motion_estimation), &video.h264_setting.motion_estimation},
        {shown(IDC_SAMSUNG2_H264_DEBLOCK, video.h264_setting.deblock), &video.h264_setting.deblock},
        {shown(IDC_SAMSUNG2_H264_PROFILE, video.h264_setting.profile), &video.h264_setting.profile},
        {shown(IDC_SAMSUNG2_H264_ENTROPY, video.h264_setting.entropy_coding), &video.h264_setting.entropy_coding},
    };
    bool differs = false;
    // Case is ignored, so "cbr" against "CBR" alone is no change. Once some other value differs,
    // all fields are written, including those that differ only in case.
    for (const Pair& pair : pairs)
        differs = differs || pair.value.CompareNoCase(*pair.field) != 0;
    if (!differs)
        return 0;
    for (const Pair& pair : pairs)
        *pair.field = pair.value;
    return kVideoSection;
}

// Switches whole groups first and then narrows them. OnRateControl has to follow EnableGroup,
// which would otherwise leave a target enabled without constant bit rate. When the page is not
// editable there is nothing to narrow.
void CPageSamsung2Video::EnableStreams(bool editable)
{
    for (const int group : {IDC_SAMSUNG33_FORMAT_GROUP, IDC_SAMSUNG33_JPEG_GROUP, IDC_SAMSUNG33_MPEG4_GROUP,
                            IDC_SAMSUNG33_H264_GROUP})
        EnableGroup(group, editable);
    // The video system is shown but cannot be changed here, whatever the state of the page.
    EnableControl(IDC_SAMSUNG33_VIDEO_SYSTEM, false);
    if (editable) {
        ApplyCodecControls();
        OnRateControl(m_mpeg4);
        OnRateControl(m_h264);
    }
}

// Returns true for a change that belongs to this page's streams and marks the page modified. Edit
// changes count only for the two target fields; everything else must be a new list selection.
bool CPageSamsung2Video::OnStreamCommand(int id, WORD code)
{
    if (code == kSamsung2EditChange && (id == IDC_SAMSUNG2_MPEG4_TARGET || id == IDC_SAMSUNG2_H264_TARGET)) {
        MarkModified();
        return true;
    }
    if (code != kSamsung2SelChange)
        return false;
    // The first branches refresh dependent controls. The last one names the lists that need no
    // refresh, and any id missing from it, such as the codec lists, returns false without marking
    // the page. A new list on the dialog has to be added to one of them.
    if (id == IDC_SAMSUNG33_JPEG_RESOLUTION)
        OnJpegResolution();
    else if (id == m_mpeg4.resolution)
        OnCodedResolution(m_mpeg4);
    else if (id == m_h264.resolution)
        OnCodedResolution(m_h264);
    else if ((id == m_mpeg4.fps || id == m_h264.fps) && Neti()) {
        Coded& stream = id == m_mpeg4.fps ? m_mpeg4 : m_h264;
        // A new frame rate changes the levels on offer, so the list is rebuilt around the level
        // now selected. Without a selection there is no level to carry over. In Ipolis mode a rate
        // change skips this branch and only marks the page.
        if (Samsung2Index(*this, stream.targetLevel) >= 0)
            FillLevels(stream, Samsung2Number(10 - Samsung2Index(*this, stream.targetLevel)));
    } else if (id == m_mpeg4.rateControl)
        OnRateControl(m_mpeg4);
    else if (id == m_h264.rateControl)
        OnRateControl(m_h264);
    else if (id == IDC_SAMSUNG2_H264_PROFILE)
        OnProfile();
    else if (id != IDC_SAMSUNG33_VIDEO_SYSTEM && id != IDC_SAMSUNG33_JPEG_QUALITY && id != IDC_SAMSUNG33_JPEG_FPS &&
             id != IDC_SAMSUNG2_MPEG4_HIDDEN_QUALITY && id != m_mpeg4.fps && id != m_h264.fps &&
             id != m_mpeg4.compression && id != m_h264.compression && id != IDC_SAMSUNG2_MPEG4_GOP &&
             id != IDC_SAMSUNG2_MPEG4_DEINTERLACE && id != IDC_SAMSUNG2_MPEG4_PRIORITY && id != m_mpeg4.targetLevel &&
             id != m_h264.targetLevel && id != IDC_SAMSUNG2_H264_MOTION && id != IDC_SAMSUNG2_H264_GOP &&
             id != IDC_SAMSUNG2_H264_DEBLOCK && id != IDC_SAMSUNG2_H264_PRIORITY && id != IDC_SAMSUNG2_H264_ENTROPY)
        return false;
    // Reached by the refreshed lists and the plain ones alike.
    MarkModified();
    return true;
}

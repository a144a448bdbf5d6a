/*
 * Shows and edits the JPEG and MPEG-4 settings of a Samsung channel, with a special path for the
 * model IsM300 recognises. LoadProfile fills the lists and the tables behind them, then
 * LoadStreams selects the stored values and runs the same change handlers a user's choice would.
 * Those handlers form a chain: JPEG resolution leads to JPEG rate, that to MPEG-4 rate, and that
 * to the MPEG-4 quality list. SaveStreams collects the shown values, while the codec pair travels
 * separately through WriteCodecs and SendCodecRequest.
 */
#include "Pelion/settings/camera/video/CPageSamsungVideo.h"

#include "Pelion/settings/camera/video/VideoPageResourceE.h"
#include "Pelion/settings/camera/video/VideoPageRules.h"
#include "Pelion/settings/camera/video/VideoPageRulesE.h"
#include "TarselKernel/channels/CCameraProfileTag.h"
#include "TarselKernel/channels/CEleChannelSamsung.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "platform/mfc/Controls.h"

using namespace pelion::settings;
using namespace pelion::settings::res;
using namespace pelion::settings::video;

namespace {

constexpr WORD kSamsungSelChange = 1; // CBN_SELCHANGE
// Parallel to kSamsungOptionLabels and m_optionCounts: entry i of each belongs to the same option,
// so a change of order here must be made in the labels too.
constexpr int kSamsungOptionLists[] = {IDC_SAMSUNG_COMPRESSION, IDC_SAMSUNG_GOP_SIZE, IDC_SAMSUNG_DEINTERLACE,
                                       IDC_SAMSUNG_PRIORITY};
constexpr int kSamsungOptionLabels[] = {IDC_SAMSUNG_COMPRESSION_LABEL, 1969, 1970, 1971};
/** The lists whose change only marks the page. */
constexpr int kSamsungPlainLists[] = {IDC_SAMSUNG_VIDEO_SYSTEM, IDC_SAMSUNG_JPEG_QUALITY, IDC_SAMSUNG_MPEG4_QUALITY,
                                      IDC_SAMSUNG_COMPRESSION,  IDC_SAMSUNG_GOP_SIZE,     IDC_SAMSUNG_DEINTERLACE,
                                      IDC_SAMSUNG_PRIORITY};
/** The lists the profile fills (the codec pair apart). */
constexpr int kSamsungVideoLists[] = {IDC_SAMSUNG_VIDEO_SYSTEM, IDC_SAMSUNG_BANDWIDTH,    IDC_SAMSUNG_JPEG_RESOLUTION,
                                      IDC_SAMSUNG_JPEG_QUALITY, IDC_SAMSUNG_JPEG_FPS,     IDC_SAMSUNG_MPEG4_RESOLUTION,
                                      IDC_SAMSUNG_MPEG4_QUALITY, IDC_SAMSUNG_MPEG4_FPS,   IDC_SAMSUNG_COMPRESSION,
                                      IDC_SAMSUNG_GOP_SIZE,     IDC_SAMSUNG_DEINTERLACE, IDC_SAMSUNG_PRIORITY};

} // namespace

BEGIN_MESSAGE_MAP(CPageSamsungVideo, CCheckedCodecVideoPage)
END_MESSAGE_MAP()

CPageSamsungVideo::CPageSamsungVideo(wq::TarselBackground* controller)
    : CCheckedCodecVideoPage(IDD_SAMSUNG_VIDEO, controller, u"@#%s seconds@@1-65-090828",
                       u"@#Would you like to change [Video Codec] to %s, [Recording Codec] to %s ?@@2-65-090219")
{
}

CPageSamsungVideo::~CPageSamsungVideo() = default;

HINSTANCE CPageSamsungVideo::TemplateModule() const { return VideoPagesModuleE(); }

// Depends on m_model, which LoadProfile clears and sets again. Until a profile with a video tag is
// loaded the answer is false.
bool CPageSamsungVideo::IsM300() const { return m_model.CompareNoCase(u"Samsung:SNC-M300") == 0; }

// Gives -1 for a missing control as well as for no selection.
int CPageSamsungVideo::Selection(int list) const
{
    const auto* box = static_cast<const CComboBox*>(GetDlgItem(list));
    return box != nullptr ? box->GetCurSel() : -1;
}

// An index past the end clears the selection instead of falling back to another entry: index 5 in
// a list of three selects nothing. A negative index clears it too.
void CPageSamsungVideo::SelectIndex(int list, int index)
{
    if (auto* box = static_cast<CComboBox*>(GetDlgItem(list)))
        box->SetCurSel(index < box->GetCount() ? index : -1);
}

// Judged by the text shown in the bandwidth list, so that list must have its selection before
// OnBandwidthChange or OnJpegFrameRateChange asks.
bool CPageSamsungVideo::Unlimited() const { return Shown(IDC_SAMSUNG_BANDWIDTH).CompareNoCase(u"Unlimited") == 0; }

void CPageSamsungVideo::LoadProfile()
{
    // Nothing of the camera shown before: its lists, counts and matrix from scratch.
    Fill(kVideoFormatList, {});
    Fill(kRecordingFormatList, {});
    for (const int list : kSamsungVideoLists)
        Fill(list, {});
    for (int& count : m_optionCounts)
        count = 0;
    for (std::vector<CString>& rates : m_m300Rates)
        rates.clear();
    m_qualityMatrix.clear();
    m_model.Empty();
    const wq::CEleChannel* channel = Channel();
    if (channel == nullptr || ProfileTag(*channel, u"wq:video") == nullptr)
        return;
    // Must be set before IsM300 is asked further down, as the rate lists are filled differently
    // for that model.
    m_model = channel->vmodel;
    const bool editable = IsEditable() != FALSE;
    // The recording choices are fixed here and do not come from the profile.
    Fill(kRecordingFormatList, {u"jpeg", u"mpeg4"});
    const auto video = ProfileTag(*channel, u"wq:video");
    const auto jpeg = ProfileTag(*channel, u"wq:video", u"wq:mjpeg_setting");
    const auto mpeg4 = ProfileTag(*channel, u"wq:video", u"wq:mpeg4_setting");
    // With `follows` set, the list is also enabled or disabled: it is usable only if the page is
    // editable and the profile gave it entries. Without it only the entries change and the enabled
    // state is left to other methods.
    const auto fill = [&](int list, const std::shared_ptr<wq::CCameraProfileTag>& tag, const WCHAR* name,
                          bool follows) {
        Fill(list, SplitList(TagText(tag, name)));
        if (follows)
            EnableControl(list, editable && !Items(list).empty());
    };
    fill(kVideoFormatList, video, u"video_codecs", true);
    fill(IDC_SAMSUNG_VIDEO_SYSTEM, video, u"video_system", false);
    fill(IDC_SAMSUNG_BANDWIDTH, video, u"bandwidth", true);
    fill(IDC_SAMSUNG_JPEG_QUALITY, jpeg, u"quality", true);
    fill(IDC_SAMSUNG_JPEG_RESOLUTION, jpeg, u"resolution", true);
    fill(IDC_SAMSUNG_MPEG4_QUALITY, mpeg4, u"quality", false);
    fill(IDC_SAMSUNG_MPEG4_RESOLUTION, mpeg4, u"resolution", false);
    fill(IDC_SAMSUNG_DEINTERLACE, mpeg4, u"deinterlace", false);
    fill(IDC_SAMSUNG_PRIORITY, mpeg4, u"priority", false);
    // Stays one flat list; RebuildMpeg4QualityList has the part cut out that fits the current
    // resolution and rate.
    m_qualityMatrix = SplitList(TagText(mpeg4, u"quality_matrix"));
    Fill(IDC_SAMSUNG_COMPRESSION,
         SamsungRangeItems(TagText(mpeg4, u"compression"), LeadingNumber(TagText(mpeg4, u"compression_diff"))));
    Fill(IDC_SAMSUNG_GOP_SIZE, SamsungRangeItems(TagText(mpeg4, u"gopsize"), 1));
    // Counted now, before LoadStreams calls SelectOrAdd. A stored value added there would make an
    // empty list look offered, whereas the count stays 0 and ApplyCodecControls keeps the option
    // disabled.
    for (size_t i = 0; i < std::size(kSamsungOptionLists); ++i)
        m_optionCounts[i] = static_cast<int>(Items(kSamsungOptionLists[i]).size());
    if (!IsM300()) {
        fill(IDC_SAMSUNG_JPEG_FPS, jpeg, u"fps", true);
        fill(IDC_SAMSUNG_MPEG4_FPS, mpeg4, u"fps", true);
    } else {
        // On this model both rate lists stay empty for now. The three rate sets are read from the
        // MPEG-4 tag but fill the JPEG rate list, one set at a time, in OnJpegResolutionChange;
        // the MPEG-4 rates then follow from the chosen JPEG rate.
        const WCHAR* names[] = {u"fps_0", u"fps_1", u"fps_2"};
        for (int i = 0; i < 3; ++i)
            m_m300Rates[i] = SplitList(TagText(mpeg4, names[i]));
    }
}

void CPageSamsungVideo::LoadStreams(wq::CEleChannel& channel)
{
    auto* samsung = dynamic_cast<wq::CEleChannelSamsung*>(&channel);
    if (samsung == nullptr)
        return;
    const wq::CEleChannelSamsung_video_setting& video = samsung->videoSetting;
    // The frame has filled the profile's lists (LoadProfile) before this.
    m_loadedVideo = video.video_codecs;
    m_loadedRecording = video.record_codec;
    // Remembered for OnJpegResolutionChange, which falls back on these two values while no JPEG
    // rate is selected, as on the first pass of an M300 load.
    m_storedJpegResolution = video.mjpeg_setting.resolution;
    m_storedJpegFps = video.mjpeg_setting.fps;
    SelectOrAdd(IDC_SAMSUNG_VIDEO_SYSTEM, video.video_system);
    SelectOrAdd(IDC_SAMSUNG_BANDWIDTH, video.bandwidth);
    ApplyCodecControls();
    // A stored value the profile lacks is shown as stored; the MPEG-4 quality is an index into
    // its list and is selected only when offered (no selection keeps the stored value).
    SelectOrAdd(IDC_SAMSUNG_JPEG_RESOLUTION, video.mjpeg_setting.resolution);
    SelectOrAdd(IDC_SAMSUNG_JPEG_QUALITY, video.mjpeg_setting.quality);
    SelectOrAdd(IDC_SAMSUNG_MPEG4_RESOLUTION, video.mpeg4_setting.resolution);
    Select(IDC_SAMSUNG_MPEG4_QUALITY, video.mpeg4_setting.quality);
    SelectOrAdd(IDC_SAMSUNG_COMPRESSION, video.mpeg4_setting.compression);
    SelectOrAdd(IDC_SAMSUNG_GOP_SIZE, video.mpeg4_setting.gopsize);
    SelectOrAdd(IDC_SAMSUNG_DEINTERLACE, video.mpeg4_setting.deinterlace);
    SelectOrAdd(IDC_SAMSUNG_PRIORITY, video.mpeg4_setting.priority);
    // Runs once resolution and quality are selected, since the chain it starts reads both. The
    // bandwidth was selected further up for the same reason.
    OnJpegResolutionChange();
    OnBandwidthChange();
    // The rates are selected only after the handlers above, because on the M300 those refill both
    // rate lists and would drop an earlier selection.
    SelectOrAdd(IDC_SAMSUNG_JPEG_FPS, video.mjpeg_setting.fps);
    SelectOrAdd(IDC_SAMSUNG_MPEG4_FPS, video.mpeg4_setting.fps);
    // Repeated although the chain above has already done it: the quality entries depend on the
    // MPEG-4 rate, and the stored rate has only now been selected.
    RebuildMpeg4QualityList();
}

// Shows the loaded codec pair and sets which lists can be used. With a single codec there is
// nothing to choose for recording, so that list is disabled; with "jpeg-mpeg4" both follow the
// page's editable state. Any other stored text leaves the two lists enabled or disabled as they
// were.
void CPageSamsungVideo::ApplyCodecControls()
{
    const bool editable = IsEditable() != FALSE;
    if (m_loadedVideo.CompareNoCase(u"jpeg") == 0 || m_loadedVideo.CompareNoCase(u"mpeg4") == 0) {
        EnableControl(kVideoFormatList, editable);
        EnableControl(kRecordingFormatList, false);
    } else if (m_loadedVideo.CompareNoCase(u"jpeg-mpeg4") == 0) {
        EnableControl(kVideoFormatList, editable);
        EnableControl(kRecordingFormatList, editable);
    }
    // Skipped on a read-only page, where enabling an option by its count would undo the disabling
    // done for the whole group.
    if (editable)
        for (size_t i = 0; i < std::size(kSamsungOptionLists); ++i) {
            EnableControl(kSamsungOptionLabels[i], m_optionCounts[i] != 0);
            EnableControl(kSamsungOptionLists[i], m_optionCounts[i] != 0);
        }
    SelectOrAdd(kVideoFormatList, m_loadedVideo);
    SelectOrAdd(kRecordingFormatList, m_loadedRecording);
}

void CPageSamsungVideo::EnableStreams(bool editable)
{
    for (const int group : {IDC_SAMSUNG_FORMAT_GROUP, IDC_SAMSUNG_JPEG_GROUP, IDC_SAMSUNG_MPEG4_GROUP})
        EnableGroup(group, editable);
    EnableControl(IDC_SAMSUNG_BANDWIDTH, editable);
    // The video system is the camera's: shown, never chosen here.
    EnableControl(IDC_SAMSUNG_VIDEO_SYSTEM, false);
}

// Quality and frame rate can be chosen only while the bandwidth is "Unlimited"; any other value
// locks them, editable page or not. With "Unlimited" on a read-only page no control is touched.
void CPageSamsungVideo::OnBandwidthChange()
{
    const bool editable = IsEditable() != FALSE;
    if (!Unlimited()) {
        for (const int list : {IDC_SAMSUNG_JPEG_QUALITY, IDC_SAMSUNG_JPEG_FPS, IDC_SAMSUNG_MPEG4_QUALITY,
                               IDC_SAMSUNG_MPEG4_FPS})
            EnableControl(list, false);
    } else if (editable) {
        for (const int list : {IDC_SAMSUNG_JPEG_QUALITY, IDC_SAMSUNG_JPEG_FPS, IDC_SAMSUNG_MPEG4_QUALITY})
            EnableControl(list, true);
        // With the JPEG rate at "Auto" the MPEG-4 rate stays locked, while both qualities and the
        // JPEG rate itself can be changed.
        EnableControl(IDC_SAMSUNG_MPEG4_FPS, Shown(IDC_SAMSUNG_JPEG_FPS).CompareNoCase(u"Auto") != 0);
    }
    MarkModified();
}

void CPageSamsungVideo::OnJpegResolutionChange()
{
    if (IsM300()) {
        // Read before Fill, which replaces the entries. The choice is carried over by position,
        // not by text: position 1 stays position 1 even if the new list has another rate there,
        // and a position past the new end leaves nothing selected.
        const int kept = Selection(IDC_SAMSUNG_JPEG_FPS);
        const int list = SamsungM300RateList(Shown(IDC_SAMSUNG_JPEG_RESOLUTION));
        // When the resolution has no rate set (a negative number) the present entries stay.
        if (list >= 0)
            Fill(IDC_SAMSUNG_JPEG_FPS, m_m300Rates[list]);
        // No rate was selected, so there is no user choice to carry over and the stored resolution
        // and rate are shown.
        if (kept < 0) {
            SelectOrAdd(IDC_SAMSUNG_JPEG_RESOLUTION, m_storedJpegResolution);
            SelectOrAdd(IDC_SAMSUNG_JPEG_FPS, m_storedJpegFps);
        } else {
            SelectIndex(IDC_SAMSUNG_JPEG_FPS, kept);
        }
    }
    OnJpegFrameRateChange();
}

// On the M300 the JPEG rate decides which MPEG-4 rates exist, so a refill starts again at the
// first entry; LoadStreams selects the stored rate afterwards. Other models keep their profile
// list and go straight on to the quality list.
void CPageSamsungVideo::OnJpegFrameRateChange()
{
    if (IsM300()) {
        const SamsungMpeg4Rates rates =
            SamsungM300Mpeg4Rates(Shown(IDC_SAMSUNG_JPEG_FPS), Selection(IDC_SAMSUNG_JPEG_RESOLUTION));
        if (rates.refill) {
            Fill(IDC_SAMSUNG_MPEG4_FPS, rates.items);
            SelectIndex(IDC_SAMSUNG_MPEG4_FPS, 0);
            // Three conditions must hold together: the JPEG rate leaves a choice, the bandwidth is
            // "Unlimited" and the page is editable.
            EnableControl(IDC_SAMSUNG_MPEG4_FPS, rates.choosable && Unlimited() && IsEditable() != FALSE);
        }
    }
    MarkModified();
    // Comes after the refill because the quality entries are picked by the MPEG-4 rate now
    // selected.
    RebuildMpeg4QualityList();
}

// Replaces the quality entries with the slice of m_qualityMatrix for the current resolution and
// rate, using the present number of entries as the slice function's size argument. The selected
// position survives, so the same step stays chosen though its text may change. If no slice is
// returned, the list is left alone.
void CPageSamsungVideo::RebuildMpeg4QualityList()
{
    const std::vector<CString> shown = Items(IDC_SAMSUNG_MPEG4_QUALITY);
    const int kept = Selection(IDC_SAMSUNG_MPEG4_QUALITY);
    const auto slice = SamsungQualitySlice(m_qualityMatrix, static_cast<int>(shown.size()), IsM300(),
                                           Selection(IDC_SAMSUNG_MPEG4_RESOLUTION), Selection(IDC_SAMSUNG_MPEG4_FPS),
                                           static_cast<int>(Items(IDC_SAMSUNG_MPEG4_FPS).size()),
                                           Shown(IDC_SAMSUNG_MPEG4_FPS));
    if (slice) {
        Fill(IDC_SAMSUNG_MPEG4_QUALITY, *slice);
        SelectIndex(IDC_SAMSUNG_MPEG4_QUALITY, kept);
    }
    MarkModified();
}

bool CPageSamsungVideo::OnStreamCommand(int id, WORD code)
{
    if (code != kSamsungSelChange)
        return false;
    switch (id) {
    // The handlers called from this switch mark the page themselves, so each case returns at once.
    // Lists without dependants are marked in the loop below, and an unknown id gives false.
    case IDC_SAMSUNG_BANDWIDTH:
        OnBandwidthChange();
        return true;
    case IDC_SAMSUNG_JPEG_RESOLUTION:
        OnJpegResolutionChange();
        return true;
    case IDC_SAMSUNG_JPEG_FPS:
        OnJpegFrameRateChange();
        return true;
    case IDC_SAMSUNG_MPEG4_RESOLUTION:
    case IDC_SAMSUNG_MPEG4_FPS:
        RebuildMpeg4QualityList();
        return true;
    default:
        break;
    }
    for (const int list : kSamsungPlainLists)
        if (id == list) {
            MarkModified();
            return true;
        }
    return false;
}

uint32_t CPageSamsungVideo::SaveStreams(wq::CEleChannel& channel)
{
    auto* samsung = dynamic_cast<wq::CEleChannelSamsung*>(&channel);
    if (samsung == nullptr)
        return 0;
    SamsungVideoShown shown;
    shown.videoSystem = Shown(IDC_SAMSUNG_VIDEO_SYSTEM);
    shown.bandwidth = Shown(IDC_SAMSUNG_BANDWIDTH);
    shown.jpegResolution = Shown(IDC_SAMSUNG_JPEG_RESOLUTION);
    shown.jpegQuality = Shown(IDC_SAMSUNG_JPEG_QUALITY);
    shown.jpegFps = Shown(IDC_SAMSUNG_JPEG_FPS);
    shown.mpeg4Resolution = Shown(IDC_SAMSUNG_MPEG4_RESOLUTION);
    // Saved as a number counted from 1, not as the shown text: the third entry has index 2 and is
    // written as "3". Without a selection the text stays empty.
    const int quality = Selection(IDC_SAMSUNG_MPEG4_QUALITY);
    if (quality >= 0)
        shown.mpeg4Quality.Format(u"%d", quality + 1);
    shown.mpeg4Fps = Shown(IDC_SAMSUNG_MPEG4_FPS);
    shown.compression = Shown(IDC_SAMSUNG_COMPRESSION);
    shown.gopSize = Shown(IDC_SAMSUNG_GOP_SIZE);
    shown.deinterlace = Shown(IDC_SAMSUNG_DEINTERLACE);
    shown.priority = Shown(IDC_SAMSUNG_PRIORITY);
    return WriteSamsungVideo(shown, samsung->videoSetting) ? kVideoSection : 0;
}

// Only changes the channel object and sends nothing. A channel of another type is left untouched
// and gives false.
bool CPageSamsungVideo::WriteCodecs(wq::CEleChannel& channel, const CString& video, const CString& recording)
{
    auto* camera = dynamic_cast<wq::CEleChannelSamsung*>(&channel);
    if (camera == nullptr)
        return false;
    camera->videoSetting.video_codecs = video;
    camera->videoSetting.record_codec = recording;
    return true;
}

// The codec pair is not an argument here: it is in the channel's videoSetting, where WriteCodecs
// puts it.
GUID CPageSamsungVideo::SendCodecRequest(wq::CEleChannel& channel)
{
    return Controller()->UpdateVantorSamsungCameraChangeCodec(channel);
}

#include "Pelion/settings/camera/video/CPageVivotekVideo.h"

#include "Pelion/settings/camera/video/VideoPageResourceV.h"
#include "TarselKernel/channels/CCameraProfileTag.h"
#include "TarselKernel/channels/CEleChannelVivotek.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/EleXml.h"
#include "TarselKernel/util/TarselUtility.h"
#include "platform/mfc/Controls.h"
#include "platform/mfc/Controls2.h"

#include <cstdio>

using namespace pelion::settings;
using namespace pelion::settings::res;
using namespace pelion::settings::video;

namespace {

constexpr WORD kVivotekSelChange = 1;       // CBN_SELCHANGE
constexpr WORD kVivotekClicked = 0;         // BN_CLICKED
constexpr WORD kVivotekKillFocus = 0x0200;  // EN_KILLFOCUS
constexpr WORD kVivotekEditChange = 0x0300; // EN_CHANGE

struct VivotekStreamIds {
    int size, fps, period, periodLabel;
    const WCHAR* periodKey; //< the label's key when the periods are key-frame counts
};
constexpr VivotekStreamIds kVivotekStreams[] = {
    {IDC_VIVOTEK_JPEG_SIZE, IDC_VIVOTEK_JPEG_FPS, 0, 0, nullptr},
    {IDC_VIVOTEK_MPEG4_SIZE, IDC_VIVOTEK_MPEG4_FPS, IDC_VIVOTEK_MPEG4_PERIOD, IDC_VIVOTEK_MPEG4_PERIOD_LABEL,
     u"@#Key frame interval:@@1-65-090416"},
    {IDC_VIVOTEK_H264_SIZE, IDC_VIVOTEK_H264_FPS, IDC_VIVOTEK_H264_PERIOD, IDC_VIVOTEK_H264_PERIOD_LABEL,
     u"@#Key frame interval:@@1-Vivotek Video Page-100518"}};
constexpr const WCHAR* kVivotekStreamTags[] = {u"wq:mjpeg_setting", u"wq:mpeg4_setting", u"wq:h264_setting"};

/** A rate-control radio: what it always disables, the list it enables and the codec word. */
struct VivotekRateRadio {
    int radio;
    int off[3];
    int list;
    const WCHAR* codec;
};
constexpr VivotekRateRadio kVivotekRateRadios[] = {
    {IDC_VIVOTEK_MPEG4_CBR,
     {IDC_VIVOTEK_MPEG4_QUALITY, IDC_VIVOTEK_MPEG4_QUALITY_CUSTOM, IDC_VIVOTEK_MPEG4_QUALITY_SPIN},
     IDC_VIVOTEK_MPEG4_BITRATE, u"mpeg4"},
    {IDC_VIVOTEK_MPEG4_FIXED,
     {IDC_VIVOTEK_MPEG4_BITRATE, IDC_VIVOTEK_MPEG4_BITRATE_CUSTOM, IDC_VIVOTEK_MPEG4_BITRATE_SPIN},
     IDC_VIVOTEK_MPEG4_QUALITY, u"mpeg4"},
    {IDC_VIVOTEK_H264_CBR,
     {IDC_VIVOTEK_H264_QUALITY, IDC_VIVOTEK_H264_QUALITY_CUSTOM, IDC_VIVOTEK_H264_QUALITY_SPIN},
     IDC_VIVOTEK_H264_BITRATE, u"h264"},
    {IDC_VIVOTEK_H264_FIXED,
     {IDC_VIVOTEK_H264_BITRATE, IDC_VIVOTEK_H264_BITRATE_CUSTOM, IDC_VIVOTEK_H264_BITRATE_SPIN},
     IDC_VIVOTEK_H264_QUALITY, u"h264"}};

CString VivotekText(const CWnd& page, int id)
{
    CString text;
    page.GetDlgItemText(id, text);
    return text;
}

CString VivotekRangeText(const WCHAR* format, const VivotekRange& range)
{
    CString text;
    text.Format(format, static_cast<int>(range.low), static_cast<int>(range.high));
    return text;
}

bool VivotekDigits(const CString& text)
{
    if (text.IsEmpty())
        return false;
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] < u'0' || text[i] > u'9')
            return false;
    return true;
}

} // namespace

BEGIN_MESSAGE_MAP(CPageVivotekVideo, CCameraVideoPage)
END_MESSAGE_MAP()

CPageVivotekVideo::CPageVivotekVideo(wq::TarselBackground* controller)
    : CCameraVideoPage(IDD_VIVOTEK_VIDEO, controller, u"@#%s secs@@1-65-090219",
                       u"@#Would you like to change [Video Codec] to %s, [Recording Codec] to %s ?@@2-65-090219"),
      m_custom{{IDC_VIVOTEK_JPEG_QUALITY, IDC_VIVOTEK_JPEG_CUSTOM, IDC_VIVOTEK_JPEG_CUSTOM_SPIN, u"jpeg", {}},
               {IDC_VIVOTEK_MPEG4_BITRATE, IDC_VIVOTEK_MPEG4_BITRATE_CUSTOM, IDC_VIVOTEK_MPEG4_BITRATE_SPIN, u"mpeg4", {}},
               {IDC_VIVOTEK_MPEG4_QUALITY, IDC_VIVOTEK_MPEG4_QUALITY_CUSTOM, IDC_VIVOTEK_MPEG4_QUALITY_SPIN, u"mpeg4", {}},
               {IDC_VIVOTEK_H264_BITRATE, IDC_VIVOTEK_H264_BITRATE_CUSTOM, IDC_VIVOTEK_H264_BITRATE_SPIN, u"h264", {}},
               {IDC_VIVOTEK_H264_QUALITY, IDC_VIVOTEK_H264_QUALITY_CUSTOM, IDC_VIVOTEK_H264_QUALITY_SPIN, u"h264", {}}}
{
}

CPageVivotekVideo::~CPageVivotekVideo() = default;

HINSTANCE CPageVivotekVideo::TemplateModule() const { return VideoPagesModuleV(); }

BOOL CPageVivotekVideo::OnInitDialog()
{
    CCameraVideoPage::OnInitDialog();
    for (const CustomValue& custom : m_custom)
        if (CWnd* spin = GetDlgItem(custom.spin))
            spin->SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(GetDlgItem(custom.edit)->GetSafeHwnd()));
    return TRUE;
}

const CPageVivotekVideo::CustomValue* CPageVivotekVideo::Custom(int id) const
{
    for (const CustomValue& custom : m_custom)
        if (custom.list == id || custom.edit == id)
            return &custom;
    return nullptr;
}

void CPageVivotekVideo::LoadProfile()
{
    // Nothing of the camera shown before: no choices, limits or caps.
    for (const int list : {kVideoFormatList, kRecordingFormatList, IDC_VIVOTEK_JPEG_SIZE, IDC_VIVOTEK_JPEG_FPS,
                           IDC_VIVOTEK_JPEG_QUALITY, IDC_VIVOTEK_MPEG4_SIZE, IDC_VIVOTEK_MPEG4_FPS,
                           IDC_VIVOTEK_MPEG4_PERIOD, IDC_VIVOTEK_MPEG4_BITRATE, IDC_VIVOTEK_MPEG4_QUALITY,
                           IDC_VIVOTEK_MPEG4_PROTOCOL, IDC_VIVOTEK_H264_SIZE, IDC_VIVOTEK_H264_FPS,
                           IDC_VIVOTEK_H264_PERIOD, IDC_VIVOTEK_H264_BITRATE, IDC_VIVOTEK_H264_QUALITY,
                           IDC_VIVOTEK_H264_PROTOCOL})
        Fill(list, {});
    for (const int text : {IDC_VIVOTEK_JPEG_RANGE, IDC_VIVOTEK_MPEG4_BITRATE_RANGE, IDC_VIVOTEK_MPEG4_QUALITY_RANGE,
                           IDC_VIVOTEK_H264_BITRATE_RANGE, IDC_VIVOTEK_H264_QUALITY_RANGE})
        SetDlgItemText(text, u"");
    for (StreamLists& lists : m_streams)
        lists = {};
    for (CustomValue& custom : m_custom)
        custom.range = {};
    m_rateCap.Empty();
    m_sizeCap.Empty();
    m_capped = false;
    const wq::CEleChannel* channel = Channel();
    const auto video = channel != nullptr ? ProfileTag(*channel, u"wq:video") : nullptr;
    if (video == nullptr)
        return;
    Fill(kVideoFormatList, SplitList(TagText(video, u"video_codecs")));
    Fill(kRecordingFormatList, {u"jpeg", u"mpeg4", u"h264"});
    const CString option = TagText(video, u"option");
    EnableControl(IDC_VIVOTEK_QUALITY_FIRST, Editable() && option.Find(u"quality") >= 0);
    EnableControl(IDC_VIVOTEK_RATE_FIRST, Editable() && option.Find(u"framerate") >= 0);
    m_rateCap = TagText(video, u"resolution_maxfps");
    m_sizeCap = TagText(video, u"framerate_maxres");
    m_capped = !m_rateCap.IsEmpty();
    SetDlgItemText(IDC_VIVOTEK_QUALITY_FIRST,
                   m_capped ? wq::ele::Fill(wq::ele::Tr(u"@#Video quality first (MAX %sfps)@@1-Vivotek Video Page-100706"),
                                            {m_rateCap})
                            : wq::ele::Tr(u"@#Video quality first@@1-Vivotek Video Page-100706"));
    SetDlgItemText(IDC_VIVOTEK_RATE_FIRST,
                   m_capped && !m_sizeCap.IsEmpty()
                       ? wq::ele::Fill(wq::ele::Tr(u"@#Video frame rate first (MAX frame size %s)@@1-Vivotek Video Page-100706"),
                                       {m_sizeCap})
                       : wq::ele::Tr(u"@#Video frame rate first@@1-Vivotek Video Page-100706"));

    const auto showRange = [&](CustomValue& custom, const CString& text, int hint, const WCHAR* format) {
        custom.range = VivotekRangeOf(text);
        if (CWnd* spin = GetDlgItem(custom.spin))
            spin->SendMessage(UDM_SETRANGE32, static_cast<WPARAM>(custom.range.low), static_cast<LPARAM>(custom.range.high));
        SetDlgItemText(hint, VivotekRangeText(format, custom.range));
    };
    for (int stream = 0; stream < 3; ++stream) {
        const auto tag = ProfileTag(*channel, u"wq:video", kVivotekStreamTags[stream]);
        StreamLists& lists = m_streams[stream];
        lists.maxima = SplitList(TagText(tag, u"fps"));
        lists.sizes = SplitList(TagText(tag, u"resolution"));
        Fill(kVivotekStreams[stream].size, lists.sizes);
        if (stream == 0) {
            Fill(IDC_VIVOTEK_JPEG_QUALITY, SplitList(TagText(tag, u"quality")));
            showRange(m_custom[0], TagText(tag, u"quality_range"), IDC_VIVOTEK_JPEG_RANGE, u"[%d~%d]");
            continue;
        }
        const VivotekStreamIds& ids = kVivotekStreams[stream];
        const CString periods = TagText(tag, u"i_period");
        const CString map = TagText(tag, u"fps_map_i_period");
        if (map.IsEmpty()) {
            Fill(ids.period, SplitList(periods));
        } else {
            lists.ranges = SplitList(map);
            lists.groups = wq::TarselUtility::GetProfileCombination(periods, u"/");
        }
        const bool mpeg4 = stream == 1;
        Fill(mpeg4 ? IDC_VIVOTEK_MPEG4_BITRATE : IDC_VIVOTEK_H264_BITRATE, SplitList(TagText(tag, u"bitrate")));
        showRange(m_custom[mpeg4 ? 1 : 3], TagText(tag, u"bitrate_range"),
                  mpeg4 ? IDC_VIVOTEK_MPEG4_BITRATE_RANGE : IDC_VIVOTEK_H264_BITRATE_RANGE, u"Kbps [%d~%d]");
        Fill(mpeg4 ? IDC_VIVOTEK_MPEG4_QUALITY : IDC_VIVOTEK_H264_QUALITY, SplitList(TagText(tag, u"quality")));
        showRange(m_custom[mpeg4 ? 2 : 4], TagText(tag, u"quality_range"),
                  mpeg4 ? IDC_VIVOTEK_MPEG4_QUALITY_RANGE : IDC_VIVOTEK_H264_QUALITY_RANGE, u"[%d~%d]");
        // Small first values are key-frame counts, not milliseconds.
        const std::vector<CString> first = SplitList(periods);
        if (!first.empty() && VivotekDigits(first.front()) && LeadingNumber(first.front()) < 201)
            SetDlgItemText(ids.periodLabel, wq::ele::Tr(ids.periodKey));
        Fill(mpeg4 ? IDC_VIVOTEK_MPEG4_PROTOCOL : IDC_VIVOTEK_H264_PROTOCOL,
             SplitList(TagText(tag, u"streaming_protocol")));
    }
}

void CPageVivotekVideo::LoadStreams(wq::CEleChannel& channel)
{
    auto* vivotek = dynamic_cast<wq::CEleChannelVivotek*>(&channel);
    if (vivotek == nullptr)
        return;
    const wq::CEleChannelVivotek_video_setting& video = vivotek->videoSetting;
    m_loadedVideo = video.video_codecs;
    m_loadedRecording = video.record_codec;
    ApplyCodecControls();
    if (video.option.CompareNoCase(u"framerate") == 0) {
        Check(IDC_VIVOTEK_RATE_FIRST, true);
        Check(IDC_VIVOTEK_QUALITY_FIRST, false);
        OnFrameRateFirst();
    } else if (video.option.CompareNoCase(u"quality") == 0) {
        Check(IDC_VIVOTEK_QUALITY_FIRST, true);
        Check(IDC_VIVOTEK_RATE_FIRST, false);
        OnQualityFirst();
    }
    const wq::CEleChannelVivotek_h264_setting* streams[] = {nullptr, &video.mpeg4_setting, &video.h264_setting};
    Select(IDC_VIVOTEK_JPEG_SIZE, video.mjpeg_setting.resolution);
    Select(IDC_VIVOTEK_MPEG4_SIZE, video.mpeg4_setting.resolution);
    Select(IDC_VIVOTEK_H264_SIZE, video.h264_setting.resolution);
    for (int stream = 0; stream < 3; ++stream)
        FillFrameRates(stream);
    Select(IDC_VIVOTEK_JPEG_FPS, video.mjpeg_setting.fps);
    Select(IDC_VIVOTEK_MPEG4_FPS, video.mpeg4_setting.fps);
    Select(IDC_VIVOTEK_H264_FPS, video.h264_setting.fps);
    OnFrameRateChange(1);
    OnFrameRateChange(2);

    // A stored value the list lacks is a custom one: shown in the edit (a stored text that is no
    // number shows the range's maximum).
    const auto customQuality = [&](const CustomValue& custom, const CString& stored) {
        if (!Select(custom.list, stored))
            Select(custom.list, u"customize");
        SetDlgItemText(custom.edit, VivotekDigits(stored) ? stored : VivotekCustomValue(u"", custom.range));
    };
    const auto customBitrate = [&](const CustomValue& custom, const CString& stored) {
        if (!Select(custom.list, stored))
            Select(custom.list, u"customize");
        SetDlgItemText(custom.edit, stored);
    };
    customQuality(m_custom[0], video.mjpeg_setting.quality);
    OnCustomListChange(m_custom[0].list);
    for (int stream = 1; stream < 3; ++stream) {
        const wq::CEleChannelVivotek_h264_setting& values = *streams[stream];
        const bool mpeg4 = stream == 1;
        customQuality(m_custom[mpeg4 ? 2 : 4], values.quality);
        customBitrate(m_custom[mpeg4 ? 1 : 3], values.bitrate);
        Select(kVivotekStreams[stream].period, values.i_period);
        const int protocol = mpeg4 ? IDC_VIVOTEK_MPEG4_PROTOCOL : IDC_VIVOTEK_H264_PROTOCOL;
        if (!Items(protocol).empty())
            Select(protocol, values.streaming_protocol);
    }
    for (const int list : {IDC_VIVOTEK_MPEG4_BITRATE, IDC_VIVOTEK_MPEG4_QUALITY, IDC_VIVOTEK_H264_BITRATE,
                           IDC_VIVOTEK_H264_QUALITY})
        OnCustomListChange(list);
    for (int stream = 1; stream < 3; ++stream) {
        const bool cbr = streams[stream]->rate_control_mode.CompareNoCase(u"cbr") == 0;
        const int on = stream == 1 ? (cbr ? IDC_VIVOTEK_MPEG4_CBR : IDC_VIVOTEK_MPEG4_FIXED)
                                   : (cbr ? IDC_VIVOTEK_H264_CBR : IDC_VIVOTEK_H264_FIXED);
        const int off = stream == 1 ? (cbr ? IDC_VIVOTEK_MPEG4_FIXED : IDC_VIVOTEK_MPEG4_CBR)
                                    : (cbr ? IDC_VIVOTEK_H264_FIXED : IDC_VIVOTEK_H264_CBR);
        Check(on, true);
        Check(off, false);
        OnRateControl(on);
    }
}

void CPageVivotekVideo::FillFrameRates(int stream)
{
    const VivotekStreamIds& ids = kVivotekStreams[stream];
    const StreamLists& lists = m_streams[stream];
    Fill(ids.fps, VivotekFrameRates(lists.sizes, lists.maxima, Shown(ids.size),
                                    m_capped && Checked(IDC_VIVOTEK_QUALITY_FIRST), m_rateCap));
}

void CPageVivotekVideo::OnFrameSizeChange(int stream)
{
    const VivotekStreamIds& ids = kVivotekStreams[stream];
    const CString kept = Shown(ids.fps);
    FillFrameRates(stream);
    SelectOrFirst(ids.fps, kept);
    if (stream > 0)
        OnFrameRateChange(stream);
    MarkModified();
}

void CPageVivotekVideo::OnFrameRateChange(int stream)
{
    const VivotekStreamIds& ids = kVivotekStreams[stream];
    const StreamLists& lists = m_streams[stream];
    if (!lists.ranges.empty() && lists.ranges.size() == lists.groups.size()) {
        const CString kept = Shown(ids.period);
        Fill(ids.period, VivotekIntraPeriods(lists.ranges, lists.groups, Shown(ids.fps)).value_or(std::vector<CString>{}));
        SelectOrFirst(ids.period, kept);
    }
    MarkModified();
}

void CPageVivotekVideo::OnCustomListChange(int list)
{
    const CustomValue* custom = Custom(list);
    if (custom == nullptr)
        return;
    // The stored codecs decide, letter case counting, as the camera reports them.
    const bool open = m_loadedVideo.Find(custom->codec) >= 0 && Editable() &&
                      Shown(custom->list).CompareNoCase(u"customize") == 0;
    EnableControl(custom->edit, open);
    EnableControl(custom->spin, open);
    MarkModified();
}

void CPageVivotekVideo::OnRateControl(int radio)
{
    for (const VivotekRateRadio& rate : kVivotekRateRadios) {
        if (rate.radio != radio)
            continue;
        for (const int off : rate.off)
            EnableControl(off, false);
        if (m_loadedVideo.Find(rate.codec) >= 0 && Editable() && Checked(radio)) {
            EnableControl(rate.list, true);
            OnCustomListChange(rate.list);
        }
    }
    MarkModified();
}

void CPageVivotekVideo::RefillSizes(bool cut)
{
    for (int stream = 0; stream < 3; ++stream) {
        const int list = kVivotekStreams[stream].size;
        const CString kept = Shown(list);
        const std::vector<CString>& sizes = m_streams[stream].sizes;
        Fill(list, cut && !m_sizeCap.IsEmpty() ? CutBeforePrefix(sizes, m_sizeCap) : sizes);
        SelectOrFirst(list, kept);
    }
}

void CPageVivotekVideo::SelectFirstOfAll()
{
    for (const VivotekStreamIds& ids : kVivotekStreams) {
        SelectOrFirst(ids.size, u"");
        SelectOrFirst(ids.fps, u"");
    }
}

void CPageVivotekVideo::OnQualityFirst()
{
    CString rates[3];
    for (int stream = 0; stream < 3; ++stream)
        rates[stream] = Shown(kVivotekStreams[stream].fps);
    RefillSizes(false);
    for (int stream = 0; stream < 3; ++stream) {
        const int list = kVivotekStreams[stream].fps;
        if (!m_rateCap.IsEmpty())
            Fill(list, CutBeforePrefix(Items(list), m_rateCap));
        SelectOrFirst(list, rates[stream]);
    }
    if (m_capped)
        SelectFirstOfAll();
    // The intra periods follow the rates now shown, as after a frame-size change: a period the new
    // rate does not offer is never written with it.
    OnFrameRateChange(1);
    OnFrameRateChange(2);
    MarkModified();
}

void CPageVivotekVideo::OnFrameRateFirst()
{
    RefillSizes(true);
    for (int stream = 0; stream < 3; ++stream)
        OnFrameSizeChange(stream);
    if (m_capped)
        SelectFirstOfAll();
    MarkModified();
}

void CPageVivotekVideo::ApplyCodecControls()
{
    Select(kVideoFormatList, m_loadedVideo);
    Select(kRecordingFormatList, m_loadedRecording);
    if (!Editable())
        return;
    const auto recording = VivotekRecordingList(Shown(kVideoFormatList));
    if (!recording)
        return;
    Fill(kRecordingFormatList, *recording);
    Select(kRecordingFormatList, m_loadedRecording);
    ApplyCodecGroups(IDC_VIVOTEK_JPEG_GROUP, IDC_VIVOTEK_MPEG4_GROUP, IDC_VIVOTEK_H264_GROUP);
}

void CPageVivotekVideo::ProposeRecordingCodec()
{
    const auto proposal = VivotekProposeRecording(Shown(kVideoFormatList));
    if (!proposal)
        return;
    Fill(kRecordingFormatList, proposal->items);
    SelectOrFirst(kRecordingFormatList, proposal->selected);
    EnableControl(kRecordingFormatList, proposal->enabled && Editable());
}

void CPageVivotekVideo::EnableStreams(bool editable)
{
    for (const int group : {IDC_VIVOTEK_FORMAT_GROUP, IDC_VIVOTEK_JPEG_GROUP, IDC_VIVOTEK_MPEG4_GROUP,
                            IDC_VIVOTEK_H264_GROUP})
        EnableGroup(group, editable);
    EnableControl(kVideoFormatList, editable);
    EnableControl(kRecordingFormatList, editable);
    EnableControl(IDC_VIVOTEK_QUALITY_FIRST, editable);
    EnableControl(IDC_VIVOTEK_RATE_FIRST, editable);
    const wq::CEleChannel* channel = Channel();
    if (!editable || channel == nullptr)
        return;
    // What the profile and the codecs allow, over the groups switched on.
    if (const auto video = ProfileTag(*channel, u"wq:video")) {
        const CString option = TagText(video, u"option");
        EnableControl(IDC_VIVOTEK_QUALITY_FIRST, option.Find(u"quality") >= 0);
        EnableControl(IDC_VIVOTEK_RATE_FIRST, option.Find(u"framerate") >= 0);
    }
    ApplyCodecControls();
    for (const CustomValue& custom : m_custom)
        OnCustomListChange(custom.list);
    for (const VivotekRateRadio& rate : kVivotekRateRadios)
        if (Checked(rate.radio))
            OnRateControl(rate.radio);
}

bool CPageVivotekVideo::OnStreamCommand(int id, WORD code)
{
    if (code == kVivotekClicked) {
        if (id == IDC_VIVOTEK_QUALITY_FIRST) {
            OnQualityFirst();
            return true;
        }
        if (id == IDC_VIVOTEK_RATE_FIRST) {
            OnFrameRateFirst();
            return true;
        }
        for (const VivotekRateRadio& rate : kVivotekRateRadios)
            if (rate.radio == id) {
                OnRateControl(id);
                return true;
            }
        return false;
    }
    if (code == kVivotekSelChange) {
        for (int stream = 0; stream < 3; ++stream) {
            if (id == kVivotekStreams[stream].size) {
                OnFrameSizeChange(stream);
                return true;
            }
            if (stream > 0 && id == kVivotekStreams[stream].fps) {
                OnFrameRateChange(stream);
                return true;
            }
        }
        if (const CustomValue* custom = Custom(id); custom != nullptr && custom->list == id) {
            OnCustomListChange(id);
            return true;
        }
        for (const int list : {IDC_VIVOTEK_JPEG_FPS, IDC_VIVOTEK_MPEG4_PERIOD, IDC_VIVOTEK_MPEG4_PROTOCOL,
                               IDC_VIVOTEK_H264_PERIOD, IDC_VIVOTEK_H264_PROTOCOL})
            if (id == list) {
                MarkModified();
                return true;
            }
        return false;
    }
    const CustomValue* custom = Custom(id);
    if (custom == nullptr || custom->edit != id)
        return false;
    if (code == kVivotekKillFocus) {
        const CString text = VivotekText(*this, id);
        const CString kept = VivotekCustomValue(text, custom->range);
        if (kept != text)
            SetDlgItemText(id, kept);
        return true;
    }
    if (code == kVivotekEditChange) {
        MarkModified();
        return true;
    }
    return false;
}

uint32_t CPageVivotekVideo::SaveStreams(wq::CEleChannel& channel)
{
    auto* vivotek = dynamic_cast<wq::CEleChannelVivotek*>(&channel);
    if (vivotek == nullptr)
        return 0;
    VivotekVideoShown shown;
    shown.option = Checked(IDC_VIVOTEK_QUALITY_FIRST) ? u"quality" : u"framerate";
    shown.jpegResolution = Shown(IDC_VIVOTEK_JPEG_SIZE);
    shown.jpegFps = Shown(IDC_VIVOTEK_JPEG_FPS);
    shown.jpegQuality = VivotekChosen(Shown(IDC_VIVOTEK_JPEG_QUALITY), VivotekText(*this, IDC_VIVOTEK_JPEG_CUSTOM));
    const auto stream = [&](int index, VivotekStreamShown& values) {
        const VivotekStreamIds& ids = kVivotekStreams[index];
        const bool mpeg4 = index == 1;
        const CustomValue& bitrate = m_custom[mpeg4 ? 1 : 3];
        const CustomValue& quality = m_custom[mpeg4 ? 2 : 4];
        values.resolution = Shown(ids.size);
        values.fps = Shown(ids.fps);
        values.iPeriod = Shown(ids.period);
        values.rateControl = Checked(mpeg4 ? IDC_VIVOTEK_MPEG4_CBR : IDC_VIVOTEK_H264_CBR) ? u"cbr" : u"vbr";
        values.bitrate = VivotekChosen(Shown(bitrate.list), VivotekText(*this, bitrate.edit));
        values.quality = VivotekChosen(Shown(quality.list), VivotekText(*this, quality.edit));
        values.protocol = Shown(mpeg4 ? IDC_VIVOTEK_MPEG4_PROTOCOL : IDC_VIVOTEK_H264_PROTOCOL);
    };
    stream(1, shown.mpeg4);
    stream(2, shown.h264);
    return WriteVivotekVideo(shown, vivotek->videoSetting) ? kVideoSection : 0;
}

void CPageVivotekVideo::SendCodecChange(wq::CEleChannel& channel)
{
    auto* vivotek = dynamic_cast<wq::CEleChannelVivotek*>(&channel);
    if (vivotek == nullptr)
        return;
    const CString video = Shown(kVideoFormatList);
    const CString recording = Shown(kRecordingFormatList);
    // The page's other values first, then the codecs with the camera's own request.
    SaveToChannel(&channel);
    if (channel.modified_sections != 0)
        SendNow(channel);
    vivotek->videoSetting.video_codecs = video;
    vivotek->videoSetting.record_codec = recording;
    AwaitCodecAnswer(channel, Controller()->UpdateVantorVivotekCameraChangeCodec(channel),
                     CodecWriterOf(&wq::CEleChannelVivotek::videoSetting));
    m_loadedVideo = video;
    m_loadedRecording = recording;
    LoadFromChannel(&channel);
    ClearModified();
}

#include "Pelion/settings/camera/video/CPagePanasonicVideo.h"

#include "Pelion/settings/camera/video/VideoPageResourceE.h"
#include "Pelion/settings/camera/video/VideoPageRules.h"
#include "Pelion/settings/camera/video/VideoPageRulesE.h"
#include "TarselKernel/channels/CCameraProfileTag.h"
#include "TarselKernel/channels/CEleChannelPanasonic.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "platform/mfc/Controls.h"

using namespace pelion::settings;
using namespace pelion::settings::res;
using namespace pelion::settings::video;

namespace {

constexpr WORD kPanasonicSelChange = 1; // CBN_SELCHANGE

CString PanasonicSize(const CString& width, const CString& height)
{
    return width.IsEmpty() && height.IsEmpty() ? CString() : width + u"x" + height;
}

} // namespace

BEGIN_MESSAGE_MAP(CPagePanasonicVideo, CCheckedCodecVideoPage)
END_MESSAGE_MAP()

CPagePanasonicVideo::CPagePanasonicVideo(wq::TarselBackground* controller)
    : CCheckedCodecVideoPage(IDD_PANASONIC_VIDEO, controller, u"@#%s secs@@1-65-090219",
                       u"@#Would you like to change [Video Codec] to %s, [Recording Codec] to %s ?@@2-65-090219")
{
}

CPagePanasonicVideo::~CPagePanasonicVideo() = default;

HINSTANCE CPagePanasonicVideo::TemplateModule() const { return VideoPagesModuleE(); }

void CPagePanasonicVideo::LoadProfile()
{
    for (const int list : {kVideoFormatList, kRecordingFormatList, IDC_PANASONIC_JPEG_RESOLUTION, IDC_PANASONIC_QUALITY,
                           IDC_PANASONIC_MPEG4_RESOLUTION, IDC_PANASONIC_PROTOCOL, IDC_PANASONIC_FPS,
                           IDC_PANASONIC_MIN_BITRATE, IDC_PANASONIC_MAX_BITRATE})
        Fill(list, {});
    m_mpeg4Resolutions.clear();
    m_rateRanges.clear();
    m_minimums.clear();
    m_maximums.clear();
    const wq::CEleChannel* channel = Channel();
    if (channel == nullptr || ProfileTag(*channel, u"wq:video") == nullptr)
        return;
    const auto jpeg = ProfileTag(*channel, u"wq:video", u"wq:mjpeg_setting");
    const auto mpeg4 = ProfileTag(*channel, u"wq:video", u"wq:mpeg4_setting");
    m_mpeg4Resolutions = SplitList(TagText(mpeg4, u"resolution"));
    m_rateRanges = SplitList(TagText(mpeg4, u"fps"));
    m_minimums = SplitList(TagText(mpeg4, u"min_bitrate"));
    m_maximums = SplitList(TagText(mpeg4, u"max_bitrate"));
    Fill(kVideoFormatList, SplitList(TagText(ProfileTag(*channel, u"wq:video"), u"video_codecs")));
    Fill(kRecordingFormatList, {u"jpeg", u"mpeg4"});
    Fill(IDC_PANASONIC_JPEG_RESOLUTION, SplitList(TagText(jpeg, u"resolution")));
    Fill(IDC_PANASONIC_QUALITY, SplitList(TagText(jpeg, u"quality")));
    Fill(IDC_PANASONIC_MPEG4_RESOLUTION, m_mpeg4Resolutions);
    Fill(IDC_PANASONIC_PROTOCOL, SplitList(TagText(mpeg4, u"streaming_protocol")));
}

void CPagePanasonicVideo::LoadStreams(wq::CEleChannel& channel)
{
    auto* panasonic = dynamic_cast<wq::CEleChannelPanasonic*>(&channel);
    if (panasonic == nullptr)
        return;
    const wq::CEleChannelPanasonic_video_setting& video = panasonic->video;
    // The frame has filled the profile's lists (LoadProfile) before this.
    m_loadedVideo = video.video_codecs;
    m_loadedRecording = video.record_codec;
    ApplyCodecControls();
    // Every stored value is shown as the camera holds it, added where the profile lacks it: a
    // frame rate outside the resolution's range is not replaced by another.
    SelectOrAdd(IDC_PANASONIC_JPEG_RESOLUTION, PanasonicSize(video.mjpeg_setting.width, video.mjpeg_setting.height));
    SelectOrAdd(IDC_PANASONIC_QUALITY, video.mjpeg_setting.quality);
    SelectOrAdd(IDC_PANASONIC_MPEG4_RESOLUTION, PanasonicSize(video.mpeg4_setting.width, video.mpeg4_setting.height));
    SelectOrAdd(IDC_PANASONIC_PROTOCOL, video.mpeg4_setting.streaming_protocol);
    ApplyMpeg4Resolution();
    SelectOrAdd(IDC_PANASONIC_FPS, video.mpeg4_setting.fps);
    SelectOrAdd(IDC_PANASONIC_MIN_BITRATE, video.mpeg4_setting.min_bitrate);
    SelectOrAdd(IDC_PANASONIC_MAX_BITRATE, video.mpeg4_setting.max_bitrate);
}

bool CPagePanasonicVideo::ApplyMpeg4Resolution()
{
    const auto* box = static_cast<const CComboBox*>(GetDlgItem(IDC_PANASONIC_MPEG4_RESOLUTION));
    const int index = box != nullptr ? box->GetCurSel() : -1;
    // A chosen resolution that the profile does not list (the stored one, added) has no entry.
    const int entry = index >= 0 && static_cast<size_t>(index) < m_mpeg4Resolutions.size() ? index : -1;
    const auto choices = PanasonicChoicesAt(m_mpeg4Resolutions, m_rateRanges, m_minimums, m_maximums, entry);
    if (!choices)
        return false;
    const CString rate = Shown(IDC_PANASONIC_FPS);
    const CString minimum = Shown(IDC_PANASONIC_MIN_BITRATE);
    const CString maximum = Shown(IDC_PANASONIC_MAX_BITRATE);
    Fill(IDC_PANASONIC_FPS, choices->rates);
    Fill(IDC_PANASONIC_MIN_BITRATE, choices->minimums);
    Fill(IDC_PANASONIC_MAX_BITRATE, choices->maximums);
    SelectOrFirst(IDC_PANASONIC_FPS, rate);
    SelectOrFirst(IDC_PANASONIC_MIN_BITRATE, minimum);
    SelectOrFirst(IDC_PANASONIC_MAX_BITRATE, maximum);
    return true;
}

void CPagePanasonicVideo::ApplyCodecControls()
{
    SelectOrAdd(kVideoFormatList, m_loadedVideo);
    SelectOrAdd(kRecordingFormatList, m_loadedRecording);
    if (IsEditable() == FALSE)
        return;
    const CodecGroups groups = GroupsOfFormat(m_loadedVideo);
    // Only the three formats of these cameras decide what can be edited.
    if (!groups.known || groups.h264)
        return;
    EnableControl(kVideoFormatList, true);
    EnableControl(kRecordingFormatList, groups.recording);
    EnableGroup(IDC_PANASONIC_JPEG_GROUP, groups.jpeg);
    EnableGroup(IDC_PANASONIC_MPEG4_GROUP, groups.mpeg4);
}

void CPagePanasonicVideo::EnableStreams(bool editable)
{
    for (const int group : {IDC_PANASONIC_FORMAT_GROUP, IDC_PANASONIC_JPEG_GROUP, IDC_PANASONIC_MPEG4_GROUP})
        EnableGroup(group, editable);
}

bool CPagePanasonicVideo::OnStreamCommand(int id, WORD code)
{
    if (code != kPanasonicSelChange)
        return false;
    switch (id) {
    case IDC_PANASONIC_MPEG4_RESOLUTION:
        ApplyMpeg4Resolution();
        break;
    case IDC_PANASONIC_MIN_BITRATE: {
        const CString follow = PanasonicBitRateFollow(Shown(IDC_PANASONIC_MIN_BITRATE), Shown(IDC_PANASONIC_MAX_BITRATE));
        if (!follow.IsEmpty())
            Select(IDC_PANASONIC_MAX_BITRATE, follow);
        break;
    }
    case IDC_PANASONIC_MAX_BITRATE: {
        const CString maximum = Shown(IDC_PANASONIC_MAX_BITRATE);
        if (!PanasonicBitRateFollow(Shown(IDC_PANASONIC_MIN_BITRATE), maximum).IsEmpty())
            Select(IDC_PANASONIC_MIN_BITRATE, maximum);
        break;
    }
    case IDC_PANASONIC_JPEG_RESOLUTION:
    case IDC_PANASONIC_QUALITY:
    case IDC_PANASONIC_PROTOCOL:
    case IDC_PANASONIC_FPS:
        break;
    default:
        return false;
    }
    MarkModified();
    return true;
}

uint32_t CPagePanasonicVideo::SaveStreams(wq::CEleChannel& channel)
{
    auto* panasonic = dynamic_cast<wq::CEleChannelPanasonic*>(&channel);
    if (panasonic == nullptr)
        return 0;
    PanasonicVideoShown shown;
    shown.jpegResolution = Shown(IDC_PANASONIC_JPEG_RESOLUTION);
    shown.quality = Shown(IDC_PANASONIC_QUALITY);
    shown.mpeg4Resolution = Shown(IDC_PANASONIC_MPEG4_RESOLUTION);
    shown.protocol = Shown(IDC_PANASONIC_PROTOCOL);
    shown.fps = Shown(IDC_PANASONIC_FPS);
    shown.minBitrate = Shown(IDC_PANASONIC_MIN_BITRATE);
    shown.maxBitrate = Shown(IDC_PANASONIC_MAX_BITRATE);
    return WritePanasonicVideo(shown, panasonic->video) ? kVideoSection : 0;
}

bool CPagePanasonicVideo::WriteCodecs(wq::CEleChannel& channel, const CString& video, const CString& recording)
{
    auto* camera = dynamic_cast<wq::CEleChannelPanasonic*>(&channel);
    if (camera == nullptr)
        return false;
    camera->video.video_codecs = video;
    camera->video.record_codec = recording;
    return true;
}

GUID CPagePanasonicVideo::SendCodecRequest(wq::CEleChannel& channel)
{
    return Controller()->UpdateVantorPanasonicCameraChangeCodec(channel);
}

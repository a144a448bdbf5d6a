#include "Pelion/settings/camera/video/CPageLilinVideo.h"

#include "Pelion/settings/camera/video/VideoPageResourceL.h"
#include "Pelion/settings/camera/video/VideoPageRulesL.h"
#include "TarselKernel/channels/CCameraProfileTag.h"
#include "TarselKernel/channels/CEleChannelLilin.h"

using namespace pelion::settings;
using namespace pelion::settings::res;
using namespace pelion::settings::video;

namespace {

constexpr WORD kLilinSelChange = 1; // CBN_SELCHANGE
constexpr WORD kLilinClicked = 0;   // BN_CLICKED

constexpr int kLilinStreamLists[] = {IDC_LILIN_JPEG_RESOLUTION, IDC_LILIN_QUALITY, IDC_LILIN_H264_RESOLUTION,
                                     IDC_LILIN_FPS, IDC_LILIN_BITRATE, IDC_LILIN_ENTROPY};

} // namespace

BEGIN_MESSAGE_MAP(CPageLilinVideo, CCameraVideoPage)
END_MESSAGE_MAP()

CPageLilinVideo::CPageLilinVideo(wq::TarselBackground* controller)
    : CCameraVideoPage(IDD_LILIN_VIDEO, controller, u"@#%s seconds@@1-65-090828",
                       u"@#Would you like to change [Video Codec] to %s, [Recording Codec] to %s ?@@2-65-090219")
{
}

CPageLilinVideo::~CPageLilinVideo() = default;

HINSTANCE CPageLilinVideo::TemplateModule() const { return VideoPagesModuleL(); }

void CPageLilinVideo::LoadProfile()
{
    // Nothing of the camera shown before survives: without this camera's ready profile the lists
    // stay empty and the save keeps what the camera holds.
    Fill(kVideoFormatList, {});
    Fill(kRecordingFormatList, {});
    for (const int list : kLilinStreamLists)
        Fill(list, {});
    m_fpsRanges.Empty();
    m_bitrateRanges.Empty();
    const wq::CEleChannel* channel = Channel();
    if (dynamic_cast<const wq::CEleChannelLilin*>(channel) == nullptr)
        return;
    const auto video = ProfileTag(*channel, u"wq:video");
    const auto jpeg = ProfileTag(*channel, u"wq:video", u"wq:mjpeg_setting");
    const auto h264 = ProfileTag(*channel, u"wq:video", u"wq:h264_setting");
    if (video == nullptr || jpeg == nullptr || h264 == nullptr)
        return;
    Fill(kVideoFormatList, SplitList(TagText(video, u"video_codecs")));
    Fill(kRecordingFormatList, {u"jpeg", u"h264"});
    Fill(IDC_LILIN_JPEG_RESOLUTION, SplitList(TagText(jpeg, u"resolution")));
    Fill(IDC_LILIN_QUALITY, RangeItemsDescending(TagText(jpeg, u"quality")));
    Fill(IDC_LILIN_H264_RESOLUTION, SplitList(TagText(h264, u"resolution")));
    Fill(IDC_LILIN_FPS, RangeItemsDescending(TagText(h264, u"fps")));
    Fill(IDC_LILIN_BITRATE, SplitList(TagText(h264, u"bitrate")));
    Fill(IDC_LILIN_ENTROPY, SplitList(TagText(h264, u"entropy_coding_mode")));
    m_fpsRanges = TagText(h264, u"fps_range");
    m_bitrateRanges = TagText(h264, u"bitrate_range");
}

void CPageLilinVideo::LoadStreams(wq::CEleChannel& channel)
{
    auto* lilin = dynamic_cast<wq::CEleChannelLilin*>(&channel);
    if (lilin == nullptr)
        return;
    const wq::CEleChannelLilin_video_setting& video = lilin->video;
    m_loadedVideo = video.video_codecs;
    m_loadedRecording = video.record_codec;
    ApplyCodecControls();
    // A value the camera holds is shown as held, even where its model's list lacks it.
    SelectOrAdd(IDC_LILIN_JPEG_RESOLUTION, video.mjpeg_setting.resolution);
    SelectOrAdd(IDC_LILIN_QUALITY, video.mjpeg_setting.quality);
    SelectOrAdd(IDC_LILIN_H264_RESOLUTION, video.h264_setting.resolution);
    SelectOrAdd(IDC_LILIN_FPS, video.h264_setting.fps);
    SelectOrAdd(IDC_LILIN_ENTROPY, video.h264_setting.entropy_coding_mode);
    if (video.h264_setting.mode.CompareNoCase(u"vbr") == 0) {
        Check(IDC_LILIN_VBR, true);
        Check(IDC_LILIN_CBR, false);
    } else if (video.h264_setting.mode.CompareNoCase(u"cbr") == 0) {
        Check(IDC_LILIN_VBR, false);
        Check(IDC_LILIN_CBR, true);
    } else {
        // Neither mode: no radio stands for it, and the save keeps it.
        Check(IDC_LILIN_VBR, false);
        Check(IDC_LILIN_CBR, false);
    }
    FollowFrameRate(true);
}

void CPageLilinVideo::FollowFrameRate(bool keepStored)
{
    const auto* lilin = dynamic_cast<const wq::CEleChannelLilin*>(Channel());
    if (lilin == nullptr)
        return;
    if (const auto rates = LilinBitRatesFor(m_fpsRanges, m_bitrateRanges, Shown(IDC_LILIN_FPS)))
        Fill(IDC_LILIN_BITRATE, *rates);
    const CString& stored = lilin->video.h264_setting.bitrate;
    if (keepStored)
        SelectOrAdd(IDC_LILIN_BITRATE, stored);
    else
        SelectOrFirst(IDC_LILIN_BITRATE, stored);
}

void CPageLilinVideo::ApplyCodecControls()
{
    SelectOrAdd(kVideoFormatList, m_loadedVideo);
    SelectOrAdd(kRecordingFormatList, m_loadedRecording);
    ApplyLilinGroups();
}

void CPageLilinVideo::ApplyLilinGroups()
{
    if (IsEditable() == FALSE)
        return;
    const LilinCodecGroups groups = LilinGroupsOf(Shown(kVideoFormatList));
    if (!groups.known)
        return;
    EnableControl(kVideoFormatList, true);
    EnableControl(kRecordingFormatList, groups.recording);
    EnableGroup(IDC_LILIN_JPEG_GROUP, groups.jpeg);
    EnableGroup(IDC_LILIN_H264_GROUP, groups.h264);
}

void CPageLilinVideo::ProposeRecordingCodec()
{
    const CString format = Shown(kVideoFormatList);
    if (format.CompareNoCase(u"jpeg") == 0 || format.CompareNoCase(u"h264") == 0)
        Select(kRecordingFormatList, format);
    else if (format.CompareNoCase(u"jpeg-h264") == 0 && IsEditable() != FALSE)
        EnableControl(kRecordingFormatList, true);
}

void CPageLilinVideo::EnableStreams(bool editable)
{
    for (const int group : {IDC_LILIN_FORMAT_GROUP, IDC_LILIN_JPEG_GROUP, IDC_LILIN_H264_GROUP})
        EnableGroup(group, editable);
    // The groups the codec shown does not use stay off on an editable page.
    if (editable && Channel() != nullptr)
        ApplyLilinGroups();
}

bool CPageLilinVideo::OnStreamCommand(int id, WORD code)
{
    if (code == kLilinSelChange && id == IDC_LILIN_FPS) {
        FollowFrameRate(false);
        MarkModified();
        return true;
    }
    if (code == kLilinSelChange) {
        for (const int list : kLilinStreamLists)
            if (list == id) {
                MarkModified();
                return true;
            }
    }
    if (code == kLilinClicked && (id == IDC_LILIN_VBR || id == IDC_LILIN_CBR)) {
        MarkModified();
        return true;
    }
    return false;
}

uint32_t CPageLilinVideo::SaveStreams(wq::CEleChannel& channel)
{
    auto* lilin = dynamic_cast<wq::CEleChannelLilin*>(&channel);
    if (lilin == nullptr)
        return 0;
    LilinVideoShown shown;
    shown.videoCodecs = Shown(kVideoFormatList);
    shown.recordCodec = Shown(kRecordingFormatList);
    shown.jpegResolution = Shown(IDC_LILIN_JPEG_RESOLUTION);
    shown.quality = Shown(IDC_LILIN_QUALITY);
    shown.h264Resolution = Shown(IDC_LILIN_H264_RESOLUTION);
    shown.fps = Shown(IDC_LILIN_FPS);
    shown.bitrate = Shown(IDC_LILIN_BITRATE);
    if (Checked(IDC_LILIN_VBR))
        shown.mode = u"vbr";
    else if (Checked(IDC_LILIN_CBR))
        shown.mode = u"cbr";
    shown.entropy = Shown(IDC_LILIN_ENTROPY);
    return WriteLilinVideo(shown, lilin->video) ? kVideoSection : 0;
}

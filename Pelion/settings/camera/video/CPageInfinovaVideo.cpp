#include "Pelion/settings/camera/video/CPageInfinovaVideo.h"

#include "Pelion/settings/camera/video/VideoPageResourceB.h"
#include "Pelion/settings/camera/video/VideoPageRulesB.h"
#include "TarselKernel/channels/CEleChannelInfinova.h"
#include "TarselKernel/controller/TarselBackground.h"

using namespace pelion::settings;
using namespace pelion::settings::res;
using namespace pelion::settings::video;

namespace {

constexpr WORD kInfinovaSelChange = 1; // CBN_SELCHANGE
constexpr int kInfinovaLists[] = {IDC_INFINOVA_RESOLUTION, IDC_INFINOVA_FPS, IDC_INFINOVA_IP_RATE,
                                  IDC_INFINOVA_QP_RATIO};

CString InfinovaMaxFps(const wq::CEleChannel& channel)
{
    CString value;
    channel.common.Lookup(u"max_fps", value);
    return value;
}

} // namespace

BEGIN_MESSAGE_MAP(CPageInfinovaVideo, CCameraVideoPage)
END_MESSAGE_MAP()

CPageInfinovaVideo::CPageInfinovaVideo(wq::TarselBackground* controller)
    : CCameraVideoPage(IDD_INFINOVA_VIDEO, controller, u"@#%s secs@@2-72-090323",
                       u"@#Would you like to change [Video Codec] to %s, [Recording Codec] to %s ?@@2-72-090323")
{
}

CPageInfinovaVideo::~CPageInfinovaVideo() = default;

HINSTANCE CPageInfinovaVideo::TemplateModule() const { return VideoPagesModuleB(); }

BOOL CPageInfinovaVideo::OnInitDialog()
{
    CCameraVideoPage::OnInitDialog();
    Fill(kVideoFormatList, {u"mpeg4"});
    Fill(kRecordingFormatList, {u"mpeg4"});
    Fill(IDC_INFINOVA_RESOLUTION, InfinovaResolutions());
    Fill(IDC_INFINOVA_FPS, InfinovaFrameRates());
    Fill(IDC_INFINOVA_IP_RATE, InfinovaIpRates());
    Fill(IDC_INFINOVA_QP_RATIO, InfinovaQpRatios());
    return TRUE;
}

void CPageInfinovaVideo::LoadStreams(wq::CEleChannel& channel)
{
    auto* infinova = dynamic_cast<wq::CEleChannelInfinova*>(&channel);
    if (infinova == nullptr)
        return;
    const wq::CEleChannelInfinova_mpeg4_setting& mpeg4 = infinova->video.mpeg4_setting;
    m_loadedVideo = infinova->video.video_codecs;
    m_loadedRecording = infinova->video.record_codec;
    Fill(kVideoFormatList, {u"mpeg4"});
    Fill(kRecordingFormatList, {u"mpeg4"});
    ApplyCodecControls();
    // Nothing of the camera shown before: the fixed lists again, then what this one holds (a
    // value the list lacks shown as held).
    Fill(IDC_INFINOVA_RESOLUTION, InfinovaResolutions());
    Fill(IDC_INFINOVA_FPS, InfinovaFrameRates());
    Fill(IDC_INFINOVA_IP_RATE, InfinovaIpRates());
    Fill(IDC_INFINOVA_QP_RATIO, InfinovaQpRatios());
    SelectOrAdd(IDC_INFINOVA_RESOLUTION, mpeg4.resolution);
    SelectOrAdd(IDC_INFINOVA_FPS, InfinovaShownRate(mpeg4.fps, InfinovaMaxFps(channel)));
    SelectOrAdd(IDC_INFINOVA_IP_RATE, mpeg4.ip_rate);
    SelectOrAdd(IDC_INFINOVA_QP_RATIO, mpeg4.qp_ratio);
}

void CPageInfinovaVideo::ApplyCodecControls()
{
    SelectOrAdd(kVideoFormatList, m_loadedVideo);
    SelectOrAdd(kRecordingFormatList, m_loadedRecording);
    if (IsEditable() != FALSE && m_loadedVideo.CompareNoCase(u"mpeg4") == 0)
        EnableGroup(IDC_INFINOVA_MPEG4_GROUP, true);
    // The codec is the camera's: shown, never chosen here.
    EnableControl(kVideoFormatList, false);
    EnableControl(kRecordingFormatList, false);
}

void CPageInfinovaVideo::EnableStreams(bool editable)
{
    for (const int group : {IDC_INFINOVA_FORMAT_GROUP, IDC_INFINOVA_MPEG4_GROUP})
        EnableGroup(group, editable);
    EnableControl(kVideoFormatList, false);
    EnableControl(kRecordingFormatList, false);
}

bool CPageInfinovaVideo::OnStreamCommand(int id, WORD code)
{
    if (code != kInfinovaSelChange)
        return false;
    for (const int list : kInfinovaLists)
        if (id == list) {
            MarkModified();
            return true;
        }
    return false;
}

uint32_t CPageInfinovaVideo::SaveStreams(wq::CEleChannel& channel)
{
    auto* infinova = dynamic_cast<wq::CEleChannelInfinova*>(&channel);
    if (infinova == nullptr)
        return 0;
    InfinovaVideoShown shown;
    shown.resolution = Shown(IDC_INFINOVA_RESOLUTION);
    shown.fps = Shown(IDC_INFINOVA_FPS);
    shown.ipRate = Shown(IDC_INFINOVA_IP_RATE);
    shown.qpRatio = Shown(IDC_INFINOVA_QP_RATIO);
    return WriteInfinovaVideo(shown, InfinovaMaxFps(channel), infinova->video) ? kVideoSection : 0;
}

void CPageInfinovaVideo::SendCodecChange(wq::CEleChannel& channel)
{
    auto* infinova = dynamic_cast<wq::CEleChannelInfinova*>(&channel);
    if (infinova == nullptr)
        return;
    const CString video = Shown(kVideoFormatList);
    const CString recording = Shown(kRecordingFormatList);
    SaveToChannel(&channel);
    if (channel.modified_sections != 0)
        SendNow(channel);
    infinova->video.video_codecs = video;
    infinova->video.record_codec = recording;
    AwaitCodecAnswer(channel, Controller()->UpdateVantorInfinovaCameraChangeCodec(channel),
                     CodecWriterOf(&wq::CEleChannelInfinova::video));
    m_loadedVideo = video;
    m_loadedRecording = recording;
    LoadFromChannel(&channel);
    ClearModified();
}

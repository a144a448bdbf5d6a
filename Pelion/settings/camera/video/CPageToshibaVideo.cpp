#include "Pelion/settings/camera/video/CPageToshibaVideo.h"

#include "Pelion/settings/camera/video/VideoPageResourceL.h"
#include "Pelion/settings/camera/video/VideoPageRulesL.h"
#include "TarselKernel/channels/CEleChannelToshiba.h"
#include "TarselKernel/controller/TarselBackground.h"

using namespace pelion::settings;
using namespace pelion::settings::res;
using namespace pelion::settings::video;

namespace {

constexpr WORD kToshibaSelChange = 1; // CBN_SELCHANGE
constexpr const WCHAR* kToshibaCodec = u"jpeg";

} // namespace

BEGIN_MESSAGE_MAP(CPageToshibaVideo, CCheckedCodecVideoPage)
END_MESSAGE_MAP()

CPageToshibaVideo::CPageToshibaVideo(wq::TarselBackground* controller)
    : CCheckedCodecVideoPage(IDD_TOSHIBA_VIDEO, controller, u"@#%s secs@@1-65-090219",
                             u"@#Would you like to change [Video Codec] to %s, [Recording Codec] to %s ?@@2-65-090219")
{
}

CPageToshibaVideo::~CPageToshibaVideo() = default;

HINSTANCE CPageToshibaVideo::TemplateModule() const { return VideoPagesModuleL(); }

void CPageToshibaVideo::LoadProfile()
{
    Fill(kVideoFormatList, {kToshibaCodec});
    Fill(kRecordingFormatList, {kToshibaCodec});
    Fill(IDC_TOSHIBA_RESOLUTION, ToshibaResolutions());
    Fill(IDC_TOSHIBA_COMPRESSION, ToshibaCompressions());
    Fill(IDC_TOSHIBA_FPS, ToshibaFrameRates(CString()));
}

void CPageToshibaVideo::LoadStreams(wq::CEleChannel& channel)
{
    auto* toshiba = dynamic_cast<wq::CEleChannelToshiba*>(&channel);
    if (toshiba == nullptr)
        return;
    m_loadedVideo = toshiba->videoSetting.video_codecs;
    m_loadedRecording = toshiba->videoSetting.record_codec;
    ApplyCodecControls();
    const wq::CEleChannelToshiba_mjpeg_setting& mjpeg = toshiba->videoSetting.mjpeg;
    if (!mjpeg.width.IsEmpty() || !mjpeg.height.IsEmpty())
        SelectOrAdd(IDC_TOSHIBA_RESOLUTION, mjpeg.width + u"x" + mjpeg.height);
    SelectOrAdd(IDC_TOSHIBA_COMPRESSION, mjpeg.compression);
    // The rates the stored size allows, with the stored rate shown as the camera holds it: a
    // load changes nothing of the camera, even a rate its size does not allow.
    FillFrameRates(mjpeg.fps);
}

void CPageToshibaVideo::FillFrameRates(const CString& rate)
{
    Fill(IDC_TOSHIBA_FPS, ToshibaFrameRates(Shown(IDC_TOSHIBA_RESOLUTION)));
    SelectOrAdd(IDC_TOSHIBA_FPS, rate);
}

void CPageToshibaVideo::ApplyCodecControls()
{
    SelectOrAdd(kVideoFormatList, m_loadedVideo);
    SelectOrAdd(kRecordingFormatList, m_loadedRecording);
    // A camera streaming M-JPEG records it: only the video format is the operator's.
    if (IsEditable() != FALSE && m_loadedVideo.CompareNoCase(kToshibaCodec) == 0) {
        EnableControl(kVideoFormatList, true);
        EnableControl(kRecordingFormatList, false);
    }
}

void CPageToshibaVideo::EnableStreams(bool editable)
{
    for (const int group : {IDC_TOSHIBA_FORMAT_GROUP, IDC_TOSHIBA_JPEG_GROUP})
        EnableGroup(group, editable);
}

bool CPageToshibaVideo::OnStreamCommand(int id, WORD code)
{
    if (code != kToshibaSelChange)
        return false;
    switch (id) {
    case IDC_TOSHIBA_RESOLUTION:
        FillFrameRates(ToshibaFrameRateAfter(Shown(IDC_TOSHIBA_RESOLUTION), Shown(IDC_TOSHIBA_FPS)));
        break;
    case IDC_TOSHIBA_FPS: {
        const CString rate = Shown(IDC_TOSHIBA_FPS);
        const CString size = ToshibaResolutionAfter(Shown(IDC_TOSHIBA_RESOLUTION), rate);
        if (size != Shown(IDC_TOSHIBA_RESOLUTION)) {
            Select(IDC_TOSHIBA_RESOLUTION, size);
            FillFrameRates(rate);
        }
        break;
    }
    case IDC_TOSHIBA_COMPRESSION:
        break;
    default:
        return false;
    }
    MarkModified();
    return true;
}

uint32_t CPageToshibaVideo::SaveStreams(wq::CEleChannel& channel)
{
    auto* toshiba = dynamic_cast<wq::CEleChannelToshiba*>(&channel);
    if (toshiba == nullptr)
        return 0;
    const ToshibaVideoShown shown{Shown(IDC_TOSHIBA_RESOLUTION), Shown(IDC_TOSHIBA_COMPRESSION), Shown(IDC_TOSHIBA_FPS)};
    return WriteToshibaVideo(shown, toshiba->videoSetting.mjpeg) ? kVideoSection : 0;
}

bool CPageToshibaVideo::WriteCodecs(wq::CEleChannel& channel, const CString& video, const CString& recording)
{
    auto* toshiba = dynamic_cast<wq::CEleChannelToshiba*>(&channel);
    if (toshiba == nullptr)
        return false;
    toshiba->videoSetting.video_codecs = video;
    toshiba->videoSetting.record_codec = recording;
    return true;
}

GUID CPageToshibaVideo::SendCodecRequest(wq::CEleChannel& channel)
{
    return Controller()->UpdateVantorToshibaCameraChangeCodec(channel);
}

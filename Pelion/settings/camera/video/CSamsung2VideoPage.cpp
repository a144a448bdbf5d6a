/*
 * Keeps the recording codec and the stream groups in line with the video format, and sends a codec
 * change. Samsung33Codecs splits the shown format into its codecs, and their number decides
 * whether recording is fixed or a choice. ApplyCodecControls shows the loaded pair,
 * ProposeRecordingCodec follows a format just picked, and SendCodecChange sends the page's other
 * edits ahead of the codecs.
 */
#include "Pelion/settings/camera/video/CSamsung2VideoPage.h"

#include "Pelion/settings/camera/video/VideoPageRules.h"
#include "TarselKernel/channels/CEleChannelSamsung.h"
#include "TarselKernel/controller/TarselBackground.h"

using namespace pelion::settings;
using namespace pelion::settings::res;
using namespace pelion::settings::video;

CSamsung2VideoPage::CSamsung2VideoPage(UINT templateId, wq::TarselBackground* controller, const WCHAR* secondsKey)
    : CCameraVideoPage(templateId, controller, secondsKey,
                       u"@#Would you like to change [Video Codec] to %s, [Recording Codec] to %s ?@@2-65-090219")
{
}

HINSTANCE CSamsung2VideoPage::TemplateModule() const { return VideoPagesModuleC(); }

void CSamsung2VideoPage::ApplyCodecControls()
{
    SelectOrAdd(kVideoFormatList, m_loadedVideo);
    const std::vector<CString> codecs = Samsung33Codecs(Shown(kVideoFormatList));
    // A format that yields no codecs leaves the recording list and the groups as they were.
    if (codecs.empty())
        return;
    Fill(kRecordingFormatList, codecs);
    SelectOrAdd(kRecordingFormatList, m_loadedRecording);
    const bool editable = IsEditable() != FALSE;
    EnableControl(kVideoFormatList, editable);
    EnableControl(kRecordingFormatList, editable && codecs.size() == 2);
    const std::pair<const WCHAR*, int> groups[] = {
        {u"jpeg", IDC_SAMSUNG33_JPEG_GROUP}, {u"mpeg4", IDC_SAMSUNG33_MPEG4_GROUP}, {u"h264", IDC_SAMSUNG33_H264_GROUP}};
    // With the codecs mpeg4 and h264, for example, those two groups are enabled and the JPEG group
    // is disabled.
    for (const auto& [codec, group] : groups)
        EnableGroup(group, editable && Contains(codecs, codec));
}

void CSamsung2VideoPage::ProposeRecordingCodec()
{
    const CString format = Shown(kVideoFormatList);
    const std::vector<CString> codecs = Samsung33Codecs(format);
    // One codec is recorded as it is streamed, so the list is locked on the format's own name.
    // With two, the first is proposed and the user may change it.
    if (codecs.size() == 1) {
        Fill(kRecordingFormatList, {u"jpeg", u"mpeg4", u"h264"});
        Select(kRecordingFormatList, format);
        EnableControl(kRecordingFormatList, false);
    } else if (codecs.size() == 2) {
        Fill(kRecordingFormatList, codecs);
        Select(kRecordingFormatList, codecs.front());
        EnableControl(kRecordingFormatList, IsEditable() != FALSE);
    }
}

void CSamsung2VideoPage::SendCodecChange(wq::CEleChannel& channel)
{
    auto* samsung = dynamic_cast<wq::CEleChannelSamsung*>(&channel);
    if (samsung == nullptr)
        return;
    // Both choices are read before anything else, because the steps below save, send and finally
    // reload the page.
    const CString video = Shown(kVideoFormatList);
    const CString recording = Shown(kRecordingFormatList);
    // The page's values first, then the codecs with the camera's own request.
    SaveToChannel(&channel);
    if (channel.modified_sections != 0)
        SendNow(channel);
    // Set after the other sections have been sent, so that the new codecs go out with the codec
    // request and not with that earlier send.
    samsung->videoSetting.video_codecs = video;
    samsung->videoSetting.record_codec = recording;
    AwaitCodecAnswer(channel, Controller()->UpdateVantorSamsungCameraChangeCodec(channel),
                     CodecWriterOf(&wq::CEleChannelSamsung::videoSetting));
    LoadFromChannel(&channel);
    // Comes after the reload, so that the page ends unmodified whatever the reload did to its
    // controls.
    ClearModified();
}


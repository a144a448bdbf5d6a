#include "Pelion/settings/camera/video/CCheckedCodecVideoPage.h"

#include "TarselKernel/channels/CEleChannel.h"

void CCheckedCodecVideoPage::SendCodecChange(wq::CEleChannel& channel)
{
    // The page's values go to the recorder with the change: a value it would refuse is named
    // before anything is written.
    if (!Validate()) {
        ApplyCodecControls();
        return;
    }
    const CString video = Shown(kVideoFormatList);
    const CString recording = Shown(kRecordingFormatList);
    SaveToChannel(&channel);
    if (channel.modified_sections != 0)
        SendNow(channel);
    if (!WriteCodecs(channel, video, recording))
        return;
    AwaitCodecAnswer(channel, SendCodecRequest(channel),
                     [this](wq::CEleChannel& c, const CString& v, const CString& r) { return WriteCodecs(c, v, r); });
    m_loadedVideo = video;
    m_loadedRecording = recording;
    LoadFromChannel(&channel);
    ClearModified();
}

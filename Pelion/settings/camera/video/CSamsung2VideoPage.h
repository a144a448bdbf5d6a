#pragma once

// What the two video pages of second-generation Samsung cameras share beyond the video page
// family: the codec choice. A single codec is recorded as streamed; a combination offers its two
// codecs for recording; the stream groups follow the codecs named. A change is asked and sent at
// once with the camera's own codec request, and the page is loaded again.

#include "Pelion/settings/camera/video/CCameraVideoPage.h"
#include "Pelion/settings/camera/video/VideoPageResourceC.h"
#include "Pelion/settings/camera/video/VideoPageRulesC.h"

class CSamsung2VideoPage : public CCameraVideoPage {
public:
    CSamsung2VideoPage(UINT templateId, wq::TarselBackground* controller, const WCHAR* secondsKey);

protected:
    HINSTANCE TemplateModule() const override;
    void ApplyCodecControls() override;
    void ProposeRecordingCodec() override;
    void SendCodecChange(wq::CEleChannel& channel) override;
};

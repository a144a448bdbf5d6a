#pragma once

// The video page of Infinova cameras: the single MPEG-4 stream's resolution, frame rate, I/P
// rate and QP ratio, each from a fixed list. The first frame rate stands for the camera's highest
// rate ("max_fps" of its common settings). The codec lists only show the codecs: the camera's
// codec cannot be changed here.

#include "Pelion/settings/camera/video/CCameraVideoPage.h"

class CPageInfinovaVideo : public CCameraVideoPage {
    DECLARE_MESSAGE_MAP()

public:
    explicit CPageInfinovaVideo(wq::TarselBackground* controller = nullptr);
    ~CPageInfinovaVideo() override;

    BOOL OnInitDialog() override;

protected:
    HINSTANCE TemplateModule() const override;
    void LoadStreams(wq::CEleChannel& channel) override;
    uint32_t SaveStreams(wq::CEleChannel& channel) override;
    void EnableStreams(bool editable) override;
    bool OnStreamCommand(int id, WORD code) override;
    void ApplyCodecControls() override;
    void SendCodecChange(wq::CEleChannel& channel) override;
};

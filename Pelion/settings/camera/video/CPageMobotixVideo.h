#pragma once

// The video page of Mobotix cameras: the codecs, the lens chosen and the display mode of each
// lens, the JPEG picture size (one of the model's sizes or a custom size up to its largest),
// frame rate, JPEG quality and image quality. Choices come from the camera model's profile. A
// codec change is asked, written and sent at once.

#include "Pelion/settings/camera/video/CCameraVideoPage.h"

#include <utility>

class CPageMobotixVideo : public CCameraVideoPage {
    DECLARE_MESSAGE_MAP()

public:
    explicit CPageMobotixVideo(wq::TarselBackground* controller = nullptr);
    ~CPageMobotixVideo() override;

    BOOL OnInitDialog() override;
    void LoadProfile() override;

protected:
    HINSTANCE TemplateModule() const override;
    void LoadStreams(wq::CEleChannel& channel) override;
    uint32_t SaveStreams(wq::CEleChannel& channel) override;
    bool ValidateStreams() override;
    void EnableStreams(bool editable) override;
    bool OnStreamCommand(int id, WORD code) override;
    void ApplyCodecControls() override;

private:
    /** Shows the custom size edit while "Custom Size" is chosen. */
    void FollowSize();
    /** The camera selection and the right lens's mode, off when the model has no lens choice. */
    void ApplyLensControls();

    int m_lensCount = 0;
    std::pair<int, int> m_customLimits{0, 0};
    bool m_noLensChoice = false;
    bool m_profileLoaded = false; //< the lists came from this camera's profile
};

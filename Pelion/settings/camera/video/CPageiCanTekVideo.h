#pragma once

// The video page of iCanTek cameras: the M-JPEG stream's resolution, video rate and frame rate,
// where the video rates offered follow the resolution and the frame rates follow both, from the
// camera model's profile. The codecs are shown as the camera holds them and are not chosen here.

#include "Pelion/settings/camera/video/CCameraVideoPage.h"
#include "Pelion/settings/camera/video/VideoPageRulesL.h"

class CPageiCanTekVideo : public CCameraVideoPage {
    DECLARE_MESSAGE_MAP()

public:
    explicit CPageiCanTekVideo(wq::TarselBackground* controller = nullptr);
    ~CPageiCanTekVideo() override;

    void LoadProfile() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    HINSTANCE TemplateModule() const override;
    void LoadStreams(wq::CEleChannel& channel) override;
    uint32_t SaveStreams(wq::CEleChannel& channel) override;
    void EnableStreams(bool editable) override;
    bool OnStreamCommand(int id, WORD code) override;
    void ApplyCodecControls() override;

private:
    int SelectedResolution() const;
    void FillVideoRates();
    void FillFrameRates();

    pelion::settings::video::ICanTekTables m_tables;
};

#pragma once

// The video page of second-generation Pelco cameras: the recording block, the codec pair (asked
// and sent at once with the camera's own codec request), the JPEG stream's image size and frame
// rate, and the choice of an MPEG-4 profile and stream whose fixed properties (size, rate, bit
// rate, GOP) the page shows from the table the camera profile supplies.

#include "Pelion/settings/camera/video/CCameraVideoPage.h"
#include "Pelion/settings/camera/video/VideoPageResourceC.h"
#include "Pelion/settings/camera/video/VideoPageRulesC.h"

class CPagePelco2Video : public CCameraVideoPage {
    DECLARE_MESSAGE_MAP()

public:
    explicit CPagePelco2Video(wq::TarselBackground* controller = nullptr);
    ~CPagePelco2Video() override;

    void LoadProfile() override;
    const pelion::settings::video::Pelco2Profiles& Profiles() const { return m_profiles; }

protected:
    HINSTANCE TemplateModule() const override;
    void LoadStreams(wq::CEleChannel& channel) override;
    uint32_t SaveStreams(wq::CEleChannel& channel) override;
    void EnableStreams(bool editable) override;
    bool OnStreamCommand(int id, WORD code) override;
    void ApplyCodecControls() override;
    void ProposeRecordingCodec() override;
    void SendCodecChange(wq::CEleChannel& channel) override;

private:
    void ShowProfileValues();

    pelion::settings::video::Pelco2Profiles m_profiles;
};

#pragma once

// The video page of second-generation Quiron cameras: the codecs, one group per stream (M-JPEG
// resolution, quality and frame rate; MPEG-4 and H.264 resolution, bit rate and frame rate), the
// rate control and the picture's mirror and flip. The choices come from the camera model's
// profile, the resolutions and rates of the streams in use from the tag of the codec
// combination. Bit rates are free numbers: digits, then the profile's range (the dialog's 512 to
// 10240 until a ready profile gives one). A codec change is asked and sent at once, after the
// page's other values.

#include "Pelion/settings/camera/video/CCameraVideoPage.h"
#include "Pelion/settings/camera/video/VideoPageRulesB.h"

class CPageQuiron2Video : public CCameraVideoPage {
    DECLARE_MESSAGE_MAP()

public:
    explicit CPageQuiron2Video(wq::TarselBackground* controller = nullptr);
    ~CPageQuiron2Video() override;

    BOOL OnInitDialog() override;
    void LoadProfile() override;

    const pelion::settings::video::Quiron2Range& Mpeg4Range() const { return m_mpeg4Range; }
    const pelion::settings::video::Quiron2Range& H264Range() const { return m_h264Range; }

protected:
    HINSTANCE TemplateModule() const override;
    void LoadStreams(wq::CEleChannel& channel) override;
    uint32_t SaveStreams(wq::CEleChannel& channel) override;
    bool ValidateStreams() override;
    void EnableStreams(bool editable) override;
    bool OnStreamCommand(int id, WORD code) override;
    void ApplyCodecControls() override;
    void ProposeRecordingCodec() override;
    void SendCodecChange(wq::CEleChannel& channel) override;

private:
    void FillStreamChoices(const wq::CEleChannel& channel);
    void ShowRange(int hint, const pelion::settings::video::Quiron2Range& range);
    bool BitRateRefused(int edit, const pelion::settings::video::Quiron2Range& range);

    pelion::settings::video::Quiron2Range m_mpeg4Range;
    pelion::settings::video::Quiron2Range m_h264Range;
    bool m_jpegRates = false; //< the profile offers M-JPEG frame rates
};

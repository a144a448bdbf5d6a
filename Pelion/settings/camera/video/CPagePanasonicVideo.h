#pragma once

// The video page of Panasonic cameras: the video codec (JPEG, MPEG-4 or both) with the recorded
// one, the JPEG stream (resolution, quality) and the MPEG-4 stream (resolution, frame rate,
// minimum and maximum bit rate; the streaming protocol kept as the camera holds it). Choices come
// from the camera model's profile, the MPEG-4 frame rates and bit rates per MPEG-4 resolution. A
// codec change is asked and sent at once.

#include "Pelion/settings/camera/video/CCheckedCodecVideoPage.h"

class CPagePanasonicVideo : public CCheckedCodecVideoPage {
    DECLARE_MESSAGE_MAP()

public:
    explicit CPagePanasonicVideo(wq::TarselBackground* controller = nullptr);
    ~CPagePanasonicVideo() override;

    void LoadProfile() override;

protected:
    HINSTANCE TemplateModule() const override;
    void LoadStreams(wq::CEleChannel& channel) override;
    uint32_t SaveStreams(wq::CEleChannel& channel) override;
    void EnableStreams(bool editable) override;
    bool OnStreamCommand(int id, WORD code) override;
    void ApplyCodecControls() override;
    bool WriteCodecs(wq::CEleChannel& channel, const CString& video, const CString& recording) override;
    GUID SendCodecRequest(wq::CEleChannel& channel) override;

private:
    /** The MPEG-4 frame rates and bit rates of the chosen resolution; false when the profile's
     *  lists do not line up (the lists stay as they are). */
    bool ApplyMpeg4Resolution();

    std::vector<CString> m_mpeg4Resolutions;
    std::vector<CString> m_rateRanges;
    std::vector<CString> m_minimums;
    std::vector<CString> m_maximums;
};

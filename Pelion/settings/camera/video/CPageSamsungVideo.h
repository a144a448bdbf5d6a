#pragma once

// The video page of first-generation Samsung cameras: the video codec (JPEG, MPEG-4 or both) with
// the recorded one, the JPEG stream (resolution, quality, frame rate) and the MPEG-4 stream
// (resolution, quality, frame rate, compression, GOP size, de-interlace, priority). Choices come
// from the camera model's profile; the MPEG-4 quality texts come from the profile's matrix by
// resolution and frame rate. On the SNC-M300 the JPEG resolution picks the JPEG frame rates and
// the JPEG frame rate limits the MPEG-4 one. A codec change is asked and sent at once.

#include "Pelion/settings/camera/video/CCheckedCodecVideoPage.h"

class CPageSamsungVideo : public CCheckedCodecVideoPage {
    DECLARE_MESSAGE_MAP()

public:
    explicit CPageSamsungVideo(wq::TarselBackground* controller = nullptr);
    ~CPageSamsungVideo() override;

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
    bool IsM300() const;
    int Selection(int list) const;
    void SelectIndex(int list, int index);
    void OnBandwidthChange();
    void OnJpegResolutionChange();
    void OnJpegFrameRateChange();
    void RebuildMpeg4QualityList();
    bool Unlimited() const;

    CString m_model;
    int m_optionCounts[4] = {};
    std::vector<CString> m_m300Rates[3];
    std::vector<CString> m_qualityMatrix;
    CString m_storedJpegResolution;
    CString m_storedJpegFps;
};

#pragma once

// The video page of Axis cameras: the codecs the camera streams and records, the compression,
// and its JPEG, MPEG-4 and H.264 streams, each in a group that the video format switches on.
// Choices come from the camera model's profile; values from the channel's Axis video record. A
// codec change is asked and sent at once; everything else waits for the catalogue's save.

#include "Pelion/settings/camera/video/CCameraVideoPage.h"

class CPageAxisVideoV2 : public CCameraVideoPage {
    DECLARE_MESSAGE_MAP()

public:
    explicit CPageAxisVideoV2(wq::TarselBackground* controller = nullptr);
    ~CPageAxisVideoV2() override;

    BOOL OnInitDialog() override;
    void LoadProfile() override;

    bool SupportsH264() const { return m_h264; }

protected:
    HINSTANCE TemplateModule() const override;
    void LoadStreams(wq::CEleChannel& channel) override;
    uint32_t SaveStreams(wq::CEleChannel& channel) override;
    bool ValidateStreams() override;
    void EnableStreams(bool editable) override;
    bool OnStreamCommand(int id, WORD code) override;
    void ApplyCodecControls() override;
    VideoSectionAccess VideoSection() const override;

    afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);

private:
    struct Stream {
        int resolution;
        int fps;
        std::vector<CString> resolutions;
        std::vector<CString> rates; //< the highest frame rate of each resolution
    };
    void FillFrameRates(Stream& stream);
    void OnResolutionChange(Stream& stream);
    pelion::settings::video::AxisVideoShown ShownValues() const;

    bool m_h264 = false;
    bool m_frameSize = false;
    Stream m_jpeg;
    Stream m_mpeg4;
    Stream m_h264Stream;
};

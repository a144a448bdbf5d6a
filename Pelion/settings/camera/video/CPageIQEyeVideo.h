#pragma once

// The video page of IQEye cameras without sub-channels: the recording block, the codec pair, the
// sensor cropping size, and the Motion JPEG (downsampling, frame rate, quality) and H.264 (frame
// rate, bit rate, I interval, rate control, preference, deblocking) settings of the one stream.
// The lists come from the camera model's profile; the frame-rate, bit-rate and interval sliders
// show their value when a drag ends. A new cropping size and a new codec pair are asked and sent
// at once: the cropping window is centred on the sensor and the motion windows, which it no
// longer fits, are switched off in the same send.

#include "Pelion/settings/camera/video/CCameraVideoPage.h"

class CPageIQEyeVideo : public CCameraVideoPage {
    DECLARE_MESSAGE_MAP()

public:
    explicit CPageIQEyeVideo(wq::TarselBackground* controller = nullptr);
    ~CPageIQEyeVideo() override;

    BOOL OnInitDialog() override;
    void LoadProfile() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    int SliderPosition(int slider) const;
    /** Moves a slider as a finished drag does: its value box follows. */
    void EndDrag(int slider, int position);

protected:
    HINSTANCE TemplateModule() const override;
    void LoadStreams(wq::CEleChannel& channel) override;
    uint32_t SaveStreams(wq::CEleChannel& channel) override;
    void EnableStreams(bool editable) override;
    bool OnStreamCommand(int id, WORD code) override;
    void ApplyCodecControls() override;
    void ProposeRecordingCodec() override;
    void SendCodecChange(wq::CEleChannel& channel) override;

    afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);

private:
    void ShowVideoValues(const wq::CEleChannel& channel);
    void OnCroppingSizeChange();
    void SetSlider(int slider, int low, int high, int position);

    std::vector<CString> m_sizes; //< the profile's sensor sizes
    std::vector<CString> m_rates; //< their highest Motion JPEG frame rates
};

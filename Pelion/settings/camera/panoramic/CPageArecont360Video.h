#pragma once

// The video page of a four-lens panoramic camera: its one stream (the four lenses side by side) -
// sensor size, video codec (M-JPEG or H.264) with its field of view, frame rate, quality, bit rate
// and GOV length, the flip - and the recording block. A new sensor size or codec is asked and sent
// at once; everything else waits for the catalogue's save. The recorder may refuse either: a new
// sensor size's answer is awaited and a refusal puts back the whole video section the camera
// keeps, a codec change's puts back the codec.
//
// A codec change is made only from values the page can send: a page that does not pass its checks
// keeps the codec it loaded and says why, before anything is asked or written.
//
// Thread: the user-interface thread only.

#include "Pelion/settings/camera/video/CCameraVideoPage.h"

#include <vector>

namespace wq {
class CEleChannelArecont;
} // namespace wq

class CPageArecont360Video : public CCameraVideoPage {
    DECLARE_MESSAGE_MAP()

public:
    explicit CPageArecont360Video(wq::TarselBackground* controller = nullptr);
    ~CPageArecont360Video() override;

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void LoadProfile() override;

    /** The highest frame rate of the sensor size shown. */
    int FrameLimit() const { return m_frameLimit; }
    /** The sensor size the channel holds, "width" x "height". */
    const CString& SensorText() const { return m_sensor; }

protected:
    HINSTANCE TemplateModule() const override;
    void LoadStreams(wq::CEleChannel& channel) override;
    uint32_t SaveStreams(wq::CEleChannel& channel) override;
    void EnableStreams(bool editable) override;
    bool OnStreamCommand(int id, WORD code) override;
    void ApplyCodecControls() override;
    bool ModifiedAfterLoad(const wq::CEleChannel&) const override { return false; }
    VideoSectionAccess VideoSection() const override;
    void ShowCodecsPutBack(wq::CEleChannel& element, const CString& video, const CString& recording) override;
    afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);

private:
    wq::CEleChannelArecont* Panoramic() const;
    void ShowVideoValues(const wq::CEleChannelArecont& channel);
    void OnSensorChosen();
    void OnCodecChosen();
    void Reload();

    std::vector<CString> m_frameCaps; //< per sensor size, from the profile
    int m_frameLimit = 30;
    CString m_sensor;
};

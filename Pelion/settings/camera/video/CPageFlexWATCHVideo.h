#pragma once

// The video page of FlexWATCH cameras: the camera's video mode, the codec it streams ("jpeg",
// "h264" or "jpeg-h264") and the one recorded, the M-JPEG stream (resolution, frame rate,
// quality) and the H.264 stream (resolution, frame rate, rate control, quality, bit rate, GOP
// length). The resolution and frame-rate lists follow the camera's light frequency (60 Hz NTSC,
// 50 Hz PAL); the H.264 frame rates are fractions of the M-JPEG one and are stored as the
// position of the rate chosen. A change of video mode, video codec or recording codec is asked
// and the video section sent at once.

#include "Pelion/settings/camera/video/CCameraVideoPage.h"
#include "Pelion/settings/camera/video/VideoPageRulesL.h"

class CPageFlexWATCHVideo : public CCameraVideoPage {
    DECLARE_MESSAGE_MAP()

public:
    explicit CPageFlexWATCHVideo(wq::TarselBackground* controller = nullptr);
    ~CPageFlexWATCHVideo() override;

    void LoadProfile() override;

protected:
    HINSTANCE TemplateModule() const override;
    void LoadStreams(wq::CEleChannel& channel) override;
    uint32_t SaveStreams(wq::CEleChannel& channel) override;
    void EnableStreams(bool editable) override;
    bool OnStreamCommand(int id, WORD code) override;
    void ApplyCodecControls() override;

    afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);

private:
    /** The camera's model and light frequency; empty for a channel of another vendor. */
    pelion::settings::video::FlexCamera Camera() const;
    /** Refills the H.264 lists from the profile, the frame rates from the M-JPEG rate shown (or
     *  the stored one); false when the profile or the light frequency does not allow it. */
    bool FillH264Choices();
    void SelectMjpegValues();
    void SelectH264Values();
    /** Selects the item of a resolution list that stands for the stored size, or shows the
     *  size as stored. */
    void SelectResolution(int list, const CString& width, const CString& height);
    /** Enables the stream controls by the stored codec and rate mode. */
    void UpdateCodecControls();
    /** The question of a video mode, video codec or recording codec change; Yes writes the value,
     *  sends the video section and loads the page again. */
    void ConfirmValueChange(int list, const WCHAR* questionKey);
    int GopPosition() const;

    bool m_profileLoaded = false; //< the stream lists came from this camera's profile
};

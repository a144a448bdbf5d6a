#pragma once

// The video page of ActiVS cameras: the video system (shown, not edited), the codec pair, and the
// JPEG, MPEG-4 and H.264 streams with their streaming method, resolution, frame-rate mode and
// frame rate, the JPEG quality, and the MPEG-4 and H.264 bit-rate mode, maximum, bit rate and
// quality. The resolutions and frame rates come from the profile's capability tables, by video
// system, codec and frame-rate mode (the two-codec formats with a pair of their own). A codec
// change is asked and sent at once; leaving a codec under which the camera detects no motion
// switches the motion windows off in the same send, and a red warning beside the codec lists says
// so while such a codec streams.

#include "Pelion/settings/camera/video/CCameraVideoPage.h"
#include "Pelion/settings/camera/video/VideoPageRulesV.h"

class CPageActiVSVideo : public CCameraVideoPage {
    DECLARE_MESSAGE_MAP()

public:
    explicit CPageActiVSVideo(wq::TarselBackground* controller = nullptr);
    ~CPageActiVSVideo() override;

    void LoadProfile() override;

    const pelion::settings::video::ActiTables& Tables() const { return m_tables; }
    const std::vector<CString>& MotionDisablingCodecs() const { return m_motionDisabling; }

protected:
    HINSTANCE TemplateModule() const override;
    void LoadStreams(wq::CEleChannel& channel) override;
    uint32_t SaveStreams(wq::CEleChannel& channel) override;
    void EnableStreams(bool editable) override;
    bool OnStreamCommand(int id, WORD code) override;
    void ApplyCodecControls() override;
    void ProposeRecordingCodec() override;
    void SendCodecChange(wq::CEleChannel& channel) override;

    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);

private:
    /** The ids of one stream group: 0 JPEG, 1 MPEG-4, 2 H.264 (no bit rates for JPEG). */
    struct StreamIds {
        int method, resolution, mode, fps, quality, bitrateMode, maxBitrate, bitrate;
    };
    static const StreamIds& Ids(int stream);
    /** The channel's stored values of a stream. */
    struct StoredStream {
        CString resolution, fps, mode, bitrateMode, maxBitrate;
    };
    StoredStream Stored(int stream) const;
    CString StoredSystem() const;

    void FillResolutionCombos(const CString& system, const CString& codec);
    void FillFrameRates(const CString& system, const CString& codec, const CString& mode, const CString& resolution,
                        int stream);
    void FillDualFrameRates(const CString& system, const CString& codec, const CString& jpegResolution,
                            const CString& secondResolution);
    void OnResolutionChange(int stream);
    void OnStreamingMethodChange(int stream);
    /** The bit-rate lists of an MPEG-4 or H.264 group by its mode and maximum. */
    void ApplyBitRateStates(int stream, const CString& mode, const CString& maximum, bool allowed);
    /** The stored modes, gated by the loaded codec streaming the group. */
    void ApplyBitRateModes();
    void ShowMotionWarning();

    pelion::settings::video::ActiTables m_tables;
    std::vector<CString> m_motionDisabling;
};

#pragma once

// The video page of Lilin cameras: the codec the camera streams ("jpeg", "h264" or
// "jpeg-h264") and the one the recorder records, the M-JPEG stream (resolution, quality) and the
// H.264 stream (resolution, frame rate, VBR or CBR, bit rate, entropy coding). The choices come
// from the camera model's profile; the bit rates offered follow the frame rate chosen. A codec
// change is asked and sent at once.

#include "Pelion/settings/camera/video/CCameraVideoPage.h"

class CPageLilinVideo : public CCameraVideoPage {
    DECLARE_MESSAGE_MAP()

public:
    explicit CPageLilinVideo(wq::TarselBackground* controller = nullptr);
    ~CPageLilinVideo() override;

    void LoadProfile() override;

protected:
    HINSTANCE TemplateModule() const override;
    void LoadStreams(wq::CEleChannel& channel) override;
    uint32_t SaveStreams(wq::CEleChannel& channel) override;
    void EnableStreams(bool editable) override;
    bool OnStreamCommand(int id, WORD code) override;
    void ApplyCodecControls() override;
    void ProposeRecordingCodec() override;

private:
    /** The bit rates follow the frame rate shown; `keepStored` shows the camera's bit rate even
     *  when the new list lacks it (on load), else the first item takes its place. */
    void FollowFrameRate(bool keepStored);
    /** The groups the video codec shown switches on (nothing for a codec the page does not know
     *  or a page that cannot be edited). */
    void ApplyLilinGroups();

    CString m_fpsRanges;     //< "1~15/16~30": the frame-rate ranges of the bit-rate lists
    CString m_bitrateRanges; //< "256,512/1024,2048": the bit rates of each range
};

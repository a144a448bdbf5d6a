#pragma once

// The video page of Zavio cameras: the codec the camera delivers and the one the recorder
// records, and per codec family (JPEG, MPEG-4, H.264) the resolution, frame rate and quality mode
// (automatic, fixed quality or fixed bit rate) with its value. Choices come from the camera
// model's profile; the H.264 group is shown only for a camera that reported an H.264 stream. A
// codec change is asked and sent at once.

#include "Pelion/settings/camera/video/CCameraVideoPage.h"

class CPageZavioVideo : public CCameraVideoPage {
    DECLARE_MESSAGE_MAP()

public:
    explicit CPageZavioVideo(wq::TarselBackground* controller = nullptr);
    ~CPageZavioVideo() override;

    void LoadProfile() override;

protected:
    HINSTANCE TemplateModule() const override;
    void LoadStreams(wq::CEleChannel& channel) override;
    uint32_t SaveStreams(wq::CEleChannel& channel) override;
    void EnableStreams(bool editable) override;
    bool OnStreamCommand(int id, WORD code) override;
    void ApplyCodecControls() override;
    VideoSectionAccess VideoSection() const override;
    void ProposeRecordingCodec() override;

private:
    struct Stream {
        int group, resolution, fps, quality, bitrate; //< bitrate 0: the JPEG stream has none
        std::vector<int> radios;
        std::vector<CString> modes;
    };
    int ModeIndex(const Stream& stream) const;
    void ApplyQualityMode(const Stream& stream);
    void ShowH264(bool show);

    Stream m_jpeg;
    Stream m_mpeg4;
    Stream m_h264;
    bool m_hasH264 = false;
};

#pragma once

// The video page of DynaColor cameras: the codec set the camera streams and the codec recorded,
// and per codec (JPEG, MPEG-4, H.264) the streaming method, resolution, frame rate and
// compression, with GOV length and video mode for MPEG-4 and H.264. The lists come from the
// camera model's profile for the camera's TV system; the frame rates offered follow the
// resolution's maximum. A codec change is asked and sent at once with the camera's own codec
// request.

#include "Pelion/settings/camera/video/CCameraVideoPage.h"

#include <array>
#include <vector>

class CPageDynaColorVideo : public CCameraVideoPage {
    DECLARE_MESSAGE_MAP()

public:
    explicit CPageDynaColorVideo(wq::TarselBackground* controller = nullptr);
    ~CPageDynaColorVideo() override;

    void LoadProfile() override;

protected:
    HINSTANCE TemplateModule() const override;
    void LoadStreams(wq::CEleChannel& channel) override;
    uint32_t SaveStreams(wq::CEleChannel& channel) override;
    void EnableStreams(bool editable) override;
    bool OnStreamCommand(int id, WORD code) override;
    void ApplyCodecControls() override;
    void ProposeRecordingCodec() override;
    void SendCodecChange(wq::CEleChannel& channel) override;

private:
    struct Stream {
        int resolution, fps;
        std::vector<CString> maxRates; //< one maximum a listed resolution
        size_t listed = 0;             //< how many resolutions the profile listed
    };
    /** The frame rates the stream's resolution allows; `keepShown` keeps a rate the list lacks
     *  shown as stored (on load), else the first rate takes its place. */
    void RebuildFrameRates(Stream& stream, bool keepShown);

    std::array<Stream, 3> m_streams; //< JPEG, MPEG-4, H.264
};

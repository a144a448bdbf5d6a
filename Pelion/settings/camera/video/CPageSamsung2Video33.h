#pragma once

// The video page of second-generation Samsung cameras with the newer firmware: the recording
// block, the video system (shown only), the codec combination (the camera streams two codecs at
// once; asked and sent at once with the camera's codec request) with its recorded codec, and per
// codec the resolution, frame rate and quality. The three streams share one resolution: choosing
// one moves the others to the same place. The JPEG frame rates follow the combination, the shared
// resolution and the H.264 frame rate.

#include "Pelion/settings/camera/video/CSamsung2VideoPage.h"

#include <vector>

class CPageSamsung2Video33 : public CSamsung2VideoPage {
    DECLARE_MESSAGE_MAP()

public:
    explicit CPageSamsung2Video33(wq::TarselBackground* controller = nullptr);
    ~CPageSamsung2Video33() override;

    void LoadProfile() override;

protected:
    void LoadStreams(wq::CEleChannel& channel) override;
    uint32_t SaveStreams(wq::CEleChannel& channel) override;
    void EnableStreams(bool editable) override;
    bool OnStreamCommand(int id, WORD code) override;

private:
    /** The JPEG rate list as the combination shown wants it (`onLoad`: as a load or a codec
     *  choice builds it). */
    void RefreshJpegRates(bool onLoad);
    void ShareResolution(int from);

    std::vector<CString> m_jpegRates; //< the video system's list of JPEG rates
};

#pragma once

// The video page of second-generation Samsung cameras of the older firmware ("ipolis" or "neti"
// in the profile): the recording block, the video system (shown only), the codec choice, and per
// codec its stream: JPEG size, quality or compression, rate; MPEG-4 and H.264 size, rate,
// compression, GOP size, encode priority, bit-rate control and target bit rate (typed within the
// size's range in "ipolis", one of ten levels in "neti"), and for H.264 motion estimation,
// deblocking, profile and entropy coding.

#include "Pelion/settings/camera/video/CSamsung2VideoPage.h"

#include <vector>

class CPageSamsung2Video : public CSamsung2VideoPage {
    DECLARE_MESSAGE_MAP()

public:
    explicit CPageSamsung2Video(wq::TarselBackground* controller = nullptr);
    ~CPageSamsung2Video() override;

    BOOL OnInitDialog() override;
    void LoadProfile() override;
    pelion::settings::video::Samsung2Mode Mode() const { return m_mode; }

protected:
    void LoadStreams(wq::CEleChannel& channel) override;
    uint32_t SaveStreams(wq::CEleChannel& channel) override;
    bool ValidateStreams() override;
    void EnableStreams(bool editable) override;
    bool OnStreamCommand(int id, WORD code) override;

private:
    /** One of the MPEG-4 and H.264 streams' controls and the profile's ranges for it. */
    struct Coded {
        bool h264;
        int resolution, fps, compression, rateControl, targetLevel, target, targetRange;
        std::vector<CString> fpsRanges, targetRanges; //< "ipolis": one per resolution
        int minimum = 0, maximum = 0;
    };
    void FillLevels(Coded& stream, const CString& level);
    void OnJpegResolution();
    void OnCodedResolution(Coded& stream);
    void OnRateControl(const Coded& stream);
    void OnProfile();
    void SelectByCount(int list, const CString& value);
    CString LevelOf(const Coded& stream, const CString& stored) const;
    CString CompressionOf(int list, const CString& stored) const;
    bool Ipolis() const { return m_mode == pelion::settings::video::Samsung2Mode::Ipolis; }
    bool Neti() const { return m_mode == pelion::settings::video::Samsung2Mode::Neti; }

    pelion::settings::video::Samsung2Mode m_mode = pelion::settings::video::Samsung2Mode::None;
    std::vector<CString> m_jpegFpsRanges;
    Coded m_mpeg4;
    Coded m_h264;
    CString m_videoSystem;
};

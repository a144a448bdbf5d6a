#pragma once

// The video page of Tessar cameras: the video standard ("Video Mode"), the quad-multiplexer mode
// of cameras that have one, the video format (one or two of JPEG, MPEG-4 and H.264) with the
// recorded stream, and per stream its resolution, frame rate and quality or bit rate (typed
// against the profile's range, or chosen from its list). The resolution and frame-rate lists
// follow the video standard (and, in quad mode, the multiplexer mode). A codec change is checked,
// asked and sent at once.

#include "Pelion/settings/camera/video/CCheckedCodecVideoPage.h"
#include "Pelion/settings/camera/video/VideoPageRulesE.h"

#include <array>

class CPageTessarVideo : public CCheckedCodecVideoPage {
    DECLARE_MESSAGE_MAP()

public:
    explicit CPageTessarVideo(wq::TarselBackground* controller = nullptr);
    ~CPageTessarVideo() override;

    BOOL OnInitDialog() override;
    void LoadProfile() override;
    const pelion::settings::video::TessarBitRate& BitRate(bool h264) const { return m_bitRates[h264 ? 1 : 0]; }

protected:
    HINSTANCE TemplateModule() const override;
    void LoadStreams(wq::CEleChannel& channel) override;
    uint32_t SaveStreams(wq::CEleChannel& channel) override;
    bool ValidateStreams() override;
    void EnableStreams(bool editable) override;
    bool OnStreamCommand(int id, WORD code) override;
    /** The stored codecs shown again with their groups, then the rating controls. */
    void ApplyCodecControls() override;
    void ProposeRecordingCodec() override;
    bool WriteCodecs(wq::CEleChannel& channel, const CString& video, const CString& recording) override;
    GUID SendCodecRequest(wq::CEleChannel& channel) override;

private:
    void RestoreCodecSelection();
    void ApplyRateControlState();
    void FillResolutionLists();
    void FillFrameRateLists();
    void FillQuadResolutionList();
    /** The rating controls of MPEG-4 (false) or H.264 (true) by the radio button chosen. */
    void ApplyRating(bool h264, bool byBitRate);
    void ApplyCustomize();
    int BitRateControl(bool h264) const;
    bool StreamUsed(bool h264) const;

    /** Per stream (JPEG, MPEG-4, H.264), per standard (NTSC, PAL, VGA). */
    std::array<std::array<std::vector<CString>, 3>, 3> m_resolutions;
    std::array<std::array<std::vector<CString>, 3>, 3> m_rates;
    std::array<std::vector<CString>, 4> m_quadResolutions;
    bool m_quadMode = false;
    bool m_jpegRateSelectable = false;
    bool m_govSupported = false;
    std::array<pelion::settings::video::TessarBitRate, 2> m_bitRates;
    std::array<bool, 3> m_present{};
};

#pragma once

// The video page of Halden cameras: three streams side by side, the main stream held by the
// channel and two sub-streams by its sub-channel elements. Per stream its codec, resolution, GOP,
// frame rate, quality level, video mode, target bit rate and recording block; for the sub-streams
// whether they are on, for sub-stream 1 a digital pan-tilt-zoom window. Choices come from the
// camera model's profile; the frame rates of all three streams follow the main resolution. Stream
// values wait for the catalogue's save; a sub-stream switched on or off is asked and sent at once
// with all three streams.
//
// A channel that lacks a sub-channel shows that stream switched off and saves nothing of it.

#include "Pelion/settings/camera/video/CCameraVideoPage.h"
#include "Pelion/settings/camera/video/VideoPageRulesE.h"

#include <array>

class CScrollBar;

namespace wq {
class CEleChannelHalden;
} // namespace wq

class CPageHaldenVideo : public CCameraVideoPage {
    DECLARE_MESSAGE_MAP()

public:
    explicit CPageHaldenVideo(wq::TarselBackground* controller = nullptr);
    ~CPageHaldenVideo() override;

    BOOL OnInitDialog() override;
    void LoadProfile() override;
    void RefreshSchedule() override;

    /** Loads the channel and its two sub-channels (either may be null). */
    void LoadChannels(wq::CEleChannel* channel, wq::CEleChannel* sub1, wq::CEleChannel* sub2);
    /** The catalogue's save of the three elements: each gets its changed sections in its mask. */
    void SaveChannels(wq::CEleChannel* channel, wq::CEleChannel* sub1, wq::CEleChannel* sub2);

    /** The element of a stream (0 main, 1 and 2 the sub-streams); null when the channel lacks it. */
    wq::CEleChannelHalden* StreamElement(int stream) const;
    const pelion::settings::video::HaldenBitRates& BitRates() const { return m_bitRates; }

protected:
    HINSTANCE TemplateModule() const override;
    void LoadStreams(wq::CEleChannel& channel) override;
    uint32_t SaveStreams(wq::CEleChannel& channel) override;
    bool ValidateStreams() override;
    void EnableStreams(bool editable) override;
    bool OnStreamCommand(int id, WORD code) override;
    void ApplyCodecControls() override {}
    bool ModifiedAfterLoad(const wq::CEleChannel& channel) const override;

    afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);
    afx_msg void OnShowWindow(BOOL show, UINT status);

private:
    struct Stream {
        wq::CEleChannelHalden* element = nullptr;
        uint32_t mask = 0; //< the page's bits on this element
        std::unique_ptr<pelion::settings::RecordingBlock> block; //< sub-streams; the main one is the base's
    };

    /** The main stream always; a sub-stream while its channel exists and its box is checked. */
    bool On(int stream) const;
    bool StreamEditable(int stream) const { return IsEditable() != FALSE && On(stream); }
    void LoadSub(int stream);
    void ShowStreamValues();
    void ApplyCodecRule(int stream);
    void ApplyModeRule(int stream);
    void ApplyMainResolution();
    void ApplyDptz();
    pelion::settings::video::HaldenStreamShown ShownStream(int stream) const;
    void WriteStreams(bool immediate);
    void SaveAndSendNow();
    void Reload();
    void OnEnableSub(int stream);

    std::array<Stream, 3> m_streams;
    std::vector<CString> m_frameRanges;
    std::array<std::vector<CString>, 3> m_resolutions;
    pelion::settings::video::HaldenBitRates m_bitRates;
    /** The name was changed in this save: the sub-streams' names follow it, whatever their case. */
    bool m_renamed = false;
};

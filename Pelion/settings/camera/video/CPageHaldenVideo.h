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

#include "Pelion/settings/camera/video/CSubStreamVideoPage.h"
#include "Pelion/settings/camera/video/VideoPageRulesE.h"
#include "TarselKernel/channels/CEleChannelHalden.h"

#include <array>

class CScrollBar;

/** A Halden stream keeps nothing beside its element, its bits and its block. */
struct HaldenStreamExtraS {};

class CPageHaldenVideo : public CSubStreamVideoPage<wq::CEleChannelHalden, HaldenStreamExtraS> {
    DECLARE_MESSAGE_MAP()

public:
    explicit CPageHaldenVideo(wq::TarselBackground* controller = nullptr);
    ~CPageHaldenVideo() override;

    BOOL OnInitDialog() override;
    void LoadProfile() override;
    void RefreshSchedule() override;

    const pelion::settings::video::HaldenBitRates& BitRates() const { return m_bitRates; }

protected:
    HINSTANCE TemplateModule() const override;
    void LoadStreams(wq::CEleChannel& channel) override;
    uint32_t SaveStreams(wq::CEleChannel& channel) override;
    bool ValidateStreams() override;
    void EnableStreams(bool editable) override;
    bool OnStreamCommand(int id, WORD code) override;
    void ApplyCodecControls() override {}
    void SaveLoaded(wq::CEleChannel& channel) override;
    void SendSubStreamSwitch() override;
    void ShowStreamCodec(int stream) override;

    afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);
    afx_msg void OnShowWindow(BOOL show, UINT status);

private:
    /** The main stream always; a sub-stream while its channel exists and its box is checked. */
    bool On(int stream) const { return stream == 0 ? m_streams[0].element != nullptr : SubOn(stream); }
    bool StreamEditable(int stream) const { return IsEditable() != FALSE && On(stream); }
    void ShowStreamValues();
    /** One stream's values from its element, without the rules that follow from them. */
    void ShowOwnStreamValues(int stream);
    /** The stream's frame rate from its element, once the main resolution set the lists. */
    void ShowFrameRate(int stream);
    void ApplyCodecRule(int stream);
    void ApplyModeRule(int stream);
    void ApplyMainResolution();
    void ApplyDptz();
    pelion::settings::video::HaldenStreamShown ShownStream(int stream) const;
    void WriteStreams(bool immediate);
    void SaveAndSendNow();

    std::vector<CString> m_frameRanges;
    std::array<std::vector<CString>, 3> m_resolutions;
    pelion::settings::video::HaldenBitRates m_bitRates;
    /** The name was changed in this save: the sub-streams' names follow it, whatever their case. */
    bool m_renamed = false;
};

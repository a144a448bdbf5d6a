#pragma once

// The video page of HikVision cameras with sub-channels: the main stream held by the channel and
// "sub channel 1" held by its first sub-channel element, side by side, each with its recording
// block and stream settings (as on the one-stream page). The sub-stream is named after the channel
// ("<name> - Sub1") and switched on and off with its box: the switch is asked, and Yes sends both
// elements at once. A custom bandwidth is checked against the profile's range while "User
// Define" is chosen for its stream.

#include "Pelion/settings/camera/RecordingBlock.h"
#include "Pelion/settings/camera/video/CPageHikVisionVideo.h"

#include <memory>
#include <optional>
#include <utility>

class CPageHikVisionVideoV2 : public CCameraVideoPage {
    DECLARE_MESSAGE_MAP()

public:
    explicit CPageHikVisionVideoV2(wq::TarselBackground* controller = nullptr);
    ~CPageHikVisionVideoV2() override;

    BOOL OnInitDialog() override;
    void LoadProfile() override;
    void RefreshSchedule() override;

    /** Loads the channel with its sub-channels 0 and 1 (the second is left alone). */
    void LoadChannels(wq::CEleChannel* channel, wq::CEleChannel* sub1, wq::CEleChannel* sub2);
    /** The catalogue's save of the elements the page was loaded with. */
    void SaveChannels(wq::CEleChannel* channel, wq::CEleChannel* sub1, wq::CEleChannel* sub2);

    wq::CEleChannelHikVision* SubElement() const { return m_subElement; }
    const std::optional<std::pair<long long, long long>>& CustomRange() const { return m_customRange; }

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
    bool SubOn() const;
    void LoadSub();
    /** Writes the sub-channel's groups; its change mask gets the page's bits for what differs. */
    void SaveSub();
    /** The sub-stream switch, after the box changed its state. */
    void OnSubSwitch();
    bool Ask(const WCHAR* key);
    bool CustomValid(const HikVisionStreamControls& stream, const wq::CEleChannelHikVisionMpeg4Settings* stored) const;

    HikVisionStreamControls m_main;
    HikVisionStreamControls m_sub;
    std::unique_ptr<pelion::settings::RecordingBlock> m_subBlock;
    wq::CEleChannelHikVision* m_subElement = nullptr;
    CString m_userDefine;
    CString m_loadedName;
    std::optional<std::pair<long long, long long>> m_customRange;
    CString m_customRangeText;
};

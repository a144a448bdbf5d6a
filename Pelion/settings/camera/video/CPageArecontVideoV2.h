#pragma once

// The video page of Arecont cameras (not the panoramic ones): three streams side by side, the
// main stream held by the channel and two sub-streams by its sub-channel elements. Per stream its
// codec, field of view, frame rate, quality, target bit rate, output window and recording block;
// for the sub-streams whether they are on; for the main stream the H.264 GOV length and the
// sensor window. Stream values wait for the catalogue's save; a codec change, a new output window
// and a sub-stream switched on or off are asked and sent at once with all three streams, and a
// sensor change is confirmed with Set and sent at once with the camera's default video settings.
//
// A channel that lacks a sub-channel shows that stream switched off.

#include "Pelion/settings/camera/video/CSubStreamVideoPage.h"
#include "Pelion/settings/camera/video/VideoPageResourceA.h"
#include "TarselKernel/channels/CEleChannelArecont.h"

#include <array>

/** What an Arecont stream keeps beside its element, its bits and its block. */
struct ArecontStreamExtraS {
    CString loadedCodec;
};

class CPageArecontVideoV2 : public CSubStreamVideoPage<wq::CEleChannelArecont, ArecontStreamExtraS> {
    DECLARE_MESSAGE_MAP()

public:
    static constexpr UINT_PTR kSensorTimer = 1;

    explicit CPageArecontVideoV2(wq::TarselBackground* controller = nullptr);
    ~CPageArecontVideoV2() override;

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void LoadProfile() override;
    void RefreshSchedule() override;


    /** A sensor change waits for Set (the size or an offset differs from the channel's). */
    bool SensorChangePending() const;
    /** The snapshot kept for the output-window dialog (the reply to this page's own request). */
    const std::vector<BYTE>& Snapshot() const { return m_snapshot; }
    std::pair<int, int> SensorRanges() const { return {m_xRange, m_yRange}; }
    int FrameLimit() const { return m_frameLimit; }
    /** The snapshot request this page sent last (GUID_NULL: none). */
    GUID SnapshotRequest() const { return m_snapshotRequest; }

protected:
    HINSTANCE TemplateModule() const override;
    void LoadStreams(wq::CEleChannel& channel) override;
    uint32_t SaveStreams(wq::CEleChannel& channel) override;
    bool ValidateStreams() override;
    void EnableStreams(bool editable) override;
    void ApplyCodecControls() override {}
    void SendSubStreamSwitch() override;
    void ShowStreamCodec(int stream) override;

    afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);
    afx_msg void OnShowWindow(BOOL show, UINT status);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnGetImage(WPARAM wParam, LPARAM lParam);

private:
    /** Shows a sub-stream: its element, and the codec it was loaded with. */
    void ShowSub(int stream);
    void ShowStreamValues();
    /** The main stream's intra period is editable while a stream that is on streams H.264. */
    void EnableIntraPeriod();
    /** A stream's own values (window, field of view, quality, frame rate, bit rate) from its
     *  element, as its codec's record holds them. */
    void ShowOwnStreamValues(int stream);
    /** The stream's values as shown; `immediate` adds the codec list's text. */
    pelion::settings::video::ArecontStreamShown ShownStream(int stream) const;
    /** Writes the three elements (the catalogue's save or an immediate one); true when any wrote. */
    void WriteStreams(bool immediate);
    void SaveAndSendStreams();
    void OnVideoFormatChange(int stream);
    void SelectSensorSize(const CString& width, const CString& height);
    void SetSensorOffsetRange(const CString& size);
    void UpdateSetButton();
    void OnSetSensor();
    void ApplySensorChange();
    void OnChangeScene(int stream);
    void RequestSnapshot();
    bool Ask(const WCHAR* key, const CString& caption, const CString& codec = CString());

    std::vector<CString> m_frameCaps;
    int m_frameLimit = 30;
    int m_xRange = 0;
    int m_yRange = 0;
    CString m_storedSensor;
    std::vector<BYTE> m_snapshot;
    GUID m_snapshotRequest{};
    bool m_timer = false;
};

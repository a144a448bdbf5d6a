#pragma once

// The video page of IQEye cameras with sub-channels: three streams, the main one held by the
// channel and sub-streams 1 and 2 by its sub-channel elements ("<name> - Sub1", "<name> - Sub2").
// Per stream its video format, its cropping window, a button to its encoder parameters (the
// per-stream dialog) and its recording block; the sub-streams are switched on and off with their
// boxes; a button shows the main sensor window and opens the sensor-window dialog.
//
// The per-stream dialog edits working copies of the three streams, taken at each load: its OK is
// a change of the page, written into the streams with the page's save; its Cancel changes nothing.
// A codec change, a cropping window drawn on the camera's snapshot, a sub-stream switched on or
// off and a new sensor window are asked where needed and sent at once with all three streams.
//
// Thread: the user-interface thread only; kernel notices arrive as messages sent on it.

#include "Pelion/settings/camera/video/CCameraVideoPage.h"
#include "Pelion/settings/camera/video/CDlgIQEyeVideoSettings.h"
#include "Pelion/settings/camera/video/VideoPageRulesQ.h"

#include <array>
#include <memory>
#include <vector>

class CPageIQEyeMotion;

namespace wq {
class CEleChannelIQEye;
} // namespace wq

class CPageIQEyeVideoV2 : public CCameraVideoPage {
    DECLARE_MESSAGE_MAP()

public:
    explicit CPageIQEyeVideoV2(wq::TarselBackground* controller = nullptr);
    ~CPageIQEyeVideoV2() override;

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void LoadProfile() override;
    void RefreshSchedule() override;

    /** Loads the channel and its two sub-channels (either may be null: that stream is shown off
     *  and cannot be switched on). */
    void LoadChannels(wq::CEleChannel* channel, wq::CEleChannel* sub1, wq::CEleChannel* sub2);
    /** The catalogue's save of the three elements it was loaded with: each gets its changed
     *  sections in its own mask (main 0x1/0x8, sub-stream 1 0x201/0x208, sub-stream 2 0x401/0x408). */
    void SaveChannels(wq::CEleChannel* channel, wq::CEleChannel* sub1, wq::CEleChannel* sub2);
    /** The motion page whose windows a new sensor window resets (null: none). */
    void SetMotionPage(CPageIQEyeMotion* motion) { m_motion = motion; }

    /** The element of a stream (0 main, 1 and 2 the sub-streams); null when the channel lacks it. */
    wq::CEleChannelIQEye* StreamElement(int stream) const;
    /** The working copy of a stream that the per-stream dialog edits. */
    wq::CEleChannelIQEye* StreamEdit(int stream) const;
    CDlgIQEyeVideoSettings& StreamDialog() { return m_dialog; }
    bool CroppingSupported() const { return m_croppingSupported; }
    /** The snapshot kept for the cropping dialog (the reply to this page's own request). */
    const std::vector<BYTE>& Snapshot() const { return m_snapshot; }
    GUID SnapshotRequest() const { return m_snapshotRequest; }

protected:
    HINSTANCE TemplateModule() const override;
    void LoadStreams(wq::CEleChannel& channel) override;
    uint32_t SaveStreams(wq::CEleChannel& channel) override;
    void EnableStreams(bool editable) override;
    void ApplyCodecControls() override {}
    bool ModifiedAfterLoad(const wq::CEleChannel& channel) const override;

    afx_msg void OnShowWindow(BOOL show, UINT status);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnGetImage(WPARAM wParam, LPARAM lParam);

private:
    struct Stream {
        wq::CEleChannelIQEye* element = nullptr;
        std::shared_ptr<wq::CEleChannelIQEye> edit; //< the working copy the per-stream dialog edits
        uint32_t mask = 0;                           //< the page's bits on this element
        pelion::settings::video::IQEyeWindowQ cropping; //< as shown or chosen
        std::unique_ptr<pelion::settings::RecordingBlock> block; //< sub-streams; the main one is the base's
    };

    bool SubOn(int stream) const;
    void ShowStream(int stream);
    void ShowSizeButton(int stream);
    pelion::settings::video::IQEyeStreamShownQ ShownStream(int stream) const;
    /** Writes the sub-streams, then the main stream's video; true when the main video changed. */
    bool WriteStreams();
    void WriteSubStreams();
    /** Stores the page into the three streams, sends them and loads the page again, its
     *  schedules refreshed. */
    void SaveAndSendStreams();
    /** The same without the schedules' refresh (a sub-stream switched refreshes them itself). */
    void SendStreamsAndReload();
    void Reload();
    void RequestSnapshot();
    bool Ask(const WCHAR* key, const CString& value = CString());

    void OnVideoFormatChange(int stream);
    void OnVideoSize(int stream);
    void OnVideoParameters(int stream);
    void OnEnableSub(int stream);
    void OnSensorSettings();
    void ApplySensorWindow();
    void ReloadMotionPage();

    std::array<Stream, 3> m_streams;
    bool m_croppingSupported = true;
    std::vector<BYTE> m_snapshot;
    GUID m_snapshotRequest{};
    bool m_registered = false;
    CPageIQEyeMotion* m_motion = nullptr;
    CDlgIQEyeVideoSettings m_dialog;
};

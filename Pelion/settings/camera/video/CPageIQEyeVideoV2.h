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

#include "Pelion/settings/camera/video/CDlgIQEyeVideoSettings.h"
#include "Pelion/settings/camera/video/CSubStreamVideoPage.h"
#include "Pelion/settings/camera/video/VideoPageRulesQ.h"
#include "TarselKernel/channels/CEleChannelIQEye.h"

#include <array>
#include <memory>
#include <vector>

class CPageIQEyeMotion;

/** What an IQEye stream keeps beside its element, its bits and its block. */
struct IQEyeStreamExtraS {
    std::shared_ptr<wq::CEleChannelIQEye> edit; //< the working copy the per-stream dialog edits
    pelion::settings::video::IQEyeWindowQ cropping; //< as shown or chosen
};

class CPageIQEyeVideoV2 : public CSubStreamVideoPage<wq::CEleChannelIQEye, IQEyeStreamExtraS> {
    DECLARE_MESSAGE_MAP()

public:
    explicit CPageIQEyeVideoV2(wq::TarselBackground* controller = nullptr);
    ~CPageIQEyeVideoV2() override;

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void LoadProfile() override;
    void RefreshSchedule() override;

    /** The motion page whose windows a new sensor window resets (null: none). */
    void SetMotionPage(CPageIQEyeMotion* motion) { m_motion = motion; }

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
    void SendSubStreamSwitch() override { SendStreamsAndReload(); }
    void ShowStreamCodec(int stream) override;

    afx_msg void OnShowWindow(BOOL show, UINT status);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnGetImage(WPARAM wParam, LPARAM lParam);

private:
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
    void RequestSnapshot();
    bool Ask(const WCHAR* key, const CString& value = CString());

    void OnVideoFormatChange(int stream);
    void OnVideoSize(int stream);
    void OnVideoParameters(int stream);
    void OnSensorSettings();
    void ApplySensorWindow();
    void ReloadMotionPage();

    bool m_croppingSupported = true;
    std::vector<BYTE> m_snapshot;
    GUID m_snapshotRequest{};
    bool m_registered = false;
    CPageIQEyeMotion* m_motion = nullptr;
    CDlgIQEyeVideoSettings m_dialog;
};

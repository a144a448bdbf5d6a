#pragma once

// The base of the installation dialogs (auto-find and manual add): it installs the cameras of
// its pending list on one recorder, one request at a time, driven by its own timer on the
// user-interface thread, while the busy dialog shows the progress. Each camera's install request
// is composed by the camera configuration library from the camera's record; the recorder picks
// the channel, and the channel it created is kept with the camera.
//
// A camera that cannot be sent (no handler for its model, a request that does not leave) fails
// at once, and one whose reply never arrives fails after the reply limit: a run with a failure
// never ends as completed. Passwords are never logged or shown: messages name model and address.

#include "Pelion/common/rules/FoundCameraInfo.h"
#include "Pelion/settings/install/CDlgCancelBusyControlJr.h"
#include "TarselCommon/controls/CWqdWnd.h"

#include <boost/shared_ptr.hpp>

#include <chrono>
#include <map>
#include <vector>

namespace wq {
class TarselBackground;
}

namespace pelion::install {

/** The camera families that may be installed on a recorder, one bit each (bit 0 the maker's
 *  recording-file device, 1 its generic device, 2 its video server, 3 "Arecont" ... 29 "Dorvo"). */
using CameraFamilyMask = uint32_t;

class CDlgInstallCamBase : public CWqdDialog {
public:
    static constexpr UINT_PTR InstallTimerId = 31;
    static constexpr UINT InstallTimerMs = 75;
    static constexpr int BusyButtonId = CDlgCancelBusyControlJr::BusyButtonId;

    CDlgInstallCamBase(UINT templateId, GUID recorderGuid, wq::TarselBackground& controller, CWnd* parent);
    ~CDlgInstallCamBase() override;

    /** Installs every camera of the pending list; returns when the busy dialog ended. Without a
     *  failure, Next closes this dialog with OK. */
    void StartInstall();
    /** One step of the run (the timer's). */
    void InstallNext();
    /** The recorder's install reply (the registered install message). */
    LRESULT OnCameraInstallReply(WPARAM, LPARAM lParam);

    /** True when a channel of the recorder holds the camera already (same address, and the same
     *  camera id unless the channel has none); counts it in InstalledCameraCount. */
    bool IsCameraInstalled(CString ipAddress, CString cameraId);
    /** The channels of every camera installed since the dialog was made, in install order. */
    void GetInstalledChannelGuids(std::vector<GUID>& out) const;

    /** The time after which a sent install with no reply fails (the recorder may answer success
     *  without a channel, which reaches no window). */
    void SetReplyLimit(std::chrono::milliseconds limit) { m_replyLimit = limit; }

    std::vector<FoundCameraInfo>& Pending() { return m_pending; }
    const std::vector<FoundCameraInfo>& Installed() const { return m_installed; }
    int FailedCount() const { return m_failedCount; }
    int Progress() const { return m_progress; }
    /** True while a sent camera waits for its reply. */
    bool AwaitingReply() const { return m_awaitingReply; }
    /** The busy dialog of the current (or last) run; null before the first. */
    CDlgCancelBusyControlJr* BusyDialog() const { return m_busyDialog.get(); }

    /** Cameras the recorder holds already, counted by IsCameraInstalled (the auto-find dialog
     *  shows it). */
    static int InstalledCameraCount;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    /** Called once for each camera the recorder installed, its channelGuid set. */
    virtual void OnCameraInstalled(FoundCameraInfo& camera) = 0;

    afx_msg void OnTimer(UINT_PTR id);
    DECLARE_MESSAGE_MAP()

    GUID m_recorderGuid;
    wq::TarselBackground& m_controller;
    std::vector<FoundCameraInfo> m_pending;
    std::vector<FoundCameraInfo> m_installed;

private:
    /** The current camera failed before a reply: counted, told, and the run moves on. */
    void FailCurrent();
    /** The current camera is handled: the progress moves and the next step may send. */
    void StepDone();

    int m_failedCount = 0;
    boost::shared_ptr<CDlgCancelBusyControlJr> m_busyDialog;
    size_t m_current = 0;
    int m_progress = 0;
    bool m_readyForNext = false;
    bool m_awaitingReply = false;
    std::chrono::steady_clock::time_point m_sentAt{};
    GUID m_sentTransaction{}; //< the request of the current camera, which its reply names
    std::chrono::milliseconds m_replyLimit{60000};
};

} // namespace pelion::install

#pragma once

// The conditions of a missing-object search (something disappeared from a region) or a
// foreign-object search (something appeared in a region) over one camera's recordings: a child
// dialog on the alarm side tab with the recorder and camera, a small smart-search viewer, the
// time range and detection parameters set in the setup dialog, and Stop When Found. The tab's
// bar hands it its Search, Next, Stop and Reset buttons and posts it their messages. The viewer
// plays the range fast and analyses it; each find becomes an object-search result that the
// kernel hands to the alarm list's thumbnails.
//
// Threads: the user-interface thread, except the viewer's signals, which arrive on pipeline
// threads: they store what they bring under the dialog's lock and post it to the window.

#include "Pelion/event/dialogs/EventResources.h"
#include "Pelion/viewer/model/ViewerInfo.h"
#include "TarselCommon/controls/CWqdWnd.h"
#include "platform/afx/Collections.h"
#include "platform/mfc/Controls.h"
#include "platform/mfc/Controls2.h"

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class CButtonST;
class CConfirmChecker;
class CDlgSearchCondition;
class CViewerWndSmartSearch;
struct ViewerRoi;

namespace UMC {
class VideoData;
}
namespace wq {
class TarselBackground;
class CObjectSearchResult;
class CEleChannel;
class CVantorUnit;
} // namespace wq

/** Posted by the dialog to itself for each find the viewer reports. */
extern const UINT WQ_MSG_MISSING_OBJECT_DETECTED;
extern const UINT WQ_MSG_FOREIGN_OBJECT_DETECTED;

namespace pelion::event {

/** A whole BMP file (24 bits, top row first) of a BGR picture; rows padded to four bytes as the
 *  format wants them. Empty for a picture that is not 24-bit BGR or has no planes. */
std::vector<uint8_t> DetectionBitmap(const UMC::VideoData& picture);

} // namespace pelion::event

class CMissingObjSearch : public pelion::event::EventDialog<CWqdDialog> {
    DECLARE_MESSAGE_MAP()

public:
    static constexpr int kMissingObject = 0;
    static constexpr int kForeignObject = 1;
    static constexpr int kDefaultSensitivity = 28;
    /** Pictures of finds not yet reported that the dialog holds at most (bytes). */
    static constexpr size_t kMaxPendingBytes = 16u << 20;

    /** `kernel` null: the process's controller. */
    CMissingObjSearch(int mode, CWnd* parent = nullptr, wq::TarselBackground* kernel = nullptr);
    ~CMissingObjSearch() override;

    /** Creates the dialog as a child of `parent`. */
    BOOL Create(CWnd* parent);
    BOOL OnInitDialog() override;

    // The hosting tab's buttons and its busy notice.
    void SetSearchButton(CWnd* button);
    void SetNextButton(CWnd* button);
    void SetStopButton(CWnd* button);
    void SetResetButton(CWnd* button);
    void SetBusyNotice(std::shared_ptr<CConfirmChecker> notice) { m_busy = std::move(notice); }

    void RefreshRecorders();
    void RefreshCameras();
    void OpenSelectedCamera();
    void UpdateSearchButton();
    void SetSearching(bool on);
    void OpenSetup();
    void StartSearch();
    void ContinueSearch();
    void StopSearch();
    void Reset();

    /** Shows the setup dialog (modal); tests answer in its place. */
    using SetupRunner = std::function<INT_PTR(CDlgSearchCondition&)>;
    void SetSetupRunner(SetupRunner runner) { m_runSetup = std::move(runner); }

    // The viewer's signals (pipeline threads).
    void OnMissingObject(double time, std::shared_ptr<const UMC::VideoData> picture);
    void OnForeignObject(double begin, double end, std::shared_ptr<const UMC::VideoData> picture);
    void OnSearchState(bool finished);

    int Mode() const { return m_mode; }
    bool IsSearching() const { return m_searching; }
    bool IsViewerOpen() const { return m_viewerOpen; }
    int Sensitivity() const { return m_sensitivity; }
    CViewerWndSmartSearch* Viewer() const { return m_viewer.get(); }
    /** The region of the viewer with that translated key's name; null when it has none. */
    ViewerRoi* Region(const char16_t* key) const;
    const CStringArray& Addresses() const { return m_addresses; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override {}
    void OnCancel() override {}
    afx_msg void OnClose() {}
    afx_msg void OnDestroy();
    afx_msg void OnShowWindow(BOOL show, UINT status);
    afx_msg void OnRecorderChanged();
    afx_msg void OnCameraChanged();
    afx_msg void OnSetupClicked();
    afx_msg LRESULT OnSearchButton(WPARAM, LPARAM);
    afx_msg LRESULT OnNextButton(WPARAM, LPARAM);
    afx_msg LRESULT OnStopButton(WPARAM, LPARAM);
    afx_msg LRESULT OnResetButton(WPARAM, LPARAM);
    afx_msg LRESULT OnChannelNodeUpdate(WPARAM, LPARAM);
    afx_msg LRESULT OnMissingObjectDetected(WPARAM, LPARAM);
    afx_msg LRESULT OnForeignObjectDetected(WPARAM, LPARAM);
    afx_msg LRESULT OnSearchStateMessage(WPARAM, LPARAM);

private:
    struct Detection {
        double begin = 0;
        double end = 0;
        std::shared_ptr<const UMC::VideoData> picture;
    };
    struct Region4 {
        const char16_t* key;
        float rect[4];
        COLORREF first, second;
    };

    wq::TarselBackground& Kernel();
    wq::CVantorUnit* SelectedUnit();
    wq::CEleChannel* SelectedCamera();
    /** The mode's regions, in the order the viewer's search looks them up. */
    std::vector<Region4> ModeRegions() const;
    bool HasModeRegions() const;
    /** Replaces the viewer's regions with the mode's, fixed, at these rectangles. */
    void PlaceRegions(const std::vector<Region4>& regions);
    void Enable(CWnd* button, bool on);
    void ApplySearchState(bool finished);
    /** Stores a find and posts `message`; the oldest finds go when too many pictures wait. */
    void Queue(Detection detection, UINT message);
    /** Reports the oldest find of `queue` (the missing or the foreign finds), when it has one. */
    void ReportOldest(std::deque<Detection>& queue);
    void Report(const Detection& detection);
    bool OnWindowThread() const { return std::this_thread::get_id() == m_windowThread; }

    wq::TarselBackground* m_kernel;
    const int m_mode;
    std::mutex m_lock; //< the finds the viewer's signals store
    std::deque<Detection> m_missing;
    std::deque<Detection> m_foreign;
    size_t m_pendingBytes = 0;
    std::atomic<HWND> m_window{nullptr};
    std::thread::id m_windowThread;

    ViewerInfo m_info{0};
    std::shared_ptr<CViewerWndSmartSearch> m_viewer;
    CWnd* m_search = nullptr;
    CWnd* m_next = nullptr;
    CWnd* m_stop = nullptr;
    CWnd* m_reset = nullptr;
    bool m_viewerOpen = false;
    int m_sensitivity = kDefaultSensitivity;
    bool m_searching = false;
    bool m_notConfirmed = true;
    std::shared_ptr<CConfirmChecker> m_busy;

    // The opened camera.
    CString m_address;
    CString m_recorderName;
    CString m_channelId;
    CString m_cameraName;

    CComboBox m_recorders;
    CComboBox m_cameras;
    CDateTimeCtrl m_from;
    CDateTimeCtrl m_to;
    std::unique_ptr<CButtonST> m_setup;
    CStringArray m_addresses;
    std::vector<GUID> m_cameraGuids; //< parallel to the camera combo box
    SetupRunner m_runSetup;
};

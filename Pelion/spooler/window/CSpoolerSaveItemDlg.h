#pragma once

// The save dialog ("Save To") of the spooler window's Download command: the jobs of the ticked
// tiles are brought into a folder the user chooses. Clips are exported one after another
// straight into that folder (a clip exported partly elsewhere starts over there), snapshots are
// copied there under a name not yet taken, an event report can be written beside each clip and
// the player's archive put beside them. The items list shows each job's progress, the log list
// what happened (newest first). The item container creates the dialog once, hidden, and shows
// it for every batch; while a batch is open the spooler window is disabled.
//
// Folders on a disk that holds a recorder's storage on this computer are refused.
//
// Threads: user-interface thread; the clips' progress is read through their locked accessors.

#include "TarselCommon/controls/CWqdWnd.h"
#include "platform/mfc/Controls.h"
#include "platform/mfc/ListCtrl.h"
#include "platform/toolkit/controls/CXTBrowseEdit.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace wq {

class CSpoolerElement;
class CSpoolerItem;
class CEventLogObjContainer;
class TarselBackground;

/** The folder field: a browse edit that chooses a folder, the chooser in the program's look. */
class CSpoolerBrowseEdit : public CXTBrowseEdit {
public:
    void Setup(CWnd* dialog);
    void OnBrowse() override;
};

class CSpoolerSaveItemDlg : public CWqdDialog {
public:
    static constexpr UINT kTemplateId = 527;
    static constexpr int kFolderId = 1573;
    static constexpr int kFreeSpaceId = 2740;
    static constexpr int kPlayerId = 1280;
    static constexpr int kItemsId = 1639;
    static constexpr int kStartId = 1053;
    static constexpr int kStopId = 1054;
    static constexpr int kLogId = 1635;
    static constexpr int kCloseId = 1033;
    static constexpr UINT_PTR kPollTimer = 1;
    static constexpr UINT kPollMs = 100;
    using Tiles = std::vector<std::shared_ptr<CSpoolerItem>>;

    /** `kernel`: recorders, their storage and the event searches (null: none). */
    explicit CSpoolerSaveItemDlg(TarselBackground* kernel);
    ~CSpoolerSaveItemDlg() override;

    /** Creates the dialog's window, hidden, as a child of nothing but owned by `parent`. */
    bool CreateHidden(CWnd* parent);
    /** Fills the dialog for a new batch: the ticked tiles of `tiles` (all of the container's,
     *  which it keeps pointing at for the end of the batch) and the window that removes the
     *  complete ones at the end. */
    void Prepare(const Tiles* tiles, HWND owner);
    /** Runs when a job is complete (the spooler keeps its new place and state). */
    void SetJobDoneAction(std::function<void()> action) { m_jobDone = std::move(action); }
    bool IsInUse() const { return m_inUse; }
    void SetInUse(bool inUse) { m_inUse = inUse; }

    /** The folder, as the field shows it. */
    CString GetFolder() const;
    /** Sets the folder field (as choosing a folder does) and measures its free space. */
    void SetFolder(const CString& folder);
    CListCtrl& Items() { return m_items; }
    CListCtrl& Log() { return m_log; }
    int GetCurrentIndex() const { return m_index; }
    int GetErrorCount() const { return m_errors; }
    size_t GetBatchSize() const { return m_batch.size(); }
    /** Timer 1: the current job's progress; moves on when it is complete. */
    void PollCurrentJob();
    /** Mount points of recorders' storage on this computer, beyond those the recorders tell
     *  (tests). */
    void AddForbiddenStorage(const std::u16string& mountPoint);

    /** Copies `source` to `target`, or to "name(n).ext" with the first n from 2 on whose file
     *  does not exist, never overwriting; the log names the target as asked. */
    bool CopyFileUnique(const std::u16string& source, const std::u16string& target);
    /** "folder/name.log": where the event report of `job` goes. */
    std::u16string GetReportPath(const CSpoolerElement& job) const;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    /** Esc never closes the dialog: a batch ends with Close and its question. */
    void OnCancel() override {}
    /** Enter only hides it; the spooler window shows it again while the batch is open. */
    void OnOK() override { ShowWindow(SW_HIDE); }

protected:
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnClose();
    afx_msg void OnStart();
    afx_msg void OnStop();
    afx_msg void OnFolderChange();
    afx_msg LRESULT OnEventSearchReply(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void CollectForbiddenStorage();
    /** Measures the folder's free space; a folder on a recorder's storage is refused (emptied). */
    void RefreshFreeSpace();
    /** Whether `bytes` fit (strictly) on the folder's disk, or the player's archive does. */
    bool CheckFreeSpace(uint64_t bytes, bool forPlayer);
    void ShowFreeSpace();
    void AddLogLine(const std::u16string& text);
    void SetWorking(bool working);
    void StartCurrentJob();
    /** Sends the three event searches of a clip's report; false when it cannot be asked for. */
    bool AskForReportEvents(CSpoolerElement& job);
    bool WriteExportReport(CSpoolerElement& job, CEventLogObjContainer events);
    void CopySnapshotFiles(CSpoolerElement& job);
    /** Copies the files a complete clip wrote outside the chosen folder into it. */
    void CopyExportedFiles(const CSpoolerElement& job, const std::vector<std::u16string>& files);
    void FinishTask();
    void StopWork();
    void StopWorkAfterShortage(const char16_t* text);
    void UpdateRow(int row);
    int Box(const std::u16string& text, UINT style);

    TarselBackground* m_kernel;
    bool m_inUse = false;
    int m_index = 0;
    /** The event searches of the current clip's report still unanswered, by transaction; their
     *  answers gathered so far. Another search's answers (the operator's) are not the report's. */
    std::vector<GUID> m_reportRequests;
    std::unique_ptr<CEventLogObjContainer> m_reportEvents;
    Tiles m_batch;
    int m_errors = 0;
    CButton m_start;
    CButton m_stop;
    CButton m_player;
    CListCtrl m_items;
    CListCtrl m_log;
    CSpoolerBrowseEdit m_folder;
    const Tiles* m_allTiles = nullptr;
    /** Devices of the mount points that hold recorders' storage, with the mount point named. */
    std::vector<std::pair<uint64_t, std::u16string>> m_forbidden;
    std::vector<std::u16string> m_extraForbidden;
    HWND m_owner = nullptr;
    uint64_t m_freeBytes = 0;
    bool m_refreshing = false;
    std::function<void()> m_jobDone;
};

} // namespace wq

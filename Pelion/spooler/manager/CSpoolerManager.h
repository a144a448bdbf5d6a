#pragma once

// The spooler engine: one per process. It keeps the list of spooler jobs (at most 36, counting
// snapshots requested and not yet written), turns snapshot files written by viewer windows into
// snapshot jobs, builds clip jobs with a thumbnail for a recorder channel and a time range,
// learns each clip's recorded size from the recorder, keeps the list per user in the settings
// database (and converts the old "SpoolerStatus" files once), and posts its changes to the
// spooler window (its listener).
//
// Threads: everything runs on the user-interface thread; the kernel controller's messages are
// sent there synchronously. The list is written to the database on the controller's writer
// thread; a list that could not be written is told back here by a posted message. The clip jobs' exporters run elsewhere (see the jobs), and so does
// the fetch of a new clip's thumbnail from the recorder (ClipThumbnails): the clip is decided
// (queued, or the reason it is not) when its first picture has come, and told then.

#include "Pelion/spooler/manager/ClipThumbnails.h"
#include "Pelion/spooler/manager/SpoolerHelper.h"
#include "Pelion/viewer/control/SpoolerHandlers.h"
#include "platform/mfc/Cursor.h"
#include "platform/mfc/Wnd.h"
#include "sdrv/export/ISnapshotHandler.h"

#include <atomic>
#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>



namespace wq {

class CSpoolerElement;
class CSpoolerElementClip;
class ClipThumbnails;
class CVantorUnit;
class DescribeManager_;
struct TimeValue;

class CSpoolerManager : public CWnd, public ISnapshotHandler, public IExportClipHandler, public vms::spooler::Helper {
public:
    static constexpr int kMaxItems = 36;
    static constexpr UINT_PTR kSnapshotTimer = 1;
    static constexpr UINT kSnapshotTimerMs = 200;
    static constexpr int kWindowId = 5566;

    struct PendingSnapshot {
        std::u16string path;
        int32_t format = 1; //< 1 JPEG, 0 BMP
        uint64_t serial = 0; //< the snapshot's number (m_snapshotsTaken when it was named)
    };

    /** The program's manager: the first one made (the main frame makes it with its controller),
     *  or one made now on the program's controller (after the main window exists). */
    static CSpoolerManager* GetInstance();
    /** The first manager made, while it lives; null before (windows that only hold a pointer). */
    static CSpoolerManager* Current();

    /** A manager on `kernel` (null: none, so no recorder, clip or database: pictures and
     *  tools), its window a child of `parent` (null: the main window; a hidden window of its
     *  own when there is none). */
    explicit CSpoolerManager(TarselBackground* kernel, CWnd* parent = nullptr);
    ~CSpoolerManager() override;

    int GetElementCount() const { return static_cast<int>(m_jobs.size()); }
    /** Empty for an index out of range. */
    std::shared_ptr<CSpoolerElement> GetElement(int index) const;
    const Jobs& GetElements() const { return m_jobs; }

    /** What became of a job handed to AddJob. */
    enum class AddResult {
        kAdded,     //< listed, and saved when asked
        kDuplicate, //< a job of the same kind and path is listed: not added
        kFull,      //< the list holds 36 jobs: dropped (one notice at a time, unless the caller tells)
        kNotSaved,  //< listed, but the forced save failed (one notice at a time)
    };
    /** Appends the job, saving the list when `save`. `notify`: a full list or a save refused at
     *  once is told in a box of the manager's (false: the caller reports it); a list that the
     *  writer could not write later is told in the box either way (once at a time). */
    AddResult AddJob(std::shared_ptr<CSpoolerElement> job, bool save, bool notify = true);
    /** AddJob; true only when the job was listed (and saved when asked). */
    bool AddElement(std::shared_ptr<CSpoolerElement> job, bool save) { return AddJob(std::move(job), save) == AddResult::kAdded; }
    /** Deletes the job's files in the spooler folder and takes it out of the list (the caller
     *  saves). Nothing when the folder is unavailable. */
    void RemoveElement(const std::shared_ptr<CSpoolerElement>& job);

    // ISnapshotHandler: the snapshot path (GetSnapshotPath) and a viewer's snapshot (DoSnapshot).
    bool makeSnapshotPath(CString name, CString* path, int* isJpeg) override;
    bool takeSnapshot(ISnapshotViewer* viewer) override;

    /** What became of a clip request, told once on the user-interface thread: empty when the job
     *  was queued, otherwise the translated reason. */
    using ClipOutcome = std::function<void(const std::u16string& error)>;

    /** The viewers' request: a clip from `begin` to `end` (seconds since 1970). */
    void ExportClip(const std::u16string& address, const std::u16string& channel, int32_t begin, int32_t end,
                    int32_t flags) override;
    /** Asks for a clip. The translated reason when it is refused at once (shown in a box);
     *  otherwise empty, and the job is queued, or the reason shown, once its first picture has
     *  come from the recorder. */
    std::u16string ExportClip(const std::u16string& address, const std::u16string& channel, const TimeValue& start,
                              const TimeValue& end, bool flag);
    /** Names and makes the clip job; `done` is told the outcome: at once when no recorder needs
     *  asking (a missing recorder, right or folder, a full list), else once the thumbnail has
     *  been fetched. Requests are decided in the order made. */
    void BuildClipJob(const std::u16string& address, const std::u16string& channel, const TimeValue& start,
                      const TimeValue& end, ClipOutcome done);
    /** Clip requests whose thumbnail is being fetched, and their jobs (not listed yet). */
    size_t GetPreparingClipCount() const { return m_preparing.size(); }
    const CSpoolerElementClip* GetPreparingClip(size_t index) const
    {
        return index < m_preparing.size() ? m_preparing[index].job.get() : nullptr;
    }

    /** Turns a written snapshot file into a job; false while it cannot be read. */
    bool AddSnapshotFile(const std::u16string& path);
    /** Retries the pending snapshots; false when there were none. */
    bool ProcessPendingSnapshots();
    /** The viewer's answer on the pending snapshot `serial`: a saved file is listed now (or by
     *  the timer while it cannot be read yet); a failure drops the snapshot and its place in
     *  flight. Nothing for a snapshot no longer pending. */
    void SnapshotSaved(uint64_t serial, bool saved);
    size_t GetPendingSnapshotCount() const { return m_pending.size(); }
    int GetSnapshotsInFlight() const { return m_inFlight; }

    // Persistence (CSpoolerManager_Persistence.cpp).
    /** Hands the list to the controller's writer (or its throttle): false when it cannot take
     *  it. A write that fails later is logged; `notice`: the user is told as well. */
    bool SaveToDb(bool force, bool notice = false);
    bool LoadFromDb(int userId);
    /** LoadFromDb without waiting: the rows are read on the settings writer's thread, after the
     *  writes handed to it before, and listed when they come back; false when there is no
     *  settings store. What the user listed meanwhile stays and is saved with them. */
    bool LoadFromDbLater(int userId);
    /** A read of LoadFromDbLater has not come back yet. */
    bool IsLoadingFromDb() const { return m_rowsRead != nullptr; }
    void LoadSnapshots(const std::vector<CMsgVmsSpoolerSnapShot>& rows);
    void LoadClips(const std::vector<CMsgVmsSpoolerClip>& rows);
    /** Imports the old "SpoolerStatus" files of the spooler folder once, then deletes them. */
    void ConvertXmlToDb();

    /** 1: new snapshots are BMP; anything else JPEG. Read from the program settings when the
     *  manager is made and whenever they change ("snapshotformat" "bmp"). */
    int32_t m_snapshotFormat = 0;
    /** 1: clips are exported as AVI; anything else as recording files ("clipformat" "avi"). */
    int32_t m_clipFormat = 0;
    /** Takes both formats from the controller's program settings (none: they stay). */
    void ReadFormats();
    /** The spooler window; receives the added, updated and reset messages. */
    CWnd* m_listener = nullptr;

    /** The describe manager of new clip jobs' exporters (tests; null: the process's). */
    void SetDescribeManager(DescribeManager_* describe) { m_describe = describe; }
    /** How new clips' thumbnails are fetched on the worker (tests; by default from the
     *  recorder). Before the first clip. */
    void SetThumbnailFetch(ClipThumbnails::Fetch fetch) { m_fetch = std::move(fetch); }

protected:
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg LRESULT OnClipInfo(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnShowFull(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnShowNotSaved(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnListNotWritten(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSpoolerFromDbReady(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRowsRead(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSettingsChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnThumbnailReady(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSnapshotSaved(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    /** Posted by the controller's writer to the manager: a list was not written (wParam: tell
     *  the user). */
    static constexpr UINT kListNotWritten = WM_APP + 0x5A3;
    /** Posted by the settings writer to the manager: the rows of LoadFromDbLater are read. */
    static constexpr UINT kRowsRead = WM_APP + 0x5A4;
    /** Posted from the render thread to the manager: a snapshot was saved or not (wParam: its
     *  serial, lParam: 1 saved). */
    static constexpr UINT kSnapshotSaved = WM_APP + 0x5A5;
    struct RowsRead;
    /** Lists the rows read; false when the read failed (logged). */
    bool LoadReadRows(RowsRead& read);
    /** Lists the rows of LoadFromDbLater when they are there. */
    void TakeRowsRead();
    /** What the user is told when a listed job could not be saved. */
    static std::u16string NotSavedText();
    void AddClip(CVantorUnit& unit, const std::u16string& channel, const std::u16string& name, const TimeValue& start,
                 const TimeValue& end, const std::u16string& extension, const std::vector<std::u16string>& partNames,
                 const ClipOutcome& done);
    /** Asks the worker for the thumbnail of `job`, which is decided when it comes; false when
     *  the worker takes no more requests. */
    bool FetchThumbnail(std::shared_ptr<CSpoolerElementClip> job, ClipOutcome done);
    /** The outcome of a clip whose thumbnail came (or not): the job listed, or the reason. */
    std::u16string FinishClip(const std::shared_ptr<CSpoolerElementClip>& job, const ClipThumbnails::Result& result);
    /** The text of an exception that ended a clip request (logged at error priority). */
    std::u16string ExceptionText(const char* what);
    ClipThumbnails& Thumbnails();
    void ShowMessage(const std::u16string& text);
    void PostToListener(UINT message);
    /** Empties the pending snapshots and tells the listener that the list is refilled. */
    void ResetForReload();
    std::shared_ptr<CSpoolerElement> MakeClipFromRow(const CMsgVmsSpoolerClip& row);
    /** Adds a job per row of the right type (`type`, any case); a row of another type is
     *  logged with `wrongType` and skipped. */
    template <typename Row, typename Make>
    void LoadRows(const std::vector<Row>& rows, std::initializer_list<const char*> types, const char* wrongType,
                  Make make);

    Jobs m_jobs;
    std::vector<PendingSnapshot> m_pending;
    /** The read under way of LoadFromDbLater; null when none. */
    std::shared_ptr<RowsRead> m_rowsRead;
    /** While rows read by LoadFromDbLater are listed: their pictures, read with them. */
    const std::map<std::string, std::shared_ptr<std::vector<uint8_t>>>* m_pictures = nullptr;
    uint64_t m_listSaves = 0;      //< lists handed to the store so far
    uint64_t m_snapshotsTaken = 0; //< snapshots made so far (each waits as pending first)
    uint8_t m_inFlight = 0;
    bool m_fullNoticePending = false;
    bool m_notSavedNoticePending = false;
    /** Lists the writer could not write (counted on its thread). */
    std::shared_ptr<std::atomic<uint32_t>> m_listsNotWritten = std::make_shared<std::atomic<uint32_t>>(0);
    DescribeManager_* m_describe = nullptr;
    std::unique_ptr<CWnd> m_ownParent;

    /** A clip request waiting for its thumbnail, in the order asked. */
    struct PreparingClip {
        uint64_t id = 0;
        std::shared_ptr<CSpoolerElementClip> job;
        ClipOutcome done;
    };
    std::deque<PreparingClip> m_preparing;
    uint64_t m_lastRequest = 0;
    ClipThumbnails::Fetch m_fetch;
    std::unique_ptr<ClipThumbnails> m_thumbnails; //< made with the first clip
    /** The busy cursor while clips are being prepared. */
    std::unique_ptr<mfc::BackgroundWorkCursor> m_busy;
};

} // namespace wq

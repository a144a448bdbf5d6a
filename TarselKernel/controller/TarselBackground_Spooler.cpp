// Export-queue records: the signed-in user's queue of clips and snapshots kept in the settings
// database across restarts, and its removal (rows and thumbnails) with a user account.

#include "TarselKernel/controller/TarselBackground.h"

#include <filesystem>
#include <utility>

#include "TarselCommon/auth/CAuthManager.h"
#include "TarselCommon/config/ConfigManager.h"
#include "TarselCommon/config/VmsConfigHandler.h"
#include "TarselCommon/utility/TarselCommonUtility.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "sqlite/CppSQLite3.h"
#include "xutil/concurrency/LatestWriter.h"
#include "xutil/exception.h"

namespace wq {

namespace {

/** True when `file` names a file inside `folder` (after resolving "." , ".." and links). */
bool IsInside(const std::filesystem::path& folder, const std::filesystem::path& file)
{
    std::error_code error;
    std::filesystem::path base = std::filesystem::weakly_canonical(folder, error);
    if (!error && !base.empty() && base.filename().empty())
        base = base.parent_path(); // "a/b/" names the folder b
    if (error || base.empty())
        return false;
    const std::filesystem::path target = std::filesystem::weakly_canonical(file, error);
    if (error)
        return false;
    const auto mismatch = std::mismatch(base.begin(), base.end(), target.begin(), target.end());
    // Every part of the folder matches, and something follows.
    return mismatch.first == base.end() && mismatch.second != target.end();
}

} // namespace

bool TarselBackground::LoadSpoolerFromDB()
{
    WaitForSpoolerWrites(); // the rows read next hold every list saved before
    std::shared_ptr<VmsConfigHandler> handler;
    try {
        handler = ConfigManager::instance()->getVmsConfigHandler();
    } catch (...) {
        handler.reset();
    }
    if (handler == nullptr) {
        LogLine(300, u"Unable to get VMS Config Handler from ConfigManager !!", false);
        return false;
    }
    try {
        CMsgVmsUserAccount account;
        const std::string user = CString(CAuthManager::GetInstance().GetCurrentAccountUser()).ToUtf8();
        if (handler->queryUserAccount(account, user) != 1) {
            LogLine(300, u"user account is empty", false);
            return false;
        }
        m_spoolerUser = {user, handler, account.user_id}; // the saves that follow need not ask
        SendRegWndMessage(wm_BK_MSG_SPOOLER_FROM_DB_READY, 0, static_cast<LPARAM>(account.user_id));
        return true;
    } catch (const CallingSequenceException&) {
        LogLine(300, u"Unable to using DataBase, because DB is NOT initialized !!", false);
    } catch (const CppSQLite3Exception&) {
        LogLine(300, u"Unable to load spooler elements from DataBase !!", false);
    } catch (const std::exception& e) {
        LogLine(300, CString("Caught <std> exception: ") + CString(e.what()), false);
    } catch (...) {
        LogLine(300, u"Caught <unknown> exception when notify SpoolerManager to load elements from DB !!", false);
    }
    return false;
}

/** The export-queue lists per user id, written on the writer's thread: each replaces the user's
 *  rows whole, so only the newest list of a user waits. */
struct TarselBackground::SpoolerWriter {
    struct List {
        std::shared_ptr<VmsConfigHandler> store;
        std::vector<CMsgVmsSpoolerSnapShot> snapshots;
        std::vector<CMsgVmsSpoolerClip> clips;
        SpoolerNotSaved notSaved;
        bool notice = false;
    };

    explicit SpoolerWriter(const TarselBackground& kernel)
        : kernel(kernel), writer("wq-spooler-db", [this](const int& userId, const List& list) { Write(userId, list); })
    {
    }

    void Write(int userId, const List& list) const
    {
        int saved = -1;
        try {
            saved = list.store->clearnupAndInsertSpoolerTable(userId, list.snapshots, list.clips);
        } catch (BaseException& e) {
            e.Report(__FILE__, __LINE__, &kernel.m_log);
        } catch (const std::exception& e) {
            kernel.LogLine(300, CString("Caught <std> exception: ") + CString(e.what()), false);
        } catch (...) {
            saved = -1; // the writer goes on with the next list
        }
        if (saved >= 1)
            return;
        kernel.LogLine(300, u"add spooler snapshot, clip to db failed", false);
        if (list.notSaved)
            list.notSaved(list.notice);
    }

    const TarselBackground& kernel;
    concurrency::LatestWriter<int, List> writer; //< last: its thread ends before the rest goes
};

void TarselBackground::SpoolerWriterEnd::operator()(SpoolerWriter* writer) const
{
    delete writer;
}

bool TarselBackground::SaveSpoolerToDB(std::vector<CMsgVmsSpoolerSnapShot>& snapshots,
                                       std::vector<CMsgVmsSpoolerClip>& clips, bool force, SpoolerNotSaved notSaved,
                                       bool notice)
{
    // The list is the signed-in user's as it comes: a list the throttle still keeps for another
    // user (signed in before this one) is written under that user first, never under this one.
    const int userId = SpoolerUserId();
    if (userId < 0)
        return false;
    if (m_spoolerSavePending && m_pendingSpoolerUserId != userId)
        SavePendingSpooler();
    if (SaveThrottled(force)) {
        // Kept to be written once the throttle allows (timer) or at the end of the program.
        for (auto& snapshot : snapshots)
            snapshot.user_id = userId;
        for (auto& clip : clips)
            clip.user_id = userId;
        m_pendingSnapshots = std::make_unique<std::vector<CMsgVmsSpoolerSnapShot>>(snapshots);
        m_pendingClips = std::make_unique<std::vector<CMsgVmsSpoolerClip>>(clips);
        if (notSaved)
            m_pendingNotSaved = std::move(notSaved);
        m_pendingNotice = m_pendingNotice || notice;
        m_pendingSpoolerUserId = userId;
        m_spoolerSavePending = true;
        return true;
    }
    // A list still kept by the throttle (the same user's) is replaced by this one: its notice
    // goes with it.
    if (!notSaved)
        notSaved = m_pendingNotSaved;
    return SaveSpoolerNow(snapshots, clips, std::move(notSaved), notice || m_pendingNotice, userId);
}

void TarselBackground::SavePendingSpooler()
{
    if (!m_spoolerSavePending || m_pendingSnapshots == nullptr || m_pendingClips == nullptr)
        return;
    // Moved out first: the save empties what the throttle keeps.
    std::vector<CMsgVmsSpoolerSnapShot> snapshots = std::move(*m_pendingSnapshots);
    std::vector<CMsgVmsSpoolerClip> clips = std::move(*m_pendingClips);
    SaveSpoolerNow(snapshots, clips, m_pendingNotSaved, m_pendingNotice, m_pendingSpoolerUserId);
}

int TarselBackground::SpoolerUserId()
{
    const std::string user = CString(CAuthManager::GetInstance().GetCurrentAccountUser()).ToUtf8();
    std::shared_ptr<VmsConfigHandler> store;
    try {
        store = ConfigManager::instance()->getVmsConfigHandler();
    } catch (...) {
        store.reset();
    }
    const std::shared_ptr<VmsConfigHandler> known = m_spoolerUser.store.lock();
    if (!user.empty() && store != nullptr && known == store && user == m_spoolerUser.name)
        return m_spoolerUser.id;
    const int id = CurrentUserId(true);
    if (id >= 0 && store != nullptr)
        m_spoolerUser = {user, store, id};
    return id;
}

bool TarselBackground::SaveSpoolerNow(std::vector<CMsgVmsSpoolerSnapShot>& snapshots,
                                      std::vector<CMsgVmsSpoolerClip>& clips, SpoolerNotSaved notSaved, bool notice,
                                      int userId)
{
    m_spoolerSavePending = false;
    m_pendingNotSaved = nullptr;
    m_pendingNotice = false;
    m_pendingSpoolerUserId = -1;
    if (userId < 0)
        userId = SpoolerUserId();
    if (userId < 0)
        return false;
    for (auto& snapshot : snapshots)
        snapshot.user_id = userId;
    for (auto& clip : clips)
        clip.user_id = userId;
    if (snapshots.empty() && clips.empty())
        LogLine(600, u"no any item of spooler snapshot, clip needs to save to db", false);
    SpoolerWriter::List list;
    try {
        list.store = ConfigManager::instance()->getVmsConfigHandler();
    } catch (BaseException& e) {
        e.Report(__FILE__, __LINE__, &m_log);
    }
    if (list.store == nullptr) {
        LogLine(300, u"add spooler snapshot, clip to db failed", false);
        return false;
    }
    list.snapshots = snapshots;
    list.clips = clips;
    list.notSaved = std::move(notSaved);
    list.notice = notice;
    if (m_spoolerWriter == nullptr)
        m_spoolerWriter.reset(new SpoolerWriter(*this));
    // A list of the user still waiting is dropped: this one replaces the same rows. A failure
    // of the dropped one would have been told as this one's is.
    m_spoolerWriter->writer.Save(userId, std::move(list), [](SpoolerWriter::List& newer, SpoolerWriter::List&& older) {
        newer.notice = newer.notice || older.notice;
        if (!newer.notSaved)
            newer.notSaved = std::move(older.notSaved);
    });
    m_pendingSnapshots.reset();
    m_pendingClips.reset();
    MarkSaved();
    return true;
}

bool TarselBackground::WaitForSpoolerWrites(std::chrono::milliseconds bound)
{
    if (m_spoolerWriter == nullptr || m_spoolerWriter->writer.Flush(bound))
        return true;
    CString line;
    line.Format(u"spooler records are still being written after %d ms, going on", static_cast<int>(bound.count()));
    LogLine(400, line, false);
    return false;
}

void TarselBackground::EndSpoolerWriter()
{
    if (m_spoolerWriter == nullptr)
        return;
    WaitForSpoolerWrites();
    m_spoolerWriter.reset();
}

bool TarselBackground::RemoveAllSpoolerRecordByUserID(int userId)
{
    if (userId < 0) {
        LogLine(300, u"user id is invalid", false);
        return false;
    }
    WaitForSpoolerWrites(); // a list still on its way would bring the rows back
    std::vector<CMsgVmsSpoolerSnapShot> snapshots;
    std::vector<CMsgVmsSpoolerClip> clips;
    CString line;
    try {
        std::shared_ptr<VmsConfigHandler> handler = ConfigManager::instance()->getVmsConfigHandler();
        if (handler->querySpoolerSnapshotByUserID(snapshots, userId) <= 0) {
            line.Format(u"no spooler snapshot record of user [%d] in db", userId);
            LogLine(600, line, false);
        }
        if (handler->querySpoolerClipByUserID(clips, userId) <= 0) {
            line.Format(u"no spooler clip record of user [%d] in db", userId);
            LogLine(600, line, false);
        }
        if (handler->removeSpoolerRecordByUserID(userId) < 1) {
            LogLine(300, u"remove spooler data failed", false);
            return false;
        }
    } catch (BaseException& e) {
        e.Report(__FILE__, __LINE__, &m_log);
        LogLine(300, u"remove spooler data failed", false);
        return false;
    }

    // Thumbnails live in the export queue's folder; a stored name that leads elsewhere is left
    // alone, whatever the database says.
    std::filesystem::path folder;
    try {
        folder = std::filesystem::path(CString(TarselCommonUtility::GetSpoolerTempFolder(GetProductNameText())).ToUtf8());
    } catch (...) {
        folder.clear();
    }
    auto remove = [&](const std::string& file) {
        if (file.empty())
            return;
        std::error_code error;
        if (folder.empty() || !IsInside(folder, file)) {
            line.Format(u"snapshot file [%s] is outside the export queue's folder: not removed", CString(file.c_str()));
            LogLine(300, line, false);
            return;
        }
        if (!std::filesystem::remove(file, error) || error) {
            line.Format(u"remove snpashot file [%s] failed", CString(file.c_str()));
            LogLine(300, line, false);
        }
    };
    for (const auto& snapshot : snapshots)
        remove(snapshot.snapshot_file);
    for (const auto& clip : clips)
        remove(clip.snapshot_file);
    return true;
}

} // namespace wq

// Export-queue records: the signed-in user's queue of clips and snapshots kept in the settings
// database across restarts, and its removal (rows and thumbnails) with a user account.

#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/controller/StoreWrites.h"

#include <filesystem>
#include <utility>

#include "TarselCommon/auth/CAuthManager.h"
#include "TarselCommon/config/ConfigManager.h"
#include "TarselCommon/config/VmsConfigHandler.h"
#include "TarselCommon/utility/TarselCommonUtility.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "sqlite/CppSQLite3.h"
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
    // The account's row is known from the log-on, which waited for it: the sign-in does not wait
    // for the store here. The spooler's read of its rows goes behind the lists saved before.
    const int userId = SignedInUserId();
    if (userId < 0)
        return false;
    SendRegWndMessage(wm_BK_MSG_SPOOLER_FROM_DB_READY, 0, static_cast<LPARAM>(userId));
    return true;
}

bool TarselBackground::SaveSpoolerToDB(std::vector<CMsgVmsSpoolerSnapShot>& snapshots,
                                       std::vector<CMsgVmsSpoolerClip>& clips, bool force, SpoolerNotSaved notSaved,
                                       bool notice)
{
    // The list is the signed-in user's as it comes: a list the throttle still keeps for another
    // user (signed in before this one) is written under that user first, never under this one.
    const int userId = SignedInUserId();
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

int TarselBackground::SignedInUserId()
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
        userId = SignedInUserId();
    if (userId < 0)
        return false;
    for (auto& snapshot : snapshots)
        snapshot.user_id = userId;
    for (auto& clip : clips)
        clip.user_id = userId;
    if (snapshots.empty() && clips.empty())
        LogLine(600, u"no any item of spooler snapshot, clip needs to save to db", false);
    std::shared_ptr<VmsConfigHandler> store;
    try {
        store = ConfigManager::instance()->getVmsConfigHandler();
    } catch (BaseException& e) {
        e.Report(__FILE__, __LINE__, &m_log);
    }
    if (store == nullptr) {
        LogLine(300, u"add spooler snapshot, clip to db failed", false);
        return false;
    }
    // The user's rows are replaced whole: a list of the user still waiting is dropped for this
    // one, and whoever waited to hear of the dropped one hears of this one.
    VmsConfigHandler* handler = store.get();
    log4cpp::Category* log = &m_log;
    VmsConfigHandler::WriteDone done;
    if (notSaved)
        done = [notSaved = std::move(notSaved), notice](int result) {
            if (result < 1)
                notSaved(notice);
        };
    store->postWrite(
        SpoolerWriteKey(userId),
        [handler, userId, snapshots, clips, log] {
            int saved = -1;
            try {
                saved = handler->clearnupAndInsertSpoolerTable(userId, snapshots, clips);
            } catch (BaseException& e) {
                e.Report(__FILE__, __LINE__, log);
            }
            if (saved < 1)
                LogLineTo(*log, 300, u"add spooler snapshot, clip to db failed");
            return saved;
        },
        std::move(done), VmsConfigHandler::Replaced::kToldToo);
    m_pendingSnapshots.reset();
    m_pendingClips.reset();
    MarkSaved();
    return true;
}

bool TarselBackground::WaitForSpoolerWrites(std::chrono::milliseconds bound)
{
    return WaitForStore(bound, u"spooler records are still being written after %d ms, going on");
}

bool TarselBackground::WaitForStore(std::chrono::milliseconds bound, const WCHAR* lateLine)
{
    std::shared_ptr<VmsConfigHandler> store;
    try {
        store = ConfigManager::instance()->getVmsConfigHandler();
    } catch (BaseException&) {
        return true; // no store, nothing handed over
    }
    if (store->waitForWrites(bound))
        return true;
    CString line;
    line.Format(lateLine, static_cast<int>(bound.count()));
    LogLine(400, line, false);
    return false;
}

int TarselBackground::RemoveSpoolerRows(VmsConfigHandler& handler, int userId, const std::string& folderText,
                                         log4cpp::Category& log)
{
    const std::filesystem::path folder(folderText);
    std::vector<CMsgVmsSpoolerSnapShot> snapshots;
    std::vector<CMsgVmsSpoolerClip> clips;
    try {
        CString line;
        if (handler.querySpoolerSnapshotByUserID(snapshots, userId) <= 0) {
            line.Format(u"no spooler snapshot record of user [%d] in db", userId);
            TarselBackground::LogLineTo(log, 600, line);
        }
        if (handler.querySpoolerClipByUserID(clips, userId) <= 0) {
            line.Format(u"no spooler clip record of user [%d] in db", userId);
            TarselBackground::LogLineTo(log, 600, line);
        }
        if (handler.removeSpoolerRecordByUserID(userId) < 1) {
            TarselBackground::LogLineTo(log, 300, u"remove spooler data failed");
            return -1;
        }
    } catch (BaseException& e) {
        e.Report(__FILE__, __LINE__, &log);
        TarselBackground::LogLineTo(log, 300, u"remove spooler data failed");
        return -1;
    }
    auto remove = [&](const std::string& file) {
        if (file.empty())
            return;
        std::error_code error;
        CString line;
        if (folder.empty() || !IsInside(folder, file)) {
            line.Format(u"snapshot file [%s] is outside the export queue's folder: not removed", CString(file.c_str()));
            TarselBackground::LogLineTo(log, 300, line);
            return;
        }
        if (!std::filesystem::remove(file, error) || error) {
            line.Format(u"remove snpashot file [%s] failed", CString(file.c_str()));
            TarselBackground::LogLineTo(log, 300, line);
        }
    };
    for (const auto& snapshot : snapshots)
        remove(snapshot.snapshot_file);
    for (const auto& clip : clips)
        remove(clip.snapshot_file);
    return 1;
}

std::string TarselBackground::SpoolerFolder()
{
    try {
        return CString(TarselCommonUtility::GetSpoolerTempFolder(GetProductNameText())).ToUtf8();
    } catch (...) {
        return {};
    }
}

bool TarselBackground::RemoveAllSpoolerRecordByUserID(int userId)
{
    if (userId < 0) {
        LogLine(300, u"user id is invalid", false);
        return false;
    }
    std::shared_ptr<VmsConfigHandler> store;
    try {
        store = ConfigManager::instance()->getVmsConfigHandler();
    } catch (BaseException& e) {
        e.Report(__FILE__, __LINE__, &m_log);
        LogLine(300, u"remove spooler data failed", false);
        return false;
    }
    // Under the user's key: a list of the user still waiting would bring the rows back, so the
    // removal takes its place.
    const std::string folder = SpoolerFolder();
    VmsConfigHandler* handler = store.get();
    log4cpp::Category* log = &m_log;
    store->postWrite(SpoolerWriteKey(userId),
                     [handler, userId, folder, log] { return RemoveSpoolerRows(*handler, userId, folder, *log); });
    return true;
}

} // namespace wq

#pragma once

// What the settings database's writer tells the controller when a write it was handed ends:
// posted to the controller's window from the writer's thread, so that the controller's state
// (what waits for a new save, whether the operator was told) changes on its own thread.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "TarselCommon/config/WriteKeys.h"
#include "TarselCommon/config/tables/WorkstationTables.h"
#include "platform/win/WinMessages.h"

namespace wq {

/** wParam: which save (StoreWrite); lParam: PackOutcome(result, refused part). */
inline const UINT wm_BK_STORE_WRITTEN = RegisterWindowMessageW(u"wm_BK_STORE_WRITTEN");

enum class StoreWrite : WPARAM { kClientSettings = 1, kMapTree = 2, kUserAccount = 3, kMapsFile = 4, kMapTreeRead = 5 };
/** Why the old maps file was not taken in (kMapsFile's part). */
inline constexpr int kMapsFileNotStored = 1;
inline constexpr int kMapsFileNotRemoved = 2;

/** The text the operator is shown, once, when the settings database refuses a write. */
inline constexpr const WCHAR* kSettingsNotSaved = u"@#The settings could not be saved@@2-51-090219";

/** The writer's keys: each save of them replaces the same rows whole. */
inline constexpr const char* kClientSettingsWrite = "client-settings";
inline std::string SpoolerWriteKey(int userId) { return "spooler:" + std::to_string(userId); }
inline std::string MapTreeWriteKey(int userId) { return "map-tree:" + std::to_string(userId); }

/** The results of the last saves handed over, written on the writer's thread (1: written). */
struct StoreOutcomes {
    std::atomic<int> settings{1};
    std::atomic<int> maps{1};
    /** The local account row the writer last made sure of, under the lock. */
    std::mutex userLock;
    std::string userName;
    int userId = -1;
};

/** A read of the signed-in user's map tree: made on the writer's thread, after every write handed
 *  over before it, so that a sign-in does not wait for the disk; taken on the controller's. */
struct MapTreeRead {
    int userId = -1;
    uint64_t changes = 0; //< the tree's edits counted when the read was handed over
    std::mutex lock;
    bool done = false;                //< guarded by lock
    int result = -1;                  //< guarded by lock: rows read; negative when the read failed
    std::vector<CMsgVmsMapTree> rows; //< guarded by lock
};

inline LPARAM PackOutcome(int result, int part)
{
    return static_cast<LPARAM>((static_cast<uint64_t>(static_cast<uint32_t>(part)) << 32) | static_cast<uint32_t>(result));
}
inline int OutcomeResult(LPARAM outcome) { return static_cast<int32_t>(static_cast<uint64_t>(outcome) & 0xFFFFFFFFu); }
inline int OutcomePart(LPARAM outcome) { return static_cast<int32_t>(static_cast<uint64_t>(outcome) >> 32); }

} // namespace wq

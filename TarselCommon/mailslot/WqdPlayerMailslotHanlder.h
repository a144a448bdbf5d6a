#pragma once

#include "TarselCommon/TarselCommonApi.h"

#include <memory>
#include <string>

namespace wq {

namespace ipc {
class Process;
}

/**
 * Owns the stand-alone player process and the name of the mailslot through which the main
 * program controls it. The recorder account reaches the player over that slot (SendAccount),
 * never on its command line, which every local user can read. Thread: the user-interface thread.
 */
class TARSELCOMMON_API WqdPlayerMailslotHanlder {
public:
    WqdPlayerMailslotHanlder();
    /** Ends a player that still runs. */
    ~WqdPlayerMailslotHanlder();
    WqdPlayerMailslotHanlder(const WqdPlayerMailslotHanlder&) = delete;
    WqdPlayerMailslotHanlder& operator=(const WqdPlayerMailslotHanlder&) = delete;

    /** A new slot name: the player base name followed by the tick count. Always true. */
    bool CreateNewMailslot();
    std::u16string GetMailslot() const;

    /** Starts the player program with the arguments of the command line (split at blanks,
     *  double quotes grouping; no shell). False when it cannot be started (the previous
     *  process, if any, is kept). */
    bool CreateWqdPlayerProcess(const std::u16string& exePath, const std::u16string& commandLine);
    /** True while the started player still runs. */
    bool IsValidHandle();
    /** Ends the player when it still runs and forgets it. */
    void DestroyWqdPlayerProcess();
    /** The process id of the started player; 0 before a start. */
    uint32_t GetProcessId() const;

    /** Sends the recorder account to the player's slot; false when the slot did not take it
     *  (a player just started may not have made its slot yet). */
    bool SendAccount(const std::u16string& user, const std::u16string& password) const;

private:
    std::unique_ptr<ipc::Process> m_process;
    uint32_t m_processId = 0;
    std::u16string m_mailslot;
};

} // namespace wq

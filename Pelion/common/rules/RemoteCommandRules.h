#pragma once

// The remote recorder commands: which recorders get a row (connected, and the signed-in account
// may control the system there), what each row's action sends, and when the warning is due.

#include "platform/afx/CString.h"

#include <vector>

namespace pelion {

class RemoteCommandRules {
public:
    /** Row values: 0 none, 1 restart the service, 2 reboot, 3 shut down. */
    static constexpr int kActionCount = 4;
    static constexpr int kConnected = 1;

    /** The action's translation key, for the row choices and the combo box. */
    static const WCHAR* ActionKey(int value);
    /** The command text a value sends; null for 0 and for values out of range. */
    static const WCHAR* CommandOf(int value);
    /** A recorder is listed when connected (state 1) and permitted. */
    static bool IsListed(int connectionState, bool permitted) { return connectionState == kConnected && permitted; }
    /** The row's name: the recorder name, " (", its address and " )". */
    static CString RowName(const CString& name, const CString& address);
    /** OK asks first when any row sends a command. */
    static bool NeedsWarning(const std::vector<int>& values);
    /** The (row, command) pairs sent after Yes, in row order; rows without a unit send nothing. */
    struct Send {
        size_t row;
        const WCHAR* command;
    };
    static std::vector<Send> CommandsToSend(const std::vector<int>& values, size_t unitCount);
};

} // namespace pelion

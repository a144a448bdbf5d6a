#pragma once

// The removal confirmations as data: the volume lines of a channel about to go, when the
// recorder's loss ends the wait, and what taking an account or group out of a rule's mail action
// sends.

#include "platform/afx/CString.h"
#include "platform/afx/Collections.h"
#include "platform/win/WinTypes.h"

namespace pelion {

class RemovalRules {
public:
    /** "%s : %s" of the channel's and the volume's names; empty without a volume. */
    static CString VolumeLine(const CString& channelName, const CString* volumeName);
    /** The channel dialog gives up when its own recorder's connection went down (wParam 2);
     *  identities compared without regard to case. */
    static bool IsOwnRecorderLost(WPARAM connectionInfo, const CString& noticeIdentity, const CString& keptIdentity);

    enum class RuleChange { Modify, Remove };
    /** Takes `id` out of the mail action's user receivers (account mode) or group receivers
     *  (group mode). A rule whose only action is this mail action, left without any receiver,
     *  is removed; otherwise it is modified. */
    static RuleChange RemoveReceiver(CMapStringToString& users, CMapStringToString& groups, const CString& id,
                                     bool accountMode, size_t ruleActionCount);
};

} // namespace pelion

/*
 * Builds a volume line, recognises a recorder's disconnect notice and removes a mail receiver,
 * each from the arguments alone; only RemoveReceiver changes what it is given.
 */
#include "Pelion/common/rules/RemovalRules.h"

namespace pelion {

CString RemovalRules::VolumeLine(const CString& channelName, const CString* volumeName)
{
    if (volumeName == nullptr)
        return CString();
    CString line;
    line.Format(u"%s : %s", channelName, *volumeName);
    return line;
}

bool RemovalRules::IsOwnRecorderLost(WPARAM connectionInfo, const CString& noticeIdentity,
                                     const CString& keptIdentity)
{
    return connectionInfo == 2 && noticeIdentity.CompareNoCase(keptIdentity) == 0;
}

RemovalRules::RuleChange RemovalRules::RemoveReceiver(CMapStringToString& users, CMapStringToString& groups,
                                                      const CString& id, bool accountMode, size_t ruleActionCount)
{
    if (accountMode)
        users.RemoveKey(id);
    else
        groups.RemoveKey(id);
    // Both maps must be empty, whichever one was edited: removing the last user while a group
    // remains gives Modify. ruleActionCount includes this mail action, so a rule with 2 actions is
    // modified even without receivers.
    return users.IsEmpty() && groups.IsEmpty() && ruleActionCount == 1 ? RuleChange::Remove : RuleChange::Modify;
}

} // namespace pelion

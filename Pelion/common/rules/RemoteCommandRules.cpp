/*
 * Maps each row's chosen value to a translation key and a command through one table, then collects
 * the commands to send. The value is the table index, so table order and row values must change
 * together.
 */
#include "Pelion/common/rules/RemoteCommandRules.h"

namespace pelion {

namespace {

struct Action {
    const WCHAR* key;
    const WCHAR* command;
};

// Indexed directly by the row value; entry 0 has a null command, which is how "do nothing" is told
// apart from a real action.
constexpr Action kActions[RemoteCommandRules::kActionCount] = {
    {u"@#Disable@@1-48-091113", nullptr},
    {u"@#Restart Service@@1-48-091113", u"ServiceRestart"},
    {u"@#Reboot Orvalis@@1-48-091113", u"SystemReboot"},
    {u"@#Shutdown Orvalis@@1-48-091113", u"SystemShutdown"},
};

} // namespace

const WCHAR* RemoteCommandRules::ActionKey(int value)
{
    // Out of range gives an empty string rather than null, unlike CommandOf, whose null means
    // nothing to send.
    return value >= 0 && value < kActionCount ? kActions[value].key : u"";
}

const WCHAR* RemoteCommandRules::CommandOf(int value)
{
    return value >= 0 && value < kActionCount ? kActions[value].command : nullptr;
}

CString RemoteCommandRules::RowName(const CString& name, const CString& address)
{
    return name + u" (" + address + u" )";
}

bool RemoteCommandRules::NeedsWarning(const std::vector<int>& values)
{
    for (int value : values)
        if (value != 0)
            return true;
    return false;
}

std::vector<RemoteCommandRules::Send> RemoteCommandRules::CommandsToSend(const std::vector<int>& values,
                                                                         size_t unitCount)
{
    std::vector<Send> sends;
    // Both bounds matter: values {0, 2, 1, 3} with 3 units yield rows 1 and 2, while row 0 has no
    // command and row 3 no unit. The stored row indexes the caller's lists, not the result.
    for (size_t row = 0; row < values.size() && row < unitCount; ++row)
        if (const WCHAR* command = CommandOf(values[row]))
            sends.push_back({row, command});
    return sends;
}

} // namespace pelion

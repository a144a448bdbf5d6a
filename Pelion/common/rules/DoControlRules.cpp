/*
 * Maps a point's mode, lock and state to buttons and status text.
 */
#include "Pelion/common/rules/DoControlRules.h"

namespace pelion {

DoControlRules::Buttons DoControlRules::Offered(const CString& mode, bool locked)
{
    if (locked)
        return {};
    const bool level = mode.CompareNoCase(u"NO") == 0 || mode.CompareNoCase(u"NC") == 0;
    // Order is on, off, pulse; "nc" gives true, true, false.
    return {level, level, !level};
}

const WCHAR* DoControlRules::StatusText(const CString& state) { return state == u"A" ? u"ON" : u"OFF"; }

} // namespace pelion

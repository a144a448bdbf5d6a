/*
 * Passes the reset of a recorder's viewers on to each pattern.
 */
#include "Pelion/pattern/model/PatternSet.h"

bool PatternSet::ResetViewersOf(const std::u16string& address, uint32_t unitId)
{
    for (PatternInfo& pattern : patterns)
        pattern.ResetViewersOf(address, unitId);
    return true;
}

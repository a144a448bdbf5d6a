#pragma once

// One tour list: the patterns one account user tours through on one display.

#include <string>
#include <vector>

#include "Pelion/pattern/model/PatternInfo.h"

class PatternSet {
public:
    PatternSet() = default;
    virtual ~PatternSet() = default;
    PatternSet(const PatternSet&) = default;
    PatternSet& operator=(const PatternSet&) = default;

    /** PatternInfo::ResetViewersOf on every pattern. True. */
    bool ResetViewersOf(const std::u16string& address, uint32_t unitId);

    std::u16string user;        //< the account user that owns the list
    std::u16string application; //< the display the list belongs to (its number in decimal)
    std::u16string profile;     //< the key of the list in the tour-list file
    std::vector<PatternInfo> patterns;
};

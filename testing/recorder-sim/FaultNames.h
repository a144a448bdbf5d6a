#pragma once

// The faults the simulator plays on demand, named as data: one table per service gives each
// fault its command-line name and a line of help, so that a new fault is one row.

#include <string>
#include <vector>

namespace wq::sim {

template <typename Fault>
struct FaultName {
    const char* name; //< as given to --fault
    Fault fault;
    const char* what; //< one line for --help
};

/** The fault of that name in the table; `none` when it has no such row. */
template <typename Fault>
Fault FaultFromName(const std::vector<FaultName<Fault>>& table, const std::string& name, Fault none)
{
    for (const FaultName<Fault>& row : table)
        if (name == row.name)
            return row.fault;
    return none;
}

} // namespace wq::sim

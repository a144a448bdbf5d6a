#pragma once

// The built-in layouts, fixed at build time and looked up by name, and the names a pattern of a
// given size may offer. One catalogue per process, built on first use, read-only afterwards:
// every lookup returns an independent copy.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Pelion/pattern/layout/Layout.h"

class CLayoutSource_ {
public:
    /** The process's catalogue (built on first use; thread-safe start). */
    static const CLayoutSource_& Instance();

    virtual ~CLayoutSource_() = default;

    /** A copy of the layout of exactly that name (case-sensitive); a 1 x 1 grid with one block
     *  and an empty name when there is none. */
    Layout GetLayout(const std::u16string& name) const;
    /** The names offered to a pattern of at most `maximumViewers` viewers, in picker order. */
    std::vector<std::u16string> GetLayoutNames(uint32_t maximumViewers) const;
    /** Every name of the catalogue, in name order. */
    std::vector<std::u16string> AllNames() const;

private:
    CLayoutSource_();

    std::map<std::u16string, Layout> m_layouts;
};

/** The layout of that name from the process's catalogue (see CLayoutSource_::GetLayout). */
inline Layout LAYOUT(const std::u16string& name)
{
    return CLayoutSource_::Instance().GetLayout(name);
}

/** The number of blocks (viewers) of the layout of that name; 1 for an unknown name. */
inline size_t LayoutBlockCount(const std::u16string& name)
{
    return LAYOUT(name).block.size();
}

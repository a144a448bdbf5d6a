/*
 * Turns disk sizes given as byte text into gigabyte rows and moves rows between two lists by
 * index. Move leaves fixed rows in place and appends at the end, so a list that starts with its
 * fixed rows keeps them in front; RowsToAttach counts on that when it skips the first ones.
 */
#include "Pelion/common/rules/VolumeDiskRules.h"

#include "TarselKernel/util/TarselUtility.h"

#include <algorithm>
#include <limits>

namespace pelion {

bool VolumeDiskRules::OfferedRow(const CString& name, const CString& bytes, const CString& location, DiskRow& row)
{
    if (bytes.IsEmpty())
        return false;
    CString copy = bytes;
    row = {name, location, wq::TarselUtility::BytesStringToGBytesString(copy), false};
    return true;
}

DiskRow VolumeDiskRules::FixedRow(const CString& name, const CString& bytes)
{
    CString copy = bytes;
    return {name, u"onboard", wq::TarselUtility::BytesStringToGBytesString(copy), true};
}

int VolumeDiskRules::Move(std::vector<DiskRow>& from, std::vector<DiskRow>& to, std::vector<int> selected)
{
    std::sort(selected.begin(), selected.end());
    // A row selected twice would otherwise be appended twice and take a neighbour with it when
    // erased.
    selected.erase(std::unique(selected.begin(), selected.end()), selected.end());
    std::vector<int> moved;
    for (int index : selected) {
        if (index < 0 || index >= static_cast<int>(from.size()) || from[static_cast<size_t>(index)].fixed)
            continue;
        DiskRow row = from[static_cast<size_t>(index)];
        row.fixed = false;
        to.push_back(row);
        moved.push_back(index);
    }
    // Erasing from the highest index down keeps the lower ones valid: of 1 and 3, row 3 goes
    // first.
    for (auto it = moved.rbegin(); it != moved.rend(); ++it)
        from.erase(from.begin() + *it);
    return static_cast<int>(moved.size());
}

unsigned VolumeDiskRules::DiskNumber(const CString& size)
{
    unsigned long long value = 0;
    for (int i = 0; i < size.GetLength(); ++i) {
        const WCHAR ch = size[i];
        if (ch < u'0' || ch > u'9')
            break;
        value = value * 10 + static_cast<unsigned>(ch - u'0');
        // Checked at each digit, so the wider value cannot wrap; "4294967296" gives 0.
        if (value > std::numeric_limits<unsigned>::max())
            return 0;
    }
    return static_cast<unsigned>(value);
}

std::vector<DiskRow> VolumeDiskRules::RowsToAttach(const std::vector<DiskRow>& chosen, size_t existing)
{
    if (chosen.size() <= existing)
        return {};
    return {chosen.begin() + static_cast<std::ptrdiff_t>(existing), chosen.end()};
}

} // namespace pelion

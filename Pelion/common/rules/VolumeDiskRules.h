#pragma once

// The two disk lists of the volume dialog as data: which disks are offered, how rows move
// between the lists (disks already in an edited volume never move), and what the create and
// attach requests carry.

#include "platform/afx/CString.h"

#include <vector>

namespace pelion {

struct DiskRow {
    CString name;
    CString location;
    CString size; //< "%.02f GB"
    bool fixed = false; //< belongs to the volume being edited
};

class VolumeDiskRules {
public:
    /** A row of the available list for a recorder disk (size in bytes as text); nothing is
     *  offered for an empty size. */
    static bool OfferedRow(const CString& name, const CString& bytes, const CString& location, DiskRow& row);
    /** A row of the chosen list for a repository of the edited volume: "onboard", fixed. */
    static DiskRow FixedRow(const CString& name, const CString& bytes);
    /**
     * Moves the selected rows (`selected` ascending or not) from one list to the other: every
     * selected movable row is appended to `to` as a movable row, in ascending order, and taken
     * out of `from`. Indexes out of range are ignored. Returns the number moved.
     */
    static int Move(std::vector<DiskRow>& from, std::vector<DiskRow>& to, std::vector<int> selected);
    /** The whole gigabytes at the start of a size text ("931.51 GB" gives 931); 0 when it
     *  starts with no digit or does not fit. */
    static unsigned DiskNumber(const CString& size);
    /** The rows an edited volume attaches: those after its existing repositories. */
    static std::vector<DiskRow> RowsToAttach(const std::vector<DiskRow>& chosen, size_t existing);
};

} // namespace pelion

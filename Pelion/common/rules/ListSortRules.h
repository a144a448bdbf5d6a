#pragma once

// What a column click on a sortable list does, and how two rows compare, without the control:
// the sort state is the header's (column, direction); the account lists compare their texts
// exactly, the camera discovery list without regard to case and by a column layout that depends
// on whether the rows describe recorder channels or cameras found directly.

#include "Pelion/common/rules/FoundCameraInfo.h"
#include "platform/afx/CString.h"

namespace pelion {

/** The header's sort state: no column (-1) until the first sort. */
struct SortState {
    int column = -1;
    bool ascending = true;
};

class ListSortRules {
public:
    /** The direction a click on `column` sorts in: the opposite of the present one for the
     *  sort column, ascending for any other. */
    static bool DirectionOfClick(const SortState& state, int column);
    /** A click on `column` of a list of `rows` rows: the state after it. An empty list sorts
     *  nothing and keeps its state; false then. */
    static bool ApplyClick(SortState& state, int column, int rows);

    /** Account and group lists: column 0 compares the first texts, 1 the second, exactly
     *  (ordinal, case-sensitive); any other column, or a missing row record, compares equal. */
    static int CompareAccountRows(const CString* first, const CString* second, int column, bool ascending);

    /** Which text of a found-camera record a column sorts by (-1: the column does not sort), as
     *  an index into the record's first nine texts (serverName .. ipAddress). `channelLayout`: the
     *  first row's channel identifier is not empty. */
    static int FoundCameraTextIndex(int column, bool channelLayout);
    /** Camera discovery list: texts compared without regard to case; a missing record compares
     *  equal. The layout is taken from the first record, as the list's comparison does. */
    static int CompareFoundCameras(const FoundCameraInfo* first, const FoundCameraInfo* second, int column,
                                   bool ascending);
};

} // namespace pelion

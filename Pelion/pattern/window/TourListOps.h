#pragma once

// The edits of a tour list that the pattern window makes, with the index arithmetic they imply:
// step, add after the current entry, rename (a name two entries would share is refused), delete
// the current entry and move it. The window shows the entry at the index they return and saves
// the list; these functions only edit.

#include <cstddef>
#include <string>

#include "Pelion/pattern/model/PatternSet.h"

namespace wq::pattern {

/** The next entry, wrapping; 0 for an empty list. */
size_t NextTourIndex(size_t index, size_t count);
/** True when another entry than `except` already has `name` (ASCII letters without case, as the
 *  store's key would clash on the exact name and an operator could not tell them apart). */
bool TourNameTaken(const PatternSet& tour, const std::u16string& name, size_t except = SIZE_MAX);
/** Inserts `pattern` right after the current entry (appends to an empty list); the new index.
 *  False (nothing changed) when its name is taken. */
bool AddToTour(PatternSet& tour, size_t& index, PatternInfo pattern);
/** Renames the current entry; false when the name is taken, empty or there is no such entry. */
bool RenameTourEntry(PatternSet& tour, size_t index, const std::u16string& name);
/** Erases the current entry; the index goes down by one unless it was 0. False on an empty list
 *  or an index past the end. */
bool DeleteTourEntry(PatternSet& tour, size_t& index);
/** Moves the current entry before `position` (counted before its removal, clamped to the end);
 *  `index` becomes its new place. False on an empty list or an index past the end. */
bool MoveTourEntry(PatternSet& tour, size_t& index, size_t position);

} // namespace wq::pattern

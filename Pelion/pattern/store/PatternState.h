#pragma once

// How the pattern view was left, per account user and display: the control panel, the tour,
// single-tile view, workspace or full screen, the debug overlay, the focused viewer and the
// shown pattern. One file ("last_state.xml") holds the records of every user and display of
// the workstation, one `wq:pattern_state` element each, keyed by "user:display" without case.

#include <cstdint>
#include <string>

struct PatternState {
    bool show_vcp = false;
    bool touring = false;
    bool is_1x1_display = false;
    bool in_workspace = false;
    bool is_full_screen = false;
    bool show_debug_osd = false;
    int32_t active_viewer = 0;
    int32_t current_pattern = -1;
    std::u16string id; //< "%s:%d" of the user name and the display number

    std::u16string GetId() const { return id; }
    bool operator==(const PatternState&) const = default;
};

/** Writes `state` into the file, keeping the other records; a file that cannot be parsed is
 *  first kept as "<path>.bad". False when the file cannot be written (the old one then stays). */
bool SavePatternState(const std::string& path, const PatternState& state);
/** Fills `state` from the file's record of the same id. True for an empty file (state
 *  unchanged); false when the file is missing, unreadable, unparsable or has no such record. */
bool LoadPatternState(const std::string& path, PatternState& state);
/** Fills `state` (all but its id) from the first `wq:pattern_state` of an XML text. */
bool ParsePatternState(const std::u16string& text, PatternState& state);
/** Appends the element line of `state`. */
bool PatternStateToXml(std::u16string& text, const PatternState& state);

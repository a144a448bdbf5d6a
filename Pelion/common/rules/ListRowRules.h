#pragma once

// The row and cell rules of the extended list control, apart from the control: which row the
// keyboard lands on when it would land on a disabled row, how a click toggles a check box, what
// an in-place edit commits, that an editor notifies its list once, and the geometry of the drawn
// check box, button band and editor.

#include "platform/afx/CString.h"
#include "platform/mfc/Geometry.h"

#include <vector>

namespace pelion {

class ListRowRules {
public:
    /** The check state after a click: 0 becomes 1, any other state 0. A cell without a box (-1)
     *  stays as it is. */
    static int ToggledCheck(int state);

    /**
     * The row selected after a key moved the selection from `previous` to `current`: `current`
     * when it is enabled; otherwise the nearest enabled row in the key's direction (Down and
     * Page Down search forward and then back from the last row, Up and Page Up backward and then
     * forward from row 0); `previous` when there is none or the key has no direction. -1 when
     * nothing is selected.
     */
    static int SelectionAfterKey(const std::vector<bool>& enabled, int previous, int current, unsigned virtualKey);

    /** The text an in-place edit leaves in its cell: an empty edit keeps the initial text. */
    static CString CommittedText(const CString& edited, const CString& initial);

    /** The box of a check-box cell: a full box for cells 10 to 30 pixels high, else a half box. */
    static CRect CheckBoxRect(const CRect& cell, bool* full = nullptr);
    /** The tops of the check mark's 3-pixel vertical strokes in a box (CheckBoxRect): a small
     *  mark in a full box, a large one in a half box. */
    static std::vector<CPoint> CheckMarkStrokes(const CRect& box, bool full);
    /** The vertical band of a button cell (and of the hand cursor over it). */
    static CRect ButtonRect(const CRect& cell);
    /** The in-place editor over a row: a 20-pixel band centred on rows taller than 20, one pixel
     *  more at the bottom; 2 pixels in from the column, at most to the client's right edge. */
    static CRect EditorRect(const CRect& row, int columnOffset, int columnWidth, int clientRight);
    /** Columns narrower than this open no editor. */
    static constexpr int kMinEditColumnWidth = 5;
};

/** The once-only notification of an in-place editor: Enter, Escape and the focus loss that the
 *  dying editor sees all try; only the first gets through. */
class EditorNotifier {
public:
    /** True the first time only. */
    bool Take()
    {
        if (m_notified)
            return false;
        m_notified = true;
        return true;
    }
    bool Notified() const { return m_notified; }

private:
    bool m_notified = false;
};

} // namespace pelion

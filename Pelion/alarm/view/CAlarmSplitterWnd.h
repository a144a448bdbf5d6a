#pragma once

// The alarm view's splitter: the alarm pattern above, the alarm list below. The pattern pane is
// never shown lower (or narrower) than 300 pixels: a bar dragged closer to the edge stops there,
// while a pane dragged shut (size 0) stays collapsed.
//
// User-interface thread only.

#include "platform/mfc/SplitterWnd.h"

class CAlarmSplitterWnd : public CSplitterWnd {
public:
    /** The least size of a first pane that is shown at all, in pixels. */
    static constexpr int kMinimumPane = 300;

    void RecalcLayout() override;

    /** The pane that is active: the frame's active view or else the window with the keyboard
     *  focus, when it is one of this splitter's panes (with its row and column); null otherwise. */
    CWnd* GetActivePane(int* row = nullptr, int* column = nullptr);
};

#pragma once

// How a control of a layer above this one shows its items to the window probe of end-to-end
// tests (switched on by WQ_WINDOW_PROBE only): the probe sends every window it lists the
// registered message ProbeItemsMessage() with a ProbeItemSink* in wParam; a control with items
// the layer does not know (a report control's rows), or a window that draws texts of its own (a
// dialog's main instruction, an empty field's hint), adds the ones it shows and answers non-zero.
// A list view whose rows' check boxes are drawn by a layer above tells their state through
// ProbeRowCheckMessage().

#include "platform/mfc/MfcApi.h"
#include "platform/mfc/MfcTypes.h"

#include <string>

namespace wq::mfc {

class ProbeItemSink {
public:
    /** One shown item: its tree level or row, whether it is selected, its rectangle on the
     *  screen and its text (a row's columns joined by tabs). */
    virtual void Add(int level, bool selected, const RECT& screen, const std::u16string& text) = 0;

protected:
    ~ProbeItemSink() = default;
};

/** The registered message "WqProbeItems". */
WQ_MFC_API UINT ProbeItemsMessage();

/** The registered message "WqProbeRowCheck": sent to a list view without the list's own check
 *  boxes, wParam a row. A list of a layer above that draws check boxes in its cells answers
 *  ProbeRowTicked or ProbeRowUnticked for the row's first box; 0 (any list that does not
 *  know it) means no box. */
WQ_MFC_API UINT ProbeRowCheckMessage();
inline constexpr LRESULT ProbeRowTicked = 1;
inline constexpr LRESULT ProbeRowUnticked = 2;

} // namespace wq::mfc

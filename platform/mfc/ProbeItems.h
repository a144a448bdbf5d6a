#pragma once

// How a control of a layer above this one shows its items to the window probe of end-to-end
// tests (switched on by WQ_WINDOW_PROBE only): the probe sends every window it lists the
// registered message ProbeItemsMessage() with a ProbeItemSink* in wParam; a control with items
// the layer does not know (a report control's rows) adds the ones it shows and answers non-zero.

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

} // namespace wq::mfc

#pragma once

// The event list's report control: the program's report control that says, in grey, that there
// is nothing to show while it is empty.

#include "Pelion/common/controls/CWqdTabControl.h"

class CEventListReportControl : public CWqdReportControl {
public:
    /** The text's colour. */
    static constexpr COLORREF kNoItemsColour = RGB(152, 152, 152);

    void DrawNoItems(CDC* dc, const CRect& rect) override;
};

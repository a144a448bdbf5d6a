/*
 * Paints a single centred line, then puts back the font and text colour that the caller's device
 * context had before.
 */
#include "Pelion/event/records/CEventListReportControl.h"

#include "Pelion/common/dialogs/CommonResources.h"

void CEventListReportControl::DrawNoItems(CDC* dc, const CRect& rect)
{
    if (dc == nullptr)
        return;
    CFont* font = dc->SelectObject(GetPaintManager()->GetTextFont());
    const COLORREF colour = dc->SetTextColor(kNoItemsColour);
    // DrawText takes a modifiable rectangle, hence the copy.
    CRect area = rect;
    dc->DrawText(pelion::Trans(u"@#There are no items to show.@@1-40-090707"), &area,
                 DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc->SetTextColor(colour);
    dc->SelectObject(font);
}

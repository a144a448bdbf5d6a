#include "Pelion/shell/trees/CCheckTreeCtrl.h"

BEGIN_MESSAGE_MAP(CCheckTreeCtrl, CTreeCtrl)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

void CCheckTreeCtrl::OnLButtonDown(UINT flags, CPoint point)
{
    HTREEITEM item = HitTest(point);
    if (item == nullptr)
        return; // beside the items: neither the selection nor the focus changes
    SelectItem(item);
    CTreeCtrl::OnLButtonDown(flags, point);
}

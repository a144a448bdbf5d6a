#include "Pelion/common/dialogs/CTransTreeCtrl.h"

#include "platform/mfc/Gdi.h"

BEGIN_MESSAGE_MAP(CTransTreeCtrl, CTreeCtrl)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BOOL CTransTreeCtrl::OnEraseBkgnd(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
    return TRUE;
}

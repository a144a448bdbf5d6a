#include "Pelion/common/dialogs/CWqdPropertyGrid.h"

#include "TarselCommon/controls/CGuiProfiler.h"

BOOL CWqdPropertyGrid::Create(const RECT& rect, CWnd* parent, UINT id, DWORD style)
{
    if (!CXTPPropertyGrid::Create(rect, parent, id, style))
        return FALSE;
    ApplyLook();
    return TRUE;
}

void CWqdPropertyGrid::ApplyLook()
{
    LOGFONTW normal{};
    wq::CGuiProfiler::GetInstance()->GetLogFont(normal);
    normal.lfWeight = 400;
    LOGFONTW bold = normal;
    bold.lfWeight = 700;
    SetItemFonts(normal, bold);
    Refresh();
    SetVariableItemsHeight(TRUE);
    ShowHelp(FALSE);
    ShowToolBar(FALSE);
    HighlightChangedItems(TRUE);
    SetShowInplaceButtonsAlways(TRUE);
    SetTheme(8);
}

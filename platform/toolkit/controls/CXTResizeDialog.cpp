#include "platform/toolkit/controls/CXTResizeDialog.h"

BEGIN_MESSAGE_MAP(CXTResizeDialog, CDialog)
    ON_WM_SIZE()
END_MESSAGE_MAP()

CXTResizeDialog::CXTResizeDialog() : CXTResize(this) {}

CXTResizeDialog::CXTResizeDialog(UINT templateId, CWnd* parent) : CDialog(templateId, parent), CXTResize(this) {}

BOOL CXTResizeDialog::OnInitDialog()
{
    const BOOL result = CDialog::OnInitDialog();
    InitResize();
    return result;
}

void CXTResizeDialog::OnSize(UINT type, int cx, int cy)
{
    CDialog::OnSize(type, cx, cy);
    if (type != SIZE_MINIMIZED)
        Resize();
}

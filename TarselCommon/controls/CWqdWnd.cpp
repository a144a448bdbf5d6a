/*
 * Applies the shared profile font to a window or dialog and ties the font's life to that window.
 */
#include "TarselCommon/controls/CWqdWnd.h"

#include "TarselCommon/controls/CGuiProfiler.h"

BEGIN_MESSAGE_MAP(CWqdWnd, CWnd)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

BOOL CWqdWnd::ApplyFont() { return wq::CGuiProfiler::GetInstance()->applyFont(this, m_font) ? TRUE : FALSE; }

void CWqdWnd::OnDestroy()
{
    CWnd::OnDestroy();
    // Freed here rather than left to the CFont destructor, because the C++ object can outlive its
    // window.
    if (m_font.GetSafeHandle())
        m_font.DeleteObject();
}

BEGIN_MESSAGE_MAP(CWqdDialog, CDialog)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

BOOL CWqdDialog::OnInitDialog()
{
    const BOOL result = CDialog::OnInitDialog();
    wq::CGuiProfiler::GetInstance()->applyFont(this, m_font);
    return result;
}

void CWqdDialog::OnDestroy()
{
    CDialog::OnDestroy();
    if (m_font.GetSafeHandle())
        m_font.DeleteObject();
}

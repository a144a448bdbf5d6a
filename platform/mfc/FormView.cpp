/*
 * Fills a scrolling view with a dialog template's controls, moves data into them at the initial
 * update, and offers messages to the base view before the dialog keys.
 */
#include "platform/mfc/FormView.h"

BEGIN_MESSAGE_MAP(CFormView, CScrollView)
END_MESSAGE_MAP()

CFormView::CFormView(UINT templateId) : m_nIDHelp(templateId) {}

CFormView::CFormView(const WCHAR* templateName) : m_lpszTemplateName(templateName) {}

BOOL CFormView::Create(const WCHAR*, const WCHAR* windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id, void* context)
{
    const wq::mfc::DialogTemplate* t = wq::mfc::FindDialogTemplate(AfxGetResourceHandle(), m_nIDHelp, m_lpszTemplateName);
    if (!t)
        return FALSE;
    // a dialog's window: its background, its font, its keys
    if (!CView::Create(u"#32770", windowName, (style | WS_CHILD) & ~WS_BORDER, rect, parent, id, context))
        return FALSE;
    // CFrameWnd looks for this style on its panes before it lets Tab walk their controls.
    ModifyStyleEx(0, WS_EX_CONTROLPARENT);
    const SIZE size = wq::mfc::CreateDialogItems(this, *t);
    SetScrollSizes(MM_TEXT, size);
    return TRUE;
}

BOOL CFormView::UpdateData(BOOL save)
{
    return wq::mfc::ExchangeData(this, save, [this](CDataExchange* dx) { DoDataExchange(dx); });
}

void CFormView::OnInitialUpdate()
{
    // Controls receive their data before the base class does its own initial update.
    UpdateData(FALSE);
    CScrollView::OnInitialUpdate();
}

BOOL CFormView::PreTranslateMessage(MSG* msg)
{
    if (CScrollView::PreTranslateMessage(msg))
        return TRUE;
    // The window is checked after the base call, which may have destroyed it.
    return m_hWnd && msg ? PreTranslateInput(msg) : FALSE;
}

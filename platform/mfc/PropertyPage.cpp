/*
 * Gives a sheet's page its window, made from the page's template as a child control, and the
 * default answers to the sheet's calls. The sheet drives it: CreatePage at the first showing,
 * OnSetActive and OnKillActive around a switch, OnApply or OnReset at the end. Changes travel the
 * other way through SetModified, which has the sheet look again at which pages are changed.
 */
#include "platform/mfc/PropertyPage.h"

#include "platform/mfc/PropertySheet.h"
#include "platform/mfc/StringTable.h"

BEGIN_MESSAGE_MAP(CPropertyPage, CDialog)
END_MESSAGE_MAP()

CPropertyPage::CPropertyPage(UINT templateId, UINT captionId) : CDialog(templateId), m_captionId(captionId) {}

CPropertyPage::CPropertyPage(const WCHAR* templateName, UINT captionId) : CDialog(templateName), m_captionId(captionId) {}

BOOL CPropertyPage::CreatePage(CPropertySheet* sheet)
{
    const wq::mfc::DialogTemplate* t = FindTemplate(m_nIDHelp, m_lpszTemplateName);
    if (!t || !sheet || !sheet->m_hWnd || m_hWnd)
        return FALSE;
    // the page is a control of the sheet: no frame of its own, keys walk on through it
    wq::mfc::DialogTemplate child = *t;
    // WS_VISIBLE goes too: the sheet shows the page itself, once it is placed and OnSetActive has
    // agreed.
    child.style = (child.style & ~(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE | WS_BORDER)) | WS_CHILD | DS_CONTROL;
    m_sheet = sheet;
    m_pParentWnd = sheet;
    return CreateIndirect(child, sheet);
}

CString CPropertyPage::GetTabText() const
{
    if (m_captionId) {
        WCHAR text[256] = {};
        if (LoadStringW(AfxGetResourceHandle(), m_captionId, text, 256) > 0)
            return CString(text);
    }
    const wq::mfc::DialogTemplate* t = FindTemplate(m_nIDHelp, m_lpszTemplateName);
    return CString(t && t->caption ? t->caption : u"");
}

BOOL CPropertyPage::OnSetActive()
{
    // The exchange clears the flag, so a page shown again keeps what the user typed; RemovePage
    // sets it again.
    if (std::exchange(m_firstActive, false))
        UpdateData(FALSE);
    return TRUE;
}

BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }

BOOL CPropertyPage::OnApply()
{
    OnOK();
    SetModified(FALSE);
    return TRUE;
}

void CPropertyPage::OnReset() { OnCancel(); }

BOOL CPropertyPage::OnQueryCancel() { return TRUE; }

// a page does not end anything: the sheet does
void CPropertyPage::OnOK() {}
void CPropertyPage::OnCancel() {}

BOOL CPropertyPage::PreTranslateMessage(MSG* msg) { return m_sheet ? FALSE : CDialog::PreTranslateMessage(msg); }

void CPropertyPage::SetModified(BOOL changed)
{
    if (m_modified == changed)
        return;
    m_modified = changed;
    if (m_sheet)
        m_sheet->PageChanged();
}

void CPropertyPage::CancelToClose()
{
    if (!m_sheet || !m_sheet->m_hWnd)
        return;
    if (CWnd* cancel = m_sheet->GetDlgItem(IDCANCEL))
        cancel->SetWindowText(u"Close");
    // A sheet in wizard mode has no OK button, hence the null check.
    if (CWnd* ok = m_sheet->GetDlgItem(IDOK))
        ok->EnableWindow(FALSE);
}

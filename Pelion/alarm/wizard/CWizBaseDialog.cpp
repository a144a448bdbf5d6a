/*
 * Runs the step pages of a wizard and decides when the user may move between them. OnInitDialog
 * creates every page window and then shows the first. Next and Back ask the shown page for a
 * target, resolve it to a page, and go through SetActivePage, which can still be refused by
 * OnKillActive. The m_active flag on the pages is the only record of which one is shown, and
 * button states change after a successful move.
 */
#include "Pelion/alarm/wizard/CWizBaseDialog.h"

#include "Pelion/alarm/wizard/Resource.h"

#include <algorithm>

using namespace pelion::alarm::wizard::res;

BEGIN_MESSAGE_MAP(CWizBaseDialog, CWqdDialog)
    ON_BN_CLICKED(ID_WIZBACK, &CWizBaseDialog::OnWizardBack)
    ON_BN_CLICKED(ID_WIZNEXT, &CWizBaseDialog::OnWizardNext)
    ON_BN_CLICKED(ID_WIZFINISH, &CWizBaseDialog::OnWizardFinish)
    ON_BN_CLICKED(ID_WIZCANCEL, &CWizBaseDialog::OnWizardCancel)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CWizBaseDialog::CWizBaseDialog(UINT templateId, CWnd* parent) : CWqdDialog(templateId, parent)
{
    // Only capacity; more pages can still be added.
    m_pages.reserve(10);
}

// The id given here replaces the one from the page's constructor, and both CreatePage and
// FindPageByTemplate use it. The pointer is kept without ownership, so the page must outlive its
// use by the wizard.
void CWizBaseDialog::AddPage(CWizBasePage* page, UINT templateId)
{
    page->m_templateId = templateId;
    m_pages.push_back(page);
}

CWizBasePage* CWizBaseDialog::GetPageAt(int index) const
{
    // The range check lets callers step off either end: Back from page 0 asks for -1 and gets
    // null, which means no move.
    return index >= 0 && index < GetPageCount() ? m_pages[static_cast<size_t>(index)] : nullptr;
}

CWizBasePage* CWizBaseDialog::GetActivePage() const
{
    const auto found = std::find_if(m_pages.begin(), m_pages.end(), [](const CWizBasePage* p) { return p->m_active; });
    return found != m_pages.end() ? *found : nullptr;
}

CWizBasePage* CWizBaseDialog::FindPageByTemplate(UINT templateId) const
{
    const auto found = std::find_if(m_pages.begin(), m_pages.end(),
                                    [&](const CWizBasePage* p) { return p->m_templateId == templateId; });
    return found != m_pages.end() ? *found : nullptr;
}

int CWizBaseDialog::IndexOf(const CWizBasePage* page) const
{
    const auto found = std::find(m_pages.begin(), m_pages.end(), page);
    return found != m_pages.end() ? static_cast<int>(found - m_pages.begin()) : -1;
}

void CWizBaseDialog::EnableButton(int id, bool enable)
{
    if (CWnd* button = GetDlgItem(id))
        button->EnableWindow(enable ? TRUE : FALSE);
}

void CWizBaseDialog::EnableFinish(bool enable) { EnableButton(ID_WIZFINISH, enable); }

void CWizBaseDialog::EnableNext(bool enable) { EnableButton(ID_WIZNEXT, enable); }

bool CWizBaseDialog::CreatePage(CWizBasePage* page)
{
    if (page->m_created)
        return true;
    if (!page->Create(page->m_templateId, this))
        return false;
    // Set before the hook so OnCreatePage can use Wizard(); during Create itself, Wizard() is
    // still null on a first run.
    page->m_created = true;
    page->m_wizard = this;
    return page->OnCreatePage();
}

BOOL CWizBaseDialog::OnInitDialog()
{
    CWqdDialog::OnInitDialog();
    // Keyboard navigation goes into the pages.
    ModifyStyleEx(0, WS_EX_CONTROLPARENT);
    for (CWizBasePage* page : m_pages)
        if (!CreatePage(page))
            return FALSE;
    DeactivateActivePage();
    // Buttons are set before the first page is shown, so its OnSetActive can still change them.
    // With one page Finish is enabled and Next disabled; with four it is the reverse.
    EnableButton(ID_WIZBACK, false);
    EnableFinish(m_pages.size() <= 1);
    EnableNext(m_pages.size() > 1);
    if (!m_pages.empty())
        SetActivePage(m_pages.front());
    return TRUE;
}

bool CWizBaseDialog::DeactivateActivePage()
{
    CWizBasePage* shown = GetActivePage();
    if (shown == nullptr)
        return true;
    if (!shown->OnKillActive())
        return false;
    shown->ShowWindow(SW_HIDE);
    shown->m_active = false;
    return true;
}

bool CWizBaseDialog::SetActivePage(CWizBasePage* page)
{
    // The new page is created before the old one is asked to leave, so a failed creation leaves
    // the old page visible.
    if (page == nullptr || !CreatePage(page) || !DeactivateActivePage())
        return false;
    if (CWnd* frame = GetDlgItem(m_placeholder)) {
        CRect area;
        frame->GetWindowRect(&area);
        // Page windows are children of the wizard, so the screen rectangle is converted to its
        // client coordinates. A frame at (10, 10) puts the page at (11, 11), inside the border;
        // the page keeps its own size.
        ScreenToClient(&area);
        area.DeflateRect(1, 1);
        page->SetWindowPos(nullptr, area.left, area.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    page->EnableWindow(TRUE);
    page->ShowWindow(SW_SHOW);
    page->RedrawWindow();
    // The flag follows the hook, so during OnSetActive GetActivePage() returns null and the page's
    // IsActive() is false.
    page->OnSetActive();
    page->m_active = true;
    return true;
}

void CWizBaseDialog::OnWizardNext()
{
    CWizBasePage* shown = GetActivePage();
    if (shown == nullptr || !shown->ValidatePage(true))
        return;
    const int target = shown->OnWizardNext();
    if (target == -1)
        return;
    // Zero means the neighbour: from index 1 it picks index 2, and from the last page it yields
    // null and nothing moves. Other values are looked up as template ids.
    CWizBasePage* next = target == 0 ? GetPageAt(IndexOf(shown) + 1) : FindPageByTemplate(static_cast<UINT>(target));
    if (next == nullptr || !SetActivePage(next))
        return;
    if (next == GetLastPage()) {
        EnableNext(false);
        EnableFinish(true);
    }
    EnableButton(ID_WIZBACK, true);
}

void CWizBaseDialog::OnWizardBack()
{
    CWizBasePage* shown = GetActivePage();
    if (shown == nullptr)
        return;
    const int target = shown->OnWizardBack();
    if (target == -1)
        return;
    CWizBasePage* previous =
        target == 0 ? GetPageAt(IndexOf(shown) - 1) : FindPageByTemplate(static_cast<UINT>(target));
    if (previous == nullptr || !SetActivePage(previous))
        return;
    // Finish is disabled only on the first page; stepping from the last page to a middle one
    // leaves it as it was. Next is re-enabled after OnSetActive, overriding a page that disabled
    // it there.
    if (previous == GetPageAt(0)) {
        EnableButton(ID_WIZBACK, false);
        EnableFinish(false);
    }
    EnableNext(true);
}

void CWizBaseDialog::OnWizardFinish()
{
    CWizBasePage* shown = GetActivePage();
    if (shown != nullptr && !shown->OnKillActive())
        return;
    // The first refusal stops the loop, but earlier pages have already run their hook and will run
    // it again on the next Finish.
    for (CWizBasePage* page : m_pages)
        if (page->m_created && !page->OnWizardFinish())
            return;
    UpdateData(TRUE);
    // DoModal therefore returns ID_WIZFINISH on success, not IDOK.
    EndDialog(ID_WIZFINISH);
}

void CWizBaseDialog::OnWizardCancel() { OnCancel(); }

void CWizBaseDialog::OnCancel()
{
    for (CWizBasePage* page : m_pages)
        if (page->m_created && !page->OnQueryCancel())
            return;
    CWqdDialog::OnCancel();
}

void CWizBaseDialog::OnDestroy()
{
    // WM_DESTROY reaches the parent before its children, so pages still have their controls in
    // OnKillActive. After Finish the shown page gets that hook a second time, so it must tolerate
    // repetition.
    for (CWizBasePage* page : m_pages) {
        if (page->m_created && page->OnKillActive()) {
            page->DestroyWindow();
            page->m_created = false;
            page->m_active = false;
        }
    }
    CWqdDialog::OnDestroy();
}

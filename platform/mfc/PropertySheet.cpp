/*
 * Runs a set of pages behind one tab control: it builds a dialog template around the largest page,
 * then makes, switches, validates and applies the pages. Tab clicks, wizard buttons, keys and page
 * removal all switch through SetActivePage, which asks the old page to go and the new one to come
 * before m_active moves. m_active indexes m_pages and is -1 while no page is active; the tabs
 * stand in the order of m_pages. The sheet borrows its pages, and each points back to it until it
 * is removed or the sheet ends.
 */
#include "platform/mfc/PropertySheet.h"

#include "platform/mfc/StringTable.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CPropertySheet, CDialog)
END_MESSAGE_MAP()

namespace {

CString LoadCaption(UINT id)
{
    // The zeroed buffer makes the caption empty when the string cannot be loaded.
    WCHAR text[256] = {};
    LoadStringW(AfxGetResourceHandle(), id, text, 256);
    return CString(text);
}

// the sheet's layout in dialog units: margins, the tab header, the buttons
constexpr int kMargin = 7;
constexpr int kGap = 4;
constexpr int kButtonCx = 50;
constexpr int kButtonCy = 14;
constexpr int kTabFrameCx = 8;
constexpr int kTabFrameCy = 20;

} // namespace

CPropertySheet::CPropertySheet(UINT captionId, CWnd* parent, UINT selectPage) : CPropertySheet(LoadCaption(captionId).GetString(), parent, selectPage) {}

CPropertySheet::CPropertySheet(const WCHAR* caption, CWnd* parent, UINT selectPage) : m_caption(caption ? caption : u"")
{
    m_pParentWnd = parent;
    m_psh.nStartPage = selectPage;
}

CPropertySheet::~CPropertySheet()
{
    // the pages belong to the caller; they must not point back at a sheet that is gone
    if (m_hWnd)
        DestroyWindow();
    // Every page still listed is written to here, so a page must outlive the sheet or be removed
    // from it first.
    for (CPropertyPage* page : m_pages)
        page->m_sheet = nullptr;
}

void CPropertySheet::AddPage(CPropertyPage* page)
{
    if (!page || std::find(m_pages.begin(), m_pages.end(), page) != m_pages.end())
        return;
    m_pages.push_back(page);
    page->m_sheet = this;
    // Pages added before the sheet opens get their tabs in OnInitDialog; later ones are appended,
    // the third page as tab 2.
    if (m_tab.m_hWnd)
        m_tab.InsertItem(GetPageCount() - 1, page->GetTabText());
}

void CPropertySheet::RemovePage(CPropertyPage* page) { RemovePage(GetPageIndex(page)); }

void CPropertySheet::RemovePage(int index)
{
    if (index < 0 || index >= GetPageCount())
        return;
    CPropertyPage* page = m_pages[static_cast<size_t>(index)];
    // A neighbour takes over first: the page before, or page 1 when page 0 goes. This asks the
    // leaving page's OnKillActive; if the switch fails the page is removed all the same and
    // m_active ends as -1.
    if (index == m_active && GetPageCount() > 1)
        SetActivePage(index == 0 ? 1 : index - 1);
    if (page->m_hWnd)
        page->DestroyWindow();
    page->m_sheet = nullptr;
    // If the page is added again its window is made anew, and the new controls need the data
    // loaded once more.
    page->m_firstActive = true;
    m_pages.erase(m_pages.begin() + index);
    if (m_tab.m_hWnd)
        m_tab.SendMessage(TCM_DELETEITEM, static_cast<WPARAM>(index));
    // Pages behind the removed one move down by one. Removing active page 0 of three first
    // activates page 1, which then becomes index 0 here.
    if (m_active == index)
        m_active = -1;
    else if (m_active > index)
        --m_active;
    if (m_tab.m_hWnd && m_active >= 0)
        m_tab.SetCurSel(m_active);
}

CPropertyPage* CPropertySheet::GetPage(int index) const
{
    return index >= 0 && index < GetPageCount() ? m_pages[static_cast<size_t>(index)] : nullptr;
}

int CPropertySheet::GetPageIndex(CPropertyPage* page) const
{
    const auto it = std::find(m_pages.begin(), m_pages.end(), page);
    return it == m_pages.end() ? -1 : static_cast<int>(it - m_pages.begin());
}

CPropertyPage* CPropertySheet::GetActivePage() const { return GetPage(m_active); }

BOOL CPropertySheet::SetActivePage(CPropertyPage* page) { return SetActivePage(GetPageIndex(page)); }

CRect CPropertySheet::PageArea() const
{
    CRect area;
    if (!m_tab.m_hWnd)
        return area;
    m_tab.GetWindowRect(&area);
    ScreenToClient(&area);
    // With FALSE the message turns the tab control's outer rectangle into the area left for a page
    // below the tab header.
    m_tab.SendMessage(TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(static_cast<RECT*>(&area)));
    return area;
}

BOOL CPropertySheet::SetActivePage(int index)
{
    CPropertyPage* next = GetPage(index);
    if (!next)
        return FALSE;
    // Without a window no page is asked anything: the index is only kept as the start page for
    // OnInitDialog.
    if (!m_hWnd) {
        m_psh.nStartPage = static_cast<UINT>(index);
        return TRUE;
    }
    if (index == m_active)
        return TRUE;
    CPropertyPage* current = GetActivePage();
    // The old page validates before anything else happens, so a refusal leaves the sheet as it
    // was.
    if (current && current->m_hWnd && !current->OnKillActive())
        return FALSE;
    if (!next->m_hWnd) {
        if (!next->CreatePage(this))
            return FALSE;
        // the page's controls come after the tabs in the Tab order, before the buttons
        ::SetWindowPos(next->m_hWnd, m_tab.m_hWnd, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    }
    next->MoveWindow(PageArea());
    // The old page has agreed to go but is still visible, since hiding waits for this answer. If
    // the new page refuses, the old one is told that it is active again.
    if (!next->OnSetActive()) {
        if (current && current->m_hWnd)
            current->OnSetActive();
        return FALSE;
    }
    if (current && current->m_hWnd)
        current->ShowWindow(SW_HIDE);
    next->ShowWindow(SW_SHOW);
    // Set before the tab selection, so that a nested call for the same index returns at once.
    m_active = index;
    m_tab.SetCurSel(index);
    return TRUE;
}

void CPropertySheet::SetTitle(const WCHAR* title)
{
    m_caption = title ? title : u"";
    if (m_hWnd)
        SetWindowText(m_caption);
}

// Lays the sheet out from its pages' templates. DoModal and Create call it at each opening, so the
// pages, caption and mode must be set by then to count.
void CPropertySheet::BuildTemplate()
{
    using namespace wq::mfc;
    int cx = 0;
    int cy = 0;
    DialogTemplate t;
    bool fontTaken = false;
    for (CPropertyPage* page : m_pages) {
        const DialogTemplate* p = page->PageTemplate();
        if (!p)
            continue;
        cx = std::max(cx, p->cx);
        cy = std::max(cy, p->cy);
        // the sheet measures in the pages' dialog units
        if (!std::exchange(fontTaken, true)) {
            t.fontFace = p->fontFace;
            t.pointSize = p->pointSize;
        }
    }
    // Used when no page has a template with a size.
    if (cx == 0 || cy == 0) {
        cx = 212;
        cy = 114;
    }
    // With the default 212 by 114 the tab control is 220 by 134, the buttons start at 7 + 134 + 7
    // = 148, and the sheet measures 234 by 169.
    const int tabCx = cx + kTabFrameCx;
    const int tabCy = cy + kTabFrameCy;
    const int buttonsY = kMargin + tabCy + kMargin;
    t.caption = m_caption.GetString();
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    t.cx = tabCx + 2 * kMargin;
    t.cy = buttonsY + kButtonCy + kMargin;
    t.items.push_back(Control(u"", static_cast<int>(AFX_IDC_TAB_CONTROL), u"SysTabControl32", WS_TABSTOP, kMargin, kMargin, tabCx, tabCy));
    // the buttons from the right edge leftwards
    int x = t.cx - kMargin - kButtonCx;
    // Each call places one button and steps 54 units left: at the default size x is 177, then 123,
    // then 69.
    const auto button = [&](const WCHAR* text, int id, DWORD style) {
        t.items.push_back(PushButton(text, id, x, buttonsY, kButtonCx, kButtonCy, WS_TABSTOP | style));
        x -= kButtonCx + kGap;
    };
    if (IsWizard()) {
        button(u"Cancel", IDCANCEL, 0);
        button(m_finishText.IsEmpty() ? u"Finish" : m_finishText.GetString(), static_cast<int>(ID_WIZFINISH), 0);
        // Finish starts hidden; SetWizardButtons swaps it with Next.
        t.items.back().notStyle = WS_VISIBLE;
        x += kButtonCx + kGap; // Finish stands in Next's place when it shows
        button(u"&Next >", static_cast<int>(ID_WIZNEXT), BS_DEFPUSHBUTTON);
        button(u"< &Back", static_cast<int>(ID_WIZBACK), 0);
    } else {
        if (!(m_psh.dwFlags & PSH_NOAPPLYNOW))
            button(u"&Apply", static_cast<int>(ID_APPLY_NOW), WS_DISABLED);
        button(u"Cancel", IDCANCEL, 0);
        button(u"OK", IDOK, BS_DEFPUSHBUTTON);
    }
    // the template lists the buttons left to right, the order Tab walks them
    std::reverse(t.items.begin() + 1, t.items.end());
    m_template = std::move(t);
}

INT_PTR CPropertySheet::DoModal()
{
    if (m_hWnd)
        return -1;
    BuildTemplate();
    m_lpDialogTemplate = &m_template;
    return CDialog::DoModal();
}

// Both style arguments are ignored: the style comes from the built template, with WS_VISIBLE
// added.
BOOL CPropertySheet::Create(CWnd* parent, DWORD, DWORD)
{
    if (m_hWnd)
        return FALSE;
    BuildTemplate();
    m_template.style |= WS_VISIBLE;
    return CreateIndirect(m_template, parent ? parent : m_pParentWnd);
}

BOOL CPropertySheet::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_tab.SubclassDlgItem(AFX_IDC_TAB_CONTROL, this);
    // The tabs go in before a page is activated, because the page area is measured below their
    // header.
    for (int i = 0; i < GetPageCount(); ++i)
        m_tab.InsertItem(i, m_pages[static_cast<size_t>(i)]->GetTabText());
    // A sheet opened a second time would otherwise take its start page for one already shown, and
    // SetActivePage would return early.
    m_active = -1;
    // A start page of 5 with three pages becomes 2. With no pages the upper bound is held at 0,
    // and no page is activated.
    const int start = std::clamp(static_cast<int>(m_psh.nStartPage), 0, std::max(0, GetPageCount() - 1));
    if (GetPageCount() > 0)
        SetActivePage(start);
    if (IsWizard())
        SetWizardButtons(PSWIZB_NEXT | (start > 0 ? PSWIZB_BACK : 0));
    // the focus starts on the active page's first control
    if (CPropertyPage* page = GetActivePage(); page && page->m_hWnd)
        if (CWnd* first = page->GetNextDlgTabItem(nullptr); first && first->m_hWnd) {
            GotoDlgCtrl(first);
            // FALSE tells the dialog manager that the focus is already set.
            return FALSE;
        }
    return TRUE;
}

// The active page hands over its data through OnKillActive before any page applies. Pages never
// shown have no window and are skipped. The first refusal stops the run, and pages before it stay
// applied.
bool CPropertySheet::Apply()
{
    CPropertyPage* active = GetActivePage();
    if (active && active->m_hWnd && !active->OnKillActive())
        return false;
    for (int i = 0; i < GetPageCount(); ++i) {
        CPropertyPage* page = m_pages[static_cast<size_t>(i)];
        if (page->m_hWnd && !page->OnApply()) {
            SetActivePage(i);
            return false;
        }
    }
    PageChanged();
    return true;
}

void CPropertySheet::PageChanged()
{
    if (!m_hWnd)
        return;
    const bool any = std::any_of(m_pages.begin(), m_pages.end(), [](CPropertyPage* p) { return p->IsModified(); });
    // The button is absent in wizard mode and with PSH_NOAPPLYNOW.
    if (CWnd* apply = GetDlgItem(static_cast<int>(ID_APPLY_NOW)))
        apply->EnableWindow(any);
}

void CPropertySheet::OnOK()
{
    if (Apply())
        EndDialog(IDOK);
}

void CPropertySheet::OnCancel()
{
    // Two passes: every made page must agree before the first is reset, so a refusal leaves all of
    // them untouched.
    for (CPropertyPage* page : m_pages)
        if (page->m_hWnd && !page->OnQueryCancel())
            return;
    for (CPropertyPage* page : m_pages)
        if (page->m_hWnd)
            page->OnReset();
    EndDialog(IDCANCEL);
}

BOOL CPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    CPropertyPage* page = GetActivePage();
    switch (id) {
    case ID_APPLY_NOW: Apply(); return TRUE;
    case ID_WIZBACK:
    case ID_WIZNEXT: {
        const bool back = id == ID_WIZBACK;
        const LRESULT go = page ? (back ? page->OnWizardBack() : page->OnWizardNext()) : 0;
        // Only -1 has a meaning here; any other answer moves one page on or back.
        if (go == -1)
            return TRUE; // the page keeps the user here
        const int target = m_active + (back ? -1 : 1);
        // With three pages, Next from page 1 gives target 2, so Back and Finish show; Back from
        // page 1 gives target 0, with Next alone enabled. This runs after the page's OnSetActive
        // and replaces button states set there.
        if (target >= 0 && target < GetPageCount() && SetActivePage(target))
            SetWizardButtons((target > 0 ? PSWIZB_BACK : 0) | (target + 1 < GetPageCount() ? PSWIZB_NEXT : PSWIZB_FINISH));
        return TRUE;
    }
    case ID_WIZFINISH:
        // Neither OnKillActive nor OnApply is called on this path; OnWizardFinish is the page's
        // one say before the sheet ends.
        if (!page || page->OnWizardFinish())
            EndDialog(static_cast<int>(ID_WIZFINISH));
        return TRUE;
    default: return CDialog::OnCommand(wParam, lParam);
    }
}

BOOL CPropertySheet::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->idFrom == AFX_IDC_TAB_CONTROL && header->code == TCN_SELCHANGE) {
        // a page that refuses to go keeps its tab selected
        if (!SetActivePage(m_tab.GetCurSel()))
            m_tab.SetCurSel(m_active);
        if (result)
            *result = 0;
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, result);
}

BOOL CPropertySheet::PressButton(int button)
{
    UINT id = 0;
    switch (button) {
    case PSBTN_BACK: id = ID_WIZBACK; break;
    case PSBTN_NEXT: id = ID_WIZNEXT; break;
    case PSBTN_FINISH: id = ID_WIZFINISH; break;
    case PSBTN_OK: id = IDOK; break;
    case PSBTN_APPLYNOW: id = ID_APPLY_NOW; break;
    case PSBTN_CANCEL: id = IDCANCEL; break;
    default: return FALSE;
    }
    CWnd* control = GetDlgItem(static_cast<int>(id));
    if (!control || !control->IsWindowEnabled())
        return FALSE;
    // Sent, not posted, so the handler has run on return. TRUE means the button was pressed, not
    // that a page agreed.
    SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), reinterpret_cast<LPARAM>(control->m_hWnd));
    return TRUE;
}

void CPropertySheet::SetWizardButtons(DWORD flags)
{
    // Flags given before the window exists are dropped, not kept for later.
    if (!m_hWnd)
        return;
    CWnd* back = GetDlgItem(static_cast<int>(ID_WIZBACK));
    CWnd* next = GetDlgItem(static_cast<int>(ID_WIZNEXT));
    CWnd* finish = GetDlgItem(static_cast<int>(ID_WIZFINISH));
    if (back)
        back->EnableWindow((flags & PSWIZB_BACK) != 0);
    // Finish and Next share one place, so exactly one shows. PSWIZB_DISABLEDFINISH alone shows
    // Finish greyed, with Back greyed too.
    const bool finishing = (flags & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH)) != 0;
    if (next) {
        next->ShowWindow(finishing ? SW_HIDE : SW_SHOW);
        next->EnableWindow((flags & PSWIZB_NEXT) != 0);
    }
    if (finish) {
        finish->ShowWindow(finishing ? SW_SHOW : SW_HIDE);
        finish->EnableWindow((flags & PSWIZB_FINISH) != 0);
    }
    // Enter follows whichever of the two is visible.
    SetDefID(finishing ? ID_WIZFINISH : ID_WIZNEXT);
}

void CPropertySheet::SetFinishText(const WCHAR* text)
{
    // Kept for BuildTemplate, which falls back to "Finish" when it is empty; an open sheet is
    // relabelled at once.
    m_finishText = text ? text : u"";
    if (CWnd* finish = m_hWnd ? GetDlgItem(static_cast<int>(ID_WIZFINISH)) : nullptr)
        finish->SetWindowText(m_finishText);
}

BOOL CPropertySheet::PreTranslateMessage(MSG* msg)
{
    if (msg && msg->message == WM_KEYDOWN && GetKeyState(VK_CONTROL) < 0 && GetPageCount() > 1) {
        const bool tab = msg->wParam == VK_TAB;
        const bool forward = (tab && GetKeyState(VK_SHIFT) >= 0) || msg->wParam == VK_NEXT;
        const bool backward = (tab && GetKeyState(VK_SHIFT) < 0) || msg->wParam == VK_PRIOR;
        if (forward || backward) {
            const int n = GetPageCount();
            // Adding n - 1 steps back without going negative: with three pages, back from 0 gives
            // 2 and forward from 2 gives 0. The key is consumed even if a page refuses.
            SetActivePage((m_active + (forward ? 1 : n - 1)) % n);
            return TRUE;
        }
    }
    return CDialog::PreTranslateMessage(msg);
}

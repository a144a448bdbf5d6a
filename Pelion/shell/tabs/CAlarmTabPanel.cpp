#include "Pelion/shell/tabs/CAlarmTabPanel.h"

#include "Pelion/shell/tabs/CTabToolBar.h"
#include "TarselKernel/elements/EleXml.h"
#include "platform/toolkit/tab/CXTPTabControl.h"

#include <algorithm>

namespace {
using pelion::shell::SearchForm;
using pelion::shell::SearchFormMaker;

SearchFormMaker& Maker()
{
    static SearchFormMaker maker;
    return maker;
}
} // namespace

namespace pelion::shell {
void SetSearchFormMaker(SearchFormMaker maker) { Maker() = std::move(maker); }
const SearchFormMaker& GetSearchFormMaker() { return Maker(); }
} // namespace pelion::shell

BEGIN_MESSAGE_MAP(CAlarmTabPanel, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

CAlarmTabPanel::CAlarmTabPanel() : m_bar(std::make_unique<CTabToolBar>()) {}

CAlarmTabPanel::~CAlarmTabPanel()
{
    if (m_content != nullptr) {
        if (m_content->GetSafeHwnd() != nullptr)
            m_content->DestroyWindow();
        delete m_content;
    }
    if (m_bar->GetSafeHwnd() != nullptr)
        m_bar->DestroyWindow();
}

bool CAlarmTabPanel::CreateInTab(CXTPTabControl& strip, SearchForm kind, const std::shared_ptr<CConfirmChecker>& checker,
                                 const WCHAR* captionKey)
{
    m_kind = kind;
    m_checker = checker;
    if (!Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), &strip, 0))
        return false;
    MakeForm(Maker());
    return Place(strip, captionKey);
}

bool CAlarmTabPanel::CreateInTabForLater(CXTPTabControl& strip, SearchForm kind,
                                         const std::shared_ptr<CConfirmChecker>& checker, const WCHAR* captionKey)
{
    if (!Maker())
        return CreateInTab(strip, kind, checker, captionKey);
    m_kind = kind;
    m_checker = checker;
    if (!Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), &strip, 0))
        return false;
    m_waiting = Maker();
    return Place(strip, captionKey);
}

bool CAlarmTabPanel::Place(CXTPTabControl& strip, const WCHAR* captionKey)
{
    strip.InsertItem(strip.GetItemCount(), wq::ele::Tr(captionKey), GetSafeHwnd());
    return true;
}

void CAlarmTabPanel::MakeForm(const SearchFormMaker& maker)
{
    pelion::shell::SearchFormWindow made;
    if (maker)
        made = maker(m_kind, *this, m_checker);
    if (made.form != nullptr) {
        SetContent(made.form);
        m_refresh = std::move(made.refreshForShowing);
    } else {
        m_bar->CreateSearchButtons(nullptr, m_kind == SearchForm::kMissingObject || m_kind == SearchForm::kForeignObject);
    }
}

bool CAlarmTabPanel::MakeWaitingForm()
{
    if (!m_waiting || GetSafeHwnd() == nullptr)
        return false;
    const SearchFormMaker maker = std::move(m_waiting);
    m_waiting = nullptr;
    MakeForm(maker);
    return true;
}

void CAlarmTabPanel::RefreshForShowing()
{
    if (m_refresh)
        m_refresh();
    if (m_bar->GetSafeHwnd() != nullptr)
        m_bar->Click(CTabToolBar::kReset);
}

void CAlarmTabPanel::SetContent(CWnd* content)
{
    m_content = content;
    // Tab reaches the form before the buttons below it.
    if (m_content != nullptr && m_content->GetSafeHwnd() != nullptr && m_bar->GetSafeHwnd() != nullptr)
        m_bar->SetWindowPos(m_content, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    CRect client;
    GetClientRect(&client);
    if (m_content != nullptr && m_content->GetSafeHwnd() != nullptr)
        m_content->MoveWindow(0, 0, client.Width(), std::max(0, client.Height() - kBarHeight));
}

int CAlarmTabPanel::OnCreate(LPCREATESTRUCT cs)
{
    if (CWnd::OnCreate(cs) == -1)
        return -1;
    return m_bar->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, 0) ? 0 : -1;
}

void CAlarmTabPanel::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    if (m_bar->GetSafeHwnd() != nullptr) {
        m_bar->MoveWindow(0, cy - kBarHeight, cx, kBarHeight, FALSE);
        m_bar->Invalidate(FALSE);
    }
    if (m_content != nullptr && m_content->GetSafeHwnd() != nullptr)
        m_content->MoveWindow(0, 0, cx, std::max(0, cy - kBarHeight));
}

void CAlarmTabPanel::OnShowWindow(BOOL show, UINT status)
{
    CWnd::OnShowWindow(show, status);
    // The page picked for the first time: its form as the view's last showing left the others.
    if (show && MakeWaitingForm())
        RefreshForShowing();
    if (m_content != nullptr && m_content->GetSafeHwnd() != nullptr)
        m_content->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

#include "Pelion/alarm/view/CAlarmView.h"

#include "Pelion/alarm/list/CAlarmList.h"
#include "Pelion/alarm/pattern/CAlarmPattern.h"
#include "Pelion/alarm/view/CAlarmSplitterWnd.h"
#include "Pelion/common/dialogs/SkinAutoApplyScope.h"

IMPLEMENT_DYNCREATE(CAlarmView, CView)

BEGIN_MESSAGE_MAP(CAlarmView, CView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_SHOWWINDOW()
    ON_WM_TIMER()
    ON_WM_SETFOCUS()
END_MESSAGE_MAP()

CAlarmView::CAlarmView() : m_splitter(std::make_unique<CAlarmSplitterWnd>()) {}

CAlarmView::~CAlarmView()
{
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

int CAlarmView::OnCreate(LPCREATESTRUCT cs)
{
    if (CView::OnCreate(cs) == -1)
        return -1;
    pelion::RemoveSkinFromWindow(this);
    if (!m_splitter->CreateStatic(this, 2, 1, WS_CHILD | WS_VISIBLE, kSplitterId))
        return -1;
    // The panes are made here rather than by class, so that they use this view's controller
    // from their first message on.
    auto* pattern = new CAlarmPattern;
    pattern->SetKernel(m_kernel);
    if (!pattern->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 730), m_splitter.get(),
                         static_cast<UINT>(m_splitter->IdFromRowCol(0, 0)))) {
        delete pattern;
        return -1;
    }
    m_pattern = pattern;
    auto* list = new CAlarmList;
    list->SetKernel(m_kernel);
    // The view takes its tree out of the skin once the panes are up: the list is not to be
    // given the look in between.
    list->KeepOutOfSkin();
    if (!list->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 300), m_splitter.get(),
                      static_cast<UINT>(m_splitter->IdFromRowCol(1, 0)))) {
        delete list;
        return -1;
    }
    m_list = list;
    m_splitter->SetRowInfo(0, 730, 0);
    m_splitter->SetRowInfo(1, 300, 0);
    m_splitter->SetColumnInfo(0, 800, 0);
    m_list->SetAlarmPattern(0, m_pattern);
    return 0;
}

void CAlarmView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    if (!m_initialised) {
        m_initialised = true;
        m_pattern->OnInitialUpdate();
        m_list->OnInitialUpdate();
    }
    CRect client;
    GetClientRect(&client);
    m_splitter->MoveWindow(&client);
    m_splitter->ShowWindow(SW_SHOW);
    m_splitter->RecalcLayout();
    pelion::RemoveSkinFromWindow(this);
}

void CAlarmView::FocusNewestActive()
{
    if (m_list != nullptr)
        m_list->FocusNewestActive();
}

void CAlarmView::OnSize(UINT type, int cx, int cy)
{
    CView::OnSize(type, cx, cy);
    if (m_splitter->GetSafeHwnd() != nullptr && m_splitter->IsWindowVisible())
        m_splitter->MoveWindow(0, 0, cx, cy);
}

void CAlarmView::OnShowWindow(BOOL show, UINT status)
{
    CView::OnShowWindow(show, status);
    if (m_pattern == nullptr)
        return;
    if (show) {
        SetTimer(kShowTimer, kShowMs);
        m_pattern->ShowWindow(SW_SHOW);
    } else {
        // Hiding the pattern makes it keep its state and stop its video.
        m_pattern->ShowWindow(SW_HIDE);
    }
}

void CAlarmView::OnTimer(UINT_PTR id)
{
    if (id != kShowTimer) {
        CView::OnTimer(id);
        return;
    }
    KillTimer(kShowTimer);
    // The pattern is rebuilt for the row still selected after the page comes back.
    if (m_list != nullptr)
        m_list->RestartPatternTimerIfSelected();
}

void CAlarmView::OnSetFocus(CWnd* oldWnd)
{
    CView::OnSetFocus(oldWnd);
    if (m_list != nullptr)
        m_list->BringDialogsToTop();
}

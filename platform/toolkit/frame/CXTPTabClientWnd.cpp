/*
 * Keeps a Qt tab bar, hosted in a child window of the frame, in step with the frame's MDI
 * children. Attach makes the window and the bar and registers the strip with the frame; Refresh
 * then copies titles, order and the active child from the frame, while a tab click goes the other
 * way through MDIActivate. Tab i and children[i] stand for the same child, so Refresh renews both
 * together. When a Refresh changes the strip's height, the frame is asked to lay itself out again.
 */
#include "platform/toolkit/frame/CXTPTabClientWnd.h"

#include "platform/mfc/MDIChildWnd.h"
#include "platform/toolkit/frame/CXTPMDIFrameWnd.h"
#include "platform/toolkit/impl/QtSupport.h"

#include <QPointer>
#include <QTabBar>

#include <vector>

using namespace wq::toolkit::detail;

struct CXTPTabClientWnd::Impl {
    CXTPMDIFrameWnd* frame = nullptr;
    QPointer<QTabBar> bar;
    std::vector<HWND> children; //< the child of each tab
};

CXTPTabClientWnd::CXTPTabClientWnd() : m_impl(std::make_unique<Impl>()) {}

CXTPTabClientWnd::~CXTPTabClientWnd() { Detach(); }

BOOL CXTPTabClientWnd::Attach(CXTPMDIFrameWnd* frame, BOOL)
{
    if (!frame || !frame->m_hWnd || frame->m_tabClient || m_impl->frame)
        return FALSE;
    // Created hidden and without size; PlaceStrip sizes and shows it.
    if (!CreateEx(0, u"XTPTabClient", u"", WS_CHILD, CRect(0, 0, 0, 0), frame, 0))
        return FALSE;
    auto* bar = new QTabBar;
    bar->setDocumentMode(true);
    bar->setExpanding(false);
    bar->setElideMode(Qt::ElideRight);
    bar->setUsesScrollButtons(true);
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    if (::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
        bar->setFont(ToQFont(metrics.lfMessageFont));
    HostWidget(m_hWnd, bar);
    m_impl->bar = bar;
    // Both links are set before Refresh: it returns early without m_impl->frame, and the layout it
    // may ask for runs with the strip already registered.
    m_impl->frame = frame;
    frame->m_tabClient = this;
    // a click on a tab (the current one too) activates its child
    QObject::connect(bar, &QTabBar::tabBarClicked, bar, [this](int index) {
        // Qt reports index -1 for a click beside the tabs.
        if (index >= 0 && static_cast<size_t>(index) < m_impl->children.size() && m_impl->frame)
            m_impl->frame->MDIActivate(CWnd::FromHandle(m_impl->children[static_cast<size_t>(index)]));
    });
    Refresh();
    return TRUE;
}

void CXTPTabClientWnd::Detach()
{
    // The link is cut first, so a click or a Refresh arriving while the window is destroyed finds
    // no frame and does nothing. The layout comes last, when the frame no longer points here.
    CXTPMDIFrameWnd* frame = std::exchange(m_impl->frame, nullptr);
    if (frame && frame->m_tabClient == this)
        frame->m_tabClient = nullptr;
    m_impl->children.clear();
    if (m_hWnd)
        DestroyWindow();
    if (frame && frame->m_hWnd)
        frame->RecalcLayout();
}

void CXTPTabClientWnd::Refresh()
{
    QTabBar* bar = m_impl->bar;
    CXTPMDIFrameWnd* frame = m_impl->frame;
    if (!bar || !frame || !frame->m_hWnd)
        return;
    const int heightBefore = GetStripHeight();
    const std::vector<CMDIChildWnd*> children = frame->GetMDIChildren();
    const CMDIChildWnd* active = frame->MDIGetActive();
    // Adding, removing and selecting tabs would emit the bar's signals; they stay blocked until
    // this method returns.
    const QSignalBlocker quiet(bar);
    m_impl->children.clear();
    int current = -1;
    for (size_t i = 0; i < children.size(); ++i) {
        CString title;
        children[i]->GetWindowText(title);
        const int index = static_cast<int>(i);
        // Tabs are reused by position. With 3 tabs and 2 children, tabs 0 and 1 get new texts and
        // the loop below drops tab 2.
        if (index < bar->count())
            bar->setTabText(index, ToQString(title));
        else
            bar->addTab(ToQString(title));
        m_impl->children.push_back(children[i]->m_hWnd);
        if (children[i] == active)
            current = index;
    }
    while (bar->count() > static_cast<int>(children.size()))
        bar->removeTab(bar->count() - 1);
    if (current >= 0)
        bar->setCurrentIndex(current);
    // The height goes from 0 to the bar's own with the first tab and back to 0 with the last.
    if (GetStripHeight() != heightBefore)
        frame->RecalcLayout();
}

int CXTPTabClientWnd::GetItemCount() const { return m_impl->bar ? m_impl->bar->count() : 0; }

CString CXTPTabClientWnd::GetItemCaption(int index) const
{
    if (!m_impl->bar || index < 0 || index >= m_impl->bar->count())
        return CString();
    return FromQString(m_impl->bar->tabText(index));
}

int CXTPTabClientWnd::GetCurSel() const { return m_impl->bar ? m_impl->bar->currentIndex() : -1; }

int CXTPTabClientWnd::GetStripHeight() const
{
    return m_impl->bar && m_impl->bar->count() > 0 ? m_impl->bar->sizeHint().height() : 0;
}

void CXTPTabClientWnd::PlaceStrip(const CRect& area)
{
    if (!m_hWnd)
        return;
    const int height = GetStripHeight();
    if (height == 0) {
        ShowWindow(SW_HIDE);
        return;
    }
    MoveWindow(area.left, area.top, area.Width(), height);
    // SW_SHOWNA shows the strip without activating it, so a layout does not take the activation
    // from a child.
    ShowWindow(SW_SHOWNA);
}

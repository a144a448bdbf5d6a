/*
 * Creates and owns the panes of one frame and places their docks in the QMainWindow of the frame's
 * FrameSite. InstallDockingPanes must succeed before CreatePane, which finds the site through
 * m_site. A visible pane without a window is reported to the frame by NotifyShow, at once from
 * ShowPane and SetLayout, or from the event loop after CreatePane; the frame may attach a window
 * during that message. Layouts are QMainWindow state bytes passed through CXTPDockingPaneLayout.
 */
#include "platform/toolkit/frame/CXTPDockingPaneManager.h"

#include "platform/mfc/QtBridge.h"
#include "platform/mfc/Resource.h"
#include "platform/toolkit/frame/CXTPDockingPaneLayout.h"
#include "platform/toolkit/impl/FrameSite.h"
#include "platform/toolkit/impl/PaneDock.h"

#include <QCoreApplication>
#include <QIcon>
#include <QPixmap>
#include <QTimer>

using wq::toolkit::detail::FrameSite;

namespace {

Qt::DockWidgetArea AreaOf(XTPDockingPaneDirection direction)
{
    switch (direction) {
    case xtpPaneDockRight: return Qt::RightDockWidgetArea;
    case xtpPaneDockTop: return Qt::TopDockWidgetArea;
    case xtpPaneDockBottom: return Qt::BottomDockWidgetArea;
    default: return Qt::LeftDockWidgetArea;
    }
}

// True for the edges where a pane's width, not its height, is the size that matters.
bool Across(XTPDockingPaneDirection direction)
{
    return direction == xtpPaneDockLeft || direction == xtpPaneDockRight;
}

} // namespace

CXTPDockingPaneManager::CXTPDockingPaneManager() = default;

CXTPDockingPaneManager::~CXTPDockingPaneManager()
{
    *m_alive = false;
}

BOOL CXTPDockingPaneManager::InstallDockingPanes(CWnd* site, BOOL)
{
    if (!site || !site->m_hWnd || !FrameSite::Of(site->m_hWnd))
        return FALSE;
    m_site = site;
    return TRUE;
}

CXTPDockingPane* CXTPDockingPaneManager::CreatePane(UINT id, const RECT& rect, XTPDockingPaneDirection direction,
    CXTPDockingPane* neighbour)
{
    // The rectangle, direction and neighbour are ignored for an identifier in use; the existing
    // pane is neither moved nor shown.
    if (CXTPDockingPane* existing = FindPane(id))
        return existing;
    FrameSite* site = m_site ? FrameSite::Find(m_site->m_hWnd) : nullptr;
    if (!site)
        return nullptr;
    QMainWindow* main = site->Main();
    auto pane = std::unique_ptr<CXTPDockingPane>(new CXTPDockingPane(this, id));
    CXTPDockingPane* raw = pane.get();
    // The callback holds the bare pointer, which stays good when the unique_ptr moves into m_panes
    // and when that vector grows, as the pane itself does not move.
    pane->m_dock->Make(main, id, [raw] { raw->Follow(); });
    QDockWidget* dock = pane->m_dock->dock;
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    // The clamp to 1 gives an empty or inverted rectangle a positive size, which resizeDocks needs
    // below.
    pane->m_dock->SetPreferredSize(QSize(std::max(1, width), std::max(1, height)));
    if (neighbour && neighbour->m_dock->dock) {
        // Beside the neighbour: split its place, the new pane on the side asked for. The two
        // share the place by their sizes along the split (a pane of 50 below one of 120 takes
        // 50 of every 170 pixels), as the panes of one splitter do whatever the frame's size.
        QDockWidget* other = neighbour->m_dock->dock;
        const Qt::Orientation split = Across(direction) ? Qt::Horizontal : Qt::Vertical;
        main->addDockWidget(main->dockWidgetArea(other), dock);
        // splitDockWidget puts its first dock left or above and its second right or below, so the
        // argument order decides the side. For xtpPaneDockTop the new dock goes first with a
        // vertical split, and the neighbour ends up under it.
        if (direction == xtpPaneDockRight || direction == xtpPaneDockBottom)
            main->splitDockWidget(other, dock, split);
        else
            main->splitDockWidget(dock, other, split);
        const QSize otherSize = neighbour->m_dock->content ? neighbour->m_dock->content->sizeHint() : QSize(1, 1);
        const int share = std::max(1, split == Qt::Horizontal ? width : height);
        const int otherShare = std::max(1, split == Qt::Horizontal ? otherSize.width() : otherSize.height());
        main->resizeDocks({other, dock}, {otherShare, share}, split);
    } else {
        // The orientation makes a further pane on the same edge a new strip beside the earlier
        // ones: a second left pane becomes another column instead of sharing the first one's
        // height.
        main->addDockWidget(AreaOf(direction), dock, Across(direction) ? Qt::Horizontal : Qt::Vertical);
        if (Across(direction))
            main->resizeDocks({dock}, {std::max(1, width)}, Qt::Horizontal);
        else
            main->resizeDocks({dock}, {std::max(1, height)}, Qt::Vertical);
    }
    dock->show();
    m_panes.push_back(std::move(pane));
    QueueShowNotifications();
    return raw;
}

CXTPDockingPane* CXTPDockingPaneManager::FindPane(UINT id) const
{
    for (const auto& p : m_panes)
        if (p->GetID() == id)
            return p.get();
    return nullptr;
}

CXTPDockingPane* CXTPDockingPaneManager::GetPaneAt(int index) const
{
    if (index < 0 || index >= GetPaneCount())
        return nullptr;
    return m_panes[static_cast<size_t>(index)].get();
}

void CXTPDockingPaneManager::ShowPane(UINT id)
{
    ShowPane(FindPane(id));
}

void CXTPDockingPaneManager::ShowPane(CXTPDockingPane* pane)
{
    if (!pane || !pane->m_dock->dock)
        return;
    pane->m_dock->dock->show();
    // The message is sent before Follow so that a window attached by the frame in answer is placed
    // in the same call.
    if (!pane->IsValid())
        NotifyShow(pane);
    pane->Follow();
}

void CXTPDockingPaneManager::ClosePane(UINT id)
{
    if (CXTPDockingPane* pane = FindPane(id))
        pane->Close();
}

// The bitmap is a strip of square pictures whose side is its height: at height 16, ids[2] takes
// the columns 32 to 47. An identifier without a pane is skipped but still uses up its place in the
// strip.
BOOL CXTPDockingPaneManager::SetIcons(UINT bitmapId, const int* ids, int count, COLORREF mask)
{
    const WCHAR* name = MAKEINTRESOURCEW(bitmapId);
    HBITMAP bitmap = ::LoadBitmapW(AfxFindResourceHandle(name, RT_BITMAP), name);
    if (!bitmap || !ids || count <= 0) {
        if (bitmap)
            ::DeleteObject(bitmap);
        return FALSE;
    }
    QImage strip = wq::mfc::BitmapImage(bitmap).convertToFormat(QImage::Format_ARGB32);
    ::DeleteObject(bitmap);
    // COLORREF keeps red in the low byte and QRgb keeps it in the third, so the channels are
    // repacked: RGB(192, 0, 0) is 0x0000C0 as a COLORREF and 0xFFC00000 here. The comparison
    // leaves out alpha.
    const QRgb key = qRgb(GetRValue(mask), GetGValue(mask), GetBValue(mask));
    for (int y = 0; y < strip.height(); ++y)
        for (int x = 0; x < strip.width(); ++x)
            if ((strip.pixel(x, y) & 0xFFFFFF) == (key & 0xFFFFFF))
                strip.setPixel(x, y, 0);
    const int size = strip.height();
    for (int i = 0; i < count; ++i)
        if (CXTPDockingPane* pane = FindPane(static_cast<UINT>(ids[i])); pane && pane->m_dock->dock)
            pane->m_dock->dock->setWindowIcon(QIcon(QPixmap::fromImage(strip.copy(i * size, 0, size, size))));
    return TRUE;
}

void CXTPDockingPaneManager::RecalcFrameLayout()
{
    // The site is laid out first because Follow reads the areas that result.
    if (FrameSite* site = m_site ? FrameSite::Find(m_site->m_hWnd) : nullptr)
        site->Relayout();
    for (const auto& p : m_panes)
        p->Follow();
}

void CXTPDockingPaneManager::NotifyShow(CXTPDockingPane* pane)
{
    if (m_site && m_site->m_hWnd)
        m_site->SendMessage(XTPWM_DOCKINGPANE_NOTIFY, XTP_DPN_SHOWWINDOW, reinterpret_cast<LPARAM>(pane));
}

void CXTPDockingPaneManager::QueueShowNotifications()
{
    if (m_notifyQueued)
        return;
    m_notifyQueued = true;
    // The timer can fire after the manager is gone. m_alive is the sole owner of its flag, so the
    // weak pointer expires with the manager; expiry is tested, not the flag's value.
    std::weak_ptr<bool> alive = m_alive;
    QTimer::singleShot(0, QCoreApplication::instance(), [this, alive] {
        if (alive.expired())
            return;
        // Cleared before the loop, so a pane created while the frame handles a message can queue
        // another pass.
        m_notifyQueued = false;
        // The frame may create panes while handling the message, which can reallocate m_panes; an
        // index with the size read anew survives that, an iterator would not. It may also destroy
        // the manager, hence the second test of alive before m_panes is touched again.
        for (size_t i = 0; i < m_panes.size(); ++i) {
            CXTPDockingPane* pane = m_panes[i].get();
            if (!pane->IsClosed() && !pane->IsValid())
                NotifyShow(pane);
            if (alive.expired())
                return;
        }
    });
}

void CXTPDockingPaneManager::GetLayout(CXTPDockingPaneLayout* layout) const
{
    FrameSite* site = m_site ? FrameSite::Find(m_site->m_hWnd) : nullptr;
    if (!layout || !site)
        return;
    // The version 1 must equal the one SetLayout gives restoreState, which rejects state saved
    // under another. Without a site the layout keeps its former state.
    const QByteArray state = site->Main()->saveState(1);
    layout->SetState(std::string(state.constData(), static_cast<size_t>(state.size())));
}

BOOL CXTPDockingPaneManager::SetLayout(const CXTPDockingPaneLayout* layout)
{
    FrameSite* site = m_site ? FrameSite::Find(m_site->m_hWnd) : nullptr;
    if (!layout || !layout->IsValid() || !site)
        return FALSE;
    const std::string& state = layout->State();
    if (!site->Main()->restoreState(QByteArray(state.data(), static_cast<qsizetype>(state.size())), 1))
        return FALSE;
    for (const auto& p : m_panes) {
        if (!p->IsClosed() && !p->IsValid())
            NotifyShow(p.get());
        p->Follow();
    }
    return TRUE;
}

// The layout starts empty and is filled by GetLayout or Load; the caller owns it and must delete
// it.
CXTPDockingPaneLayout* CXTPDockingPaneManager::CreatePaneLayout() const
{
    return new CXTPDockingPaneLayout(const_cast<CXTPDockingPaneManager*>(this));
}

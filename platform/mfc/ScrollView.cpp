#include "platform/mfc/ScrollView.h"

#include "platform/mfc/impl/Bridged.h"

#include <QGuiApplication>

#include <algorithm>

BEGIN_MESSAGE_MAP(CScrollView, CView)
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

const SIZE CScrollView::sizeDefault{0, 0};

CScrollView::CScrollView() = default;

void CScrollView::SetScrollSizes(int mapMode, SIZE total, const SIZE& page, const SIZE& line)
{
    m_nMapMode = mapMode;
    m_total = SIZE{std::max<LONG>(0, total.cx), std::max<LONG>(0, total.cy)};
    m_page = page;
    if (m_page.cx <= 0)
        m_page.cx = m_total.cx / 10;
    if (m_page.cy <= 0)
        m_page.cy = m_total.cy / 10;
    m_line = line;
    if (m_line.cx <= 0)
        m_line.cx = m_page.cx / 10;
    if (m_line.cy <= 0)
        m_line.cy = m_page.cy / 10;
    if (m_hWnd) {
        UpdateBars();
        Invalidate(TRUE);
    }
}

void CScrollView::UpdateBars()
{
    if (!m_hWnd || m_updating)
        return;
    // Showing one bar narrows the client area and may call for the other, which narrows the
    // first one's page in turn: each bar reads the client area as the other left it, and a
    // third pass settles what the second changed.
    m_updating = true;
    for (int pass = 0; pass < 3; ++pass) {
        for (int bar : {SB_HORZ, SB_VERT}) {
            CRect client;
            GetClientRect(&client);
            const LONG whole = bar == SB_HORZ ? m_total.cx : m_total.cy;
            const int window = bar == SB_HORZ ? client.Width() : client.Height();
            SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, static_cast<int>(std::max<LONG>(whole, 1)) - 1,
                static_cast<UINT>(std::max(window, 0)), std::clamp(::GetScrollPos(m_hWnd, bar), 0, std::max(0, static_cast<int>(whole) - window)), 0};
            ::SetScrollInfo(m_hWnd, bar, &info, TRUE);
        }
    }
    m_updating = false;
}

CPoint CScrollView::GetScrollPosition() const { return CPoint(::GetScrollPos(m_hWnd, SB_HORZ), ::GetScrollPos(m_hWnd, SB_VERT)); }

void CScrollView::ScrollToPosition(POINT position)
{
    const CPoint before = GetScrollPosition();
    ::SetScrollPos(m_hWnd, SB_HORZ, position.x, TRUE);
    ::SetScrollPos(m_hWnd, SB_VERT, position.y, TRUE);
    const CPoint after = GetScrollPosition();
    if (after != before)
        ::ScrollWindow(m_hWnd, before.x - after.x, before.y - after.y, nullptr, nullptr);
}

BOOL CScrollView::OnScrollBy(CSize by, BOOL doScroll)
{
    const CPoint now = GetScrollPosition();
    const CPoint target(now.x + by.cx, now.y + by.cy);
    if (doScroll)
        ScrollToPosition(target);
    return GetScrollPosition() != now;
}

void CScrollView::ScrollToShow(const RECT& rect)
{
    CRect client;
    GetClientRect(&client);
    // One axis at a time: what fits is moved in whole; what does not fit stays as it is while
    // its start is in sight, else its start comes to the area's start.
    const auto by = [](int start, int end, int length) {
        if (end - start > length)
            return start < 0 || start >= length ? start : 0;
        if (start < 0)
            return start;
        return end > length ? end - length : 0;
    };
    const CPoint now = GetScrollPosition();
    ScrollToPosition(CPoint(now.x + by(rect.left, rect.right, client.Width()), now.y + by(rect.top, rect.bottom, client.Height())));
}

namespace wq::mfc::detail {

void ScrollFocusIntoView(HWND focused)
{
    // A click chose a control the operator sees: moving it from under the pointer would lose
    // the click's release.
    if (QGuiApplication::mouseButtons() != Qt::NoButton)
        return;
    RECT place{};
    if (!(::GetWindowLongPtrW(focused, GWL_STYLE) & WS_CHILD) || !::GetWindowRect(focused, &place))
        return;
    // Every scrolling view it lies in, the innermost first, so that each outer one shows what
    // the inner one has brought into its own sight.
    for (HWND h = ::GetParent(focused); h; h = ::GetParent(h)) {
        if (auto* view = dynamic_cast<CScrollView*>(CWnd::FromHandlePermanent(h))) {
            RECT inView = place;
            ::ScreenToClient(h, reinterpret_cast<POINT*>(&inView.left));
            ::ScreenToClient(h, reinterpret_cast<POINT*>(&inView.right));
            view->ScrollToShow(inView);
            ::GetWindowRect(focused, &place);
        }
        if (!(::GetWindowLongPtrW(h, GWL_STYLE) & WS_CHILD))
            break;
    }
}

} // namespace wq::mfc::detail

int CScrollView::Scrolled(int bar, UINT code, UINT thumb) const
{
    const int now = ::GetScrollPos(m_hWnd, bar);
    const int line = bar == SB_HORZ ? m_line.cx : m_line.cy;
    const int page = bar == SB_HORZ ? m_page.cx : m_page.cy;
    switch (code) {
    case SB_LINEUP: return now - std::max(1, line);
    case SB_LINEDOWN: return now + std::max(1, line);
    case SB_PAGEUP: return now - std::max(1, page);
    case SB_PAGEDOWN: return now + std::max(1, page);
    case SB_TOP: return 0;
    case SB_BOTTOM: return bar == SB_HORZ ? m_total.cx : m_total.cy;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        // the 16-bit position of the message is not enough for large views: read the bar
        SCROLLINFO info{sizeof(SCROLLINFO), SIF_TRACKPOS, 0, 0, 0, 0, static_cast<int>(thumb)};
        ::GetScrollInfo(m_hWnd, bar, &info);
        return info.nTrackPos;
    }
    default: return now;
    }
}

void CScrollView::OnHScroll(UINT code, UINT pos, CScrollBar*)
{
    ScrollToPosition(CPoint(Scrolled(SB_HORZ, code, pos), GetScrollPosition().y));
}

void CScrollView::OnVScroll(UINT code, UINT pos, CScrollBar*)
{
    ScrollToPosition(CPoint(GetScrollPosition().x, Scrolled(SB_VERT, code, pos)));
}

BOOL CScrollView::OnMouseWheel(UINT, short delta, CPoint)
{
    // three lines a notch, down the page
    const int lines = -delta / 40;
    return OnScrollBy(CSize(0, lines * std::max<LONG>(1, m_line.cy)));
}

void CScrollView::OnSize(UINT type, int cx, int cy)
{
    CView::OnSize(type, cx, cy);
    UpdateBars();
}

void CScrollView::OnPrepareDC(CDC* dc, void* info)
{
    CView::OnPrepareDC(dc, info);
    if (dc) {
        const CPoint at = GetScrollPosition();
        dc->SetViewportOrg(-at.x, -at.y);
    }
}

/*
 * Keeps a multi-document client's child frames in one list and places, stacks and activates them
 * as the WM_MDI* messages ask. WindowProc passes each request to Activate, Maximize, Cascade or
 * Tile, while Add and Remove keep the list itself. While m_maximized is set, Layout gives the
 * children the whole client area and m_restored holds the places to go back to. Changes to the
 * list, the active child or the maximised state end in Changed, which tells the frame until the
 * client starts closing.
 */
#include "platform/mfc/impl/MdiClient.h"

#include "platform/mfc/MDIFrameWnd.h"

#include <algorithm>
#include <cmath>

namespace wq::mfc::detail {

namespace {
/** How far each cascaded child lies below and right of the one before. */
constexpr int kCascadeStep = 24;

/** A child's place in the client while it is not maximised, with the raising left out. */
void Place(HWND child, const CRect& r)
{
    ::SetWindowPos(child, nullptr, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

// Without SWP_NOZORDER the null second argument is HWND_TOP, so this call changes the stacking
// order alone.
void Raise(HWND child) { ::SetWindowPos(child, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE); }
} // namespace

MdiClient* MdiClient::Of(HWND client) { return dynamic_cast<MdiClient*>(CWnd::FromHandlePermanent(client)); }

void MdiClient::Changed()
{
    if (!m_closing && m_frame && m_frame->m_hWnd)
        m_frame->OnMDIChildrenChanged();
}

void MdiClient::Add(HWND child, bool maximize)
{
    if (!child || std::find(m_children.begin(), m_children.end(), child) != m_children.end())
        return;
    m_children.push_back(child);
    if (maximize || m_maximized) {
        // The place must be saved before Layout overwrites it with the client's rectangle.
        Remember(child);
        m_maximized = true;
        Layout();
    }
    Changed();
}

void MdiClient::Remember(HWND child)
{
    // the place the child had, for when the children are restored
    CRect r;
    ::GetWindowRect(child, &r);
    // SetWindowPos takes a child's position in its parent's client coordinates, so the screen
    // rectangle is converted before Place can use it again.
    ScreenToClient(&r);
    m_restored[child] = r;
}

void MdiClient::Remove(HWND child)
{
    const auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end())
        return;
    // the child after it takes its place, else the one before
    const size_t index = static_cast<size_t>(it - m_children.begin());
    // After the erase the same index names the following child. With A, B, C, removing B (index 1)
    // leaves A, C and picks C; removing C (index 2) leaves A, B, and the limit of 1 picks B.
    m_children.erase(it);
    m_restored.erase(child);
    if (m_children.empty())
        m_maximized = false;
    if (m_active == child) {
        // Cleared first so that Activate finds no old child and sends no WM_MDIACTIVATE to the one
        // going away.
        m_active = nullptr;
        if (!m_closing && !m_children.empty())
            Activate(m_children[std::min(index, m_children.size() - 1)]);
    }
    Changed();
}

void MdiClient::Activate(HWND child)
{
    if (child == m_active || std::find(m_children.begin(), m_children.end(), child) == m_children.end())
        return;
    const HWND old = m_active;
    // Set before any message goes out: a handler that asks for the active child gets the new one,
    // and a nested request for the same child returns at once.
    m_active = child;
    const auto wParam = reinterpret_cast<WPARAM>(old);
    const auto lParam = reinterpret_cast<LPARAM>(child);
    if (old && ::IsWindow(old))
        ::SendMessageW(old, WM_MDIACTIVATE, wParam, lParam);
    Raise(child);
    if (m_maximized)
        Layout();
    ::SendMessageW(child, WM_MDIACTIVATE, wParam, lParam);
    // A WM_MDIACTIVATE handler may have activated another child or removed this one; the focus
    // then stays where that left it.
    if (m_active == child)
        ::SetFocus(child);
    Changed();
}

void MdiClient::Layout()
{
    if (!m_maximized)
        return;
    CRect client;
    GetClientRect(&client);
    for (HWND child : m_children)
        Place(child, client);
    // Place leaves the stacking order alone, and the children now share one rectangle, so the
    // active one has to be raised to be seen.
    if (m_active)
        Raise(m_active);
}

void MdiClient::Maximize(bool on)
{
    if (on == m_maximized)
        return;
    if (on) {
        for (HWND child : m_children)
            Remember(child);
        m_maximized = true;
        Layout();
    } else {
        m_maximized = false;
        for (const auto& [child, r] : m_restored)
            if (::IsWindow(child))
                Place(child, r);
        m_restored.clear();
    }
    Changed();
}

void MdiClient::PlaceNew(HWND child)
{
    CRect client;
    GetClientRect(&client);
    const int w = std::max(client.Width() * 3 / 4, 120);
    const int h = std::max(client.Height() * 3 / 4, 90);
    // the steps start again at the corner once a child would leave the client
    const int room = std::min(client.Width() - w, client.Height() - h);
    // In an 800 by 600 client a child is 600 by 450, which leaves room for 150: 150 / 24 + 1 gives
    // 7 places, at offsets 0 to 144, before the corner comes again. In a client smaller than the
    // least child size the room is negative, and the lower limit of 1 keeps the modulo below
    // valid.
    const int perRound = std::max(1, room / kCascadeStep + 1);
    const int offset = (m_nextPlace++ % perRound) * kCascadeStep;
    Place(child, CRect(offset, offset, offset + w, offset + h));
}

void MdiClient::Cascade()
{
    Maximize(false);
    m_nextPlace = 0;
    // the active child last, so that it lies on top
    std::vector<HWND> order = m_children;
    // The rotation keeps the others in order: A, B, C with A active becomes B, C, A.
    if (const auto it = std::find(order.begin(), order.end(), m_active); it != order.end())
        std::rotate(it, it + 1, order.end());
    for (HWND child : order) {
        PlaceNew(child);
        Raise(child);
    }
}

void MdiClient::Tile(bool horizontal)
{
    Maximize(false);
    const int n = static_cast<int>(m_children.size());
    if (n == 0)
        return;
    CRect client;
    GetClientRect(&client);
    // lines of children (rows when tiled horizontally, columns when vertically); the first
    // lines take one child more when they do not share evenly
    const int lines = n <= 3 ? n : static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    const int across = horizontal ? client.Height() : client.Width();
    const int along = horizontal ? client.Width() : client.Height();
    int next = 0;
    for (int line = 0; line < lines; ++line) {
        // Five children make 3 lines (the root of 5, rounded up) holding 2, 2 and 1.
        const int count = n / lines + (line < n % lines ? 1 : 0);
        // Multiplying before dividing makes each line start where the last one ended and the final
        // one reach the edge: 100 pixels in 3 lines split at 33 and 66.
        const int a0 = across * line / lines, a1 = across * (line + 1) / lines;
        for (int i = 0; i < count; ++i, ++next) {
            const int b0 = along * i / count, b1 = along * (i + 1) / count;
            Place(m_children[static_cast<size_t>(next)], horizontal ? CRect(b0, a0, b1, a1) : CRect(a0, b0, a1, b1));
        }
    }
}

LRESULT MdiClient::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto child = reinterpret_cast<HWND>(wParam);
    const bool known = std::find(m_children.begin(), m_children.end(), child) != m_children.end();
    switch (message) {
    case WM_MDIACTIVATE:
        Activate(child);
        return 0;
    case WM_MDIGETACTIVE:
        if (lParam)
            *reinterpret_cast<BOOL*>(lParam) = m_maximized && m_active ? TRUE : FALSE;
        return reinterpret_cast<LRESULT>(m_active);
    case WM_MDINEXT: {
        if (m_children.empty())
            return 0;
        const HWND from = known ? child : m_active;
        const auto it = std::find(m_children.begin(), m_children.end(), from);
        const auto n = static_cast<long>(m_children.size());
        const long at = it == m_children.end() ? 0 : static_cast<long>(it - m_children.begin());
        // The remainder of a negative number is negative in C++, so n is added before the second
        // modulo: stepping back from index 0 of 3 gives -1, then 2.
        const long to = ((lParam ? at - 1 : at + 1) % n + n) % n;
        Activate(m_children[static_cast<size_t>(to)]);
        return 0;
    }
    case WM_MDIMAXIMIZE:
        if (known)
            Activate(child);
        Maximize(true);
        return 0;
    case WM_MDIRESTORE:
        Maximize(false);
        return 0;
    case WM_MDIDESTROY:
        if (known)
            ::DestroyWindow(child);
        return 0;
    case WM_MDICASCADE:
        Cascade();
        return TRUE;
    case WM_MDITILE:
        Tile((wParam & MDITILE_HORIZONTAL) != 0);
        return TRUE;
    case WM_MDIICONARRANGE:
        return 0; // children are never minimised here
    case WM_PAINT: {
        // the empty workspace behind the children
        CPaintDC dc(this);
        CRect r;
        GetClientRect(&r);
        dc.FillSolidRect(&r, ::GetSysColor(COLOR_BTNSHADOW));
        return 0;
    }
    case WM_DESTROY:
        // Set before the base class handles the message, so that a later Remove neither activates
        // a neighbour nor calls the frame.
        m_closing = true;
        break;
    default:
        break;
    }
    const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
    if (message == WM_SIZE)
        Layout();
    return result;
}

} // namespace wq::mfc::detail

#pragma once

// The entries of the common window messages (ON_WM_PAINT() and the like): each takes the
// message's parameters apart into the arguments its handler is declared with, as the handler of
// the class that names it in its map. Included by Wnd.h, after CWnd.

#include "platform/mfc/Geometry.h"
#include "platform/mfc/Keyboard.h"
#include "platform/mfc/MessageMap.h"
#include "platform/mfc/MfcApi.h"

#include <type_traits>

class CWnd;
class CDC;
class CMenu;
class CScrollBar;

namespace wq::mfc {

namespace crack {
/** Helpers the crackers call (Wnd.cpp): handles to the objects handlers expect. */
WQ_MFC_API CWnd* Window(WPARAM handle);
WQ_MFC_API CWnd* Window(LPARAM handle);
WQ_MFC_API CDC* Dc(WPARAM handle);
WQ_MFC_API CMenu* Menu(WPARAM handle);
WQ_MFC_API CScrollBar* ScrollBar(LPARAM handle);
WQ_MFC_API POINT Point(LPARAM l);
inline UINT Low(LPARAM l) { return LOWORD(static_cast<uintptr_t>(l)); }
inline UINT High(LPARAM l) { return HIWORD(static_cast<uintptr_t>(l)); }
} // namespace crack

/** The arguments of message M for a handler `fn` of T; the handler's result as the message's. */
template <UINT M, class T, class F>
LRESULT Crack(T* o, F fn, WPARAM w, LPARAM l)
{
    using namespace crack;
    const auto u = static_cast<UINT>(w);
    if constexpr (M == WM_CREATE) {
        return (o->*fn)(reinterpret_cast<LPCREATESTRUCT>(l));
    } else if constexpr (M == WM_ERASEBKGND) {
        return (o->*fn)(Dc(w));
    } else if constexpr (M == WM_SIZE) {
        (o->*fn)(u, static_cast<int>(Low(l)), static_cast<int>(High(l)));
    } else if constexpr (M == WM_MOVE) {
        (o->*fn)(static_cast<int>(static_cast<short>(Low(l))), static_cast<int>(static_cast<short>(High(l))));
    } else if constexpr (M == WM_SHOWWINDOW) {
        (o->*fn)(static_cast<BOOL>(w), static_cast<UINT>(l));
    } else if constexpr (M == WM_TIMER) {
        (o->*fn)(static_cast<UINT_PTR>(w));
    } else if constexpr (M == WM_SETFOCUS || M == WM_KILLFOCUS) {
        (o->*fn)(Window(w));
    } else if constexpr (M == WM_CAPTURECHANGED) {
        (o->*fn)(Window(l));
    } else if constexpr (M == WM_MOUSEMOVE || M == WM_LBUTTONDOWN || M == WM_LBUTTONUP || M == WM_LBUTTONDBLCLK
                         || M == WM_RBUTTONDOWN || M == WM_RBUTTONUP || M == WM_RBUTTONDBLCLK || M == WM_MBUTTONDOWN
                         || M == WM_MBUTTONUP || M == WM_NCLBUTTONDOWN) {
        (o->*fn)(u, CPoint(Point(l)));
    } else if constexpr (M == WM_MOUSEWHEEL) {
        return (o->*fn)(LOWORD(w), static_cast<short>(HIWORD(w)), CPoint(Point(l)));
    } else if constexpr (M == WM_KEYDOWN || M == WM_KEYUP || M == WM_CHAR || M == WM_SYSKEYDOWN || M == WM_SYSKEYUP
                         || M == WM_SYSCHAR) {
        (o->*fn)(u, Low(l), High(l));
    } else if constexpr (M == WM_CONTEXTMENU) {
        (o->*fn)(Window(w), CPoint(Point(l)));
    } else if constexpr (M == WM_DRAWITEM) {
        (o->*fn)(static_cast<int>(w), reinterpret_cast<LPDRAWITEMSTRUCT>(l));
        return TRUE;
    } else if constexpr (M == WM_MEASUREITEM) {
        (o->*fn)(static_cast<int>(w), reinterpret_cast<LPMEASUREITEMSTRUCT>(l));
        return TRUE;
    } else if constexpr (M == WM_CTLCOLORSTATIC || M == WM_CTLCOLOREDIT || M == WM_CTLCOLORBTN) {
        constexpr UINT kind = M == WM_CTLCOLOREDIT ? 1 : M == WM_CTLCOLORBTN ? 3 : 6; // CTLCOLOR_*
        return reinterpret_cast<LRESULT>((o->*fn)(Dc(w), Window(l), kind));
    } else if constexpr (M == WM_HSCROLL || M == WM_VSCROLL) {
        (o->*fn)(LOWORD(w), HIWORD(w), ScrollBar(l));
    } else if constexpr (M == WM_SETCURSOR) {
        return (o->*fn)(Window(w), Low(l), High(l));
    } else if constexpr (M == WM_MENUSELECT) {
        (o->*fn)(LOWORD(w), HIWORD(w), reinterpret_cast<HMENU>(l));
    } else if constexpr (M == WM_INITMENU) {
        (o->*fn)(Menu(w));
    } else if constexpr (M == WM_ENABLE || M == WM_ENTERMENULOOP || M == WM_EXITMENULOOP) {
        (o->*fn)(static_cast<BOOL>(w));
    } else if constexpr (M == WM_GETDLGCODE) {
        return static_cast<LRESULT>((o->*fn)());
    } else if constexpr (M == WM_SYSCOMMAND) {
        (o->*fn)(u, l);
    } else if constexpr (M == WM_ACTIVATE) {
        (o->*fn)(LOWORD(w), Window(l), static_cast<BOOL>(HIWORD(w)));
    } else if constexpr (M == WM_INITMENUPOPUP) {
        (o->*fn)(Menu(w), Low(l), static_cast<BOOL>(High(l)));
    } else if constexpr (M == WM_MDIACTIVATE) {
        // to both children of the change: wParam the one losing, lParam the one gaining
        (o->*fn)(reinterpret_cast<HWND>(l) == o->m_hWnd ? TRUE : FALSE, Window(l), Window(w));
    } else if constexpr (M == WM_GETMINMAXINFO) {
        (o->*fn)(reinterpret_cast<MINMAXINFO*>(l));
    } else if constexpr (M == WM_SETFONT) {
        (o->*fn)(reinterpret_cast<HFONT>(w), static_cast<BOOL>(l));
    } else {
        // messages without parameters: WM_DESTROY, WM_NCDESTROY, WM_CLOSE, WM_PAINT, WM_NCPAINT,
        // WM_MOUSELEAVE, WM_CANCELMODE, WM_SYSCOLORCHANGE
        static_assert(std::is_invocable_v<F, T*>, "this message has no cracker: map it with ON_MESSAGE");
        (o->*fn)();
    }
    return 0;
}

/** A map entry for window message M handled by `fn` (a member of T or of one of its bases). */
template <UINT M, class T, class F>
MessageEntry WindowMessage(F fn)
{
    return {EntryKind::Message, M, nullptr, 0, 0, 0,
        [fn](CCmdTarget* t, WPARAM w, LPARAM l, bool&) { return Crack<M>(static_cast<T*>(t), fn, w, l); }};
}

} // namespace wq::mfc

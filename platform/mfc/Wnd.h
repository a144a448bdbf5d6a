#pragma once

// CCmdTarget and CWnd: every window is a C++ object with an HWND from the window layer, backed by
// a widget. Events of the widget arrive as window messages through WindowProc: the message map
// (MessageMap.h), then DefWindowProc (the widget's own behaviour). Controls notify
// their parent with WM_COMMAND and WM_NOTIFY; the parent offers them to the control first
// (reflection). Thread: a window is made, used and destroyed on the GUI thread; other threads
// reach it with PostMessage / SendMessage.

#include "platform/afx/CString.h"
#include "platform/mfc/Gdi.h"
#include "platform/mfc/Geometry.h"
#include "platform/mfc/Keyboard.h"
#include "platform/mfc/MessageMap.h"
#include "platform/mfc/MfcApi.h"
#include "platform/mfc/MfcTypes.h"
#include "platform/mfc/ScrollBars.h"

struct AFX_CMDHANDLERINFO;
class CMenu;

namespace wq::mfc::detail {
class WndImpl;
}

class WQ_MFC_API CCmdTarget {
public:
    virtual ~CCmdTarget() = default;
    static const wq::mfc::MessageMap* GetThisMessageMap();
    virtual const wq::mfc::MessageMap* GetMessageMap() const;
    /** A command (`code` CN_COMMAND or a control's notification code) or the update of its items
     *  (CN_UPDATE_COMMAND_UI, `extra` the CCmdUI*) for this target; TRUE when a handler took it.
     *  With `handlerInfo` the handler is only looked for. Frames and views override it to pass
     *  what they do not handle along the route (CmdUI.h). */
    virtual BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo);

protected:
    /** The first entry of the maps, from this class's to its bases', that matches. */
    const wq::mfc::MessageEntry* FindEntry(wq::mfc::EntryKind kind, UINT message, UINT code, UINT id) const;
};

using CObject = CCmdTarget;

class CScrollBar;

class WQ_MFC_API CWnd : public CCmdTarget {
    DECLARE_MESSAGE_MAP()

public:
    CWnd() = default;
    ~CWnd() override; //< destroys the window when it still exists
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = nullptr;
    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; } // NOLINT

    /** The object of a window of this thread: the subclassing object, or a plain CWnd kept by the
     *  window for windows that have none. Null for a handle that is not a window. */
    static CWnd* FromHandle(HWND hwnd);
    /** The subclassing object only. */
    static CWnd* FromHandlePermanent(HWND hwnd);

    /** Class names: "BUTTON", "EDIT", "COMBOBOX", "STATIC", "LISTBOX", "msctls_progress32",
     *  "msctls_trackbar32", "SysDateTimePick32"; any other (null, registered names) makes a
     *  plain window. Sends WM_NCCREATE-less WM_CREATE; FALSE when OnCreate returns -1. */
    virtual BOOL CreateEx(DWORD exStyle, const WCHAR* className, const WCHAR* windowName, DWORD style,
        const RECT& rect, CWnd* parent, UINT id, void* param = nullptr);
    BOOL CreateEx(DWORD exStyle, const WCHAR* className, const WCHAR* windowName, DWORD style, int x, int y,
        int width, int height, HWND parent, HMENU idOrMenu, void* param = nullptr);
    virtual BOOL Create(const WCHAR* className, const WCHAR* windowName, DWORD style, const RECT& rect,
        CWnd* parent, UINT id, void* context = nullptr);
    virtual BOOL DestroyWindow();
    /** Makes this object the window's object (the window's earlier object no longer receives its
     *  messages); calls PreSubclassWindow. FALSE when this object has a window already. */
    BOOL SubclassWindow(HWND hwnd);
    BOOL SubclassDlgItem(UINT id, CWnd* parent);
    HWND UnsubclassWindow();
    HWND Detach() { return UnsubclassWindow(); }
    /** Called when this object takes a window: by SubclassWindow, and by CreateEx once the
     *  window exists, before WM_CREATE. */
    virtual void PreSubclassWindow() {}
    virtual BOOL PreCreateWindow(CREATESTRUCTW&) { return TRUE; }
    virtual void PostNcDestroy() {}

    // ---- messages
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    /** DefWindowProc of the message being handled. */
    LRESULT Default();
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    /** A notification this control sent to its parent, offered back to it; TRUE consumes it. */
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

    // ---- the input step (Keyboard.h)
    /** Sees every key and mouse message of this window and of its children before their window
     *  procedures; TRUE takes the message (nothing else sees it). The base takes none. */
    virtual BOOL PreTranslateMessage(MSG* msg);
    /** PreTranslateMessage of the message's window and its parents (owners of pop-ups) up to
     *  `stop`; TRUE as soon as one takes it. */
    static BOOL WalkPreTranslateTree(HWND stop, MSG* msg);
    /** The dialog manager for key and mouse messages (see IsDialogMessageW); FALSE for others. */
    BOOL PreTranslateInput(MSG* msg);
    BOOL IsDialogMessage(MSG* msg) { return ::IsDialogMessageW(m_hWnd, msg); }
    CWnd* GetNextDlgTabItem(CWnd* control, BOOL previous = FALSE) const;
    CWnd* GetNextDlgGroupItem(CWnd* control, BOOL previous = FALSE) const;

    // ---- state
    BOOL ShowWindow(int command);
    BOOL IsWindowVisible() const;
    /** Maximised: a top-level window in its maximised state, or a maximised child of a
     *  multi-document client. */
    BOOL IsZoomed() const;
    BOOL IsIconic() const;
    BOOL GetWindowPlacement(WINDOWPLACEMENT* placement) const;
    BOOL SetWindowPlacement(const WINDOWPLACEMENT* placement);
    /** Returns TRUE when the window was disabled before. */
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const;
    void SetWindowText(const WCHAR* text);
    void GetWindowText(CString& text) const;
    int GetWindowText(WCHAR* buffer, int maxCount) const;
    int GetWindowTextLength() const;
    void SetFont(CFont* font, BOOL redraw = TRUE);
    CFont* GetFont() const;
    /** The window's icon of that size (WM_SETICON): a top-level window shows it in its frame.
     *  The window does not own it. Returns the previous icon of that size. */
    HICON SetIcon(HICON icon, BOOL bigIcon)
    {
        return reinterpret_cast<HICON>(SendMessage(WM_SETICON, bigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon)));
    }
    HICON GetIcon(BOOL bigIcon) const { return reinterpret_cast<HICON>(SendMessage(WM_GETICON, bigIcon ? ICON_BIG : ICON_SMALL)); }
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
    BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT flags = 0);
    int GetDlgCtrlID() const;
    int SetDlgCtrlID(int id);
    CWnd* SetFocus();
    BOOL SetForegroundWindow();
    void BringWindowToTop();
    static CWnd* GetFocus();
    CWnd* SetCapture();
    static CWnd* GetCapture();
    /** The menu bar of a top-level window (null: none); it shows above the client area, which
     *  the bar's height takes from the window. */
    BOOL SetMenu(CMenu* menu);
    CMenu* GetMenu() const;
    CMenu* GetSystemMenu(BOOL revert) const;
    /** Shows the bar's items as they are now (changes to them show on their own soon after). */
    void DrawMenuBar();
    /** The desktop: a hidden window the size of the primary screen, for device contexts that
     *  only measure. */
    static CWnd* GetDesktopWindow();

    // ---- geometry: window rectangles in screen coordinates, client rectangles from (0,0)
    void GetWindowRect(RECT* rect) const;
    void GetClientRect(RECT* rect) const;
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    void MoveWindow(const RECT* rect, BOOL repaint = TRUE);
    BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
    void ScreenToClient(POINT* point) const;
    void ScreenToClient(RECT* rect) const;
    void ClientToScreen(POINT* point) const;
    void ClientToScreen(RECT* rect) const;
    void CenterWindow(CWnd* alternateOwner = nullptr);

    // ---- painting
    void Invalidate(BOOL erase = TRUE);
    void InvalidateRect(const RECT* rect, BOOL erase = TRUE);
    void UpdateWindow();
    BOOL RedrawWindow(const RECT* rect = nullptr, CRgn* region = nullptr, UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    CDC* GetDC();
    CDC* GetWindowDC();
    int ReleaseDC(CDC* dc);
    /** Layered windows: a colour shown as transparent and/or a constant alpha (LWA_* flags). */
    BOOL SetLayeredWindowAttributes(COLORREF key, BYTE alpha, DWORD flags);
    /** The window's shape; the window owns the region afterwards. */
    int SetWindowRgn(HRGN region, BOOL redraw);

    // ---- family
    CWnd* GetParent() const;
    CWnd* SetParent(CWnd* parent);
    CWnd* GetOwner() const;
    CWnd* GetTopLevelParent() const;
    CWnd* GetDlgItem(int id) const;
    /** The control `id` as `Control` (CEdit, CButton, CComboBox...): null when there is none or
     *  it is of another kind. A control no object of the caller's subclasses is reached through
     *  the layer's own object of its class, never a plain window taken for one. */
    template <class Control>
    Control* GetDlgControl(int id) const
    {
        return dynamic_cast<Control*>(GetDlgItem(id));
    }
    /** GW_CHILD gives the first child, GW_HWNDNEXT the next sibling, in creation order. */
    CWnd* GetWindow(UINT command) const;
    CWnd* GetNextWindow(UINT command = 2) const;
    BOOL IsChild(const CWnd* wnd) const;

    // ---- dialog items
    void SetDlgItemText(int id, const WCHAR* text);
    int GetDlgItemText(int id, CString& text) const;
    void SetDlgItemInt(int id, UINT value, BOOL isSigned = TRUE);
    UINT GetDlgItemInt(int id, BOOL* translated = nullptr, BOOL isSigned = TRUE) const;
    void CheckDlgButton(int id, UINT check);
    UINT IsDlgButtonChecked(int id) const;
    void CheckRadioButton(int first, int last, int check);
    /** The id of the checked button among first..last; 0 for none. */
    int GetCheckedRadioButton(int first, int last) const;

    // ---- scroll bars of the window (ScrollBars.h)
    int SetScrollPos(int bar, int pos, BOOL redraw = TRUE) { return ::SetScrollPos(m_hWnd, bar, pos, redraw); }
    int GetScrollPos(int bar) const { return ::GetScrollPos(m_hWnd, bar); }
    void SetScrollRange(int bar, int minimum, int maximum, BOOL redraw = TRUE) { ::SetScrollRange(m_hWnd, bar, minimum, maximum, redraw); }
    BOOL SetScrollInfo(int bar, SCROLLINFO* info, BOOL redraw = TRUE) { return info ? (::SetScrollInfo(m_hWnd, bar, info, redraw), TRUE) : FALSE; }
    BOOL GetScrollInfo(int bar, SCROLLINFO* info, UINT mask = SIF_ALL) const
    {
        if (info)
            info->fMask = mask;
        return ::GetScrollInfo(m_hWnd, bar, info);
    }
    void ShowScrollBar(int bar, BOOL show = TRUE) { ::ShowScrollBar(m_hWnd, bar, show); }
    void ScrollWindow(int dx, int dy, const RECT* scrollRect = nullptr, const RECT* clipRect = nullptr) { ::ScrollWindow(m_hWnd, dx, dy, scrollRect, clipRect); }
    /** Sends the message to every descendant (`deep`) or child window. */
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, BOOL deep = TRUE, BOOL permanentOnly = FALSE);

    // ---- timers
    UINT_PTR SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc = nullptr);
    BOOL KillTimer(UINT_PTR id);

    int MessageBox(const WCHAR* text, const WCHAR* caption = nullptr, UINT type = MB_OK);

    // ---- handlers of the window messages, for the maps' ON_WM_* entries (not virtual: a class
    // maps its own); the base versions run Default()
    int OnCreate(LPCREATESTRUCT cs);
    void OnDestroy();
    void OnNcDestroy();
    void OnClose();
    void OnPaint();
    void OnNcPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnSize(UINT type, int cx, int cy);
    /** Top-level windows are asked before they are made and whenever their size may change;
     *  the track sizes bound what the user and SetWindowPos can give them. */
    void OnGetMinMaxInfo(MINMAXINFO* info);
    void OnMove(int x, int y);
    void OnShowWindow(BOOL show, UINT status);
    void OnTimer(UINT_PTR id);
    void OnSetFocus(CWnd* oldWnd);
    void OnKillFocus(CWnd* newWnd);
    void OnMouseMove(UINT flags, CPoint point);
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    void OnMouseLeave();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnRButtonUp(UINT flags, CPoint point);
    void OnMButtonDown(UINT flags, CPoint point);
    void OnKeyDown(UINT ch, UINT repeat, UINT flags);
    void OnKeyUp(UINT ch, UINT repeat, UINT flags);
    void OnChar(UINT ch, UINT repeat, UINT flags);
    void OnContextMenu(CWnd* wnd, CPoint point);
    void OnDrawItem(int id, LPDRAWITEMSTRUCT dis);
    void OnMeasureItem(int id, LPMEASUREITEMSTRUCT mis);
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);
    void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    void OnEnable(BOOL enable);
    void OnNcLButtonDown(UINT hitTest, CPoint point);
    void OnRButtonDblClk(UINT flags, CPoint point);
    void OnMButtonUp(UINT flags, CPoint point);
    void OnSysKeyDown(UINT ch, UINT repeat, UINT flags);
    void OnSysKeyUp(UINT ch, UINT repeat, UINT flags);
    void OnSysChar(UINT ch, UINT repeat, UINT flags);
    UINT OnGetDlgCode();
    void OnSysCommand(UINT id, LPARAM lParam);
    void OnActivate(UINT state, CWnd* other, BOOL minimized);
    void OnInitMenuPopup(CMenu* popup, UINT index, BOOL sysMenu);
    void OnInitMenu(CMenu* menu);
    void OnMenuSelect(UINT item, UINT flags, HMENU menu);
    void OnEnterMenuLoop(BOOL trackPopup);
    void OnExitMenuLoop(BOOL trackPopup);
    void OnCaptureChanged(CWnd* wnd);
    void OnCancelMode();
    void OnSysColorChange();

    // owner-draw items reflected to the control
    virtual void DrawItem(LPDRAWITEMSTRUCT) {}
    virtual void MeasureItem(LPMEASUREITEMSTRUCT) {}

    wq::mfc::detail::WndImpl* Impl() const;

protected:
    /** Sends the message being handled to the child control named by it, as a reflection. */
    BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

private:
    friend class wq::mfc::detail::WndImpl;
};

class CScrollBar : public CWnd {};

constexpr UINT GW_HWNDFIRST = 0;
constexpr UINT GW_HWNDLAST = 1;
constexpr UINT GW_HWNDNEXT = 2;
constexpr UINT GW_HWNDPREV = 3;
constexpr UINT GW_OWNER = 4;
constexpr UINT GW_CHILD = 5;

constexpr int CTLCOLOR_EDIT = 1;
constexpr int CTLCOLOR_DLG = 4;
constexpr int CTLCOLOR_STATIC = 6;

// ---- the Win32 window calls -------------------------------------------------------------------
WQ_MFC_API BOOL GetWindowRect(HWND hwnd, RECT* rect);
WQ_MFC_API BOOL GetClientRect(HWND hwnd, RECT* rect);
WQ_MFC_API HWND GetParent(HWND hwnd);
WQ_MFC_API HWND GetDlgItem(HWND dialog, int id);
WQ_MFC_API int GetDlgCtrlID(HWND hwnd);
WQ_MFC_API HWND GetWindow(HWND hwnd, UINT command);
WQ_MFC_API BOOL SetWindowTextW(HWND hwnd, const WCHAR* text);
WQ_MFC_API int GetWindowTextW(HWND hwnd, WCHAR* buffer, int maxCount);
WQ_MFC_API int GetWindowTextLengthW(HWND hwnd);
WQ_MFC_API BOOL ShowWindow(HWND hwnd, int command);
WQ_MFC_API BOOL EnableWindow(HWND hwnd, BOOL enable);
WQ_MFC_API BOOL IsWindowEnabled(HWND hwnd);
WQ_MFC_API BOOL IsWindowVisible(HWND hwnd);
WQ_MFC_API BOOL IsZoomed(HWND hwnd);
WQ_MFC_API BOOL IsIconic(HWND hwnd);
/** showCmd is SW_SHOWMAXIMIZED, SW_SHOWMINIMIZED or SW_SHOWNORMAL (hidden windows too);
 *  rcNormalPosition is the restored rectangle as SetWindowPos takes it (a top-level window's in
 *  screen coordinates, a child's in its parent's client coordinates). */
WQ_MFC_API BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement);
/** Gives the window its restored rectangle, then shows it with showCmd (ShowWindow). */
WQ_MFC_API BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* placement);
WQ_MFC_API BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
WQ_MFC_API BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
WQ_MFC_API BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
WQ_MFC_API BOOL UpdateWindow(HWND hwnd);
WQ_MFC_API BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags);
WQ_MFC_API LONG_PTR GetWindowLongPtrW(HWND hwnd, int index);
WQ_MFC_API LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value);
inline LONG GetWindowLongW(HWND hwnd, int index) { return static_cast<LONG>(GetWindowLongPtrW(hwnd, index)); }
inline LONG SetWindowLongW(HWND hwnd, int index, LONG value) { return static_cast<LONG>(SetWindowLongPtrW(hwnd, index, value)); }
WQ_MFC_API HWND GetFocus();
WQ_MFC_API HWND SetFocus(HWND hwnd);
WQ_MFC_API BOOL ScreenToClient(HWND hwnd, POINT* point);
WQ_MFC_API BOOL ClientToScreen(HWND hwnd, POINT* point);
WQ_MFC_API BOOL SetLayeredWindowAttributes(HWND hwnd, COLORREF key, BYTE alpha, DWORD flags);
WQ_MFC_API BOOL GetLayeredWindowAttributes(HWND hwnd, COLORREF* key, BYTE* alpha, DWORD* flags);
WQ_MFC_API LRESULT DefWindowProcW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
WQ_MFC_API BOOL GetCursorPos(POINT* point);
WQ_MFC_API BOOL IsChild(HWND parent, HWND hwnd);

constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CXVSCROLL = 2;
constexpr int SM_CXICON = 11;
constexpr int SM_CYICON = 12;
constexpr int SM_CYMENU = 15;
constexpr int SM_CXEDGE = 45; //< a three-dimensional edge's width
constexpr int SM_CXMAXIMIZED = 61;
constexpr int SM_CYMAXIMIZED = 62;
constexpr int SM_XVIRTUALSCREEN = 76;
constexpr int SM_YVIRTUALSCREEN = 77;
constexpr int SM_CXVIRTUALSCREEN = 78;
constexpr int SM_CYVIRTUALSCREEN = 79;
constexpr int SM_CMONITORS = 80;
constexpr int SM_CXSMICON = 49;
constexpr int SM_CYSMICON = 50;
WQ_MFC_API int GetSystemMetrics(int index);

/** A screen of the desktop, as MonitorFromWindow names it. */
struct HMONITOR__;
using HMONITOR = HMONITOR__*;
constexpr DWORD MONITOR_DEFAULTTONULL = 0;
constexpr DWORD MONITOR_DEFAULTTOPRIMARY = 1;
constexpr DWORD MONITOR_DEFAULTTONEAREST = 2;
constexpr DWORD MONITORINFOF_PRIMARY = 1;
struct MONITORINFO {
    DWORD cbSize;
    RECT rcMonitor; //< the screen in desktop coordinates
    RECT rcWork;    //< the part of it that panels and docks leave to windows
    DWORD dwFlags;
};
/** The screen that shows the window (most of it); without one, null or the primary screen as
 *  `flags` asks. */
WQ_MFC_API HMONITOR MonitorFromWindow(HWND hwnd, DWORD flags);
/** False for a screen that no longer exists or a `cbSize` too small. */
WQ_MFC_API BOOL GetMonitorInfoW(HMONITOR monitor, MONITORINFO* info);

/** Gives the window the mouse until released; returns the window that held it. The window that
 *  loses the capture gets WM_CAPTURECHANGED (lParam: the window taking it, or null) whether
 *  another window takes it, it is released, or its window is destroyed or disabled, or a menu
 *  or modal dialog opens. */
WQ_MFC_API HWND SetCapture(HWND hwnd);
WQ_MFC_API HWND GetCapture();
/** Ends the mouse capture, whichever window holds it. */
WQ_MFC_API BOOL ReleaseCapture();
WQ_MFC_API HWND GetDesktopWindow();
/** The top-level window of the window that has the focus, or null. */
WQ_MFC_API HWND GetActiveWindow();
/** Activates the window's top-level window and raises it (FALSE for a handle that is no window). */
WQ_MFC_API BOOL SetForegroundWindow(HWND hwnd);
/** The active top-level window of the program, or null. */
WQ_MFC_API HWND GetForegroundWindow();
/** Raises the window above its siblings; a top-level window is also activated. */
WQ_MFC_API BOOL BringWindowToTop(HWND hwnd);
/** Restores a minimised window and makes it the foreground window. */
WQ_MFC_API void SwitchToThisWindow(HWND hwnd, BOOL altTab);
/** Every window of the program shares one input queue here: attaching is a successful no-op. */
WQ_MFC_API BOOL AttachThreadInput(DWORD attach, DWORD attachTo, BOOL doAttach);
WQ_MFC_API HWND WindowFromPoint(POINT point);
using WNDENUMPROC = BOOL (*)(HWND hwnd, LPARAM lParam);
/** Calls `proc` for each top-level window of the program (shown or not) in the order they were
 *  made (the window system keeps the stacking order to itself), until it answers FALSE; FALSE
 *  when it stopped the walk. */
WQ_MFC_API BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam);


constexpr DWORD TME_LEAVE = 0x00000002;
struct TRACKMOUSEEVENT {
    DWORD cbSize;
    DWORD dwFlags;
    HWND hwndTrack;
    DWORD dwHoverTime;
};
/** Windows here always get WM_MOUSELEAVE when the pointer leaves them; TRUE for a window. */
WQ_MFC_API BOOL TrackMouseEvent(TRACKMOUSEEVENT* request);

/** The program's main window (null until the program names one). */
WQ_MFC_API CWnd* AfxGetMainWnd();
namespace wq::mfc {
WQ_MFC_API void SetMainWindow(CWnd* wnd);
} // namespace wq::mfc

/** Shows a modal message box; IDOK, IDCANCEL, IDYES, IDNO... or 0 when it cannot be shown. */
WQ_MFC_API int MessageBoxW(HWND owner, const WCHAR* text, const WCHAR* caption, UINT type);

#include "platform/mfc/MessageCrackers.h"

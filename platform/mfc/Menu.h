#pragma once

// Pop-up menus and menu bars: items with command identifiers, check marks, disabled and
// separator items, sub-menus and owner-drawn items (measured with WM_MEASUREITEM and drawn with
// WM_DRAWITEM sent to the owner window; the owner's default handling passes them to the menu's
// CMenu object). TrackPopupMenu shows a menu modally and returns the chosen command
// (TPM_RETURNCMD) or posts it to the owner as WM_COMMAND. A key that no item's '&' mnemonic
// matches is offered to the owner as WM_MENUCHAR.

#include "platform/afx/CString.h"
#include "platform/mfc/MfcApi.h"
#include "platform/mfc/MfcTypes.h"

class CWnd;
class CBitmap;

constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_OWNERDRAW = 0x0100;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT MF_END = 0x0080; //< last item of a level in a menu template
constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
constexpr UINT TPM_NONOTIFY = 0x0080;
constexpr UINT TPM_RETURNCMD = 0x0100;

WQ_MFC_API HMENU CreatePopupMenu();
WQ_MFC_API HMENU CreateMenu();
/** Destroys the menu and its sub-menus. */
WQ_MFC_API BOOL DestroyMenu(HMENU menu);
WQ_MFC_API BOOL IsMenu(HMENU menu);
/** `item` is the command identifier, or the sub-menu with MF_POPUP. For MF_OWNERDRAW, `text` is
 *  the item's data, handed back in the measure and draw structures. */
WQ_MFC_API BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR item, const WCHAR* text);
WQ_MFC_API BOOL InsertMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR item, const WCHAR* text);
/** Removes an item; DeleteMenu also destroys its sub-menu. */
WQ_MFC_API BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);
WQ_MFC_API BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);
WQ_MFC_API int GetMenuItemCount(HMENU menu);
/** The command of the item at `position`; -1 (as UINT) for a sub-menu or a bad position. */
WQ_MFC_API UINT GetMenuItemID(HMENU menu, int position);
WQ_MFC_API HMENU GetSubMenu(HMENU menu, int position);
/** The previous check state, or -1 (as DWORD) when there is no such item. */
WQ_MFC_API DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags);
/** The previous state (MF_GRAYED / MF_DISABLED), or -1 when there is no such item. */
WQ_MFC_API BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags);
/** The item's flags; for a sub-menu item the low byte of its flags and the sub-menu's item count
 *  in the high byte. -1 (as UINT) when there is no such item. */
WQ_MFC_API UINT GetMenuState(HMENU menu, UINT item, UINT flags);
/** Replaces an item (found by position, or by command in the menu or its sub-menus) with a new
 *  one made from the arguments as AppendMenuW makes it. A sub-menu that the item opened and
 *  that the new item does not open is destroyed. */
WQ_MFC_API BOOL ModifyMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR item, const WCHAR* text);
/** Bitmaps an item shows for its unchecked and checked states (kept, not drawn by the layer). */
WQ_MFC_API BOOL SetMenuItemBitmaps(HMENU menu, UINT position, UINT flags, HBITMAP unchecked, HBITMAP checked);

constexpr UINT MIIM_STATE = 0x0001;
constexpr UINT MIIM_ID = 0x0002;
constexpr UINT MIIM_SUBMENU = 0x0004;
constexpr UINT MIIM_CHECKMARKS = 0x0008;
constexpr UINT MIIM_DATA = 0x0020;
constexpr UINT MIIM_FTYPE = 0x0100;

/** What GetMenuItemInfoW reports of an item: the members named by fMask. */
struct MENUITEMINFOW {
    UINT cbSize;
    UINT fMask;
    UINT fType;   //< MIIM_FTYPE: MF_SEPARATOR / MF_OWNERDRAW bits of the item
    UINT fState;  //< MIIM_STATE: MF_GRAYED / MF_DISABLED / MF_CHECKED bits
    UINT wID;     //< MIIM_ID
    HMENU hSubMenu;         //< MIIM_SUBMENU
    HBITMAP hbmpChecked;    //< MIIM_CHECKMARKS
    HBITMAP hbmpUnchecked;  //< MIIM_CHECKMARKS
    ULONG_PTR dwItemData;   //< MIIM_DATA
};
/** `byPosition` names the item by position, else by command. FALSE for no such item. */
WQ_MFC_API BOOL GetMenuItemInfoW(HMENU menu, UINT item, BOOL byPosition, MENUITEMINFOW* info);
WQ_MFC_API int GetMenuStringW(HMENU menu, UINT item, WCHAR* buffer, int maxCount, UINT flags);
/** Shows the menu at the screen point until an item is chosen or the menu is dismissed. With
 *  TPM_RETURNCMD returns the chosen command (0 for none); otherwise posts WM_COMMAND with it to
 *  the owner (not with TPM_NONOTIFY) and returns TRUE. FALSE for a bad menu or owner. */
WQ_MFC_API BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* rect);

/** Gives a top-level window a menu bar showing the menu's items (null removes it): an item with
 *  a command posts WM_COMMAND to the window when clicked, one with a sub-menu opens it as
 *  TrackPopupMenu does. The client area is below the bar. FALSE for a child window or a bad
 *  menu. The window does not own the menu. */
WQ_MFC_API BOOL SetMenu(HWND hwnd, HMENU menu);
/** A menu bar takes the keyboard: the window hears WM_INITMENU (wParam: the bar's menu) first,
 *  and WM_INITMENUPOPUP (LOWORD(lParam): the item's position) before each sub-menu drops down. */
constexpr UINT WM_INITMENU = 0x0116;
constexpr LRESULT MNC_SELECT = 3; //< WM_MENUCHAR's answer: highlight the item, open nothing
WQ_MFC_API HMENU GetMenu(HWND hwnd);
/** A top-level window's system menu (Restore, Move, Size, Minimize, Maximize, Close: items whose
 *  commands are the SC_ values, which come to the window as WM_SYSCOMMAND); the window owns it and
 *  the program may change its items. Alt+Space shows it, each item enabled only when the program
 *  left it so and the window's style and state allow it. `revert` puts the standard menu back
 *  and returns null. Null for a child window. */
WQ_MFC_API HMENU GetSystemMenu(HWND hwnd, BOOL revert);
WQ_MFC_API BOOL DrawMenuBar(HWND hwnd);

namespace wq::mfc {
/** The menu whose item the owner is asked to measure (WM_MEASUREITEM carries no menu handle);
 *  null outside such a request. */
WQ_MFC_API HMENU MeasuringMenu();
} // namespace wq::mfc

class WQ_MFC_API CMenu {
public:
    CMenu() = default;
    virtual ~CMenu(); //< destroys a menu it holds
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    HMENU m_hMenu = nullptr;
    HMENU GetSafeHmenu() const { return m_hMenu; }
    operator HMENU() const { return m_hMenu; } // NOLINT

    BOOL CreatePopupMenu() { return Attach(::CreatePopupMenu()); }
    BOOL CreateMenu() { return Attach(::CreateMenu()); }
    BOOL DestroyMenu();
    BOOL Attach(HMENU menu);
    HMENU Detach();
    /** The object attached to the menu, or one kept by the menu for it. */
    static CMenu* FromHandle(HMENU menu);

    BOOL AppendMenu(UINT flags, UINT_PTR item = 0, const WCHAR* text = nullptr) { return ::AppendMenuW(m_hMenu, flags, item, text); }
    BOOL InsertMenu(UINT position, UINT flags, UINT_PTR item = 0, const WCHAR* text = nullptr) { return ::InsertMenuW(m_hMenu, position, flags, item, text); }
    BOOL RemoveMenu(UINT position, UINT flags) { return ::RemoveMenu(m_hMenu, position, flags); }
    BOOL DeleteMenu(UINT position, UINT flags) { return ::DeleteMenu(m_hMenu, position, flags); }
    BOOL ModifyMenu(UINT position, UINT flags, UINT_PTR item = 0, const WCHAR* text = nullptr) { return ::ModifyMenuW(m_hMenu, position, flags, item, text); }
    BOOL SetMenuItemBitmaps(UINT position, UINT flags, CBitmap* unchecked, CBitmap* checked);
    UINT GetMenuItemCount() const { return static_cast<UINT>(::GetMenuItemCount(m_hMenu)); }
    UINT GetMenuItemID(int position) const { return ::GetMenuItemID(m_hMenu, position); }
    CMenu* GetSubMenu(int position) const { return FromHandle(::GetSubMenu(m_hMenu, position)); }
    UINT CheckMenuItem(UINT item, UINT flags) { return ::CheckMenuItem(m_hMenu, item, flags); }
    UINT EnableMenuItem(UINT item, UINT flags) { return static_cast<UINT>(::EnableMenuItem(m_hMenu, item, flags)); }
    UINT GetMenuState(UINT item, UINT flags) const { return ::GetMenuState(m_hMenu, item, flags); }
    int GetMenuString(UINT item, CString& text, UINT flags) const;
    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const RECT* rect = nullptr);

    /** Owner-drawn items of this menu: called when the owner window leaves WM_MEASUREITEM /
     *  WM_DRAWITEM to default handling (CWnd::OnMeasureItem / OnDrawItem), or when the menu has
     *  no owner window. */
    virtual void MeasureItem(LPMEASUREITEMSTRUCT) {}
    virtual void DrawItem(LPDRAWITEMSTRUCT) {}
};

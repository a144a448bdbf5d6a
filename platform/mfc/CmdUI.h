#pragma once

// CCmdUI: the state of one user-interface item of a command (a menu item, a tool-bar button, a
// control standing for a command) as the command's ON_UPDATE_COMMAND_UI handler sets it. A frame
// asks for it before a menu opens and when the program is idle; the request travels the same way
// as the command would (the active view, its document, the frame, the application).

#include "platform/mfc/MfcApi.h"
#include "platform/mfc/MfcTypes.h"

class CCmdTarget;
class CMenu;
class CWnd;

constexpr int CN_COMMAND = 0;
constexpr int CN_UPDATE_COMMAND_UI = -1;
/** Sent to a frame and its descendants when the program is idle: update the command items. */
constexpr UINT WM_IDLEUPDATECMDUI = 0x0363;

/** Filled by OnCmdMsg when a caller only asks whether a command has a handler. */
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget = nullptr;
};

class WQ_MFC_API CCmdUI {
public:
    virtual ~CCmdUI() = default;

    UINT m_nID = 0;
    UINT m_nIndex = 0;          //< the item's position in its menu or bar
    CMenu* m_pMenu = nullptr;   //< a menu item: its menu
    CMenu* m_pSubMenu = nullptr;
    CWnd* m_pOther = nullptr;   //< an item that is a window (a bar or a control)
    UINT m_nIndexMax = 0;
    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;

    virtual void Enable(BOOL on = TRUE);
    /** 0 unchecked, 1 checked, 2 indeterminate (buttons). */
    virtual void SetCheck(int check = 1);
    virtual void SetRadio(BOOL on = TRUE);
    virtual void SetText(const WCHAR* text);
    /** The handler lets the request go on to the next target of the route. */
    void ContinueRouting() { m_bContinueRouting = TRUE; }
    /** Asks `target` (and its route) for the item's state; with `disableIfNoHandler` an item
     *  whose command nobody handles is disabled. TRUE when an update handler ran. */
    BOOL DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler);
};

#pragma once

// A multi-document frame: the main window of a program that shows each document in a child
// frame (CMDIChildWnd) of its own. The children live in the frame's client window (the pane
// AFX_IDW_PANE_FIRST, in the area the bars leave); one of them is active, and commands go to
// the active child (its view, its document, the child) before the frame and the application.
// Children are maximised together (a maximised child fills the client) or placed, cascaded and
// tiled; they have no caption of their own here: a program lists them in a tab strip or its
// Window menu. Ctrl+F6 and Ctrl+Shift+F6 step through the children, Ctrl+F4 closes the active
// one. Thread: the GUI thread.

#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/MfcApi.h"

#include <vector>

class CCmdUI;
class CMDIChildWnd;

constexpr UINT MDITILE_VERTICAL = 0x0000;
constexpr UINT MDITILE_HORIZONTAL = 0x0001;

class WQ_MFC_API CMDIFrameWnd : public CFrameWnd {
    DECLARE_MESSAGE_MAP()

public:
    CMDIFrameWnd();
    ~CMDIFrameWnd() override;

    /** The client window that holds the children (made by OnCreateClient). */
    HWND m_hWndMDIClient = nullptr;

    /** Makes the client window; `windowMenu` is not used (no menu bar lists the children). */
    virtual BOOL CreateClient(LPCREATESTRUCT cs, CMenu* windowMenu);
    BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context) override;

    /** The active child (and whether the children are maximised), or null. */
    CMDIChildWnd* MDIGetActive(BOOL* maximized = nullptr) const;
    void MDIActivate(CWnd* child);
    void MDINext();
    void MDIPrev();
    void MDIMaximize(CWnd* child);
    void MDIRestore(CWnd* child);
    void MDICascade();
    /** MDITILE_HORIZONTAL: the children one above the other; MDITILE_VERTICAL: side by side. */
    void MDITile(int type = MDITILE_HORIZONTAL);
    void MDIIconArrange();
    /** The children in the order they were made. */
    std::vector<CMDIChildWnd*> GetMDIChildren() const;

    /** The active child, or this frame when there is none. */
    CFrameWnd* GetActiveFrame() override;
    CDocument* GetActiveDocument() override;
    /** The title, with the active child's document after it (FWS_ADDTOTITLE). */
    void OnUpdateFrameTitle(BOOL addToTitle) override;
    /** The children, the active one or a child's title changed; the base updates the title.
     *  Tab strips over the children follow it. */
    virtual void OnMDIChildrenChanged();

    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;
    /** The children's keys (Ctrl+F6, Ctrl+F4), then the frame's accelerators. */
    BOOL PreTranslateMessage(MSG* msg) override;

    afx_msg BOOL OnMDIWindowCmd(UINT id);
    afx_msg void OnUpdateMDIWindowCmd(CCmdUI* ui);
    /** ID_WINDOW_NEW: another child frame on the active child's document. */
    afx_msg void OnWindowNew();
    afx_msg void OnMDIChildListCmd(UINT id);
    afx_msg void OnSetFocus(CWnd* oldWnd);
};

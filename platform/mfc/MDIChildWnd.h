#pragma once

// A child frame of a multi-document frame: a frame with its view (or splitter) that lives in the
// main frame's client window. Made by a multi-document template (LoadFrame) or by hand
// (Create); a click into it, MDIActivate or the main frame's Window commands make it the active
// child, which hears WM_MDIACTIVATE (OnMDIActivate) and gets the focus. Its title is its
// document's. Closing it (WM_CLOSE, Ctrl+F4, ID_FILE_CLOSE on its document) destroys it; the
// document goes with its last view. Made with new; deletes itself when destroyed.

#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/MfcApi.h"

class CMDIFrameWnd;

class WQ_MFC_API CMDIChildWnd : public CFrameWnd {
    DECLARE_MESSAGE_MAP()

public:
    CMDIChildWnd();
    ~CMDIChildWnd() override;

    /** A child of `parent`'s client window (the application's main window when null). With an
     *  empty rectangle the child is placed a step below the last one; WS_MAXIMIZE maximises
     *  the children. FALSE without a multi-document frame. */
    virtual BOOL Create(const WCHAR* className, const WCHAR* title,
        DWORD style = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, const RECT& rect = rectDefault,
        CMDIFrameWnd* parent = nullptr, CCreateContext* context = nullptr);
    /** Create with the title, accelerators of `resourceId`, in `parent` (a CMDIFrameWnd) or the
     *  main window. */
    BOOL LoadFrame(UINT resourceId, DWORD style = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
        CWnd* parent = nullptr, CCreateContext* context = nullptr) override;

    CMDIFrameWnd* GetMDIFrame() const;
    void MDIActivate();
    void MDIDestroy();
    void MDIMaximize();
    void MDIRestore();

    /** Shows the child and makes it the active one; SW_SHOWMAXIMIZED (or the WS_MAXIMIZE
     *  style it was made with) maximises it. */
    void ActivateFrame(int cmdShow = -1) override;
    /** The title is the document's; the main frame follows. */
    void OnUpdateFrameTitle(BOOL addToTitle) override;
    /** The active view, its document and the child; the main frame routes on from there. */
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;
    /** A button going down in the child makes it the active one; then its accelerators. */
    BOOL PreTranslateMessage(MSG* msg) override;

    /** `activate` when this child becomes the active one; the two windows of the change. */
    afx_msg void OnMDIActivate(BOOL activate, CWnd* activateWnd, CWnd* deactivateWnd);
    afx_msg void OnClose();
    afx_msg void OnDestroy();

private:
    bool m_maximizeFirst = false;
};

#pragma once

// Frames, documents and views. A frame window holds a view (or a splitter of views) in the area
// its bars leave (the child with the identifier AFX_IDW_PANE_FIRST), keeps which view is active,
// and routes commands: the active view first, then the view's document, the frame, the
// application. Before a menu opens and when the program is idle it asks the same route for the
// state of its command items (ON_UPDATE_COMMAND_UI); a command nobody handles is greyed.
// Frames and views are made with new and delete themselves when their windows are destroyed.

#include "platform/mfc/MfcApi.h"
#include "platform/mfc/RuntimeClass.h"
#include "platform/mfc/Wnd.h"

class CDocTemplate;
class CDocument;
class CFrameWnd;
class CMenu;
class CView;

constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;
constexpr UINT AFX_IDW_PANE_LAST = 0xE9FF;
constexpr DWORD FWS_ADDTOTITLE = 0x00008000;
constexpr DWORD AFX_WS_DEFAULT_VIEW = WS_CHILD | WS_VISIBLE | WS_BORDER;

/** What a frame is made with: the view class to make in it and the document it shows. */
struct CCreateContext {
    const CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CView* m_pLastView = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
};

class WQ_MFC_API CFrameWnd : public CWnd {
    DECLARE_MESSAGE_MAP()

public:
    CFrameWnd();
    ~CFrameWnd() override;

    static const RECT rectDefault;

    /** A top-level frame (or a child of `parent` with WS_CHILD). The frame shows no menu bar of
     *  its own (`menuName` is not used): the toolkit's command bars show the program's menus. */
    virtual BOOL Create(const WCHAR* className, const WCHAR* title, DWORD style = WS_OVERLAPPEDWINDOW,
        const RECT& rect = rectDefault, CWnd* parent = nullptr, const WCHAR* menuName = nullptr, DWORD exStyle = 0,
        CCreateContext* context = nullptr);
    /** Create with the menu, accelerators and title (string resource) of `resourceId`. */
    virtual BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, CWnd* parent = nullptr,
        CCreateContext* context = nullptr);
    /** Makes the view of the context (AFX_IDW_PANE_FIRST); a splitter frame overrides it. */
    virtual BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context);
    /** A view of the context's class as the child `id`; null when it could not be made. */
    CWnd* CreateView(CCreateContext* context, UINT id = AFX_IDW_PANE_FIRST);
    /** Puts the pane (AFX_IDW_PANE_FIRST) in the client area the bars leave. */
    virtual void RecalcLayout(BOOL notify = TRUE);
    /** The area left to the pane by the frame's bars (children whose ids are not panes and that
     *  stick to an edge); the whole client area without bars. */
    virtual CRect GetPaneArea() const;

    /** Once the frame and its views are made: every view's OnInitialUpdate, the first view
     *  active if none is, the title, and the frame shown when `makeVisible` (ActivateFrame; the
     *  application's main window with the application's m_nCmdShow, which is used once). */
    void InitialUpdateFrame(CDocument* doc, BOOL makeVisible = TRUE);
    /** Shows the frame (`cmdShow` a ShowWindow command, -1 for SW_SHOW) and brings it up; a
     *  multi-document child becomes the active child. */
    virtual void ActivateFrame(int cmdShow = -1);
    /** The frame whose view and document take commands: this one, or a multi-document
     *  frame's active child. */
    virtual CFrameWnd* GetActiveFrame() { return this; }

    CView* GetActiveView() const { return m_pViewActive; }
    /** Makes the view the active one (OnActivateView of both views); with `notify` FALSE the
     *  views are not told. */
    void SetActiveView(CView* view, BOOL notify = TRUE);
    virtual CDocument* GetActiveDocument();
    CFrameWnd* GetParentFrame() const;

    void SetTitle(const WCHAR* title);
    CString GetTitle() const { return m_strTitle; }
    virtual void OnUpdateFrameTitle(BOOL addToTitle);
    /** Loads the accelerator resource of `resourceId` for the frame's keys. */
    BOOL LoadAccelTable(const WCHAR* resourceName);

    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;
    /** The frame's accelerators, after the window's and its parents' own pre-translation. */
    BOOL PreTranslateMessage(MSG* msg) override;

    /** Greys menu items whose commands nobody handles. */
    BOOL m_bAutoMenuEnable = TRUE;
    HACCEL m_hAccelTable = nullptr;
    CString m_strTitle;

    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnSetFocus(CWnd* oldWnd);
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg void OnInitMenuPopup(CMenu* popup, UINT index, BOOL sysMenu);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM, LPARAM);

protected:
    void PostNcDestroy() override;

private:
    CView* m_pViewActive = nullptr;
    CCreateContext* m_pendingContext = nullptr;
};

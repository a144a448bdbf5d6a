#pragma once

// A view: a child window of a frame that draws its document (OnDraw) and takes the commands the
// frame routes to it before they go on to its document. Clicking a view makes it the frame's
// active view. Made with new; it deletes itself when its window is destroyed.

#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/MfcApi.h"

class WQ_MFC_API CView : public CWnd {
    DECLARE_MESSAGE_MAP()

public:
    CView();
    ~CView() override;

    /** `context` (a CCreateContext*) names the document the view shows. */
    BOOL Create(const WCHAR* className, const WCHAR* windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
        void* context = nullptr) override;

    CDocument* GetDocument() const { return m_pDocument; }
    /** The frame the view sits in (through splitters), or null. */
    CFrameWnd* GetParentFrame() const;

    virtual void OnDraw(CDC* dc) = 0;
    /** Sets up the device context before OnDraw (a scrolling view moves its origin). */
    virtual void OnPrepareDC(CDC* dc, void* info = nullptr) {}
    /** Once after the view and its document are ready; the base calls OnUpdate. */
    virtual void OnInitialUpdate();
    /** The document changed (UpdateAllViews); the base redraws the view. */
    virtual void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject);
    /** The frame's active view changes; the view that becomes active takes the focus. */
    virtual void OnActivateView(BOOL activate, CView* activateView, CView* deactiveView);

    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override;
    /** A button going down in the view (or its children) activates the view. */
    BOOL PreTranslateMessage(MSG* msg) override;

    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnPaint();
    afx_msg void OnDestroy();

protected:
    void PostNcDestroy() override;

    CDocument* m_pDocument = nullptr;

private:
    friend class CDocument;
    CCreateContext* m_pendingContext = nullptr;
};

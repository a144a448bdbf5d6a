#pragma once

// A document: the data its views show. Views attach when they are made for it and detach when
// they are destroyed; UpdateAllViews tells every view but the sender that the data changed. A
// document made with new (m_bAutoDelete) deletes itself when its last view goes.

#include "platform/afx/Collections.h"
#include "platform/mfc/MfcApi.h"
#include "platform/mfc/Wnd.h"

#include <vector>

class CView;

class WQ_MFC_API CDocument : public CCmdTarget {
public:
    CDocument();
    ~CDocument() override;
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(const WCHAR* title);

    void AddView(CView* view);
    void RemoveView(CView* view);
    POSITION GetFirstViewPosition() const;
    /** The view at `position`; moves `position` on (null after the last view). */
    CView* GetNextView(POSITION& position) const;
    void UpdateAllViews(CView* sender, LPARAM hint = 0, CObject* hintObject = nullptr);

    virtual BOOL IsModified() { return m_bModified; }
    virtual void SetModifiedFlag(BOOL modified = TRUE) { m_bModified = modified; }
    /** Whether the document may close; a document with changes asks its user. */
    virtual BOOL SaveModified() { return TRUE; }
    virtual BOOL OnNewDocument();
    virtual void DeleteContents() {}
    virtual void OnCloseDocument();
    /** A view came or went; the base deletes an auto-delete document with no views left. */
    virtual void OnChangedViewList();

    BOOL m_bAutoDelete = TRUE;

protected:
    CString m_strTitle;
    BOOL m_bModified = FALSE;

private:
    std::vector<CView*> m_views;
    bool m_closing = false;
};

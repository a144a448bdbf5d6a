#pragma once

// A document: the data its views show. Views attach when they are made for it and detach when
// they are destroyed; UpdateAllViews tells every view but the sender that the data changed. A
// document made with new (m_bAutoDelete) deletes itself when its last view goes.

#include "platform/afx/Collections.h"
#include "platform/mfc/MfcApi.h"
#include "platform/mfc/Wnd.h"

#include <vector>

class CDocTemplate;
class CView;

class WQ_MFC_API CDocument : public CCmdTarget {
    DECLARE_MESSAGE_MAP()

public:
    CDocument();
    ~CDocument() override;
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(const WCHAR* title);
    /** The file the document was opened from or saved to; empty for a new document. */
    const CString& GetPathName() const { return m_strPathName; }
    /** Names the document's file; its title becomes the file's name without the folder. */
    virtual void SetPathName(const WCHAR* path, BOOL addToRecentFiles = TRUE);
    /** The template that made the document (null for one made by hand). */
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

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
    /** The document is opened from `path`; the base empties it (documents here read their file
     *  themselves) and names no error. */
    virtual BOOL OnOpenDocument(const WCHAR* path);
    virtual void DeleteContents() {}
    virtual void OnCloseDocument();
    /** A view came or went; the base deletes an auto-delete document with no views left. */
    virtual void OnChangedViewList();

    BOOL m_bAutoDelete = TRUE;

    /** ID_FILE_CLOSE: the document closes with its windows when SaveModified lets it. */
    afx_msg void OnFileClose();

protected:
    CString m_strTitle;
    CString m_strPathName;
    CDocTemplate* m_pDocTemplate = nullptr;
    BOOL m_bModified = FALSE;

private:
    friend class CDocTemplate;
    std::vector<CView*> m_views;
    bool m_closing = false;
};

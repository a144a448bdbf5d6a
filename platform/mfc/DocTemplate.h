#pragma once

// Document templates: how the application makes a document with its frame and view. A template
// names a resource (the frame's title, menu and accelerators, and the document strings), a
// document class, a frame class and a view class. A single-document template keeps one document
// and one frame, and a new or opened file reuses them; a multi-document template makes a new
// document in a new child frame of the main multi-document frame each time. The application
// owns its templates (CWinApp::AddDocTemplate); a template knows its open documents.

#include "platform/afx/Collections.h"
#include "platform/afx/CString.h"
#include "platform/mfc/MfcApi.h"
#include "platform/mfc/RuntimeClass.h"
#include "platform/mfc/Wnd.h"

#include <vector>

class CDocument;
class CFrameWnd;

class WQ_MFC_API CDocTemplate : public CCmdTarget {
public:
    /** The parts of the template's document string (its lines, separated by '\n'). */
    enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };

    CDocTemplate(UINT resourceId, const CRuntimeClass* docClass, const CRuntimeClass* frameClass,
        const CRuntimeClass* viewClass);
    ~CDocTemplate() override;
    CDocTemplate(const CDocTemplate&) = delete;
    CDocTemplate& operator=(const CDocTemplate&) = delete;

    /** Reads the document string (the string resource of the template's identifier). */
    virtual void LoadTemplate();
    /** One part of the document string; FALSE (and an empty text) when it is empty. */
    virtual BOOL GetDocString(CString& text, DocStringIndex index) const;

    /** A new document of the template's class, added to the template; null when the class
     *  cannot be made. */
    virtual CDocument* CreateNewDocument();
    /** A new frame for the document, made from the template's resource with the template's
     *  view in it; `other` is a frame to copy from (not used). Null on failure. */
    virtual CFrameWnd* CreateNewFrame(CDocument* doc, CFrameWnd* other);
    virtual void InitialUpdateFrame(CFrameWnd* frame, CDocument* doc, BOOL makeVisible = TRUE);
    /** A new document (`path` null) or the file `path` opened, with its frame; null when the
     *  document refused (OnNewDocument or OnOpenDocument FALSE). */
    virtual CDocument* OpenDocumentFile(const WCHAR* path, BOOL makeVisible = TRUE) = 0;
    /** The title of a new document ("Untitled", or the document name and a number). */
    virtual void SetDefaultTitle(CDocument* doc) = 0;

    virtual void AddDocument(CDocument* doc);
    virtual void RemoveDocument(CDocument* doc);
    POSITION GetFirstDocPosition() const;
    /** The document at `position`; moves `position` on (null after the last). */
    CDocument* GetNextDoc(POSITION& position) const;
    /** Closes every document of the template (with their frames). */
    virtual void CloseAllDocuments(BOOL endSession);
    /** Whether every document may close (SaveModified of each). */
    virtual BOOL SaveAllModified();

    UINT m_nIDResource;
    const CRuntimeClass* m_pDocClass;
    const CRuntimeClass* m_pFrameClass;
    const CRuntimeClass* m_pViewClass;
    CString m_strDocStrings;

protected:
    std::vector<CDocument*> m_docList;
    /** Counts the untitled documents of a multi-document template. */
    UINT m_nUntitledCount = 0;
};

class WQ_MFC_API CSingleDocTemplate : public CDocTemplate {
public:
    using CDocTemplate::CDocTemplate;

    /** The first call makes the document and its frame (the application's main window when it
     *  has none); later calls reuse both once the document lets its data go (SaveModified). */
    CDocument* OpenDocumentFile(const WCHAR* path, BOOL makeVisible = TRUE) override;
    void SetDefaultTitle(CDocument* doc) override;
    void AddDocument(CDocument* doc) override;
};

class WQ_MFC_API CMultiDocTemplate : public CDocTemplate {
public:
    using CDocTemplate::CDocTemplate;

    /** A new document in a new child frame of the main multi-document frame. */
    CDocument* OpenDocumentFile(const WCHAR* path, BOOL makeVisible = TRUE) override;
    void SetDefaultTitle(CDocument* doc) override;
};

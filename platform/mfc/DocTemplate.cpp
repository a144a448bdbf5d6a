/*
 * Builds a document together with its frame and view, and tracks the open documents in a list that
 * does not own them. Opening runs in a fixed order: the document is made and listed, the frame is
 * loaded with a context naming the view class and document, the document is emptied or filled, and
 * only then are the views updated and the frame shown. List and back pointer change together, and
 * a document's destructor takes it off the list. The single-document variant goes through creation
 * only while its list is empty.
 */
#include "platform/mfc/DocTemplate.h"

#include "platform/mfc/Dialog.h"
#include "platform/mfc/Document.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/StringTable.h"
#include "platform/mfc/View.h"
#include "platform/mfc/impl/Positions.h"
#include "platform/mfc/WinApp.h"

#include <algorithm>

namespace {
constexpr const WCHAR* kUntitled = u"Untitled";
}

CDocTemplate::CDocTemplate(UINT resourceId, const CRuntimeClass* docClass, const CRuntimeClass* frameClass,
    const CRuntimeClass* viewClass)
    : m_nIDResource(resourceId), m_pDocClass(docClass), m_pFrameClass(frameClass), m_pViewClass(viewClass)
{
    // A virtual call from a constructor reaches this class's own LoadTemplate, so an override in a
    // derived template does not run here.
    LoadTemplate();
}

CDocTemplate::~CDocTemplate()
{
    // documents outliving the template (the application deletes its templates last) forget it
    for (CDocument* doc : m_docList)
        doc->m_pDocTemplate = nullptr;
}

void CDocTemplate::LoadTemplate()
{
    // Zeroed first, so a missing string resource leaves an empty text and GetDocString then
    // answers FALSE for each part.
    WCHAR text[1024] = {};
    LoadStringW(AfxGetResourceHandle(), m_nIDResource, text, 1024);
    m_strDocStrings = text;
}

BOOL CDocTemplate::GetDocString(CString& text, DocStringIndex index) const
{
    text.Empty();
    int start = 0;
    // Skips one line per step. With "A\nB\nC" and docName (1), the first break is at 1, so start
    // becomes 2, the next break is at 3 and Mid(2, 1) gives "B". Too few lines end in FALSE with
    // the text already emptied.
    for (int part = 0; part < index; ++part) {
        const int end = m_strDocStrings.Find(u'\n', start);
        if (end < 0)
            return FALSE;
        start = end + 1;
    }
    const int end = m_strDocStrings.Find(u'\n', start);
    text = end < 0 ? m_strDocStrings.Mid(start) : m_strDocStrings.Mid(start, end - start);
    return !text.IsEmpty();
}

CDocument* CDocTemplate::CreateNewDocument()
{
    auto* doc = wq::mfc::detail::MakeObject<CDocument>(m_pDocClass);
    if (!doc)
        return nullptr;
    AddDocument(doc);
    return doc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* doc, CFrameWnd*)
{
    auto* frame = wq::mfc::detail::MakeObject<CFrameWnd>(m_pFrameClass);
    if (!frame)
        return nullptr;
    // The context lives on this stack frame; CFrameWnd::Create drops its pointer to it before
    // returning, after the view has been made from it.
    CCreateContext context;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pCurrentDoc = doc;
    context.m_pNewDocTemplate = this;
    if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context)) {
        // a frame whose window was made went with it (it deletes itself when destroyed)
        if (!frame->m_hWnd)
            delete frame;
        return nullptr;
    }
    return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* frame, CDocument* doc, BOOL makeVisible)
{
    if (frame)
        frame->InitialUpdateFrame(doc, makeVisible);
}

void CDocTemplate::AddDocument(CDocument* doc)
{
    // A document is listed at most once, which is why RemoveDocument can stop after erasing one
    // entry.
    if (!doc || std::find(m_docList.begin(), m_docList.end(), doc) != m_docList.end())
        return;
    m_docList.push_back(doc);
    doc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* doc)
{
    // A document that is not listed here keeps its template pointer, as it may belong to another
    // template.
    const auto it = std::find(m_docList.begin(), m_docList.end(), doc);
    if (it == m_docList.end())
        return;
    m_docList.erase(it);
    doc->m_pDocTemplate = nullptr;
}

POSITION CDocTemplate::GetFirstDocPosition() const { return wq::mfc::detail::FirstPosition(m_docList); }

CDocument* CDocTemplate::GetNextDoc(POSITION& position) const { return wq::mfc::detail::NextAt(m_docList, position); }

void CDocTemplate::CloseAllDocuments(BOOL)
{
    // a copy: each document leaves the list as it closes
    const std::vector<CDocument*> docs = m_docList;
    // The test compares pointers only, so a document deleted while an earlier one closed is
    // skipped without being touched.
    for (CDocument* doc : docs)
        if (std::find(m_docList.begin(), m_docList.end(), doc) != m_docList.end())
            doc->OnCloseDocument();
}

BOOL CDocTemplate::SaveAllModified()
{
    const std::vector<CDocument*> docs = m_docList;
    // The first refusal ends the walk; the documents after it are not asked.
    for (CDocument* doc : docs)
        if (!doc->SaveModified())
            return FALSE;
    return TRUE;
}

namespace {

/** Opens `path` in the document, or makes it a new one; FALSE when the document refuses. */
BOOL Prepare(CDocTemplate& tmpl, CDocument* doc, const WCHAR* path)
{
    if (!path) {
        // The title comes first so that an OnNewDocument override can replace it. A multi-document
        // template has used up its number by then, even if the document refuses.
        tmpl.SetDefaultTitle(doc);
        return doc->OnNewDocument();
    }
    if (!doc->OnOpenDocument(path))
        return FALSE;
    // Named only after a successful open, so a refused file leaves the old path and title in
    // place.
    doc->SetPathName(path);
    return TRUE;
}

/** Destroys a frame made for a document that refused to open, and the document with it. */
void DiscardFrame(CFrameWnd* frame, CDocument* doc)
{
    // the document goes with its last view; without views it is deleted here
    const bool hasViews = doc->GetFirstViewPosition() != nullptr;
    // After this call a document that had views may already be freed, so only the flag read
    // beforehand is consulted.
    frame->DestroyWindow();
    if (!hasViews)
        delete doc;
}

} // namespace

// ---- one document -----------------------------------------------------------------------------

void CSingleDocTemplate::AddDocument(CDocument* doc)
{
    // one document at a time
    if (m_docList.empty())
        CDocTemplate::AddDocument(doc);
}

void CSingleDocTemplate::SetDefaultTitle(CDocument* doc)
{
    if (doc)
        doc->SetTitle(kUntitled);
}

CDocument* CSingleDocTemplate::OpenDocumentFile(const WCHAR* path, BOOL makeVisible)
{
    CDocument* doc = m_docList.empty() ? nullptr : m_docList.front();
    CFrameWnd* frame = nullptr;
    bool created = false;
    if (doc) {
        // the open document makes way for the new one, in the same frame
        if (!doc->SaveModified())
            return nullptr;
        // Without a view the frame stays null, which is harmless because the frame is used below
        // only for a newly created document.
        POSITION pos = doc->GetFirstViewPosition();
        if (CView* view = doc->GetNextView(pos))
            frame = view->GetParentFrame();
    } else {
        doc = CreateNewDocument();
        if (!doc)
            return nullptr;
        created = true;
        // the document lives until its frame is made: its views keep it from then on
        const BOOL autoDelete = doc->m_bAutoDelete;
        // If the frame fails after its view has attached, the departing view would otherwise
        // delete the document, and both the restore and the delete below would touch freed memory.
        doc->m_bAutoDelete = FALSE;
        frame = CreateNewFrame(doc, nullptr);
        doc->m_bAutoDelete = autoDelete;
        if (!frame) {
            // The destructor also takes the document off the list, so the next call starts from
            // creation again.
            delete doc;
            return nullptr;
        }
    }
    // A reused document that refuses stays open with its frame; only one made in this call is
    // discarded.
    if (!Prepare(*this, doc, path)) {
        if (created)
            DiscardFrame(frame, doc);
        return nullptr;
    }
    if (created) {
        // Must come before InitialUpdateFrame, where the frame compares itself with the main
        // window to decide whether to use the program's first show command.
        if (CWinApp* app = AfxGetApp(); app && !app->m_pMainWnd)
            app->m_pMainWnd = frame;
        InitialUpdateFrame(frame, doc, makeVisible);
    } else {
        doc->UpdateAllViews(nullptr);
    }
    return doc;
}

// ---- a document per child frame ---------------------------------------------------------------

void CMultiDocTemplate::SetDefaultTitle(CDocument* doc)
{
    if (!doc)
        return;
    CString name;
    // An empty part counts as missing, so the document name steps in for an empty new-file name.
    // With "Doc" the titles run Doc1, Doc2; the plain fallback title takes no number.
    if (!GetDocString(name, fileNewName) && !GetDocString(name, docName)) {
        doc->SetTitle(kUntitled);
        return;
    }
    CString title;
    title.Format(u"%s%u", name, ++m_nUntitledCount);
    doc->SetTitle(title);
}

CDocument* CMultiDocTemplate::OpenDocumentFile(const WCHAR* path, BOOL makeVisible)
{
    CDocument* doc = CreateNewDocument();
    if (!doc)
        return nullptr;
    const BOOL autoDelete = doc->m_bAutoDelete;
    // Held off while the frame is made, for the same reason as in the single-document template: a
    // failing view must not delete the document first.
    doc->m_bAutoDelete = FALSE;
    CFrameWnd* frame = CreateNewFrame(doc, nullptr);
    doc->m_bAutoDelete = autoDelete;
    if (!frame) {
        delete doc;
        return nullptr;
    }
    if (!Prepare(*this, doc, path)) {
        DiscardFrame(frame, doc);
        return nullptr;
    }
    InitialUpdateFrame(frame, doc, makeVisible);
    return doc;
}

#include "platform/mfc/Document.h"

#include "platform/mfc/CommandIds.h"
#include "platform/mfc/DocTemplate.h"
#include "platform/mfc/View.h"
#include "platform/mfc/impl/Positions.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
    ON_COMMAND(ID_FILE_CLOSE, &CDocument::OnFileClose)
END_MESSAGE_MAP()

CDocument::CDocument() = default;

CDocument::~CDocument()
{
    if (m_pDocTemplate)
        m_pDocTemplate->RemoveDocument(this);
    // views outliving their document must not reach back into it
    m_closing = true;
    for (CView* view : m_views)
        view->m_pDocument = nullptr;
}

void CDocument::SetTitle(const WCHAR* title) { m_strTitle = title ? title : u""; }

void CDocument::SetPathName(const WCHAR* path, BOOL)
{
    m_strPathName = path ? path : u"";
    // the title is the file's name: after the last separator of either kind
    int start = 0;
    for (int i = 0; i < m_strPathName.GetLength(); ++i)
        if (m_strPathName[i] == u'/' || m_strPathName[i] == u'\\')
            start = i + 1;
    SetTitle(m_strPathName.Mid(start));
    // the frames showing the document take the new title
    for (CView* view : m_views)
        if (CFrameWnd* frame = view->GetParentFrame(); frame && frame->m_hWnd)
            frame->OnUpdateFrameTitle(TRUE);
}

BOOL CDocument::OnOpenDocument(const WCHAR*)
{
    DeleteContents();
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::OnFileClose()
{
    if (SaveModified())
        OnCloseDocument();
}

void CDocument::AddView(CView* view)
{
    if (!view || std::find(m_views.begin(), m_views.end(), view) != m_views.end())
        return;
    if (view->m_pDocument && view->m_pDocument != this)
        view->m_pDocument->RemoveView(view);
    m_views.push_back(view);
    view->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView* view)
{
    const auto it = std::find(m_views.begin(), m_views.end(), view);
    if (it == m_views.end())
        return;
    m_views.erase(it);
    view->m_pDocument = nullptr;
    OnChangedViewList();
}

POSITION CDocument::GetFirstViewPosition() const { return wq::mfc::detail::FirstPosition(m_views); }

CView* CDocument::GetNextView(POSITION& position) const { return wq::mfc::detail::NextAt(m_views, position); }

void CDocument::UpdateAllViews(CView* sender, LPARAM hint, CObject* hintObject)
{
    // a copy: a view may go while it updates
    const std::vector<CView*> views = m_views;
    for (CView* view : views)
        if (view != sender && std::find(m_views.begin(), m_views.end(), view) != m_views.end())
            view->OnUpdate(sender, hint, hintObject);
}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::OnCloseDocument()
{
    // destroying the frames of the views takes the views away; the last one deletes the document
    const bool autoDelete = m_bAutoDelete;
    m_bAutoDelete = FALSE;
    // one frame may hold several of the views (a splitter): take the first one left each time
    while (!m_views.empty()) {
        CView* view = m_views.front();
        CFrameWnd* frame = view->GetParentFrame();
        if (frame && frame->m_hWnd)
            frame->DestroyWindow();
        else if (view->m_hWnd)
            view->DestroyWindow();
        if (!m_views.empty() && m_views.front() == view)
            RemoveView(view); // a view without a window
    }
    DeleteContents();
    m_bAutoDelete = autoDelete;
    if (m_bAutoDelete)
        delete this;
}

void CDocument::OnChangedViewList()
{
    if (m_views.empty() && m_bAutoDelete && !m_closing) {
        m_closing = true;
        delete this;
    }
}

/*
 * Records a recording file in the application's recent list once the base class has accepted it,
 * so failed opens are not added.
 */
#include "Fenwick/CFenwickDoc.h"

#include "Fenwick/CFenwickApp.h"

IMPLEMENT_DYNCREATE(CFenwickDoc, CDocument)

BEGIN_MESSAGE_MAP(CFenwickDoc, CDocument)
END_MESSAGE_MAP()

BOOL CFenwickDoc::OnOpenDocument(const WCHAR* path)
{
    if (!CDocument::OnOpenDocument(path))
        return FALSE;
    if (auto* app = dynamic_cast<CFenwickApp*>(AfxGetApp()); app && path && *path)
        app->AddToRecentFileList(CString(path));
    return TRUE;
}

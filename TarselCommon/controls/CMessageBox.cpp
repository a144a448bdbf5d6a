/*
 * Routes message boxes through one replaceable object and supplies the default one. The static
 * _MessageBox methods forward to whatever pImp_ points to, which is g_defaultMessageBox until Set
 * replaces it; that object calls the Windows MessageBoxW. The overloads without a caption first
 * fetch the shared title from CAppTitle.
 */
#include "TarselCommon/controls/CMessageBox.h"

namespace wq {

namespace {
MfcMessageBox g_defaultMessageBox;
HWND OwnerOf(CWnd* owner) { return owner ? owner->GetSafeHwnd() : nullptr; }
} // namespace

CString& CAppTitle::strTitle()
{
    // Created on first use, so the title can be set or read even while other static objects are
    // being constructed.
    static CString title(u"Orvalis Manager");
    return title;
}

void CAppTitle::SetTitle(const WCHAR* title) { strTitle() = title ? title : u""; }
CString CAppTitle::GetTitle() { return strTitle(); }

_MessageBox::WqdMessageBoxImp* _MessageBox::pImp_ = &g_defaultMessageBox;

// Only the pointer is kept, and the Show methods use it without a test: it must not be null and
// its object must outlive its use.
void _MessageBox::Set(WqdMessageBoxImp* const imp) { pImp_ = imp; }

int _MessageBox::Show(CWnd* const owner, const WCHAR* text, const WCHAR* caption, unsigned int style)
{
    return pImp_->Show(owner, text, caption, style);
}

int _MessageBox::Show(CWnd* const owner, const WCHAR* text, unsigned int style)
{
    // The local copy keeps the caption text alive until the box is closed.
    const CString title = CAppTitle::GetTitle();
    return pImp_->Show(owner, text, title, style);
}

// Style 0 is MB_OK: a single OK button.
int _MessageBox::Show(CWnd* const owner, const WCHAR* text) { return Show(owner, text, 0u); }

int _MessageBox::ShowYesNo(CWnd* const owner, const WCHAR* text, const WCHAR* caption, const WCHAR* yesText, const WCHAR* noText)
{
    return pImp_->ShowYesNo(owner, text, caption, yesText, noText);
}

int _MessageBox::ShowOkCancel(CWnd* const owner, const WCHAR* text, const WCHAR* caption, const WCHAR* okText, const WCHAR* cancelText)
{
    return pImp_->ShowOkCancel(owner, text, caption, okText, cancelText);
}

int _MessageBox::ShowYesNoCancel(CWnd* const owner, const WCHAR* text, const WCHAR* caption, const WCHAR* yesText,
    const WCHAR* noText, const WCHAR* cancelText)
{
    return pImp_->ShowYesNoCancel(owner, text, caption, yesText, noText, cancelText);
}

int MfcMessageBox::Show(CWnd* owner, const WCHAR* text, const WCHAR* caption, unsigned int style)
{
    return ::MessageBoxW(OwnerOf(owner), text, caption, style);
}

int MfcMessageBox::ShowYesNo(CWnd* owner, const WCHAR* text, const WCHAR* caption, const WCHAR*, const WCHAR*)
{
    // A system box with MB_YESNO cannot be dismissed by Escape or its close button, so the user
    // has to choose.
    return ::MessageBoxW(OwnerOf(owner), text, caption, MB_YESNO);
}

int MfcMessageBox::ShowOkCancel(CWnd* owner, const WCHAR* text, const WCHAR* caption, const WCHAR*, const WCHAR*)
{
    return ::MessageBoxW(OwnerOf(owner), text, caption, MB_OKCANCEL);
}

int MfcMessageBox::ShowYesNoCancel(CWnd* owner, const WCHAR* text, const WCHAR* caption, const WCHAR*, const WCHAR*, const WCHAR*)
{
    // Here Escape and the close button count as Cancel and return IDCANCEL.
    return ::MessageBoxW(OwnerOf(owner), text, caption, MB_YESNOCANCEL);
}

} // namespace wq

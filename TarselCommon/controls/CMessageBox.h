#pragma once

// Message boxes of every program go through one facade so that their look can be changed in one
// place; boxes without a caption take the application title.

#include "TarselCommon/TarselCommonGuiApi.h"
#include "platform/mfc/Wnd.h"

namespace wq {

/** The application title (initially "Orvalis Manager"); written only during start-up. */
class TARSELCOMMONGUI_API CAppTitle {
public:
    static void SetTitle(const WCHAR* title);
    static CString GetTitle();

private:
    static CString& strTitle();
};

class TARSELCOMMONGUI_API _MessageBox {
public:
    /** What shows the boxes; all operations return the button pressed (IDOK, IDCANCEL, IDYES,
     *  IDNO) or 0 when no box could be shown. The facade does not own it. */
    class WqdMessageBoxImp {
    public:
        virtual int Show(CWnd* owner, const WCHAR* text, const WCHAR* caption, unsigned int style) = 0;
        virtual int ShowYesNo(CWnd* owner, const WCHAR* text, const WCHAR* caption, const WCHAR* yesText, const WCHAR* noText) = 0;
        virtual int ShowOkCancel(CWnd* owner, const WCHAR* text, const WCHAR* caption, const WCHAR* okText, const WCHAR* cancelText) = 0;
        virtual int ShowYesNoCancel(CWnd* owner, const WCHAR* text, const WCHAR* caption, const WCHAR* yesText,
            const WCHAR* noText, const WCHAR* cancelText) = 0;

    protected:
        ~WqdMessageBoxImp() = default; // never deleted through the facade
    };

    static void Set(WqdMessageBoxImp* const imp);
    static int Show(CWnd* const owner, const WCHAR* text, const WCHAR* caption, unsigned int style);
    static int Show(CWnd* const owner, const WCHAR* text, unsigned int style);
    static int Show(CWnd* const owner, const WCHAR* text);
    static int ShowYesNo(CWnd* const owner, const WCHAR* text, const WCHAR* caption, const WCHAR* yesText, const WCHAR* noText);
    static int ShowOkCancel(CWnd* const owner, const WCHAR* text, const WCHAR* caption, const WCHAR* okText, const WCHAR* cancelText);
    static int ShowYesNoCancel(CWnd* const owner, const WCHAR* text, const WCHAR* caption, const WCHAR* yesText,
        const WCHAR* noText, const WCHAR* cancelText);

    /** The implementation in use; the main program may assign it directly. */
    static WqdMessageBoxImp* pImp_;
};

/** The default: the plain system message box with its own button captions and no icon added. */
class TARSELCOMMONGUI_API MfcMessageBox : public _MessageBox::WqdMessageBoxImp {
public:
    int Show(CWnd* owner, const WCHAR* text, const WCHAR* caption, unsigned int style) override;
    int ShowYesNo(CWnd* owner, const WCHAR* text, const WCHAR* caption, const WCHAR* yesText, const WCHAR* noText) override;
    int ShowOkCancel(CWnd* owner, const WCHAR* text, const WCHAR* caption, const WCHAR* okText, const WCHAR* cancelText) override;
    int ShowYesNoCancel(CWnd* owner, const WCHAR* text, const WCHAR* caption, const WCHAR* yesText, const WCHAR* noText,
        const WCHAR* cancelText) override;
};

} // namespace wq

#pragma once

// The program's message boxes: every _MessageBox call becomes a task dialog with the program's
// title, a main instruction holding the text, buttons from the style or the caller's texts, and
// an icon from the icons folder (or the system's icon when the file is missing).

#include "Pelion/common/dialogs/CNoBeepTaskDialog.h"
#include "TarselCommon/controls/CMessageBox.h"

class TaskDlgMsgBox : public wq::_MessageBox::WqdMessageBoxImp {
public:
    virtual ~TaskDlgMsgBox() = default;
    int Show(CWnd* owner, const WCHAR* text, const WCHAR* caption, unsigned int style) override;
    int ShowYesNo(CWnd* owner, const WCHAR* text, const WCHAR* caption, const WCHAR* yesText,
                  const WCHAR* noText) override;
    int ShowOkCancel(CWnd* owner, const WCHAR* text, const WCHAR* caption, const WCHAR* okText,
                     const WCHAR* cancelText) override;
    int ShowYesNoCancel(CWnd* owner, const WCHAR* text, const WCHAR* caption, const WCHAR* yesText,
                        const WCHAR* noText, const WCHAR* cancelText) override;

    /** The icon file of the program's icons folder at the system's icon size when it exists and
     *  is no folder; null otherwise. The caller destroys it. */
    static HICON LoadIconFile(const WCHAR* file);

protected:
    /** Runs the configured dialog; the button that ended it. */
    virtual INT_PTR RunDialog(CNoBeepTaskDialog& dialog) { return dialog.DoModal(FALSE); }

private:
    /** A pair of buttons: a caller's text becomes a custom button, a null one the common
     *  button of that kind. */
    int ShowPair(CWnd* owner, const WCHAR* text, const WCHAR* caption, const WCHAR* first, int firstId,
                 DWORD firstCommon, const WCHAR* second, int secondId, DWORD secondCommon);
    int Run(CNoBeepTaskDialog& dialog, const WCHAR* iconFile, int fallback);
};

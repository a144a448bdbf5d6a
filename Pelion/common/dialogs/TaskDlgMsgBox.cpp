#include "Pelion/common/dialogs/TaskDlgMsgBox.h"

#include "Pelion/common/rules/TaskBoxStyle.h"
#include "TarselKernel/util/TarselUtility.h"
#include "platform/mfc/Resource.h"

#include <sys/stat.h>

namespace {

const WCHAR* BuiltIn(int code)
{
    switch (code) {
    case pelion::TaskBoxStyle::kWarningIcon: return TD_WARNING_ICON;
    case pelion::TaskBoxStyle::kErrorIcon: return TD_ERROR_ICON;
    default: return TD_INFORMATION_ICON;
    }
}

void Prepare(CNoBeepTaskDialog& dialog, const WCHAR* text, const WCHAR* caption)
{
    dialog.SetWindowTitle(caption != nullptr ? caption : u"");
    dialog.SetMainInstruction(text != nullptr ? text : u"");
    dialog.EnableRelativePosition(FALSE);
}

} // namespace

HICON TaskDlgMsgBox::LoadIconFile(const WCHAR* file)
{
    const CString path = wq::TarselUtility::GetPelionTreeIconPath() + file;
    struct stat info {};
    if (stat(path.ToUtf8().c_str(), &info) != 0 || S_ISDIR(info.st_mode))
        return nullptr;
    return static_cast<HICON>(LoadImageW(nullptr, path, IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                                         GetSystemMetrics(SM_CYICON), LR_LOADFROMFILE));
}

int TaskDlgMsgBox::Run(CNoBeepTaskDialog& dialog, const WCHAR* iconFile, int fallback)
{
    HICON icon = LoadIconFile(iconFile);
    if (icon != nullptr)
        dialog.SetMainIcon(icon);
    else
        dialog.SetMainIcon(BuiltIn(fallback));
    const INT_PTR result = RunDialog(dialog);
    if (icon != nullptr)
        DestroyIcon(icon);
    return static_cast<int>(result);
}

int TaskDlgMsgBox::Show(CWnd* owner, const WCHAR* text, const WCHAR* caption, unsigned int style)
{
    using Buttons = pelion::TaskBoxStyle::Buttons;
    CNoBeepTaskDialog dialog(owner);
    Prepare(dialog, text, caption);
    const auto look = pelion::TaskBoxStyle::ForStyle(style);
    switch (look.buttons) {
    case Buttons::YesNoCancel: dialog.SetCommonButtons(TDCBF_YES_BUTTON | TDCBF_NO_BUTTON | TDCBF_CANCEL_BUTTON); break;
    case Buttons::YesNo: dialog.SetCommonButtons(TDCBF_YES_BUTTON | TDCBF_NO_BUTTON); break;
    case Buttons::OkCancel: dialog.SetCommonButtons(TDCBF_OK_BUTTON | TDCBF_CANCEL_BUTTON); break;
    case Buttons::Close: dialog.SetCommonButtons(TDCBF_CLOSE_BUTTON); break;
    }
    return Run(dialog, look.iconFile, look.fallbackIcon);
}

int TaskDlgMsgBox::ShowPair(CWnd* owner, const WCHAR* text, const WCHAR* caption, const WCHAR* first, int firstId,
                            DWORD firstCommon, const WCHAR* second, int secondId, DWORD secondCommon)
{
    CNoBeepTaskDialog dialog(owner);
    Prepare(dialog, text, caption);
    DWORD common = 0;
    if (first != nullptr)
        dialog.AddButton(first, firstId);
    else
        common |= firstCommon;
    if (second != nullptr)
        dialog.AddButton(second, secondId);
    else
        common |= secondCommon;
    dialog.SetCommonButtons(common);
    return Run(dialog, u"warning_32.ico", pelion::TaskBoxStyle::kInformationIcon);
}

int TaskDlgMsgBox::ShowYesNo(CWnd* owner, const WCHAR* text, const WCHAR* caption, const WCHAR* yesText,
                             const WCHAR* noText)
{
    return ShowPair(owner, text, caption, yesText, IDYES, TDCBF_YES_BUTTON, noText, IDNO, TDCBF_NO_BUTTON);
}

int TaskDlgMsgBox::ShowOkCancel(CWnd* owner, const WCHAR* text, const WCHAR* caption, const WCHAR* okText,
                                const WCHAR* cancelText)
{
    return ShowPair(owner, text, caption, okText, IDOK, TDCBF_OK_BUTTON, cancelText, IDCANCEL, TDCBF_CANCEL_BUTTON);
}

int TaskDlgMsgBox::ShowYesNoCancel(CWnd* owner, const WCHAR* text, const WCHAR* caption, const WCHAR* yesText,
                                   const WCHAR* noText, const WCHAR* cancelText)
{
    CNoBeepTaskDialog dialog(owner);
    Prepare(dialog, text, caption);
    dialog.AddButton(yesText != nullptr ? yesText : u"", IDYES);
    dialog.AddButton(noText != nullptr ? noText : u"", IDNO);
    dialog.AddButton(cancelText != nullptr ? cancelText : u"", IDCANCEL);
    return Run(dialog, u"help_32.ico", pelion::TaskBoxStyle::kInformationIcon);
}

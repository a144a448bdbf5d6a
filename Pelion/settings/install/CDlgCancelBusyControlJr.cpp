#include "Pelion/settings/install/CDlgCancelBusyControlJr.h"

#include "Pelion/common/dialogs/CommonResources.h"
#include "Pelion/common/dialogs/TaskDlgMsgBox.h"

namespace pelion::install {

CDlgCancelBusyControlJr::CDlgCancelBusyControlJr(CWnd* owner) : CNoBeepTaskDialog(owner)
{
    ModifyFlags(TDF_ALLOW_DIALOG_CANCELLATION, TDF_CALLBACK_TIMER | TDF_SHOW_PROGRESS_BAR | TDF_EXPAND_FOOTER_AREA);
    AddButton(pelion::Trans(u"@#Cancel@@1-32-100310"), BusyButtonId);
    SetMainInstruction(pelion::Trans(u"@#Waiting for progress@@1-32-090305"));
    SetContent(pelion::Trans(u"@#Prepare to install@@1-32-100316"));
}

CDlgCancelBusyControlJr::~CDlgCancelBusyControlJr()
{
    if (m_icon != nullptr)
        DestroyIcon(m_icon);
}

void CDlgCancelBusyControlJr::SetRange(int low, int high)
{
    m_rangeMin = static_cast<short>(low);
    m_rangeMax = static_cast<short>(high);
    if (GetSafeHwnd() != nullptr)
        SetProgressBarRange(m_rangeMin, m_rangeMax);
}

void CDlgCancelBusyControlJr::OnDialogConstructed()
{
    SetProgressBarRange(m_rangeMin, m_rangeMax);
    SetProgressBarPos(m_rangeMin);
    EnableButton(BusyButtonId, FALSE);
    ShowResult(0);
}

void CDlgCancelBusyControlJr::EnableNext(BOOL enable)
{
    m_busy = enable == FALSE;
    // Before the window exists the button is only renamed: the constructed dialog disables it.
    SetButtonText(BusyButtonId, pelion::Trans(u"@#Next@@1-32-100310"));
    if (GetSafeHwnd() != nullptr)
        EnableButton(BusyButtonId, enable);
}

void CDlgCancelBusyControlJr::OnTimer(DWORD elapsedMs, BOOL& reset)
{
    if (elapsedMs <= 700)
        return;
    if (!m_busy) {
        ModifyFlags(TDF_CALLBACK_TIMER, 0);
        return;
    }
    reset = TRUE;
    CString text = pelion::Trans(u"@#Installing@@1-38-090220");
    for (int i = 0; i < m_dots % 7; ++i)
        text += u".";
    SetContent(text);
    ++m_dots;
}

void CDlgCancelBusyControlJr::ShowResult(int state)
{
    const WCHAR* icon = nullptr;
    switch (state) {
    case 0:
        icon = u"information_32.ico";
        break;
    case 1: {
        SetMainInstruction(pelion::Trans(u"@#Install completed!@@2-28-090219"));
        CString content;
        content.Format(pelion::Trans(u"@#Installation completed, please press '%s' for further camera configuration@@1-38-100316"),
                       pelion::Trans(u"@#Next@@1-1-100310").GetString());
        SetContent(content);
        icon = u"checkmark_32.ico";
        break;
    }
    case 2:
        SetMainInstruction(pelion::Trans(u"@#Install completed, but some cameras are not installed sucessufully@@2-28-090219"));
        icon = u"warning_32.ico";
        break;
    default:
        return;
    }
    m_state = state;
    // The dialog draws the icon it was given: the previous one goes once it is replaced.
    if (HICON loaded = TaskDlgMsgBox::LoadIconFile(icon)) {
        SetMainIcon(loaded);
        if (m_icon != nullptr)
            DestroyIcon(m_icon);
        m_icon = loaded;
    }
}

} // namespace pelion::install

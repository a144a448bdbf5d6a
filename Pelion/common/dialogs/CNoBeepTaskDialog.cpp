#include "Pelion/common/dialogs/CNoBeepTaskDialog.h"

#include "Pelion/common/dialogs/CommonResources.h"
#include "TarselCommon/controls/CMessageBox.h"

void CNoBeepTaskDialog::CreateFonts() { pelion::MakeTaskDialogFonts(m_font, m_fontLarge); }

int CNoBeepTaskDialog::OnCreate(LPCREATESTRUCT cs)
{
    if (CDialog::OnCreate(cs) == -1)
        return -1;
    // The caller's caption is never the title: every box shows the program's.
    SetWindowText(wq::CAppTitle::GetTitle());
    if (!CreateClient(TRUE))
        return 0;
    CreateFonts();
    RecalcLayout();
    SendNotify(TDN_DIALOG_CONSTRUCTED);
    SendNotify(TDN_CREATED);
    SendMessageToDescendants(WM_SETFONT, reinterpret_cast<WPARAM>(m_font.m_hObject), TRUE);
    return 0;
}

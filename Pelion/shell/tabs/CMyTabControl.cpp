#include "Pelion/shell/tabs/CMyTabControl.h"

#include "TarselCommon/controls/CMessageBox.h"
#include "TarselKernel/controller/TarselBackground.h"

CMyTabControl::CMyTabControl(wq::TarselBackground* controller)
    : m_checker(std::make_shared<CConfirmChecker>()), m_controller(controller)
{
}

void CMyTabControl::OnItemClick(CXTPTabManagerItem* item)
{
    if (item == nullptr)
        return;
    if (m_checker->active &&
        wq::_MessageBox::Show(this, m_checker->question, MB_YESNO | MB_ICONWARNING) != IDYES)
        return;
    if (m_controller != nullptr)
        m_controller->NotifyAlarmTabChange(static_cast<WPARAM>(item->GetIndex()), 0);
    CWqdTabControl::OnItemClick(item);
}

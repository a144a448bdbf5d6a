#include "Pelion/common/dialogs/CDlgRPCManager.h"

#include "Pelion/common/dialogs/Resource.h"
#include "Pelion/common/rules/RemoteCommandRules.h"
#include "TarselCommon/auth/CAuthManager.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselKernel/units/CVantorUnit.h"

using namespace pelion::res;
using pelion::RemoteCommandRules;

BEGIN_MESSAGE_MAP(CDlgRPCManager, CWqdDialog)
    ON_CBN_SELCHANGE(IDC_RPC_ALL, &CDlgRPCManager::OnSelChangeAll)
END_MESSAGE_MAP()

CDlgRPCManager::CDlgRPCManager(pelion::ControlsKernel& kernel, CWnd* parent)
    : CommonDialog(IDD_RPC_MANAGER, parent), m_kernel(kernel)
{
}

void CDlgRPCManager::DoDataExchange(CDataExchange* dx)
{
    CWqdDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_RPC_ALL, m_all);
}

CXTPPropertyGridItem* CDlgRPCManager::Category() const
{
    CXTPPropertyGridItems* categories = m_grid.GetSafeHwnd() ? m_grid.GetCategories() : nullptr;
    return categories != nullptr && categories->GetCount() > 0 ? categories->GetAt(0) : nullptr;
}

BOOL CDlgRPCManager::OnInitDialog()
{
    CWqdDialog::OnInitDialog();
    pelion::TranslateDialog(this);

    CWnd* placeholder = GetDlgItem(IDC_RPC_PLACEHOLDER);
    CRect place;
    placeholder->GetWindowRect(&place);
    ScreenToClient(&place);
    placeholder->ShowWindow(SW_HIDE);
    m_grid.Create(place, this, IDC_RPC_GRID);
    m_grid.HighlightChangedItems(FALSE);
    m_grid.SetShowInplaceButtonsAlways(FALSE);
    m_grid.ResetContent();

    for (int value = 0; value < RemoteCommandRules::kActionCount; ++value)
        m_all.AddString(pelion::Trans(RemoteCommandRules::ActionKey(value)));
    m_all.SetCurSel(0);

    CXTPPropertyGridItem* category = m_grid.AddCategory(pelion::Trans(u"@#Marden@@1-90-091119"));
    const wq::CAuthManager& rights = wq::CAuthManager::GetInstance();
    for (int i = 0; i < m_kernel.GetVantorUnitCount(); ++i) {
        wq::CVantorUnit* unit = m_kernel.GetVantorUnit(i);
        if (unit == nullptr
            || !RemoteCommandRules::IsListed(unit->m_connectionStatus,
                                             rights.IsFunctionAuth(unit->GetIp(), u"OTHERS_SYSTEM_CONTROL") != 0))
            continue;
        auto* row = new CXTPPropertyGridItemEnum(RemoteCommandRules::RowName(unit->m_name, unit->GetIp()), 0);
        for (int value = 0; value < RemoteCommandRules::kActionCount; ++value)
            row->GetConstraints()->AddConstraint(pelion::Trans(RemoteCommandRules::ActionKey(value)),
                                                 static_cast<DWORD_PTR>(value));
        row->SetFlags(xtpGridItemHasComboButton);
        category->AddChildItem(row);
        row->SetEnum(0);
        m_units.push_back(unit);
    }
    category->Expand();
    return TRUE;
}

std::vector<int> CDlgRPCManager::RowValues() const
{
    std::vector<int> values;
    if (CXTPPropertyGridItem* category = Category()) {
        CXTPPropertyGridItems* rows = category->GetChilds();
        for (int i = 0; i < rows->GetCount(); ++i) {
            auto* row = dynamic_cast<CXTPPropertyGridItemEnum*>(rows->GetAt(i));
            values.push_back(row != nullptr ? row->GetEnum() : 0);
        }
    }
    return values;
}

void CDlgRPCManager::OnSelChangeAll()
{
    const int value = m_all.GetCurSel();
    if (value < 0)
        return;
    CXTPPropertyGridItems* categories = m_grid.GetCategories();
    for (int c = 0; c < categories->GetCount(); ++c) {
        CXTPPropertyGridItems* rows = categories->GetAt(c)->GetChilds();
        for (int i = 0; i < rows->GetCount(); ++i)
            if (auto* row = dynamic_cast<CXTPPropertyGridItemEnum*>(rows->GetAt(i)))
                row->SetEnum(value);
    }
}

void CDlgRPCManager::OnOK()
{
    const std::vector<int> values = RowValues();
    if (RemoteCommandRules::NeedsWarning(values)) {
        const int answer = wq::_MessageBox::Show(
            this, pelion::Trans(u"@#This may lead client temporally dysfunctional, are you sure to continue?@@1-48-091119"),
            pelion::Trans(u"@#Warning@@1-48-091119"), MB_YESNO | MB_ICONWARNING);
        if (answer != IDYES)
            return;
        for (const auto& send : RemoteCommandRules::CommandsToSend(values, m_units.size()))
            m_kernel.ControlVantorGlobalSystemService(*m_units[send.row], send.command);
    }
    EndDialog(IDOK);
}

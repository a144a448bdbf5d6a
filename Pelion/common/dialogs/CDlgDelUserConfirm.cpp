#include "Pelion/common/dialogs/CDlgDelUserConfirm.h"

#include "Pelion/common/dialogs/Resource.h"
#include "Pelion/common/rules/RemovalRules.h"
#include "TarselKernel/elements/CEleAccount.h"
#include "TarselKernel/elements/CEleAccountGroup.h"
#include "TarselKernel/elements/CEleAlarmRule.h"
#include "TarselKernel/elements/CEleAlarmRuleMail.h"

using namespace pelion::res;

namespace {

constexpr DWORD kRulesListStyle = 0x221; // grid lines, full-row select, regional

struct ModeTexts {
    const WCHAR* title;
    const WCHAR* label;
    const WCHAR* question;
};

constexpr ModeTexts kGroupTexts{u"@#Remove Group@@1-75-090422",
                                u"@#System detect the group be used in following rules@@1-75-090422",
                                u"@#Do you want to remove all the setting and the group?@@1-75-090422"};
constexpr ModeTexts kAccountTexts{u"@#Remove User@@1-75-090422",
                                  u"@#System detect the user be used in following rules@@1-75-090422",
                                  u"@#Do you want to remove all the setting and the user?@@1-75-090422"};

} // namespace

CDlgDelUserConfirm::CDlgDelUserConfirm(pelion::ControlsKernel& kernel, CWnd* parent)
    : CommonDialog(IDD_DEL_USER, parent), m_kernel(kernel)
{
}

CDlgDelUserConfirm::~CDlgDelUserConfirm() = default;

void CDlgDelUserConfirm::DoDataExchange(CDataExchange* dx)
{
    CWqdDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_DEL_RULES, m_rulesList);
}

BOOL CDlgDelUserConfirm::OnInitDialog()
{
    CWqdDialog::OnInitDialog();
    pelion::TranslateDialog(this);
    const ModeTexts& texts = m_mode == kGroupMode ? kGroupTexts : kAccountTexts;
    SetWindowText(pelion::Trans(texts.title));
    SetDlgItemText(IDC_DEL_RULES_LABEL, pelion::Trans(texts.label));
    SetDlgItemText(IDC_DEL_USER_QUESTION, pelion::Trans(texts.question));

    m_rulesList.SetExtendedStyle(kRulesListStyle);
    m_rulesList.InsertColumn(0, pelion::Trans(u"@#Alarm Rule@@1-75-090422"), LVCFMT_LEFT, 250);
    for (const auto& rule : m_rules)
        if (rule)
            m_rulesList.InsertItem(m_rulesList.GetItemCount(), rule->name);
    return TRUE;
}

void CDlgDelUserConfirm::OnOK()
{
    const bool accountMode = m_mode != kGroupMode;
    CString id; // stays empty without the account or group of the mode: nothing is taken out
    if (const auto* account = dynamic_cast<const wq::CEleAccount*>(m_account); accountMode && account != nullptr)
        id = account->GetId();
    if (const auto* group = dynamic_cast<const wq::CEleAccountGroup*>(m_group); !accountMode && group != nullptr)
        id = group->GetId();
    for (const auto& rule : m_rules) {
        if (!rule)
            continue;
        for (const auto& action : rule->actions) {
            auto* mail = dynamic_cast<wq::CEleAlarmRuleMail*>(action.get());
            if (mail == nullptr)
                continue;
            if (pelion::RemovalRules::RemoveReceiver(mail->userReceivers, mail->groupReceivers, id, accountMode,
                                                     rule->actions.size()) == pelion::RemovalRules::RuleChange::Remove)
                m_kernel.UpdateVantorAlarmRemoveRule(*rule);
            else
                m_kernel.UpdateVantorAlarmModifyRule(*rule);
        }
    }
    CWqdDialog::OnOK();
}

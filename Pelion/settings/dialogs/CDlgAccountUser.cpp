/*
 * Fills the account form from a clone of the account and, on OK, checks the input, writes it into
 * the clone and sends a create or a modify request. When modifying, OnInitDialog gets from
 * AccountControlsFor what the operator may use and then loads the fields; when adding, it stops
 * once groups and schedules are filled. The group box keeps numeric ids as item data, on which
 * both the selection and OnOK rely. An existing account's password is changed by a dialog and a
 * request of its own.
 */
#include "Pelion/settings/dialogs/CDlgAccountUser.h"

#include "Pelion/settings/dialogs/CDlgAccountChangePassword.h"
#include "Pelion/settings/kit/CProPageContainerDialog.h"
#include "Pelion/settings/kit/CScheduleCombo.h"
#include "Pelion/settings/kit/SettingsResources.h"
#include "Pelion/settings/pages/OperatorResource.h"
#include "TarselCommon/auth/CAuthManager.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/CEleAccount.h"
#include "TarselKernel/elements/CEleSchedule.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/elements/KernelTags.h"
#include "TarselKernel/units/CVantorUnit.h"
#include "TarselKernel/util/TarselUtility.h"

using namespace pelion::settings;
using namespace pelion::settings::res;
using namespace pelion::settings::account;

namespace {

/** What the password edits show for a password the recorder keeps: never the password. */
constexpr WCHAR kKeptAccountPassword[] = u"********";
constexpr UINT kAccountErrorBox = 16; // MB_ICONERROR

// Reads the leading digits of an id: "12" and "12a" both give 12, while an empty text or "a1"
// gives 0. Reading stops once the value reaches 100000000, so the result is at most 999999999 and
// cannot overflow an int.
int AccountGroupNumber(const CString& id)
{
    int value = 0;
    for (int i = 0; i < id.GetLength() && id[i] >= u'0' && id[i] <= u'9' && value < 100000000; ++i)
        value = value * 10 + (id[i] - u'0');
    return value;
}

} // namespace

BEGIN_MESSAGE_MAP(CDlgAccountUser, CWqdDialog)
    ON_BN_CLICKED(IDC_ACCOUNT_SCHEDULE_NEW, &CDlgAccountUser::OnNewSchedule)
    ON_BN_CLICKED(IDC_ACCOUNT_SCHEDULE_EDIT, &CDlgAccountUser::OnEditSchedule)
    ON_BN_CLICKED(IDC_ACCOUNT_CHANGE_PASSWORD, &CDlgAccountUser::OnChangePassword)
END_MESSAGE_MAP()

CDlgAccountUser::CDlgAccountUser(wq::CEleAccount* account, int mode, CWnd* parent, wq::TarselBackground* controller)
    : CWqdDialog(IDD_ACCOUNT_USER, parent),
      m_account(account != nullptr ? wq::CElementBase::CloneAs(*account) : std::make_unique<wq::CEleAccount>(nullptr)),
      m_mode(mode == 2 ? AccountMode::Modify : AccountMode::Add),
      m_controller(controller != nullptr ? controller : wq::TarselBackground::GetInstance()),
      m_schedules(std::make_unique<CScheduleCombo>())
{
    // The schedule and password dialogs are opened through this one function object, so replacing
    // it replaces how they all run.
    runModal = [](CDialog& dialog) { return dialog.DoModal(); };
}

CDlgAccountUser::~CDlgAccountUser()
{
    // OnOK has emptied the password already; this covers a dialog that was cancelled.
    m_account->password.Empty();
}

INT_PTR CDlgAccountUser::DoModal()
{
    // Kept until the modal run ends, so that OnInitDialog and the controls fall within the scope
    // too.
    wq::mfc::ResourceScope scope(SettingsModule());
    return CWqdDialog::DoModal();
}

BOOL CDlgAccountUser::Create(UINT templateId, CWnd* parent)
{
    wq::mfc::ResourceScope scope(SettingsModule());
    return CWqdDialog::Create(templateId, parent);
}

CString CDlgAccountUser::Text(int id) const
{
    CString text;
    GetDlgItemText(id, text);
    return text;
}

void CDlgAccountUser::Enable(int id, bool enable)
{
    if (CWnd* control = GetDlgItem(id))
        control->EnableWindow(enable ? TRUE : FALSE);
}

bool CDlgAccountUser::MayManageAccounts() const
{
    // An account that belongs to no unit has no recorder to ask about, so the answer is no.
    const wq::CVantorUnit* unit = m_account->GetVantorUnit();
    return unit != nullptr &&
           wq::CAuthManager::GetInstance().IsFunctionAuth(unit->m_address.GetString(), kManageAccountsRight) != 0;
}

void CDlgAccountUser::FillGroups()
{
    m_groups.ResetContent();
    const wq::CElementContainer* container = wq::CElementContainer::Of(m_account->GetVantorUnit());
    if (container == nullptr)
        return;
    std::vector<wq::AccountInfo> groups;
    container->GetAllGroupName(groups);
    for (const wq::AccountInfo& group : groups) {
        // The index comes from AddString because a sorting box may insert the text elsewhere than
        // at the end; the id has to land on the same item.
        const int index = m_groups.AddString(group.groupName.GetString());
        m_groups.SetItemData(index, static_cast<DWORD_PTR>(AccountGroupNumber(group.groupId)));
    }
    // The first group is the starting choice for a new account. When modifying, OnInitDialog
    // replaces it with the account's own group.
    if (m_groups.GetCount() > 0)
        m_groups.SetCurSel(0);
}

BOOL CDlgAccountUser::OnInitDialog()
{
    CWqdDialog::OnInitDialog();
    wq::TarselUtility::SetMT_LAN_DLG(this);
    m_groups.SubclassDlgItem(IDC_ACCOUNT_GROUP, this);
    m_schedules->SubclassDlgItem(IDC_ACCOUNT_SCHEDULE, this);
    // The groups have to be in the box before the account's group can be searched for further
    // down.
    FillGroups();
    m_schedules->Initialize(m_account->GetVantorUnit(), GetDlgItem(IDC_ACCOUNT_SCHEDULE_EDIT), m_controller);
    if (m_mode == AccountMode::Add) {
        // A new account starts on the built-in schedule "0", as the list does; the recorder lets
        // such an account log on.
        if (CWnd* change = GetDlgItem(IDC_ACCOUNT_CHANGE_PASSWORD))
            change->ShowWindow(SW_HIDE);
        return TRUE;
    }

    const wq::CVantorUnit* unit = m_account->GetVantorUnit();
    const CString signedIn =
        unit != nullptr ? CString(wq::CAuthManager::GetInstance().GetCurrentAccountId(unit->m_address.GetString()))
                        : CString();
    // The last argument says whether this is the operator's own account. Without the test for an
    // empty id, an account without an id would match when nobody is signed in.
    const AccountControls controls =
        AccountControlsFor(m_mode, MayManageAccounts(), m_account->id == kAdministratorAccount,
                           !signedIn.IsEmpty() && m_account->id.CompareNoCase(signedIn) == 0);
    // The mask stays on the screen: OnOK reads the password fields only when adding, so the stars
    // cannot end up as a password.
    if (controls.maskedPasswords) {
        SetDlgItemText(IDC_ACCOUNT_PASSWORD, kKeptAccountPassword);
        SetDlgItemText(IDC_ACCOUNT_CONFIRM, kKeptAccountPassword);
    }
    Enable(IDC_ACCOUNT_NAME, controls.userName);
    Enable(IDC_ACCOUNT_PASSWORD, controls.passwords);
    Enable(IDC_ACCOUNT_CONFIRM, controls.passwords);
    for (const int id : {IDC_ACCOUNT_FULL_NAME, IDC_ACCOUNT_DEPARTMENT, IDC_ACCOUNT_POSITION, IDC_ACCOUNT_MAIL,
                         IDC_ACCOUNT_PHONE})
        Enable(id, controls.profile);
    Enable(IDC_ACCOUNT_SCHEDULE, controls.schedule);
    // The button was handed to the schedule combo above, so it is switched off here when forbidden
    // but not switched on.
    if (!controls.scheduleButtons)
        Enable(IDC_ACCOUNT_SCHEDULE_EDIT, false);
    Enable(IDC_ACCOUNT_SCHEDULE_NEW, controls.scheduleButtons && controls.newSchedule);
    Enable(IDC_ACCOUNT_GROUP, controls.group);
    Enable(IDC_ACCOUNT_DISABLE, controls.disableSwitch);
    if (CWnd* change = GetDlgItem(IDC_ACCOUNT_CHANGE_PASSWORD)) {
        change->ShowWindow(controls.changePassword ? SW_SHOW : SW_HIDE);
        change->EnableWindow(controls.changePassword ? TRUE : FALSE);
    }

    SetDlgItemText(IDC_ACCOUNT_NAME, m_account->GetName().GetString());
    SetDlgItemText(IDC_ACCOUNT_FULL_NAME, m_account->full_name.GetString());
    SetDlgItemText(IDC_ACCOUNT_DEPARTMENT, m_account->department.GetString());
    SetDlgItemText(IDC_ACCOUNT_POSITION, m_account->position.GetString());
    SetDlgItemText(IDC_ACCOUNT_MAIL, m_account->email.GetString());
    SetDlgItemText(IDC_ACCOUNT_PHONE, m_account->cellphone.GetString());
    // The box says disabled while the field says enabled, so the sense is reversed: "Y" or "y"
    // clears the box, and other values, an empty one included, check it. OnOK turns it back the
    // same way.
    CheckDlgButton(IDC_ACCOUNT_DISABLE, m_account->enabled.CompareNoCase(u"Y") != 0 ? BST_CHECKED : BST_UNCHECKED);
    m_schedules->SelectScheduleById(m_account->sched_template_id, true);
    // The account's group by its id (a group whose name begins with another's would be taken
    // for it by name); item 0 when the group no longer exists.
    const DWORD_PTR group = static_cast<DWORD_PTR>(AccountGroupNumber(m_account->group_id));
    int selected = 0;
    // An empty group id would be read as 0 and could match a group whose number is 0, so it is
    // kept from matching and item 0 is chosen by default.
    for (int i = 0; i < m_groups.GetCount(); ++i)
        if (m_groups.GetItemData(i) == group && !m_account->group_id.IsEmpty()) {
            selected = i;
            break;
        }
    if (m_groups.GetCount() > 0)
        m_groups.SetCurSel(selected);
    return TRUE;
}

void CDlgAccountUser::OnOK()
{
    AccountInput input;
    input.userName = Text(IDC_ACCOUNT_NAME);
    input.fullName = Text(IDC_ACCOUNT_FULL_NAME);
    input.department = Text(IDC_ACCOUNT_DEPARTMENT);
    input.position = Text(IDC_ACCOUNT_POSITION);
    input.email = Text(IDC_ACCOUNT_MAIL);
    input.scheduleSelected = m_schedules->GetCurSel() >= 0;
    input.groupSelected = m_groups.GetCurSel() >= 0;
    if (m_mode == AccountMode::Add) {
        input.password = Text(IDC_ACCOUNT_PASSWORD);
        input.confirmation = Text(IDC_ACCOUNT_CONFIRM);
    }
    // The result is the control id of the label beside the first bad field, or 0 when the input
    // passes. The label's text without its colon goes into the message, and the dialog stays open
    // with the clone unchanged.
    if (const int label = FirstIllegalAccountField(m_mode, input); label != 0) {
        CString name = Text(label);
        name.Remove(u':');
        CString message;
        message.Format(Trans(u"@#%s is illegal!@@2-69-090409").GetString(), name.GetString());
        wq::_MessageBox::Show(this, message.GetString(), wq::CAppTitle::GetTitle().GetString(), kAccountErrorBox);
        return;
    }

    m_account->SetName(input.userName);
    m_account->full_name = input.fullName;
    m_account->department = input.department;
    m_account->position = input.position;
    m_account->email = input.email;
    m_account->cellphone = Text(IDC_ACCOUNT_PHONE);
    m_account->sched_template_id = m_schedules->GetSelectedScheduleId();
    // The item data go back to text here: the group added under the number 12 is stored as "12".
    m_account->group_id.Format(u"%d", static_cast<int>(m_groups.GetItemData(m_groups.GetCurSel())));
    if (m_mode == AccountMode::Add)
        m_account->password = input.password;
    m_account->enabled = IsDlgButtonChecked(IDC_ACCOUNT_DISABLE) == BST_CHECKED ? u"N" : u"Y";
    // The account holds what it needs by now, so the local copies are emptied before the request
    // is made.
    input.password.Empty();
    input.confirmation.Empty();

    if (m_controller != nullptr) {
        // Creating needs the recorder's guid from the unit, so a new account without a unit sends
        // nothing; modifying passes just the account.
        if (m_mode == AccountMode::Modify) {
            m_controller->UpdateVantorAccountModifyUser(m_account.get());
        } else if (const wq::CVantorUnit* unit = m_account->GetVantorUnit()) {
            m_controller->UpdateVantorAccountCreateUser(unit->m_vantorGuid, m_account.get());
        }
    }
    // The request carries the digest; the clear text has no further use here.
    m_account->password.Empty();
    EndDialog(IDOK);
}

void CDlgAccountUser::OnNewSchedule()
{
    // The new schedule is a local that ends with this call, so the combo is given the name of the
    // saved element and no pointer to it.
    wq::CEleSchedule schedule(m_account->GetVantorUnit(), wq::GUI_TYPE_NORMAL);
    CProPageContainerDialog dialog(&schedule, nullptr, this, m_controller);
    runModal(dialog);
    // This runs whatever runModal returned, after a cancelled dialog as well.
    m_schedules->AssignStringMember(dialog.GetSavedElementName());
}

void CDlgAccountUser::OnEditSchedule()
{
    wq::CEleSchedule* selected = m_schedules->GetSelectedSchedule();
    if (selected == nullptr)
        return;
    // The dialog receives the very schedule that the combo returned; no clone is made at this
    // point.
    CProPageContainerDialog dialog(selected, nullptr, this, m_controller);
    runModal(dialog);
}

// The new password goes out as soon as its own dialog is confirmed. It does not wait for OK in
// this dialog, and Cancel here does not take it back.
void CDlgAccountUser::OnChangePassword()
{
    wq::CVantorUnit* unit = m_account->GetVantorUnit();
    if (unit == nullptr)
        return;
    CDlgAccountChangePassword dialog(unit->m_address, this, m_controller);
    if (runModal(dialog) != IDOK || m_controller == nullptr)
        return;
    // The password dialog is still alive here, which its returned references need. The old
    // password is empty when the operator may manage accounts.
    m_controller->UpdateVantorAccountModifyAccountPassword(*unit, m_account->id.GetString(),
                                                          dialog.NewPassword().GetString(),
                                                          dialog.OldPassword().GetString());
}

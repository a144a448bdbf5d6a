/*
 * Edits one alarm rule's mail action: OnInitDialog fills the controls from the element, and OnOK
 * checks them and writes them back. In between, the element is left alone, so Cancel needs no
 * undo. Receivers are stored as ids but shown as names joined by ";", so opening the dialog
 * translates ids to names and OK translates them back through the recorder's container. OnSetting
 * and OnAdd run nested modal dialogs, which work on the recorder and on the receiver texts. While
 * the window exists it is registered for the removal notices of accounts and groups, and OnDestroy
 * ends that registration.
 */
#include "Pelion/alarm/wizard/CDlgAlarmByMail.h"

#include "Nimbra/button/CButtonST.h"
#include "Pelion/alarm/wizard/CDlgAddUserList.h"
#include "Pelion/alarm/wizard/CDlgSMTPSetting.h"
#include "Pelion/alarm/wizard/Resource.h"
#include "Pelion/alarm/wizard/WizardResources.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselKernel/controller/KernelNotice.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/CEleAccount.h"
#include "TarselKernel/elements/CEleAccountGroup.h"
#include "TarselKernel/elements/CEleAlarmRuleMail.h"
#include "TarselKernel/elements/CEleVantor.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "TarselKernel/util/TarselUtility.h"

using namespace pelion::alarm::wizard;
using namespace pelion::alarm::wizard::res;
using wq::wm_BK_MSG_GROUP_REMOVE;
using wq::wm_BK_MSG_USER_REMOVE;

namespace {

// One placeholder button: its control id, the text it inserts into the body and the tip to be
// translated. OnInitDialog pairs row i of the table with m_tokens[i], an array of seven in the
// header, so a new row needs a larger array there.
struct Token {
    int id;
    const WCHAR* token;
    const WCHAR* tip;
};

// The placeholders the recorder fills in when it sends the mail.
constexpr Token kTokens[] = {
    {IDC_TOKEN_DEVNAME, u"@DEVNAME@", u"@#Device name of trigger source@@1-70-090413"},
    {IDC_TOKEN_DESCRIPT, u"@DESCRIPT@", u"@#Alarm description@@1-70-090413"},
    {IDC_TOKEN_INSTRUCT, u"@INSTRUCT@", u"@#Alarm instruction@@1-70-090413"},
    {IDC_TOKEN_DATE, u"@DATE@", u"@#Trigger Date@@1-70-090413"},
    {IDC_TOKEN_TIME, u"@TIME@", u"@#Trigger Time@@1-70-090413"},
    {IDC_TOKEN_RULENAME, u"@RULENAME@", u"@#Alarm rule name@@1-70-090413"},
    {IDC_TOKEN_PRI, u"@PRI@", u"@#Alarm priority@@1-70-090413"},
};

// These texts are shown in the lists and also stored in the element by OnOK. Choose finds a stored
// value by its whole text, so changing one here means that values stored earlier are no longer
// found.
constexpr const WCHAR* kResolutions[] = {u"CIF", u"VGA", u"D1"};
constexpr const WCHAR* kFileTypes[] = {u"BMP", u"JPEG"};
constexpr const WCHAR* kPictureCounts[] = {u"1", u"2", u"3", u"4", u"5"};

// Shown in place of the element's limits when the system limits apply. Both lie within the ranges
// OnOK checks, 0 to 100 and 1 to 100, so they never block OK.
constexpr const WCHAR* kDefaultPerDay = u"0";
constexpr const WCHAR* kDefaultInterval = u"3";

/** Digits only (at most three of them) and within [low, high]. */
bool InRange(const CString& text, int low, int high)
{
    // Three digits give at most 999, so the sum below cannot overflow an int however long the
    // typed text is.
    if (text.IsEmpty() || text.GetLength() > 3)
        return false;
    int value = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        // A sign, a space or a decimal point is refused here too, so "-1" fails before any range
        // is looked at. Leading zeros pass: "007" counts as 7.
        if (text[i] < u'0' || text[i] > u'9')
            return false;
        // For "100" the value runs 1, 10, 100, which is still within a high of 100; "101" is not.
        value = value * 10 + (text[i] - u'0');
    }
    return value >= low && value <= high;
}

// Leaves the first item selected, so that Choose has something to fall back on when the element
// holds no value or an unknown one.
void Fill(CComboBox& list, std::initializer_list<const WCHAR*> items)
{
    for (const WCHAR* item : items)
        list.AddString(item);
    list.SetCurSel(0);
}

/** Selects the item with exactly this text; the list keeps its selection otherwise. */
void Choose(CComboBox& list, const CString& text)
{
    if (text.IsEmpty())
        return;
    const int found = list.FindStringExact(-1, text);
    if (found >= 0)
        list.SetCurSel(found);
}

// The selected item's text, or an empty string when nothing is selected; GetLBText is not asked
// for index -1.
CString Chosen(const CComboBox& list)
{
    CString text;
    if (const int selected = list.GetCurSel(); selected >= 0)
        list.GetLBText(selected, text);
    return text;
}

} // namespace

// Both radio buttons lead to one handler, since it reads the new state itself. The removal notices
// are registered messages, whose numbers are known only at run time, hence ON_REGISTERED_MESSAGE.
BEGIN_MESSAGE_MAP(CDlgAlarmByMail, CWqdDialog)
    ON_BN_CLICKED(IDC_MAIL_SETTING, &CDlgAlarmByMail::OnSetting)
    ON_BN_CLICKED(IDC_MAIL_ADD, &CDlgAlarmByMail::OnAdd)
    ON_BN_CLICKED(IDC_MAIL_SYSTEM, &CDlgAlarmByMail::OnLimitKind)
    ON_BN_CLICKED(IDC_MAIL_INDIVIDUAL, &CDlgAlarmByMail::OnLimitKind)
    ON_BN_CLICKED(IDC_MAIL_ATTACH, &CDlgAlarmByMail::OnAttachImage)
    ON_COMMAND_RANGE(IDC_TOKEN_DEVNAME, IDC_TOKEN_TIME, &CDlgAlarmByMail::OnToken)
    ON_WM_DESTROY()
    ON_REGISTERED_MESSAGE(wm_BK_MSG_USER_REMOVE, &CDlgAlarmByMail::OnUserRemove)
    ON_REGISTERED_MESSAGE(wm_BK_MSG_GROUP_REMOVE, &CDlgAlarmByMail::OnGroupRemove)
END_MESSAGE_MAP()

CDlgAlarmByMail::CDlgAlarmByMail(wq::CVantorUnit* unit, wq::CEleAlarmRuleMail& mail, CWnd* parent,
                                 wq::TarselBackground* controller)
    : CWqdDialog(IDD_ALARM_BY_MAIL, parent), m_unit(unit), m_mail(mail),
      m_controller(controller != nullptr ? controller : wq::TarselBackground::GetInstance())
{
}

// Defined here because the header only declares CButtonToolTip, and the unique_ptr array needs the
// complete type to delete its buttons.
CDlgAlarmByMail::~CDlgAlarmByMail() = default;

// The local object lives from before the dialog is created until after it has closed, so it spans
// the whole modal loop, nested dialogs included.
INT_PTR CDlgAlarmByMail::DoModal()
{
    WizardResources resources;
    return CWqdDialog::DoModal();
}

void CDlgAlarmByMail::DoDataExchange(CDataExchange* dx)
{
    CWqdDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_MAIL_RESOLUTION, m_resolution);
    DDX_Control(dx, IDC_MAIL_FILE_TYPE, m_fileType);
    DDX_Control(dx, IDC_MAIL_PICTURES, m_pictures);
}

CString CDlgAlarmByMail::Text(int id) const
{
    CString text;
    GetDlgItemText(id, text);
    return text;
}

// Reads the address from the recorder each time, so OnSetting can call it again after the SMTP
// settings have changed. Without a unit or a recorder the field is blank.
void CDlgAlarmByMail::ShowSender()
{
    const wq::CEleVantor* recorder = m_unit != nullptr ? wq::TarselBackground::RecorderOf(*m_unit) : nullptr;
    SetDlgItemText(IDC_MAIL_FROM, recorder != nullptr ? recorder->mail_addr : CString());
}

BOOL CDlgAlarmByMail::OnInitDialog()
{
    // Has to come first: the base class runs DoDataExchange, which attaches the three combo boxes
    // that are filled below.
    CWqdDialog::OnInitDialog();
    wq::TarselUtility::SetMT_LAN_DLG(this);
    if (CEdit* subject = GetDlgControl<CEdit>(IDC_MAIL_SUBJECT))
        subject->SetLimitText(kSubjectLimit);
    if (CEdit* body = GetDlgControl<CEdit>(IDC_MAIL_BODY))
        body->SetLimitText(kBodyLimit);
    Fill(m_resolution, {kResolutions[0], kResolutions[1], kResolutions[2]});
    Fill(m_fileType, {kFileTypes[0], kFileTypes[1]});
    Fill(m_pictures, {kPictureCounts[0], kPictureCounts[1], kPictureCounts[2], kPictureCounts[3], kPictureCounts[4]});

    ShowSender();
    // Only an exact "N" means individual limits, and only an exact "enable" means pictures. A new
    // element with empty fields therefore opens with the system limits and no attachment.
    const bool individual = m_mail.defaultContent == u"N";
    const bool attach = m_mail.attachImage == u"enable";
    // Without an attachment the lists stay on their first items: CIF, BMP and 1.
    if (attach) {
        Choose(m_resolution, m_mail.resolution);
        Choose(m_fileType, m_mail.format);
        Choose(m_pictures, m_mail.imageNum);
    }
    SetDlgItemText(IDC_MAIL_PER_DAY, individual ? m_mail.maxNum : CString(kDefaultPerDay));
    SetDlgItemText(IDC_MAIL_INTERVAL, individual ? m_mail.interval : CString(kDefaultInterval));
    SetDlgItemText(IDC_MAIL_SUBJECT, m_mail.subject);
    SetDlgItemText(IDC_MAIL_BODY, m_mail.body);
    CheckRadioButton(IDC_MAIL_SYSTEM, IDC_MAIL_INDIVIDUAL, individual ? IDC_MAIL_INDIVIDUAL : IDC_MAIL_SYSTEM);
    CheckDlgButton(IDC_MAIL_ATTACH, attach ? 1 : 0);

    // Receivers by name; one the recorder no longer knows shows as it is stored.
    const wq::CElementContainer* container = wq::CElementContainer::Of(m_unit);
    CString id, type;
    // The separator goes before every name except the first, so ids of the groups Day and Night
    // give "Day;Night". The order is the one in which the map hands out its entries.
    m_groupText.Empty();
    for (POSITION pos = m_mail.groupReceivers.GetStartPosition(); pos;) {
        m_mail.groupReceivers.GetNextAssoc(pos, id, type);
        const wq::CEleAccountGroup* group = container != nullptr ? container->FindGroupById(id) : nullptr;
        m_groupText += (m_groupText.IsEmpty() ? u"" : u";") + (group != nullptr ? group->GetName() : id);
    }
    m_userText.Empty();
    for (POSITION pos = m_mail.userReceivers.GetStartPosition(); pos;) {
        m_mail.userReceivers.GetNextAssoc(pos, id, type);
        // For an entry of type "M" the id is the mail address itself, so it is shown as it is and
        // not looked up as an account.
        const wq::CEleAccount* account =
            container != nullptr && type != u"M" ? container->FindUserById(id) : nullptr;
        m_userText += (m_userText.IsEmpty() ? u"" : u";") + (account != nullptr ? account->GetName() : id);
    }
    SetDlgItemText(IDC_MAIL_GROUPS, m_groupText);
    SetDlgItemText(IDC_MAIL_USERS, m_userText);
    // Reads the radio buttons and the check box, so it must follow the calls that set them.
    ApplyEnabling();

    // Each tip object takes over a button the dialog template already made. The tip is set only
    // when that worked; OnDestroy lets go of the buttons again.
    for (size_t i = 0; i < std::size(kTokens); ++i) {
        m_tokens[i] = std::make_unique<CButtonToolTip>();
        if (m_tokens[i]->SubclassDlgItem(kTokens[i].id, this))
            m_tokens[i]->SetTooltipText(Trans(kTokens[i].tip));
    }
    if (m_controller != nullptr) {
        m_registered = m_controller->RegMessage(m_hWnd, wm_BK_MSG_USER_REMOVE);
        // The call stands before the "||" on purpose: the other way round, a successful first
        // registration would skip the second. m_registered ends up true when at least one of them
        // succeeded.
        m_registered = m_controller->RegMessage(m_hWnd, wm_BK_MSG_GROUP_REMOVE) || m_registered;
    }
    return TRUE;
}

// The attachment box and both limits can be used only with individual limits. The picture lists
// depend on the radio button as well as the box, so the last step passes on to OnAttachImage.
void CDlgAlarmByMail::ApplyEnabling()
{
    const BOOL individual = IsDlgButtonChecked(IDC_MAIL_INDIVIDUAL) ? TRUE : FALSE;
    for (const int id : {IDC_MAIL_ATTACH, IDC_MAIL_PER_DAY, IDC_MAIL_INTERVAL})
        GetDlgItem(id)->EnableWindow(individual);
    OnAttachImage();
}

void CDlgAlarmByMail::OnLimitKind() { ApplyEnabling(); }

void CDlgAlarmByMail::OnAttachImage()
{
    // Both conditions count: with the attachment box ticked but the system limits chosen, the
    // three picture lists stay disabled.
    const BOOL pictures = IsDlgButtonChecked(IDC_MAIL_INDIVIDUAL) && IsDlgButtonChecked(IDC_MAIL_ATTACH) ? TRUE : FALSE;
    for (const int id : {IDC_MAIL_RESOLUTION, IDC_MAIL_FILE_TYPE, IDC_MAIL_PICTURES})
        GetDlgItem(id)->EnableWindow(pictures);
}

// Looks the button's id up in kTokens; an id that is not in the table does nothing.
void CDlgAlarmByMail::OnToken(UINT id)
{
    for (const Token& token : kTokens)
        if (token.id == static_cast<int>(id)) {
            // Replaces the selection, or goes in at the caret when nothing is selected.
            if (CEdit* body = GetDlgControl<CEdit>(IDC_MAIL_BODY))
                body->ReplaceSel(token.token, TRUE);
            return;
        }
}

void CDlgAlarmByMail::OnSetting()
{
    wq::CEleVantor* recorder = m_unit != nullptr ? wq::TarselBackground::RecorderOf(*m_unit) : nullptr;
    if (recorder == nullptr)
        return;
    // The dialog edits the recorder element directly, so after OK the new sender can be read from
    // it. m_smtp points at this local object and must be cleared as soon as DoModal returns.
    CDlgSMTPSetting smtp(*recorder, this, m_controller);
    m_smtp = &smtp;
    const INT_PTR result = smtp.DoModal();
    m_smtp = nullptr;
    if (result == IDOK)
        ShowSender();
}

void CDlgAlarmByMail::OnAdd()
{
    CString groups = Text(IDC_MAIL_GROUPS);
    CString users = Text(IDC_MAIL_USERS);
    CDlgAddUserList picker(m_unit, groups.IsEmpty() ? m_groupText : groups, users.IsEmpty() ? m_userText : users,
                           this, m_controller);
    // Valid only while the picker runs, as the object is a local. The two boxes take the picker's
    // texts only after its OK.
    m_picker = &picker;
    const INT_PTR result = picker.DoModal();
    m_picker = nullptr;
    if (result != IDOK)
        return;
    SetDlgItemText(IDC_MAIL_GROUPS, picker.GetGroupText());
    SetDlgItemText(IDC_MAIL_USERS, picker.GetUserText());
}

// Builds the message from the label's own caption, so it appears in the language on screen:
// "Subject:" gives the name "Subject". The translated format must keep its single %s.
bool CDlgAlarmByMail::Refuse(int label)
{
    CString name = Text(label);
    name.Remove(u':');
    CString message;
    message.Format(Trans(u"@#%s is illegal!@@2-70-090409"), name.GetString());
    wq::_MessageBox::Show(this, message);
    return false;
}

// Everything is read and checked before the first write to m_mail, so a refusal leaves the element
// as it was and the dialog open. The checks stop at the first failure, and the user sees one
// message at a time.
void CDlgAlarmByMail::OnOK()
{
    CString sender = Text(IDC_MAIL_FROM);
    const CString perDay = Text(IDC_MAIL_PER_DAY);
    const CString interval = Text(IDC_MAIL_INTERVAL);
    const CString subject = Text(IDC_MAIL_SUBJECT);
    const CString body = Text(IDC_MAIL_BODY);
    m_groupText = Text(IDC_MAIL_GROUPS);
    m_userText = Text(IDC_MAIL_USERS);
    // The sender is checked but not copied into the mail element, because it belongs to the
    // recorder and is changed through OnSetting.
    if (wq::TarselUtility::IsLegalMailAddress(sender) == 0)
        return void(Refuse(IDC_MAIL_FROM_LABEL));
    if (!InRange(perDay, 0, kMaxMailsPerDay))
        return void(Refuse(IDC_MAIL_PER_DAY_LABEL));
    if (!InRange(interval, 1, kMaxInterval))
        return void(Refuse(IDC_MAIL_INTERVAL_LABEL));
    if (subject.IsEmpty())
        return void(Refuse(IDC_MAIL_SUBJECT_LABEL));
    if (body.IsEmpty())
        return void(Refuse(IDC_MAIL_BODY_LABEL));
    if (m_groupText.IsEmpty() && m_userText.IsEmpty()) {
        wq::_MessageBox::Show(this, Trans(u"@#No Receiver is illegal!@@1-70-090409"));
        return;
    }

    // Protocol values only: the flags, the list items (never translated) and receiver ids.
    m_mail.defaultContent = IsDlgButtonChecked(IDC_MAIL_SYSTEM) ? u"Y" : u"N";
    m_mail.attachImage = IsDlgButtonChecked(IDC_MAIL_ATTACH) ? u"enable" : u"disable";
    m_mail.resolution = Chosen(m_resolution);
    m_mail.format = Chosen(m_fileType);
    m_mail.imageNum = Chosen(m_pictures);
    m_mail.maxNum = perDay;
    m_mail.interval = interval;
    m_mail.subject = subject;
    m_mail.body = body;
    const wq::CElementContainer* container = wq::CElementContainer::Of(m_unit);
    // The old receivers go first, so names taken out of the box do not survive. Entries are keyed
    // by id, so a name listed twice is stored once.
    m_mail.groupReceivers.RemoveAll();
    for (const CString& name : CDlgAddUserList::Names(m_groupText))
        if (const wq::CEleAccountGroup* group = container != nullptr ? container->FindGroupByName(name) : nullptr)
            m_mail.groupReceivers.SetAt(group->id, u"G");
    m_mail.userReceivers.RemoveAll();
    for (CString name : CDlgAddUserList::Names(m_userText)) {
        // Accounts are tried before addresses: a text that is an account's name is stored as that
        // account's id with "A", even if it also reads as a mail address. Only an unmatched one
        // can become an "M" entry, keyed by the address.
        if (const wq::CEleAccount* account = container != nullptr ? container->FindUserByName(name) : nullptr)
            m_mail.userReceivers.SetAt(account->id, u"A");
        else if (wq::TarselUtility::IsLegalMailAddress(name) != 0)
            m_mail.userReceivers.SetAt(name, u"M");
    }
    EndDialog(IDOK);
}

// Takes the removed account's name out of the remembered receiver text. A notice that yields no
// account changes nothing.
LRESULT CDlgAlarmByMail::OnUserRemove(WPARAM, LPARAM lParam)
{
    if (const auto* account = wq::NoticeObject<wq::CEleAccount>(lParam))
        m_userText = CDlgAddUserList::Without(m_userText, account->GetName());
    return 0;
}

LRESULT CDlgAlarmByMail::OnGroupRemove(WPARAM, LPARAM lParam)
{
    if (const auto* group = wq::NoticeObject<wq::CEleAccountGroup>(lParam))
        m_groupText = CDlgAddUserList::Without(m_groupText, group->GetName());
    return 0;
}

// Done here and not in the destructor because the window handle is still valid, and the
// registrations are found by it.
void CDlgAlarmByMail::OnDestroy()
{
    if (m_registered && m_controller != nullptr) {
        m_controller->RemoveReg(m_hWnd, wm_BK_MSG_USER_REMOVE);
        m_controller->RemoveReg(m_hWnd, wm_BK_MSG_GROUP_REMOVE);
    }
    m_registered = false;
    // The parent gets WM_DESTROY before its child windows do, so the buttons still exist and can
    // be given back their own window procedure.
    for (auto& tip : m_tokens)
        if (tip && tip->GetSafeHwnd() != nullptr)
            tip->UnsubclassWindow();
    CWqdDialog::OnDestroy();
}

#include "Pelion/alarm/wizard/CDlgSMTPSetting.h"

#include "Pelion/alarm/wizard/Resource.h"
#include "Pelion/alarm/wizard/WizardResources.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/CEleVantor.h"
#include "TarselKernel/util/TarselUtility.h"
#include "platform/mfc/Controls.h"

using namespace pelion::alarm::wizard;
using namespace pelion::alarm::wizard::res;

namespace {

// The chosen text itself is stored as authtype, so these are values as well as captions and are
// not translated.
constexpr const WCHAR* kEncryptions[] = {u"None", u"TLS", u"SSL", u"Auto"};
/** What the masked field shows for a password the recorder keeps: never the password itself. */
constexpr const WCHAR* kKeptPassword = u"\u25CF\u25CF\u25CF\u25CF\u25CF\u25CF\u25CF\u25CF";

} // namespace

BEGIN_MESSAGE_MAP(CDlgSMTPSetting, CWqdDialog)
    ON_BN_CLICKED(IDC_SMTP_AUTH, &CDlgSMTPSetting::OnAuthentication)
    ON_BN_CLICKED(IDC_SMTP_TEST, &CDlgSMTPSetting::OnTest)
    ON_EN_CHANGE(IDC_SMTP_PASSWORD, &CDlgSMTPSetting::OnPasswordChange)
    ON_WM_TIMER()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CDlgSMTPSetting::CDlgSMTPSetting(wq::CEleVantor& recorder, CWnd* parent, wq::TarselBackground* controller)
    : CWqdDialog(IDD_SMTP_SETTING, parent), m_recorder(recorder),
      m_controller(controller != nullptr ? controller : wq::TarselBackground::GetInstance())
{
}

// The local object spans the whole life of the dialog, from before its creation until after it has
// closed.
INT_PTR CDlgSMTPSetting::DoModal()
{
    WizardResources resources;
    return CWqdDialog::DoModal();
}

CString CDlgSMTPSetting::Text(int id) const
{
    CString text;
    GetDlgItemText(id, text);
    return text;
}

void CDlgSMTPSetting::DoDataExchange(CDataExchange* dx)
{
    CWqdDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_SMTP_ENCRYPTION, m_encryption);
}

BOOL CDlgSMTPSetting::OnInitDialog()
{
    CWqdDialog::OnInitDialog();
    wq::TarselUtility::SetMT_LAN_DLG(this);
    CComboBox* encryption = &m_encryption;
    for (const WCHAR* kind : kEncryptions)
        encryption->AddString(kind);
    m_filling = true;
    SetDlgItemText(IDC_SMTP_SENDER, m_recorder.mail_addr);
    SetDlgItemText(IDC_SMTP_SERVER, m_recorder.server);
    SetDlgItemText(IDC_SMTP_ACCOUNT, m_recorder.account);
    SetDlgItemText(IDC_SMTP_PASSWORD, m_recorder.passwd.IsEmpty() ? u"" : kKeptPassword);
    SetDlgItemText(IDC_SMTP_PORT, m_recorder.port);
    m_filling = false;
    CheckDlgButton(IDC_SMTP_AUTH, m_recorder.with_auth == u"enable" ? 1 : 0);
    // FindString matches beginnings and ignores case. An empty or unknown kind falls back to the
    // first item, while "TLS" selects its own.
    const int found = encryption->FindString(-1, m_recorder.authtype);
    encryption->SetCurSel(found >= 0 && !m_recorder.authtype.IsEmpty() ? found : 0);
    ApplyEnabling();
    // The button's state is polled, not driven by change notices. The direct call below sets it at
    // once, without waiting for the first tick.
    SetTimer(kTestTimer, kTestMs, nullptr);
    UpdateTestButton();
    return TRUE;
}

void CDlgSMTPSetting::ApplyEnabling()
{
    const BOOL withAuth = IsDlgButtonChecked(IDC_SMTP_AUTH) ? TRUE : FALSE;
    for (const int id : {IDC_SMTP_ACCOUNT, IDC_SMTP_PASSWORD, IDC_SMTP_PORT, IDC_SMTP_ENCRYPTION})
        GetDlgItem(id)->EnableWindow(withAuth);
}

void CDlgSMTPSetting::OnAuthentication() { ApplyEnabling(); }

// Once set, the flag stays set: typing a character and deleting it again still counts as a new
// password.
void CDlgSMTPSetting::OnPasswordChange()
{
    if (!m_filling)
        m_passwordTyped = true;
}

// Looks only at the sender and the server. The authentication fields are left to Check, so an
// enabled button can still lead to a refusal.
void CDlgSMTPSetting::UpdateTestButton()
{
    CString sender = Text(IDC_SMTP_SENDER);
    const bool ready = wq::TarselUtility::IsLegalMailAddress(sender) != 0 && !Text(IDC_SMTP_SERVER).IsEmpty();
    GetDlgItem(IDC_SMTP_TEST)->EnableWindow(ready ? TRUE : FALSE);
}

void CDlgSMTPSetting::OnTimer(UINT_PTR id)
{
    if (id == kTestTimer)
        UpdateTestButton();
    CWqdDialog::OnTimer(id);
}

// The timer belongs to the window, so it is stopped while the handle is still valid.
void CDlgSMTPSetting::OnDestroy()
{
    KillTimer(kTestTimer);
    CWqdDialog::OnDestroy();
}

// Stops at the first field that fails and names it by its label's caption without the colon.
// Nothing is stored here, so a refusal leaves the element unchanged.
bool CDlgSMTPSetting::Check()
{
    auto refuse = [&](int label) {
        CString name = Text(label);
        name.Remove(u':');
        CString message;
        message.Format(Trans(u"@#%s is illegal!@@2-70-090409"), name.GetString());
        wq::_MessageBox::Show(this, message);
        return false;
    };
    CString sender = Text(IDC_SMTP_SENDER);
    if (wq::TarselUtility::IsLegalMailAddress(sender) == 0)
        return refuse(IDC_SMTP_SENDER_LABEL);
    if (Text(IDC_SMTP_SERVER).IsEmpty())
        return refuse(IDC_SMTP_SERVER_LABEL);
    // Account, password and port are required only with authentication on; otherwise they may be
    // empty.
    if (IsDlgButtonChecked(IDC_SMTP_AUTH)) {
        if (Text(IDC_SMTP_ACCOUNT).IsEmpty())
            return refuse(IDC_SMTP_ACCOUNT_LABEL);
        const bool hasPassword = m_passwordTyped ? !Text(IDC_SMTP_PASSWORD).IsEmpty() : !m_recorder.passwd.IsEmpty();
        if (!hasPassword)
            return refuse(IDC_SMTP_PASSWORD_LABEL);
        if (Text(IDC_SMTP_PORT).IsEmpty())
            return refuse(IDC_SMTP_PORT_LABEL);
    }
    return true;
}

// Expects Check to have passed. It writes to the caller's element at once, and disabled
// authentication fields are stored as well.
void CDlgSMTPSetting::Store()
{
    m_recorder.mail_addr = Text(IDC_SMTP_SENDER);
    m_recorder.server = Text(IDC_SMTP_SERVER);
    m_recorder.with_auth = IsDlgButtonChecked(IDC_SMTP_AUTH) ? u"enable" : u"disable";
    m_recorder.account = Text(IDC_SMTP_ACCOUNT);
    // The stand-in is not a password: the recorder's stays unless a new one was typed.
    if (m_passwordTyped)
        m_recorder.passwd = Text(IDC_SMTP_PASSWORD);
    m_recorder.port = Text(IDC_SMTP_PORT);
    // With nothing selected, authtype keeps its earlier value.
    if (const int selected = m_encryption.GetCurSel(); selected >= 0)
        m_encryption.GetLBText(selected, m_recorder.authtype);
}

// Stores the fields first because the controller is handed the element, not the controls. The
// translated test subject and body replace those in the element, and the dialog stays open.
void CDlgSMTPSetting::OnTest()
{
    if (!Check())
        return;
    Store();
    m_recorder.subject = Trans(u"@#Test Mail Subject@@1-70-090423");
    m_recorder.body = Trans(u"@#Test Mail Body@@1-70-090423");
    if (m_controller != nullptr)
        m_controller->ControlVantorMailTestMail(m_recorder);
}

// IDOK is also what tells CDlgAlarmByMail to show the sender anew. Without a controller the
// element is still updated and the dialog closes the same way.
void CDlgSMTPSetting::OnOK()
{
    if (!Check())
        return;
    Store();
    if (m_controller != nullptr)
        m_controller->UpdateVantorMailSMTPSender(m_recorder);
    EndDialog(IDOK);
}

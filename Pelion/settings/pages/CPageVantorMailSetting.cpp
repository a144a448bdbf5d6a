#include "Pelion/settings/pages/CPageVantorMailSetting.h"

#include "Pelion/settings/kit/Resource.h"
#include "Pelion/settings/kit/SettingsResources.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/CEleVantor.h"
#include "TarselKernel/util/TarselUtility.h"

using namespace pelion::settings;
using namespace pelion::settings::res;

namespace {

constexpr UINT_PTR kTestTimer = 1;
constexpr unsigned kSender = 1;
constexpr unsigned kMailRule = 2;

std::vector<FieldRow> MailRows()
{
    return {
        {.control = IDC_MAIL_SENDER, .label = IDC_MAIL_SENDER_LABEL, .key = u"mail_addr", .group = kSender,
         .rule = FieldRule::MailAddress},
        {.control = IDC_MAIL_SERVER, .label = IDC_MAIL_SERVER_LABEL, .key = u"server", .group = kSender,
         .rule = FieldRule::NotEmpty},
        {.control = IDC_MAIL_AUTH, .label = IDC_MAIL_AUTH_LINE, .key = u"with_auth", .kind = FieldKind::Check,
         .group = kSender},
        {.control = IDC_MAIL_ACCOUNT, .label = IDC_MAIL_ACCOUNT_LABEL, .key = u"account", .group = kSender,
         .rule = FieldRule::NotEmpty, .enabledBy = IDC_MAIL_AUTH},
        {.control = IDC_MAIL_PASSWORD, .label = IDC_MAIL_PASSWORD_LABEL, .key = u"passwd", .group = kSender,
         .rule = FieldRule::NotEmpty, .enabledBy = IDC_MAIL_AUTH, .secret = true},
        {.control = IDC_MAIL_PORT, .label = IDC_MAIL_PORT_LABEL, .key = u"port", .group = kSender,
         .rule = FieldRule::Digits, .enabledBy = IDC_MAIL_AUTH},
        {.control = IDC_MAIL_ENCRYPTION, .label = IDC_MAIL_ENCRYPTION_LABEL, .key = u"authtype", .kind = FieldKind::List,
         .group = kSender, .enabledBy = IDC_MAIL_AUTH, .items = {u"None", u"TLS", u"SSL", u"Auto"}},
        {.control = IDC_MAIL_INTERVAL, .label = IDC_MAIL_INTERVAL_LABEL, .key = u"mail_interval", .group = kMailRule,
         .rule = FieldRule::Digits, .minimum = 1, .maximum = 100, .initial = u"3", .keepOnEmpty = true},
        {.control = IDC_MAIL_PER_DAY, .label = IDC_MAIL_PER_DAY_LABEL, .key = u"max_num", .group = kMailRule,
         .rule = FieldRule::Digits, .minimum = 0, .maximum = 100, .initial = u"0", .keepOnEmpty = true},
        {.control = IDC_MAIL_ATTACH, .key = u"attach_image", .kind = FieldKind::Check, .group = kMailRule},
        {.control = IDC_MAIL_RESOLUTION, .label = IDC_MAIL_RESOLUTION_LABEL, .key = u"resolution",
         .kind = FieldKind::List, .group = kMailRule, .enabledBy = IDC_MAIL_ATTACH, .items = {u"CIF", u"VGA", u"D1"}},
        {.control = IDC_MAIL_FORMAT, .label = IDC_MAIL_FORMAT_LABEL, .key = u"format", .kind = FieldKind::List,
         .group = kMailRule, .enabledBy = IDC_MAIL_ATTACH, .items = {u"BMP", u"JPEG"}},
        {.control = IDC_MAIL_PICTURES, .label = IDC_MAIL_PICTURES_LABEL, .key = u"image_num", .kind = FieldKind::List,
         .group = kMailRule, .enabledBy = IDC_MAIL_ATTACH, .items = {u"1", u"2", u"3", u"4", u"5"}},
    };
}

MemberStore<wq::CEleVantor> MailStore(wq::CEleVantor& recorder)
{
    using R = wq::CEleVantor;
    return MemberStore<R>(recorder, {
                                        {u"mail_addr", &R::mail_addr},
                                        {u"server", &R::server},
                                        {u"with_auth", &R::with_auth},
                                        {u"account", &R::account},
                                        {u"passwd", &R::passwd},
                                        {u"port", &R::port},
                                        {u"authtype", &R::authtype},
                                        {u"mail_interval", &R::mail_interval},
                                        {u"max_num", &R::max_num},
                                        {u"attach_image", &R::attach_image},
                                        {u"resolution", &R::resolution},
                                        {u"format", &R::format},
                                        {u"image_num", &R::image_num},
                                    });
}

} // namespace

BEGIN_MESSAGE_MAP(CPageVantorMailSetting, CBasicPage)
    ON_BN_CLICKED(IDC_MAIL_TEST, &CPageVantorMailSetting::OnTest)
    ON_WM_TIMER()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CPageVantorMailSetting::CPageVantorMailSetting(wq::TarselBackground* controller)
    : CBasicPage(IDD_MAIL_PAGE, controller)
{
    UseFields(MailRows());
}

BOOL CPageVantorMailSetting::Create(UINT templateId, CWnd* parent)
{
    wq::mfc::ResourceScope scope(SettingsModule());
    return CBasicPage::Create(templateId, parent);
}

BOOL CPageVantorMailSetting::OnInitDialog()
{
    CBasicPage::OnInitDialog();
    OnInitDone();
    SetTimer(kTestTimer, 100);
    return TRUE;
}

void CPageVantorMailSetting::OnDestroy()
{
    KillTimer(kTestTimer);
    CBasicPage::OnDestroy();
}

void CPageVantorMailSetting::ShowRecorder(wq::CEleVantor* recorder)
{
    m_recorder = recorder;
    if (recorder != nullptr)
        Fields()->Load(MailStore(*recorder));
    Fields()->UpdateDependents();
    ClearModified();
}

bool CPageVantorMailSetting::ShowsChangeBetween(const wq::CElementBase& loaded, const wq::CElementBase& now)
{
    auto* was = dynamic_cast<wq::CEleVantor*>(const_cast<wq::CElementBase*>(&loaded));
    auto* is = dynamic_cast<wq::CEleVantor*>(const_cast<wq::CElementBase*>(&now));
    // The stores only read: neither state is changed.
    return was != nullptr && is != nullptr && Fields()->ShowsChange(MailStore(*was), MailStore(*is));
}

void CPageVantorMailSetting::StoreToRecorder(wq::CEleVantor& recorder)
{
    Fields()->Read();
    auto store = MailStore(recorder);
    Fields()->Store(store);
}

bool CPageVantorMailSetting::CheckSender()
{
    Fields()->Read();
    return Fields()->Validate(kSender, [this](int label, const CString& detail) {
        return ReportIllegalValue(label, detail) != FALSE;
    });
}

bool CPageVantorMailSetting::Validate()
{
    Fields()->Read();
    if (!IsModified())
        return true;
    return CBasicPage::Validate();
}

void CPageVantorMailSetting::EnableControls(BOOL editable)
{
    CBasicPage::EnableControls(editable);
    for (const int id : {IDC_MAIL_TEST, IDC_MAIL_SMTP_LINE, IDC_MAIL_RULE_LINE})
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(editable);
}

void CPageVantorMailSetting::UpdateTestButton()
{
    if (!IsEditable())
        return;
    CString address = GetControlText(IDC_MAIL_SENDER);
    const bool ready = wq::TarselUtility::IsLegalMailAddress(address) != 0 && !GetControlText(IDC_MAIL_SERVER).IsEmpty();
    GetDlgItem(IDC_MAIL_TEST)->EnableWindow(ready ? TRUE : FALSE);
}

void CPageVantorMailSetting::OnTimer(UINT_PTR id)
{
    if (id == kTestTimer)
        UpdateTestButton();
}

void CPageVantorMailSetting::OnTest()
{
    if (!CheckSender() || m_recorder == nullptr)
        return;
    StoreToRecorder(*m_recorder);
    m_recorder->subject = Trans(u"@#Test Mail Subject@@1-19-090423");
    m_recorder->body = Trans(u"@#Test Mail Body@@1-19-090423");
    Controller()->ControlVantorMailTestMail(*m_recorder);
}

#include "Pelion/settings/kit/Resource.h"
#include "Pelion/settings/kit/SettingsResources.h"

namespace pelion::settings {

using namespace wq::mfc;
using namespace res;

namespace {

constexpr DWORD kPage = WS_CHILD;
constexpr DWORD kHorizontalLine = 0x0010; // SS_ETCHEDHORZ

DialogTemplate Page(UINT id, int cx, int cy, std::vector<DialogItem> items)
{
    return DialogEx(id, u"", kPage, cx, cy, std::move(items));
}

DialogTemplate MailPage()
{
    return Page(IDD_MAIL_PAGE, 420, 250, {
        LText(u"@#SMTP Setting@@1-19-090414", IDC_MAIL_SMTP_LINE, 10, 8, 100, 10),
        Control(u"", IDC_STATIC, u"STATIC", kHorizontalLine, 112, 13, 298, 1),
        LText(u"@#Sender Mail:@@1-19-090320", IDC_MAIL_SENDER_LABEL, 20, 26, 120, 10),
        EditText(IDC_MAIL_SENDER, 145, 24, 180, 13),
        PushButton(u"@#Test@@1-19-090320", IDC_MAIL_TEST, 332, 23, 60, 14),
        LText(u"@#SMTP Server:@@1-19-090320", IDC_MAIL_SERVER_LABEL, 20, 44, 120, 10),
        EditText(IDC_MAIL_SERVER, 145, 42, 180, 13),
        CheckBox(u"", IDC_MAIL_AUTH, 20, 62, 10, 10),
        LText(u"@#SMTP Mail Server requires authentication@@1-19-090320", IDC_MAIL_AUTH_LINE, 32, 62, 240, 10),
        LText(u"@#Account:@@1-19-090320", IDC_MAIL_ACCOUNT_LABEL, 32, 80, 110, 10),
        EditText(IDC_MAIL_ACCOUNT, 145, 78, 180, 13),
        LText(u"@#Password:@@1-19-090320", IDC_MAIL_PASSWORD_LABEL, 32, 98, 110, 10),
        EditText(IDC_MAIL_PASSWORD, 145, 96, 180, 13, ES_PASSWORD | ES_AUTOHSCROLL | WS_TABSTOP),
        LText(u"@#Outgoing server(SMTP):@@1-19-090320", IDC_MAIL_PORT_LABEL, 32, 116, 110, 10),
        EditText(IDC_MAIL_PORT, 145, 114, 60, 13, ES_AUTOHSCROLL | ES_NUMBER | WS_TABSTOP),
        LText(u"@#Use the following type of encrypted connection:@@1-19-090320", IDC_MAIL_ENCRYPTION_LABEL, 32, 134,
              180, 10),
        ComboBox(IDC_MAIL_ENCRYPTION, 215, 132, 110, 80),
        LText(u"@#Alarm Mail Setting@@1-19-090414", IDC_MAIL_RULE_LINE, 10, 156, 100, 10),
        Control(u"", IDC_STATIC, u"STATIC", kHorizontalLine, 112, 161, 298, 1),
        LText(u"@#Send times per day:@@1-19-090320", IDC_MAIL_PER_DAY_LABEL, 20, 174, 120, 10),
        EditText(IDC_MAIL_PER_DAY, 145, 172, 60, 13, ES_AUTOHSCROLL | ES_NUMBER | WS_TABSTOP),
        LText(u"@#(0:No Limit)@@1-19-090320", IDC_STATIC, 210, 174, 100, 10),
        LText(u"@#Time between alarm send:@@1-19-090320", IDC_MAIL_INTERVAL_LABEL, 20, 192, 120, 10),
        EditText(IDC_MAIL_INTERVAL, 145, 190, 60, 13, ES_AUTOHSCROLL | ES_NUMBER | WS_TABSTOP),
        LText(u"@#(Minutes)@@1-19-090320", IDC_STATIC, 210, 192, 100, 10),
        Hidden(CheckBox(u"@#Attach Image@@1-19-090320", IDC_MAIL_ATTACH, 20, 210, 100, 10)),
        Hidden(LText(u"@#Resolution:@@1-19-090320", IDC_MAIL_RESOLUTION_LABEL, 32, 226, 60, 10)),
        Hidden(ComboBox(IDC_MAIL_RESOLUTION, 95, 224, 50, 60)),
        Hidden(LText(u"@#Output File Type:@@1-19-090320", IDC_MAIL_FORMAT_LABEL, 150, 226, 70, 10)),
        Hidden(ComboBox(IDC_MAIL_FORMAT, 222, 224, 50, 60)),
        Hidden(ComboBox(IDC_MAIL_PICTURES, 280, 224, 40, 80)),
        Hidden(LText(u"@#Picture(s)@@1-19-090320", IDC_MAIL_PICTURES_LABEL, 325, 226, 60, 10)),
    });
}

DialogTemplate InfoPage()
{
    return Page(IDD_INFO_PAGE, 420, 250, {
        LText(u"", IDC_INFO_PLACEHOLDER, 7, 7, 300, 200),
    });
}

} // namespace

std::vector<DialogTemplate> PageTemplates()
{
    std::vector<DialogTemplate> t;
    t.push_back(MailPage());
    t.push_back(Page(IDD_NO_PERMISSION_PAGE, 800, 600, {})); // it only paints its notice
    t.push_back(InfoPage());
    return t;
}

} // namespace pelion::settings

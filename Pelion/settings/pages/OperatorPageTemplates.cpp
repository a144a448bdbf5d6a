// Templates of the alarm-rule summary, map, digital I/O and account pages and of the account
// dialogs, in dialog units.

#include "Pelion/settings/kit/SettingsResources.h"
#include "Pelion/settings/pages/OperatorResource.h"

namespace pelion::settings {

using namespace wq::mfc;
using namespace res;

namespace {

DialogTemplate OperatorPage(UINT id, int cx, int cy, std::vector<DialogItem> items)
{
    return DialogEx(id, u"", WS_CHILD, cx, cy, std::move(items));
}

DialogTemplate RuleSummaryPage()
{
    return OperatorPage(IDD_RULE_SUMMARY_PAGE, 438, 282, {
        LText(u"", IDC_RULE_SUMMARY_PLACEHOLDER, 7, 7, 420, 250),
    });
}

DialogTemplate DioPage()
{
    constexpr DWORD kFirst = WS_GROUP | WS_TABSTOP;
    return OperatorPage(IDD_DIO_PAGE, 440, 258, {
        GroupBox(u"@#Digital Input@@1-13-090219", IDC_STATIC, 7, 7, 426, 88),
        LText(u"@#Point:@@1-13-090219", IDC_STATIC, 15, 22, 42, 10),
        ComboBox(IDC_DIO_INPUT, 60, 20, 100, 80, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | kFirst),
        GroupBox(u"@#Digital Input Point Settings@@1-13-100310", IDC_STATIC, 170, 14, 256, 76),
        LText(u"@#Enable:@@1-13-090219", IDC_STATIC, 178, 28, 48, 10),
        CheckBox(u"@#Enabled@@1-13-090219", IDC_DIO_INPUT_ENABLED, 230, 27, 90, 10, kFirst),
        LText(u"@#Name:@@1-13-090219", IDC_STATIC, 178, 44, 48, 10),
        EditText(IDC_DIO_INPUT_NAME, 230, 42, 120, 13, ES_AUTOHSCROLL | kFirst),
        LText(u"@#Mode:@@1-13-090219", IDC_STATIC, 178, 60, 48, 10),
        RadioButton(u"@#Normally Open@@1-13-090219", IDC_DIO_INPUT_OPEN, 230, 60, 92, 10, kFirst),
        RadioButton(u"@#Normally Close@@1-13-090219", IDC_DIO_INPUT_CLOSED, 324, 60, 96, 10),
        LText(u"@#Status:@@1-13-090219", IDC_STATIC, 178, 75, 48, 10, WS_GROUP),
        LText(u"", IDC_DIO_INPUT_STATUS, 230, 75, 80, 10),

        GroupBox(u"@#Digital Output@@1-13-090219", IDC_STATIC, 7, 100, 426, 152),
        LText(u"@#Point:@@1-13-090219", IDC_STATIC, 15, 115, 42, 10),
        ComboBox(IDC_DIO_OUTPUT, 60, 113, 100, 80, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | kFirst),
        GroupBox(u"@#Digital Output Point Settings@@1-13-100310", IDC_STATIC, 170, 107, 256, 140),
        LText(u"@#Enable:@@1-13-090219", IDC_STATIC, 178, 121, 48, 10),
        CheckBox(u"@#Enabled@@1-13-090219", IDC_DIO_OUTPUT_ENABLED, 230, 120, 90, 10, kFirst),
        LText(u"@#Name:@@1-13-090219", IDC_STATIC, 178, 137, 48, 10),
        EditText(IDC_DIO_OUTPUT_NAME, 230, 135, 120, 13, ES_AUTOHSCROLL | kFirst),
        LText(u"@#Mode:@@1-13-090219", IDC_STATIC, 178, 153, 48, 10),
        RadioButton(u"@#Normally Open@@1-13-090219", IDC_DIO_OUTPUT_OPEN, 230, 153, 92, 10, kFirst),
        RadioButton(u"@#Normally Close@@1-13-090219", IDC_DIO_OUTPUT_CLOSED, 324, 153, 96, 10),
        RadioButton(u"@#Normally Open Pulse@@1-13-090219", IDC_DIO_OUTPUT_OPEN_PULSE, 230, 166, 92, 10),
        RadioButton(u"@#Normally Close Pulse@@1-13-090219", IDC_DIO_OUTPUT_CLOSED_PULSE, 324, 166, 96, 10),
        EditText(IDC_DIO_PULSE, 230, 180, 50, 13, ES_AUTOHSCROLL | kFirst),
        LText(u"@#ms@@1-13-090219", IDC_STATIC, 284, 182, 30, 10),
        LText(u"@#Initial:@@1-13-090219", IDC_STATIC, 178, 198, 48, 10),
        RadioButton(u"@#ON@@1-13-090219", IDC_DIO_INITIAL_ON, 230, 198, 42, 10, kFirst),
        RadioButton(u"@#OFF@@1-13-090219", IDC_DIO_INITIAL_OFF, 274, 198, 42, 10),
        RadioButton(u"@#Reserve@@1-13-090219", IDC_DIO_INITIAL_RESERVE, 318, 198, 70, 10),
        LText(u"@#Status:@@1-13-090219", IDC_STATIC, 178, 213, 48, 10, WS_GROUP),
        LText(u"", IDC_DIO_OUTPUT_STATUS, 230, 213, 80, 10),
        LText(u"@#Test:@@1-13-090219", IDC_STATIC, 178, 229, 48, 10),
        PushButton(u"@#ON@@1-13-090219", IDC_DIO_TEST_ON, 230, 227, 42, 14, kFirst),
        PushButton(u"@#OFF@@1-13-090219", IDC_DIO_TEST_OFF, 276, 227, 42, 14),
        PushButton(u"@#PULSE@@1-13-090219", IDC_DIO_TEST_PULSE, 322, 227, 50, 14),
    });
}

} // namespace

std::vector<DialogTemplate> OperatorPageTemplates()
{
    std::vector<DialogTemplate> t;
    t.push_back(RuleSummaryPage());
    t.push_back(DioPage());
    return t;
}

} // namespace pelion::settings

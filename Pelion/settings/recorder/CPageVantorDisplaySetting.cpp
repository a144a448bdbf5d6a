/*
 * Edits the program's display, sound, language and timing options on one settings page. Most
 * options are rows of a field table that the base class's field set loads, reads and stores. The
 * language, the two preset lists with their edits and three switches held by the controller are
 * moved by hand in LoadSettings and SaveSettings. LoadSettings also keeps the settings pointer,
 * which later decides whether a language choice is a change. While its window exists, the page is
 * registered with the controller for configuration changes and reloads itself on each one.
 */
#include "Pelion/settings/recorder/CPageVantorDisplaySetting.h"

#include "Pelion/app/services/CDisplayNameHelper.h"
#include "Pelion/settings/kit/SettingsResources.h"
#include "Pelion/settings/recorder/ProgramSettingsStore.h"
#include "Pelion/settings/recorder/RecorderPageRules.h"
#include "Pelion/settings/recorder/RecorderResource.h"
#include "Pelion/settings/recorder/RecorderResources.h"
#include "TarselCommon/controls/CGuiProfiler.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselCommon/language/CMultiLanguage2.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/KernelTags.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "platform/toolkit/controls/CXTBrowseEdit.h"

#include <vector>

using namespace pelion::settings;
using namespace pelion::settings::res;
using namespace pelion::settings::recorder;

namespace {

constexpr UINT kDisplayErrorBox = 16;             // MB_ICONERROR
constexpr UINT kDisplayQuestionBox = 0x04 | 0x20; // MB_YESNO | MB_ICONQUESTION
constexpr UINT kDisplayNoticeBox = 0x40;          // MB_ICONINFORMATION
constexpr UINT kDisplayWarningBox = 0x30;         // MB_ICONWARNING

/** The options kept in the settings record, as the table of the page. The record's second map
 *  holds fourteen view keys ("vantor", "device", "map", ... "manualrecordtolocal") that this page
 *  shows no boxes for: it neither reads nor writes them, so that a save keeps what they hold
 *  instead of turning them all to "false". */
std::vector<FieldRow> DisplayRows()
{
    // In a radio row, control is the button for the on text and second the button for the off
    // text, so "viewmode" holds "full" or "original". The stored words differ by key: show_ip uses
    // "true" and "false", show_tooltip "Y" and "N". They must stay as they are for existing
    // records to load correctly. The rows with enabledBy follow the sound check box.
    return {
        {.control = IDC_DISPLAY_FULL_FILL, .key = u"viewmode", .kind = FieldKind::Radio, .on = u"full",
         .off = u"original", .second = IDC_DISPLAY_ORIGINAL_RATIO},
        {.control = IDC_DISPLAY_SHOW_IP, .key = u"show_ip", .kind = FieldKind::Check, .on = u"true", .off = u"false"},
        {.control = IDC_DISPLAY_JPG, .key = u"snapshotformat", .kind = FieldKind::Radio, .on = u"jpg", .off = u"bmp",
         .second = IDC_DISPLAY_BMP},
        {.control = IDC_DISPLAY_AVA, .key = u"clipformat", .kind = FieldKind::Radio, .on = u"ava", .off = u"avi",
         .second = IDC_DISPLAY_AVI},
        {.control = IDC_DISPLAY_EXPORT_EVENT_LOG, .key = u"export_clip_witheventlog", .kind = FieldKind::Check,
         .on = u"Y", .off = u"N"},
        {.control = IDC_DISPLAY_TRANSLUCENT, .key = u"show_translucent_window", .kind = FieldKind::Check, .on = u"Y",
         .off = u"N"},
        {.control = IDC_DISPLAY_TOOLTIP, .key = u"show_tooltip", .kind = FieldKind::Check, .on = u"Y", .off = u"N"},
        {.control = IDC_DISPLAY_PTZ_MODE, .key = u"default_ptz_mode", .kind = FieldKind::Check, .on = u"Y", .off = u"N"},
        {.control = IDC_DISPLAY_SOUND, .key = u"alarm:enablesound", .kind = FieldKind::Check, .on = u"true",
         .off = u"false"},
        {.control = IDC_DISPLAY_SOUND_FILE, .key = u"alarm:soundpath", .enabledBy = IDC_DISPLAY_SOUND},
        {.control = IDC_DISPLAY_SOUND_CONTINUALLY, .key = u"alarm:soundplay", .kind = FieldKind::Radio,
         .enabledBy = IDC_DISPLAY_SOUND, .on = u"continue", .off = u"once", .second = IDC_DISPLAY_SOUND_ONCE},
    };
}

// Separator lines that EnableControls greys together with the page.
constexpr int kDisplayGroupLines[] = {IDC_DISPLAY_LINE_DISPLAY, IDC_DISPLAY_LINE_SPOOLER, IDC_DISPLAY_LINE_ALARM,
                                      IDC_DISPLAY_LINE_MISC,    IDC_DISPLAY_LINE_SOUND,   IDC_DISPLAY_LINE_LANGUAGE,
                                      IDC_DISPLAY_LINE_TREE,    IDC_DISPLAY_LINE_FONT};
// Inputs that are not in DisplayRows, so the page has to enable and disable them itself. A new
// control handled outside the field table belongs in this list too.
constexpr int kDisplayOwnInputs[] = {IDC_DISPLAY_TOUR_PRESET, IDC_DISPLAY_TOUR_SECONDS, IDC_DISPLAY_RESUME_PRESET,
                                     IDC_DISPLAY_RESUME_SECONDS, IDC_DISPLAY_LANGUAGE, IDC_DISPLAY_FONT,
                                     IDC_DISPLAY_KEYBOARD_ID, IDC_DISPLAY_HIDE_SPEED_DIALOG,
                                     IDC_DISPLAY_ALARM_NOTIFICATION};

// Entry i is the label for entry i of TourPresetValues, and Customize comes last, at the index
// equal to that list's size. With eight times before it, Customize is index 8. Adding or moving a
// time means changing both lists, and the combo box must keep the insertion order.
const WCHAR* const kTourPresetKeys[] = {
    u"@#5 seconds@@1-display settings dialog-100602",  u"@#8 seconds@@1-display settings dialog-100602",
    u"@#10 seconds@@1-display settings dialog-100602", u"@#15 seconds@@1-display settings dialog-100602",
    u"@#20 seconds@@1-display settings dialog-100602", u"@#30 seconds@@1-display settings dialog-100602",
    u"@#45 seconds@@1-display settings dialog-100602", u"@#60 seconds@@1-display settings dialog-100602",
    u"@#Customize@@1-display settings dialog-100602"};
// Follows the same rule with ResumePresetValues: turning the function off is index 0 and Customize
// is index 4.
const WCHAR* const kResumePresetKeys[] = {u"@#Turn off this function@@1-display settings dialog-100602",
                                          u"@#5 Minutes@@1-display settings dialog-100602",
                                          u"@#10 Minutes@@1-display settings dialog-100602",
                                          u"@#15 Minutes@@1-display settings dialog-100602",
                                          u"@#Customize@@1-display settings dialog-100602"};

// Reads the leading digits and stops at the first other character, so "12x" gives 12, while an
// empty text or "-3" gives 0. The limit is tested before each digit is added, so "1234567" stops
// at 123456 and the result never exceeds 999999, which keeps it from overflowing.
int DisplayNumber(const CString& text)
{
    int value = 0;
    for (int i = 0; i < text.GetLength() && text[i] >= u'0' && text[i] <= u'9' && value < 100000; ++i)
        value = value * 10 + (text[i] - u'0');
    return value;
}

} // namespace

// Wrappers attached to controls of the dialog template in OnInitDialog; until then they have no
// window.
struct CPageVantorDisplaySetting::Impl {
    CXTBrowseEdit soundFile;
    CComboBox tour, resume, language;
};

BEGIN_MESSAGE_MAP(CPageVantorDisplaySetting, CBasicPage)
    ON_REGISTERED_MESSAGE(wq::wm_BK_MSG_Vantor_CUSTOM_CONFIG_CHANGED, &CPageVantorDisplaySetting::OnCustomConfigChanged)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CPageVantorDisplaySetting::CPageVantorDisplaySetting(wq::TarselBackground* controller)
    : CBasicPage(IDD_WORKSTATION_DISPLAY, controller), m_impl(std::make_unique<Impl>())
{
    // The rows are set in the constructor, before a window exists, so the field table is in place
    // for every later load, save and enable call.
    UseFields(DisplayRows());
}

CPageVantorDisplaySetting::~CPageVantorDisplaySetting() = default;

BOOL CPageVantorDisplaySetting::Create(UINT templateId, CWnd* parent)
{
    wq::mfc::ResourceScope scope(RecorderPagesModule());
    return CBasicPage::Create(templateId, parent);
}

BOOL CPageVantorDisplaySetting::OnInitDialog()
{
    CBasicPage::OnInitDialog();
    OnInitDone();
    Impl& d = *m_impl;
    // The result is remembered so that OnDestroy removes the registration only if one was made.
    if (wq::TarselBackground* controller = Controller())
        m_registered = controller->RegMessage(m_hWnd, wq::wm_BK_MSG_Vantor_CUSTOM_CONFIG_CHANGED);
    d.soundFile.SubclassDlgItem(IDC_DISPLAY_SOUND_FILE, this);
    d.soundFile.Initialize(this, BES_XT_CHOOSEFILE);
    d.soundFile.SetDlgFilter(u"WAV (*.wav)|*.wav||");
    d.tour.SubclassDlgItem(IDC_DISPLAY_TOUR_PRESET, this);
    d.resume.SubclassDlgItem(IDC_DISPLAY_RESUME_PRESET, this);
    d.language.SubclassDlgItem(IDC_DISPLAY_LANGUAGE, this);
    // The strings go in by table order because the selected index is later used directly as an
    // index into the preset values.
    for (const WCHAR* key : kTourPresetKeys)
        d.tour.AddString(Trans(key));
    for (const WCHAR* key : kResumePresetKeys)
        d.resume.AddString(Trans(key));
    std::vector<std::u16string> languages;
    // A language's position in this list is its id: LoadSettings selects by the stored number and
    // SaveSettings stores the selected index.
    if (wq::CMultiLanguage2::GetSupportLanguageList(languages)) {
        for (const std::u16string& name : languages)
            d.language.AddString(name.c_str());
    } else {
        // No language pack is installed: said on the page, beside the empty list. A box here would
        // stop every start of the program, which makes its pages while it starts.
        SetDlgItemText(IDC_DISPLAY_LANGUAGE_ERROR, Trans(u"@#Can't find language files@@2-19-090812"));
        GetDlgItem(IDC_DISPLAY_LANGUAGE_ERROR)->ShowWindow(SW_SHOW);
    }
    return TRUE;
}

void CPageVantorDisplaySetting::OnDestroy()
{
    // The registration is removed before the base class handles the destruction, while m_hWnd
    // still names the window that was registered.
    if (m_registered)
        if (wq::TarselBackground* controller = Controller())
            controller->RemoveReg(m_hWnd, wq::wm_BK_MSG_Vantor_CUSTOM_CONFIG_CHANGED);
    m_registered = false;
    CBasicPage::OnDestroy();
}

LRESULT CPageVantorDisplaySetting::OnCustomConfigChanged(WPARAM, LPARAM)
{
    // The whole page is loaded again from the controller's configuration, so edits not yet stored
    // give way to its values.
    if (wq::TarselBackground* controller = Controller())
        LoadSettings(controller->GetPelionConfig());
    return 0;
}

// Gives the stored language as a list index. Without settings, or when the text does not start
// with a digit, it is 0, the first language.
int CPageVantorDisplaySetting::CurrentLanguage() const
{
    return m_settings != nullptr ? DisplayNumber(m_settings->languageId) : 0;
}

// Shows a stored time in a preset list and its edit. The edit receives the value even when it
// stays hidden, because SaveSettings reads the edit and never the list. An empty value leaves both
// controls as they were.
void CPageVantorDisplaySetting::ShowPreset(int combo, int edit, const std::vector<CString>& values, const CString& value)
{
    if (value.IsEmpty())
        return;
    const int index = PresetIndex(values, value);
    GetDlgItem(combo)->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index));
    SetDlgItemText(edit, value);
    // An index equal to the number of values means Customize, the only choice for which the edit
    // is visible.
    GetDlgItem(edit)->ShowWindow(index == static_cast<int>(values.size()) ? SW_SHOW : SW_HIDE);
}

// Handles a choice by the user. A preset copies its value into the hidden edit; Customize shows
// the edit with the value it already holds as a starting point. With no selection the index is -1
// and the edit is left alone.
void CPageVantorDisplaySetting::OnPresetChosen(int combo, int edit, const std::vector<CString>& values)
{
    const int index = static_cast<int>(GetDlgItem(combo)->SendMessage(CB_GETCURSEL));
    CWnd* field = GetDlgItem(edit);
    if (index >= 0 && index < static_cast<int>(values.size())) {
        field->ShowWindow(SW_HIDE);
        SetDlgItemText(edit, values[static_cast<size_t>(index)]);
    } else if (index == static_cast<int>(values.size())) {
        field->ShowWindow(SW_SHOW);
        field->SetFocus();
        // Selects the whole text, so that typing replaces the former value.
        field->SendMessage(EM_SETSEL, 0, -1);
    }
    MarkModified();
}

void CPageVantorDisplaySetting::UpdateSoundControls()
{
    // Updates every row that has an enabledBy control, here the sound file and the once or
    // continuous choice.
    Fields()->UpdateDependents();
}

void CPageVantorDisplaySetting::LoadSettings(wq::ConfigPelion* settings)
{
    // Kept without a copy, so the settings must outlive their use by this page or be replaced by
    // another call. It is set before CurrentLanguage is called below, which reads it.
    m_settings = settings;
    if (settings == nullptr || GetSafeHwnd() == nullptr)
        return;
    Impl& d = *m_impl;
    const int language = CurrentLanguage();
    // A stored id outside the list selects nothing; SaveSettings then sees -1 and leaves the
    // stored language alone.
    d.language.SetCurSel(language >= 0 && language < d.language.GetCount() ? language : -1);
    Fields()->Load(ProgramSettingsStore(*settings));
    CString value;
    settings->general.Lookup(u"tourperiod", value);
    ShowPreset(IDC_DISPLAY_TOUR_PRESET, IDC_DISPLAY_TOUR_SECONDS, TourPresetValues(), value);
    // Lookup leaves its output untouched when the key is missing. Without this reset, a record
    // lacking "autotolive" would show the tour time in the resume list.
    value.Empty();
    settings->general.Lookup(u"autotolive", value);
    ShowPreset(IDC_DISPLAY_RESUME_PRESET, IDC_DISPLAY_RESUME_SECONDS, ResumePresetValues(), value);
    if (wq::TarselBackground* controller = Controller()) {
        CheckDlgButton(IDC_DISPLAY_KEYBOARD_ID, controller->IsShowKeyboardCameraId() ? BST_CHECKED : BST_UNCHECKED);
        // The box says hide while the controller's flag says show, so the two are opposites;
        // SaveSettings inverts it again.
        CheckDlgButton(IDC_DISPLAY_HIDE_SPEED_DIALOG,
                       controller->IsShowPatternSpeedSlowDownDlg() ? BST_UNCHECKED : BST_CHECKED);
        CheckDlgButton(IDC_DISPLAY_ALARM_NOTIFICATION, controller->IsAlarmNotification() ? BST_CHECKED : BST_UNCHECKED);
    }
    UpdateSoundControls();
    m_languageChanged = false;
    // Must come last: filling the edits above sends EN_CHANGE, which OnCommand turns into a
    // modified mark.
    ClearModified();
}

bool CPageVantorDisplaySetting::Validate()
{
    const int tour = static_cast<int>(GetDlgItem(IDC_DISPLAY_TOUR_PRESET)->SendMessage(CB_GETCURSEL));
    // The typed time is checked only when Customize is selected, since the presets are fixed
    // values. The base class's own validation runs after this check has passed.
    if (tour == static_cast<int>(TourPresetValues().size()) &&
        !IsTourDwellInRange(GetControlText(IDC_DISPLAY_TOUR_SECONDS))) {
        wq::_MessageBox::Show(
            this, Trans(u"@#Tour dwell time is out of range! It should be between 5 seconds and 5 minutes@@2-0-100608").GetString(),
            wq::CAppTitle::GetTitle().GetString(), kDisplayErrorBox);
        return false;
    }
    return CBasicPage::Validate();
}

void CPageVantorDisplaySetting::SaveSettings(wq::ConfigPelion* settings)
{
    if (settings == nullptr || GetSafeHwnd() == nullptr)
        return;
    // Set first, so that CurrentLanguage below compares with the record being written, even if
    // another one was loaded.
    m_settings = settings;
    Impl& d = *m_impl;
    const int chosen = d.language.GetCurSel();
    // Asks only for a real change. With "2" stored and entry 3 selected, Yes stores "3" and No
    // puts the selection back to 2; the other settings are saved in both cases.
    if (chosen >= 0 && chosen != CurrentLanguage()) {
        if (wq::_MessageBox::Show(this,
                                  Trans(u"@#You have selected a different language! Do you wish to change?@@2-19-100311").GetString(),
                                  wq::CAppTitle::GetTitle().GetString(), kDisplayQuestionBox) == IDYES) {
            wq::CMultiLanguage2::ChangeLanguage(chosen);
            settings->languageId.Format(u"%d", chosen);
            wq::_MessageBox::Show(this, Trans(u"@#You must restart application in order to use the new language@@2-19-090219").GetString(),
                                  wq::CAppTitle::GetTitle().GetString(), kDisplayNoticeBox);
        } else {
            d.language.SetCurSel(CurrentLanguage());
        }
    }
    // Read takes the controls' state into the field table and Store writes it to the record, so
    // swapping them would store the former values.
    Fields()->Read();
    ProgramSettingsStore store(*settings);
    Fields()->Store(store);
    // Recorder names everywhere show or hide their addresses from now on.
    CDisplayNameHelper::GetInstance().SetShowAddress(IsDlgButtonChecked(IDC_DISPLAY_SHOW_IP) == BST_CHECKED);
    // The edits hold the chosen times for presets as well, as ShowPreset and OnPresetChosen copy
    // each value there.
    settings->general.SetAt(u"tourperiod", GetControlText(IDC_DISPLAY_TOUR_SECONDS));
    settings->general.SetAt(u"autotolive", GetControlText(IDC_DISPLAY_RESUME_SECONDS));
    if (wq::TarselBackground* controller = Controller()) {
        controller->SetIsShowKeyboardCameraId(IsDlgButtonChecked(IDC_DISPLAY_KEYBOARD_ID) == BST_CHECKED);
        controller->SetShowPatternSpeedSlowDownDlg(IsDlgButtonChecked(IDC_DISPLAY_HIDE_SPEED_DIALOG) != BST_CHECKED, false);
        controller->EnableAlarmNotification(IsDlgButtonChecked(IDC_DISPLAY_ALARM_NOTIFICATION) == BST_CHECKED);
    }
    // Windows already made keep their look until the program starts again.
    if (const wq::CGuiProfiler* profile = wq::CGuiProfiler::GetInstance()) {
        const bool translucent = IsDlgButtonChecked(IDC_DISPLAY_TRANSLUCENT) == BST_CHECKED;
        const bool tooltips = IsDlgButtonChecked(IDC_DISPLAY_TOOLTIP) == BST_CHECKED;
        // Compares the boxes with what the running program uses, not with the values loaded, so
        // the notice appears on each save for as long as the two differ.
        if (translucent != profile->isSupportAlphaBlending() || tooltips != profile->isSupportTooltips())
            wq::_MessageBox::Show(this, Trans(u"@#Some settings need restart application to take effect@@2-19-091006").GetString(),
                                  Trans(u"@#Warning@@2-19-091006").GetString(), kDisplayWarningBox);
    }
}

void CPageVantorDisplaySetting::EnableControls(BOOL editable)
{
    CBasicPage::EnableControls(editable);
    for (const int id : kDisplayGroupLines)
        if (CWnd* line = GetDlgItem(id))
            line->EnableWindow(editable);
    for (const int id : kDisplayOwnInputs)
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(editable);
    // Comes after the loop above, which has just enabled the list with the other inputs; an empty
    // language list offers nothing to choose and stays disabled.
    if (m_impl->language.GetSafeHwnd() != nullptr && m_impl->language.GetCount() == 0)
        m_impl->language.EnableWindow(FALSE);
    // Runs last so that the sound file and play mode are greyed again when the page is editable
    // but sound is off.
    UpdateSoundControls();
}

BOOL CPageVantorDisplaySetting::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    // CBN_SELCHANGE comes from a choice by the user and not from CB_SETCURSEL, so ShowPreset does
    // not lead back here while loading.
    if (code == CBN_SELCHANGE && id == IDC_DISPLAY_TOUR_PRESET) {
        OnPresetChosen(IDC_DISPLAY_TOUR_PRESET, IDC_DISPLAY_TOUR_SECONDS, TourPresetValues());
    } else if (code == CBN_SELCHANGE && id == IDC_DISPLAY_RESUME_PRESET) {
        OnPresetChosen(IDC_DISPLAY_RESUME_PRESET, IDC_DISPLAY_RESUME_SECONDS, ResumePresetValues());
    } else if (code == CBN_SELCHANGE && id == IDC_DISPLAY_LANGUAGE) {
        // Going back to the stored language marks nothing, but a mark set earlier is not taken
        // back.
        m_languageChanged = m_impl->language.GetCurSel() != CurrentLanguage();
        if (m_languageChanged)
            MarkModified();
    } else if ((code == CBN_SELCHANGE && id == IDC_DISPLAY_FONT) ||
               (code == EN_CHANGE && (id == IDC_DISPLAY_TOUR_SECONDS || id == IDC_DISPLAY_RESUME_SECONDS)) ||
               (code == BN_CLICKED && (id == IDC_DISPLAY_KEYBOARD_ID || id == IDC_DISPLAY_HIDE_SPEED_DIALOG ||
                                       id == IDC_DISPLAY_ALARM_NOTIFICATION))) {
        MarkModified();
    }
    // Every command is passed on, including those handled above, so the base class also sees the
    // controls of the field table.
    return CBasicPage::OnCommand(wParam, lParam);
}

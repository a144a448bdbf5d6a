/*
 * Moves the administrator's options between the general map and the controls of a dialog page, and
 * runs the page's own actions on the close key, the system dialogs and the write filter.
 * LoadSettings fills the controls and m_closeKey and ends by clearing the modified flag; the
 * handlers reached from OnCommand change them and set it; SaveSettings writes the result into the
 * caller's map. Some controls need more than an editable page, so EnableControls ends with the
 * three update methods that combine IsEditable with the preset, the two key check boxes and the
 * filter state. Loading and saving do nothing until the window exists.
 */
#include "Pelion/settings/recorder/CPageVantorAdminOnly.h"

#include "Pelion/common/dialogs/CDlgChangeValue.h"
#include "Pelion/common/dialogs/CNoBeepTaskDialog.h"
#include "Pelion/common/dialogs/TaskDlgMsgBox.h"
#include "Pelion/common/dialogs/SkinAutoApplyScope.h"
#include "Pelion/common/rules/CloseKey.h"
#include "Pelion/settings/kit/SettingsResources.h"
#include "Pelion/settings/recorder/RecorderPageRules.h"
#include "Pelion/settings/recorder/RecorderResource.h"
#include "Pelion/settings/recorder/RecorderResources.h"
#include "TarselCommon/auth/CAuthManager.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselCommon/controls/CSystemDialog.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/KernelTags.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "platform/embedded/WriteFilter.h"
#include "xutil/network.h"

using namespace pelion::settings;
using namespace pelion::settings::res;
using namespace pelion::settings::recorder;

namespace {

constexpr UINT kAdminErrorBox = 16;               // MB_ICONERROR
constexpr UINT kAdminExclamationBox = 0x30;       // MB_ICONEXCLAMATION
constexpr UINT kAdminNoticeBox = 0x40;            // MB_ICONINFORMATION
constexpr UINT kAdminQuestionBox = 0x04 | 0x20;   // MB_YESNO | MB_ICONQUESTION
constexpr UINT kAdminYesNoExclamationBox = 0x04 | 0x30; // MB_YESNO | MB_ICONEXCLAMATION

/** The kiosk check boxes, with the option each stands for, in the options' order. */
struct AdminKioskBox {
    // The control's id, used both to tick the box and to find the window for enabling.
    int id;
    const WCHAR* key;
    // A pointer to member lets one loop serve all the boxes: for the first row,
    // options.*box.option is options.minimize.
    bool KioskOptions::*option;
};
// Loading, saving, presets and enabling all loop over this table, so a new row is covered there at
// once. OnCommand lists the ids itself and needs its own case for a new box.
const AdminKioskBox kAdminKioskBoxes[] = {
    {IDC_ADMIN_MINIMIZE, u"enable_minimize", &KioskOptions::minimize},
    {IDC_ADMIN_RESTORE, u"enable_restore", &KioskOptions::restore},
    {IDC_ADMIN_HIDE_TASKBAR, u"hide_taskbar", &KioskOptions::hideTaskbar},
    {IDC_ADMIN_ALT_TAB, u"disable_alt_tab", &KioskOptions::disableAltTab},
    {IDC_ADMIN_TASK_MANAGER, u"disable_taskmanager", &KioskOptions::disableTaskManager},
    {IDC_ADMIN_WIN_KEYS, u"disable_win_keys", &KioskOptions::disableWinKeys},
    {IDC_ADMIN_LOCK_WINDOWS, u"lock_windows", &KioskOptions::lockWindows},
};
/** The other true/false options. */
const std::pair<int, const WCHAR*> kAdminFlags[] = {
    {IDC_ADMIN_CHECK_CLOSE, u"check_close"},
    {IDC_ADMIN_CHECK_CONFIG, u"check_config"},
    {IDC_ADMIN_START_WITH_SYSTEM, u"auto_start_with_windows"},
};
// The texts enter the list in this order and the selection is compared by index with
// kKioskStrictest, kKioskTolerant and kKioskCustom, so the order must agree with those constants.
const WCHAR* const kAdminPresetKeys[] = {u"@#Most strictest@@1-Admin only page accessibility control-100411",
                                         u"@#Most tolerant@@1-Admin only page accessibility control-100411",
                                         u"@#Customize..@@1-Admin only page accessibility control-100411"};
// Controls that depend on the editable flag alone. The kiosk boxes, the close key button and the
// two write filter buttons are left out because each has a second condition, applied by its own
// update method.
constexpr int kAdminFollowing[] = {IDC_ADMIN_CHECK_CLOSE,  IDC_ADMIN_CHECK_CONFIG, IDC_ADMIN_AUTO_SIGN_IN,
                                   IDC_ADMIN_START_WITH_SYSTEM, IDC_ADMIN_PRESET, IDC_ADMIN_DISPLAY,
                                   IDC_ADMIN_SYSTEM,       IDC_ADMIN_NETWORK,      IDC_ADMIN_DATE_TIME,
                                   IDC_ADMIN_REGIONAL,     IDC_ADMIN_LINE_PASSWORD, IDC_ADMIN_LINE_ACCESS,
                                   IDC_ADMIN_LINE_SYSTEM,  IDC_ADMIN_LINE_MISC,    IDC_ADMIN_LINE_LOCK};

// A missing key counts as false, and so does any text but "true" in whatever case: "TRUE" gives
// true, "1" and "yes" give false.
bool AdminIsTrue(const CMapStringToString& general, const WCHAR* key)
{
    CString value;
    return general.Lookup(key, value) && value.CompareNoCase(u"true") == 0;
}

} // namespace

// Keeps the combo box out of the header; the page reaches it through m_impl, which exists from
// construction, while the control behind it is attached in OnInitDialog.
struct CPageVantorAdminOnly::Impl {
    CComboBox preset;
};

// Clicks and selection changes are not listed here: they arrive through the OnCommand override,
// which sorts them by id and notification code.
BEGIN_MESSAGE_MAP(CPageVantorAdminOnly, CBasicPage)
    ON_REGISTERED_MESSAGE(wq::wm_BK_MSG_Vantor_CUSTOM_CONFIG_CHANGED, &CPageVantorAdminOnly::OnCustomConfigChanged)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CPageVantorAdminOnly::CPageVantorAdminOnly(wq::TarselBackground* controller)
    : CBasicPage(IDD_ADMIN_ONLY, controller), m_impl(std::make_unique<Impl>())
{
    // An empty optional means that the user gave no answer. Removing the key is an answer of its
    // own and comes back as a CloseKey, which OnChangeCloseKey then judges.
    m_ask = [](CWnd& page, const pelion::CloseKey& current) -> std::optional<pelion::CloseKey> {
        // A named object, so that it lives until the dialog has closed.
        pelion::SkinAutoApplyScope skin;
        CDlgChangeValue dialog(Trans(u"@#Close Key@@1-19-091112"), current, &page);
        if (dialog.DoModal() != IDOK)
            return std::nullopt;
        return dialog.GetNewValue();
    };
    m_runNotice = [](CNoBeepTaskDialog& notice) { return notice.DoModal(FALSE); };
}

// Defaulted here rather than in the header because unique_ptr can delete Impl only where the type
// is complete.
CPageVantorAdminOnly::~CPageVantorAdminOnly() = default;

BOOL CPageVantorAdminOnly::Create(UINT templateId, CWnd* parent)
{
    // The dialog template belongs to the recorder pages' module, so the scope has to last through
    // the base call that loads it.
    wq::mfc::ResourceScope scope(RecorderPagesModule());
    return CBasicPage::Create(templateId, parent);
}

BOOL CPageVantorAdminOnly::OnInitDialog()
{
    CBasicPage::OnInitDialog();
    // A page built without a controller works as well, but hears of no configuration changes. The
    // result is kept so that OnDestroy takes back just a registration that was made.
    if (wq::TarselBackground* controller = Controller())
        m_registered = controller->RegMessage(m_hWnd, wq::wm_BK_MSG_Vantor_CUSTOM_CONFIG_CHANGED);
    // Must come before anything reads the selection; until then ApplyPresetEnabling finds no
    // window behind the combo box and treats the preset as not customized.
    m_impl->preset.SubclassDlgItem(IDC_ADMIN_PRESET, this);
    for (const WCHAR* key : kAdminPresetKeys)
        m_impl->preset.AddString(Trans(key));
    // Gives both buttons their first state. On an embedded platform with an editable page this
    // asks the filter driver and may show a message box.
    UpdateWriteFilterButtons();
    return TRUE;
}

void CPageVantorAdminOnly::OnDestroy()
{
    // The registration is tied to the window handle, so it is taken back while the handle is still
    // valid, before the base class handles the message.
    if (m_registered)
        if (wq::TarselBackground* controller = Controller())
            controller->RemoveReg(m_hWnd, wq::wm_BK_MSG_Vantor_CUSTOM_CONFIG_CHANGED);
    m_registered = false;
    CBasicPage::OnDestroy();
}

LRESULT CPageVantorAdminOnly::OnCustomConfigChanged(WPARAM, LPARAM)
{
    // Another part of the program changed the settings: the page is filled again from the general
    // map, which replaces what the controls show and clears the modified flag. Without a
    // controller or a settings record it stays as it is.
    if (wq::TarselBackground* controller = Controller())
        if (wq::ConfigPelion* settings = controller->GetPelionConfig())
            LoadSettings(settings->general);
    return 0;
}

void CPageVantorAdminOnly::LoadSettings(CMapStringToString& general)
{
    // Without a window m_closeKey is left alone too, so StoredCloseKey keeps its former answer.
    if (GetSafeHwnd() == nullptr)
        return;
    for (const auto& [id, key] : kAdminFlags)
        CheckDlgButton(id, AdminIsTrue(general, key) ? BST_CHECKED : BST_UNCHECKED);
    // Emptied first because a failed Lookup does not assign the value: a map without the entry
    // would otherwise leave the key of the previous load in place.
    m_closeKey.Empty();
    general.Lookup(u"close_key", m_closeKey);
    // Reads the two key check boxes, so it has to follow the loop that ticks them.
    UpdateCloseKeyButton();
    KioskOptions options;
    // One pass ticks the boxes and collects the same values in options, from which the preset is
    // worked out below.
    for (const AdminKioskBox& box : kAdminKioskBoxes) {
        options.*box.option = AdminIsTrue(general, box.key);
        CheckDlgButton(box.id, options.*box.option ? BST_CHECKED : BST_UNCHECKED);
    }
    // The preset itself is not stored. It is recognized from the seven options, and the result
    // serves directly as the list index; the enabling that follows reads this selection.
    m_impl->preset.SetCurSel(KioskPresetOf(options));
    ApplyPresetEnabling();
    CString user;
    // The stored user name alone decides the tick; the password entry is not read back.
    general.Lookup(u"auto_sign_in_username", user);
    CheckDlgButton(IDC_ADMIN_AUTO_SIGN_IN, user.IsEmpty() ? BST_UNCHECKED : BST_CHECKED);
    // Comes last, so that a freshly loaded page counts as unmodified.
    ClearModified();
}

void CPageVantorAdminOnly::SaveSettings(CMapStringToString& general)
{
    if (GetSafeHwnd() == nullptr)
        return;
    // Writes the same two words that AdminIsTrue reads; a box in any state other than checked
    // becomes "false".
    const auto flag = [this](int id) { return CString(IsDlgButtonChecked(id) == BST_CHECKED ? u"true" : u"false"); };
    for (const auto& [id, key] : kAdminFlags)
        general.SetAt(key, flag(id));
    // The boxes are saved, not the preset, so they are written even while a preset keeps them
    // disabled.
    for (const AdminKioskBox& box : kAdminKioskBoxes)
        general.SetAt(box.key, flag(box.id));
    // Already in its stored form, as loaded or as OnChangeCloseKey made it, so no conversion
    // happens here.
    general.SetAt(u"close_key", m_closeKey);
    // The password is handed to the settings store only, which keeps it protected.
    if (IsDlgButtonChecked(IDC_ADMIN_AUTO_SIGN_IN) == BST_CHECKED) {
        // The account signed in at the moment of saving is the one written, whichever name the map
        // held when the page was loaded.
        const wq::CAuthManager& rights = wq::CAuthManager::GetInstance();
        general.SetAt(u"auto_sign_in_username", CString(rights.GetCurrentAccountUser().c_str()));
        general.SetAt(u"auto_sign_in_password", CString(rights.GetCurrentAccountPassword().c_str()));
    } else {
        general.SetAt(u"auto_sign_in_username", u"");
        general.SetAt(u"auto_sign_in_password", u"");
    }
}

void CPageVantorAdminOnly::EnableControls(BOOL editable)
{
    CBasicPage::EnableControls(editable);
    for (const int id : kAdminFollowing)
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(editable);
    // These run after the loop and ask IsEditable themselves, so they can disable a control again
    // although the page is editable.
    ApplyPresetEnabling();
    UpdateCloseKeyButton();
    UpdateWriteFilterButtons();
}

void CPageVantorAdminOnly::ApplyPresetEnabling()
{
    // EnableControls may run before the combo box is attached; the window check then yields false
    // and the boxes stay disabled.
    const bool custom = m_impl->preset.GetSafeHwnd() != nullptr && m_impl->preset.GetCurSel() == kKioskCustom;
    // The boxes can be changed only under the customized preset on an editable page. Under the
    // other two they still show the preset's ticks, but disabled.
    for (const AdminKioskBox& box : kAdminKioskBoxes)
        if (CWnd* control = GetDlgItem(box.id))
            control->EnableWindow(custom && IsEditable());
}

void CPageVantorAdminOnly::UpdateCloseKeyButton()
{
    // One of the two boxes is enough, as either makes the program ask for the key. With both clear
    // the button is disabled, but m_closeKey is kept and still saved.
    const bool guarded = IsDlgButtonChecked(IDC_ADMIN_CHECK_CLOSE) == BST_CHECKED ||
                         IsDlgButtonChecked(IDC_ADMIN_CHECK_CONFIG) == BST_CHECKED;
    if (CWnd* button = GetDlgItem(IDC_ADMIN_CLOSE_KEY))
        button->EnableWindow(guarded && IsEditable());
}

void CPageVantorAdminOnly::UpdateWriteFilterButtons()
{
    // Both start as false, so a page that is not editable, another platform and a failed query all
    // end with both buttons disabled.
    bool lock = false, unlock = false;
    // Only an embedded installation has a write filter; elsewhere both stay disabled.
    if (IsEditable() && wq::IsEmbeddedPlatform()) {
        ULONG current = 0, next = 0;
        // A nonzero result is an error code. The call fills in the state now and the state after
        // the next start; the buttons go by the present one.
        if (FbwfIsFilterEnabled(&current, &next) != 0) {
            wq::_MessageBox::Show(this, Trans(u"@#FBWF API failed @@2-4-100305").GetString(),
                                  Trans(u"@#API failed @@2-4-100305").GetString(), kAdminExclamationBox);
        } else {
            // After a successful query exactly one button is offered: current 0 enables locking,
            // current 1 enables unlocking.
            lock = current == 0;
            unlock = current != 0;
        }
    }
    if (CWnd* button = GetDlgItem(IDC_ADMIN_LOCK_SYSTEM))
        button->EnableWindow(lock);
    if (CWnd* button = GetDlgItem(IDC_ADMIN_UNLOCK_SYSTEM))
        button->EnableWindow(unlock);
}

void CPageVantorAdminOnly::OnPresetChosen()
{
    const int preset = m_impl->preset.GetCurSel();
    // Choosing the customized preset leaves the ticks as they are, so the user starts from what
    // the former preset showed.
    if (preset == kKioskStrictest || preset == kKioskTolerant) {
        const KioskOptions options = KioskPreset(preset);
        // Setting a check from code sends no click notification, so OnKioskOptionClicked does not
        // run for each box.
        for (const AdminKioskBox& box : kAdminKioskBoxes)
            CheckDlgButton(box.id, options.*box.option ? BST_CHECKED : BST_UNCHECKED);
    }
    ApplyPresetEnabling();
    MarkModified();
}

void CPageVantorAdminOnly::OnKioskOptionClicked()
{
    // All boxes are read, not just the clicked one, because the deadlock comes from a combination
    // and any of its parts may complete it.
    KioskOptions options;
    for (const AdminKioskBox& box : kAdminKioskBoxes)
        options.*box.option = IsDlgButtonChecked(box.id) == BST_CHECKED;
    // A true result means that minimize has to go. The box is cleared before the notice opens, so
    // the page already shows what the text reports.
    if (AvoidKioskDeadlock(options)) {
        CheckDlgButton(IDC_ADMIN_MINIMIZE, BST_UNCHECKED);
        ShowDeadlockNotice();
    }
    MarkModified();
}

void CPageVantorAdminOnly::ShowDeadlockNotice()
{
    CNoBeepTaskDialog notice(this);
    notice.SetWindowTitle(Trans(u"@#Warning@@2-19-100323").GetString());
    notice.SetMainInstruction(Trans(u"@#Your settings are changed!@@2-19-100323").GetString());
    notice.SetContent(
        Trans(u"@#We have turned off the option 'Enable minimize' to prevent a deadlock case.@@2-19-100323").GetString());
    notice.SetExpandedInformation(
        Trans(u"@#If you simuetaneously hide Taskbar, disable Alt+Tab, Alt+Esc, TaskManager, and Windows Keys but "
              u"enable minimize as well, you may not able to restore the application again once you minimize "
              u"it.@@2-19-100323")
            .GetString());
    notice.SetExpandedControlText(Trans(u"@#What is the deadlock?@@2-System Security Setting-100611").GetString());
    // The explanation is unfolded from the start, so the user sees why the setting changed without
    // having to ask for it.
    notice.ExpandedByDefault(TRUE);
    notice.SetCommonButtons(TDCBF_CLOSE_BUTTON);
    // The program's warning icon, or the standard one when its file is missing.
    HICON icon = TaskDlgMsgBox::LoadIconFile(u"warning_32.ico");
    if (icon != nullptr)
        notice.SetMainIcon(icon);
    else
        notice.SetMainIcon(TD_WARNING_ICON);
    // The notice has just a close button, so the returned button is of no interest.
    m_runNotice(notice);
    // A loaded icon is owned by this method and must outlive the dialog that shows it. The
    // standard icon is a resource identifier, not a handle, and needs no release.
    if (icon != nullptr)
        DestroyIcon(icon);
}

void CPageVantorAdminOnly::OnChangeCloseKey()
{
    // Stored text that is empty or cannot be read gives a default CloseKey. The value stays the
    // same through the loop, so each new attempt is judged against the key in force when the
    // button was clicked.
    const pelion::CloseKey current = pelion::CloseKey::FromStored(m_closeKey.ToUtf8()).value_or(pelion::CloseKey());
    const CString password = CString(wq::CAuthManager::GetInstance().GetCurrentAccountPassword().c_str());
    // The dialog opens again until the user gives an acceptable key or cancels.
    for (;;) {
        const std::optional<pelion::CloseKey> chosen = m_ask(*this, current);
        // Cancelling leaves both the key and the modified flag untouched, even after refused
        // attempts.
        if (!chosen)
            return;
        switch (JudgeCloseKey(*chosen, current, password)) {
        case CloseKeyVerdict::Unchanged:
            return;
        case CloseKeyVerdict::Removal:
            // Without a key the program closes and changes mode with a plain confirmation.
            if (wq::_MessageBox::Show(this, Trans(u"@#This will make no key control here, are you sure?@@1-19-091112").GetString(),
                                      Trans(u"@#Empty value@@1-19-091112").GetString(),
                                      kAdminYesNoExclamationBox) != IDYES)
                continue;
            // Just the page's copy is cleared; the map changes when SaveSettings runs.
            m_closeKey.Empty();
            MarkModified();
            return;
        case CloseKeyVerdict::SameAsPassword:
            wq::_MessageBox::Show(this, Trans(u"@#The close key CANNOT be the same as your account password@@1-19-091112").GetString(),
                                  Trans(u"@#Change denied@@1-19-091112").GetString(), kAdminErrorBox);
            // Inside the switch, continue belongs to the surrounding loop and opens the dialog
            // again, while break would merely leave the switch.
            continue;
        case CloseKeyVerdict::Accept:
            // Only the stored form is kept, converted from UTF-8; the start of this method makes
            // the opposite conversion.
            m_closeKey = CString(wq::afx::FromUtf8(chosen->Stored()).c_str());
            MarkModified();
            return;
        }
    }
}

bool CPageVantorAdminOnly::WriteFilterAllows()
{
    if (!wq::IsEmbeddedPlatform())
        return true;
    ULONG current = 0, next = 0;
    if (FbwfIsFilterEnabled(&current, &next) != 0) {
        wq::_MessageBox::Show(this, Trans(u"@#FBWF API failed @@2-4-100305").GetString(),
                              Trans(u"@#API failed @@2-4-100305").GetString(), kAdminExclamationBox);
        // A filter whose state cannot be read does not block the user: after the message the
        // change goes on.
        return true;
    }
    // The present state counts here, not the one set for the next start, as it decides what
    // happens to a change made now.
    if (current == 0)
        return true;
    wq::_MessageBox::Show(this,
                          (Trans(u"@#FBWF is enable and changing local system setting is NOT allowed.@@2-System Security Setting-100611") +
                           u"\n\n" +
                           Trans(u"Please use FBWF manager to disable FBWF and reboot you system @@2-System Security Setting-100611"))
                              .GetString(),
                          Trans(u"@#FBWF status @@2-4-100305").GetString(), kAdminNoticeBox);
    return false;
}

void CPageVantorAdminOnly::OnApplet(int kind, bool notice)
{
    if (!WriteFilterAllows())
        return;
    // The reboot notice concerns embedded installations only. Of the kinds passed with notice set,
    // 5 is the display and 4 the date and time, so the else branch can speak of the date; a
    // further kind with a notice needs a text of its own.
    if (notice && wq::IsEmbeddedPlatform()) {
        if (kind == 5)
            wq::_MessageBox::Show(this,
                                  Trans(u"@#Changing display setting needs to reboot your system to take affect.@@2-4-100316").GetString(),
                                  Trans(u"@#Display Setting@@2-4-100316").GetString(), kAdminNoticeBox);
        else
            wq::_MessageBox::Show(
                this,
                Trans(u"@#Changing date time setting will affect recording data and needs to reboot your system to take affect.@@2-warning system date time dialog-100402")
                    .GetString(),
                Trans(u"@#Date Time Setting@@2-warning system date time dialog-100402").GetString(), kAdminNoticeBox);
    }
    CSystemDialog().ShellExecuteW(kind);
}

void CPageVantorAdminOnly::OnLockSystem(bool lock)
{
    // The lock argument selects the texts of both messages; any answer but yes ends here without a
    // further message.
    if (wq::_MessageBox::Show(this,
                              Trans(lock ? u"@#Lock system and Reboot Now ?@@1-Vantor Admin Page-100427"
                                         : u"@#Unlock system and Reboot Now ?@@1-Vantor Admin Page-100427")
                                  .GetString(),
                              Trans(lock ? u"@#Lock system@@2-4-100427" : u"@#Unlock system@@2-4-100427").GetString(),
                              kAdminQuestionBox) != IDYES)
        return;
    // This platform's write filter reports its state but cannot be switched for the next start:
    // the change fails, and the computer keeps running.
    wq::_MessageBox::Show(this,
                          Trans(lock ? u"@#Lock system failed @@2-4-100427" : u"@#Unlock system failed @@2-4-100427").GetString(),
                          Trans(lock ? u"@#Lock failed @@2-4-100427" : u"@#Unlock failed @@2-4-100427").GetString(),
                          kAdminErrorBox);
}

BOOL CPageVantorAdminOnly::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (code == CBN_SELCHANGE && id == IDC_ADMIN_PRESET) {
        OnPresetChosen();
    } else if (code == BN_CLICKED) {
        switch (id) {
        // These six boxes have the whole combination examined after a click, whereas
        // IDC_ADMIN_RESTORE below just marks the page.
        case IDC_ADMIN_MINIMIZE:
        case IDC_ADMIN_HIDE_TASKBAR:
        case IDC_ADMIN_ALT_TAB:
        case IDC_ADMIN_TASK_MANAGER:
        case IDC_ADMIN_WIN_KEYS:
        case IDC_ADMIN_LOCK_WINDOWS:
            OnKioskOptionClicked();
            break;
        case IDC_ADMIN_CHECK_CLOSE:
        case IDC_ADMIN_CHECK_CONFIG:
            // The key button depends on these two boxes, so it is updated at each click and not
            // only on loading.
            UpdateCloseKeyButton();
            MarkModified();
            break;
        case IDC_ADMIN_CLOSE_KEY:
            OnChangeCloseKey();
            break;
        case IDC_ADMIN_AUTO_SIGN_IN:
        case IDC_ADMIN_START_WITH_SYSTEM:
        case IDC_ADMIN_RESTORE:
            MarkModified();
            break;
        case IDC_ADMIN_DISPLAY:
            // The system dialogs and the lock buttons act on the computer, not on the general map,
            // so none of them marks the page as modified.
            OnApplet(5, true);
            break;
        case IDC_ADMIN_SYSTEM:
            OnApplet(11, false);
            break;
        case IDC_ADMIN_NETWORK:
            OnApplet(9, false);
            break;
        case IDC_ADMIN_REGIONAL:
            OnApplet(12, false);
            break;
        case IDC_ADMIN_DATE_TIME:
            OnApplet(4, true);
            break;
        case IDC_ADMIN_LOCK_SYSTEM:
            OnLockSystem(true);
            break;
        case IDC_ADMIN_UNLOCK_SYSTEM:
            OnLockSystem(false);
            break;
        default:
            break;
        }
    }
    // The base class sees each command, including those handled above.
    return CBasicPage::OnCommand(wParam, lParam);
}

/*
 * Edits motion windows in a working list shared with the preview, and on a second page a single
 * on/off setting with a level. On the first page loading turns the channel's groups into windows,
 * the handlers change those windows under their lock, and saving turns them back into groups. A
 * position means the same in the id list, the window list and m_groups, so windows are switched
 * off but not removed. LoadProfile fills the lists in which OnLoadChannel selects, so it has to
 * run first. The second page keeps no windows and compares its controls directly with the
 * channel's group.
 */
#include "Pelion/settings/camera/CPageIQEyeMotion.h"

#include "Pelion/settings/camera/MotionResource.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselKernel/channels/CCameraProfileTag.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/EleXml.h"
#include "TarselKernel/util/TarselUtility.h"

#include <mutex>

using namespace pelion::settings;
using namespace pelion::settings::res;
namespace rules = pelion::settings::motion;

namespace {

constexpr UINT kIQEyeExclamationBox = 48; // MB_ICONEXCLAMATION

/** A message with the window's number put in for its "%d". */
CString IQEyeNumbered(const WCHAR* key, int number)
{
    CString text = wq::ele::Tr(key);
    // Only the first "%d" is replaced, and the + 2 skips its two characters: "Window:%d" with 3
    // gives "Window:3". A translation without the mark is returned unchanged.
    const int at = text.Find(u"%d");
    if (at >= 0)
        text = text.Left(at) + rules::Decimal(number) + text.Mid(at + 2);
    return text;
}

} // namespace

BEGIN_MESSAGE_MAP(CPageIQEyeMotion, CPageWindowMotion)
    ON_WM_HSCROLL()
END_MESSAGE_MAP()

CPageIQEyeMotion::CPageIQEyeMotion(wq::TarselBackground* controller)
    : CPageWindowMotion(IDD_IQEYE_MOTION, 0x10, controller)
{
}

BOOL CPageIQEyeMotion::OnInitDialog()
{
    CPageWindowMotion::OnInitDialog();
    CheckDlgButton(IDC_IQEYE_VIEW_ALL, BST_CHECKED);
    CheckDlgButton(IDC_IQEYE_VIEW_SELECTED, BST_UNCHECKED);
    return TRUE;
}

void CPageIQEyeMotion::LoadProfile()
{
    const std::shared_ptr<wq::CCameraProfileTag> tag = rules::ProfileSection(Channel(), u"wq:motion");
    const auto size = rules::ProfileRange(rules::ProfileValue(tag, u"object_size")).value_or(std::pair(0, 100));
    const auto sensitivity = rules::ProfileRange(rules::ProfileValue(tag, u"sensitivity")).value_or(std::pair(0, 255));
    SetSliderRange(IDC_IQEYE_OBJECT_SIZE, size.first, size.second);
    SetSliderRange(IDC_IQEYE_SENSITIVITY, sensitivity.first, sensitivity.second);
    int ids = 8;
    std::vector<CString> modes = {u"DISABLED", u"INCLUDE", u"EXCLUDE"};
    if (tag) {
        const auto range = rules::ProfileRange(rules::ProfileValue(tag, u"id"));
        // The 8 ids and three modes above hold only when the profile has no motion section. With
        // one, the upper end of its id range counts, held to 0 to 64: 80 gives 64 entries, and a
        // section without a usable range gives none.
        ids = range ? std::clamp(range->second, 0, 64) : 0;
        modes = wq::TarselUtility::GetProfileCombination(rules::ProfileValue(tag, u"mode"), u",");
    }
    std::vector<CString> idTexts;
    for (int i = 1; i <= ids; ++i)
        idTexts.push_back(rules::Decimal(i));
    FillList(IDC_IQEYE_ID, idTexts);
    FillList(IDC_IQEYE_MODE, modes);
}

void CPageIQEyeMotion::ShowValues(int objectSize, int sensitivity)
{
    SetSliderPosition(IDC_IQEYE_OBJECT_SIZE, objectSize);
    SetSliderPosition(IDC_IQEYE_SENSITIVITY, sensitivity);
    SetDlgItemInt(IDC_IQEYE_OBJECT_SIZE_TEXT, UINT(objectSize));
    SetDlgItemInt(IDC_IQEYE_SENSITIVITY_TEXT, UINT(sensitivity));
}

void CPageIQEyeMotion::EnableSliders(bool enable)
{
    EnableItem(IDC_IQEYE_OBJECT_SIZE, enable && IsEditable() != FALSE);
    EnableItem(IDC_IQEYE_SENSITIVITY, enable && IsEditable() != FALSE);
}

void CPageIQEyeMotion::OnLoadChannel(wq::CEleChannel& channel)
{
    auto* iqeye = dynamic_cast<wq::CEleChannelIQEye*>(&channel);
    // m_groups is a copy taken at load time; OnSaveChannel takes the stored rectangles of
    // untouched windows from it. Another channel type leaves it empty, and then the page shows no
    // window.
    m_groups = iqeye != nullptr ? iqeye->motion.groups : std::vector<wq::CEleChannelIQEye_motion_group>{};
    m_frames = iqeye != nullptr ? rules::IQEyeFramesOf(iqeye->video) : rules::IQEyeFrames{};
    // The window kept from the camera before is shown when this camera has it, else the first.
    m_selected = rules::IQEyeShownIndex(m_selected, m_groups.size());
    const bool viewAll = Checked(IDC_IQEYE_VIEW_ALL);
    std::vector<wq::MotionWindow> windows;
    for (size_t i = 0; i < m_groups.size(); ++i) {
        wq::MotionWindow window =
            rules::IQEyeWindow(m_groups[i], m_frames, wq::ele::Tr(u"@#Window @@2-64-090618") + m_groups[i].id);
        const bool picked = int(i) == m_selected;
        // With view all on, each window that is not disabled is shown; otherwise only the picked
        // one is. With windows 0, 1 and 2 all in use and 1 picked, view selected therefore enables
        // window 1 alone.
        window.enabled = !window.disabled && (viewAll || picked);
        // The sliders write to the selected window, so a disabled window, or a page that is not
        // editable, leaves none selected.
        window.selected = picked && !window.disabled && IsEditable() != FALSE;
        windows.push_back(window);
    }
    ShowWindows(windows);
    {
        std::scoped_lock guard(Windows().lock);
        Windows().viewAll = viewAll;
    }
    if (m_selected < 0) {
        if (CWnd* list = GetDlgItem(IDC_IQEYE_ID))
            list->SendMessage(CB_SETCURSEL, WPARAM(-1));
        if (CWnd* list = GetDlgItem(IDC_IQEYE_MODE))
            list->SendMessage(CB_SETCURSEL, WPARAM(-1));
        return;
    }
    // This reads the local copy, so the lock is not needed.
    const wq::MotionWindow& shown = windows[size_t(m_selected)];
    SelectListText(IDC_IQEYE_ID, CString(shown.id.c_str()));
    SelectListText(IDC_IQEYE_MODE, rules::IQEyeMode(shown));
    ShowValues(CameraNumber(CString(shown.value1.c_str())), CameraNumber(CString(shown.value2.c_str())));
    EnableSliders(!shown.disabled && shown.included);
}

void CPageIQEyeMotion::OnWindowIdChange()
{
    const int index = ListSelection(IDC_IQEYE_ID);
    const bool viewSelected = Checked(IDC_IQEYE_VIEW_SELECTED);
    std::scoped_lock guard(Windows().lock);
    std::vector<wq::MotionWindow>& windows = Windows().windows;
    for (wq::MotionWindow& window : windows) {
        // Each window is first set back to unselected, and stays enabled only outside
        // view-selected mode; the chosen one is then raised again below. This way the window
        // chosen before needs no handling of its own.
        window.selected = false;
        window.enabled = !viewSelected && !window.disabled;
    }
    // The id list can be longer than the window list, as its length comes from the profile and not
    // from the channel's groups.
    if (index < 0 || size_t(index) >= windows.size())
        return;
    m_selected = index;
    wq::MotionWindow& window = windows[size_t(index)];
    EnableSliders(false);
    int size = CameraNumber(CString(window.value1.c_str()));
    int sensitivity = CameraNumber(CString(window.value2.c_str()));
    if (window.disabled) {
        Windows().editIncluded = true;
        // A disabled window shows zeros, but its stored value1 and value2 are left as they are.
        size = sensitivity = 0;
    } else {
        Windows().editIncluded = window.included;
        EnableSliders(window.included);
        window.selected = true;
        window.enabled = true;
    }
    SelectListText(IDC_IQEYE_MODE, rules::IQEyeMode(window));
    ShowValues(size, sensitivity);
    RefreshPreview();
}

void CPageIQEyeMotion::OnWindowModeChange()
{
    const int index = ListSelection(IDC_IQEYE_ID);
    const CString mode = ListText(IDC_IQEYE_MODE);
    {
        std::scoped_lock guard(Windows().lock);
        std::vector<wq::MotionWindow>& windows = Windows().windows;
        if (index < 0 || size_t(index) >= windows.size())
            return;
        MarkModified();
        wq::MotionWindow& window = windows[size_t(index)];
        if (mode.CompareNoCase(u"include") == 0 || mode.CompareNoCase(u"exclude") == 0) {
            const bool include = mode.CompareNoCase(u"include") == 0;
            Windows().editIncluded = include;
            rules::IQEyeSwitchKind(window, include, m_frames);
            // The values are read again after the switch of kind, so that the sliders show what
            // the window holds now.
            ShowValues(CameraNumber(CString(window.value1.c_str())), CameraNumber(CString(window.value2.c_str())));
            EnableSliders(true);
        } else if (mode.CompareNoCase(u"disabled") == 0) {
            // Switching off here keeps the rectangle and the values, whereas OnDeleteWindow also
            // sets them to zero.
            window.enabled = false;
            window.disabled = true;
            window.selected = false;
            EnableSliders(false);
        }
    }
    RefreshPreview();
}

void CPageIQEyeMotion::OnDeleteWindow()
{
    const int index = ListSelection(IDC_IQEYE_ID);
    if (index < 0 || size_t(index) >= WindowsNow().size())
        return;
    if (WindowsNow()[size_t(index)].disabled) {
        wq::_MessageBox::Show(this,
                              IQEyeNumbered(u"@#Window:%d was disabled, it could not be deleted.@@2-64-090605", index + 1)
                                  .GetString(),
                              wq::CAppTitle::GetTitle().GetString(), kIQEyeExclamationBox);
        return;
    }
    // The question is asked before the lock is taken, so the renderer is not held up while the box
    // is open.
    if (wq::_MessageBox::ShowYesNo(this, IQEyeNumbered(u"@#Delete Motion Window:%d?@@2-64-090605", index + 1).GetString(),
                                   wq::CAppTitle::GetTitle().GetString(), nullptr, nullptr) != IDYES)
        return;
    {
        std::scoped_lock guard(Windows().lock);
        wq::MotionWindow& window = Windows().windows[size_t(index)];
        m_selected = index;
        window.enabled = false;
        window.disabled = true;
        window.selected = false;
        // The window keeps its place in the list with an empty rectangle, so the windows after it
        // keep their numbers: deleting index 2 of 4 leaves 4 windows, and the last is still number
        // 4.
        window.left = window.top = window.right = window.bottom = 0;
        window.value1 = window.value2 = u"0";
        // The page changed its rectangle: it is written.
        window.resized = true;
    }
    SelectListText(IDC_IQEYE_MODE, u"DISABLED");
    ShowValues(0, 0);
    EnableSliders(false);
    RefreshPreview();
    MarkModified();
}

void CPageIQEyeMotion::OnHScroll(UINT code, UINT position, CScrollBar* bar)
{
    CPageWindowMotion::OnHScroll(code, position, bar);
    // Values are taken only when the scroll ends, not at each step of a drag. A null bar means the
    // message comes from the window's own scroll bar and not from a slider.
    if (code != SB_ENDSCROLL || bar == nullptr || WindowsNow().empty())
        return;
    const int id = ::GetDlgCtrlID(bar->GetSafeHwnd());
    if (id != IDC_IQEYE_OBJECT_SIZE && id != IDC_IQEYE_SENSITIVITY)
        return;
    const std::u16string value(rules::Decimal(SliderPosition(id)).GetString());
    {
        std::scoped_lock guard(Windows().lock);
        // The value goes to a window that is selected, included and not disabled. Releasing the
        // object size slider at 40 stores "40" in its value1 and leaves value2 alone.
        for (wq::MotionWindow& window : Windows().windows)
            if (window.selected && window.included && !window.disabled)
                (id == IDC_IQEYE_OBJECT_SIZE ? window.value1 : window.value2) = value;
    }
    SetDlgItemInt(id == IDC_IQEYE_OBJECT_SIZE ? IDC_IQEYE_OBJECT_SIZE_TEXT : IDC_IQEYE_SENSITIVITY_TEXT,
                  UINT(SliderPosition(id)));
    MarkModified();
}

BOOL CPageIQEyeMotion::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const BOOL handled = CPageWindowMotion::OnCommand(wParam, lParam);
    const UINT code = HIWORD(wParam);
    switch (LOWORD(wParam)) {
    case IDC_IQEYE_ID:
        if (code == CBN_SELCHANGE)
            OnWindowIdChange();
        break;
    case IDC_IQEYE_MODE:
        if (code == CBN_SELCHANGE)
            OnWindowModeChange();
        break;
    case IDC_IQEYE_DELETE:
        if (code == BN_CLICKED)
            OnDeleteWindow();
        break;
    case IDC_IQEYE_VIEW_ALL:
    case IDC_IQEYE_VIEW_SELECTED:
        if (code == BN_CLICKED) {
            std::scoped_lock guard(Windows().lock);
            Windows().viewAll = Checked(IDC_IQEYE_VIEW_ALL);
            MarkModified();
        }
        break;
    default:
        break;
    }
    return handled;
}

uint32_t CPageIQEyeMotion::OnSaveChannel(wq::CEleChannel& channel)
{
    auto* iqeye = dynamic_cast<wq::CEleChannelIQEye*>(&channel);
    if (iqeye == nullptr)
        return 0;
    std::vector<wq::CEleChannelIQEye_motion_group> groups;
    {
        std::scoped_lock guard(Windows().lock);
        std::vector<wq::MotionWindow>& windows = Windows().windows;
        for (size_t i = 0; i < windows.size(); ++i) {
            // The window is converted through m_frames. For an untouched window the four rectangle
            // fields are then overwritten from m_groups, so that the conversion cannot alter them;
            // its other fields stay as converted.
            wq::CEleChannelIQEye_motion_group group = rules::IQEyeGroup(windows[i], m_frames);
            // An untouched window keeps the rectangle the camera stored.
            if (!rules::Touched(windows[i]) && i < m_groups.size()) {
                group.xpos = m_groups[i].xpos;
                group.ypos = m_groups[i].ypos;
                group.width = m_groups[i].width;
                group.height = m_groups[i].height;
            }
            groups.push_back(group);
            windows[i].selected = false;
        }
    }
    // The channel gets its copy before the list is moved into m_groups; the other way round it
    // would receive a moved-from list. m_groups then serves as the stored state for the next save.
    iqeye->motion.groups = groups;
    m_groups = std::move(groups);
    KeepWindowsAsSaved();
    if (IsModified())
        Controller()->ControlVantorAlarmConfirmUserEvent_Motion(channel, u"modify");
    // The section's bit is returned even when nothing changed; only the event above depends on
    // IsModified.
    return 0x10;
}

void CPageIQEyeMotion::ResetMotionWindows(wq::CEleChannel* channel)
{
    auto* iqeye = dynamic_cast<wq::CEleChannelIQEye*>(channel);
    if (iqeye == nullptr)
        return;
    // The groups are emptied but not removed, and their ids stay, so the channel keeps as many
    // windows as it had.
    for (wq::CEleChannelIQEye_motion_group& group : iqeye->motion.groups) {
        group.mode = u"DISABLED";
        group.object_size = group.sensitivity = group.xpos = group.ypos = group.width = group.height = u"0";
    }
    LoadFromChannel(Channel());
    // Done after the reload, so that the page ends up unmodified whatever the loading marked.
    ClearModified();
}

void CPageIQEyeMotion::EnableControls(BOOL editable)
{
    CPageWindowMotion::EnableControls(editable);
    for (const int id : {IDC_IQEYE_VIEW_ALL, IDC_IQEYE_VIEW_SELECTED, IDC_IQEYE_OBJECT_SIZE, IDC_IQEYE_SENSITIVITY,
                         IDC_IQEYE_ID, IDC_IQEYE_MODE, IDC_IQEYE_DELETE})
        EnableItem(id, editable != FALSE);
}

// ---- the second page -----------------------------------------------------------------------

CPageIQEyeMotionV2::CPageIQEyeMotionV2(wq::TarselBackground* controller)
    : CMotionPage(IDD_IQEYE_MOTION_V2, 0x10, controller)
{
}

void CPageIQEyeMotionV2::LoadProfile()
{
    FillList(IDC_IQEYE2_SENSITIVITY,
             wq::TarselUtility::GetProfileCombination(
                 rules::ProfileValue(rules::ProfileSection(Channel(), u"wq:motion"), u"sensitivity"), u","));
}

void CPageIQEyeMotionV2::OnLoadChannel(wq::CEleChannel& channel)
{
    // Off is the starting state: it stays when the channel is of another type or does not hold
    // exactly one group.
    SetChecked(IDC_IQEYE2_ENABLE, false);
    auto* iqeye = dynamic_cast<wq::CEleChannelIQEye*>(&channel);
    if (iqeye == nullptr || iqeye->motion.groups.size() != 1)
        return;
    const wq::CEleChannelIQEye_motion_group& group = iqeye->motion.groups.front();
    SetChecked(IDC_IQEYE2_ENABLE, group.mode.CompareNoCase(u"ENABLED") == 0);
    // A stored level the profile does not list is shown as it is.
    if (SelectListText(IDC_IQEYE2_SENSITIVITY, group.sensitivity) < 0 && !group.sensitivity.IsEmpty()) {
        if (CWnd* list = GetDlgItem(IDC_IQEYE2_SENSITIVITY))
            list->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(group.sensitivity.GetString()));
        SelectListText(IDC_IQEYE2_SENSITIVITY, group.sensitivity);
    }
}

uint32_t CPageIQEyeMotionV2::OnSaveChannel(wq::CEleChannel& channel)
{
    auto* iqeye = dynamic_cast<wq::CEleChannelIQEye*>(&channel);
    if (iqeye == nullptr)
        return 0;
    // Several settings (or none) are not this page's: sent as they are.
    if (iqeye->motion.groups.size() != 1)
        return 0x10;
    wq::CEleChannelIQEye_motion_group& group = iqeye->motion.groups.front();
    const CString mode = Checked(IDC_IQEYE2_ENABLE) ? u"ENABLED" : u"DISABLED";
    // A list with nothing chosen keeps the camera's level.
    const CString sensitivity =
        ListSelection(IDC_IQEYE2_SENSITIVITY) >= 0 ? ListText(IDC_IQEYE2_SENSITIVITY) : group.sensitivity;
    // The comparison is with the channel's values and not with the modified flag, so ticking the
    // box and clearing it again saves nothing and returns 0.
    if (group.mode.CompareNoCase(mode.GetString()) == 0 && group.sensitivity.CompareNoCase(sensitivity.GetString()) == 0)
        return 0;
    // group refers into the channel, so these two lines are the save itself; the event follows
    // once the new values are in place.
    group.mode = mode;
    group.sensitivity = sensitivity;
    Controller()->ControlVantorAlarmConfirmUserEvent_Motion(channel, u"modify");
    return 0x10;
}

BOOL CPageIQEyeMotionV2::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const BOOL handled = CMotionPage::OnCommand(wParam, lParam);
    if ((LOWORD(wParam) == IDC_IQEYE2_ENABLE && HIWORD(wParam) == BN_CLICKED) ||
        (LOWORD(wParam) == IDC_IQEYE2_SENSITIVITY && HIWORD(wParam) == CBN_SELCHANGE))
        MarkModified();
    return handled;
}

void CPageIQEyeMotionV2::EnableControls(BOOL editable)
{
    CMotionPage::EnableControls(editable);
    EnableItem(IDC_IQEYE2_ENABLE, editable != FALSE);
    EnableItem(IDC_IQEYE2_SENSITIVITY, editable != FALSE);
}

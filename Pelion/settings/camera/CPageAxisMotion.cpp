/*
 * Keeps the windows of an Axis channel in two parallel lists, the shared MotionWindow list that
 * the preview also uses and the page's own m_groups, where index i means the same window in both.
 * OnLoadChannel fills both from the channel, the list, buttons and sliders change them, and
 * OnSaveChannel turns the windows back into groups. List rows show just one kind of window, so
 * each row carries its window index as item data. Edits made in the preview are found by
 * CheckEdits, which also brings the list's selection into line. The shared list is read and
 * changed under its lock.
 */
#include "Pelion/settings/camera/CPageAxisMotion.h"

#include "Pelion/common/controls/CXListCtrl.h"
#include "Pelion/common/controls/XListMessages.h"
#include "Pelion/settings/camera/MotionResource.h"
#include "Pelion/settings/kit/CConfigViewerHost.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/EleXml.h"

#include <mutex>

using namespace pelion::settings;
using namespace pelion::settings::res;
namespace rules = pelion::settings::motion;

namespace {

constexpr UINT kAxisErrorBox = 16; // MB_ICONERROR
// The position in this array picks the value: 0 is value1 and obj_size, 1 is value2 and history, 2
// is value3 and sensitivity. ShowValues, SelectRow and OnHScroll rely on that order, so a change
// here must be made there too.
constexpr int kAxisSliderIds[3] = {IDC_AXIS_OBJECT_SIZE, IDC_AXIS_HISTORY, IDC_AXIS_SENSITIVITY};
// OnLoadChannel shows or hides these controls together, depending on whether the channel has the
// tampering settings.
constexpr int kAxisTamperingIds[] = {IDC_AXIS_TAMPERING, IDC_AXIS_DURATION_LABEL, IDC_AXIS_SECONDS,
                                     IDC_AXIS_DURATION_RANGE, IDC_AXIS_DURATION, IDC_AXIS_DARK_ALARM};

// A key the map lacks leaves the string as constructed, so a missing setting and an empty one both
// come back empty. Callers take empty as "this camera does not have it".
CString AxisTampering(const wq::CEleChannelAxis& axis, const WCHAR* key)
{
    CString value;
    axis.tampering.Lookup(key, value);
    return value;
}

} // namespace

BEGIN_MESSAGE_MAP(CPageAxisMotion, CPageWindowMotion)
    ON_WM_HSCROLL()
    ON_NOTIFY(NM_CLICK, IDC_AXIS_WINDOWS, &CPageAxisMotion::OnListClick)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_AXIS_WINDOWS, &CPageAxisMotion::OnListItemChanged)
    ON_REGISTERED_MESSAGE(WM_XLISTCTRL_EDIT_END, &CPageAxisMotion::OnRenameEnd)
END_MESSAGE_MAP()

CPageAxisMotion::CPageAxisMotion(wq::TarselBackground* controller)
    : CPageWindowMotion(IDD_AXIS_MOTION, 0x30, controller), m_list(std::make_unique<CXListCtrl>())
{
}

// Defined here, where CXListCtrl is a complete type; the header only declares that class, and the
// unique_ptr needs the full type to delete it.
CPageAxisMotion::~CPageAxisMotion() = default;

BOOL CPageAxisMotion::OnInitDialog()
{
    CPageWindowMotion::OnInitDialog();
    for (const int id : kAxisSliderIds)
        SetSliderRange(id, 0, 100);
    // Gives both radio pairs a choice before the first load, which reads them to decide which
    // windows to list and whether the sliders are enabled.
    CheckDlgButton(IDC_AXIS_EDIT_INCLUDED, BST_CHECKED);
    CheckDlgButton(IDC_AXIS_VIEW_ALL, BST_CHECKED);
    // Without the list in the template m_list never gets a window, which is why other methods test
    // GetSafeHwnd before they use it.
    if (GetDlgItem(IDC_AXIS_WINDOWS) != nullptr) {
        m_list->SubclassDlgItem(IDC_AXIS_WINDOWS, this);
        m_list->InsertColumn(0, wq::ele::Tr(u"@#Name@@1-11-090219").GetString(), LVCFMT_LEFT, 290);
        m_list->SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    }
    return TRUE;
}

bool CPageAxisMotion::EditingIncluded() const { return Checked(IDC_AXIS_EDIT_INCLUDED); }

void CPageAxisMotion::EnableSliders(bool enable)
{
    for (const int id : kAxisSliderIds)
        EnableItem(id, enable);
}

void CPageAxisMotion::OnLoadChannel(wq::CEleChannel& channel)
{
    // Null for any other kind of channel: the page then shows no windows and finds no tampering
    // edits. The pointer is kept but not owned, and later edit checks read the tampering settings
    // through it, so the channel must outlive them.
    m_axis = dynamic_cast<wq::CEleChannelAxis*>(&channel);
    m_groups.clear();
    m_tamperingChanged = false;
    m_pageFrame = rules::kAxisPageFrame;
    std::vector<wq::MotionWindow> windows;
    if (m_axis != nullptr) {
        // Both settings must have a value. With "enabled" at "N" and no "min_duration", the whole
        // group is hidden.
        const bool tampering = !AxisTampering(*m_axis, u"enabled").IsEmpty() &&
                               !AxisTampering(*m_axis, u"min_duration").IsEmpty();
        for (const int id : kAxisTamperingIds)
            ShowItem(id, tampering);
        if (tampering) {
            EnableGroup(IDC_AXIS_TAMPERING, IsEditable() != FALSE);
            SetDlgItemText(IDC_AXIS_DURATION, AxisTampering(*m_axis, u"min_duration"));
            SetChecked(IDC_AXIS_DARK_ALARM, AxisTampering(*m_axis, u"enabled").CompareNoCase(u"Y") == 0);
        }
        // The windows are built from this copy in the same order, which sets up the matching
        // indexes that every later edit relies on.
        m_groups = m_axis->motion.groups;
        for (const wq::CEleChannelAxis_motion_group& group : m_groups)
            windows.push_back(rules::AxisWindow(group, m_pageFrame));
    }
    ShowWindows(std::move(windows));
    {
        std::scoped_lock guard(Windows().lock);
        Windows().editIncluded = EditingIncluded();
        Windows().viewAll = Checked(IDC_AXIS_VIEW_ALL);
    }
    // With no row picked yet the sliders show 15, 90 and 90. These are display values: no window
    // receives them until the user moves a slider.
    ShowValues(15, 90, 90);
    RefreshWindowList();
    EnableSliders(EditingIncluded() && IsEditable() != FALSE);
}

// Moving a trackbar from code sends no WM_HSCROLL, so showing a window's values does not run
// OnHScroll and write them back or mark the page.
void CPageAxisMotion::ShowValues(int objectSize, int history, int sensitivity)
{
    const int values[3] = {objectSize, history, sensitivity};
    const int boxes[3] = {IDC_AXIS_OBJECT_SIZE_TEXT, IDC_AXIS_HISTORY_TEXT, IDC_AXIS_SENSITIVITY_TEXT};
    for (int i = 0; i < 3; ++i) {
        SetSliderPosition(kAxisSliderIds[i], values[i]);
        SetDlgItemInt(boxes[i], UINT(values[i]));
    }
}

// Row and window index differ as soon as both kinds exist. With windows 0 included, 1 excluded and
// 2 included, the included list has rows 0 and 1, which give indexes 0 and 2.
int CPageAxisMotion::WindowOfRow(int row) const
{
    if (row < 0 || m_list->GetSafeHwnd() == nullptr || row >= m_list->GetItemCount())
        return -1;
    return int(m_list->GetItemData(row));
}

void CPageAxisMotion::RefreshWindowList()
{
    if (m_list->GetSafeHwnd() == nullptr)
        return;
    // Emptying the list and setting item states send LVN_ITEMCHANGED. The flag makes
    // OnListItemChanged ignore them; otherwise SelectRow would run on a half-filled list.
    m_refreshing = true;
    m_list->DeleteAllItems();
    const bool included = EditingIncluded();
    const std::vector<wq::MotionWindow> windows = WindowsNow();
    for (size_t i = 0; i < windows.size(); ++i) {
        if (windows[i].included != included)
            continue;
        const int row = m_list->InsertItem(m_list->GetItemCount(), windows[i].name.c_str());
        // Stores the index into the full window list, not the row. Adding or deleting a window
        // therefore has to be followed by a refresh, or rows would point to the wrong windows.
        m_list->SetItemData(row, DWORD_PTR(i));
        m_list->SetEdit(row, 0);
        if (windows[i].selected)
            m_list->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    m_refreshing = false;
}

// Makes the row's window the single selected one in the shared list, then shows its values, then
// aligns the list's highlight. A row without a window changes nothing.
void CPageAxisMotion::SelectRow(int row)
{
    const int index = WindowOfRow(row);
    if (index < 0)
        return;
    int values[3] = {0, 0, 0};
    {
        std::scoped_lock guard(Windows().lock);
        std::vector<wq::MotionWindow>& windows = Windows().windows;
        // The item data dates from the last refresh, so it is checked again against the list as it
        // is now.
        if (size_t(index) >= windows.size())
            return;
        for (wq::MotionWindow& window : windows)
            window.selected = false;
        wq::MotionWindow& window = windows[size_t(index)];
        window.selected = true;
        // An excluded window has no values to show, so the sliders go to 0, 0 and 0 for it.
        if (window.included)
            for (int i = 0; i < 3; ++i)
                values[i] = CameraNumber(CString((i == 0 ? window.value1 : i == 1 ? window.value2 : window.value3).c_str()));
    }
    ShowValues(values[0], values[1], values[2]);
    if (m_list->GetCurSel() != row) {
        // One row at a time is the selected one.
        m_refreshing = true;
        // The other rows are cleared before this one is set, with notifications muted, since each
        // state change would otherwise call back into this method.
        for (int other = 0; other < m_list->GetItemCount(); ++other)
            if (other != row)
                m_list->SetItemState(other, 0, LVIS_SELECTED | LVIS_FOCUSED);
        m_list->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_refreshing = false;
    }
}

void CPageAxisMotion::OnListClick(NMHDR* header, LRESULT* result)
{
    // A click on the empty part of the list arrives with item -1 and leaves the selection alone.
    const auto* item = reinterpret_cast<const NMITEMACTIVATE*>(header);
    if (item != nullptr && item->iItem >= 0)
        SelectRow(item->iItem);
    if (result != nullptr)
        *result = 0;
}

void CPageAxisMotion::OnListItemChanged(NMHDR* header, LRESULT* result)
{
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
    // Only a row that gains both states at once counts as picked. Selected is 2 and focused is 1,
    // so 3 passes, while a row that gains focus alone (1) or loses its selection (0) is ignored.
    if (!m_refreshing && change != nullptr && change->uNewState == (LVIS_SELECTED | LVIS_FOCUSED)) {
        SelectRow(change->iItem);
        m_list->DestroyInPlaceEditor();
    }
    if (result != nullptr)
        *result = 0;
}

void CPageAxisMotion::OnNewWindow()
{
    if (WindowsNow().size() >= rules::kAxisWindowLimit) {
        wq::_MessageBox::Show(this, wq::ele::Tr(u"@#Can't add window any more!@@2-11-090219").GetString());
        return;
    }
    const bool included = EditingIncluded();
    {
        std::scoped_lock guard(Windows().lock);
        // CheckEdits takes the first selected window it meets, so an older one left selected would
        // win over a window added after it.
        for (wq::MotionWindow& window : Windows().windows)
            window.selected = false;
        const wq::MotionWindow window =
            rules::AxisNewWindow(NextFreeWindowId(Windows(), int(rules::kAxisWindowLimit)), included, m_pageFrame);
        AddWindow(Windows(), window, rules::kAxisWindowLimit);
        // The group is added along with the window, under the same lock, to keep the two lists
        // parallel. No stored group stands behind a new window, hence the null, and the group
        // takes over the window's own id until saving numbers the windows by position.
        wq::CEleChannelAxis_motion_group group = rules::AxisGroup(window, m_groups.size(), nullptr);
        group.id = CString(window.id.c_str());
        m_groups.push_back(group);
        RefreshPreview();
    }
    RefreshWindowList();
    MarkModified();
}

void CPageAxisMotion::OnDeleteWindow()
{
    // With no list window or no current row, -1 goes through WindowOfRow and the method ends
    // without a change.
    const int index = WindowOfRow(m_list->GetSafeHwnd() != nullptr ? m_list->GetCurSel() : -1);
    if (index < 0)
        return;
    {
        std::scoped_lock guard(Windows().lock);
        std::vector<wq::MotionWindow>& windows = Windows().windows;
        if (size_t(index) < windows.size())
            windows.erase(windows.begin() + index);
        // The same index leaves both lists. Deleting 1 of 0, 1, 2 moves the old window 2 to index
        // 1 in each, and the refresh below then renews the indexes held by the rows.
        if (size_t(index) < m_groups.size())
            m_groups.erase(m_groups.begin() + index);
    }
    RefreshWindowList();
    MarkModified();
}

LRESULT CPageAxisMotion::OnRenameEnd(WPARAM rowParam, LPARAM columnParam)
{
    const int row = int(rowParam);
    const int index = WindowOfRow(row);
    // A negative column, or a row that no longer has a window, ends the rename with nothing
    // stored.
    if (int(columnParam) < 0 || index < 0)
        return 0;
    const CString text = m_list->GetItemText(row, 0);
    std::scoped_lock guard(Windows().lock);
    std::vector<wq::MotionWindow>& windows = Windows().windows;
    // An edit that ends as it began (a click on the picked row opens the editor) changes nothing.
    if (size_t(index) >= windows.size() || text.GetString() == windows[size_t(index)].name)
        return 0;
    if (!rules::AxisNameLegal(text)) {
        // The name it had comes back.
        m_list->SetItemText(row, 0, windows[size_t(index)].name.c_str());
        wq::_MessageBox::Show(this, wq::ele::Tr(u"@#The name is illegal@@2-11-091209").GetString(),
                              wq::CAppTitle::GetTitle().GetString(), kAxisErrorBox);
        return 0;
    }
    // The name goes to the window and to its group alike. The row already shows the new text, so
    // the list needs no refresh.
    windows[size_t(index)].name = std::u16string(text.GetString());
    if (size_t(index) < m_groups.size())
        m_groups[size_t(index)].name = text;
    MarkModified();
    return 0;
}

void CPageAxisMotion::OnHScroll(UINT code, UINT position, CScrollBar* bar)
{
    CPageWindowMotion::OnHScroll(code, position, bar);
    // Acts once, when the slider movement ends, not at each step of a drag. Until then neither the
    // windows nor the number box change.
    if (code != SB_ENDSCROLL || bar == nullptr)
        return;
    const int id = ::GetDlgCtrlID(bar->GetSafeHwnd());
    int which = -1;
    for (int i = 0; i < 3; ++i)
        if (kAxisSliderIds[i] == id)
            which = i;
    // Leaves when the bar is not one of the three sliders, or when there is no window to take the
    // value.
    if (which < 0 || WindowsNow().empty())
        return;
    const CString value = rules::Decimal(SliderPosition(id));
    {
        std::scoped_lock guard(Windows().lock);
        std::vector<wq::MotionWindow>& windows = Windows().windows;
        // Writes the value to the selected included window and to its group. If the history slider
        // stops at 40, which is 1, so value2 and the group's history both take the text for 40.
        for (size_t i = 0; i < windows.size(); ++i) {
            if (!windows[i].selected || !windows[i].included)
                continue;
            (which == 0 ? windows[i].value1 : which == 1 ? windows[i].value2 : windows[i].value3) =
                std::u16string(value.GetString());
            if (i < m_groups.size())
                (which == 0 ? m_groups[i].obj_size : which == 1 ? m_groups[i].history : m_groups[i].sensitivity) = value;
        }
    }
    SetDlgItemInt(which == 0 ? IDC_AXIS_OBJECT_SIZE_TEXT : which == 1 ? IDC_AXIS_HISTORY_TEXT : IDC_AXIS_SENSITIVITY_TEXT,
                  UINT(SliderPosition(id)));
    MarkModified();
}

BOOL CPageAxisMotion::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const BOOL handled = CPageWindowMotion::OnCommand(wParam, lParam);
    // Other notifications, such as a box gaining focus, go no further than the base class, whose
    // result is returned in every case.
    if (HIWORD(wParam) != BN_CLICKED && HIWORD(wParam) != EN_CHANGE)
        return handled;
    switch (LOWORD(wParam)) {
    case IDC_AXIS_NEW:
        OnNewWindow();
        break;
    case IDC_AXIS_DELETE:
        OnDeleteWindow();
        break;
    case IDC_AXIS_EDIT_INCLUDED:
    case IDC_AXIS_EDIT_EXCLUDED: {
        {
            std::scoped_lock guard(Windows().lock);
            Windows().editIncluded = EditingIncluded();
        }
        // Switching the kind lists the other windows, and the sliders stay enabled only for
        // included ones.
        RefreshWindowList();
        EnableSliders(EditingIncluded() && IsEditable() != FALSE);
        break;
    }
    case IDC_AXIS_VIEW_ALL:
    case IDC_AXIS_VIEW_SELECTED: {
        std::scoped_lock guard(Windows().lock);
        Windows().viewAll = Checked(IDC_AXIS_VIEW_ALL);
        break;
    }
    case IDC_AXIS_DURATION:
    case IDC_AXIS_DARK_ALARM:
        // The tampering controls are plain controls: their edit counts as it is made, not at the
        // edit timer's next tick, which a tab switch or Apply right after the edit would beat
        // (the timer stops while the page is hidden).
        if (!IsLoading() && IsEditable() && IsTamperingModified())
            MarkModified();
        break;
    default:
        break;
    }
    return handled;
}

// Compares the controls with the channel's map as text, ignoring case: a stored "y" equals a
// checked box, but "010" differs from "10". If either setting is missing the answer is false, so a
// hidden group never marks the page.
bool CPageAxisMotion::IsTamperingModified()
{
    m_tamperingChanged = false;
    if (m_axis == nullptr)
        return false;
    const CString enabled = AxisTampering(*m_axis, u"enabled");
    const CString duration = AxisTampering(*m_axis, u"min_duration");
    if (enabled.IsEmpty() || duration.IsEmpty())
        return false;
    m_tamperingChanged = GetControlText(IDC_AXIS_DURATION).CompareNoCase(duration.GetString()) != 0 ||
                         enabled.CompareNoCase(Checked(IDC_AXIS_DARK_ALARM) ? u"Y" : u"N") != 0;
    return m_tamperingChanged;
}

void CPageAxisMotion::CheckEdits()
{
    if (m_axis != nullptr && IsTamperingModified())
        MarkModified();
    // Only the first selected window is looked at, and just its index and drag state are carried
    // out of the locked block. The list is touched only if its current row stands for another
    // window, so repeated timer runs leave it alone. A window of the kind not listed matches no
    // row, and the list stays as it is.
    int selected = -1;
    bool dragged = false;
    {
        std::scoped_lock guard(Windows().lock);
        const std::vector<wq::MotionWindow>& windows = Windows().windows;
        for (size_t i = 0; i < windows.size() && selected < 0; ++i)
            if (windows[i].selected) {
                selected = int(i);
                dragged = rules::Touched(windows[i]);
            }
    }
    if (dragged)
        MarkModified();
    // A window picked in the preview is picked in the list.
    if (selected >= 0 && m_list->GetSafeHwnd() != nullptr && WindowOfRow(m_list->GetCurSel()) != selected)
        for (int row = 0; row < m_list->GetItemCount(); ++row)
            if (WindowOfRow(row) == selected)
                SelectRow(row);
}

bool CPageAxisMotion::OnValidatePage()
{
    // Only a duration the user can edit is checked.
    const CWnd* duration = GetDlgItem(IDC_AXIS_DURATION);
    // Tests the control's own visible style, which stays set while the page itself is hidden, so a
    // wrong duration is still caught when another tab is in front.
    if (duration == nullptr || (duration->GetStyle() & WS_VISIBLE) == 0 || !duration->IsWindowEnabled())
        return true;
    if (rules::AxisDurationLegal(GetControlText(IDC_AXIS_DURATION)))
        return true;
    ReportIllegalValue(IDC_AXIS_DURATION_LABEL);
    return false;
}

// Returns the bits of the sections written: 0x10 for the windows, which an Axis channel gets on
// every save, and 0x20 for tampering when it changed. Moving a window gives 0x10; changing the
// duration as well gives 0x30.
uint32_t CPageAxisMotion::OnSaveChannel(wq::CEleChannel& channel)
{
    auto* axis = dynamic_cast<wq::CEleChannelAxis*>(&channel);
    if (axis == nullptr)
        return 0;
    std::vector<wq::CEleChannelAxis_motion_group> groups;
    {
        std::scoped_lock guard(Windows().lock);
        std::vector<wq::MotionWindow>& windows = Windows().windows;
        for (size_t i = 0; i < windows.size(); ++i) {
            groups.push_back(rules::AxisGroup(windows[i], i, i < m_groups.size() ? &m_groups[i] : nullptr));
            // The window takes the id its group was given by position, so both agree again after
            // windows were added or deleted.
            windows[i].id = std::u16string(groups.back().id.GetString());
            // The last window with a known frame size sets the page's frame, which OnNewWindow
            // uses for windows added later.
            if (windows[i].frameWidth > 0 && windows[i].frameHeight > 0)
                m_pageFrame = {windows[i].frameWidth, windows[i].frameHeight};
        }
    }
    // The channel gets a copy first, because the next line moves the groups into m_groups and
    // leaves the local list empty.
    axis->motion.groups = groups;
    m_groups = std::move(groups);
    KeepWindowsAsSaved();
    uint32_t written = 0x10;
    // Must be asked before the settings are written: once the map holds the controls' values the
    // comparison finds no difference.
    if (IsTamperingModified()) {
        axis->tampering.SetAt(u"min_duration", GetControlText(IDC_AXIS_DURATION));
        axis->tampering.SetAt(u"enabled", Checked(IDC_AXIS_DARK_ALARM) ? u"Y" : u"N");
        written |= 0x20;
        m_tamperingChanged = false;
    }
    if (IsModified())
        Controller()->ControlVantorAlarmConfirmUserEvent_Motion(channel, u"modify");
    return written;
}

void CPageAxisMotion::EnableControls(BOOL editable)
{
    CPageWindowMotion::EnableControls(editable);
    for (const int id : {IDC_AXIS_EDIT_INCLUDED, IDC_AXIS_EDIT_EXCLUDED, IDC_AXIS_NEW, IDC_AXIS_DELETE, IDC_AXIS_WINDOWS,
                         IDC_AXIS_SAVE, IDC_AXIS_VIEW_ALL, IDC_AXIS_VIEW_SELECTED, IDC_AXIS_OBJECT_SIZE_TEXT,
                         IDC_AXIS_HISTORY_TEXT, IDC_AXIS_SENSITIVITY_TEXT})
        EnableItem(id, editable != FALSE);
    // The sliders depend on the included radio too, so they are set apart from the controls above,
    // by the same condition as in OnLoadChannel.
    EnableSliders(editable != FALSE && EditingIncluded());
}

/*
 * Runs the motion pages of cameras whose windows sit in a fixed set of slots: a shared base, and
 * one page each for Halden and DynaColor. Loading turns the camera's records into windows and
 * hands them to ShowSlots, which fills the preview, the list and the value controls. New, Del,
 * renames and slider moves change just the windows in memory and mark the page modified. A save
 * copies the slots into a record list, puts that in the channel and then calls the controller. The
 * windows are shared with the preview, so they are changed under their lock.
 */
#include "Pelion/settings/camera/CPageSlotMotion.h"

#include "Pelion/common/controls/CXListCtrl.h"
#include "Pelion/common/controls/XListMessages.h"
#include "Pelion/settings/camera/MotionPageRules.h"
#include "Pelion/settings/camera/MotionResourceC.h"
#include "Pelion/settings/kit/CConfigViewerHost.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselKernel/channels/CCameraProfileTag.h"
#include "TarselKernel/channels/CEleChannelDynaColor.h"
#include "TarselKernel/channels/CEleChannelHalden.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/EleXml.h"
#include "platform/mfc/Controls2.h"

#include <algorithm>
#include <mutex>

using namespace pelion::settings;
using namespace pelion::settings::res;
namespace rules = pelion::settings::motion;

namespace {

constexpr const WCHAR* kSlotFullText = u"@#Can't add window any more!@@2-11-090219";

/** The records a save writes: the loaded ones, and new ones up to the last slot in use. */
template <class Record>
std::vector<Record> SlotRecords(std::vector<Record> records, const std::vector<wq::MotionWindow>& windows)
{
    // A record's position is its slot, so the list never shrinks and gaps are filled. With 2
    // loaded records and slot 4 newly in use, needed becomes 5 and three reset records are added,
    // although slots 2 and 3 stay unused.
    size_t needed = records.size();
    for (size_t slot = 0; slot < windows.size(); ++slot)
        if (windows[slot].enabled)
            needed = std::max(needed, slot + 1);
    while (records.size() < needed) {
        records.emplace_back();
        records.back().reset();
    }
    return records;
}

} // namespace

// ---- the shared part --------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPageSlotMotion, CPageWindowMotion)
    ON_NOTIFY(NM_CLICK, IDC_SLOT_WINDOWS, &CPageSlotMotion::OnListClick)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_SLOT_WINDOWS, &CPageSlotMotion::OnListItemChanged)
END_MESSAGE_MAP()

CPageSlotMotion::CPageSlotMotion(UINT templateId, wq::TarselBackground* controller)
    : CPageWindowMotion(templateId, 0x10, controller), m_placed(size_t(rules::kWindowSlots), false),
      m_list(std::make_unique<CXListCtrl>())
{
}

// Defined here, where CXListCtrl is a complete type, because the unique_ptr that holds the list
// needs that to delete it.
CPageSlotMotion::~CPageSlotMotion() = default;

BOOL CPageSlotMotion::OnInitDialog()
{
    CPageWindowMotion::OnInitDialog();
    // A template without the list control leaves m_list without a window, which is why the other
    // methods test GetSafeHwnd before they use it.
    if (GetDlgItem(IDC_SLOT_WINDOWS) != nullptr) {
        m_list->SubclassDlgItem(IDC_SLOT_WINDOWS, this);
        CRect client;
        m_list->GetClientRect(&client);
        m_list->InsertColumn(0, ColumnTitle().GetString(), LVCFMT_LEFT, std::max(60, int(client.Width())));
        m_list->SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    }
    return TRUE;
}

// Takes the lock itself, so the callers here call it outside their own locked blocks.
int CPageSlotMotion::WindowsInUse()
{
    std::scoped_lock guard(Windows().lock);
    return int(std::count_if(Windows().windows.begin(), Windows().windows.end(),
                             [](const wq::MotionWindow& window) { return window.enabled; }));
}

void CPageSlotMotion::ShowSlots(std::vector<wq::MotionWindow> windows)
{
    // Ten slots always, whatever the camera sent: New and Del work by slot.
    windows.resize(std::min(windows.size(), size_t(rules::kWindowSlots)));
    // Each filler gets its own index as its id: after 3 windows from the camera the next ones are
    // "3", "4" and so on. The frame comes from m_defaultFrame, so a derived page must set that
    // before it calls ShowSlots.
    while (windows.size() < size_t(rules::kWindowSlots)) {
        wq::MotionWindow unused;
        unused.id = std::u16string(rules::Decimal(int(windows.size())).GetString());
        unused.enabled = false;
        unused.left = unused.top = unused.right = unused.bottom = 0;
        unused.frameWidth = m_defaultFrame.width;
        unused.frameHeight = m_defaultFrame.height;
        windows.push_back(unused);
    }
    // At most one window comes out selected, the first one in use. With slots 1 and 4 in use, slot
    // 1 is selected; with none in use, no window is, and the value controls are not refilled
    // below.
    bool selected = false;
    for (wq::MotionWindow& window : windows) {
        window.selected = window.enabled && !selected;
        selected = selected || window.selected;
    }
    // The flags belong to the windows shown before; left set, they would make PlaceSlot report a
    // placement for a slot of the newly loaded camera.
    m_placed.assign(size_t(rules::kWindowSlots), false);
    ShowWindows(std::move(windows));
    RefreshWindowList();
    for (const wq::MotionWindow& window : WindowsNow())
        if (window.selected)
            ShowWindowValues(window);
}

// Tells a save whether the slot's rectangle is new: either the window counts as touched, or
// OnNewWindow gave it the default rectangle, which m_placed remembers.
bool CPageSlotMotion::PlaceSlot(size_t slot, const wq::MotionWindow& window) const
{
    return rules::Touched(window) || (slot < m_placed.size() && m_placed[slot]);
}

void CPageSlotMotion::KeepSlotsAsSaved()
{
    // Both inputs of PlaceSlot are settled together here, so call this after a save has asked
    // PlaceSlot about every slot it stores.
    KeepWindowsAsSaved();
    m_placed.assign(size_t(rules::kWindowSlots), false);
}

// Rows and slots differ as soon as an unused slot lies between used ones, so a row must be
// translated here before it indexes the windows. Gives -1 for a missing list, no row, or a row
// past the end.
int CPageSlotMotion::SlotOfRow(int row) const
{
    if (row < 0 || m_list->GetSafeHwnd() == nullptr || row >= m_list->GetItemCount())
        return -1;
    return int(m_list->GetItemData(row));
}

void CPageSlotMotion::RefreshWindowList()
{
    if (m_list->GetSafeHwnd() != nullptr) {
        // Filling the list and setting its states sends item-changed notices; the flag makes
        // OnListItemChanged ignore them, so a rebuild doesn't pick windows by itself.
        m_refreshing = true;
        m_list->DeleteAllItems();
        const std::vector<wq::MotionWindow> windows = WindowsNow();
        for (size_t slot = 0; slot < windows.size(); ++slot) {
            if (!windows[slot].enabled)
                continue;
            const int row = m_list->InsertItem(m_list->GetItemCount(), RowText(windows[slot]).GetString());
            // Slots 0 and 3 in use become rows 0 and 1, with item data 0 and 3.
            m_list->SetItemData(row, DWORD_PTR(slot));
            if (RowsRenamed())
                m_list->SetEdit(row, 0);
            if (windows[slot].selected)
                m_list->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        }
        m_refreshing = false;
    }
    // Done even without a list, since the rebuild follows changes in which windows are in use.
    EnableValues();
}

// The value controls edit the selected window, so they need both an editable page and at least one
// window in use.
void CPageSlotMotion::EnableValues() { EnableGroup(IDC_SLOT_VALUES, WindowsInUse() > 0 && IsEditable() != FALSE); }

// Makes the row's window the single selected one, shows its values and brings the list's highlight
// into line. It serves mouse clicks, keyboard moves and, through CheckEdits, picks made in the
// preview.
void CPageSlotMotion::SelectRow(int row)
{
    const int slot = SlotOfRow(row);
    if (slot < 0)
        return;
    wq::MotionWindow shown;
    {
        std::scoped_lock guard(Windows().lock);
        std::vector<wq::MotionWindow>& windows = Windows().windows;
        if (size_t(slot) >= windows.size())
            return;
        for (wq::MotionWindow& window : windows)
            window.selected = false;
        windows[size_t(slot)].selected = true;
        // Copied under the lock so that the value controls can be filled after it is released.
        shown = windows[size_t(slot)];
    }
    ShowWindowValues(shown);
    // A pick made in the list usually has its row highlighted already; one made in the preview
    // doesn't. The other rows are cleared first, with m_refreshing set so that these state changes
    // don't call SelectRow again.
    if (m_list->GetCurSel() != row) {
        m_refreshing = true;
        for (int other = 0; other < m_list->GetItemCount(); ++other)
            if (other != row)
                m_list->SetItemState(other, 0, LVIS_SELECTED | LVIS_FOCUSED);
        m_list->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_refreshing = false;
    }
}

void CPageSlotMotion::OnListClick(NMHDR* header, LRESULT* result)
{
    const auto* item = reinterpret_cast<const NMITEMACTIVATE*>(header);
    // A click on the empty part of the list arrives with item -1 and leaves the selection as it
    // is.
    if (item != nullptr && item->iItem >= 0)
        SelectRow(item->iItem);
    if (result != nullptr)
        *result = 0;
}

void CPageSlotMotion::OnListItemChanged(NMHDR* header, LRESULT* result)
{
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
    // Any row picked by the keyboard shows its own values, whichever slots are in use.
    if (!m_refreshing && change != nullptr && change->uNewState == (LVIS_SELECTED | LVIS_FOCUSED)) {
        // Only the exact pair of selected and focused counts as a pick, so the notice for the row
        // losing its selection is passed over.
        SelectRow(change->iItem);
        m_list->DestroyInPlaceEditor();
    }
    if (result != nullptr)
        *result = 0;
}

void CPageSlotMotion::OnNewWindow()
{
    // The free slot is looked up in a locked block of its own, so the lock is released before the
    // message that all slots are taken.
    int slot = -1;
    {
        std::scoped_lock guard(Windows().lock);
        slot = rules::FreeWindowSlot(Windows().windows);
    }
    if (slot < 0) {
        wq::_MessageBox::Show(this, wq::ele::Tr(kSlotFullText).GetString());
        return;
    }
    wq::MotionWindow added;
    {
        std::scoped_lock guard(Windows().lock);
        std::vector<wq::MotionWindow>& windows = Windows().windows;
        wq::MotionWindow& window = windows[size_t(slot)];
        // A slot keeps the last rectangle it had, unless that is too small to grab.
        if (rules::WindowTooSmall(window)) {
            // This comes before the selected and enabled flags change, so when no frame is known
            // the earlier selection stands and the slot remains unused.
            if (!rules::PlaceDefaultWindow(window, CameraFrame(), m_defaultFrame))
                return; // no frame to place it in before the camera's profile is known
            m_placed[size_t(slot)] = true;
        }
        for (wq::MotionWindow& other : windows)
            other.selected = false;
        window.enabled = true;
        window.selected = true;
        // Runs with the lock held, so an override should work on the window it is given and not
        // take the lock again.
        NameNewWindow(window, slot);
        added = window;
    }
    RefreshPreview();
    RefreshWindowList();
    ShowWindowValues(added);
    MarkModified();
}

void CPageSlotMotion::OnDeleteWindow()
{
    // Del works on the list's current row, translated to its slot before the list is rebuilt.
    const int slot = SlotOfRow(m_list->GetSafeHwnd() != nullptr ? m_list->GetCurSel() : -1);
    if (slot >= 0) {
        std::scoped_lock guard(Windows().lock);
        std::vector<wq::MotionWindow>& windows = Windows().windows;
        if (size_t(slot) < windows.size()) {
            // Only the flags are cleared. The rectangle stays in the slot, so a later New that
            // gets this slot can bring the window back where it was.
            windows[size_t(slot)].enabled = false;
            windows[size_t(slot)].selected = false;
        }
        // The last window still in use becomes the selected one.
        for (size_t i = windows.size(); i-- > 0;)
            if (windows[i].enabled) {
                // With slots 0, 2 and 5 in use, deleting 2 selects 5; deleting 5 selects 2. When
                // the last window goes, nothing is selected.
                windows[i].selected = true;
                break;
            }
    }
    RefreshPreview();
    RefreshWindowList();
    for (const wq::MotionWindow& window : WindowsNow())
        if (window.selected)
            ShowWindowValues(window);
    MarkModified();
}

// Brings changes made in the preview back to the page: a touched window marks it modified, and a
// window selected there is selected in the list. The windows are read under the lock and the
// controls are updated after it, because SelectRow takes the lock itself.
void CPageSlotMotion::CheckEdits()
{
    int selected = -1;
    bool dragged = false;
    {
        std::scoped_lock guard(Windows().lock);
        const std::vector<wq::MotionWindow>& windows = Windows().windows;
        for (size_t i = 0; i < windows.size(); ++i) {
            if (selected < 0 && windows[i].selected && windows[i].enabled)
                selected = int(i);
            dragged = dragged || (windows[i].enabled && rules::Touched(windows[i]));
        }
    }
    if (dragged)
        MarkModified();
    // A window picked in the preview is picked in the list.
    if (selected >= 0 && m_list->GetSafeHwnd() != nullptr && SlotOfRow(m_list->GetCurSel()) != selected)
        for (int row = 0; row < m_list->GetItemCount(); ++row)
            if (SlotOfRow(row) == selected)
                SelectRow(row);
}

BOOL CPageSlotMotion::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The base sees every command first and its answer is returned unchanged, also for New and
    // Del.
    const BOOL handled = CPageWindowMotion::OnCommand(wParam, lParam);
    if (HIWORD(wParam) == BN_CLICKED) {
        if (LOWORD(wParam) == IDC_SLOT_NEW)
            OnNewWindow();
        else if (LOWORD(wParam) == IDC_SLOT_DELETE)
            OnDeleteWindow();
    }
    return handled;
}

void CPageSlotMotion::EnableControls(BOOL editable)
{
    CPageWindowMotion::EnableControls(editable);
    for (const int id : {IDC_SLOT_NEW, IDC_SLOT_DELETE, IDC_SLOT_WINDOWS})
        EnableItem(id, editable != FALSE);
    // The values group has a stricter condition than the buttons and the list, so it is decided
    // separately.
    EnableValues();
}

// ---- Halden -----------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPageHaldenMotion, CPageSlotMotion)
    ON_WM_HSCROLL()
    ON_REGISTERED_MESSAGE(WM_XLISTCTRL_EDIT_END, &CPageHaldenMotion::OnRenameEnd)
END_MESSAGE_MAP()

CPageHaldenMotion::CPageHaldenMotion(wq::TarselBackground* controller)
    : CPageSlotMotion(IDD_HALDEN_MOTION, controller)
{
}

BOOL CPageHaldenMotion::OnInitDialog()
{
    CPageSlotMotion::OnInitDialog();
    if (List().GetSafeHwnd() != nullptr)
        List().SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_REGIONAL);
    // The flags of the base are given again because this call sets the whole extended style, not
    // just the added flag.
    SetSliderRange(IDC_HALDEN_TRIGGER, 0, 100);
    SetSliderRange(IDC_HALDEN_SENSITIVITY, 0, 100);
    SetChecked(IDC_HALDEN_VIEW_ALL, true);
    return TRUE;
}

CString CPageHaldenMotion::ColumnTitle() const { return wq::ele::Tr(u"@#Name@@1-11-090219"); }

CString CPageHaldenMotion::RowText(const wq::MotionWindow& window) const { return CString(window.name.c_str()); }

// Slot 3 gets the name "window3" and the id "3". A slot taken again after a Del loses the name it
// had before.
void CPageHaldenMotion::NameNewWindow(wq::MotionWindow& window, int slot)
{
    CString name;
    name.Format(u"window%d", slot);
    window.name = std::u16string(name.GetString());
    window.id = std::u16string(rules::Decimal(slot).GetString());
}

// For this page value1 is the trigger and value2 the sensitivity; OnHScroll writes them back by
// the same pairing.
void CPageHaldenMotion::ShowWindowValues(const wq::MotionWindow& window)
{
    const int trigger = CameraNumber(CString(window.value1.c_str()));
    const int sensitivity = CameraNumber(CString(window.value2.c_str()));
    SetSliderPosition(IDC_HALDEN_TRIGGER, trigger);
    SetSliderPosition(IDC_HALDEN_SENSITIVITY, sensitivity);
    SetDlgItemText(IDC_HALDEN_TRIGGER_TEXT, rules::Decimal(trigger));
    SetDlgItemText(IDC_HALDEN_SENSITIVITY_TEXT, rules::Decimal(sensitivity));
}

void CPageHaldenMotion::OnLoadChannel(wq::CEleChannel& channel)
{
    auto* halden = dynamic_cast<wq::CEleChannelHalden*>(&channel);
    // A channel of another type leaves no groups, so the page shows unused slots only.
    m_groups = halden != nullptr ? halden->motion.groups : std::vector<wq::CEleChannelHalden_motion_group>{};
    m_defaultFrame = rules::kSlotPageFrame;
    std::vector<wq::MotionWindow> windows;
    for (size_t slot = 0; slot < m_groups.size() && slot < size_t(rules::kWindowSlots); ++slot)
        windows.push_back(rules::HaldenWindow(m_groups[slot], m_defaultFrame));
    // ShowSlots fills the sliders only when a window is in use, so they are first reset here;
    // otherwise a camera without windows would keep showing the values of the one before.
    ShowWindowValues(wq::MotionWindow{});
    ShowSlots(std::move(windows));
    std::scoped_lock guard(Windows().lock);
    Windows().viewAll = Checked(IDC_HALDEN_VIEW_ALL);
}

// Acts when a slider movement ends, not at each step of it. A trigger released at 40 puts "40" in
// value1 of the selected window and in the text beside the slider.
void CPageHaldenMotion::OnHScroll(UINT code, UINT position, CScrollBar* bar)
{
    CPageSlotMotion::OnHScroll(code, position, bar);
    if (code != SB_ENDSCROLL || bar == nullptr)
        return;
    const int id = ::GetDlgCtrlID(bar->GetSafeHwnd());
    if ((id != IDC_HALDEN_TRIGGER && id != IDC_HALDEN_SENSITIVITY) || WindowsInUse() == 0)
        return;
    const CString value = rules::Decimal(SliderPosition(id));
    {
        // Kept in the window until the page is saved: a Cancel leaves the camera as it was.
        std::scoped_lock guard(Windows().lock);
        for (wq::MotionWindow& window : Windows().windows)
            if (window.selected && window.enabled && window.included)
                (id == IDC_HALDEN_TRIGGER ? window.value1 : window.value2) = std::u16string(value.GetString());
    }
    SetDlgItemText(id == IDC_HALDEN_TRIGGER ? IDC_HALDEN_TRIGGER_TEXT : IDC_HALDEN_SENSITIVITY_TEXT, value);
    MarkModified();
}

// The list already shows the typed text when this arrives, so the window's stored name is what
// tells whether anything changed, and it is also what a refused edit is restored from.
LRESULT CPageHaldenMotion::OnRenameEnd(WPARAM rowParam, LPARAM columnParam)
{
    const int row = int(rowParam);
    const int slot = SlotOfRow(row);
    if (int(columnParam) < 0 || slot < 0)
        return 0;
    const CString text = List().GetItemText(row, 0);
    {
        std::scoped_lock guard(Windows().lock);
        std::vector<wq::MotionWindow>& windows = Windows().windows;
        // An edit that ends as it began (a click on the picked row opens the editor) changes nothing.
        if (size_t(slot) >= windows.size() || text.GetString() == windows[size_t(slot)].name)
            return 0;
        // Names must be unique among the windows; the slot itself is passed along with the text
        // being checked.
        if (rules::WindowNameTaken(windows, size_t(slot), text)) {
            List().SetItemText(row, 0, windows[size_t(slot)].name.c_str());
            wq::_MessageBox::Show(this, wq::ele::Tr(u"@#The name already exists in the list@@2-65-100325").GetString(),
                                  wq::CAppTitle::GetTitle().GetString(), MB_OK);
            return 0;
        }
        windows[size_t(slot)].name = std::u16string(text.GetString());
    }
    RefreshPreview();
    MarkModified();
    return 0;
}

BOOL CPageHaldenMotion::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const BOOL handled = CPageSlotMotion::OnCommand(wParam, lParam);
    if (HIWORD(wParam) == BN_CLICKED && (LOWORD(wParam) == IDC_HALDEN_VIEW_ALL || LOWORD(wParam) == IDC_HALDEN_VIEW_SELECTED)) {
        // This chooses what the preview draws and is no camera setting, so the page isn't marked
        // modified.
        std::scoped_lock guard(Windows().lock);
        Windows().viewAll = Checked(IDC_HALDEN_VIEW_ALL);
    }
    return handled;
}

// Gives 0 when nothing was written, and otherwise the same 0x10 that the base class constructor is
// given.
uint32_t CPageHaldenMotion::OnSaveChannel(wq::CEleChannel& channel)
{
    auto* halden = dynamic_cast<wq::CEleChannelHalden*>(&channel);
    if (halden == nullptr || !IsModified())
        return 0;
    {
        std::scoped_lock guard(Windows().lock);
        std::vector<wq::MotionWindow>& windows = Windows().windows;
        std::vector<wq::CEleChannelHalden_motion_group> groups = SlotRecords(m_groups, windows);
        for (size_t slot = 0; slot < windows.size() && slot < groups.size(); ++slot) {
            // Unused slots are stored too, so a deleted window reaches its record. PlaceSlot must
            // be asked before KeepSlotsAsSaved clears its flags.
            rules::HaldenStore(windows[slot], int(slot), PlaceSlot(slot, windows[slot]), groups[slot]);
            // The store may settle the record's id, so the window takes it over and the two stay
            // matched.
            windows[slot].id = std::u16string(groups[slot].id.GetString());
        }
        halden->motion.groups = groups;
        // The next save then starts from what this one wrote, not from the records first loaded.
        m_groups = std::move(groups);
    }
    KeepSlotsAsSaved();
    Controller()->ControlVantorAlarmConfirmUserEvent_Motion(channel, u"modify");
    return 0x10;
}

void CPageHaldenMotion::EnableControls(BOOL editable)
{
    CPageSlotMotion::EnableControls(editable);
    EnableGroup(IDC_HALDEN_VIEW_GROUP, editable != FALSE);
}

// ---- DynaColor --------------------------------------------------------------------------------

namespace {

struct DynaColorValue {
    int edit;
    const WCHAR* label;
    const WCHAR* profileKey;
    const WCHAR* field;
};

// The index in this table ties everything together: it is also the index in m_limits, the case in
// DynaColorField, and the offset from the first label, lower and upper control ids. A reordered
// row must be moved in all of them.
const DynaColorValue kDynaColorValues[4] = {
    {IDC_DYNACOLOR_PIXEL_INTERVAL, u"@#Sampling pixel interval@@1-DynaColor Motion Page-100628", u"sample_interval",
     u"pixel_interval"},
    {IDC_DYNACOLOR_LEVEL, u"@#Detection level@@1-DynaColor Motion Page-100628", u"level", u"level"},
    {IDC_DYNACOLOR_SENSITIVITY, u"@#Sensitivity level@@1-DynaColor Motion Page-100628", u"sensitivity", u"sensitivity"},
    {IDC_DYNACOLOR_TIME_INTERVAL, u"@#Time interval(sec)@@1-DynaColor Motion Page-100628", u"time_interval",
     u"time_interval"},
};

CString& DynaColorField(wq::CEleChannelDynaColor_motion_setting& motion, int i)
{
    switch (i) {
    case 0:
        return motion.pixel_interval;
    case 1:
        return motion.level;
    case 2:
        return motion.sensitivity;
    default:
        return motion.time_interval;
    }
}

} // namespace

BEGIN_MESSAGE_MAP(CPageDynaColorMotion, CPageSlotMotion)
END_MESSAGE_MAP()

CPageDynaColorMotion::CPageDynaColorMotion(wq::TarselBackground* controller)
    : CPageSlotMotion(IDD_DYNACOLOR_MOTION, controller)
{
}

BOOL CPageDynaColorMotion::OnInitDialog()
{
    CPageSlotMotion::OnInitDialog();
    for (const DynaColorValue& value : kDynaColorValues) {
        // Four characters at most, so no typed value exceeds 9999.
        if (CWnd* edit = GetDlgItem(value.edit))
            edit->SendMessage(EM_LIMITTEXT, 4);
        // Each spin's control id is its edit's id plus one, here and in LoadProfile; the resource
        // ids must keep these pairs.
        if (CWnd* spin = GetDlgItem(value.edit + 1))
            spin->SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(GetDlgItem(value.edit)->GetSafeHwnd()));
    }
    return TRUE;
}

CString CPageDynaColorMotion::ColumnTitle() const { return wq::ele::Tr(u"@#ID@@1-DynaColor Motion Page-100628"); }

CString CPageDynaColorMotion::RowText(const wq::MotionWindow& window) const { return CString(window.id.c_str()); }

// Sets the limits and the camera frame that OnLoadChannel, validation and saving rely on.
void CPageDynaColorMotion::LoadProfile()
{
    // Nothing of the camera shown before: without this camera's ready profile there are no limits
    // and no frame (its windows cannot be placed then, and are never written).
    m_cameraFrame = {};
    const std::shared_ptr<wq::CCameraProfileTag> tag = rules::ProfileSection(Channel(), u"wq:motion");
    m_cameraFrame = rules::DynaColorFrame(rules::ProfileValue(tag, u"left"), rules::ProfileValue(tag, u"top"));
    for (int i = 0; i < 4; ++i) {
        const DynaColorValue& value = kDynaColorValues[i];
        const CString range = rules::ProfileValue(tag, value.profileKey);
        const auto limits = rules::ProfileRange(range);
        // The known flag is what CheckLimitEdit and OnValidatePage test first; a value without
        // known limits is accepted as typed.
        m_limits[i] = limits ? Limits{limits->first, limits->second, true} : Limits{};
        CString label = wq::ele::Tr(value.label);
        label += limits ? CString(u" [") + range + u"]:" : CString(u":");
        SetDlgItemText(IDC_DYNACOLOR_FIRST_LABEL + i, label);
        SetDlgItemText(IDC_DYNACOLOR_FIRST_LOWER + i, limits ? rules::Decimal(limits->first) : CString());
        SetDlgItemText(IDC_DYNACOLOR_FIRST_UPPER + i, limits ? rules::Decimal(limits->second) : CString());
        if (limits)
            if (CWnd* spin = GetDlgItem(value.edit + 1))
                spin->SendMessage(UDM_SETRANGE32, WPARAM(limits->first), limits->second);
    }
}

// The windows are converted with m_cameraFrame, so LoadProfile has to have set it for this camera
// beforehand.
void CPageDynaColorMotion::OnLoadChannel(wq::CEleChannel& channel)
{
    auto* dyna = dynamic_cast<wq::CEleChannelDynaColor*>(&channel);
    m_records = dyna != nullptr ? dyna->motion.groups : std::vector<wq::CEleChannelDynaColor_motion_window>{};
    m_defaultFrame = rules::kSlotPageFrame;
    for (int i = 0; i < 4; ++i)
        SetDlgItemText(kDynaColorValues[i].edit, dyna != nullptr ? DynaColorField(dyna->motion, i) : CString());
    std::vector<wq::MotionWindow> windows;
    for (size_t slot = 0; slot < m_records.size() && slot < size_t(rules::kWindowSlots); ++slot)
        windows.push_back(rules::DynaColorWindow(m_records[slot], m_cameraFrame, m_defaultFrame));
    ShowSlots(std::move(windows));
}

// Runs when an edit loses the focus. A refused entry becomes the upper limit, whatever was wrong
// with it: with limits 1 and 10, a refused 50 turns into 10.
void CPageDynaColorMotion::CheckLimitEdit(int edit)
{
    for (int i = 0; i < 4; ++i) {
        if (kDynaColorValues[i].edit != edit || !m_limits[i].known)
            continue;
        if (!rules::DynaColorValueLegal(GetControlText(edit), m_limits[i].low, m_limits[i].high))
            SetDlgItemText(edit, rules::Decimal(m_limits[i].high));
    }
}

// Unlike CheckLimitEdit, this corrects nothing: it reports the first illegal value and gives
// false, leaving the text for the user to change.
bool CPageDynaColorMotion::OnValidatePage()
{
    // A value typed and not yet left is checked as leaving it would.
    for (int i = 0; i < 4; ++i) {
        const int edit = kDynaColorValues[i].edit;
        // The edits are disabled while no window is in use, and a value the user can't reach must
        // not block the page.
        if (!m_limits[i].known || !ItemEnabled(edit))
            continue;
        if (!rules::DynaColorValueLegal(GetControlText(edit), m_limits[i].low, m_limits[i].high)) {
            ReportIllegalValue(IDC_DYNACOLOR_FIRST_LABEL + i);
            return false;
        }
    }
    return true;
}

// Typing marks the page modified at once, but the limits are checked only on leaving the edit, so
// a half-typed number isn't replaced under the user's hands.
BOOL CPageDynaColorMotion::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const BOOL handled = CPageSlotMotion::OnCommand(wParam, lParam);
    const int id = LOWORD(wParam);
    for (const DynaColorValue& value : kDynaColorValues) {
        if (value.edit != id)
            continue;
        if (HIWORD(wParam) == EN_CHANGE)
            MarkModified();
        else if (HIWORD(wParam) == EN_KILLFOCUS)
            CheckLimitEdit(id);
    }
    return handled;
}

uint32_t CPageDynaColorMotion::OnSaveChannel(wq::CEleChannel& channel)
{
    auto* dyna = dynamic_cast<wq::CEleChannelDynaColor*>(&channel);
    if (dyna == nullptr || !IsModified())
        return 0;
    // The four values belong to the camera as a whole, not to a window, so they are written once,
    // outside the slot loop.
    for (int i = 0; i < 4; ++i)
        DynaColorField(dyna->motion, i) = GetControlText(kDynaColorValues[i].edit);
    {
        std::scoped_lock guard(Windows().lock);
        std::vector<wq::MotionWindow>& windows = Windows().windows;
        std::vector<wq::CEleChannelDynaColor_motion_window> records = SlotRecords(m_records, windows);
        for (size_t slot = 0; slot < windows.size() && slot < records.size(); ++slot) {
            rules::DynaColorStore(windows[slot], int(slot), PlaceSlot(slot, windows[slot]), m_cameraFrame,
                                  records[slot]);
            // The camera's window id serves as both id and name on this page.
            windows[slot].id = windows[slot].name = std::u16string(records[slot].win_id.GetString());
        }
        dyna->motion.groups = records;
        m_records = std::move(records);
    }
    KeepSlotsAsSaved();
    // The rows show ids, which the store may just have changed, so the list is rebuilt; the Halden
    // page shows names and has no need of it. It follows the locked block because the rebuild
    // counts the windows under the lock.
    RefreshWindowList();
    Controller()->ControlVantorAlarmConfirmUserEvent_Motion(channel, u"modify");
    return 0x10;
}

void CPageDynaColorMotion::EnableControls(BOOL editable)
{
    // The values and their spins are in the values group, usable while a window is in use.
    CPageSlotMotion::EnableControls(editable);
}

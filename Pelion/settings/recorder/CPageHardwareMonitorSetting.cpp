/*
 * Shows one recorder's hardware sensors in a column tree and keeps the lines in step with the
 * hardware model through listener calls. ShowRecorder finds the recorder's monitor, attaches to it
 * and rebuilds the tree; m_items then links an entity's index in the monitor to its tree item, so
 * that a notice can find its line. Edits stay in the controls and the tree until Validate has read
 * the interval and StoreSettings has written the settings and sent the changed aliases. Filling
 * the interval box by code also marks the page modified, so the loading paths clear that mark
 * last.
 */
#include "Pelion/settings/recorder/CPageHardwareMonitorSetting.h"

#include "Pelion/common/dialogs/CDlgHWMEditAlias.h"
#include "Pelion/common/dialogs/SkinAutoApplyScope.h"
#include "Pelion/common/rules/HwmTreeRules.h"
#include "Pelion/settings/kit/SettingsResources.h"
#include "Pelion/settings/recorder/RecorderPageRules.h"
#include "Pelion/settings/recorder/RecorderResource.h"
#include "Pelion/settings/recorder/RecorderResources.h"
#include "Pelion/shell/columns/HWMView.h"
#include "Pelion/shell/hwm/Nvr.h"
#include "Pelion/shell/hwm/TarselBKMediator.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/CEleVantor.h"
#include "TarselKernel/elements/KernelTags.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "platform/mfc/Controls2.h"
#include "platform/mfc/FrameWnd.h"

using namespace pelion::settings;
using namespace pelion::settings::res;
using namespace pelion::settings::recorder;
using namespace wq::vms::apl;

namespace {

// The timer polls the tree's own modified flag while a monitor is attached; see OnTimer.
constexpr UINT_PTR kHwmChangeTimer = 99;
constexpr UINT kHwmChangeTimerMs = 300;
constexpr UINT kHwmErrorBox = 16;                 // MB_ICONERROR
constexpr UINT kHwmWarningQuestion = 0x04 | 0x30; // MB_YESNO | MB_ICONWARNING

// Windows gives the same number for the same text, so whoever posts these must register exactly
// these strings. The numbers are known only at run time, hence no constexpr.
const UINT kHwmAliasSelected = RegisterWindowMessageW(u"wm_ALIAS_COLUMN_SELECTED");
const UINT kHwmAliasNotSelected = RegisterWindowMessageW(u"wm_ALIAS_COLUMN_NOTSELECTED");

CString HwmText(const std::string& utf8) { return CString(wq::afx::FromUtf8(utf8).c_str()); }

// The controls that EnableControls switches together with the page. The alias edit button is left
// out because it also depends on the selected column.
constexpr int kHwmFollowing[] = {IDC_HWM_LINE_TEMPERATURE, IDC_HWM_LINE_INTERVAL, IDC_HWM_LINE_ALIAS, IDC_HWM_CELSIUS,
                                 IDC_HWM_FAHRENHEIT,       IDC_HWM_INTERVAL,      IDC_HWM_INTERVAL_SPIN,
                                 IDC_HWM_RESET_ALIASES};

SensorReading HwmReading(const HardwareSensor& sensor)
{
    return SensorReading{sensor.currentValue, sensor.minValue, sensor.maxValue};
}

} // namespace

BEGIN_MESSAGE_MAP(CPageHardwareMonitorSetting, CBasicPage)
    ON_REGISTERED_MESSAGE(kHwmAliasSelected, &CPageHardwareMonitorSetting::OnAliasColumnSelected)
    ON_REGISTERED_MESSAGE(kHwmAliasNotSelected, &CPageHardwareMonitorSetting::OnAliasColumnNotSelected)
    ON_REGISTERED_MESSAGE(wq::wm_BK_HWM_CONFIG_CHANGED, &CPageHardwareMonitorSetting::OnHardwareConfigChanged)
    ON_WM_TIMER()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CPageHardwareMonitorSetting::CPageHardwareMonitorSetting(wq::TarselBackground* controller)
    : CBasicPage(IDD_HARDWARE_MONITOR, controller)
{
}

CPageHardwareMonitorSetting::~CPageHardwareMonitorSetting()
{
    // The page may go without its window having been destroyed first (the catalogue's end).
    Detach();
    // OnDestroy clears the flag, so the listener is removed here only if the window's destruction
    // did not do it already.
    if (m_listening)
        Root::GetInstance()->RemoveListener(this);
}

BOOL CPageHardwareMonitorSetting::Create(UINT templateId, CWnd* parent)
{
    // The dialog template is looked up in the recorder pages' module while this scope lives, so it
    // must span the base call.
    wq::mfc::ResourceScope scope(RecorderPagesModule());
    return CBasicPage::Create(templateId, parent);
}

BOOL CPageHardwareMonitorSetting::OnInitDialog()
{
    CBasicPage::OnInitDialog();
    OnInitDone();
    CWnd* placeholder = GetDlgItem(IDC_HWM_PLACEHOLDER);
    CRect area;
    // The hidden placeholder control gives the tree its place: its screen rectangle is converted
    // to the page's client coordinates first.
    placeholder->GetWindowRect(&area);
    ScreenToClient(&area);
    placeholder->ShowWindow(SW_HIDE);
    // The view deletes itself with its window, so the page keeps a plain pointer and must not
    // delete it.
    m_view = new HWMView;
    m_view->Create(nullptr, u"", WS_CHILD | WS_VISIBLE | WS_BORDER, area, this, AFX_IDW_PANE_FIRST);
    m_view->OnInitialUpdate();
    // The page listens to the root for its whole window life, to hear when the monitor it shows
    // leaves the model. Listening to the monitor itself starts later, in Attach.
    Root::GetInstance()->AddListener(this);
    m_listening = true;
    // The result is kept so that OnDestroy takes back only a registration that succeeded.
    if (wq::TarselBackground* controller = Controller())
        m_registered = controller->RegMessage(m_hWnd, wq::wm_BK_HWM_CONFIG_CHANGED);
    // Limits the spin button to 3 to 60; text typed into the box is checked by Validate.
    if (CWnd* spin = GetDlgItem(IDC_HWM_INTERVAL_SPIN))
        spin->SendMessage(UDM_SETRANGE32, 3, 60);
    CheckRadioButton(IDC_HWM_CELSIUS, IDC_HWM_FAHRENHEIT, IDC_HWM_CELSIUS);
    SetDlgItemText(IDC_HWM_INTERVAL, u"3");
    return TRUE;
}

// Undoes what OnInitDialog and Attach set up. The window handle is still valid while WM_DESTROY is
// handled, so the timer and the message registration can still be removed by it.
void CPageHardwareMonitorSetting::OnDestroy()
{
    CBasicPage::OnDestroy();
    Detach();
    if (m_listening)
        Root::GetInstance()->RemoveListener(this);
    m_listening = false;
    if (m_registered)
        if (wq::TarselBackground* controller = Controller())
            controller->RemoveReg(m_hWnd, wq::wm_BK_HWM_CONFIG_CHANGED);
    m_registered = false;
    // The view goes with its window, so the pointer is cleared here; handlers that can run later
    // test it for null.
    m_view = nullptr;
}

// Switches the subscription and the timer to another monitor; null only detaches. The tree is not
// touched, so the caller has to rebuild or empty it.
void CPageHardwareMonitorSetting::Attach(HardwareMonitor* monitor)
{
    // Showing the same recorder again keeps the running subscription and timer.
    if (monitor == m_monitor)
        return;
    Detach();
    m_monitor = monitor;
    if (m_monitor != nullptr) {
        m_monitor->AddListener(this);
        SetTimer(kHwmChangeTimer, kHwmChangeTimerMs);
    }
}

// May be called repeatedly; without a monitor it does nothing. The listener must be removed before
// the pointer is dropped, or the model would go on calling this page.
void CPageHardwareMonitorSetting::Detach()
{
    if (m_monitor == nullptr)
        return;
    m_monitor->RemoveListener(this);
    m_monitor = nullptr;
    // The destructor can come here after the window is gone, when there is no timer left to stop.
    if (GetSafeHwnd() != nullptr)
        KillTimer(kHwmChangeTimer);
}

void CPageHardwareMonitorSetting::ShowIntervalAndUnit()
{
    CString interval;
    interval.Format(u"%d", m_interval);
    // Setting the text makes the edit box send EN_CHANGE, which OnCommand answers with
    // MarkModified. Callers that load values must therefore call ClearModified after this method.
    SetDlgItemText(IDC_HWM_INTERVAL, interval);
    CheckRadioButton(IDC_HWM_CELSIUS, IDC_HWM_FAHRENHEIT, m_fahrenheit ? IDC_HWM_FAHRENHEIT : IDC_HWM_CELSIUS);
}

// Loads the page for a recorder: it finds the monitor, takes interval and unit from the program
// settings, rebuilds the tree and ends unmodified. It does nothing before the window exists,
// because the tree is created in OnInitDialog.
void CPageHardwareMonitorSetting::ShowRecorder(wq::CElementBase* recorder)
{
    if (GetSafeHwnd() == nullptr)
        return;
    m_recorder = recorder;
    // The model names a recorder's node by its address.
    const auto* vantor = dynamic_cast<const wq::CEleVantor*>(recorder);
    Nvr* nvr = nullptr;
    // An element that is not a CEleVantor, or a root without a group, leaves the node null and
    // ends in the branch without a monitor.
    if (vantor != nullptr && Root::GetInstance()->GetGroup() != nullptr)
        nvr = Root::GetInstance()->GetGroup()->FindNvr(vantor->address.ToUtf8());
    HardwareMonitor* monitor = Nvr::MonitorOf(nvr);
    if (monitor == nullptr) {
        // Detaching comes first, so that no notice of the old monitor arrives for items that are
        // about to go.
        Detach();
        m_items.clear();
        m_view->GetTreeCtrl().DeleteAllItems();
        EnableControls(FALSE);
        m_fahrenheit = false;
        m_interval = 3;
        ShowIntervalAndUnit();
        ClearModified();
        return;
    }
    Attach(monitor);
    if (const wq::ConfigPelion* settings = Controller() != nullptr ? Controller()->GetPelionConfig() : nullptr) {
        // A stored frequency of zero or less counts as unset and becomes 3.
        m_interval = settings->hwmUpdateFrequency > 0 ? settings->hwmUpdateFrequency : 3;
        m_fahrenheit = settings->hwmTemperatureFormat != 0;
    }
    TarselBKMediator::SetPollingInterval(static_cast<float>(m_interval));
    ShowIntervalAndUnit();
    RebuildTree();
    // The tree's flag is cleared as well as the page's; if it stayed set, the next timer tick
    // would mark the page modified again.
    m_view->GetTreeCtrl().SetModified(false);
    ClearModified();
}

// Builds three levels: devices, their sensor groups and the sensors. The records are dropped
// together with the tree items because their handles die with them.
void CPageHardwareMonitorSetting::RebuildTree()
{
    m_items.clear();
    CColumnTreeCtrl& tree = m_view->GetTreeCtrl();
    tree.DeleteAllItems();
    if (m_monitor == nullptr)
        return;
    for (HardwareDeviceMonitor* device : m_monitor->GetDevices()) {
        const int deviceImage = pelion::HwmTreeRules::HardwareMonitorKindBit(device->type);
        const HTREEITEM deviceItem = tree.InsertItem(HwmText(device->GetId()), deviceImage, deviceImage);
        // Only the handle is filled for devices and groups. The empty kind is how later loops tell
        // them from sensors.
        m_items[device->GetIndexInMonitor()] = ItemRecord{deviceItem};
        for (HardwareSensorGroup* group : device->GetChildren()) {
            // A group without a caption key shows its raw id.
            const WCHAR* key = SensorGroupCaptionKey(group->GetId());
            const CString caption = key != nullptr ? Trans(key) : HwmText(group->GetId());
            const int groupImage = pelion::HwmTreeRules::GroupImage(group->GetId());
            const HTREEITEM groupItem = tree.InsertItem(caption, groupImage, groupImage, deviceItem);
            m_items[group->GetIndexInMonitor()] = ItemRecord{groupItem};
            for (HardwareSensor* sensor : group->GetChildren()) {
                const CString defaultName = HwmText(sensor->GetId());
                // A sensor without an alias shows its default name, so the recorded alias is not
                // the empty text and StoreSettings can compare it with the name in the tree.
                const CString alias = sensor->alias.empty() ? defaultName : HwmText(sensor->alias);
                const CString line = SensorLine(group->GetId(), alias, HwmReading(*sensor), defaultName, m_fahrenheit);
                const HTREEITEM item = tree.InsertItem(TVIF_TEXT, line, 0, 0, 0, 0, 0, groupItem, TVI_LAST);
                m_items[sensor->GetIndexInMonitor()] = ItemRecord{item, group->GetId(), alias, defaultName};
            }
            tree.Expand(groupItem, TVE_EXPAND);
        }
        tree.Expand(deviceItem, TVE_EXPAND);
    }
    m_view->Invalidate();
}

// Rewrites a whole sensor line from the model's current reading. The alias is passed in, because
// the name in the tree may be an edit the model does not know yet.
void CPageHardwareMonitorSetting::ShowSensorLine(const HardwareSensor& sensor, const CString& alias)
{
    const auto it = m_items.find(sensor.GetIndexInMonitor());
    // A sensor that is not in the tree is skipped.
    if (it == m_items.end() || it->second.item == nullptr)
        return;
    const ItemRecord& record = it->second;
    m_view->GetTreeCtrl().SetItemText(record.item,
                                      SensorLine(record.kind, alias, HwmReading(sensor), record.defaultName, m_fahrenheit));
}

// Redoes only the temperature lines, since a change of unit leaves other readings as they are. The
// tree is not rebuilt, so names edited but not stored survive.
void CPageHardwareMonitorSetting::ReformatTemperatures()
{
    if (m_monitor == nullptr)
        return;
    CColumnTreeCtrl& tree = m_view->GetTreeCtrl();
    for (const auto& [id, record] : m_items) {
        // The record's key doubles as the index into the monitor's entities. The cast turns a
        // negative key into a huge number, so this one test covers both ends of the range.
        if (record.kind != "TEMPERTURE" || static_cast<size_t>(id) >= m_monitor->Entities().size())
            continue;
        const auto* sensor = dynamic_cast<const HardwareSensor*>(m_monitor->Entities()[static_cast<size_t>(id)].get());
        if (sensor != nullptr)
            ShowSensorLine(*sensor, tree.GetItemName(record.item));
    }
}

// Checks the interval box and, if it passes, takes its value into m_interval. StoreSettings writes
// m_interval and does not read the box, so this has to run first for a typed value to be stored.
bool CPageHardwareMonitorSetting::Validate()
{
    const CString text = GetControlText(IDC_HWM_INTERVAL);
    if (!IsHardwareUpdateInterval(text)) {
        wq::_MessageBox::Show(this, Trans(u"@#Update Interval is invalid!@@1-93-100119").GetString(),
                              wq::CAppTitle::GetTitle().GetString(), kHwmErrorBox);
        return false;
    }
    m_interval = 0;
    // Builds the number digit by digit: "45" gives 4, then 4 * 10 + 5 = 45.
    for (int i = 0; i < text.GetLength(); ++i)
        m_interval = m_interval * 10 + (text[i] - u'0');
    return true;
}

// The settings are written even when no monitor is attached; the aliases need one. A null settings
// pointer skips only the first part.
void CPageHardwareMonitorSetting::StoreSettings(wq::ConfigPelion* settings)
{
    if (GetSafeHwnd() == nullptr)
        return;
    m_fahrenheit = IsDlgButtonChecked(IDC_HWM_FAHRENHEIT) == BST_CHECKED;
    if (settings != nullptr) {
        settings->hwmUpdateFrequency = m_interval;
        settings->hwmTemperatureFormat = m_fahrenheit ? 1 : 0;
    }
    if (m_monitor == nullptr)
        return;
    CColumnTreeCtrl& tree = m_view->GetTreeCtrl();
    for (auto& [id, record] : m_items) {
        // Devices and groups have an empty kind and carry no alias.
        if (record.kind.empty() || static_cast<size_t>(id) >= m_monitor->Entities().size())
            continue;
        const CString shown = tree.GetItemName(record.item);
        // The comparison ignores case, so a name that differs from the recorded one only in its
        // letter case is not sent.
        if (shown.CompareNoCase(record.alias) == 0)
            continue;
        if (auto* sensor = dynamic_cast<HardwareSensor*>(m_monitor->Entities()[static_cast<size_t>(id)].get())) {
            sensor->SetAlias(shown.ToUtf8());
            // The record takes the sent name, so storing again does not send it a second time.
            record.alias = shown;
        }
    }
}

void CPageHardwareMonitorSetting::EnableControls(BOOL editable)
{
    CBasicPage::EnableControls(editable);
    // The base may be asked to switch controls when the view does not exist, so it is tested.
    if (m_view != nullptr)
        m_view->EnableWindow(editable);
    for (const int id : kHwmFollowing)
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(editable);
    // The button goes off even when the page becomes editable; only a selected alias column turns
    // it on, through OnAliasColumnSelected.
    if (CWnd* edit = GetDlgItem(IDC_HWM_EDIT_ALIAS))
        edit->EnableWindow(FALSE);
}

LRESULT CPageHardwareMonitorSetting::OnAliasColumnSelected(WPARAM, LPARAM)
{
    // A read-only page keeps the button off although the column is selected.
    GetDlgItem(IDC_HWM_EDIT_ALIAS)->EnableWindow(IsEditable());
    return 0;
}

LRESULT CPageHardwareMonitorSetting::OnAliasColumnNotSelected(WPARAM, LPARAM)
{
    GetDlgItem(IDC_HWM_EDIT_ALIAS)->EnableWindow(FALSE);
    return 0;
}

// Lets the user edit the selected item's name in a dialog. Nothing is sent to the model from here;
// StoreSettings finds the names that differ from their records.
void CPageHardwareMonitorSetting::OnEditAlias()
{
    CColumnTreeCtrl& tree = m_view->GetTreeCtrl();
    const HTREEITEM item = tree.GetSelectedItem();
    if (item == nullptr)
        return;
    // Lives until the method returns, so it covers the modal dialog.
    pelion::SkinAutoApplyScope skin;
    CDlgHWMEditAlias dialog(&tree, tree.GetItemDefaultName(item), tree.GetItemName(item), this);
    if (dialog.DoModal() == IDOK)
        MarkModified();
}

void CPageHardwareMonitorSetting::OnResetAliases()
{
    if (wq::_MessageBox::Show(this,
                              Trans(u"@#All sensor alias name will be reset to default value! Are you sure?@@2-19-100325").GetString(),
                              Trans(u"@#Warning@@2-19-090219").GetString(), kHwmWarningQuestion) != IDYES)
        return;
    // The tree follows once the recorder confirms (the model's notice).
    if (m_monitor != nullptr)
        m_monitor->RemoveAllAliases();
}

// Carries a change made in the tree itself over to the page's modified mark. The tree's flag stays
// set, so this repeats until a load clears it.
void CPageHardwareMonitorSetting::OnTimer(UINT_PTR id)
{
    if (id == kHwmChangeTimer && m_view != nullptr && m_view->GetTreeCtrl().IsModified())
        MarkModified();
}

// The settings were changed, possibly elsewhere, so interval and unit are read again. Without a
// monitor only the fields change and the controls stay as they are.
LRESULT CPageHardwareMonitorSetting::OnHardwareConfigChanged(WPARAM, LPARAM)
{
    if (const wq::ConfigPelion* settings = Controller() != nullptr ? Controller()->GetPelionConfig() : nullptr) {
        m_interval = settings->hwmUpdateFrequency > 0 ? settings->hwmUpdateFrequency : 3;
        m_fahrenheit = settings->hwmTemperatureFormat != 0;
    }
    if (m_monitor != nullptr) {
        TarselBKMediator::SetPollingInterval(static_cast<float>(m_interval));
        m_view->GetTreeCtrl().SetModified(false);
        ReformatTemperatures();
        ShowIntervalAndUnit();
        // Comes last, because ShowIntervalAndUnit marks the page through EN_CHANGE.
        ClearModified();
    }
    return 0;
}

// The root reports other nodes too, so only the monitor shown here counts. Its pointer must not be
// kept after it leaves the model.
void CPageHardwareMonitorSetting::OnNodeDetached(Node* node)
{
    if (m_monitor != nullptr && node == m_monitor)
        Detach();
}

void CPageHardwareMonitorSetting::OnSensorValueChanged(HardwareSensor* sensor)
{
    // A hidden page skips the work for readings that change often; ShowRecorder rebuilds the lines
    // from the model.
    if (sensor == nullptr || !IsWindowVisible())
        return;
    const auto it = m_items.find(sensor->GetIndexInMonitor());
    // The name comes from the tree, so a new reading does not overwrite an alias still being
    // edited.
    if (it != m_items.end())
        ShowSensorLine(*sensor, m_view->GetTreeCtrl().GetItemName(it->second.item));
}

void CPageHardwareMonitorSetting::OnSensorAliasChanged(HardwareSensor* sensor)
{
    if (sensor == nullptr || !IsWindowVisible())
        return;
    const auto it = m_items.find(sensor->GetIndexInMonitor());
    if (it == m_items.end())
        return;
    // An empty alias in the model means the default name, as in RebuildTree.
    const CString alias = sensor->alias.empty() ? it->second.defaultName : HwmText(sensor->alias);
    ShowSensorLine(*sensor, alias);
}

// Answers the reset that OnResetAliases asked the model for. Only names change here, so the
// readings in the lines stay.
void CPageHardwareMonitorSetting::OnAllAliasesRemoved()
{
    if (m_view == nullptr)
        return;
    CColumnTreeCtrl& tree = m_view->GetTreeCtrl();
    for (const auto& [id, record] : m_items)
        if (!record.kind.empty())
            tree.SetItemName(record.item, record.defaultName);
}

BOOL CPageHardwareMonitorSetting::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (code == BN_CLICKED && (id == IDC_HWM_CELSIUS || id == IDC_HWM_FAHRENHEIT)) {
        // The field follows the click at once, so the lines can be redone in the new unit before
        // anything is stored.
        m_fahrenheit = id == IDC_HWM_FAHRENHEIT;
        ReformatTemperatures();
        MarkModified();
    } else if (code == BN_CLICKED && id == IDC_HWM_EDIT_ALIAS) {
        OnEditAlias();
    } else if (code == BN_CLICKED && id == IDC_HWM_RESET_ALIASES) {
        OnResetAliases();
    } else if (code == EN_CHANGE && id == IDC_HWM_INTERVAL) {
        MarkModified();
    }
    // The base still gets the commands handled above.
    return CBasicPage::OnCommand(wParam, lParam);
}

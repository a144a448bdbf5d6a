#include "Pelion/common/dialogs/CDlgHwmTree.h"

#include "Pelion/common/controls/SharedImages.h"
#include "Pelion/common/dialogs/CommonBitmaps.h"
#include "Pelion/common/dialogs/Resource.h"
#include "platform/mfc/Resource.h"
#include "Pelion/common/rules/HwmTreeRules.h"
#include "Pelion/shell/hwm/Nvr.h"
#include "TarselKernel/elements/ElementDirectory.h"

using namespace wq::vms::apl;
using pelion::HwmTreeRules;

namespace {

/** The caption of a sensor group: the known kinds translated, any other by its id. */
CString GroupCaption(const std::string& id)
{
    if (id == kind::kVoltage)
        return pelion::Trans(u"@#Voltages@@1-93-100119");
    if (id == kind::kTemperature)
        return pelion::Trans(u"@#Temperatures@@1-93-100119");
    if (id == kind::kFan)
        return pelion::Trans(u"@#Fans@@1-93-100119");
    return CString(id.c_str());
}

CString RecorderText(const HardwareMonitor* monitor)
{
    const auto* nvr = dynamic_cast<const Nvr*>(monitor->GetParent());
    return nvr != nullptr ? HwmTreeRules::RecorderText(nvr->displayName, nvr->GetAddress())
                          : CString(monitor->GetName().c_str());
}

} // namespace

BEGIN_MESSAGE_MAP(CDlgHwmTree, CDialog)
    ON_WM_DESTROY()
    ON_WM_SIZE()
END_MESSAGE_MAP()

CDlgHwmTree::CDlgHwmTree(CWnd* parent) : CommonDialog(pelion::res::IDD_HWM_TREE, parent), CXTResize(this)
{
    Root::GetInstance()->AddListener(this);
}

CDlgHwmTree::~CDlgHwmTree()
{
    Unsubscribe();
    Root::GetInstance()->RemoveListener(this);
}

void CDlgHwmTree::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, pelion::res::IDC_HWM_TREE, m_tree);
}

BOOL CDlgHwmTree::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetResize(pelion::res::IDC_HWM_TREE, SZ_TOP_LEFT, SZ_BOTTOM_RIGHT);
    InitResize();
    m_tree.SetImageList(&pelion::SharedStripImages(pelion::IDB_HWM_IMAGES, 16), TVSIL_NORMAL);
    m_tree.SetBkColor(::GetSysColor(COLOR_BTNFACE));
    return TRUE;
}

void CDlgHwmTree::OnSize(UINT type, int cx, int cy)
{
    CDialog::OnSize(type, cx, cy);
    Resize();
}

BOOL CDlgHwmTree::PreTranslateMessage(MSG* msg)
{
    // Enter and Escape would close the dialog: the page stays, the key goes where it was headed.
    if (msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE)) {
        ::TranslateMessage(msg);
        ::DispatchMessageW(msg);
        return TRUE;
    }
    return CDialog::PreTranslateMessage(msg);
}

void CDlgHwmTree::Unsubscribe()
{
    for (const auto& [node, monitor] : m_subscribed)
        monitor->RemoveListener(this);
    m_subscribed.clear();
}

void CDlgHwmTree::Forget(Node* node, bool alive)
{
    const auto it = m_subscribed.find(node);
    if (it == m_subscribed.end())
        return;
    if (alive)
        it->second->RemoveListener(this);
    m_subscribed.erase(it);
}

void CDlgHwmTree::OnDestroy()
{
    CDialog::OnDestroy();
    Unsubscribe();
    m_monitorItems.clear();
    m_entityItems.clear();
}

void CDlgHwmTree::OnNodeAttached(Node* node)
{
    if (auto* monitor = dynamic_cast<HardwareMonitor*>(node); monitor != nullptr && m_subscribed.emplace(node, monitor).second)
        monitor->AddListener(this);
}

void CDlgHwmTree::OnNodeDetached(Node* node)
{
    // A monitor leaving its recorder must not keep this dialog as a listener. One that leaves
    // from its own destructor is no monitor any more: its items and entry go, it is not told.
    RemoveMonitorItems(node);
    Forget(node, dynamic_cast<HardwareMonitor*>(node) != nullptr);
}

void CDlgHwmTree::OnNodeDestroyed(Node* node)
{
    RemoveMonitorItems(node);
    Forget(node, false);
}

void CDlgHwmTree::OnEntityDestroyed(HardwareEntity* entity) { m_entityItems.erase(entity); }

void CDlgHwmTree::OnNodeChanged(Node* node)
{
    if (dynamic_cast<Nvr*>(node) == nullptr || m_tree.GetSafeHwnd() == nullptr)
        return;
    for (const auto& [key, entry] : m_monitorItems)
        if (entry.monitor->GetParent() == node) {
            m_tree.SetItemText(entry.item, RecorderText(entry.monitor));
            return;
        }
}

void CDlgHwmTree::OnMonitorReady(HardwareMonitor* monitor) { BuildMonitorItems(monitor); }

void CDlgHwmTree::OnSensorValueChanged(HardwareSensor* sensor)
{
    const auto it = m_entityItems.find(sensor);
    if (it == m_entityItems.end())
        return;
    UpdateSensorItem(it->second.item, sensor);
    m_tree.Invalidate();
}

void CDlgHwmTree::OnSensorAliasChanged(HardwareSensor* sensor) { OnSensorValueChanged(sensor); }

void CDlgHwmTree::UpdateSensorItem(HTREEITEM item, HardwareSensor* sensor)
{
    const std::string group = sensor->GetParent() != nullptr ? sensor->GetParent()->GetId() : std::string();
    const CString unit = HwmTreeRules::SensorUnit(group, wq::ElementDirectory::IsFahrenheitDisplay());
    m_tree.SetItemText(item, HwmTreeRules::SensorText(sensor->GetAlias(), sensor->GetId(), sensor->currentValue, unit));
}

void CDlgHwmTree::BuildMonitorItems(HardwareMonitor* monitor)
{
    // A second notice of readiness keeps the items there are.
    if (m_tree.GetSafeHwnd() == nullptr || m_monitorItems.count(monitor) > 0)
        return;
    // an item's selected picture is its picture
    const HTREEITEM recorder = m_tree.InsertItem(CString(monitor->GetName().c_str()), HwmTreeRules::kRecorderImage,
                                                 HwmTreeRules::kRecorderImage, TVI_ROOT, TVI_LAST);
    if (recorder == nullptr)
        return;
    m_monitorItems[monitor] = MonitorItem{monitor, recorder};
    m_tree.SetItemText(recorder, RecorderText(monitor));
    for (HardwareDeviceMonitor* device : monitor->GetDevices()) {
        const int deviceImage = HwmTreeRules::HardwareMonitorKindBit(device->type);
        const HTREEITEM deviceItem = m_tree.InsertItem(CString(device->GetId().c_str()), deviceImage, deviceImage, recorder, TVI_LAST);
        m_entityItems[device] = EntityItem{deviceItem, monitor};
        for (HardwareSensorGroup* group : device->GetChildren()) {
            const int groupImage = HwmTreeRules::GroupImage(group->GetId());
            const HTREEITEM groupItem = m_tree.InsertItem(GroupCaption(group->GetId()), groupImage, groupImage, deviceItem, TVI_LAST);
            m_entityItems[group] = EntityItem{groupItem, monitor};
            for (HardwareSensor* sensor : group->GetChildren()) {
                const HTREEITEM sensorItem = m_tree.InsertItem(CString(sensor->GetId().c_str()), HwmTreeRules::kSensorImage,
                                                               HwmTreeRules::kSensorImage, groupItem, TVI_LAST);
                m_entityItems[sensor] = EntityItem{sensorItem, monitor};
                UpdateSensorItem(sensorItem, sensor);
            }
            m_tree.Expand(groupItem, TVE_EXPAND);
        }
        m_tree.Expand(deviceItem, TVE_EXPAND);
    }
    m_tree.Expand(recorder, TVE_EXPAND);
}

void CDlgHwmTree::RemoveEntityItem(HardwareEntity* entity)
{
    const auto it = m_entityItems.find(entity);
    if (it == m_entityItems.end())
        return;
    if (m_tree.GetSafeHwnd() != nullptr)
        m_tree.DeleteItem(it->second.item);
    m_entityItems.erase(it);
}

void CDlgHwmTree::RemoveMonitorItems(const Node* node)
{
    const auto it = m_monitorItems.find(node);
    if (it == m_monitorItems.end())
        return;
    // The entries go by the monitor they were built for, not by the monitor's entities now: those
    // may have changed or be freed already. The tree drops the items below with the top one.
    std::erase_if(m_entityItems, [node](const auto& entry) { return entry.second.monitor == node; });
    if (m_tree.GetSafeHwnd() != nullptr)
        m_tree.DeleteItem(it->second.item);
    m_monitorItems.erase(it);
}

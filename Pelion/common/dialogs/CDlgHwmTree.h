#pragma once

// The hardware-monitor page of the side tabs: a borderless child dialog whose tree mirrors the
// hardware-monitor model. One top item per connected recorder ("name (address)"), below it its
// devices, their sensor groups and the sensors with their readings ("name : 1.3 V"). It has no
// commands: it follows the model's notices, building a recorder's items when its monitor is
// ready, renaming them when the recorder's name arrives, updating a sensor's text when its
// reading or alias changes and removing them when the recorder goes. Enter and Escape never
// close the page.
//
// Thread: the user-interface thread only (the model tells its listeners there).

#include "Pelion/common/dialogs/CTransTreeCtrl.h"
#include "Pelion/common/dialogs/CommonResources.h"
#include "Pelion/shell/hwm/HardwareMonitor.h"
#include "Pelion/shell/hwm/Root.h"
#include "platform/toolkit/controls/CXTResize.h"

#include <map>

class CDlgHwmTree : public pelion::CommonDialog<CDialog>,
                    public CXTResize,
                    public wq::vms::apl::Root::Listener,
                    public wq::vms::apl::HardwareMonitor::Listener {
    DECLARE_MESSAGE_MAP()

public:
    explicit CDlgHwmTree(CWnd* parent = nullptr);
    ~CDlgHwmTree() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT type, int cx, int cy);

    void OnNodeAttached(wq::vms::apl::Node* node) override;
    void OnNodeDetached(wq::vms::apl::Node* node) override;
    void OnNodeDestroyed(wq::vms::apl::Node* node) override;
    void OnNodeChanged(wq::vms::apl::Node* node) override;
    void OnEntityDestroyed(wq::vms::apl::HardwareEntity* entity) override;
    void OnMonitorReady(wq::vms::apl::HardwareMonitor* monitor) override;
    void OnSensorValueChanged(wq::vms::apl::HardwareSensor* sensor) override;
    void OnSensorAliasChanged(wq::vms::apl::HardwareSensor* sensor) override;

    void UpdateSensorItem(HTREEITEM item, wq::vms::apl::HardwareSensor* sensor);
    void BuildMonitorItems(wq::vms::apl::HardwareMonitor* monitor);
    /** Removes the items of the monitor `node` (alive or being destroyed): its recorder item
     *  with everything below it, and every entry of its entities. */
    void RemoveMonitorItems(const wq::vms::apl::Node* node);
    void RemoveEntityItem(wq::vms::apl::HardwareEntity* entity);

    CTreeCtrl& Tree() { return m_tree; }

private:
    /** Stops listening to every monitor it listens to. */
    void Unsubscribe();
    /** Forgets the monitor `node`, telling it to stop only while it is still a monitor. */
    void Forget(wq::vms::apl::Node* node, bool alive);

    struct MonitorItem {
        wq::vms::apl::HardwareMonitor* monitor;
        HTREEITEM item;
    };
    struct EntityItem {
        HTREEITEM item;
        const wq::vms::apl::Node* monitor; //< the monitor whose recorder item holds it
    };

    CTransTreeCtrl m_tree;
    /** Keyed by the monitor's node, so that a monitor being destroyed (no longer a monitor by
     *  type) still finds its items. */
    std::map<const wq::vms::apl::Node*, MonitorItem> m_monitorItems;
    std::map<wq::vms::apl::HardwareEntity*, EntityItem> m_entityItems;
    /** Monitors this dialog listens to: from their attaching on, whether or not they have items
     *  yet, so that none keeps a listener that is gone. */
    std::map<wq::vms::apl::Node*, wq::vms::apl::HardwareMonitor*> m_subscribed;
};

#pragma once

// The hardware sensors of one recorder (voltages, temperatures, fans and other readings, grouped
// by device) as a column tree that follows the hardware-monitor model live, with the temperature
// unit, the hardware-status update interval and the sensors' alias names. The unit and the
// interval are program settings shared with the hardware-monitor tree of the side tabs; changed
// aliases go to the recorder through the model when the page is stored. Aliases are UTF-8 in the
// model and towards the recorder.

#include "Pelion/settings/kit/CBasicPage.h"
#include "Pelion/shell/hwm/HardwareMonitor.h"
#include "Pelion/shell/hwm/Root.h"

#include <map>
#include <memory>
#include <string>

class HWMView;

struct HTREEITEM__;
using HTREEITEM = HTREEITEM__*;

namespace wq {
class CElementBase;
struct ConfigPelion;
} // namespace wq

class CPageHardwareMonitorSetting : public CBasicPage,
                                    public wq::vms::apl::Root::Listener,
                                    public wq::vms::apl::HardwareMonitor::Listener {
    DECLARE_MESSAGE_MAP()

public:
    /** One tree item: its handle, and for a sensor its group kind, the alias shown when the tree
     *  was built and its default name (empty for devices and groups). */
    struct ItemRecord {
        HTREEITEM item = nullptr;
        std::string kind{};
        CString alias{};
        CString defaultName{};
    };

    explicit CPageHardwareMonitorSetting(wq::TarselBackground* controller = nullptr);
    ~CPageHardwareMonitorSetting() override;

    BOOL Create(UINT templateId, CWnd* parent) override;
    BOOL OnInitDialog() override;
    bool Validate() override;
    void EnableControls(BOOL editable) override;

    /** Shows the recorder's hardware (a recorder the model lacks disables the page). */
    void ShowRecorder(wq::CElementBase* recorder);
    /** The interval and the unit into the settings; changed aliases to the recorder. */
    void StoreSettings(wq::ConfigPelion* settings);

    HWMView& View() const { return *m_view; }
    wq::vms::apl::HardwareMonitor* Monitor() const { return m_monitor; }
    bool IsFahrenheit() const { return m_fahrenheit; }
    int Interval() const { return m_interval; }

    // The model's notices.
    void OnNodeDetached(wq::vms::apl::Node* node) override;
    void OnSensorValueChanged(wq::vms::apl::HardwareSensor* sensor) override;
    void OnSensorAliasChanged(wq::vms::apl::HardwareSensor* sensor) override;
    void OnAllAliasesRemoved() override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg LRESULT OnAliasColumnSelected(WPARAM, LPARAM);
    afx_msg LRESULT OnAliasColumnNotSelected(WPARAM, LPARAM);
    afx_msg LRESULT OnHardwareConfigChanged(WPARAM, LPARAM);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnDestroy();

private:
    void Attach(wq::vms::apl::HardwareMonitor* monitor);
    void Detach();
    void RebuildTree();
    void ReformatTemperatures();
    void ShowSensorLine(const wq::vms::apl::HardwareSensor& sensor, const CString& alias);
    void OnEditAlias();
    void OnResetAliases();
    void ShowIntervalAndUnit();

    wq::CElementBase* m_recorder = nullptr;
    wq::vms::apl::HardwareMonitor* m_monitor = nullptr;
    HWMView* m_view = nullptr; //< deletes itself with its window
    int m_interval = 3;
    bool m_fahrenheit = false;
    bool m_listening = false;
    bool m_registered = false;
    std::map<int, ItemRecord> m_items; //< by the entity's place in its monitor
};

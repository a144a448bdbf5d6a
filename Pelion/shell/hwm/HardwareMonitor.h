#pragma once

// One recorder's hardware: the node "<address>\HardwareMonitor" below its Nvr. It owns every
// entity read from the recorder's replies (in creation order), holds the devices in arrival order
// and tells its listeners of new entities, readiness, changed readings and aliases.
//
// Thread: the user-interface thread only. Listeners are called synchronously.

#include "Pelion/shell/hwm/HardwareEntity.h"
#include "Pelion/shell/hwm/ListenerSet.h"
#include "Pelion/shell/hwm/Node.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace wq::vms::apl {

class HardwareMonitor final : public Node {
public:
    static constexpr const char* kTypeName = "HardwareMonitor";

    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void OnEntityCreated(HardwareEntity*) {}
        virtual void OnEntityDestroyed(HardwareEntity*) {}
        virtual void OnMonitorReady(HardwareMonitor*) {}
        virtual void OnSensorValueChanged(HardwareSensor*) {}
        virtual void OnSensorAliasChanged(HardwareSensor*) {}
        virtual void OnAllAliasesRemoved() {}
    };

    explicit HardwareMonitor(const std::string& name);
    /** Tells OnEntityDestroyed for every entity (creation order) and deletes it. */
    ~HardwareMonitor() override;
    std::string GetTypeName() const override { return kTypeName; }

    void AddListener(Listener* listener) { m_listeners.Add(listener); }
    void RemoveListener(Listener* listener) { m_listeners.Remove(listener); }
    template <class Call>
    void Tell(Call call) const
    {
        m_listeners.Tell(call);
    }

    HardwareDeviceMonitor* CreateDeviceMonitor(const std::string& name);
    HardwareSensorGroup* CreateSensorGroup(const std::string& name);
    HardwareSensor* CreateSensor(const std::string& name);

    HardwareEntityContainer<HardwareDeviceMonitor>& Devices() { return m_devices; }
    const std::vector<HardwareDeviceMonitor*>& GetDevices() const { return m_devices.GetChildren(); }
    const std::vector<std::unique_ptr<HardwareEntity>>& Entities() const { return m_entities; }
    /** The sensor named by the recorder's alias items; null when any part does not exist. */
    HardwareSensor* FindSensor(size_t hardwareId, const std::string& functionName, size_t sensorId) const;

    bool IsReady() const { return m_ready; }
    void SetReady() { m_ready = true; }

    /** Asks the recorder to remove every alias of this monitor's sensors. */
    void RemoveAllAliases();

private:
    template <class T>
    T* Make(const std::string& name);

    std::vector<std::unique_ptr<HardwareEntity>> m_entities;
    HardwareEntityContainer<HardwareDeviceMonitor> m_devices;
    ListenerSet<Listener> m_listeners;
    bool m_ready = false;
    std::unique_ptr<wq::CVantorUnit*> m_unit;
};

template <class T>
T* HardwareEntityContainer<T>::Add(const std::string& name)
{
    T* child = nullptr;
    if constexpr (std::is_same_v<T, HardwareDeviceMonitor>)
        child = GetOwner()->CreateDeviceMonitor(name);
    else if constexpr (std::is_same_v<T, HardwareSensorGroup>)
        child = GetOwner()->CreateSensorGroup(name);
    else
        child = GetOwner()->CreateSensor(name);
    m_children.push_back(child);
    child->SetParent(this, static_cast<int>(m_children.size()) - 1);
    return child;
}

} // namespace wq::vms::apl

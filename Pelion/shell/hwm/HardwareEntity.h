#pragma once

// The hardware of one recorder inside its HardwareMonitor: devices, their sensor groups and the
// sensors with their readings and aliases. Entities are made by the monitor, which owns them and
// deletes them all together; containers refer to their children in arrival order. Towards the
// recorder a sensor is named by its device's position, its group's id and its own position.
//
// Thread: the user-interface thread only.

#include <memory>
#include <string>
#include <vector>

namespace wq {
class CVantorUnit;
} // namespace wq

namespace wq::vms::apl {

class HardwareMonitor;
class HardwareEntityContainerBase;

class HardwareEntity {
public:
    HardwareEntity(HardwareMonitor* owner, const std::string& id, int indexInMonitor)
        : m_owner(owner), m_id(id), m_indexInMonitor(indexInMonitor)
    {
    }
    virtual ~HardwareEntity() = default;
    HardwareEntity(const HardwareEntity&) = delete;
    HardwareEntity& operator=(const HardwareEntity&) = delete;

    virtual std::string GetTypeName() const = 0;

    HardwareMonitor* GetOwner() const { return m_owner; }
    const std::string& GetId() const { return m_id; }
    int GetIndexInMonitor() const { return m_indexInMonitor; }
    HardwareEntityContainerBase* GetParent() const { return m_parent; }
    int GetIndexInParent() const { return m_indexInParent; }
    void SetParent(HardwareEntityContainerBase* parent, int index)
    {
        m_parent = parent;
        m_indexInParent = index;
    }

private:
    HardwareMonitor* m_owner;
    std::string m_id;
    int m_indexInMonitor;
    HardwareEntityContainerBase* m_parent = nullptr;
    int m_indexInParent = 0;
};

/** What every container shares, so that a child can name its parent's position. */
class HardwareEntityContainerBase : public HardwareEntity {
public:
    using HardwareEntity::HardwareEntity;
};

class HardwareDeviceMonitor;
class HardwareSensorGroup;
class HardwareSensor;

/** The children of one kind, in arrival order (referred to, not owned). */
template <class T>
class HardwareEntityContainer : public HardwareEntityContainerBase {
public:
    using HardwareEntityContainerBase::HardwareEntityContainerBase;
    std::string GetTypeName() const override { return "HardwareEntityContainer"; }

    /** A new child made by the owner monitor, appended at the next position. */
    T* Add(const std::string& name);
    /** The first child with that id, or null. */
    T* FindById(const std::string& id) const
    {
        for (T* child : m_children)
            if (child->GetId() == id)
                return child;
        return nullptr;
    }
    const std::vector<T*>& GetChildren() const { return m_children; }
    /** The child at a position, or null. */
    T* At(size_t index) const { return index < m_children.size() ? m_children[index] : nullptr; }

private:
    std::vector<T*> m_children;
};

class HardwareDeviceMonitor final : public HardwareEntityContainer<HardwareSensorGroup> {
public:
    using HardwareEntityContainer::HardwareEntityContainer;
    std::string GetTypeName() const override { return "HardwareDeviceMonitor"; }
    std::string type; //< "MOTHERBOARD", "CPU", ...
};

class HardwareSensorGroup final : public HardwareEntityContainer<HardwareSensor> {
public:
    using HardwareEntityContainer::HardwareEntityContainer;
    std::string GetTypeName() const override { return "HardwareSensorGroup"; }
};

class HardwareSensor final : public HardwareEntity {
public:
    /** Looks up the recorder unit of the owner monitor's recorder. */
    HardwareSensor(HardwareMonitor* owner, const std::string& id, int indexInMonitor);
    std::string GetTypeName() const override { return "HardwareSensor"; }

    /** Asks the recorder to set (or, with an empty text, remove) the alias; the shown alias
     *  changes only with the recorder's reply. Nothing for the current alias or without unit. */
    void SetAlias(const std::string& alias);
    const std::string& GetAlias() const { return alias; }
    /** The alias text last sent to the recorder. */
    const std::string& RequestedAlias() const { return m_requestedAlias; }

    std::string alias;
    float currentValue = 0.0f;
    float minValue = 0.0f;
    float maxValue = 0.0f;

private:
    wq::CVantorUnit* m_unit;
    std::string m_requestedAlias;
};

// Kinds of sensor groups and types of devices, as the recorder names them.
namespace kind {
inline constexpr const char* kVoltage = "VOLTAGE";
inline constexpr const char* kTemperature = "TEMPERTURE";
inline constexpr const char* kFan = "FAN";
inline constexpr const char* kCurrent = "CURRENT";
inline constexpr const char* kPower = "POWER";
inline constexpr const char* kFanPwm = "FAN PWM";
inline constexpr const char* kPumpPwm = "PUMP PWM";
inline constexpr const char* kWaterLevel = "WATER LEVEL";
inline constexpr const char* kPosition = "POSITION";
inline constexpr const char* kCaseOpen = "CASE OPEN";
inline constexpr const char* kLevel = "LEVEL";
inline constexpr const char* kVcoreVoltage = "VCORE VOLTAGE";
inline constexpr const char* kVoltage33 = "VOLTAGE 3.3V";
inline constexpr const char* kVoltageP12 = "VOLTAGE P12V";
inline constexpr const char* kVoltageM5 = "VOLTAGE M5V";
inline constexpr const char* kVoltageM12 = "VOLTAGE M12V";
inline constexpr const char* kVoltage5Vsb = "VOLTAGE 5VSB";
inline constexpr const char* kVoltageDram = "VOLTAGE DRAM";
inline constexpr const char* kCpuTemperature = "CPU TEMPERTURE";
inline constexpr const char* kCpuFan = "CPU FAN";
} // namespace kind
namespace device {
inline constexpr const char* kMotherboard = "MOTHERBOARD";
inline constexpr const char* kLpc = "LPC";
inline constexpr const char* kCpu = "CPU";
inline constexpr const char* kHdd = "HDD";
inline constexpr const char* kDisplayAdapter = "DISPLAY ADAPTER";
inline constexpr const char* kPsu = "PSU";
inline constexpr const char* kAcpi = "ACPI";
inline constexpr const char* kRam = "RAM";
inline constexpr const char* kChassis = "CHASSIS";
inline constexpr const char* kWaterCooler = "WATER COOLER";
inline constexpr const char* kBattery = "BATTERY";
} // namespace device

} // namespace wq::vms::apl

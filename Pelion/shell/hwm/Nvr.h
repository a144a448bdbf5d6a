#pragma once

// The recorder group and one recorder of the hardware monitor's tree. An Nvr is named by its
// recorder's network address (UTF-8) and holds the recorder's HardwareMonitor once the first
// hardware status has been read.

#include "Pelion/shell/hwm/Node.h"

namespace wq::vms::apl {

class HardwareMonitor;
class Nvr;

class NvrGroup final : public Node {
public:
    static constexpr const char* kTypeName = "NvrGroup";
    using Node::Node;
    std::string GetTypeName() const override { return kTypeName; }
    /** The child of that name (a recorder address), or null. */
    Nvr* FindNvr(const std::string& name) const;
};

class Nvr final : public Node {
public:
    static constexpr const char* kTypeName = "Nvr";
    using Node::Node;
    std::string GetTypeName() const override { return kTypeName; }

    /** Makes the monitor "<address>\HardwareMonitor" through the Root and adopts it. */
    HardwareMonitor* CreateHardwareMonitor();
    /** The monitor while it is this recorder's child: null once it is destroyed or taken out
     *  (a recorder's children are destroyed when it disconnects, before the recorder itself). */
    HardwareMonitor* GetHardwareMonitor() const;
    /** The monitor of a recorder that may be missing. */
    static HardwareMonitor* MonitorOf(const Nvr* nvr) { return nvr != nullptr ? nvr->GetHardwareMonitor() : nullptr; }
    const std::string& GetAddress() const { return m_address; }
    void SetAddress(const std::string& address) { m_address = address; }

    std::string displayName; //< the recorder element's name; empty until its basic information

private:
    std::string MonitorName() const;
    std::string m_address;
};

} // namespace wq::vms::apl

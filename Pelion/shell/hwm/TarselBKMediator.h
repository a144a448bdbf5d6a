#pragma once

// Connects the kernel controller to the hardware-monitor model: keeps one Nvr per connected
// recorder, asks a recorder for its hardware status and sensor aliases after log-on, polls the
// status at the polling interval, and writes every reply into the model, whose listeners update
// the views. It never touches windows.
//
// Thread: every operation runs on the user-interface thread (the controller's replies and its
// timer are handled there).

#include "TarselKernel/controller/TarselBackgroundListener.h"

#include <functional>
#include <string>

namespace wq {
class CVantorUnit;
class CXMLParser;
class CEleVantor;
} // namespace wq

namespace wq::vms::apl {

class Root;
class NvrGroup;
class HardwareMonitor;

class TarselBKMediator final : public wq::TarselBackgroundListener {
public:
    /** Seconds since 1970 with their fraction; the system clock unless a test replaces it. */
    using Clock = std::function<double()>;

    TarselBKMediator();

    /** The process-wide polling interval in seconds (3.0 until set). */
    static void SetPollingInterval(float seconds);
    static float PollingInterval();
    void SetClock(Clock clock);

    void OnVantorConnected(wq::CVantorUnit& unit) override;
    void OnVantorLogon(wq::CVantorUnit& unit) override;
    void OnVantorDisconnected(wq::CVantorUnit& unit) override;
    void OnGetHardwareStatus(wq::CVantorUnit& unit, wq::CXMLParser& reply) override;
    void OnSetHardwareItemAlias(wq::CVantorUnit& unit, wq::CXMLParser& reply) override;
    void OnRemoveHardwareItemAlias(wq::CVantorUnit& unit, wq::CXMLParser& reply) override;
    void OnQueryHardwareItemAlias(wq::CVantorUnit& unit, wq::CXMLParser& reply) override;
    void OnSystemBasic(wq::CEleVantor* recorder) override;
    void OnTick() override;

private:
    HardwareMonitor* MonitorOf(const wq::CVantorUnit& unit) const;
    /** Every item's sensor takes the alias last sent for it; returns the number of items. */
    int ApplySentAliases(const wq::CVantorUnit& unit, wq::CXMLParser& reply);

    Root* m_root;
    NvrGroup* m_group;
    Clock m_clock;
    double m_lastPoll;
};

} // namespace wq::vms::apl

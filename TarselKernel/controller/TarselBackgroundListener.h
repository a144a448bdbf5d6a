#pragma once

// What non-window code of the main program (the hardware-monitor mediator) hears from the kernel
// controller. The controller keeps one listener (TarselBackground::SetListener) and calls it on
// the user-interface thread only; nothing is called while no listener is installed.

#include "TarselKernel/TarselKernelApi.h"

namespace wq {

class CVantorUnit;
class CXMLParser;
class CEleVantor;

class TARSELKERNEL_API TarselBackgroundListener {
public:
    TarselBackgroundListener() = default;
    TarselBackgroundListener(const TarselBackgroundListener&) = default;
    TarselBackgroundListener& operator=(const TarselBackgroundListener&) = default;
    virtual ~TarselBackgroundListener();

    /** A unit's connection came up, before the controller does anything else for it. */
    virtual void OnVantorConnected(CVantorUnit& unit) = 0;
    /** A unit logged on, or connected while log-on is switched off. */
    virtual void OnVantorLogon(CVantorUnit& unit) = 0;
    /** A unit's disconnection was handled (the last step of that handling). */
    virtual void OnVantorDisconnected(CVantorUnit& unit) = 0;
    /** The replies to the hardware queries; `reply` is valid only during the call. */
    virtual void OnGetHardwareStatus(CVantorUnit& unit, CXMLParser& reply) = 0;
    virtual void OnSetHardwareItemAlias(CVantorUnit& unit, CXMLParser& reply) = 0;
    virtual void OnRemoveHardwareItemAlias(CVantorUnit& unit, CXMLParser& reply) = 0;
    virtual void OnQueryHardwareItemAlias(CVantorUnit& unit, CXMLParser& reply) = 0;
    /** A recorder element took the recorder's basic system information. */
    virtual void OnSystemBasic(CEleVantor* recorder) = 0;
    /** Every tick of the controller's 1000 ms timer. */
    virtual void OnTick() = 0;
};

} // namespace wq

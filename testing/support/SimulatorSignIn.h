#pragma once

// For the programs that draw pictures against the recorder simulator: a controller signed in to
// it on loopback, as the operator's log-on leaves one.

#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/units/CVantorUnit.h"
#include "platform/win/MessagePump.h"

#include <cstdint>

namespace wq::test {

/** Adds the simulated recorder on its broker port, starts its service, waits (at most `ms`) for
 *  the log-on with the account admin:secret and subscribes to its notices. The recorder's unit;
 *  null when the controller has none. */
inline CVantorUnit* SignInToSimulator(TarselBackground& kernel, int brokerPort, uint32_t ms = 20000)
{
    kernel.LoadDb();
    kernel.DeleteAllNvr();
    kernel.SetLogonUser(u"admin", u"secret");
    kernel.AddNvr(u"127.0.0.1", brokerPort, true, 0, 180);
    CVantorUnit* unit = kernel.GetVantorUnit(u"127.0.0.1");
    if (unit == nullptr)
        return nullptr;
    unit->StartService();
    win::PumpMessagesUntil([&] { return unit->m_loggedOn; }, ms);
    kernel.SubscribeNvr(u"127.0.0.1");
    return unit;
}

} // namespace wq::test

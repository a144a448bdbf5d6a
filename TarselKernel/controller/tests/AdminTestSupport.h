#pragma once

// What the tests of accounts, settings, schedules and alarms share: a recorder simulator logged
// on to and subscribed to, and waits that pump the controller's thread.

#include <algorithm>
#include <string>

#include "TarselKernel/controller/tests/ControllerTestSupport.h"
#include "TarselKernel/elements/CEleWrapper.h"

namespace wq::test {

class AdminTest : public ControllerTest {
protected:
    /** Adds a unit for the recorder, logs on as admin and subscribes to its notifications; waits
     *  until every follow-up query was answered. */
    CVantorUnit& LogOn(sim::RecorderSim& recorder, const char16_t* address = u"127.0.0.1")
    {
        controller->SetLogonUser(u"admin", u"secret");
        controller->AddNvr(address, recorder.brokerPort(), true, 0, 180);
        CVantorUnit* unit = controller->GetVantorUnit(address);
        EXPECT_NE(unit, nullptr);
        unit->SetLogger(u"test.log");
        unit->StartService();
        const size_t before = recorder.broker().subscriberCount();
        EXPECT_TRUE(PumpUntil([&] { return unit->m_loggedOn; }));
        controller->SubscribeNvr(address);
        EXPECT_TRUE(PumpUntil([&] { return recorder.broker().subscriberCount() > before; }));
        Settle();
        return *unit;
    }
    /** Pumps until no request waits for its reply and nothing arrived for a while. */
    void Settle()
    {
        PumpUntil([&] { return controller->IsAllVantorNoWating(); });
        size_t seen = gui->messages.size();
        for (int round = 0; round < 40; ++round) {
            PumpUntil([] { return false; }, 50);
            if (gui->messages.size() == seen && controller->IsAllVantorNoWating())
                return;
            seen = gui->messages.size();
        }
    }
    /** The number of requests of that name the recorder received. */
    static size_t Requests(sim::RecorderSim& recorder, const std::string& name)
    {
        const auto names = RequestNames(recorder);
        return static_cast<size_t>(std::count(names.begin(), names.end(), name));
    }
    /** The heading node of the unit's system node with that GUID. */
    static CEleWrapper* Heading(const CVantorUnit& unit, GUID guid)
    {
        CEleWrapper* system = TarselBackground::SystemNode(unit);
        return system != nullptr ? system->FindWrapper(guid) : nullptr;
    }
    /** The names of the heading's children. */
    static std::vector<std::string> ChildNames(const CEleWrapper* node)
    {
        std::vector<std::string> names;
        for (unsigned i = 0; node != nullptr && i < node->GetChildWrapperCount(); ++i)
            names.push_back(node->GetChildWrapper(i)->GetName().ToUtf8());
        return names;
    }
};

} // namespace wq::test

#include "Pelion/event/tests/EventFixture.h"

#include "TarselKernel/units/CVantorUnit.h"
#include "testing/support/ProgramInstallEnvironment.h"

#include <ctime>

namespace pelion::event::test {

void EventFixture::SetUp()
{
    wq::test::ProgramInstallEnvironment::Install().UseProduct("Marden");
    KernelFixture::SetUp();
}

void EventFixture::TearDown()
{
    KernelFixture::TearDown();
    second.reset();
}

wq::CVantorUnit& EventFixture::LogOnSecond(const char16_t* address)
{
    wq::sim::RecorderSimOptions options;
    options.replyFolder = WQ_SIM_REPLIES;
    options.accounts = {{"admin", "secret"}};
    options.stream = false;
    options.bindAddress = CString(address).ToUtf8();
    second = std::make_unique<wq::sim::RecorderSim>(options);
    EXPECT_TRUE(second->start()) << second->error();
    controller->AddNvr(address, second->brokerPort(), true, 0, 180);
    wq::CVantorUnit* unit = controller->GetVantorUnit(address);
    EXPECT_NE(unit, nullptr);
    unit->StartService();
    EXPECT_TRUE(PumpUntil([&] { return unit->m_loggedOn; }));
    Settle();
    return *unit;
}

std::string EventFixture::UtcText(time_t t)
{
    std::tm tm{};
    ::gmtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
    return text;
}

void EventFixture::AddEvents(wq::sim::AdminModel& log, int count, const std::string& type, time_t newest)
{
    for (int i = count - 1; i >= 0; --i) {
        wq::sim::SimEvent event;
        event.type = type;
        event.begin = UtcText(newest - 60 * i);
        event.params = {{"index.1", "1"}};
        log.addEvent(event);
    }
}

} // namespace pelion::event::test

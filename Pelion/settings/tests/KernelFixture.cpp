/*
 * Gives each test a started recorder simulator and a controller with an emptied recorder list, and
 * removes both afterwards. SetUp starts the simulator first, because LogOn needs its port, and
 * opens the configuration before the controller loads from it. LogOn then joins the two and finds
 * its unit again by the address 127.0.0.1. The waits run this thread's window messages until a
 * condition holds, so a test goes on as soon as the answer is there.
 */
#include "Pelion/settings/tests/KernelFixture.h"

#include "TarselCommon/auth/CAuthManager.h"
#include "TarselCommon/config/ConfigManager.h"
#include "TarselKernel/units/CVantorUnit.h"
#include "platform/win/MessagePump.h"
#include "testing/support/ProgramInstallEnvironment.h"

#include <filesystem>
#include <system_error>

namespace pelion::settings::test {

namespace {

// The comma expression registers the environment while statics are initialised, before the tests
// run. GoogleTest takes ownership of the pointer, so nothing here deletes it.
const bool kInstallRegistered = (::testing::AddGlobalTestEnvironment(
                                     new wq::test::ProgramInstallEnvironment("wq-settings", "Orvalis")),
                                 true);

} // namespace

wq::sim::Reply ContentReply(const std::string& content)
{
    wq::sim::Reply reply;
    reply.content = content;
    return reply;
}

bool PumpUntil(const std::function<bool()>& done, uint32_t ms) { return wq::win::PumpMessagesUntil(done, ms); }

void KernelFixture::SetUp()
{
    wq::sim::RecorderSimOptions options;
    options.replyFolder = WQ_SIM_REPLIES;
    options.accounts = {{"admin", "secret"}};
    options.stream = false;
    recorder = std::make_unique<wq::sim::RecorderSim>(options);
    InstallModels(*recorder);
    ASSERT_TRUE(recorder->start()) << recorder->error();
    // Each test is a workstation that has never signed in: what an earlier test's Apply saved
    // (the recorder list and its channel numbers, kept by tree index) would be loaded again and
    // given to this test's recorder.
    const std::filesystem::path settings = wq::test::ProgramInstallEnvironment::Root() / "config" / "vms.db";
    // With an error code, a failed removal does not throw; the assertion below judges the outcome.
    std::error_code ignored;
    std::filesystem::remove(settings, ignored);
    ASSERT_FALSE(std::filesystem::exists(settings)) << settings;
    ASSERT_TRUE(wq::ConfigManager::instance()->open((wq::test::ProgramInstallEnvironment::Root() / "config").string()));
    controller = std::make_unique<wq::TarselBackground>();
    controller->LoadDb();
    controller->DeleteAllNvr();
}

void KernelFixture::TearDown()
{
    // The controller goes first, while the configuration is still open and the recorder still
    // exists.
    controller.reset();
    wq::ConfigManager::instance()->close();
    recorder.reset();
    wq::CAuthManager::GetInstance().ResetAll();
}

wq::CVantorUnit& KernelFixture::LogOn()
{
    controller->SetLogonUser(u"admin", u"secret");
    controller->AddNvr(u"127.0.0.1", recorder->brokerPort(), true, 0, 180);
    wq::CVantorUnit* unit = controller->GetVantorUnit(u"127.0.0.1");
    EXPECT_NE(unit, nullptr);
    unit->StartService();
    const size_t before = recorder->broker().subscriberCount();
    EXPECT_TRUE(PumpUntil([&] { return unit->m_loggedOn; }));
    controller->SubscribeNvr(u"127.0.0.1");
    EXPECT_TRUE(PumpUntil([&] { return recorder->broker().subscriberCount() > before; }));
    Settle();
    return *unit;
}

void KernelFixture::Settle()
{
    PumpUntil([&] { return controller->IsAllVantorNoWating(); });
    // The condition is never true, so this pumps for the full 200 ms. Late notices can start new
    // requests in that time, hence the second wait.
    PumpUntil([] { return false; }, 200);
    PumpUntil([&] { return controller->IsAllVantorNoWating(); });
}

bool KernelFixture::CaughtUp(const std::function<bool()>& hold, uint32_t ms)
{
    return PumpUntil([&] { return hold() && controller->IsAllVantorNoWating(); }, ms);
}

} // namespace pelion::settings::test

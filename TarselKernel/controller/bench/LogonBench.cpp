// Log-on to 64 simulated recorders through the kernel controller (one simulator process serving
// 64 broker ports), beside the bare broker clients doing the same connect and log-on round trip
// in the same run. Prints the median of a few rounds of each and their ratio.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <ace/INET_Addr.h>
#include <ace/Time_Value.h>

#include "TarselCommon/auth/CAuthManager.h"
#include "TarselCommon/config/ConfigManager.h"
#include "TarselKernel/bodies/CVantorMsgFactory.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "TarselKernel/units/BkLogger.h"
#include "messaging/mbc_client.h"
#include "platform/win/MessagePump.h"
#include "platform/win/WinMessages.h"
#include "testing/recorder-sim/RecorderSim.h"
#include "testing/support/ProgramInstall.h"
#include "xutil/wq_init_guard.h"

using namespace wq;
using Steady = std::chrono::steady_clock;

namespace {

constexpr int kRecorders = 64;
constexpr int kRounds = 5;

// Sorts its own copy, so the caller's samples keep their order; there must be at least one. Of the
// samples 9, 3, 7, 5, 4 it takes index 5 / 2 = 2 after sorting, which is 5. An even number of
// samples would give the upper of the two middle ones.
double Median(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

/** The bare broker clients: every recorder connected and answered one log-on, in parallel. */
double BareLogons(const std::vector<std::unique_ptr<sim::RecorderSim>>& recorders)
{
    // Built once, before the clock starts, and shared by reference; the joins below keep it alive
    // for as long as any thread reads it.
    const std::string body = CVantorMsgFactory::ControlVantorAccountLogonSystem(u"admin", u"secret").ToUtf8();
    const auto start = Steady::now();
    std::vector<std::thread> threads;
    for (const auto& recorder : recorders) {
        const uint16_t port = recorder->brokerPort();
        threads.emplace_back([port, &body] {
            WQMBPassiveClient client(1);
            ACE_INET_Addr address(port, "127.0.0.1");
            ACE_Time_Value limit(5);
            if (!client.connect(address, &limit))
                return;
            // Each thread sends a buffer of its own. It holds exactly the bytes of the body with
            // no closing zero, so the length goes along separately.
            WQMBBytes payload(new char[body.size()]);
            std::copy(body.begin(), body.end(), payload.get());
            client.request(WQMBMessageID(CString(Control_Vantor_Account_LogonSystem).ToUtf8()), kPartyWorkstation,
                           kPartyRecorder, payload, static_cast<uint32_t>(body.size()), kBodyXml);
            // A reply may come in several parts: reading goes on until one is marked as the end or
            // as a whole message in itself. Five seconds without a message end the loop too, since
            // the wait is made anew on each pass.
            for (;;) {
                ACE_Time_Value wait(5);
                auto [left, message] = client.retrieve(&wait);
                if (!message || message->msg_state() == kStateEnd || message->msg_state() == kStateAtomic)
                    break;
            }
            client.disconnect();
        });
    }
    // The clock is read after the last join, so the result is the time of the slowest client, not
    // a sum over all of them.
    for (auto& thread : threads)
        thread.join();
    return std::chrono::duration<double, std::milli>(Steady::now() - start).count();
}

/** The controller: every unit started, until each recorder's log-on reply was handled. */
double ControllerLogons(const std::vector<std::unique_ptr<sim::RecorderSim>>& recorders, double& followUpsMs)
{
    TarselBackground controller;
    controller.LoadDb(); // the settings of a new installation: recorder text logs off
    int logons = 0;
    win::MessageWindow counter([&](HWND, UINT message, WPARAM, LPARAM) -> LRESULT {
        if (message == wm_BK_MSG_LOGON)
            ++logons;
        return 0;
    });
    counter.Create();
    controller.RegMessage(counter.GetSafeHwnd(), wm_BK_MSG_LOGON);
    controller.SetLogonUser(u"admin", u"secret");
    for (size_t i = 0; i < recorders.size(); ++i) {
        CString address;
        address.Format(u"127.0.0.%d", static_cast<int>(i + 1));
        controller.AddNvr(address, recorders[i]->brokerPort(), true, static_cast<int>(i), 180);
    }
    // Adding the units is left out of the time; starting them is the first thing measured.
    const auto start = Steady::now();
    controller.StartAllVantorUnit();

    // Ends with the 64th log-on message or after 60 seconds. In the second case the time returned
    // is the length of the wait, and the line printed below tells how many got through.
    win::PumpMessagesUntil([&] { return logons == kRecorders; }, 60000);
    const double loggedOn = std::chrono::duration<double, std::milli>(Steady::now() - start).count();
    win::PumpMessagesUntil([&] { return controller.IsAllVantorNoWating(); }, 60000);
    // Counted from the same start, so it includes the log-ons: with 200 ms returned and 350 ms
    // here, the follow-up queries took 150 ms more.
    followUpsMs = std::chrono::duration<double, std::milli>(Steady::now() - start).count();
    if (logons != kRecorders)
        std::printf("only %d of %d recorders logged on\n", logons, kRecorders);
    controller.SetLogoutGraceMs(0);
    controller.StopAllVantorUnit();
    return loggedOn;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const wq::test::ProgramInstall install("wq-logon-bench", "Marden");
    const std::filesystem::path& root = install.root();
    WQInitGuard::init(install.productFile().string());
    ConfigManager::instance()->open((root / "config").string());

    // One simulator process, one broker port per recorder, each on its own loopback address.
    std::vector<std::unique_ptr<sim::RecorderSim>> recorders;
    for (int i = 0; i < kRecorders; ++i) {
        sim::RecorderSimOptions options;
        options.bindAddress = "127.0.0." + std::to_string(i + 1);
        options.stream = false;
        options.replyFolder = WQ_SIM_REPLIES;
        options.accounts = {{"admin", "secret"}};
        recorders.push_back(std::make_unique<sim::RecorderSim>(options));
        // One recorder that does not start ends the program, since the controller's run waits for
        // all 64 log-ons.
        if (!recorders.back()->start()) {
            std::printf("simulator %d does not start: %s\n", i, recorders.back()->error().c_str());
            return 1;
        }
    }

    std::vector<double> bare, controlled, followUps;
    for (int round = 0; round < kRounds; ++round) {
        // Every round measures both sides one after the other against the same running recorders,
        // so both medians come from the same stretch of time.
        bare.push_back(BareLogons(recorders));
        double all = 0;
        controlled.push_back(ControllerLogons(recorders, all));
        followUps.push_back(all);
        // The authorization manager is one object for the whole process and outlives each round's
        // controller. Resetting it keeps the state of one round out of the next.
        CAuthManager::GetInstance().ResetAll();
    }
    const double b = Median(bare);
    const double c = Median(controlled);
    std::printf("log-on to %d recorders, median of %d rounds:\n", kRecorders, kRounds);
    std::printf("  bare broker clients (connect + log-on round trip): %8.1f ms\n", b);
    std::printf("  kernel controller, all logged on:                  %8.1f ms  (%.2fx)\n", c, c / b);
    std::printf("  kernel controller, every follow-up query answered: %8.1f ms\n", Median(followUps));

    // The recorders go before the configuration and the guard are shut down, while what was set up
    // ahead of them is still in place.
    recorders.clear();
    ConfigManager::instance()->close();
    WQInitGuard::fini();
    return 0;
}

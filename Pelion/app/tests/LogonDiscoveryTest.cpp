// Recorder discovery from the log-on dialog over a real multicast group: a simulated recorder
// announces itself, the search lists it as a new unchecked row with its product once it has
// answered the system-basic query, and a second search only refreshes that row. The test program
// moves itself into a private network namespace first (nothing leaves the machine; the
// recorder can take the fixed broker port there), and is skipped where that is not possible.

#include "Pelion/app/logon/LogonModel.h"
#include "Pelion/app/windows/CDlgLogon.h"
#include "Pelion/app/windows/Resource.h"
#include "Pelion/app/windows/Templates.h"
#include "Pelion/common/tests/DialogTestSupport.h"
#include "TarselCommon/auth/CAuthManager.h"
#include "TarselCommon/config/ConfigManager.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "discovery/tests/PrivateNetwork.h"
#include "testing/recorder-sim/RecorderSim.h"
#include "testing/support/ProgramInstallEnvironment.h"

#include <gtest/gtest.h>

namespace {

using namespace pelion::res;

/** The workstation edition, which lists recorders at log-on. */
const bool kInstallRegistered =
    (::testing::AddGlobalTestEnvironment(new wq::test::ProgramInstallEnvironment("wq-pelion-discovery", "Marden")), true);

TEST(LogonDiscoveryTest, AnAnnouncedRecorderBecomesAnUncheckedRowAndASecondSearchOnlyRefreshesIt)
{
    std::string why;
    if (!wq::testing::EnterPrivateNetwork(why))
        GTEST_SKIP() << "multicast tests need a private network namespace: " << why;
    wq::sim::RecorderSimOptions options;
    options.replyFolder = WQ_SIM_REPLIES;
    options.accounts = {{"admin", "secret"}};
    options.stream = false;
    options.brokerPort = pelion::LogonModel::kBrokerPort;
    options.announce = true;
    options.discovery.firstTick = wq::TimeValue(0, 20000);
    options.discovery.pauseBaseUs = 0;
    options.discovery.pauseSpreadUs = 0;
    options.discovery.answerDelayCapMs = 20;
    wq::sim::RecorderSim sim(options);
    ASSERT_TRUE(sim.start()) << sim.error();

    ASSERT_TRUE(wq::ConfigManager::instance()->open((wq::test::ProgramInstallEnvironment::Root() / "config").string()));
    {
        wq::TarselBackground kernel;
        kernel.LoadDb();
        kernel.DeleteAllNvr();
        CDlgLogon dialog(u"", u"", nullptr);
        dialog.m_pBackground = &kernel;
        {
            pelion::AppResources resources;
            ASSERT_TRUE(dialog.Create(IDD_LOGON, nullptr));
        }
        ASSERT_TRUE(dialog.Model().rows.empty());
        dialog.SetDlgItemText(IDC_LOGON_TIMEOUT, u"5");
        // The search runs for its time-out and closes itself; the rows found stay.
        for (int search = 0; search < 2; ++search) {
            dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LOGON_FIND, BN_CLICKED), 0);
            ASSERT_EQ(dialog.Model().rows.size(), 1u) << "search " << search;
            const pelion::LogonRow& row = dialog.Model().rows[0];
            // The recorder's own address, though its announcements cross a loopback-only network
            // without a source address; the recorder answered there.
            EXPECT_EQ(row.address.ToUtf8(), "127.0.0.1");
            EXPECT_EQ(row.product.ToUtf8(), "Orvalis NVR Simulator 3.1.0.0");
            EXPECT_FALSE(row.checked);
            EXPECT_EQ(dialog.Model().HeartbeatFor(row.address), pelion::LogonModel::kDefaultHeartbeatSeconds);
        }
        size_t queries = 0;
        for (const auto& request : sim.broker().received())
            queries += request.name == "Query.Vantor.Global.SystemBasic" ? 1 : 0;
        EXPECT_EQ(queries, 1u); // a listed recorder is not asked again
        dialog.DestroyWindow();
    }
    wq::ConfigManager::instance()->close();
    wq::CAuthManager::GetInstance().ResetAll();
    sim.stop();
}

} // namespace

// The services that read the settings store, on a store opened in a temporary folder.

#include "TarselCommon/config/ConfigManager.h"
#include "TarselCommon/config/KeyboardConfigHandler.h"
#include "TarselCommon/config/ProductProfileHandler.h"
#include "TarselCommon/config/VmsConfigHandler.h"
#include "TarselCommon/keyboard/CKeyboardAssistant.h"
#include "TarselCommon/services/ResourceMonitor.h"
#include "testing/support/TempDir.h"
#include "sqlite/CppSQLite3.h"

#include <gtest/gtest.h>

namespace wq {
namespace {

class SettingsStoreServicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ProductProfileHandler maker;
        const std::string profile = m_dir.path() + "/product_profile.cpd";
        maker.create_db(profile);
        CppSQLite3DB c;
        c.Open(profile);
        c.ExecuteUpdate("INSERT INTO tbl_product_edition VALUES ('pro')");
        c.ExecuteUpdate("INSERT INTO tbl_product_profile VALUES ('pro', 16, 4, 64)");
        c.Close();
        ASSERT_TRUE(ConfigManager::instance()->open(m_dir.path()));
    }
    void TearDown() override { ConfigManager::instance()->close(); }

    testing::TempDir m_dir{"wq-common"};
};

TEST_F(SettingsStoreServicesTest, ResourceMonitorWritesAndReadsTheThresholdsRow)
{
    ResourceMonitor first;
    ASSERT_TRUE(first.init());
    CMsgVmsDarthSidious row;
    ASSERT_EQ(ConfigManager::instance()->getVmsConfigHandler()->queryDarthSidious(row), 1);
    EXPECT_EQ(row.viewer_speed_bound, 16);
    EXPECT_EQ(row.cpu_upper_bound, 97);
    EXPECT_EQ(row.cpu_disconnect_bound, 30);
    EXPECT_EQ(row.memory_burst_bound, 90);
    EXPECT_EQ(first.getCpuDisconnectBound(), 30u);
}

TEST_F(SettingsStoreServicesTest, KeyboardReloadReadsKeyboardOne)
{
    auto handler = ConfigManager::instance()->getKeyboardConfigHandler();
    CMsgVmsKeyboard keyboard;
    keyboard.keyboard_id = 1;
    keyboard.output_show = 0;
    keyboard.auto_run = 0;
    handler->addKeyboard(keyboard);
    CMsgVmsKeyboardTargetCamera camera;
    camera.camera_id = 12;
    camera.keyboard_id = 1;
    camera.dns = "10.0.0.5";
    camera.port = "80";
    camera.channel = "3:0";
    ASSERT_GE(handler->addCameraTarget(camera), 1);
    CKeyboardAssistant k(std::vector<std::string>{});
    ASSERT_TRUE(k.Reload());
    EXPECT_EQ(k.GetCameraID(u"10.0.0.5", 80, u"3:0"), 12u);
}

} // namespace
} // namespace wq

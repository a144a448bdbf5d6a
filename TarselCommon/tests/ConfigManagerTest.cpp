/*
 * Tests opening and closing the whole set of configuration stores in one folder through the
 * process-wide ConfigManager. A folder must already hold a product profile; the other stores are
 * created or upgraded on open, and handlers can be fetched until close. Since the manager outlives
 * each test, the fixture closes it every time.
 */
#include "TarselCommon/config/ConfigManager.h"

#include "TarselCommon/config/KeyboardConfigHandler.h"
#include "TarselCommon/config/ProductProfileHandler.h"
#include "TarselCommon/config/VmsConfigHandler.h"
#include "TarselCommon/tests/TestFolder.h"

#include <fstream>

namespace wq {
namespace {

class ConfigManagerTest : public testing::TestFolder {
protected:
    void TearDown() override
    {
        // Must precede the base TearDown: the manager would otherwise hold files of this test's
        // folder and appear open to the next test. Closing a manager that is not open is harmless.
        ConfigManager::instance()->close();
        TestFolder::TearDown();
    }

    // Puts the one store in place that open does not create by itself, with an edition "pro" and
    // its profile row.
    void MakeProductProfile()
    {
        ProductProfileHandler maker;
        maker.create_db(Path("product_profile.cpd"));
        CppSQLite3DB c;
        c.Open(Path("product_profile.cpd"));
        c.ExecuteUpdate("INSERT INTO tbl_product_edition VALUES ('pro')");
        c.ExecuteUpdate("INSERT INTO tbl_product_profile VALUES ('pro', 16, 4, 64)");
    }

    std::string Folder() const { return m_dir.string(); }
};

TEST_F(ConfigManagerTest, FirstStartCreatesTheStoresAndSecondOpenIsANoOp)
{
    MakeProductProfile();
    ConfigManager* m = ConfigManager::instance();
    EXPECT_FALSE(m->ready());
    ASSERT_TRUE(m->open(Folder()));
    EXPECT_TRUE(m->ready());
    EXPECT_THROW(m->open(Folder()), CallingSequenceException);

    EXPECT_EQ(VersionRow(Path("keyboard.db")), "2.4.3");
    EXPECT_EQ(VersionRow(Path("vms.db")), "2.4.3");
    EXPECT_EQ(Columns(Path("keyboard.db"), "Tbl_KeyboardTargetCamera"),
              (std::vector<std::string>{"camera_id", "keyboard_id", "dns", "port", "channel"}));
    std::vector<CMsgVmsKeyboardTargetCamera> cameras;
    // The query returns the number of rows found: 0 in a new keyboard store, 1 for the edition
    // below.
    EXPECT_EQ(m->getKeyboardConfigHandler()->queryCameraTarget(cameras, 1), 0);
    CMsgProductEdition edition;
    EXPECT_EQ(m->getHandler<ProductProfileHandler>()->queryProductEdition(edition), 1);
    EXPECT_EQ(edition.edition, "pro");
    EXPECT_TRUE(m->getVmsConfigHandler());
    EXPECT_TRUE(m->getHandler("VmsConfigHandler"));

    EXPECT_TRUE(m->close());
    EXPECT_FALSE(m->ready());
    EXPECT_THROW(m->getHandler("VmsConfigHandler"), CallingSequenceException);
    // Taken after close, so a later time could come only from the second open writing to a store
    // that needs no upgrade.
    auto modified = std::filesystem::last_write_time(Path("vms.db"));
    ASSERT_TRUE(m->open(Folder())) << "opening an up-to-date folder again";
    EXPECT_EQ(std::filesystem::last_write_time(Path("vms.db")), modified);
}

TEST_F(ConfigManagerTest, WithoutProductProfileNothingIsCreated)
{
    ConfigManager* m = ConfigManager::instance();
    EXPECT_TRUE(m->close()) << "close before open changes nothing";
    // The missing product profile ends the open before the other stores are reached, so neither
    // file appears.
    EXPECT_FALSE(m->open(Folder()));
    EXPECT_FALSE(m->ready());
    EXPECT_FALSE(std::filesystem::exists(Path("vms.db")));
    EXPECT_FALSE(std::filesystem::exists(Path("keyboard.db")));
    EXPECT_THROW(m->getHandler("ProductProfileHandler"), CallingSequenceException);
}

TEST_F(ConfigManagerTest, AFailedStoreKeepsEarlierHandlersAndIsLeftUntouched)
{
    MakeProductProfile();
    VmsConfigHandler(MakeProductVersion(2, 0, 0)).create_db(Path("vms.db"));
    {
        CppSQLite3DB c;
        c.Open(Path("vms.db"));
        // Makes the store newer than the 2.4.3 that the manager upgrades to, which counts as a
        // failure and not as something to convert down.
        c.ExecuteUpdate("UPDATE tbl_version SET major = 2, minor = 4, revision = '4'");
    }
    ConfigManager* m = ConfigManager::instance();
    EXPECT_FALSE(m->open(Folder()));
    EXPECT_EQ(VersionRow(Path("vms.db")), "2.4.4");
    // Shows the order of opening: the profile handler came before the failing store and stays
    // available although open returned false, while the keyboard store comes after it and was not
    // reached.
    EXPECT_TRUE(m->getHandler("ProductProfileHandler"));
    EXPECT_THROW(m->getHandler("KeyboardConfigHandler"), CallingSequenceException);
    EXPECT_FALSE(std::filesystem::exists(Path("keyboard.db")));
}

TEST_F(ConfigManagerTest, AnUnreadableStoreFailsToOpen)
{
    MakeProductProfile();
    {
        std::ofstream garbage(Path("vms.db"));
        // Text in place of an SQLite header: the file exists, so it is not created anew, but no
        // version can be read from it.
        garbage << std::string(4096, 'x');
    }
    EXPECT_FALSE(ConfigManager::instance()->open(Folder())) << "the upgrade cannot read a version";
}

} // namespace
} // namespace wq

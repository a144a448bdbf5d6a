/*
 * Checks that the network pattern's settings survive as rows of the table that also holds the
 * display options. The key and the workstation list have to be stored protected, the interface in
 * the clear. Small helpers read and write single rows around the store, to see what it really
 * wrote or to plant rows it would not write itself. Loading can change the table too, by moving
 * rows from user 0 or protecting clear text, so those row checks come after a load.
 */
#include "Pelion/pattern/network/WQNPSettingsStore.h"
#include "Pelion/pattern/store/PatternSettingsLoader.h"

#include "TarselCommon/tests/VmsStore.h"
#include "platform/secrets/SecretProtector.h"
#include "wqnp/wqnp_settings.h"

#include <gtest/gtest.h>

namespace wq {
namespace {

using pattern::WQNPSettingsStore;

class WQNPSettingsStoreTest : public testing::VmsStore {
protected:
    void SetUp() override
    {
        VmsStore::SetUp();
        // The setting is static and so outlives a single test; each test points it at a key file
        // under its own path before anything is protected.
        secrets::SecretProtector::SetCurrentUserKeyFile(Path("user.key"));
    }
    std::shared_ptr<VmsConfigHandler> Store()
    {
        // The deleter does nothing because m_handler keeps ownership. The pointer is a loan and
        // must not be used after the fixture is gone.
        return std::shared_ptr<VmsConfigHandler>(m_handler.get(), [](VmsConfigHandler*) {});
    }
    std::string Row(const char* name, int user = WQNPSettingsStore::kWorkstationRows)
    {
        return Text(std::string("SELECT format FROM Tbl_PatternDisplayOption WHERE option_name = '") + name +
                    "' AND user_id = " + std::to_string(user));
    }
    // Writes the text as given, without the store's protection, which is how the tests get clear
    // or broken values into the table.
    void PutRow(const char* name, const std::string& text, int user = WQNPSettingsStore::kWorkstationRows)
    {
        CppSQLite3Statement s = m_db.CompileStatement(
            "INSERT OR REPLACE INTO Tbl_PatternDisplayOption (option_name, user_id, format) VALUES (?, ?, ?)");
        s.Bind(1, name);
        s.Bind(2, user);
        s.Bind(3, text.c_str());
        s.ExecuteUpdate();
    }
    // An ASSERT that fails here leaves only this helper; the calling test carries on with its next
    // line.
    void ExpectSample(WQNPSettingsStore& store)
    {
        WQNPSettings read;
        std::string error;
        ASSERT_TRUE(store.Load(read, error)) << error;
        EXPECT_EQ(read.key, Sample().key);
        EXPECT_EQ(read.workstations, Sample().workstations);
        EXPECT_EQ(read.interfaceText, Sample().interfaceText);
        EXPECT_EQ(read.udpPort, Sample().udpPort);
    }
    static WQNPSettings Sample()
    {
        WQNPSettings settings;
        // The first byte is zero, so a conversion to text and back that dropped leading zeros
        // would be noticed.
        settings.key = {0x00, 0x11, 0xab, 0xff, 0x42, 0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x80, 0x90, 0xa0, 0xb0};
        settings.workstations = {0x0A000001, 0xC0A80105};
        settings.interfaceText = "eth1";
        settings.udpPort = 3999;
        return settings;
    }
};

TEST_F(WQNPSettingsStoreTest, TheKeyAndTheListAreStoredOnlyInTheProtectedForm)
{
    WQNPSettingsStore store(Store());
    ASSERT_TRUE(store.Save(Sample()));
    for (const char* name : {WQNPSettingsStore::kKeyRow, WQNPSettingsStore::kWorkstationsRow}) {
        const std::string stored = Row(name);
        EXPECT_TRUE(secrets::SecretProtector::IsProtected(stored)) << name;
        // The two texts searched for are the start of the sample key in hex and the first sample
        // workstation in dotted form.
        EXPECT_EQ(stored.find("0011abff"), std::string::npos);
        EXPECT_EQ(stored.find("10.0.0.1"), std::string::npos);
    }
    EXPECT_EQ(Row(WQNPSettingsStore::kInterfaceRow), "eth1");
    ExpectSample(store);
}

// The display options of nobody signed in are user 0's rows, which the save replaces whole.
TEST_F(WQNPSettingsStoreTest, SavingTheDisplayOptionsWithNobodySignedInKeepsTheNetworkPatternRows)
{
    WQNPSettingsStore store(Store());
    ASSERT_TRUE(store.Save(Sample()));
    ASSERT_TRUE(PatternSettingsDbLoader(Store()).Save(u""));
    // Shows that the save really did write user 0's rows. The network pattern's rows survive
    // because they are kept under a different user id.
    EXPECT_EQ(Count("Tbl_PatternDisplayOption WHERE user_id = 0"), 20);
    ExpectSample(store);
}

TEST_F(WQNPSettingsStoreTest, RowsKeptUnderUserZeroByEarlierVersionsAreMovedNotLost)
{
    // As an earlier version left them: the rows beside user 0's display options.
    WQNPSettingsStore(Store()).Save(Sample());
    for (const char* name : {WQNPSettingsStore::kKeyRow, WQNPSettingsStore::kWorkstationsRow,
                             WQNPSettingsStore::kInterfaceRow, WQNPSettingsStore::kPortRow})
        m_db.ExecuteUpdate((std::string("UPDATE Tbl_PatternDisplayOption SET user_id = 0 WHERE option_name = '") +
                            name + "'").c_str());
    // This save replaces user 0's rows, so it has to move the four network rows to their own id
    // first, or they would be lost before a WQNPSettingsStore is used again.
    ASSERT_TRUE(PatternSettingsDbLoader(Store()).Save(u"")); // before anything of the network pattern ran
    EXPECT_EQ(Count("Tbl_PatternDisplayOption WHERE option_name LIKE 'wqnp.%' AND user_id = 0"), 0);
    EXPECT_EQ(Count("Tbl_PatternDisplayOption WHERE option_name LIKE 'wqnp.%' AND user_id = -2"), 4);
    WQNPSettingsStore store(Store());
    ExpectSample(store);

    // A row present in both places (a move cut short) keeps the moved one.
    PutRow(WQNPSettingsStore::kInterfaceRow, "eth9", WQNPSettingsStore::kEarlierWorkstationRows);
    ExpectSample(store);
    EXPECT_EQ(Row(WQNPSettingsStore::kInterfaceRow, 0), "<none>");
}

TEST_F(WQNPSettingsStoreTest, AHandMadeRowInTheClearIsTakenAndProtected)
{
    PutRow(WQNPSettingsStore::kKeyRow, "a1b2c3d4");
    PutRow(WQNPSettingsStore::kWorkstationsRow, "10.0.0.1,,10.0.0.2");
    WQNPSettingsStore store(Store());
    WQNPSettings read;
    std::string error;
    ASSERT_TRUE(store.Load(read, error)) << error;
    EXPECT_EQ(read.key, (std::vector<uint8_t>{0xa1, 0xb2, 0xc3, 0xd4}));
    // The empty entry between the two commas is skipped, so two workstations remain.
    EXPECT_EQ(read.workstations, (std::vector<uint32_t>{0x0A000001, 0x0A000002}));
    // The load itself has written the rows back protected; nothing was saved in between.
    EXPECT_TRUE(secrets::SecretProtector::IsProtected(Row(WQNPSettingsStore::kKeyRow)));
    EXPECT_TRUE(secrets::SecretProtector::IsProtected(Row(WQNPSettingsStore::kWorkstationsRow)));
}

TEST_F(WQNPSettingsStoreTest, UnreadableOrBadRowsLeaveTheNetworkPatternOff)
{
    const std::string secretHex = "00112233445566778899aabbccddeeff";
    // Protects with a different key file, so its text has the right form but cannot be opened with
    // the current user's key.
    secrets::SecretProtector other(Path("other.key"));
    struct Case {
        const char* row;
        std::string text;
    };
    // Each row fails for its own reason: 70000 is above the highest port, 65535, and "12ab" starts
    // with digits but is not a number as a whole.
    const Case cases[] = {
        {WQNPSettingsStore::kKeyRow, other.Protect(secretHex)}, // another user's protection
        {WQNPSettingsStore::kKeyRow, "xyz"},
        {WQNPSettingsStore::kWorkstationsRow, "10.0.0.1,host.example"},
        {WQNPSettingsStore::kPortRow, "70000"},
        {WQNPSettingsStore::kPortRow, "12ab"},
    };
    for (const Case& c : cases) {
        // Leaves the bad row as the only one, so a failure cannot come from the row of an earlier
        // case.
        m_db.ExecuteUpdate("DELETE FROM Tbl_PatternDisplayOption");
        PutRow(c.row, c.text);
        // Filled beforehand, so that a load which changed the port before failing would show.
        WQNPSettings read = Sample();
        std::string error;
        EXPECT_FALSE(WQNPSettingsStore(Store()).Load(read, error)) << c.row << " " << c.text;
        EXPECT_FALSE(error.empty());
        // The message may say what went wrong but must not contain the key.
        EXPECT_EQ(error.find(secretHex), std::string::npos);
        EXPECT_EQ(read.udpPort, Sample().udpPort); // nothing half-read
    }
}

} // namespace
} // namespace wq

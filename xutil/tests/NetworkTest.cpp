#include "xutil/network.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <ace/INET_Addr.h>
#include <ace/SOCK_Acceptor.h>
#include <ace/SOCK_Connector.h>
#include <ace/SOCK_Stream.h>
#include <gtest/gtest.h>

#include "platform/net/NetAdapters.h"
#include "platform/registry/Registry.h"
#include "xutil/exception.h"
#include "xutil/tests/LogCapture.h"
#include "testing/support/ManualClock.h"
#include "testing/support/TempDir.h"

namespace wq {
namespace {

namespace fs = std::filesystem;

// --- IsEmbeddedPlatform -------------------------------------------------------------------

class EmbeddedPlatformTest : public ::testing::Test {
protected:
    void SetUp() override { platform::registry::SetMachineRoot(m_dir.string()); }
    void TearDown() override { platform::registry::SetMachineRoot(std::string()); }

    testing::TempDir m_folder{"wq-network"};
    const fs::path& m_dir = m_folder.root();
};

TEST_F(EmbeddedPlatformTest, OnlyAFirstSuiteOfEmbeddedNTCounts)
{
    struct Case {
        const char* label;
        bool createKey;
        std::string suite; //< bytes of the value; empty: no value
        DWORD type;
        bool embedded;
    };
    const Case cases[] = {
        {"no key", false, "", REG_MULTI_SZ, false},
        {"key without value", true, "", REG_MULTI_SZ, false},
        {"embedded first", true, std::string("EmbeddedNT\0Terminal Server\0\0", 29), REG_MULTI_SZ, true},
        {"embedded second", true, std::string("Terminal Server\0EmbeddedNT\0\0", 29), REG_MULTI_SZ, false},
        {"longer name", true, std::string("EmbeddedNTX\0\0", 13), REG_MULTI_SZ, false},
        {"plain text", true, std::string("EmbeddedNT\0", 11), REG_SZ, true},
        {"no terminator", true, std::string("EmbeddedNT"), REG_BINARY, true},
        {"longer than 260 bytes", true, std::string("EmbeddedNT\0", 11) + std::string(300, 'x') + '\0',
            REG_MULTI_SZ, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        fs::remove_all(m_dir);
        platform::registry::SetMachineRoot(m_dir.string());
        if (c.createKey) {
            HKEY key = nullptr;
            ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet\\Control\\ProductOptions", 0,
                          nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
                ERROR_SUCCESS);
            if (!c.suite.empty()) {
                ASSERT_EQ(RegSetValueExA(key, "ProductSuite", 0, c.type,
                              reinterpret_cast<const BYTE*>(c.suite.data()), static_cast<DWORD>(c.suite.size())),
                    ERROR_SUCCESS);
            }
            RegCloseKey(key);
        }
        EXPECT_EQ(IsEmbeddedPlatform(), c.embedded);
    }
}

TEST_F(EmbeddedPlatformTest, UnreadableProductOptionsThrow)
{
    std::ofstream(m_dir / "machine.reg") << "[SYSTEM\\CurrentControlSet\\Control\\ProductOptions]\nnot a value\n";
    void (*quiet)(const std::string&) = [](const std::string&) {};
    platform::registry::SetDiagnosticSink(quiet);
    EXPECT_THROW(IsEmbeddedPlatform(), SystemCallException);
    platform::registry::SetDiagnosticSink(nullptr);
}

// --- NICInfo ------------------------------------------------------------------------------

TEST(NICInfoTest, RecordsCarryTheKeysAndTextsCallersExpect)
{
    platform::net::Adapter adapter;
    adapter.name = adapter.description = "eth0";
    adapter.ipAddress = "192.168.1.20";
    adapter.ipMask = "255.255.255.0";
    adapter.gateway = "192.168.1.1";
    adapter.hardwareAddress = {0x00, 0x1a, 0x2b, 0xc3, 0xd4, 0xe5, 0xff, 0xff};
    adapter.type = 6;
    const NICRecord plain = NICInfo::MakeRecord(adapter);
    EXPECT_EQ(plain, (NICRecord{{"name", "eth0"}, {"description", "eth0"}, {"ip_addr", "192.168.1.20"},
                         {"ip_mask", "255.255.255.0"}, {"gateway", "192.168.1.1"},
                         {"physical_addr", "00-1A-2B-C3-D4-E5"}, {"dhcp_enabled", "N"}, {"have_wins", "N"},
                         {"type", "ETHERNET"}}));

    adapter.dhcpEnabled = true;
    adapter.dhcpServer = "192.168.1.2";
    adapter.haveWins = true;
    adapter.primaryWinsServer = "10.0.0.1";
    adapter.secondaryWinsServer = "10.0.0.2";
    adapter.hardwareAddress = {0xab};
    const NICRecord full = NICInfo::MakeRecord(adapter);
    EXPECT_EQ(full.at("dhcp_enabled"), "Y");
    EXPECT_EQ(full.at("dhcp_svr"), "192.168.1.2");
    EXPECT_EQ(full.at("primary_wins_svr"), "10.0.0.1");
    EXPECT_EQ(full.at("secondary_wins_svr"), "10.0.0.2");
    EXPECT_EQ(full.at("physical_addr"), "AB-00-00-00-00-00");

    const std::pair<uint32_t, const char*> types[] = {{1, "OTHER"}, {6, "ETHERNET"}, {9, "TOKENRING"},
        {15, "FDDI"}, {23, "PPP"}, {24, "LOOPBACK"}, {28, "SLIP"}, {71, "UNKNOWN"}, {0, "UNKNOWN"}};
    for (const auto& [type, text] : types)
        EXPECT_STREQ(NICInfo::TypeText(type), text) << type;
}

TEST(NICInfoTest, AdapterListHoldsTheLoopback)
{
    std::vector<NICRecord> adapters{{{"stale", "x"}}};
    ASSERT_TRUE(NICInfo::instance().collectNICInfo(adapters));
    bool loopback = false;
    for (const NICRecord& r : adapters) {
        EXPECT_EQ(r.count("stale"), 0u);
        loopback = loopback || (r.at("type") == "LOOPBACK" && r.at("ip_addr") == "127.0.0.1");
    }
    EXPECT_TRUE(loopback);
}

TEST(NICInfoTest, AdapterTextsComeOutAsValidUtf8)
{
    platform::net::Adapter adapter;
    adapter.name = "br-\xc3\xa9t\xff"; // an interface name is any bytes; the record is UTF-8
    const NICRecord record = NICInfo::MakeRecord(adapter);
    EXPECT_EQ(record.at("name"), "br-\xc3\xa9t\xef\xbf\xbd");
}

// --- ResolveHostAddresses -----------------------------------------------------------------

TEST(ResolveHostAddressesTest, AppendsToWhatTheCallerHolds)
{
    std::vector<std::string> addresses{"10.1.1.1"};
    EXPECT_EQ(ResolveHostAddresses("127.0.0.1", addresses), 2);
    EXPECT_EQ(addresses, (std::vector<std::string>{"10.1.1.1", "127.0.0.1"}));
    EXPECT_EQ(ResolveHostAddresses("", addresses), 0);
    EXPECT_EQ(addresses.size(), 2u);
}

// --- Timed socket reads and writes --------------------------------------------------------

/** A connected pair of loopback TCP streams. */
class TimedSocketTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ACE_INET_Addr any(static_cast<u_short>(0), "127.0.0.1");
        ASSERT_EQ(m_acceptor.open(any, 1), 0);
        ACE_INET_Addr bound;
        ASSERT_EQ(m_acceptor.get_local_addr(bound), 0);
        ACE_SOCK_Connector connector;
        ASSERT_EQ(connector.connect(m_client, bound), 0);
        ASSERT_EQ(m_acceptor.accept(m_server), 0);
    }
    void TearDown() override
    {
        m_client.close();
        m_server.close();
        m_acceptor.close();
    }

    ACE_SOCK_Acceptor m_acceptor;
    ACE_SOCK_Stream m_client;
    ACE_SOCK_Stream m_server;
    testing::ManualClock m_clock;
};

TEST_F(TimedSocketTest, ReadsShareOneBudget)
{
    ASSERT_EQ(m_server.send_n("abcdefgh", 8), 8);
    const TimeValue limit(1, 0);
    TimedSocketReader reader(m_client, &limit, &m_clock);
    char buf[4];
    EXPECT_EQ(reader.read(buf, 4), 4);
    EXPECT_EQ(reader.bytesTransferred(), 4u);
    EXPECT_EQ(reader.remaining(), TimeValue(1, 0));
    m_clock.Advance(TimeValue(0, 400000));
    EXPECT_EQ(reader.read(buf, 4), 4);
    EXPECT_EQ(std::string(buf, 4), "efgh");
    EXPECT_EQ(reader.remaining(), TimeValue(0, 600000));
}

TEST_F(TimedSocketTest, SpentBudgetFailsAtOnce)
{
    const TimeValue limit(1, 0);
    TimedSocketReader reader(m_client, &limit, &m_clock);
    m_clock.Advance(TimeValue(2, 0));
    char buf[4];
    EXPECT_EQ(reader.read(buf, 4), -1);
    EXPECT_EQ(reader.remaining(), TimeValue());
    EXPECT_EQ(reader.bytesTransferred(), 0u);

    TimedSocketWriter writer(m_client, &limit, &m_clock);
    m_clock.Advance(TimeValue(1, 1));
    EXPECT_EQ(writer.remaining(), TimeValue(1, 0)); // counted only when a write starts
    // A zero budget still sends what fits at once.
    EXPECT_EQ(writer.write("ok", 2), 2);
    EXPECT_EQ(writer.remaining(), TimeValue());
}

TEST_F(TimedSocketTest, PeerCloseGivesZeroWithOrWithoutLimit)
{
    for (bool limited : {true, false}) {
        SCOPED_TRACE(limited);
        TearDown();
        SetUp();
        ASSERT_EQ(m_server.send_n("xy", 2), 2);
        m_server.close();
        const TimeValue limit(5, 0);
        TimedSocketReader reader(m_client, limited ? &limit : nullptr, &m_clock);
        char buf[4];
        EXPECT_EQ(reader.read(buf, 4), 0);
        EXPECT_EQ(reader.bytesTransferred(), 2u);
    }
}

TEST_F(TimedSocketTest, ShortWriteIsReportedAsItsCount)
{
    int small = 4096;
    ASSERT_EQ(m_client.set_option(SOL_SOCKET, SO_SNDBUF, &small, sizeof small), 0);
    ASSERT_EQ(m_server.set_option(SOL_SOCKET, SO_RCVBUF, &small, sizeof small), 0);
    const std::vector<char> big(8 * 1024 * 1024, 'z');
    const TimeValue limit(1, 0);
    TimedSocketWriter writer(m_client, &limit, &m_clock);
    const ssize_t sent = writer.write(big.data(), big.size());
    EXPECT_GT(sent, 0);
    EXPECT_LT(sent, static_cast<ssize_t>(big.size()));

    TimedSocketWriter unlimited(m_server, nullptr);
    EXPECT_EQ(unlimited.write("back", 4), 4);
}

TEST_F(TimedSocketTest, WritingToAGonePeerFailsWithoutEndingTheProcess)
{
    for (bool limited : {true, false}) {
        SCOPED_TRACE(limited);
        TearDown();
        SetUp();
        m_server.close();
        const TimeValue limit(5, 0);
        TimedSocketWriter writer(m_client, limited ? &limit : nullptr, &m_clock);
        ssize_t result = 0;
        for (int i = 0; i < 100 && result >= 0; ++i)
            result = writer.write("data", 4); // the first may still be taken; later ones meet the reset
        EXPECT_EQ(result, -1);
    }
}

} // namespace
} // namespace wq

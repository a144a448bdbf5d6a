/*
 * Drives the SSDP cache through its notify handlers and reads the outcome back with findDevices
 * and removeExpired. The fixture opens a fresh cache for each test on a manual clock, so expiry
 * times are exact numbers. Tests build their announcements from one complete set of headers and
 * change or remove single entries. Rows are counted by expiring them, which empties the cache.
 */
#include <algorithm>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "discovery/ssdp_cache.h"
#include "xutil/exception.h"
#include "xutil/logging.h"
#include "xutil/tests/LogCapture.h"
#include "testing/support/ManualClock.h"

using namespace wq;
using wq::testing::LogCapture;
using wq::testing::ManualClock;

namespace {

const std::string kDevice = "uuid:abc::urn:schemas-orvalis-example:device:k-series:1.0";
const std::string kService = "uuid:abc::urn:schemas-orvalis-example:service:marden:1.0";

// Builds a complete announcement. An empty maxAge leaves the CACHE-CONTROL header out altogether,
// which differs from sending it with a bad value.
SSDPHeaders Alive(const std::string& usn, const std::string& maxAge = "max-age=1800")
{
    SSDPHeaders h{{"USN", usn},
                  {"LOCATION", "http://10.0.0.5:80/bin/devicedesc.dll"},
                  {"SERVER", "Microsoft-Windows-NT/5.1 UPnP/1.1 Orvalis NVR/3.1.0.0"},
                  {"BOOTID.UPNP.ORG", "77"},
                  {"CONFIGID.UPNP.ORG", "1"},
                  {"PRODUCTNAME.ORVALIS.EXAMPLE", "Orvalis NVR"},
                  {"PRODUCTVERSION.ORVALIS.EXAMPLE", "3.1.0.0"},
                  {"WQMB.UCAST.ORVALIS.EXAMPLE", "10.0.0.5:60003"},
                  {"WQSP.ORVALIS.EXAMPLE", "recorder.local:554"}};
    if (!maxAge.empty())
        h["CACHE-CONTROL"] = maxAge;
    return h;
}

class SSDPCacheTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(cache.open()); }
    void TearDown() override { cache.close(); }

    // Counts rows by removing them: at the latest possible time each row has expired. The cache is
    // empty afterwards, so a test that still needs its rows must not call this first.
    int rowsLeftAtTheEndOfTime()
    {
        SSDPCachedTable::EntryList removed;
        return cache.removeExpired(TimeValue::latest, removed);
    }

    // The fraction of a second is there on purpose, so that tests can see it dropped from expiry
    // times. The clock is declared before the cache, which holds a pointer to it, and so is
    // destroyed after it.
    ManualClock clock{TimeValue(1500000000, 250000)};
    SSDPCachedTable cache{&clock};
    ACE_INET_Addr sender{1900, "10.0.0.5"};
};

} // namespace

TEST_F(SSDPCacheTest, AliveCreatesOneRowPerUsnWhateverItsCase)
{
    ASSERT_TRUE(HandleAliveNotify(cache, sender, Alive(kDevice)));
    // The same USN in capitals must update the existing row instead of adding a second one.
    std::string upper = kDevice;
    std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
    ASSERT_TRUE(HandleAliveNotify(cache, sender, Alive(upper)));

    SSDPCachedTable::DeviceMap devices;
    ASSERT_EQ(cache.findDevices(devices), 1);
    const auto& e = *devices.begin()->second;
    EXPECT_EQ(e.usn, kDevice);
    char host[32];
    e.address.get_host_addr(host, sizeof host);
    EXPECT_STREQ(host, "10.0.0.5");
    EXPECT_EQ(e.address.get_port_number(), 0) << "the address column holds port 0";
    // The clock stands at 1500000000 plus a fraction; max-age=1800 gives 1500001800 with the
    // fraction gone.
    EXPECT_EQ(e.expired, TimeValue(1500000000 + 1800, 0));
    EXPECT_EQ(e.bootid, 77);
    EXPECT_EQ(e.productname, "Orvalis NVR");
    EXPECT_EQ(e.productversion, "3.1.0.0");
    EXPECT_EQ(e.wqmb_ucast.get_port_number(), 60003);
    EXPECT_EQ(e.wqsp.get_ip_address(), 0u) << "host names in headers are not looked up";
    EXPECT_EQ(e.configure, "dynamic");
    EXPECT_EQ(rowsLeftAtTheEndOfTime(), 1);
}

TEST_F(SSDPCacheTest, PreconditionsRefuseIncompleteAnnouncements)
{
    SSDPHeaders noServer = Alive(kDevice);
    noServer.erase("SERVER");
    // The first three calls are refused by the precondition check: no CACHE-CONTROL, a lifetime of
    // zero, no SERVER. The value "short" has five characters, fewer than the eight of "max-age=",
    // and so ends in out_of_range instead.
    EXPECT_THROW(HandleAliveNotify(cache, sender, Alive(kDevice, "")), InvalidArgumentException);
    EXPECT_THROW(HandleAliveNotify(cache, sender, Alive(kDevice, "max-age=0")), InvalidArgumentException);
    EXPECT_THROW(HandleAliveNotify(cache, sender, noServer), InvalidArgumentException);
    EXPECT_THROW(HandleAliveNotify(cache, sender, Alive(kDevice, "short")), std::out_of_range);
    // None of the refused announcements may leave a row behind.
    EXPECT_EQ(rowsLeftAtTheEndOfTime(), 0);
}

TEST_F(SSDPCacheTest, UpdateAndByebyeChangeOnlyCachedRows)
{
    LogCapture log("wq.common.all");
    SSDPHeaders update = Alive(kDevice);
    update["NEXTBOOTID.UPNP.ORG"] = "78";
    update["LOCATION"] = "http://10.0.0.5:81/";
    // Nothing is cached yet. The handler still returns true, and the update that found no row
    // shows only in the log.
    EXPECT_TRUE(HandleUpdateNotify(cache, sender, update));
    EXPECT_TRUE(std::any_of(log.records().begin(), log.records().end(), [](auto& r) {
        return r.message.find("failed to modify 'tbl_ssdp_device' table.") != std::string::npos;
    }));

    SSDPHeaders alive = Alive(kDevice);
    alive["NEXTBOOTID.UPNP.ORG"] = "78";
    ASSERT_TRUE(HandleAliveNotify(cache, sender, alive));
    SSDPCachedTable::DeviceMap devices;
    cache.findDevices(devices);
    EXPECT_EQ(devices.begin()->second->configid, 1);
    EXPECT_EQ(devices.begin()->second->nextbootid, 0) << "an alive does not write the next boot id";

    ASSERT_TRUE(HandleUpdateNotify(cache, sender, update));
    // The map from the earlier lookup is passed in again, and must come back with the row's new
    // values.
    cache.findDevices(devices);
    EXPECT_EQ(devices.begin()->second->location, "http://10.0.0.5:81/");
    EXPECT_EQ(devices.begin()->second->nextbootid, 78);
    update.erase("NEXTBOOTID.UPNP.ORG");
    // An update without the next boot id is refused even though its row exists.
    EXPECT_THROW(HandleUpdateNotify(cache, sender, update), InvalidArgumentException);

    // A byebye for an unknown USN succeeds too, but leaves the cached row alone.
    EXPECT_TRUE(HandleByebyeNotify(cache, sender, Alive("uuid:other")));
    EXPECT_EQ(rowsLeftAtTheEndOfTime(), 1);
    EXPECT_TRUE(HandleByebyeNotify(cache, sender, Alive(kDevice)));
    EXPECT_EQ(rowsLeftAtTheEndOfTime(), 0);
}

TEST_F(SSDPCacheTest, FindDevicesListsOneMakerRowPerAddress)
{
    ASSERT_TRUE(HandleAliveNotify(cache, sender, Alive("uuid:abc")));
    ASSERT_TRUE(HandleAliveNotify(cache, sender, Alive(kService)));
    ASSERT_TRUE(HandleAliveNotify(cache, sender, Alive(kDevice)));
    ACE_INET_Addr other(1900, "10.0.0.4");
    // The capitals in the schema name neither hide the row nor survive: the USN is read back in
    // lower case.
    ASSERT_TRUE(HandleAliveNotify(cache, other, Alive("uuid:x'y::urn:SCHEMAS-ORVALIS-EXAMPLE:device:k-series:1.0")));
    ASSERT_TRUE(HandleAliveNotify(cache, other, Alive("uuid:foreign::urn:schemas-upnp-org:device:x:1")));

    SSDPCachedTable::DeviceMap devices;
    ASSERT_EQ(cache.findDevices(devices), 2);
    auto it = devices.begin();
    EXPECT_EQ(it->second->usn, "uuid:x'y::urn:schemas-orvalis-example:device:k-series:1.0")
        << "ordered by address; a quote in a USN is only data";
    ++it;
    EXPECT_EQ(it->second->usn, kDevice);
}

TEST_F(SSDPCacheTest, ADatagramWithoutASourceIsKeptUnderTheAddressTheDeviceGives)
{
    struct Case {
        const char* source;
        const char* broker;   //< the broker endpoint header, "" for none
        const char* location;
        const char* kept;
    };
    const Case cases[] = {
        {"10.0.0.7", "10.0.0.5:60003", "http://10.0.0.6/", "10.0.0.7"}, // a real source wins
        {"0.0.0.0", "127.0.0.1:60003", "http://10.0.0.6/", "127.0.0.1"},
        {"0.0.0.0", "", "http://127.0.0.2:80/bin/devicedesc.dll", "127.0.0.2"},
        {"0.0.0.0", "0.0.0.0:60003", "http://127.0.0.3/", "127.0.0.3"},
        {"0.0.0.0", "recorder.local:60003", "http://recorder.local/", "0.0.0.0"}, // nothing looked up
    };
    for (const Case& c : cases) {
        SSDPHeaders headers = Alive(kDevice);
        headers["LOCATION"] = c.location;
        if (*c.broker == '\0')
            headers.erase("WQMB.UCAST.ORVALIS.EXAMPLE");
        else
            headers["WQMB.UCAST.ORVALIS.EXAMPLE"] = c.broker;
        ASSERT_TRUE(HandleAliveNotify(cache, ACE_INET_Addr(1900, c.source), headers)) << c.location;
        SSDPCachedTable::DeviceMap devices;
        ASSERT_EQ(cache.findDevices(devices), 1) << c.location;
        char host[INET_ADDRSTRLEN] = "";
        devices.begin()->first.get_host_addr(host, sizeof host);
        EXPECT_STREQ(host, c.kept) << c.source << " " << c.broker << " " << c.location;
        // The byebye comes from an empty address, so the row is found by its USN. It must go
        // before the next case, which announces the same USN.
        ASSERT_TRUE(HandleByebyeNotify(cache, ACE_INET_Addr(), headers));
    }
}

TEST_F(SSDPCacheTest, ExpiryCountsWholeSeconds)
{
    ASSERT_TRUE(HandleAliveNotify(cache, sender, Alive(kDevice, "max-age=60")));
    SSDPCachedTable::EntryList removed;
    EXPECT_EQ(cache.removeExpired(clock.Now(), removed), 0);
    EXPECT_TRUE(removed.empty());

    // From 1500000000 and a fraction, max-age=60 expires at 1500000060 exactly. The row already
    // counts as expired in that second: it is no longer found, and removeExpired takes it out.
    clock.Set(TimeValue(1500000060, 0)); // the row's expiry second
    SSDPCachedTable::DeviceMap devices;
    EXPECT_EQ(cache.findDevices(devices), 0);
    EXPECT_EQ(cache.removeExpired(clock.Now(), removed), 1);
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed.front()->usn, kDevice);
    EXPECT_EQ(removed.front()->searchport, 1900);
    EXPECT_EQ(rowsLeftAtTheEndOfTime(), 0);
}

TEST(SSDPCacheLifeTest, OpenTwiceFailsAndClosedCacheFindsNothing)
{
    SSDPCachedTable cache;
    SSDPCachedTable::DeviceMap devices;
    // A cache that was never opened answers with zero devices instead of throwing.
    EXPECT_EQ(cache.findDevices(devices), 0);
    ASSERT_TRUE(cache.open());
    // The refused second open does no lasting harm: the cache can still be closed and then opened
    // again.
    EXPECT_THROW(cache.open(), CppSQLite3Exception);
    cache.close();
    EXPECT_TRUE(cache.open());
}

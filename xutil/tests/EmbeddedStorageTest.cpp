/*
 * Tests how logging starts on an embedded system: a repository database yields a storage folder,
 * the log base moves onto it, and the logger configuration follows from that and from the write
 * filter's state. The fixture gives its tests a temporary home folder and machine registry; the
 * tests then write database rows, load the logger and check the printed messages, the appender in
 * use and the registry values. Storage base, brand, filter override and log4cpp categories belong
 * to the whole process, so the fixture sets or resets them around its tests.
 */
#include "xutil/embedded_storage.h"

#include <boost/filesystem.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <log4cpp/Category.hh>
#include <log4cpp/FileAppender.hh>

#include "platform/embedded/WriteFilter.h"
#include "sqlite/CppSQLite3.h"
#include "xutil/exception.h"
#include "xutil/install_layout.h"
#include "xutil/logger_config.h"
#include "xutil/tests/InitTestSupport.h"
#include "xutil/tests/XercesEnvironment.h"
#include "xutil/wq_init_guard.h"

namespace {

using ::testing::HasSubstr;
using namespace wq;
using wq::testing::ReadRegistryNumber;
using wq::testing::ReadRegistryValue;
using wq::testing::ScopedEnv;
using wq::testing::ScopedMachineRegistry;
using wq::testing::TempDir;
using wq::testing::WriteFile;

constexpr const char* kProductKey = "SOFTWARE\\WQD_ORVALIS";
constexpr const char* kDumpKey = "SOFTWARE\\Microsoft\\DrWatson";

/** A repository row: volume, its state, repository id, type and base folder. */
struct Repository {
    int volume;
    const char* state;
    int repository;
    const char* type;
    std::string base;
};

class EmbeddedStorageTest : public ::testing::Test {
protected:
    // The members are constructed before SetUp runs, so the temporary registry and the WQD_HOME
    // variable are already in place for these calls.
    void SetUp() override
    {
        ResetInstallLayoutForTesting();
        set_storage_log_base("");
        wq::testing::MarkEmbedded();
        // This folder under WQD_HOME is where the layout looks for both the logger configurations
        // and the channel database.
        m_config = m_temp / "home/Orvalis/config";
        boost::filesystem::create_directories(m_config);
        SetBrand("WQD");
        // The plain and memory-overlay configurations of the main program differ in their
        // appender, so a test sees which one was parsed.
        WriteFile(m_config + "/xcfg_logger_pelion.xml",
                  Config("<wq:FileAppender name=\"plain\" file=\"%WHATEVER%/Orvalis/log/pelion.log\"/>",
                         "plain"));
        WriteFile(m_config + "/xcfg_logger_pelion_memoryoverlay.xml",
                  Config("<wq:ConsoleAppender name=\"overlay\"/>", "overlay"));
    }
    // Runs while the members still exist, so the logger is unloaded before the temporary folder,
    // registry and environment objects are destroyed.
    void TearDown() override
    {
        ::testing::internal::CaptureStdout();
        unload_logger(false);
        ::testing::internal::GetCapturedStdout();
        // The override is not a fixture member, so nothing else would take it back before the next
        // test.
        embedded::SetWriteFilterOverride(std::nullopt);
        ResetInstallLayoutForTesting();
        set_storage_log_base("");
    }

    // Builds a configuration with a single logger, e.main. The name passed here must equal the
    // name attribute inside the appender element, because the Loggers element refers to the
    // appender by it.
    static std::string Config(const std::string& appender, const std::string& name)
    {
        return "<wq:common xmlns:wq=\"urn:x\"><wq:Appenders>" + appender +
               "</wq:Appenders><wq:Loggers appender=\"" + name +
               "\"><wq:Logger name=\"e.main\" priority=\"INFO\"/></wq:Loggers></wq:common>";
    }

    /** Reads a product descriptor of the vendor, so that the brand code is that vendor's. */
    void SetBrand(const std::string& vendor)
    {
        const std::string file = m_temp / "product_version.xml";
        WriteFile(file, wq::testing::ProductDescriptor("name=\"Orvalis\" major_version=\"1\" vendor=\"" +
                                                       vendor + "\""));
        ::testing::internal::CaptureStdout();
        // init refuses to run twice, so the guard is closed first. On a guard that was not open
        // fini throws, which is the usual case here and is ignored.
        try {
            WQInitGuard::fini();
        } catch (const CallingSequenceException&) {
        }
        EXPECT_TRUE(WQInitGuard::init(file));
        // The guard can be closed at once because the brand code outlives fini.
        WQInitGuard::fini();
        ::testing::internal::GetCapturedStdout();
    }

    // Creates the three tables from scratch, so the database file must not exist yet: CREATE TABLE
    // fails on a table that is already there.
    void WriteDatabase(const std::vector<Repository>& rows)
    {
        CppSQLite3DB db;
        db.Open((m_config + "/vantor_sys_channel.db").c_str());
        db.ExecuteUpdate("CREATE TABLE tbl_volume (vol_id INTEGER, state TEXT, label TEXT);"
                         "CREATE TABLE tbl_vol_repos (vol_id INTEGER, repos_id INTEGER);"
                         "CREATE TABLE tbl_repositories (repos_id INTEGER, repos_base TEXT, type TEXT);");
        // One entry writes a row to all three tables, so a volume listed with two repositories
        // also gets two volume rows.
        for (const Repository& r : rows) {
            db.ExecuteUpdate(("INSERT INTO tbl_volume VALUES (" + std::to_string(r.volume) + ", '" +
                              r.state + "', 'v');").c_str());
            db.ExecuteUpdate(("INSERT INTO tbl_vol_repos VALUES (" + std::to_string(r.volume) + ", " +
                              std::to_string(r.repository) + ");").c_str());
            db.ExecuteUpdate(("INSERT INTO tbl_repositories VALUES (" + std::to_string(r.repository) +
                              ", '" + r.base + "', '" + r.type + "');").c_str());
        }
    }

    // Loads the main program's configuration and returns the result together with the printed
    // text, so that a test can tell the different failures apart by their messages.
    std::pair<bool, std::string> LoadPelion(bool updateRegistry)
    {
        ::testing::internal::CaptureStdout();
        const bool ok = load_logger(m_config + "/xcfg_logger_pelion.xml", updateRegistry);
        return {ok, ::testing::internal::GetCapturedStdout()};
    }

    // Names the appender attached to e.main, which tells whether the plain or the overlay
    // configuration was parsed. No appender and several appenders both give "(none)".
    static std::string AppenderOfMain()
    {
        const log4cpp::AppenderSet all = log4cpp::Category::getInstance("e.main").getAllAppenders();
        return all.size() == 1 ? (*all.begin())->getName() : std::string("(none)");
    }

    // Must stay the first member: the registry and WQD_HOME are initialised from paths inside it,
    // and members are destroyed in reverse order, so the folder goes after its users.
    TempDir m_temp{"wq-init"};
    ScopedMachineRegistry m_registry{m_temp / "registry"};
    ScopedEnv m_home{"WQD_HOME", m_temp / "home"};
    // The plain configuration has %WHATEVER% in its file name. The variable is set to a useless
    // path so that a log file found on the storage proves the storage base took its place.
    ScopedEnv m_whatever{"WHATEVER", std::string("/never/used")};
    std::string m_config;
};

TEST_F(EmbeddedStorageTest, StorageFoundPlacesLogsAndRegistryOnIt)
{
    const std::string rec = m_temp / "rec";
    boost::filesystem::create_directories(rec);
    WriteDatabase({{1, "E", 10, "P", rec}});

    const auto [ok, printed] = LoadPelion(true);
    ASSERT_TRUE(ok) << printed;
    // The brand's folder is appended to the repository's base folder.
    const std::string base = rec + "/WQD";
    EXPECT_EQ(base, storage_log_base());
    EXPECT_THAT(printed, HasSubstr("is_trigger_by_storage_changed is true, log_xcfg: [" + m_config +
                                   "/xcfg_logger_pelion.xml[..........."));
    EXPECT_EQ("plain", AppenderOfMain());
    // Writing a line and reading the file back shows where the appender really writes, which its
    // name alone would not.
    log4cpp::Category::getInstance("e.main").info("on the storage");
    EXPECT_THAT(wq::testing::ReadFile(base + "/Orvalis/log/pelion.log"), HasSubstr("\ton the storage\n"));

    // The registry follows the storage; crash dumps go to the log folder.
    EXPECT_EQ(base, ReadRegistryValue(kProductKey, "EmbeddedPath"));
    EXPECT_EQ(base + "/Orvalis/log/user.dmp", ReadRegistryValue(kDumpKey, "CrashDumpFile"));
    EXPECT_EQ(base + "/Orvalis/log", ReadRegistryValue(kDumpKey, "LogFilePath"));
    EXPECT_EQ(1u, ReadRegistryNumber(kDumpKey, "DumpSymbols"));
    EXPECT_EQ(0u, ReadRegistryNumber(kDumpKey, "AppendToLogFile"));
    EXPECT_EQ(1u, ReadRegistryNumber(kDumpKey, "CreateCrashDump"));
    EXPECT_EQ(base + "/Orvalis/log", GetLogFolder(Edition::Orvalis));

    // Unloading with the registry request takes the product key away and turns dumps off.
    ::testing::internal::CaptureStdout();
    // The storage base is still known at this point; the checks below show that unloading clears
    // it as well.
    EXPECT_TRUE(unload_logger(true));
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(std::nullopt, ReadRegistryValue(kProductKey, "EmbeddedPath"));
    EXPECT_EQ(0u, ReadRegistryNumber(kDumpKey, "CreateCrashDump"));
    // Without a storage the dump folder falls back to the one under the home folder.
    EXPECT_EQ(m_temp / "home/Orvalis/crashdump", ReadRegistryValue(kDumpKey, "LogFilePath"));
    EXPECT_EQ("", storage_log_base());
}

TEST_F(EmbeddedStorageTest, ProgramConfigurationIsTakenFromTheLayout)
{
    // On an embedded system a missing file is no failure: the main program's name picks the
    // layout's configuration file for the storage found.
    const std::string rec = m_temp / "rec";
    boost::filesystem::create_directories(rec);
    WriteDatabase({{1, "E", 10, "P", rec}});
    ::testing::internal::CaptureStdout();
    // Nothing creates the folder "elsewhere", so just the file name of this path can lead to a
    // configuration.
    const bool ok = load_logger(m_temp / "elsewhere/xcfg_logger_pelion.xml", false);
    const std::string printed = ::testing::internal::GetCapturedStdout();
    ASSERT_TRUE(ok) << printed;
    // The missing path is still reported, although loading succeeds.
    EXPECT_THAT(printed, HasSubstr("no log xconfig: ["));
    EXPECT_EQ("plain", AppenderOfMain());
    EXPECT_EQ(std::nullopt, ReadRegistryValue(kProductKey, "EmbeddedPath"))
        << "the registry is left alone unless asked";
}

TEST_F(EmbeddedStorageTest, RepositoryChoiceSkipsMissingFolders)
{
    const std::string s1 = m_temp / "vol1-s";
    const std::string p2 = m_temp / "vol2-p";
    const std::string p0 = m_temp / "vol0-p";
    for (const std::string& folder : {s1, p2, p0})
        boost::filesystem::create_directories(folder);
    struct Case {
        std::vector<Repository> rows;
        std::string expected;
    };
    // A usable folder of a lower volume wins over a higher one, even when it is of type S and the
    // other of type P: the first row set ends in vol1-s, not in vol2-p. An empty base folder
    // counts as unusable.
    const Case cases[] = {
        // P of volume 1 missing: its S is tried next.
        {{{1, "E", 1, "P", m_temp / "missing"}, {1, "E", 2, "S", s1}, {2, "E", 3, "P", p2}}, s1 + "/WQD"},
        // Volume 1 has nothing usable: the next volume.
        {{{1, "E", 1, "P", m_temp / "missing"}, {2, "E", 3, "P", p2}}, p2 + "/WQD"},
        // A disabled volume and other repository types are not used.
        {{{0, "D", 1, "P", p0}, {1, "E", 2, "X", p0}, {2, "E", 3, "P", p2}}, p2 + "/WQD"},
        // Nothing qualifies.
        {{{0, "D", 1, "P", p0}, {1, "E", 2, "P", ""}}, ""},
    };
    for (const Case& c : cases) {
        // WriteDatabase needs a fresh file, and rows of the previous case would otherwise take
        // part in the choice.
        boost::filesystem::remove(m_config + "/vantor_sys_channel.db");
        WriteDatabase(c.rows);
        std::string out;
        ::testing::internal::CaptureStdout();
        // Finding no folder is not a failure: the last case returns true with an empty path.
        EXPECT_TRUE(query_storage_path(out));
        ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(c.expected, out);
    }
}

TEST_F(EmbeddedStorageTest, NoStorageDependsOnTheWriteFilter)
{
    // The query succeeds but its one folder does not exist, so from here on the write filter alone
    // decides the outcome.
    WriteDatabase({{1, "E", 1, "P", m_temp / "missing"}});

    // With the first field zero and both flags set, logging goes on without a storage, using the
    // overlay configuration.
    embedded::SetWriteFilterOverride(embedded::WriteFilterState{0, true, true});
    auto [ok, printed] = LoadPelion(false);
    ASSERT_TRUE(ok) << printed;
    EXPECT_EQ("overlay", AppenderOfMain()) << "the memory-overlay configuration was parsed";
    EXPECT_EQ("", storage_log_base());
    EXPECT_EQ("", GetLogFolder(Edition::Orvalis));

    embedded::SetWriteFilterOverride(embedded::WriteFilterState{0, false, false});
    // The structured bindings name the members of the returned pair, so std::tie can assign the
    // next result to them.
    std::tie(ok, printed) = LoadPelion(false);
    EXPECT_FALSE(ok);
    EXPECT_THAT(printed, HasSubstr("fbwf is disable && no available storage, disable dump logger...... ["));

    // A first field other than zero means the filter's state could not be read. It fails the load
    // even though both flags are set as in the successful case.
    embedded::SetWriteFilterOverride(embedded::WriteFilterState{31, true, true});
    std::tie(ok, printed) = LoadPelion(false);
    EXPECT_FALSE(ok);
    EXPECT_THAT(printed, HasSubstr("fbwf api failed...... ["));
}

TEST_F(EmbeddedStorageTest, MissingOrBrokenDatabase)
{
    // No database has been written yet, so the file is absent. Both the cause and the failed query
    // are printed.
    auto [ok, printed] = LoadPelion(false);
    EXPECT_FALSE(ok);
    EXPECT_THAT(printed, HasSubstr("found no 'vantor_sys_channel.db' file, it's kind of serious error. ["));
    EXPECT_THAT(printed, HasSubstr("query storage path failed...... ["));

    // The file now exists but has no SQLite header. The error must come back as a false result and
    // a message, not as an exception leaving load_logger.
    WriteFile(m_config + "/vantor_sys_channel.db", "this is not a database, but long enough to look like one");
    std::tie(ok, printed) = LoadPelion(false);
    EXPECT_FALSE(ok);
    EXPECT_THAT(printed, HasSubstr("failed to configure logger correctly, it's kind of serious error. ["));
}

TEST_F(EmbeddedStorageTest, UnlistedBrandEndsInNone)
{
    // Acme is not among the known vendors, so no brand folder of its own exists for it.
    SetBrand("Acme");
    const std::string rec = m_temp / "rec";
    boost::filesystem::create_directories(rec);
    WriteDatabase({{1, "E", 1, "S", rec}});
    std::string out;
    ::testing::internal::CaptureStdout();
    // An unknown brand brings a warning but no failure, and the path still ends in a folder name.
    // The only repository is of type S, which is enough without a P.
    EXPECT_TRUE(query_storage_path(out));
    EXPECT_THAT(::testing::internal::GetCapturedStdout(),
                HasSubstr("[warning]: oem vendor is NONE...... ["));
    EXPECT_EQ(rec + "/NONE", out);
}

TEST_F(EmbeddedStorageTest, EmbeddedPathFromRegistry)
{
    ::testing::internal::CaptureStdout();
    EXPECT_EQ("", query_embedded_path()) << "no product key";
    // An empty value gives the same answer as a missing key.
    wq::testing::SetRegistryText(kProductKey, "EmbeddedPath", "");
    EXPECT_EQ("", query_embedded_path());
    wq::testing::SetRegistryText(kProductKey, "EmbeddedPath", "/rec/WQD");
    EXPECT_EQ("/rec/WQD", query_embedded_path());
    // The registry still holds /rec/WQD here, so the result shows which source is asked first.
    set_storage_log_base("/found/WQD");
    EXPECT_EQ("/found/WQD", query_embedded_path()) << "a known storage base comes first";
    ::testing::internal::GetCapturedStdout();
}

TEST_F(EmbeddedStorageTest, CrashDumpsOffWithoutLogFolder)
{
    ::testing::internal::CaptureStdout();
    // No storage has been found in this test, so the log folder is empty. The update still
    // succeeds, with dumps switched off and their paths set to the fallback folder.
    EXPECT_TRUE(update_registery_for_embedded());
    EXPECT_THAT(::testing::internal::GetCapturedStdout(), HasSubstr("orvalis_log_path is empty ["));
    const std::string fallback = m_temp / "home/Orvalis/crashdump";
    EXPECT_EQ(fallback + "/user.dmp", ReadRegistryValue(kDumpKey, "CrashDumpFile"));
    EXPECT_EQ(fallback, ReadRegistryValue(kDumpKey, "LogFilePath"));
    EXPECT_EQ(0u, ReadRegistryNumber(kDumpKey, "DumpSymbols"));
    EXPECT_EQ(0u, ReadRegistryNumber(kDumpKey, "CreateCrashDump"));
    // The value is written as empty text; a missing one would read as nullopt, as after unloading.
    EXPECT_EQ("", ReadRegistryValue(kProductKey, "EmbeddedPath"));
}

// Uses no fixture, so the system is not marked as embedded, and the path stored in the registry
// must be ignored.
TEST(EmbeddedStorageDesktop, NothingIsReadOnADesktopSystem)
{
    TempDir temp{"wq-init"};
    ScopedMachineRegistry registry(temp / "registry");
    wq::testing::SetRegistryText(kProductKey, "EmbeddedPath", "/rec/WQD");
    // A known storage base is returned before the registry is considered, so one left over would
    // hide what is tested.
    set_storage_log_base("");
    EXPECT_EQ("", query_embedded_path());
}

} // namespace

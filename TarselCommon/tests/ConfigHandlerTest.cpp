/*
 * Tests how a configuration store is brought from its persisted version to the one its handler
 * wants. The path tests work on version numbers alone; the others create SQLite files in the test
 * folder, often with a handler built for an older version, and open them with a newer one. Results
 * are read back through separate connections, so they show what really reached the file.
 * StepHandler supplies a tiny schema whose single upgrade step a test can make fail.
 */
#include "TarselCommon/config/ConfigHandler.h"

#include "TarselCommon/config/KeyboardConfigHandler.h"
#include "TarselCommon/config/VmsConfigHandler.h"
#include "TarselCommon/tests/TestFolder.h"

namespace wq {
namespace {

ProductVersion::retval V(int32_t major, int32_t minor, int32_t revision)
{
    return MakeProductVersion(major, minor, revision);
}

std::string Join(const std::vector<ProductVersion::retval>& path)
{
    std::string out;
    for (const auto& v : path)
        out += (out.empty() ? "" : " ") + std::to_string(v.major) + "." + std::to_string(v.minor) + "."
            + std::to_string(v.revision);
    return out;
}

/** A handler with one table and steps given by the test. */
class StepHandler : public ConfigHandler {
public:
    // The statements given here are run by the hop from 2.0.2 to 2.0.3; without them that hop just
    // moves the version.
    explicit StepHandler(ProductVersion::retval target, std::vector<std::string> step1 = {})
        : ConfigHandler(target), m_step1(std::move(step1))
    {
        // Called from this constructor because a virtual call in the base constructor would not
        // reach the override below.
        init_sql_info();
    }
    bool ready() override { return true; }
    using ConfigHandler::init_upgrade_path;
    // Makes the handler's own check for a completed init callable from a test.
    void check() { check_initialised(); }
    CppSQLite3DB& db() { return db_; }

protected:
    void init_sql_info() override
    {
        add_version_table_sql();
        sql_list_.emplace_back("t", "CREATE TABLE t (a TEXT);");
    }
    // One hop has work to do, step 1; the other hops on the path have no statements here.
    void init_upgrade_schema() override { add_hop(V(2, 0, 2), V(2, 0, 3), {1}); }
    void fetch_upgrade_task(const unsigned& step, std::vector<std::string>& statements) override
    {
        if (step == 1)
            statements = m_step1;
    }

private:
    std::vector<std::string> m_step1;
};

using ConfigHandlerTest = testing::TestFolder;

TEST_F(ConfigHandlerTest, UpgradePathsAlongTheVersionLines)
{
    struct Case {
        // The path leaves out the persisted version itself. From 2.3.2 it first goes back through
        // 2.3.1 and 2.3.0 to 2.0.0, then climbs the 2.0 line to 2.0.4 and crosses to 2.4.1. From
        // 2.4.1 it steps back over 2.4.0 to 2.0.4 before going forward. Versions past the end of
        // their line, such as 2.0.5, and unknown lines are refused.
        ProductVersion::retval persisted;
        const char* path; //< nullptr: refused
    } cases[] = {
        {V(2, 0, 0), "2.0.1 2.0.2 2.0.3 2.0.4 2.4.1 2.4.2 2.4.3"},
        {V(2, 0, 4), "2.4.1 2.4.2 2.4.3"},
        {V(2, 3, 0), "2.0.0 2.0.1 2.0.2 2.0.3 2.0.4 2.4.1 2.4.2 2.4.3"},
        {V(2, 3, 2), "2.3.1 2.3.0 2.0.0 2.0.1 2.0.2 2.0.3 2.0.4 2.4.1 2.4.2 2.4.3"},
        {V(2, 4, 1), "2.4.0 2.0.4 2.4.1 2.4.2 2.4.3"},
        {V(2, 0, 5), nullptr},
        {V(2, 0, 6), nullptr},
        {V(2, 4, 4), nullptr},
        {V(2, 5, 1), nullptr},
        {V(2, 1, 0), nullptr},
        {ProductVersion::retval{}, nullptr},
    };
    StepHandler h(V(2, 4, 3));
    for (const Case& c : cases) {
        std::vector<ProductVersion::retval> path;
        bool ok = h.init_upgrade_path(path, c.persisted);
        EXPECT_EQ(ok, c.path != nullptr) << Join({c.persisted});
        // The path's content is compared for accepted versions alone; nothing is expected of it
        // after a refusal.
        if (ok) {
            EXPECT_EQ(Join(path), c.path);
        }
    }
    std::vector<ProductVersion::retval> path;
    EXPECT_FALSE(StepHandler(V(2, 5, 0)).init_upgrade_path(path, V(2, 0, 0))) << "unknown target line";
    EXPECT_STREQ(ProductVersionToText(ConfigHandler::fetch_head_version(V(2, 1, 0))).get(), "0.0.0.0");
    // The head belongs to the line, not the revision: asking with 2.4.0 gives 2.4.3.
    EXPECT_EQ(ConfigHandler::fetch_head_version(V(2, 4, 0)), V(2, 4, 3));
}

TEST_F(ConfigHandlerTest, VmsStoreAtEveryOlderVersionIsUpgradedStepByStep)
{
    // Compared in order, so a store upgraded from any of the listed versions must end with its
    // columns in the same sequence.
    const std::vector<std::string> fullProfile = {
        "gruop_id", "language_id", "tour_period", "snapshot_format", "export_clip_format", "viewer_mode",
        "show_pattern_speed_slow_down_dlg", "show_keyboard_camera_id", "show_all_error", "show_storage_config",
        "export_clip_with_event_log", "show_translucent_window", "show_tooltip", "default_ptz_mode", "show_nvr_ip",
        "hwm_update_freq", "hwm_temperature_format", "font", "auto_tolive"};
    const ProductVersion::retval older[] = {V(2, 0, 0), V(2, 0, 1), V(2, 0, 2), V(2, 0, 3), V(2, 0, 4), V(2, 3, 0),
                                            V(2, 3, 1), V(2, 3, 2), V(2, 4, 1), V(2, 4, 2)};
    for (const auto& version : older) {
        std::string db = Path("vms_" + Join({version}) + ".db");
        {
            // Made by an earlier release whose head was this version.
            VmsConfigHandler old(version);
            ASSERT_TRUE(old.create_db(db));
            ASSERT_TRUE(old.init(db)) << Join({version});
        }
        {
            CppSQLite3DB c;
            c.Open(db);
            // A row from before the upgrade, with nothing but its id set, shows whether the
            // upgrade gives existing rows the default values queried below.
            c.ExecuteUpdate("INSERT INTO Tbl_VmsProfile (gruop_id) VALUES ('g')");
        }
        VmsConfigHandler current(V(2, 4, 3));
        ASSERT_TRUE(current.init(db)) << Join({version});
        // Closes the handler's connection before the file is examined through others.
        current.close();
        EXPECT_EQ(VersionRow(db), "2.4.3") << Join({version});
        EXPECT_EQ(Columns(db, "Tbl_VmsProfile"), fullProfile) << Join({version});
        EXPECT_EQ(Columns(db, "Tbl_WinKeyLockSettings").back(), "lock_windows");
        EXPECT_EQ(Columns(db, "Tbl_LocalAuthSettings").size(), 7u);
        EXPECT_EQ(Columns(db, "Tbl_DarthSidious").size(), 7u);
        CppSQLite3DB c;
        c.Open(db);
        CppSQLite3Query q = c.ExecuteQuery("SELECT show_translucent_window, show_nvr_ip, hwm_update_freq, font, "
                                           "auto_tolive FROM Tbl_VmsProfile");
        ASSERT_FALSE(q.AtEnd());
        EXPECT_STREQ(q.TextColumn(0), "Y");
        EXPECT_STREQ(q.TextColumn(1), "true");
        EXPECT_EQ(q.IntColumn(2), 3);
        EXPECT_STREQ(q.TextColumn(3), "Arial Unicode MS");
        EXPECT_STREQ(q.TextColumn(4), "900");
    }
}

TEST_F(ConfigHandlerTest, RefusedVersionsLeaveTheFileUntouched)
{
    const char* refused[][3] = {{"2", "0", "5"}, {"2", "4", "4"}, {"2", "1", "0"}, {"3", "0", "0"}, {"101", "0", "0"}};
    for (const auto& r : refused) {
        std::string db = Path("refused.db");
        // All rounds share one file name, so the store of the previous round is removed first.
        std::filesystem::remove(db);
        VmsConfigHandler(V(2, 0, 0)).create_db(db);
        {
            CppSQLite3DB c;
            c.Open(db);
            // Major and minor are bound as integers, the revision as text.
            c.ExecuteUpdate("UPDATE tbl_version SET major = ?, minor = ?, revision = ?",
                            {std::stoi(r[0]), std::stoi(r[1]), std::string(r[2])});
        }
        std::string before = VersionRow(db);
        VmsConfigHandler h(V(2, 4, 3));
        EXPECT_FALSE(h.init(db)) << before;
        EXPECT_EQ(VersionRow(db), before);
        // Eleven columns are the table as 2.0.0 creates it, so no upgrade step has touched it.
        EXPECT_EQ(Columns(db, "Tbl_VmsProfile").size(), 11u);
    }
}

TEST_F(ConfigHandlerTest, AFailedHopLeavesTheStoreAsItWasAndOpensNextTime)
{
    std::string db = Path("hop.db");
    StepHandler(V(2, 0, 0)).create_db(db);
    {
        // The first statement succeeds and the second fails on a table that does not exist, which
        // leaves a half-done hop to be rolled back. The hops to 2.0.1 and 2.0.2 were completed
        // before it.
        StepHandler broken(V(2, 0, 4), {"ALTER TABLE t ADD b TEXT;", "ALTER TABLE missing ADD c TEXT;"});
        EXPECT_FALSE(broken.init(db));
    }
    EXPECT_EQ(VersionRow(db), "2.0.2") << "the hops before the failing one stay done";
    EXPECT_EQ(Columns(db, "t"), std::vector<std::string>{"a"}) << "no part of the failed hop stays";

    // Resumes at 2.0.2 and runs the step again. Had column b survived the failure, adding it a
    // second time would fail here.
    StepHandler fixed(V(2, 0, 4), {"ALTER TABLE t ADD b TEXT;"});
    EXPECT_TRUE(fixed.init(db));
    fixed.close();
    EXPECT_EQ(VersionRow(db), "2.0.4");
    EXPECT_EQ(Columns(db, "t"), (std::vector<std::string>{"a", "b"}));
}

TEST_F(ConfigHandlerTest, InitPreconditions)
{
    StepHandler h(V(2, 0, 3));
    // SQLite creates a file when it opens a missing one by default; init must refuse instead and
    // leave nothing behind, as the next line checks.
    EXPECT_FALSE(h.init(Path("missing.db")));
    EXPECT_FALSE(std::filesystem::exists(Path("missing.db")));
    EXPECT_THROW(h.check(), CallingSequenceException);

    h.create_db(Path("a.db"));
    EXPECT_TRUE(h.init(Path("a.db")));
    EXPECT_FALSE(h.init(Path("a.db"))) << "once only";
    EXPECT_FALSE(h.init_readonly(Path("a.db")));

    {
        CppSQLite3DB c;
        c.Open(Path("plain.db"));
        c.ExecuteUpdate("CREATE TABLE x (y TEXT);");
    }
    // A fresh handler, because one that has been initialised accepts no further init of either
    // kind.
    StepHandler reader(V(2, 0, 3));
    EXPECT_TRUE(reader.init_readonly(Path("plain.db"))) << "no version table needed";
    EXPECT_THROW(reader.db().ExecuteUpdate("INSERT INTO x VALUES ('z');"), CppSQLite3Exception)
        << "a store opened read-only refuses changes";
}

} // namespace
} // namespace wq

#include <chrono>
#include <future>
#include <mutex>
#include <thread>

#include "TarselCommon/tests/VmsStore.h"
#include "testing/support/WriterLatch.h"
#include "platform/secrets/SecretProtector.h"
#include "xutil/tests/LogCapture.h"

namespace wq {
namespace {

using VmsConfigHandlerTest = testing::VmsStore;

CMsgVmsMonitor Monitor(int id, const std::string& app)
{
    CMsgVmsMonitor m;
    m.physical_monitor_id = id;
    m.application = app;
    return m;
}

CMsgVmsVantorInfo Recorder(int id)
{
    CMsgVmsVantorInfo r;
    r.vantor_id = id;
    r.vantor_name = "rec";
    r.domain_name = "10.0.0." + std::to_string(id);
    r.wqmb_port = 8000;
    r.select_as_connect = "Y";
    r.tree_index = id;
    r.heart_beat_time_out = 30;
    return r;
}

CMsgVmsVantorChMapping Mapping(int recorder, uint32_t channel)
{
    CMsgVmsVantorChMapping m;
    m.ch_id = MakeChannel(channel, 0);
    m.vantor_id = recorder;
    m.seq_id = int(channel);
    return m;
}

CMsgVmsMapTree MapRow(int map, int user)
{
    CMsgVmsMapTree m;
    m.map_id = map;
    m.user_id = user;
    m.map_name = "map";
    m.map_file_path = "/maps/m";
    m.auto_fit = "Y";
    m.parent_map_id = 0;
    return m;
}

CMsgVmsPatternDisplayOption Option(const std::string& name, int user, int b = 255)
{
    CMsgVmsPatternDisplayOption o;
    o.set_option_name(name);
    o.set_user_id(user);
    o.set_visible(1);
    o.set_r(0);
    o.set_g(0);
    o.set_b(b);
    return o;
}

CMsgVmsSpoolerClip Clip(int user, const std::string& file, const std::string& domain = "nvr")
{
    CMsgVmsSpoolerClip c;
    c.user_id = user;
    c.file_name = file;
    c.type = c.snapshot_file = c.extension_name = c.channel = c.down_load_file = "x";
    c.doman_name = domain;
    c.progress = 0.0;
    c.size = 1;
    c.wqsp_port = c.start_time = c.end_time = c.last_packet_time = 1;
    return c;
}

CMsgVmsStorage Storage(int size)
{
    CMsgVmsStorage s;
    s.size_g = size;
    s.amf_num = s.cmf_num = s.avaf_num = s.avaf_size = 1;
    return s;
}

TEST_F(VmsConfigHandlerTest, ANewStoreHasTheSchemaColumnByColumn)
{
    // name type [default] per column, "*" marking the key columns.
    struct Case {
        const char* table;
        const char* columns;
    } cases[] = {
        {"tbl_version", "major INTEGER*, minor INTEGER*, revision TEXT*"},
        {"Tbl_UserAccount", "user_name TEXT*, user_id INTEGER"},
        {"Tbl_Monitor", "physical_monitor_id INTEGER*, application TEXT"},
        {"Tbl_VantorInfo", "vantor_id INTEGER*, vantor_name TEXT, domain_name TEXT, wqmb_port INTEGER, named_pipe TEXT, "
                           "select_as_connect TEXT, tree_index INTEGER, heart_beat_time_out INTEGER"},
        {"Tbl_VantorChMapping", "ch_id INTEGER*, vantor_id INTEGER*, seq_id TEXT"},
        {"Tbl_PelionProfile", "enable_bg_log TEXT*, bg_log_size INTEGER*"},
        {"Tbl_VmsProfile", "gruop_id TEXT, language_id INTEGER, tour_period INTEGER, snapshot_format TEXT, "
                           "export_clip_format TEXT, viewer_mode TEXT, show_pattern_speed_slow_down_dlg TEXT, "
                           "show_keyboard_camera_id TEXT, show_all_error TEXT, show_storage_config TEXT, "
                           "export_clip_with_event_log TEXT, show_translucent_window TEXT ='Y', show_tooltip TEXT ='Y', "
                           "default_ptz_mode TEXT ='N', show_nvr_ip TEXT ='true', hwm_update_freq INTEGER =3, "
                           "hwm_temperature_format INTEGER =0, font TEXT ='Arial Unicode MS', auto_tolive TEXT ='900'"},
        {"Tbl_AlarmProfile", "enable_popup TEXT, mute_alarm_sound TEXT, notification TEXT, alarm_sound_play TEXT, "
                             "enable_alarm_sound TEXT, alarm_sound_path TEXT, pre_clip_mfobj_alarm_search INTEGER, "
                             "post_clip_mfobj_alarm_search INTEGER"},
        {"Tbl_SpoolerSnapShot", "user_id *, file_name *, type TEXT, progress REAL, snapshot_file TEXT, "
                                "extension_name TEXT, size INTEGER"},
        {"Tbl_SpoolerClip", "user_id INTEGER*, file_name TEXT*, type TEXT, progress REAL, snapshot_file TEXT, "
                            "extension_name TEXT, size Int64, doman_name TEXT, wqsp_port INTEGER, channel TEXT, "
                            "start_time INTEGER, end_time INTEGER, last_packet_time INTEGER, down_load_file TEXT"},
        {"Tbl_MapTree", "map_id INTEGER*, user_id INTEGER*, map_name TEXT, map_file_path TEXT, auto_fit TEXT, "
                        "parent_map_id INTEGER"},
        {"Tbl_Storage", "size_g INTEGER, amf_num INTEGER, cmf_num INTEGER, avaf_num INTEGER, avaf_size INTEGER"},
        {"Tbl_PatternDisplayOption", "option_name TEXT*, user_id INTEGER*, visible INTEGER, r INTEGER, g INTEGER, "
                                     "b INTEGER, format TEXT"},
        {"Tbl_TourList", "user_id INTEGER*, application TEXT*, tour_list_idx INTEGER*, tour_list_id INTEGER"},
        {"Tbl_Pattern", "pattern_id INTEGER, tour_list_id INTEGER*, pattern_name TEXT*, pattern_layout TEXT, "
                        "pattern_speed INTEGER, duration INTEGER, pattern_order INTEGER"},
        {"Tbl_ViewerDisplayOption", "pattern_id *, viewer_index *, full_filled INTEGER, show_roi INTEGER"},
        {"Tbl_Map", "pattern_id *, viewer_index *, url TEXT"},
        {"Tbl_VideoStream", "pattern_id *, viewer_index *, dns TEXT, port INTEGER, channel TEXT"},
        {"Tbl_Roi", "roi_index INTEGER*, pattern_id INTEGER*, source_viewer_index INTEGER*, target_viewer_index INTEGER, "
                    "type INTEGER, lens INTEGER, left REAL, top REAL, right REAL, bottom REAL"},
        {"Tbl_LocalAuthSettings", "auto_sign_in_username TEXT, auto_sign_in_password TEXT, enable_minimize TEXT, "
                                  "enable_restore TEXT, check_close TEXT, check_config TEXT, close_key TEXT"},
        {"Tbl_WinKeyLockSettings", "hide_taskbar TEXT, disable_alt_tab TEXT, disable_taskmanager TEXT, "
                                   "disable_ctrl_alt_del TEXT, disable_win_keys TEXT, lock_windows TEXT ='false'"},
        {"Tbl_DarthSidious", "viewer_speed_bound INTEGER =16, cpu_upper_bound INTEGER =97, "
                             "cpu_last_period_upper_bound INTEGER =5, cpu_disconnect_bound INTEGER =30, "
                             "memory_upper_bound INTEGER =85, memory_last_period_upper_bound INTEGER =5, "
                             "memory_burst_bound INTEGER =90"},
    };
    EXPECT_EQ(m_db.ExecuteScalar("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'"), int(std::size(cases)));
    for (const Case& c : cases) {
        std::string columns;
        for (CppSQLite3Query q = m_db.ExecuteQuery(("PRAGMA table_info(" + std::string(c.table) + ")").c_str());
             !q.AtEnd(); q.Step()) {
            columns += columns.empty() ? "" : ", ";
            columns += std::string(q.TextColumn(1)) + " " + q.TextColumn(2);
            if (q.ColumnType(4) != 5)
                columns += std::string(" =") + q.TextColumn(4);
            if (q.IntColumn(5) > 0)
                columns += "*";
        }
        EXPECT_EQ(columns, c.columns) << c.table;
    }
    EXPECT_EQ(Text("SELECT major || '.' || minor || '.' || revision FROM tbl_version"), "2.4.3");
    // Ids are unique across users and lists.
    m_db.ExecuteUpdate("INSERT INTO Tbl_TourList VALUES (1, 'a', 0, 7)");
    EXPECT_THROW(m_db.ExecuteUpdate("INSERT INTO Tbl_TourList VALUES (2, 'b', 0, 7)"), CppSQLite3Exception);
}

TEST_F(VmsConfigHandlerTest, OperationsNeedAnInitialisedHandler)
{
    VmsConfigHandler fresh(MakeProductVersion(2, 4, 3));
    CMsgVmsUserAccount account;
    std::vector<CMsgVmsMonitor> monitors;
    EXPECT_THROW(fresh.queryUserAccount(account, "a"), CallingSequenceException);
    EXPECT_THROW(fresh.queryMonitorAppList(monitors), CallingSequenceException);
    EXPECT_THROW(fresh.clearnupAndInsertMonitorAppTable(monitors), CallingSequenceException);
    EXPECT_THROW(fresh.queryOrAddUserAccount(account, "a"), CallingSequenceException);
    EXPECT_EQ(m_handler->queryUserAccount(account, "a"), 0);
}

TEST_F(VmsConfigHandlerTest, ListQueriesAppend)
{
    m_handler->addMonitorApp(Monitor(0, "pelion"));
    m_handler->addMonitorApp(Monitor(1, "alarm"));
    std::vector<CMsgVmsMonitor> monitors;
    EXPECT_EQ(m_handler->queryMonitorAppList(monitors), 2);
    EXPECT_EQ(m_handler->queryMonitorAppList(monitors), 4) << "the vector's size";

    m_handler->addMapTree(MapRow(1, 5));
    m_handler->addMapTree(MapRow(2, 5));
    m_handler->addMapTree(MapRow(1, 6));
    std::vector<CMsgVmsMapTree> maps;
    EXPECT_EQ(m_handler->queryMapTreeByUserID(maps, 5), 2);
    EXPECT_EQ(m_handler->queryMapTreeByUserID(maps, 5), 2) << "the rows read";
    EXPECT_EQ(maps.size(), 4u);

    // A map is named by its user too.
    EXPECT_EQ(m_handler->removeMapTree(1, 6), 1);
    CMsgVmsMapTree read;
    EXPECT_EQ(m_handler->queryMapTree(read, 1, 5), 1);
    EXPECT_EQ(read.user_id, 5);

    CMsgVmsDarthSidious bounds;
    EXPECT_EQ(m_handler->queryDarthSidious(bounds), 0);
    bounds.viewer_speed_bound = 16;
    EXPECT_EQ(m_handler->addDarthSidious(bounds), 1);
    bounds.viewer_speed_bound = 20;
    EXPECT_EQ(m_handler->addDarthSidious(bounds), 1);
    EXPECT_EQ(m_handler->queryDarthSidious(bounds), 1);
    EXPECT_EQ(bounds.viewer_speed_bound, 16);
}

TEST_F(VmsConfigHandlerTest, SignInSecretsTravelInClearAndRestProtected)
{
    CMsgVmsLocalAuthSettings s;
    s.auto_sign_in_username = "operator";
    s.auto_sign_in_password = "secret pw";
    s.close_key = "ck";
    EXPECT_EQ(m_handler->updateLocalAuthSettings(s), 1) << "inserted into the empty table";
    EXPECT_EQ(m_handler->updateLocalAuthSettings(s), 1) << "updated";
    EXPECT_EQ(Count("Tbl_LocalAuthSettings"), 1);
    EXPECT_TRUE(secrets::SecretProtector::IsProtected(Text("SELECT auto_sign_in_password FROM Tbl_LocalAuthSettings")));
    CMsgVmsLocalAuthSettings read;
    EXPECT_EQ(m_handler->queryLocalAuthSettings(read), 1);
    EXPECT_EQ(read.auto_sign_in_password, "secret pw");
    EXPECT_EQ(read.close_key, "ck");

    // A database written by an older release holds the password in clear: the first read
    // hands it out and leaves it protected on disk.
    m_db.ExecuteUpdate("UPDATE Tbl_LocalAuthSettings SET auto_sign_in_password = 'legacy pw', close_key = 'old'");
    EXPECT_EQ(m_handler->queryLocalAuthSettings(read), 1);
    EXPECT_EQ(read.auto_sign_in_password, "legacy pw");
    EXPECT_EQ(read.close_key, "old");
    EXPECT_TRUE(secrets::SecretProtector::IsProtected(Text("SELECT auto_sign_in_password FROM Tbl_LocalAuthSettings")));
    EXPECT_TRUE(secrets::SecretProtector::IsProtected(Text("SELECT close_key FROM Tbl_LocalAuthSettings")));
    EXPECT_EQ(m_handler->queryLocalAuthSettings(read), 1);
    EXPECT_EQ(read.auto_sign_in_password, "legacy pw");

    CMsgVmsWinKeyLockSettings lock;
    lock.disable_alt_tab = "true";
    EXPECT_EQ(m_handler->updateWinKeyLcokSettings(lock), 1);
    lock.disable_alt_tab = "false";
    EXPECT_EQ(m_handler->updateWinKeyLcokSettings(lock), 1);
    EXPECT_EQ(Count("Tbl_WinKeyLockSettings"), 1);
}

TEST_F(VmsConfigHandlerTest, NewUsersGetTheNextFreeIdOnce)
{
    CMsgVmsUserAccount account;
    EXPECT_EQ(m_handler->queryOrAddUserAccount(account, "alice"), 1);
    EXPECT_EQ(account.user_id, 1);
    EXPECT_EQ(m_handler->queryOrAddUserAccount(account, "bob"), 1);
    EXPECT_EQ(account.user_id, 2);
    EXPECT_EQ(m_handler->queryOrAddUserAccount(account, "alice"), 1);
    EXPECT_EQ(account.user_id, 1) << "found, not added again";

    // Two handlers (as two processes would) numbering names at the same time.
    VmsConfigHandler other(MakeProductVersion(2, 4, 3));
    ASSERT_TRUE(other.init(m_path));
    auto addNames = [](VmsConfigHandler& h, const std::string& prefix) {
        CMsgVmsUserAccount a;
        for (int i = 0; i < 10; ++i)
            h.queryOrAddUserAccount(a, prefix + std::to_string(i));
    };
    std::thread first([&] { addNames(*m_handler, "p"); });
    std::thread second([&] { addNames(other, "q"); });
    first.join();
    second.join();
    EXPECT_EQ(Count("Tbl_UserAccount"), 22);
    EXPECT_EQ(m_db.ExecuteScalar("SELECT COUNT(DISTINCT user_id) FROM Tbl_UserAccount"), 22);
    EXPECT_EQ(m_handler->queryMaxUserID(), 22);
}

// Each save replaces its rows, or, when one record is refused, logs, rolls back and returns -1
// leaving the tables exactly as they were.
TEST_F(VmsConfigHandlerTest, BulkSavesReplaceAllOrNothing)
{
    CMsgVmsVmsProfile incompleteProfile;
    incompleteProfile.gruop_id = "g";
    CMsgVmsAlarmProfile incompleteAlarm;
    CMsgVmsPelionProfile pelion;
    pelion.enable_bg_log = "Y";
    pelion.bg_log_size = 10;
    CMsgVmsPelionProfile incompletePelion;
    CMsgVmsMonitor unnamed = Monitor(3, "");
    CMsgVmsMapTree orphan = MapRow(3, 1);
    orphan.parent_map_id = -1;
    CMsgVmsVantorChMapping nullChannel = Mapping(1, 0);

    struct Case {
        const char* what;
        std::function<void()> seed;
        std::function<int()> good;
        std::function<int()> bad;
        const char* table;
        const char* failureLine;
    } cases[] = {
        {"storage", [&] { m_handler->addStorage(Storage(1)); },
         [&] { return m_handler->clearnupAndInsertStorageTable(Storage(2)); },
         [&] { return m_handler->clearnupAndInsertStorageTable(CMsgVmsStorage()); }, "Tbl_Storage",
         "add storage to db failed"},
        {"vms profile", [] {}, [&] { return 1; },
         [&] { return m_handler->clearnupAndInsertVmsProfileTable(incompleteProfile); }, "Tbl_VmsProfile",
         "add vms profile to db failed"},
        {"alarm profile", [] {}, [&] { return 1; },
         [&] { return m_handler->clearnupAndInsertAlarmProfileTable(incompleteAlarm); }, "Tbl_AlarmProfile",
         "add alarm profile to db failed"},
        {"pelion profile", [] {}, [&] { return m_handler->clearnupAndInsertPELIONProfileTable(pelion); },
         [&] { return m_handler->clearnupAndInsertPELIONProfileTable(incompletePelion); }, "Tbl_PelionProfile",
         "add pelion profile to db failed"},
        {"monitors", [&] { m_handler->addMonitorApp(Monitor(9, "old")); },
         [&] { return m_handler->clearnupAndInsertMonitorAppTable({Monitor(0, "pelion"), Monitor(1, "alarm")}); },
         [&] { return m_handler->clearnupAndInsertMonitorAppTable({Monitor(2, "a"), unnamed}); }, "Tbl_Monitor",
         "add monitor application list to db failed"},
        {"recorders", [] {},
         [&] { return m_handler->clearnupAndInsertVantorInfoTable({Recorder(1), Recorder(2)}, {Mapping(1, 1)}); },
         [&] { return m_handler->clearnupAndInsertVantorInfoTable({Recorder(3)}, {Mapping(3, 1), nullChannel}); },
         "Tbl_VantorChMapping", "add vantor channel mapping failed"},
        {"map tree", [&] { m_handler->addMapTree(MapRow(1, 2)); },
         [&] { return m_handler->clearnupAndInsertMapTreeTable(1, {MapRow(1, 1), MapRow(2, 1)}); },
         [&] { return m_handler->clearnupAndInsertMapTreeTable(1, {MapRow(5, 1), orphan}); }, "Tbl_MapTree",
         "add map tree list to db failed"},
        {"spooler", [] {}, [&] { return m_handler->clearnupAndInsertSpoolerTable(1, {}, {Clip(1, "a")}); },
         [&] { return m_handler->clearnupAndInsertSpoolerTable(1, {}, {Clip(1, "b"), Clip(1, "c", "")}); },
         "Tbl_SpoolerClip", "add clip list to db failed"},
        {"pattern options", [&] { m_handler->addPatternDisplayOption(Option("other", 2)); },
         [&] { return m_handler->savePatternSettings({Option("grid", 1), Option("title", 1)}, 1); },
         [&] { return m_handler->savePatternSettings({Option("new", 1), Option("blue-less", 1, -1)}, 1); },
         "Tbl_PatternDisplayOption", "insert pattern display option failed"},
    };
    for (const Case& c : cases) {
        c.seed();
        ASSERT_EQ(c.good(), 1) << c.what;
        std::string before = Rows(c.table);
        int rows = Count(c.table);
        testing::LogCapture log("wq.vantor.config.manager");
        EXPECT_EQ(c.bad(), -1) << c.what;
        EXPECT_EQ(Count(c.table), rows) << c.what;
        EXPECT_EQ(Rows(c.table), before) << c.what;
        ASSERT_FALSE(log.records().empty()) << c.what;
        EXPECT_NE(log.records().back().message.find(c.failureLine), std::string::npos) << log.records().back().message;
    }
    EXPECT_EQ(Count("Tbl_VantorInfo"), 2);
    EXPECT_EQ(Count("Tbl_Monitor"), 2) << "the old monitor row was replaced";
    EXPECT_EQ(m_db.ExecuteScalar("SELECT COUNT(*) FROM Tbl_MapTree WHERE user_id = 2"), 1) << "another user's map stays";
    EXPECT_EQ(m_db.ExecuteScalar("SELECT COUNT(*) FROM Tbl_PatternDisplayOption WHERE user_id = 2"), 1);

    EXPECT_EQ(m_handler->clearnupAndInsertVantorInfoTable({}, {}), 1);
    EXPECT_EQ(Count("Tbl_VantorInfo") + Count("Tbl_VantorChMapping"), 0);
    EXPECT_EQ(m_handler->removeSpoolerRecordByUserID(77), 1);
    EXPECT_EQ(m_handler->removeMapTreeRecordByUserID(1), 1);
    EXPECT_EQ(m_db.ExecuteScalar("SELECT COUNT(*) FROM Tbl_MapTree WHERE user_id = 1"), 0);
}

TEST_F(VmsConfigHandlerTest, ADatabaseErrorRollsBackAndPassesOn)
{
    m_handler->clearnupAndInsertMonitorAppTable({Monitor(0, "pelion")});
    EXPECT_THROW(m_handler->clearnupAndInsertMonitorAppTable({Monitor(1, "a"), Monitor(1, "b")}), CppSQLite3Exception);
    std::vector<CMsgVmsMonitor> monitors;
    EXPECT_EQ(m_handler->queryMonitorAppList(monitors), 1);
    EXPECT_EQ(monitors.at(0).application, "pelion");
    EXPECT_EQ(m_handler->clearnupAndInsertMonitorAppTable({Monitor(2, "next")}), 1) << "no transaction left open";
}

class TourListSave : public VmsConfigHandlerTest {
protected:
    struct Layout {
        CMsgVmsTourList tour;
        std::vector<CMsgVmsPattern> patterns;
        std::vector<CMsgVmsViewerDisplayOption> options;
        std::vector<CMsgVmsVideoStream> streams;
        std::vector<CMsgVmsMap> maps;
        std::vector<CMsgVmsRoi> rois;
    };

    /** A tour list of user 1 with two patterns, each with one row in every per-viewer table. */
    static Layout Make(int tourListId, int firstPatternId)
    {
        Layout l;
        l.tour.user_id = 1;
        l.tour.application = "pelion";
        l.tour.tour_list_idx = 0;
        l.tour.tour_list_id = tourListId;
        for (int id = firstPatternId; id < firstPatternId + 2; ++id) {
            CMsgVmsPattern p;
            p.pattern_id = id;
            p.tour_list_id = tourListId;
            p.pattern_name = "p" + std::to_string(id);
            p.pattern_layout = "2x2";
            p.pattern_speed = p.duration = p.pattern_order = 1;
            l.patterns.push_back(p);
            CMsgVmsViewerDisplayOption o;
            o.pattern_id = id;
            o.viewer_index = 0;
            o.full_filled = o.show_roi = 1;
            l.options.push_back(o);
            CMsgVmsVideoStream s;
            s.pattern_id = id;
            s.viewer_index = 0;
            s.dns = "nvr";
            s.port = 80;
            s.channel = "1:0";
            l.streams.push_back(s);
            CMsgVmsMap m;
            m.pattern_id = id;
            m.viewer_index = 1;
            m.url = "http://map";
            l.maps.push_back(m);
            CMsgVmsRoi r;
            r.roi_index = 0;
            r.pattern_id = id;
            r.source_viewer_index = 0;
            r.target_viewer_index = 1;
            r.type = r.lens = 0;
            r.left = r.top = 0.0;
            r.right = r.bottom = 1.0;
            l.rois.push_back(r);
        }
        return l;
    }

    int Save(const Layout& l)
    {
        return m_handler->saveTourList(l.tour, l.patterns, l.options, l.streams, l.maps, l.rois);
    }

    std::string Snapshot()
    {
        std::string all;
        for (const char* t : {"Tbl_TourList", "Tbl_Pattern", "Tbl_ViewerDisplayOption", "Tbl_VideoStream", "Tbl_Map",
                              "Tbl_Roi"})
            all += Text(std::string("SELECT group_concat(pattern_id_or, ',') FROM (SELECT ")
                        + (std::string(t) == "Tbl_TourList" ? "tour_list_id" : "pattern_id") + " AS pattern_id_or FROM "
                        + t + " ORDER BY 1)")
                + ";";
        return all;
    }
};

TEST_F(TourListSave, ASecondSaveReplacesTheListAndEveryRowOfItsPatterns)
{
    ASSERT_EQ(Save(Make(10, 100)), 1);
    EXPECT_EQ(Snapshot(), "10;100,101;100,101;100,101;100,101;100,101;");

    ASSERT_EQ(Save(Make(11, 200)), 1);
    EXPECT_EQ(Snapshot(), "11;200,201;200,201;200,201;200,201;200,201;");
    CMsgVmsTourList stored;
    EXPECT_EQ(m_handler->queryTourList(stored, 1, "pelion", 0), 1);
    EXPECT_EQ(stored.tour_list_id, 11);
    std::vector<CMsgVmsPattern> patterns;
    EXPECT_EQ(m_handler->queryPattern(patterns, 11), 2);

    // A refused region in the middle of a save leaves the stored list whole.
    Layout broken = Make(12, 300);
    broken.rois[1].lens = -1;
    testing::LogCapture log("wq.vantor.config.manager");
    EXPECT_EQ(Save(broken), -1);
    EXPECT_EQ(Snapshot(), "11;200,201;200,201;200,201;200,201;200,201;");
    ASSERT_FALSE(log.records().empty());
    EXPECT_EQ(log.records().back().message.find("insert roi failed, ret_value: [0]") != std::string::npos, true)
        << log.records().back().message;

    // A list of another user keeps its own rows.
    Layout otherUser = Make(20, 400);
    otherUser.tour.user_id = 2;
    ASSERT_EQ(Save(otherUser), 1);
    ASSERT_EQ(Save(Make(13, 500)), 1);
    EXPECT_EQ(Snapshot(), "13,20;400,401,500,501;400,401,500,501;400,401,500,501;400,401,500,501;400,401,500,501;");
}

TEST_F(TourListSave, NewNumbersAreTakenAboveEveryNumberInUse)
{
    // Another user's list holds the numbers 20, 400 and 401.
    Layout otherUser = Make(20, 400);
    otherUser.tour.user_id = 2;
    ASSERT_EQ(Save(otherUser), 1);

    auto saveNumbered = [this](Layout l) {
        l.tour.tour_list_id = 0;
        for (size_t i = 0; i < l.patterns.size(); ++i) {
            const int relative = int(i + 1);
            l.options[i].pattern_id = l.streams[i].pattern_id = l.maps[i].pattern_id = relative;
            l.rois[i].pattern_id = relative;
            l.patterns[i].pattern_id = relative;
        }
        return m_handler->saveTourListWithNewIds(l.tour, l.patterns, l.options, l.streams, l.maps, l.rois);
    };
    ASSERT_EQ(saveNumbered(Make(0, 0)), 1);
    EXPECT_EQ(Snapshot(), "20,402;400,401,403,404;400,401,403,404;400,401,403,404;400,401,403,404;400,401,403,404;");
    // A second save replaces the list under new, higher numbers; the key of the list stays.
    ASSERT_EQ(saveNumbered(Make(0, 0)), 1);
    EXPECT_EQ(Snapshot(), "20,405;400,401,406,407;400,401,406,407;400,401,406,407;400,401,406,407;400,401,406,407;");
    CMsgVmsTourList stored;
    EXPECT_EQ(m_handler->queryTourList(stored, 1, "pelion", 0), 1);
    EXPECT_EQ(stored.tour_list_id, 405);
}

} // namespace
} // namespace wq

namespace wq {
namespace {

/** The handler's writer with a write it holds until the test lets it go. */
class HandlerWrites : public testing::VmsStore {
protected:
    void TearDown() override
    {
        Release();
        VmsStore::TearDown();
    }
    /** Holds the writer until Release: what is queued next waits behind it. */
    void Hold() { m_latch = std::make_unique<test::WriterLatch>(*m_handler); }
    void Release()
    {
        if (m_latch)
            m_latch->Open();
    }
    /** A write that adds the monitor row `id` and notes that it ran. */
    ConfigHandler::Write AddMonitor(int id, const std::string& app)
    {
        return [this, id, app] {
            std::lock_guard<std::mutex> guard(m_lock);
            m_ran.push_back(app);
            return m_handler->addMonitorApp(Monitor(id, app));
        };
    }
    std::vector<std::string> Ran()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_ran;
    }

    std::unique_ptr<test::WriterLatch> m_latch;
    std::mutex m_lock;
    std::vector<std::string> m_ran;
};

TEST_F(HandlerWrites, WritesOfAKeyReplaceEachOtherAndAReadComesAfterWhatWasQueued)
{
    Hold();
    m_handler->postWrite("monitor", AddMonitor(1, "first"));
    m_handler->postWrite("monitor", AddMonitor(1, "second"));
    m_handler->postWrite("other", AddMonitor(2, "other"));
    EXPECT_TRUE(Ran().empty()) << "nothing but the held write runs yet";
    Release();
    // The read waits for the writes queued before it, in the order their keys first waited.
    std::vector<CMsgVmsMonitor> monitors;
    EXPECT_EQ(m_handler->queryMonitorAppList(monitors), 2);
    EXPECT_EQ(Ran(), (std::vector<std::string>{"second", "other"}));
}

TEST_F(HandlerWrites, AReadOfSomeRowsWaitsOnlyForTheWritesOfThoseRows)
{
    Hold();
    m_handler->postWrite("mine:1", AddMonitor(1, "mine"));
    m_handler->postWrite("other", AddMonitor(2, "other"));
    std::vector<CMsgVmsMonitor> monitors;
    {
        // Nothing of its rows waits: the read goes on while the writer is held.
        const ConfigHandler::ReadsOf rows({"unrelated", "min:"});
        EXPECT_EQ(m_handler->queryMonitorAppList(monitors), 0);
    }
    EXPECT_TRUE(Ran().empty());
    // Its own rows' write waits behind the held one: the read waits for it, whenever the writer
    // is let go.
    std::thread releaser([this] { Release(); });
    {
        const ConfigHandler::ReadsOf rows({"unrelated", "mine:"});
        monitors.clear();
        EXPECT_GE(m_handler->queryMonitorAppList(monitors), 1);
    }
    releaser.join();
    AwaitWrites(); // "other" may still be under way: its write uses the handler
    ASSERT_FALSE(monitors.empty());
    EXPECT_EQ(monitors[0].application, "mine");
}

TEST_F(HandlerWrites, AReplacedWritesCallerHearsOfTheWriteThatTookItsPlaceWhenItAsks)
{
    struct Case {
        const char* what;
        ConfigHandler::Replaced replaced;
        bool newerTells;
        std::vector<std::string> told;
    };
    const Case cases[] = {
        {"the newer one tells the same", ConfigHandler::Replaced::kForgotten, true, {"newer -1"}},
        {"each caller waits for its word", ConfigHandler::Replaced::kToldToo, true, {"newer -1", "older -1"}},
        {"the newer one asks nothing", ConfigHandler::Replaced::kForgotten, false, {"older -1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::promise<void> release;
        std::shared_future<void> released = release.get_future().share();
        m_handler->postWrite("held", [released] {
            released.wait();
            return 1;
        });
        std::mutex lock;
        std::vector<std::string> told;
        auto teller = [&](const char* who) {
            return [&, who](int result) {
                std::lock_guard<std::mutex> guard(lock);
                told.push_back(std::string(who) + " " + std::to_string(result));
            };
        };
        m_handler->postWrite("refused", [] { return -1; }, teller("older"));
        m_handler->postWrite("refused", [] { return -1; },
                             c.newerTells ? ConfigHandler::WriteDone(teller("newer")) : ConfigHandler::WriteDone(),
                             c.replaced);
        release.set_value();
        ASSERT_TRUE(m_handler->waitForWrites(std::chrono::seconds(60)));
        std::lock_guard<std::mutex> guard(lock);
        EXPECT_EQ(told, c.told);
    }
}

/** A handler whose lock the test can take, as a long write takes it. */
struct ExposedHandler final : VmsConfigHandler {
    ExposedHandler() : VmsConfigHandler(MakeProductVersion(2, 4, 3)) {}
    std::recursive_timed_mutex& Lock() { return m_mutex; }
};

TEST_F(HandlerWrites, AnOperationGivesUpOnAWriteThatHoldsTheStorePastTheBoundAndTheCloseWritesWhatWaits)
{
    ExposedHandler handler;
    ASSERT_TRUE(handler.init(m_path));
    handler.setOperationWaitBound(std::chrono::milliseconds(50));
    // A write that holds the handler's lock (a store another program locks, a disk that does
    // not answer): another thread's operation waits its bound for the writes, then for the
    // lock, and gives up.
    std::promise<void> locked, release;
    handler.postWrite("long", [&] {
        std::unique_lock<std::recursive_timed_mutex> hold(handler.Lock());
        locked.set_value();
        release.get_future().wait();
        return 1;
    });
    locked.get_future().wait();
    std::vector<CMsgVmsMonitor> monitors;
    EXPECT_EQ(handler.queryMonitorAppList(monitors), kHandlerLockFailed);
    // Queued behind it, and the store closes: the close lets the long one finish and writes
    // what waits.
    handler.postWrite("monitor", [&] { return handler.addMonitorApp(Monitor(3, "kept")); });
    std::thread closing([&] { handler.close(); });
    release.set_value();
    closing.join();
    EXPECT_EQ(m_db.ExecuteScalar("SELECT COUNT(*) FROM Tbl_Monitor WHERE application = 'kept'"), 1);
}

} // namespace
} // namespace wq

#include <functional>

#include "TarselCommon/config/tables/AccountTables.h"
#include "TarselCommon/config/tables/PatternTables.h"
#include "TarselCommon/config/tables/ProfileTables.h"
#include "TarselCommon/config/tables/RecorderTables.h"
#include "TarselCommon/config/tables/SpoolerTables.h"
#include "TarselCommon/config/tables/ViewerTables.h"
#include "TarselCommon/config/tables/WorkstationTables.h"
#include "TarselCommon/tests/VmsStore.h"

namespace wq {
namespace {

using SettingsTablesTest = testing::VmsStore;

CMsgVmsVantorInfo Recorder(int id, const std::string& domain)
{
    CMsgVmsVantorInfo r;
    r.vantor_id = id;
    r.vantor_name = "rec " + std::to_string(id);
    r.domain_name = domain;
    r.wqmb_port = 8000 + id;
    r.select_as_connect = "Y";
    r.tree_index = id;
    r.heart_beat_time_out = 30;
    return r;
}

CMsgVmsPattern Pattern(int id, int tour, const std::string& name)
{
    CMsgVmsPattern p;
    p.pattern_id = id;
    p.tour_list_id = tour;
    p.pattern_name = name;
    p.pattern_layout = "2x2";
    p.pattern_speed = 1;
    p.duration = 10;
    p.pattern_order = id;
    return p;
}

CMsgVmsSpoolerClip Clip(int user, const std::string& file, int64_t size)
{
    CMsgVmsSpoolerClip c;
    c.user_id = user;
    c.file_name = file;
    c.type = "avi";
    c.progress = 0.5;
    c.snapshot_file = "s.jpg";
    c.extension_name = ".avi";
    c.size = size;
    c.doman_name = "nvr-1";
    c.wqsp_port = 554;
    c.channel = "3:0";
    c.start_time = 100;
    c.end_time = 200;
    c.last_packet_time = 150;
    c.down_load_file = "d.avi";
    return c;
}

CMsgVmsRoi Roi(int index, int pattern, int source)
{
    CMsgVmsRoi r;
    r.roi_index = index;
    r.pattern_id = pattern;
    r.source_viewer_index = source;
    r.target_viewer_index = 2;
    r.type = 1;
    r.lens = 0;
    r.left = 0.0;
    r.top = 0.25;
    r.right = 0.5;
    r.bottom = 0.75;
    return r;
}

CMsgVmsMapTree MapRow(int map, int user, const std::string& name)
{
    CMsgVmsMapTree m;
    m.map_id = map;
    m.user_id = user;
    m.map_name = name;
    m.map_file_path = "/maps/" + name;
    m.auto_fit = "Y";
    m.parent_map_id = 0;
    return m;
}

std::string Dumped(const std::function<void()>& dump)
{
    ::testing::internal::CaptureStdout();
    dump();
    return ::testing::internal::GetCapturedStdout();
}

TEST_F(SettingsTablesTest, RecordsStartUnsetAndMergeOnlySetFields)
{
    EXPECT_EQ(CMsgVmsMapTree::null.map_id, -1);
    EXPECT_EQ(CMsgVmsRoi::null.left, -1.0);
    EXPECT_EQ(CMsgVmsSpoolerClip::null.size, -1);
    EXPECT_EQ(CMsgVmsVantorChMapping::null.ch_id, Channel::retval{});
    EXPECT_EQ(CMsgVmsVmsProfile::null.auto_tolive, -1);
    EXPECT_EQ(CMsgVmsDarthSidious::null.cpu_upper_bound, 0) << "the thresholds start at 0";

    CMsgVmsPattern p = Pattern(1, 1, "a");
    CMsgVmsPattern change;
    change.duration = 99;
    EXPECT_EQ(p.copyModifiedMembers(change), 1);
    EXPECT_EQ(p.duration, 99);
    EXPECT_EQ(p.pattern_name, "a");
    CMsgVmsPattern before = p;
    p.copyModifiedMembers(CMsgVmsPattern::null);
    EXPECT_EQ(p.pattern_layout, before.pattern_layout);

    CMsgVmsSpoolerClip clip = Clip(1, "f", 10);
    CMsgVmsSpoolerClip zero;
    zero.set_size(0);
    clip.copyModifiedMembers(zero);
    EXPECT_EQ(clip.get_size(), 0) << "0 is a set value";

    // The recorder record takes numbers only, never texts.
    CMsgVmsVantorInfo rec = Recorder(1, "a");
    CMsgVmsVantorInfo renamed;
    renamed.vantor_name = "new";
    renamed.tree_index = 9;
    rec.copyModifiedMembers(renamed);
    EXPECT_EQ(rec.vantor_name, "rec 1");
    EXPECT_EQ(rec.wqmb_port, 8001);
    EXPECT_EQ(rec.tree_index, 9);

    CMsgVmsVantorChMapping m;
    CMsgVmsVantorChMapping other;
    other.ch_id = MakeChannel(0, 1);
    m.copyModifiedMembers(other);
    EXPECT_EQ(m.ch_id, MakeChannel(0, 1)) << "0:1 is not the null channel";
}

TEST_F(SettingsTablesTest, DumpWritesOneLinePerRecord)
{
    CMsgVmsVersion v;
    v.major = 2;
    v.minor = 4;
    v.revision = "3";
    CMsgVmsUserAccount a;
    a.user_id = 7;
    a.user_name = "op";
    CMsgVmsTourList t;
    t.user_id = 1;
    t.application = "pelion";
    t.tour_list_idx = 0;
    t.tour_list_id = 5;
    CMsgVmsVantorChMapping m;
    m.ch_id = MakeChannel(12, 1);
    m.vantor_id = 2;
    m.seq_id = 3;
    CMsgVmsWinKeyLockSettings w;
    w.hide_taskbar = "true";
    w.lock_windows = "false";
    struct Case {
        std::function<void()> dump;
        std::string line;
    } cases[] = {
        {[&] { v.dump(); }, "major: 2, minor: 4, revision: 3\n"},
        {[&] { a.dump(); }, "user_id: 7, user_name: op\n"},
        {[&] { t.dump(); }, "tour_list_id: 5, user_id: 1, application: pelion, tour_list_idx: 0\n"},
        {[&] { m.dump(); }, "ch_id: 12:1, vantor_id: 2, seq_id: 3\n"},
        {[&] { Clip(1, "f", 3000000000LL).dump(); },
         "user_id: 1, file_name: f, type: avi, progress: 0.500000, snapshot_file: s.jpg, extension_name: .avi, "
         "size: 3000000000, doman_name: nvr-1, wqsp_port: 554, channel: 3:0, start_time: 100, end_time: 200, "
         "last_packet_time: 150, down_load_file: d.avi\n"},
        {[&] { Roi(1, 2, 3).dump(); },
         "roi_index: 1, pattern_id: 2, source_viewer_index: 3, target_viewer_index: 2, type: 1, lens: 0, "
         "left: 0.000000, top: 0.250000, right: 0.500000, bottom: 0.750000\n"},
        {[&] { w.dump(); },
         "hide_taskbar: true, disable_alt_tab: , disable_taskmanager: , disable_ctrl_alt_del: , disable_win_keys: , "
         "lock_windows: false\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Dumped(c.dump), c.line);
}

// The family's rules, shown on tables of every shape: keyed by text, by number, by channel,
// and single-row.
TEST_F(SettingsTablesTest, MissingRowsNullColumnsAndEmptyChangesLeaveThingsAlone)
{
    CVmsTbl_VantorInfo infos(m_db);
    CVmsTbl_VmsProfile profiles(m_db);
    CVmsTbl_VantorChMapping mappings(m_db);
    int port = 42;
    EXPECT_EQ(infos.get_wqmb_port(port, "nowhere"), 0);
    EXPECT_EQ(port, 42);
    int language = 42;
    EXPECT_EQ(profiles.get_language_id(language), 0);
    EXPECT_EQ(language, 42);
    EXPECT_EQ(profiles.set_language_id(3), 0);
    CMsgVmsVantorInfo kept = Recorder(9, "kept");
    EXPECT_EQ(infos.select_vantorinfo(kept, "nowhere"), 0);
    EXPECT_EQ(kept.vantor_name, "rec 9");

    // A present row with NULL columns reads 0 and "" (not -1), and the call returns 1.
    m_db.ExecuteUpdate("INSERT INTO tbl_vantorinfo (vantor_id, domain_name) VALUES (1, 'nulls')");
    EXPECT_EQ(infos.get_wqmb_port(port, "nulls"), 1);
    EXPECT_EQ(port, 0);
    CMsgVmsVantorInfo read;
    EXPECT_EQ(infos.select_vantorinfo(read, "nulls"), 1);
    EXPECT_EQ(read.tree_index, 0);
    EXPECT_EQ(read.vantor_name, "");

    EXPECT_EQ(infos.update_vantorinfo(CMsgVmsVantorInfo::null, "nulls"), 0) << "nothing set, nothing run";
    EXPECT_EQ(mappings.update_vantorchmapping(CMsgVmsVantorChMapping::null, MakeChannel(1, 0), 1), 0);
    EXPECT_EQ(profiles.update_vmsprofile(CMsgVmsVmsProfile::null), 0);

    // Only the set fields are written; the WHERE uses the call's key, and a set key moves the row.
    CMsgVmsVantorInfo change;
    change.wqmb_port = 9000;
    change.domain_name = "moved";
    EXPECT_EQ(infos.update_vantorinfo(change, "nulls"), 1);
    EXPECT_EQ(infos.get_wqmb_port(port, "moved"), 1);
    EXPECT_EQ(port, 9000);
    EXPECT_EQ(infos.get_vantor_id(port, "moved"), 1);
    EXPECT_EQ(port, 1);
}

TEST_F(SettingsTablesTest, InsertRefusesUnsetRequiredFields)
{
    auto noPipe = Recorder(1, "a");
    auto noConnect = Recorder(2, "b");
    noConnect.select_as_connect.clear();
    auto noFont = CMsgVmsVmsProfile();
    noFont.gruop_id = "g";
    noFont.language_id = noFont.tour_period = noFont.auto_tolive = noFont.hwm_update_freq =
        noFont.hwm_temperature_format = 1;
    noFont.snapshot_format = noFont.export_clip_format = noFont.viewer_mode = noFont.show_pattern_speed_slow_down_dlg =
        noFont.show_keyboard_camera_id = noFont.show_nvr_ip = noFont.show_all_error = noFont.show_storage_config =
            noFont.export_clip_with_event_log = noFont.show_translucent_window = noFont.show_tooltip =
                noFont.default_ptz_mode = "Y";
    auto withFont = noFont;
    withFont.font = "Sans";
    CMsgVmsVantorChMapping nullChannel;
    nullChannel.vantor_id = 1;
    nullChannel.seq_id = 1;
    auto topMapWithoutParent = MapRow(1, 1, "m");
    topMapWithoutParent.parent_map_id = -1;
    CMsgVmsTourList neverIndexed;
    neverIndexed.user_id = 1;
    neverIndexed.application = "pelion";
    neverIndexed.tour_list_id = 1;
    CMsgVmsPatternDisplayOption noFormat;
    noFormat.set_option_name("grid");
    noFormat.set_user_id(1);
    noFormat.set_visible(1);
    noFormat.set_r(0);
    noFormat.set_g(0);
    noFormat.set_b(255);
    auto noBlue = noFormat;
    noBlue.set_b(-1);
    CMsgVmsVideoStream noChannel;
    noChannel.pattern_id = 1;
    noChannel.viewer_index = 0;
    noChannel.dns = "nvr";
    noChannel.port = 80;
    auto roiLeftUnset = Roi(1, 1, 0);
    roiLeftUnset.left = -1.0;
    auto clipNoDomain = Clip(1, "f", 1);
    clipNoDomain.doman_name.clear();

    struct Case {
        const char* what;
        std::function<int()> insert;
        const char* table;
        int result;
    } cases[] = {
        {"recorder without pipe", [&] { return CVmsTbl_VantorInfo(m_db).insert_vantorinfo(noPipe); }, "tbl_vantorinfo", 1},
        {"recorder without connect switch", [&] { return CVmsTbl_VantorInfo(m_db).insert_vantorinfo(noConnect); },
         "tbl_vantorinfo", 0},
        {"profile without font", [&] { return CVmsTbl_VmsProfile(m_db).insert_vmsprofile(noFont); }, "tbl_vmsprofile", 0},
        {"profile with font", [&] { return CVmsTbl_VmsProfile(m_db).insert_vmsprofile(withFont); }, "tbl_vmsprofile", 1},
        {"null channel", [&] { return CVmsTbl_VantorChMapping(m_db).insert_vantorchmapping(nullChannel); },
         "tbl_vantorchmapping", 0},
        {"map without parent", [&] { return CVmsTbl_MapTree(m_db).insert_maptree(topMapWithoutParent); }, "tbl_maptree", 0},
        {"tour list without index", [&] { return CVmsTbl_TourList(m_db).insert_tourlist(neverIndexed); }, "tbl_tourlist", 0},
        {"option without blue",
         [&] { return CVmsTbl_PatternDisplayOption(m_db).insert_patterndisplayoption(noBlue); },
         "tbl_patterndisplayoption", 0},
        {"option without format",
         [&] { return CVmsTbl_PatternDisplayOption(m_db).insert_patterndisplayoption(noFormat); },
         "tbl_patterndisplayoption", 1},
        {"stream without channel", [&] { return CVmsTbl_VideoStream(m_db).insert_videostream(noChannel); },
         "tbl_videostream", 0},
        {"region with left -1.0", [&] { return CVmsTbl_Roi(m_db).insert_roi(roiLeftUnset); }, "tbl_roi", 0},
        {"region with left 0.0", [&] { return CVmsTbl_Roi(m_db).insert_roi(Roi(1, 1, 0)); }, "tbl_roi", 1},
        {"clip without domain", [&] { return CVmsTbl_SpoolerClip(m_db).insert_spoolerclip(clipNoDomain); },
         "tbl_spoolerclip", 0},
        {"thresholds of zeros",
         [&] { return CVmsTbl_DarthSidious(m_db).insert_darthsidious(CMsgVmsDarthSidious()); }, "Tbl_DarthSidious", 1},
        {"empty lock-down row",
         [&] { return CVmsTbl_WinKeyLockSettings(m_db).insert_winkeylocksettings(CMsgVmsWinKeyLockSettings()); },
         "Tbl_WinKeyLockSettings", 1},
    };
    for (const Case& c : cases) {
        int before = Count(c.table);
        EXPECT_EQ(c.insert(), c.result) << c.what;
        EXPECT_EQ(Count(c.table), before + c.result) << c.what;
    }
    EXPECT_EQ(Text("SELECT format FROM tbl_patterndisplayoption"), "") << "empty text, not NULL";
    EXPECT_EQ(Text("SELECT typeof(format) FROM tbl_patterndisplayoption"), "text");
    CMsgVmsDarthSidious zeros;
    zeros.memory_burst_bound = 5;
    EXPECT_EQ(CVmsTbl_DarthSidious(m_db).select_darthsidious(zeros), 1);
    EXPECT_EQ(zeros.memory_burst_bound, 0);
}

TEST_F(SettingsTablesTest, ListReadsAppendAndCountAsTheirTableSays)
{
    CVmsTbl_VantorInfo infos(m_db);
    std::vector<CMsgVmsVantorInfo> list{Recorder(90, "x"), Recorder(91, "y")};
    EXPECT_EQ(infos.select_vantorinfo_list(list), 0) << "empty table, even with records in the vector";
    for (int i = 1; i <= 3; ++i)
        infos.insert_vantorinfo(Recorder(i, "r" + std::to_string(i)));
    EXPECT_EQ(infos.select_vantorinfo_list(list), 5) << "the vector's size";
    EXPECT_EQ(list[2].domain_name, "r1");

    CVmsTbl_Pattern patterns(m_db);
    std::vector<CMsgVmsPattern> found{Pattern(99, 9, "old")};
    EXPECT_EQ(patterns.select_pattern_by_tour_list_id(found, 1), 0);
    EXPECT_EQ(found.size(), 1u);
    for (int i = 1; i <= 3; ++i)
        patterns.insert_pattern(Pattern(i, 1, "p" + std::to_string(i)));
    EXPECT_EQ(patterns.select_pattern_by_tour_list_id(found, 1), 3) << "the rows read";
    EXPECT_EQ(found.size(), 4u);

    CVmsTbl_Monitor monitors(m_db);
    CMsgVmsMonitor m;
    m.physical_monitor_id = 0;
    m.application = "pelion";
    monitors.insert_monitor(m);
    m.physical_monitor_id = 1;
    monitors.insert_monitor(m);
    std::vector<CMsgVmsMonitor> ms;
    EXPECT_EQ(monitors.select_monitor_list(ms), 2);
    EXPECT_EQ(monitors.select_monitor_list(ms), 4);

    CVmsTbl_Roi rois(m_db);
    rois.insert_roi(Roi(1, 7, 0));
    rois.insert_roi(Roi(2, 7, 0));
    rois.insert_roi(Roi(1, 8, 0));
    std::vector<CMsgVmsRoi> rs{Roi(5, 5, 5)};
    EXPECT_EQ(rois.select_roi_by_pattern_id(rs, 7), 2);

    // The version row of a new file reads back from its text revision.
    std::vector<CMsgVmsVersion> versions;
    EXPECT_EQ(CVmsTbl_Version(m_db).select_version_by_revision(versions, "3"), 1);
    EXPECT_EQ(versions.at(0).major, 2);
    EXPECT_EQ(versions.at(0).minor, 4);
}

TEST_F(SettingsTablesTest, TextsAndChannelsAreBoundNeverPasted)
{
    const std::string tricky = "it's, a AND b' OR '1'='1";
    CVmsTbl_VantorInfo infos(m_db);
    infos.insert_vantorinfo(Recorder(1, tricky));
    infos.insert_vantorinfo(Recorder(2, "other"));
    int id = 0;
    EXPECT_EQ(infos.get_vantor_id(id, tricky), 1);
    EXPECT_EQ(id, 1);

    CVmsTbl_Pattern patterns(m_db);
    patterns.insert_pattern(Pattern(1, 1, tricky));
    patterns.insert_pattern(Pattern(2, 1, "plain"));
    CMsgVmsPattern layout;
    layout.pattern_layout = "1x1 'big'";
    EXPECT_EQ(patterns.update_pattern(layout, 1, tricky), 1);
    std::string text;
    EXPECT_EQ(patterns.get_pattern_layout(text, 1, tricky), 1);
    EXPECT_EQ(text, "1x1 'big'");
    EXPECT_EQ(patterns.get_pattern_layout(text, 1, "plain"), 1);
    EXPECT_EQ(text, "2x2") << "only the named row changed";
    EXPECT_THROW(patterns.set_pattern_name("plain", 1, tricky), CppSQLite3Exception) << "names are unique per list";
    EXPECT_EQ(patterns.delete_pattern(1, tricky), 1);
    EXPECT_EQ(Count("tbl_pattern"), 1);

    // Channel keys compare as their "number:sub" text.
    CVmsTbl_VantorChMapping mappings(m_db);
    CMsgVmsVantorChMapping m;
    m.ch_id = MakeChannel(7, 0);
    m.vantor_id = 2;
    m.seq_id = 4;
    EXPECT_EQ(mappings.insert_vantorchmapping(m), 1);
    EXPECT_EQ(Text("SELECT ch_id FROM tbl_vantorchmapping"), "7:0");
    int seq = -5;
    EXPECT_EQ(mappings.get_seq_id(seq, MakeChannel(7, 1), 2), 0);
    EXPECT_EQ(mappings.get_seq_id(seq, MakeChannel(7, 0), 2), 1);
    EXPECT_EQ(seq, 4);
    std::vector<CMsgVmsVantorChMapping> read;
    EXPECT_EQ(mappings.select_vantorchmapping_list_by_vantor_id(read, 2), 1);
    EXPECT_EQ(read.at(0).ch_id, MakeChannel(7, 0));
    EXPECT_EQ(read.at(0).seq_id, 4);
}

TEST_F(SettingsTablesTest, AccountsAreFoundByTheirExactName)
{
    CVmsTbl_UserAccount accounts(m_db);
    EXPECT_EQ(accounts.max_user_id(), 0);
    CMsgVmsUserAccount a;
    a.user_name = "Alice";
    a.user_id = 1;
    accounts.insert_useraccount(a);
    a.user_name = "bob";
    a.user_id = 3;
    accounts.insert_useraccount(a);
    EXPECT_EQ(accounts.max_user_id(), 3);
    CMsgVmsUserAccount read;
    EXPECT_EQ(accounts.select_useraccount(read, "alice"), 0);
    EXPECT_EQ(accounts.select_useraccount(read, "Alice"), 1);
    EXPECT_EQ(read.user_id, 1);
    CMsgVmsUserAccount rename;
    rename.user_name = "Alicia";
    EXPECT_EQ(accounts.update_useraccount(rename, "Alice"), 1);
    std::string name;
    EXPECT_EQ(accounts.get_user_name(name, 1), 1);
    EXPECT_EQ(name, "Alicia");
    EXPECT_THROW(accounts.insert_useraccount(a), CppSQLite3Exception) << "a name is a key";
}

TEST_F(SettingsTablesTest, MapTreeRowsAreNamedByUserAndMap)
{
    // Every user numbers maps from 1: the same map number belongs to several users.
    CVmsTbl_MapTree maps(m_db);
    maps.insert_maptree(MapRow(1, 10, "ten-one"));
    maps.insert_maptree(MapRow(2, 10, "ten-two"));
    maps.insert_maptree(MapRow(1, 20, "twenty-one"));
    EXPECT_THROW(maps.insert_maptree(MapRow(1, 20, "again")), CppSQLite3Exception);

    std::string name;
    EXPECT_EQ(maps.get_map_name(name, 1, 20), 1);
    EXPECT_EQ(name, "twenty-one");
    CMsgVmsMapTree read;
    EXPECT_EQ(maps.select_maptree(read, 1, 20), 1);
    EXPECT_EQ(read.map_name, "twenty-one");
    EXPECT_EQ(maps.set_auto_fit("N", 1, 20), 1);
    CMsgVmsMapTree change;
    change.map_name = "renamed";
    EXPECT_EQ(maps.update_maptree(change, 1, 10), 1);
    EXPECT_EQ(maps.delete_maptree(1, 20), 1);

    std::vector<CMsgVmsMapTree> tenth;
    EXPECT_EQ(maps.select_maptree_list_by_user_id(tenth, 10), 2);
    EXPECT_EQ(tenth.at(0).map_name, "renamed");
    EXPECT_EQ(tenth.at(0).auto_fit, "Y") << "the other user's change did not reach this row";
    EXPECT_EQ(Count("tbl_maptree"), 2);
}

TEST_F(SettingsTablesTest, SizesKeepAll64Bits)
{
    const int64_t big = 3000000000LL;
    CVmsTbl_SpoolerClip clips(m_db);
    EXPECT_EQ(clips.insert_spoolerclip(Clip(1, "a", big)), 1);
    EXPECT_EQ(clips.insert_spoolerclip(Clip(1, "b", 5)), 1);
    CMsgVmsSpoolerClip read;
    EXPECT_EQ(clips.select_spoolerclip(read, 1, "a"), 1);
    EXPECT_EQ(read.size, big);
    std::vector<CMsgVmsSpoolerClip> all;
    EXPECT_EQ(clips.select_spoolerclip_by_user_id(all, 1), 2);
    int64_t size = 0;
    EXPECT_EQ(clips.get_size(size, 1, "a"), 1);
    EXPECT_EQ(size, big);
    EXPECT_EQ(clips.set_size(2 * big, 1, "b"), 1);
    EXPECT_EQ(clips.get_size(size, 1, "b"), 1);
    EXPECT_EQ(size, 2 * big);

    CMsgVmsSpoolerClip lastPacket;
    lastPacket.last_packet_time = 175;
    EXPECT_EQ(clips.update_spoolerclip(lastPacket, 1, "a"), 1);
    EXPECT_EQ(clips.select_spoolerclip(read, 1, "a"), 1);
    EXPECT_EQ(read.last_packet_time, 175);
    EXPECT_EQ(read.end_time, 200);

    // Snapshot sizes are read back as written, not cut to 32 bits.
    CMsgVmsSpoolerSnapShot snap;
    snap.user_id = 1;
    snap.file_name = "s";
    snap.type = "jpg";
    snap.progress = 1.0;
    snap.snapshot_file = "s.jpg";
    snap.extension_name = ".jpg";
    snap.size = big;
    CVmsTbl_SpoolerSnapShot snaps(m_db);
    EXPECT_EQ(snaps.insert_spoolersnapshot(snap), 1);
    CMsgVmsSpoolerSnapShot snapRead;
    EXPECT_EQ(snaps.select_spoolersnapshot(snapRead, 1, "s"), 1);
    EXPECT_EQ(snapRead.size, big);
    std::vector<CMsgVmsSpoolerSnapShot> snapList;
    snaps.select_spoolersnapshot_by_file_name(snapList, "s");
    EXPECT_EQ(snapList.at(0).size, big);
    EXPECT_EQ(snaps.get_size(size, 1, "s"), 1);
    EXPECT_EQ(size, big);

    EXPECT_EQ(clips.delete_spoolerclip_by_user_id(1), 2);
}

TEST_F(SettingsTablesTest, RegionEdgesAreRealsWithMinusOneUnset)
{
    CVmsTbl_Roi rois(m_db);
    rois.insert_roi(Roi(1, 1, 0));
    CMsgVmsRoi change;
    change.left = -1.0;
    change.right = 0.0;
    EXPECT_EQ(rois.update_roi(change, 1, 1, 0), 1);
    double edge = 9;
    rois.get_left(edge, 1, 1, 0);
    EXPECT_EQ(edge, 0.0);
    rois.get_right(edge, 1, 1, 0);
    EXPECT_EQ(edge, 0.0);
    rois.get_top(edge, 1, 1, 0);
    EXPECT_EQ(edge, 0.25);
    m_db.ExecuteUpdate("UPDATE tbl_roi SET left = NULL");
    edge = 9;
    EXPECT_EQ(rois.get_left(edge, 1, 1, 0), 1);
    EXPECT_EQ(edge, 0.0);
    EXPECT_EQ(rois.get_left(edge, 2, 1, 0), 0);
}

TEST_F(SettingsTablesTest, SingleRowTablesActOnEveryRow)
{
    CMsgVmsAlarmProfile alarm;
    alarm.enable_popup = "Y";
    alarm.mute_alarm_sound = alarm.notification = alarm.alarm_sound_play = alarm.enable_alarm_sound = "N";
    alarm.alarm_sound_path = "/snd/a.wav";
    alarm.pre_clip_mfobj_alarm_search = 5;
    alarm.post_clip_mfobj_alarm_search = 10;
    CVmsTbl_AlarmProfile alarms(m_db);
    alarms.insert_alarmprofile(alarm);
    alarm.alarm_sound_path = "/snd/b.wav";
    alarms.insert_alarmprofile(alarm);
    EXPECT_EQ(alarms.set_enable_popup("N"), 2);
    CMsgVmsAlarmProfile read;
    EXPECT_EQ(alarms.select_alarmprofile(read), 1);
    EXPECT_EQ(read.enable_popup, "N");
    EXPECT_EQ(read.post_clip_mfobj_alarm_search, 10);

    CVmsTbl_PelionProfile pelion(m_db);
    CMsgVmsPelionProfile p;
    p.enable_bg_log = "Y";
    p.bg_log_size = 10;
    pelion.insert_pelionprofile(p);
    CMsgVmsPelionProfile size;
    size.bg_log_size = 20;
    EXPECT_EQ(pelion.update_pelionprofile(size), 1);
    EXPECT_EQ(pelion.select_pelionprofile(p), 1);
    EXPECT_EQ(p.enable_bg_log, "Y");
    EXPECT_EQ(p.bg_log_size, 20);

    // A row that received the upgrade columns from their defaults.
    m_db.ExecuteUpdate("INSERT INTO Tbl_VmsProfile (gruop_id) VALUES ('g')");
    CMsgVmsVmsProfile vms;
    EXPECT_EQ(CVmsTbl_VmsProfile(m_db).select_vmsprofile(vms), 1);
    EXPECT_EQ(vms.auto_tolive, 900);
    EXPECT_EQ(vms.font, "Arial Unicode MS");
    EXPECT_EQ(vms.hwm_update_freq, 3);
    EXPECT_EQ(vms.show_nvr_ip, "true");

    CVmsTbl_WinKeyLockSettings locks(m_db);
    CMsgVmsWinKeyLockSettings lock;
    lock.hide_taskbar = "true";
    EXPECT_EQ(locks.update_winkeylocksettings(lock), 0) << "empty table";
    EXPECT_EQ(locks.insert_winkeylocksettings(lock), 1);
    lock.hide_taskbar = "false";
    EXPECT_EQ(locks.update_winkeylocksettings(lock), 1);
    EXPECT_EQ(Text("SELECT lock_windows FROM Tbl_WinKeyLockSettings"), "")
        << "every column is written, empty ones too, not left at its default";
}

TEST_F(SettingsTablesTest, DatabaseErrorsCarryTheTableOperationsPosition)
{
    m_db.ExecuteUpdate("DROP TABLE tbl_map");
    try {
        CMsgVmsMap map;
        CVmsTbl_Map(m_db).select_map(map, 1, 1);
        FAIL() << "no exception";
    } catch (const CppSQLite3Exception& e) {
        auto where = e.GetLocations();
        ASSERT_GE(where.size(), 2u);
        EXPECT_NE(where.back().first.find("TableFamily"), std::string::npos) << where.back().first;
    }
    CppSQLite3DB closed;
    std::string out;
    EXPECT_THROW(CVmsTbl_Map(closed).get_url(out, 1, 1), CppSQLite3Exception);
}

} // namespace
} // namespace wq

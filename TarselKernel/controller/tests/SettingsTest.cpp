// Client settings and configured recorders through a temporary settings store: defaults of a
// fresh store, round trips, the save throttle, the protected sign-in password, the conversion of
// the old settings file, and product information.

#include "TarselKernel/controller/tests/ControllerTestSupport.h"

#include <fstream>

#include "TarselCommon/config/ConfigManager.h"
#include "TarselCommon/config/VmsConfigHandler.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/elements/CEleTarsel.h"
#include "TarselKernel/elements/CEleWrapper.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "TarselKernel/units/BkLogger.h"
#include "sqlite/CppSQLite3.h"

namespace wq::test {
namespace {

// Loads and saves the client's settings through a real store file and checks them from two sides:
// through the controller's getters and through SQL on the file itself. Replacing the controller
// with MakeController and calling LoadDb again stands for a restart, so values seen afterwards
// come from the store and not from memory. Saves are handed to a writer that works in the
// background, which is why the SQL helpers wait for it before they open the file. Other tests lock
// the store, make it refuse inserts or move the clock to see when a save is written, postponed or
// repeated.
class SettingsTest : public ControllerTest {
protected:
    std::string Column(const std::string& sql)
    {
        AwaitStoreWrites();
        CppSQLite3DB db;
        db.Open(StoreFile().string());
        CppSQLite3Query q = db.ExecuteQuery(sql.c_str());
        return q.AtEnd() ? "<none>" : q.TextColumn(0, "<null>");
    }
    void Sql(const std::string& sql)
    {
        // Earlier saves must be finished first, or one of them could overwrite the change made
        // here.
        AwaitStoreWrites();
        CppSQLite3DB db;
        db.Open(StoreFile().string());
        db.ExecuteUpdate(sql.c_str());
    }
    CString General(const WCHAR* key) { return Value(controller->GetPelionConfig()->general, key); }
    CString Alarm(const WCHAR* key) { return Value(controller->GetPelionConfig()->alarm, key); }
    static CString Value(const CMapStringToString& map, const WCHAR* key)
    {
        CString value;
        // Lookup leaves the value untouched when the key is absent, so a missing key and an empty
        // setting both read as empty.
        map.Lookup(key, value);
        return value;
    }
    // The stream is a temporary, so the file is complete and closed when the statement ends. An
    // existing file of that name is replaced.
    void Write(const std::string& file, const std::string& text) { std::ofstream((ConfigFolder() / file).string()) << text; }
    // The heartbeat timer also writes the saves that were postponed, which is what the tests here
    // use it for.
    void Timer() { SendMessageW(controller->GetSafeHwnd(), WM_TIMER, TarselBackground::kHeartbeatTimer, 0); }
};

TEST_F(SettingsTest, AFreshStoreGivesTheDefaultsAndTheLocalRecorder)
{
    controller->LoadDb();
    ASSERT_EQ(controller->GetVantorUnitCount(), 1);
    const CVantorUnit* unit = controller->GetVantorUnit(0);
    EXPECT_EQ(unit->m_name, u"Orvalis");
    EXPECT_EQ(unit->m_address, u"127.0.0.1");
    EXPECT_EQ(unit->m_port, 60003);
    EXPECT_TRUE(unit->m_simulatorName.IsEmpty()); //< the default row's "N" names no pipe
    EXPECT_EQ(unit->m_heartbeatTimeout, 180);
    EXPECT_NE(TarselBackground::SystemNode(*unit), nullptr); //< its trees are built
    EXPECT_EQ(controller->GetPelionConfig()->languageId, u"4");
    EXPECT_EQ(General(u"tourperiod"), u"5");
    EXPECT_EQ(General(u"autotolive"), u"900");
    EXPECT_EQ(General(u"snapshotformat"), u"jpg");
    EXPECT_EQ(General(u"clipformat"), u"ava");
    EXPECT_EQ(General(u"viewmode"), u"original");
    EXPECT_EQ(General(u"show_ip"), u"true");
    EXPECT_TRUE(controller->IsAlarmPopup());
    EXPECT_FALSE(controller->IsAlarmMute());
    EXPECT_FALSE(controller->IsAlarmNotification());
    EXPECT_EQ(Alarm(u"soundplay"), u"once");
    EXPECT_EQ(Alarm(u"enablesound"), u"false");
    EXPECT_EQ(controller->GetVideoSearchClipPreTime(), 10);
    EXPECT_EQ(controller->GetVideoSearchClipPostTime(), 10);
    EXPECT_FALSE(controller->GetBkLogSettings().logEnabled);
    EXPECT_EQ(controller->GetBkLogSettings().logSizeMega, 30);
    EXPECT_EQ(controller->GetWqnpGroup(), u"239.1.1.1");
    EXPECT_EQ(controller->GetStorageCreationParameters().at(0).sizeLimit, 500);
    // The monitor row is written, but read only at the next start.
    EXPECT_EQ(Column("SELECT application FROM tbl_monitor"), "pelion");
    EXPECT_EQ(controller->GetPelionConfig()->monitor.GetCount(), 0);
    // This edition has no station of its own; the next test shows the edition that has one.
    EXPECT_EQ(controller->GetEleTarsel(), nullptr);
    EXPECT_NE(controller->GetMapWrapper(), nullptr);
}

TEST_F(SettingsTest, TheWorkstationEditionHasNoDefaultRecorderButAStation)
{
    UseProduct("Marden");
    MakeController();
    controller->LoadDb();
    EXPECT_EQ(controller->GetVantorUnitCount(), 0);
    ASSERT_NE(controller->GetEleTarsel(), nullptr);
    // The station is reached in three ways, directly, through its wrapper and by its GUID, and all
    // must lead to the same element.
    EXPECT_EQ(controller->GetEleTarselWrapper()->GetElementBaseGuid(), controller->GetEleTarsel()->GetGuid());
    EXPECT_EQ(controller->GetElementBase(controller->GetEleTarsel()->GetGuid()), controller->GetEleTarsel());
}

TEST_F(SettingsTest, SettingsRoundTripThroughTheStoreInOneSave)
{
    UseProduct("Marden");
    MakeController();
    controller->LoadDb();
    controller->AddNvr(u"10.0.0.1", 61003, true, 0, 300);
    controller->AddNvr(u"10.0.0.2", 62003, false, 1, 0);
    ConfigPelion& config = *controller->GetPelionConfig();
    // An empty font is not kept: both the store and the next load give "Arial Unicode MS" instead.
    config.general.SetAt(u"font", u"");
    config.general.SetAt(u"snapshotformat", u"bmp");
    config.general.SetAt(u"show_ip", u"false");
    // The accented letters here and in the password show that text outside ASCII comes back
    // unchanged from the store.
    config.general.SetAt(u"auto_sign_in_username", u"opérateur");
    config.general.SetAt(u"auto_sign_in_password", u"pa55 wörd");
    config.general.SetAt(u"lock_windows", u"true");
    config.monitor.RemoveAll();
    config.monitor.SetAt(u"monitor1", u"lumoview");
    config.monitor.SetAt(u"monitor5", u"beyond");
    // With two monitors reported, the entry for monitor5 is left out of the save, so the table
    // ends with one row, that of monitor1. The source must be set before the save that asks it.
    controller->SetMonitorCountSource([] { return 2; });
    controller->EnableAlarmMute(true);
    ASSERT_TRUE(controller->SavePELIONConfigToDB(true));

    EXPECT_EQ(Column("SELECT font FROM tbl_vmsprofile"), "Arial Unicode MS");
    EXPECT_EQ(Column("SELECT COUNT(*) FROM tbl_monitor"), "1");
    EXPECT_EQ(Column("SELECT physical_monitor_id FROM tbl_monitor"), "1");
    const std::string stored = Column("SELECT auto_sign_in_password FROM tbl_localauthsettings");
    // Searching backwards from position 0 can match only at the start, so this tests for the
    // prefix and not for its presence somewhere in the text.
    EXPECT_EQ(stored.rfind("wqdp1:", 0), 0u) << "stored in clear: " << stored;

    MakeController();
    controller->LoadDb();
    ASSERT_EQ(controller->GetVantorUnitCount(), 2);
    EXPECT_EQ(controller->GetVantorUnit(1)->m_port, 62003);
    EXPECT_FALSE(controller->GetVantorUnit(1)->m_connect);
    EXPECT_EQ(controller->GetVantorUnit(0)->m_heartbeatTimeout, 300);
    EXPECT_EQ(General(u"snapshotformat"), u"bmp");
    EXPECT_EQ(General(u"show_ip"), u"false");
    EXPECT_EQ(General(u"font"), u"Arial Unicode MS");
    EXPECT_EQ(General(u"auto_sign_in_username"), u"opérateur");
    EXPECT_EQ(General(u"auto_sign_in_password"), u"pa55 wörd");
    EXPECT_EQ(General(u"lock_windows"), u"true");
    EXPECT_TRUE(controller->IsAlarmMute());
    EXPECT_EQ(Value(controller->GetPelionConfig()->monitor, u"monitor1"), u"lumoview");
}

TEST_F(SettingsTest, AClearPasswordOfAnEarlierVersionLoadsAndIsProtectedAfterwards)
{
    controller->LoadDb();
    // The row is replaced by one whose password lacks the prefix. Removing the old row first
    // leaves the inserted one as the only row to load.
    Sql("DELETE FROM tbl_localauthsettings");
    Sql("INSERT INTO tbl_localauthsettings (auto_sign_in_username, auto_sign_in_password, enable_minimize, "
        "enable_restore, check_close, check_config, close_key) VALUES ('admin', 'old-pass', 'true', 'true', '', '', '')");
    MakeController();
    controller->LoadDb();
    EXPECT_EQ(General(u"auto_sign_in_password"), u"old-pass");
    ASSERT_TRUE(controller->SavePELIONConfigToDB(true));
    // Loading accepts the clear text as it is; the next save is what turns it into the prefixed
    // form.
    EXPECT_EQ(Column("SELECT auto_sign_in_password FROM tbl_localauthsettings").rfind("wqdp1:", 0), 0u);
}

TEST_F(SettingsTest, UnforcedSavesWithinThirtySecondsWaitForTheTimerOrTheEnd)
{
    controller->LoadDb();
    // The forced save starts the thirty seconds that the following steps measure.
    ASSERT_TRUE(controller->SavePELIONConfigToDB(true));
    controller->SetShowPatternSpeedSlowDownDlg(false, true); //< skipped: saved a moment ago
    EXPECT_TRUE(controller->HasPendingSaves());
    EXPECT_EQ(Column("SELECT show_pattern_speed_slow_down_dlg FROM tbl_vmsprofile"), "Y");
    // At 29 seconds the timer leaves the change waiting, and the store keeps its old "Y". One
    // second later the limit is reached and the same timer writes "N".
    now += 29;
    Timer();
    EXPECT_EQ(Column("SELECT show_pattern_speed_slow_down_dlg FROM tbl_vmsprofile"), "Y");
    now += 1;
    Timer();
    EXPECT_EQ(Column("SELECT show_pattern_speed_slow_down_dlg FROM tbl_vmsprofile"), "N");
    EXPECT_FALSE(controller->HasPendingSaves());

    // Skipped again, then the program ends: written on the way out.
    controller->EnableAlarmPopup(false);
    // Still the old value, because the save made by the timer a moment ago began a new thirty
    // seconds.
    EXPECT_EQ(Column("SELECT enable_popup FROM tbl_alarmprofile"), "Y");
    // Destroying the controller hands over what the throttle held back, without regard to the time
    // left.
    controller.reset();
    EXPECT_EQ(Column("SELECT enable_popup FROM tbl_alarmprofile"), "N");
}

TEST_F(SettingsTest, AnApplyReturnsWhileTheStoreIsHeldAndTheNewestSettingsAreWrittenOnceItIsFree)
{
    controller->LoadDb();
    controller->SetLogonUser(u"admin", u"secret");
    CMsgVmsUserAccount account;
    ASSERT_EQ(ConfigManager::instance()->getVmsConfigHandler()->queryOrAddUserAccount(account, "admin"), 1);
    ASSERT_TRUE(controller->LoadSpoolerFromDB()); //< signed in: the saves know the user without asking the store
    ASSERT_TRUE(controller->SavePELIONConfigToDB(true));
    AwaitStoreWrites();
    // Another program holds the store (a busy disk alike): the settings and the map tree are
    // handed over and the calls return; each save replaces the one of its kind still waiting.
    CppSQLite3DB other;
    other.Open(StoreFile().string());
    // An exclusive transaction takes the lock at once, not at its first write, so the writer is
    // shut out from here to the COMMIT.
    other.ExecuteUpdate("BEGIN EXCLUSIVE;");
    ConfigPelion& config = *controller->GetPelionConfig();
    // Each call returns true while nothing can be written: true means that the settings were
    // accepted, not that they are stored. Of the three formats only the last, jpg, has to reach
    // the store.
    for (const char16_t* format : {u"bmp", u"png", u"jpg"}) {
        config.general.SetAt(u"snapshotformat", format);
        ASSERT_TRUE(controller->SavePELIONConfigToDB(true));
    }
    CString map = u"Floor", file = u"floor.png";
    controller->AddMapToHierarchy(map, file, 0);
    // Asked through the connection that holds the lock. Column would first wait for the very
    // writes this lock is holding up.
    EXPECT_EQ(other.ExecuteScalar("SELECT COUNT(*) FROM tbl_maptree;"), 0) << "nothing written yet";
    other.ExecuteUpdate("COMMIT;");
    other.Close();
    EXPECT_EQ(Column("SELECT snapshot_format FROM tbl_vmsprofile"), "jpg");
    EXPECT_EQ(Column("SELECT map_name FROM tbl_maptree"), "Floor");
    EXPECT_TRUE(controller->WaitForSettingsWrites());
}

TEST_F(SettingsTest, ASaveTheStoreRefusesIsToldOnceAndWrittenAgainLater)
{
    controller->LoadDb();
    ASSERT_TRUE(controller->SavePELIONConfigToDB(true));
    AwaitStoreWrites();
    // The trigger aborts each insert into this table, so a save fails in the middle of its work
    // and not when the store is opened.
    Sql("CREATE TRIGGER refuse BEFORE INSERT ON tbl_vmsprofile BEGIN SELECT RAISE(ABORT, 'full'); END;");
    ConfigPelion& config = *controller->GetPelionConfig();
    config.general.SetAt(u"snapshotformat", u"bmp");
    ASSERT_TRUE(controller->SavePELIONConfigToDB(true)) << "refused later, not now";
    // Waiting between the two saves makes them two separate refusals. Without it the second could
    // replace the first while that still waits, and only one would be seen.
    AwaitStoreWrites();
    config.general.SetAt(u"snapshotformat", u"png");
    ASSERT_TRUE(controller->SavePELIONConfigToDB(true));
    AwaitStoreWrites();
    EXPECT_FALSE(controller->WaitForSettingsWrites());
    // Both refusals reach the controller; the operator is told of the first only.
    ASSERT_TRUE(PumpUntil([&] { return controller->HasPendingSaves() && Logged("clean up and insert data to pelion db failed"); }));
    // The condition is never true, so this simply pumps for 200 milliseconds, long enough for an
    // unwanted second failure message to show up before they are counted.
    PumpUntil([] { return false; }, 200); // whatever else was posted arrives
    const auto failures = mainWindow->Of(wm_BK_MSG_SHOW_FAILURE_MESSAGE);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(controller->GetVantorMessage(static_cast<unsigned long>(failures[0].wParam)),
              CString(u"The settings could not be saved"));
    // The refused saves were to store bmp and png. The value from before them is still there, so
    // no part of a failed save remains.
    EXPECT_EQ(Column("SELECT snapshot_format FROM tbl_vmsprofile"), "jpg") << "rolled back whole";

    // Kept for the heartbeat: written once the store takes it again; a later refusal is told again.
    Sql("DROP TRIGGER refuse;");
    // A refused save is tried again by the heartbeat once thirty seconds have passed. It writes
    // png, the newest settings, and not bmp, with which the first refusal came.
    now += 30;
    Timer();
    EXPECT_EQ(Column("SELECT snapshot_format FROM tbl_vmsprofile"), "png");
    ASSERT_TRUE(PumpUntil([&] { return !controller->HasPendingSaves(); }));
    // A save has succeeded in between, so the next refusal counts as new and the operator gets a
    // second message.
    Sql("CREATE TRIGGER refuse BEFORE INSERT ON tbl_vmsprofile BEGIN SELECT RAISE(ABORT, 'full'); END;");
    ASSERT_TRUE(controller->SavePELIONConfigToDB(true));
    AwaitStoreWrites();
    EXPECT_TRUE(PumpUntil([&] { return mainWindow->Count(wm_BK_MSG_SHOW_FAILURE_MESSAGE) == 2; }));
}

TEST_F(SettingsTest, WhatWaitsForTheWriterIsWrittenBeforeTheStoreCloses)
{
    controller->LoadDb();
    ASSERT_TRUE(controller->SavePELIONConfigToDB(true));
    AwaitStoreWrites();
    CppSQLite3DB other;
    other.Open(StoreFile().string());
    other.ExecuteUpdate("BEGIN EXCLUSIVE;");
    controller->GetPelionConfig()->general.SetAt(u"snapshotformat", u"bmp");
    ASSERT_TRUE(controller->SavePELIONConfigToDB(true));
    // The controller goes while the lock is still held, so the write has to outlive it.
    controller.reset();
    // The program ends with the write still waiting for the store: the store's close writes it.
    other.ExecuteUpdate("COMMIT;");
    // Must follow the COMMIT: closing the store writes what still waits, and that needs the lock
    // to be free.
    ReopenStore();
    EXPECT_EQ(Column("SELECT snapshot_format FROM tbl_vmsprofile"), "bmp");
}

TEST_F(SettingsTest, TheOldSettingsFileIsConvertedOnceWithoutAddingItsRecordersTwice)
{
    Write("pelion.xml",
          "<?xml version='1.0' encoding='UTF-8'?><wq:pelion xmlns:wq='urn:x'>"
          "<wq:bk log='ON' log_size_mega='0'/><wq:wqnp group_ip='239.9.9.9'/>"
          "<wq:vantor name='Lobby' ip='10.1.1.1' port='61000' selectasconnect='TRUE' treeidx='0' heartbeattimeout='200'>"
          "<wq:channel id='1:0' seq='3'/><wq:channel id='2:0' seq='1'/></wq:vantor>"
          "<wq:display snapshotformat='bmp' empty=''/><wq:alarm notification='false' popup='true'/>"
          "<wq:mainfrm show_all_error='Y' show_pattern_speed_slow_down_dlg='N'/><wq:unknown/></wq:pelion>");
    // Loading takes over the old file's contents and then removes the file, so a later start finds
    // nothing to convert. The recorder of the file is the only unit; the default local one is not
    // added beside it.
    controller->LoadDb();
    EXPECT_FALSE(std::filesystem::exists(ConfigFolder() / "pelion.xml"));
    ASSERT_EQ(controller->GetVantorUnitCount(), 1);
    EXPECT_EQ(controller->GetVantorUnit(0)->m_name, u"Lobby");
    EXPECT_EQ(controller->GetWqnpGroup(), u"239.9.9.9");
    EXPECT_EQ(General(u"snapshotformat"), u"bmp");
    EXPECT_FALSE(controller->IsAlarmNotification());
    EXPECT_TRUE(controller->IsShowAllError());
    EXPECT_FALSE(controller->IsShowPatternSpeedSlowDownDlg());
    EXPECT_TRUE(controller->GetBkLogSettings().logEnabled);
    EXPECT_EQ(controller->GetBkLogSettings().logSizeMega, 30); //< "0" is no size
    // The channel order of the file reached the store.
    EXPECT_EQ(Column("SELECT COUNT(*) FROM tbl_vantorchmapping"), "2");
    // The file gives channel 1:0 the seq 3, and this is the number that comes back, not the
    // position of the channel in the file.
    EXPECT_EQ(controller->GetChannelOrder().at(0).at(u"1:0"), 3);

    // A file that is no XML asks the main window to close, with a text for the operator.
    Write("pelion.xml", "not xml at all");
    MakeController();
    controller->LoadDb();
    // The outcome of the wait is not checked here; the count below does that and shows the actual
    // number if it differs.
    PumpUntil([&] { return mainWindow->Count(wm_LOAD_ERROR_CLOSE_MAIN) == 1; }, 2000);
    EXPECT_EQ(mainWindow->Count(wm_LOAD_ERROR_CLOSE_MAIN), 1u);
    ASSERT_EQ(mainWindow->Count(wm_BK_MSG_SHOW_FAILURE_MESSAGE), 1u);
    EXPECT_EQ(controller->GetVantorMessage(mainWindow->Of(wm_BK_MSG_SHOW_FAILURE_MESSAGE)[0].wParam),
              u"Load PELION config failed!");
}

TEST_F(SettingsTest, ARecorderWhoseChannelOrderCannotBeReadStillStarts)
{
    controller->LoadDb();
    // Without the table the query for the channel order fails. The load must catch that, log it
    // and still give the recorder a unit.
    Sql("DROP TABLE tbl_vantorchmapping");
    MakeController();
    EXPECT_NO_THROW(controller->LoadDb());
    EXPECT_EQ(controller->GetVantorUnitCount(), 1);
    EXPECT_TRUE(Logged("vantor channel mapping record is empty, vantor dns: [127.0.0.1]"));
}

TEST_F(SettingsTest, AutoStartEntryComesAndGoes)
{
    // The answer 1 means that the call succeeded, for adding and for removing alike. Whether the
    // entry exists is told by the other method: 1 after the first call, 0 after the second.
    EXPECT_EQ(controller->AutoStartWithWindows(true), 1);
    EXPECT_EQ(controller->IsAutoStartWithWindows(), 1);
    EXPECT_EQ(controller->AutoStartWithWindows(false), 1);
    EXPECT_EQ(controller->IsAutoStartWithWindows(), 0);
}

TEST_F(SettingsTest, ProductInformationAndLogReload)
{
    EXPECT_EQ(controller->GetProductName(), u"Orvalis");
    EXPECT_EQ(controller->GetProductVersion(), u"3.7");
    EXPECT_TRUE(controller->IsMatchExpression(u"a", u"a", u""));
    // This test program is neither the main program nor the tool.
    EXPECT_FALSE(controller->ReloadLogger());
    EXPECT_TRUE(Logged("Log config is empty when TarselBK::ReloadLogger() !!"));
    EXPECT_TRUE(Logged("Log_path: ["));
    // A file without any product gives an empty name and version. The same controller answered
    // "Orvalis" above, so the file is read again for each question and not kept from the start.
    Write("product_version.xml", "<?xml version='1.0'?><wq:products xmlns:wq='urn:x'/>");
    EXPECT_TRUE(controller->GetProductName().IsEmpty());
    EXPECT_TRUE(controller->GetProductVersion().IsEmpty());
}

} // namespace
} // namespace wq::test

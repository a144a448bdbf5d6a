#include "TarselCommon/config/EmpoweringConfigHandler.h"
#include "TarselCommon/config/KeyboardConfigHandler.h"
#include "TarselCommon/config/ProductProfileHandler.h"
#include "TarselCommon/tests/TestFolder.h"
#include "platform/secrets/SecretProtector.h"

namespace wq {
namespace {

template <class Handler>
std::unique_ptr<Handler> OpenNew(const std::string& path)
{
    auto h = std::make_unique<Handler>(MakeProductVersion(2, 4, 3));
    h->create_db(path);
    EXPECT_TRUE(h->init(path));
    return h;
}

CMsgVmsKeyboard Keyboard(int id, const std::string& model = "KB-1")
{
    CMsgVmsKeyboard k;
    k.keyboard_id = id;
    k.output_show = 1;
    k.auto_run = 0;
    k.group_ip = "239.0.0.1";
    k.keyboard_model = model;
    k.port = "/dev/ttyS0";
    k.data_length = "8";
    k.baud_rate = "9600";
    k.parity = "none";
    k.stop_bits = "1";
    k.flow_control = "none";
    return k;
}

CMsgVmsKeyboardTargetMonitor Monitor(int monitor, int keyboard, const std::string& dns = "host-a")
{
    CMsgVmsKeyboardTargetMonitor m;
    m.monitor_id = monitor;
    m.keyboard_id = keyboard;
    m.dns = dns;
    m.physical_monitor_id = "0";
    return m;
}

CMsgVmsKeyboardTargetCamera Camera(int camera, int keyboard)
{
    CMsgVmsKeyboardTargetCamera c;
    c.camera_id = camera;
    c.keyboard_id = keyboard;
    c.dns = "10.0.0.1";
    c.port = "60003";
    c.channel = "1:0";
    return c;
}

using SettingsHandlersTest = testing::TestFolder;

TEST_F(SettingsHandlersTest, KeyboardReadsAndWrites)
{
    auto h = OpenNew<KeyboardConfigHandler>(Path("keyboard.db"));
    EXPECT_EQ(h->addKeyboard(Keyboard(1, "it's \"quoted\"")), 1);
    CMsgVmsKeyboard incomplete = Keyboard(2);
    incomplete.parity.clear();
    EXPECT_EQ(h->addKeyboard(incomplete), 0) << "an unset field writes nothing";
    EXPECT_THROW(h->addKeyboard(Keyboard(1)), CppSQLite3Exception) << "duplicate key";

    CMsgVmsKeyboard read;
    EXPECT_EQ(h->queryKeyboard(read, 2), 0);
    EXPECT_EQ(read.keyboard_id, -1) << "unchanged when not found";
    EXPECT_EQ(h->queryKeyboard(read, 1), 1);
    EXPECT_EQ(read.keyboard_model, "it's \"quoted\"");

    EXPECT_EQ(h->updateKeyboard(CMsgVmsKeyboard::null, 1), 0) << "nothing set, nothing run";
    CMsgVmsKeyboard change;
    change.baud_rate = "19200";
    EXPECT_EQ(h->updateKeyboard(change, 1), 1);
    h->queryKeyboard(read, 1);
    EXPECT_EQ(read.baud_rate, "19200");
    EXPECT_EQ(read.port, "/dev/ttyS0");

    EXPECT_EQ(h->addMonitorTarget(Monitor(1, 1)), 1);
    EXPECT_EQ(h->addMonitorTarget(Monitor(2, 1)), 1);
    EXPECT_EQ(h->addMonitorTarget(Monitor(1, 7)), 1);
    std::vector<CMsgVmsKeyboardTargetMonitor> monitors{Monitor(9, 9), Monitor(8, 8)};
    EXPECT_EQ(h->queryMonitorTarget(monitors, 1), 2) << "only the rows appended";
    EXPECT_EQ(monitors.size(), 4u);
    EXPECT_EQ(h->addCameraTarget(Camera(5, 1)), 1);
    CMsgVmsKeyboardTargetCamera camera;
    EXPECT_EQ(h->queryCameraTarget(camera, 5, 1), 1);
    EXPECT_EQ(camera.channel, "1:0");
    EXPECT_EQ(h->queryCameraTarget(camera, 5, 2), 0);

    EXPECT_EQ(h->removeKeyboard(1), 1);
    std::vector<CMsgVmsKeyboardTargetMonitor> left;
    EXPECT_EQ(h->queryMonitorTarget(left, 1), 2) << "removeKeyboard keeps the targets";
    EXPECT_EQ(h->removeMonitorTarget(1), 2);
    EXPECT_EQ(h->removeMonitorTarget(1, 7), 1);
    EXPECT_EQ(h->removeCameraTarget(5, 1), 1);
}

TEST_F(SettingsHandlersTest, SaveKeyboardReplacesAllOrNothing)
{
    auto h = OpenNew<KeyboardConfigHandler>(Path("keyboard.db"));
    ASSERT_EQ(h->saveKeyboard(Keyboard(1, "old"), {Monitor(1, 1, "old")}, {Camera(1, 1)}), 1);

    auto unchanged = [&] {
        CMsgVmsKeyboard k;
        std::vector<CMsgVmsKeyboardTargetMonitor> m;
        std::vector<CMsgVmsKeyboardTargetCamera> c;
        EXPECT_EQ(h->queryKeyboard(k, 1), 1);
        EXPECT_EQ(k.keyboard_model, "old");
        EXPECT_EQ(h->queryMonitorTarget(m, 1), 1);
        EXPECT_EQ(h->queryCameraTarget(c, 1), 1);
    };
    // A primary-key clash rolls back and passes the error on.
    EXPECT_THROW(h->saveKeyboard(Keyboard(1, "new"), {Monitor(3, 1), Monitor(3, 1)}, {}), CppSQLite3Exception);
    unchanged();
    // An incomplete record is refused before anything is deleted.
    CMsgVmsKeyboardTargetCamera incomplete = Camera(2, 1);
    incomplete.port.clear();
    EXPECT_EQ(h->saveKeyboard(Keyboard(1, "new"), {}, {incomplete}), 0);
    unchanged();

    EXPECT_EQ(h->saveKeyboard(Keyboard(1, "new"), {Monitor(4, 1)}, {}), 1);
    std::vector<CMsgVmsKeyboardTargetMonitor> m;
    std::vector<CMsgVmsKeyboardTargetCamera> c;
    EXPECT_EQ(h->queryMonitorTarget(m, 1), 1);
    EXPECT_EQ(m[0].monitor_id, 4);
    EXPECT_EQ(h->queryCameraTarget(c, 1), 0) << "saveKeyboard removes the old targets";
}

TEST_F(SettingsHandlersTest, HandlersRefuseCallsBeforeInit)
{
    KeyboardConfigHandler keyboard;
    ProductProfileHandler profile;
    EmpoweringConfigHandler empowering;
    CMsgVmsKeyboard k;
    CMsgProductEdition e;
    CMsgVmsLocalAuthSettings s;
    EXPECT_THROW(keyboard.queryKeyboard(k, 1), CallingSequenceException);
    EXPECT_THROW(profile.queryProductEdition(e), CallingSequenceException);
    EXPECT_THROW(empowering.queryLocalAuthSettings(s), CallingSequenceException);
}

TEST_F(SettingsHandlersTest, ProductProfileQueries)
{
    ProductProfileHandler maker;
    maker.create_db(Path("p.cpd"));
    ProductProfileHandler h;
    ASSERT_TRUE(h.init_readonly(Path("p.cpd")));
    CMsgProductEdition edition;
    edition.edition = "kept";
    EXPECT_EQ(h.queryProductEdition(edition), 0);
    EXPECT_EQ(edition.edition, "kept");
    {
        CppSQLite3DB c;
        c.Open(Path("p.cpd"));
        c.ExecuteUpdate("INSERT INTO tbl_product_edition VALUES ('o''brien')");
        c.ExecuteUpdate("INSERT INTO tbl_product_profile VALUES ('o''brien', 16, 4, NULL)");
        c.ExecuteUpdate("INSERT INTO tbl_product_profile VALUES ('basic', 9, 1, 1)");
    }
    EXPECT_EQ(h.queryProductEdition(edition), 1);
    EXPECT_EQ(edition.edition, "o'brien");
    CMsgProductProfile profile;
    profile.lumo_view_max_viewer_number = 77;
    EXPECT_EQ(h.queryProductProfile(profile, "o'brien"), 1) << "a quote is matched literally";
    EXPECT_EQ(profile.display_mode_max_viewer_number, 16);
    EXPECT_EQ(profile.lumo_view_max_viewer_number, 0) << "NULL reads as 0";
    profile.alarm_mode_max_viewer_number = 55;
    EXPECT_EQ(h.queryProductProfile(profile, "' OR '1'='1"), 0);
    EXPECT_EQ(profile.alarm_mode_max_viewer_number, 55);
}

TEST_F(SettingsHandlersTest, LocalAuthSecretsAreStoredProtected)
{
    auto h = OpenNew<EmpoweringConfigHandler>(Path("auth.db"));
    CMsgVmsLocalAuthSettings read;
    read.auto_sign_in_username = "kept";
    EXPECT_EQ(h->queryLocalAuthSettings(read), 0);
    EXPECT_EQ(read.auto_sign_in_username, "kept");

    CMsgVmsLocalAuthSettings s;
    EXPECT_EQ(s.enable_minimize, "true");
    s.auto_sign_in_username = "operator";
    s.auto_sign_in_password = "pa'ss word";
    s.close_key = "";
    s.check_close = "true";
    EXPECT_EQ(h->updateLocalAuthSettings(s), 1) << "inserted";
    s.close_key = "close-me";
    EXPECT_EQ(h->updateLocalAuthSettings(s), 1) << "updated";

    CppSQLite3DB c;
    c.Open(Path("auth.db"));
    EXPECT_EQ(c.ExecuteScalar("SELECT COUNT(*) FROM tbl_localauthsettings"), 1);
    {
        CppSQLite3Query q = c.ExecuteQuery("SELECT auto_sign_in_password, close_key FROM tbl_localauthsettings");
        EXPECT_NE(std::string(q.TextColumn(0)), s.auto_sign_in_password);
        EXPECT_TRUE(secrets::SecretProtector::IsProtected(q.TextColumn(0)));
        EXPECT_TRUE(secrets::SecretProtector::IsProtected(q.TextColumn(1)));
    }
    EXPECT_EQ(h->queryLocalAuthSettings(read), 1);
    EXPECT_EQ(read.auto_sign_in_password, "pa'ss word");
    EXPECT_EQ(read.close_key, "close-me");

    s.auto_sign_in_password.clear();
    h->updateLocalAuthSettings(s);
    EXPECT_EQ(std::string(c.ExecuteQuery("SELECT auto_sign_in_password FROM tbl_localauthsettings").TextColumn(0)), "");
    h->queryLocalAuthSettings(read);
    EXPECT_EQ(read.auto_sign_in_password, "");

    // A clear value written by an older release is read as it is.
    c.ExecuteUpdate("UPDATE tbl_localauthsettings SET close_key = 'legacy'");
    h->queryLocalAuthSettings(read);
    EXPECT_EQ(read.close_key, "legacy");

    // A value protected under another user's key fails clearly and leaves the record alone.
    secrets::SecretProtector other(m_dir / "other" / "secrets.key");
    c.ExecuteUpdate("UPDATE tbl_localauthsettings SET close_key = ?", {other.Protect("theirs")});
    read.close_key = "before";
    EXPECT_THROW(h->queryLocalAuthSettings(read), secrets::SecretException);
    EXPECT_EQ(read.close_key, "before");
}

TEST_F(SettingsHandlersTest, LocalAuthDumpMasksSecrets)
{
    CMsgVmsLocalAuthSettings s;
    s.auto_sign_in_username = "operator";
    s.auto_sign_in_password = "hunter2";
    s.close_key = "close-key-secret";
    ::testing::internal::CaptureStdout();
    s.dump();
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("username: operator"), std::string::npos);
    EXPECT_EQ(out.find("hunter2"), std::string::npos);
    EXPECT_EQ(out.find("close-key-secret"), std::string::npos);
}

} // namespace
} // namespace wq

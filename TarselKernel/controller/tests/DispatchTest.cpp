// Reply and notification dispatch: each fixture reaches its handler (or the format-error log),
// writes its log line and ends its waiting entry; failed replies are judged and reported;
// passwords never reach the log.

#include "TarselKernel/controller/tests/ControllerTestSupport.h"

#include "TarselKernel/messages/VantorMessageNames.h"
#include "TarselCommon/language/CMultiLanguage2.h"

namespace wq::test {
namespace {

// One row of the dispatch table test. The first four fields build the message body; the trail must
// match exactly, in order and length, while logLine needs to be only part of one new line.
struct Fixture {
    const char* name;
    const char* type;
    const char* result;
    const char* content;
    std::vector<std::string> trail; //< handlers reached, outermost first
    const char* logLine;            //< a part of a line the dispatch logs
};

// Built once, on the first call, and shared by reference afterwards. Rows run in this order
// against the same unit and controller, so a new row must not depend on a clean state.
const std::vector<Fixture>& Fixtures()
{
    static const std::vector<Fixture> fixtures = {
        {"Register.Vantor.Message.SubscribeNotification", "reply", "success", "",
         {"ProcessVantorSubscribeNotification", "ProcessVantorSubscribeNotification"}, "Vantor [10.0.0.9] : Register"},
        {"Register.Vantor.Global.Other", "reply", "success", "", {"ProcessVantorSubscribeNotification", "LogFormatErrorXml"},
         "Xml fmt err - Register.Vantor.Global.Other --- "},
        {"Notification.Vantor.Message.FixedHeartbeatChecking", "NOTIFICATION", "success", "",
         {"ProcessNotificationVantor", "NotificationVantorMessageFixedHeartbeatChecking"}, "- NOTIFICATION "},
        {"Notification.Vantor.Global.AccountKicked", "notification", "success", "<wq:account id='77'/>",
         {"ProcessNotificationVantor", "NotificationVantorGlobalAccountKicked"}, "- notification "},
        {"Notification.Vantor.Global.SysConfigChanged", "NOTIFICATION", "success", "",
         {"ProcessNotificationVantor", "RequestVantorSetting"}, "SysConfigChanged"},
        // Every notification goes to the notification table, whatever its subject.
        {"Notification.Vantor.Global.CameraInstalled", "NOTIFICATION", "success", "",
         {"ProcessNotificationVantor", "NotificationVantorGlobalCameraInstalled"}, "CameraInstalled - NOTIFICATION"},
        {"Control.Vantor.Account.LogoutSystem", "reply", "success", "<wq:logout_system/>",
         {"ProcessVantorAccountXml", "ResponseControlVantorAccountLogoutSystem"}, "LogoutSystem - reply"},
        {"Query.Vantor.Account.QueryGroup", "reply", "success", "", {"ProcessVantorAccountXml", "AccountReplyWithoutHandler"},
         "QueryGroup - reply"},
        {"Update.Vantor.Camera-Axis.Video", "reply", "success", "", {"ProcessVantorCameraXml", "CameraUpdateReply"},
         "Camera-Axis.Video"},
        {"Control.Vantor.Camera.ChannelDOControl", "reply", "success", "",
         {"ProcessVantorCameraXml", "ChannelDOControlReply"}, "ChannelDOControl"},
        // The camera-profile subject holds ".Vantor.Camera".
        {"Query.Vantor.CameraProfile.ModelDetail", "reply", "success", "",
         {"ProcessVantorCameraXml", "ResponseQueryVantorCameraCameraModelProfile"}, "ModelDetail - reply"},
        {"Control.Vantor.Global.GetHardwareStatus", "reply", "success", "", {"ProcessVantorGlobalXml", "OnGetHardwareStatus"},
         "GetHardwareStatus"},
        {"Update.Vantor.Record.Recycle", "reply", "success", "", {"ProcessVantorRecordXml", "ResponseUpdateVantorRecordRecycle"},
         "Record.Recycle"},
        {"Query.Vantor.Storage.VolumeList", "reply", "success", "",
         {"ProcessVantorStorageXml", "ResponseQueryVantorStorageVolumeList"}, "VolumeList - reply"},
        // A Message-subject reply that is no notification is dropped without a format error.
        {"Query.Vantor.Message.Anything", "reply", "success", "", {"ProcessVantorMessageXml"}, "Message.Anything - reply"},
        {"Query.Vantor.Nowhere.Thing", "reply", "success", "", {"LogFormatErrorXml"}, "Xml fmt err - <?xml"},
        {"Control.Vantor.Global.Command", "request", "", "", {"request"}, "VantorSim Command: Control.Vantor.Global.Command - request "},
        {"Notification.Vantor.Global.CameraInstalled", "event", "success", "", {"LogFormatErrorXml"},
         "Xml fmt err - Notification.Vantor.Global.CameraInstalled - event --- "},
        // Failed replies: judged before dispatch; the log-on reply deals with its own failure.
        {"Query.Vantor.Global.ChannelState", "reply", "failure", "<wq:error code='X' type='t'/>", {"ShowErrorMessage"},
         "Xml fmt err - <?xml"},
        {"Control.Vantor.Account.LogonSystem", "reply", "", "<wq:error code='X' type='auth'/>",
         {"ProcessVantorAccountXml", "ResponseControlVantorAccountLogonSystem"}, "LogonSystem - reply"},
    };
    return fixtures;
}

// GoogleTest creates a new fixture object for each test, so message counts and the handler trail
// start empty.
class DispatchTest : public ControllerTest {};

// Puts a waiting entry on the unit for each row, delivers the matching message and checks four
// effects: the handler trail, the end of the wait, one debug notice and the log line. The checks
// do not abort, so one bad row does not hide the rest.
TEST_F(DispatchTest, EachFixtureReachesItsHandlerLogsItAndEndsItsWait)
{
    CVantorUnit& unit = OfflineUnit();
    GUID transaction = GUID_NULL;
    for (const Fixture& f : Fixtures()) {
        SCOPED_TRACE(std::string(f.name) + " / " + f.type);
        handlers.clear();
        log->category(); // keeps the capture attached
        // Log lines and window messages pile up over the rows, so the checks below work from these
        // starting counts.
        const size_t lines = LogLines().size();
        const size_t debug = gui->Count(wm_BK_MSG_SHOW_DEBUG_MESSAGE);
        // A new id per row ties the wait to this delivery alone; an entry left by an earlier row
        // cannot affect the result.
        CoCreateGuid(&transaction);
        unit.PushToWaiting(CString(f.name), transaction, false);
        Deliver(unit, Body(f.name, f.type, f.result, f.content), transaction);
        EXPECT_EQ(handlers, f.trail);
        EXPECT_FALSE(unit.IsSendGuidWaiting(transaction));
        // Checked without pumping, so the notice has to reach the window during the delivery
        // itself.
        EXPECT_EQ(gui->Count(wm_BK_MSG_SHOW_DEBUG_MESSAGE), debug + 1);
        bool found = false;
        const std::vector<std::string> all = LogLines();
        // Only lines added by this row count. Two rows expect "Xml fmt err - <?xml", and the
        // second would otherwise pass on the line of the first.
        for (size_t i = lines; i < all.size(); ++i)
            found = found || all[i].find(f.logLine) != std::string::npos;
        EXPECT_TRUE(found) << "no line with: " << f.logLine;
    }
}

// Covers a message whose two names disagree, then text that cannot be parsed, then a foreign root
// element. The debug counts are absolute because nothing in this test has raised one before.
TEST_F(DispatchTest, HeaderNamesTheMessageAndMalformedTextStillEndsItsWait)
{
    CVantorUnit& unit = OfflineUnit();
    // The frame says one name, the header another: the header wins.
    controller->ProcessInputXml(unit, GUID_NULL,
                                Body("Notification.Vantor.Message.FixedHeartbeatChecking", "NOTIFICATION", "success", "").c_str(),
                                u"", u"Query.Vantor.Global.ChannelState", u"REPLY", u"ATOMIC");
    // The name inside the XML picks the handler; the ChannelState name and REPLY type passed as
    // separate arguments do not.
    EXPECT_EQ(handlers.back(), "NotificationVantorMessageFixedHeartbeatChecking");
    // The heartbeat is stamped from the injected tick clock, which stands at 5000000 here. The
    // cast only matches the signed field.
    EXPECT_EQ(unit.m_lastHeartbeatTick, static_cast<int32_t>(ticks));

    GUID transaction = GUID_NULL;
    CoCreateGuid(&transaction);
    unit.PushToWaiting(u"Query.Vantor.Global.ChannelList", transaction, false);
    handlers.clear();
    Deliver(unit, u"<wq:msgbody result='success'><unclosed>", transaction);
    // The transaction id comes in beside the text, so the wait can end even though the XML gives
    // no name.
    EXPECT_FALSE(unit.IsSendGuidWaiting(transaction));
    EXPECT_EQ(gui->Count(wm_BK_MSG_SHOW_DEBUG_MESSAGE), 1u);
    EXPECT_EQ(handlers, std::vector<std::string>{"LogFormatErrorXml"});

    // A message no request waits for sends no debug notice; a foreign root is a format error.
    handlers.clear();
    // Without a transaction argument the id is GUID_NULL, which matches no waiting entry, so the
    // count stays at 1.
    Deliver(unit, u"<other/>");
    EXPECT_EQ(gui->Count(wm_BK_MSG_SHOW_DEBUG_MESSAGE), 1u);
    EXPECT_EQ(handlers, std::vector<std::string>{"LogFormatErrorXml"});
}

// The first delivery happens with no listener and must simply pass. The final list holds four
// calls, not five, which shows that the early reply is not kept and replayed once a listener is
// set.
TEST_F(DispatchTest, ListenerRowsReachTheListenerOnlyWhenOneIsInstalled)
{
    CVantorUnit& unit = OfflineUnit();
    Deliver(unit, Body("Query.Vantor.Global.HardwareItemAlias", "reply", "success", ""));
    auto listener = std::make_shared<RecordingListener>();
    // The test keeps its own shared pointer so that it can read the calls afterwards.
    controller->SetListener(listener);
    for (const char* name : {"Control.Vantor.Global.GetHardwareStatus", "Query.Vantor.Global.HardwareItemAlias",
                             "Update.Vantor.Global.SetHardwareItemAlias", "Update.Vantor.Global.RemoveHardwareItemAlias"})
        Deliver(unit, Body(name, "reply", "success", ""));
    EXPECT_EQ(listener->calls,
              (std::vector<std::string>{"hardware status", "query alias", "set alias", "remove alias"}));
}

// ---- failed replies ------------------------------------------------------------------------

std::u16string Failed(const char* name, const std::string& error)
{
    // The error element is the whole content of the body; an empty string gives a failed reply
    // that names no error.
    return Body(name, "reply", "failure", error);
}

// Delivers failed replies one by one and checks whether a report reaches the main window, and with
// which text. The code '-9001', for instance, must produce the "Camera Device Unreachable" text,
// while 'SOMETHING' must produce no report.
TEST_F(DispatchTest, FailedRepliesAreJudgedByTheErrorTable)
{
    controller->InitialWqmbErrorMessage();
    CVantorUnit& unit = OfflineUnit();
    struct Case {
        const char* name;
        std::string error;
        bool reported;
        const char16_t* text;
    };
    const Case cases[] = {
        // Handled by their own handlers: no report.
        {"Update.Vantor.Camera-Axis.Config", "<wq:error code='WQ_EC_NOPERMISSION'/>", false, u""},
        {"control.vantor.global.synctime", "<wq:error code='WQ_EC_NOPERMISSION'/>", false, u""},
        // Other camera updates are judged.
        {"Update.Vantor.Camera-Axis.Video", "<wq:error code='WQ_EC_NOPERMISSION' type='perm'/>", true,
         u"@#User do not have permission@@1-51-090730"},
        {"Query.Vantor.Global.ChannelState", "<wq:error code='-9001'/>", true, u"@#Camera Device Unreachable@@1-51-090219"},
        // Codes the table does not know are only logged.
        {"Query.Vantor.Global.ChannelState", "<wq:error code='SOMETHING'/>", false, u""},
        {"Query.Vantor.Global.ChannelState", "", false, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + std::string(" ") + c.error);
        const size_t before = mainWindow->Count(wm_BK_MSG_SHOW_ERROR_REPORT);
        Deliver(unit, Failed(c.name, c.error));
        // The condition is never true, so this pumps for the full 20 ms. A report has time to
        // arrive, and so does one that should not have been sent.
        PumpUntil([] { return false; }, 20);
        const auto reports = mainWindow->Of(wm_BK_MSG_SHOW_ERROR_REPORT);
        // Stops the test on a mismatch, because reports.back() below needs at least one entry.
        ASSERT_EQ(reports.size(), before + (c.reported ? 1 : 0));
        if (!c.reported)
            continue;
        // The window message carries only an id in wParam; the report itself is fetched from the
        // controller with it.
        const ErrorReportTag report = controller->GetVantorErrMessage(reports.back().wParam);
        EXPECT_EQ(report.messageName, CString(c.name));
        // The expected text goes through the same translation as the report, so the check holds in
        // whichever language is active.
        EXPECT_EQ(report.text, CString(CMultiLanguage2::Trans(c.text)));
    }
}

// An empty result with an error element is judged as a failure here, although the body never says
// "failure". The code is not in the error table, so the report must carry the code and details but
// no text.
TEST_F(DispatchTest, ShowAllErrorsReportsUnknownCodesAndEmptyResultsCountAsFailed)
{
    controller->InitialWqmbErrorMessage();
    CVantorUnit& unit = OfflineUnit();
    // The settings switch lives in the database: set it through a settings record.
    controller->RunForBrevik(); // tool mode shows every failure as well
    Deliver(unit, Body("Query.Vantor.Global.ChannelState", "reply", "",
                       "<wq:error code='SOMETHING' type='odd'><wq:detail item='i' source='s' src_file='f.cpp' "
                       "src_line='12'>what went wrong</wq:detail></wq:error>"));
    PumpUntil([&] { return mainWindow->Count(wm_BK_MSG_SHOW_ERROR_REPORT) == 1; }, 2000);
    // Guards the index below: if the pump timed out, the list could be empty.
    ASSERT_EQ(mainWindow->Count(wm_BK_MSG_SHOW_ERROR_REPORT), 1u);
    const unsigned long id = mainWindow->Of(wm_BK_MSG_SHOW_ERROR_REPORT)[0].wParam;
    const ErrorReportTag report = controller->GetVantorErrMessage(id);
    EXPECT_EQ(report.code, u"SOMETHING");
    EXPECT_TRUE(report.text.IsEmpty());
    EXPECT_EQ(report.type, u"odd");
    EXPECT_EQ(report.item, u"i");
    EXPECT_EQ(report.srcLine, u"12");
    // The xml field holds the text inside the detail element, not the markup around it.
    EXPECT_EQ(report.xml, u"what went wrong");
    controller->DeleteVantorErrMessage(id);
    // Looking up a deleted id gives an empty report instead of failing, so a window may ask late.
    EXPECT_TRUE(controller->GetVantorErrMessage(id).code.IsEmpty());
}

// Sends secrets along two ways into the log: a failed reply, and a successful one whose name has
// no handler. They sit in differently named attributes and in one element's text, so masking a
// single spelling would not be enough.
TEST_F(DispatchTest, PasswordsOfFailedRepliesNeverReachTheLog)
{
    CVantorUnit& unit = OfflineUnit();
    Deliver(unit, Failed("Query.Vantor.Mail.SMTPSender",
                         "<wq:error code='X'/><wq:sender passwd='hunter2' password='hunter3' "
                         "passphrase='AA:BB' login_passwd='hunter4'/>"));
    Deliver(unit, Body("Query.Vantor.Nowhere.Thing", "reply", "success",
                       "<wq:camera svr_login_passwd='hunter5'><wq:password>hunter6</wq:password></wq:camera>"));
    // Without this the loop below could pass on an empty log, having compared nothing.
    ASSERT_TRUE(Logged("Xml fmt err"));
    for (const std::string& line : LogLines())
        for (const char* secret : {"hunter2", "hunter3", "AA:BB", "hunter4", "hunter5", "hunter6"})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

// Each message gets the next cache id, and the id returns to 0 after kCacheIdWrap. The text of a
// message is its own index, which shows later which message an id stands for.
TEST_F(DispatchTest, CacheIdsRunToTheirWrapAndDeletedEntriesReadEmpty)
{
    // Sends kCacheIdWrap + 2 messages: one for each id from 0 to the wrap value, and one more that
    // has to reuse id 0. With a wrap of 10001 that makes 10003.
    for (uint32_t i = 0; i <= TarselBackground::kCacheIdWrap + 1; ++i)
        controller->MainWndShowMessage(wm_BK_MSG_SHOW_SUCCESS_MESSAGE, CString(std::to_string(i).c_str()));
    PumpUntil([&] { return mainWindow->Count(wm_BK_MSG_SHOW_SUCCESS_MESSAGE) == TarselBackground::kCacheIdWrap + 2; });
    const auto posted = mainWindow->Of(wm_BK_MSG_SHOW_SUCCESS_MESSAGE);
    // Has to stop the test on a mismatch, since the fixed indexes below would run past the end of
    // a shorter list.
    ASSERT_EQ(posted.size(), TarselBackground::kCacheIdWrap + 2u);
    EXPECT_EQ(posted[0].wParam, 0u);
    EXPECT_EQ(posted[TarselBackground::kCacheIdWrap].wParam, TarselBackground::kCacheIdWrap); // the 10002nd
    EXPECT_EQ(posted[TarselBackground::kCacheIdWrap + 1].wParam, 0u);                           // the 10003rd
    // Id 0 now gives the text of the last message, "10002", so the reused id has replaced the
    // first entry, "0".
    EXPECT_EQ(controller->GetVantorMessage(0), CString(std::to_string(TarselBackground::kCacheIdWrap + 1).c_str()));
    controller->DeleteVantorMessage(0);
    EXPECT_TRUE(controller->GetVantorMessage(0).IsEmpty());
}

// The four cases cover a plain match, a suffix that is present but not at the end, a prefix that
// starts later in the name with an empty suffix that accepts any ending, and a prefix that differs
// only in case and so does not match.
TEST_F(DispatchTest, MatchExpressionNeedsThePrefixAnywhereAndTheSuffixAtTheEnd)
{
    EXPECT_TRUE(TarselBackground::IsMatchExpression(u"Update.Vantor.Camera-Axis.Install", u"Update.Vantor.Camera-", u".Install"));
    EXPECT_FALSE(TarselBackground::IsMatchExpression(u"Update.Vantor.Camera-Axis.Install2", u"Update.Vantor.Camera-", u".Install"));
    EXPECT_TRUE(TarselBackground::IsMatchExpression(u"x.Update.Vantor.Camera-A", u"Update.Vantor.Camera-", u""));
    EXPECT_FALSE(TarselBackground::IsMatchExpression(u"update.vantor.camera-A.Install", u"Update.Vantor.Camera-", u".Install"));
}

} // namespace
} // namespace wq::test

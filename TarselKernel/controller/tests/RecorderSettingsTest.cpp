// A recorder's own settings, its mail sender and alarm mail rule against the recorder simulator,
// and the recorder-wide notifications that carry pop-ups or state changes.

#include "TarselKernel/controller/tests/AdminTestSupport.h"

#include "TarselKernel/elements/CEleVantor.h"
#include "TarselKernel/elements/KernelTags.h"
#include "TarselKernel/messages/VantorMessageNames.h"

namespace wq::test {
namespace {

// Changes a recorder's settings through the controller and checks both ends: the setting kept by
// the simulated recorder and the element the client holds for the same unit. The first two tests
// start a simulator, log on, edit the fields of the element that RecorderOf returns and pass that
// element to an Update or Control call. Answers arrive asynchronously, so a test pumps until the
// simulator or the element shows the result and only then asserts. The third test works on an
// offline unit: it hands it message bodies directly and looks at what reaches the gui window.
class RecorderSettingsTest : public AdminTest {};

TEST_F(RecorderSettingsTest, TheMailSenderRoundTripsAndItsPasswordIsNeverLogged)
{
    auto recorder = StartRecorder();
    CVantorUnit& unit = LogOn(*recorder);
    CEleVantor* element = TarselBackground::RecorderOf(unit);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->server, u"smtp.example.invalid"); //< read after the log-on

    element->server = u"mail.example.invalid";
    element->with_auth = u"Y";
    element->account = u"relay";
    // The ampersand, the quote and the angle brackets all have a meaning in XML, so the text
    // survives the trip only if it is escaped when sent and unescaped when read, once each.
    element->passwd = u"Pa&ss'<w0rd>";
    controller->UpdateVantorMailSMTPSender(*element);
    ASSERT_TRUE(PumpUntil([&] { return recorder->admin().setting("wq:sender", "passwd") == "Pa&ss'<w0rd>"; }));
    EXPECT_EQ(recorder->admin().setting("wq:sender", "server"), "mail.example.invalid");
    Settle();
    // Emptied so that the wait below can end only with a value that came back; the password set
    // above would satisfy it at once.
    element->passwd.Empty();
    controller->QueryVantorMailSMTPSender(unit);
    ASSERT_TRUE(PumpUntil([&] { return element->passwd == u"Pa&ss'<w0rd>"; })); //< read back

    element->subject = u"Test";
    element->body = u"abc";
    controller->ControlVantorMailTestMail(*element);
    ASSERT_TRUE(PumpUntil([&] { return mainWindow->Count(wm_BK_MSG_SHOW_SUCCESS_MESSAGE) == 1; }));
    // The message carries a number in wParam, which GetVantorMessage turns into the text. Find
    // gives -1 when the text is absent.
    EXPECT_NE(controller->GetVantorMessage(static_cast<unsigned long>(mainWindow->Of(wm_BK_MSG_SHOW_SUCCESS_MESSAGE)[0].wParam))
                  .Find(u"Sending E-Mail Test Successfully!"),
              -1);
    // The same element is sent again without a server, which must end in the failure message.
    // Subject and body stay as they were, so the loop below can expect one body text for every
    // test mail.
    element->server.Empty();
    controller->ControlVantorMailTestMail(*element);
    ASSERT_TRUE(PumpUntil([&] { return mainWindow->Count(wm_BK_MSG_SHOW_FAILURE_MESSAGE) == 1; }));
    for (const auto& request : recorder->broker().received()) {
        if (request.name == "Control.Vantor.Mail.TestMail") {
            EXPECT_NE(request.payload.find("<wq:body> abc </wq:body>"), std::string::npos);
        }
    }

    // The three characters catch the password in clear and also in its escaped form, since an
    // escaped ampersand begins with an ampersand too.
    for (const std::string& line : LogLines())
        EXPECT_EQ(line.find("Pa&"), std::string::npos) << line;
}

TEST_F(RecorderSettingsTest, AlarmSettingsRecyclingAndRemoteControlAreReadBackFromTheRecorder)
{
    auto recorder = StartRecorder();
    CVantorUnit& unit = LogOn(*recorder);
    CEleVantor* element = TarselBackground::RecorderOf(unit);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->max_num, u"10");

    // Counted before the update, because queries made up to now are not the subject: only the
    // difference is checked below.
    const size_t ackQueries = Requests(*recorder, "Query.Vantor.Alarm.AutoACK");
    element->ack_by_time = u"30";
    element->ack_by_number = u"5";
    controller->UpdateAutoAck(*element);
    element->max_num = u"3";
    element->image_num = u"2";
    controller->UpdateVantorAlarmSystemMailRule(*element);
    element->enable = u"N";
    element->max_reserving_time = u"72";
    controller->UpdateRecycleDetails(*element);
    element->reboot_sched_id = u"7";
    controller->UpdateVantorGlobalRemoteControl(*element);
    // Watches the last of the four updates sent. The checks of the first three below do no waiting
    // of their own.
    ASSERT_TRUE(PumpUntil([&] { return recorder->admin().setting("wq:remote_control", "reboot_sched_id") == "7"; }));
    Settle();
    EXPECT_EQ(Requests(*recorder, "Query.Vantor.Alarm.AutoACK"), ackQueries + 1); //< what it accepted, read back
    EXPECT_EQ(recorder->admin().setting("wq:auto_ack", "ack_by_time"), "30");
    EXPECT_EQ(recorder->admin().setting("wq:protect", "max_num"), "3");
    EXPECT_EQ(recorder->admin().setting("wq:image_attachment", "image_num"), "2");
    EXPECT_EQ(recorder->admin().setting("wq:recycle", "max_reserving_time"), "72");
    EXPECT_EQ(element->ack_by_number, u"5");
    EXPECT_EQ(element->max_reserving_time, u"72");
    // Unlike the two fields before it, this one is not set by the test, so its value cannot stem
    // from the assignments above.
    EXPECT_EQ(element->rc_config_id, u"1");
}

TEST_F(RecorderSettingsTest, NotificationsBecomeOneMessagePerElementForTheWindows)
{
    CVantorUnit& unit = OfflineUnit();
    std::vector<std::string> titles, states;
    // Runs as each message arrives and copies the texts out of the object behind lParam, so the
    // later comparisons no longer depend on that object.
    gui->inspect = [&](UINT message, WPARAM, LPARAM lParam) {
        if (message == wm_BK_MSG_ALARM_MSG_DIALOG_POPUP)
            if (auto* item = NoticeObject<AlarmMessagePopupItem>(lParam))
                titles.push_back(item->title.ToUtf8() + "|" + item->message.ToUtf8());
        if (message == wm_BK_MSG_CONTROL_SYSTEM_SERVICE)
            if (auto* tag = NoticeObject<RPCNotifyTag>(lParam))
                states.push_back(tag->state.ToUtf8() + "|" + std::to_string(tag->seconds));
    };
    Deliver(unit, Body("Notification.Vantor.Global.MessageDialogPopup", "NOTIFICATION", "success",
                       "<wq:global><wq:message_dialog_popup title='a' severity='1'>one</wq:message_dialog_popup>"
                       "<wq:message_dialog_popup title='b' severity='2'>two</wq:message_dialog_popup>"
                       "<wq:message_dialog_popup title='c' severity='3'>three</wq:message_dialog_popup></wq:global>"));
    EXPECT_EQ(titles, (std::vector<std::string>{"a|one", "b|two", "c|three"}));

    // Two state changes in one body give the windows no message at all, while the single one
    // delivered afterwards gives exactly one.
    const std::string two = "<wq:global><wq:vantor_state_changed state='SystemReboot'/>"
                            "<wq:vantor_state_changed state='SystemShutdown'/></wq:global>";
    Deliver(unit, Body("Notification.Vantor.Global.AdvancedSystemStateChanged", "NOTIFICATION", "success", two));
    EXPECT_TRUE(states.empty());
    Deliver(unit, Body("Notification.Vantor.Global.AdvancedSystemStateChanged", "NOTIFICATION", "success",
                       "<wq:global><wq:vantor_state_changed state='ServiceRestart'/></wq:global>"));
    // The body names no seconds, so the 10 is filled in on the client's side.
    EXPECT_EQ(states, std::vector<std::string>{"ServiceRestart|10"});

    Deliver(unit, Body("Notification.Vantor.Global.VideoPatternPopup", "NOTIFICATION", "success",
                       "<wq:global><wq:video_pattern_popup layout='4'/></wq:global>"));
    ASSERT_EQ(gui->Count(wm_BK_MSG_ALARM_PATTERN_POPUP), 1u);

    // The time synchronisation reply: a fixed text on success, the reply itself otherwise.
    Deliver(unit, Body("Control.Vantor.Global.SyncTime", "reply", "Success", ""));
    Deliver(unit, Body("Control.Vantor.Global.SyncTime", "reply", "failure", "<wq:error code='1' type='ntp'/>"));
    const auto texts = gui->Of(wm_BK_MSG_Vantor_SYNC_TIME_MSG);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, u"The time has been successfully synchronized with the server.");
    EXPECT_NE(texts[1].text.Find(u"wq:error"), -1);
}

} // namespace
} // namespace wq::test

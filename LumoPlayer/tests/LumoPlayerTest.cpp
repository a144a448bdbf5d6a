// The player offscreen on viewers without a pipeline (a fake operator that records what it is
// asked): its command line, the control messages of its mailslot, the account hand-over, the
// start-up play, the keys and dropped files.

#include "sdrv/viewer/testing/FakeViewerOperator.h"

#include "LumoPlayer/CKestrelCommandLineInfo.h"
#include "LumoPlayer/CKestrelDlg.h"
#include "LumoPlayer/PlayerControl.h"
#include "Pelion/pattern/model/PatternText.h"
#include "Pelion/pattern/player/CKestrelPanel.h"
#include "Nimbra/button/CButtonST.h"
#include "Pelion/viewer/panels/CVideoControlPanel.h"
#include "Pelion/viewer/window/CViewerWnd.h"
#include "TarselCommon/mailslot/CLumoViewControlHelper.h"
#include "platform/mfc/Keyboard.h"
#include "platform/mfc/tests/GuiTestApp.h"
#include "platform/mfc/tests/TypeKeys.h"
#include "sdrv/export/ISnapshotHandler.h"
#include "testing/support/TempDir.h"
#include "Pelion/pattern/tests/PatternTestSupport.h"

#include "platform/mfc/QtBridge.h"
#include "platform/win/MessagePump.h"

#include <QApplication>
#include <QDropEvent>
#include <QIcon>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <ctime>

namespace {

using wq::CPlayerControlHelper;
using pattern_test::PumpUntil;

// Checks the player from its parsers up to the whole dialog. Parse turns words into the command
// line object, and Utf8 turns messages built by the main program's helper into the bytes the
// control reader takes. The fixture's Open joins these: it parses the words, creates a dialog on
// them and shows it, while the operator factory hands the viewer the fixture's fake. Tests then
// read from the fake's call list what the dialog asked of the pipeline, and clear that list
// between steps so that an earlier call cannot satisfy a later check.
CKestrelCommandLineInfo Parse(std::initializer_list<const char16_t*> words)
{
    CKestrelCommandLineInfo info;
    for (const char16_t* word : words)
        info.ParseParam(word, FALSE, FALSE);
    return info;
}

// The zero is pushed as a real character, so it counts in the string's size and the reader is
// given it as part of the message.
std::string Utf8(const std::u16string& text)
{
    std::string bytes = wq::pattern::ToUtf8(text);
    bytes.push_back('\0');
    return bytes;
}

TEST(KestrelCommandLine, WordsInTheirOrderAndCase)
{
    // What the main program writes for a recorded channel (the "forward" word means nothing).
    const CKestrelCommandLineInfo clip =
        Parse({u"username:op", u"mailslot:slot1", u"topmost", u"streaming", u"ip:10.0.0.7", u"port:32702",
               u"channel:2:0", u"seek:1300000010.500000", u"forward", u"speed:1.000000", u"duration:-1.000000",
               u"viewmode:FULL", u"default_ptz_mode:y"});
    EXPECT_EQ(clip.m_strUserName, CString(u"op"));
    EXPECT_EQ(clip.m_strMailslot, CString(u"slot1"));
    EXPECT_TRUE(clip.m_bTopMost);
    EXPECT_TRUE(clip.m_bStreaming);
    EXPECT_EQ(clip.m_strIp, CString(u"10.0.0.7"));
    EXPECT_EQ(clip.m_nPort, 32702);
    EXPECT_EQ(clip.m_strChannel, CString(u"2:0"));
    // Live is false here, where a "seek:" word is present, and true in the second parse below,
    // which has none.
    EXPECT_FALSE(clip.m_bLive);
    EXPECT_DOUBLE_EQ(clip.m_dSeekTime, 1300000010.5);
    EXPECT_TRUE(clip.m_bForward);
    EXPECT_DOUBLE_EQ(clip.m_dSpeed, 1.0);
    EXPECT_DOUBLE_EQ(clip.m_dDuration, -1.0);
    EXPECT_TRUE(clip.m_bFullView);
    EXPECT_TRUE(clip.m_bDefaultPtzMode);
    EXPECT_FALSE(clip.m_bDebug);

    // The later of "streaming" and "file:" wins; prefixes keep their case, whole words do not.
    EXPECT_TRUE(Parse({u"file:/v/a.ava", u"streaming"}).m_bStreaming);
    const CKestrelCommandLineInfo file = Parse({u"streaming", u"file:/v/a.ava", u"DEBUG", u"Streaming", u"BACKWARD",
                                                u"viewmode:fit", u"default_ptz_mode:N", u"port:x12"});
    // The last "Streaming", with a capital, follows "file:" and yet does not turn streaming back
    // on, whereas DEBUG and BACKWARD are taken in capitals.
    EXPECT_FALSE(file.m_bStreaming);
    EXPECT_EQ(file.m_strFile, CString(u"/v/a.ava"));
    EXPECT_TRUE(file.m_bDebug);
    EXPECT_FALSE(file.m_bForward);
    EXPECT_FALSE(file.m_bFullView);
    EXPECT_FALSE(file.m_bDefaultPtzMode);
    // The text after "port:" does not start with a digit, so the port reads as 0 and not as 12.
    EXPECT_EQ(file.m_nPort, 0);
    EXPECT_TRUE(file.m_bLive);
    // No password word exists: it is an ignored word.
    EXPECT_EQ(Parse({u"password:x"}).m_strUserName, CString(u""));
}

// Messages go from the helper that writes them to the reader that takes them apart, so a change of
// format on one side alone fails here. The account holds quotes, angle brackets and an ampersand,
// which would come back altered if writer and reader disagreed on escaping.
TEST(PlayerControl, TheMainProgramsMessagesReadBack)
{
    const auto account = lumo::ReadPlayerControl(Utf8(CPlayerControlHelper::CreateSetAccount(u"o'p", u"p<&>\"w'")));
    ASSERT_EQ(account.size(), 1u);
    EXPECT_EQ(account[0].kind, lumo::PlayerCommand::Kind::SetAccount);
    EXPECT_EQ(account[0].user, u"o'p");
    EXPECT_EQ(account[0].password, u"p<&>\"w'");

    const auto clip = lumo::ReadPlayerControl(
        Utf8(CPlayerControlHelper::CreatePlayClip(u"10.0.0.7", 32702, u"2:1", 1300000010.5, false, 2.0, -1.0)));
    ASSERT_EQ(clip.size(), 1u);
    EXPECT_EQ(clip[0].kind, lumo::PlayerCommand::Kind::PlayClip);
    EXPECT_EQ(clip[0].address, u"10.0.0.7");
    EXPECT_EQ(clip[0].port, 32702);
    // The channel travels as the text "2:1" and comes back as the single value MakeChannel builds
    // from 2 and 1.
    EXPECT_EQ(clip[0].channel, wq::MakeChannel(2, 1));
    EXPECT_DOUBLE_EQ(clip[0].timestamp, 1300000010.5);
    EXPECT_FALSE(clip[0].forward);
    EXPECT_DOUBLE_EQ(clip[0].speed, 2.0);
    EXPECT_DOUBLE_EQ(clip[0].duration, -1.0);

    // Nothing from a message that is not one control element, or holds only other commands;
    // names without case; what follows the zero byte is not read.
    const std::string two = "<wq:msgbody xmlns:wq='urn:x'><wq:wqd_player_control><wq:disconnect/>"
                            "</wq:wqd_player_control><wq:wqd_player_control/></wq:msgbody>";
    EXPECT_TRUE(lumo::ReadPlayerControl(two).empty());
    // XML that is cut off gives an empty list, just as a well-formed message does when its only
    // command is a disconnect.
    EXPECT_TRUE(lumo::ReadPlayerControl("<wq:msgbody").empty());
    EXPECT_TRUE(lumo::ReadPlayerControl(Utf8(CPlayerControlHelper::CreateDisconnect())).empty());
    const std::string mixed = std::string("<wq:msgbody xmlns:wq='urn:x'><wq:wqd_player_control>"
                                          "<WQ:PLAY_LIVE_STREAMING nvr_ip='a' port='5' channel='1:0'/>"
                                          "<wq:play_ava_file ava_filepath='x'/><wq:play_clip/>"
                                          "</wq:wqd_player_control></wq:msgbody>") +
                              '\0' + "garbage";
    const auto commands = lumo::ReadPlayerControl(mixed);
    // Three children give two commands: play_ava_file is dropped and the other two keep their
    // order. A play_clip without attributes still counts as a command, with port 0 and forward
    // play as its defaults.
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].kind, lumo::PlayerCommand::Kind::PlayLive);
    EXPECT_EQ(commands[1].kind, lumo::PlayerCommand::Kind::PlayClip);
    EXPECT_EQ(commands[1].port, 0);
    EXPECT_TRUE(commands[1].forward);
}

// Only an extension in the last part of the path is replaced. In "/v.ava/a" the dot belongs to the
// folder, so the folder stays as it is and ".pmf" is appended to the name.
TEST(PlayerControl, TheIndexFileOfAClip)
{
    EXPECT_EQ(lumo::IndexFileOf(u"/v/a.ava"), u"/v/a.pmf");
    EXPECT_EQ(lumo::IndexFileOf(u"/v.ava/a"), u"/v.ava/a.pmf");
}

class KestrelDlgTest : public ::testing::Test {
protected:
    // The factory has to be in place before Open creates a dialog, because the viewer gets its
    // operator from it.
    void SetUp() override
    {
        CViewerWnd::SetOperatorFactory([this] { return wq::test::FakeViewerOperator::settled(fake); });
    }
    // The window is destroyed before the object that owns it, and a test that opened no dialog
    // skips that step. The factory is emptied last; its lambda holds a pointer to this fixture and
    // must not outlive it.
    void TearDown() override
    {
        if (dialog)
            dialog->DestroyWindow();
        dialog.reset();
        CViewerWnd::SetOperatorFactory({});
    }
    // May be called twice in one test. The second call overwrites "line", which the earlier dialog
    // was given by pointer, and then replaces that dialog, so the test destroys the first window
    // before it opens again. A failed ASSERT_TRUE leaves only this method; the calling test
    // carries on.
    void Open(std::initializer_list<const char16_t*> words)
    {
        line = Parse(words);
        dialog = std::make_unique<CKestrelDlg>(&line);
        ASSERT_TRUE(dialog->Create(CKestrelDlg::IDD, nullptr));
        dialog->ShowWindow(SW_SHOW);
    }
    // Gives a key press aimed at the viewer straight to PreTranslateMessage, past the message
    // queue. True means that the dialog has dealt with the key and it goes no further.
    bool Key(UINT key)
    {
        MSG msg{dialog->Viewer()->GetSafeHwnd(), WM_KEYDOWN, key, 0, 0, {}};
        return dialog->PreTranslateMessage(&msg);
    }

    // Held by the fixture as well as by the viewer's side, so the recorded calls can still be read
    // whatever happens to the dialog.
    std::shared_ptr<wq::test::FakeViewerOperator> fake = std::make_shared<wq::test::FakeViewerOperator>();
    // Declared before the dialog, which receives its address, so that it is destroyed after it.
    CKestrelCommandLineInfo line;
    std::unique_ptr<CKestrelDlg> dialog;
};

// Execute takes the sender's process id as its second argument. Passing getppid() makes a message
// count as the parent's, while a message sent through the slot here comes from this process
// itself.
TEST_F(KestrelDlgTest, TheStreamWaitsForTheAccountWhichOnlyTheParentGivesOnce)
{
    // The process id keeps the slot's name apart from that of another test process running at the
    // same time.
    const std::u16string slot = u"kestrel-test-" + wq::pattern::FromUtf8(std::to_string(::getpid()));
    // The joined mailslot word is a temporary that lives until the end of this statement, which is
    // long enough because Open parses the words before it returns.
    Open({u"username:op", (u"mailslot:" + slot).c_str(), u"streaming", u"ip:127.0.0.1", u"port:4000", u"channel:2:0"});
    ASSERT_TRUE(dialog->HasMailslot());
    EXPECT_TRUE(dialog->WaitsForAccount());
    EXPECT_FALSE(fake->called("openStream"));

    // Over the slot from this process, which did not start the player: refused.
    ASSERT_TRUE(CPlayerControlHelper::SendTo(slot, CPlayerControlHelper::CreateSetAccount(u"intruder", u"x")));
    // Reads the slot at once instead of waiting for the dialog's next tick, so the refusal can be
    // checked on the next line.
    dialog->PollMailslot();
    EXPECT_TRUE(dialog->WaitsForAccount());
    EXPECT_EQ(dialog->AccountUser(), u"op");

    // From the parent: the stream opens with it; a second account changes nothing.
    dialog->Execute(lumo::ReadPlayerControl(Utf8(CPlayerControlHelper::CreateSetAccount(u"op", u"s3cret"))),
                    uint32_t(::getppid()));
    EXPECT_FALSE(dialog->WaitsForAccount());
    // The fake writes *** where a password was given and leaves the field empty where none was.
    // The last field is 1 for live video, as here, and 0 for a recorded clip, as at the end of
    // this test.
    EXPECT_TRUE(fake->called("openStream(2,2,127.0.0.1,4000,50000,59999,op,***,2:0,1)")) << fake->calls().back();
    dialog->Execute(lumo::ReadPlayerControl(Utf8(CPlayerControlHelper::CreateSetAccount(u"other", u"x"))),
                    uint32_t(::getppid()));
    EXPECT_EQ(dialog->AccountUser(), u"op");

    // Play commands over the slot, one per tick, in the order written, with the account.
    fake->clearCalls();
    ASSERT_TRUE(CPlayerControlHelper::SendTo(slot, CPlayerControlHelper::CreatePlayLiveStreaming(u"127.0.0.1", 4001, u"3:0")));
    ASSERT_TRUE(CPlayerControlHelper::SendTo(
        slot, CPlayerControlHelper::CreatePlayClip(u"127.0.0.1", 4001, u"3:0", 1300000000.0, false, 2.0, -1.0)));
    // Only the clip command sets a play range, and it was sent second, so seeing the range means
    // that the live command has been dealt with too.
    ASSERT_TRUE(PumpUntil([&] { return fake->called("setPlayRange"); }));
    const std::vector<std::string> calls = fake->calls();
    std::vector<std::string> opens;
    // rfind with position 0 can match only at the start of the text, so this keeps the calls that
    // begin with one of the two names and drops the rest.
    for (const std::string& call : calls)
        if (call.rfind("openStream", 0) == 0 || call.rfind("setPlayRange", 0) == 0)
            opens.push_back(call);
    ASSERT_GE(opens.size(), 2u);
    EXPECT_EQ(opens[0], "openStream(2,2,127.0.0.1,4001,50000,59999,op,***,3:0,1)");
    // For a clip the range is set before the stream is opened. The open itself may come after the
    // wait above has ended, so it gets a wait of its own below.
    EXPECT_EQ(opens[1].rfind("setPlayRange(1,1300000000", 0), 0u) << opens[1];
    EXPECT_TRUE(PumpUntil([&] { return fake->called("openStream(2,2,127.0.0.1,4001,50000,59999,op,***,3:0,0)"); }));
}

// An empty "mailslot:" word gives no slot, so no account could arrive by it. The stream is
// therefore opened within Open, with the user's name and an empty password field.
TEST_F(KestrelDlgTest, WithoutASlotTheStreamOpensAtOnceWithoutPassword)
{
    Open({u"username:op", u"mailslot:", u"streaming", u"ip:127.0.0.1", u"port:4000", u"channel:1:0", u"seek:1300000000",
          u"backward"});
    EXPECT_FALSE(dialog->HasMailslot());
    EXPECT_FALSE(dialog->WaitsForAccount());
    // The "seek:" word asks for recorded video: a play range is set, and the open below ends in 0
    // where a live one ends in 1.
    EXPECT_TRUE(fake->called("setPlayRange(1,1300000000,-1,0,1,0)")) << fake->calls().front();
    EXPECT_TRUE(fake->called("openStream(2,2,127.0.0.1,4000,50000,59999,op,,1:0,0)"));
}

TEST_F(KestrelDlgTest, AClipOfTheCommandLinePlaysAndTheKeysDriveIt)
{
    Open({u"file:/rec/gate.ava"});
    // No index file is named on the command line; its path is derived from the clip's, so gate.ava
    // brings gate.pmf from the same folder.
    EXPECT_TRUE(fake->called("openFile(/rec/gate.ava,/rec/gate.pmf)"));
    fake->clearCalls();
    EXPECT_TRUE(Key(VK_RETURN)); // swallowed: the player stays
    EXPECT_TRUE(dialog->IsWindowVisible());
    EXPECT_TRUE(Key('A'));
    // step(0) is one step backward, the same call the scripted tester makes for its StepBackward
    // step.
    EXPECT_TRUE(fake->called("step(0)"));
    EXPECT_TRUE(Key(VK_F9));
    EXPECT_TRUE(dialog->Panel().IndicatorsOn());
}

// GetWindowRect answers in screen coordinates, so the bar and each button are converted to the
// dialog's client area before they are compared. Without that the result would depend on where the
// window stands on the screen.
TEST_F(KestrelDlgTest, TheWholeControlBarShowsAtTheDefaultSize)
{
    Open({});
    CVideoControlPanel& bar = *dialog->Panel().ControlPanel();
    CRect client, strip;
    dialog->GetClientRect(&client);
    bar.GetWindowRect(&strip);
    dialog->ScreenToClient(&strip);
    EXPECT_EQ(strip, CRect(0, client.Height() - CKestrelPanel::kStripHeight, client.Width(), client.Height()));
    // Every button of the two rows lies whole inside the bar.
    for (int i = 0; i < CVideoControlPanel::kButtonCount; ++i) {
        CRect button;
        bar.GetButton(i)->GetWindowRect(&button);
        dialog->ScreenToClient(&button);
        EXPECT_LE(button.right, strip.right) << "button " << i;
        EXPECT_LE(button.bottom, strip.bottom) << "button " << i;
    }
    // The bar must be at least as wide as its button layout needs, which makes the dialog's
    // default width part of what is tested.
    EXPECT_GE(strip.Width(), bar.LayoutWidth());
    // The program's icon, big and small, in the window's frame.
    EXPECT_NE(dialog->GetIcon(TRUE), nullptr);
    // Both sizes return the same handle, so the null check on the big icon covers the small one
    // too.
    EXPECT_EQ(dialog->GetIcon(FALSE), dialog->GetIcon(TRUE));
    EXPECT_FALSE(wq::mfc::WidgetOf(*dialog)->windowIcon().isNull());
}

TEST_F(KestrelDlgTest, TheSnapshotKeySavesTheClipsPictureAsAJpegNamedByChannelAndTime)
{
    wq::testing::TempDir folder("lumo-snapshot");
    Open({u"file:/rec/gate.ava"});
    dialog->Snapshots().setSnapshotFolder(folder.path());
    fake->emitChannelName("Gate");
    // The channel's name becomes part of the file name. It is awaited here because a key pressed
    // before the panel knows it would give a picture with another name.
    ASSERT_TRUE(PumpUntil([&] { return dialog->Panel().Info().GetChannelName() == u"Gate"; }));
    fake->clearCalls();
    dialog->Viewer()->SetFocus();
    const std::time_t before = std::time(nullptr);
    wq::mfc::test::Press(Qt::Key_E);
    const std::time_t after = std::time(nullptr);
    std::vector<std::string> expected;
    // The name also holds the time in whole seconds, which may change while the key is handled. If
    // "before" is 100 and "after" is 101, two calls are expected and find_first_of accepts either
    // of them.
    for (std::time_t when = before; when <= after; ++when)
        expected.push_back("snapshot(" + folder.path() + "/" + wq::ISnapshotHandler::SnapshotFileName(u"Gate", when) + ",1)");
    const std::vector<std::string> calls = fake->calls();
    const auto taken = std::find_first_of(calls.begin(), calls.end(), expected.begin(), expected.end());
    EXPECT_NE(taken, calls.end()) << ::testing::PrintToString(calls);
}

TEST_F(KestrelDlgTest, TheFirstClipFileDroppedOnTheViewerPlays)
{
    Open({});
    QWidget* viewer = wq::mfc::WidgetOf(*dialog->Viewer());
    // Sends an enter and then a drop straight to the viewer's widget and returns whether the enter
    // was accepted. The drop follows even a refused enter, so a file of another type must be
    // turned away by the drop as well.
    const auto drag = [&](const QList<QUrl>& urls) {
        QMimeData files;
        files.setUrls(urls);
        QDragEnterEvent enter(QPoint(40, 40), Qt::CopyAction | Qt::LinkAction, &files, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewer, &enter);
        QDropEvent drop(QPointF(40, 40), Qt::CopyAction | Qt::LinkAction, &files, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewer, &drop);
        return enter.isAccepted();
    };
    EXPECT_TRUE(drag({QUrl::fromLocalFile(QStringLiteral("/rec/a.ava")), QUrl::fromLocalFile(QStringLiteral("/rec/b.ava"))}));
    EXPECT_TRUE(fake->called("openFile(/rec/a.ava,/rec/a.pmf)"));
    EXPECT_FALSE(fake->called("openFile(/rec/b.ava"));
    fake->clearCalls();
    EXPECT_FALSE(drag({QUrl::fromLocalFile(QStringLiteral("/rec/notes.txt"))}));
    EXPECT_FALSE(fake->called("openFile"));
}

/** The texts of the player's menu bar, in order. */
std::vector<QString> BarTexts(CKestrelDlg& dialog)
{
    std::vector<QString> texts;
    if (QMenuBar* bar = wq::mfc::WidgetOf(dialog)->findChild<QMenuBar*>())
        for (const QAction* action : bar->actions())
            texts.push_back(action->text());
    return texts;
}

TEST_F(KestrelDlgTest, TheMenuBarOffersTheCommandsTheDebugWordAllowsAndTopmostStaysOnTop)
{
    std::u16string asked;
    // Takes the place of the file dialog: it notes the filter and returns no file, as a cancel
    // would, so the test neither blocks nor opens a clip.
    CKestrelDlg::SetFileAsker([&](CWnd*, const std::u16string& filter) -> std::optional<std::u16string> {
        asked = filter;
        return std::nullopt;
    });
    Open({u"topmost"});
    wq::win::PumpMessages();
    EXPECT_EQ(BarTexts(*dialog), (std::vector<QString>{" ", "Open AVA File"}));
    EXPECT_TRUE(dialog->GetExStyle() & WS_EX_TOPMOST);
    EXPECT_TRUE(wq::mfc::WidgetOf(*dialog)->windowFlags() & Qt::WindowStaysOnTopHint);
    // chosen by hand: a click on the item asks for a clip
    QMenuBar* bar = wq::mfc::WidgetOf(*dialog)->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    // Index 1 is "Open AVA File", after the blank first item. The click goes to the middle of the
    // item's own rectangle, so it does not depend on fonts or text widths.
    const QPointF at = bar->actionGeometry(bar->actions()[1]).center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // The second button argument is the state after the event: the left button is held after
        // the press, and none is after the release.
        QMouseEvent click(type, at, bar->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(bar, &click);
    }
    // The command may arrive through the message queue after the click has returned, so messages
    // are pumped until the asker has been called.
    EXPECT_TRUE(wq::win::PumpMessagesUntil([&] { return !asked.empty(); }, 10000));
    EXPECT_EQ(asked, u"*.ava|*.ava||");
    dialog->DestroyWindow();

    Open({u"debug"});
    wq::win::PumpMessages();
    EXPECT_EQ(BarTexts(*dialog), (std::vector<QString>{" ", "Open AVA File", "Open Streaming", "Auto Test", "Logger"}));
    EXPECT_FALSE(dialog->GetExStyle() & WS_EX_TOPMOST);
    // The asker refers to the local "asked", so it is taken out before that variable goes out of
    // scope.
    CKestrelDlg::SetFileAsker({});
}

// The command ids are sent straight to the dialog, past the menu. Leaving an item out of the menu
// bar is not enough: the dialog must also ignore its command when the debug word is absent.
TEST_F(KestrelDlgTest, DebugCommandsNeedTheDebugWord)
{
    std::u16string asked;
    CKestrelDlg::SetFileAsker([&](CWnd*, const std::u16string& filter) -> std::optional<std::u16string> {
        asked = filter;
        return std::nullopt;
    });
    Open({u"ip:1"});
    dialog->SendMessage(WM_COMMAND, CKestrelDlg::kAutoTest, 0);
    EXPECT_EQ(asked, u"");
    dialog->SendMessage(WM_COMMAND, CKestrelDlg::kOpenAvaFile, 0);
    EXPECT_EQ(asked, u"*.ava|*.ava||");
    dialog->DestroyWindow();
    // Emptied so that the filter checked below can only have come from the second dialog.
    asked.clear();
    Open({u"debug"});
    dialog->SendMessage(WM_COMMAND, CKestrelDlg::kAutoTest, 0);
    EXPECT_EQ(asked, u"*.xml|*.xml|*.*|*.*||");
    EXPECT_EQ(dialog->Tester(), nullptr); // cancelled: nothing runs
    CKestrelDlg::SetFileAsker({});
}

} // namespace

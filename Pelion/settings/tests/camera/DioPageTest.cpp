// The digital input and output page: its rules without a window (test buttons by mode, the
// requests they send, the validation order), and the page against the simulated recorder: the
// points it lists and keeps selected, the edits it reads into its copy, an output switched by
// the test buttons, and the enable switches with their wait for the recorder's update.

#include "Pelion/settings/kit/CProPageContainerDialog.h"
#include "Pelion/settings/catalog/CSettingPageCatalog.h"
#include "Pelion/settings/pages/CPageDIO.h"
#include "Pelion/settings/pages/DioPageRules.h"
#include "Pelion/settings/pages/OperatorResource.h"
#include "Pelion/settings/tests/camera/CameraFixture.h"
#include "TarselKernel/elements/CEleDIO.h"
#include "platform/mfc/QtBridge.h"
#include "platform/toolkit/tab/CXTPTabControl.h"

#include <QTest>

namespace pelion::settings::test {
namespace {

using namespace pelion::settings::res;
namespace dio = pelion::settings::dio;

// Each row is checked through TestButtonsFor, which turns the mode and the enabled flag into the
// three buttons. An enabled plain mode offers ON and OFF, an enabled pulse mode offers PULSE
// alone, and the row with enabled false expects all three off although its mode is Open.
TEST(DioPageRulesTest, TheTestButtonsFollowTheModeAndSendWhatItSays)
{
    using M = dio::OutputMode;
    struct Buttons {
        bool enabled;
        M mode;
        bool on, off, pulse;
    } const buttons[] = {
        {false, M::Open, false, false, false}, {true, M::Open, true, true, false},
        {true, M::Closed, true, true, false},  {true, M::OpenPulse, false, false, true},
        {true, M::ClosedPulse, false, false, true},
    };
    for (const Buttons& b : buttons) {
        const dio::TestButtons shown = dio::TestButtonsFor(b.enabled, b.mode);
        EXPECT_EQ(shown.on, b.on) << static_cast<int>(b.mode);
        EXPECT_EQ(shown.off, b.off) << static_cast<int>(b.mode);
        EXPECT_EQ(shown.pulse, b.pulse) << static_cast<int>(b.mode);
    }
    // The text is matched exactly and Open is the fallback, so "nc" and the empty text both give
    // Open. The first entry spells out std::pair because the list's element type is deduced from
    // it; the bare braces after it offer nothing to deduce from.
    for (const auto& [text, mode] : {std::pair{u"NC", M::Closed}, {u"NOP", M::OpenPulse}, {u"NCP", M::ClosedPulse},
                                     {u"NO", M::Open}, {u"nc", M::Open}, {u"", M::Open}})
        EXPECT_EQ(dio::OutputModeOf(text), mode) << CString(text).ToUtf8();

    // A row holds the arguments of TestRequestFor and then what must come back. For On and Off the
    // closed flag picks the mode: false gives NO, true gives NC. For Pulse the openPulse flag
    // picks it: true gives NOP, false gives NCP. Only Off sends the action I.
    struct Request {
        dio::TestButton button;
        bool closed, openPulse;
        const WCHAR* pulse;
        const WCHAR* mode;
        const WCHAR* action;
        const WCHAR* error;
    } const requests[] = {
        {dio::TestButton::On, false, false, u"", u"NO", u"A", nullptr},
        {dio::TestButton::Off, true, false, u"", u"NC", u"I", nullptr},
        {dio::TestButton::Pulse, false, true, u"500", u"NOP", u"A", nullptr},
        {dio::TestButton::Pulse, false, false, u"20", u"NCP", u"A", nullptr},
        {dio::TestButton::Pulse, false, true, u"", u"NOP", u"A", dio::kPulseEmpty},
        {dio::TestButton::Pulse, false, true, u"5 0", u"NOP", u"A", dio::kPulseInvalid},
        {dio::TestButton::Pulse, false, true, u"-5", u"NOP", u"A", dio::kPulseInvalid},
    };
    for (const Request& r : requests) {
        const dio::TestRequest sent = dio::TestRequestFor(r.button, r.closed, r.openPulse, r.pulse);
        EXPECT_EQ(sent.mode, CString(r.mode)) << CString(r.pulse).ToUtf8();
        EXPECT_EQ(sent.action, CString(r.action));
        // The error is compared as it comes, not wrapped in CString like the mode and the action,
        // because null stands for no error. A refused pulse still has its mode and action filled
        // in, so a caller has to look at the error before sending.
        EXPECT_EQ(sent.error, r.error) << CString(r.pulse).ToUtf8();
        // The pulse text comes back unchanged even when it is refused: "5 0" is expected in the
        // request next to kPulseInvalid.
        EXPECT_EQ(sent.pulse, r.button == dio::TestButton::Pulse ? CString(r.pulse) : CString());
    }
}

// ValidateDio returns null when all is well, otherwise the first message that applies. Its flag
// says whether the mode in use is a pulse mode; when it is false, the pulse text is not looked at.
TEST(DioPageRulesTest, OnlyAPulseModeDemandsAPulseAndNamesComeSecond)
{
    const std::vector<CString> named{u"Door", u"Siren"};
    const std::vector<CString> unnamed{u"Door", u""};
    EXPECT_EQ(dio::ValidateDio(false, u"", named), nullptr) << "no pulse length for a mode without pulses";
    EXPECT_EQ(dio::ValidateDio(true, u"", named), dio::kPulseEmpty);
    EXPECT_EQ(dio::ValidateDio(true, u"1x", unnamed), dio::kPulseInvalid) << "the pulse is checked first";
    EXPECT_EQ(dio::ValidateDio(true, u"250", unnamed), dio::kNameEmpty);
    // An empty list of names passes, as opposed to a list with an empty name in it. A channel
    // without points depends on this to validate.
    EXPECT_EQ(dio::ValidateDio(false, u"", {}), nullptr);
    EXPECT_EQ(CString(dio::StatusKey(u"A")), CString(u"@#ON@@1-13-090219"));
    EXPECT_EQ(CString(dio::StatusKey(u"a")), CString(u"@#OFF@@1-13-090219")) << "the state is compared exactly";
}

// Puts a real page in a plain popup window and loads it with channel 2:0, which gets two inputs
// and two outputs. The tests address them by list position: input 0 is Door and 1 is Window,
// output 0 is Siren and 1 is Lamp.
class DioPageTest : public CameraFixture {
protected:
    void InstallModels(wq::sim::RecorderSim& sim) override
    {
        CameraFixture::InstallModels(sim);
        // Added out of order: the lists sort them.
        ASSERT_TRUE(cameras.AddPoint("2:0", false, "2", {{"name", "Window"}, {"enabled", "Y"}, {"mode", "NC"}}));
        ASSERT_TRUE(cameras.AddPoint("2:0", false, "1", {{"name", "Door"}, {"enabled", "N"}, {"mode", "NO"}}));
        // Siren and Door share the point number 1, so a lookup by number alone is ambiguous and
        // has to ask for the kind as well. Siren has a plain mode and no pulse length, Lamp below
        // a pulse mode with 500, which gives the tests one output for each set of test buttons.
        ASSERT_TRUE(cameras.AddPoint("2:0", true, "1",
                                     {{"name", "Siren"}, {"enabled", "Y"}, {"mode", "NO"}, {"initial", "I"},
                                      {"pulse", ""}, {"state", "I"}}));
        ASSERT_TRUE(cameras.AddPoint("2:0", true, "2",
                                     {{"name", "Lamp"}, {"enabled", "Y"}, {"mode", "NOP"}, {"initial", "R"},
                                      {"pulse", "500"}, {"state", "I"}}));
    }
    void SetUp() override
    {
        CameraFixture::SetUp();
        // A failed ASSERT in the base class only leaves the base function, so it has to be asked
        // for here; otherwise the set-up would go on with a fixture that is half built.
        if (HasFatalFailure())
            return;
        // The points reach the stored channel with some delay, so messages are pumped until all
        // four are there. Without the wait a test could load a channel that still lacks some of
        // them.
        ASSERT_TRUE(PumpUntil([&] { return Stored(u"2:0")->dio_points.size() == 4; }));
        ASSERT_TRUE(frame.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 900, 600), nullptr, 0));
        page = std::make_unique<CPageDIO>(controller.get());
        // MFC dialogs keep their template's id in m_nIDHelp, so the page is created from its own
        // template without the test naming it. The frame has to exist by now, as it is the parent.
        ASSERT_TRUE(page->Create(page->m_nIDHelp, &frame));
        page->EnableControls(TRUE);
        page->MoveWindow(0, 0, 900, 600);
        page->ShowWindow(SW_SHOW);
    }
    // Undoes SetUp in reverse: the page's window, the page, its parent frame, then the base class,
    // since the page was given the controller. The checks are needed because SetUp may have
    // stopped early and left the page null or a window uncreated.
    void TearDown() override
    {
        if (page != nullptr && page->GetSafeHwnd() != nullptr)
            page->DestroyWindow();
        page.reset();
        if (frame.GetSafeHwnd() != nullptr)
            frame.DestroyWindow();
        CameraFixture::TearDown();
    }
    // Sends a mouse click to the Qt widget behind the control, so the page reacts as it would to a
    // user. A disabled control fails the test here. The ASSERTs end only this helper, so the
    // calling test runs on after a failure.
    void Click(int id)
    {
        CWnd* control = page->GetDlgItem(id);
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(control->IsWindowEnabled()) << id;
        QWidget* widget = wq::mfc::WidgetOf(*control);
        ASSERT_NE(widget, nullptr);
        // Near the left edge: a check box answers on its box and label only.
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(std::min(8, widget->width() / 2), widget->height() / 2));
    }
    // SetCurSel changes the selection without telling the parent, so the CBN_SELCHANGE that a
    // user's choice would cause is sent by hand. Without it the page would go on showing the point
    // selected before.
    void Select(int combo, int index)
    {
        auto* box = static_cast<CComboBox*>(page->GetDlgItem(combo));
        box->SetCurSel(index);
        page->SendMessage(WM_COMMAND, MAKEWPARAM(combo, CBN_SELCHANGE), reinterpret_cast<LPARAM>(box->m_hWnd));
    }
    bool Enabled(int id) const { return page->GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    bool Checked(int id) const { return page->IsDlgButtonChecked(id) == BST_CHECKED; }
    CString Text(int id) const { return page->GetControlText(id); }
    // Gives the point behind the selected entry, taken from the entry's item data. This is the
    // page's own copy, not the channel's point, and the caller does not own it. An entry must be
    // selected: with none, GetCurSel returns CB_ERR and the result is no usable pointer.
    wq::CEleDIO* Shown(bool output) const
    {
        auto* box = static_cast<CComboBox*>(page->GetDlgItem(output ? IDC_DIO_OUTPUT : IDC_DIO_INPUT));
        return reinterpret_cast<wq::CEleDIO*>(box->GetItemData(box->GetCurSel()));
    }

    // Declared before the page, so that destruction of the members, which runs in reverse, also
    // ends the page before its parent.
    CWnd frame;
    std::unique_ptr<CPageDIO> page;
};

TEST_F(DioPageTest, AChannelWithoutOutputsHasTheirControlsOffAndNeedsNoPulse)
{
    page->LoadFromChannel(Edited(u"1:0").get());
    for (const int id : {IDC_DIO_OUTPUT, IDC_DIO_PULSE, IDC_DIO_TEST_ON, IDC_DIO_OUTPUT_ENABLED, IDC_DIO_INPUT})
        EXPECT_FALSE(Enabled(id)) << id;
    // With no output selected there is no pulse mode to demand a length and no name to be empty,
    // so the check passes without a message box.
    EXPECT_TRUE(page->Validate());
    EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(DioPageTest, PointsAreListedSortedAndTheirPositionsKeptAcrossReloads)
{
    auto channel = Edited(u"2:0");
    page->LoadFromChannel(channel.get());
    EXPECT_EQ(Shown(false)->GetPoint(), CString(u"1")) << "sorted by point, first selected";
    EXPECT_EQ(Text(IDC_DIO_INPUT_NAME), CString(u"Door"));
    EXPECT_FALSE(Checked(IDC_DIO_INPUT_ENABLED));
    EXPECT_TRUE(Checked(IDC_DIO_INPUT_OPEN));
    // Position 1 is Window, whose NC must replace the open choice that Door had set.
    Select(IDC_DIO_INPUT, 1);
    EXPECT_TRUE(Checked(IDC_DIO_INPUT_CLOSED)) << "NC";
    Select(IDC_DIO_OUTPUT, 1);
    EXPECT_EQ(Text(IDC_DIO_OUTPUT_NAME), CString(u"Lamp"));
    EXPECT_TRUE(Checked(IDC_DIO_OUTPUT_OPEN_PULSE));
    EXPECT_TRUE(Checked(IDC_DIO_INITIAL_RESERVE));
    EXPECT_TRUE(Enabled(IDC_DIO_PULSE));
    EXPECT_EQ(Text(IDC_DIO_OUTPUT_STATUS), CString(u"OFF"));

    // What is kept is the position in each list. Both stand at 1 here, so a reload that fell back
    // to the first entry would show.
    page->LoadFromChannel(channel.get());
    EXPECT_EQ(page->SelectedInput(), 1) << "a reload keeps the positions";
    EXPECT_EQ(page->SelectedOutput(), 1);
    wq::CEleDIO* siren = nullptr;
    // The kind is tested along with the number, because Door is point 1 too.
    for (const auto& point : channel->dio_points)
        if (point->IsOutput() && point->GetPoint() == u"1")
            siren = point.get();
    ASSERT_NE(siren, nullptr);
    // The second argument overrides the kept position: the output list stood at 1 (Lamp) and must
    // now move to Siren at 0.
    page->LoadFromChannel(channel.get(), siren);
    EXPECT_EQ(Shown(true)->GetPoint(), CString(u"1")) << "the point picked elsewhere is the one shown";
    EXPECT_FALSE(page->IsModified()) << "loading is no change";
}

TEST_F(DioPageTest, EditsGoIntoTheCopyAndTheChannelOnlyThroughTheSave)
{
    auto channel = Edited(u"2:0");
    page->LoadFromChannel(channel.get());
    Select(IDC_DIO_OUTPUT, 0); // Siren, normally open
    EXPECT_TRUE(Enabled(IDC_DIO_TEST_ON));
    EXPECT_FALSE(Enabled(IDC_DIO_PULSE));
    page->SetDlgItemText(IDC_DIO_OUTPUT_NAME, u"Horn");
    Click(IDC_DIO_OUTPUT_CLOSED_PULSE);
    page->SetDlgItemText(IDC_DIO_PULSE, u"250");
    // Poll runs before the copy is read, so that the name and the pulse length in the text boxes
    // have reached the selected point's copy by then.
    page->Poll();
    EXPECT_TRUE(page->IsModified());
    EXPECT_EQ(Shown(true)->GetSetting(u"name"), CString(u"Horn"));
    EXPECT_EQ(Shown(true)->GetSetting(u"mode"), CString(u"NCP"));
    EXPECT_EQ(Shown(true)->GetSetting(u"pulse"), CString(u"250"));
    EXPECT_TRUE(Enabled(IDC_DIO_PULSE));
    EXPECT_TRUE(Enabled(IDC_DIO_TEST_PULSE)) << "a pulse mode: PULSE only";
    EXPECT_FALSE(Enabled(IDC_DIO_TEST_ON));

    // No Poll stands between emptying the box and Validate, so the check has to work on the text
    // now in the box and not on the 250 read earlier.
    page->SetDlgItemText(IDC_DIO_PULSE, u"");
    EXPECT_FALSE(page->Validate()) << "a pulse mode needs its length";
    // Fatal on purpose: back() on an empty vector is undefined.
    ASSERT_FALSE(boxes.texts.empty());
    EXPECT_EQ(boxes.texts.back(), CString(u"Pulse can't be empty"));
    // The pulse box is still empty. Only the change of mode makes the same page pass.
    Click(IDC_DIO_OUTPUT_OPEN);
    EXPECT_TRUE(page->Validate()) << "normally open has no pulse length to check";
    page->SetDlgItemText(IDC_DIO_OUTPUT_NAME, u"");
    EXPECT_FALSE(page->Validate());
    EXPECT_EQ(boxes.texts.back(), CString(u"DIO Name can't be NULL"));

    EXPECT_EQ(Stored(u"2:0")->dio_points.size(), 4u);
    // The page's copy has carried Horn since the Poll above, while the channel's points must still
    // have their old names.
    for (const auto& point : channel->dio_points)
        EXPECT_NE(point->GetSetting(u"name"), CString(u"Horn")) << "the channel is not touched before the save";
    page->SetDlgItemText(IDC_DIO_OUTPUT_NAME, u"Horn");
    page->Poll();
    page->SaveToChannel(channel.get());
    int horns = 0;
    for (const auto& point : channel->dio_points)
        horns += point->GetSetting(u"name") == u"Horn" ? 1 : 0;
    // One Horn among still four points shows that the save changed the existing Siren, neither
    // adding a point nor renaming a second one.
    EXPECT_EQ(horns, 1);
    EXPECT_EQ(channel->dio_points.size(), 4u);
}

TEST_F(DioPageTest, TheTestButtonsSwitchTheOutputAndItsStatusFollows)
{
    page->LoadFromChannel(Edited(u"2:0").get());
    Select(IDC_DIO_OUTPUT, 0);
    EXPECT_EQ(Text(IDC_DIO_OUTPUT_STATUS), CString(u"OFF"));
    Click(IDC_DIO_TEST_ON);
    // The label is waited for, not read at once, because it follows the recorder's answer and not
    // the click. The request is Siren's mode NO with the action A, as TestRequestFor gives for On.
    ASSERT_TRUE(PumpUntil([&] { return Text(IDC_DIO_OUTPUT_STATUS) == u"ON"; })) << "the recorder's state notice";
    ASSERT_EQ(cameras.OutputControls().size(), 1u);
    EXPECT_EQ(cameras.OutputControls()[0].mode, "NO");
    EXPECT_EQ(cameras.OutputControls()[0].action, "A");
    EXPECT_EQ(cameras.PointSetting("2:0", true, "1", "state"), "A");
    Click(IDC_DIO_TEST_OFF);
    ASSERT_TRUE(PumpUntil([&] { return Text(IDC_DIO_OUTPUT_STATUS) == u"OFF"; }));

    Select(IDC_DIO_OUTPUT, 1); // Lamp, normally open pulse
    // ON and OFF have made two requests so far. The refused "5s" must add none, so the 750 becomes
    // the third, at index 2; had "5s" been sent, it would stand there instead.
    page->SetDlgItemText(IDC_DIO_PULSE, u"5s");
    Click(IDC_DIO_TEST_PULSE);
    EXPECT_EQ(boxes.texts.back(), CString(u"Pulse value is invalid")) << "nothing is sent";
    page->SetDlgItemText(IDC_DIO_PULSE, u"750");
    Click(IDC_DIO_TEST_PULSE);
    ASSERT_TRUE(PumpUntil([&] { return cameras.OutputControls().size() == 3; }));
    EXPECT_EQ(cameras.OutputControls()[2].mode, "NOP");
    EXPECT_EQ(cameras.OutputControls()[2].pulse, "750");
    // The input shown is Door, point 1 like the Siren that was just switched. The state must
    // therefore be matched by kind as well as by number.
    EXPECT_EQ(Text(IDC_DIO_INPUT_STATUS), CString(u"OFF")) << "another point's state changes no other status";
}

TEST_F(DioPageTest, AnEnableSwitchIsSentAtOnceAndBothBoxesWaitForTheUpdate)
{
    page->LoadFromChannel(Edited(u"2:0").get());
    // The answer is set before the click, because the question comes up and is answered while the
    // click is handled.
    boxes.answer = IDNO;
    Click(IDC_DIO_INPUT_ENABLED); // Door: asks first
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], CString(u"Would you like to enable digital input?"));
    EXPECT_FALSE(Checked(IDC_DIO_INPUT_ENABLED)) << "No leaves the point as it was";
    EXPECT_FALSE(page->AwaitingConfirmation()) << "and sends nothing";

    boxes.answer = IDYES;
    Click(IDC_DIO_INPUT_ENABLED);
    // These three checks stand before any pumping: once messages run, the update may already have
    // come and released both boxes.
    EXPECT_TRUE(page->AwaitingConfirmation());
    EXPECT_FALSE(Enabled(IDC_DIO_INPUT_ENABLED));
    EXPECT_FALSE(Enabled(IDC_DIO_OUTPUT_ENABLED));
    // Two waits, so that a failure tells whether the switch never reached the recorder or its
    // update never came back to the page.
    ASSERT_TRUE(PumpUntil([&] { return cameras.PointSetting("2:0", false, "1", "enabled") == "Y"; }));
    ASSERT_TRUE(PumpUntil([&] { return !page->AwaitingConfirmation(); })) << "the point's update comes back";
    EXPECT_TRUE(Enabled(IDC_DIO_INPUT_ENABLED));
    EXPECT_TRUE(Enabled(IDC_DIO_OUTPUT_ENABLED));
    EXPECT_FALSE(page->IsModified()) << "the switch went out on its own";
}

TEST_F(DioPageTest, WithoutAnUpdateTheBoxesComeBackAtTheLimitWithAMessage)
{
    // The recorder holds its reply: no update of the point comes.
    recorder->broker().setFault({wq::sim::BrokerFault::HoldReply, "Update.Vantor.Camera-Panasonic.DIO", true});
    page->LoadFromChannel(Edited(u"2:0").get());
    Select(IDC_DIO_OUTPUT, 0);
    Click(IDC_DIO_OUTPUT_ENABLED); // Siren: clearing asks nothing
    EXPECT_TRUE(boxes.texts.empty());
    ASSERT_TRUE(page->AwaitingConfirmation());
    // Waiting for the request to arrive proves that the switch was sent and only its reply is
    // missing, which is the case the time limit is there for.
    ASSERT_TRUE(PumpUntil([&] {
        for (const wq::sim::ReceivedRequest& request : recorder->broker().received())
            if (request.name == "Update.Vantor.Camera-Panasonic.DIO")
                return true;
        return false;
    }));
    EXPECT_FALSE(Enabled(IDC_DIO_OUTPUT_ENABLED));
    // The timer message is sent directly with the page's own timer id, so the test need not sit
    // through the real waiting time.
    page->SendMessage(WM_TIMER, CPageDIO::kConfirmTimer, 0); // the limit
    EXPECT_FALSE(page->AwaitingConfirmation());
    EXPECT_TRUE(Enabled(IDC_DIO_OUTPUT_ENABLED));
    EXPECT_TRUE(Enabled(IDC_DIO_INPUT_ENABLED));
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_NE(boxes.texts[0].Find(u"did not confirm"), -1);
    // The held reply is let go only after the checks; earlier, its update could have ended the
    // wait in place of the limit.
    recorder->broker().releaseHeld();
}

TEST_F(DioPageTest, TheCameraSettingsShowTheDioTabForAChannelWithPoints)
{
    wq::CEleChannel* yard = Stored(u"2:0");
    CProPageContainerDialog dialog(yard, nullptr, nullptr, controller.get());
    // The checks run while the modal dialog is open, since its tabs exist only then. An ASSERT in
    // here leaves the lambda, not the test.
    pelion::test::RunModal(dialog, [&] {
        CXTPTabControl* tabs = dialog.Catalogue().TabWindow();
        ASSERT_NE(tabs, nullptr);
        bool found = false;
        // The tab is looked up by its caption and not by a position, so other tabs may come and go
        // around it. The page itself is then asked for by its class name.
        for (int i = 0; i < tabs->GetItemCount(); ++i)
            found = found || tabs->GetItem(i)->GetCaption() == u"DIO";
        EXPECT_TRUE(found);
        EXPECT_NE(dialog.Catalogue().Page(u"CPageDIO"), nullptr);
    });
}

} // namespace
} // namespace pelion::settings::test

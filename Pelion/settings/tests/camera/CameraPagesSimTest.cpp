// The shared connection page and the channel alarm page in the page container dialog against the
// simulated recorder, typed into as a user does: open, change, Apply, the recorder's camera holds
// the change, and opening the camera again shows it.

#include "Pelion/settings/camera/CPageCameraConnection.h"
#include "Pelion/settings/camera/CPageChannelAlarm.h"
#include "Pelion/settings/camera/CameraResource.h"
#include "Pelion/settings/kit/CProPageContainerDialog.h"
#include "Pelion/settings/kit/Resource.h"
#include "Pelion/settings/catalog/CSettingPageCatalog.h"
#include "Pelion/settings/catalog/TarselSettingsKernel.h"
#include "Pelion/settings/tests/camera/CameraFixture.h"
#include "TarselKernel/elements/CEleChannelSimpleAlarmRule.h"
#include "platform/mfc/QtBridge.h"
#include "platform/toolkit/tab/CXTPTabControl.h"

#include <QApplication>
#include <QTest>

namespace pelion::settings::test {
namespace {

using namespace pelion::settings::res;
using pelion::test::RunModal;

// Two copies of a camera matter in these tests: the recorder's, read through cameras.Detail, and
// the kernel's, read through Stored. Apply reaches the recorder first, and the kernel follows once
// it has read the camera again, so a test waits for the kernel's copy before it reopens a dialog.
class CameraPagesSimTest : public CameraFixture {
protected:
    using Act = std::function<void(CProPageContainerDialog&, CSettingPageCatalog&)>;
    /** The container on the camera as the device tree opens it (on the kernel's channel). */
    INT_PTR Open(const char16_t* id, const Act& act)
    {
        // The dialog lives for this one call, so page references taken inside act must not be kept
        // after it. A second Open builds new pages from the kernel's channel and cannot show text
        // left over from the first.
        CProPageContainerDialog dialog(Stored(id), nullptr, nullptr, controller.get());
        return RunModal(dialog, [&] { act(dialog, dialog.Catalogue()); });
    }
    /** The shared connection page as the catalogue holds it, without and with an RTSP port. */
    static CPageCameraConnection& Connection(CSettingPageCatalog& catalogue, bool rtsp)
    {
        // One page class is registered under two names, and the name decides whether it has the
        // RTSP port. The cast is unchecked: both names must stay in the catalogue and stand for
        // this class.
        return static_cast<CPageCameraConnection&>(
            *catalogue.Page(rtsp ? u"CPagePanasonicConnection" : u"CPageToshibaConnection"));
    }
    static CPageChannelAlarm& Alarm(CSettingPageCatalog& catalogue)
    {
        return static_cast<CPageChannelAlarm&>(*catalogue.Page(u"CPageChannelAlarm"));
    }
    /** Types into a control as a user does: it takes the focus, its text is selected and the
     *  keys go to the focused widget. */
    static void TypeInto(CWnd& page, int id, const char* text)
    {
        // The order matters: the keys go to whichever widget has the focus, and the selection
        // makes them replace the old text. Without it, typing 8080 would add to what the field
        // already holds.
        CWnd* control = page.GetDlgItem(id);
        control->SetFocus();
        control->SendMessage(EM_SETSEL, 0, -1);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClicks(focus, QString::fromUtf8(text));
    }
    // Sends a real key to the focused control, so a check box toggles and notifies its page
    // instead of merely having its state set. The control has to be on the visible tab to take the
    // focus.
    static void Press(CWnd& page, int id, Qt::Key key)
    {
        page.GetDlgItem(id)->SetFocus();
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key);
    }
    bool RecorderHas(const char* id, const std::string& text)
    {
        // The text is searched for in the camera's settings as name='value'; the closing quote
        // keeps a port of 80 from matching 8080.
        return PumpUntil([&] { return cameras.Detail(id).find(text) != std::string::npos; });
    }
};

TEST_F(CameraPagesSimTest, TheConnectionPageChangesTheCameraOnTheRecorderAndShowsItWhenOpenedAgain)
{
    // The steps inside never close the dialog, so the result has to be IDCANCEL even though an
    // Apply succeeded.
    EXPECT_EQ(Open(u"2:0", [&](CProPageContainerDialog& dialog, CSettingPageCatalog& catalogue) {
        CPageCameraConnection& page = Connection(catalogue, true);
        ASSERT_TRUE(page.IsWindowVisible()) << "the first tab";
        EXPECT_EQ(page.GetControlText(IDC_CAMERA_ADDRESS), u"192.168.0.102");
        EXPECT_EQ(page.GetControlText(IDC_CAMERA_RTSP_PORT), u"554");
        EXPECT_EQ(page.GetControlText(IDC_CAMERA_MODEL), u"Panasonic:WV-SC385");
        // Comparing inside EXPECT_TRUE prints just the expression on failure, not the text of the
        // password field.
        EXPECT_TRUE(page.GetControlText(IDC_CAMERA_PASSWORD) == kStoredSecretMark) << "the camera's password is not shown";
        EXPECT_EQ(page.LinkUrl(), u"http://192.168.0.102:80/");
        // The buttons are brought up to date explicitly before each look at their state.
        dialog.UpdateButtons();
        EXPECT_FALSE(dialog.GetDlgItem(IDC_APPLY)->IsWindowEnabled());

        TypeInto(page, IDC_CAMERA_HTTP_PORT, "80abc");
        EXPECT_FALSE(dialog.Apply()) << "digits first";
        // Fatal, because the next line reads the first message and there has to be one. The
        // refused Apply leaves the dialog open with the field ready to be corrected.
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_NE(boxes.texts[0].Find(u"HTTP port number is illegal!"), -1) << boxes.texts[0].ToUtf8();
        TypeInto(page, IDC_CAMERA_HTTP_PORT, "8080");
        TypeInto(page, IDC_CAMERA_PASSWORD, "N3w-camera");
        dialog.UpdateButtons();
        EXPECT_TRUE(dialog.GetDlgItem(IDC_APPLY)->IsWindowEnabled());
        EXPECT_TRUE(dialog.Apply());
        EXPECT_TRUE(RecorderHas("2:0", "http_port='8080'"));
        EXPECT_TRUE(RecorderHas("2:0", "login_passwd='N3w-camera'"));
        // After saving, the field returns to the mark, and the saved values become the new basis
        // for comparison, which is why Apply is disabled again below.
        EXPECT_TRUE(page.GetControlText(IDC_CAMERA_PASSWORD) == kStoredSecretMark);
        dialog.UpdateButtons();
        EXPECT_FALSE(dialog.GetDlgItem(IDC_APPLY)->IsWindowEnabled());
    }), IDCANCEL);
    EXPECT_NE(cameras.Detail("2:0").find("ip_addr='192.168.0.102'"), std::string::npos) << "the rest as it was";
    // The recorder tells of the change; the kernel reads the camera again.
    ASSERT_TRUE(PumpUntil([&] { return Stored(u"2:0")->GetValue(u"wq:network", u"http_port") == u"8080"; }));

    Open(u"2:0", [&](CProPageContainerDialog&, CSettingPageCatalog& catalogue) {
        EXPECT_EQ(Connection(catalogue, true).GetControlText(IDC_CAMERA_HTTP_PORT), u"8080");
        // Filling the controls from the camera must not count as a change by the user.
        EXPECT_FALSE(Connection(catalogue, true).IsModified());
    });
}

TEST_F(CameraPagesSimTest, TheAlarmPageMakesTheRecordersRulesAndShowsThemWhenOpenedAgain)
{
    // Rules are counted against this starting number, since the recorder may already hold some.
    // The three added below are motion on and motion off, both for recording, and a single one for
    // video loss.
    const size_t before = recorder->admin().ruleCount();
    Open(u"2:0", [&](CProPageContainerDialog& dialog, CSettingPageCatalog& catalogue) {
        CPageChannelAlarm& page = Alarm(catalogue);
        // The alarm tab, after the camera's own and the storage tab.
        for (int i = 0; i < catalogue.TabWindow()->GetItemCount(); ++i)
            if (catalogue.TabWindow()->GetItem(i)->GetHandle() == page.GetSafeHwnd())
                catalogue.TabWindow()->SetCurSel(i);
        // Fatal, because the key presses below need controls that can take the focus.
        ASSERT_TRUE(page.IsWindowVisible());
        EXPECT_TRUE(page.ShowsMotion()) << "the model's motion detection is configured by the client";
        Press(page, IDC_ALARM_MOTION_RECORD, Qt::Key_Space);
        Press(page, IDC_ALARM_VIDEO_LOSS_ALARM, Qt::Key_Space);
        EXPECT_TRUE(page.IsModified());
        EXPECT_TRUE(dialog.Apply());
        // Recording on motion needs the rule that starts it and the one that stops it.
        EXPECT_TRUE(PumpUntil([&] { return recorder->admin().ruleCount() == before + 3; }));
    });
    // The channel is looked up afresh on each poll, and both halves are awaited so that the
    // reopened page cannot show just one of them.
    ASSERT_TRUE(PumpUntil([&] {
        const wq::CEleChannel* yard = Stored(u"2:0");
        return yard->simple_alarm_rule->motionRecord != 0 && yard->simple_alarm_rule->videoAlarm != 0;
    })) << "the kernel reads the recorder's rules back";

    Open(u"2:0", [&](CProPageContainerDialog&, CSettingPageCatalog& catalogue) {
        CPageChannelAlarm& page = Alarm(catalogue);
        EXPECT_EQ(page.IsDlgButtonChecked(IDC_ALARM_MOTION_RECORD), BST_CHECKED);
        // Recording alone also creates the motion-on rule; reading that rule back must not tick
        // the alarm box.
        EXPECT_EQ(page.IsDlgButtonChecked(IDC_ALARM_MOTION_ALARM), BST_UNCHECKED);
        EXPECT_EQ(page.IsDlgButtonChecked(IDC_ALARM_VIDEO_LOSS_ALARM), BST_CHECKED);
        EXPECT_FALSE(page.IsModified());
    });

    // A model without motion detection the client configures shows only the video-loss half.
    Open(u"1:0", [&](CProPageContainerDialog&, CSettingPageCatalog& catalogue) {
        CPageChannelAlarm& page = Alarm(catalogue);
        EXPECT_FALSE(page.ShowsMotion());
        EXPECT_FALSE(page.GetDlgItem(IDC_ALARM_MOTION_RECORD)->IsWindowVisible());
        EXPECT_FALSE(page.GetDlgItem(IDC_ALARM_MOTION_GROUP)->IsWindowVisible());
        // The catalogue hands out this page even for a camera that does not use it, so visibility
        // is what tells the two variants apart.
        EXPECT_FALSE(Connection(catalogue, true).IsWindowVisible()) << "a Toshiba camera has no RTSP port";
        EXPECT_TRUE(Connection(catalogue, false).IsWindowVisible());
    });
}

TEST_F(CameraPagesSimTest, CopyToIsOfferedOnlyForACameraWithATwinOfItsModelAndNoUnsavedChange)
{
    const auto showing = [](CProPageContainerDialog& dialog, int id) { return dialog.GetDlgItem(id)->IsWindowVisible() != FALSE; };
    // The shared connection page stands in the Panasonic tree's video place, as a video page
    // would.
    TarselSettingsKernel kernel(*controller);
    // Each call builds its own table and catalogue, as the table is moved into the catalogue. The
    // kernel is declared outside and outlives them all.
    const auto open = [&](const char16_t* id, const std::function<void(CProPageContainerDialog&, CSettingPageCatalog&)>& act) {
        CatalogueTable table = ProgramCatalogueTable();
        table.Tree(wq::ChannelClass::Panasonic)->pages = {{u"CPagePanasonicConnection", 'V'}};
        auto catalogue = std::make_shared<CSettingPageCatalog>(kernel, std::move(table));
        CProPageContainerDialog dialog(Stored(id), nullptr, nullptr, controller.get(), catalogue);
        RunModal(dialog, [&] { act(dialog, *catalogue); });
    };
    // Restoring defaults needs no second camera, so that button shows while Copy To stays hidden.
    open(u"2:0", [&](CProPageContainerDialog& dialog, CSettingPageCatalog&) {
        EXPECT_FALSE(dialog.HasChannelOfSameModel()) << "the only camera of its model";
        dialog.UpdateButtons();
        EXPECT_FALSE(showing(dialog, IDC_COPY_TO));
        EXPECT_TRUE(showing(dialog, IDC_DEFAULT_SETTING));
    });

    // The model text must equal that of 2:0 for the two to count as twins. Adding the camera
    // changes the recorder alone; the kernel learns of it through the channel list requested next.
    ASSERT_TRUE(cameras.AddChannel("4:0", "Panasonic:WV-SC385", "Dock"));
    controller->RequestChannelList(*unit);
    ASSERT_TRUE(PumpUntil([&] { return Stored(u"4:0") != nullptr; }));
    Settle();
    open(u"2:0", [&](CProPageContainerDialog& dialog, CSettingPageCatalog& catalogue) {
        EXPECT_TRUE(dialog.HasChannelOfSameModel());
        dialog.UpdateButtons();
        EXPECT_TRUE(showing(dialog, IDC_COPY_TO));
        EXPECT_TRUE(dialog.GetDlgItem(IDC_COPY_TO)->IsWindowEnabled());
        // A missing twin hides the button, whereas an unsaved change disables it.
        TypeInto(Connection(catalogue, true), IDC_CAMERA_HTTP_PORT, "81");
        dialog.UpdateButtons();
        EXPECT_FALSE(dialog.GetDlgItem(IDC_COPY_TO)->IsWindowEnabled()) << "unsaved changes are applied first";
        // Index 2 is the alarm tab because the table above leaves the camera one page of its own
        // at 0, followed by storage at 1; another page in that table would shift it.
        catalogue.TabWindow()->SetCurSel(2);
        dialog.UpdateButtons();
        EXPECT_FALSE(showing(dialog, IDC_COPY_TO)) << "the alarm tab holds no video settings";
        EXPECT_FALSE(showing(dialog, IDC_DEFAULT_SETTING));
    });
}

} // namespace
} // namespace pelion::settings::test

// The recorder's change notices while the operator has edited a page and not applied it, in the
// page container dialog against the simulated recorder: another client changes the camera or the
// recorder, the recorder tells its clients and the kernel reads the element again. A page the
// operator did not touch follows the recorder; what the operator changed stays on the page, and
// Apply sends it.

#include "Pelion/settings/camera/CPageCameraConnection.h"
#include "Pelion/settings/kit/CBasicPage.h"
#include "Pelion/settings/camera/CameraResource.h"
#include "Pelion/settings/camera/ChannelStore.h"
#include "Pelion/settings/catalog/CSettingPageCatalog.h"
#include "Pelion/settings/kit/CProPageContainerDialog.h"
#include "Pelion/settings/kit/Resource.h"
#include "Pelion/settings/pages/CPageVantorMailSetting.h"
#include "Pelion/settings/recorder/CPageVantorHierarchySetting.h"
#include "Pelion/settings/recorder/RecorderResource.h"
#include "Pelion/settings/tests/camera/CameraFixture.h"
#include "TarselKernel/elements/CEleVantor.h"
#include "testing/recorder-sim/AdminModel.h"
#include "testing/recorder-sim/ReplyTable.h"

#include "platform/mfc/TreeCtrl.h"

#include <QApplication>
#include <QTest>

namespace pelion::settings::test {
namespace {

using namespace pelion::settings::res;
using pelion::test::RunModal;

class UnappliedEditsTest : public CameraFixture {
protected:
    using Act = std::function<void(CProPageContainerDialog&, CSettingPageCatalog&)>;
    /** The container on an element as the trees open it. */
    void Open(wq::CElementBase* element, const Act& act)
    {
        CProPageContainerDialog dialog(element, nullptr, nullptr, controller.get());
        RunModal(dialog, [&] { act(dialog, dialog.Catalogue()); });
    }
    /** Types into a control as a user does: focused, its text selected, the keys. */
    static void TypeInto(CWnd& page, int id, const char* text)
    {
        CWnd* control = page.GetDlgItem(id);
        control->SetFocus();
        control->SendMessage(EM_SETSEL, 0, -1);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClicks(focus, QString::fromUtf8(text));
    }
    /** Another client changes a value of the camera (a page's "map/key"). */
    bool AnotherClientSets(const char* id, const char16_t* key, const char16_t* value)
    {
        return cameras.ChangeByAnotherClient(
            id, [&](wq::CEleChannel& channel) { ChannelStore(channel).Set(key, CString(value)); });
    }
    /** Waits until the recorder's camera holds the text in its settings. */
    bool RecorderHas(const char* id, const std::string& text)
    {
        return PumpUntil([&] { return cameras.Detail(id).find(text) != std::string::npos; });
    }
    /** What the kernel's camera holds now. */
    CString Held(const char16_t* id, const char16_t* key) const { return ChannelStore(*Stored(id)).Get(key); }
    /** Another client gives the recorder's mail sender another server; the rest stays. */
    void AnotherClientSetsMailServer(const std::string& server) { AnotherClientSetsMail("server", server); }
    /** Another client sets one attribute of the recorder's mail sender; the rest stays. */
    void AnotherClientSetsMail(const std::string& changed, const std::string& to)
    {
        std::string sender = "<wq:sender";
        for (const char* attribute : {"mail_addr", "server", "port", "with_auth", "account", "passwd", "authtype"}) {
            const std::string value =
                std::string(attribute) == changed ? to : recorder->admin().setting("wq:sender", attribute);
            sender += std::string(" ") + attribute + "='" + wq::sim::XmlEscape(value) + "'";
        }
        recorder->admin().answerAnotherClient(
            "Update.Vantor.Mail.SMTPSender",
            "<wq:mail_handler><wq:smtp_sender_info>" + sender + "/></wq:smtp_sender_info></wq:mail_handler>");
    }
};

TEST_F(UnappliedEditsTest, ACameraNoticeLeavesTheOperatorsEditAndApplySendsIt)
{
    Open(Stored(u"2:0"), [&](CProPageContainerDialog& dialog, CSettingPageCatalog& catalogue) {
        auto& page = static_cast<CPageCameraConnection&>(*catalogue.Page(u"CPagePanasonicConnection"));
        ASSERT_TRUE(page.IsWindowVisible());

        // Untouched, the page follows what another client changes.
        ASSERT_TRUE(AnotherClientSets("2:0", u"network/http_port", u"8181"));
        EXPECT_TRUE(PumpUntil([&] { return page.GetControlText(IDC_CAMERA_HTTP_PORT) == u"8181"; }));
        EXPECT_FALSE(page.IsModified());

        // Edited and not applied: another client's later change is read by the kernel, and the
        // notice of it does not load the page over the edit.
        TypeInto(page, IDC_CAMERA_HTTP_PORT, "8080");
        ASSERT_TRUE(page.IsModified());
        ASSERT_TRUE(AnotherClientSets("2:0", u"image/brightness", u"77"));
        ASSERT_TRUE(PumpUntil([&] { return Held(u"2:0", u"image/brightness") == u"77"; }));
        Settle();
        EXPECT_EQ(page.GetControlText(IDC_CAMERA_HTTP_PORT), u"8080");
        EXPECT_TRUE(page.IsModified());
        dialog.UpdateButtons();
        EXPECT_TRUE(dialog.GetDlgItem(IDC_APPLY)->IsWindowEnabled()) << "still to be applied";

        // Applied: the edit goes to the recorder, and the other client's change stays there.
        EXPECT_TRUE(dialog.Apply());
        EXPECT_TRUE(RecorderHas("2:0", "http_port='8080'"));
        EXPECT_NE(cameras.Detail("2:0").find("brightness='77'"), std::string::npos);
        // The notice of that send loads the page again, as nothing is left to apply.
        EXPECT_TRUE(PumpUntil([&] { return Held(u"2:0", u"network/http_port") == u"8080"; }));
        Settle();
        EXPECT_EQ(page.GetControlText(IDC_CAMERA_HTTP_PORT), u"8080");
        EXPECT_FALSE(page.IsModified());
    });
}

TEST_F(UnappliedEditsTest, AnotherClientsChangeOfTheEditedGroupStaysAndTheUntouchedPagesShowIt)
{
    Open(Stored(u"2:0"), [&](CProPageContainerDialog& dialog, CSettingPageCatalog& catalogue) {
        auto& connection = static_cast<CBasicPage&>(*catalogue.Page(u"CPagePanasonicConnection"));
        auto& video = static_cast<CBasicPage&>(*catalogue.Page(u"CPagePanasonicVideo"));
        ASSERT_EQ(video.GetControlText(IDC_RECORD_CHANNEL_NAME), u"Yard");

        // The operator types the HTTP port; another client changes the RTSP port, of the same
        // group, and renames the camera, which the video page shows.
        TypeInto(connection, IDC_CAMERA_HTTP_PORT, "8080");
        ASSERT_TRUE(cameras.SetByAnotherClient("2:0", "network/rtsp_port", "8554"));
        ASSERT_TRUE(cameras.RenameByAnotherClient("2:0", "Back yard"));
        EXPECT_TRUE(PumpUntil([&] { return video.GetControlText(IDC_RECORD_CHANNEL_NAME) == u"Back yard"; }))
            << "the untouched page follows the recorder";
        ASSERT_TRUE(PumpUntil([&] { return Held(u"2:0", u"network/rtsp_port") == u"8554"; }));
        Settle();
        EXPECT_FALSE(video.IsModified());
        EXPECT_EQ(connection.GetControlText(IDC_CAMERA_HTTP_PORT), u"8080") << "the edited one keeps its edit";
        EXPECT_TRUE(connection.IsModified());

        // Applied: the operator's port, and the other client's change of the same group stays.
        EXPECT_TRUE(dialog.Apply());
        EXPECT_TRUE(RecorderHas("2:0", "http_port='8080'"));
        EXPECT_NE(cameras.Detail("2:0").find("rtsp_port='8554'"), std::string::npos) << cameras.Detail("2:0");
        EXPECT_NE(cameras.Detail("2:0").find("Back yard"), std::string::npos);

        // The other way round: the video page edited, the connection page follows another
        // client's change of the account, which goes with the name in the common group.
        ASSERT_TRUE(PumpUntil([&] { return Held(u"2:0", u"network/http_port") == u"8080"; }));
        Settle();
        TypeInto(video, IDC_RECORD_CHANNEL_NAME, "Garden");
        ASSERT_TRUE(video.IsModified());
        ASSERT_TRUE(cameras.SetByAnotherClient("2:0", "common/login_id", "operator"));
        EXPECT_TRUE(PumpUntil([&] { return connection.GetControlText(IDC_CAMERA_ACCOUNT) == u"operator"; }));
        EXPECT_EQ(video.GetControlText(IDC_RECORD_CHANNEL_NAME), u"Garden");
        EXPECT_TRUE(dialog.Apply());
        EXPECT_TRUE(PumpUntil([&] { return Stored(u"2:0")->GetName() == u"Garden"; }));
        EXPECT_NE(cameras.Detail("2:0").find("login_id='operator'"), std::string::npos) << cameras.Detail("2:0");

        EXPECT_FALSE(cameras.SetByAnotherClient("2:0", "nothing/key", "1")) << "a map the camera lacks";
        EXPECT_FALSE(cameras.SetByAnotherClient("9:0", "network/rtsp_port", "1"));
    });
}

TEST_F(UnappliedEditsTest, ARecorderNoticeKeepsADraggedOrderWhileTheUntouchedPagesFollowIt)
{
    Open(wq::TarselBackground::RecorderOf(*unit), [&](CProPageContainerDialog& dialog, CSettingPageCatalog& catalogue) {
        auto& order = static_cast<CPageVantorHierarchySetting&>(*catalogue.Page(u"CPageVantorHierarchySetting"));
        auto& mail = static_cast<CPageVantorMailSetting&>(*catalogue.Page(u"CPageVantorMailSetting"));
        const std::vector<CString> opened = order.Order();
        ASSERT_EQ(opened.size(), 3u);

        // The first channel moved down, not applied; another client changes the mail sender.
        order.SelectChannel(0);
        order.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_HIERARCHY_DOWN, BN_CLICKED), 0);
        const std::vector<CString> moved = {opened[1], opened[0], opened[2]};
        ASSERT_EQ(order.Order(), moved);
        ASSERT_TRUE(order.IsModified());
        AnotherClientSetsMailServer("other.example.invalid");
        EXPECT_TRUE(PumpUntil([&] { return mail.GetControlText(IDC_MAIL_SERVER) == u"other.example.invalid"; }))
            << "the untouched mail page follows the recorder";
        EXPECT_EQ(order.Order(), moved) << "the order dragged stays";
        EXPECT_TRUE(order.IsModified());

        // Applied: the channels are numbered in that order, and the recorder's own update shows it.
        EXPECT_TRUE(dialog.Apply());
        const wq::CElementContainer* container = wq::CElementContainer::Of(unit);
        for (int number = 1; number <= 3; ++number) {
            const wq::CEleChannel* channel = nullptr;
            for (const char16_t* id : {u"1:0", u"2:0", u"3:0"})
                if (container->FindChannelById(id)->GetName() == moved[size_t(number - 1)])
                    channel = container->FindChannelById(id);
            ASSERT_NE(channel, nullptr);
            EXPECT_EQ(channel->seq_id, number) << channel->GetName().ToUtf8();
        }
        Settle();
        EXPECT_EQ(order.Order(), moved);
        EXPECT_FALSE(order.IsModified());

        // The mail page edited in turn: another client's change of the sender does not load over
        // the edit, and Apply sends what the operator typed.
        mail.SetDlgItemText(IDC_MAIL_SERVER, u"mine.example.invalid");
        mail.SetDlgItemText(IDC_MAIL_SENDER, u"nvr@example.org"); //< the recorder's own ends in a long top domain
        ASSERT_TRUE(mail.IsModified());
        AnotherClientSetsMailServer("theirs.example.invalid");
        ASSERT_TRUE(PumpUntil([&] {
            const auto* held = wq::TarselBackground::RecorderOf(*unit);
            return held != nullptr && held->server == u"theirs.example.invalid";
        }));
        Settle();
        EXPECT_EQ(mail.GetControlText(IDC_MAIL_SERVER), u"mine.example.invalid");
        // Another client's change of a field the operator left alone stays through Apply.
        AnotherClientSetsMail("port", "2525");
        ASSERT_TRUE(PumpUntil([&] {
            const auto* held = wq::TarselBackground::RecorderOf(*unit);
            return held != nullptr && held->port == u"2525";
        }));
        Settle();
        EXPECT_TRUE(dialog.Apply()) << (boxes.texts.empty() ? std::string() : boxes.texts.back().ToUtf8());
        EXPECT_TRUE(PumpUntil([&] { return recorder->admin().setting("wq:sender", "server") == "mine.example.invalid"; }));
        EXPECT_EQ(recorder->admin().setting("wq:sender", "port"), "2525");
    });
}

/** Whether the container shows its line that pages were changed meanwhile (and its Reload). */
bool SaysChangedMeanwhile(CProPageContainerDialog& dialog)
{
    dialog.UpdateButtons();
    CWnd* line = dialog.GetDlgItem(IDC_CHANGED_MEANWHILE);
    CWnd* reload = dialog.GetDlgItem(IDC_RELOAD_CHANGED);
    return line != nullptr && reload != nullptr && line->IsWindowVisible() && reload->IsWindowVisible() &&
           reload->IsWindowEnabled();
}

TEST_F(UnappliedEditsTest, AnEditedPageWhoseValuesChangedMeanwhileSaysSoAndReloadShowsTheRecordersSettings)
{
    Open(Stored(u"2:0"), [&](CProPageContainerDialog& dialog, CSettingPageCatalog& catalogue) {
        auto& page = static_cast<CPageCameraConnection&>(*catalogue.Page(u"CPagePanasonicConnection"));
        const CString rtsp = page.GetControlText(IDC_CAMERA_RTSP_PORT);
        TypeInto(page, IDC_CAMERA_HTTP_PORT, "8080");
        ASSERT_TRUE(page.IsModified());

        // A change of what the page does not show: nothing to say.
        ASSERT_TRUE(AnotherClientSets("2:0", u"image/brightness", u"61"));
        ASSERT_TRUE(PumpUntil([&] { return Held(u"2:0", u"image/brightness") == u"61"; }));
        Settle();
        EXPECT_FALSE(SaysChangedMeanwhile(dialog));
        EXPECT_TRUE(catalogue.PagesChangedMeanwhile().empty());

        // A value of the edited page changed meanwhile: the page still shows what it loaded there,
        // and the container says so.
        ASSERT_TRUE(cameras.SetByAnotherClient("2:0", "network/rtsp_port", "8555"));
        ASSERT_TRUE(PumpUntil([&] { return Held(u"2:0", u"network/rtsp_port") == u"8555"; }));
        Settle();
        EXPECT_EQ(page.GetControlText(IDC_CAMERA_RTSP_PORT), rtsp);
        EXPECT_TRUE(SaysChangedMeanwhile(dialog));
        ASSERT_EQ(catalogue.PagesChangedMeanwhile().size(), 1u);
        EXPECT_EQ(catalogue.PagesChangedMeanwhile()[0], &page);

        // Reload: the page shows the recorder's settings, the operator's edit of it given up.
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_RELOAD_CHANGED, BN_CLICKED),
                           reinterpret_cast<LPARAM>(dialog.GetDlgItem(IDC_RELOAD_CHANGED)->GetSafeHwnd()));
        EXPECT_EQ(page.GetControlText(IDC_CAMERA_RTSP_PORT), u"8555");
        EXPECT_EQ(page.GetControlText(IDC_CAMERA_HTTP_PORT), Held(u"2:0", u"network/http_port"));
        EXPECT_FALSE(page.IsModified());
        EXPECT_FALSE(SaysChangedMeanwhile(dialog));

        // Edited again and changed meanwhile again: Apply writes the operator's value and keeps the
        // other client's; the line goes with the save.
        TypeInto(page, IDC_CAMERA_HTTP_PORT, "8088");
        ASSERT_TRUE(cameras.SetByAnotherClient("2:0", "network/rtsp_port", "8556"));
        ASSERT_TRUE(PumpUntil([&] { return Held(u"2:0", u"network/rtsp_port") == u"8556"; }));
        Settle();
        EXPECT_TRUE(SaysChangedMeanwhile(dialog));
        EXPECT_TRUE(dialog.Apply());
        EXPECT_FALSE(SaysChangedMeanwhile(dialog));
        EXPECT_TRUE(RecorderHas("2:0", "http_port='8088'"));
        EXPECT_NE(cameras.Detail("2:0").find("rtsp_port='8556'"), std::string::npos) << cameras.Detail("2:0");
        // The recorder's notice of that save is no change meanwhile.
        TypeInto(page, IDC_CAMERA_HTTP_PORT, "8089");
        ASSERT_TRUE(PumpUntil([&] { return Held(u"2:0", u"network/http_port") == u"8088"; }));
        Settle();
        EXPECT_FALSE(SaysChangedMeanwhile(dialog));
    });
}

TEST_F(UnappliedEditsTest, TheRecordersPagesSayWhenWhatTheyShowChangedMeanwhile)
{
    Open(wq::TarselBackground::RecorderOf(*unit), [&](CProPageContainerDialog& dialog, CSettingPageCatalog& catalogue) {
        auto& order = static_cast<CPageVantorHierarchySetting&>(*catalogue.Page(u"CPageVantorHierarchySetting"));
        auto& mail = static_cast<CPageVantorMailSetting&>(*catalogue.Page(u"CPageVantorMailSetting"));
        // An update of the recorder that changes none of its channels leaves the order's tree as
        // it is (its items, a drag or the scroll position stay).
        auto* tree = static_cast<CTreeCtrl*>(order.GetDlgItem(IDC_HIERARCHY_TREE));
        ASSERT_NE(tree, nullptr);
        const HTREEITEM first = tree->GetChildItem(tree->GetRootItem());
        ASSERT_NE(first, nullptr);
        AnotherClientSetsMailServer("first.example.invalid");
        ASSERT_TRUE(PumpUntil([&] { return mail.GetControlText(IDC_MAIL_SERVER) == u"first.example.invalid"; }));
        Settle();
        EXPECT_EQ(tree->GetChildItem(tree->GetRootItem()), first) << "the tree is not filled again";

        // The mail page edited; another client changes the sender's server, which it shows.
        mail.SetDlgItemText(IDC_MAIL_PORT, u"26");
        ASSERT_TRUE(mail.IsModified());
        AnotherClientSetsMailServer("other.example.invalid");
        ASSERT_TRUE(PumpUntil([&] {
            const auto* held = wq::TarselBackground::RecorderOf(*unit);
            return held != nullptr && held->server == u"other.example.invalid";
        }));
        Settle();
        EXPECT_TRUE(SaysChangedMeanwhile(dialog));
        EXPECT_EQ(catalogue.PagesChangedMeanwhile(), std::vector<CBasicPage*>{&mail});
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_RELOAD_CHANGED, BN_CLICKED),
                           reinterpret_cast<LPARAM>(dialog.GetDlgItem(IDC_RELOAD_CHANGED)->GetSafeHwnd()));
        EXPECT_EQ(mail.GetControlText(IDC_MAIL_SERVER), u"other.example.invalid");
        EXPECT_FALSE(mail.IsModified());

        // The order dragged; another client renames a channel the page lists.
        order.SelectChannel(0);
        order.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_HIERARCHY_DOWN, BN_CLICKED), 0);
        const std::vector<CString> moved = order.Order();
        ASSERT_TRUE(order.IsModified());
        ASSERT_TRUE(cameras.RenameByAnotherClient("3:0", "Far gate"));
        ASSERT_TRUE(PumpUntil([&] { return Stored(u"3:0")->GetName() == u"Far gate"; }));
        Settle();
        EXPECT_FALSE(SaysChangedMeanwhile(dialog));
        // The recorder's next update (its mail sender changed too) tells the page.
        AnotherClientSetsMailServer("again.example.invalid");
        EXPECT_TRUE(PumpUntil([&] { return mail.GetControlText(IDC_MAIL_SERVER) == u"again.example.invalid"; }))
            << "the untouched mail page follows";
        EXPECT_EQ(order.Order(), moved) << "the order dragged stays";
        EXPECT_TRUE(SaysChangedMeanwhile(dialog));
        EXPECT_EQ(catalogue.PagesChangedMeanwhile(), std::vector<CBasicPage*>{&order});
    });
}

} // namespace
} // namespace pelion::settings::test

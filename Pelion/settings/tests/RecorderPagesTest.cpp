// The recorder pages in the page container dialog against the recorder simulator: the basic
// settings are refused, changed, applied and held by the recorder (its other value lists kept),
// recycling answered No is stored off, and the channel table lists the visible channels.

#include "Pelion/app/services/CDisplayNameHelper.h"
#include "Pelion/common/dialogs/CNoBeepTaskDialog.h"
#include "Pelion/settings/catalog/CSettingPageCatalog.h"
#include "Pelion/settings/kit/CProPageContainerDialog.h"
#include "Pelion/settings/kit/CProPageContainerFormView.h"
#include "Pelion/settings/kit/CScheduleCombo.h"
#include "Pelion/settings/kit/Resource.h"
#include "Pelion/settings/recorder/CPageVantorBasicSetting.h"
#include "Pelion/settings/pages/CPageVantorMailSetting.h"
#include "Pelion/settings/recorder/CPageMultiMonitorSetting.h"
#include "Pelion/settings/recorder/CPageVantorAdminOnly.h"
#include "TarselCommon/auth/CAuthManager.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "Pelion/settings/recorder/CPageVantorChannelInfo.h"
#include "Pelion/settings/recorder/CPageVantorDisplaySetting.h"
#include "Pelion/settings/recorder/CPageVantorHierarchySetting.h"
#include "Pelion/settings/recorder/RecorderPageRules.h"
#include "Pelion/common/dialogs/CWqdPropertyGrid.h"
#include "TarselKernel/elements/CEleTarsel.h"
#include "TarselKernel/elements/KernelTags.h"
#include "platform/mfc/Gdi.h"
#include "platform/mfc/QtBridge.h"
#include "platform/toolkit/controls/CXTPSkinManager.h"
#include "platform/toolkit/grid/CXTPPropertyGridItem.h"
#include "platform/toolkit/taskdialog/TaskDialogLayout.h"
#include "Pelion/settings/recorder/RecorderResource.h"
#include "Pelion/settings/tests/KernelFixture.h"
#include "TarselKernel/elements/CEleVantor.h"
#include "TarselKernel/elements/CEleWrapper.h"
#include "TarselKernel/elements/CEleSchedule.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "testing/recorder-sim/cameras/SimCameraModel.h"

#include <QApplication>
#include <QIcon>
#include <QTest>
#include <QTimer>
namespace pelion::settings::test {
namespace {

using namespace pelion::settings::res;
using pelion::test::RunModal;
using wq::CEleVantor;

// Fixture for the page tests. A test passes its steps to Open or OpenWorkstation, which run them
// while the modal dialog is up. The account, the recorder element and the simulator's state last
// for the whole test, so a second Open in the same test meets what the first one stored. Checks
// written after Open run once the dialog has ended.
class RecorderPagesTest : public KernelFixture {
protected:
    // The two channels are the ground for the tests' numbers: Door (1:0) comes first and Yard
    // (2:0) second, so a new channel here changes the row counts, the order and the child indices
    // checked below. A failed ASSERT returns before the models are installed.
    void InstallModels(wq::sim::RecorderSim& sim) override
    {
        ASSERT_TRUE(cameras.AddChannel("1:0", "Toshiba:IK-WB16A", "Door"));
        ASSERT_TRUE(cameras.AddChannel("2:0", "Panasonic:WV-SC385", "Yard"));
        cameras.Install(sim.replies(), sim.broker());
    }
    /** Opens the workstation's pages, as the system tree does. */
    template <class Page>
    void OpenWorkstation(const char16_t* name, const std::function<void(CProPageContainerDialog&, Page&)>& act)
    {
        // The edition of one recorder has no workstation element: the tree is the same for one
        // of the test's own.
        wq::CEleTarsel own(nullptr);
        // The dialog is handed a bare pointer. The stand-by element is declared before the dialog
        // and therefore destroyed after it, so the pointer stays valid for as long as the dialog
        // lives.
        wq::CEleTarsel* station = controller->GetEleTarsel() != nullptr ? controller->GetEleTarsel() : &own;
        CProPageContainerDialog dialog(station, nullptr, nullptr, controller.get());
        // The ASSERT returns from this callback alone: if the catalogue has no such page, or one
        // of another class, the steps are skipped but the test goes on with whatever follows the
        // dialog.
        RunModal(dialog, [&] {
            auto* page = dynamic_cast<Page*>(dialog.Catalogue().Page(name));
            ASSERT_NE(page, nullptr);
            act(dialog, *page);
        });
    }
    // A missing key gives an empty string, the same as a key stored empty; a check that must tell
    // them apart has to test the result of Lookup itself.
    CString General(const char16_t* key)
    {
        CString value;
        controller->GetPelionConfig()->general.Lookup(key, value);
        return value;
    }
    // Opens a page of the recorder's own dialog and runs the steps on it. The page is found by its
    // class name and then cast, so the name and the template argument must agree.
    template <class Page>
    void Open(const char16_t* name, const std::function<void(CProPageContainerDialog&, Page&)>& act)
    {
        // Logs on at the first call and keeps the unit and element for later ones. A test that
        // needs the recorder before its first dialog may set both members itself, and then no
        // second log-on takes place here.
        if (element == nullptr) {
            wq::CVantorUnit& logged = LogOn();
            unit = &logged;
            element = wq::TarselBackground::RecorderOf(logged);
        }
        ASSERT_NE(element, nullptr);
        CProPageContainerDialog dialog(element, nullptr, nullptr, controller.get());
        RunModal(dialog, [&] {
            auto* page = dynamic_cast<Page*>(dialog.Catalogue().Page(name));
            ASSERT_NE(page, nullptr);
            act(dialog, *page);
        });
    }
    // Sends no notification of its own, unlike Click and Choose: a Windows edit reports a text set
    // by code to its parent with EN_CHANGE.
    static void Type(CWnd& page, int id, const char16_t* text) { page.SetDlgItemText(id, text); }
    // CheckDlgButton changes the mark without telling the parent, so the click is sent by hand
    // afterwards. The mark has to be set first, because a handler that reads the box must find its
    // new state.
    static void Click(CWnd& page, int id, bool on)
    {
        page.CheckDlgButton(id, on ? BST_CHECKED : BST_UNCHECKED);
        page.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    }
    // The search starts at the top of the list (-1) and takes the first entry that begins with the
    // text, ignoring case: "5" would also match a "50" standing earlier. With no match the
    // selection stays as it was, yet the change notification is still sent, since a selection made
    // by code sends none itself.
    static void Choose(CWnd& page, int id, const char16_t* text)
    {
        page.GetDlgItem(id)->SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
        page.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), 0);
    }
    // Gives the XML text the simulator holds for the basic settings, so a check on it sees the
    // recorder's side and not the page's. The reply must exist, because the result of find is
    // dereferenced at once.
    std::string StoredBasic() { return recorder->replies().find("Query.Vantor.Global.SystemBasic")->content; }

    wq::sim::SimCameraModel cameras;
    // Neither pointer is owned here. They are null until Open or the test sets them, so steps that
    // use the unit or the element directly belong after the log-on, in practice inside the
    // callback.
    wq::CVantorUnit* unit = nullptr;
    CEleVantor* element = nullptr;
};

// Two dialogs in a row: the first loads, is refused three times, is mended and applied; the second
// starts from what the first left in the recorder. The order of the typed values matters, because
// a bad value left standing decides which message comes next.
TEST_F(RecorderPagesTest, TheBasicSettingsAreCheckedAppliedAndHeldByTheRecorder)
{
    Open<CPageVantorBasicSetting>(u"CPageVantorBasicSetting", [&](CProPageContainerDialog& dialog,
                                                                  CPageVantorBasicSetting& page) {
        EXPECT_EQ(page.GetControlText(IDC_BASIC_NAME), u"Recorder simulator");
        EXPECT_EQ(page.GetControlText(IDC_BASIC_INTERFACE), u"lo");
        EXPECT_EQ(page.GetControlText(IDC_BASIC_ADDRESS), u"127.0.0.1");
        EXPECT_EQ(page.GetControlText(IDC_BASIC_QUALITY), u"Normal") << "the 1-based choice";
        EXPECT_EQ(page.GetControlText(IDC_BASIC_ACK_DAYS), u"0") << "a period the list lacks is added";
        EXPECT_FALSE(page.GetDlgItem(IDC_BASIC_STREAM_PORT)->IsWindowEnabled());
        EXPECT_FALSE(page.GetDlgItem(IDC_BASIC_PTZ_INTERVAL)->IsWindowEnabled()) << "the log is off";
        EXPECT_FALSE(page.IsModified());

        // A name longer than the box: its list drops down as wide as the name.
        const std::vector<wq::VantorNetDevice> devices = element->network_devices;
        wq::VantorNetDevice bonded;
        bonded.name = u"bond0 - the aggregated uplink of both copper ports";
        element->network_devices.push_back(bonded);
        // The page fills its list from the element only when it loads, so the device added above
        // shows up, and the dropped width is worked out anew, with this call.
        page.LoadFromRecorder(element);
        auto* interfaces = static_cast<CComboBox*>(page.GetDlgItem(IDC_BASIC_INTERFACE));
        CRect box;
        interfaces->GetWindowRect(&box);
        int nameWidth = 0;
        {
            CClientDC dc(interfaces);
            // A fresh device context measures in the system font, so the box's own font is
            // selected for a width that matches what the list draws. The old font goes back before
            // the context is released.
            CFont* old = dc.SelectObject(interfaces->GetFont());
            nameWidth = dc.GetTextExtent(bonded.name).cx;
            dc.SelectObject(old);
        }
        // Guards the next check: if the name fitted the box, a wide enough list would prove
        // nothing about the widening.
        EXPECT_GT(nameWidth, box.Width()) << "the name does not fit the box";
        EXPECT_GE(interfaces->GetDroppedWidth(), nameWidth + 2 * 2 + 17);
        // The element is the live one that the later steps and the second dialog share, so the
        // invented device is taken out again before anything is applied.
        element->network_devices = devices;
        page.LoadFromRecorder(element);
        EXPECT_EQ(interfaces->GetDroppedWidth(), box.Width()) << "short names: the box's width";

        // Recycling keeps at least 3 days: the page refuses the period until it is mended.
        EXPECT_EQ(page.GetControlText(IDC_BASIC_KEEP_DAYS), u"30");
        Type(page, IDC_BASIC_NAME, u"Lobby Hall\u00e9");
        Type(page, IDC_BASIC_KEEP_DAYS, u"2");
        // With 2 days against the minimum of 3, Apply returns false and raises one message. The
        // dialog stays open with the typed values, and the steps below go on from them.
        EXPECT_FALSE(dialog.Apply());
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_NE(boxes.texts[0].Find(u"Recycle Recording Data is illegal!"), -1) << boxes.texts[0].ToUtf8();

        // A port is named by what was typed (the page checks only once it is changed).
        Type(page, IDC_BASIC_STREAM_PORT, u"65536");
        boxes.texts.clear();
        // The keep period is still 2 at this point, yet a single message comes and it names the
        // port. So the check stops at the first bad value, and the port is looked at before the
        // recycling period. 65536 is one more than the largest port, 65535.
        EXPECT_FALSE(page.Validate());
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_NE(boxes.texts[0].Find(u"65536 is illegal!"), -1) << boxes.texts[0].ToUtf8();
        Type(page, IDC_BASIC_STREAM_PORT, u"60001");

        // The period is mended before the log interval is tried, so that the interval is the one
        // bad value left and the message can be pinned on it.
        Type(page, IDC_BASIC_KEEP_DAYS, u"45");
        Click(page, IDC_BASIC_PTZ_LOG, true);
        EXPECT_TRUE(page.GetDlgItem(IDC_BASIC_PTZ_INTERVAL)->IsWindowEnabled());
        Type(page, IDC_BASIC_PTZ_INTERVAL, u"59");
        boxes.texts.clear();
        EXPECT_FALSE(page.Validate());
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_NE(boxes.texts[0].Find(u"Log interval is illegal!"), -1) << boxes.texts[0].ToUtf8();
        Type(page, IDC_BASIC_PTZ_INTERVAL, u"120");
        Choose(page, IDC_BASIC_ACK_DAYS, u"5");
        Choose(page, IDC_BASIC_QUALITY, u"High");
        Click(page, IDC_BASIC_SYNC, true);

        // The answer must be in place before Apply, which asks about recycling while it runs. The
        // list is cleared too, so that the count of one below covers this question alone.
        boxes.answer = IDYES;
        boxes.texts.clear();
        EXPECT_TRUE(dialog.Apply());
        ASSERT_EQ(boxes.texts.size(), 1u) << "the recycling question";
        EXPECT_NE(boxes.texts[0].Find(u"erased if exceeds 45 days"), -1) << boxes.texts[0].ToUtf8();
        // The period is stored in seconds: 45 days x 86400 = 3888000. The recorder takes the
        // change while messages are pumped, so the value is waited for and not read straight after
        // Apply.
        EXPECT_TRUE(PumpUntil([&] { return recorder->admin().setting("wq:recycle", "max_reserving_time") == "3888000"; }));
        // Waited for separately, because recycling and the basic settings are held in different
        // places. The accented letter has to arrive as its two UTF-8 bytes, C3 A9.
        EXPECT_TRUE(PumpUntil([&] { return StoredBasic().find("name='Lobby Hall\xc3\xa9'") != std::string::npos; }));
        Settle();
    });
    EXPECT_EQ(recorder->admin().setting("wq:recycle", "enable"), "Y");
    // Also in seconds: the 5 days chosen on the page x 86400 = 432000. No waiting is needed here,
    // as the callback settled before the dialog ended.
    EXPECT_EQ(recorder->admin().setting("wq:auto_ack", "ack_by_time"), "432000");
    const std::string basic = StoredBasic();
    EXPECT_NE(basic.find("sync_dev_setting='Y'"), std::string::npos) << basic;
    EXPECT_NE(basic.find("<wq:ptz_log enabled='Y' interval='120'/>"), std::string::npos) << basic;
    // The choice counts from 1: High is the third of the three levels, so it is stored as 3. A
    // count from 0 would give 2, which is Normal.
    EXPECT_NE(basic.find("<wq:network_quality selected='3'>"), std::string::npos) << basic;
    // The recording levels went back with the update, as they came.
    EXPECT_EQ(element->prerecording.size(), 1u);
    // The page has no say over these lists, but the update carries them. Had they been left out,
    // the element read back from the recorder would come up short.
    EXPECT_EQ(element->postrecording.size(), 1u);
    EXPECT_EQ(element->network_quality.size(), 3u);

    // Reopened, the page shows what the recorder holds; recycling answered No is stored off.
    Open<CPageVantorBasicSetting>(u"CPageVantorBasicSetting", [&](CProPageContainerDialog& dialog,
                                                                  CPageVantorBasicSetting& page) {
        EXPECT_EQ(page.GetControlText(IDC_BASIC_NAME), u"Lobby Hall\u00e9");
        EXPECT_EQ(page.GetControlText(IDC_BASIC_KEEP_DAYS), u"45");
        EXPECT_EQ(page.GetControlText(IDC_BASIC_ACK_DAYS), u"5");
        EXPECT_EQ(page.GetControlText(IDC_BASIC_PTZ_INTERVAL), u"120");
        EXPECT_EQ(page.IsDlgButtonChecked(IDC_BASIC_SYNC), BST_CHECKED);
        // A changed period makes Apply put the recycling question again, this time for 40 days. No
        // is not a refusal to save: Apply still succeeds, but recycling is switched off on the
        // page and in the recorder, and the period's edit is disabled with it.
        Type(page, IDC_BASIC_KEEP_DAYS, u"40");
        boxes.answer = IDNO;
        EXPECT_TRUE(dialog.Apply());
        EXPECT_EQ(page.IsDlgButtonChecked(IDC_BASIC_RECYCLE), BST_UNCHECKED);
        EXPECT_FALSE(page.GetDlgItem(IDC_BASIC_KEEP_DAYS)->IsWindowEnabled());
        EXPECT_TRUE(PumpUntil([&] { return recorder->admin().setting("wq:recycle", "enable") == "N"; }));
        Settle();
    });
}

TEST_F(RecorderPagesTest, APowerActionsScheduleIsChosenAndHeldByTheRecorder)
{
    // Logs on by hand because the schedules have to be there before the page opens. With the
    // element set, Open below uses this same log-on.
    unit = &LogOn();
    element = wq::TarselBackground::RecorderOf(*unit);
    // The kernel makes the power templates the recorder lacks, then reads the list again.
    const auto rebootTemplates = [&] {
        std::vector<std::shared_ptr<wq::CEleSchedule>> all;
        // Each poll fetches a new list of clones, so the count follows the schedules as they
        // arrive and not a list taken at the start.
        wq::CElementContainer::Of(unit)->GetAllClonedSchedule(all);
        return std::count_if(all.begin(), all.end(), [](const auto& s) {
            return s->IsRPCSchedule() && s->GetName().Find(u"reboot_orvalis") >= 0;
        });
    };
    // Opening the page sooner could fill its list with fewer than the three templates, and the
    // count and the choice by index below would then fail.
    ASSERT_TRUE(PumpUntil([&] { return rebootTemplates() == 3; }));
    Settle();
    Open<CPageVantorBasicSetting>(u"CPageVantorBasicSetting", [&](CProPageContainerDialog& dialog,
                                                                  CPageVantorBasicSetting& page) {
        auto* reboot = dynamic_cast<CScheduleComboRPC*>(page.GetDlgItem(IDC_BASIC_REBOOT_SCHEDULE));
        ASSERT_NE(reboot, nullptr);
        ASSERT_EQ(reboot->GetCount(), 3) << "the reboot templates alone";
        EXPECT_FALSE(page.GetDlgItem(IDC_BASIC_REBOOT_EDIT)->IsWindowEnabled()) << "no schedule chosen yet";
        // Selecting by code sends no notification, so the next line sends it; the page's handler
        // is what enables the edit button and marks the page as changed.
        reboot->SetCurSel(1);
        page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_BASIC_REBOOT_SCHEDULE, CBN_SELCHANGE), 0);
        EXPECT_TRUE(page.GetDlgItem(IDC_BASIC_REBOOT_EDIT)->IsWindowEnabled());
        // Taken while the dialog is open, to be compared with what the recorder stores. The id "0"
        // stands for no schedule, as the shutdown setting below shows, so a real choice must
        // differ from it.
        const CString chosen = reboot->GetSelectedScheduleId();
        EXPECT_NE(chosen, u"0");
        EXPECT_TRUE(page.IsModified());
        EXPECT_TRUE(dialog.Apply());
        EXPECT_TRUE(PumpUntil([&] { return recorder->admin().setting("wq:remote_control", "reboot_sched_id") == chosen.ToUtf8(); }));
        EXPECT_EQ(recorder->admin().setting("wq:remote_control", "turn_off_sched_id"), "0") << "no shutdown chosen";
        Settle();
    });
}

// The account and password carry &, <, > and both kinds of quote, the characters that XML must
// escape. They have to come out in the recorder exactly as typed, neither cut short nor left in
// escaped form.
TEST_F(RecorderPagesTest, MailSettingsReachTheRecorderAsTyped)
{
    Open<CPageVantorMailSetting>(u"CPageVantorMailSetting", [&](CProPageContainerDialog& dialog,
                                                              CPageVantorMailSetting& page) {
        Click(page, IDC_MAIL_AUTH, true);
        Type(page, IDC_MAIL_SENDER, u"nvr@example.org");
        Type(page, IDC_MAIL_ACCOUNT, u"ops&<night>");
        Type(page, IDC_MAIL_PASSWORD, u"p'w\"&<x>");
        Type(page, IDC_MAIL_PORT, u"587");
        EXPECT_TRUE(dialog.Apply());
        // Waiting for the account is enough for all three values: the password and the switch are
        // read straight afterwards, so they must arrive in the same update or earlier.
        EXPECT_TRUE(PumpUntil([&] { return recorder->admin().setting("wq:sender", "account") == "ops&<night>"; }));
        EXPECT_EQ(recorder->admin().setting("wq:sender", "passwd"), "p'w\"&<x>");
        // This switch is stored as the word "enable", whereas the basic page's switches are stored
        // as Y or N.
        EXPECT_EQ(recorder->admin().setting("wq:sender", "with_auth"), "enable");
        Settle();
    });
}

TEST_F(RecorderPagesTest, TheChannelTableListsTheVisibleChannels)
{
    Open<CPageVantorChannelInfo>(u"CPageVantorChannelInfo", [&](CProPageContainerDialog&, CPageVantorChannelInfo& page) {
        // A row holds the channel's name, its id and its camera model, in that order. The size is
        // asserted before a cell is read, since indexing a missing row would be undefined.
        const auto rows = page.Rows();
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0][0], u"Door");
        EXPECT_EQ(rows[0][1], u"1:0");
        EXPECT_EQ(rows[0][2], u"Toshiba:IK-WB16A");
        EXPECT_EQ(page.GetControlText(IDC_CHANNELS_COUNT), u"2");

        wq::CEleWrapper* node = wq::TarselBackground::ChannelNode(*unit);
        ASSERT_NE(node, nullptr);
        // Hiding a channel leaves it in the node, so the indices do not shift: child 0 is Door and
        // child 1 is still Yard further down. The table does not follow by itself; the page has to
        // be loaded again.
        node->GetChildWrapper(0)->SetVisible(false);
        page.LoadFromRecorder(element);
        ASSERT_EQ(page.Rows().size(), 1u);
        EXPECT_EQ(page.Rows()[0][0], u"Yard");
        node->GetChildWrapper(1)->SetVisible(false);
        page.LoadFromRecorder(element);
        EXPECT_TRUE(page.Rows().empty());
        EXPECT_EQ(page.GetControlText(IDC_CHANNELS_COUNT), u"0");
        // Makes the channels visible again while the dialog is still open, so that the tree is as
        // the test found it.
        for (unsigned i = 0; i < node->GetChildWrapperCount(); ++i)
            node->GetChildWrapper(i)->SetVisible(true);
    });
}

TEST_F(RecorderPagesTest, OnceApplyTurnsItselfOffTheFocusMovesOnAndEscapeStillCloses)
{
    // A flag and not the dialog's result: it becomes 1 on the callback's last line. A failed
    // ASSERT returns from the callback earlier, and the check after the dialog then fails as well.
    INT_PTR closedWith = 0;
    Open<CPageVantorBasicSetting>(u"CPageVantorBasicSetting", [&](CProPageContainerDialog& dialog,
                                                                  CPageVantorBasicSetting& page) {
        Type(page, IDC_BASIC_NAME, u"Lobby");
        CWnd* apply = dialog.GetDlgItem(IDC_APPLY);
        // The button does not turn on at the moment of typing, so the test pumps messages until it
        // does. A disabled window cannot take the focus, so SetFocus must wait for this.
        ASSERT_TRUE(PumpUntil([&] { return apply->IsWindowEnabled() != FALSE; }, 5000));
        apply->SetFocus();
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        // A real key press to the widget that has the focus takes the operator's path through the
        // button, where dialog.Apply() in the other tests would pass it by.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        ASSERT_TRUE(PumpUntil([&] { return apply->IsWindowEnabled() == FALSE; }, 5000));
        EXPECT_EQ(page.GetControlText(IDC_BASIC_NAME), u"Lobby");
        // The button that had the focus has just been disabled. If the focus stayed with it or
        // went nowhere, the Escape sent next would have no widget to reach the dialog through.
        EXPECT_EQ(::GetFocus(), dialog.GetDlgItem(IDOK)->GetSafeHwnd()) << "the focus went on to OK";
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_TRUE(PumpUntil([&] { return dialog.IsWindowVisible() == FALSE; }, 5000)) << "Escape closes";
        closedWith = 1;
    });
    EXPECT_EQ(closedWith, 1);
    EXPECT_NE(StoredBasic().find("Lobby"), std::string::npos) << "Apply stored the name";
}

// The same move is followed through four places: the page's list, the numbers in the container,
// the device tree and, after a reload, the list again.
TEST_F(RecorderPagesTest, TheHierarchyPageNumbersTheChannelsInItsOrder)
{
    Open<CPageVantorHierarchySetting>(u"CPageVantorHierarchySetting", [&](CProPageContainerDialog& dialog,
                                                                        CPageVantorHierarchySetting& page) {
        EXPECT_EQ(page.Order(), (std::vector<CString>{u"Door", u"Yard"}));
        page.SelectChannel(0);
        EXPECT_FALSE(page.GetDlgItem(IDC_HIERARCHY_UP)->IsWindowEnabled()) << "the first channel";
        EXPECT_TRUE(page.GetDlgItem(IDC_HIERARCHY_DOWN)->IsWindowEnabled());
        page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_HIERARCHY_DOWN, BN_CLICKED), 0);
        EXPECT_EQ(page.Order(), (std::vector<CString>{u"Yard", u"Door"}));
        EXPECT_TRUE(page.IsModified());
        EXPECT_TRUE(page.GetDlgItem(IDC_HIERARCHY_UP)->IsWindowEnabled()) << "the moved channel stays selected";
        EXPECT_FALSE(page.GetDlgItem(IDC_HIERARCHY_DOWN)->IsWindowEnabled());
        EXPECT_TRUE(dialog.Apply());
        const wq::CElementContainer* container = wq::CElementContainer::Of(unit);
        // The numbers start at 1 and follow the page's order: Yard was moved up and has 1, Door
        // has 2. The ids do not change with the order.
        EXPECT_EQ(container->FindChannelById(u"2:0")->seq_id, 1);
        EXPECT_EQ(container->FindChannelById(u"1:0")->seq_id, 2);
        wq::CEleWrapper* node = wq::TarselBackground::ChannelNode(*unit);
        // The node's child holds only an id of its element, so the name is looked up through the
        // controller. The move has reordered the children too: child 1 is now Door, and that is
        // the channel hidden below.
        EXPECT_EQ(controller->GetElementBase(node->GetChildWrapper(0)->GetElementBaseGuid())->GetName(), u"Yard")
            << "the device tree follows the numbers";

        // A hidden channel is not listed and takes no number; one channel alone cannot move.
        node->GetChildWrapper(1)->SetVisible(false);
        page.LoadFromRecorder(element);
        EXPECT_EQ(page.Order(), (std::vector<CString>{u"Yard"}));
        page.SelectChannel(0);
        EXPECT_FALSE(page.GetDlgItem(IDC_HIERARCHY_UP)->IsWindowEnabled());
        EXPECT_FALSE(page.GetDlgItem(IDC_HIERARCHY_DOWN)->IsWindowEnabled());
        node->GetChildWrapper(1)->SetVisible(true);
        page.LoadFromRecorder(element);
        // Controls are turned off before the selection on purpose: with two channels listed,
        // selecting the first would otherwise enable the down button. The read-only state must win
        // over the position.
        page.EnableControls(FALSE);
        page.SelectChannel(0);
        EXPECT_FALSE(page.GetDlgItem(IDC_HIERARCHY_DOWN)->IsWindowEnabled()) << "a read-only page moves nothing";
    });
}

TEST_F(RecorderPagesTest, TheHierarchyPageLoadedAgainKeepsTheSelectionAndLeavesTheKeysWhereTheyAre)
{
    // The catalogue loads the page again each time the recorder's elements change, as they do
    // while the recorder's lists arrive: the channel the operator picked stays picked, and keys
    // the operator has elsewhere stay there.
    Open<CPageVantorHierarchySetting>(u"CPageVantorHierarchySetting", [&](CProPageContainerDialog& dialog,
                                                                        CPageVantorHierarchySetting& page) {
        // The two buttons tell which channel is selected: the second of two can move up but not
        // down, the first just the other way round. A reload that fell back to the first would
        // swap them.
        page.SelectChannel(1);
        CWnd* tree = page.GetDlgItem(IDC_HIERARCHY_TREE);
        ASSERT_NE(tree, nullptr);
        CWnd* elsewhere = dialog.GetDlgItem(IDCANCEL);
        ASSERT_NE(elsewhere, nullptr);
        elsewhere->SetFocus();
        ASSERT_EQ(CWnd::GetFocus(), elsewhere);
        page.LoadFromRecorder(element);
        EXPECT_EQ(CWnd::GetFocus(), elsewhere) << "the reload took the keys";
        EXPECT_TRUE(page.GetDlgItem(IDC_HIERARCHY_UP)->IsWindowEnabled()) << "the second channel is still selected";
        EXPECT_FALSE(page.GetDlgItem(IDC_HIERARCHY_DOWN)->IsWindowEnabled());
        // With the keys in the page they stay in its tree.
        tree->SetFocus();
        page.LoadFromRecorder(element);
        EXPECT_EQ(CWnd::GetFocus(), tree);
        EXPECT_TRUE(page.GetDlgItem(IDC_HIERARCHY_UP)->IsWindowEnabled());
    });
}

TEST_F(RecorderPagesTest, TheDisplayPageKeepsItsPresetsAndStoresTheProgramSettings)
{
    // The values go into the settings before the dialog opens, because the page reads them when it
    // loads.
    controller->GetPelionConfig()->general.SetAt(u"tourperiod", u"25");
    controller->GetPelionConfig()->general.SetAt(u"autotolive", u"0");
    controller->GetPelionConfig()->general.SetAt(u"snapshotformat", u"bmp");
    controller->GetPelionConfig()->alarm.SetAt(u"enablesound", u"false");
    // The second map's view keys have no boxes on the page: a save leaves them as they were.
    const WCHAR* const viewKeys[] = {u"vantor",   u"device",   u"map",  u"alarm",      u"schedule",
                                     u"recipient", u"volume",  u"log",  u"ptz",        u"exportclip",
                                     u"snapshot",  u"ackalarm", u"changesubwindowposition", u"manualrecordtolocal"};
    // Alternating values, true for "vantor", false for "device" and so on: a save that wrote one
    // and the same value to every key would be caught at half of them.
    for (size_t i = 0; i < std::size(viewKeys); ++i)
        controller->GetPelionConfig()->further.SetAt(viewKeys[i], i % 2 == 0 ? u"true" : u"false");
    OpenWorkstation<CPageVantorDisplaySetting>(u"CPageVantorDisplaySetting", [&](CProPageContainerDialog& dialog,
                                                                                CPageVantorDisplaySetting& page) {
        // 25 seconds is no preset: the custom entry with its edit.
        EXPECT_EQ(page.GetDlgItem(IDC_DISPLAY_TOUR_PRESET)->SendMessage(CB_GETCURSEL), 8);
        EXPECT_TRUE(page.GetDlgItem(IDC_DISPLAY_TOUR_SECONDS)->IsWindowVisible());
        EXPECT_EQ(page.GetControlText(IDC_DISPLAY_TOUR_SECONDS), u"25");
        EXPECT_EQ(page.GetDlgItem(IDC_DISPLAY_RESUME_PRESET)->SendMessage(CB_GETCURSEL), 0) << "turned off";
        EXPECT_FALSE(page.GetDlgItem(IDC_DISPLAY_RESUME_SECONDS)->IsWindowVisible());
        EXPECT_EQ(page.IsDlgButtonChecked(IDC_DISPLAY_BMP), BST_CHECKED);
        EXPECT_FALSE(page.GetDlgItem(IDC_DISPLAY_SOUND_FILE)->IsWindowEnabled()) << "sound is off";
        EXPECT_FALSE(page.GetDlgItem(IDC_DISPLAY_SOUND_ONCE)->IsWindowEnabled());
        // The test's install has no language pack: the page says so beside the empty list.
        EXPECT_FALSE(page.GetDlgItem(IDC_DISPLAY_LANGUAGE)->IsWindowEnabled());
        EXPECT_EQ(page.GetControlText(IDC_DISPLAY_LANGUAGE_ERROR), u"Can't find language files");
        EXPECT_TRUE(boxes.texts.empty());

        // The second preset hides the edit and takes its value.
        page.GetDlgItem(IDC_DISPLAY_TOUR_PRESET)->SendMessage(CB_SETCURSEL, 1);
        // The selection message sends no notification, so it is sent by hand. Two eights meet
        // here: index 8 is the custom entry, while 8 seconds is the value of the preset at index
        // 1.
        page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_DISPLAY_TOUR_PRESET, CBN_SELCHANGE), 0);
        EXPECT_FALSE(page.GetDlgItem(IDC_DISPLAY_TOUR_SECONDS)->IsWindowVisible());
        EXPECT_EQ(page.GetControlText(IDC_DISPLAY_TOUR_SECONDS), u"8");
        EXPECT_TRUE(page.IsModified());

        // A custom time outside 5 to 300 seconds is refused.
        page.GetDlgItem(IDC_DISPLAY_TOUR_PRESET)->SendMessage(CB_SETCURSEL, 8);
        page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_DISPLAY_TOUR_PRESET, CBN_SELCHANGE), 0);
        EXPECT_TRUE(page.GetDlgItem(IDC_DISPLAY_TOUR_SECONDS)->IsWindowVisible());
        // Both limits belong to the allowed range, and each is tried together with its neighbour
        // outside. The order of the cases counts: the last one leaves 300 in the edit, and that is
        // the period applied and looked for after the dialog.
        for (const auto& [text, good] : std::vector<std::pair<const char16_t*, bool>>{
                 {u"4", false}, {u"301", false}, {u"5", true}, {u"300", true}}) {
            Type(page, IDC_DISPLAY_TOUR_SECONDS, text);
            boxes.texts.clear();
            EXPECT_EQ(page.Validate(), good) << CString(text).ToUtf8();
            if (!good) {
                ASSERT_EQ(boxes.texts.size(), 1u);
                EXPECT_NE(boxes.texts[0].Find(u"between 5 seconds and 5 minutes"), -1) << boxes.texts[0].ToUtf8();
            }
        }
        Click(page, IDC_DISPLAY_SOUND, true);
        EXPECT_TRUE(page.GetDlgItem(IDC_DISPLAY_SOUND_FILE)->IsWindowEnabled());
        Click(page, IDC_DISPLAY_JPG, true);
        // Setting one radio button by code does not clear the others in its group, as a real click
        // would, so the old format is unticked by hand.
        page.CheckDlgButton(IDC_DISPLAY_BMP, BST_UNCHECKED);
        // The address setting reaches the recorder names at once.
        CDisplayNameHelper::GetInstance().SetShowAddress(true);
        Click(page, IDC_DISPLAY_SHOW_IP, false);
        EXPECT_TRUE(dialog.Apply());
        // Checked while the dialog is still open: Apply itself passes the setting on, not the
        // closing of the dialog.
        EXPECT_FALSE(CDisplayNameHelper::GetInstance().IsShowAddress());
        EXPECT_EQ(General(u"show_ip"), u"false");
        // Tries the other direction, and also leaves the helper, which is shared by the whole
        // process, showing addresses again.
        Click(page, IDC_DISPLAY_SHOW_IP, true);
        EXPECT_TRUE(dialog.Apply());
        EXPECT_TRUE(CDisplayNameHelper::GetInstance().IsShowAddress());
    });
    EXPECT_EQ(General(u"tourperiod"), u"300");
    EXPECT_EQ(General(u"snapshotformat"), u"jpg");
    CString sound;
    controller->GetPelionConfig()->alarm.Lookup(u"enablesound", sound);
    EXPECT_EQ(sound, u"true");
    // Lookup's result is checked as well as the value, so a key that the save dropped is told
    // apart from one that was changed.
    for (size_t i = 0; i < std::size(viewKeys); ++i) {
        CString kept;
        EXPECT_TRUE(controller->GetPelionConfig()->further.Lookup(viewKeys[i], kept)) << CString(viewKeys[i]).ToUtf8();
        EXPECT_EQ(kept, i % 2 == 0 ? u"true" : u"false") << CString(viewKeys[i]).ToUtf8();
    }

    // What was stored is what the program reads at its next start.
    controller->FlushPendingSaves(true);
    // A second background object with nothing in memory: what it knows comes from the database
    // alone. The pending saves had to be flushed first, or it could read the state from before.
    wq::TarselBackground next;
    next.LoadDb();
    CString stored;
    next.GetPelionConfig()->general.Lookup(u"tourperiod", stored);
    EXPECT_EQ(stored, u"300");
    OpenWorkstation<CPageVantorDisplaySetting>(u"CPageVantorDisplaySetting", [&](CProPageContainerDialog&,
                                                                                CPageVantorDisplaySetting& page) {
        // This page works on the first controller again. Loading stored values must not count as a
        // change, hence the check that the page is unmodified.
        EXPECT_EQ(page.GetControlText(IDC_DISPLAY_TOUR_SECONDS), u"300");
        EXPECT_EQ(page.IsDlgButtonChecked(IDC_DISPLAY_JPG), BST_CHECKED);
        EXPECT_FALSE(page.IsModified());
    });
}

TEST_F(RecorderPagesTest, TheAdministratorsPageKeepsItsPresetsTheCloseKeyRulesAndTheSignIn)
{
    // Comes first because the current account's password is read below, both for the close key
    // rule and for the automatic sign-in.
    LogOn();
    CMapStringToString& general = controller->GetPelionConfig()->general;
    for (const WCHAR* key : {u"hide_taskbar", u"disable_alt_tab", u"disable_taskmanager", u"disable_win_keys", u"lock_windows"})
        general.SetAt(key, u"true");
    general.SetAt(u"enable_minimize", u"false");
    // Written in capitals on purpose of the check: it must be read as false like the others, or
    // the settings would not match the strictest preset expected below.
    general.SetAt(u"enable_restore", u"FALSE");
    general.SetAt(u"check_close", u"false");
    general.SetAt(u"check_config", u"false");
    // The switches that a preset decides. They are disabled under the strictest preset and enabled
    // under the custom one, index 2.
    const int kiosk[] = {IDC_ADMIN_MINIMIZE, IDC_ADMIN_RESTORE, IDC_ADMIN_HIDE_TASKBAR, IDC_ADMIN_ALT_TAB,
                         IDC_ADMIN_TASK_MANAGER, IDC_ADMIN_WIN_KEYS, IDC_ADMIN_LOCK_WINDOWS};
    const CString password(wq::CAuthManager::GetInstance().GetCurrentAccountPassword().c_str());
    ASSERT_FALSE(password.IsEmpty());
    OpenWorkstation<CPageVantorAdminOnly>(u"CPageVantorAdminOnly", [&](CProPageContainerDialog& dialog,
                                                                      CPageVantorAdminOnly& page) {
        EXPECT_NE(dialog.GetIcon(FALSE), nullptr) << "the program's icon 128 in the dialog's frame";
        EXPECT_FALSE(wq::mfc::WidgetOf(dialog)->windowIcon().isNull());
        EXPECT_EQ(page.GetDlgItem(IDC_ADMIN_PRESET)->SendMessage(CB_GETCURSEL), 0) << "the strictest preset";
        for (const int id : kiosk)
            EXPECT_FALSE(page.GetDlgItem(id)->IsWindowEnabled()) << id;
        EXPECT_FALSE(page.GetDlgItem(IDC_ADMIN_CLOSE_KEY)->IsWindowEnabled());
        EXPECT_FALSE(page.GetDlgItem(IDC_ADMIN_LOCK_SYSTEM)->IsWindowEnabled()) << "no write filter here";
        EXPECT_FALSE(page.GetDlgItem(IDC_ADMIN_UNLOCK_SYSTEM)->IsWindowEnabled());

        page.GetDlgItem(IDC_ADMIN_PRESET)->SendMessage(CB_SETCURSEL, 2);
        page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ADMIN_PRESET, CBN_SELCHANGE), 0);
        for (const int id : kiosk)
            EXPECT_TRUE(page.GetDlgItem(id)->IsWindowEnabled()) << id;
        // Minimizing with every way back locked would strand the operator: minimize goes off, and
        // a task dialog says why, the deadlock explained in its expanded section.
        struct Notice {
            CString title, instruction, content, expanded, expando;
            bool shownExpanded = false;
            std::vector<int> buttons;
            const WCHAR* icon = nullptr;
        };
        std::vector<Notice> notices;
        // The page hands its notice to this callback instead of running it. The look at the dialog
        // is queued first, because DoModal blocks; it then runs inside the dialog's own message
        // loop. The click on Close ends that loop, so the references the queued step uses are
        // still valid when it runs.
        page.SetNoticeRun([&](CNoBeepTaskDialog& notice) {
            QTimer::singleShot(0, [&] {
                Notice seen;
                notice.GetWindowText(seen.title);
                seen.instruction = notice.GetMainInstruction();
                seen.content = notice.GetContent();
                seen.expanded = notice.GetExpandedInformation();
                const auto& layout = notice.Layout();
                seen.expando = layout.expandoText;
                // Both are needed: the state says expanded, and the layout must also have given
                // the text some room.
                seen.shownExpanded = notice.IsExpanded() && !layout.expandedInformation.IsRectEmpty();
                for (const auto& button : layout.buttons)
                    seen.buttons.push_back(button.id);
                seen.icon = layout.builtInIcon;
                notices.push_back(seen);
                notice.ClickButton(IDCLOSE);
            });
            return notice.DoModal(FALSE);
        });
        const size_t boxesBefore = boxes.texts.size();
        Click(page, IDC_ADMIN_MINIMIZE, true);
        EXPECT_EQ(page.IsDlgButtonChecked(IDC_ADMIN_MINIMIZE), BST_UNCHECKED);
        EXPECT_EQ(boxes.texts.size(), boxesBefore) << "a task dialog, not a message box";
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].title, wq::CAppTitle::GetTitle()) << "as every task dialog of the program";
        EXPECT_EQ(notices[0].instruction, u"Your settings are changed!");
        EXPECT_NE(notices[0].content.Find(u"'Enable minimize'"), -1) << notices[0].content.ToUtf8();
        EXPECT_NE(notices[0].expanded.Find(u"you may not able to restore the application"), -1);
        EXPECT_NE(notices[0].expando.Find(u"What is the deadlock?"), -1) << notices[0].expando.ToUtf8();
        EXPECT_TRUE(notices[0].shownExpanded) << "shown expanded";
        EXPECT_EQ(notices[0].buttons, std::vector<int>{IDCLOSE}) << "a Close button only";
        EXPECT_EQ(notices[0].icon, TD_WARNING_ICON) << "the standard warning icon while the file is missing";
        // Unlocking Windows leaves one way back, so the same click on minimize now holds. The
        // count of notices staying at 1 shows that no second warning came up.
        Click(page, IDC_ADMIN_LOCK_WINDOWS, false);
        Click(page, IDC_ADMIN_MINIMIZE, true);
        EXPECT_EQ(page.IsDlgButtonChecked(IDC_ADMIN_MINIMIZE), BST_CHECKED) << "one way back is left";
        EXPECT_EQ(notices.size(), 1u);

        // The close key may not be the account's password; the dialog opens again until it is not.
        Click(page, IDC_ADMIN_CHECK_CLOSE, true);
        EXPECT_TRUE(page.GetDlgItem(IDC_ADMIN_CLOSE_KEY)->IsWindowEnabled());
        // The answers are used in turn: the account's own password is refused with a message and
        // the page asks again, then the second key is taken. That makes two calls and one message.
        std::vector<CString> offered{password, u"night-key"};
        int asked = 0;
        page.SetCloseKeyAsk([&](CWnd&, const pelion::CloseKey&) -> std::optional<pelion::CloseKey> {
            return pelion::CloseKey::Create(offered[static_cast<size_t>(asked++)], pelion::CloseKey::kMinIterations);
        });
        boxes.texts.clear();
        page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ADMIN_CLOSE_KEY, BN_CLICKED), 0);
        EXPECT_EQ(asked, 2);
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_NE(boxes.texts[0].Find(u"CANNOT be the same as your account password"), -1) << boxes.texts[0].ToUtf8();
        // The stored form is a digest, so it cannot be compared with the typed text; it is read
        // back into a key, and that key is asked whether the text matches.
        const auto kept = pelion::CloseKey::FromStored(page.StoredCloseKey().ToUtf8());
        ASSERT_TRUE(kept.has_value());
        EXPECT_TRUE(kept->Matches(u"night-key"));

        Click(page, IDC_ADMIN_AUTO_SIGN_IN, true);
        EXPECT_TRUE(dialog.Apply());
    });
    EXPECT_EQ(General(u"check_close"), u"true");
    const CString nightKey = General(u"close_key");
    EXPECT_FALSE(nightKey.IsEmpty());
    EXPECT_EQ(General(u"enable_minimize"), u"true");
    EXPECT_EQ(General(u"lock_windows"), u"false");
    EXPECT_EQ(General(u"auto_sign_in_username"), u"admin");
    EXPECT_EQ(General(u"auto_sign_in_password"), password);
    EXPECT_EQ(General(u"close_key").Find(u"night-key"), -1) << "kept as its digest only";

    OpenWorkstation<CPageVantorAdminOnly>(u"CPageVantorAdminOnly", [&](CProPageContainerDialog& dialog,
                                                                      CPageVantorAdminOnly& page) {
        // Minimize is now allowed and Windows no longer locked, so the stored switches do not fit
        // the strictest preset any more.
        EXPECT_EQ(page.GetDlgItem(IDC_ADMIN_PRESET)->SendMessage(CB_GETCURSEL), 2) << "a single difference: custom";
        EXPECT_EQ(page.IsDlgButtonChecked(IDC_ADMIN_AUTO_SIGN_IN), BST_CHECKED);
        Click(page, IDC_ADMIN_AUTO_SIGN_IN, false);

        // An empty new key asks first: No opens the change dialog again, Yes removes the key.
        int asked = 0;
        page.SetCloseKeyAsk([&](CWnd&, const pelion::CloseKey& current) -> std::optional<pelion::CloseKey> {
            // Holds on both calls: after No the old key is still in force and is offered to the
            // dialog again.
            EXPECT_TRUE(current.HasKey());
            ++asked;
            // An empty key inside the optional, not an empty optional: an answer was given, and
            // the answer is to have no key.
            return pelion::CloseKey();
        });
        boxes.texts.clear();
        // One answer for each question, in order. No leads back to the key dialog and Yes accepts
        // the removal, which gives two calls and two messages.
        boxes.answers = {IDNO, IDYES};
        page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ADMIN_CLOSE_KEY, BN_CLICKED), 0);
        EXPECT_EQ(asked, 2);
        ASSERT_EQ(boxes.texts.size(), 2u);
        EXPECT_EQ(boxes.texts[0], u"This will make no key control here, are you sure?");
        EXPECT_TRUE(page.StoredCloseKey().IsEmpty());
        EXPECT_TRUE(dialog.Apply());
    });
    // Switching the automatic sign-in off also has to clear the name and password that the first
    // dialog stored.
    EXPECT_EQ(General(u"auto_sign_in_username"), u"");
    EXPECT_EQ(General(u"auto_sign_in_password"), u"");
    EXPECT_EQ(General(u"close_key"), u"") << "no key control any more";
}

TEST_F(RecorderPagesTest, BothContainersTakeTheProgramsLookButLeaveTheirGridsOut)
{
    // Asks about one window by its handle, so a dialog, its page and the grid inside can each give
    // a different answer.
    const auto skinned = [](CWnd& window) { return XTPSkinManager()->IsSkinned(window.GetSafeHwnd()) != FALSE; };
    // The dialog takes the look in its start, the grid of a page stays in the toolkit's own.
    OpenWorkstation<CPageMultiMonitorSetting>(u"CPageMultiMonitorSetting",
                                              [&](CProPageContainerDialog& dialog, CPageMultiMonitorSetting& page) {
                                                  EXPECT_TRUE(skinned(dialog));
                                                  EXPECT_TRUE(skinned(page));
                                                  EXPECT_FALSE(skinned(page.Grid()));
                                              });

    // The form view is out of the look once made, and takes it with its first update.
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, u"", WS_POPUP, CRect(0, 0, 1400, 950), nullptr, 0));
    // Not deleted here: an MFC view deletes itself when its window is destroyed, which happens
    // with the host at the end.
    auto* view = new CProPageContainerFormView(controller.get());
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 1400, 950), &host, AFX_IDW_PANE_FIRST + 1));
    XTPSkinManager()->ApplyWindow(host.m_hWnd); //< its frame has the look already
    // Applying the look to the host does not reach the child view. This check is what gives the
    // one after OnInitialUpdate its meaning.
    EXPECT_FALSE(skinned(*view));
    view->OnInitialUpdate();
    EXPECT_TRUE(skinned(*view));
    auto* monitors = dynamic_cast<CPageMultiMonitorSetting*>(view->Catalogue()->Page(u"CPageMultiMonitorSetting"));
    ASSERT_NE(monitors, nullptr);
    // The page may not have a window yet, and without one there is no grid window to ask about.
    if (monitors->GetSafeHwnd() != nullptr) {
        EXPECT_FALSE(skinned(monitors->Grid()));
    }
    host.DestroyWindow(); //< the view goes with its window
    // The manager is shared by the whole process, so the look is taken off again before other
    // tests run.
    XTPSkinManager()->RemoveAll(TRUE);
}

/** A monitor page over monitors the test gives, as a child of a plain window. */
class MonitorPageTest : public ::testing::Test {
protected:
    // The sizes are captured by copy, so the page may ask for them at any time after Make has
    // returned. The frame is created before the page, which needs it as parent. A failed ASSERT
    // leaves Make but not the test that called it.
    void Make(std::vector<CSize> sizes)
    {
        page = std::make_unique<CPageMultiMonitorSetting>(nullptr, [sizes] { return sizes; });
        frame.CreateEx(0, nullptr, u"", WS_POPUP, CRect(0, 0, 800, 600), nullptr, 0);
        ASSERT_TRUE(page->Create(IDD_WORKSTATION_MONITORS, &frame));
        page->EnableControls(TRUE);
    }
    void TearDown() override
    {
        // The page's window goes before its parent's. The test for a handle covers a test that
        // never called Make and a page whose window could not be created.
        if (page && page->GetSafeHwnd() != nullptr)
            page->DestroyWindow();
        frame.DestroyWindow();
    }
    // Each monitor is a category of the grid, in monitor order. Its first child is the layout and
    // its second the size, so the number of choices is the count of the first child's constraints.
    static int Choices(CPageMultiMonitorSetting& page, int monitor)
    {
        CXTPPropertyGridItem* layout = page.Grid().GetCategories()->GetAt(monitor)->GetChilds()->GetAt(0);
        return layout->GetConstraints()->GetCount();
    }

    CWnd frame;
    std::unique_ptr<CPageMultiMonitorSetting> page;
    wq::ConfigPelion settings;
    pelion::test::RecordingBoxes boxes;
};

TEST_F(MonitorPageTest, OneMonitorShowsTheProgramAlone)
{
    Make({CSize(1920, 1080)});
    page->LoadSettings(&settings);
    EXPECT_EQ(page->Layouts(), (std::vector<int>{recorder::kMonitorProgram})) << "an empty map: the first shows it";
    // With a single monitor the program is the one choice offered; the next test finds 5 choices
    // with three monitors.
    EXPECT_EQ(Choices(*page, 0), 1);
    EXPECT_EQ(page->Grid().GetCategories()->GetAt(0)->GetChilds()->GetAt(1)->GetValue(), u"1920 x 1080");
    EXPECT_TRUE(page->Validate());
}

TEST_F(MonitorPageTest, ExactlyOneMonitorShowsTheProgramAndTheMapFollowsTheGrid)
{
    Make({CSize(1920, 1080), CSize(1280, 1024), CSize(800, 600)});
    settings.monitor.SetAt(u"monitor0", u"LUMO_VIEW");
    settings.monitor.SetAt(u"monitor1", u"pelion");
    settings.monitor.SetAt(u"monitor2", u"wall");
    page->LoadSettings(&settings);
    // LUMO_VIEW is read as the player, pelion as the program and wall as 0. Loading them does not
    // mark the page as changed.
    EXPECT_EQ(page->Layouts(), (std::vector<int>{recorder::kMonitorPlayer, recorder::kMonitorProgram, 0}));
    EXPECT_EQ(Choices(*page, 0), 5);
    EXPECT_FALSE(page->IsModified());

    // Monitor 1 shows the program already, so this makes two and the check refuses it. Setting all
    // three to none afterwards tries the other side, with no program at all.
    page->ChooseLayout(0, recorder::kMonitorProgram);
    EXPECT_TRUE(page->IsModified());
    EXPECT_FALSE(page->Validate());
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], u"More than one Manager");
    for (int monitor = 0; monitor < 3; ++monitor)
        page->ChooseLayout(monitor, recorder::kMonitorNone);
    EXPECT_FALSE(page->Validate());
    // The messages are not cleared in between, so the latest one is read from the end of the list.
    EXPECT_EQ(boxes.texts.back(), u"At least one Manager");

    page->ChooseLayout(2, recorder::kMonitorProgram);
    page->ChooseLayout(1, recorder::kMonitorAlarmPopup);
    EXPECT_TRUE(page->Validate());
    page->SaveSettings(&settings);
    // Saving replaces the old values under the same keys and adds none: LUMO_VIEW becomes none,
    // pelion becomes alarm_popup and wall becomes pelion.
    ASSERT_EQ(settings.monitor.GetCount(), 3);
    CString value;
    EXPECT_TRUE(settings.monitor.Lookup(u"monitor0", value));
    EXPECT_EQ(value, u"none");
    settings.monitor.Lookup(u"monitor1", value);
    EXPECT_EQ(value, u"alarm_popup");
    settings.monitor.Lookup(u"monitor2", value);
    EXPECT_EQ(value, u"pelion");
}

} // namespace
} // namespace pelion::settings::test

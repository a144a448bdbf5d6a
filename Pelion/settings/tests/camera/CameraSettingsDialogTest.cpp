// The camera settings dialog against the simulated recorder, driven as the operator does (keys
// to the focused control, clicks on the buttons): the cameras it lists, Apply writing to the
// recorder's camera, leaving a changed camera (Save, Don't Save, Cancel, a refused value), Default
// Setting and Copy To on a video tab, the dialog cut to the screen, and the loss of the recorder.

#include "Pelion/common/dialogs/CDlgCopySettingFrom.h"
#include "Pelion/settings/camera/CPageCameraConnection.h"
#include "Pelion/settings/camera/CameraResource.h"
#include "Pelion/settings/catalog/CSettingPageCatalog.h"
#include "Pelion/settings/catalog/TarselSettingsKernel.h"
#include "Pelion/settings/dialogs/CDlgCameraModifySetting.h"
#include "Pelion/settings/tests/camera/CameraFixture.h"
#include "TarselKernel/channels/CEleChannelWqVirtual.h"
#include "platform/mfc/QtBridge.h"
#include "platform/mfc/ScrollView.h"
#include "platform/mfc/WndClassName.h"
#include "platform/mfc/tests/TypeKeys.h"
#include "platform/toolkit/tab/CXTPTabControl.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

namespace pelion::settings::test {
namespace {

using namespace pelion::settings::res;
using pelion::test::RunModal;

const CString kLeaveQuestion = Trans(u"@#Do you want to save the changes you've made in the setting pages?@@2-23-090219");
const CString kQuitQuestion = Trans(u"@#Quit camera setting?@@2-23-090219");

class CameraSettingsDialogTest : public CameraFixture {
protected:
    using Act = std::function<void(CDlgCameraModifySetting&)>;
    /** The dialog on the channels as the device tree opens it; closed at the end by Cancel and
     *  a Yes to its question. */
    INT_PTR Open(std::vector<GUID> channels, const Act& act, CDlgCameraModifySetting* given = nullptr)
    {
        CDlgCameraModifySetting own(nullptr, controller.get());
        CDlgCameraModifySetting& dialog = given != nullptr ? *given : own;
        dialog.SetChannelList(channels);
        return RunModal(dialog, [&] {
            act(dialog);
            boxes.answer = IDYES;
        });
    }
    GUID Guid(const char16_t* id) const { return Stored(id)->GetGuid(); }
    /** The connection page of the camera shown (the shared page of its vendor). */
    static CPageCameraConnection& Connection(CDlgCameraModifySetting& dialog)
    {
        auto* page = dynamic_cast<CPageCameraConnection*>(dialog.Catalogue().ShownPages().front());
        EXPECT_NE(page, nullptr);
        return *page;
    }
    static void TypeInto(CWnd& page, int id, const char* text)
    {
        CWnd* control = page.GetDlgItem(id);
        control->SetFocus();
        control->SendMessage(EM_SETSEL, 0, -1);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClicks(focus, QString::fromUtf8(text));
    }
    /** The tree takes the focus and a key, as the operator moves between cameras. */
    static void TreeKey(CDlgCameraModifySetting& dialog, Qt::Key key)
    {
        dialog.Tree().SetFocus();
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key);
    }
    static void Click(CDlgCameraModifySetting& dialog, int id)
    {
        CWnd* button = dialog.GetDlgItem(id);
        ASSERT_TRUE(button->IsWindowVisible() && button->IsWindowEnabled()) << id;
        QWidget* widget = wq::mfc::WidgetOf(*button);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }
    int Asked(const CString& question) const
    {
        return static_cast<int>(std::count(boxes.texts.begin(), boxes.texts.end(), question));
    }
    bool RecorderHas(const char* id, const std::string& text)
    {
        return PumpUntil([&] { return cameras.Detail(id).find(text) != std::string::npos; });
    }
    size_t Received(const std::string& name) const
    {
        size_t count = 0;
        for (const auto& request : recorder->broker().received())
            count += request.name == name ? 1 : 0;
        return count;
    }
};

TEST_F(CameraSettingsDialogTest, ListsThePickedCamerasLeavingOutAnUnknownOneAndShowsEachOnesPages)
{
    const GUID unknown{0x1234, 1, 2, {3}};
    Open({Guid(u"1:0"), unknown, Guid(u"2:0")}, [&](CDlgCameraModifySetting& dialog) {
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_EQ(boxes.texts[0], Trans(u"@#Can't display channel information!@@2-23-090219"));
        CTreeCtrl& tree = dialog.Tree();
        HTREEITEM door = tree.GetRootItem();
        ASSERT_NE(door, nullptr);
        HTREEITEM yard = tree.GetNextSiblingItem(door);
        ASSERT_NE(yard, nullptr);
        EXPECT_EQ(tree.GetNextSiblingItem(yard), nullptr);
        EXPECT_EQ(tree.GetItemText(door).Find(u" - Toshiba:IK-WB16A - Door"), tree.GetItemText(door).GetLength() - 26)
            << tree.GetItemText(door).ToUtf8();
        EXPECT_EQ(tree.GetSelectedItem(), door);

        EXPECT_EQ(dialog.Catalogue().TabWindow()->GetItemCount(), 5) << "connection, video, image, storage and alarm";
        EXPECT_EQ(Connection(dialog).GetControlText(IDC_CAMERA_MODEL), u"Toshiba:IK-WB16A");
        TreeKey(dialog, Qt::Key_Down);
        EXPECT_EQ(tree.GetSelectedItem(), yard);
        EXPECT_EQ(Connection(dialog).GetControlText(IDC_CAMERA_MODEL), u"Panasonic:WV-SC385");
        EXPECT_EQ(Connection(dialog).PageForm(), CPageCameraConnection::Form::WithRtsp);
        EXPECT_EQ(Asked(kLeaveQuestion), 0) << "nothing changed";
    });
}

TEST_F(CameraSettingsDialogTest, EachChannelIsListedWithTheAddressItIsReachedAt)
{
    // A video server's input and a generic device keep their address in their connection (they
    // have no network section): listed without it, an input read " - WQD:virtual - Camera 3".
    wq::CEleChannelWqVirtual input(nullptr);
    input.vmodel = u"WQD:virtual";
    input.SetName(u"Camera 3");
    input.connect_info.svr_ip_addr = u"192.168.1.241";
    wq::CEleChannelWqGeneric generic(nullptr);
    generic.vmodel = u"WQD:generic";
    generic.SetName(u"Gate");
    generic.connect_info.svr_ip_addr = u"10.0.0.7";
    const wq::CEleChannel* door = Stored(u"1:0");
    ASSERT_NE(door, nullptr);
    ASSERT_FALSE(door->GetValue(u"wq:network", u"ip_addr").IsEmpty());
    const struct {
        const wq::CEleChannel* channel;
        CString label;
    } cases[] = {
        {&input, u"192.168.1.241 - WQD:virtual - Camera 3"},
        {&generic, u"10.0.0.7 - WQD:generic - Gate"},
        {door, door->GetValue(u"wq:network", u"ip_addr") + u" - Toshiba:IK-WB16A - Door"},
        {nullptr, u"Unknow"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CDlgCameraModifySetting::GetChannelItemText(c.channel), c.label) << c.label.ToUtf8();
}

TEST_F(CameraSettingsDialogTest, ApplyWritesTheCameraOnTheRecorderAndReopeningShowsIt)
{
    Open({Guid(u"1:0")}, [&](CDlgCameraModifySetting& dialog) {
        dialog.UpdateButtons();
        EXPECT_FALSE(dialog.GetDlgItem(CDlgCameraModifySetting::kApply)->IsWindowEnabled());
        // OK with a refused value says why and keeps the dialog and the value.
        TypeInto(Connection(dialog), IDC_CAMERA_HTTP_PORT, "600kbps");
        Click(dialog, IDOK);
        EXPECT_TRUE(dialog.IsWindowVisible());
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_NE(boxes.texts[0].Find(u"HTTP port number is illegal!"), -1) << boxes.texts[0].ToUtf8();
        EXPECT_EQ(Connection(dialog).GetControlText(IDC_CAMERA_HTTP_PORT), u"600kbps");
        TypeInto(Connection(dialog), IDC_CAMERA_HTTP_PORT, "8081");
        dialog.UpdateButtons(); //< the 100 ms tick
        Click(dialog, CDlgCameraModifySetting::kApply);
        EXPECT_TRUE(RecorderHas("1:0", "http_port='8081'"));
        dialog.UpdateButtons();
        EXPECT_FALSE(dialog.GetDlgItem(CDlgCameraModifySetting::kApply)->IsWindowEnabled());
        EXPECT_TRUE(dialog.GetDlgItem(CDlgCameraModifySetting::kCopyTo)->IsWindowEnabled())
            << "with nothing left to apply, settings may be copied";
    });
    EXPECT_EQ(Asked(kQuitQuestion), 1);
    ASSERT_TRUE(PumpUntil([&] { return Stored(u"1:0")->GetValue(u"wq:network", u"http_port") == u"8081"; }));
    Open({Guid(u"1:0")}, [&](CDlgCameraModifySetting& dialog) {
        EXPECT_EQ(Connection(dialog).GetControlText(IDC_CAMERA_HTTP_PORT), u"8081");
        EXPECT_FALSE(Connection(dialog).IsModified());
    });
}

TEST_F(CameraSettingsDialogTest, LeavingAChangedCameraAsksOnceCancelStaysDontSaveDropsSaveSends)
{
    Open({Guid(u"1:0"), Guid(u"3:0")}, [&](CDlgCameraModifySetting& dialog) {
        CTreeCtrl& tree = dialog.Tree();
        HTREEITEM door = tree.GetRootItem();
        HTREEITEM gate = tree.GetNextSiblingItem(door);

        // A refused value keeps the camera, with what was typed, and says why; nothing is asked.
        TypeInto(Connection(dialog), IDC_CAMERA_HTTP_PORT, "80abc");
        TreeKey(dialog, Qt::Key_Down);
        EXPECT_EQ(tree.GetSelectedItem(), door);
        EXPECT_EQ(Connection(dialog).GetControlText(IDC_CAMERA_HTTP_PORT), u"80abc");
        ASSERT_FALSE(boxes.texts.empty());
        EXPECT_NE(boxes.texts.back().Find(u"HTTP port number is illegal!"), -1) << boxes.texts.back().ToUtf8();
        EXPECT_EQ(Asked(kLeaveQuestion), 0);

        TypeInto(Connection(dialog), IDC_CAMERA_HTTP_PORT, "8082");
        boxes.answer = IDCANCEL;
        TreeKey(dialog, Qt::Key_Down);
        EXPECT_EQ(tree.GetSelectedItem(), door);
        EXPECT_EQ(Asked(kLeaveQuestion), 1);
        EXPECT_EQ(Connection(dialog).GetControlText(IDC_CAMERA_HTTP_PORT), u"8082") << "the edit stays";

        boxes.answer = IDNO;
        TreeKey(dialog, Qt::Key_Down);
        EXPECT_EQ(tree.GetSelectedItem(), gate);
        EXPECT_EQ(Asked(kLeaveQuestion), 2) << "asked once for the move";
        TreeKey(dialog, Qt::Key_Up);
        EXPECT_EQ(Asked(kLeaveQuestion), 2) << "dropped edits are not asked about again";
        EXPECT_NE(Connection(dialog).GetControlText(IDC_CAMERA_HTTP_PORT), u"8082");
        Settle();
        EXPECT_EQ(cameras.Detail("1:0").find("http_port='8082'"), std::string::npos) << "nothing was sent";

        TypeInto(Connection(dialog), IDC_CAMERA_HTTP_PORT, "8083");
        boxes.answer = IDYES;
        TreeKey(dialog, Qt::Key_Down);
        EXPECT_EQ(tree.GetSelectedItem(), gate);
        EXPECT_EQ(Asked(kLeaveQuestion), 3);
        EXPECT_TRUE(RecorderHas("1:0", "http_port='8083'"));
        EXPECT_EQ(cameras.Detail("3:0").find("http_port='8083'"), std::string::npos) << "into the camera left only";
    });
}

TEST_F(CameraSettingsDialogTest, DefaultSettingAndCopyToWorkOnAVideoTab)
{
    // A twin of the door camera's model, and the shared connection page in the Toshiba tree's
    // video place, as a video page stands there.
    ASSERT_TRUE(cameras.AddChannel("4:0", "Toshiba:IK-WB16A", "Dock"));
    controller->RequestChannelList(*unit);
    ASSERT_TRUE(PumpUntil([&] { return Stored(u"4:0") != nullptr; }));
    Settle();
    TarselSettingsKernel kernel(*controller);
    CatalogueTable table = ProgramCatalogueTable();
    table.Tree(wq::ChannelClass::Toshiba)->pages = {{u"CPageToshibaConnection", 'V'}};
    CDlgCameraModifySetting dialog(nullptr, kernel, std::move(table));
    Open({Guid(u"1:0")}, [&](CDlgCameraModifySetting& dialog) {
        dialog.UpdateButtons();
        EXPECT_EQ(dialog.CopyKind(), CDlgCameraModifySetting::kCopyVideo);
        EXPECT_TRUE(dialog.GetDlgItem(CDlgCameraModifySetting::kDefaultSetting)->IsWindowVisible());

        const size_t videoBefore = Received("Update.Vantor.Camera-Toshiba.Video");
        boxes.answer = IDNO;
        Click(dialog, CDlgCameraModifySetting::kDefaultSetting);
        Settle();
        EXPECT_EQ(Received("Update.Vantor.Camera-Toshiba.Video"), videoBefore) << "No changes nothing";
        boxes.answer = IDYES;
        Click(dialog, CDlgCameraModifySetting::kDefaultSetting);
        EXPECT_TRUE(PumpUntil([&] { return Received("Update.Vantor.Camera-Toshiba.Video") > videoBefore; }));

        // Copy To offers the twin; ticked and confirmed, the twin is written.
        const size_t copiesBefore = Received("Update.Vantor.Camera-Toshiba.Video");
        bool offered = false;
        QTimer::singleShot(0, [&] {
            CDlgCopySettingFrom* copy = nullptr;
            EnumWindows(
                [](HWND window, LPARAM found) -> BOOL {
                    if (auto* dialog = dynamic_cast<CDlgCopySettingFrom*>(CWnd::FromHandle(window));
                        dialog != nullptr && ::IsWindowVisible(window)) {
                        *reinterpret_cast<CDlgCopySettingFrom**>(found) = dialog;
                        return FALSE;
                    }
                    return TRUE;
                },
                reinterpret_cast<LPARAM>(&copy));
            ASSERT_NE(copy, nullptr);
            HTREEITEM twin = copy->Tree().GetRootItem();
            ASSERT_NE(twin, nullptr);
            offered = copy->Tree().GetItemText(twin) == u"Dock";
            copy->Tree().SetCheck(twin);
            copy->SendMessage(WM_COMMAND, IDOK, 0);
        });
        dialog.UpdateButtons();
        Click(dialog, CDlgCameraModifySetting::kCopyTo);
        EXPECT_TRUE(offered);
        EXPECT_TRUE(PumpUntil([&] { return Received("Update.Vantor.Camera-Toshiba.Video") > copiesBefore; }));

        // The alarm tab holds no video settings: neither button shows there.
        dialog.Catalogue().TabWindow()->SetCurSel(2);
        dialog.UpdateButtons();
        EXPECT_EQ(dialog.CopyKind(), 0);
        EXPECT_FALSE(dialog.GetDlgItem(CDlgCameraModifySetting::kCopyTo)->IsWindowVisible());
        EXPECT_FALSE(dialog.GetDlgItem(CDlgCameraModifySetting::kDefaultSetting)->IsWindowVisible());
    }, &dialog);
}

TEST_F(CameraSettingsDialogTest, TheTreesDeferredFocusLeavesAFieldTheOperatorWorksIn)
{
    // The tree takes the keys a moment after the dialog opens; on a loaded machine that moment
    // comes late, after the operator has gone to a field: the field keeps them.
    for (const bool clicked : {false, true}) {
        SCOPED_TRACE(clicked ? "a field used first" : "nothing done");
        Open({Guid(u"1:0")}, [&](CDlgCameraModifySetting& dialog) {
            CWnd* port = Connection(dialog).GetDlgItem(IDC_CAMERA_HTTP_PORT);
            ASSERT_NE(port, nullptr);
            if (clicked) {
                // The operator's key in the field, as the window system delivers it.
                port->SetFocus();
                wq::mfc::test::Press(Qt::Key_End);
                ASSERT_EQ(CWnd::GetFocus(), port);
            }
            dialog.SendMessage(WM_TIMER, CDlgCameraModifySetting::kFocusTimer, 0);
            EXPECT_EQ(CWnd::GetFocus(), clicked ? port : static_cast<CWnd*>(&dialog.Tree()));
        });
    }
}

TEST_F(CameraSettingsDialogTest, TheKeysReachThePageApplyAndCloseTheDialog)
{
    const INT_PTR result = Open({Guid(u"1:0")}, [&](CDlgCameraModifySetting& dialog) {
        CPageCameraConnection& page = Connection(dialog);
        // Tab goes round the channels' tree, the shown page's fields and the dialog's buttons.
        dialog.Tree().SetFocus();
        const std::vector<HWND> round = wq::mfc::test::TabRound();
        const auto inPage = [&](HWND h) { return ::IsChild(page.GetSafeHwnd(), h) != FALSE; };
        EXPECT_TRUE(std::any_of(round.begin(), round.end(), inPage)) << "Tab never reaches the page";
        EXPECT_NE(std::find(round.begin(), round.end(), page.GetDlgItem(IDC_CAMERA_HTTP_PORT)->GetSafeHwnd()), round.end());
        EXPECT_NE(std::find(round.begin(), round.end(), dialog.GetDlgItem(IDOK)->GetSafeHwnd()), round.end());
        ASSERT_FALSE(round.empty());
        EXPECT_EQ(round.back(), dialog.Tree().GetSafeHwnd()) << "the round comes back to the tree";

        // A change, then Apply from the keys: Apply runs and disables itself, and the keys go on
        // to another control of the dialog, from where Escape still closes it.
        TypeInto(page, IDC_CAMERA_HTTP_PORT, "8082");
        dialog.UpdateButtons(); //< the 100 ms tick
        CWnd* apply = dialog.GetDlgItem(CDlgCameraModifySetting::kApply);
        ASSERT_TRUE(apply->IsWindowEnabled());
        apply->SetFocus();
        wq::mfc::test::Press(Qt::Key_Space);
        EXPECT_TRUE(RecorderHas("1:0", "http_port='8082'"));
        dialog.UpdateButtons();
        EXPECT_FALSE(apply->IsWindowEnabled());
        CWnd* focus = CWnd::GetFocus();
        ASSERT_NE(focus, nullptr) << "the keys went nowhere";
        EXPECT_TRUE(dialog.IsChild(focus) && focus->IsWindowEnabled()) << "the keys are on control " << focus->GetDlgCtrlID();
        // On the image page the arrows move the slider that has the keys (the first page whose
        // slider is usable: where the page stands among the tabs is the model's).
        CWnd* slider = nullptr;
        CXTPTabControl* tabs = dialog.Catalogue().TabWindow();
        for (int tab = 1; tab < tabs->GetItemCount() && slider == nullptr; ++tab) {
            tabs->SetCurSel(tab);
            CBasicPage* image = dialog.Catalogue().SelectedPage();
            ASSERT_NE(image, nullptr);
            for (CWnd* c = image->GetWindow(GW_CHILD); c != nullptr && slider == nullptr; c = c->GetWindow(GW_HWNDNEXT)) {
                WCHAR kind[32] = {};
                ::GetClassNameW(c->GetSafeHwnd(), kind, 32);
                if (CString(kind) == u"msctls_trackbar32" && c->IsWindowEnabled() && c->IsWindowVisible())
                    slider = c;
            }
        }
        ASSERT_NE(slider, nullptr) << "no page shows a slider";
        slider->SetFocus();
        const LRESULT before = slider->SendMessage(TBM_GETPOS, 0, 0);
        const LRESULT top = slider->SendMessage(TBM_GETRANGEMAX, 0, 0);
        wq::mfc::test::Press(before < top ? Qt::Key_Right : Qt::Key_Left);
        EXPECT_NE(slider->SendMessage(TBM_GETPOS, 0, 0), before) << "the arrow did not reach the slider";
        EXPECT_EQ(CWnd::GetFocus(), slider);

        // Escape on the page's slider is the dialog's Cancel: it asks, and the answer ends it.
        boxes.answer = IDYES; //< to "Quit camera setting?"
        wq::mfc::test::Press(Qt::Key_Escape);
        EXPECT_EQ(Asked(kQuitQuestion), 1) << "Escape on the page did not reach the dialog";
    });
    EXPECT_EQ(result, IDCANCEL);
}

TEST_F(CameraSettingsDialogTest, CtrlTabTurnsThePagesFromTheCamerasTheFieldsAndTheLastStop)
{
    // As in a property sheet: Ctrl+Tab on, Ctrl+Shift+Tab back, wherever the keys are: the list
    // of cameras beside the pages, a field of the page, the page's last tab stop (where Tab alone
    // goes on to the dialog's buttons).
    Open({Guid(u"1:0")}, [&](CDlgCameraModifySetting& dialog) {
        CXTPTabControl* tabs = dialog.Catalogue().TabWindow();
        ASSERT_GE(tabs->GetItemCount(), 3);
        dialog.Tree().SetFocus();
        wq::mfc::test::Press(Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(tabs->GetCurSel(), 1) << "from the cameras";
        wq::mfc::test::Press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(tabs->GetCurSel(), 0);
        CPageCameraConnection& page = Connection(dialog);
        page.GetDlgItem(IDC_CAMERA_HTTP_PORT)->SetFocus();
        wq::mfc::test::Press(Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(tabs->GetCurSel(), 1) << "from a field";
        wq::mfc::test::Press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(tabs->GetCurSel(), 0);
        CWnd* last = Connection(dialog).GetNextDlgTabItem(nullptr, TRUE);
        ASSERT_NE(last, nullptr);
        last->SetFocus();
        wq::mfc::test::Press(Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(tabs->GetCurSel(), 1) << "from the page's last stop";
    });
}

TEST_F(CameraSettingsDialogTest, TheDialogFitsTheScreenWithItsButtonsInSight)
{
    Open({Guid(u"1:0")}, [&](CDlgCameraModifySetting& dialog) {
        MONITORINFO screen{sizeof(MONITORINFO), {}, {}, 0};
        ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(dialog.GetSafeHwnd(), MONITOR_DEFAULTTONEAREST), &screen));
        const CRect work(screen.rcWork);
        CRect window;
        dialog.GetWindowRect(&window);
        EXPECT_TRUE(work.PtInRect(window.TopLeft())) << window.left << "," << window.top;
        EXPECT_LE(window.Width(), work.Width());
        EXPECT_LE(window.Height(), work.Height());
        CRect client;
        dialog.GetClientRect(&client);
        for (const int id : {IDOK, IDCANCEL, static_cast<int>(CDlgCameraModifySetting::kApply)}) {
            CRect button;
            dialog.GetDlgItem(id)->GetWindowRect(&button);
            dialog.ScreenToClient(&button);
            EXPECT_TRUE(client.PtInRect(button.TopLeft()) && client.PtInRect(CPoint(button.right - 1, button.bottom - 1)))
                << id << " at " << button.left << "," << button.top << " in " << client.Width() << "x" << client.Height();
        }
    });
}

/** On every tab of both models (the Toshiba video page reaches past the area the template
 *  gives), the scroll area's whole holds each shown control of the page: none lies where no
 *  scrolling reaches. */
TEST_F(CameraSettingsDialogTest, TheScrolledWholeHoldsEveryControlOfEachPage)
{
    for (const char16_t* camera : {u"1:0", u"2:0"}) {
        Open({Guid(camera)}, [&](CDlgCameraModifySetting& dialog) {
            CXTPTabControl* tabs = dialog.Catalogue().TabWindow();
            auto* area = dynamic_cast<CScrollView*>(tabs->GetParent());
            ASSERT_NE(area, nullptr);
            for (int tab = 0; tab < tabs->GetItemCount(); ++tab) {
                tabs->SetCurSel(tab);
                dialog.UpdateButtons(); //< the 100 ms tick, which follows a tab chosen from code
                CBasicPage* page = dialog.Catalogue().SelectedPage();
                ASSERT_NE(page, nullptr);
                const CRect whole(CPoint(0, 0), area->GetTotalSize());
                const CPoint scrolled = area->GetScrollPosition();
                for (CWnd* c = page->GetWindow(GW_CHILD); c != nullptr; c = c->GetWindow(GW_HWNDNEXT)) {
                    if ((c->GetStyle() & WS_VISIBLE) == 0)
                        continue;
                    CRect place;
                    c->GetWindowRect(&place);
                    area->ScreenToClient(&place);
                    place.OffsetRect(scrolled);
                    EXPECT_TRUE(CRect(whole | place) == whole)
                        << "tab " << tab << ", control " << c->GetDlgCtrlID() << " at " << place.left << "," << place.top
                        << "-" << place.right << "," << place.bottom << " past " << whole.right << "," << whole.bottom;
                }
            }
        });
    }
}

TEST_F(CameraSettingsDialogTest, TheLossOfTheRecorderClosesTheDialogWithoutAQuestionKeepingWhatWasApplied)
{
    CDlgCameraModifySetting dialog(nullptr, controller.get());
    dialog.SetChannelList({Guid(u"1:0")});
    bool applied = false;
    QTimer::singleShot(0, [&] {
        TypeInto(Connection(dialog), IDC_CAMERA_HTTP_PORT, "8084");
        dialog.UpdateButtons();
        Click(dialog, CDlgCameraModifySetting::kApply);
        applied = RecorderHas("1:0", "http_port='8084'");
        TypeInto(Connection(dialog), IDC_CAMERA_HTTP_PORT, "8085"); //< not applied
        recorder->broker().dropConnections();
        // Bounded: a dialog that stays ends the test instead of hanging it.
        QTimer::singleShot(20000, [&] {
            if (dialog.GetSafeHwnd() != nullptr && ::IsWindowVisible(dialog.GetSafeHwnd()))
                dialog.EndDialog(IDABORT);
        });
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(applied);
    EXPECT_EQ(Asked(kQuitQuestion), 0);
    EXPECT_NE(cameras.Detail("1:0").find("http_port='8084'"), std::string::npos);
}

} // namespace
} // namespace pelion::settings::test

// The alarm pop-up's layout dialog against the simulated recorder: it starts from the default
// layout or from the stored one (with the recorder's address on every viewer), refuses an empty
// pattern, and, opened from the action step's "..." button, gives the rule a pop-up that the
// recorder stores and hands back.

#include "Nimbra/overlay/COverlayWindows.h"
#include "Pelion/alarm/wizard/CAlarmRuleCreatorCondition.h"
#include "Pelion/alarm/wizard/CAlarmRuleCreatorReaction.h"
#include "Pelion/alarm/wizard/CAlarmRuleCreatorBasic.h"
#include "Pelion/alarm/wizard/CCreateAlarmRuleWizard.h"
#include "Pelion/alarm/wizard/CDlgAlarmPopupConfig.h"
#include "Pelion/alarm/wizard/Resource.h"
#include "Pelion/alarm/wizard/RuleGrid.h"
#include "Pelion/alarm/wizard/WizardResources.h"
#include "Pelion/common/dialogs/CWqdPropertyGrid.h"
#include "Pelion/pattern/store/VideoPopupPattern.h"
#include "Pelion/pattern/window/CPatternWnd.h"
#include "Pelion/alarm/wizard/tests/WizardWalk.h"
#include "Pelion/app/view/CMapOperation.h"
#include "platform/mfc/FrameWnd.h"
#include "Pelion/viewer/cell/CViewerWndPanel.h"
#include "Pelion/viewer/cell/CellMapView.h"
#include "Pelion/viewer/window/CViewerWnd.h"
#include "sdrv/viewer/testing/FakeViewerOperator.h"
#include "platform/mfc/QtBridge.h"
#include "Pelion/settings/tests/KernelFixture.h"
#include "TarselCommon/controls/CGuiProfiler.h"
#include "TarselKernel/elements/CEleAlarmRule.h"
#include "TarselKernel/elements/CEleAlarmRuleVideoPopup.h"
#include "TarselKernel/elements/CEleVantor.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/units/CVantorUnit.h"
#include "pictures/Pictures.h"
#include "platform/toolkit/XTPMessages.h"
#include "testing/support/ProgramInstallEnvironment.h"
#include "platform/toolkit/grid/CXTPPropertyGridItem.h"
#include "xutil/wq_namespace.h"

#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

using namespace pelion::alarm::wizard;
using namespace pelion::alarm::wizard::res;
using pelion::settings::test::PumpUntil;

/** A stored pop-up: channel 2 live in the first viewer of a one-viewer layout. */
constexpr const WCHAR* kStored =
    u"<wq:video_pattern_popup pattern_id='STANDARD-1' pattern_speed='X1' duration='5000'>"
    u"<wq:playlive id='1' channel='2' /></wq:video_pattern_popup>";
constexpr int32_t kStreamPort = 61234;

class PopupLayoutTest : public pelion::settings::test::KernelFixture {
protected:
    static void SetUpTestSuite()
    {
        // the pattern tool bar's pictures, as an install has them
        ASSERT_TRUE(wq::pictures::WritePictures(wq::test::ProgramInstallEnvironment::Root() / "resource/images"));
    }
    void SetUp() override
    {
        KernelFixture::SetUp();
        unit = &LogOn();
        wq::TarselBackground::RecorderOf(*unit)->streaming_port = kStreamPort;
        // Each viewer's pipeline stands in by a controller that reports what it was asked to play.
        CViewerWnd::SetOperatorFactory([this] {
            auto op = std::make_shared<wq::test::FakeViewerOperator>();
            op->answers.changeSeeks = true;
            fakes.push_back(op);
            return op;
        });
    }
    void TearDown() override
    {
        if (dialog && dialog->GetSafeHwnd() != nullptr)
            dialog->DestroyWindow();
        dialog.reset();
        CViewerWnd::SetOperatorFactory({});
        KernelFixture::TearDown();
    }
    void Open(const CString& layout)
    {
        dialog = std::make_unique<CDlgAlarmPopupConfig>(unit, nullptr, controller.get());
        dialog->SetLayout(layout);
        WizardResources resources;
        ASSERT_TRUE(dialog->Create(IDD_ALARM_POPUP_CONFIG, nullptr));
    }
    static void Press(CWnd& window, int id) { window.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
    static void Click(CWnd& button)
    {
        QWidget* widget = wq::mfc::WidgetOf(button);
        ASSERT_NE(widget, nullptr);
        ASSERT_TRUE(widget->isVisible());
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(widget->width() / 2, widget->height() / 2));
    }
    /** Waits (bounded) until the first viewer's pipeline reported the mode and its selector shows it. */
    bool FirstViewerIn(bool live)
    {
        CViewerWndPanel& cell = *dialog->Pattern().Cell(0);
        return PumpUntil([&] {
            return cell.TypeSelector() && cell.TypeSelector()->getMode() == live && cell.GetViewerInfo().IsLive() == live;
        });
    }

    /** Waits (bounded) until every viewer's pipeline has reported what it was asked so far: a
     *  viewer that loads a stored one is first closed and then opened, and its record takes the
     *  mode of each report in turn. */
    bool ViewersReported()
    {
        for (const auto& weak : fakes)
            if (const auto fake = weak.lock(); fake && !fake->waitIdle())
                return false;
        return true;
    }

    wq::CVantorUnit* unit = nullptr;
    std::unique_ptr<CDlgAlarmPopupConfig> dialog;
    /** The viewers' stand-in pipelines, made on this thread as the windows are. */
    std::vector<std::weak_ptr<wq::test::FakeViewerOperator>> fakes;
};

TEST_F(PopupLayoutTest, AnEmptyLayoutStartsFromTheDefaultAndCannotBeConfirmed)
{
    Open(u"");
    const PatternInfo shown = dialog->Pattern().CopyPattern();
    EXPECT_EQ(CString(shown.layout), wq::CGuiProfiler::GetInstance()->getDefaultPatternLayout());
    for (size_t i = 0; i < shown.viewers.size(); ++i)
        EXPECT_EQ(shown.viewers[i].GetViewerType(), ViewerInfo::kTypeNone) << i;
    boxes.texts.clear();
    Press(*dialog, IDOK);
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_NE(boxes.texts[0].Find(u"Empty Pattern"), -1) << boxes.texts[0].ToUtf8();
    EXPECT_TRUE(dialog->Layout().IsEmpty());
}

TEST_F(PopupLayoutTest, TheToolBarsOverhangLeavesTheTreeTabsUncovered)
{
    Open(u"");
    CWnd* tabs = dialog->GetDlgItem(2106);
    CWnd* bar = dialog->GetDlgItem(2108);
    ASSERT_NE(tabs, nullptr);
    ASSERT_NE(bar, nullptr);
    CRect tabsRect, barRect, client, overlap;
    tabs->GetWindowRect(&tabsRect);
    bar->GetWindowRect(&barRect);
    EXPECT_FALSE(overlap.IntersectRect(tabsRect, barRect))
        << "tabs right " << tabsRect.right << ", bar left " << barRect.left;
    dialog->ScreenToClient(&barRect);
    dialog->GetClientRect(&client);
    EXPECT_GE(barRect.left, 0);
    EXPECT_LE(barRect.right, client.right);
}

TEST_F(PopupLayoutTest, AStoredLayoutShowsItsChannelsOnTheRecorderAndComesBackOnOk)
{
    // Stored bare or inside a message body: both are read.
    for (const CString& layout :
         {CString(kStored), CString(u"<?xml version=\"1.0\" ?><wq:msgbody xmlns:wq=\"") +
                                CString(wq::kMessageNamespaceUri) + u"\">" + kStored + u"</wq:msgbody>"}) {
        if (dialog)
            dialog->DestroyWindow();
        Open(layout);
        const PatternInfo shown = dialog->Pattern().CopyPattern();
        EXPECT_EQ(shown.layout, u"STANDARD-1");
        ASSERT_FALSE(shown.viewers.empty());
        const ViewerInfo& viewer = shown.viewers[0];
        EXPECT_EQ(viewer.GetViewerType(), ViewerInfo::kTypeStream);
        EXPECT_EQ(CString(viewer.Connection().address), unit->GetIp());
        EXPECT_EQ(viewer.Connection().port, kStreamPort);
        boxes.texts.clear();
        Press(*dialog, IDOK);
        EXPECT_TRUE(boxes.texts.empty());
        EXPECT_EQ(dialog->Layout(), CString(kStored)) << "left alone, the stored layout comes back as it was";
    }
}

// Playback chosen on a viewer's selector is what the layout stores; opened again, the viewer is
// in playback and its selector says so, and the layout comes back byte for byte, as does one
// that a rule stored with its own position, direction and speed.
TEST_F(PopupLayoutTest, PlaybackChosenOnAViewerIsStoredAndComesBackAsItWas)
{
    Open(kStored);
    CViewerTypeSelectorDlg* selector = dialog->Pattern().Cell(0)->TypeSelector();
    ASSERT_NE(selector, nullptr) << "a viewer with a channel offers live or playback";
    EXPECT_TRUE(selector->getMode());
    Click(selector->PlaybackButton());
    ASSERT_TRUE(FirstViewerIn(false));
    Press(*dialog, IDOK);
    const CString chosen = dialog->Layout();
    EXPECT_NE(chosen.Find(u"<wq:playback id='1' channel='2' "), -1) << chosen.ToUtf8();
    EXPECT_EQ(chosen.Find(u"playlive"), -1) << chosen.ToUtf8();

    const CString stored = u"<wq:video_pattern_popup pattern_id='STANDARD-1' pattern_speed='X1' duration='5000'>"
                           u"<wq:playback id='1' channel='2:1' seek_time='1500000000.500000' direction='B' speed='X025' />"
                           u"</wq:video_pattern_popup>";
    for (const CString& layout : {chosen, stored}) {
        dialog->DestroyWindow();
        Open(layout);
        ASSERT_TRUE(ViewersReported());
        ASSERT_NE(dialog->Pattern().Cell(0)->TypeSelector(), nullptr);
        EXPECT_FALSE(dialog->Pattern().Cell(0)->TypeSelector()->getMode()) << layout.ToUtf8();
        EXPECT_FALSE(dialog->Pattern().CopyPattern().viewers[0].IsLive());
        Press(*dialog, IDOK);
        EXPECT_EQ(dialog->Layout(), layout);
    }
}

/** The program's main view as far as maps go. */
class MainMapView : public CWnd, public CMapOperation {
public:
    void AddMapView(CMapView*) override {}
    void RemoveMapView(CMapView*) override {}
    bool QueryDeviceInfo(LPCTSTR, LPCTSTR, LPCTSTR, LPCTSTR, MapDeviceInfo*) override { return false; }
    CString GetDragString(LPCTSTR, LPCTSTR, LPCTSTR) override { return CString(); }
    bool GetDragInfo(LPCTSTR, LPCTSTR, LPCTSTR, CString&, CString&, CString&) override { return false; }
    void DoubleClickElement(LPCTSTR, LPCTSTR, LPCTSTR, LPCTSTR) override {}
    bool IsMapAutoFit(CString) override { return false; }
};

/** A cell's map view that remembers what it was given. */
class RecordingMap : public ICellMapView {
public:
    RecordingMap(CWnd* parent, const RECT& rect, std::vector<RecordingMap*>& made) : m_made(made)
    {
        m_window.CreateEx(0, nullptr, u"map", WS_CHILD | WS_VISIBLE, CRect(rect), parent, 0);
        m_made.push_back(this);
    }
    ~RecordingMap() override { std::erase(m_made, this); }
    CWnd* Window() override { return &m_window; }
    void Open(const std::u16string& address) override { url = address; }
    void Stop() override {}
    void SetMapHost(CMapOperation* given) override { host = given; }
    void SetLinksActive(bool active) override { links = active; }

    std::u16string url;
    CMapOperation* host = nullptr;
    bool links = false;

private:
    std::vector<RecordingMap*>& m_made;
    CWnd m_window;
};

TEST_F(PopupLayoutTest, AStoredMapOpensInItsViewerWithTheMainViewAsItsHost)
{
    CFrameWnd* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, u"main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
    MainMapView view;
    ASSERT_TRUE(view.CreateEx(0, nullptr, u"view", WS_CHILD, CRect(0, 0, 10, 10), frame, AFX_IDW_PANE_FIRST));
    wq::mfc::SetMainWindow(frame);
    std::vector<RecordingMap*> maps;
    // The cells, and with them the map views that take themselves out of `maps` and were given
    // `view` as their host, go with the dialog object, not its window: it goes while the locals
    // live, on every way out of the test.
    const auto cleanUp = qScopeGuard([&] {
        dialog.reset();
        SetCellMapViewMaker(nullptr);
        wq::mfc::SetMainWindow(nullptr);
        view.DestroyWindow();
        frame->DestroyWindow();
    });
    SetCellMapViewMaker([&](CWnd* parent, const RECT& rect, IDragDropHandler*, IViewerEventHandler*) {
        return std::make_unique<RecordingMap>(parent, rect, maps);
    });

    constexpr const WCHAR* kMap = u"<wq:video_pattern_popup pattern_id='STANDARD-1' pattern_speed='H' duration='5000'>"
                                  u"<wq:playmap id='1' url='http://maps.local/lobby.htm' /></wq:video_pattern_popup>";
    Open(kMap);
    ASSERT_EQ(maps.size(), 1u) << "the map viewer opens a map view";
    EXPECT_EQ(maps[0]->url, u"http://maps.local/lobby.htm");
    EXPECT_EQ(maps[0]->host, static_cast<CMapOperation*>(&view));
    EXPECT_TRUE(maps[0]->links) << "its channels can be dragged into the other viewers";
    Press(*dialog, IDOK);
    EXPECT_EQ(dialog->Layout(), CString(kMap)) << "the map comes back as it was";
}

TEST_F(PopupLayoutTest, TheStepsPopupButtonGivesTheRuleALayoutTheRecorderHandsBack)
{
    CCreateAlarmRuleWizard wizard(unit->m_vantorGuid, nullptr, nullptr, controller.get());
    {
        WizardResources resources;
        ASSERT_TRUE(wizard.Create(IDD_ALARM_RULE_WIZARD, nullptr));
    }
    wizard.BasicPage().SetDlgItemText(IDC_RULE_NAME, u"Door pop-up");
    CAlarmRuleCreatorReaction& actions = wizard.ReactionPage();
    CXTPPropertyGridInplaceButton* more =
        actions.AlarmPopupRow()->GetInplaceButtons()->Find(XTP_ID_PROPERTYGRID_EXPANDBUTTON);
    ASSERT_NE(more, nullptr);
    bool shown = false;
    QTimer::singleShot(0, [&] {
        CDlgAlarmPopupConfig* popup = actions.OpenPopupDialog();
        if (popup == nullptr)
            return;
        // As if channel 2 had been dragged into the first viewer.
        const size_t viewers = wq::CGuiProfiler::GetInstance()->getAlarmPopupCreatorViewerNumber();
        PatternInfo pattern = ParseVideoPopupPattern(
            (CString(u"<wq:msgbody xmlns:wq=\"") + CString(wq::kMessageNamespaceUri) + u"\">" + kStored +
             u"</wq:msgbody>").str(), viewers);
        popup->Pattern().SetPattern(pattern);
        // Playback chosen on its selector while the dialog runs modally.
        if (CViewerTypeSelectorDlg* selector = popup->Pattern().Cell(0)->TypeSelector())
            if (QWidget* button = wq::mfc::WidgetOf(selector->PlaybackButton()))
                QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->width() / 2, button->height() / 2));
        // The viewer takes the choice once its pipeline reports it.
        PumpUntil([&] { return !popup->Pattern().Cell(0)->GetViewerInfo().IsLive(); });
        shown = true;
        Press(*popup, IDOK);
        if (popup->GetSafeHwnd() != nullptr && popup->IsWindowVisible())
            Press(*popup, IDCANCEL);
    });
    actions.SendMessage(XTPWM_PROPERTYGRID_NOTIFY, XTP_PGN_INPLACEBUTTONDOWN, reinterpret_cast<LPARAM>(more));
    ASSERT_TRUE(shown);
    EXPECT_TRUE(actions.AlarmPopupRow()->GetBool());
    EXPECT_FALSE(actions.DurationRow()->GetHidden());
    EXPECT_TRUE(actions.DialogPopupRow()->GetReadOnly());
    boxes.texts.clear();
    EXPECT_TRUE(actions.ValidatePage(true)) << (boxes.texts.empty() ? "" : boxes.texts[0].ToUtf8());

    ASSERT_TRUE(pelion::alarm::wizard::test::FinishWithAUserKey(wizard));
    const wq::CElementContainer* container = wq::CElementContainer::Of(unit);
    ASSERT_TRUE(PumpUntil([&] { return container->FindAlarmRuleById(u"1") != nullptr; }));
    const auto read = pelion::alarm::wizard::test::ActionOf<wq::CEleAlarmRuleVideoPopup>(*container->FindAlarmRuleById(u"1"));
    ASSERT_NE(read, nullptr) << recorder->admin().ruleXml(1);
    EXPECT_EQ(read->duration, u"5000");
    const PatternInfo back = ParseVideoPopupPattern(
        (CString(u"<wq:msgbody xmlns:wq=\"") + CString(wq::kMessageNamespaceUri) + u"\">" + read->elementXml +
         u"</wq:msgbody>").str(), 16);
    EXPECT_EQ(back.layout, u"STANDARD-1");
    ASSERT_FALSE(back.viewers.empty());
    EXPECT_EQ(back.viewers[0].GetViewerType(), ViewerInfo::kTypeStream);
    EXPECT_FALSE(back.viewers[0].IsLive());
    EXPECT_NE(VideoPopupPatternToXml(back).find(u"<wq:playback id='1' channel='2"), std::u16string::npos);
    if (wizard.GetSafeHwnd() != nullptr)
        wizard.DestroyWindow();
}

} // namespace

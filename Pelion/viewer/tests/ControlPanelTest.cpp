/*
 * Drives the parts of the viewer's control strip with mouse, wheel, key and command input and
 * compares the calls a fake viewer records as text. Control runs both ways: input on a panel
 * becomes calls on the viewer, while a change to the fake's fields reaches a panel through
 * NotifyAll followed by Pump. The panels are children of one popup window, and they give up their
 * playback source before they are destroyed. A separate test draws a skin bitmap into memory and
 * checks it pixel by pixel.
 */
#include "Nimbra/button/CButtonST.h"
#include "Pelion/viewer/control/ISyncPlaybackCtrl.h"
#include "Pelion/viewer/control/ViewerMessages.h"
#include "Pelion/viewer/panels/CBaseCtrlPanel.h"
#include "Pelion/viewer/panels/CIndicatorText.h"
#include "Pelion/viewer/panels/CSpeedCtrlPanel.h"
#include "Pelion/viewer/panels/CVideoControlPanel.h"
#include "Pelion/viewer/tests/ViewerTestSupport.h"
#include "Pelion/viewer/timebar/CTimeBarCtrlGdiplus.h"
#include "platform/mfc/Keyboard.h"
#include "platform/mfc/QtBridge.h"
#include "testing/support/TempDir.h"

#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

using viewer_test::FakePtz;
using viewer_test::FakeViewer;
using viewer_test::Pump;

namespace {

// Fixture for tests of one panel: it owns a visible popup wide enough for the 1400 pixel strip.
// SpeedPanelTest and IndicatorTextTest are just other names for it.
class Host : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, u"host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1400, 140), nullptr, 0));
    }
    void TearDown() override { parent.DestroyWindow(); }

    void Wheel(CWnd& wnd, int delta, QPoint at)
    {
        QWidget* widget = wq::mfc::WidgetOf(wnd);
        QWheelEvent wheel(QPointF(at), widget->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(widget, &wheel);
        Pump();
    }

    FakeViewer viewer;
    CWnd parent;
};

using SpeedPanelTest = Host;

TEST_F(SpeedPanelTest, MouseAndWheelPickSpeedsInTheViewersDirection)
{
    CSpeedCtrlPanel panel;
    panel.SetViewer(&viewer);
    panel.SetPlaybackSource(&viewer);
    ASSERT_TRUE(panel.CreatePanel(CRect(0, 0, 230, 36), &parent, 1));
    Pump();
    // Creating the panel and attaching it may already have called the viewer; clearing the log
    // leaves just what the input below causes.
    viewer.calls.clear();
    viewer.forward = false;
    QWidget* widget = wq::mfc::WidgetOf(panel);
    // Onto 4x (cell 4: x 121 to 144), press, release outside every cell: the last cell hovered
    // counts.
    QMouseEvent move(QEvent::MouseMove, QPointF(130, 10), widget->mapToGlobal(QPointF(130, 10)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
    EXPECT_EQ(panel.GetHover(), 4);
    QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(130, 10));
    QTest::mouseRelease(widget, Qt::LeftButton, {}, QPoint(5, 10));
    Pump();
    EXPECT_EQ(panel.GetSelected(), 4);
    ASSERT_FALSE(viewer.calls.empty());
    // The letter follows viewer.forward, set to false above: picking a speed changes how fast the
    // viewer plays and keeps its direction.
    EXPECT_EQ(viewer.calls.back(), "SetSpeed B 4.000");

    panel.SelectSpeed(7);
    viewer.calls.clear();
    Wheel(panel, 120, QPoint(100, 10)); //< already at 32x: nothing, but handled
    EXPECT_EQ(panel.GetSelected(), 7);
    EXPECT_TRUE(viewer.calls.empty());
    Wheel(panel, -120, QPoint(100, 10));
    EXPECT_EQ(panel.GetSelected(), 6);

    // The viewer reports its speed: 3.0 is none of the cells, 0 counts as 1x.
    viewer.speed = 3.0;
    viewer.NotifyAll(viewer_msg::UpdateState());
    Pump();
    EXPECT_EQ(panel.GetSelected(), 6);
    viewer.speed = 0;
    viewer.NotifyAll(viewer_msg::UpdateState());
    Pump();
    EXPECT_EQ(panel.GetSelected(), 2);
    panel.SetPlaybackSource(nullptr);
    panel.DestroyWindow();
}

TEST_F(SpeedPanelTest, TheArrowsHomeAndEndPickSpeedsWhenTheKeysAreThere)
{
    // A tab stop that keeps the arrows (Left and Down slower, Right and Up faster, Home and End
    // the slowest and the fastest), drawing its mark round the speed chosen.
    CSpeedCtrlPanel panel;
    panel.SetViewer(&viewer);
    panel.SetPlaybackSource(&viewer);
    ASSERT_TRUE(panel.CreatePanel(CRect(0, 0, 230, 36), &parent, 1, WS_CHILD | WS_VISIBLE | WS_TABSTOP));
    Pump();
    // DLGC_WANTARROWS tells the dialog keyboard handling to leave the arrows to this control;
    // without it they would move the focus to another one.
    EXPECT_EQ(panel.SendMessage(WM_GETDLGCODE) & DLGC_WANTARROWS, DLGC_WANTARROWS);
    panel.SetFocus();
    viewer.calls.clear();
    const int normal = panel.GetSelected();
    std::vector<int> picked;
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_Up, Qt::Key_Left, Qt::Key_Down, Qt::Key_End, Qt::Key_Right, Qt::Key_Home,
                        Qt::Key_Left}) {
        QTest::keyClick(wq::mfc::WidgetOf(panel), key);
        picked.push_back(panel.GetSelected());
    }
    // Eight keys, six calls: Right at 7, the last cell, and Left at 0, the first, leave the choice
    // where it is and do not call the viewer.
    EXPECT_EQ(picked, (std::vector<int>{normal + 1, normal + 2, normal + 1, normal, 7, 7, 0, 0}));
    EXPECT_EQ(viewer.calls.size(), 6u) << "a key past either end chooses nothing";
    panel.SetPlaybackSource(nullptr);
    panel.DestroyWindow();
}

TEST(SkinBitmapTest, TheFirstColumnRepeatsAcrossTheStripAndNothingBeyondIt)
{
    // A picture whose first column has a colour a row and whose other columns are white.
    wq::testing::TempDir folder("skin");
    QImage picture(4, 6, QImage::Format_RGB32);
    picture.fill(Qt::white);
    // Row y gets red 30 * y, so 0 to 150: rows copied in the wrong order would show, and a white
    // pixel would mean another column was used.
    for (int y = 0; y < picture.height(); ++y)
        picture.setPixel(0, y, qRgb(30 * y, 200, 40));
    ASSERT_TRUE(picture.save(QString::fromStdString(folder / "strip.bmp"), "BMP"));
    CSkinBitmap skin;
    ASSERT_TRUE(skin.Load(CString(QString::fromStdString(folder / "strip.bmp").toStdU16String())));

    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap target;
    ASSERT_TRUE(target.CreateCompatibleBitmap(&dc, 20, 8));
    CBitmap* old = dc.SelectObject(&target);
    // Blue is in neither the column nor the rest of the picture, so a pixel that TileFirstColumn
    // left alone can be told from one it drew.
    dc.FillSolidRect(0, 0, 20, 8, RGB(0, 0, 255));
    skin.TileFirstColumn(&dc, 3, 17, 6);
    dc.SelectObject(old);
    const QImage strip = wq::mfc::BitmapImage(static_cast<HBITMAP>(target.m_hObject));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 20; ++x) {
            // The call's 3, 17 and 6 are left, right and height: columns 3 to 16 and rows 0 to 5
            // are covered, and the right edge itself is not.
            const bool inside = x >= 3 && x < 17 && y < 6;
            // The mask drops the alpha byte. In Qt's byte order 0x0000FF is blue, the fill colour.
            EXPECT_EQ(strip.pixel(x, y) & 0xFFFFFFu, inside ? qRgb(30 * y, 200, 40) & 0xFFFFFFu : 0x0000FFu)
                << x << ", " << y;
        }
}

using IndicatorTextTest = Host;

TEST_F(IndicatorTextTest, TextsAndLayoutFollowTheViewer)
{
    CIndicatorText text;
    EXPECT_TRUE(text.GetNameText().IsEmpty()); //< a new panel shows nothing
    text.SetViewer(&viewer);
    ASSERT_TRUE(text.CreatePanel(CRect(0, 0, 184, 84), &parent, 1));
    text.SetPlaybackSource(&viewer);
    Pump();
    EXPECT_EQ(text.GetNameText(), CString(u"Gate"));
    EXPECT_EQ(text.GetStateText(), CString(u"LIVE"));
    EXPECT_EQ(text.TextRect(1).top, 31); //< stacked above 80 pixels

    text.SetSync(true);
    viewer.stateFlags = 16 | 2;
    viewer.speed = 0.5;
    viewer.forward = false;
    viewer.NotifyAll(viewer_msg::UpdateState());
    Pump();
    // The arrows stand for backward play, 0.5 is written as the fraction 1/2, and [Sync] follows
    // the SetSync call above.
    EXPECT_EQ(text.GetStateText(), CString(u"<<  1/2x   [Sync]"));

    text.MoveWindow(0, 0, 488, 80);
    EXPECT_EQ(text.TextRect(1).left, 180); //< one row at 80 pixels or less
    text.MoveWindow(0, 0, 488, 81);
    EXPECT_EQ(text.TextRect(1).left, 5);
    text.SetPlaybackSource(nullptr);
    text.DestroyWindow();
}

TEST_F(IndicatorTextTest, TheTimeIsDrawnAgainOnlyWhenItsTextChanges)
{
    CIndicatorText text;
    text.SetViewer(&viewer);
    ASSERT_TRUE(text.CreatePanel(CRect(0, 0, 488, 80), &parent, 1));
    text.SetPlaybackSource(&viewer);
    viewer.currentTime = 1700000000.0;
    viewer.NotifyAll(viewer_msg::UpdateTimestamp());
    Pump();
    struct Paints final : QObject {
        int count = 0;
        // Returning false lets the paint go on to the widget, so the counting does not change what
        // is drawn.
        bool eventFilter(QObject*, QEvent* e) override
        {
            count += e->type() == QEvent::Paint;
            return false;
        }
    } paints;
    // The filter goes in after the first time was pumped through, so the paints of creating the
    // panel are not counted.
    wq::mfc::WidgetOf(text)->installEventFilter(&paints);
    const CString before = text.GetTimeText();
    // Pictures of the same second: the same text.
    for (double t : {1700000000.04, 1700000000.5, 1700000000.96}) {
        viewer.currentTime = t;
        viewer.NotifyAll(viewer_msg::UpdateTimestamp());
        Pump();
    }
    EXPECT_EQ(text.GetTimeText(), before);
    EXPECT_EQ(paints.count, 0);
    viewer.currentTime = 1700000001.0;
    viewer.NotifyAll(viewer_msg::UpdateTimestamp());
    Pump();
    EXPECT_NE(text.GetTimeText(), before);
    EXPECT_GE(paints.count, 1) << "a new second is drawn";
    text.SetPlaybackSource(nullptr);
    text.DestroyWindow();
}

struct RecordingSync final : ISyncPlaybackCtrl {
    std::vector<bool> calls;
    void SetSyncPlayback(bool on) override { calls.push_back(on); }
};

class VideoControlPanelTest : public Host {
protected:
    // The PTZ and sync controls go in before CreatePanel and the playback source after it. The
    // call log is cleared last, so a test sees just what it causes itself.
    void Create(bool withPtz, bool withSync)
    {
        panel.SetViewer(&viewer);
        if (withPtz)
            panel.SetPtzControl(&ptz);
        if (withSync)
            panel.SetSyncControl(&sync);
        ASSERT_TRUE(panel.CreatePanel(CRect(0, 0, 1400, 100), &parent, 1));
        panel.SetPlaybackSource(&viewer);
        Pump();
        viewer.calls.clear();
    }
    // The panel is a child of parent, so it goes before Host::TearDown destroys that window.
    // JumpWithoutAStateDoesNothing has already set the source to null, so doing it twice has to
    // work.
    void TearDown() override
    {
        panel.SetPlaybackSource(nullptr);
        panel.DestroyWindow();
        Host::TearDown();
    }
    bool Enabled(int button) { return panel.GetButton(button)->IsWindowEnabled(); }
    bool Visible(int button) { return panel.GetButton(button)->IsWindowVisible(); }
    // Sends the command straight to the panel, as a button would: the high word 0 is BN_CLICKED.
    // The button itself is not pressed, so a changed check mark has to come from the panel.
    void Click(int button) { panel.SendMessage(WM_COMMAND, CVideoControlPanel::kFirstButton + button, 0); }

    FakePtz ptz{viewer};
    RecordingSync sync;
    CVideoControlPanel panel{0};
};

TEST_F(VideoControlPanelTest, ButtonsFollowTheViewersCapabilities)
{
    // 2 and 5 are enough for forward play, the 5 minute jump forward and the switch to live;
    // without 3 the jump back stays off.
    viewer.capabilities = {2, 5};
    Create(true, true);
    using P = CVideoControlPanel;
    EXPECT_FALSE(Enabled(P::k5MinAgo)); //< capability 3
    EXPECT_FALSE(panel.GetTimeBar()->IsWindowEnabled());
    EXPECT_TRUE(Enabled(P::kPlayForth)); //< capability 2
    EXPECT_TRUE(Enabled(P::k5MinLater));
    EXPECT_TRUE(Enabled(P::kToLive));
    EXPECT_FALSE(Enabled(P::kSnapshot));
    EXPECT_FALSE(Enabled(P::kExportButton));
    EXPECT_FALSE(panel.GetSpeedPanel()->IsWindowEnabled());
    // The mouse modes go by the PTZ control's own list, not the viewer's: 9 is enough for PTZ mode
    // but not for zoom mode. The viewer's notification refreshes these buttons as well.
    ptz.capabilities = {9};
    viewer.capabilities = {1, 2, 3, 4, 5, 6, 7};
    viewer.NotifyAll(viewer_msg::UpdateState());
    Pump();
    EXPECT_TRUE(Enabled(P::k5MinAgo));
    EXPECT_TRUE(Enabled(P::kExportButton));
    EXPECT_TRUE(Enabled(P::kPtzMode));
    EXPECT_FALSE(Enabled(P::kZoomMode));
    EXPECT_TRUE(Visible(P::kSyncPlay));
    // In the wide layout the time bar never grows beyond 955 pixels.
    CRect bar;
    panel.GetTimeBar()->GetWindowRect(&bar);
    EXPECT_EQ(bar.Width(), 955);
}

TEST_F(VideoControlPanelTest, TabGoesAlongTheStripAsItShowsPastWhatIsDisabled)
{
    // The jumps, play and steps, to live and go to, the speeds, the mouse modes, snapshot,
    // export, sync and looping; a control disabled for the viewer is passed over.
    viewer.capabilities = {1, 2, 3, 4, 5, 6, 7};
    ptz.capabilities = {8, 9};
    Create(true, true);
    using P = CVideoControlPanel;
    std::vector<HWND> order;
    // The walk starts at the first tab stop and ends when it comes round to it again; the limit of
    // 30 keeps it finite if it should go round without meeting the first.
    for (HWND at = ::GetNextDlgTabItem(panel.m_hWnd, nullptr, FALSE); at != nullptr && order.size() < 30;
         at = ::GetNextDlgTabItem(panel.m_hWnd, at, FALSE)) {
        if (!order.empty() && at == order.front())
            break;
        order.push_back(at);
    }
    std::vector<HWND> expected;
    // The loops run over button numbers, so this holds as long as the numbers follow the order on
    // the strip, with the speed panel between kGoTo and kNormalMode.
    for (int b = P::k5MinAgo; b <= P::kGoTo; ++b)
        expected.push_back(panel.GetButton(b)->m_hWnd);
    expected.push_back(panel.GetSpeedPanel()->m_hWnd);
    for (int b = P::kNormalMode; b <= P::kLooping; ++b)
        expected.push_back(panel.GetButton(b)->m_hWnd);
    EXPECT_EQ(order, expected);
    viewer.capabilities = {2, 5};
    viewer.NotifyAll(viewer_msg::UpdateState());
    Pump();
    EXPECT_EQ(::GetNextDlgTabItem(panel.m_hWnd, nullptr, FALSE), panel.GetButton(P::kPlayForth)->m_hWnd)
        << "the disabled jumps are passed over";
}

TEST_F(VideoControlPanelTest, WithoutPtzOrSyncTheirButtonsAreHidden)
{
    Create(false, false);
    // Without a PTZ control there are no mouse modes to choose from, so the normal mode button
    // goes with the other two.
    for (int b : {CVideoControlPanel::kNormalMode, CVideoControlPanel::kPtzMode, CVideoControlPanel::kZoomMode,
                  CVideoControlPanel::kSyncPlay})
        EXPECT_FALSE(Visible(b)) << b;
}

TEST_F(VideoControlPanelTest, ModeButtonsWaitForTheViewerToConfirm)
{
    Create(true, true);
    Click(CVideoControlPanel::kPtzMode);
    EXPECT_EQ(viewer.calls, (std::vector<std::string>{"SetMouseMode 1"}));
    // The click only asks. The check marks follow viewer.mouseMode once UpdatePtzState arrives, so
    // the strip does not show a mode the viewer has not taken on.
    EXPECT_FALSE(panel.GetButton(CVideoControlPanel::kPtzMode)->GetCheck());
    viewer.mouseMode = 1;
    viewer.NotifyAll(viewer_msg::UpdatePtzState());
    Pump();
    EXPECT_TRUE(panel.GetButton(CVideoControlPanel::kPtzMode)->GetCheck());
    EXPECT_FALSE(panel.GetButton(CVideoControlPanel::kNormalMode)->GetCheck());
}

TEST_F(VideoControlPanelTest, CommandsBecomeViewerCalls)
{
    Create(true, true);
    viewer.currentTime = 1700000000;
    viewer.speed = 2;
    using P = CVideoControlPanel;
    for (int b : {P::k1MinAgo, P::k5MinLater, P::kPlayBack, P::kPause, P::kStepForth, P::kToLive, P::kSnapshot})
        Click(b);
    // The jumps count from currentTime and keep the speed of 2: 1700000000 - 60 = 1699999940 and
    // 1700000000 + 300 = 1700000300. Play back passes -1 instead of the viewer's speed.
    EXPECT_EQ(viewer.calls, (std::vector<std::string>{"Seek F 2 1699999940 -1", "Seek F 2 1700000300 -1", "SetSpeed B -1.00",
                                                      "Pause", "Step F", "SwitchToLive", "OnSnapshot"}));
    // A jump keeps the way the viewer plays: backward play goes on backward from the new time.
    viewer.calls.clear();
    viewer.forward = false;
    for (int b : {P::k30SecAgo, P::k1MinLater})
        Click(b);
    EXPECT_EQ(viewer.calls, (std::vector<std::string>{"Seek B 2 1699999970 -1", "Seek B 2 1700000060 -1"}));
    viewer.synchronised = true;
    // The button asks for the opposite of the present state: the viewer is synchronised, so the
    // click sends false.
    Click(P::kSyncPlay);
    EXPECT_EQ(sync.calls, (std::vector<bool>{false}));
}

TEST_F(VideoControlPanelTest, JumpWithoutAStateDoesNothing)
{
    Create(false, false);
    // The viewer itself is still set, but without a playback source there is no current time to
    // jump from, so no Seek may be sent.
    panel.SetPlaybackSource(nullptr);
    Click(CVideoControlPanel::k30SecLater);
    EXPECT_TRUE(viewer.calls.empty());
}

/** Every control lies whole inside the strip at the widths a pattern gives it: the wide row,
 *  the two rows at their full width, and two rows narrower than that (the mode buttons go to
 *  the second row); no two buttons overlap. */
TEST_F(VideoControlPanelTest, EveryControlLiesWholeInsideTheStrip)
{
    Create(true, true);
    struct Case {
        bool wide;
        int width, height;
    };
    for (const Case c : {Case{true, 1400, 90}, Case{false, 990, 127}, Case{false, 930, 127}, Case{false, 880, 127}}) {
        panel.SetLayout(c.wide);
        panel.MoveWindow(0, 0, c.width, c.height);
        CRect strip;
        panel.GetClientRect(&strip);
        std::vector<CRect> buttons;
        for (int i = 0; i < CVideoControlPanel::kButtonCount; ++i) {
            CWnd* button = panel.GetButton(i);
            if (!button->IsWindowVisible())
                continue;
            CRect place;
            button->GetWindowRect(&place);
            panel.ScreenToClient(&place);
            // place is in the strip's own coordinates by now. The union of the two equals the
            // strip as long as the button does not reach past an edge.
            EXPECT_TRUE(CRect(strip | place) == strip) << "button " << i << " at " << place.left << "," << place.top
                                                       << " in a strip " << c.width << "x" << c.height;
            // Comparing with the buttons before it covers each pair once. Buttons that merely
            // touch do not count, since right and bottom lie outside a rectangle.
            for (const CRect& other : buttons)
                EXPECT_FALSE(CRect().IntersectRect(place, other)) << "button " << i << " overlaps another, width " << c.width;
            buttons.push_back(place);
        }
    }
}

} // namespace

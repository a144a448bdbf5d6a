/*
 * Runs pop-up notices against an owner that holds them in a list and deletes each one when it
 * reports itself closed. Open places a notice, moves it above the open ones and shows it; after
 * that the popup talks back through XTPWM_POPUPCONTROL_NOTIFY, and the handler records states,
 * clicks and positions for the tests to compare. Tests that wait for the list to become empty must
 * not use their popup pointers afterwards.
 */
#include "platform/mfc/QtBridge.h"
#include "platform/toolkit/controls/CXTPMultiMonitor.h"
#include "platform/toolkit/popup/CXTPPopupControl.h"
#include "platform/toolkit/tests/ToolkitTestSupport.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <list>
#include <memory>

namespace {

using wq::toolkit::test::RecordingParent;

/** The owner as the program's notice manager is: it keeps its pop-ups and deletes each one when
 *  it reports itself closed; new ones stack upwards above those still open. */
class Manager : public RecordingParent {
public:
    std::list<std::unique_ptr<CXTPPopupControl>> popups;
    std::vector<XTPPopupState> states;
    std::vector<int> clickedIds;
    std::vector<CRect> shownRects; //< window rectangles when fully open
    int moves = 0;
    // A negative x means that no place is known yet, and Open then keeps the popup's default
    // place. A reported move overwrites it.
    CPoint remembered{-1, -1};

    Manager()
    {
        watched.push_back(XTPWM_POPUPCONTROL_NOTIFY);
        answer = 1;
        onSeen = [this](const Seen& s) {
            if (s.wParam == XTP_PCN_ITEMCLICK) {
                auto* item = reinterpret_cast<CXTPPopupItem*>(s.lParam);
                clickedIds.push_back(item->GetID());
                // This only asks the popup to close. It leaves the list later, when its closed
                // state is reported.
                item->GetPopupControl()->Close();
            } else if (s.wParam == XTP_PCN_STATECHANGED) {
                auto* popup = reinterpret_cast<CXTPPopupControl*>(s.lParam);
                states.push_back(popup->GetPopupState());
                if (popup->GetPopupState() == xtpPopupStateShow) {
                    CRect r;
                    popup->GetWindowRect(&r);
                    shownRects.push_back(r);
                }
                // Erasing the unique_ptr destroys the popup during the very notification that
                // names it, so nothing after this may touch popup.
                if (popup->GetPopupState() == xtpPopupStateClosed)
                    popups.remove_if([popup](const auto& p) { return p.get() == popup; });
            } else if (s.wParam == XTP_PCN_POSCHANGED) {
                ++moves;
                remembered = reinterpret_cast<CXTPPopupControl*>(s.lParam)->GetPopupPos();
            }
        };
    }
    /** Opens a notice at `corner` (or the default place), above any open notice it would cover. */
    CXTPPopupControl* Open(CPoint corner, CSize size, UINT showMs, XTPPopupAnimation animation = xtpPopupAnimationNone)
    {
        auto popup = std::make_unique<CXTPPopupControl>();
        popup->SetPopupAnimation(animation);
        popup->SetShowDelay(showMs);
        popup->SetAnimateDelay(animation == xtpPopupAnimationNone ? 0 : 60);
        popup->SetPopupSize(size);
        if (corner.x < 0)
            corner = remembered;
        if (corner.x >= 0)
            popup->SetPopupPos(corner);
        // Read back from the popup, because when no corner was given or remembered only the popup
        // knows its default place.
        CPoint pos = popup->GetPopupPos();
        // Each pass tests one candidate against every open notice and repeats after a move, since
        // the new place may cover another notice. A move sets the bottom to the top of the notice
        // in the way, so the candidate climbs until it is free. Example: a 170 by 130 notice at
        // (800, 700) over an equal one moves to y 570; the two then share an edge, which
        // IntersectRect does not count as overlap.
        for (bool moved = true; moved;) {
            moved = false;
            // A popup's position is its bottom right corner, so its rectangle reaches left and up
            // from there.
            const CRect candidate(pos.x - size.cx, pos.y - size.cy, pos.x, pos.y);
            for (const auto& open : popups) {
                const CPoint p = open->GetPopupPos();
                const CSize s = open->GetPopupSize();
                CRect other(p.x - s.cx, p.y - s.cy, p.x, p.y);
                CRect overlap;
                if (overlap.IntersectRect(candidate, other)) {
                    pos.y = p.y - s.cy;
                    moved = true;
                }
            }
        }
        popup->SetPopupPos(pos);
        // The plain pointer is taken before the move empties popup. The list gets the notice after
        // the stacking loop, so that it is not compared with itself, and before Show, so that it
        // is already owned when its notifications arrive.
        auto* raw = popup.get();
        popups.push_back(std::move(popup));
        raw->Show(this);
        return raw;
    }
};

class PopupControlTest : public ::testing::Test {
protected:
    // The owner needs its window before Open can pass it to Show.
    void SetUp() override { ASSERT_TRUE(manager.Make(200, 100)); }
    Manager manager;
};

TEST_F(PopupControlTest, ShowsAtTheCornerOfTheWorkAreaAndReportsEachStateUntilItsOwnerDeletesIt)
{
    // Nothing is remembered yet, so (-1, -1) leads to the default place.
    CXTPPopupControl* popup = manager.Open(CPoint(-1, -1), CSize(170, 130), 40);
    ASSERT_NE(popup->m_hWnd, nullptr);
    const CRect work = XTPMultiMonitor()->GetWorkArea();
    CRect r;
    popup->GetWindowRect(&r);
    EXPECT_EQ(r, CRect(work.right - 170, work.bottom - 130, work.right, work.bottom));
    EXPECT_EQ(popup->GetPopupState(), xtpPopupStateShow);
    EXPECT_FALSE(popup->Show(&manager)); // already open

    ASSERT_TRUE(wq::win::PumpMessagesUntil([&] { return manager.popups.empty(); }, 5000));
    // Only the first and last states are fixed here; states between them may be reported too.
    ASSERT_GE(manager.states.size(), 2u);
    EXPECT_EQ(manager.states.front(), xtpPopupStateShow);
    EXPECT_EQ(manager.states.back(), xtpPopupStateClosed);
}

TEST_F(PopupControlTest, AnimatedNoticesExpandThenCollapseAndClose)
{
    for (XTPPopupAnimation animation : {xtpPopupAnimationSlide, xtpPopupAnimationFade}) {
        // Both animations use the same manager, so the first round's records would spoil the exact
        // comparisons of the second.
        manager.states.clear();
        manager.shownRects.clear();
        CXTPPopupControl* popup = manager.Open(CPoint(600, 500), CSize(100, 80), 30, animation);
        EXPECT_EQ(popup->GetPopupState(), xtpPopupStateExpanding);
        ASSERT_TRUE(wq::win::PumpMessagesUntil([&] { return manager.popups.empty(); }, 5000));
        const std::vector<XTPPopupState> expected{xtpPopupStateExpanding, xtpPopupStateShow, xtpPopupStateCollapsing, xtpPopupStateClosed};
        EXPECT_EQ(manager.states, expected);
        // The rectangle was taken when the show state was reported, so it proves the notice had
        // its full size by then: 600 - 100 = 500 and 500 - 80 = 420.
        EXPECT_EQ(manager.shownRects, std::vector<CRect>{CRect(500, 420, 600, 500)});
    }
}

TEST_F(PopupControlTest, NoticesAtOneRememberedPlaceStackUpwardsWithoutOverlapping)
{
    // The long show time keeps all three notices open while they are compared.
    CXTPPopupControl* a = manager.Open(CPoint(800, 700), CSize(170, 130), 60000);
    CXTPPopupControl* b = manager.Open(CPoint(800, 700), CSize(170, 130), 60000);
    CXTPPopupControl* c = manager.Open(CPoint(800, 700), CSize(220, 90), 60000);
    CRect ra, rb, rc, overlap;
    a->GetWindowRect(&ra);
    b->GetWindowRect(&rb);
    c->GetWindowRect(&rc);
    // The third notice needs two moves: at y 700 it covers the first and goes to 570, there it
    // covers the second and goes to 440, where it is free. Being 220 wide, it starts at x 580.
    EXPECT_EQ(ra, CRect(630, 570, 800, 700));
    EXPECT_EQ(rb, CRect(630, 440, 800, 570));
    EXPECT_EQ(rc, CRect(580, 350, 800, 440));
    EXPECT_FALSE(overlap.IntersectRect(ra, rb) || overlap.IntersectRect(rb, rc) || overlap.IntersectRect(ra, rc));
}

TEST_F(PopupControlTest, ClickedItemsAreReportedAndTheCloseItemClosesItsNotice)
{
    CXTPPopupControl* popup = manager.Open(CPoint(400, 400), CSize(170, 130), 60000);
    CRect textRect(10, 60, 170, 100);
    CXTPPopupItem* text = popup->AddItem(new CXTPPopupItem(&textRect, u"Recorder - restarting"));
    text->SetID(2106);
    text->SetTextAlignment(DT_CENTER | DT_WORDBREAK);
    // The height must be settled before the click below, which aims at the centre of the resulting
    // rectangle. The 40 checked afterwards is the height the item was given.
    text->CalculateHeight();
    EXPECT_GT(text->GetRect().Height(), 0);
    EXPECT_LE(text->GetRect().Height(), 40);
    CRect closeRect(151, 6, 164, 19);
    CXTPPopupItem* close = popup->AddItem(new CXTPPopupItem(&closeRect));
    close->SetID(XTP_ID_POPUP_CLOSE);
    close->SetButton(TRUE);
    popup->RedrawControl();

    QWidget* widget = wq::mfc::WidgetOf(popup->m_hWnd);
    ASSERT_NE(widget, nullptr);
    const QPoint onText(text->GetRect().CenterPoint().x, text->GetRect().CenterPoint().y);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, onText);
    ASSERT_EQ(manager.clickedIds, std::vector<int>{2106}); // the manager closes the notice it was told of
    ASSERT_TRUE(wq::win::PumpMessagesUntil([&] { return manager.popups.empty(); }, 5000));

    // The first notice has been deleted by now, so the pointer gets a new one.
    popup = manager.Open(CPoint(400, 400), CSize(170, 130), 60000);
    CXTPPopupItem* closer = popup->AddItem(new CXTPPopupItem(&closeRect));
    closer->SetID(XTP_ID_POPUP_CLOSE);
    // The point (157, 12) is the centre of closeRect.
    QTest::mouseClick(wq::mfc::WidgetOf(popup->m_hWnd), Qt::LeftButton, Qt::NoModifier, QPoint(157, 12));
    ASSERT_TRUE(wq::win::PumpMessagesUntil([&] { return manager.popups.empty(); }, 5000));
    EXPECT_EQ(manager.clickedIds.size(), 1u); // the close item is not reported as a click
}

TEST_F(PopupControlTest, ANoticeTheUserDragsReportsItsNewPlace)
{
    CXTPPopupControl* popup = manager.Open(CPoint(500, 500), CSize(170, 130), 60000);
    popup->AllowMove(TRUE);
    QWidget* widget = wq::mfc::WidgetOf(popup->m_hWnd);
    // The pointer goes from (50, 50) to (30, 20), so the notice moves by -20 and -30, from (500,
    // 500) to (480, 470). The whole drag counts as one reported move.
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    QTest::mouseMove(widget, QPoint(30, 20));
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, QPoint(30, 20));
    EXPECT_EQ(manager.moves, 1);
    EXPECT_EQ(popup->GetPopupPos(), CPoint(480, 470));
    // The next notice at the remembered place opens there.
    CXTPPopupControl* next = manager.Open(CPoint(-1, -1), CSize(100, 100), 60000);
    // The dragged notice is still open at the remembered place, so the new one goes up by its
    // height of 130 and keeps x 480.
    EXPECT_NE(next->GetPopupPos(), popup->GetPopupPos()); // stacked above the moved one
    EXPECT_EQ(next->GetPopupPos().y, 470 - 130);
}

} // namespace

// The pipeline's signal headers come before Qt's, whose keyword macros they would meet.
#include "sdrv/viewer/testing/FakeViewerOperator.h"
#include "sdrv/viewer/ViewerRoiList.h"

#include "Pelion/viewer/control/IViewerEventHandler.h"
#include "Pelion/viewer/dnd/IDragDropHandler.h"
#include "Pelion/viewer/model/ViewerInfo.h"
#include "Pelion/viewer/tests/ViewerTestSupport.h"
#include "Pelion/viewer/window/CViewerWnd.h"
#include "platform/mfc/QtBridge.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <thread>

using viewer_test::Pump;

namespace {

// Records the regions handed over for dragging and the selection changes told to the cell. The
// pointers are only counted or compared, as a region may be deleted while its pointer is still
// listed here.
struct RoiCell final : IViewerEventHandler, IDragDropHandler {
    std::vector<const ViewerRoi*> dragged;
    std::vector<bool> selected;
    bool OnViewerClicked() override { return true; }
    bool QueryHost() override { return false; }
    void SetHighlight(int32_t) override {}
    void SetSelected(bool on) override { selected.push_back(on); }
    void Close() override {}
    void Refresh() override {}
    DROPEFFECT OnDragEnter(COleDataObject*, DWORD, CPoint) override { return DROPEFFECT_NONE; }
    BOOL OnDrop(COleDataObject*, DROPEFFECT, CPoint) override { return FALSE; }
    DROPEFFECT OnDragOver(COleDataObject*, DWORD, CPoint) override { return DROPEFFECT_NONE; }
    void StartDrag() override {}
    void OnDragRegion(const ViewerRoi* region) override { dragged.push_back(region); }
};

// A viewer of 320 x 240 pixels showing a 640 x 480 video over its whole client area: a window
// pixel is two video pixels, and 32 video pixels are 0.05 of the width.
struct Viewer {
    explicit Viewer(int32_t id) : info(id)
    {
        // These answers fix the scale for the expected numbers below: window x divided by 320 and
        // y by 240 give a region's edges as fractions of the picture.
        fake->answers.pictureRect = RECT{0, 0, 320, 240};
        fake->answers.videoWidth = 640;
        fake->answers.videoHeight = 480;
        // A region that feeds another viewer names it by this id, as the linkedViewer check for 12
        // shows.
        info.SetViewerId(id);
    }
    std::shared_ptr<wq::test::FakeViewerOperator> fake = std::make_shared<wq::test::FakeViewerOperator>();
    ViewerInfo info;
    // Built from the address of info and from fake, so it must stay declared below them.
    CViewerWnd wnd{&info, fake};
    RoiCell cell;
};

// Two live viewers share one parent: regions belong to a, and b can be turned into the viewer of
// one of them. The mouse helpers act on a; a test reaches b through its widget or by messages.
class ViewerRoiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, u"host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 700, 300), nullptr, 0));
        for (Viewer* v : {&a, &b}) {
            // Both get 320 x 240 pixels, a from x 0 and b from x 340, so the same scale holds for
            // either.
            ASSERT_TRUE(v->wnd.CreateViewer(CRect(v == &a ? 0 : 340, 0, v == &a ? 320 : 660, 240), &parent, 1));
            v->wnd.SetEventHandler(&v->cell);
            v->wnd.SetDragDropHandler(&v->cell);
            v->info.SetViewerType(ViewerInfo::kTypeStream);
            v->info.SetLive(true);
        }
        Pump();
    }
    void TearDown() override
    {
        // The region viewer goes before its source, because a test may end with b still linked to
        // a region of a.
        b.wnd.DestroyWindow();
        a.wnd.DestroyWindow();
        parent.DestroyWindow();
    }

    QWidget* Widget(Viewer& v) { return wq::mfc::WidgetOf(v.wnd); }
    void Press(QPoint at, Qt::KeyboardModifiers keys = {}) { QTest::mousePress(Widget(a), Qt::LeftButton, keys, at); }
    // No modifier is passed, so a gesture begun with Shift or Ctrl must be settled by its press
    // alone.
    void Release(QPoint at) { QTest::mouseRelease(Widget(a), Qt::LeftButton, {}, at); }
    void DragTo(QPoint at)
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(at), Widget(a)->mapToGlobal(QPointF(at)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Widget(a), &move);
    }
    void Key(Qt::Key key)
    {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key);
    }

    Viewer a{11};
    Viewer b{12};
    CWnd parent;
};

TEST_F(ViewerRoiTest, ShiftClickDrawsARegionInsideThePictureAndAResizeKeepsTheMinimumSize)
{
    // A region 60 pixels wide placed at x 300 would pass the edge at 320, so it is shifted to
    // 260..320 and its left edge becomes 260 / 320 = 0.8125.
    Press(QPoint(300, 100), Qt::ShiftModifier);
    ASSERT_EQ(a.wnd.GetRois().size(), 1u);
    ViewerRoi* roi = a.wnd.GetSelectedRoi();
    ASSERT_NE(roi, nullptr);
    EXPECT_EQ(roi->type, ViewerRoi::kUserDrawn);
    EXPECT_FLOAT_EQ(roi->right, 1.0f); //< pushed back inside, its 60 pixels kept
    EXPECT_FLOAT_EQ(roi->left, 1.0f - 60.0f / 320);
    EXPECT_EQ(roi->currentColour, roi->selectedColour);
    EXPECT_EQ(a.wnd.GetMouseModeChar(), CViewerWnd::kModeRoiResize); //< the corner follows the mouse
    Release(QPoint(200, 120));                                        //< far up and left of the corner
    // The mouse at x 200 is left of the region's left edge at 260, which would turn the width
    // negative. It stops at 32 video pixels, or 0.05, while the bottom follows the mouse to 120 /
    // 240 = 0.5.
    EXPECT_FLOAT_EQ(roi->right - roi->left, 32.0f / 640);
    EXPECT_FLOAT_EQ(roi->bottom, 0.5f);
    EXPECT_EQ(a.wnd.GetMouseModeChar(), CViewerWnd::kModeNormal);
}

TEST_F(ViewerRoiTest, ARegionMovesWithTheMouseAndStaysInThePicture)
{
    // In window pixels this covers 32..160 by 24..120, so the press at (80, 60) is well inside.
    // The returned pointer shows the region's live edges after each move.
    ViewerRoi* roi = a.wnd.AddRoi(u"Door", 0.1f, 0.1f, 0.5f, 0.5f);
    Press(QPoint(80, 60)); //< inside, away from the corner
    EXPECT_EQ(a.wnd.GetMouseModeChar(), CViewerWnd::kModeRoiMove);
    DragTo(QPoint(96, 60));
    // The mouse has gone 320 pixels from the press, a full picture width, which would put the
    // right edge at 1.5. The region is stopped at 1.0 with its width of 0.4 kept, hence a left
    // edge of 0.6.
    Release(QPoint(400, 60)); //< beyond the right edge
    EXPECT_FLOAT_EQ(roi->right, 1.0f);
    EXPECT_FLOAT_EQ(roi->left, 0.6f);
    EXPECT_FLOAT_EQ(roi->top, 0.1f);
    // A click on its corner resizes instead; a click beside it selects nothing.
    Press(QPoint(318, 118));
    EXPECT_EQ(a.wnd.GetMouseModeChar(), CViewerWnd::kModeRoiResize);
    Release(QPoint(318, 118));
    Press(QPoint(20, 200));
    EXPECT_EQ(a.wnd.GetSelectedRoi(), nullptr);
    Release(QPoint(20, 200));
}

TEST_F(ViewerRoiTest, CtrlClickDragsTheSelectedRegionOrTheWholePicture)
{
    // With no region selected, the press makes one that covers the whole picture and hands it to
    // the cell to drag.
    Press(QPoint(10, 10), Qt::ControlModifier);
    Release(QPoint(10, 10));
    ASSERT_EQ(a.cell.dragged.size(), 1u);
    const std::vector<ViewerRoi> rois = a.wnd.GetRois();
    ASSERT_EQ(rois.size(), 1u);
    EXPECT_EQ(rois[0].type, ViewerRoi::kDragWhole);
    EXPECT_FALSE(rois[0].adjustable);
    EXPECT_FALSE(rois[0].selectable);
    EXPECT_EQ(rois[0].right, 1.0f);
    // Not saved unless a region viewer took it.
    a.wnd.SyncRoisToInfo();
    EXPECT_TRUE(a.info.Rois().empty());

    // Clears the whole-picture region, so the count of 1 at the end can only be the drawn one.
    a.wnd.DeleteAllRois();
    CPoint at(100, 100);
    // A region created this way becomes the selected one, which the next Ctrl-press needs to drag
    // it.
    ASSERT_TRUE(a.wnd.CreateRoiAt(at));
    ViewerRoi* drawn = a.wnd.GetSelectedRoi();
    Press(QPoint(110, 110), Qt::ControlModifier);
    Release(QPoint(110, 110));
    ASSERT_EQ(a.cell.dragged.size(), 2u);
    EXPECT_EQ(a.cell.dragged.back(), drawn); //< the drawn region, not a new whole-picture one
    EXPECT_EQ(a.wnd.GetRois().size(), 1u);
}

TEST_F(ViewerRoiTest, DeleteRemovesOnlyDeletableRegions)
{
    // The point lies outside the regions added below; the click serves only to bring the keys to
    // this viewer.
    Press(QPoint(5, 230)); //< the viewer takes the focus
    Release(QPoint(5, 230));
    a.wnd.AddRoi(u"Placed", 0.1f, 0.1f, 0.2f, 0.2f); //< selected
    Key(Qt::Key_Delete);
    EXPECT_EQ(a.wnd.GetRois().size(), 1u); //< placed regions stay
    CPoint at(200, 20);
    ASSERT_TRUE(a.wnd.CreateRoiAt(at));
    // The new region is now the selected one, so the same key removes it. The selection then
    // becomes empty and does not fall back to the placed region.
    Key(Qt::Key_Delete);
    EXPECT_EQ(a.wnd.GetRois().size(), 1u);
    EXPECT_EQ(a.wnd.GetSelectedRoi(), nullptr);
}

TEST_F(ViewerRoiTest, SubWindowListsFromThePipelineAddMoveAndRemoveTheirRegions)
{
    a.wnd.EnableSubWindowRegions(true);
    CPoint at(10, 10);
    ASSERT_TRUE(a.wnd.CreateRoiAt(at));
    // The list is handed over on another thread, as the pipeline would do it. The join keeps the
    // list alive until the call ends, and the Pump then gives the window's own thread its turn
    // before the regions are checked.
    const auto send = [&](std::vector<CViewerWnd::SubWindow> list) {
        std::thread pipeline([&] { a.wnd.OnSubWindows(list); });
        pipeline.join();
        Pump();
    };
    // Entry 0 gets no region but sets the frame: origin (100, 50), size 800 x 400. Sub-window 2
    // therefore starts at (500 - 100) / 800 = 0.5 and ends at (250 - 50 + 200) / 400 = 1.0.
    send({{0, 100, 50, 800, 400, true}, {1, 100, 50, 400, 200, true}, {2, 500, 250, 400, 200, true}});
    std::vector<ViewerRoi> rois = a.wnd.GetRois();
    ASSERT_EQ(rois.size(), 3u);
    EXPECT_EQ(rois[1].type, ViewerRoi::kSubWindow);
    EXPECT_EQ(rois[1].name, u"1");
    EXPECT_FALSE(rois[1].deletable);
    EXPECT_FLOAT_EQ(rois[2].left, 0.5f);
    EXPECT_FLOAT_EQ(rois[2].bottom, 1.0f);
    // Sub-window 1 is switched off by its last field and 2 is not mentioned; the region left
    // beside the drawn one is number 2.
    send({{0, 100, 50, 800, 400, true}, {1, 100, 50, 400, 200, false}});
    rois = a.wnd.GetRois();
    ASSERT_EQ(rois.size(), 2u);
    EXPECT_EQ(rois[1].number, 2);
    // An empty list, unlike one that merely leaves a sub-window out, takes the remaining
    // sub-window region away.
    send({});
    rois = a.wnd.GetRois();
    ASSERT_EQ(rois.size(), 1u);
    EXPECT_EQ(rois[0].type, ViewerRoi::kUserDrawn); //< a drawn region stays
    a.wnd.EnableSubWindowRegions(false);
    // Once the feature is off a list is ignored, even one with a new visible entry.
    send({{3, 0, 0, 10, 10, true}});
    EXPECT_EQ(a.wnd.GetRois().size(), 1u);
}

TEST_F(ViewerRoiTest, ARegionViewerIsFedWithTheRegionUntilTheRegionGoes)
{
    CPoint at(100, 100);
    ASSERT_TRUE(a.wnd.CreateRoiAt(at));
    ViewerRoi* roi = a.wnd.GetSelectedRoi();
    EXPECT_FALSE(a.wnd.MakeRoiViewerOf(&a.wnd, roi)); //< not of its own region
    EXPECT_FALSE(b.wnd.MakeRoiViewerOf(&a.wnd, nullptr));
    // Makes sure that the addListener found below comes from this link.
    a.fake->clearCalls();
    // Linking changes both sides: b takes the region type and remembers its source, the region
    // takes b's id, and b is added as a listener at the operator of a, not at its own.
    ASSERT_TRUE(b.wnd.MakeRoiViewerOf(&a.wnd, roi));
    EXPECT_EQ(b.info.GetViewerType(), ViewerInfo::kTypeRoi);
    EXPECT_EQ(b.wnd.GetRoiSource(), &a.wnd);
    EXPECT_EQ(roi->linkedViewer, 12);
    EXPECT_TRUE(a.fake->called("addListener"));
    EXPECT_EQ(b.cell.selected.back(), true); //< the region is the selected one
    // By now b shows a region itself, so refusing it as a source prevents chains and loops of
    // region viewers.
    EXPECT_FALSE(a.wnd.MakeRoiViewerOf(&b.wnd, roi)); //< a source is no region viewer
    EXPECT_TRUE(b.wnd.HasPtz());                       //< a drawn region can be moved
    a.wnd.SyncRoisToInfo();
    EXPECT_EQ(a.info.Rois().size(), 1u);

    // Selection runs both ways: a change at the source is told to the cell of b, and focus on b
    // selects the region at the source.
    a.wnd.SelectRoi(nullptr);
    EXPECT_EQ(b.cell.selected.back(), false);
    b.wnd.OnFocusChanged(true); //< focusing the region viewer selects its region at the source
    EXPECT_EQ(a.wnd.GetSelectedRoi(), roi);

    // Deleting the region undoes the link from the source's side. The roi pointer must not be used
    // after this line.
    a.wnd.DeleteRoi(roi);
    EXPECT_TRUE(a.fake->called("removeListener"));
    EXPECT_EQ(b.wnd.GetRoiSource(), nullptr);
    EXPECT_EQ(b.info.GetViewerType(), ViewerInfo::kTypeNone);
    EXPECT_TRUE(a.wnd.GetRois().empty());
}

TEST_F(ViewerRoiTest, ARegionViewerZoomsOutOnlyWhileTheRegionFitsAndPansWithTheDrag)
{
    ViewerRoi* roi = a.wnd.AddRoi(u"Yard", 0.4f, 0.4f, 0.6f, 0.6f);
    ASSERT_TRUE(b.wnd.MakeRoiViewerOf(&a.wnd, roi));
    b.info.SetLive(true);
    b.wnd.SetMouseMode(1);
    ASSERT_EQ(b.wnd.GetMouseModeChar(), CViewerWnd::kModePtz);
    // Each tick grows the region about its centre, here 0.5, so both edges near the picture's
    // together. A step that does not fit is not taken, so the width may end short of 1, and the
    // check asks only for more than 0.9.
    for (int i = 0; i < 10; ++i)
        ::SendMessageW(b.wnd.GetSafeHwnd(), WM_TIMER, CViewerWnd::kZoomOutTimer, 0);
    EXPECT_GE(roi->left, 0.0f);
    EXPECT_LE(roi->right, 1.0f);
    EXPECT_GT(roi->right - roi->left, 0.9f); //< it grew as far as it fits
    EXPECT_NEAR((roi->left + roi->right) / 2, 0.5f, 1e-5);
    for (int i = 0; i < 40; ++i)
        ::SendMessageW(b.wnd.GetSafeHwnd(), WM_TIMER, CViewerWnd::kZoomInTimer, 0);
    // Forty ticks are more than enough to reach the limit; the further ones must leave the width
    // at 0.05.
    EXPECT_NEAR(roi->right - roi->left, 32.0f / 640, 1e-5); //< no smaller than 32 video pixels
    // A drag to the right of the region viewer's centre moves the region right.
    const float left = roi->left;
    // The centre of b is at x 160, so x 300 is 140 pixels to its right. The drag changes the
    // region owned by a, which is why roi shows the result.
    QTest::mousePress(Widget(b), Qt::LeftButton, {}, QPoint(300, 120));
    ::SendMessageW(b.wnd.GetSafeHwnd(), WM_TIMER, CViewerWnd::kPtzMoveTimer, 0);
    QTest::mouseRelease(Widget(b), Qt::LeftButton, {}, QPoint(300, 120));
    EXPECT_GT(roi->left, left);
}

TEST_F(ViewerRoiTest, PlacedRegionsAreDrawnInTheirOwnColoursAndTheSelectedOneInItsSelectedColour)
{
    const auto placed = [](uint32_t selected, uint32_t normal) {
        ViewerRoi roi;
        roi.type = ViewerRoi::kProgramPlaced;
        roi.SetColors(selected, normal); // window-system colours, 0x00BBGGRR
        return roi;
    };
    a.wnd.AddRoiCopy(placed(0x0000FFFF, 0x0000E1E1));  // yellow
    // Going to the pipeline, red and blue change places and the alpha becomes FF: the normal
    // 0x00E1E100 has blue and green set and arrives as 0xFF00E1E1.
    a.wnd.AddRoiCopy(placed(0x00FFFF00, 0x00E1E100));  // cyan
    CPoint at(200, 20);
    ASSERT_TRUE(a.wnd.CreateRoiAt(at)); // drawn by the user: the display options' colour (0)
    // Reads the colours that the pipeline was given, holding the list's own lock while it does.
    // ASSERT_NE cannot be used in a lambda that returns a value, so a null list is reported and an
    // empty result returned.
    const auto drawn = [&] {
        std::vector<uint32_t> colours;
        wq::ViewerRoiList* list = a.fake->roiList.load();
        EXPECT_NE(list, nullptr);
        if (list == nullptr)
            return colours;
        std::lock_guard lock(list->lock);
        for (const wq::ViewerRoi& roi : list->rois)
            colours.push_back(roi.colour);
        return colours;
    };
    // The user's region was created last and is the selected one, so both placed regions show
    // their normal colours, in the order they were added.
    EXPECT_EQ(drawn(), (std::vector<uint32_t>{0xFFE1E100, 0xFF00E1E1, 0}));
    a.wnd.SelectRoi(a.wnd.RoiAt(1));
    EXPECT_EQ(drawn(), (std::vector<uint32_t>{0xFFE1E100, 0xFF00FFFF, 0}));
    // Selecting the first region must also put the second back to its normal colour.
    a.wnd.SelectRoi(a.wnd.RoiAt(0));
    EXPECT_EQ(drawn(), (std::vector<uint32_t>{0xFFFFFF00, 0xFF00E1E1, 0}));
}

} // namespace

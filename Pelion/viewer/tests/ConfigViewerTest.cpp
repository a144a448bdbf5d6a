// The pipeline's signal headers come before Qt's, whose keyword macros they would meet.
#include "sdrv/renderer/MotionOverlays.h"
#include "sdrv/viewer/ViewerRoiList.h"
#include "sdrv/viewer/testing/FakeViewerOperator.h"

#include "Pelion/viewer/tests/ViewerTestSupport.h"
#include "Pelion/viewer/window/CConfigViewer.h"
#include "Pelion/viewer/window/ConfigViewerPreview.h"
#include "platform/mfc/QtBridge.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <thread>

using viewer_test::Pump;

namespace {

// A view of 320 x 240 pixels showing a 640 x 480 stream over its whole client area: a window
// pixel is two stream pixels.
class ConfigViewerTest : public ::testing::Test {
protected:
    // The fake's answers are in place before the view is created, so anything the view asks while
    // it comes up already gets the 320 x 240 picture of a 640 x 480 stream.
    void SetUp() override
    {
        fake->answers.pictureRect = RECT{0, 0, 320, 240};
        fake->answers.videoWidth = 640;
        fake->answers.videoHeight = 480;
        ASSERT_TRUE(parent.CreateEx(0, nullptr, u"host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
        ASSERT_TRUE(view.CreateView(&parent, CRect(0, 0, 320, 240), 1));
        Pump();
    }
    void TearDown() override
    {
        view.DestroyWindow();
        parent.DestroyWindow();
    }

    QWidget* Widget() { return wq::mfc::WidgetOf(view); }
    void Press(QPoint at, Qt::MouseButton button = Qt::LeftButton) { QTest::mousePress(Widget(), button, {}, at); }
    void MoveTo(QPoint at, Qt::MouseButton held = Qt::LeftButton)
    {
        // QTest::mouseMove takes no button, so the event is built by hand: a move has no button of
        // its own, and the held ones are what make it a drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(at), Widget()->mapToGlobal(QPointF(at)), Qt::NoButton, held,
                         Qt::NoModifier);
        QApplication::sendEvent(Widget(), &move);
    }
    void Release(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        // The last point is sent as a move with the button still held, so the view has seen it as
        // part of the drag before the button goes up.
        MoveTo(at, button);
        QTest::mouseRelease(Widget(), button, {}, at);
    }
    void Drag(QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton)
    {
        Press(from, button);
        MoveTo(to, button);
        Release(to, button);
    }

    /** A 4 x 4 grid of cells over the picture, all off. */
    std::shared_ptr<wq::MotionCellList> Grid()
    {
        // Cells are stored row by row, index = row * 4 + column, and each is 80 x 60 window
        // pixels. The point (100, 70) lies in column 1 and row 1, which is cell 5.
        auto grid = std::make_shared<wq::MotionCellList>();
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column) {
                wq::MotionCell cell;
                cell.rect.left = column * 0.25f;
                cell.rect.top = row * 0.25f;
                cell.rect.right = cell.rect.left + 0.25f;
                cell.rect.bottom = cell.rect.top + 0.25f;
                cell.valid = true;
                grid->cells.push_back(cell);
            }
        return grid;
    }
    static std::vector<int> OnCells(wq::MotionCellList& grid)
    {
        std::vector<int> on;
        for (size_t i = 0; i < grid.cells.size(); ++i)
            if (grid.cells[i].detect)
                on.push_back(int(i));
        return on;
    }
    /** Windows in stream pixels of a 640 x 480 stream. */
    static wq::MotionWindow Window(bool included, int32_t left, int32_t top, int32_t right, int32_t bottom)
    {
        wq::MotionWindow window;
        window.included = included;
        window.left = left;
        window.top = top;
        window.right = right;
        window.bottom = bottom;
        window.frameWidth = 640;
        window.frameHeight = 480;
        return window;
    }

    std::shared_ptr<wq::test::FakeViewerOperator> fake = std::make_shared<wq::test::FakeViewerOperator>();
    CWnd parent;
    CConfigViewer view{fake};
};

TEST_F(ConfigViewerTest, CellsFollowTheDragAndOnlyWhenEditingIsAllowed)
{
    auto grid = Grid();
    // Edits are written into the list handed over, not into a copy, which is why the test can read
    // the result from its own grid.
    view.SetMotionGridData(grid);
    view.EnableMotionGrid(true);
    // Editing not allowed: the overlay alone edits nothing.
    Drag(QPoint(10, 10), QPoint(100, 100));
    EXPECT_TRUE(OnCells(*grid).empty());
    EXPECT_EQ(view.GetEditMode(), CConfigViewer::kIdle);

    view.EnableEdit(true);
    // A click sets only the cell under it; a right click clears it again.
    Drag(QPoint(100, 70), QPoint(100, 70));
    EXPECT_EQ(OnCells(*grid), std::vector<int>{5});
    Drag(QPoint(100, 70), QPoint(100, 70), Qt::RightButton);
    EXPECT_TRUE(OnCells(*grid).empty());
    // A drag sets every cell it covers; a drag along one row of pixels only the cell under its end.
    Drag(QPoint(10, 10), QPoint(100, 70));
    // From (10, 10) in column 0, row 0 to (100, 70) in column 1, row 1: the block is cells 0, 1, 4
    // and 5.
    EXPECT_EQ(OnCells(*grid), (std::vector<int>{0, 1, 4, 5}));
    Drag(QPoint(10, 200), QPoint(250, 200));
    // The end (250, 200) is column 250 / 80 = 3 and row 200 / 60 = 3, so cell 3 * 4 + 3 = 15 joins
    // the ones set before; a new drag does not clear them.
    EXPECT_EQ(OnCells(*grid), (std::vector<int>{0, 1, 4, 5, 15}));
    for (const wq::MotionCell& cell : grid->cells)
        EXPECT_FALSE(cell.marked);
    EXPECT_EQ(view.GetEditMode(), CConfigViewer::kIdle);

    // Off forgets the list in the renderer and here.
    view.EnableMotionGrid(false);
    EXPECT_TRUE(fake->called("setMotionGrid(0)"));
    // With the grid still on, this drag would cover columns 2 and 3 of row 3. Cell 15 is already
    // set, but 14 would make the count six.
    Drag(QPoint(200, 200), QPoint(300, 230));
    EXPECT_EQ(OnCells(*grid).size(), 5u);
}

TEST_F(ConfigViewerTest, WindowsMoveInsideThePictureAndResizeToTheirMinimum)
{
    auto windows = std::make_shared<wq::MotionWindowList>();
    windows->windows = {Window(false, 0, 0, 640, 480), Window(true, 100, 100, 300, 200)};
    view.SetMotionWindowData(windows);
    view.EnableMotionWindows(true);
    view.EnableEdit(true);
    wq::MotionWindow& window = windows->windows[1];

    // Its top band moves it; past the right and bottom edges it stops there, its size kept.
    Drag(QPoint(60, 52), QPoint(400, 400));
    EXPECT_TRUE(window.moved);
    // The pointer moves by (340, 348), which is (680, 696) in the stream. The window is 200 x 100,
    // so with right held at 640 left is 440, and with bottom held at 480 top is 380.
    EXPECT_EQ(window.right, 640);
    EXPECT_EQ(window.left, 440);
    EXPECT_EQ(window.bottom, 480);
    EXPECT_EQ(window.top, 380);
    // The window now starts at (220, 190) in window pixels, so this grabs its top band again. The
    // way back is 458 left and 382 up in the stream, just past both edges, and it stops at 0, 0.
    Drag(QPoint(230, 192), QPoint(1, 1)); //< (QTest takes (0, 0) for the centre)
    EXPECT_EQ(window.left, 0);
    EXPECT_EQ(window.top, 0);
    EXPECT_EQ(window.right, 200);
    EXPECT_EQ(window.bottom, 100);

    // Its bottom-right corner resizes it, never below a tenth of the stream's width.
    Drag(QPoint(98, 48), QPoint(1, 1));
    EXPECT_TRUE(window.resized);
    // The minimum is 640 / 10 = 64 both ways: the height too is held to a tenth of the width, not
    // of the 480 high frame.
    EXPECT_EQ(window.right - window.left, 64);
    EXPECT_EQ(window.bottom - window.top, 64);
    Drag(QPoint(31, 31), QPoint(400, 300));
    EXPECT_EQ(window.right, 640);
    EXPECT_EQ(window.bottom, 480);

    // The window of the other group under the same point cannot be picked.
    window.enabled = false;
    Drag(QPoint(160, 5), QPoint(200, 50));
    EXPECT_FALSE(windows->windows[0].selected);
    EXPECT_EQ(windows->windows[0].left, 0);
    EXPECT_EQ(windows->windows[0].right, 640);
}

TEST_F(ConfigViewerTest, TheKeyboardMovesACursorOverTheCellsAndSwitchesTheOneUnderIt)
{
    auto grid = Grid();
    view.SetMotionGridData(grid);
    view.EnableMotionGrid(true);
    view.SetFocus();
    QWidget* focus = QApplication::focusWidget();
    ASSERT_EQ(focus, Widget());
    QTest::keyClick(focus, Qt::Key_Right);
    EXPECT_EQ(view.KeyCell(), -1) << "editing not allowed";

    view.EnableEdit(true);
    // Right and Left step by 1, Down and Up by 4, and the first key lands on cell 0. At an edge
    // the cursor stays: Left at 4 does not wrap to 3, Up at 0 and Down at 12 change nothing.
    for (const auto& [key, cell] : std::vector<std::pair<Qt::Key, int>>{
             {Qt::Key_Right, 0}, {Qt::Key_Right, 1}, {Qt::Key_Down, 5}, {Qt::Key_Left, 4}, {Qt::Key_Left, 4},
             {Qt::Key_Up, 0}, {Qt::Key_Up, 0}, {Qt::Key_Down, 4}, {Qt::Key_Down, 8}, {Qt::Key_Down, 12},
             {Qt::Key_Down, 12}, {Qt::Key_Right, 13}}) {
        QTest::keyClick(focus, key);
        EXPECT_EQ(view.KeyCell(), cell);
    }
    EXPECT_TRUE(grid->cells[13].highlight) << "the cursor is drawn";
    EXPECT_FALSE(grid->cells[12].highlight);
    QTest::keyClick(focus, Qt::Key_Space);
    EXPECT_EQ(OnCells(*grid), std::vector<int>{13});
    QTest::keyClick(focus, Qt::Key_Space);
    EXPECT_TRUE(OnCells(*grid).empty());
    view.EnableMotionGrid(false);
    EXPECT_FALSE(grid->cells[13].highlight) << "the cursor goes with the grid";
}

TEST_F(ConfigViewerTest, TheKeyboardPicksAWindowOfTheKindEditedAndMovesOrResizesItInsideThePicture)
{
    auto windows = std::make_shared<wq::MotionWindowList>();
    // The excluding window sits between two including ones, so going from the first to the third
    // shows that the choice goes by kind and not by place in the list.
    windows->windows = {Window(true, 0, 0, 100, 100), Window(false, 0, 0, 640, 480), Window(true, 500, 400, 600, 460)};
    view.SetMotionWindowData(windows);
    view.EnableMotionWindows(true);
    view.EnableEdit(true);
    view.SetFocus();
    QWidget* focus = QApplication::focusWidget();
    ASSERT_EQ(focus, Widget());
    QTest::keyClick(focus, Qt::Key_Right);
    EXPECT_FALSE(windows->windows[0].moved) << "nothing picked yet";
    QTest::keyClick(focus, Qt::Key_Space);
    EXPECT_TRUE(windows->windows[0].selected);
    QTest::keyClick(focus, Qt::Key_Space);
    EXPECT_TRUE(windows->windows[2].selected) << "the excluding window is passed over";
    EXPECT_FALSE(windows->windows[0].selected);

    wq::MotionWindow& window = windows->windows[2];
    QTest::keyClick(focus, Qt::Key_Right);
    EXPECT_EQ(std::pair(window.left, window.right), std::pair(510, 610)) << "a 64th of 640";
    EXPECT_TRUE(window.moved);
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(focus, Qt::Key_Right);
    // From 510 to 610, three steps of 10 reach the right edge at 640; the last two presses change
    // nothing.
    EXPECT_EQ(std::pair(window.left, window.right), std::pair(540, 640)) << "stopped at the edge, its size kept";
    QTest::keyClick(focus, Qt::Key_Down, Qt::ShiftModifier);
    // Shift moves the bottom edge instead: a 64th of 480 is 7.5, and 460 + 7.5 is cut to 467. The
    // size change also takes back the moved flag.
    EXPECT_EQ(window.bottom, 467);
    EXPECT_TRUE(window.resized);
    EXPECT_FALSE(window.moved);
    for (int i = 0; i < 10; ++i)
        QTest::keyClick(focus, Qt::Key_Up, Qt::ShiftModifier);
    // The height is 67 before these presses, and a full step up would take it below 64, a tenth of
    // the 640 width, so it stops there.
    EXPECT_EQ(window.bottom - window.top, 64) << "never below the minimum";
}

TEST_F(ConfigViewerTest, WindowsGivenForAnotherSizeAreScaledToTheStreamsOnce)
{
    fake->answers.videoWidth = 1280;
    fake->answers.videoHeight = 720;
    auto windows = std::make_shared<wq::MotionWindowList>();
    windows->windows = {Window(true, 64, 48, 320, 240)};
    view.SetMotionWindowData(windows);
    const wq::MotionWindow& window = windows->windows[0];
    // The stream is 1280 x 720 and the window was given for 640 x 480, so x doubles, 64 to 128,
    // and y grows by half, 48 to 72.
    EXPECT_EQ(window.left, 128);
    EXPECT_EQ(window.top, 72);
    EXPECT_EQ(window.right, 640);
    EXPECT_EQ(window.bottom, 360);
    // The frame size is rewritten along with the coordinates. That is what keeps the second call
    // from scaling again: the sizes now match.
    EXPECT_EQ(window.frameWidth, 1280);
    view.SetMotionWindowData(windows);
    EXPECT_EQ(window.left, 128);
    EXPECT_EQ(window.bottom, 360);
    EXPECT_TRUE(fake->called("setMotionWindows(1)"));
}

TEST_F(ConfigViewerTest, SubWindowsBecomeRegionsOfTheMainPicture)
{
    using SubWindow = CConfigViewer::SubWindow;
    // The regions are written from another thread, so they are copied under their lock and looked
    // at afterwards.
    const auto regions = [&] {
        std::scoped_lock guard(view.SubWindowRegions().lock);
        return view.SubWindowRegions().rois;
    };
    // From a pipeline thread, as the tile controller reports them.
    std::thread([&] {
        view.OnSubWindows({SubWindow{0, 0, 0, 640, 480, true}, SubWindow{1, 160, 120, 320, 240, true},
                           SubWindow{2, 0, 0, 64, 48, true}});
    }).join();
    // Three came in and two go out: number 0 is the main picture and gives the scale. Number 1
    // spans 160 to 160 + 320 of 640, so 0.25 to 0.75.
    std::vector<wq::ViewerRoi> rois = regions();
    ASSERT_EQ(rois.size(), 2u);
    EXPECT_EQ(rois[0].name, u"1");
    EXPECT_FLOAT_EQ(rois[0].left, 0.25f);
    EXPECT_FLOAT_EQ(rois[0].top, 0.25f);
    EXPECT_FLOAT_EQ(rois[0].right, 0.75f);
    EXPECT_FLOAT_EQ(rois[0].bottom, 0.75f);
    // A disabled or empty one goes; one moved follows; the main picture need not come again.
    view.OnSubWindows({SubWindow{1, 320, 240, 320, 240, true}, SubWindow{2, 0, 0, 0, 48, true}});
    rois = regions();
    ASSERT_EQ(rois.size(), 1u);
    EXPECT_FLOAT_EQ(rois[0].left, 0.5f);
    EXPECT_FLOAT_EQ(rois[0].right, 1.0f);
    view.OnSubWindows({});
    EXPECT_TRUE(regions().empty());
}

TEST_F(ConfigViewerTest, PlaysLiveWithTheAccountAndSwitchesOverlays)
{
    // These two calls come from SetUp creating the view, before anything is played.
    EXPECT_TRUE(fake->called("setDisplayFlags(65536)"));
    EXPECT_TRUE(fake->called("start"));
    view.PlayLive(u"127.0.0.1", 4000, 3, 1);
    EXPECT_TRUE(fake->called("disconnect"));
    EXPECT_TRUE(fake->called("openStream(2,2,127.0.0.1,4000,50000,59999,"));
    view.ShowOverlayBits(true);
    EXPECT_TRUE(fake->called("setDisplayFlags(7648)"));
    view.ShowOverlayBits(false);
    // Switching off clears the same bits that were set. 65536, given when the view was created,
    // shares no bit with 7648, so clearing does not touch it.
    EXPECT_TRUE(fake->called("clearDisplayFlags(7648)"));
    view.EnableReadingData();
    EXPECT_TRUE(fake->called("enableReadingData"));
}

TEST(ConfigViewerPreviewTest, ASettingsHostShowsItsCameraInAConfigurationViewer)
{
    auto fake = std::make_shared<wq::test::FakeViewerOperator>();
    // The factory is static and so outlives this test's hosts. It hands out the one fake made
    // here, which lets the test read the calls, and it has to be reset at the end.
    CConfigViewerHost::SetViewerFactory(ConfigViewerPreviewFactory([fake] { return fake; }));
    CWnd placeholder;
    ASSERT_TRUE(
        placeholder.CreateEx(0, nullptr, u"page", WS_POPUP | WS_VISIBLE, CRect(0, 0, 352, 288), nullptr, 0));
    {
        // The inner block ends the host's life before the factory is reset and the placeholder
        // window is destroyed.
        CConfigViewerHost host;
        pelion::settings::StreamTarget target;
        target.valid = true;
        target.address = CString(u"127.0.0.1");
        target.port = 4000;
        target.channelId = "2:0";
        target.channel = 2;
        host.SetWanted(target);
        host.Attach(&placeholder);
        ASSERT_NE(host.GetViewerWindow(), nullptr);
        EXPECT_EQ(::GetParent(host.GetViewerWindow()), placeholder.m_hWnd);
        host.Start();
        EXPECT_TRUE(fake->called("openStream(2,2,127.0.0.1,4000,50000,59999,"));
        EXPECT_TRUE(fake->called("clearDisplayFlags(7648)"));

        // A motion page hands its windows over while it holds their lock; the preview takes it
        // again to rescale them to the picture.
        fake->answers.videoWidth = 704;
        fake->answers.videoHeight = 480;
        auto windows = std::make_shared<wq::MotionWindowList>();
        windows->windows.resize(1);
        windows->windows[0].left = 500; //< in the default 640 x 480 frame
        {
            // The lock has to be one that the same thread can take twice, since the preview locks
            // the list again inside this call; a plain std::mutex would not allow it.
            std::scoped_lock pageHolds(windows->lock);
            host.ShowWindowOverlay(windows, true, true);
        }
        // 500 * 704 / 640 = 550. The height is 480 in both frames, so the scaling is sideways
        // alone.
        EXPECT_EQ(windows->windows[0].left, 550);
        EXPECT_EQ(windows->windows[0].frameWidth, 704);
        EXPECT_TRUE(fake->called("setMotionWindows(1)"));
        EXPECT_TRUE(fake->called("enableMotionWindows(1)"));
        host.HideWindowOverlay();
        EXPECT_TRUE(fake->called("enableMotionWindows(0)"));
        auto cells = std::make_shared<wq::MotionCellList>();
        {
            std::scoped_lock pageHolds(cells->lock);
            host.ShowRegionOverlay(cells, false);
        }
        EXPECT_TRUE(fake->called("setMotionGrid(1)"));
        EXPECT_TRUE(fake->called("enableMotionGrid(1)"));
        host.HideRegionOverlay();
        // Hiding the grid also drops the cell list from the renderer, as EnableMotionGrid(false)
        // does on the view itself.
        EXPECT_TRUE(fake->called("setMotionGrid(0)"));
        host.Stop();
    }
    CConfigViewerHost::SetViewerFactory(nullptr);
    placeholder.DestroyWindow();
}

} // namespace

// The motion window and cell models without a window: conversions through each window's own
// frame, the grid text both ways, building and the edit checks, and a render thread reading a
// list under its lock while the page rebuilds it.

#include "Pelion/settings/kit/MotionModels.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <tuple>

namespace pelion::settings {
namespace {

TEST(MotionModelsTest, ConversionsRoundAndGoThroughTheWindowsOwnFrame)
{
    for (const auto& [a, b, c, result] : std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t>>{
             {352, 10000, 704, 5000}, {1, 1, 2, 1}, {-1, 1, 2, -1}, {5, 1, 3, 2}, {7, 0, 5, 0},
             {1, 1, 0, -1}, {2147483647, 2, 1, -1}, {-5, 3, -2, 8}}) {
        EXPECT_EQ(MulDiv(a, b, c), result) << a << "*" << b << "/" << c;
    }

    // Built in the page frame from the camera's units.
    wq::MotionWindow window;
    ASSERT_TRUE(CameraToWindow({2500, 5000, 7500, 10000}, {10000, 10000}, {1000, 1000}, window));
    EXPECT_EQ(std::tie(window.left, window.top, window.right, window.bottom), std::tuple(250, 500, 750, 1000));
    EXPECT_EQ(window.frameWidth, 1000);
    EXPECT_FALSE(CameraToWindow({1, 1, 2, 2}, {0, 10000}, {1000, 1000}, window)) << "an empty extent converts nothing";
    EXPECT_EQ(window.left, 250);

    // The preview rescaled it to a 704 x 480 picture: back to the camera through 704 and 480.
    window.left = 352;
    window.right = 704;
    window.top = 0;
    window.bottom = 240;
    window.frameWidth = 704;
    window.frameHeight = 480;
    wq::MotionEdges camera;
    ASSERT_TRUE(WindowToCamera(window, {10000, 10000}, camera));
    EXPECT_EQ(std::tie(camera.left, camera.top, camera.right, camera.bottom), std::tuple(5000, 0, 10000, 5000));
    window.frameWidth = 0;
    EXPECT_FALSE(WindowToCamera(window, {10000, 10000}, camera)) << "no frame, no division";

    for (const auto& [text, number] : std::vector<std::pair<const char16_t*, int32_t>>{
             {u"12", 12}, {u"-40", -40}, {u"12px", 12}, {u"px", 0}, {u"", 0}, {u"99999999999", 2147483647}})
        EXPECT_EQ(CameraNumber(text), number) << CString(text).ToUtf8();
}

TEST(MotionModelsTest, TheGridTextIsReadCellByCellAndWrittenAsOnesAndZeros)
{
    wq::MotionCellList shown;
    std::vector<wq::MotionCell> reference;
    BuildGrid(shown, reference, 1, 3, u"107", true);
    ASSERT_EQ(shown.cells.size(), 3u);
    EXPECT_TRUE(shown.cells[0].detect);
    EXPECT_FALSE(shown.cells[1].detect);
    EXPECT_TRUE(shown.cells[2].detect);
    EXPECT_EQ(GridText(shown.cells), u"101");
    EXPECT_FLOAT_EQ(shown.cells[1].rect.left, 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(shown.cells[1].rect.bottom, 1.0f);
    for (const wq::MotionCell& cell : shown.cells)
        EXPECT_TRUE(cell.valid && !cell.marked && !cell.highlight);

    // A character that is no digit is off; cells past the end of a short text are off; a longer
    // text is cut to the grid; the counts a camera names are bounded.
    BuildGrid(shown, reference, 2, 2, u"x1", true);
    EXPECT_EQ(GridText(shown.cells), u"0100");
    BuildGrid(shown, reference, 1, 2, u"111111", true);
    EXPECT_EQ(GridText(shown.cells), u"11");
    BuildGrid(shown, reference, 100000, 100000, u"", true);
    EXPECT_EQ(shown.cells.size(), size_t(kMaxGridRows) * size_t(kMaxGridColumns));
    BuildGrid(shown, reference, -3, 4, u"1111", true);
    EXPECT_TRUE(shown.cells.empty());
    EXPECT_EQ(GridText(shown.cells), u"");
    EXPECT_FALSE(CellsMarked(shown, reference)) << "no cells, no edit";

    // While the picture size is unknown the edges stay 0; a page's own geometry is used when given.
    BuildGrid(shown, reference, 1, 2, u"11", false);
    EXPECT_EQ(shown.cells[1].rect.right, 0.0f);
    BuildGrid(shown, reference, 1, 2, u"11", true, [](int, int column) {
        return wq::FloatRect{0.5f * float(column), 0.1f, 0.5f * float(column) + 0.25f, 0.9f};
    });
    EXPECT_FLOAT_EQ(shown.cells[1].rect.right, 0.75f);
}

TEST(MotionModelsTest, TheEditChecksSeeTheUsersDragUntilTheGridIsWritten)
{
    wq::MotionCellList shown;
    std::vector<wq::MotionCell> reference;
    BuildGrid(shown, reference, 2, 2, u"1100", true);
    EXPECT_FALSE(CellsMarked(shown, reference));
    shown.cells[3].marked = true; //< the preview, while a drag covers the cell
    EXPECT_TRUE(CellsMarked(shown, reference));
    EXPECT_EQ(WriteGrid(shown, reference), u"1100") << "a mark is not a switch";
    EXPECT_TRUE(reference.empty());
    EXPECT_FALSE(CellsMarked(shown, reference)) << "after a save nothing is compared until the next build";

    wq::MotionWindowList windows;
    std::vector<wq::MotionWindow> loaded(2);
    BuildWindows(windows, loaded, loaded);
    EXPECT_EQ(CompareWindows(windows, loaded), WindowsCompared::Unchanged);
    for (const auto& change : std::vector<std::function<void(wq::MotionWindow&)>>{
             [](wq::MotionWindow& w) { w.moved = true; }, [](wq::MotionWindow& w) { w.resized = true; },
             [](wq::MotionWindow& w) { w.enabled = false; }, [](wq::MotionWindow& w) { w.included = false; }}) {
        BuildWindows(windows, loaded, std::vector<wq::MotionWindow>(2));
        change(windows.windows[1]);
        EXPECT_EQ(CompareWindows(windows, loaded), WindowsCompared::Changed);
    }
    windows.windows[1].name = u"Door"; //< a text is no edit of the window
    windows.windows[1].included = true;
    EXPECT_EQ(CompareWindows(windows, loaded), WindowsCompared::Unchanged);
    windows.windows.pop_back();
    EXPECT_EQ(CompareWindows(windows, loaded), WindowsCompared::NotCompared);
}

TEST(MotionModelsTest, WindowsAreAddedUpToTheLimitDeletedByIdAndRenumberedInListOrder)
{
    wq::MotionWindowList shown;
    EXPECT_EQ(NextFreeWindowId(shown, 10), u"0");
    for (int i = 0; i < 5; ++i) {
        wq::MotionWindow window;
        window.id = NextFreeWindowId(shown, 10);
        ASSERT_TRUE(AddWindow(shown, window, 10));
    }
    EXPECT_EQ(RemoveWindow(shown, u"3"), 3);
    EXPECT_EQ(RemoveWindow(shown, u"3"), -1);
    EXPECT_EQ(NextFreeWindowId(shown, 10), u"3") << "the lowest id free";
    RenumberWindows(shown);
    std::vector<std::u16string> ids;
    for (const wq::MotionWindow& window : shown.windows)
        ids.push_back(window.id);
    EXPECT_EQ(ids, (std::vector<std::u16string>{u"0", u"1", u"2", u"3"}));

    // Ids that are no window number take none; a full list refuses one more.
    shown.windows[0].id = u"x";
    shown.windows[1].id = u"42";
    EXPECT_EQ(NextFreeWindowId(shown, 10), u"0");
    while (shown.windows.size() < 10)
        ASSERT_TRUE(AddWindow(shown, wq::MotionWindow{}, 10));
    EXPECT_FALSE(AddWindow(shown, wq::MotionWindow{}, 10));
    EXPECT_EQ(shown.windows.size(), 10u);
    RenumberWindows(shown);
    EXPECT_EQ(NextFreeWindowId(shown, 10), u"-1");
}

TEST(MotionModelsTest, ARenderThreadReadingUnderTheLockSeesOnlyWholeGrids)
{
    wq::MotionCellList shown;
    std::vector<wq::MotionCell> reference;
    std::mutex seenLock;
    std::condition_variable seenChanged;
    long seen = 0;
    std::atomic<bool> done{false};
    std::atomic<int> broken{0};
    // The renderer draws every frame under the list's lock.
    std::thread render([&] {
        while (!done) {
            {
                std::scoped_lock guard(shown.lock);
                const size_t count = shown.cells.size();
                if (count != 0 && count != 16 && count != 64)
                    ++broken;
                for (const wq::MotionCell& cell : shown.cells)
                    if (!cell.valid)
                        ++broken;
            }
            std::scoped_lock guard(seenLock);
            ++seen;
            seenChanged.notify_all();
        }
    });
    for (int round = 0; round < 200; ++round) {
        BuildGrid(shown, reference, round % 2 == 0 ? 4 : 8, round % 2 == 0 ? 4 : 8, u"10", true);
        {
            // The page's own edit check and a save, as its timer and Apply run them.
            (void)CellsMarked(shown, reference);
            (void)WriteGrid(shown, reference);
        }
        // Each rebuild is read at least once (a bound only so that a broken reader cannot hang).
        std::unique_lock guard(seenLock);
        const long before = seen;
        seenChanged.wait_for(guard, std::chrono::seconds(10), [&] { return seen > before + 1; });
    }
    done = true;
    render.join();
    EXPECT_EQ(broken.load(), 0);
}

} // namespace
} // namespace pelion::settings

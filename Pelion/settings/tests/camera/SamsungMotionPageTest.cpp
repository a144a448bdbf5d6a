// The Samsung motion page on its template: the 12 x 8 cells of the hexadecimal grid, what a drag
// marks and a save writes, the web-grid models that keep their stored grid, and hostile grids.

#include "Pelion/settings/camera/CPageSamsungMotion.h"
#include "Pelion/settings/camera/MotionResource.h"
#include "Pelion/settings/camera/MotionResourceB.h"
#include "Pelion/settings/tests/camera/MotionPagesTest.h"
#include "TarselKernel/channels/CEleChannelSamsung.h"

#include <atomic>
#include <thread>

namespace pelion::settings::test {
namespace {

using namespace pelion::settings::res;

// Fixture for the page tests: Page() makes the page from its dialog template, and SamsungCamera()
// builds a channel the page can load without a device. The caller owns the channel and hands the
// page a plain pointer, so the tests keep it alive through their loads and saves.
class SamsungMotionPageTest : public MotionPagesTest {
protected:
    CPageSamsungMotion& Page() { return Make<CPageSamsungMotion>(IDD_SAMSUNG_MOTION); }
    // The two arguments are what the tests vary. With gui_mode "neti" the page draws the grid;
    // with "IPOLIS33" it goes into web-grid mode and leaves motion_block alone.
    static std::unique_ptr<wq::CEleChannelSamsung> SamsungCamera(const CString& grid, const WCHAR* guiMode = u"neti")
    {
        auto channel = std::make_unique<wq::CEleChannelSamsung>(nullptr);
        channel->vmodel = u"Samsung SNB-5004";
        channel->mapNetwork.SetAt(u"ip_addr", u"10.0.0.7");
        channel->mapMotion.SetAt(u"motion_block", grid);
        channel->mapMotion.SetAt(u"enabled", u"1");
        channel->mapMotion.SetAt(u"sensitivity", u"Middle");
        // The stored "Middle" must be among these choices for the list to show it; a value outside
        // them leaves the list with nothing chosen.
        GiveProfile(*channel, u"wq:motion", {{u"sensitivity", u"Low,Middle,High"}});
        GiveProfile(*channel, u"wq:other", {{u"gui_mode", guiMode}});
        return channel;
    }
};

TEST_F(SamsungMotionPageTest, TheTopRowOfTheHexGridLoadsAndAnUnchangedSaveWritesNothing)
{
    auto& page = Page();
    auto camera = SamsungCamera(u"fff000000000000000000000");
    page.LoadFromChannel(camera.get());
    ASSERT_EQ(CellCount(page.Cells()), 96u);
    // Each hexadecimal digit holds four cells, so "fff" covers cells 0 to 11, which is one row of
    // 12.
    for (size_t i = 0; i < 96; ++i)
        EXPECT_EQ(page.Cells().cells[i].detect, i < 12) << i;
    // Cells run row by row: 13 = 1 * 12 + 1. The rectangles are fractions of the picture, so one
    // cell is 1/12 wide and 1/8 high.
    EXPECT_FLOAT_EQ(page.Cells().cells[13].rect.left, 1.0f / 12.0f) << "row 1, column 1";
    EXPECT_FLOAT_EQ(page.Cells().cells[13].rect.top, 1.0f / 8.0f);
    EXPECT_FLOAT_EQ(page.Cells().cells[95].rect.bottom, 1.0f);
    EXPECT_TRUE(page.Checked(IDC_GRID_ENABLE));
    EXPECT_EQ(page.ListText(IDC_SAMSUNG_SENSITIVITY), u"Middle");
    EXPECT_FALSE(page.WebGridMode());
    EXPECT_FALSE(page.IsModified());

    page.SaveToChannel(camera.get());
    EXPECT_EQ(camera->modified_sections, 0u) << "lower-case digits are the same grid";
    EXPECT_EQ(Get(camera->mapMotion, u"motion_block"), u"fff000000000000000000000");

    // A short click on the last cell of the top row switches it off: an edit, written upper case.
    DragOver(page.Cells(), {11});
    Release(page.Cells(), false);
    // CheckEdits compares the page with its reference copy, so the test runs it before it asks
    // IsModified.
    page.CheckEdits();
    EXPECT_TRUE(page.IsModified());
    page.SaveToChannel(camera.get());
    EXPECT_EQ(camera->modified_sections, 0x10u);
    // Cell 11 is the lowest bit of the third digit, so switching it off turns F into E and leaves
    // the other 23 digits as they were.
    EXPECT_EQ(Get(camera->mapMotion, u"motion_block"), u"FFE000000000000000000000");
    EXPECT_EQ(Get(camera->mapMotion, u"enabled"), u"1");

    // After Apply the saved grid is the reference again: a later drag is still an edit.
    page.ClearModified();
    // This finds no difference only if the reference moved on to the saved FFE grid; measured
    // against the grid first loaded, cell 11 would still count as an edit.
    page.CheckEdits();
    EXPECT_FALSE(page.IsModified());
    DragOver(page.Cells(), {95});
    // The check comes before the release, so a drag still in progress already counts as an edit.
    page.CheckEdits();
    EXPECT_TRUE(page.IsModified());
    Release(page.Cells(), true);
    page.SaveToChannel(camera.get());
    // Cell 95 is the lowest bit of the 24th digit, hence the final 1. The E from the first edit
    // stays, since a save writes the whole grid as it now stands.
    EXPECT_EQ(Get(camera->mapMotion, u"motion_block"), u"FFE000000000000000000001");
}

// Damaged stored text must still give all 96 cells, so that the drawing and the save can rely on a
// full grid.
TEST_F(SamsungMotionPageTest, HostileGridsBuildTheGridOnlyWithMissingCellsOff)
{
    auto& page = Page();
    // One F sets four cells. In the third text the five characters before F take no place, so F
    // counts as the first digit. Of 5000 digits only the first 24 are read, because 24 * 4 = 96.
    struct Case {
        CString stored;
        size_t on; //< cells on after the load
    } const cases[] = {
        {u"", 0},
        {u"F", 4},                                        // shorter than the grid: the rest is off
        {u"zz\u00e9--F", 4},                              // no digits skipped
        {CString(std::u16string(5000, u'F').c_str()), 96}, // extra digits ignored
    };
    for (const Case& c : cases) {
        auto camera = SamsungCamera(c.stored);
        page.LoadFromChannel(camera.get());
        ASSERT_EQ(CellCount(page.Cells()), 96u);
        size_t on = 0;
        for (const wq::MotionCell& cell : page.Cells().cells)
            on += cell.detect ? 1 : 0;
        // The length printed on failure tells the cases apart: 0, 1, 6 or 5000.
        EXPECT_EQ(on, c.on) << c.stored.GetLength();
        // Unticking the box gives the save something to write; a page without edits would leave
        // the stored text as it is.
        page.SetChecked(IDC_GRID_ENABLE, false);
        page.SaveToChannel(camera.get());
        EXPECT_EQ(Get(camera->mapMotion, u"motion_block").GetLength(), 24) << "the whole grid is written";
    }
}

TEST_F(SamsungMotionPageTest, AWebGridModelKeepsItsStoredGridAndSavesItsOtherValues)
{
    auto& page = Page();
    // A full grid is loaded first, so that cells left over from it would show up in the web-grid
    // load below.
    auto grid = SamsungCamera(u"FFFFFFFFFFFFFFFFFFFFFFFF");
    page.LoadFromChannel(grid.get());
    ASSERT_EQ(CellCount(page.Cells()), 96u);

    auto web = SamsungCamera(u"abc", u"IPOLIS33");
    // "Unknown" is not among Low, Middle and High, so the list has no selection, and a save must
    // not take that for a new value.
    web->mapMotion.SetAt(u"sensitivity", u"Unknown");
    page.LoadFromChannel(web.get());
    EXPECT_TRUE(page.WebGridMode());
    EXPECT_EQ(CellCount(page.Cells()), 0u) << "nothing of the camera before";
    EXPECT_TRUE(page.GetDlgItem(IDC_SAMSUNG_WEB_NOTE)->IsWindowVisible());
    EXPECT_EQ(page.ListSelection(IDC_SAMSUNG_SENSITIVITY), -1);

    page.SaveToChannel(web.get());
    EXPECT_EQ(web->modified_sections, 0u) << "a list with nothing chosen keeps the stored value";
    // The enable box is the only edit here. The save has to write it and still leave "abc" and
    // "Unknown" exactly as stored.
    page.SetChecked(IDC_GRID_ENABLE, false);
    page.SaveToChannel(web.get());
    EXPECT_EQ(web->modified_sections, 0x10u);
    EXPECT_EQ(Get(web->mapMotion, u"motion_block"), u"abc");
    EXPECT_EQ(Get(web->mapMotion, u"enabled"), u"0");
    EXPECT_EQ(Get(web->mapMotion, u"sensitivity"), u"Unknown");

    // Back to a grid model: the note goes, the grid comes back.
    page.LoadFromChannel(grid.get());
    EXPECT_FALSE(page.GetDlgItem(IDC_SAMSUNG_WEB_NOTE)->IsWindowVisible());
    EXPECT_EQ(CellCount(page.Cells()), 96u);
    // A page never writes into a camera of another class.
    page.SaveToChannel(nullptr);
}

// Loads alternate between a full grid and a web-grid camera while a second thread looks at the
// cells the way a renderer would.
TEST_F(SamsungMotionPageTest, TheRenderThreadReadsTheCellsUnderTheirLockWhileThePageReloads)
{
    auto& page = Page();
    auto full = SamsungCamera(u"FFFFFFFFFFFFFFFFFFFFFFFF");
    auto web = SamsungCamera(u"", u"ipolis33");
    std::atomic<bool> stop{false};
    std::atomic<bool> torn{false};
    // The lambda captures the page and both flags by reference, so the thread has to be joined
    // before they go out of scope.
    std::thread reader([&] {
        while (!stop) {
            std::scoped_lock guard(page.Cells().lock);
            const size_t n = page.Cells().cells.size();
            // Under the lock only a cleared grid or a complete one may be seen; any other count
            // means the reader caught a rebuild halfway.
            if (n != 0 && n != 96)
                torn = true;
        }
    });
    for (int i = 0; i < 200; ++i)
        page.LoadFromChannel(i % 2 == 0 ? full.get() : web.get());
    // The flag goes up before the join, or the reader would loop for ever. Once joined, its last
    // write to torn is visible here.
    stop = true;
    reader.join();
    EXPECT_FALSE(torn);
}

} // namespace
} // namespace pelion::settings::test

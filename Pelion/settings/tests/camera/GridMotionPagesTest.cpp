// The grid-type motion pages on their templates: the cells each camera's grid gives, what a drag in
// the preview marks, what a save writes (and what it never writes: a grid that does not fit its
// camera, another camera's grid), and the pages' own values and checks.

#include "Pelion/settings/camera/CPageGridMotion.h"
#include "Pelion/settings/camera/MotionResource.h"
#include "Pelion/settings/tests/camera/MotionPagesTest.h"
#include "TarselKernel/channels/CEleChannelArecont.h"
#include "TarselKernel/channels/CEleChannelQuiron.h"
#include "TarselKernel/channels/CEleChannelQuiron2.h"

namespace pelion::settings::test {
namespace {

using namespace pelion::settings::res;

// Joins the zero-terminated pattern to itself the given number of times; 0 times gives an empty
// text. With a one-character pattern the count is the number of cells.
CString GridRepeated(const char16_t* pattern, size_t times)
{
    std::u16string text;
    for (size_t i = 0; i < times; ++i)
        text += pattern;
    return CString(text.c_str());
}

/** An Arecont camera with a 1600 x 1200 sensor in cells of 100, its window at the default. */
std::unique_ptr<wq::CEleChannelArecont> ArecontCamera(const CString& grid)
{
    auto channel = std::make_unique<wq::CEleChannelArecont>(nullptr);
    channel->vmodel = u"Arecont:AV2100";
    channel->video.sensor_width = u"1600";
    channel->video.sensor_height = u"1200";
    channel->video.width = u"1600";
    channel->video.height = u"1200";
    channel->video.xpos = channel->default_video.xpos = u"0";
    channel->video.ypos = channel->default_video.ypos = u"0";
    // These sizes fix the length the grid must have: 1600 / 100 is 16 columns and 1200 / 100 is 12
    // rows, so grid_data needs 192 characters to fit.
    channel->motion.SetAt(u"grid_width", u"100");
    channel->motion.SetAt(u"grid_height", u"100");
    channel->motion.SetAt(u"grid_data", grid);
    channel->motion.SetAt(u"obj_size_h", u"5");
    channel->motion.SetAt(u"obj_size_w", u"5");
    channel->motion.SetAt(u"threshold", u"40");
    channel->motion.SetAt(u"enable", u"y");
    return channel;
}

class GridMotionPagesTest : public MotionPagesTest {};

TEST_F(GridMotionPagesTest, AnArecontGridFromItsSensorIsEditedByDragsAndWrittenWithItsValues)
{
    auto& page = Make<CPageArecontMotion>(IDD_ARECONT_MOTION);
    // 1 + 190 + 1 characters make the 192 that fit, with only the first and the last cell on.
    auto camera = ArecontCamera(u"1" + GridRepeated(u"0", 190) + u"1");
    page.LoadFromChannel(camera.get());
    ASSERT_EQ(CellCount(page.Cells()), 192u) << "16 columns of 12 rows";
    EXPECT_TRUE(page.Cells().cells[0].detect);
    EXPECT_FALSE(page.Cells().cells[1].detect);
    EXPECT_TRUE(page.Cells().cells[191].detect);
    // Index 17 is 1 * 16 + 1, so the cell starts one column of sixteen from the left.
    EXPECT_FLOAT_EQ(page.Cells().cells[17].rect.left, 1.0f / 16.0f) << "row 1, column 1";
    EXPECT_EQ(page.GetControlText(IDC_ARECONT_OBJECT_SIZE_TEXT), u"5");
    EXPECT_EQ(page.GetControlText(IDC_ARECONT_THRESHOLD_TEXT), u"40");
    EXPECT_TRUE(page.Checked(IDC_GRID_ENABLE)) << "\"y\" is on";
    EXPECT_FALSE(page.IsModified());

    // Saved unchanged: nothing differs, nothing is marked.
    page.SaveToChannel(camera.get());
    EXPECT_EQ(camera->modified_sections, 0u);

    // A right drag over the first cell: modified while it lasts, the cell off after it.
    DragOver(page.Cells(), {0});
    // The drag has not been released yet; CheckEdits must already take it for an edit.
    page.CheckEdits();
    EXPECT_TRUE(page.IsModified());
    Release(page.Cells(), false);
    page.SaveToChannel(camera.get());
    EXPECT_EQ(camera->modified_sections, 0x10u);
    // Cell 0 went off and cell 191 kept its 1, so the text is 191 zeros and a 1. The stored "y" is
    // written as "Y" along with it, though that difference alone did not count as a change in the
    // save before.
    EXPECT_EQ(Get(camera->motion, u"grid_data"), GridRepeated(u"0", 191) + u"1");
    EXPECT_EQ(Get(camera->motion, u"enable"), u"Y");
    EXPECT_EQ(Get(camera->motion, u"obj_size_w"), u"5") << "the object size goes to both keys";

    // After Apply a new drag is an edit again.
    page.ClearModified();
    DragOver(page.Cells(), {5});
    page.CheckEdits();
    EXPECT_TRUE(page.IsModified());

    // A cell switched between two checks (a short drag, the keyboard) is an edit too.
    Release(page.Cells(), true);
    // Save and ClearModified set the state that later checks compare with, so the next CheckEdits
    // finds nothing new. Without this step the change to cell 7 below could not be told from the
    // drag.
    page.SaveToChannel(camera.get());
    page.ClearModified();
    page.CheckEdits();
    EXPECT_FALSE(page.IsModified());
    {
        // The cells are guarded by their lock, so it is held for the change. The inner block
        // releases it before CheckEdits runs.
        std::scoped_lock guard(page.Cells().lock);
        page.Cells().cells[7].detect = true;
    }
    page.CheckEdits();
    EXPECT_TRUE(page.IsModified());
}

TEST_F(GridMotionPagesTest, AnArecontGridThatDoesNotFitItsCameraShowsNoCellsAndIsNeverWritten)
{
    auto& page = Make<CPageArecontMotion>(IDD_ARECONT_MOTION);
    // A camera that fits is loaded first, with all cells on and "y" for enable, so that anything
    // left over from it would show when the next ones load.
    auto good = ArecontCamera(GridRepeated(u"1", 192));
    page.LoadFromChannel(good.get());
    ASSERT_EQ(CellCount(page.Cells()), 192u);

    // One character too few, none at all, and one too many around the 192 that fit. A near miss is
    // refused whole, neither filled up nor cut.
    for (const CString& text : {GridRepeated(u"0", 191), CString(), GridRepeated(u"0", 193)}) {
        auto bad = ArecontCamera(text);
        bad->motion.SetAt(u"enable", u"N");
        page.LoadFromChannel(bad.get());
        EXPECT_EQ(CellCount(page.Cells()), 0u) << "nothing of the camera before";
        EXPECT_FALSE(page.GridLoaded());
        EXPECT_FALSE(page.Checked(IDC_GRID_ENABLE)) << "this camera's values";
        // Even with the box ticked and the page marked as modified, the save must write nothing: a
        // grid that did not load holds back the page's other values too.
        page.SetChecked(IDC_GRID_ENABLE, true);
        page.MarkModified();
        page.SaveToChannel(bad.get());
        EXPECT_EQ(Get(bad->motion, u"grid_data"), text) << "its own grid stays";
        EXPECT_EQ(Get(bad->motion, u"enable"), u"N");
        EXPECT_EQ(bad->modified_sections, 0u);
    }
    // A cell size of 0 gives no grid, and no division by it.
    auto zero = ArecontCamera(u"");
    zero->motion.SetAt(u"grid_width", u"0");
    page.LoadFromChannel(zero.get());
    EXPECT_EQ(CellCount(page.Cells()), 0u);
    // A page never writes into a camera it did not load.
    page.LoadFromChannel(good.get());
    // The page now holds the fitting grid of 192 cells, but it was loaded from another camera, so
    // this save must leave the empty text as it is.
    page.SaveToChannel(zero.get());
    EXPECT_EQ(Get(zero->motion, u"grid_data"), u"");
}

TEST_F(GridMotionPagesTest, AnArecontSliderCountsWhenItComesToRestWithinTheProfilesRange)
{
    auto& page = Make<CPageArecontMotion>(IDD_ARECONT_MOTION);
    auto camera = ArecontCamera(GridRepeated(u"0", 192));
    page.LoadFromChannel(camera.get());
    CWnd* slider = page.GetDlgItem(IDC_ARECONT_THRESHOLD);
    EXPECT_EQ(slider->SendMessage(TBM_GETRANGEMAX), 255) << "no profile: the camera's usual range";
    // The range is taken from the profile when the page loads, hence the second load. "5~50" then
    // brings the slider's maximum from 255 down to 50.
    GiveProfile(*camera, u"wq:motion", {{u"obj_size_h", u"1~10"}, {u"threshold", u"5~50"}});
    page.LoadFromChannel(camera.get());
    EXPECT_EQ(slider->SendMessage(TBM_GETRANGEMAX), 50);

    slider->SendMessage(TBM_SETPOS, TRUE, 30);
    // The position alone reaches the page through no message, so the scroll notices are sent by
    // hand. Tracking is no edit yet; the end of the scroll is.
    page.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 30), reinterpret_cast<LPARAM>(slider->GetSafeHwnd()));
    EXPECT_FALSE(page.IsModified()) << "while it moves";
    page.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), reinterpret_cast<LPARAM>(slider->GetSafeHwnd()));
    EXPECT_TRUE(page.IsModified());
    EXPECT_EQ(page.GetControlText(IDC_ARECONT_THRESHOLD_TEXT), u"30");
    page.SaveToChannel(camera.get());
    EXPECT_EQ(Get(camera->motion, u"threshold"), u"30");
}

TEST_F(GridMotionPagesTest, AQuironGridIsEightBySixAndAShortOrEmptyTextGivesCellsOff)
{
    auto& page = Make<CPageQuironMotion>(IDD_QUIRON_MOTION);
    wq::CEleChannelQuiron camera(nullptr);
    camera.vmodel = u"Quiron:Q1";
    camera.video.video_codecs = u"MPEG4";
    camera.video.mpeg4_setting.width = u"700";
    camera.video.mpeg4_setting.height = u"480";
    // Three characters for 48 cells: the 1 and the 7 are on, the x is off, and the cells from
    // index 3 on have no character and are off.
    camera.motion.SetAt(u"grid_data", u"1x7");
    camera.motion.SetAt(u"sensitivity", u"2");
    page.LoadFromChannel(&camera);
    ASSERT_EQ(CellCount(page.Cells()), 48u);
    EXPECT_TRUE(page.Cells().cells[0].detect);
    EXPECT_FALSE(page.Cells().cells[1].detect) << "no digit";
    EXPECT_TRUE(page.Cells().cells[2].detect);
    EXPECT_FALSE(page.Cells().cells[47].detect) << "past the text's end";
    // Cells are whole pixels wide: 700 / 8 gives 87, and eight of them end at 696, so the last
    // column stops short of the right edge.
    EXPECT_FLOAT_EQ(page.Cells().cells[7].rect.right, 696.0f / 700.0f) << "the MPEG-4 picture";
    EXPECT_EQ(page.ListText(IDC_QUIRON_SENSITIVITY), u"MID");
    page.SaveToChannel(&camera);
    // The save writes the cells and not the old text: "1x7" turns into "101", and 45 zeros fill it
    // up to 48.
    EXPECT_EQ(Get(camera.motion, u"grid_data"), u"101" + GridRepeated(u"0", 45));
    EXPECT_EQ(camera.modified_sections, 0x10u);

    // No stored sensitivity: no choice shown, and the camera's (empty) one kept.
    wq::CEleChannelQuiron other(nullptr);
    other.vmodel = u"Quiron:Q1";
    // The same page is loaded again, so the MID of the camera before has to be cleared from the
    // list.
    page.LoadFromChannel(&other);
    EXPECT_EQ(page.ListSelection(IDC_QUIRON_SENSITIVITY), -1);
    page.SaveToChannel(&other);
    EXPECT_EQ(Get(other.motion, u"grid_data"), GridRepeated(u"0", 48)) << "an empty grid is 48 cells off";
    EXPECT_EQ(Get(other.motion, u"sensitivity"), u"");
    EXPECT_EQ(Get(other.motion, u"enable"), u"N");
}

TEST_F(GridMotionPagesTest, ASecondGenerationQuironTakesItsGridFromItsOwnProfileAndChecksOnlyTheModeInUse)
{
    auto& page = Make<CPageQuiron2Motion>(IDD_QUIRON2_MOTION);
    wq::CEleChannelQuiron2 camera(nullptr);
    camera.vmodel = u"Quiron:Q2";
    camera.video.video_codecs = u"h264";
    camera.video.mjpeg_setting.width = u"640";
    camera.video.mjpeg_setting.height = u"480";
    camera.motion.SetAt(u"enable", u"Y");
    camera.motion.SetAt(u"custom_enable", u"Y");
    camera.motion.SetAt(u"sensitivity", u"40");
    camera.motion.SetAt(u"level", u"mid");
    // The profile gives rows first: "6x8" is 6 rows of 8 columns, so cell 8 opens row 1 and its
    // top is at 480 / 6 = 80 pixels. The levels are matched in any case, as the stored "mid"
    // selects MID.
    GiveProfile(camera, u"wq:motion", {{u"level", u"LOW,MID,HIGH"}, {u"sensitivity", u"1~100"}, {u"grid_data", u"6x8"}});
    page.LoadFromChannel(&camera);
    ASSERT_EQ(CellCount(page.Cells()), 48u) << "6 rows of 8";
    EXPECT_FLOAT_EQ(page.Cells().cells[8].rect.top, 80.0f / 480.0f) << "the M-JPEG picture under H.264";
    EXPECT_EQ(page.ListText(IDC_QUIRON2_LEVEL), u"MID");
    EXPECT_TRUE(page.Checked(IDC_QUIRON2_CUSTOM_MODE));
    // The two modes exclude each other: with custom mode on, the threshold can be edited and the
    // level list is off.
    EXPECT_TRUE(page.ItemEnabled(IDC_QUIRON2_THRESHOLD));
    EXPECT_FALSE(page.ItemEnabled(IDC_QUIRON2_LEVEL));

    // The profile's range is 1 to 100 with both ends allowed. 101 and 0 lie just outside, "10a" is
    // no number, and an empty text is refused as well.
    for (const auto& [text, legal] : std::vector<std::pair<const char16_t*, bool>>{
             {u"100", true}, {u"1", true}, {u"101", false}, {u"10a", false}, {u"0", false}, {u"", false}}) {
        // Emptied for each text, so that the count of one below belongs to this text alone.
        boxes.texts.clear();
        page.SetDlgItemText(IDC_QUIRON2_THRESHOLD, text);
        EXPECT_EQ(page.Validate(), legal) << CString(text).ToUtf8();
        if (!legal) {
            ASSERT_EQ(boxes.texts.size(), 1u);
            EXPECT_EQ(boxes.texts[0], u"Sensitivity is illegal!");
        }
    }
    // In level mode the custom threshold is not in use: not checked.
    page.SetChecked(IDC_QUIRON2_CUSTOM_MODE, false);
    page.SetChecked(IDC_QUIRON2_LEVEL_MODE, true);
    // The click notice is sent by hand after the boxes are set, since the page learns of the new
    // mode from it. The threshold box still holds the empty text refused above, so a passing
    // Validate proves that it is not looked at.
    page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_QUIRON2_LEVEL_MODE, BN_CLICKED),
                     reinterpret_cast<LPARAM>(page.GetDlgItem(IDC_QUIRON2_LEVEL_MODE)->GetSafeHwnd()));
    EXPECT_TRUE(page.Validate());
    EXPECT_TRUE(page.IsModified());
    page.SaveToChannel(&camera);
    EXPECT_EQ(Get(camera.motion, u"custom_enable"), u"N");
    // The camera had no grid text; the save writes all 48 cells, off.
    EXPECT_EQ(Get(camera.motion, u"grid_data"), GridRepeated(u"0", 48));

    // Another camera of the family without a ready profile: no grid of the camera before, and
    // its own grid is not touched.
    wq::CEleChannelQuiron2 bare(nullptr);
    bare.vmodel = u"Quiron:Q2";
    bare.motion.SetAt(u"grid_data", u"111");
    // Without a profile the number of rows and columns is unknown, so no cells are built and the
    // save leaves "111" alone, neither cut nor filled up.
    page.LoadFromChannel(&bare);
    EXPECT_EQ(CellCount(page.Cells()), 0u);
    EXPECT_EQ(page.ListSelection(IDC_QUIRON2_LEVEL), -1) << "no levels of the camera before";
    page.SaveToChannel(&bare);
    EXPECT_EQ(Get(bare.motion, u"grid_data"), u"111");
    EXPECT_EQ(bare.modified_sections, 0u);
}

} // namespace
} // namespace pelion::settings::test

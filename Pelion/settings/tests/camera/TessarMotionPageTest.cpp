// The Tessar motion page on its template: the low-bit-first hexadecimal grid, the sensitivity or
// customized threshold, the percentage where the model has one, and what a save writes.

#include "Pelion/settings/camera/CPageTessarMotion.h"
#include "Pelion/settings/camera/MotionResource.h"
#include "Pelion/settings/camera/MotionResourceB.h"
#include "Pelion/settings/tests/camera/MotionPagesTest.h"
#include "TarselKernel/channels/CEleChannelTessar.h"

namespace pelion::settings::test {
namespace {

using namespace pelion::settings::res;

// Runs the Tessar page on cameras whose settings are plain text in a map, loading, editing and
// saving them back. The grid is a text of 24 hexadecimal digits with four cells to a digit, 96
// cells in all, and the tests check both reading and writing it. One page is loaded with several
// cameras in turn, so anything left over from an earlier load shows up as a wrong value.
class TessarMotionPageTest : public MotionPagesTest {
protected:
    CPageTessarMotion& Page() { return Make<CPageTessarMotion>(IDD_TESSAR_MOTION); }
    // Starts with the sensitivity in force and the custom threshold stored but unused. Without the
    // profile the page knows no ranges and no levels.
    static std::unique_ptr<wq::CEleChannelTessar> TessarCamera(const CString& block, bool profile = true)
    {
        auto channel = std::make_unique<wq::CEleChannelTessar>(nullptr);
        channel->vmodel = u"Tessar TC-100";
        channel->network.SetAt(u"ip_addr", u"10.0.0.8");
        channel->motion.SetAt(u"block", block);
        channel->motion.SetAt(u"enable", u"1");
        channel->motion.SetAt(u"enable_custom_threshold", u"0");
        channel->motion.SetAt(u"sensitivity", u"Normal");
        channel->motion.SetAt(u"custom_threshold", u"50");
        channel->motion.SetAt(u"percentage", u"20");
        if (profile)
            GiveProfile(*channel, u"wq:motion",
                        {{u"custom_threshold", u"1~100"}, {u"sensitivity", u"Low,Normal,High"}, {u"percentage", u"1~100"}});
        return channel;
    }
};

TEST_F(TessarMotionPageTest, TheFirstAndLastDigitsWatchTheCornersAndAnUnchangedSaveWritesNothing)
{
    auto& page = Page();
    auto camera = TessarCamera(u"f0000000000000000000000f");
    page.LoadFromChannel(camera.get());
    ASSERT_EQ(CellCount(page.Cells()), 96u);
    // The first digit covers cells 0 to 3 and the last one cells 92 to 95. As f has all four bits
    // set, this text proves the order of the digits but not that of the bits; the camera with the
    // digit 1 does that.
    for (size_t i = 0; i < 96; ++i)
        EXPECT_EQ(page.Cells().cells[i].detect, i < 4 || i >= 92) << i;
    // Cell 12 starts the second row at an eighth of the height, so the grid has 12 columns and 8
    // rows.
    EXPECT_FLOAT_EQ(page.Cells().cells[12].rect.top, 0.125f);
    EXPECT_EQ(page.ListText(IDC_TESSAR_LEVEL), u"Normal");
    EXPECT_TRUE(page.ItemEnabled(IDC_TESSAR_LEVEL));
    EXPECT_FALSE(page.ItemEnabled(IDC_TESSAR_THRESHOLD)) << "the sensitivity is in force";
    EXPECT_EQ(page.GetControlText(IDC_TESSAR_THRESHOLD_RANGE), u"(1~100)");
    page.SaveToChannel(camera.get());
    EXPECT_EQ(camera->modified_sections, 0u);
    EXPECT_EQ(Get(camera->motion, u"block"), u"f0000000000000000000000f");

    // Only cell 0: the digit 1, low bit first.
    auto single = TessarCamera(u"1");
    page.LoadFromChannel(single.get());
    size_t on = 0;
    // Counting every cell also proves that the corners of the previous camera are gone.
    for (const wq::MotionCell& cell : page.Cells().cells)
        on += cell.detect ? 1 : 0;
    EXPECT_EQ(on, 1u);
    EXPECT_TRUE(page.Cells().cells[0].detect);
    // The drag adds cell 1 to cell 0, so the first digit becomes 1 + 2 = 3. The text that came in
    // with one digit goes out with all 24.
    DragOver(page.Cells(), {1});
    Release(page.Cells(), true);
    page.CheckEdits();
    EXPECT_TRUE(page.IsModified());
    page.SaveToChannel(single.get());
    EXPECT_EQ(single->modified_sections, 0x10u);
    EXPECT_EQ(Get(single->motion, u"block"), u"300000000000000000000000");
}

TEST_F(TessarMotionPageTest, OnlyTheValuesInUseAreCheckedAndALevelChangeWritesAllSix)
{
    auto& page = Page();
    auto camera = TessarCamera(u"000000000000000000000000");
    camera->motion.SetAt(u"custom_threshold", u"999"); // out of range but not in use
    page.LoadFromChannel(camera.get());
    struct Case {
        bool custom;
        const char16_t* threshold;
        const char16_t* percentage;
        bool legal;
    } const cases[] = {
        {false, u"999", u"20", true},  // the threshold is not in use
        {true, u"999", u"20", false},
        {true, u"100", u"20", true},
        {true, u"0", u"20", false},
        {true, u"50abc", u"20", false}, // digits first
        {true, u"", u"20", false},
        {false, u"999", u"101", false},
        {false, u"999", u"1", true},
    };
    for (const Case& c : cases) {
        // Both radio marks are written before the click is sent, because the message does not move
        // the mark and the page decides from the marks which value is in use.
        page.SetChecked(IDC_TESSAR_CUSTOM_MODE, c.custom);
        page.SetChecked(IDC_TESSAR_LEVEL_MODE, !c.custom);
        page.SendMessage(WM_COMMAND, MAKEWPARAM(c.custom ? IDC_TESSAR_CUSTOM_MODE : IDC_TESSAR_LEVEL_MODE, BN_CLICKED));
        page.SetDlgItemText(IDC_TESSAR_THRESHOLD, c.threshold);
        page.SetDlgItemText(IDC_TESSAR_PERCENTAGE, c.percentage);
        EXPECT_EQ(page.Validate(), c.legal) << CString(c.threshold).ToUtf8() << " " << CString(c.percentage).ToUtf8();
        // The threshold can be edited exactly when it is checked, so a user is never held up by a
        // field that is greyed.
        EXPECT_EQ(page.ItemEnabled(IDC_TESSAR_THRESHOLD), c.custom);
    }

    // Back to the level, another one chosen: all six written, the unused threshold as stored.
    page.LoadFromChannel(camera.get());
    page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TESSAR_LEVEL, CBN_SELCHANGE));
    page.SelectListText(IDC_TESSAR_LEVEL, u"High");
    page.SaveToChannel(camera.get());
    EXPECT_EQ(camera->modified_sections, 0x10u);
    EXPECT_EQ(Get(camera->motion, u"sensitivity"), u"High");
    EXPECT_EQ(Get(camera->motion, u"custom_threshold"), u"999");
    EXPECT_EQ(Get(camera->motion, u"block"), u"000000000000000000000000");
}

TEST_F(TessarMotionPageTest, EveryLoadStartsFromThisCamerasProfile)
{
    auto& page = Page();
    auto profiled = TessarCamera(u"", true);
    page.LoadFromChannel(profiled.get());
    EXPECT_TRUE(page.ItemEnabled(IDC_TESSAR_PERCENTAGE));

    auto bare = TessarCamera(u"", false);
    // This level is in no profile used here, so the list can only show it if the page adds the
    // stored text itself.
    bare->motion.SetAt(u"sensitivity", u"Odd");
    // The same page was just loaded with a profiled camera, so its percentage field and its 1~100
    // would still be there if a load did not start afresh.
    page.LoadFromChannel(bare.get());
    EXPECT_FALSE(page.ItemEnabled(IDC_TESSAR_PERCENTAGE)) << "no percentage without this camera's profile";
    EXPECT_EQ(page.ListText(IDC_TESSAR_LEVEL), u"Odd") << "a stored level is shown as stored";
    EXPECT_EQ(page.GetControlText(IDC_TESSAR_THRESHOLD_RANGE), u"(0~0)") << "no limits of the camera before";
    // Another class of camera is never written.
    page.SaveToChannel(nullptr);
}

} // namespace
} // namespace pelion::settings::test

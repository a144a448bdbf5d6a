/*
 * Checks the display options as XML text and as messages to windows, always through the one shared
 * ViewerDisplayOption instance. The tests write the default values, send changed ones out through
 * toXml and back through fromXml, feed in partial and refused fragments, and count the windows
 * still registered after a notification. Because the instance outlives each test, the fixture puts
 * default values back on both sides of every one.
 */
#include "sdrv/viewer/ViewerDisplayOption.h"

#include "sdrv/tests/renderer/RenderFixture.h"

#include "platform/win/MessagePump.h"
#include "platform/win/WinMessages.h"

#include <gtest/gtest.h>

namespace wq {
namespace {

class ViewerDisplayOptionTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::EnsureGuiApplication(); }
    void SetUp() override { ViewerDisplayOption::instance().setValues({}); }
    void TearDown() override { ViewerDisplayOption::instance().setValues({}); }
};

TEST_F(ViewerDisplayOptionTest, DefaultsWrittenLineByLine)
{
    // The whole text is compared, so element order, attribute order, line breaks and even the two
    // spaces after timeformat='%c' are pinned.
    EXPECT_EQ(ViewerDisplayOption::instance().toXml(),
              u"<wq:viewer_display_option>\n"
              u"<channel_name visible='Y' r='0' g='255' b='0'/>\n"
              u"<time_line visible='N'/>\n"
              u"<sub_channel visible='Y'/>\n"
              u"<timestamp visible='Y' timeformat='%c'  r='0' g='255' b='0'/>\n"
              u"<keyboard_addr visible='Y' r='255' g='0' b='0'/>\n"
              u"<selected_border r='240' g='240' b='255'/>\n"
              u"<selected_border_gray r='60' g='60' b='64'/>\n"
              u"<unselected_border r='21' g='21' b='21'/>\n"
              u"<roi_border r='255' g='255' b='0'/>\n"
              u"<alarm_border visible='Y' r='255' g='0' b='0'/>\n"
              u"<viewer_id_hint r='255' g='255' b='0'/>\n"
              u"<camera_id_hint r='128' g='192' b='255'/>\n"
              u"<monitor_id_hint r='255' g='255' b='255'/>\n"
              u"</wq:viewer_display_option>\n");
}

TEST_F(ViewerDisplayOptionTest, RoundTripKeepsEveryStoredField)
{
    DisplayOptionValues changed;
    changed.channelNameShown = false;
    changed.timeLineShown = true;
    // Written raw, the single quotes would end the attribute early and the ampersand and brackets
    // would spoil the XML, so this value survives only if it is escaped on writing and restored on
    // reading.
    changed.timeFormat = u"%H:%M:%S 'quoted' & <more>";
    changed.timeStampColour = MakeRgb(1, 2, 3);
    changed.monitorIdHintColour = MakeRgb(9, 8, 7);
    changed.alarmBorderShown = false;
    ViewerDisplayOption& options = ViewerDisplayOption::instance();
    options.setValues(changed);
    const std::u16string xml = options.toXml();
    // Back to defaults first, so that the values read below can come only from the XML and not
    // from the earlier setValues.
    options.setValues({});
    ASSERT_TRUE(options.fromXml(xml.c_str()));
    const DisplayOptionValues read = options.values();
    EXPECT_FALSE(read.channelNameShown);
    EXPECT_TRUE(read.timeLineShown);
    EXPECT_EQ(read.timeFormat, changed.timeFormat);
    EXPECT_EQ(read.timeStampColour, MakeRgb(1, 2, 3));
    EXPECT_EQ(read.monitorIdHintColour, MakeRgb(9, 8, 7));
    EXPECT_FALSE(read.alarmBorderShown);
    // Covers the fields not compared one by one: writing the values again must give the same text.
    EXPECT_EQ(options.toXml(), xml);
}

TEST_F(ViewerDisplayOptionTest, FlagsColoursAndRefusedFragments)
{
    ViewerDisplayOption& options = ViewerDisplayOption::instance();
    // 300 is 256 + 44, so red becomes 44 and the colour ends as 44, 7, 0.
    ASSERT_TRUE(options.fromXml(u"<wq:viewer_display_option><CHANNEL_NAME visible='y' r='300' g='7'/>"
                                u"<time_line visible='1'/><other/></wq:viewer_display_option>"));
    EXPECT_TRUE(options.values().channelNameShown) << "names and 'Y' compare without case";
    EXPECT_EQ(options.values().channelNameColour, MakeRgb(300 & 0xFF, 7, 0)) << "cut to 8 bits, missing is 0";
    EXPECT_FALSE(options.values().timeLineShown) << "only Y sets a flag";
    EXPECT_TRUE(options.values().timeStampShown) << "absent elements keep their fields";

    // Taken after the fragment above was applied: a refused text must leave the current values,
    // not the defaults.
    const std::u16string before = options.toXml();
    // The first inner element would turn the time line on, so a half-applied text would show in
    // the last comparison.
    EXPECT_FALSE(options.fromXml(u"<r><wq:viewer_display_option><time_line visible='Y'/></wq:viewer_display_option>"
                                 u"<wq:viewer_display_option/></r>"));
    EXPECT_FALSE(options.fromXml(u"<wq:viewer_display_option><time_line"));
    EXPECT_FALSE(options.fromXml(nullptr));
    EXPECT_EQ(options.toXml(), before);
}

TEST_F(ViewerDisplayOptionTest, ChangesArePostedToLiveWindowsOnly)
{
    const UINT changed = RegisterWindowMessageW(u"VIEWER_DISPLAY_OPTION_CHANGED");
    int received = 0;
    win::MessageWindow live([&](HWND, UINT message, WPARAM w, LPARAM l) -> LRESULT {
        received += message == changed && w == 0 && l == 0;
        return 0;
    });
    win::MessageWindow gone([](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 0; });
    ASSERT_TRUE(live.Create());
    ASSERT_TRUE(gone.Create());
    ViewerDisplayOption& options = ViewerDisplayOption::instance();
    options.registerWindow(live.GetSafeHwnd());
    options.registerWindow(gone.GetSafeHwnd());
    options.registerWindow(nullptr);
    EXPECT_EQ(options.registeredWindows(), 2u);
    // The handle stays registered although its window no longer exists; notifyWindows has to drop
    // it, which brings the count from 2 to 1.
    gone.Destroy(); // without unregistering
    options.notifyWindows();
    // A posted message waits in this thread's queue, so the handler runs only while messages are
    // pumped.
    EXPECT_TRUE(win::PumpMessagesUntil([&] { return received == 1; }, 5000));
    EXPECT_EQ(options.registeredWindows(), 1u);
    // The shared instance outlives this local window, so its handle is taken out before the window
    // goes.
    options.unregisterWindow(live.GetSafeHwnd());
    EXPECT_EQ(options.registeredWindows(), 0u);
}

} // namespace
} // namespace wq

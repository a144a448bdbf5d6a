/*
 * Checks the time bar's display options: their XML text, how forgiving the reader is, and the
 * notice sent to registered windows. The tests share one process-wide instance, so the fixture
 * resets it before and after each of them.
 */
#include "Pelion/viewer/timebar/TimeBarDisplayOption.h"
#include "platform/win/MessagePump.h"
#include "platform/win/WinMessages.h"
#include "platform/mfc/tests/GuiTestApp.h"

#include <gtest/gtest.h>

namespace {

class TimeBarDisplayOptionTest : public ::testing::Test {
protected:
    void SetUp() override { option.ResetToDefaults(); }
    void TearDown() override { option.ResetToDefaults(); }
    TimeBarDisplayOption& option = TimeBarDisplayOption::Instance();
};

TEST_F(TimeBarDisplayOptionTest, DefaultXml)
{
    EXPECT_EQ(option.ToXml(), u"<wq:time_bar_display_option>\n"
                              u"<manual visible='Y' r='128' g='255' b='128'/>\n"
                              u"<schedule visible='Y' r='0' g='128' b='255'/>\n"
                              u"<normal visible='Y' r='128' g='128' b='255'/>\n"
                              u"<alarm visible='Y' r='255' g='255' b='128'/>\n"
                              u"<no_video visible='Y' r='30' g='30' b='30'/>\n"
                              u"<motion visible='Y' r='255' g='68' b='168'/>\n"
                              u"<alarm_idx visible='Y' r='206' g='0' b='0'/>\n"
                              u"</wq:time_bar_display_option>\n");
}

TEST_F(TimeBarDisplayOptionTest, ReadingTheElement)
{
    // Element names and the Y flag ignore letter case. Colour parts take leading digits and keep
    // the low byte: 300 becomes 44, abc becomes 0 and 7x becomes 7, packed with red lowest.
    option.FromXml(u"<r xmlns:wq='urn:x'><wq:time_bar_display_option><MOTION visible='y' r='300' g='abc' b='7x'/>"
                   u"<alarm visible='yes' r='1' g='2' b='3'/><manual r='1'/><unknown visible='N'/>"
                   u"</wq:time_bar_display_option></r>");
    EXPECT_TRUE(option.visible[TimeBarDisplayOption::kMotion]);
    EXPECT_EQ(option.colours[TimeBarDisplayOption::kMotion], 44u | 0u << 8 | 7u << 16);
    // Just the letter counts, so 'yes' hides the entry although its colour is still taken.
    EXPECT_FALSE(option.visible[TimeBarDisplayOption::kAlarm]);
    EXPECT_EQ(option.colours[TimeBarDisplayOption::kAlarm], 0x030201u);
    // An entry that is present without the attribute becomes hidden, while one absent from the
    // text, like schedule below, keeps its value.
    EXPECT_FALSE(option.visible[TimeBarDisplayOption::kManual]);
    EXPECT_TRUE(option.visible[TimeBarDisplayOption::kSchedule]);

    const std::u16string before = option.ToXml();
    // Two option elements in one text change nothing, not even from the first; neither does a text
    // with none or one that is not XML.
    option.FromXml(u"<r xmlns:wq='urn:x'><wq:time_bar_display_option><motion visible='N'/></wq:time_bar_display_option>"
                   u"<wq:time_bar_display_option/></r>");
    option.FromXml(u"<r/>");
    option.FromXml(u"not xml");
    EXPECT_EQ(option.ToXml(), before);
}

TEST_F(TimeBarDisplayOptionTest, NotifiesLiveWindowsAndForgetsGoneOnes)
{
    struct Counter final : wq::win::MessageTarget {
        int changes = 0;
        LRESULT WindowProc(HWND, UINT message, WPARAM, LPARAM) override
        {
            // Adds 1 for the change message and 0 for others, so the usual window messages do not
            // disturb the count.
            changes += message == TimeBarDisplayOption::ChangeMessage();
            return 0;
        }
    } a, b;
    const HWND first = wq::win::AttachWindow(&a);
    const HWND second = wq::win::AttachWindow(&b);
    option.AddWindow(first);
    option.AddWindow(second);
    // A null handle is not registered, so the count stays at 2.
    option.AddWindow(nullptr);
    EXPECT_EQ(option.WindowCount(), 2u);
    // Destroying a window does not unregister it here; the next notification finds it gone and
    // drops it.
    DestroyWindow(second);
    option.NotifyWindows();
    EXPECT_EQ(option.WindowCount(), 1u);
    // The notice arrives through the message queue, so messages must be pumped before counting.
    wq::win::PumpMessagesUntil([&] { return a.changes == 1; }, 5000);
    EXPECT_EQ(a.changes, 1);
    EXPECT_EQ(b.changes, 0);
    option.RemoveWindow(first);
    // Removing a window a second time has no effect.
    option.RemoveWindow(first);
    EXPECT_EQ(option.WindowCount(), 0u);
    // Destroyed while its target is still in scope, since the window's messages go to that object.
    DestroyWindow(first);
}

} // namespace

// The quick player: how its times become a play range, and what it asks the viewer when it
// opens (with a stand-in viewer controller).

// The viewer's signals come before any Qt header, whose keywords would clash with them.
#include "Pelion/viewer/window/CViewerWnd.h"
#include "sdrv/viewer/testing/FakeViewerOperator.h"
#include "Pelion/pattern/player/CKestrelPanel.h"

#include "Pelion/common/tests/DialogTestSupport.h"
#include "Pelion/shell/player/CDlgKestrel.h"
#include "xutil/timestamp.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace pelion::shell::test {
namespace {

// Seconds for a local wall-clock time. The plan is compared with this conversion and not with a
// fixed number, so the test does not depend on the machine's time zone.
double LocalSeconds(int year, int month, int day, int hour, int minute, int second)
{
    wq::TimeFields fields;
    fields.year = year;
    fields.month = month;
    fields.day = day;
    fields.hour = hour;
    fields.minute = minute;
    fields.second = second;
    return fields.LocalToTimeValue().ToSeconds();
}

TEST(QuickPlayer, BothTimesKnownGiveAPlayRangeAndAnyMissingOneOpensTheNewestVideo)
{
    CDlgKestrel::Request clip;
    clip.begin = u"2009-06-10 08:15:00";
    clip.end = u"2009-06-10 08:16:30";
    const CDlgKestrel::Plan plan = CDlgKestrel::PlanOf(clip);
    EXPECT_FALSE(plan.open);
    EXPECT_DOUBLE_EQ(plan.begin, LocalSeconds(2009, 6, 10, 8, 15, 0));
    // From 08:15:00 to 08:16:30 is 90 seconds; the plan holds a start and a length, not an end.
    EXPECT_DOUBLE_EQ(plan.length, 90.0);

    struct Case {
        const char16_t* begin;
        const char16_t* end;
    };
    // Each row spoils one of the two times, and one bad time is enough to give up the range.
    const Case unknown[] = {
        {u"", u"2009-06-10 08:16:30"},              // the list's "N/A" arrives empty
        {u"2009-06-10 08:15:00", u""},
        {u"2009-13-10 08:15:00", u"2009-06-10 08:16:30"}, // no such month
        {u"2009-06-10 08:15", u"2009-06-10 08:16:30"},    // cut short
        {u"20x9-06-10 08:15:00", u"2009-06-10 08:16:30"},
    };
    for (const Case& c : unknown) {
        CDlgKestrel::Request request;
        request.begin = c.begin;
        request.end = c.end;
        // The text is narrowed character by character for the message, which works because the
        // rows are plain ASCII.
        EXPECT_TRUE(CDlgKestrel::PlanOf(request).open) << std::string(c.begin, c.begin + std::char_traits<char16_t>::length(c.begin));
    }
}

TEST(QuickPlayer, OpeningAClipSetsItsRangeBeforeItOpensTheChannel)
{
    auto fake = std::make_shared<wq::test::FakeViewerOperator>();
    // The factory has to be in place before the dialog creates its viewer. It shares ownership of
    // the fake, so the recorded calls can still be read after the dialog is gone.
    CViewerWnd::SetOperatorFactory([fake] { return wq::test::FakeViewerOperator::settled(fake); });
    CDlgKestrel::Request clip;
    clip.address = u"127.0.0.1";
    clip.port = 60003;
    clip.channel = 2;
    clip.subStream = 1;
    clip.begin = u"2009-06-10 08:15:00";
    clip.end = u"2009-06-10 08:16:30";
    {
        CDlgKestrel dialog(clip);
        CRect client;
        CRect panel;
        pelion::test::RunModal(dialog, [&] {
            // Both sizes are taken while the dialog is open. The client rectangle starts at 0,0
            // and the panel's is in screen coordinates, so only their sizes can be compared.
            dialog.GetClientRect(&client);
            dialog.Panel().GetWindowRect(&panel);
        });
        EXPECT_GE(client.Width(), CDlgKestrel::kWidth - 20);
        EXPECT_EQ(panel.Size(), client.Size()) << "the panel fills the dialog";
    }
    // One copy of the list is searched throughout, which makes the iterators comparable as
    // positions in the call order.
    const std::vector<std::string> calls = fake->calls();
    const auto at = [&](const std::string& prefix) {
        return std::find_if(calls.begin(), calls.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
    };
    ASSERT_NE(at("setPlayRange"), calls.end());
    ASSERT_NE(at("openStream"), calls.end());
    EXPECT_LT(at("setPlayRange"), at("openStream")) << "the range is set before the stream opens";
    EXPECT_NE(at("openStream")->find("127.0.0.1"), std::string::npos);
    // The factory is static, so it is cleared to keep this fake out of later tests.
    CViewerWnd::SetOperatorFactory({});
}

} // namespace
} // namespace pelion::shell::test

// A busy site's hour in a minute: the recorder raises 200 alarms a second, each with its notice,
// while the operator switches to the alarm mode and back. The program keeps answering: the kit's
// stall check (every hold of the interface thread past kStallLimitMs fails the test) is the
// measure, beside a few notices on the screen and an Active page that shows the newest alarms.

#include "testing/e2e/Kit.h"
#include "testing/e2e/KitFixture.h"

#include "Pelion/app/windows/Resource.h"
#include "testing/support/PollFor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using wq::e2e::KitOptions;
using wq::e2e::ProbeWindow;
using wq::e2e::ProgramWindows;

constexpr int kRate = 200;
constexpr int kTotal = 12000; //< a minute of them

KitOptions FloodOptions()
{
    KitOptions options;
    options.recorderCommands = true;                        //< the flood starts once signed in
    options.setupArguments = {"--alarm-notices", "on"};      //< each alarm with its notice
    return options;
}

class e2eAlarmFlood : public wq::e2e::KitTest {
protected:
    e2eAlarmFlood() : KitTest(FloodOptions()) {}

    /** How many alarms the recorder raised so far. */
    int Raised()
    {
        const std::string answer = kit.recorderAnswer("alarms", "alarms raised ");
        return answer.empty() ? -1 : std::stoi(answer.substr(std::string("alarms raised ").size()));
    }
    static size_t NoticesShown(const ProgramWindows& windows)
    {
        return windows.findAll([](const ProbeWindow& w) { return w.visible && w.type == "CXTPPopupControl"; }).size();
    }
};

TEST_F(e2eAlarmFlood, TwoHundredAlarmsASecondForAMinuteLeaveTheWindowAnsweringWithAFewNotices)
{
    ASSERT_TRUE(kit.signIn());
    ASSERT_TRUE(kit.recorderCommand("alarms " + std::to_string(kRate) + " " + std::to_string(kTotal),
                                    "alarms " + std::to_string(kRate) + " " + std::to_string(kTotal)));
    // While the alarms come, the windows are read again and again (the window probe answers on
    // the interface thread): never more than the few notices, the newest counting the rest.
    size_t most = 0;
    bool counted = false;
    bool visited = false;
    const bool allRaised = wq::test::PollFor(
        [&] {
            const ProgramWindows shown = kit.windows();
            most = std::max(most, NoticesShown(shown));
            for (const ProbeWindow* notice :
                 shown.findAll([](const ProbeWindow& w) { return w.visible && w.type == "CXTPPopupControl"; }))
                for (const wq::e2e::ProbeItem& item : notice->items)
                    counted = counted || (item.text.rfind("and ", 0) == 0 && item.text.find(" more") != std::string::npos);
            const int raised = Raised();
            // Halfway: the alarm mode, its Active page filling as they come, and back to the cells.
            if (!visited && raised >= kTotal / 2) {
                visited = true;
                EXPECT_TRUE(kit.switchMode(pelion::res::IDC_INFO_MODE_ALARM));
                EXPECT_TRUE(kit.waitUntil("the Active page's rows", [](const ProgramWindows& w) {
                    const ProbeWindow* list = w.shownOfType("CAlarmListReportControl");
                    return list != nullptr && !list->items.empty();
                }));
                EXPECT_TRUE(kit.switchMode(pelion::res::IDC_INFO_MODE_DISPLAY));
                EXPECT_TRUE(kit.waitForCells(4));
            }
            return raised >= kTotal;
        },
        10 * wq::e2e::kWaitSeconds);
    ASSERT_TRUE(allRaised) << "the recorder raised " << Raised() << " of " << kTotal;
    EXPECT_TRUE(visited);
    EXPECT_LE(most, 3u) << "notices stacked up over the screen";
    EXPECT_TRUE(counted) << "no notice counted the alarms beyond the ones shown";
    // The last of them reach the program too: the notices run out once the flood is over.
    EXPECT_TRUE(kit.waitUntil("the notices gone", [](const ProgramWindows& w) { return NoticesShown(w) == 0; }));
}

} // namespace

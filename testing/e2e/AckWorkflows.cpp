// An alarm acknowledged with a comment while the recorder raises an alarm every second, each with
// its notice popping up, as on a busy shift: every time the comment dialog opens, the keys are in
// its comment edit, and what the operator types is the comment the recorder receives.

#include "testing/e2e/Kit.h"
#include "testing/e2e/KitFixture.h"

#include "Pelion/app/windows/Resource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using wq::e2e::ProbeItem;
using wq::e2e::ProbeWindow;
using wq::e2e::ProgramWindows;

constexpr int kAckButton = 1007;
constexpr int kAckCommentEdit = 789;
constexpr int kAckOk = 1;

class e2eAckUnderNotices : public wq::e2e::KitTest {
protected:
    e2eAckUnderNotices() : KitTest(Options()) {}
    static wq::e2e::KitOptions Options()
    {
        wq::e2e::KitOptions options;
        options.cameras = 4;
        options.simulatorArguments = {"--alarm-every", "1"};
        options.setupArguments = {"--alarm-notices", "on"};
        return options;
    }
    static bool Active(const ProbeItem& item) { return item.text.find("ACTIVE") != std::string::npos; }
    /** Where the keys are, for a failure's message. */
    static std::string FocusOf(const ProgramWindows& w)
    {
        const ProbeWindow* f = w.focused();
        return f == nullptr ? "nowhere" : f->type + " " + std::to_string(f->id) + " \"" + f->text + "\"";
    }
};

TEST_F(e2eAckUnderNotices, TheCommentDialogHasTheKeysEveryTimeItOpens)
{
    ASSERT_TRUE(kit.signIn());
    ASSERT_TRUE(kit.switchMode(pelion::res::IDC_INFO_MODE_ALARM));
    ASSERT_TRUE(kit.waitForWindow("CAlarmView"));
    for (int time = 1; time <= 8; ++time) {
        SCOPED_TRACE("acknowledgement " + std::to_string(time));
        ASSERT_TRUE(kit.waitUntil("an active alarm listed", [](const ProgramWindows& w) {
            const ProbeWindow* list = w.shownOfType("CAlarmListReportControl");
            return list && std::any_of(list->items.begin(), list->items.end(), Active);
        }));
        ASSERT_TRUE(kit.clickUntilSelected(
            "an active alarm selected", [](const ProgramWindows&, const ProbeWindow& c) { return c.type == "CAlarmListReportControl"; },
            Active));
        ASSERT_TRUE(kit.clickControl(kAckButton));
        ASSERT_TRUE(kit.waitForWindow("CWqdOneEditDialog"));
        // The keys in the comment edit, without a click: the operator types at once.
        ProgramWindows last;
        const bool keys = kit.waitUntil("the comment edit with the keys", [&](const ProgramWindows& w) {
            last = w;
            const ProbeWindow* f = w.focused();
            return f != nullptr && f->id == kAckCommentEdit;
        });
        ASSERT_TRUE(keys) << "the keys are on " << FocusOf(last);
        const std::string comment = "Seen " + std::to_string(time);
        kit.type(comment);
        ASSERT_TRUE(kit.waitUntil("the comment typed", [&](const ProgramWindows& w) {
            const ProbeWindow* dialog = w.shownOfType("CWqdOneEditDialog");
            return dialog != nullptr && w.control(*dialog, kAckCommentEdit) != nullptr &&
                   w.control(*dialog, kAckCommentEdit)->text == comment;
        }));
        const size_t from = kit.recorderRequests().size();
        ASSERT_TRUE(kit.clickControlIn("CWqdOneEditDialog", kAckOk));
        ASSERT_TRUE(kit.waitForWindowGone("CWqdOneEditDialog"));
        EXPECT_TRUE(kit.waitForRequest("broker Update.Vantor.Alarm.AcknowledgeBatchOfAlarm", from));
        // The acknowledgement's progress stays a moment after the request and takes the input
        // while it shows: the next Ack is pressed once it has gone, as the operator does.
        ASSERT_TRUE(kit.waitForWindowGone("CAcknowledgeDialog"));
    }
}

} // namespace

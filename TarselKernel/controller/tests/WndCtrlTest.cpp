// Window-control actions: registrations, delivery by target, ids of their own and a bounded list.

#include "TarselKernel/controller/tests/ControllerTestSupport.h"

#include "TarselKernel/messages/VantorMessageNames.h"
#include "platform/win/MessagePump.h"

namespace wq::test {
namespace {

// Wraps the controls in a complete document whose type attribute decides whether it is accepted.
// The text is inserted as it stands, so callers must pass well-formed elements.
std::u16string Controls(const std::string& controls, const char* type = "wndctrl")
{
    return CString(("<?xml version='1.0' encoding='UTF-8'?><wq:pelion xmlns:wq='urn:x' version='1' type='" +
                    std::string(type) + "'>" + controls + "</wq:pelion>")
                       .c_str())
        .str();
}

class WndCtrlTest : public ControllerTest {};

TEST_F(WndCtrlTest, ActionsReachTheWindowsOfTheirTargetWithIdsOfTheirOwn)
{
    CVantorUnit& unit = OfflineUnit();
    RecordingWindow wall;
    RecordingWindow other;
    controller->RegWndCtrlAction(wall.Handle(), u"Wall", u"first");
    controller->RegWndCtrlAction(wall.Handle(), u"Wall", u"again"); //< kept once
    controller->RegWndCtrlAction(wall.Handle(), u"wall", u"");      //< another case: a second one
    controller->RegWndCtrlAction(other.Handle(), u"Panel", u"");
    // Four calls leave three entries. The same window with the same target is not added again, but
    // target names that differ in case count as different here, although delivery ignores case.
    ASSERT_EQ(controller->GetRegWndCtrlActionSize(), 3);
    // The repeated registration did not replace the text of the first.
    EXPECT_EQ(controller->GetRegWndCtrlActionItem(0).text, u"first");
    // Valid indexes are 0 to 2. On either side of them an empty item comes back.
    EXPECT_EQ(controller->GetRegWndCtrlActionItem(-1).window, nullptr);
    EXPECT_TRUE(controller->GetRegWndCtrlActionItem(3).target.IsEmpty());

    // Two actions read at once, one without action and one nobody serves.
    Deliver(unit, Controls("<wq:control target='WALL' subtarget='1' action='open' windowtext='a'/>"
                           "<wq:control target='Wall' action='close'/>"
                           "<wq:control target='Wall' subtarget='x'/>"
                           "<wq:control target='Nobody' action='open'/>"));
    win::PumpMessages();
    // Of four controls, the one without an action is only logged. The one for Nobody is kept
    // although no window receives it.
    EXPECT_EQ(controller->GetWndCtrlActionCount(), 3u);
    const auto received = wall.Of(wm_BK_MSG_WND_CTRL);
    ASSERT_EQ(received.size(), 4u); //< each of two actions to both registrations
    // The first action went to both registrations of the wall, so index 2 already belongs to the
    // second action.
    EXPECT_NE(received[0].wParam, received[2].wParam);
    WndCtrlAction* first = controller->GetWndCtrlAction(received[0].wParam);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->subtarget, u"1");
    EXPECT_EQ(first->windowText, u"a");
    EXPECT_EQ(other.Count(wm_BK_MSG_WND_CTRL), 0u);
    EXPECT_TRUE(Logged("Wndctrl Wall - x -  - "));
    controller->DelWndCtrlAction(received[0].wParam);
    EXPECT_EQ(controller->GetWndCtrlAction(received[0].wParam), nullptr);
    // Deleting by id takes out that one action and leaves the others reachable under their ids.
    EXPECT_NE(controller->GetWndCtrlAction(received[2].wParam), nullptr);

    // Another type is a format error and makes no action.
    Deliver(unit, Controls("<wq:control target='Wall' action='open'/>", "other"));
    // Three actions less the deleted one; the refused document added none.
    EXPECT_EQ(controller->GetWndCtrlActionCount(), 2u);
    EXPECT_TRUE(Logged("Xml fmt err"));
}

TEST_F(WndCtrlTest, ARecorderCannotGrowTheListWithoutBoundAndGoneWindowsAreDropped)
{
    CVantorUnit& unit = OfflineUnit();
    // Held by pointer so that the window can be destroyed while its registration is still in the
    // list.
    auto gone = std::make_unique<RecordingWindow>();
    controller->RegWndCtrlAction(gone->Handle(), u"Wall", u"");
    gone.reset();
    std::string controls;
    // Ten more than the list may hold, all in one document, so the bound has to hold within a
    // single delivery.
    for (size_t i = 0; i < TarselBackground::kMaxWndCtrlActions + 10; ++i)
        controls += "<wq:control target='Wall' action='a" + std::to_string(i) + "'/>";
    Deliver(unit, Controls(controls));
    EXPECT_EQ(controller->GetWndCtrlActionCount(), TarselBackground::kMaxWndCtrlActions);
    // The delivery found the window gone and dropped its registration. The actions are kept all
    // the same.
    EXPECT_EQ(controller->GetRegWndCtrlActionSize(), 0);
    // The oldest went first: the newest ten are still there.
    EXPECT_NE(controller->GetWndCtrlAction(TarselBackground::kMaxWndCtrlActions + 10), nullptr);
    // Ids count up from 1, so this delivery used 1 to the maximum plus 10, and the ten oldest, 1
    // to 10, made way.
    EXPECT_EQ(controller->GetWndCtrlAction(1), nullptr);
    controller->ClearWndCtrlActionList();
    EXPECT_EQ(controller->GetWndCtrlActionCount(), 0u);
}

} // namespace
} // namespace wq::test

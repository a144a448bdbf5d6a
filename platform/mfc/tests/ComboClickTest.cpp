// A drop-down list opened with the mouse: a click leaves it open however late a busy program
// takes the click's release, and a press held over an item, or dragged to another, chooses it.

#include "platform/mfc/Controls.h"
#include "platform/mfc/QtBridge.h"
#include "platform/mfc/Wnd.h"
#include "platform/mfc/tests/GuiTestApp.h"
#include "platform/win/MessagePump.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

// A namespace of its own: the layer's tests are compiled in unity batches together.
namespace combo_click_test {
namespace {

TEST(ComboClick, AClickLeavesTheListOpenHoweverLateItsReleaseIsTakenAndAPressHeldChooses)
{
    struct Case {
        const char* what;
        int busyMs;     //< the program's time between the press and the release
        int heldMs;     //< the time between the two events (their own times)
        bool toSecond;  //< the press dragged to the second item before the release
        bool open;      //< the list afterwards
        int chosen;     //< the selection afterwards
    } const cases[] = {
        {"a click", 0, 1, false, true, 0},
        // The timers Qt judges a click by have run out meanwhile.
        {"a click the busy program takes late", 700, 1, false, true, 0},
        {"a press held and let go over the item shown", 700, 700, false, false, 0},
        {"a press dragged to the next item", 0, 100, true, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CWnd owner;
        ASSERT_TRUE(owner.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 300), nullptr, 0));
        CComboBox combo;
        ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST, CRect(10, 40, 110, 200), &owner, 77));
        combo.AddString(u"h264");
        combo.AddString(u"mjpeg");
        combo.SetCurSel(0);
        wq::win::PumpMessages();
        auto* box = qobject_cast<QComboBox*>(wq::mfc::WidgetOf(combo));
        ASSERT_NE(box, nullptr);
        QWindow* window = box->window()->windowHandle();
        ASSERT_NE(window, nullptr);
        const QPoint at = window->mapFromGlobal(box->mapToGlobal(box->rect().center()));
        QTest::mousePress(window, Qt::LeftButton, {}, at);
        ASSERT_TRUE(combo.GetDroppedState()) << "the press opens the list";
        QPoint release = at;
        if (c.toSecond) {
            QAbstractItemView* list = box->view();
            const QRect second = list->visualRect(list->model()->index(1, 0));
            release = window->mapFromGlobal(list->viewport()->mapToGlobal(second.center()));
            QTest::mouseMove(window, release, 50);
        }
        QTest::qWait(c.busyMs);
        QTest::mouseRelease(window, Qt::LeftButton, {}, release, c.toSecond ? c.heldMs - 50 : c.heldMs);
        wq::win::PumpMessages();
        EXPECT_EQ(combo.GetDroppedState() != FALSE, c.open);
        EXPECT_EQ(combo.GetCurSel(), c.chosen);
        combo.ShowDropDown(FALSE);
        owner.DestroyWindow();
    }
}

} // namespace
} // namespace combo_click_test

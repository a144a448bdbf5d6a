// The alarm view's splitter: its bar dragged by the mouse stops 300 pixels from the top, a pane
// dragged shut stays shut, and only its own panes count as active.

#include "Pelion/alarm/view/CAlarmSplitterWnd.h"
#include "platform/mfc/tests/GuiTestApp.h"

#include <gtest/gtest.h>

namespace {

class AlarmSplitterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 800, 900), nullptr, 0));
        ASSERT_TRUE(splitter.CreateStatic(&host, 2, 1, WS_CHILD | WS_VISIBLE, 0xE900));
        for (int row = 0; row < 2; ++row)
            ASSERT_TRUE(panes[row].CreateEx(0, nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &splitter,
                                            static_cast<UINT>(splitter.IdFromRowCol(row, 0))));
        splitter.SetRowInfo(0, 100, 0);
        splitter.MoveWindow(0, 0, 800, 900);
        splitter.RecalcLayout();
    }
    void TearDown() override { host.DestroyWindow(); }
    int TopHeight() const
    {
        int current = 0;
        int minimum = 0;
        splitter.GetRowInfo(0, current, minimum);
        return current;
    }
    /** Drags the bar below the top pane to `y`, as the mouse does. */
    void DragBarTo(int y)
    {
        const int bar = TopHeight(); // the bar's first line: the pane ends where the pointer goes
        splitter.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(400, bar));
        splitter.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(400, y));
        splitter.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(400, y));
    }

    CWnd host;
    CAlarmSplitterWnd splitter;
    CWnd panes[2];
};

TEST_F(AlarmSplitterTest, ThePatternPaneIsNeverLowerThan300PixelsUnlessShut)
{
    EXPECT_EQ(300, TopHeight()); // the ideal 100 at creation is raised as well
    DragBarTo(600);
    EXPECT_EQ(600, TopHeight());
    DragBarTo(150);
    EXPECT_EQ(300, TopHeight());
    DragBarTo(0);
    EXPECT_EQ(0, TopHeight());
    EXPECT_FALSE(panes[0].IsWindowVisible());
    splitter.RecalcLayout();
    EXPECT_EQ(0, TopHeight()); // stays shut
}

TEST_F(AlarmSplitterTest, OnlyItsOwnPanesAreActive)
{
    panes[1].SetFocus();
    int row = -1;
    int column = -1;
    EXPECT_EQ(&panes[1], splitter.GetActivePane(&row, &column));
    EXPECT_EQ(1, row);
    EXPECT_EQ(0, column);
    host.SetFocus();
    EXPECT_EQ(nullptr, splitter.GetActivePane());
}

} // namespace

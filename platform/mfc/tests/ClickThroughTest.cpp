// Statics without SS_NOTIFY and group boxes let clicks on their own area through to what lies
// beneath them, but windows placed inside them (a page of controls built on a static) take their
// own input. The mouse enters through the top-level window, as the window system delivers it.

#include "platform/mfc/Controls.h"
#include "platform/mfc/QtBridge.h"
#include "platform/mfc/TreeCtrl.h"
#include "platform/mfc/tests/GuiTestApp.h"
#include "platform/mfc/tests/TypeKeys.h"

#include <QTest>
#include <QTreeWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

/** Records what reaches it: notifications, commands, context menus and its own clicks. */
class ClickRecorder : public CWnd {
public:
    std::vector<UINT> codes;    //< WM_NOTIFY codes
    std::vector<UINT> commands; //< WM_COMMAND notification codes
    int contextMenus = 0;
    int clicks = 0; //< WM_LBUTTONDOWN on this window itself

    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT*) override
    {
        codes.push_back(reinterpret_cast<const NMHDR*>(lParam)->code);
        return TRUE;
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        commands.push_back(HIWORD(wParam));
        return CWnd::OnCommand(wParam, lParam);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CONTEXTMENU)
            ++contextMenus;
        if (message == WM_LBUTTONDOWN)
            ++clicks;
        return CWnd::WindowProc(message, wParam, lParam);
    }
    int Count(UINT code) const { return static_cast<int>(std::count(codes.begin(), codes.end(), code)); }
};

class ClickThrough : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(frame.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 320, 260), nullptr, 0));
        top = wq::mfc::WidgetOf(frame);
        ASSERT_NE(top, nullptr);
        ASSERT_NE(top->windowHandle(), nullptr);
    }
    void TearDown() override { frame.DestroyWindow(); }

    /** A point of `widget` in the top-level window's coordinates, where the mouse enters. */
    QPoint InWindow(QWidget* widget, QPoint local) const { return widget->mapTo(top, local); }
    void Click(Qt::MouseButton button, QPoint at) { QTest::mouseClick(top->windowHandle(), button, {}, at); }
    void DoubleClick(QPoint at) { QTest::mouseDClick(top->windowHandle(), Qt::LeftButton, {}, at); }

    ClickRecorder frame;
    QWidget* top = nullptr;
};

} // namespace

TEST_F(ClickThrough, ATreeOnAStaticPageTakesClicksDoubleClicksKeysAndItsContextMenu)
{
    // the side panes' pages: a plain static with the tree and its bars as children
    ClickRecorder page;
    ASSERT_TRUE(page.CreateEx(0, u"STATIC", u"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                              CRect(10, 10, 310, 250), &frame, 0));
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_VISIBLE | WS_CHILD | TVS_HASBUTTONS | TVS_LINESATROOT, CRect(0, 0, 300, 200), &page, 60));
    HTREEITEM site = tree.InsertItem(u"Site");
    HTREEITEM gate = tree.InsertItem(u"Gate", site);
    HTREEITEM yard = tree.InsertItem(u"Yard");
    auto* view = qobject_cast<QTreeWidget*>(wq::mfc::WidgetOf(tree));
    ASSERT_NE(view, nullptr);
    const auto label = [&](HTREEITEM item) {
        const QRect row = view->visualItemRect(reinterpret_cast<QTreeWidgetItem*>(item));
        return InWindow(view->viewport(), QPoint(row.left() + 8, row.center().y()));
    };

    Click(Qt::LeftButton, label(yard));
    EXPECT_EQ(tree.GetSelectedItem(), yard);
    EXPECT_EQ(page.Count(NM_CLICK), 1);
    EXPECT_EQ(::GetFocus(), tree.GetSafeHwnd()) << "the click gives the tree the keyboard";

    // a double click selects and tells the page; left to the tree, it expands the item
    DoubleClick(label(site));
    EXPECT_EQ(tree.GetSelectedItem(), site);
    EXPECT_EQ(page.Count(NM_DBLCLK), 1);
    EXPECT_EQ(tree.GetItemState(site, TVIS_EXPANDED), TVIS_EXPANDED);

    // keys go to the focused tree: down to the child, then up again
    wq::mfc::test::Press(Qt::Key_Down);
    EXPECT_EQ(tree.GetSelectedItem(), gate);
    wq::mfc::test::Press(Qt::Key_Up);
    EXPECT_EQ(tree.GetSelectedItem(), site);

    // a right click tells the page and asks it for the context menu
    Click(Qt::RightButton, label(gate));
    EXPECT_EQ(page.Count(NM_RCLICK), 1);
    EXPECT_EQ(page.contextMenus, 1);

    // the page's own area below the tree still lets the click through to the frame
    frame.clicks = 0;
    Click(Qt::LeftButton, InWindow(wq::mfc::WidgetOf(page), QPoint(150, 220)));
    EXPECT_EQ(frame.clicks, 1);
    EXPECT_EQ(page.clicks, 0);
    EXPECT_EQ(::WindowFromPoint(POINT{160, 230}), frame.GetSafeHwnd());
    const QPoint onTree = view->viewport()->mapToGlobal(QPoint(5, 5));
    EXPECT_EQ(::WindowFromPoint(POINT{onTree.x(), onTree.y()}), tree.GetSafeHwnd());
}

TEST_F(ClickThrough, ALabelPassesClicksUntilItIsGivenNotifyAndAGroupBoxFramesWorkingControls)
{
    CStatic label;
    ASSERT_TRUE(label.Create(u"link", WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 30), &frame, 77));
    const QPoint onLabel = InWindow(wq::mfc::WidgetOf(label), QPoint(5, 5));
    Click(Qt::LeftButton, onLabel);
    EXPECT_EQ(frame.clicks, 1);
    EXPECT_TRUE(frame.commands.empty());

    label.ModifyStyle(0, SS_NOTIFY);
    Click(Qt::LeftButton, onLabel);
    EXPECT_EQ(frame.clicks, 1);
    EXPECT_EQ(frame.commands, std::vector<UINT>{STN_CLICKED});

    label.ModifyStyle(SS_NOTIFY, 0);
    Click(Qt::LeftButton, onLabel);
    EXPECT_EQ(frame.clicks, 2);
    EXPECT_EQ(frame.commands.size(), 1u);

    // a check box inside a group box (its child) toggles; the box's frame lets clicks through
    CButton group;
    ASSERT_TRUE(group.Create(u"Group", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, CRect(10, 40, 300, 200), &frame, 78));
    CButton check;
    ASSERT_TRUE(check.Create(u"On", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, CRect(20, 30, 120, 50), &group, 79));
    Click(Qt::LeftButton, InWindow(wq::mfc::WidgetOf(check), QPoint(8, 10)));
    EXPECT_EQ(check.GetCheck(), BST_CHECKED);
    Click(Qt::LeftButton, InWindow(wq::mfc::WidgetOf(group), QPoint(200, 120)));
    EXPECT_EQ(frame.clicks, 3);
}

// The check-box tree: a click on a box selects its item and ticks it; a click beside every item
// changes nothing.

#include "Pelion/common/tests/DialogTestSupport.h"
#include "Pelion/shell/trees/CCheckTreeCtrl.h"
#include "platform/mfc/QtBridge.h"

#include <QStyle>
#include <QStyleOption>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace pelion::shell::test {
namespace {

TEST(CheckTree, AClickOnABoxSelectsItsItemAndAClickBesideTheItemsDoesNothing)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
    CCheckTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT | TVS_CHECKBOXES, CRect(0, 0, 300, 200), &owner, 46));
    HTREEITEM site = tree.InsertItem(u"Site");
    HTREEITEM door = tree.InsertItem(u"Door", site);
    tree.InsertItem(u"Yard", site);
    tree.Expand(site, TVE_EXPAND);
    // Selecting Site first makes the later check on Door prove that the click moved the selection.
    tree.SelectItem(site);

    auto* view = qobject_cast<QTreeWidget*>(wq::mfc::WidgetOf(tree));
    ASSERT_NE(view, nullptr);
    // The first child of the first root is Door; it has a visible rectangle only because Site was
    // expanded.
    const QRect row = view->visualItemRect(view->topLevelItem(0)->child(0));
    QStyleOptionButton probe;
    const int boxWidth = view->style()->pixelMetric(QStyle::PM_IndicatorWidth, &probe, view);
    // The point lies half a box width plus 2 pixels into the row, so a 13-pixel box gives 13 / 2 +
    // 2 = 8.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(row.left() + boxWidth / 2 + 2, row.center().y()));
    EXPECT_EQ(tree.GetSelectedItem(), door);
    EXPECT_TRUE(tree.GetCheck(door));

    // Three pixels above the bottom edge is far below the three rows, so the click meets no item.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(5, view->viewport()->height() - 3));
    EXPECT_EQ(tree.GetSelectedItem(), door);
    EXPECT_TRUE(tree.GetCheck(door));
    owner.DestroyWindow();
}

} // namespace
} // namespace pelion::shell::test

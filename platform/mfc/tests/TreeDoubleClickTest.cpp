// A double click on a tree item selects it and then tells the parent (NM_DBLCLK), as views that
// open or fold the item under a double click expect.

#include "platform/mfc/ListCtrl.h"
#include "platform/mfc/QtBridge.h"
#include "platform/mfc/TreeCtrl.h"
#include "platform/mfc/tests/GuiTestApp.h"

#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Logs codes in arrival order and samples the selection inside the handler, because a check after
// the clicks could not show that selecting came before NM_DBLCLK.
class Owner : public CWnd {
public:
    CTreeCtrl* tree = nullptr;
    std::vector<UINT> codes;
    HTREEITEM selectedAtDoubleClick = nullptr;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        codes.push_back(header->code);
        // `tree` stays null until the test sets it after Create, so notifications sent before then
        // are logged without a selection lookup.
        if (header->code == NM_DBLCLK && tree)
            selectedAtDoubleClick = tree->GetSelectedItem();
        return CWnd::OnNotify(wParam, lParam, result);
    }
};

} // namespace

TEST(TreeDoubleClick, SelectsTheItemThenTellsTheParent)
{
    Owner owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT, CRect(0, 0, 300, 200), &owner, 46));
    owner.tree = &tree;
    HTREEITEM gop = tree.InsertItem(u"GOP 0");
    HTREEITEM packet = tree.InsertItem(u"1103: VIDEO_I", gop);
    tree.Expand(gop, TVE_EXPAND);
    auto* view = qobject_cast<QTreeWidget*>(wq::mfc::WidgetOf(tree.m_hWnd));
    ASSERT_NE(view, nullptr);
    // The item needs its parent expanded to have a visible rectangle, which is in viewport
    // coordinates like the mouse events below.
    const QPoint at = view->visualItemRect(view->topLevelItem(0)->child(0)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    ASSERT_GE(owner.codes.size(), 2u);
    // The log is not cleared after setup, so index 0 also shows that inserting and expanding
    // notified nobody.
    EXPECT_EQ(owner.codes[0], TVN_SELCHANGINGW);
    EXPECT_EQ(owner.codes[1], TVN_SELCHANGEDW);
    EXPECT_EQ(owner.codes.back(), NM_DBLCLK);
    // Still null, and so unequal, if NM_DBLCLK never arrived.
    EXPECT_EQ(owner.selectedAtDoubleClick, packet);
    owner.DestroyWindow();
}

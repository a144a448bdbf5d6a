// Owner-drawn list and combo boxes: items measured and drawn by the parent.

#include "platform/mfc/Controls.h"
#include "platform/mfc/QtBridge.h"
#include "platform/mfc/tests/GuiTestApp.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

/** A parent that measures owner-drawn list items by their data and fills each with its data's
 *  colour. */
class OwnerParent : public CWnd {
    DECLARE_MESSAGE_MAP()
public:
    afx_msg void OnMeasureItem(int, LPMEASUREITEMSTRUCT mis)
    {
        ++measured;
        mis->itemHeight = mis->itemData == 2 ? 30 : 18;
    }
    afx_msg void OnDrawItem(int, LPDRAWITEMSTRUCT dis)
    {
        drawn.push_back(dis->itemID);
        const COLORREF colour = dis->itemData == 2 ? RGB(0, 0, 255) : RGB(0, 160, 0);
        CDC::FromHandle(dis->hDC)->FillSolidRect(&dis->rcItem, colour);
    }
    int measured = 0;
    std::vector<UINT> drawn;
};
BEGIN_MESSAGE_MAP(OwnerParent, CWnd)
    ON_WM_MEASUREITEM()
    ON_WM_DRAWITEM()
END_MESSAGE_MAP()

} // namespace

TEST(OwnerDrawnListTest, ItemsAreMeasuredAndDrawnByTheParent)
{
    OwnerParent parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 200), nullptr, 0));
    CListBox box;
    ASSERT_TRUE(box.Create(WS_VISIBLE | LBS_OWNERDRAWVARIABLE, CRect(0, 0, 200, 200), &parent, 54));
    // without LBS_HASSTRINGS the value added is the item's data
    EXPECT_EQ(box.SendMessage(LB_ADDSTRING, 0, 1), 0);
    EXPECT_EQ(box.SendMessage(LB_ADDSTRING, 0, 2), 1);
    EXPECT_EQ(parent.measured, 2); // each item as it is added
    EXPECT_EQ(box.SendMessage(LB_GETITEMDATA, 1), 2);
    EXPECT_EQ(box.SendMessage(LB_GETITEMHEIGHT, 1), 30);
    EXPECT_EQ(box.SendMessage(LB_GETITEMHEIGHT, 0), 18);
    const QImage picture = wq::mfc::GrabWindow(box);
    EXPECT_NE(std::find(parent.drawn.begin(), parent.drawn.end(), 1u), parent.drawn.end());
    // the items lie one under the other at their own heights (inside the 2-pixel client edge)
    EXPECT_EQ(picture.pixelColor(20, 2 + 9), QColor(0, 160, 0));
    EXPECT_EQ(picture.pixelColor(20, 2 + 18 + 15), QColor(0, 0, 255));
    parent.DestroyWindow();
}

TEST(OwnerDrawnListTest, ComboBoxItemsAreDrawnInTheFieldByTheParent)
{
    OwnerParent parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 200), nullptr, 0));
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, CRect(10, 10, 190, 150), &parent, 55));
    combo.AddString(u"first");
    combo.SetItemData(0, 2);
    combo.SetCurSel(0);
    parent.drawn.clear();
    const QImage picture = wq::mfc::GrabWindow(combo);
    // the selected item, drawn by the parent in the box's field
    ASSERT_FALSE(parent.drawn.empty());
    EXPECT_EQ(parent.drawn.back(), 0u);
    EXPECT_EQ(picture.pixelColor(10, picture.height() / 2), QColor(0, 0, 255));
    parent.DestroyWindow();
}


TEST(OwnerDrawnListTest, VariableComboBoxMeasuresEachItemAndFindsItsData)
{
    OwnerParent parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 200), nullptr, 0));
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE, CRect(10, 10, 190, 150), &parent, 56));
    // without CBS_HASSTRINGS the value added is the item's data, each item measured by it
    EXPECT_EQ(combo.SendMessage(CB_ADDSTRING, 0, 1), 0);
    EXPECT_EQ(combo.SendMessage(CB_ADDSTRING, 0, 2), 1);
    EXPECT_EQ(parent.measured, 2);
    EXPECT_EQ(combo.GetItemData(1), 2u);
    EXPECT_EQ(combo.GetItemHeight(0), 18);
    EXPECT_EQ(combo.GetItemHeight(1), 30);
    EXPECT_EQ(combo.GetItemHeight(2), CB_ERR);
    // finding compares the data, never reads the value as a text
    EXPECT_EQ(combo.SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), 2), 1);
    EXPECT_EQ(combo.SendMessage(CB_FINDSTRING, static_cast<WPARAM>(-1), 7), CB_ERR);
    EXPECT_EQ(combo.SetItemHeight(0, 22), 0);
    EXPECT_EQ(combo.GetItemHeight(0), 22);
    EXPECT_EQ(combo.GetItemHeight(1), 30);

    // the open list lays the items out at their own heights
    combo.ShowDropDown(TRUE);
    auto* box = qobject_cast<QComboBox*>(wq::mfc::WidgetOf(combo));
    ASSERT_NE(box, nullptr);
    QAbstractItemView* view = box->view();
    EXPECT_EQ(view->visualRect(view->model()->index(0, 0)).height(), 22);
    EXPECT_EQ(view->visualRect(view->model()->index(1, 0)).height(), 30);
    combo.ShowDropDown(FALSE);
    parent.DestroyWindow();
}

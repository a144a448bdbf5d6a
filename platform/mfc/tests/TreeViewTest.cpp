// The tree view's images, state images, mouse notifications, ordering, colours, item rectangles
// and custom drawing.

#include "platform/mfc/Controls.h"
#include "platform/mfc/QtBridge.h"
#include "platform/mfc/TreeCtrl.h"
#include "platform/mfc/tests/GuiTestApp.h"
#include "platform/mfc/tests/SolidImages.h"
#include "platform/mfc/tests/TypeKeys.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QStyle>
#include <QTest>
#include <QTreeWidget>
#include <QScrollBar>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

using wq::mfc::test::FillSolid;

constexpr COLORREF kIconRed = RGB(220, 0, 0);
constexpr COLORREF kGreen = RGB(0, 200, 0);
constexpr COLORREF kBlue = RGB(0, 0, 230);
constexpr COLORREF kYellow = RGB(250, 230, 0);
constexpr COLORREF kCyan = RGB(0, 230, 230);
constexpr COLORREF kGrey = RGB(128, 128, 128);

/** The parent: counts notifications and context menus; answers NM_DBLCLK and NM_RCLICK with the
 *  results the test chooses. */
class TreeOwner : public CWnd {
public:
    std::vector<UINT> codes;
    int contextMenus = 0;
    int wheels = 0; //< WM_MOUSEWHEEL that reached the owner
    LRESULT dblclkResult = 0;
    LRESULT rclickResult = 0;
    LRESULT changingResult = 0; //< the answer to TVN_SELCHANGINGW: non-zero keeps the selection
    HTREEITEM selectedAtChanging = nullptr;
    HTREEITEM selectedAtDblClk = nullptr;
    CTreeCtrl* tree = nullptr;
    // label edits: the answers, the limit set on the edit at the begin, what the end carried
    LRESULT beginResult = 0;
    LRESULT endResult = 1;
    int editLimit = 0;
    bool editAtBegin = false;
    HTREEITEM edited = nullptr;
    bool endedWithText = false;
    CString endText;

    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override
    {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        codes.push_back(header->code);
        if (header->code == NM_DBLCLK) {
            selectedAtDblClk = tree->GetSelectedItem();
            *result = dblclkResult;
        }
        if (header->code == NM_RCLICK)
            *result = rclickResult;
        if (header->code == TVN_SELCHANGINGW) {
            selectedAtChanging = tree->GetSelectedItem();
            *result = changingResult;
        }
        if (header->code == TVN_BEGINLABELEDITW) {
            CEdit* edit = tree->GetEditControl();
            editAtBegin = edit != nullptr;
            if (edit && editLimit > 0)
                edit->LimitText(editLimit);
            *result = beginResult;
        }
        if (header->code == TVN_ENDLABELEDITW) {
            const auto* info = reinterpret_cast<const NMTVDISPINFOW*>(lParam);
            edited = info->item.hItem;
            endedWithText = info->item.pszText != nullptr;
            endText = info->item.pszText ? CString(info->item.pszText) : CString();
            *result = endResult;
        }
        return TRUE;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CONTEXTMENU)
            ++contextMenus;
        if (message == WM_MOUSEWHEEL)
            ++wheels;
        return CWnd::WindowProc(message, wParam, lParam);
    }
    int Count(UINT code) const { return static_cast<int>(std::count(codes.begin(), codes.end(), code)); }
};

class TreeFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(owner.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 220), nullptr, 0));
        owner.tree = &tree;
    }
    void TearDown() override { owner.DestroyWindow(); }

    void Make(DWORD style)
    {
        ASSERT_TRUE(tree.Create(WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT | style, CRect(0, 0, 300, 220), &owner, 50));
        view = qobject_cast<QTreeWidget*>(wq::mfc::WidgetOf(tree));
        ASSERT_NE(view, nullptr);
    }
    QTreeWidgetItem* ItemOf(HTREEITEM item) { return reinterpret_cast<QTreeWidgetItem*>(item); }
    /** The colour at a point of the item's row, `x` pixels into its icon. */
    COLORREF IconPixel(HTREEITEM item, int x)
    {
        const QImage shot = view->viewport()->grab().toImage();
        const QRect row = view->visualItemRect(ItemOf(item));
        const QColor c = shot.pixelColor(IconLeft(item) + x, row.center().y());
        return RGB(c.red(), c.green(), c.blue());
    }
    int IconLeft(HTREEITEM item)
    {
        // the first point from the row's left whose hit test says state image or image
        const QRect row = view->visualItemRect(ItemOf(item));
        for (int x = row.left(); x < row.right(); ++x) {
            UINT flags = 0;
            const QPoint client = view->viewport()->mapTo(view, QPoint(x, row.center().y())) - QPoint(2, 2);
            if (tree.HitTest(CPoint(client.x(), client.y()), &flags) == item && (flags & (TVHT_ONITEMSTATEICON | TVHT_ONITEMICON)))
                return x;
        }
        return -1;
    }
    UINT FlagsAt(HTREEITEM item, int x)
    {
        const QRect row = view->visualItemRect(ItemOf(item));
        const QPoint client = view->viewport()->mapTo(view, QPoint(IconLeft(item) + x, row.center().y())) - QPoint(2, 2);
        UINT flags = 0;
        tree.HitTest(CPoint(client.x(), client.y()), &flags);
        return flags;
    }
    QPoint Label(HTREEITEM item)
    {
        const QRect row = view->visualItemRect(ItemOf(item));
        return QPoint(IconLeft(item) + 40, row.center().y());
    }

    TreeOwner owner;
    CTreeCtrl tree;
    QTreeWidget* view = nullptr;
};

TEST_F(TreeFixture, ItemsShowTheirImageTheSelectedImageAndStateImagesBeforeIt)
{
    Make(0);
    CImageList images;
    FillSolid(images, {kIconRed, kGreen, kBlue});
    CImageList states;
    FillSolid(states, {kGrey, kYellow, kCyan});
    EXPECT_EQ(tree.SetImageList(&images, TVSIL_NORMAL), nullptr);
    HTREEITEM site = tree.InsertItem(u"Site", 0, 1);
    HTREEITEM gate = tree.InsertItem(u"Gate", 2, 2, site);
    HTREEITEM lobby = tree.InsertItem(u"Lobby", site); // no image given: image 0
    tree.Expand(site, TVE_EXPAND);
    int image = -1, selected = -1;
    ASSERT_TRUE(tree.GetItemImage(gate, image, selected));
    EXPECT_EQ(image, 2);
    EXPECT_EQ(selected, 2);
    ASSERT_TRUE(tree.GetItemImage(lobby, image, selected));
    EXPECT_EQ(image, 0);
    EXPECT_EQ(IconPixel(site, 8), kIconRed);
    EXPECT_EQ(IconPixel(gate, 8), kBlue);
    EXPECT_EQ(IconPixel(lobby, 8), kIconRed);
    EXPECT_EQ(FlagsAt(gate, 8), TVHT_ONITEMICON);
    EXPECT_EQ(FlagsAt(gate, 30), TVHT_ONITEMLABEL);
    // selected: the selected image
    tree.SelectItem(site);
    EXPECT_EQ(IconPixel(site, 8), kGreen);
    ASSERT_TRUE(tree.SetItemImage(lobby, 2, 0));
    EXPECT_EQ(IconPixel(lobby, 8), kBlue);

    // a state image list: index n of the state bits draws image n before the image
    EXPECT_EQ(tree.SetImageList(&states, TVSIL_STATE), nullptr);
    EXPECT_EQ(tree.GetImageList(TVSIL_STATE), &states);
    ASSERT_TRUE(tree.SetItemState(gate, INDEXTOSTATEIMAGEMASK(2), TVIS_STATEIMAGEMASK));
    EXPECT_EQ(tree.GetItemState(gate, TVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(2));
    EXPECT_EQ(IconPixel(gate, 8), kCyan);
    EXPECT_EQ(IconPixel(gate, 24), kBlue);
    EXPECT_EQ(FlagsAt(gate, 8), TVHT_ONITEMSTATEICON);
    EXPECT_EQ(FlagsAt(gate, 24), TVHT_ONITEMICON);
    // an image changed in the list shows at the next paint
    HICON red = images.ExtractIcon(0);
    ASSERT_TRUE(images.Replace(2, red));
    DestroyIcon(red);
    EXPECT_EQ(IconPixel(gate, 24), kIconRed);

    // lists the program destroys while the tree names them draw nothing and break nothing
    images.DeleteImageList();
    states.DeleteImageList();
    EXPECT_FALSE(view->viewport()->grab().isNull());
    tree.SetImageList(nullptr, TVSIL_NORMAL);
    tree.SetImageList(nullptr, TVSIL_STATE);
}

TEST_F(TreeFixture, ProgramStateImagesReplaceTheBoxesAndStepOnClickAndSpace)
{
    Make(TVS_CHECKBOXES);
    HTREEITEM gate = tree.InsertItem(u"Gate");
    HTREEITEM lobby = tree.InsertItem(u"Lobby");
    ASSERT_TRUE(tree.SetCheck(lobby));
    CImageList states;
    FillSolid(states, {kGrey, kYellow, kCyan, kBlue}); // blank, empty, checked, partly checked
    tree.SetImageList(&states, TVSIL_STATE);
    // the boxes' states are kept as state images
    EXPECT_FALSE(tree.GetCheck(gate));
    EXPECT_TRUE(tree.GetCheck(lobby));
    EXPECT_FALSE(ItemOf(gate)->data(0, Qt::CheckStateRole).isValid());
    EXPECT_EQ(IconPixel(gate, 8), kYellow);
    EXPECT_EQ(IconPixel(lobby, 8), kCyan);

    // a click on the state image steps it 1 -> 2 -> 3 -> 1 without selecting the item
    const QRect row = view->visualItemRect(ItemOf(gate));
    const QPoint onState(IconLeft(gate) + 8, row.center().y());
    for (UINT expected : {2u, 3u, 1u}) {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, onState);
        EXPECT_EQ(tree.GetItemState(gate, TVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(expected));
    }
    EXPECT_EQ(tree.GetSelectedItem(), nullptr);
    // Space steps the caret item's
    tree.SelectItem(lobby);
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Space);
    EXPECT_EQ(tree.GetItemState(lobby, TVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(3));
    EXPECT_EQ(IconPixel(lobby, 8), kBlue);

    // without the program's list Qt's boxes come back with the same states
    tree.SetImageList(nullptr, TVSIL_STATE);
    EXPECT_TRUE(ItemOf(gate)->data(0, Qt::CheckStateRole).isValid());
    EXPECT_FALSE(tree.GetCheck(gate));
}

TEST_F(TreeFixture, ClicksDoubleClicksAndRightClicksReachTheParent)
{
    Make(0);
    HTREEITEM site = tree.InsertItem(u"Site");
    HTREEITEM gate = tree.InsertItem(u"Gate", site);
    ASSERT_TRUE(gate);

    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, Label(site));
    EXPECT_EQ(owner.Count(NM_CLICK), 1);
    EXPECT_EQ(tree.GetSelectedItem(), site);

    // a double click the parent handles leaves the item collapsed; one it leaves expands it
    owner.dblclkResult = 1;
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, Label(site));
    EXPECT_EQ(owner.Count(NM_DBLCLK), 1);
    EXPECT_EQ(owner.selectedAtDblClk, site);
    EXPECT_EQ(tree.GetItemState(site, TVIS_EXPANDED), 0u);
    owner.dblclkResult = 0;
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, Label(site));
    EXPECT_EQ(owner.Count(NM_DBLCLK), 2);
    EXPECT_EQ(tree.GetItemState(site, TVIS_EXPANDED), TVIS_EXPANDED);

    // a right click leaves the selection; the parent's NM_RCLICK result decides the menu
    QTest::mouseClick(view->viewport(), Qt::RightButton, {}, Label(gate));
    EXPECT_EQ(owner.Count(NM_RCLICK), 1);
    EXPECT_EQ(owner.contextMenus, 1);
    EXPECT_EQ(tree.GetSelectedItem(), site);
    owner.rclickResult = 1;
    QTest::mouseClick(view->viewport(), Qt::RightButton, {}, Label(gate));
    EXPECT_EQ(owner.Count(NM_RCLICK), 2);
    EXPECT_EQ(owner.contextMenus, 1);
}

TEST_F(TreeFixture, TheParentMayKeepTheSelectionWhereItIs)
{
    Make(0);
    HTREEITEM first = tree.InsertItem(u"First");
    HTREEITEM second = tree.InsertItem(u"Second");
    tree.SelectItem(first);
    owner.codes.clear();

    // refused by click, by key and by program: the selection stays and no change is told
    owner.changingResult = 1;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, Label(second));
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Down);
    tree.SelectItem(second);
    EXPECT_EQ(tree.GetSelectedItem(), first);
    EXPECT_EQ(owner.Count(TVN_SELCHANGINGW), 3);
    EXPECT_EQ(owner.Count(TVN_SELCHANGEDW), 0);
    EXPECT_EQ(owner.selectedAtChanging, first) << "asked before the move";

    owner.changingResult = 0;
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(tree.GetSelectedItem(), second);
    EXPECT_EQ(owner.Count(TVN_SELCHANGEDW), 1);
    ASSERT_GE(owner.codes.size(), 2u);
    EXPECT_EQ(owner.codes[owner.codes.size() - 2], TVN_SELCHANGINGW) << "asked, then told";
}

TEST_F(TreeFixture, ALabelEditEndsWithItsTextOnEnterOrFocusLossAndWithoutOnEscape)
{
    using wq::mfc::test::Press;
    using wq::mfc::test::Type;
    Make(0);
    HTREEITEM site = tree.InsertItem(u"Site");
    HTREEITEM gate = tree.InsertItem(u"Gate", site);
    tree.Expand(site, TVE_EXPAND);
    tree.SetFocus();

    // the parent limits the edit while it begins; typed text replaces the whole label
    owner.editLimit = 6;
    CEdit* edit = tree.EditLabel(gate);
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(owner.editAtBegin);
    EXPECT_EQ(tree.GetEditControl(), edit);
    EXPECT_EQ(tree.GetSelectedItem(), gate);
    EXPECT_EQ(CWnd::GetFocus(), edit);
    Type("Doorway9");
    Press(Qt::Key_Return);
    EXPECT_EQ(tree.GetEditControl(), nullptr);
    EXPECT_EQ(owner.edited, gate);
    EXPECT_TRUE(owner.endedWithText);
    EXPECT_EQ(owner.endText, CString(u"Doorwa"));
    EXPECT_EQ(tree.GetItemText(gate), CString(u"Doorwa"));
    EXPECT_EQ(CWnd::GetFocus(), &tree);

    // Escape: the end carries no text and the label stays
    ASSERT_NE(tree.EditLabel(site), nullptr);
    Type("x");
    Press(Qt::Key_Escape);
    EXPECT_FALSE(owner.endedWithText);
    EXPECT_EQ(tree.GetItemText(site), CString(u"Site"));
    EXPECT_TRUE(owner.IsWindowVisible());

    // a parent that answers 0 keeps the old label
    owner.endResult = 0;
    ASSERT_NE(tree.EditLabel(site), nullptr);
    Type("Yard");
    EXPECT_TRUE(tree.EndEditLabelNow(FALSE));
    EXPECT_EQ(owner.endText, CString(u"Yard"));
    EXPECT_EQ(tree.GetItemText(site), CString(u"Site"));
    EXPECT_FALSE(tree.EndEditLabelNow(FALSE)); // none open
    owner.endResult = 1;

    // the focus going elsewhere ends the edit with its text
    ASSERT_NE(tree.EditLabel(site), nullptr);
    Type("Yard");
    owner.SetFocus();
    EXPECT_EQ(tree.GetEditControl(), nullptr);
    EXPECT_EQ(tree.GetItemText(site), CString(u"Yard"));

    // deleting the item under the edit ends it without text; a refused begin opens nothing
    ASSERT_NE(tree.EditLabel(gate), nullptr);
    owner.edited = nullptr;
    tree.DeleteItem(gate);
    EXPECT_EQ(owner.edited, gate);
    EXPECT_FALSE(owner.endedWithText);
    EXPECT_EQ(tree.GetEditControl(), nullptr);
    owner.beginResult = 1;
    owner.edited = nullptr;
    EXPECT_EQ(tree.EditLabel(site), nullptr);
    EXPECT_EQ(tree.GetEditControl(), nullptr);
    EXPECT_EQ(owner.edited, nullptr);

    // the windows going while an edit is open take it with them
    owner.beginResult = 0;
    ASSERT_NE(tree.EditLabel(site), nullptr);
    owner.DestroyWindow();
    EXPECT_EQ(tree.m_hWnd, nullptr);
}

TEST_F(TreeFixture, ALabelEditGrowsWithItsTextAndEndsWithItWhenTheTreeScrolls)
{
    Make(0);
    std::vector<HTREEITEM> items;
    for (int i = 0; i < 40; ++i)
        items.push_back(tree.InsertItem(u"Row"));
    tree.SetFocus();
    const auto width = [](const CWnd* w) {
        CRect r;
        w->GetWindowRect(&r);
        return r.Width();
    };
    CRect client, label;
    tree.GetClientRect(&client);
    ASSERT_TRUE(tree.GetItemRect(items[0], &label, TRUE));

    CEdit* edit = tree.EditLabel(items[0]);
    ASSERT_NE(edit, nullptr);
    const int opened = width(edit);
    // a few characters fit in the room it opened with; more widen it, to the client's right edge
    wq::mfc::test::Type("Gate");
    EXPECT_EQ(width(edit), opened);
    wq::mfc::test::Type(" by the long road to the north yard");
    const int grown = width(edit);
    EXPECT_GT(grown, opened);
    EXPECT_LE(label.left + grown, client.right);
    wq::mfc::test::Type(" and on past the river to the far gate of the lower site");
    EXPECT_EQ(label.left + width(edit), client.right);
    // deleting text gives the room back
    edit->SetWindowText(u"Gate");
    EXPECT_EQ(width(edit), opened);

    // the wheel over the rows scrolls the tree: the edit ends with its text
    const QPoint below = view->visualItemRect(ItemOf(items[5])).center();
    QWheelEvent wheel(below, view->viewport()->mapToGlobal(below), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
        Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &wheel);
    EXPECT_EQ(tree.GetEditControl(), nullptr);
    EXPECT_TRUE(owner.endedWithText);
    EXPECT_EQ(tree.GetItemText(items[0]), CString(u"Gate"));
    EXPECT_EQ(CWnd::GetFocus(), &tree);
}

/** The wheel as the window system hands it on: a window that does not use it passes it to its
 *  parent window, a scrolling control keeps it. */
TEST_F(TreeFixture, AnUnusedWheelGoesToTheParentWindow)
{
    // the wheel arrives at the widget under the pointer, down by one notch
    const auto wheelOver = [](QWidget* under) {
        const QPoint at = under->rect().center();
        QWheelEvent wheel(at, under->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
            Qt::NoScrollPhase, false);
        QApplication::sendEvent(under, &wheel);
    };
    Make(0);
    std::vector<HTREEITEM> items;
    for (int i = 0; i < 40; ++i)
        items.push_back(tree.InsertItem(u"Row"));
    tree.SetFocus();

    // over the label edit: the edit does not scroll, the tree under it does (ending the edit
    // with its text); the tree's owner hears nothing
    CEdit* edit = tree.EditLabel(items[0]);
    ASSERT_NE(edit, nullptr);
    wheelOver(wq::mfc::WidgetOf(*edit));
    EXPECT_GT(view->verticalScrollBar()->value(), 0);
    EXPECT_EQ(tree.GetEditControl(), nullptr);
    EXPECT_EQ(owner.wheels, 0);

    // the tree at its end keeps it too
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    wheelOver(view->viewport());
    EXPECT_EQ(owner.wheels, 0);

    // an edit of the owner's own passes it to the owner
    CEdit plain;
    ASSERT_TRUE(plain.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 80, 20), &owner, 51));
    wheelOver(wq::mfc::WidgetOf(plain));
    EXPECT_EQ(owner.wheels, 1);

    // over an editable combo box's edit: without the keys the combo box keeps its choice and
    // the owner hears the wheel (a page scrolled past it changes nothing); with them the combo
    // box moves its selection, and the owner hears nothing more
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, CRect(0, 30, 80, 120), &owner, 52));
    for (const WCHAR* text : {u"a", u"b"})
        combo.AddString(text);
    combo.SetCurSel(0);
    auto* box = qobject_cast<QComboBox*>(wq::mfc::WidgetOf(combo));
    ASSERT_TRUE(box != nullptr && box->lineEdit() != nullptr);
    wheelOver(box->lineEdit());
    EXPECT_EQ(combo.GetCurSel(), 0);
    EXPECT_EQ(owner.wheels, 2);
    combo.SetFocus();
    wheelOver(box->lineEdit());
    EXPECT_EQ(combo.GetCurSel(), 1);
    EXPECT_EQ(owner.wheels, 2);
}

TEST_F(TreeFixture, AClickOnTheSelectedLabelEditsItUnlessADoubleClickFollows)
{
    Make(TVS_EDITLABELS);
    HTREEITEM site = tree.InsertItem(u"Site");
    HTREEITEM gate = tree.InsertItem(u"Gate");
    const auto labelPoint = [&](HTREEITEM item) {
        CRect label;
        EXPECT_TRUE(tree.GetItemRect(item, &label, TRUE));
        return view->viewport()->mapFrom(view, QPoint(label.left + 4, label.CenterPoint().y) + QPoint(2, 2));
    };
    const auto waitPastDoubleClick = [] { QTest::qWait(QApplication::doubleClickInterval() * 2); };
    tree.SetFocus();

    // the first click selects; a double click on the selected label does not edit
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, labelPoint(site));
    ASSERT_EQ(tree.GetSelectedItem(), site);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, labelPoint(site));
    waitPastDoubleClick();
    EXPECT_EQ(tree.GetEditControl(), nullptr);
    // a click on another item's label only selects it
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, labelPoint(gate));
    waitPastDoubleClick();
    EXPECT_EQ(tree.GetEditControl(), nullptr);

    // a second single click edits once the double-click time has passed
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, labelPoint(gate));
    EXPECT_TRUE(QTest::qWaitFor([&] { return tree.GetEditControl() != nullptr; }, 10000));
    wq::mfc::test::Press(Qt::Key_End);
    wq::mfc::test::Type("s");
    wq::mfc::test::Press(Qt::Key_Return);
    EXPECT_EQ(tree.GetItemText(gate), CString(u"Gates"));

    // an item deleted between the click's press and release, or while the click waits for the
    // double-click time, is never edited, nor is a new item made in its place (often at the
    // same address)
    for (const bool beforeRelease : {true, false}) {
        waitPastDoubleClick();
        const QPoint at = labelPoint(gate);
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, at);
        if (!beforeRelease)
            QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at);
        tree.DeleteItem(gate);
        gate = tree.InsertItem(u"Gate");
        tree.SelectItem(gate);
        if (beforeRelease)
            QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at);
        waitPastDoubleClick();
        EXPECT_EQ(tree.GetEditControl(), nullptr) << beforeRelease;
        if (CEdit* edit = tree.GetEditControl())
            edit->SendMessage(WM_KEYDOWN, VK_ESCAPE);
    }

    // without TVS_EDITLABELS clicks never edit
    tree.ModifyStyle(TVS_EDITLABELS, 0);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, labelPoint(gate));
    waitPastDoubleClick();
    EXPECT_EQ(tree.GetEditControl(), nullptr);
}

int ByData(LPARAM a, LPARAM b, LPARAM direction)
{
    return static_cast<int>(direction) * (a < b ? -1 : a > b ? 1 : 0);
}

TEST_F(TreeFixture, ChildrenAreOrderedInPlaceKeepingHandlesExpansionAndSelection)
{
    Make(0);
    HTREEITEM recorder = tree.InsertItem(u"Recorder");
    std::vector<HTREEITEM> channels;
    const struct {
        const char16_t* name;
        int order;
    } made[] = {{u"Channel 3", 3}, {u"Channel 1", 1}, {u"Channel 2", 2}};
    for (const auto& channel : made) {
        channels.push_back(tree.InsertItem(channel.name, recorder));
        tree.SetItemData(channels.back(), static_cast<DWORD_PTR>(channel.order));
    }
    HTREEITEM stream = tree.InsertItem(u"stream", channels[0]);
    tree.Expand(recorder, TVE_EXPAND);
    tree.Expand(channels[0], TVE_EXPAND);
    tree.SelectItem(channels[2]);
    owner.codes.clear();

    TVSORTCB ascending{recorder, &ByData, 1};
    ASSERT_TRUE(tree.SortChildrenCB(&ascending));
    std::vector<HTREEITEM> order;
    for (HTREEITEM child = tree.GetChildItem(recorder); child; child = tree.GetNextSiblingItem(child))
        order.push_back(child);
    EXPECT_EQ(order, (std::vector<HTREEITEM>{channels[1], channels[2], channels[0]}));
    EXPECT_EQ(tree.GetChildItem(channels[0]), stream);
    EXPECT_EQ(tree.GetItemState(channels[0], TVIS_EXPANDED), TVIS_EXPANDED);
    EXPECT_EQ(tree.GetSelectedItem(), channels[2]);
    EXPECT_EQ(owner.Count(TVN_SELCHANGEDW), 0);

    // by label, case ignored; only the level asked for
    HTREEITEM beta = tree.InsertItem(u"beta");
    HTREEITEM alpha = tree.InsertItem(u"Alpha");
    ASSERT_TRUE(tree.SortChildren(TVI_ROOT));
    EXPECT_EQ(tree.GetRootItem(), alpha);
    EXPECT_EQ(tree.GetNextSiblingItem(alpha), beta);
    EXPECT_EQ(tree.GetNextSiblingItem(beta), recorder);
    EXPECT_EQ(tree.GetChildItem(recorder), channels[1]);

    TVSORTCB stale{reinterpret_cast<HTREEITEM>(uintptr_t{0x4321}), &ByData, 1};
    EXPECT_FALSE(tree.SortChildrenCB(&stale));
}

TEST_F(TreeFixture, RowsAreCustomDrawnOverTheTreesDrawingAndTellTheirRectangles)
{
    // the parent asks for every row's post-paint and paints a red bar at each row's left
    struct Drawn {
        HTREEITEM item;
        RECT rc;
        int level;
    };
    std::vector<Drawn> drawn;
    struct DrawingOwner : TreeOwner {
        std::vector<Drawn>* drawn = nullptr;
        BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override
        {
            auto* cd = reinterpret_cast<NMTVCUSTOMDRAW*>(lParam);
            if (cd->nmcd.hdr.code != NM_CUSTOMDRAW)
                return TreeOwner::OnNotify(wParam, lParam, result);
            *result = cd->nmcd.dwDrawStage == CDDS_PREPAINT       ? CDRF_NOTIFYITEMDRAW
                      : cd->nmcd.dwDrawStage == CDDS_ITEMPREPAINT ? CDRF_NOTIFYPOSTPAINT
                                                                  : CDRF_DODEFAULT;
            if (cd->nmcd.dwDrawStage == CDDS_ITEMPOSTPAINT) {
                drawn->push_back({reinterpret_cast<HTREEITEM>(cd->nmcd.dwItemSpec), cd->nmcd.rc, cd->iLevel});
                CRect bar(cd->nmcd.rc);
                bar.right = bar.left + 6;
                CDC::FromHandle(cd->nmcd.hdc)->FillSolidRect(&bar, kIconRed);
            }
            return TRUE;
        }
    };
    owner.DestroyWindow();
    DrawingOwner drawing;
    drawing.drawn = &drawn;
    ASSERT_TRUE(drawing.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 220), nullptr, 0));
    drawing.tree = &tree;
    ASSERT_TRUE(tree.Create(WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT, CRect(0, 0, 300, 220), &drawing, 50));
    view = qobject_cast<QTreeWidget*>(wq::mfc::WidgetOf(tree));
    ASSERT_NE(view, nullptr);
    const HTREEITEM recorder = tree.InsertItem(u"Recorder");
    const HTREEITEM camera = tree.InsertItem(u"Camera", recorder);
    const HTREEITEM hidden = tree.InsertItem(u"Hidden", camera);
    tree.Expand(recorder, TVE_EXPAND);

    const QImage shot = view->viewport()->grab().toImage();
    ASSERT_EQ(drawn.size(), 2u) << "the shown rows only";
    CRect row;
    CRect label;
    ASSERT_TRUE(tree.GetItemRect(camera, &row, FALSE));
    ASSERT_TRUE(tree.GetItemRect(camera, &label, TRUE));
    EXPECT_FALSE(tree.GetItemRect(hidden, &row, FALSE)) << "below a collapsed item";
    ASSERT_TRUE(tree.GetItemRect(camera, &row, FALSE));
    EXPECT_EQ(drawn[1].item, camera);
    EXPECT_EQ(CRect(drawn[1].rc), row);
    EXPECT_EQ(drawn[1].level, 1);
    EXPECT_EQ(drawn[0].level, 0);
    CRect client;
    tree.GetClientRect(&client);
    EXPECT_EQ(row.left, 0);
    EXPECT_EQ(row.Width(), client.Width()) << "a row spans the client width";
    EXPECT_GT(label.left, static_cast<int>(tree.GetIndent())) << "a child's label is indented";
    EXPECT_TRUE(row.top <= label.top && label.bottom <= row.bottom && label.right < row.right);
    const QPoint inView = view->viewport()->mapFrom(view, QPoint(row.left + 2, row.CenterPoint().y) + QPoint(2, 2));
    EXPECT_EQ(shot.pixelColor(inView), QColor(220, 0, 0)) << "the parent's drawing lies over the row";
    drawing.DestroyWindow();
}

TEST_F(TreeFixture, BackgroundColourAndChildrenFlag)
{
    Make(0);
    EXPECT_EQ(tree.SetBkColor(RGB(180, 205, 231)), CLR_INVALID);
    EXPECT_EQ(tree.GetBkColor(), RGB(180, 205, 231));
    const QImage shot = view->viewport()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(shot.width() - 3, shot.height() - 3), QColor(180, 205, 231));

    // an item given the children flag shows its button before it has children
    TVINSERTSTRUCTW insert{TVI_ROOT, TVI_LAST, TVITEMW{TVIF_TEXT | TVIF_CHILDREN, nullptr, 0, 0, const_cast<WCHAR*>(u"Recorder"), 0, 0, 0, 1, 0}};
    HTREEITEM recorder = tree.InsertItem(&insert);
    HTREEITEM plain = tree.InsertItem(u"Folder");
    EXPECT_TRUE(tree.ItemHasChildren(recorder));
    EXPECT_FALSE(tree.ItemHasChildren(plain));
    EXPECT_EQ(ItemOf(recorder)->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    tree.InsertItem(u"Channel", plain);
    EXPECT_TRUE(tree.ItemHasChildren(plain));
}

} // namespace

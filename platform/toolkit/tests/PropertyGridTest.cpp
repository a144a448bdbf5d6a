/*
 * Drives a property grid with real mouse and key events and checks what reaches the items, the
 * variables bound to them and the parent window. The fixture sorts the parent's
 * XTPWM_PROPERTYGRID_NOTIFY messages into changed values and pressed buttons. Tests click a value
 * cell, fetch the editor as the focused widget, type into it and compare the results. Messages
 * have to be pumped between these steps, so that focus and commits have settled before they are
 * checked.
 */
#include "platform/mfc/QtBridge.h"
#include "platform/toolkit/grid/CXTPPropertyGrid.h"
#include "platform/toolkit/impl/GridView.h"
#include "platform/toolkit/tests/ToolkitTestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using wq::toolkit::detail::GridView;
using wq::toolkit::test::RecordingParent;

/** A row that draws its value itself: a red box over the value rectangle. */
class RedItem : public CXTPPropertyGridItem {
public:
    using CXTPPropertyGridItem::CXTPPropertyGridItem;
    // Keeps the rectangle of the last drawing, to compare with what GetValueRect tells.
    CRect drawnAt;
    // Returning TRUE tells the grid that the value has been drawn here.
    BOOL OnDrawItemValue(CDC& dc, CRect r) override
    {
        drawnAt = r;
        dc.FillSolidRect(&r, RGB(255, 0, 0));
        return TRUE;
    }
};

// Creates a grid with one category for each test and collects its notifications. The parent is
// declared before the grid, so the grid is destroyed first, while its parent still exists.
class PropertyGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.Make(500, 400));
        parent.watched.push_back(XTPWM_PROPERTYGRID_NOTIFY);
        parent.onSeen = [this](const RecordingParent::Seen& s) {
            if (s.wParam == XTP_PGN_ITEMVALUE_CHANGED)
                changed.push_back(reinterpret_cast<CXTPPropertyGridItem*>(s.lParam));
            if (s.wParam == XTP_PGN_INPLACEBUTTONDOWN)
                pressed.push_back(reinterpret_cast<CXTPPropertyGridInplaceButton*>(s.lParam));
        };
        ASSERT_TRUE(grid.Create(CRect(10, 10, 410, 310), &parent, 255));
        grid.SetShowInplaceButtonsAlways(TRUE);
        grid.HighlightChangedItems(TRUE);
        grid.SetViewDividerPos(150);
        category = grid.AddCategory(u"Settings");
    }
    GridView* View() { return grid.View(); }
    /** Clicks the value cell of an item, as the mouse does. */
    void ClickValue(CXTPPropertyGridItem* item, int fromRight = -1)
    {
        GridView* view = View();
        // Column 1 holds the value. The rectangle is empty when the row is not shown, and the
        // assertion then ends only this helper, not the calling test.
        const QRect cell = view->visualRect(view->Model()->IndexOf(item, 1));
        ASSERT_FALSE(cell.isEmpty());
        // A negative fromRight means the centre of the cell; otherwise it is the distance in
        // pixels from the right edge.
        const QPoint at = fromRight < 0 ? cell.center() : QPoint(cell.right() - fromRight, cell.center().y());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        wq::win::PumpMessages();
    }
    QWidget* Focused()
    {
        // Pending messages may still move the focus, so they run before it is read. The result can
        // be null, which the callers' casts pass on to their assertions.
        wq::win::PumpMessages();
        return QApplication::focusWidget();
    }

    RecordingParent parent;
    CXTPPropertyGrid grid;
    CXTPPropertyGridItem* category = nullptr;
    // These are plain pointers from the notifications; the fixture does not own what they point
    // to.
    std::vector<CXTPPropertyGridItem*> changed;
    std::vector<CXTPPropertyGridInplaceButton*> pressed;
};

TEST_F(PropertyGridTest, EnterCommitsAnEditAndEscapeCancelsIt)
{
    CString bound = u"first";
    // No value is passed, so the item takes its first one from bound; a commit writes back to the
    // same string.
    CXTPPropertyGridItem* name = category->AddChildItem(new CXTPPropertyGridItem(u"Name", nullptr, &bound));
    EXPECT_EQ(name->GetValue(), CString(u"first"));
    ClickValue(name);
    auto* edit = qobject_cast<QLineEdit*>(Focused());
    ASSERT_NE(edit, nullptr);
    // With everything selected, the typed text replaces the old value instead of being added to
    // it.
    edit->selectAll();
    QTest::keyClicks(edit, "second");
    QTest::keyClick(edit, Qt::Key_Return);
    wq::win::PumpMessages();
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0], name);
    EXPECT_EQ(name->GetValue(), CString(u"second"));
    EXPECT_EQ(bound, CString(u"second"));
    EXPECT_TRUE(name->IsValueChanged());

    // The editor is opened through the view this time and must be fetched again, as the commit
    // ended the first edit.
    View()->edit(View()->Model()->IndexOf(name, 1));
    edit = qobject_cast<QLineEdit*>(Focused());
    ASSERT_NE(edit, nullptr);
    QTest::keyClicks(edit, "third");
    QTest::keyClick(edit, Qt::Key_Escape);
    wq::win::PumpMessages();
    // A cancelled edit must not notify, so the count stays at the one from the commit.
    EXPECT_EQ(changed.size(), 1u);
    EXPECT_EQ(name->GetValue(), CString(u"second"));
}

TEST_F(PropertyGridTest, NumbersTakeDigitsOnlyAndChoicesCommitWhenPicked)
{
    int32_t lower = 20;
    auto* number = static_cast<CXTPPropertyGridItemNumber*>(category->AddChildItem(new CXTPPropertyGridItemNumber(u"Lower", 0, &lower)));
    EXPECT_EQ(number->GetValue(), CString(u"20"));
    ClickValue(number);
    auto* edit = qobject_cast<QLineEdit*>(Focused());
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    // The x is refused while typing, so the text becomes 15, and that number reaches lower.
    QTest::keyClicks(edit, "1x5");
    QTest::keyClick(edit, Qt::Key_Return);
    wq::win::PumpMessages();
    EXPECT_EQ(lower, 15);
    // SetValue does not pass through the editor's filter; text that is no number gives 0.
    number->SetValue(u"not a number");
    EXPECT_EQ(number->GetNumber(), 0);

    auto* action = static_cast<CXTPPropertyGridItemEnum*>(category->AddChildItem(new CXTPPropertyGridItemEnum(u"Action", 0)));
    // The second argument is the number GetEnum returns. The item starts with 0, so it shows
    // "Disable" once that choice exists.
    for (int i = 0; i < 4; ++i)
        action->GetConstraints()->AddConstraint(i == 0 ? u"Disable" : i == 1 ? u"Restart" : i == 2 ? u"Reboot" : u"Shutdown", i);
    EXPECT_EQ(action->GetValue(), CString(u"Disable"));
    // Drops the number's commit, so that the single entry expected below can come only from the
    // choice.
    changed.clear();
    ClickValue(action);
    auto* combo = qobject_cast<QComboBox*>(Focused());
    ASSERT_NE(combo, nullptr);
    // One step down from choice 0 picks choice 1, "Restart", with no Enter needed.
    QTest::keyClick(combo, Qt::Key_Down); // a pick commits and closes the editor
    wq::win::PumpMessages();
    EXPECT_EQ(action->GetEnum(), 1);
    EXPECT_EQ(action->GetValue(), CString(u"Restart"));
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0], action);
    action->SetEnum(3);
    EXPECT_EQ(action->GetValue(), CString(u"Shutdown"));
}

TEST_F(PropertyGridTest, CheckBoxesToggleAndInplaceButtonsNotifyUnlessDisabledOrReadOnly)
{
    auto* check = static_cast<CXTPPropertyGridItemBool*>(category->AddChildItem(new CXTPPropertyGridItemBool(u"Video lost")));
    check->SetCheckBoxStyle();
    // One click at the centre of the value cell toggles the box and counts as a value change.
    ClickValue(check);
    EXPECT_TRUE(check->GetBool());
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0], check);

    CXTPPropertyGridItem* popup = category->AddChildItem(new CXTPPropertyGridItem(u"Alarm Popup"));
    popup->SetID(510);
    // The flag brings a button of its own, which together with button 7 makes the two places
    // expected below.
    popup->SetFlags(xtpGridItemHasExpandButton);
    auto* unit = popup->GetInplaceButtons()->AddButton(new CXTPPropertyGridInplaceButton(7));
    unit->SetCaption(u"RPM");
    unit->SetEnabled(FALSE);
    grid.Refresh();
    const QRect cell = View()->visualRect(View()->Model()->IndexOf(popup, 1));
    auto* delegate = static_cast<wq::toolkit::detail::GridDelegate*>(View()->itemDelegate());
    const auto places = delegate->Buttons(popup, cell);
    ASSERT_EQ(places.size(), 2u);
    // Buttons are found by their number, so their order does not matter. A number without a place
    // sends no click at all, which is why the count of places is asserted first.
    const auto clickButton = [&](UINT id) {
        for (const auto& place : places)
            if (place.button && place.button->GetID() == id)
                QTest::mouseClick(View()->viewport(), Qt::LeftButton, Qt::NoModifier, place.rect.center());
    };
    clickButton(XTP_ID_PROPERTYGRID_EXPANDBUTTON);
    ASSERT_EQ(pressed.size(), 1u);
    EXPECT_EQ(pressed[0]->GetID(), XTP_ID_PROPERTYGRID_EXPANDBUTTON);
    EXPECT_EQ(pressed[0]->GetItem(), popup);
    // The value stops where the buttons start.
    EXPECT_LT(popup->GetValueRect().right, View()->ToClient(places.back().rect.topLeft()).x() + 1);
    clickButton(7); // disabled
    EXPECT_EQ(pressed.size(), 1u);
    // The same button at the same place worked above, so only the read-only state can keep this
    // click from being reported.
    popup->SetReadOnly(TRUE);
    clickButton(XTP_ID_PROPERTYGRID_EXPANDBUTTON);
    EXPECT_EQ(pressed.size(), 1u);
}

TEST_F(PropertyGridTest, HiddenRowsAreNotShownAndOwnDrawingUsesTheGridsCoordinates)
{
    CXTPPropertyGridItem* camera = category->AddChildItem(new CXTPPropertyGridItem(u"Camera 1", u"Vendor:Model"));
    camera->SetReadOnly(TRUE);
    // Two things keep this row out of the count: its parent is collapsed and it is hidden itself.
    // The steps below lift them one by one, and the count rises from 2 to 3 only when both are
    // gone.
    CXTPPropertyGridItem* duration = camera->AddChildItem(new CXTPPropertyGridItemNumber(u"Duration", 5));
    duration->SetHidden(TRUE);
    EXPECT_EQ(grid.GetCount(), 2); // category and camera (collapsed children are not rows either)
    camera->Expand();
    EXPECT_EQ(grid.GetCount(), 2); // the duration row is hidden
    duration->SetHidden(FALSE);
    EXPECT_EQ(grid.GetCount(), 3);
    EXPECT_EQ(grid.GetItem(2), duration);
    EXPECT_EQ(grid.FindItem(0u), category);

    auto* red = static_cast<RedItem*>(category->AddChildItem(new RedItem(u"Own")));
    const CRect value = red->GetValueRect();
    ASSERT_FALSE(value.IsRectEmpty());
    // Grabbing the window makes the row draw itself, so drawnAt can be compared only after this.
    // The image covers the whole grid window, so the value rectangle's coordinates are used
    // directly as pixel positions.
    const QImage shot = wq::mfc::GrabWindow(grid.m_hWnd);
    const CPoint centre = value.CenterPoint();
    EXPECT_EQ(shot.pixelColor(centre.x, centre.y), QColor(255, 0, 0));
    EXPECT_EQ(red->drawnAt, value);

    grid.ResetContent();
    EXPECT_EQ(grid.GetCount(), 0);
    EXPECT_EQ(grid.GetSelectedItem(), nullptr);
}

} // namespace

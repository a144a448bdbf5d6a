#include "platform/mfc/Controls.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/QtBridge.h"
#include "platform/mfc/tests/TypeKeys.h"
#include "platform/toolkit/tab/CXTPTabControl.h"
#include "platform/toolkit/tests/ToolkitTestSupport.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

using wq::toolkit::test::RecordingParent;

/** The program's kind of colour set: a dark client, flat gradients on the tabs. */
class DarkColours : public CXTPTabPaintManager::CColorSet {
public:
    void RefreshMetrics() override
    {
        CColorSet::RefreshMetrics();
        m_clrFrameBorder = RGB(0, 0, 0);
    }
    COLORREF GetItemColor(CXTPTabManagerItem* item) override { return item->IsSelected() ? RGB(9, 36, 57) : RGB(225, 248, 249); }
    void FillClient(CDC* dc, CRect rc, CXTPTabControl*) override { dc->FillSolidRect(&rc, RGB(57, 79, 101)); }
    COLORREF FillPropertyButton(CDC* dc, CRect rc, CXTPTabManagerItem* item) override
    {
        const COLORREF c = item->IsSelected() ? RGB(207, 226, 240) : RGB(105, 130, 152);
        dc->FillSolidRect(&rc, c);
        return c;
    }
};

/** A tab strip whose clicks can be refused, as a program's strip may ask first. */
class Tabs : public CXTPTabControl {
public:
    int clicks = 0;
    bool refuse = false;

protected:
    void OnItemClick(CXTPTabManagerItem* item) override
    {
        ++clicks;
        if (!refuse)
            CXTPTabControl::OnItemClick(item);
    }
};

class TabControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.Make(400, 300));
        ASSERT_TRUE(tabs.Create(WS_VISIBLE, CRect(0, 0, 400, 300), &parent, 7));
        for (auto& page : pages) {
            page = std::make_unique<CWnd>();
            ASSERT_TRUE(page->CreateEx(0, u"Page", u"", WS_CHILD, CRect(0, 0, 10, 10), &tabs, 0));
        }
    }
    void ClickTab(CXTPTabManagerItem* item)
    {
        const CPoint c = item->GetRect().CenterPoint();
        QTest::mouseClick(wq::mfc::WidgetOf(tabs.m_hWnd), Qt::LeftButton, Qt::NoModifier, QPoint(c.x, c.y));
    }
    RecordingParent parent;
    Tabs tabs;
    std::unique_ptr<CWnd> pages[3];
};

TEST_F(TabControlTest, TheSelectedTabsPageFillsTheAreaUnderTheStripAndClicksNotify)
{
    CXTPTabManagerItem* device = tabs.InsertItem(tabs.GetItemCount(), u"Device", pages[0]->m_hWnd);
    CXTPTabManagerItem* map = tabs.InsertItem(tabs.GetItemCount(), u"Map", pages[1]->m_hWnd);
    CXTPTabManagerItem* storage = tabs.InsertItem(0, u"Storage", pages[2]->m_hWnd, -1, device);
    EXPECT_EQ(tabs.GetItemCount(), 3);
    EXPECT_EQ(storage->GetIndex(), 1); // after Device
    EXPECT_EQ(tabs.GetSelectedItem(), device);
    EXPECT_TRUE(pages[0]->IsWindowVisible());
    EXPECT_FALSE(pages[1]->IsWindowVisible());
    CRect r;
    pages[0]->GetWindowRect(&r);
    tabs.ScreenToClient(&r);
    EXPECT_EQ(r, tabs.GetClientArea());
    EXPECT_LT(device->GetRect().right, storage->GetRect().left + 1);

    ClickTab(map);
    EXPECT_EQ(tabs.GetCurSel(), 2);
    EXPECT_TRUE(pages[1]->IsWindowVisible());
    EXPECT_FALSE(pages[0]->IsWindowVisible());
    EXPECT_EQ(parent.Count(TCN_SELCHANGE), 1);

    tabs.SetCurSel(0); // from code: no notification
    EXPECT_EQ(parent.Count(TCN_SELCHANGE), 1);
    tabs.refuse = true;
    ClickTab(map);
    EXPECT_EQ(tabs.clicks, 2);
    EXPECT_EQ(tabs.GetCurSel(), 0);

    tabs.DeleteItem(0); // the selected one: its neighbour takes over
    EXPECT_EQ(tabs.GetSelectedItem(), storage);
    EXPECT_TRUE(pages[2]->IsWindowVisible());
    EXPECT_FALSE(pages[0]->IsWindowVisible());
    tabs.DeleteAllItems();
    EXPECT_EQ(tabs.GetCurSel(), -1);
}

TEST_F(TabControlTest, AColourSetDrawsTheClientAndTheTabs)
{
    tabs.GetPaintManager()->SetColorSetObject(new DarkColours);
    CXTPTabManagerItem* a = tabs.InsertItem(0, u"Active");
    tabs.InsertItem(1, u"Search");
    wq::win::PumpMessages();
    const QImage shot = wq::mfc::GrabWindow(tabs.m_hWnd);
    EXPECT_EQ(shot.pixelColor(200, 200), QColor(57, 79, 101));
    const CRect selected = a->GetRect();
    EXPECT_EQ(shot.pixelColor(selected.left + 2, selected.top + 2), QColor(207, 226, 240));
    const CRect other = tabs.GetItem(1)->GetRect();
    EXPECT_EQ(shot.pixelColor(other.left + 2, other.top + 2), QColor(105, 130, 152));
}

} // namespace

namespace {

TEST(TabControlKeys, CtrlPageDownAndCtrlPageUpTurnThePagesTheKeysAreIn)
{
    // In a frame's pane, with the keys in the selected page: Ctrl+Page Down takes the next tab
    // (as a click does: a strip that refuses keeps its tab) and the keys go to its first control;
    // Ctrl+Page Up and Ctrl+Shift+Tab go back, round from the first.
    auto* frame = new CFrameWnd; // deletes itself with its window
    ASSERT_TRUE(frame->CreateEx(0, u"TabsFrame", u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
    CWnd pane;
    ASSERT_TRUE(pane.CreateEx(WS_EX_CONTROLPARENT, u"Pane", u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), frame, 1));
    Tabs tabs;
    ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &pane, 7));
    CWnd pages[3];
    CEdit fields[3];
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(pages[i].CreateEx(0, u"Page", u"", WS_CHILD, CRect(0, 0, 10, 10), &tabs, 0));
        ASSERT_TRUE(fields[i].Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER, CRect(5, 5, 100, 25), &pages[i], 100 + i));
        tabs.InsertItem(i, u"Tab", pages[i].m_hWnd);
    }
    fields[0].SetFocus();
    wq::mfc::test::Press(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(tabs.GetCurSel(), 1);
    EXPECT_EQ(tabs.clicks, 1);
    EXPECT_EQ(CWnd::GetFocus(), &fields[1]);
    wq::mfc::test::Press(Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(tabs.GetCurSel(), 0);
    wq::mfc::test::Press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(tabs.GetCurSel(), 2) << "round from the first";
    EXPECT_EQ(CWnd::GetFocus(), &fields[2]);
    tabs.refuse = true;
    wq::mfc::test::Press(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(tabs.GetCurSel(), 2);
    EXPECT_EQ(CWnd::GetFocus(), &fields[2]);
    frame->DestroyWindow();
}

} // namespace

namespace {

TEST(TabControlKeys, CtrlTabBesideTheTabsInADialogTurnsTheirPages)
{
    // A dialog with a list beside its tab strip (the channels of a settings dialog): with the
    // keys in the list, Ctrl+Tab takes the next tab and the keys go to its first control.
    CDialog dialog;
    wq::mfc::DialogTemplate t;
    t.cx = 300;
    t.cy = 200;
    t.items = {wq::mfc::EditText(11, 5, 5, 60, 14)};
    ASSERT_TRUE(dialog.CreateIndirect(t, nullptr));
    dialog.ShowWindow(SW_SHOW);
    Tabs tabs;
    ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE, CRect(150, 0, 450, 300), &dialog, 7));
    CWnd pages[2];
    CEdit fields[2];
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(pages[i].CreateEx(0, u"Page", u"", WS_CHILD, CRect(0, 0, 10, 10), &tabs, 0));
        ASSERT_TRUE(fields[i].Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER, CRect(5, 5, 100, 25), &pages[i], 100 + i));
        tabs.InsertItem(i, u"Tab", pages[i].m_hWnd);
    }
    dialog.GetDlgItem(11)->SetFocus();
    wq::mfc::test::Press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(tabs.GetCurSel(), 1);
    EXPECT_EQ(CWnd::GetFocus(), &fields[1]);
    dialog.DestroyWindow();
}

} // namespace

#include "platform/mfc/Menu.h"
#include "platform/mfc/QtBridge.h"
#include "platform/mfc/Wnd.h"
#include "platform/mfc/tests/GuiTestApp.h"
#include "platform/win/MessagePump.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWidgetAction>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

constexpr UINT kOpen = 101;
constexpr UINT kClose = 102;
constexpr UINT kColour = 103;
constexpr UINT kDeep = 104;

class Owner : public CWnd {
public:
    std::vector<UINT> commands;
    std::vector<UINT> measured;
    std::vector<DRAWITEMSTRUCT> drawn;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        commands.push_back(LOWORD(wParam));
        return CWnd::OnCommand(wParam, lParam);
    }
    void OnMeasureItem(int, LPMEASUREITEMSTRUCT mis) override
    {
        if (mis->CtlType != ODT_MENU)
            return;
        measured.push_back(mis->itemID);
        mis->itemWidth = 90;
        mis->itemHeight = 20;
    }
    void OnDrawItem(int, LPDRAWITEMSTRUCT dis) override
    {
        if (dis->CtlType != ODT_MENU)
            return;
        drawn.push_back(*dis);
        CDC* dc = CDC::FromHandle(dis->hDC);
        dc->FillSolidRect(&dis->rcItem, (dis->itemState & ODS_SELECTED) ? RGB(0, 0, 200) : RGB(0, 160, 0));
    }
};

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(owner.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
        ASSERT_TRUE(menu.CreatePopupMenu());
        sub = CreatePopupMenu();
        AppendMenuW(sub, MF_STRING, kDeep, u"Deep");
        menu.AppendMenu(MF_STRING, kOpen, u"Open");
        menu.AppendMenu(MF_STRING | MF_GRAYED, kClose, u"Close");
        menu.AppendMenu(MF_SEPARATOR);
        menu.AppendMenu(MF_OWNERDRAW, kColour, reinterpret_cast<const WCHAR*>(static_cast<uintptr_t>(0x5A)));
        menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub), u"More");
    }
    void TearDown() override { owner.DestroyWindow(); }

    /** Runs `pick` on the shown menu once it is up (one single-shot, not racing anything). */
    static void WhenShown(std::function<void(QMenu*)> pick)
    {
        QTimer::singleShot(0, [pick] {
            auto* shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(shown, nullptr);
            pick(shown);
        });
    }
    static QAction* ActionNamed(QMenu* m, const QString& text)
    {
        for (QAction* a : m->actions())
            if (a->text() == text)
                return a;
        return nullptr;
    }

    Owner owner;
    CMenu menu;
    HMENU sub = nullptr;
};

} // namespace

TEST_F(MenuTest, ItemsStateAndLookUps)
{
    EXPECT_EQ(menu.GetMenuItemCount(), 5u);
    EXPECT_EQ(menu.GetMenuItemID(0), kOpen);
    EXPECT_EQ(menu.GetMenuItemID(4), static_cast<UINT>(-1)); // a sub-menu
    EXPECT_EQ(menu.GetSubMenu(4)->GetMenuItemID(0), kDeep);
    CString text;
    EXPECT_EQ(menu.GetMenuString(kDeep, text, MF_BYCOMMAND), 4); // found inside the sub-menu
    EXPECT_EQ(text, CString(u"Deep"));
    EXPECT_EQ(menu.CheckMenuItem(kOpen, MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(menu.GetMenuState(kOpen, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
    EXPECT_EQ(menu.EnableMenuItem(kClose, MF_ENABLED), MF_GRAYED);
    EXPECT_EQ(menu.GetMenuState(999, MF_BYCOMMAND), static_cast<UINT>(-1));
    EXPECT_EQ(menu.CheckMenuItem(999, MF_CHECKED), static_cast<UINT>(-1));
    EXPECT_TRUE(menu.InsertMenu(0, MF_BYPOSITION | MF_STRING, 100, u"First"));
    EXPECT_EQ(menu.GetMenuItemID(0), 100u);
    EXPECT_TRUE(menu.DeleteMenu(4 + 1, MF_BYPOSITION)); // the sub-menu goes with its item
    EXPECT_FALSE(IsMenu(sub));
    EXPECT_FALSE(menu.RemoveMenu(42, MF_BYPOSITION));
    HMENU handle = menu.m_hMenu;
    EXPECT_TRUE(menu.DestroyMenu());
    EXPECT_FALSE(IsMenu(handle));
    EXPECT_FALSE(AppendMenuW(handle, MF_STRING, 1, u"x"));
}

TEST_F(MenuTest, TrackedMenuReturnsTheChosenCommand)
{
    WhenShown([](QMenu* m) {
        QAction* close = ActionNamed(m, "Close");
        ASSERT_NE(close, nullptr);
        EXPECT_FALSE(close->isEnabled());
        m->setActiveAction(ActionNamed(m, "Open"));
        QTest::keyClick(m, Qt::Key_Return);
    });
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD | TPM_NONOTIFY, 10, 10, &owner), static_cast<BOOL>(kOpen));
    wq::win::PumpMessages();
    EXPECT_TRUE(owner.commands.empty()); // returned, not posted

    // dismissed: no command
    WhenShown([](QMenu* m) { m->close(); });
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 10, 10, &owner), 0);
    EXPECT_FALSE(menu.TrackPopupMenu(TPM_RETURNCMD, 10, 10, nullptr));
}

TEST_F(MenuTest, TrackedMenuPostsTheCommandFromASubMenu)
{
    WhenShown([](QMenu* m) {
        QAction* more = ActionNamed(m, "More");
        ASSERT_NE(more, nullptr);
        QAction* deep = more->menu()->actions().value(0);
        ASSERT_NE(deep, nullptr);
        deep->trigger();
        m->close();
    });
    EXPECT_TRUE(menu.TrackPopupMenu(TPM_LEFTALIGN, 10, 10, &owner));
    wq::win::PumpMessages();
    EXPECT_EQ(owner.commands, std::vector<UINT>{kDeep});
}

TEST_F(MenuTest, OwnerDrawnItemIsMeasuredDrawnAndClicked)
{
    QImage picture;
    WhenShown([&picture](QMenu* m) {
        QWidget* item = nullptr;
        for (QAction* a : m->actions())
            if (auto* wa = qobject_cast<QWidgetAction*>(a))
                item = wa->defaultWidget();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->size(), QSize(90, 20));
        picture = item->grab().toImage();
        QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(45, 10));
    });
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 10, 10, &owner), static_cast<BOOL>(kColour));
    EXPECT_EQ(owner.measured, std::vector<UINT>{kColour});
    ASSERT_FALSE(owner.drawn.empty());
    EXPECT_EQ(owner.drawn.back().itemID, kColour);
    EXPECT_EQ(owner.drawn.back().itemData, 0x5Au);
    EXPECT_EQ(owner.drawn.back().rcItem.right, 90);
    ASSERT_FALSE(picture.isNull());
    const QColor c = picture.pixelColor(45, 10);
    EXPECT_TRUE(c == QColor(0, 160, 0) || c == QColor(0, 0, 200)) << c.name().toStdString();
}

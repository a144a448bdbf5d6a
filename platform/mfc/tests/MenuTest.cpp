#include "platform/mfc/Controls.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/Menu.h"
#include "platform/mfc/QtBridge.h"
#include "platform/mfc/Wnd.h"
#include "platform/mfc/tests/GuiTestApp.h"
#include "platform/mfc/tests/TypeKeys.h"
#include "platform/win/MessagePump.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidgetAction>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr UINT kOpen = 101;
constexpr UINT kClose = 102;
constexpr UINT kColour = 103;
constexpr UINT kDeep = 104;

class MenuOwner : public CWnd {
    DECLARE_MESSAGE_MAP()
public:
    std::vector<UINT> commands;
    std::vector<UINT> measured;
    std::vector<DRAWITEMSTRUCT> drawn;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        commands.push_back(LOWORD(wParam));
        return CWnd::OnCommand(wParam, lParam);
    }
    void OnMeasureItem(int, LPMEASUREITEMSTRUCT mis)
    {
        if (mis->CtlType != ODT_MENU)
            return;
        measured.push_back(mis->itemID);
        mis->itemWidth = 90;
        mis->itemHeight = 20;
    }
    void OnDrawItem(int, LPDRAWITEMSTRUCT dis)
    {
        if (dis->CtlType != ODT_MENU)
            return;
        drawn.push_back(*dis);
        CDC* dc = CDC::FromHandle(dis->hDC);
        dc->FillSolidRect(&dis->rcItem, (dis->itemState & ODS_SELECTED) ? RGB(0, 0, 200) : RGB(0, 160, 0));
    }
};
BEGIN_MESSAGE_MAP(MenuOwner, CWnd)
    ON_WM_MEASUREITEM()
    ON_WM_DRAWITEM()
END_MESSAGE_MAP()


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

    MenuOwner owner;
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

namespace {

/** The tracked menu's picture of the item behind `action`. */
QImage ItemPicture(QMenu* m, QAction* action)
{
    return m->grab(m->actionGeometry(action)).toImage();
}

QAction* OwnerDrawnAction(QMenu* m)
{
    for (QAction* a : m->actions())
        if (a->text().isEmpty() && !a->isSeparator())
            return a;
    return nullptr;
}

/** A menu object that measures and draws its owner-drawn items itself. */
class DrawingMenu : public CMenu {
public:
    int measured = 0;
    int drawn = 0;
    void MeasureItem(LPMEASUREITEMSTRUCT mis) override
    {
        ++measured;
        mis->itemWidth = 70;
        mis->itemHeight = 18;
    }
    void DrawItem(LPDRAWITEMSTRUCT dis) override
    {
        ++drawn;
        CDC::FromHandle(dis->hDC)->FillSolidRect(&dis->rcItem, RGB(200, 0, 0));
    }
};

/** An owner that leaves menu items to default handling, or forwards them to the menu itself. */
class PlainOwner : public CWnd {
    DECLARE_MESSAGE_MAP()
public:
    PlainOwner() { CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 50, 50), nullptr, 0); }
    DrawingMenu* forwardTo = nullptr;
    std::vector<std::pair<WPARAM, LPARAM>> menuChars;
    LRESULT menuCharAnswer = 0;
    void OnMeasureItem(int id, LPMEASUREITEMSTRUCT mis)
    {
        if (forwardTo)
            forwardTo->MeasureItem(mis);
        else
            CWnd::OnMeasureItem(id, mis);
    }
    int drawRequests = 0;
    void OnDrawItem(int id, LPDRAWITEMSTRUCT dis)
    {
        ++drawRequests;
        if (forwardTo)
            forwardTo->DrawItem(dis);
        else
            CWnd::OnDrawItem(id, dis);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_MENUCHAR) {
            menuChars.emplace_back(wParam, lParam);
            return menuCharAnswer;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};
BEGIN_MESSAGE_MAP(PlainOwner, CWnd)
    ON_WM_MEASUREITEM()
    ON_WM_DRAWITEM()
END_MESSAGE_MAP()


} // namespace

TEST_F(MenuTest, OwnerDrawnItemIsMeasuredDrawnAndClicked)
{
    QImage picture;
    WhenShown([&picture](QMenu* m) {
        QAction* item = OwnerDrawnAction(m);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(m->actionGeometry(item).height(), 20);
        EXPECT_GE(m->actionGeometry(item).width(), 90);
        m->setActiveAction(item);
        picture = ItemPicture(m, item);
        QTest::mouseClick(m, Qt::LeftButton, {}, m->actionGeometry(item).center());
    });
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 10, 10, &owner), static_cast<BOOL>(kColour));
    EXPECT_EQ(owner.measured, std::vector<UINT>{kColour});
    ASSERT_FALSE(owner.drawn.empty());
    EXPECT_EQ(owner.drawn.back().itemID, kColour);
    EXPECT_EQ(owner.drawn.back().itemData, 0x5Au);
    EXPECT_TRUE(owner.drawn.back().itemState & ODS_SELECTED);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.pixelColor(45, 10), QColor(0, 0, 200));
}

TEST_F(MenuTest, MenuObjectDrawsWhatTheOwnerLeavesToDefaultAndNeverTwice)
{
    for (const bool forwarding : {false, true}) {
        PlainOwner plain;
        DrawingMenu drawing;
        ASSERT_TRUE(drawing.CreatePopupMenu());
        drawing.AppendMenu(MF_OWNERDRAW, kColour, nullptr);
        if (forwarding)
            plain.forwardTo = &drawing;
        QImage picture;
        WhenShown([&](QMenu* m) {
            QAction* item = OwnerDrawnAction(m);
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(m->actionGeometry(item).height(), 18);
            picture = ItemPicture(m, item);
            m->close();
        });
        drawing.TrackPopupMenu(TPM_RETURNCMD, 10, 10, &plain);
        EXPECT_EQ(drawing.measured, 1) << forwarding;
        EXPECT_EQ(picture.pixelColor(10, 9), QColor(200, 0, 0)) << forwarding;
        // every request the owner saw painted the item exactly once
        EXPECT_GE(plain.drawRequests, 1) << forwarding;
        EXPECT_EQ(drawing.drawn, plain.drawRequests) << forwarding;
    }
}

TEST_F(MenuTest, OwnerDrawnPopupItemOpensItsSubMenu)
{
    PlainOwner plain;
    DrawingMenu drawing;
    ASSERT_TRUE(drawing.CreatePopupMenu());
    DrawingMenu inner;
    ASSERT_TRUE(inner.CreatePopupMenu());
    inner.AppendMenu(MF_OWNERDRAW, kDeep, nullptr);
    drawing.AppendMenu(MF_POPUP | MF_OWNERDRAW, reinterpret_cast<UINT_PTR>(inner.m_hMenu), nullptr);
    WhenShown([](QMenu* m) {
        QAction* popup = m->actions().value(0);
        ASSERT_NE(popup, nullptr);
        ASSERT_NE(popup->menu(), nullptr);
        EXPECT_EQ(m->actionGeometry(popup).height(), 18); // measured like any owner-drawn item
        m->setActiveAction(popup);
        QTest::keyClick(m, Qt::Key_Right);
        auto* sub = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_EQ(sub, popup->menu());
        sub->setActiveAction(sub->actions().value(0));
        QTest::keyClick(sub, Qt::Key_Return);
    });
    EXPECT_EQ(drawing.TrackPopupMenu(TPM_RETURNCMD, 10, 10, &plain), static_cast<BOOL>(kDeep));
    EXPECT_EQ(drawing.measured, 1);
    EXPECT_EQ(inner.measured, 1);
}

TEST_F(MenuTest, KeysNoMnemonicMatchesGoToTheOwnerAsMenuCharacters)
{
    PlainOwner plain;
    CMenu m;
    ASSERT_TRUE(m.CreatePopupMenu());
    m.AppendMenu(MF_STRING, kOpen, u"&Open");
    m.AppendMenu(MF_OWNERDRAW, kColour, nullptr);
    m.AppendMenu(MF_OWNERDRAW, kClose, nullptr);
    plain.menuCharAnswer = static_cast<LRESULT>(MAKELONG(2, MNC_EXECUTE));
    WhenShown([](QMenu* shown) { QTest::keyClick(shown, Qt::Key_X); });
    EXPECT_EQ(m.TrackPopupMenu(TPM_RETURNCMD, 10, 10, &plain), static_cast<BOOL>(kClose));
    ASSERT_EQ(plain.menuChars.size(), 1u);
    EXPECT_EQ(LOWORD(plain.menuChars[0].first), u'x');
    EXPECT_EQ(HIWORD(plain.menuChars[0].first), MF_POPUP);
    EXPECT_EQ(reinterpret_cast<HMENU>(plain.menuChars[0].second), m.m_hMenu);

    // a key that an item's mnemonic takes never reaches the owner
    WhenShown([](QMenu* shown) { QTest::keyClick(shown, Qt::Key_O); });
    EXPECT_EQ(m.TrackPopupMenu(TPM_RETURNCMD, 10, 10, &plain), static_cast<BOOL>(kOpen));
    EXPECT_EQ(plain.menuChars.size(), 1u);

    // an answer that executes nothing leaves the menu up
    plain.menuCharAnswer = 0;
    WhenShown([](QMenu* shown) {
        QTest::keyClick(shown, Qt::Key_Z);
        EXPECT_TRUE(shown->isVisible());
        shown->close();
    });
    EXPECT_EQ(m.TrackPopupMenu(TPM_RETURNCMD, 10, 10, &plain), 0);
    EXPECT_EQ(plain.menuChars.size(), 2u);

    // an answer that selects highlights the item it names, and nothing for a position the menu
    // does not have
    std::vector<qsizetype> highlighted;
    for (const WORD position : {WORD{1}, WORD{3}}) {
        plain.menuCharAnswer = static_cast<LRESULT>(MAKELONG(position, MNC_SELECT));
        WhenShown([&highlighted](QMenu* shown) {
            shown->setActiveAction(shown->actions().value(0));
            QTest::keyClick(shown, Qt::Key_Z);
            highlighted.push_back(shown->actions().indexOf(shown->activeAction()));
            EXPECT_TRUE(shown->isVisible());
            shown->close();
        });
        EXPECT_EQ(m.TrackPopupMenu(TPM_RETURNCMD, 10, 10, &plain), 0);
    }
    EXPECT_EQ(highlighted, std::vector<qsizetype>({1, 0}));
}

TEST_F(MenuTest, ModifyingItemsAndReadingTheirState)
{
    // a pop-up's state carries its item count in the high byte
    EXPECT_EQ(menu.GetMenuState(4, MF_BYPOSITION), (1u << 8) | MF_POPUP);
    // by command, found inside the sub-menu
    EXPECT_TRUE(menu.ModifyMenu(kDeep, MF_BYCOMMAND | MF_STRING | MF_CHECKED, kDeep, u"Deeper"));
    CString text;
    menu.GetMenuString(kDeep, text, MF_BYCOMMAND);
    EXPECT_EQ(text, CString(u"Deeper"));
    EXPECT_EQ(menu.GetMenuState(kDeep, MF_BYCOMMAND), MF_CHECKED);
    EXPECT_FALSE(menu.ModifyMenu(999, MF_BYCOMMAND, 999, u"x"));
    EXPECT_FALSE(menu.ModifyMenu(0, MF_BYPOSITION | MF_POPUP, 12345, u"not a menu"));

    // item bitmaps and data come back through the item information
    CBitmap checked;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    checked.CreateCompatibleBitmap(&dc, 4, 4);
    EXPECT_TRUE(menu.SetMenuItemBitmaps(kOpen, MF_BYCOMMAND, nullptr, &checked));
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_CHECKMARKS | MIIM_DATA | MIIM_ID | MIIM_SUBMENU;
    ASSERT_TRUE(GetMenuItemInfoW(menu, kOpen, FALSE, &info));
    EXPECT_EQ(info.hbmpChecked, checked.m_hObject);
    EXPECT_EQ(info.hbmpUnchecked, nullptr);
    EXPECT_EQ(info.wID, kOpen);
    ASSERT_TRUE(GetMenuItemInfoW(menu, 3, TRUE, &info));
    EXPECT_EQ(info.dwItemData, 0x5Au);
    ASSERT_TRUE(GetMenuItemInfoW(menu, 4, TRUE, &info));
    EXPECT_EQ(info.hSubMenu, sub);
    EXPECT_FALSE(GetMenuItemInfoW(menu, 9, TRUE, &info));

    // a menu never opens itself, directly or through its sub-menus
    EXPECT_FALSE(menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(menu.m_hMenu), u"Loop"));
    EXPECT_FALSE(AppendMenuW(sub, MF_POPUP, reinterpret_cast<UINT_PTR>(menu.m_hMenu), u"Loop"));
    EXPECT_FALSE(InsertMenuW(menu, kDeep, MF_BYCOMMAND | MF_POPUP, reinterpret_cast<UINT_PTR>(menu.m_hMenu), u"Loop"));
    EXPECT_FALSE(menu.ModifyMenu(kOpen, MF_BYCOMMAND | MF_POPUP, reinterpret_cast<UINT_PTR>(menu.m_hMenu), u"Loop"));

    // replacing a pop-up item by a command destroys the sub-menu; an item never keeps a freed one
    HMENU other = CreatePopupMenu();
    HMENU holder = CreatePopupMenu();
    AppendMenuW(holder, MF_POPUP, reinterpret_cast<UINT_PTR>(other), u"Other");
    EXPECT_TRUE(menu.ModifyMenu(4, MF_BYPOSITION | MF_STRING, 77, u"Plain now"));
    EXPECT_FALSE(IsMenu(sub));
    DestroyMenu(other);
    EXPECT_EQ(GetSubMenu(holder, 0), nullptr);
    EXPECT_EQ(GetMenuState(holder, 0, MF_BYPOSITION), static_cast<UINT>(MF_POPUP));
    DestroyMenu(holder);
}

namespace {

constexpr UINT kBarDialog = 900;
constexpr UINT kBarEdit = 901;
constexpr UINT kBarFirst = 950;
constexpr UINT kBarLater = 951;

HINSTANCE BarModule()
{
    using namespace wq::mfc;
    DialogTemplate t;
    t.id = kBarDialog;
    t.caption = u"Bar";
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
    t.cx = 200;
    t.cy = 100;
    t.items = {EditText(kBarEdit, 0, 0, 60, 14)};
    t.menuBar = {{kBarFirst, u"First"}};
    static const HINSTANCE module = RegisterResourceModule(u"BarDialogs.dll", {t});
    return module;
}

class BarDialog : public CDialog {
public:
    BarDialog() : CDialog(kBarDialog) {}
    std::vector<UINT> commands;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (lParam == 0) // a menu's, not a control's
            commands.push_back(LOWORD(wParam));
        return CDialog::OnCommand(wParam, lParam);
    }
};

QMenuBar* BarOf(const CWnd& wnd) { return wq::mfc::WidgetOf(wnd)->findChild<QMenuBar*>(); }

QStringList Texts(const QMenuBar* bar)
{
    QStringList texts;
    for (const QAction* a : bar->actions())
        texts << a->text();
    return texts;
}

} // namespace

TEST(MenuBarTest, ATemplatesBarSitsAboveTheClientAreaAndItsItemsSendCommands)
{
    wq::mfc::ResourceScope scope(BarModule());
    BarDialog dialog;
    ASSERT_TRUE(dialog.Create(kBarDialog, nullptr));
    dialog.ShowWindow(SW_SHOW);
    QMenuBar* bar = BarOf(dialog);
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(dialog.GetMenu(), nullptr);

    // the client area keeps the template's size and starts below the bar
    CRect client;
    dialog.GetClientRect(&client);
    RECT units{0, 0, 200, 100};
    dialog.MapDialogRect(&units);
    EXPECT_EQ(client.Size(), CSize(units.right, units.bottom));
    CPoint origin(0, 0);
    dialog.ClientToScreen(&origin);
    EXPECT_GE(origin.y, bar->mapToGlobal(QPoint(0, bar->height())).y());
    CRect edit;
    dialog.GetDlgItem(kBarEdit)->GetWindowRect(&edit);
    EXPECT_EQ(edit.top, origin.y);

    // items added after the window was made show once the program is back in its loop
    dialog.GetMenu()->AppendMenu(MF_STRING, kBarLater, u"Later");
    dialog.GetMenu()->AppendMenu(MF_STRING | MF_GRAYED, 952, u"Off");
    wq::win::PumpMessages();
    EXPECT_EQ(Texts(bar), QStringList({"First", "Later", "Off"}));
    EXPECT_FALSE(bar->actions()[2]->isEnabled());

    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(bar->actions()[1]).center());
    ASSERT_TRUE(wq::win::PumpMessagesUntil([&] { return !dialog.commands.empty(); }, 5000));
    EXPECT_EQ(dialog.commands, std::vector<UINT>{kBarLater});

    // without the bar the client area takes its room back; a child window has no bar
    const int height = client.Height();
    EXPECT_TRUE(dialog.SetMenu(nullptr));
    dialog.GetClientRect(&client);
    EXPECT_GT(client.Height(), height);
    EXPECT_EQ(dialog.GetMenu(), nullptr);
    CMenu menu;
    menu.CreateMenu();
    EXPECT_FALSE(dialog.GetDlgItem(kBarEdit)->SetMenu(&menu));
    dialog.DestroyWindow();
}

TEST(MenuBarTest, TopmostWindowsStayOnTopUntilToldOtherwise)
{
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, u"TestWindow", u"Top", WS_POPUP | WS_CAPTION | WS_VISIBLE, CRect(0, 0, 100, 80), nullptr, 0));
    ASSERT_TRUE(::SetWindowPos(wnd.m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
    EXPECT_TRUE(wnd.GetExStyle() & WS_EX_TOPMOST);
    EXPECT_TRUE(wq::mfc::WidgetOf(wnd)->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(wnd.IsWindowVisible());
    CRect place;
    wnd.GetWindowRect(&place);
    EXPECT_EQ(place.Width(), 100); // position and size unchanged
    ASSERT_TRUE(::SetWindowPos(wnd.m_hWnd, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
    EXPECT_FALSE(wnd.GetExStyle() & WS_EX_TOPMOST);
    EXPECT_FALSE(wq::mfc::WidgetOf(wnd)->windowFlags() & Qt::WindowStaysOnTopHint);
}

namespace {

constexpr UINT kBarOpen = 960;
constexpr UINT kBarSave = 961;
constexpr UINT kBarCopy = 962;
constexpr UINT kBarPaste = 963;
constexpr UINT kBarHelp = 964;

/** A top-level window with a bar ("&File", "&Edit", a separator, "&Help" with no menu) and an
 *  edit that has the focus; keeps what the bar tells it. */
class BarWindow : public CWnd {
public:
    std::vector<UINT> commands;
    std::vector<UINT> initMenus;      //< WM_INITMENU: counted by the bar's menu
    std::vector<int> droppedDown;     //< WM_INITMENUPOPUP: the item's position on the bar
    std::vector<std::pair<HMENU, LPARAM>> popups; //< WM_INITMENUPOPUP: the menu and lParam
    std::vector<HMENU> initMenuHandles;          //< WM_INITMENU: the menu
    std::vector<WPARAM> sysCommands;
    std::vector<std::string> loop; //< the menu loop's messages, in words
    bool destroyOnHighlight = false; //< the window goes when it hears of a highlighted item
    std::vector<WCHAR> menuChars;
    LRESULT menuCharAnswer = 0;
    std::function<void(MEASUREITEMSTRUCT*)> onMeasure; //< answers WM_MEASUREITEM
    CEdit edit;
    CMenu bar;
    HMENU file = nullptr;
    HMENU editMenu = nullptr;

    void Make(DWORD style = WS_POPUP | WS_CAPTION | WS_VISIBLE)
    {
        ASSERT_TRUE(CreateEx(0, u"TestWindow", u"Bar keys", style, CRect(0, 0, 300, 160), nullptr, 0));
        ASSERT_TRUE(bar.CreateMenu());
        file = CreatePopupMenu();
        AppendMenuW(file, MF_STRING, kBarOpen, u"&Open");
        AppendMenuW(file, MF_STRING, kBarSave, u"&Save");
        editMenu = CreatePopupMenu();
        AppendMenuW(editMenu, MF_STRING, kBarCopy, u"&Copy");
        AppendMenuW(editMenu, MF_STRING, kBarPaste, u"&Paste");
        bar.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(file), u"&File");
        bar.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(editMenu), u"&Edit");
        bar.AppendMenu(MF_SEPARATOR);
        bar.AppendMenu(MF_STRING, kBarHelp, u"&Help");
        ASSERT_TRUE(SetMenu(&bar));
        ASSERT_TRUE(edit.Create(WS_VISIBLE | WS_TABSTOP, CRect(5, 5, 200, 25), this, 1));
        edit.SetFocus();
        wq::win::PumpMessages();
    }
    QMenuBar* Bar() const { return wq::mfc::WidgetOf(*this)->findChild<QMenuBar*>(); }
    std::string Name(HMENU menu) const
    {
        return menu == bar.m_hMenu ? "bar" : menu == file ? "file" : menu == editMenu ? "edit" : menu == ::GetSystemMenu(m_hWnd, FALSE) ? "system" : "?";
    }
    /** "menu:item" and the flags that matter; "none" for the end of the loop. */
    std::string Selected(WPARAM wParam, LPARAM lParam) const
    {
        const UINT flags = HIWORD(wParam);
        if (flags == 0xFFFF && lParam == 0)
            return "none";
        std::string said = Name(reinterpret_cast<HMENU>(lParam)) + ":" + std::to_string(LOWORD(wParam));
        if (flags & MF_POPUP) said += " popup";
        if (flags & MF_SYSMENU) said += " system";
        if (flags & MF_GRAYED) said += " grey";
        if (!(flags & MF_HILITE)) said += " unlit";
        return said;
    }
    /** The bar item the keyboard is on, empty when none. */
    QString Highlighted() const { return Bar()->activeAction() ? Bar()->activeAction()->text() : QString(); }
    CString EditText() const
    {
        CString text;
        edit.GetWindowText(text);
        return text;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case WM_COMMAND:
            if (lParam == 0)
                commands.push_back(LOWORD(wParam));
            break;
        case WM_INITMENU:
            initMenus.push_back(reinterpret_cast<HMENU>(wParam) == bar.m_hMenu ? 1 : 0);
            initMenuHandles.push_back(reinterpret_cast<HMENU>(wParam));
            loop.push_back("init " + Name(reinterpret_cast<HMENU>(wParam)));
            break;
        case WM_INITMENUPOPUP:
            droppedDown.push_back(LOWORD(lParam));
            popups.emplace_back(reinterpret_cast<HMENU>(wParam), lParam);
            loop.push_back("popup " + Name(reinterpret_cast<HMENU>(wParam)));
            break;
        case WM_SYSCOMMAND: sysCommands.push_back(wParam); break;
        case WM_ENTERMENULOOP: loop.push_back(wParam ? "enter popup" : "enter"); break;
        case WM_EXITMENULOOP: loop.push_back(wParam ? "exit popup" : "exit"); break;
        case WM_MENUSELECT:
            loop.push_back(Selected(wParam, lParam));
            if (destroyOnHighlight && lParam != 0 && reinterpret_cast<HMENU>(lParam) != bar.m_hMenu) {
                DestroyWindow();
                return 0;
            }
            break;
        case WM_MENUCHAR:
            menuChars.push_back(static_cast<WCHAR>(LOWORD(wParam)));
            return menuCharAnswer;
        case WM_MEASUREITEM:
            if (onMeasure) {
                onMeasure(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
                return TRUE;
            }
            break;
        default: break;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

using wq::mfc::test::InMenus;

QStringList TextsOf(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* a : menu->actions())
        texts << a->text();
    return texts;
}

} // namespace

TEST(MenuBarKeys, AltAndArrowsWalkTheBarAndEnterOpensTheItemsMenu)
{
    using wq::mfc::test::Press;
    BarWindow window;
    window.Make();

    Press(Qt::Key_Alt);
    EXPECT_EQ(window.Highlighted(), "&File");
    EXPECT_EQ(window.initMenus, std::vector<UINT>{1});
    Press(Qt::Key_Right);
    EXPECT_EQ(window.Highlighted(), "&Edit");
    Press(Qt::Key_Right); // over the separator
    EXPECT_EQ(window.Highlighted(), "&Help");
    Press(Qt::Key_Right); // round to the first
    EXPECT_EQ(window.Highlighted(), "&File");
    EXPECT_TRUE(window.EditText().IsEmpty()); // the keys went to the bar

    // Enter drops File down with its first item selected; Right goes on to Edit's menu
    QStringList fileTexts, editTexts;
    InMenus({
        [&](QMenu* m) {
            fileTexts = TextsOf(m);
            EXPECT_EQ(m->activeAction(), m->actions().value(0));
            QTest::keyClick(m, Qt::Key_Right);
        },
        [&](QMenu* m) {
            editTexts = TextsOf(m);
            QTest::keyClick(m, Qt::Key_Down);
            QTest::keyClick(m, Qt::Key_Return);
        },
    });
    Press(Qt::Key_Return);
    ASSERT_TRUE(wq::win::PumpMessagesUntil([&] { return !window.commands.empty(); }, 10000));
    EXPECT_EQ(fileTexts, QStringList({"&Open", "&Save"}));
    EXPECT_EQ(editTexts, QStringList({"&Copy", "&Paste"}));
    EXPECT_EQ(window.commands, std::vector<UINT>{kBarPaste});
    EXPECT_EQ(window.droppedDown, std::vector<int>({0, 1}));

    // the bar let the keyboard go: keys reach the edit again
    EXPECT_TRUE(window.Highlighted().isEmpty());
    Press(Qt::Key_A);
    EXPECT_EQ(window.EditText(), CString(u"a"));
    window.DestroyWindow();
}

TEST(MenuBarKeys, MnemonicsF10EscapeAndTheWindowsMenuCharacters)
{
    using wq::mfc::test::Press;
    BarWindow window;
    window.Make();

    // Alt with an item's mnemonic drops its menu down; the menu's own mnemonics choose
    InMenus({[](QMenu* m) { QTest::keyClick(m, Qt::Key_C); }});
    Press(Qt::Key_E, Qt::AltModifier);
    ASSERT_TRUE(wq::win::PumpMessagesUntil([&] { return !window.commands.empty(); }, 10000));
    EXPECT_EQ(window.commands, std::vector<UINT>{kBarCopy});
    EXPECT_EQ(window.droppedDown, std::vector<int>{1});
    EXPECT_TRUE(window.Highlighted().isEmpty());

    // F10, then an item without a menu: its command
    window.commands.clear();
    Press(Qt::Key_F10);
    EXPECT_EQ(window.Highlighted(), "&File");
    Press(Qt::Key_H);
    ASSERT_TRUE(wq::win::PumpMessagesUntil([&] { return !window.commands.empty(); }, 10000));
    EXPECT_EQ(window.commands, std::vector<UINT>{kBarHelp});

    // Escape in a dropped-down menu gives the keyboard back to the bar; Escape there leaves
    bool shown = false;
    InMenus({[&](QMenu* m) {
        shown = true;
        QTest::keyClick(m, Qt::Key_Escape);
    }});
    Press(Qt::Key_F10);
    Press(Qt::Key_Down);
    EXPECT_TRUE(shown);
    EXPECT_EQ(window.Highlighted(), "&File");
    Press(Qt::Key_Escape);
    EXPECT_TRUE(window.Highlighted().isEmpty());
    // Alt leaves as well, and its release does not come back
    Press(Qt::Key_Alt);
    EXPECT_EQ(window.Highlighted(), "&File");
    Press(Qt::Key_Alt);
    EXPECT_TRUE(window.Highlighted().isEmpty());
    Press(Qt::Key_B);
    EXPECT_EQ(window.EditText(), CString(u"b"));

    // a character no mnemonic matches is the window's to answer: nothing, or an item to run
    window.commands.clear();
    Press(Qt::Key_Q, Qt::AltModifier);
    EXPECT_EQ(window.menuChars, std::vector<WCHAR>{u'q'});
    EXPECT_TRUE(window.Highlighted().isEmpty());
    window.menuCharAnswer = MAKELONG(3, MNC_EXECUTE);
    Press(Qt::Key_Q, Qt::AltModifier);
    ASSERT_TRUE(wq::win::PumpMessagesUntil([&] { return !window.commands.empty(); }, 10000));
    EXPECT_EQ(window.commands, std::vector<UINT>{kBarHelp});

    // an answer that selects highlights the item it names; a position the bar does not have
    // (it would wrap round to "&File") or a separator selects nothing and the bar lets go
    window.commands.clear();
    const struct {
        WORD position;
        QString highlighted;
    } selects[] = {{1, "&Edit"}, {4, ""}, {5, ""}, {2, ""}, {3, "&Help"}};
    for (const auto& c : selects) {
        window.menuCharAnswer = MAKELONG(c.position, MNC_SELECT);
        Press(Qt::Key_Q, Qt::AltModifier);
        EXPECT_EQ(window.Highlighted(), c.highlighted) << c.position;
        if (!c.highlighted.isEmpty())
            Press(Qt::Key_Escape);
    }
    EXPECT_TRUE(window.commands.empty());
    Press(Qt::Key_B);
    EXPECT_EQ(window.EditText(), CString(u"bb"));
    window.DestroyWindow();
}

/** A window destroyed from inside its open menu, dropped down from the bar or tracked: the menu
 *  goes with the window and the wait for it ends without a command. */
TEST(MenuBarKeys, AWindowDestroyedWhileItsMenuIsOpenTakesTheMenuWithIt)
{
    using wq::mfc::test::Press;
    const std::vector<std::function<void(BarWindow&)>> openers = {
        [](BarWindow&) {
            Press(Qt::Key_Alt);
            Press(Qt::Key_Return);
        },
        [](BarWindow& w) { EXPECT_EQ(TrackPopupMenu(w.file, TPM_RETURNCMD, 10, 10, 0, w.m_hWnd, nullptr), 0); },
        [](BarWindow&) { Press(Qt::Key_Space, Qt::AltModifier); },
    };
    for (const auto& open : openers) {
        BarWindow window;
        window.Make(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE);
        bool shown = false;
        InMenus({[&](QMenu*) {
            shown = true;
            window.DestroyWindow();
        }});
        open(window);
        EXPECT_TRUE(shown);
        EXPECT_EQ(window.m_hWnd, nullptr);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_TRUE(window.commands.empty());
    }
}

/** The items of a menu as shown: text and whether it can be chosen. */
QStringList ShownItems(const QMenu* menu)
{
    QStringList items;
    for (const QAction* a : menu->actions())
        if (!a->isSeparator())
            items << (a->isEnabled() ? "+" : "-") + a->text();
    return items;
}

TEST(MenuBarKeys, AltSpaceShowsTheSystemMenuAsTheWindowsStyleAndStateAllow)
{
    using wq::mfc::test::Press;
    // no system menu without WS_SYSMENU; none for a child
    {
        BarWindow plain;
        plain.Make();
        Press(Qt::Key_Space, Qt::AltModifier);
        EXPECT_TRUE(plain.popups.empty());
        EXPECT_EQ(::GetSystemMenu(plain.edit.m_hWnd, FALSE), nullptr);
        plain.DestroyWindow();
    }

    BarWindow window;
    window.Make(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX | WS_VISIBLE);
    const HMENU system = ::GetSystemMenu(window.m_hWnd, FALSE);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(window.GetSystemMenu(FALSE)->m_hMenu, system);
    // the program greys Close; the shown menu adds what the style and state rule out
    window.GetSystemMenu(FALSE)->EnableMenuItem(SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);

    std::vector<QStringList> shown;
    const auto choose = [&shown](Qt::Key key) {
        return [&shown, key](QMenu* m) {
            shown.push_back(ShownItems(m));
            QTest::keyClick(m, key);
        };
    };
    InMenus({choose(Qt::Key_X)});
    Press(Qt::Key_Space, Qt::AltModifier);
    ASSERT_TRUE(wq::win::PumpMessagesUntil([&] { return window.sysCommands.size() >= 2; }, 10000));
    EXPECT_EQ(window.sysCommands, std::vector<WPARAM>({SC_KEYMENU, SC_MAXIMIZE}));
    EXPECT_TRUE(wq::mfc::WidgetOf(window)->isMaximized());
    EXPECT_EQ(window.initMenuHandles, std::vector<HMENU>{system});
    ASSERT_EQ(window.popups.size(), 1u);
    EXPECT_EQ(window.popups[0].first, system);
    EXPECT_EQ(HIWORD(window.popups[0].second), TRUE);

    // maximised: only Restore (and what the program left) can be chosen
    window.sysCommands.clear();
    InMenus({choose(Qt::Key_R)});
    Press(Qt::Key_Space, Qt::AltModifier);
    ASSERT_TRUE(wq::win::PumpMessagesUntil([&] { return window.sysCommands.size() >= 2; }, 10000));
    EXPECT_EQ(window.sysCommands, std::vector<WPARAM>({SC_KEYMENU, SC_RESTORE}));
    EXPECT_FALSE(wq::mfc::WidgetOf(window)->isMaximized());
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], QStringList({"-&Restore", "+&Move", "+&Size", "-Mi&nimize", "+Ma&ximize", "-&Close\tAlt+F4"}));
    EXPECT_EQ(shown[1], QStringList({"+&Restore", "-&Move", "-&Size", "-Mi&nimize", "-Ma&ximize", "-&Close\tAlt+F4"}));

    // the program's states are its own: the style's greying was only for showing
    EXPECT_EQ(GetMenuState(system, SC_MAXIMIZE, MF_BYCOMMAND), MF_ENABLED);
    EXPECT_EQ(GetMenuState(system, SC_CLOSE, MF_BYCOMMAND), MF_GRAYED);
    // reverting gives the standard menu back
    EXPECT_EQ(::GetSystemMenu(window.m_hWnd, TRUE), nullptr);
    EXPECT_EQ(GetMenuState(::GetSystemMenu(window.m_hWnd, FALSE), SC_CLOSE, MF_BYCOMMAND), MF_ENABLED);

    // Escape closes it with no command, and the keys go back to where they were
    window.sysCommands.clear();
    InMenus({choose(Qt::Key_Escape)});
    Press(Qt::Key_Space, Qt::AltModifier);
    EXPECT_EQ(window.sysCommands, std::vector<WPARAM>{SC_KEYMENU});
    Press(Qt::Key_B);
    EXPECT_EQ(window.EditText(), CString(u"b"));
    window.DestroyWindow();
}

/** Measuring an owner-drawn item of the system menu lets the program change the menu: the states
 *  it left on its items are still its own afterwards, wherever the items moved. */
TEST(MenuBarKeys, TheSystemMenuKeepsTheProgramsStatesWhenMeasuringChangesIt)
{
    using wq::mfc::test::Press;
    constexpr UINT kColours = 0x0100;
    constexpr UINT kAdded = 0x0110;
    const std::vector<std::pair<std::string, std::function<void(HMENU)>>> changes = {
        {"inserted first", [](HMENU m) { InsertMenuW(m, 0, MF_BYPOSITION | MF_STRING, kAdded, u"&Added"); }},
        {"first removed", [](HMENU m) { RemoveMenu(m, 0, MF_BYPOSITION); }},
    };
    for (const auto& [name, change] : changes) {
        BarWindow window;
        window.Make(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE);
        const HMENU system = ::GetSystemMenu(window.m_hWnd, FALSE);
        EnableMenuItem(system, SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
        AppendMenuW(system, MF_OWNERDRAW, kColours, nullptr);
        bool changed = false;
        window.onMeasure = [&, change = change](MEASUREITEMSTRUCT* mis) {
            mis->itemWidth = 40;
            mis->itemHeight = 16;
            if (!std::exchange(changed, true))
                change(system);
        };
        QStringList shown;
        InMenus({[&](QMenu* m) {
            shown = ShownItems(m);
            QTest::keyClick(m, Qt::Key_Escape);
        }});
        Press(Qt::Key_Space, Qt::AltModifier);
        EXPECT_TRUE(changed) << name;
        // shown as the menu was when it was built: Restore and the boxes the style lacks greyed
        EXPECT_EQ(shown, QStringList({"-&Restore", "+&Move", "-&Size", "-Mi&nimize", "-Ma&ximize", "-&Close\tAlt+F4", "+"}))
            << name;
        // the program's own states, found by command
        EXPECT_EQ(GetMenuState(system, SC_CLOSE, MF_BYCOMMAND), MF_GRAYED) << name;
        for (const UINT command : {SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE})
            EXPECT_EQ(GetMenuState(system, command, MF_BYCOMMAND), MF_ENABLED) << name << " " << command;
        EXPECT_EQ(GetMenuState(system, kColours, MF_BYCOMMAND), MF_OWNERDRAW) << name;
        int separators = 0;
        for (int i = 0; i < GetMenuItemCount(system); ++i)
            separators += (GetMenuState(system, static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR) ? 1 : 0;
        EXPECT_EQ(separators, 1) << name;
        window.DestroyWindow();
    }
}

/** The window hears a menu loop begin, each highlighted item and the end, for its bar, a tracked
 *  menu and its system menu alike. */
TEST(MenuBarKeys, TheWindowHearsTheMenuLoopAndEachHighlightedItem)
{
    using wq::mfc::test::Press;
    BarWindow window;
    window.Make(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE);

    // the bar from the keyboard: its items, then a dropped-down menu's, then the bar's again
    InMenus({[](QMenu* m) {
        QTest::keyClick(m, Qt::Key_Down);
        QTest::keyClick(m, Qt::Key_Escape);
    }});
    Press(Qt::Key_F10);
    Press(Qt::Key_Right);
    Press(Qt::Key_Return);
    Press(Qt::Key_Escape);
    EXPECT_EQ(window.loop, std::vector<std::string>({"enter", "init bar", "bar:0 popup", "bar:1 popup", "popup edit",
                               "edit:962", "edit:963", "bar:1 popup", "none", "exit"}));

    // a command chosen from the bar comes after the loop's end
    window.loop.clear();
    InMenus({[](QMenu* m) { QTest::keyClick(m, Qt::Key_Return); }});
    Press(Qt::Key_F, Qt::AltModifier);
    ASSERT_TRUE(wq::win::PumpMessagesUntil([&] { return !window.commands.empty(); }, 10000));
    EXPECT_EQ(window.loop, std::vector<std::string>({"enter", "init bar", "bar:0 popup", "popup file", "file:960", "none", "exit"}));
    EXPECT_EQ(window.commands, std::vector<UINT>{kBarOpen});

    // a tracked menu
    window.loop.clear();
    InMenus({[](QMenu* m) {
        QTest::keyClick(m, Qt::Key_Down);
        QTest::keyClick(m, Qt::Key_Down);
        QTest::keyClick(m, Qt::Key_Return);
    }});
    EXPECT_EQ(TrackPopupMenu(window.file, TPM_RETURNCMD, 10, 10, 0, window.m_hWnd, nullptr), static_cast<BOOL>(kBarSave));
    EXPECT_EQ(window.loop, std::vector<std::string>({"enter popup", "init file", "popup file", "file:960", "file:961", "none", "exit popup"}));
    EXPECT_EQ(CWnd::GetFocus(), &window.edit); // the keys go where they went before the menu

    // the system menu: its items say so
    window.loop.clear();
    InMenus({[](QMenu* m) { QTest::keyClick(m, Qt::Key_Escape); }});
    Press(Qt::Key_Space, Qt::AltModifier);
    EXPECT_EQ(window.loop, std::vector<std::string>({"enter", "init system", "popup system",
                               "system:" + std::to_string(SC_RESTORE) + " system grey", "none", "exit"}));
    window.DestroyWindow();

    // a window that goes when it hears of the first item of a menu opened from the keyboard
    // takes the menu with it
    for (const bool system : {false, true}) {
        BarWindow going;
        going.Make(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE);
        going.destroyOnHighlight = true;
        if (system) {
            Press(Qt::Key_Space, Qt::AltModifier);
        } else {
            Press(Qt::Key_F10);
            Press(Qt::Key_Return);
        }
        EXPECT_EQ(going.m_hWnd, nullptr) << system;
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_TRUE(going.commands.empty());
    }
}

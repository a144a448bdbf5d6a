/*
 * Tests frame windows with docking panes, command bars, a status bar and MDI tabs by building real
 * windows and reading back where things ended up. Pane windows are made on demand: the pane
 * manager notifies the frame, whose WindowProc creates a window and attaches it to the pane. This
 * happens only while messages are pumped, so the tests pump and call RecalcLayout before they
 * measure. Commands from menus and combo boxes are recorded in the same WindowProc instead of
 * being routed. The frames delete themselves with their windows, so they are allocated with new
 * and ended with DestroyWindow.
 */
#include "platform/mfc/Menu.h"
#include "platform/mfc/QtBridge.h"
#include "platform/toolkit/frame/CXTPDockingPaneLayout.h"
#include "platform/toolkit/frame/CXTPDockingPaneManager.h"
#include "platform/mfc/MDIChildWnd.h"
#include "platform/mfc/View.h"
#include "platform/toolkit/frame/CXTPFrameWnd.h"
#include "platform/toolkit/frame/CXTPMDIFrameWnd.h"
#include "platform/toolkit/frame/CXTPTabClientWnd.h"
#include "platform/toolkit/frame/CXTPStatusBar.h"
#include "platform/mfc/tests/TypeKeys.h"
#include "platform/toolkit/tests/ToolkitTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QMenuBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace {

/** The program's kind of frame: it attaches a window to each pane that shows without one. */
class Frame : public CXTPFrameWnd {
public:
    // Owns the windows, by pane identifier; a pane is only given the pointer, so an entry must
    // stay while its pane shows it.
    std::map<UINT, std::unique_ptr<CWnd>> paneWindows;
    std::vector<UINT> commands;
    // The whole wParam, kept beside the identifier because the high word tells a control's
    // notification code.
    std::vector<WPARAM> commandParams;
    int shows = 0;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == XTPWM_DOCKINGPANE_NOTIFY && wParam == XTP_DPN_SHOWWINDOW) {
            ++shows;
            auto* pane = reinterpret_cast<CXTPDockingPane*>(lParam);
            // The pane already has its window; making another would destroy the one it is attached
            // to. The request is still counted in `shows`.
            if (pane->IsValid())
                return 0;
            // operator[] adds an empty slot for a new identifier, and references into a std::map
            // stay valid when other entries are added.
            auto& wnd = paneWindows[pane->GetID()];
            wnd = std::make_unique<CWnd>();
            // Created empty and without WS_VISIBLE: its place and visibility are to come from the
            // pane, which the tests check.
            wnd->CreateEx(0, u"PaneWindow", u"", WS_CHILD, CRect(0, 0, 0, 0), this, pane->GetID());
            pane->Attach(wnd.get());
            return TRUE;
        }
        // Ends here without the base class, so commands with no handler are still recorded and
        // nothing else acts on them.
        if (message == WM_COMMAND) {
            commands.push_back(LOWORD(wParam));
            commandParams.push_back(wParam);
            return 0;
        }
        return CXTPFrameWnd::WindowProc(message, wParam, lParam);
    }
};

// Converts to the frame's client coordinates, the ones that GetPaneRect and GetViewArea are
// compared in.
CRect WindowRectIn(CWnd& wnd, CWnd& frame)
{
    CRect r;
    wnd.GetWindowRect(&r);
    frame.ScreenToClient(&r);
    return r;
}

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(config.isValid());
        // Layouts are saved under the configuration folder; pointing it at a temporary one keeps
        // the tests away from the user's own files. It has to be set before anything is saved.
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        ASSERT_TRUE(frame.CreateEx(0, u"ToolkitFrame", u"Frame", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1000, 700), nullptr, 0));
        // AFX_IDW_PANE_FIRST is the identifier by which an MFC frame finds the window that fills
        // the area left over by its bars.
        ASSERT_TRUE(view.CreateEx(0, u"View", u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &frame, AFX_IDW_PANE_FIRST));
        ASSERT_TRUE(panes.InstallDockingPanes(&frame));
        side = panes.CreatePane(642, CRect(0, 0, 350, 120), xtpPaneDockLeft);
        // Placed relative to `side`, which therefore has to be created first: "bottom" means below
        // that pane, not along the frame's lower edge.
        spooler = panes.CreatePane(640, CRect(0, 0, 350, 50), xtpPaneDockBottom, side);
        info = panes.CreatePane(633, CRect(0, 0, 250, 80), xtpPaneDockTop);
        for (CXTPDockingPane* p : {side, spooler, info})
            p->SetOptions(xtpPaneNoCloseable | xtpPaneNoHideable | xtpPaneNoFloatable);
        // Equal minimum and maximum sizes fix the pane's height at 80, whatever the size of the
        // frame.
        info->SetMinTrackSize(CSize(500, 80));
        info->SetMaxTrackSize(CSize(500, 80));
        // The windows come when the loop runs: the frame made its panes before their windows.
        EXPECT_FALSE(side->IsValid());
        // The first pump lets the panes ask for their windows, RecalcLayout places them, and the
        // second pump delivers what the placing has posted.
        wq::win::PumpMessages();
        frame.RecalcLayout();
        wq::win::PumpMessages();
    }
    void TearDown() override
    {
        // The handle is null if the window is already gone, and then there is nothing left to
        // destroy.
        if (frame.m_hWnd)
            frame.DestroyWindow(); // a frame deletes itself with its window
        qunsetenv("XDG_CONFIG_HOME");
    }

    QTemporaryDir config;
    // On the heap and never deleted here, because destroying the window deletes the object.
    Frame& frame = *new Frame;
    CWnd view;
    CXTPDockingPaneManager panes;
    CXTPDockingPane* side = nullptr;
    CXTPDockingPane* spooler = nullptr;
    CXTPDockingPane* info = nullptr;
};

TEST_F(FrameTest, PanesDockWhereAskedTheirWindowsFollowThemAndTheViewTakesTheRest)
{
    for (CXTPDockingPane* p : {side, spooler, info})
        ASSERT_TRUE(p->IsValid()) << p->GetID();
    // One request for each pane; a repeated one would raise the count even though no second window
    // is made.
    EXPECT_EQ(frame.shows, 3);
    EXPECT_EQ(side->GetDirection(), xtpPaneDockLeft);
    EXPECT_EQ(spooler->GetDirection(), xtpPaneDockLeft); // split from the side pane, below it
    EXPECT_EQ(info->GetDirection(), xtpPaneDockTop);
    const CRect sideRect = side->GetPaneRect();
    const CRect spoolerRect = spooler->GetPaneRect();
    EXPECT_GE(spoolerRect.top, sideRect.bottom);
    // The two share the column by their sizes (50 of every 170 pixels), at any size of the frame.
    const auto spoolerShare = [&] {
        // A double, so that the division below is not done in integers, where it would give 0.
        const double shown = spooler->GetPaneRect().Height();
        return shown / (shown + side->GetPaneRect().Height());
    };
    // The heights asked for were 120 and 50, so the lower pane's share is 50 / 170, about 0.294.
    // The tolerance accepts 0.264 to 0.324, which leaves room for the splitter and rounding.
    EXPECT_NEAR(spoolerShare(), 50.0 / 170.0, 0.03);
    frame.MoveWindow(0, 0, 1200, 1000);
    wq::win::PumpMessages();
    frame.RecalcLayout();
    wq::win::PumpMessages();
    EXPECT_NEAR(spoolerShare(), 50.0 / 170.0, 0.03);
    EXPECT_EQ(spooler->GetPaneRect().Width(), side->GetPaneRect().Width());
    frame.MoveWindow(0, 0, 1000, 700);
    wq::win::PumpMessages();
    frame.RecalcLayout();
    wq::win::PumpMessages();
    EXPECT_EQ(info->GetPaneRect().Height(), 80);
    // Each attached window must fill exactly the rectangle that its pane reports.
    for (CXTPDockingPane* p : {side, spooler, info})
        EXPECT_EQ(WindowRectIn(*frame.paneWindows[p->GetID()], frame), p->GetPaneRect()) << p->GetID();
    const CRect viewRect = WindowRectIn(view, frame);
    EXPECT_EQ(viewRect, frame.GetViewArea());
    EXPECT_GE(viewRect.left, sideRect.right);
    EXPECT_GE(viewRect.top, info->GetPaneRect().bottom);
    EXPECT_EQ(panes.FindPane(642), side);
    // Asking for an identifier in use returns the existing pane; no second one is made at the new
    // place.
    EXPECT_EQ(panes.CreatePane(642, CRect(0, 0, 1, 1), xtpPaneDockRight), side);
}

TEST_F(FrameTest, ASavedLayoutComesBackAfterThePanesChanged)
{
    CXTPDockingPaneLayout normal(&panes);
    panes.GetLayout(&normal);
    ASSERT_TRUE(normal.Save(u"NormalLayout"));
    EXPECT_TRUE(QFile::exists(QString::fromStdU16String(CXTPDockingPaneLayout::PathOf(u"NormalLayout").str())));
    const CRect before = spooler->GetPaneRect();

    // The pane has xtpPaneNoCloseable, yet the program can still close it: the option does not
    // bind this call. The closed state shows at once, the window's hiding after the pump.
    panes.ClosePane(640);
    EXPECT_TRUE(spooler->IsClosed());
    wq::win::PumpMessages();
    EXPECT_FALSE(frame.paneWindows[640]->IsWindowVisible());

    // A fresh object, so the state restored below can only have come from the file and not from
    // `normal`.
    CXTPDockingPaneLayout loaded(&panes);
    ASSERT_TRUE(loaded.Load(u"NormalLayout"));
    ASSERT_TRUE(panes.SetLayout(&loaded));
    wq::win::PumpMessages();
    EXPECT_FALSE(spooler->IsClosed());
    EXPECT_TRUE(frame.paneWindows[640]->IsWindowVisible());
    EXPECT_EQ(spooler->GetPaneRect(), before);

    // Names that would leave the folder, and damaged files, are refused.
    EXPECT_FALSE(normal.Save(u"../elsewhere"));
    // Comes after the successful Save, since QFile::open creates a file but not a missing folder.
    QFile damaged(QString::fromStdU16String(CXTPDockingPaneLayout::PathOf(u"Damaged").str()));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a layout");
    damaged.close();
    CXTPDockingPaneLayout bad(&panes);
    EXPECT_FALSE(bad.Load(u"Damaged"));
    EXPECT_FALSE(bad.Load(u"Missing"));
    // A layout whose loads failed holds nothing to apply, and the manager refuses it.
    EXPECT_FALSE(panes.SetLayout(&bad));
}

TEST_F(FrameTest, CommandBarsSendCommandsToTheFrameAndTheStatusBarShowsItsPanes)
{
    ASSERT_TRUE(frame.InitCommandBars());
    CMenu menu;
    menu.CreateMenu();
    CMenu file;
    file.CreatePopupMenu();
    file.AppendMenu(MF_STRING, 57601, u"&Open...");
    file.AppendMenu(MF_SEPARATOR, 0, nullptr);
    file.AppendMenu(MF_STRING, 57607, u"&Print");
    file.AppendMenu(MF_STRING, 57665, u"E&xit");
    // Detach hands the popup to the menu that now contains it; otherwise the destructor of `file`
    // would destroy it as well.
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(file.Detach()), u"&File");
    CXTPCommandBars* bars = frame.GetCommandBars();
    ASSERT_NE(bars->SetMenu(u"Menu Bar", menu.m_hMenu), nullptr);
    const UINT hidden[] = {57607};
    bars->HideCommands(hidden, 1);
    CXTPControl* open = bars->GetMenuBar()->GetControls()->FindControl(57601);
    ASSERT_NE(open, nullptr);
    // Hiding does not remove the control: it is still found by its identifier and only reports
    // itself invisible.
    EXPECT_FALSE(bars->GetMenuBar()->GetControls()->FindControl(57607)->IsVisible());
    // Choosing the entry from its menu: a click on the bar drops the menu down.
    frame.m_bAutoMenuEnable = FALSE; // the test frame takes its commands in its window procedure
    wq::win::PumpMessages();         // the bar shows the hidden command's going
    auto* menuBar = wq::mfc::WidgetOf(frame.m_hWnd)->findChild<QMenuBar*>();
    ASSERT_NE(menuBar, nullptr);
    QAction* fileMenu = menuBar->actions().value(0);
    ASSERT_NE(fileMenu, nullptr);
    QStringList shown;
    // Set up before the click, because the handler has to be in place when the menu drops down.
    wq::mfc::test::InMenus({[&shown](QMenu* m) {
        for (const QAction* a : m->actions())
            shown << (a->isSeparator() ? QString("-") : a->text());
        // Down selects the first entry and Return runs it, hence command 57601 below.
        QTest::keyClick(m, Qt::Key_Down);
        QTest::keyClick(m, Qt::Key_Return);
    }});
    QTest::mouseClick(menuBar, Qt::LeftButton, Qt::NoModifier, menuBar->actionGeometry(fileMenu).center());
    // Waits for the recorded command rather than for a fixed time, and gives up after 10000 ms.
    ASSERT_TRUE(wq::win::PumpMessagesUntil([&] { return !frame.commands.empty(); }, 10000));
    EXPECT_EQ(frame.commands, std::vector<UINT>{57601});
    EXPECT_EQ(shown, QStringList({"&Open...", "-", "E&xit"})); // without the hidden command

    CXTPToolBar* themes = bars->Add(u"THEME Bar", xtpBarTop);
    // Add returns the general control type; the cast is valid because the object passed in is a
    // combo box.
    auto* combo = static_cast<CXTPControlComboBox*>(themes->Add(new CXTPControlComboBox(32772)));
    combo->SetWidth(200);
    combo->SetDropDownWidth(300);
    for (const char16_t* name : {u"ProLCD WinFlag.msstyles", u"Gorilla.msstyles", u"zune.msstyles", u"Vista.cjstyles"})
        combo->AddString(name);
    auto* box = wq::mfc::WidgetOf(frame.m_hWnd)->findChild<QComboBox*>();
    ASSERT_NE(box, nullptr);
    box->setFocus();
    // Nothing is selected yet, so one Down moves to index 0.
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(combo->GetCurSel(), 0);
    // The menu command was the first; the selection must add exactly one more.
    ASSERT_EQ(frame.commands.size(), 2u);
    EXPECT_EQ(frame.commandParams.back(), MAKEWPARAM(32772, CBN_SELCHANGE));

    CXTPStatusBar status;
    ASSERT_TRUE(status.Create(&frame));
    const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
    ASSERT_TRUE(status.SetIndicators(indicators, 4));
    // Indexes count from 0 in the order of the array: separator 0, caps 1, num 2, scroll 3.
    EXPECT_EQ(status.CommandToIndex(ID_INDICATOR_NUM), 2);
    EXPECT_TRUE(status.SetPaneText(0, u"Ready"));
    EXPECT_EQ(status.GetPaneText(0), CString(u"Ready"));
    // There are four panes, so index 9 is refused and reported by the return value.
    EXPECT_FALSE(status.SetPaneText(9, u"x"));
    frame.RecalcLayout();
    // The view shrinks to leave room for the bars.
    const CRect area = frame.GetViewArea();
    CRect client;
    frame.GetClientRect(&client);
    EXPECT_LT(area.bottom, client.bottom);
    EXPECT_EQ(WindowRectIn(view, frame), area);
}

/** The menu bar is the frame's own: reached from the keyboard as any window's bar is, its menus
 *  brought up to date by the frame as they drop down. */
TEST_F(FrameTest, TheMenuBarIsReachedFromTheKeyboard)
{
    using wq::mfc::test::Press;
    ASSERT_TRUE(frame.InitCommandBars());
    frame.m_bAutoMenuEnable = FALSE; // the test frame takes its commands in its window procedure
    CMenu menu;
    menu.CreateMenu();
    // Bare handles that pass to `menu` when they are appended, so DestroyMenu below destroys them
    // too.
    const HMENU file = ::CreatePopupMenu();
    ::AppendMenuW(file, MF_STRING, 57601, u"&Open...");
    ::AppendMenuW(file, MF_STRING, 57665, u"E&xit");
    const HMENU viewMenu = ::CreatePopupMenu();
    ::AppendMenuW(viewMenu, MF_STRING, 59392, u"&Toolbar");
    ::AppendMenuW(viewMenu, MF_STRING, 59393, u"&Status Bar");
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(file), u"&File");
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(viewMenu), u"&View");
    CXTPCommandBars* bars = frame.GetCommandBars();
    ASSERT_NE(bars->SetMenu(u"Menu Bar", menu.m_hMenu), nullptr);
    menu.DestroyMenu(); // the bar keeps what it needs
    // Gives the focus a known place, which the last check expects it to return to.
    view.SetFocus();
    wq::win::PumpMessages();

    // F10, Right to View, Down drops its menu with the first entry selected, Enter runs it
    wq::mfc::test::InMenus({[](QMenu* m) { QTest::keyClick(m, Qt::Key_Return); }});
    Press(Qt::Key_F10);
    Press(Qt::Key_Right);
    Press(Qt::Key_Down);
    ASSERT_TRUE(wq::win::PumpMessagesUntil([&] { return !frame.commands.empty(); }, 10000));
    // 59392 is the first entry of View, so Right did move from File before the menu dropped.
    EXPECT_EQ(frame.commands, std::vector<UINT>{59392});

    // a mnemonic with Alt opens its menu; a program's change to an entry shows when it drops
    bars->GetMenuBar()->GetControls()->FindControl(57601)->SetEnabled(FALSE);
    QStringList shown;
    wq::mfc::test::InMenus({[&shown](QMenu* m) {
        for (const QAction* a : m->actions())
            shown << (a->isEnabled() ? "+" : "-") + a->text();
        // X is the mnemonic of "E&xit", so the entry runs without being selected first.
        QTest::keyClick(m, Qt::Key_X);
    }});
    Press(Qt::Key_F, Qt::AltModifier);
    // The command from the View menu is still in the list, so the wait is for a second one.
    ASSERT_TRUE(wq::win::PumpMessagesUntil([&] { return frame.commands.size() >= 2; }, 10000));
    EXPECT_EQ(shown, QStringList({"-&Open...", "+E&xit"}));
    EXPECT_EQ(frame.commands, std::vector<UINT>({59392, 57665}));
    // Escape leaves the bar: keys reach the view again
    Press(Qt::Key_F10);
    Press(Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), wq::mfc::WidgetOf(view.m_hWnd));
}

// The tab strip is a member, so it lives exactly as long as the frame it is attached to.
class TabbedFrame : public CXTPMDIFrameWnd {
public:
    CXTPTabClientWnd tabs;
};

// Returns null when the window cannot be made. A child made here belongs to its window and is
// deleted with it, so callers must not delete it.
CMDIChildWnd* OpenChild(TabbedFrame& frame, const char16_t* title)
{
    auto* child = new CMDIChildWnd;
    if (!child->Create(nullptr, title, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, &frame))
        return nullptr;
    return child;
}

TEST(MdiFrameTest, TheTabClientShowsTheChildrenAndActivatesThemOnClick)
{
    auto& frame = *new TabbedFrame;
    ASSERT_TRUE(frame.Create(nullptr, u"Inspector", WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE | WS_VISIBLE, CRect(0, 0, 900, 600)));
    ASSERT_TRUE(frame.InitCommandBars());
    ASSERT_TRUE(frame.tabs.Attach(&frame));
    // A strip already attached refuses a second Attach.
    EXPECT_FALSE(frame.tabs.Attach(&frame));
    frame.RecalcLayout();
    // without children the strip takes no room
    EXPECT_EQ(frame.tabs.GetItemCount(), 0);
    EXPECT_EQ(frame.tabs.GetStripHeight(), 0);
    // The client's place without a strip, the reference for the checks while tabs show and after
    // the last one has gone.
    const CRect bare = WindowRectIn(*CWnd::FromHandle(frame.m_hWndMDIClient), frame);

    CMDIChildWnd* a = OpenChild(frame, u"a.ava");
    CMDIChildWnd* b = OpenChild(frame, u"b.ava");
    ASSERT_TRUE(a && b);
    ASSERT_EQ(frame.tabs.GetItemCount(), 2);
    EXPECT_EQ(frame.tabs.GetItemCaption(0), CString(u"a.ava"));
    EXPECT_EQ(frame.tabs.GetItemCaption(1), CString(u"b.ava"));
    // The child opened last is the active one, so the second tab is selected.
    EXPECT_EQ(frame.tabs.GetCurSel(), 1);
    // the strip lies over the client, which starts under it
    const int strip = frame.tabs.GetStripHeight();
    EXPECT_GT(strip, 0);
    wq::win::PumpMessages();
    const CRect client = WindowRectIn(*CWnd::FromHandle(frame.m_hWndMDIClient), frame);
    EXPECT_EQ(client.top, bare.top + strip);
    // The strip occupies exactly the band the client gave up: with a strip of 24, the client's top
    // moves down by 24 and the strip fills those 24 rows at full width.
    EXPECT_EQ(WindowRectIn(frame.tabs, frame), CRect(bare.left, bare.top, bare.right, bare.top + strip));

    // a click on the first tab activates its child; a child activated otherwise moves the tab
    auto* bar = wq::mfc::WidgetOf(frame.tabs.m_hWnd)->findChild<QTabBar*>();
    ASSERT_NE(bar, nullptr);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    EXPECT_EQ(frame.MDIGetActive(), a);
    EXPECT_EQ(frame.tabs.GetCurSel(), 0);
    // The activation comes from the frame this time, which checks the other direction: the tab has
    // to follow the child. With two children, the next after `a` is `b`.
    frame.MDINext();
    EXPECT_EQ(frame.tabs.GetCurSel(), 1);
    EXPECT_EQ(frame.GetWindowTextLength() > 0, true);

    // a closed child takes its tab along; the last one takes the strip
    b->SendMessage(WM_CLOSE);
    EXPECT_EQ(frame.tabs.GetItemCount(), 1);
    EXPECT_EQ(frame.MDIGetActive(), a);
    a->MDIDestroy();
    EXPECT_EQ(frame.tabs.GetStripHeight(), 0);
    // The client gets back the whole band, to the same rectangle as before the first child.
    EXPECT_EQ(WindowRectIn(*CWnd::FromHandle(frame.m_hWndMDIClient), frame), bare);
    frame.DestroyWindow();
}

} // namespace

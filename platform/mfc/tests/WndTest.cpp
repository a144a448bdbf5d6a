/*
 * Drives windows and controls from both sides, with Qt events and with window calls, and checks
 * that the other side sees the matching message, state or pixels. The WndTest fixture builds a
 * Recorder with four child controls; its message map turns what arrives into entries in vectors
 * and counters, which the tests compare after pumping messages or grabbing a picture. Tests
 * outside the fixture build their own windows and destroy the top one at the end. Colours painted
 * by the handlers serve as signals: a test reads one pixel to learn who drew and in which state.
 */
#include "platform/mfc/Controls.h"
#include "platform/mfc/Gdi.h"
#include "platform/mfc/tests/SolidImages.h"
#include "platform/mfc/QtBridge.h"
#include "platform/mfc/Wnd.h"
#include "platform/mfc/tests/GuiTestApp.h"
#include "platform/win/MessagePump.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <QAbstractItemView>
#include <QComboBox>
#include <QIcon>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <vector>

namespace {

constexpr UINT kEditId = 101;
constexpr UINT kComboId = 102;
constexpr UINT kButtonId = 103;
constexpr UINT kOwnerDrawId = 104;
// Zero until SetUp registers the message: its number is given out at run time, so it can't be a
// constant like the ids above.
UINT g_custom = 0;

/** A top-level window with controls that records what reaches it. */
class Recorder : public CWnd {
    DECLARE_MESSAGE_MAP()

public:
    // One message as the handlers saw it. The handlers get their arguments unpacked and pack them
    // again here, so a test reads x and y with GET_X_LPARAM and GET_Y_LPARAM; a key's lParam is
    // stored as 0.
    struct Seen {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<Seen> seen;
    std::vector<UINT> commands;
    int paints = 0;
    int drawItems = 0;
    std::vector<UINT_PTR> timers;

    void OnPaint()
    {
        CPaintDC dc(this);
        ++paints;
        // Covers the point (5, 5) that the paint test samples.
        dc.FillSolidRect(0, 0, 10, 10, RGB(10, 20, 30));
    }
    void OnLButtonDown(UINT flags, CPoint p) { seen.push_back({WM_LBUTTONDOWN, flags, MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y))}); }
    // Default() hands the key on to the standard handling after it has been recorded.
    void OnKeyDown(UINT ch, UINT, UINT) { seen.push_back({WM_KEYDOWN, ch, 0}); Default(); }
    void OnSize(UINT, int cx, int cy) { seen.push_back({WM_SIZE, 0, MAKELPARAM(static_cast<WORD>(cx), static_cast<WORD>(cy))}); }
    // A window timer repeats until it is killed; killing it at its first tick keeps later ticks
    // out of the list.
    void OnTimer(UINT_PTR id) { timers.push_back(id); KillTimer(id); }
    // Draws the owner-drawn button for it. The colour tells the state: blue at rest, green while
    // pressed.
    void OnDrawItem(int id, LPDRAWITEMSTRUCT dis)
    {
        ++drawItems;
        CDC* dc = CDC::FromHandle(dis->hDC);
        dc->FillSolidRect(&dis->rcItem, (dis->itemState & ODS_SELECTED) ? RGB(0, 255, 0) : RGB(0, 0, 255));
    }
    afx_msg void OnEditChange() { commands.push_back(EN_CHANGE); }
    afx_msg void OnComboChange() { commands.push_back(CBN_SELCHANGE); }
    afx_msg void OnButton() { commands.push_back(BN_CLICKED); }
    // Records the id instead of the code, so a click on this button can be told from one on the
    // plain button, which records BN_CLICKED.
    afx_msg void OnOwnerDrawn() { commands.push_back(kOwnerDrawId); }
    // The 42 travels back as the result of SendMessage, which shows that the answer comes from
    // this handler.
    afx_msg LRESULT OnCustom(WPARAM w, LPARAM l) { seen.push_back({g_custom, w, l}); return 42; }
};

BEGIN_MESSAGE_MAP(Recorder, CWnd)
    ON_WM_LBUTTONDOWN()
    ON_WM_KEYDOWN()
    ON_WM_SIZE()
    ON_WM_TIMER()
    ON_WM_DRAWITEM()
    ON_WM_PAINT()
    ON_EN_CHANGE(kEditId, &Recorder::OnEditChange)
    ON_CBN_SELCHANGE(kComboId, &Recorder::OnComboChange)
    ON_BN_CLICKED(kButtonId, &Recorder::OnButton)
    ON_BN_CLICKED(kOwnerDrawId, &Recorder::OnOwnerDrawn)
    ON_REGISTERED_MESSAGE(g_custom, &Recorder::OnCustom)
END_MESSAGE_MAP()

/** An edit that consumes its own EN_CHANGE, as reflection allows. */
class ReflectingEdit : public CEdit {
    DECLARE_MESSAGE_MAP()

public:
    int changes = 0;
    afx_msg void OnChange() { ++changes; }
};

// A reflected handler of this kind returns nothing and so ends the notification here; the parent's
// map is not asked.
BEGIN_MESSAGE_MAP(ReflectingEdit, CEdit)
    ON_CONTROL_REFLECT(EN_CHANGE, &ReflectingEdit::OnChange)
END_MESSAGE_MAP()

class WndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The same string gives the same number each time, so running this before each test does
        // not change the message. It comes before the window is made so that the number is known
        // when messages start to arrive.
        g_custom = RegisterWindowMessageW(u"WQ_TEST_CUSTOM");
        // The parent comes first because the controls below are created on it.
        ASSERT_TRUE(wnd.CreateEx(0, u"TestWindow", u"Recorder", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
        ASSERT_TRUE(edit.Create(WS_VISIBLE | WS_TABSTOP, CRect(10, 10, 110, 30), &wnd, kEditId));
        // The box is 100 wide (10 to 110), the figure the drop-down width test starts from.
        // Sorting is on, so items land by name and not in the order they are added.
        ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST | CBS_SORT, CRect(10, 40, 110, 200), &wnd, kComboId));
        ASSERT_TRUE(button.Create(u"Push", WS_VISIBLE | BS_PUSHBUTTON, CRect(120, 10, 200, 30), &wnd, kButtonId));
        ASSERT_TRUE(ownerDrawn.Create(u"", WS_VISIBLE | BS_OWNERDRAW, CRect(120, 40, 200, 60), &wnd, kOwnerDrawId));
        // Lets what the creation queued be handled before the test body starts.
        wq::win::PumpMessages();
    }

    // Declared before the controls and therefore destroyed after them, since members go in reverse
    // order.
    Recorder wnd;
    CEdit edit;
    CComboBox combo;
    CButton button;
    CButton ownerDrawn;
};

TEST_F(WndTest, QtEventsArriveAsWindowMessagesWithClientCoordinates)
{
    QWidget* w = wq::mfc::WidgetOf(wnd);
    ASSERT_NE(w, nullptr);
    // The point lies to the right of the controls, which end at x = 200, so the click lands on the
    // window itself.
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(250, 150));
    w->resize(320, 210);
    wq::win::PumpMessages();
    bool click = false, size = false;
    // Searched, not indexed: the creation may have recorded sizes of its own, and the one wanted
    // is the one with a width of 320.
    for (const auto& s : wnd.seen) {
        if (s.message == WM_LBUTTONDOWN) {
            click = true;
            EXPECT_EQ(GET_X_LPARAM(s.lParam), 250);
            EXPECT_EQ(GET_Y_LPARAM(s.lParam), 150);
            EXPECT_EQ(s.wParam & MK_LBUTTON, MK_LBUTTON);
        }
        if (s.message == WM_SIZE && GET_X_LPARAM(s.lParam) == 320)
            size = GET_Y_LPARAM(s.lParam) == 210;
    }
    EXPECT_TRUE(click);
    EXPECT_TRUE(size);
    CRect client;
    wnd.GetClientRect(&client);
    EXPECT_EQ(client, CRect(0, 0, 320, 210));
    // A sent message is handled within the call, so the handler's result is at hand without
    // pumping.
    EXPECT_EQ(wnd.SendMessage(g_custom, 7, 8), 42);
}

TEST_F(WndTest, PaintHandlerDrawsThroughPaintDc)
{
    const QImage img = wq::mfc::GrabWindow(wnd);
    // More than zero and not exactly one, as the window may have been painted before the grab.
    EXPECT_GT(wnd.paints, 0);
    EXPECT_EQ(img.pixelColor(5, 5), QColor(10, 20, 30));
}

TEST_F(WndTest, ControlsNotifyTheirParentWithCodes)
{
    // Two keys, hence the two EN_CHANGE entries expected below.
    QTest::keyClicks(wq::mfc::WidgetOf(edit), "ab");
    combo.AddString(u"beta");
    combo.AddString(u"Alpha");
    EXPECT_EQ(combo.GetCount(), 2);
    CString first;
    combo.GetLBText(0, first);
    EXPECT_EQ(first, u"Alpha"); // sorted
    combo.SetCurSel(1); // set by the program: no notification, as on the original
    // Raises the signal Qt sends when the user picks an item, which is what has to become
    // CBN_SELCHANGE.
    QMetaObject::invokeMethod(wq::mfc::WidgetOf(combo), "activated", Q_ARG(int, 0));
    button.Click();
    // Compared as a whole and in order, so an extra code from AddString or SetCurSel would show up
    // as well.
    const std::vector<UINT> want{EN_CHANGE, EN_CHANGE, CBN_SELCHANGE, BN_CLICKED};
    EXPECT_EQ(wnd.commands, want);
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, u"ab");
    // Case does not count in the search. It starts behind the index given: -1 begins at item 0,
    // while 1 is the last item here, so the next search passes Alpha at 0 before it gets to beta
    // at 1.
    EXPECT_EQ(combo.FindStringExact(-1, u"BETA"), 1);
    EXPECT_EQ(combo.FindStringExact(1, u"beta"), 1); // wraps round
    EXPECT_EQ(combo.FindStringExact(-1, u"gamma"), CB_ERR);
}

TEST_F(WndTest, TheDropDownListIsWidenedToTheWidthSetButNeverNarrowerThanTheBox)
{
    combo.AddString(u"a rather long interface name");
    EXPECT_EQ(combo.GetDroppedWidth(), 100) << "the box's own width";
    // The result is the width now in force, not the one asked for: 60 is below the box's 100, so
    // 100 comes back.
    EXPECT_EQ(combo.SetDroppedWidth(60), 100);
    EXPECT_EQ(combo.GetDroppedWidth(), 100);
    EXPECT_EQ(combo.SetDroppedWidth(250), 250);
    EXPECT_EQ(combo.GetDroppedWidth(), 250);
    // A negative width is refused with CB_ERR and is not raised to the minimum as 60 was.
    EXPECT_EQ(combo.SendMessage(CB_SETDROPPEDWIDTH, static_cast<WPARAM>(-5)), CB_ERR);
    EXPECT_EQ(combo.GetDroppedWidth(), 250) << "a refused width changes nothing";
    combo.ShowDropDown(TRUE);
    auto* box = qobject_cast<QComboBox*>(wq::mfc::WidgetOf(combo));
    ASSERT_NE(box, nullptr);
    // The view sits inside a separate pop-up window, and that window's width is what the user
    // sees. It may be wider than asked, but not narrower.
    EXPECT_GE(box->view()->window()->width(), 250) << "the list that drops down";
    combo.ShowDropDown(FALSE);
}

TEST_F(WndTest, ReflectedNotificationIsConsumedByTheControl)
{
    ReflectingEdit own;
    ASSERT_TRUE(own.Create(WS_VISIBLE, CRect(10, 70, 100, 90), &wnd, 150));
    // The change is reported during the call, so the count can be read straight after it.
    own.SetWindowText(u"x");
    EXPECT_EQ(own.changes, 1);
    EXPECT_TRUE(wnd.commands.empty());
}

TEST_F(WndTest, OwnerDrawButtonIsDrawnByParentAndClicks)
{
    QImage img = wq::mfc::GrabWindow(wnd);
    EXPECT_GT(wnd.drawItems, 0);
    // The middle of the button's rectangle (120 to 200, 40 to 60) in the parent's coordinates;
    // blue is the colour OnDrawItem uses at rest.
    EXPECT_EQ(img.pixelColor(150, 50), QColor(0, 0, 255));
    // Here the point is in the button's own coordinates.
    QTest::mouseClick(wq::mfc::WidgetOf(ownerDrawn), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(wnd.commands, std::vector<UINT>{kOwnerDrawId});
}

namespace {

/** A button class that draws itself: it makes its button owner-drawn once it has the window, as
 *  such classes do whatever style their button was made with. */
class SelfDrawnButton : public CButton {
public:
    int drawn = 0;
    // Reached both when the button is created and when it takes over an existing window, so one
    // override covers the three ways the test makes it.
    void PreSubclassWindow() override
    {
        // The button type is one value held in the low bits, not a set of flags, so the old type
        // is cleared as the new one is set.
        ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
        CButton::PreSubclassWindow();
    }
    // Called when the parent leaves WM_DRAWITEM unhandled, as ClickParent does. Red means at rest
    // and green pressed.
    void DrawItem(LPDRAWITEMSTRUCT dis) override
    {
        ++drawn;
        CDC::FromHandle(dis->hDC)->FillSolidRect(&dis->rcItem, (dis->itemState & ODS_SELECTED) ? RGB(0, 255, 0) : RGB(200, 0, 0));
    }
};

/** A parent that leaves drawing to its children's classes and keeps their clicks. */
class ClickParent : public CWnd {
public:
    std::vector<UINT> clicked;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // The high word carries the notification code and the low word the control's id. The
        // message still goes on to the base class, so listening here takes nothing away from the
        // usual handling.
        if (HIWORD(wParam) == BN_CLICKED)
            clicked.push_back(LOWORD(wParam));
        return CWnd::OnCommand(wParam, lParam);
    }
};

} // namespace

TEST(SelfDrawnButtons, AClassThatMakesItsButtonOwnerDrawnDrawsItWhateverStyleItWasMadeWith)
{
    ClickParent parent;
    ASSERT_TRUE(parent.CreateEx(0, u"TestWindow", u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
    // Each maker gives its button the same place and the id 301, so one set of checks fits them.
    const std::vector<std::pair<const char*, std::function<bool(SelfDrawnButton&)>>> makers = {
        {"push button", [&](SelfDrawnButton& b) { return b.Create(u"Go", WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 90, 40), &parent, 301) != FALSE; }},
        {"check box", [&](SelfDrawnButton& b) { return b.Create(u"Go", WS_VISIBLE | BS_AUTOCHECKBOX, CRect(10, 10, 90, 40), &parent, 301) != FALSE; }},
        {"subclassed", [&](SelfDrawnButton& b) {
             CButton made;
             // `made` ends with this lambda while the window is used on through `b`, so the window
             // must outlive the object that created it.
             return made.Create(u"Go", WS_VISIBLE | BS_DEFPUSHBUTTON, CRect(10, 10, 90, 40), &parent, 301) && b.SubclassWindow(made.m_hWnd);
         }},
    };
    for (const auto& [name, make] : makers) {
        SelfDrawnButton button;
        ASSERT_TRUE(make(button)) << name;
        wq::win::PumpMessages();
        // Shows that the type was replaced whatever the maker asked for: the bits under the mask
        // must equal BS_OWNERDRAW exactly.
        EXPECT_EQ(button.GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW)) << name;
        QWidget* w = wq::mfc::WidgetOf(button);
        EXPECT_EQ(wq::mfc::GrabWindow(button.m_hWnd).pixelColor(5, 5), QColor(200, 0, 0)) << name;
        EXPECT_GT(button.drawn, 0) << name;
        // pressed, the class draws its pressed look; released over it, the parent hears the click
        QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        // Grabbed between press and release, the time during which the selected state is set.
        EXPECT_EQ(wq::mfc::GrabWindow(button.m_hWnd).pixelColor(5, 5), QColor(0, 255, 0)) << name;
        QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        EXPECT_EQ(parent.clicked, std::vector<UINT>{301}) << name;
        // The next round expects a list with a single 301 again.
        parent.clicked.clear();
        // Clears the place and the id for the next maker's button.
        button.DestroyWindow();
    }
    parent.DestroyWindow();
}

TEST_F(WndTest, TimersReachOnTimerAndDestroyedWindowsAreRefused)
{
    wnd.SetTimer(7, 15);
    // Waits for the tick itself, with 2000 ms as the upper bound, so a slow machine does not fail
    // a timer of 15 ms.
    EXPECT_TRUE(wq::win::PumpMessagesUntil([&] { return !wnd.timers.empty(); }, 2000));
    EXPECT_EQ(wnd.timers.front(), 7u);

    // Kept aside because the object's own m_hWnd is null once the window is gone, and the dead
    // handle is needed for the checks below.
    const HWND child = edit.m_hWnd;
    EXPECT_EQ(CWnd::FromHandle(child), &edit);
    EXPECT_EQ(wnd.GetDlgItem(kEditId), &edit);
    const HWND top = wnd.m_hWnd;
    EXPECT_TRUE(wnd.DestroyWindow());
    EXPECT_FALSE(IsWindow(top));
    EXPECT_FALSE(IsWindow(child)); // children go with their parent
    EXPECT_EQ(edit.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandle(child), nullptr);
    // A call on the dead handle reports failure.
    EXPECT_FALSE(SetWindowTextW(child, u"x"));
}

TEST_F(WndTest, LayeredWindowTakesItsAlpha)
{
    CWnd layered;
    ASSERT_TRUE(layered.CreateEx(WS_EX_LAYERED | WS_EX_TOOLWINDOW, u"Layer", u"", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
    EXPECT_TRUE(layered.SetLayeredWindowAttributes(RGB(255, 0, 255), 128, LWA_ALPHA | LWA_COLORKEY));
    COLORREF key = 0;
    BYTE alpha = 0;
    DWORD flags = 0;
    EXPECT_TRUE(GetLayeredWindowAttributes(layered, &key, &alpha, &flags));
    EXPECT_EQ(alpha, 128);
    // Alpha runs from 0 to 255 and Qt's opacity from 0 to 1, so 128 becomes about 0.502; the
    // tolerance allows for rounding on the way.
    EXPECT_NEAR(wq::mfc::WidgetOf(layered)->windowOpacity(), 128 / 255.0, 0.01);
    // The fixture's window was created with no extended style.
    EXPECT_FALSE(wnd.SetLayeredWindowAttributes(0, 10, LWA_ALPHA)); // not layered
}

TEST_F(WndTest, AWindowsIconsShowInItsFrameAndEachSizeAnswersThePreviousOne)
{
    CImageList pictures;
    // Picture 0 is red and picture 1 blue, so a pixel tells which icon is shown.
    wq::mfc::test::FillSolid(pictures, {RGB(200, 0, 0), RGB(0, 0, 200)});
    const HICON small = pictures.ExtractIcon(0);
    const HICON big = pictures.ExtractIcon(1);
    ASSERT_NE(small, nullptr);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(wnd.GetIcon(FALSE), nullptr);
    EXPECT_TRUE(wq::mfc::WidgetOf(wnd)->windowIcon().isNull());

    // Setting an icon answers with the one it replaces in that size, and null when there was none.
    EXPECT_EQ(wnd.SetIcon(small, FALSE), nullptr);
    EXPECT_EQ(wnd.GetIcon(FALSE), small);
    EXPECT_EQ(wnd.GetIcon(TRUE), nullptr) << "each size is its own";
    const QIcon shown = wq::mfc::WidgetOf(wnd)->windowIcon();
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.pixmap(16, 16).toImage().pixelColor(8, 8), QColor(200, 0, 0));

    EXPECT_EQ(wnd.SetIcon(big, TRUE), nullptr);
    // From here both sizes hold the red icon, the big one no longer the blue.
    EXPECT_EQ(wnd.SetIcon(small, TRUE), big) << "the previous big icon";
    EXPECT_EQ(wnd.SendMessage(WM_GETICON, ICON_SMALL2), reinterpret_cast<LRESULT>(small));
    // Setting null removes the icon and still answers with the one that was there.
    EXPECT_EQ(wnd.SetIcon(nullptr, FALSE), small);

    // A child keeps its icons (it has no frame to show them in).
    EXPECT_EQ(edit.SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(big)), 0);
    EXPECT_EQ(edit.SendMessage(WM_GETICON, ICON_SMALL), reinterpret_cast<LRESULT>(big));
    // The icons were extracted for this test, which has to destroy them itself.
    DestroyIcon(small);
    DestroyIcon(big);
}

// Paints its left half in magenta, the key colour of the tests.
class KeyedWindow : public CWnd {
    DECLARE_MESSAGE_MAP()
public:
    void OnPaint()
    {
        CPaintDC dc(this);
        dc.FillSolidRect(0, 0, 25, 50, RGB(255, 0, 255));
        // The right half gets a second colour, which the test later uses as the key in its turn.
        dc.FillSolidRect(25, 0, 25, 50, RGB(0, 90, 0));
    }
};
BEGIN_MESSAGE_MAP(KeyedWindow, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()


TEST_F(WndTest, ColourKeyCutsItsPixelsOutOfTheWindowShape)
{
    KeyedWindow layered;
    ASSERT_TRUE(layered.CreateEx(WS_EX_LAYERED, u"Keyed", u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 50, 50), nullptr, 0));
    QWidget* w = wq::mfc::WidgetOf(layered);
    EXPECT_TRUE(layered.SetLayeredWindowAttributes(RGB(255, 0, 255), 255, LWA_COLORKEY));
    // Queued events are run before the mask is read.
    QCoreApplication::processEvents();
    EXPECT_FALSE(w->mask().contains(QPoint(10, 10)));
    EXPECT_TRUE(w->mask().contains(QPoint(40, 10)));
    // The first column of the green half in its bottom row: the cut has to end exactly at x = 25
    // and reach no further.
    EXPECT_TRUE(w->mask().contains(QPoint(25, 49)));

    // another key: the other half goes
    EXPECT_TRUE(layered.SetLayeredWindowAttributes(RGB(0, 90, 0), 255, LWA_COLORKEY));
    QCoreApplication::processEvents();
    EXPECT_TRUE(w->mask().contains(QPoint(10, 10)));
    EXPECT_FALSE(w->mask().contains(QPoint(40, 10)));

    // no key: the whole window
    EXPECT_TRUE(layered.SetLayeredWindowAttributes(0, 200, LWA_ALPHA));
    // An empty mask is how Qt says that a widget is not cut at all. No events are run in between,
    // so the mask has to be gone when the call returns.
    EXPECT_TRUE(w->mask().isEmpty());
}

} // namespace

TEST(EditScrollTest, ScrollCaretBringsTheCaretIntoView)
{
    CWnd top;
    ASSERT_TRUE(top.CreateEx(0, u"TestWindow", u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
    CEdit notes;
    ASSERT_TRUE(notes.Create(WS_VISIBLE | ES_MULTILINE | WS_VSCROLL, CRect(0, 0, 150, 50), &top, 1));
    CString text;
    // Forty lines are far more than fit in a height of 50, so there is something to scroll.
    for (int i = 0; i < 40; ++i)
        text += u"line\r\n";
    notes.SetWindowText(text); // the caret stays at the start
    auto* view = qobject_cast<QPlainTextEdit*>(wq::mfc::WidgetOf(notes));
    ASSERT_NE(view, nullptr);
    wq::win::PumpMessages();
    // Moving the bar moves the view and leaves the caret where it is, now out of sight.
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    // Without this the last check could pass on a view that had not scrolled at all.
    ASSERT_GT(view->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(notes.SendMessage(EM_SCROLLCARET));
    EXPECT_EQ(view->verticalScrollBar()->value(), 0);
    top.DestroyWindow();
}

/** Counts the WM_SHOWWINDOW messages it hears: +1 for shown, -1 for hidden, in order. */
class ShowListener : public CWnd {
public:
    std::vector<int> heard;
    // Looks at messages before the message map does and passes them on, so the window behaves as
    // it would without the listener.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SHOWWINDOW)
            heard.push_back(wParam ? 1 : -1);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST(ShowWindowMessages, AWindowHearsItsOwnShowingAndHidingOnlyNotItsParentsNorItsMinimising)
{
    ShowListener top, child;
    ASSERT_TRUE(top.CreateEx(0, u"TestWindow", u"", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100), nullptr, 0));
    // The child asks to be visible while its parent is still hidden, so its first showing has to
    // wait for the parent's.
    ASSERT_TRUE(child.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), &top, 7));
    top.ShowWindow(SW_SHOW);
    wq::win::PumpMessages();
    EXPECT_EQ(top.heard, std::vector<int>{1});
    EXPECT_EQ(child.heard, std::vector<int>{1}); // first shown with its parent
    // The parent hidden and shown again, minimised and restored: the child stays shown itself.
    top.ShowWindow(SW_HIDE);
    top.ShowWindow(SW_SHOW);
    top.ShowWindow(SW_MINIMIZE);
    wq::win::PumpMessages();
    top.ShowWindow(SW_RESTORE);
    wq::win::PumpMessages();
    EXPECT_EQ(child.heard, std::vector<int>{1});
    EXPECT_TRUE(child.IsWindowVisible());
    // One showing, one hiding, one showing; minimising and restoring added nothing.
    EXPECT_EQ(top.heard, (std::vector<int>{1, -1, 1}));
    // Its own hiding and showing, once each.
    child.ShowWindow(SW_HIDE);
    // The child is hidden already, so this second call changes nothing and must not be heard.
    child.ShowWindow(SW_HIDE);
    child.ShowWindow(SW_SHOW);
    EXPECT_EQ(child.heard, (std::vector<int>{1, -1, 1}));
    top.DestroyWindow();
}

namespace {

// Collects the children from first to last. The limit of 100 ends the walk if the links ever ran
// in a circle, so the comparison fails instead of the test hanging.
std::vector<HWND> ChildWindowsForward(HWND parent)
{
    std::vector<HWND> found;
    for (HWND h = ::GetWindow(parent, GW_CHILD); h != nullptr && found.size() < 100; h = ::GetWindow(h, GW_HWNDNEXT))
        found.push_back(h);
    return found;
}

// The same walk from the end. The last child is asked for through a sibling, not through the
// parent, so the first child has to be found beforehand; with no children the result is empty.
std::vector<HWND> ChildWindowsBackward(HWND parent)
{
    std::vector<HWND> found;
    const HWND first = ::GetWindow(parent, GW_CHILD);
    for (HWND h = first ? ::GetWindow(first, GW_HWNDLAST) : nullptr; h != nullptr && found.size() < 100;
         h = ::GetWindow(h, GW_HWNDPREV))
        found.push_back(h);
    return found;
}

} // namespace

TEST(WindowOrder, GetWindowWalksTheChildWindowsInTheirOrderEitherWayPassingOverWhatIsNoChildWindow)
{
    CWnd top, popup;
    CButton a, b, c, d;
    ASSERT_TRUE(top.CreateEx(0, u"TestWindow", u"", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0));
    ASSERT_TRUE(a.Create(u"a", WS_CHILD | BS_PUSHBUTTON, CRect(0, 0, 40, 20), &top, 1));
    ASSERT_TRUE(b.Create(u"b", WS_CHILD | BS_PUSHBUTTON, CRect(0, 20, 40, 40), &top, 2));
    // Among the children of the window's widget, neither a plain widget nor an owned pop-up is a
    // child window.
    new QWidget(wq::mfc::WidgetOf(top));
    // Made between b and c, so a walk that took it for a child would show it in the middle of the
    // list.
    ASSERT_TRUE(popup.CreateEx(0, u"TestWindow", u"", WS_POPUP, CRect(0, 0, 50, 50), &top, 0));
    ASSERT_TRUE(c.Create(u"c", WS_CHILD | BS_PUSHBUTTON, CRect(0, 40, 40, 60), &top, 3));
    ASSERT_TRUE(d.Create(u"d", WS_CHILD | BS_PUSHBUTTON, CRect(0, 60, 40, 80), &top, 4));

    EXPECT_EQ(ChildWindowsForward(top.m_hWnd), (std::vector<HWND>{a.m_hWnd, b.m_hWnd, c.m_hWnd, d.m_hWnd}));
    EXPECT_EQ(ChildWindowsBackward(top.m_hWnd), (std::vector<HWND>{d.m_hWnd, c.m_hWnd, b.m_hWnd, a.m_hWnd}));
    EXPECT_EQ(::GetWindow(c.m_hWnd, GW_HWNDFIRST), a.m_hWnd);
    EXPECT_EQ(::GetWindow(b.m_hWnd, GW_HWNDLAST), d.m_hWnd);
    // The pop-up has an owner but no siblings among the owner's children.
    EXPECT_EQ(::GetWindow(popup.m_hWnd, GW_HWNDNEXT), nullptr);
    EXPECT_EQ(::GetWindow(popup.m_hWnd, GW_OWNER), top.m_hWnd);
    EXPECT_EQ(::GetWindow(a.m_hWnd, GW_CHILD), nullptr);

    // Placed after another sibling, the walk finds it there.
    ::SetWindowPos(a.m_hWnd, c.m_hWnd, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // Inserted behind c, a leaves the front: a b c d becomes b c a d.
    EXPECT_EQ(ChildWindowsForward(top.m_hWnd), (std::vector<HWND>{b.m_hWnd, c.m_hWnd, a.m_hWnd, d.m_hWnd}));
    // A window destroyed, and one whose widget went with no DestroyWindow, are passed over.
    const HWND gone = c.m_hWnd;
    c.DestroyWindow();
    wq::win::PumpMessages(); // the widget is deleted later
    // Goes past DestroyWindow on purpose; the button object must still lose its handle, as checked
    // below.
    delete wq::mfc::WidgetOf(b);
    EXPECT_FALSE(::IsWindow(gone));
    EXPECT_EQ(b.m_hWnd, nullptr);
    EXPECT_EQ(ChildWindowsForward(top.m_hWnd), (std::vector<HWND>{a.m_hWnd, d.m_hWnd}));
    // The backward walk is checked too, as it depends on links of its own.
    EXPECT_EQ(ChildWindowsBackward(top.m_hWnd), (std::vector<HWND>{d.m_hWnd, a.m_hWnd}));
    top.DestroyWindow();
}

TEST(LayerStyle, AStandardIconIsLookedUpOnceAndIsTheOneTheBaseStyleGives)
{
    std::unique_ptr<QStyle> style(wq::mfc::NewLayerStyle());
    // A separate plain Fusion style serves as the measure for what the layer style hands out.
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    for (const QStyle::StandardPixmap kind : {QStyle::SP_ArrowLeft, QStyle::SP_ArrowRight, QStyle::SP_MessageBoxWarning}) {
        const QIcon first = style->standardIcon(kind);
        // Equal cache keys mean the very same icon came back, not one made again with the same
        // look.
        EXPECT_EQ(style->standardIcon(kind).cacheKey(), first.cacheKey()) << kind;
        // The two styles hold separate icon objects, so here the pictures are compared pixel by
        // pixel.
        EXPECT_EQ(first.pixmap(16).toImage(), fusion->standardIcon(kind).pixmap(16).toImage()) << kind;
    }
    // With an option it is the base style's answer each time.
    QStyleOption option;
    // The back arrow depends on the reading direction, so an answer that ignored the option would
    // show the wrong picture.
    option.direction = Qt::RightToLeft;
    EXPECT_EQ(style->standardIcon(QStyle::SP_ArrowBack, &option).pixmap(16).toImage(),
              fusion->standardIcon(QStyle::SP_ArrowBack, &option).pixmap(16).toImage());
}

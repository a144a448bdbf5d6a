/*
 * Checks that the current cursor handle and the cursor shape of the Qt widget behind a window stay
 * in step. One table pairs standard cursor names with the Qt shapes expected for them, and drives
 * both the loading test and the in-message test. Cursors are then set by three routes: a
 * WM_SETCURSOR sent by hand, a direct SetCursor under mouse capture, and a Qt mouse move that
 * leads to the message.
 */
#include "platform/mfc/Cursor.h"
#include "platform/mfc/QtBridge.h"
#include "platform/mfc/Wnd.h"
#include "platform/mfc/tests/GuiTestApp.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace {

/** Sets the cursor it was given while it handles WM_SETCURSOR, as a window over which the
 *  pointer moves does. */
class CursorWindow : public CWnd {
    DECLARE_MESSAGE_MAP()
public:
    // Written by the test before it sends the message or moves the mouse; null is a real choice
    // here, not "unset".
    HCURSOR cursor = nullptr;
    HCURSOR previous = nullptr;

    BOOL OnSetCursor(CWnd*, UINT, UINT)
    {
        previous = ::SetCursor(cursor);
        // TRUE claims the message, so default processing does not choose another cursor after this
        // one.
        return TRUE;
    }
};
// The handler is reached through this map: without the entry WM_SETCURSOR would go to default
// processing and the chosen cursor would never be set.
BEGIN_MESSAGE_MAP(CursorWindow, CWnd)
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()


const std::vector<std::pair<const WCHAR*, Qt::CursorShape>>& StandardCursors()
{
    static const std::vector<std::pair<const WCHAR*, Qt::CursorShape>> table{
        {IDC_ARROW, Qt::ArrowCursor},
        {IDC_IBEAM, Qt::IBeamCursor},
        {IDC_WAIT, Qt::WaitCursor},
        {IDC_CROSS, Qt::CrossCursor},
        {IDC_UPARROW, Qt::UpArrowCursor},
        {IDC_SIZENWSE, Qt::SizeFDiagCursor},
        {IDC_SIZENESW, Qt::SizeBDiagCursor},
        {IDC_SIZEWE, Qt::SizeHorCursor},
        {IDC_SIZENS, Qt::SizeVerCursor},
        {IDC_SIZEALL, Qt::SizeAllCursor},
        {IDC_NO, Qt::ForbiddenCursor},
        {IDC_HAND, Qt::PointingHandCursor},
        {IDC_APPSTARTING, Qt::BusyCursor},
        {IDC_HELP, Qt::WhatsThisCursor},
    };
    return table;
}

TEST(CursorTest, StandardCursorsLoadAsDistinctStableHandles)
{
    // A set drops duplicates, so 14 names must yield 14 different handles; two names sharing one
    // would leave 13 and fail the size check.
    std::set<HCURSOR> handles;
    for (const auto& [name, shape] : StandardCursors()) {
        const HCURSOR h = LoadCursorW(nullptr, name);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(LoadCursorW(nullptr, name), h);
        handles.insert(h);
    }
    EXPECT_EQ(handles.size(), StandardCursors().size());
    // Unknown numbers and module cursors are not offered.
    EXPECT_EQ(LoadCursorW(nullptr, wq::mfc::ResourceNumber(1)), nullptr);
    // The local's address serves only as a non-null module; IDC_ARROW loads with a null one, so
    // the module alone causes the refusal.
    EXPECT_EQ(LoadCursorW(reinterpret_cast<HINSTANCE>(&handles), IDC_ARROW), nullptr);
}

TEST(CursorTest, SetCursorInAMessageShapesThatWindowAndReturnsThePreviousCursor)
{
    CursorWindow wnd;
    ASSERT_TRUE(wnd.CreateEx(0, u"CursorWindow", u"Cursor", WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 80), nullptr, 0));
    QWidget* widget = wq::mfc::WidgetOf(wnd);
    ASSERT_NE(widget, nullptr);

    // Starts the chain checked below: the first turn must return this cursor, and the second
    // (IDC_IBEAM) must return the first turn's arrow.
    HCURSOR before = ::GetCursor();
    for (const auto& [name, shape] : StandardCursors()) {
        wnd.cursor = LoadCursorW(nullptr, name);
        EXPECT_EQ(wnd.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(wnd.m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)), TRUE);
        EXPECT_EQ(wnd.previous, before);
        EXPECT_EQ(widget->cursor().shape(), shape);
        EXPECT_EQ(::GetCursor(), wnd.cursor);
        before = wnd.cursor;
    }

    // A null cursor hides the pointer; a handle that is no cursor changes nothing.
    wnd.cursor = nullptr;
    wnd.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(wnd.m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(widget->cursor().shape(), Qt::BlankCursor);
    EXPECT_EQ(::GetCursor(), nullptr);
    int notACursor = 0;
    // The current cursor is null already, so the GetCursor check after this is what shows that the
    // handle was not taken up.
    EXPECT_EQ(::SetCursor(reinterpret_cast<HCURSOR>(&notACursor)), nullptr);
    EXPECT_EQ(::GetCursor(), nullptr);
    wnd.DestroyWindow();
}

TEST(CursorTest, OutsideAMessageTheCaptureWindowTakesTheCursor)
{
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, u"CursorWindow", u"Capture", WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 80), nullptr, 0));
    QWidget* widget = wq::mfc::WidgetOf(wnd);
    ASSERT_NE(widget, nullptr);
    // Must come before SetCursor: with no message being handled, the capture decides whose widget
    // gets the shape.
    wnd.SetCapture();
    ::SetCursor(LoadCursorW(nullptr, IDC_SIZEWE));
    EXPECT_EQ(widget->cursor().shape(), Qt::SizeHorCursor);
    const HCURSOR previous = ::SetCursor(LoadCursorW(nullptr, IDC_NO));
    EXPECT_EQ(previous, LoadCursorW(nullptr, IDC_SIZEWE));
    EXPECT_EQ(widget->cursor().shape(), Qt::ForbiddenCursor);
    wnd.DestroyWindow();
}

void MoveMouseOver(QWidget* widget, QPoint at)
{
    // Carries both local and global positions; sendEvent delivers it before returning, so callers
    // can check the shape at once.
    QMouseEvent move(QEvent::MouseMove, QPointF(at), widget->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

TEST(CursorTest, MouseMovesAskTheWindowUnderThePointerThenItsParent)
{
    CursorWindow parent; // answers for its children too
    ASSERT_TRUE(parent.CreateEx(0, u"CursorWindow", u"Parent", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
    CWnd child; // leaves the choice to the default processing
    ASSERT_TRUE(child.CreateEx(0, u"CursorWindow", u"", WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, parent.m_hWnd, nullptr));
    QWidget* childWidget = wq::mfc::WidgetOf(child);
    QWidget* parentWidget = wq::mfc::WidgetOf(parent);
    ASSERT_NE(childWidget, nullptr);

    // The parent claims the message: the cursor it sets shows over the child.
    parent.cursor = LoadCursorW(nullptr, IDC_CROSS);
    // The point is in the child's coordinates, (15, 15) in the parent's. The child has no handler,
    // so the parent is asked.
    MoveMouseOver(childWidget, QPoint(5, 5));
    EXPECT_EQ(childWidget->cursor().shape(), Qt::CrossCursor);

    // Over the parent itself.
    parent.cursor = LoadCursorW(nullptr, IDC_HAND);
    // Outside the child, which spans 10 to 60 both ways.
    MoveMouseOver(parentWidget, QPoint(150, 50));
    EXPECT_EQ(parentWidget->cursor().shape(), Qt::PointingHandCursor);
    parent.DestroyWindow();

    // Unclaimed, a plain window shows the arrow again.
    CWnd plain;
    ASSERT_TRUE(plain.CreateEx(0, u"CursorWindow", u"Plain", WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 80), nullptr, 0));
    QWidget* plainWidget = wq::mfc::WidgetOf(plain);
    // Preset to something other than the arrow, so that the check proves the move changed it.
    plainWidget->setCursor(Qt::WaitCursor);
    MoveMouseOver(plainWidget, QPoint(20, 20));
    EXPECT_EQ(plainWidget->cursor().shape(), Qt::ArrowCursor);
    plain.DestroyWindow();
}

} // namespace

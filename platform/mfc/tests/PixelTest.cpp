// What reaches the screen, read back from the window's picture: drawing outside a paint, and the
// frames and rectangles of static controls.

#include "platform/mfc/Controls.h"
#include "platform/mfc/QtBridge.h"
#include "platform/mfc/tests/GuiTestApp.h"

#include <QCoreApplication>
#include <QImage>
#include <gtest/gtest.h>

namespace {

constexpr COLORREF kNavy = RGB(0, 0, 128);
constexpr COLORREF kRed = RGB(255, 0, 0);

COLORREF PixelOf(const QImage& shot, int x, int y)
{
    const QRgb p = shot.pixel(x, y);
    return RGB(qRed(p), qGreen(p), qBlue(p));
}

COLORREF ShownAt(const CWnd& wnd, int x, int y)
{
    QCoreApplication::processEvents();
    return PixelOf(wq::mfc::GrabWindow(wnd.m_hWnd), x, y);
}

/** Paints itself navy, as a video tile or a map does. */
class Canvas : public CWnd {
    DECLARE_MESSAGE_MAP()

public:
    afx_msg void OnPaint()
    {
        CPaintDC dc(this);
        CRect r;
        GetClientRect(&r);
        dc.FillSolidRect(&r, kNavy);
        ++paints;
    }
    int paints = 0;
};
BEGIN_MESSAGE_MAP(Canvas, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

} // namespace

TEST(PixelTest, DrawingOutsideAPaintStaysUntilTheProgramInvalidatesIt)
{
    Canvas wnd;
    ASSERT_TRUE(wnd.CreateEx(0, u"Canvas", u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 80), nullptr, 0));
    {
        CClientDC dc(&wnd); // a tile highlight drawn from a mouse handler
        dc.FillSolidRect(10, 10, 20, 20, kRed);
    }
    EXPECT_EQ(ShownAt(wnd, 15, 15), kRed);
    EXPECT_EQ(ShownAt(wnd, 50, 50), kNavy);
    // repaints the program did not ask for (the window uncovered, grabbed) keep it
    const int paints = wnd.paints;
    EXPECT_EQ(ShownAt(wnd, 15, 15), kRed);
    EXPECT_GT(wnd.paints, paints);

    // a drag frame drawn twice with an inverting pen leaves the picture as it was
    const CRect band(40, 10, 80, 50);
    for (int i = 0; i < 2; ++i) {
        {
            CClientDC dc(&wnd); // what it drew shows once it is released
            dc.DrawFocusRect(&band);
        }
        if (i == 0) {
            EXPECT_NE(ShownAt(wnd, 40, 30), kNavy);
        }
    }
    EXPECT_EQ(ShownAt(wnd, 40, 30), kNavy);
    EXPECT_EQ(ShownAt(wnd, 15, 15), kRed);

    // the program's invalidation of a part clears that part only, then the whole
    CRect left(10, 10, 20, 30);
    wnd.InvalidateRect(&left);
    wnd.UpdateWindow();
    EXPECT_EQ(ShownAt(wnd, 12, 15), kNavy);
    EXPECT_EQ(ShownAt(wnd, 25, 15), kRed);
    wnd.Invalidate();
    EXPECT_EQ(ShownAt(wnd, 25, 15), kNavy);

    // a new size is a new picture
    {
        CClientDC dc(&wnd);
        dc.FillSolidRect(0, 0, 5, 5, kRed);
    }
    EXPECT_EQ(ShownAt(wnd, 2, 2), kRed);
    wnd.MoveWindow(0, 0, 120, 90);
    EXPECT_EQ(ShownAt(wnd, 2, 2), kNavy);
    wnd.DestroyWindow();
}

TEST(PixelTest, EveryStaticFrameAndRectangleStyleDraws)
{
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF black = RGB(0, 0, 0), white = RGB(255, 255, 255);
    struct Case {
        DWORD style;
        POINT at;       //< inside the 40 x 30 control
        COLORREF shown;
    };
    // a frame's middle shows what is behind the control; an etched line is a shadow line above
    // (or left of) a light one
    const Case cases[] = {
        {SS_BLACKRECT, {20, 15}, black},
        {SS_GRAYRECT, {20, 15}, shadow},
        {SS_WHITERECT, {20, 15}, white},
        {SS_BLACKFRAME, {0, 15}, black},
        {SS_BLACKFRAME, {20, 15}, face},
        {SS_GRAYFRAME, {39, 15}, shadow},
        {SS_GRAYFRAME, {20, 15}, face},
        {SS_WHITEFRAME, {20, 29}, white},
        {SS_WHITEFRAME, {20, 15}, face},
        {SS_ETCHEDFRAME, {0, 15}, shadow},
        {SS_ETCHEDFRAME, {1, 15}, light},
        {SS_ETCHEDFRAME, {20, 15}, face},
        {SS_ETCHEDHORZ, {20, 0}, shadow},
        {SS_ETCHEDHORZ, {20, 1}, light},
        {SS_ETCHEDHORZ, {0, 15}, face},
        {SS_ETCHEDVERT, {0, 15}, shadow},
        {SS_ETCHEDVERT, {1, 15}, light},
        {SS_ETCHEDVERT, {20, 0}, face},
    };
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, u"Statics", u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 60, 50), nullptr, 0));
    for (const Case& c : cases) {
        CStatic frame;
        ASSERT_TRUE(frame.Create(u"", WS_CHILD | WS_VISIBLE | c.style, CRect(10, 10, 50, 40), &parent, 100));
        const QImage shot = wq::mfc::GrabWindow(parent.m_hWnd);
        EXPECT_EQ(PixelOf(shot, 10 + c.at.x, 10 + c.at.y), c.shown) << "style " << c.style << " at " << c.at.x << "," << c.at.y;
        frame.DestroyWindow();
    }
    parent.DestroyWindow();
}

TEST(PixelTest, AReadOnlyEditIsDrawnOnTheDialogFaceAnEditableOneOnTheFieldColour)
{
    // Beside each other in a dialog face: one edit takes typing, the other is read-only from its
    // style, a third becomes read-only later (EM_SETREADONLY), single- and multi-line.
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, u"Edits", u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 240, 120), nullptr, 0));
    struct Case {
        const char* what;
        DWORD style;
        bool later;
        bool readOnly;
    };
    const Case cases[] = {
        {"editable", 0, false, false},
        {"read-only", ES_READONLY, false, true},
        {"made read-only", 0, true, true},
        {"multi-line editable", ES_MULTILINE, false, false},
        {"multi-line read-only", ES_MULTILINE | ES_READONLY, false, true},
        {"multi-line made read-only", ES_MULTILINE, true, true},
    };
    const QColor face = wq::mfc::WidgetOf(parent.m_hWnd)->palette().color(QPalette::Window);
    const QColor field = wq::mfc::WidgetOf(parent.m_hWnd)->palette().color(QPalette::Base);
    ASSERT_NE(face, field);
    for (const Case& c : cases) {
        CEdit edit;
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | c.style, CRect(10, 10, 200, 40), &parent, 100)) << c.what;
        if (c.later)
            edit.SetReadOnly(TRUE);
        QCoreApplication::processEvents();
        const QImage shot = wq::mfc::GrabWindow(edit.m_hWnd);
        const QColor shown = shot.pixelColor(shot.width() - 4, shot.height() / 2);
        EXPECT_EQ(shown, c.readOnly ? face : field) << c.what;
        edit.DestroyWindow();
    }
    parent.DestroyWindow();
}

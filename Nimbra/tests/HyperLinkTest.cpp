/*
 * Tests the hyperlink control and the transparent static text on a real parent window. Plain
 * statics are created, detached and handed to CHyperLink by subclassing, and clicks arrive as
 * notifications through the parent. Hooks stand in for opening an address and reporting an error,
 * so no browser or message box appears and the tests can count both.
 */
#include "Nimbra/controls/CHyperLink.h"
#include "Nimbra/tests/NimbraTestSupport.h"
#include "platform/mfc/QtBridge.h"
#include "xutil/tests/LogCapture.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

constexpr int kLinkId = 77;

// The hooks are static and their lambdas hold this fixture's address, so TearDown must clear them
// before the fixture goes away. The parent is declared before the link and therefore outlives it.
class HyperLinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, u"page", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
        CHyperLink::SetHooks({[this](const CString& url) {
                                  opened.push_back(url);
                                  return openResult;
                              },
            [this](HWND, const CString& message) { reports.push_back(message); }});
    }
    void TearDown() override { CHyperLink::SetHooks({}); }
    // Detach takes the window away from the local CStatic, whose destructor would otherwise
    // destroy it on return. The caller gets a bare handle for SubclassWindow.
    HWND MakeStatic(const WCHAR* text, DWORD style = SS_LEFT)
    {
        CStatic plain;
        plain.Create(text, WS_VISIBLE | style, CRect(100, 20, 200, 40), &parent, kLinkId);
        return plain.Detach();
    }
    // A static tells its parent about a click, so the message goes there with the link's handle in
    // lParam, and the link acts on it from there.
    void Click() { parent.SendMessage(WM_COMMAND, MAKEWPARAM(kLinkId, STN_CLICKED), reinterpret_cast<LPARAM>(link.m_hWnd)); }

    CWnd parent;
    CHyperLink link;
    std::vector<CString> opened;
    std::vector<CString> reports;
    bool openResult = true;
};

// An empty text is filled from the address, and a missing address is taken from the text.
// Subclassing is the moment when this happens, so SetURL comes first.
TEST_F(HyperLinkTest, TextAndAddressFillEachOther)
{
    link.SetURL(u"http://10.0.0.5/setup");
    ASSERT_TRUE(link.SubclassWindow(MakeStatic(u"")));
    CString text;
    link.GetWindowText(text);
    EXPECT_EQ(text, u"http://10.0.0.5/setup");
    EXPECT_EQ(wq::mfc::WidgetOf(link)->toolTip(), QStringLiteral("http://10.0.0.5/setup"));

    CHyperLink second;
    CStatic plain;
    plain.Create(u"https://example.test/", WS_VISIBLE, CRect(0, 60, 100, 80), &parent, kLinkId + 1);
    ASSERT_TRUE(second.SubclassWindow(plain.Detach()));
    EXPECT_EQ(second.GetURL(), u"https://example.test/");
}

TEST_F(HyperLinkTest, WebAddressesOpenAndMarkVisited)
{
    link.SetURL(u"http://10.0.0.5/");
    ASSERT_TRUE(link.SubclassWindow(MakeStatic(u"camera")));
    Click();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], u"http://10.0.0.5/");
    EXPECT_TRUE(link.GetVisited());
    EXPECT_TRUE(reports.empty());

    openResult = false; // no handler: reported, not visited
    // The first click left the link visited; without this reset the failed click could not be
    // shown to leave it unvisited.
    link.SetVisited(FALSE);
    Click();
    EXPECT_FALSE(link.GetVisited());
    ASSERT_EQ(reports.size(), 1u);
    // The report carries the text for code 31, which Windows uses for a missing file association.
    EXPECT_EQ(reports[0], CString(u"Unable to open hyperlink:\n\n") + CHyperLink::ErrorText(31));
}

// For each address the open hook stays unused, the link stays unvisited, and one report and one
// log record are made. Only the scheme and form matter, since a file path, a program name and a
// script all end the same way.
TEST_F(HyperLinkTest, OtherAddressesAreRefusedAndLogged)
{
    // Must exist before the first OpenLink, because it collects records only while it is alive.
    wq::testing::LogCapture capture("wq.vms.lumoplayer.viewer");
    const WCHAR* refused[] = {u"file:///etc/passwd", u"calc.exe", u"javascript:alert(1)", u"ftp://host/x", u""};
    for (const WCHAR* url : refused) {
        CHyperLink one;
        one.SetURL(url);
        CStatic plain;
        plain.Create(u"x", WS_VISIBLE, CRect(0, 0, 50, 20), &parent, 90);
        ASSERT_TRUE(one.SubclassWindow(plain.Detach()));
        EXPECT_FALSE(one.OpenLink());
        EXPECT_FALSE(one.GetVisited());
        one.DestroyWindow();
    }
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(reports.size(), std::size(refused));
    EXPECT_EQ(capture.records().size(), std::size(refused));
}

TEST_F(HyperLinkTest, UnderlineModesAndColours)
{
    link.SetUnderline(0); // set before subclassing: replaced by -1
    ASSERT_TRUE(link.SubclassWindow(MakeStatic(u"link")));
    // Subclassing resets the mode to -1, under which the link is not underlined here; a caller who
    // wants 0 or 1 has to set it afterwards.
    EXPECT_EQ(link.GetUnderline(), -1);
    EXPECT_FALSE(link.IsUnderlinedNow());
    link.SetUnderline(1);
    EXPECT_TRUE(link.IsUnderlinedNow());
    link.SetUnderline(0);
    EXPECT_FALSE(link.IsUnderlinedNow());

    // The arguments are the normal and the visited colour; the hover colour comes from the
    // system's highlight colour.
    link.SetColours(RGB(1, 2, 3), RGB(220, 0, 0));
    EXPECT_EQ(link.GetHoverColour(), ::GetSysColor(COLOR_HIGHLIGHT));
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    // The null brush leaves the parent's background visible behind the text.
    EXPECT_EQ(link.CtlColor(&dc, CTLCOLOR_STATIC), ::GetStockObject(NULL_BRUSH));
    EXPECT_EQ(dc.GetTextColor(), RGB(1, 2, 3));
    link.SetVisited();
    link.CtlColor(&dc, CTLCOLOR_STATIC);
    EXPECT_EQ(dc.GetTextColor(), RGB(220, 0, 0));
    // the link paints its text in that colour: red letters, smoothed at their edges
    const QImage shot = wq::mfc::GrabWindow(link.m_hWnd);
    bool found = false;
    for (int y = 0; y < shot.height() && !found; ++y)
        for (int x = 0; x < shot.width() && !found; ++x) {
            const QColor c = shot.pixelColor(x, y);
            // Accepts blended edge pixels too: half of RGB(220, 0, 0) over white is about (238,
            // 128, 128), a difference of 110, while grey or white gives 0.
            found = c.red() - c.green() > 100 && c.red() - c.blue() > 100;
        }
    EXPECT_TRUE(found);
}

// The link shrinks from 100 pixels to its text, and the edge named by the alignment stays put. A
// centred link keeps its middle: left + right remains 100 + 200 = 300, with 1 allowed for an odd
// width.
TEST_F(HyperLinkTest, AutoSizeKeepsTheAnchorOfTheAlignment)
{
    struct Case {
        DWORD style;
        const char* name;
    } cases[] = {{SS_LEFT, "left"}, {SS_RIGHT, "right"}, {SS_CENTER, "centre"}};
    for (const auto& c : cases) {
        CHyperLink one;
        CStatic plain;
        plain.Create(u"ab", WS_VISIBLE | c.style, CRect(100, 20, 200, 40), &parent, 91);
        ASSERT_TRUE(one.SubclassWindow(plain.Detach()));
        CRect r;
        one.GetWindowRect(&r);
        parent.ScreenToClient(&r);
        EXPECT_LT(r.Width(), 100) << c.name;
        if (c.style == SS_LEFT)
            EXPECT_EQ(r.left, 100) << c.name;
        else if (c.style == SS_RIGHT)
            EXPECT_EQ(r.right, 200) << c.name;
        else
            EXPECT_LE(std::abs((r.left + r.right) - 300), 1) << c.name;
        // Removes the window before the next round creates another with the same id.
        one.DestroyWindow();
    }
}

TEST(StaticTransTest, TransparentUntilABackgroundColourIsSet)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, u"page", WS_POPUP, CRect(0, 0, 100, 50), nullptr, 0));
    CStaticTrans text;
    ASSERT_TRUE(text.Create(u"status", WS_VISIBLE, CRect(0, 0, 80, 20), &parent, 5));
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    // Asks again on each call, as a parent does for every repaint, so a colour set in between
    // takes effect.
    auto request = [&] {
        return text.CtlColor(&dc, CTLCOLOR_STATIC);
    };
    text.SetTextColor(RGB(200, 0, 0));
    EXPECT_EQ(request(), ::GetStockObject(NULL_BRUSH));
    EXPECT_EQ(dc.GetTextColor(), RGB(200, 0, 0));
    text.SetBackColor(RGB(0, 0, 90));
    // With a background colour set, the control returns a brush of its own and also sets the text
    // background to match.
    const HGDIOBJ brush = request();
    EXPECT_NE(brush, ::GetStockObject(NULL_BRUSH));
    EXPECT_EQ(dc.GetBkColor(), RGB(0, 0, 90));
    text.SetWindowTextW(u"s");
    CString now;
    text.GetWindowText(now);
    EXPECT_EQ(now, u"s");
}

} // namespace

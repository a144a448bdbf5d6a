// Multi-line edits: positions and the text limit as the program sees them ("\r\n" between lines),
// with keys typed and text pasted into the focused edit.

#include "platform/mfc/Controls.h"
#include "platform/mfc/Keyboard.h"
#include "platform/mfc/QtBridge.h"
#include "platform/mfc/Wnd.h"
#include "platform/mfc/tests/OnScreen.h"
#include "platform/mfc/tests/TypeKeys.h"
#include "platform/win/MessagePump.h"

#include <QApplication>
#include <QClipboard>

#include <gtest/gtest.h>

using wq::mfc::test::Press;
using wq::mfc::test::Type;

namespace {

/** A top-level window that counts EN_MAXTEXT from its edit. */
class Holder : public CWnd {
public:
    int maxText = 0;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (HIWORD(wParam) == EN_MAXTEXT)
            ++maxText;
        return CWnd::OnCommand(wParam, lParam);
    }
};

class MultiLineEdit : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(holder.CreateEx(0, u"TestWindow", u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
        ASSERT_TRUE(edit.Create(WS_VISIBLE | ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL, CRect(0, 0, 280, 180), &holder, 7));
        edit.SetFocus();
        wq::win::PumpMessages();
    }
    void TearDown() override { holder.DestroyWindow(); }

    CString Text() const
    {
        CString text;
        edit.GetWindowText(text);
        return text;
    }
    std::pair<int, int> Sel() const
    {
        int start = -1, end = -1;
        edit.GetSel(start, end);
        return {start, end};
    }

    Holder holder;
    CEdit edit;
};

TEST_F(MultiLineEdit, SelectionPositionsCountALineBreakAsTwoCharacters)
{
    edit.SetWindowText(u"ab\r\ncd\r\nef");
    edit.SetSel(4, 6);
    EXPECT_EQ(Sel(), std::make_pair(4, 6));
    edit.ReplaceSel(u"XY\r\nZ");
    EXPECT_EQ(Text(), CString(u"ab\r\nXY\r\nZ\r\nef"));
    EXPECT_EQ(Sel(), std::make_pair(9, 9)); // the caret after the replacement

    edit.SetSel(0, -1); // everything
    EXPECT_EQ(Sel(), std::make_pair(0, Text().GetLength()));
    edit.SetSel(-1, 0); // no selection; the caret stays at the end
    EXPECT_EQ(Sel(), std::make_pair(Text().GetLength(), Text().GetLength()));

    // typed text replaces the selection made by the program
    edit.SetSel(0, 4);
    Type("q");
    EXPECT_EQ(Text(), CString(u"qXY\r\nZ\r\nef"));
}

TEST_F(MultiLineEdit, TypedTextStopsAtTheLimit)
{
    edit.SetLimitText(10);
    edit.SetWindowText(u"abcdefgh");
    edit.SetSel(8, 8);
    Type("xyz");
    EXPECT_EQ(Text(), CString(u"abcdefghxy"));
    EXPECT_EQ(holder.maxText, 1);

    // a line break is two characters: it does not fit in one
    edit.SetSel(9, 10);
    Press(Qt::Key_Backspace);
    Press(Qt::Key_Return);
    EXPECT_EQ(Text(), CString(u"abcdefghx"));
    EXPECT_EQ(holder.maxText, 2);

    // with room made by a selection, a key replaces it
    edit.SetSel(0, 3);
    Press(Qt::Key_Return);
    EXPECT_EQ(Text(), CString(u"\r\ndefghx"));
    Type("12");
    EXPECT_EQ(Text(), CString(u"\r\n12defghx"));
    EXPECT_EQ(holder.maxText, 2);
}

TEST_F(MultiLineEdit, PastedAndReplacedTextIsCutToTheLimit)
{
    edit.SetLimitText(10);
    edit.SetWindowText(u"abcdefghij");
    edit.SetSel(2, 4); // "cd" makes room for two
    QApplication::clipboard()->setText(u"1234567890"_qs);
    Press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Text(), CString(u"ab12efghij"));
    EXPECT_EQ(holder.maxText, 1);

    // a line break that does not fit whole is left out with what follows it
    edit.SetSel(0, 2);
    QApplication::clipboard()->setText(u"7\r\n8"_qs);
    Press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Text(), CString(u"712efghij"));
    EXPECT_EQ(holder.maxText, 2);

    edit.SetSel(9, 9);
    edit.ReplaceSel(u"wxyz");
    EXPECT_EQ(Text(), CString(u"712efghijw"));
    EXPECT_EQ(holder.maxText, 3);

    // a character of two units that does not fit whole is left out, not cut in half
    edit.SetSel(0, 1);
    edit.ReplaceSel(u"\U0001F600");
    EXPECT_EQ(Text(), CString(u"12efghijw"));
    EXPECT_EQ(holder.maxText, 4);
    edit.SetSel(9, 9);
    edit.ReplaceSel(u"\U0001F600");
    EXPECT_EQ(Text(), CString(u"12efghijw"));
    EXPECT_EQ(holder.maxText, 5);

    // the program's own text is not limited; the limit still holds for what follows
    edit.SetWindowText(u"0123456789abc");
    EXPECT_EQ(edit.GetWindowTextLength(), 13);
    edit.SetSel(13, 13);
    Type("d");
    EXPECT_EQ(edit.GetWindowTextLength(), 13);

    // a limit of 0 lifts it
    edit.LimitText(0);
    Type("d");
    EXPECT_EQ(Text(), CString(u"0123456789abcd"));
}

} // namespace

namespace {

int DarkPixels(const QImage& image)
{
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += image.pixelColor(x, y).lightness() < 80;
    return dark;
}

} // namespace

TEST(ReadOnlyEditTest, AFocusedReadOnlyEditShowsItsCaretAtOnce)
{
    // A read-only multi-line edit keeps a caret for the keys (they move and select in it). It
    // shows on the first paint after the focus came, with no blink to wait for: when the keys
    // come to it, and when an edit that has them stops taking typing (a dialog closes the
    // comment of an alarm acknowledged meanwhile).
    struct Case {
        const char* name;
        const char16_t* text;
        bool readOnlyAfterFocus;
    } cases[] = {
        {"empty, the keys come", u"", false},
        {"with text, the keys come", u"An alarm's description", false},
        {"empty, made read-only with the keys", u"", true},
        {"with text, made read-only with the keys", u"An alarm's description", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Holder holder;
        ASSERT_TRUE(holder.CreateEx(0, u"TestWindow", u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
        CEdit other;
        ASSERT_TRUE(other.Create(WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 280, 20), &holder, 6));
        CEdit notes;
        ASSERT_TRUE(notes.Create(WS_VISIBLE | ES_MULTILINE | ES_READONLY | WS_TABSTOP, CRect(0, 30, 280, 180), &holder, 7));
        notes.SetWindowText(c.text);
        other.SetFocus();
        wq::win::PumpMessages();
        const int withoutKeys = DarkPixels(wq::mfc::test::OnScreen(notes.m_hWnd));

        if (c.readOnlyAfterFocus)
            notes.SetReadOnly(FALSE);
        notes.SetFocus();
        if (c.readOnlyAfterFocus) {
            wq::win::PumpMessages();
            notes.SetReadOnly(TRUE);
        }
        ASSERT_EQ(::GetFocus(), notes.m_hWnd);
        wq::win::PumpMessages();
        EXPECT_GT(DarkPixels(wq::mfc::test::OnScreen(notes.m_hWnd)), withoutKeys) << "no caret on the screen";
        holder.DestroyWindow();
    }
}

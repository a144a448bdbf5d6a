/*
 * Drives the basic controls as real windows below a popup parent and judges them by return values,
 * by the notifications the parent receives and by pixels grabbed from the screen image of a
 * control. The fixture creates the parent before each test and destroys it afterwards, and the
 * tests create their controls as its children. Drawing tests compare grabbed colours with the
 * constants the controls publish, so they depend on exact colours at fixed positions.
 */
#include "TarselCommon/controls/CBkTextEdit.h"
#include "TarselCommon/controls/CGroupLine.h"
#include "TarselCommon/controls/CWqdBufferDC.h"
#include "TarselCommon/controls/CWqdComboBox.h"
#include "TarselCommon/controls/CWqdRect.h"
#include "TarselCommon/controls/CWqdWnd.h"
#include "platform/mfc/QtBridge.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int kEditId = 11;
constexpr int kComboId = 12;

// Parent window that keeps the parameters of each change notification from the edit with kEditId.
// The handler of ON_EN_CHANGE gets no parameters, so OnCommand notes them first and OnEditChange
// stores the noted pair.
class Parent : public CWnd {
    DECLARE_MESSAGE_MAP()

public:
    struct Seen {
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<Seen> changes;
    BOOL OnCommand(WPARAM w, LPARAM l) override
    {
        // Has to come before the base call, which runs the message map and with it OnEditChange;
        // afterwards the handler would store the pair of the previous command.
        m_last = {w, l};
        return CWnd::OnCommand(w, l);
    }
    void OnEditChange() { changes.push_back(m_last); }

private:
    Seen m_last{};
};
BEGIN_MESSAGE_MAP(Parent, CWnd)
    ON_EN_CHANGE(kEditId, &Parent::OnEditChange)
END_MESSAGE_MAP()

class BaseControls : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A popup without border or caption has a client area as large as the window, which the
        // 300 by 200 check of the rectangle test relies on.
        ASSERT_TRUE(parent.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
    }
    void TearDown() override { parent.DestroyWindow(); }
    Parent parent;
};

// Brings a grabbed pixel into the form of the controls' colour constants; alpha is dropped.
COLORREF Rgb(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

std::vector<CString> Items(const CComboBox& combo)
{
    std::vector<CString> items;
    for (int i = 0; i < combo.GetCount(); ++i) {
        CString s;
        combo.GetLBText(i, s);
        items.push_back(s);
    }
    return items;
}

} // namespace

TEST_F(BaseControls, ComboSelectsWithoutRegardToCaseAndWithoutWrapping)
{
    CWqdComboBox combo;
    ASSERT_TRUE(combo.Create(CBS_DROPDOWNLIST | WS_VISIBLE, CRect(0, 0, 120, 200), &parent, kComboId));
    combo.AddString(u"Auto");
    combo.AddString(u"Manual");
    // A start index of -1 searches from the first item.
    EXPECT_EQ(combo.SelectString(-1, u"manual"), 1);
    EXPECT_EQ(combo.GetCurSel(), 1);
    // The search begins after item 1 and does not wrap round, so "Manual" at index 1 is not found
    // and the selection stays.
    EXPECT_EQ(combo.SelectString(1, u"manual"), -1);
    EXPECT_EQ(combo.GetCurSel(), 1);
    // A miss is still reported as -1, but item 0 gets selected instead of leaving the old
    // selection.
    EXPECT_EQ(combo.SelectStringNoEmpty(-1, u"none"), -1);
    EXPECT_EQ(combo.GetCurSel(), 0);

    combo.SelectOrAddString(-1, u"Night");
    // Finds "Night" at index 2 regardless of case, so the count stays at 3.
    combo.SelectOrAddString(-1, u"night");
    EXPECT_EQ(combo.GetCount(), 3);
    EXPECT_EQ(combo.GetCurSel(), 2);

    EXPECT_EQ(combo.SelectAndAddString(-1, u"AUTO"), 0); // the earlier equal item is selected
    EXPECT_EQ(combo.GetCount(), 4);
}

TEST_F(BaseControls, ValueListsFillTheCombo)
{
    CWqdComboBox combo;
    ASSERT_TRUE(combo.Create(CBS_DROPDOWNLIST | WS_VISIBLE, CRect(0, 0, 120, 200), &parent, kComboId));
    // A range a~b is filled from the high end down, so 1~5 starts with 5; a reversed range or a
    // second tilde gives nothing. A single number n counts down from n to 1. Text with slashes is
    // split there, and the empty part between two slashes is skipped.
    struct Case {
        const char16_t* list;
        std::vector<CString> items;
    } cases[] = {
        {u"1~5", {u"5", u"4", u"3", u"2", u"1"}},
        {u"2~2", {u"2"}},
        {u"5~1", {}},
        {u"1~2~3", {}},
        {u"~3~", {}},
        {u"CIF/D1//QCIF", {u"CIF", u"D1", u"QCIF"}},
        {u"3", {u"3", u"2", u"1"}},
        {u"0", {}},
        {u"-2", {}},
        {u"abc", {}},
        {u"1~2000000000", {}}, // refused rather than filling the list for minutes
    };
    for (const Case& c : cases) {
        // One combo serves all cases, so the items of the previous case must go first.
        combo.ResetContent();
        combo.AddProfileString(c.list);
        EXPECT_EQ(Items(combo), c.items) << wq::afx::ToUtf8(c.list);
    }
}

TEST_F(BaseControls, HintShowsOnlyInAnEmptyEnabledWritableEdit)
{
    CBkTextEdit edit;
    ASSERT_TRUE(edit.CreateEx(WS_EX_CLIENTEDGE, u"EDIT", u"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 210, 34), &parent, kEditId));
    edit.setBkgndText(u"WWWWWW", RGB(255, 0, 0)); // a bold colour so that the hint is easy to find
    // Counts the strongly red pixels of the edit. The limits on green and blue leave out glyph
    // edges that are blended far into a light background.
    auto hintPixels = [&] {
        const QImage shot = wq::mfc::GrabWindow(edit.m_hWnd);
        int red = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                if (c.red() > 200 && c.green() < 120 && c.blue() < 120)
                    ++red;
            }
        return red;
    };
    EXPECT_GT(hintPixels(), 10);
    edit.SetWindowText(u"x");
    EXPECT_EQ(hintPixels(), 0);
    // Empties the edit again, so that being read-only is the one remaining reason for the hint to
    // be hidden.
    edit.SetWindowText(u"");
    edit.SetReadOnly(TRUE);
    EXPECT_EQ(hintPixels(), 0);
    // Writable again before disabling, so that the last check sees the effect of the disabled
    // state alone.
    edit.SetReadOnly(FALSE);
    edit.EnableWindow(FALSE);
    EXPECT_EQ(hintPixels(), 0);
}

TEST_F(BaseControls, ParentGetsOneChangeWithItsOwnHandle)
{
    CBkTextEdit edit;
    ASSERT_TRUE(edit.CreateEx(WS_EX_CLIENTEDGE, u"EDIT", u"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 210, 34), &parent, kEditId));
    edit.SetWindowText(u"abc");
    // An assertion rather than an expectation, because the following lines index the first entry.
    ASSERT_EQ(parent.changes.size(), 1u);
    EXPECT_EQ(LOWORD(parent.changes[0].wParam), kEditId);
    // A standard EN_CHANGE carries the edit's handle in lParam; this control passes the parent's.
    EXPECT_EQ(parent.changes[0].lParam, reinterpret_cast<LPARAM>(parent.m_hWnd));
}

TEST_F(BaseControls, EditBorderColoursFollowFocusAndError)
{
    CWqdEdit edit;
    CEdit other;
    ASSERT_TRUE(edit.CreateEx(WS_EX_CLIENTEDGE, u"EDIT", u"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 210, 34), &parent, kEditId));
    ASSERT_TRUE(other.CreateEx(WS_EX_CLIENTEDGE, u"EDIT", u"", WS_CHILD | WS_VISIBLE, CRect(10, 50, 210, 74), &parent, kEditId + 1));
    // Takes the two topmost pixels of column 50, the outer and the inner line of the border, away
    // from the corners.
    auto border = [&] {
        const QImage shot = wq::mfc::GrabWindow(edit.m_hWnd);
        return std::pair<COLORREF, COLORREF>(Rgb(shot.pixelColor(50, 0)), Rgb(shot.pixelColor(50, 1)));
    };
    // The steps build on each other: the error set in step 2 persists through step 3, where the
    // lost focus hides it, and is cleared in step 4 when the focus returns.
    struct Step {
        bool focus;
        int error; // -1 unchanged
        COLORREF outer, inner;
    } steps[] = {
        {false, -1, CWqdEdit::kIdleOuter, CWqdEdit::kIdleInner},
        {true, -1, CWqdEdit::kFocusOuter, CWqdEdit::kFocusInner},
        {true, 1, CWqdEdit::kErrorOuter, CWqdEdit::kErrorInner},
        {false, -1, CWqdEdit::kIdleOuter, CWqdEdit::kIdleInner}, // the error shows only with the focus
        {true, 0, CWqdEdit::kFocusOuter, CWqdEdit::kFocusInner},
    };
    int i = 0;
    for (const Step& s : steps) {
        if (s.focus)
            edit.SetFocus();
        else
            other.SetFocus();
        if (s.error >= 0)
            edit.expressAsErrorEdit(s.error == 1);
        const auto [outer, inner] = border();
        EXPECT_EQ(outer, s.outer) << "step " << i;
        EXPECT_EQ(inner, s.inner) << "step " << i;
        ++i;
    }
    EXPECT_EQ(edit.SendMessage(0x1503), 0);
}

TEST_F(BaseControls, RectanglesOfWindowsAndTheBuffer)
{
    EXPECT_TRUE(CWqdClientRect(static_cast<const CWnd*>(nullptr)).IsRectEmpty());
    EXPECT_TRUE(CWqdWindowRect(static_cast<HWND>(nullptr)).IsRectEmpty());
    CWqdClientRect client(&parent);
    EXPECT_EQ(client.Width(), 300);
    EXPECT_EQ(client.Height(), 200);

    // the buffer copies its area, and only its area, at the same coordinates
    HDC target = CreateCompatibleDC(nullptr);
    HBITMAP bm = CreateCompatibleBitmap(target, 20, 20);
    HGDIOBJ old = SelectObject(target, bm);
    {
        // The inner block ends the buffer's life before the target is read. The fill asks for 20
        // by 20 pixels, but the area runs from 5 up to, not including, 10: pixel 9,9 is the last
        // one changed and 10,10 stays black.
        CWqdBufferDC buffer(target, CRect(5, 5, 10, 10));
        buffer.FillSolidRect(0, 0, 20, 20, RGB(0, 200, 0));
    }
    EXPECT_EQ(GetPixel(target, 5, 5), RGB(0, 200, 0));
    EXPECT_EQ(GetPixel(target, 9, 9), RGB(0, 200, 0));
    EXPECT_EQ(GetPixel(target, 10, 10), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(target, 4, 4), RGB(0, 0, 0));
    // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
    // back first.
    SelectObject(target, old);
    DeleteObject(bm);
    DeleteDC(target);
}

namespace {
// What Read finds in a grabbed group line. The positions stay -1 when the row has no pixel of the
// line colour.
struct Ink {
    int lineStart = -1, lineEnd = -1; //< of the line colour on the row
    bool textColour = false, disabledColour = false;
};
// Looks for the line on one row, from textRight to the right edge, and for the two text colours
// over the full height left of textRight. Splitting the image there keeps glyph pixels from being
// taken for the line.
Ink Read(const QImage& shot, int row, int textRight)
{
    Ink ink;
    for (int x = 0; x < shot.width(); ++x) {
        if (Rgb(shot.pixelColor(x, row)) == CGroupLine::kLineColour && x >= textRight) {
            if (ink.lineStart < 0)
                ink.lineStart = x;
            ink.lineEnd = x;
        }
    }
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < textRight; ++x) {
            const COLORREF c = Rgb(shot.pixelColor(x, y));
            // One pixel of the exact colour is enough; blended glyph edges match neither constant
            // and do not matter.
            ink.textColour |= c == CGroupLine::kTextColour;
            ink.disabledColour |= c == CGroupLine::kDisabledTextColour;
        }
    return ink;
}
} // namespace

TEST_F(BaseControls, GroupLineDrawsItsLineBesideTheBoldText)
{
    CGroupLine line;
    ASSERT_TRUE(line.Create(u"Network", WS_VISIBLE, CRect(0, 0, 200, 20), &parent, 20));
    // the text's size in the bold face the line uses
    LOGFONTW lf{};
    line.GetFont()->GetLogFont(&lf);
    lf.lfWeight = FW_BOLD;
    CFont bold;
    bold.CreateFontIndirect(&lf);
    CClientDC dc(&line);
    CFont* old = dc.SelectObject(&bold);
    SIZE extent{};
    GetTextExtentPoint32W(dc.GetSafeHdc(), u"Network", 7, &extent);
    dc.SelectObject(old);
    // Half the text height serves twice: as the row on which the line lies and as the gap between
    // text and line. With a text 16 high, the line would lie on row 8 and start 8 pixels after the
    // text.
    const int h = extent.cy / 2;

    Ink ink = Read(wq::mfc::GrabWindow(line.m_hWnd), h, extent.cx);
    EXPECT_EQ(ink.lineStart, extent.cx + h);
    EXPECT_EQ(ink.lineEnd, 199); // up to the right edge
    EXPECT_TRUE(ink.textColour);
    EXPECT_FALSE(ink.disabledColour);

    line.EnableWindow(FALSE);
    ink = Read(wq::mfc::GrabWindow(line.m_hWnd), h, extent.cx);
    EXPECT_TRUE(ink.disabledColour);
    EXPECT_FALSE(ink.textColour);

    // centred: two lines of equal length on both sides
    line.EnableWindow(TRUE);
    line.ModifyStyle(0, SS_CENTER);
    const QImage shot = wq::mfc::GrabWindow(line.m_hWnd);
    // Counts line pixels in each half of the 200 pixel wide control.
    int left = 0, right = 0;
    for (int x = 0; x < 100; ++x)
        left += Rgb(shot.pixelColor(x, h)) == CGroupLine::kLineColour;
    for (int x = 100; x < 200; ++x)
        right += Rgb(shot.pixelColor(x, h)) == CGroupLine::kLineColour;
    // Without this check, two missing lines would pass as equal, 0 and 0.
    EXPECT_GT(left, 20);
    // An odd remainder beside the centred text may leave one side a pixel longer.
    EXPECT_NEAR(left, right, 1);
}

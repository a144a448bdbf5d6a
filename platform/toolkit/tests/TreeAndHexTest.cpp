/*
 * Checks the toolkit's tree and hex controls through real windows, each made as a child of a
 * RecordingParent. The tree tests compare whole walks of an outline with a fixed list, then send a
 * mouse click and look at the selection and at what the parent was told. The hex tests compare the
 * static Format with literal text, and then use Format as the yardstick for what a live control
 * shows. Each window test makes its parent first, since the control is created inside it.
 */
#include "platform/mfc/QtBridge.h"
#include "platform/toolkit/controls/CXTHexEdit.h"
#include "platform/toolkit/controls/CXTTreeCtrl.h"
#include "platform/toolkit/impl/QtSupport.h"
#include "platform/toolkit/tests/ToolkitTestSupport.h"

#include <QAbstractScrollArea>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using wq::toolkit::detail::ToQString;

// Compares and prints as UTF-8, so that a failed expectation shows readable text.
std::string Narrow(const CString& text)
{
    return ToQString(text).toStdString();
}

TEST(XTTreeCtrl, WalksTheWholeOutlineBothWays)
{
    wq::toolkit::test::RecordingParent parent;
    ASSERT_TRUE(parent.Make(300, 300));
    CXTTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT, CRect(0, 0, 300, 300), &parent, 1000));
    // An empty tree has no last item, so a backward loop over it ends at once.
    EXPECT_EQ(tree.GetLastItem(), nullptr);
    HTREEITEM a = tree.InsertItem(u"GOP 0");
    HTREEITEM a1 = tree.InsertItem(u"0: VIDEO_I", a);
    // This third level makes the backward walk descend: the step before "128: VIDEO_P" is this
    // item, not its parent "0: VIDEO_I".
    tree.InsertItem(u"64: OTHER", a1);
    HTREEITEM a2 = tree.InsertItem(u"128: VIDEO_P", a);
    tree.InsertItem(u"GOP 1");
    HTREEITEM c = tree.InsertItem(u"GOP 2");
    HTREEITEM c1 = tree.InsertItem(u"4096: VIDEO_I", c);
    tree.Expand(a, TVE_COLLAPSE); // collapsed branches are walked too

    const std::vector<std::string> outline = {"GOP 0", "0: VIDEO_I", "64: OTHER", "128: VIDEO_P", "GOP 1", "GOP 2", "4096: VIDEO_I"};
    std::vector<std::string> forward;
    for (HTREEITEM i = tree.GetRootItem(); i; i = tree.GetNextItem(i))
        forward.push_back(Narrow(tree.GetItemText(i)));
    EXPECT_EQ(forward, outline);
    std::vector<std::string> backward;
    // Each item goes in at the front, so a correct walk from the end yields the same order as the
    // forward one.
    for (HTREEITEM i = tree.GetLastItem(); i; i = tree.GetPrevItem(i))
        backward.insert(backward.begin(), Narrow(tree.GetItemText(i)));
    EXPECT_EQ(backward, outline);
    // Without an argument the last item is the final one of the whole outline, here the child of
    // "GOP 2" and not "GOP 2" itself.
    EXPECT_EQ(tree.GetLastItem(), c1);
    EXPECT_EQ(tree.GetLastItem(a), a2);
    // An item without children gives null, not itself.
    EXPECT_EQ(tree.GetLastItem(a2), nullptr);
}

TEST(XTTreeCtrl, ARightClickSelectsTheItemUnderThePointerBeforeItsMenu)
{
    // The menu a right click opens is the item's under the pointer: the selection moves there
    // first (and the parent hears of it), and a click beside the items leaves it.
    wq::toolkit::test::RecordingParent parent;
    ASSERT_TRUE(parent.Make(300, 300));
    // Only watched messages are kept and reach onSeen; WM_NOTIFY is kept without being listed.
    parent.watched = {WM_CONTEXTMENU};
    CXTTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_VISIBLE | WS_CHILD | TVS_HASBUTTONS | TVS_LINESATROOT, CRect(0, 0, 300, 300), &parent, 1000));
    const HTREEITEM station = tree.InsertItem(u"Station");
    const HTREEITEM recorder = tree.InsertItem(u"Recorder");
    tree.SelectItem(station);
    HTREEITEM selectedWhenAsked = nullptr;
    // Runs while the parent handles the message, so it catches the selection at that moment;
    // looking after the click could not show the order.
    parent.onSeen = [&](const wq::toolkit::test::RecordingParent::Seen& s) {
        if (s.message == WM_CONTEXTMENU)
            selectedWhenAsked = tree.GetSelectedItem();
    };
    CRect label;
    ASSERT_TRUE(tree.GetItemRect(recorder, &label, TRUE));
    QWidget* viewport = static_cast<QAbstractScrollArea*>(wq::mfc::WidgetOf(tree))->viewport();
    // The item's rectangle is in the tree's coordinates, while the click is sent to the viewport
    // inside it, so the point is mapped first.
    const QPoint at = viewport->mapFrom(wq::mfc::WidgetOf(tree), QPoint(label.CenterPoint().x, label.CenterPoint().y));
    // Drops what filling the tree and selecting "Station" sent, so that the count below is the
    // click's alone.
    parent.seen.clear();
    QTest::mouseClick(viewport, Qt::RightButton, {}, at);
    EXPECT_EQ(tree.GetSelectedItem(), recorder);
    EXPECT_EQ(selectedWhenAsked, recorder) << "the menu was asked for before the selection moved";
    EXPECT_EQ(parent.Count(TVN_SELCHANGEDW), 1);
    // beside the items: the selection stays
    QTest::mouseClick(viewport, Qt::RightButton, {}, QPoint(at.x(), 280));
    EXPECT_EQ(tree.GetSelectedItem(), recorder);
}

TEST(XTHexEdit, RowsShowTheOffsetTheBytesAndTheirCharacters)
{
    // Seventeen bytes spill one into a second row of 16; 0x01, 0x7F, 0xFF and 0x10 have no
    // printable character and show as dots.
    const uint8_t bytes[] = {'A', 'B', 0x01, 0x7F, 0xFF, 'z', '0', ' ', 'q', 'r', 's', 't', 'u', 'v', 'w', 'x', 0x10};
    // A short row is padded so that its characters line up: 3 of 16 bytes leave 13 * 3 = 39 blanks
    // plus the 2 of the gap, 41 in all. Without the character column there is no padding, and no
    // bytes give no row at all.
    const struct {
        size_t length;
        int perRow;
        bool address, hex, ascii;
        std::u16string expected;
    } cases[] = {
        {3, 16, true, true, true, u"00000000  41 42 01" + std::u16string(41, u' ') + u"AB.\r\n"},
        {17, 16, true, true, true,
            u"00000000  41 42 01 7F FF 7A 30 20 71 72 73 74 75 76 77 78  AB...z0 qrstuvwx\r\n"
            u"00000010  10" + std::u16string(47, u' ') + u".\r\n"},
        {5, 4, false, true, false, u"41 42 01 7F\r\nFF\r\n"},
        {0, 16, true, true, true, u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Narrow(CXTHexEdit::Format(bytes, c.length, c.perRow, c.address, c.hex, c.ascii)), Narrow(CString(c.expected)));
}

TEST(XTHexEdit, ShowsACopyOfItsDataAndTakesNoTyping)
{
    wq::toolkit::test::RecordingParent parent;
    ASSERT_TRUE(parent.Make(400, 300));
    CXTHexEdit hex;
    ASSERT_TRUE(hex.Create(WS_VISIBLE, CRect(0, 0, 400, 300), &parent, 1004));
    std::vector<uint8_t> payload = {0x00, 0x00, 0x00, 0x01, 0x67};
    hex.SetData(payload.data(), static_cast<int>(payload.size()));
    payload[4] = 0; // the control keeps its own copy
    CString text;
    hex.GetWindowText(text);
    const uint8_t expected[] = {0x00, 0x00, 0x00, 0x01, 0x67};
    EXPECT_EQ(Narrow(text), Narrow(CXTHexEdit::Format(expected, 5, 16)));
    uint8_t back[8] = {};
    // The result is the number of bytes held, 5, not the buffer's room of 8.
    EXPECT_EQ(hex.GetData(back, 8), 5);
    EXPECT_EQ(back[4], 0x67);

    hex.SetFocus();
    // The keys go to whichever widget has the focus after SetFocus, as a user's would.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("zz"));
    CString after;
    hex.GetWindowText(after);
    EXPECT_EQ(Narrow(after), Narrow(text));

    // Null with a length of zero empties the control.
    hex.SetData(nullptr, 0);
    hex.GetWindowText(after);
    EXPECT_TRUE(after.IsEmpty());
    EXPECT_EQ(hex.GetDataSize(), 0);
}

} // namespace

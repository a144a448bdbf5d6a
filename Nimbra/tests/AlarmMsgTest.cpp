/*
 * Drives the alarm windows with window messages and checks what a user would see: title, list
 * text, character formats, selection, scroll position and drawn pixels. Open creates a dialog from
 * its template and shows it, InsertAlarmMsg feeds it, and MessageList gives access to the rich
 * edit list for reading back. Scrolling to the end is posted, so a test has to run the event loop
 * before it looks at the scroll position.
 */
#include "Nimbra/app/Resource.h"
#include "Nimbra/dialogs/CDlgAlarmMsg.h"
#include "Nimbra/tests/NimbraTestSupport.h"
#include "platform/mfc/QtBridge.h"
#include "platform/mfc/RichEdit.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

using namespace nimbra::res;

template <class Dialog>
void Open(Dialog& dlg, UINT id)
{
    // Declared ahead of Create so that it is alive during the whole call; it ends when Open
    // returns, so the test body runs without it.
    nimbra::ResourceBracket bracket;
    // ASSERT_TRUE leaves with a plain return, so this helper has to return void.
    ASSERT_TRUE(dlg.Create(id, nullptr));
    dlg.ShowWindow(SW_SHOW);
}

CString Title(CWnd& wnd)
{
    CString text;
    wnd.GetWindowText(text);
    return text;
}

TEST(NimbraAlarmMsgTest, TitleCountsTheMessagesUntilOk)
{
    CDlgAlarmMsg dlg;
    Open(dlg, IDD_ALARM_MSG);
    EXPECT_EQ(Title(dlg), u"Alarm!");
    for (int i = 0; i < 3; ++i)
        dlg.InsertAlarmMsg(16, u"Camera 1", u"Motion");
    EXPECT_EQ(Title(dlg), u"Alarm! - (3)");
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); // Escape: nothing happens
    EXPECT_TRUE(dlg.IsWindowVisible());
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_FALSE(dlg.IsWindowVisible());
    // OK empties the list as well as hiding the window, and the count restarts with it: the next
    // insertion gives (1), not (4).
    EXPECT_EQ(dlg.MessageList().Text(), u"");
    dlg.ShowWindow(SW_SHOW);
    dlg.InsertAlarmMsg(48, u"Disk", u"Almost full");
    EXPECT_EQ(Title(dlg), u"Alarm! - (1)");
    // One entry is heading, line break, tab, body and two line breaks, here 4 + 2 + 11 + 2 = 19
    // characters. Offsets used in the other tests rest on this layout.
    EXPECT_EQ(dlg.MessageList().Text(), u"Disk\n\tAlmost full\n\n");
}

TEST(NimbraAlarmMsgTest, NewMessagesKeepTheReadersSelectionAndFollowTheEndOnlyFromTheEnd)
{
    CDlgAlarmMsg dlg;
    Open(dlg, IDD_ALARM_MSG);
    auto& list = dlg.MessageList();
    for (int i = 0; i < 30; ++i)
        dlg.InsertAlarmMsg(16, u"Camera 1", u"Motion");
    QCoreApplication::processEvents(); // the posted scroll to the end
    // Thirty entries make the text taller than the list; with fewer the position could stay 0 even
    // at the end.
    POINT bottom{};
    list.SendMessage(EM_GETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&bottom));
    EXPECT_GT(bottom.y, 0);
    EXPECT_TRUE(list.FollowsEnd());

    // the reader selects a word near the top and reads there: new messages move neither
    list.SendMessage(EM_SETSEL, 10, 16);
    POINT top{0, 0};
    list.SendMessage(EM_SETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&top));
    dlg.InsertAlarmMsg(48, u"Disk", u"Almost full");
    // Lets a posted scroll run now. Without it the position could still read 0 just because the
    // scroll was waiting in the queue.
    QCoreApplication::processEvents();
    DWORD start = 0, end = 0;
    list.SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    // Characters 10 to 16 are the first "Motion": "Camera 1" takes 0 to 7, the line break 8 and
    // the tab 9.
    EXPECT_EQ(start, 10u);
    EXPECT_EQ(end, 16u);
    POINT now{};
    list.SendMessage(EM_GETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&now));
    EXPECT_EQ(now.y, 0);
    EXPECT_FALSE(list.FollowsEnd());
    // reading a character's format leaves the selection too
    list.FormatAt(3);
    list.SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 10u);
    EXPECT_EQ(end, 16u);

    // back at the end, the list follows again
    list.SendMessage(EM_SETSEL, static_cast<WPARAM>(-1), -1);
    dlg.InsertAlarmMsg(16, u"Camera 2", u"Motion");
    QCoreApplication::processEvents();
    EXPECT_TRUE(list.FollowsEnd());
    list.SendMessage(EM_GETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&now));
    EXPECT_GT(now.y, 0);
}

TEST(NimbraAlarmMsgTest, HeadingsTakeTheColourOfTheirKindAndTheWindowsTheirSizes)
{
    CDlgAlarmMsg alarm;
    Open(alarm, IDD_ALARM_MSG);
    CDlgPatternSpeedSlowDown speed;
    Open(speed, IDD_SPEED_SLOWDOWN);
    // Kinds 64 and 32 both read back colour 0, so hasColour is what tells a heading set to black
    // from one with no colour of its own.
    struct Case {
        UINT kind;
        bool coloured;
        COLORREF colour;
    } cases[] = {{16, true, RGB(255, 0, 0)}, {48, true, RGB(0, 0, 255)}, {64, true, RGB(0, 0, 0)}, {32, false, 0}};
    for (const auto& c : cases) {
        // The casts give both pointers one type, which the braced list needs, and let the same
        // checks run on both windows.
        for (CAlarmListDialog* dlg : {static_cast<CAlarmListDialog*>(&alarm), static_cast<CAlarmListDialog*>(&speed)}) {
            auto& list = dlg->MessageList();
            // Taken before the insertion, because the lists keep growing from case to case and the
            // new heading starts where the old text ends.
            const int start = list.Text().GetLength();
            dlg->InsertAlarmMsg(c.kind, u"Head", u"Body");
            const auto heading = list.FormatAt(start);
            const auto body = list.FormatAt(start + 6); // after "Head\n\t"
            EXPECT_TRUE(heading.bold) << c.kind;
            EXPECT_EQ(heading.hasColour, c.coloured) << c.kind;
            EXPECT_EQ(heading.colour, c.colour) << c.kind;
            EXPECT_FALSE(body.bold);
            EXPECT_EQ(body.colour, RGB(0, 0, 0));
            const bool isAlarm = dlg == &alarm;
            // Twips are twentieths of a point: 280 is 14 points and 240 is 12. The other window
            // reports 0 for both.
            EXPECT_EQ(heading.heightTwips, isAlarm ? 280 : 0);
            EXPECT_EQ(body.heightTwips, isAlarm ? 240 : 0);
        }
    }
    EXPECT_TRUE(alarm.MessageList().IsReadOnly());
    EXPECT_EQ(Title(speed), u"Alarm! - (4)");
}

TEST(NimbraAlarmMsgTest, DontShowBoxReportsItsStateAndClearsOnShow)
{
    // Declared before the dialog and so destroyed after it, which keeps the listener pointer valid
    // for the dialog's whole life.
    nimbra::test::Receiver frame;
    CDlgPatternSpeedSlowDown dlg;
    Open(dlg, IDD_SPEED_SLOWDOWN);
    // CheckDlgButton changes the box without a notification, so the click has to be sent
    // separately, and after the new state is set.
    auto click = [&dlg](UINT check) {
        dlg.CheckDlgButton(IDC_DONT_SHOW, check);
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_DONT_SHOW, BN_CLICKED), 0);
    };
    const UINT message = nimbra::ResultMessages().speedSlowDownShowUpdated;
    click(1); // no listener: nothing posted
    EXPECT_EQ(frame.Count(message), 0);
    dlg.SetDontShowNextTimeListener(&frame);
    click(1);
    click(0);
    ASSERT_EQ(frame.Count(message), 2);
    // The parameter is the reverse of the box: checked sends 0, cleared sends 1.
    EXPECT_EQ(frame.received[0].wParam, 0u);
    EXPECT_EQ(frame.received[1].wParam, 1u);
    // Set without a click, so the box is on when the window hides and only the renewed show can
    // have cleared it.
    dlg.CheckDlgButton(IDC_DONT_SHOW, 1);
    dlg.ShowWindow(SW_HIDE);
    dlg.ShowWindow(SW_SHOW);
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_DONT_SHOW), 0u);
}

TEST(NimbraAlarmMsgTest, BandAndFramesAreDrawnInTheBlendedShadow)
{
    CDlgAlarmMsg dlg;
    Open(dlg, IDD_ALARM_MSG);
    const QImage shot = wq::mfc::GrabWindow(dlg.m_hWnd);
    CRect band, list;
    // GetWindowRect answers in screen coordinates, while the grabbed picture is read in client
    // ones, hence the conversion of both rectangles.
    dlg.GetDlgItem(IDC_BOTTOM_BAND)->GetWindowRect(&band);
    dlg.ScreenToClient(&band);
    dlg.MessageList().GetWindowRect(&list);
    dlg.ScreenToClient(&list);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF line = nimbra::BlendColor(face, GetSysColor(COLOR_BTNSHADOW), 750);
    auto at = [&shot](int x, int y) {
        const QColor c = shot.pixelColor(x, y);
        return RGB(c.red(), c.green(), c.blue());
    };
    EXPECT_EQ(at(2, band.top), line);
    EXPECT_EQ(at(2, band.top + 3), face);
    // The frame runs two pixels left of the list, with one pixel of window colour between them.
    EXPECT_EQ(at(list.left - 2, list.top + 10), line);
    EXPECT_EQ(at(list.left - 1, list.top + 10), GetSysColor(COLOR_WINDOW));
}

} // namespace

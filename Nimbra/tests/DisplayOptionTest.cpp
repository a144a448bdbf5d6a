/*
 * Opens the display option dialog on a fixed clock and known colours, then checks what it shows,
 * what it stores and what it tells its listener. The fixture fills the dialog's fields first and
 * creates the window afterwards, because opening copies the fields into the controls. From there
 * the tests send the same WM_COMMAND messages the controls would send, and read back fields,
 * button colours and a Receiver that counts result messages. Two further tests look at the drawn
 * example, one through a grabbed picture and one through its fixed rectangles.
 */
#include "Nimbra/app/Resource.h"
#include "Nimbra/controls/ColourChooser.h"
#include "Nimbra/dialogs/CDlgDisplayOption.h"
#include "Nimbra/tests/NimbraTestSupport.h"
#include "platform/mfc/QtBridge.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using namespace nimbra::res;

// 2009-02-19 13:05:09 UTC
constexpr std::time_t kNow = 1235048709;

// Reads back the colour a button shows as its resting background, which can differ from the
// dialog's stored colour while the button is switched off.
COLORREF Shown(CButtonST& b)
{
    COLORREF c = 0;
    b.GetColor(CButtonST::BTNST_COLOR_BK_OUT, &c);
    return c;
}

// Converts by channel because the two types pack red and blue in a different order; a raw cast of
// the number would swap them.
QColor Q(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// The receiver is declared before the dialog, so it exists when the dialog takes its address and
// is destroyed after the dialog.
class DisplayOptionTest : public ::testing::Test {
protected:
    DisplayOptionTest() : dlg(nullptr, &pattern)
    {
        // With the time held still, the example rows in the format list can be compared as literal
        // text.
        dlg.SetClock([] { return kNow; });
        dlg.m_channelNameColor = RGB(10, 200, 30);
        dlg.m_timestampColor = RGB(200, 100, 0);
        dlg.m_keyboardAddressColor = RGB(0, 120, 250);
        // A value that opening must overwrite; the first test expects RGB(221, 0, 255) in its
        // place.
        dlg.m_subChannelColor = RGB(1, 2, 3);
        dlg.m_showChannelName = TRUE;
        dlg.m_showTimestamp = TRUE;
        // Must match one of the list's formats character for character, including the three
        // spaces, for row 6 to be selected on opening.
        dlg.m_timeFormat = u"%d.%m.%Y   %H:%M:%S";
    }
    // The chooser is shared by the whole program and one test installs a lambda that refers to its
    // own locals, so it is cleared before the next test runs.
    ~DisplayOptionTest() override { nimbra::SetColourChooser({}); }
    // A failed ASSERT here leaves only this helper, not the calling test. Fields that influence
    // the opening have to be set before the call.
    void Open()
    {
        {
            // The template is found only while the bracket is alive, so the bracket surrounds
            // Create and ends before the window is shown.
            nimbra::ResourceBracket bracket;
            ASSERT_TRUE(dlg.Create(IDD_DISPLAY_OPTION, nullptr));
        }
        dlg.ShowWindow(SW_SHOW);
    }
    // SendMessage returns after the handler has run, so results can be checked on the next line.
    // The message goes straight to the dialog: it neither changes a check box nor asks whether the
    // button is enabled.
    void Press(int id) { dlg.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), 0); }
    void Toggle(int id)
    {
        // CheckDlgButton changes the mark without notifying the dialog, so the mark is flipped
        // first and the click sent after it; the handler then sees the new state.
        dlg.CheckDlgButton(id, dlg.IsDlgButtonChecked(id) ? 0 : 1);
        Press(id);
    }
    // IsWindowVisible is also false while the parent is hidden, so this says something about the
    // control only after Open. The id must belong to a control of the dialog.
    bool Shows(int id) { return dlg.GetDlgItem(id)->IsWindowVisible() != FALSE; }

    nimbra::test::Receiver pattern;
    CDlgDisplayOption dlg;
};

TEST_F(DisplayOptionTest, OpensTranslatedWithTheFieldsAndTheFormatExamples)
{
    Open();
    CString text;
    dlg.GetWindowText(text);
    EXPECT_EQ(text, u"Display Options");
    dlg.GetDlgItemText(IDC_APPLY, text);
    EXPECT_EQ(text, u"Apply");
    EXPECT_EQ(dlg.m_subChannelColor, RGB(221, 0, 255)); // reset on every opening
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_SHOW_CHANNEL_NAME), 1u);
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_SHOW_TIMELINE), 0u);
    EXPECT_EQ(Shown(dlg.ChannelNameButton()), RGB(10, 200, 30));
    EXPECT_EQ(Shown(dlg.TimestampButton()), RGB(200, 100, 0));
    // The constructor leaves the timeline and sub-channel switches alone, and their buttons start
    // disabled.
    EXPECT_FALSE(dlg.TimelineButton().IsWindowEnabled());
    EXPECT_FALSE(dlg.SubChannelButton().IsWindowEnabled());
    // the picture beside the test program when the build has written the programs' pictures
    const QString picture = QCoreApplication::applicationDirPath() + QStringLiteral("/../resource/images/indicator/disabled.bmp");
    // Holds in both build layouts: the dialog must report a picture exactly when the file is
    // there.
    EXPECT_EQ(dlg.HasIndicatorPicture() != FALSE, QFileInfo::exists(picture));

    CComboBox& list = dlg.TimeFormatList();
    // Stops the test on a different count, since the rows below are read by index.
    ASSERT_EQ(list.GetCount(), 9);
    // The same instant in several formats: 13:05:09 becomes 01:05:09 with PM in the twelve-hour
    // rows, and the marker stands before or after the time depending on the row.
    const std::pair<int, const WCHAR*> rows[] = {{1, u"2009/02/19   13:05:09"}, {2, u"2009/02/19   PM 01:05:09"},
        {5, u"02/19/2009   01:05:09 PM"}, {6, u"19.02.2009   13:05:09"}, {8, u"19-02-2009   13:05:09"}};
    for (const auto& [row, expected] : rows) {
        list.GetLBText(row, text);
        EXPECT_EQ(text, expected) << row;
    }
    // Row 6 is the example for the day.month.year format set in the constructor.
    EXPECT_EQ(list.GetCurSel(), 6);
    EXPECT_TRUE(list.IsWindowEnabled());

    // keyboard row hidden without a keyboard address
    for (int id : {IDC_SHOW_KEYBOARD_ADDRESS, IDC_KEYBOARD_ADDRESS_COLOR, IDC_KEYBOARD_ADDRESS_LABEL})
        EXPECT_FALSE(Shows(id)) << id;
}

// A format that matches no row selects row 0 for display but stays in the field, so opening the
// dialog alone does not replace a stored format.
TEST_F(DisplayOptionTest, UnknownFormatShowsRowZeroUntilARowIsChosen)
{
    dlg.m_timeFormat = u"%H";
    dlg.m_showTimestamp = FALSE;
    Open();
    EXPECT_EQ(dlg.TimeFormatList().GetCurSel(), 0);
    EXPECT_EQ(dlg.m_timeFormat, u"%H");
    EXPECT_FALSE(dlg.TimeFormatList().IsWindowEnabled());
    // SetCurSel sends no notification, so the selection change is sent by hand on the next line.
    dlg.TimeFormatList().SetCurSel(7);
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TIME_FORMAT, CBN_SELCHANGE), reinterpret_cast<LPARAM>(dlg.TimeFormatList().m_hWnd));
    EXPECT_EQ(dlg.m_timeFormat, u"%Y-%m-%d   %H:%M:%S"); // the format, not its example
}

TEST_F(DisplayOptionTest, BoxesSwitchTheirButtonsAndTheResultsCarryTheFields)
{
    Open();
    const auto& m = nimbra::ResultMessages();
    Toggle(IDC_SHOW_CHANNEL_NAME);
    EXPECT_FALSE(dlg.m_showChannelName);
    EXPECT_EQ(Shown(dlg.ChannelNameButton()), RGB(87, 86, 85));
    EXPECT_FALSE(dlg.ChannelNameButton().IsWindowEnabled());
    // Switching the name off greys only the button; the stored colour survives, ready for when the
    // box is ticked again.
    EXPECT_EQ(dlg.m_channelNameColor, RGB(10, 200, 30));
    Toggle(IDC_SHOW_TIMESTAMP);
    EXPECT_FALSE(dlg.TimeFormatList().IsWindowEnabled());
    EXPECT_EQ(Shown(dlg.TimestampButton()), RGB(87, 86, 85));
    Toggle(IDC_SHOW_SUBCHANNEL);
    EXPECT_TRUE(dlg.SubChannelButton().IsWindowEnabled());

    // the alarm border has no action of its own; Cancel reads it with the others
    dlg.CheckDlgButton(IDC_SHOW_ALARM_BORDER, 1);
    // Apply reports to the listener and leaves the dialog open.
    Press(IDC_APPLY);
    EXPECT_TRUE(dlg.IsWindowVisible());
    EXPECT_EQ(pattern.Count(m.osdPatternApply), 1);
    // Ticked without a click message and after Apply, so the field can only become true through
    // the reading done by Cancel.
    dlg.CheckDlgButton(IDC_SHOW_TIMELINE, 1);
    // Cancel does not discard here: it reads the boxes into the fields and then sends its own
    // message, so the listener can tell it from OK.
    Press(IDCANCEL);
    EXPECT_TRUE(dlg.m_showAlarmBorder);
    EXPECT_TRUE(dlg.m_showTimeline);
    EXPECT_TRUE(dlg.m_showSubChannel);
    EXPECT_EQ(pattern.Count(m.osdPatternCancel), 1);
    EXPECT_EQ(pattern.Count(m.osdPatternOk), 0);
}

// The window is created by the modal run, so Open is not called. SetListener replaces the receiver
// given to the constructor: the new one counts one message and the old one none.
TEST_F(DisplayOptionTest, OkEndsTheModalRunAndANewListenerGetsTheResult)
{
    nimbra::test::Receiver other;
    dlg.SetListener(&other);
    const INT_PTR result = nimbra::test::RunModal(dlg, [this] { Press(IDOK); });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(other.Count(nimbra::ResultMessages().osdPatternOk), 1);
    EXPECT_EQ(pattern.Count(nimbra::ResultMessages().osdPatternOk), 0);
}

TEST_F(DisplayOptionTest, ColourButtonsTakeTheChosenColour)
{
    COLORREF offered = 0;
    bool accept = true;
    // The chooser gets the current colour by reference and may overwrite it; its return value says
    // whether the choice counts. Both locals are captured by reference so that the test can switch
    // to refusing later.
    nimbra::SetColourChooser([&](CWnd*, COLORREF& c) {
        offered = c;
        if (accept)
            c = RGB(9, 8, 7);
        return accept;
    });
    // Set before Open, which decides whether the keyboard row is shown.
    dlg.m_keyboardAddressAvailable = true;
    Open();
    EXPECT_TRUE(Shows(IDC_KEYBOARD_ADDRESS_COLOR));
    Press(IDC_CHANNEL_NAME_COLOR);
    EXPECT_EQ(offered, RGB(10, 200, 30));
    EXPECT_EQ(dlg.m_channelNameColor, RGB(9, 8, 7));
    EXPECT_EQ(Shown(dlg.ChannelNameButton()), RGB(9, 8, 7));
    // The sub-channel box is not ticked, yet the message reaches the handler because it is sent
    // directly to the dialog.
    Press(IDC_SUBCHANNEL_COLOR);
    EXPECT_EQ(dlg.m_subChannelColor, RGB(9, 8, 7));
    accept = false;
    Press(IDC_KEYBOARD_ADDRESS_COLOR);
    // Shows that the chooser really was asked, so the unchanged colour below comes from the
    // refusal.
    EXPECT_EQ(offered, RGB(0, 120, 250));
    EXPECT_EQ(dlg.m_keyboardAddressColor, RGB(0, 120, 250)); // refused: unchanged
}

// Blue falls by 13 over 15 steps, less than one a step. At step 1 the fraction of that drop is cut
// off and blue is still 114, where rounding would give 113.
TEST_F(DisplayOptionTest, TimelineGradientTruncatesTowardZero)
{
    EXPECT_EQ(CDlgDisplayOption::TimelineColour(1, 17), RGB(0, 62, 114));
    EXPECT_EQ(CDlgDisplayOption::TimelineColour(15, 17), RGB(0, 64 - 30, 114 - 13));
}

TEST_F(DisplayOptionTest, ExampleDrawsTheChosenIndicators)
{
    dlg.m_showTimeline = TRUE;
    dlg.m_showSubChannel = TRUE;
    Open();
    const QImage shot = wq::mfc::GrabWindow(dlg.m_hWnd);
    const RECT& line = CDlgDisplayOption::kTimelineHint;
    const RECT& sub = CDlgDisplayOption::kSubChannelHint;
    // Guarantees that row top + 5, the lowest one read from the timeline, lies inside the picture.
    ASSERT_GE(shot.height(), line.top + 6); // the dialog's own font may cut the lowest lines off
    // One row below the top is step 1 of the gradient and five rows below is step 5, so the
    // colours match TimelineColour for a height of 17.
    EXPECT_EQ(shot.pixelColor(line.left + 2, line.top + 1), QColor(0, 62, 114));
    EXPECT_EQ(shot.pixelColor(line.left + 2, line.top + 5), QColor(0, 54, 110));
    EXPECT_EQ(shot.pixelColor(line.left + 2, line.top), QColor(20, 20, 20)); // first line stays unfilled
    // Right and bottom are exclusive, so right - 1 is the last column of the rectangle. Two pixels
    // further in, the plain background must show again.
    EXPECT_EQ(shot.pixelColor(sub.right - 1, sub.bottom - 10), Q(CDlgDisplayOption::kSubChannelColour)); // frame
    EXPECT_EQ(shot.pixelColor(sub.right - 3, sub.bottom - 10), QColor(20, 20, 20));

    // Looks for one exact match, which text gives where a letter covers a pixel fully; smoothed
    // edge pixels do not count.
    auto hasColour = [&shot](RECT r, QColor c) {
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (shot.pixelColor(x, y) == c)
                    return true;
        return false;
    };
    EXPECT_TRUE(hasColour(CDlgDisplayOption::kChannelNameHint, QColor(10, 200, 30)));
    EXPECT_TRUE(hasColour(CDlgDisplayOption::kTimelineHint, QColor(240, 240, 240)));
    // The keyboard address was not made available, so its colour must not appear although the
    // field holds one.
    EXPECT_FALSE(hasColour(CDlgDisplayOption::kKeyboardAddressHint, QColor(0, 120, 250)));
}

} // namespace

TEST_F(DisplayOptionTest, TheExamplesFixedRectanglesLieInsideTheDialogAboveItsButtons)
{
    // the example is drawn at fixed pixels; the template's dialog units must leave room for it
    Open();
    CRect client;
    dlg.GetClientRect(&client);
    CRect ok;
    dlg.GetDlgItem(IDOK)->GetWindowRect(&ok);
    // GetWindowRect answers in screen coordinates, while the fixed rectangles are relative to the
    // dialog's client area.
    dlg.ScreenToClient(&ok);
    const RECT fixed[] = {CDlgDisplayOption::kExample, CDlgDisplayOption::kChannelNameHint, CDlgDisplayOption::kSubChannelHint,
        CDlgDisplayOption::kTimestampHint, CDlgDisplayOption::kKeyboardAddressHint, CDlgDisplayOption::kTimelineHint};
    for (const RECT& r : fixed) {
        EXPECT_TRUE(r.left >= client.left && r.right <= client.right && r.top >= client.top) << r.left << "," << r.top;
        // The bottom edge is exclusive, so a rectangle may end exactly where the OK button begins.
        EXPECT_LE(r.bottom, ok.top) << r.left << "," << r.top;
    }
}

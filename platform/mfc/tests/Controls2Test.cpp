/*
 * These GoogleTest cases drive MFC-style controls through their CWnd interface and check them
 * against the Qt widgets underneath, which WidgetOf returns. Each test creates its controls on a
 * parent window that copies incoming commands and notifications into vectors. It then acts as the
 * program, through setters and messages, or as the user, through typed keys, clicks and spin
 * steps, and compares return values, widget state and the recorded messages. The records add up
 * over a test, so tests clear them, or use a window of their own, before checking an exact list.
 */
#include "platform/mfc/Controls.h"
#include "platform/mfc/Controls2.h"
#include "platform/mfc/ListCtrl.h"
#include "platform/mfc/TreeCtrl.h"
#include "platform/mfc/RichEdit.h"
#include "platform/mfc/QtBridge.h"
#include "platform/mfc/tests/GuiTestApp.h"
#include "platform/mfc/tests/TypeKeys.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabBar>
#include <QTextEdit>
#include <QTreeWidget>
#include <QWindow>
#include <QStyle>
#include <QStyleOption>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A window that records what its child controls tell it and then passes each message on to CWnd,
// so the default handling still takes place. Tests read the vectors after the control has been
// driven.
class Parent : public CWnd {
public:
    std::vector<UINT> commands;
    // Whole structures are copied, not pointers, because the tests look at them after the
    // notifying call has returned.
    std::vector<NMIPADDRESS> fields;
    std::vector<NMDATETIMECHANGE> times;
    std::vector<UINT> codes; //< every notification's code
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // For a control's command the high word is the notification code, such as EN_CHANGE. The
        // control's id in the low word is not kept, so these entries alone do not tell two
        // controls apart.
        commands.push_back(HIWORD(wParam));
        return CWnd::OnCommand(wParam, lParam);
    }
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        // Every notification structure begins with an NMHDR, so the code can be read first and
        // then decides which larger structure lParam may be read as.
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        codes.push_back(header->code);
        if (header->code == IPN_FIELDCHANGED)
            fields.push_back(*reinterpret_cast<const NMIPADDRESS*>(lParam));
        if (header->code == DTN_DATETIMECHANGE)
            times.push_back(*reinterpret_cast<const NMDATETIMECHANGE*>(lParam));
        return CWnd::OnNotify(wParam, lParam, result);
    }
};

/** A calendar time on the hour. */
SYSTEMTIME At(WORD year, WORD month, WORD day, WORD hour)
{
    // Zeroing leaves minutes, seconds and wDayOfWeek at 0. The weekday is not worked out here,
    // even where the date falls on another day.
    SYSTEMTIME t{};
    t.wYear = year;
    t.wMonth = month;
    t.wDay = day;
    t.wHour = hour;
    return t;
}

// Gives each test a fresh visible parent window. Controls declared in a test body are destroyed
// when the body ends, which is before TearDown destroys this window.
class Controls2 : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can rely on
        // the parent window existing.
        ASSERT_TRUE(parent.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
    }
    void TearDown() override { parent.DestroyWindow(); }
    Parent parent;
};

} // namespace

// Goes through the ways to fill the address: by the program, by typing and by window text.
// GetAddress returns how many fields are filled, so blank and zero can be told apart.
TEST_F(Controls2, IpAddressReadsFieldsAndNotifiesEachChange)
{
    CIPAddressCtrl ip;
    ASSERT_TRUE(ip.Create(WS_VISIBLE, CRect(10, 10, 160, 34), &parent, 40));
    EXPECT_TRUE(ip.IsBlank());
    // Starting from 9 shows that GetAddress really writes zeros for a blank control and does not
    // just leave the variables alone.
    BYTE a = 9, b = 9, c = 9, d = 9;
    EXPECT_EQ(ip.GetAddress(a, b, c, d), 0);
    EXPECT_EQ(a + b + c + d, 0);

    ip.SetAddress(192, 168, 0, 10);
    EXPECT_EQ(ip.GetAddress(a, b, c, d), 4);
    EXPECT_EQ((std::vector<int>{a, b, c, d}), (std::vector<int>{192, 168, 0, 10}));
    EXPECT_FALSE(ip.IsBlank());
    // One call to SetAddress yields one IPN_FIELDCHANGED per field, in field order, so entry 3
    // carries the last field and its value 10.
    ASSERT_EQ(parent.fields.size(), 4u);
    EXPECT_EQ(parent.fields[3].iField, 3);
    EXPECT_EQ(parent.fields[3].iValue, 10);
    EXPECT_EQ(parent.fields[3].hdr.idFrom, 40u);
    EXPECT_EQ(parent.commands.back(), EN_CHANGE);

    // typed: the digits go into the focused field, a dot moves on, a third digit moves on by itself
    parent.fields.clear();
    // The typing below must start from blank fields, otherwise digits of the earlier address could
    // remain.
    ip.ClearAddress();
    ip.SetFieldFocus(0);
    // Traced: "10" and a dot fill field 0, "0" and a dot fill field 1, "123" fills field 2 and
    // moves on without a dot, and "7" lands in field 3.
    wq::mfc::test::Type("10.0.1237");
    DWORD x = 0;
    EXPECT_EQ(ip.GetAddress(x), 4);
    EXPECT_EQ(x, MAKEIPADDRESS(10, 0, 123, 7));
    CString shown;
    ip.GetWindowText(shown);
    EXPECT_EQ(shown, u"10.0.123.7");

    // a field keeps to its range once the typing leaves it
    ip.SetFieldRange(0, 1, 223);
    ip.SetFieldFocus(0);
    wq::mfc::test::Type("250.");
    EXPECT_EQ(ip.GetAddress(a, b, c, d), 4);
    // 250 is above the field's upper bound of 223 and is lowered to it. The other three fields
    // keep their values, so the count is still 4.
    EXPECT_EQ(a, 223);
    ip.SetWindowText(u"300.1..3"); // the window text sets the fields too
    // The text "300.1..3" has nothing between its second and third dot, so only three fields are
    // filled. 300 is cut to 255, not to the 223 set by SetFieldRange.
    EXPECT_EQ(ip.GetAddress(a, b, c, d), 3);
    EXPECT_EQ(a, 255); // set by the program: only the value limit applies
    EXPECT_EQ(c, 0);   // a blank field reads 0
    ip.ClearAddress();
    EXPECT_TRUE(ip.IsBlank());
}

// Covers three pickers in turn: setting and formatting a time, the drop-down calendar with its
// notifications, and the time style that has no calendar.
TEST_F(Controls2, DateTimePickerTimeFormatAndChangeNotification)
{
    CDateTimeCtrl picker;
    ASSERT_TRUE(picker.Create(WS_VISIBLE, CRect(10, 50, 200, 74), &parent, 41));
    SYSTEMTIME t{};
    t.wYear = 2024;
    t.wMonth = 2;
    t.wDay = 29;
    t.wHour = 13;
    t.wMinute = 5;
    t.wSecond = 7;
    // Emptied so that the entries checked next can only come from SetTime. Unlike the tab
    // control's SetCurSel, setting a time from the program does notify the parent.
    parent.times.clear();
    EXPECT_TRUE(picker.SetTime(&t));
    ASSERT_FALSE(parent.times.empty());
    EXPECT_EQ(parent.times.back().nmhdr.idFrom, 41u);
    EXPECT_EQ(parent.times.back().st.wDay, 29);
    SYSTEMTIME back{};
    EXPECT_TRUE(picker.GetTime(&back));
    EXPECT_EQ(back.wYear, 2024);
    // The weekday was left at 0 in the input, so the 4 is worked out from the date. Sunday counts
    // as 0.
    EXPECT_EQ(back.wDayOfWeek, 4); // a Thursday
    EXPECT_EQ(back.wHour, 13);

    SYSTEMTIME bad = t;
    bad.wMonth = 13;
    EXPECT_FALSE(picker.SetTime(&bad));

    // In a picker format the parts in single quotes are literal text and the letters outside them
    // are fields. Seconds are not named, so the 7 seconds set above do not show.
    EXPECT_TRUE(picker.SetFormat(u"yyy'-'MM'-'dd HH':'mm"));
    auto* edit = qobject_cast<QDateTimeEdit*>(wq::mfc::WidgetOf(picker));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text().toStdString(), "2024-02-29 13:05");
    EXPECT_TRUE(edit->calendarPopup()); // a month calendar drops down

    // F4 drops it down, Escape closes it: the parent hears of both. The calendar is made at the
    // first drop-down, and the late-part hook hears of it once, before it shows.
    static std::vector<std::pair<QWidget*, bool>> late; // the part and whether it showed already
    // The vector is static so that the hook's lambda, which captures nothing, can reach it. It
    // would keep its entries if the test ran again in the same process, hence the clearing.
    late.clear();
    // Visibility is stored at the moment of the call, because asking the part later would no
    // longer tell whether the hook ran before it showed.
    wq::mfc::SetLatePartHook([](QWidget*, QWidget* part) { late.emplace_back(part, part->isVisible()); });
    // A window of its own keeps the notifications of the first picker out of the exact lists
    // compared below.
    Parent listener;
    ASSERT_TRUE(listener.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
    CDateTimeCtrl dropping;
    ASSERT_TRUE(dropping.Create(WS_VISIBLE, CRect(10, 10, 200, 34), &listener, 43));
    auto* dropEdit = qobject_cast<QDateTimeEdit*>(wq::mfc::WidgetOf(dropping));
    // findChild only looks. QDateTimeEdit::calendarWidget() would create the calendar when there
    // is none, so it is not used until F4 has dropped it down.
    EXPECT_EQ(dropEdit->findChild<QCalendarWidget*>(), nullptr);
    // What was set before the calendar was made is what it shows.
    SYSTEMTIME range[2] = {At(2024, 1, 10, 0), At(2024, 3, 20, 0)};
    // The array holds the lower bound first and the upper bound second, and the two flags say that
    // both entries count.
    EXPECT_TRUE(dropping.SendMessage(DTM_SETRANGE, GDTR_MIN | GDTR_MAX, reinterpret_cast<LPARAM>(range)));
    const SYSTEMTIME day = At(2024, 2, 14, 9);
    EXPECT_TRUE(dropping.SetTime(&day));
    // SetTime has just notified the listener, so the list is emptied before the drop-down sequence
    // is compared as a whole.
    listener.codes.clear();
    dropping.SendMessage(DTM_CLOSEMONTHCAL); // nothing to close, nothing made
    EXPECT_EQ(dropEdit->findChild<QCalendarWidget*>(), nullptr);
    dropping.SetFocus();
    wq::mfc::test::Press(Qt::Key_F4);
    ASSERT_TRUE(dropEdit->calendarWidget()->isVisible());
    // The list must match exactly, so this also shows that the close message sent with no calendar
    // open caused no DTN_CLOSEUP, and that opening did not report a changed date.
    EXPECT_EQ(listener.codes, std::vector<UINT>{DTN_DROPDOWN});
    ASSERT_EQ(late.size(), 1u);
    // The hook receives the popup's top-level window, not the calendar widget inside it.
    EXPECT_EQ(late[0].first, dropEdit->calendarWidget()->window());
    EXPECT_FALSE(late[0].second);
    EXPECT_EQ(dropEdit->calendarWidget()->selectedDate(), QDate(2024, 2, 14));
    EXPECT_EQ(dropEdit->calendarWidget()->minimumDate(), QDate(2024, 1, 10));
    EXPECT_EQ(dropEdit->calendarWidget()->maximumDate(), QDate(2024, 3, 20));
    wq::mfc::test::Press(Qt::Key_Escape); // the calendar has the focus
    EXPECT_FALSE(dropEdit->calendarWidget()->isVisible());
    // Closing with Escape adds only DTN_CLOSEUP. No DTN_DATETIMECHANGE comes with it, so the date
    // was not changed.
    EXPECT_EQ(listener.codes, (std::vector<UINT>{DTN_DROPDOWN, DTN_CLOSEUP}));
    dropping.SetFocus();
    wq::mfc::test::Press(Qt::Key_F4);
    ASSERT_TRUE(dropEdit->calendarWidget()->isVisible());
    dropping.SendMessage(DTM_CLOSEMONTHCAL); // closed by the program
    EXPECT_FALSE(dropEdit->calendarWidget()->isVisible());
    EXPECT_EQ(listener.codes, (std::vector<UINT>{DTN_DROPDOWN, DTN_CLOSEUP, DTN_DROPDOWN, DTN_CLOSEUP}));
    // The second drop-down showed the same calendar again, so the hook was not called a second
    // time.
    EXPECT_EQ(late.size(), 1u); // made once
    // The hook is set for the whole process, so it is taken out here to keep parts made by later
    // tests from being recorded.
    wq::mfc::SetLatePartHook(nullptr);
    listener.DestroyWindow();

    // up-down arrows, as times have, and no calendar
    CDateTimeCtrl time;
    ASSERT_TRUE(time.Create(WS_VISIBLE | DTS_TIMEFORMAT, CRect(10, 80, 200, 104), &parent, 42));
    auto* timeEdit = qobject_cast<QDateTimeEdit*>(wq::mfc::WidgetOf(time));
    ASSERT_NE(timeEdit, nullptr);
    EXPECT_FALSE(timeEdit->calendarPopup());
}

TEST_F(Controls2, DigitsTypedIntoAPickerFillItsFieldsOneAfterTheOther)
{
    int id = 44;
    // Sets up one picker ready for typing, with a new control id each time. The lambda returns
    // nothing because the ASSERT macros leave it with a plain return.
    const auto make = [&](CDateTimeCtrl& picker, DWORD style, const WCHAR* format, SYSTEMTIME t) {
        ASSERT_TRUE(picker.Create(WS_VISIBLE | style, CRect(10, 50, 200, 74), &parent, id++));
        ASSERT_TRUE(picker.SetFormat(format));
        ASSERT_TRUE(picker.SetTime(&t));
        // Earlier pickers of the test still exist, so the focus must move to the new one before
        // any digits are typed.
        picker.SetFocus(); // the first field is the current one
    };
    const auto shown = [](CDateTimeCtrl& picker) {
        CString text;
        picker.GetWindowText(text);
        return text.ToUtf8();
    };

    // A field full of digits hands on to the next one: a whole date is typed in one go.
    CDateTimeCtrl date;
    make(date, 0, u"dd'/'MM'/'yyyy", At(2024, 2, 29, 13));
    parent.times.clear();
    // The eight digits split by field width: 15 is the day, 07 the month and 2025 the year, with
    // no separators typed.
    wq::mfc::test::Type("15072025");
    EXPECT_EQ(shown(date), "15/07/2025");
    EXPECT_FALSE(parent.times.empty()) << "the changes are told";
    SYSTEMTIME back{};
    date.GetTime(&back);
    EXPECT_EQ(back.wYear, 2025);
    // The format shows no hour, and a field that is not shown keeps the value SetTime gave it.
    EXPECT_EQ(back.wHour, 13) << "the time of day stays";

    // A digit that no other could follow fills its field alone; one that would make the number
    // too large starts the field over; a year changes once all its digits are in.
    CDateTimeCtrl steps;
    make(steps, 0, u"dd'/'MM'/'yyyy", At(2024, 2, 29, 0));
    struct Step {
        const char* typed;
        const char* expected;
    };
    // The steps build on each other. From 29/02/2024, "4" completes the day, as no day starts with
    // 4 and has two digits. "1" sets month 1 and waits, since 10 to 12 are possible. "3" would
    // make 13, so the month starts over as 3 and is complete. "20" leaves the year alone until
    // "25" completes 2025.
    for (const Step& step : {Step{"4", "04/02/2024"}, Step{"1", "04/01/2024"}, Step{"3", "04/03/2024"},
                             Step{"20", "04/03/2024"}, Step{"25", "04/03/2025"}}) {
        wq::mfc::test::Type(step.typed);
        EXPECT_EQ(shown(steps), step.expected) << step.typed;
    }

    // A day past the end of the month typed next is the month's last day.
    CDateTimeCtrl clamped;
    make(clamped, 0, u"dd'/'MM'/'yyyy", At(2025, 1, 1, 0));
    // From 01/01/2025, "31" gives 31 January. "02" then moves to February, which has 28 days in
    // 2025, so the day drops to 28.
    wq::mfc::test::Type("3102");
    EXPECT_EQ(shown(clamped), "28/02/2025");

    // A click makes the field under the pointer the current one: the digits typed go there.
    CDateTimeCtrl clicked;
    make(clicked, 0, u"dd'/'MM'/'yyyy", At(2024, 2, 29, 0));
    auto* line = wq::mfc::WidgetOf(clicked)->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    // between the month's digits (a point a little off still lies in the month)
    const int x = line->contentsRect().left() + 2 + line->fontMetrics().horizontalAdvance(QStringLiteral("29/0"));
    // The x position lies after "29/0", which is between the two digits of the month 02. It is
    // mapped to the top-level window because the click is sent there.
    const QPoint onMonth = line->mapTo(line->window(), QPoint(x, line->height() / 2));
    // Clicking the native window and not the line edit lets Qt find the widget under the point, as
    // it does for a real mouse.
    QTest::mouseClick(line->window()->windowHandle(), Qt::LeftButton, {}, onMonth);
    wq::mfc::test::Type("11");
    EXPECT_EQ(shown(clicked), "29/11/2024");

    // Hours shown in halves of the day keep the half.
    CDateTimeCtrl time;
    make(time, DTS_TIMEFORMAT, u"hh':'mm tt", At(2024, 2, 29, 13));
    // 13 o'clock shows as 01 PM. Typing 09 changes the hour but not the half, giving 09 PM, which
    // is 21, and 30 goes into the minutes.
    wq::mfc::test::Type("0930");
    time.GetTime(&back);
    EXPECT_EQ(back.wHour, 21);
    EXPECT_EQ(back.wMinute, 30);
}

// SetRange takes either SYSTEMTIME or CTime bounds, a null pointer meaning no bound on that side.
// GetRange returns flags naming the bounds that are set.
TEST_F(Controls2, DateTimePickerRangeBringsTimesInsideAndIsReadBack)
{
    CDateTimeCtrl picker;
    ASSERT_TRUE(picker.Create(WS_VISIBLE, CRect(10, 50, 200, 74), &parent, 42));
    // With no range set the flags are 0. Null pointers are accepted when the caller wants only the
    // flags.
    EXPECT_EQ(picker.GetRange(nullptr, nullptr), 0u);
    const SYSTEMTIME low = At(2001, 9, 9, 1), high = At(2038, 1, 19, 3);
    EXPECT_TRUE(picker.SetRange(&low, &high));
    SYSTEMTIME readLow{}, readHigh{};
    EXPECT_EQ(picker.GetRange(&readLow, &readHigh), GDTR_MIN | GDTR_MAX);
    EXPECT_EQ(readLow.wYear, 2001);
    EXPECT_EQ(readHigh.wYear, 2038);

    // Times outside are brought to the nearer bound.
    struct Case {
        SYSTEMTIME set;
        WORD year;
    };
    // One time before the range, one after it and one inside: 1999 becomes 2001, 2050 becomes
    // 2038, and 2020 stays.
    for (const Case& c : {Case{At(1999, 1, 1, 0), 2001}, Case{At(2050, 6, 1, 0), 2038}, Case{At(2020, 6, 1, 0), 2020}}) {
        ASSERT_TRUE(picker.SetTime(&c.set));
        SYSTEMTIME back{};
        picker.GetTime(&back);
        EXPECT_EQ(back.wYear, c.year) << c.set.wYear;
    }

    // A reversed or impossible range is refused and leaves the range as it was.
    EXPECT_FALSE(picker.SetRange(&high, &low));
    SYSTEMTIME bad = low;
    // There is no month 0, so this bound is not a date and the whole call must fail.
    bad.wMonth = 0;
    EXPECT_FALSE(picker.SetRange(&bad, nullptr));
    EXPECT_EQ(picker.GetRange(nullptr, nullptr), GDTR_MIN | GDTR_MAX);

    // One side only; then moments, shown in local time.
    EXPECT_TRUE(picker.SetRange(nullptr, &high));
    // The null lower bound removed the earlier one from 2001, so 1990 is kept unchanged below.
    EXPECT_EQ(picker.GetRange(&readLow, nullptr), GDTR_MAX);
    const SYSTEMTIME early = At(1990, 1, 1, 0);
    ASSERT_TRUE(picker.SetTime(&early));
    SYSTEMTIME back{};
    picker.GetTime(&back);
    EXPECT_EQ(back.wYear, 1990);
    // These are seconds since 1970 in UTC: 9 September 2001 at 01:46:40 and 19 January 2038 at
    // 03:14:07.
    const CTime first(1000000000), last(2147483647);
    EXPECT_TRUE(picker.SetRange(&first, &last));
    SYSTEMTIME expected{};
    // The expected values are worked out with CTime, not written as numbers, because the local
    // date and hour depend on the time zone of the machine.
    ASSERT_TRUE(first.GetAsSystemTime(expected));
    EXPECT_EQ(picker.GetRange(&readLow, &readHigh), GDTR_MIN | GDTR_MAX);
    EXPECT_EQ(readLow.wYear, expected.wYear);
    EXPECT_EQ(readLow.wDay, expected.wDay);
    EXPECT_EQ(readLow.wMinute, expected.wMinute);
}

TEST_F(Controls2, TabControlItemsSelectionAndUserChangeNotification)
{
    // A separate parent, so that its list of codes holds only what this tab control sends.
    Parent owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 100), nullptr, 0));
    CTabCtrl tabs;
    ASSERT_TRUE(tabs.Create(WS_VISIBLE, CRect(0, 0, 300, 30), &owner, 42));
    EXPECT_EQ(tabs.InsertItem(0, u"General", 7), 0);
    EXPECT_EQ(tabs.InsertItem(1, u"Network", 8), 1);
    EXPECT_EQ(tabs.InsertItem(99, u"Storage"), 2); // past the end: appended
    EXPECT_EQ(tabs.GetItemCount(), 3);
    WCHAR text[16] = {};
    // The caller supplies the text buffer and its length of 16 characters, and the mask asks for
    // the text and the item's data.
    TCITEMW item{TCIF_TEXT | TCIF_PARAM, 0, 0, text, 16, -1, 0};
    ASSERT_TRUE(tabs.GetItem(1, &item));
    EXPECT_EQ(CString(text), CString(u"Network"));
    EXPECT_EQ(item.lParam, 8);
    EXPECT_FALSE(tabs.GetItem(5, &item));

    // SetCurSel returns the tab that was selected before. It is 0 because the control selected its
    // first tab without being asked.
    EXPECT_EQ(tabs.SetCurSel(1), 0);
    EXPECT_EQ(tabs.GetCurSel(), 1);
    // There is no tab 9, so the result is -1 and not the previous selection, which would have been
    // 1.
    EXPECT_EQ(tabs.SetCurSel(9), -1);
    EXPECT_TRUE(owner.codes.empty()); // set by the program: no notification

    // the user clicks the third tab
    QWidget* bar = wq::mfc::WidgetOf(tabs);
    const QRect third = qobject_cast<QTabBar*>(bar)->tabRect(2);
    QTest::mouseClick(bar, Qt::LeftButton, {}, third.center());
    EXPECT_EQ(tabs.GetCurSel(), 2);
    EXPECT_EQ(owner.codes, std::vector<UINT>{TCN_SELCHANGE});
    EXPECT_TRUE(tabs.DeleteAllItems());
    EXPECT_EQ(tabs.GetItemCount(), 0);
    owner.DestroyWindow();
}

// The tip text is applied to the tool's own Qt widget, so the test reads it from the button while
// it works on the tooltip control.
TEST_F(Controls2, ToolTipTextsFollowTheirToolsAndActivation)
{
    CButton button;
    ASSERT_TRUE(button.Create(u"Go", WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 100, 80, 124), &parent, 43));
    CString text;
    {
        // The inner scope destroys the tooltip control while the button lives on, so the last
        // check can see what its destructor leaves behind.
        CToolTipCtrl tips;
        ASSERT_TRUE(tips.Create(&parent));
        EXPECT_FALSE(tips.AddTool(nullptr, u"x"));
        ASSERT_TRUE(tips.AddTool(&button, u"Start recording"));
        QWidget* w = wq::mfc::WidgetOf(button);
        EXPECT_EQ(w->toolTip().toStdString(), "Start recording");
        tips.UpdateTipText(u"Stop recording", &button);
        tips.GetText(text, &button);
        EXPECT_EQ(text, CString(u"Stop recording"));
        // Deactivating empties the widget's tooltip but the control keeps the text, so activating
        // again brings back "Stop recording".
        tips.Activate(FALSE);
        EXPECT_TRUE(w->toolTip().isEmpty());
        tips.Activate(TRUE);
        EXPECT_EQ(w->toolTip().toStdString(), "Stop recording");
        tips.DelTool(&button);
        EXPECT_TRUE(w->toolTip().isEmpty());
        EXPECT_EQ(tips.GetToolCount(), 0);
        // Adds a tip again so that there is something for the destructor to remove.
        tips.AddTool(&button, u"Again");
    }
    EXPECT_TRUE(wq::mfc::WidgetOf(button)->toolTip().isEmpty()); // gone with the control
}

TEST_F(Controls2, ListViewRowsSelectionAndNotifications)
{
    struct Seen : Parent {
        std::vector<NMLISTVIEW> notes;
        BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override
        {
            // NM_CLICK carries an NMITEMACTIVATE, which begins with the same members as
            // NMLISTVIEW, so one cast serves both kinds of notification this test expects.
            notes.push_back(*reinterpret_cast<const NMLISTVIEW*>(lParam));
            return Parent::OnNotify(wParam, lParam, result);
        }
    } owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL, CRect(0, 0, 300, 200), &owner, 44));
    // A row needs a column to put its text in, so inserting before the first column exists fails
    // with -1.
    EXPECT_EQ(list.InsertItem(0, u"no columns"), -1);
    EXPECT_EQ(list.InsertColumn(0, u"Name", LVCFMT_LEFT, 120), 0);
    EXPECT_EQ(list.InsertColumn(1, u"Address", LVCFMT_LEFT, 150), 1);
    EXPECT_EQ(list.InsertItem(0, u"Gate"), 0);
    EXPECT_EQ(list.InsertItem(1, u"Lobby"), 1);
    EXPECT_EQ(list.InsertItem(0, u"Yard"), 0); // before the others
    EXPECT_TRUE(list.SetItemText(1, 1, u"10.0.0.2"));
    EXPECT_FALSE(list.SetItemText(1, 5, u"x"));
    // Inserting Yard at 0 moved the others down, so the rows are now Yard, Gate, Lobby. Row 2,
    // which gets the data, is Lobby.
    EXPECT_TRUE(list.SetItemData(2, 77));
    EXPECT_EQ(list.GetItemCount(), 3);
    EXPECT_EQ(list.GetItemText(1, 0), CString(u"Gate"));
    EXPECT_EQ(list.GetItemText(1, 1), CString(u"10.0.0.2"));
    EXPECT_EQ(list.GetItemText(9, 0), CString());
    EXPECT_EQ(list.GetItemData(2), 77u);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), -1);
    // Inserting rows and setting text or data from the program sends nothing to the parent.
    EXPECT_TRUE(owner.notes.empty());

    // selected by the program: LVN_ITEMCHANGED with the row's data
    list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 2);
    EXPECT_EQ(list.GetItemState(2, LVIS_SELECTED), LVIS_SELECTED);
    ASSERT_EQ(owner.notes.size(), 1u);
    EXPECT_EQ(owner.notes[0].hdr.code, LVN_ITEMCHANGED);
    EXPECT_EQ(owner.notes[0].iItem, 2);
    EXPECT_EQ(owner.notes[0].uNewState, LVIS_SELECTED);
    EXPECT_EQ(owner.notes[0].lParam, 77);

    // clicked by the user: the old row loses, the new row gains the selection, then NM_CLICK
    owner.notes.clear();
    auto* tree = qobject_cast<QTreeWidget*>(wq::mfc::WidgetOf(list));
    ASSERT_NE(tree, nullptr);
    // visualItemRect is in viewport coordinates, which is why the click goes to the viewport and
    // not to the tree widget.
    const QRect first = tree->visualItemRect(tree->topLevelItem(0));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, first.center());
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 0);
    std::vector<std::pair<UINT, int>> seen;
    for (const NMLISTVIEW& n : owner.notes)
        seen.emplace_back(n.hdr.code, n.iItem);
    // The list allows a single selection, so clicking Yard first takes it from Lobby, row 2, then
    // gives it to row 0, and the click itself is reported last.
    EXPECT_EQ(seen, (std::vector<std::pair<UINT, int>>{{LVN_ITEMCHANGED, 2}, {LVN_ITEMCHANGED, 0}, {NM_CLICK, 0}}));
    ASSERT_EQ(owner.notes.size(), 3u);
    EXPECT_EQ(owner.notes[0].uOldState, LVIS_SELECTED);
    EXPECT_EQ(owner.notes[1].uNewState, LVIS_SELECTED | LVIS_FOCUSED) << "the clicked row is selected and focused at once";

    EXPECT_TRUE(list.DeleteItem(0));
    EXPECT_FALSE(list.DeleteItem(7));
    // Deleting Yard moved Gate up to row 0.
    EXPECT_EQ(list.GetItemText(0, 0), CString(u"Gate"));
    EXPECT_TRUE(list.DeleteAllItems());
    EXPECT_EQ(list.GetItemCount(), 0);
    owner.DestroyWindow();
}

TEST_F(Controls2, ListViewHitTestsNameRowAndColumnAsClicksDo)
{
    struct Seen : Parent {
        std::vector<NMITEMACTIVATE> clicks;
        BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override
        {
            // Selection changes also reach this window, so only NM_CLICK is read as an
            // NMITEMACTIVATE and kept.
            if (reinterpret_cast<const NMHDR*>(lParam)->code == NM_CLICK)
                clicks.push_back(*reinterpret_cast<const NMITEMACTIVATE*>(lParam));
            return Parent::OnNotify(wParam, lParam, result);
        }
    } owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 200), nullptr, 0));
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT, CRect(0, 0, 400, 200), &owner, 47));
    list.InsertColumn(0, u"Name", LVCFMT_LEFT, 80);
    list.InsertColumn(1, u"Address", LVCFMT_LEFT, 90);
    list.InsertColumn(2, u"Port", LVCFMT_LEFT, 100);
    list.InsertItem(0, u"Gate");
    list.InsertItem(1, u"Lobby");
    auto* view = qobject_cast<QTreeWidget*>(wq::mfc::WidgetOf(list));
    ASSERT_NE(view, nullptr);
    // client coordinates lie inside the list's 2-pixel client edge
    const auto client = [&](QPoint inView) {
        // Adds the viewport's offset within the widget, then takes off the edge, because hit tests
        // count from inside it.
        const QPoint p = view->viewport()->mapTo(view, inView) - QPoint(2, 2);
        return CPoint(p.x(), p.y());
    };
    const QRect second = view->visualItemRect(view->topLevelItem(1));
    // The columns are 80, 90 and 100 wide and so cover 0 to 80, 80 to 170 and 170 to 270. x = 200
    // is therefore in column 2, and x = 330 is past them all.
    struct Case {
        QPoint at;
        int row, column;
        UINT flags;
    } const cases[] = {
        {QPoint(200, second.center().y()), 1, 2, LVHT_ONITEMLABEL},
        {QPoint(10, second.center().y()), 1, 0, LVHT_ONITEMLABEL},
        {QPoint(330, second.center().y()), -1, -1, LVHT_NOWHERE}, // beside the columns
        {QPoint(10, second.bottom() + 40), -1, -1, LVHT_NOWHERE}, // below the rows
    };
    for (const Case& c : cases) {
        // Row and column start at 7, a value no case expects, so a hit test that left them
        // unwritten would show.
        LVHITTESTINFO info{client(c.at), 0, 7, 7, 0};
        EXPECT_EQ(list.SubItemHitTest(&info), c.row);
        EXPECT_EQ(info.iItem, c.row);
        EXPECT_EQ(info.iSubItem, c.column);
        EXPECT_EQ(info.flags, c.flags);
    }
    UINT flags = 0;
    EXPECT_EQ(list.HitTest(CPoint(10, -1), &flags), -1); // on the header
    EXPECT_EQ(flags, LVHT_ABOVE);

    // cell rectangles: the hit test at a cell's centre names that cell; column 0 spans the row
    EXPECT_EQ(list.GetColumnWidth(1), 90);
    EXPECT_EQ(list.GetColumnWidth(3), 0);
    list.InsertColumn(3, u"Use", LVCFMT_CENTER, 0); // a column may have no width at all
    // Format and width start at -1 so that the 0 read back as the width must come from GetColumn.
    LVCOLUMNW format{LVCF_FMT | LVCF_WIDTH, -1, -1, nullptr, 0, 0};
    ASSERT_TRUE(list.GetColumn(3, &format));
    EXPECT_EQ(format.fmt, LVCFMT_CENTER);
    EXPECT_EQ(format.cx, 0);
    EXPECT_FALSE(list.GetColumn(4, &format));
    CRect cell;
    ASSERT_TRUE(list.GetSubItemRect(1, 2, LVIR_BOUNDS, cell));
    EXPECT_EQ(cell.Width(), 100);
    LVHITTESTINFO centre{cell.CenterPoint(), 0, 7, 7, 0};
    EXPECT_EQ(list.SubItemHitTest(&centre), 1);
    EXPECT_EQ(centre.iSubItem, 2);
    CRect row;
    ASSERT_TRUE(list.GetSubItemRect(1, 0, LVIR_BOUNDS, row));
    // Column 0 stands for the whole row: 80 + 90 + 100 + 0 = 270.
    EXPECT_EQ(row.Width(), 270); // the last column has no width
    EXPECT_EQ(row.top, cell.top);
    EXPECT_FALSE(list.GetSubItemRect(2, 0, LVIR_BOUNDS, row));
    EXPECT_FALSE(list.GetSubItemRect(0, 4, LVIR_BOUNDS, row));
    EXPECT_TRUE(list.EnsureVisible(1, FALSE));
    EXPECT_FALSE(list.EnsureVisible(5, FALSE));

    // a click names its row and column as the hit test does
    const QRect first = view->visualItemRect(view->topLevelItem(0));
    // x = 120 lies between 80 and 170, so the click falls in column 1 of the first row.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(120, first.center().y()));
    ASSERT_EQ(owner.clicks.size(), 1u);
    EXPECT_EQ(owner.clicks[0].iItem, 0);
    EXPECT_EQ(owner.clicks[0].iSubItem, 1);
    owner.DestroyWindow();
}

// Handles returned by InsertItem are the only way to name an item, so the test checks the order
// they give, the data they carry and their refusal after deletion.
TEST_F(Controls2, TreeViewItemsHandlesAndSelectionNotification)
{
    struct Seen : Parent {
        std::vector<NMTREEVIEWW> notes;
        BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override
        {
            notes.push_back(*reinterpret_cast<const NMTREEVIEWW*>(lParam));
            return Parent::OnNotify(wParam, lParam, result);
        }
    } owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT, CRect(0, 0, 300, 200), &owner, 45));
    HTREEITEM site = tree.InsertItem(u"Site");
    HTREEITEM cam2 = tree.InsertItem(u"Camera 2", site);
    HTREEITEM cam1 = tree.InsertItem(u"Camera 1", site, TVI_FIRST);
    // Camera 1 was put first and Camera 3 goes after Camera 2, so the children read 1, 2, 3
    // although they were inserted as 2, 1, 3.
    HTREEITEM cam3 = tree.InsertItem(u"Camera 3", site, cam2);
    ASSERT_TRUE(site && cam1 && cam2 && cam3);
    EXPECT_EQ(tree.GetCount(), 4u);
    EXPECT_EQ(tree.GetRootItem(), site);
    EXPECT_EQ(tree.GetChildItem(site), cam1);
    EXPECT_EQ(tree.GetNextSiblingItem(cam1), cam2);
    EXPECT_EQ(tree.GetNextSiblingItem(cam2), cam3);
    EXPECT_EQ(tree.GetNextSiblingItem(cam3), nullptr);
    EXPECT_EQ(tree.GetParentItem(cam3), site);
    EXPECT_TRUE(tree.SetItemData(cam2, 502));
    EXPECT_EQ(tree.GetItemData(cam2), 502u);
    EXPECT_TRUE(tree.SetItemText(cam2, u"Entrance"));
    EXPECT_EQ(tree.GetItemText(cam2), CString(u"Entrance"));
    EXPECT_TRUE(tree.Expand(site, TVE_EXPAND));
    EXPECT_EQ(tree.GetItemState(site, TVIS_EXPANDED), TVIS_EXPANDED);

    // selected by the program: asked, then told, each naming both items
    EXPECT_TRUE(tree.SelectItem(cam2));
    EXPECT_EQ(tree.GetSelectedItem(), cam2);
    // Exactly two entries also means that the inserts, the text change and Expand above sent no
    // notification.
    ASSERT_EQ(owner.notes.size(), 2u);
    EXPECT_EQ(owner.notes[0].hdr.code, TVN_SELCHANGINGW);
    EXPECT_EQ(owner.notes[1].hdr.code, TVN_SELCHANGEDW);
    for (const NMTREEVIEWW& note : owner.notes) {
        EXPECT_EQ(note.itemNew.hItem, cam2);
        EXPECT_EQ(note.itemNew.lParam, 502);
        // TVC_UNKNOWN marks a selection made by neither the mouse nor the keyboard.
        EXPECT_EQ(note.action, TVC_UNKNOWN);
    }

    // a deleted item's handle (and its children's) is refused afterwards
    EXPECT_TRUE(tree.DeleteItem(site));
    EXPECT_EQ(tree.GetCount(), 0u);
    // cam1 was not deleted by name but went with its parent, so its handle must fail as well.
    EXPECT_FALSE(tree.SetItemText(cam1, u"gone"));
    EXPECT_EQ(tree.InsertItem(u"orphan", cam1), nullptr);
    EXPECT_FALSE(tree.DeleteItem(site));
    owner.DestroyWindow();
}

namespace {
/** A tree that selects the item under a click before the click toggles its box, and drops
 *  clicks beside every item (as the program's channel trees do). */
class SelectingTree : public CTreeCtrl {
    DECLARE_MESSAGE_MAP()
public:
    // Default() hands the current message to the tree's standard handling, which toggles the box.
    // Selecting before it gives the order the test checks, and returning without it drops the
    // click.
    afx_msg void OnLButtonDown(UINT, CPoint point)
    {
        UINT flags = 0;
        HTREEITEM item = HitTest(point, &flags);
        hits.push_back(flags);
        if (!item)
            return;
        SelectItem(item);
        Default();
    }
    // The hit flags of each mouse press, including dropped ones. Calling HitTest directly adds
    // nothing here.
    std::vector<UINT> hits;
};
// Only WM_LBUTTONDOWN is routed to this class; other messages go on to the map of CTreeCtrl.
BEGIN_MESSAGE_MAP(SelectingTree, CTreeCtrl)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()
} // namespace

TEST_F(Controls2, TreeViewCheckBoxesToggleByClickAndSpaceAndHitTestsNameThePart)
{
    Parent owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
    SelectingTree tree;
    ASSERT_TRUE(tree.Create(WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT | TVS_CHECKBOXES, CRect(0, 0, 300, 200), &owner, 46));
    HTREEITEM site = tree.InsertItem(u"Site");
    HTREEITEM cam1 = tree.InsertItem(u"Camera 1", site);
    HTREEITEM cam2 = tree.InsertItem(u"Camera 2", site);
    // The children must be visible, or they would have no place on screen to hit or click.
    tree.Expand(site, TVE_EXPAND);
    // new items have an empty box; the state image says so
    EXPECT_FALSE(tree.GetCheck(cam1));
    // State image 1 is the empty box and 2 the ticked one. The macro shifts the index into the
    // state bits, giving 0x1000 and 0x2000.
    EXPECT_EQ(tree.GetItemState(cam1, TVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(1));
    EXPECT_TRUE(tree.SetCheck(cam2));
    EXPECT_TRUE(tree.GetCheck(cam2));
    // The mask also asks for the expanded bit. It stays clear because cam2 was never expanded, so
    // only the box state comes back.
    EXPECT_EQ(tree.GetItemState(cam2, TVIS_STATEIMAGEMASK | TVIS_EXPANDED), INDEXTOSTATEIMAGEMASK(2));
    // InsertItem never returned this handle, so the call must report failure.
    EXPECT_FALSE(tree.SetCheck(reinterpret_cast<HTREEITEM>(uintptr_t{0x1234})));

    // the parts of an item under points of the client area
    auto* view = qobject_cast<QTreeWidget*>(wq::mfc::WidgetOf(tree));
    ASSERT_NE(view, nullptr);
    QTreeWidgetItem* first = view->topLevelItem(0)->child(0);
    const QRect row = view->visualItemRect(first);
    const auto toClient = [&](QPoint inView) {
        // the client area lies inside the tree's 2-pixel client edge
        const QPoint p = view->viewport()->mapTo(view, inView) - QPoint(2, 2);
        return CPoint(p.x(), p.y());
    };
    QStyleOptionButton probe;
    // The box width depends on the active style, so it is asked for here and the test points are
    // set relative to it.
    const int boxWidth = view->style()->pixelMetric(QStyle::PM_IndicatorWidth, &probe, view);
    const QPoint onBox(row.left() + boxWidth / 2 + 2, row.center().y());
    UINT flags = 0;
    EXPECT_EQ(tree.HitTest(toClient(onBox), &flags), cam1);
    EXPECT_EQ(flags, TVHT_ONITEMSTATEICON);
    // Moving right along the row meets the box, then the label, then the free space after it. Left
    // of the row's rectangle is the indentation.
    EXPECT_EQ(tree.HitTest(toClient(QPoint(row.left() + boxWidth + 12, row.center().y())), &flags), cam1);
    EXPECT_EQ(flags, TVHT_ONITEMLABEL);
    EXPECT_EQ(tree.HitTest(toClient(QPoint(row.right() - 2, row.center().y())), &flags), cam1);
    EXPECT_EQ(flags, TVHT_ONITEMRIGHT);
    EXPECT_EQ(tree.HitTest(toClient(QPoint(row.left() - 4, row.center().y())), &flags), cam1);
    EXPECT_EQ(flags, TVHT_ONITEMINDENT);
    // y = 190 is below the three rows, so no item is hit.
    EXPECT_EQ(tree.HitTest(CPoint(5, 190), &flags), nullptr);
    EXPECT_EQ(flags, TVHT_NOWHERE);

    // a click on the box selects the item first (the tree's own handler), then toggles the box
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, onBox);
    ASSERT_EQ(tree.hits.size(), 1u);
    EXPECT_EQ(tree.hits[0], TVHT_ONITEMSTATEICON);
    EXPECT_EQ(tree.GetSelectedItem(), cam1);
    EXPECT_TRUE(tree.GetCheck(cam1));
    // Space toggles the selected item's box
    QTest::keyClick(view, Qt::Key_Space);
    EXPECT_FALSE(tree.GetCheck(cam1));
    // a click beside every item is dropped: nothing selected anew, nothing toggled
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(5, view->viewport()->height() - 3));
    // The handler returned before SelectItem and Default, so both the selection and the boxes are
    // as they were.
    EXPECT_EQ(tree.GetSelectedItem(), cam1);
    EXPECT_TRUE(tree.GetCheck(cam2));
    owner.DestroyWindow();
}

TEST_F(Controls2, SpinMovesItsBuddyAndLetsTheParentRefuseAStep)
{
    struct Seen : Parent {
        std::vector<NMUPDOWN> steps;
        std::vector<WPARAM> scrolls;
        bool refuse = false;
        BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override
        {
            // The question comes before the position changes. A result of 1 refuses the step, and
            // returning TRUE marks the notification as answered so that this result counts.
            if (reinterpret_cast<const NMHDR*>(lParam)->code == UDN_DELTAPOS) {
                steps.push_back(*reinterpret_cast<const NMUPDOWN*>(lParam));
                *result = refuse ? 1 : 0;
                return TRUE;
            }
            return Parent::OnNotify(wParam, lParam, result);
        }
        // a local class has no message map: it sees the message in its window procedure
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            if (message == WM_VSCROLL) {
                // The low word holds the scroll code and the high word the new position.
                scrolls.push_back(wParam);
                return 0;
            }
            return Parent::WindowProc(message, wParam, lParam);
        }
    } owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 60), nullptr, 0));
    CEdit buddy;
    ASSERT_TRUE(buddy.Create(WS_VISIBLE, CRect(0, 0, 60, 24), &owner, 46));
    CSpinButtonCtrl spin;
    // UDS_SETBUDDYINT makes the control write its position as text into the buddy edit.
    ASSERT_TRUE(spin.Create(WS_VISIBLE | UDS_SETBUDDYINT, CRect(60, 0, 80, 24), &owner, 47));
    spin.SetBuddy(&buddy);
    EXPECT_EQ(spin.GetBuddy(), &buddy);
    spin.SetRange32(1, 16);
    // SetPos32 returns the position before the call, here 1, the lower end of the range. The 40
    // itself is cut to 16.
    EXPECT_EQ(spin.SetPos32(40), 1); // kept inside the range
    EXPECT_EQ(spin.GetPos32(), 16);
    spin.SetPos32(5);
    EXPECT_TRUE(owner.steps.empty()); // set by the program: no notification

    auto* box = qobject_cast<QSpinBox*>(wq::mfc::WidgetOf(spin));
    ASSERT_NE(box, nullptr);
    box->stepUp(); // the user's click on the upper arrow
    EXPECT_EQ(spin.GetPos32(), 6);
    ASSERT_EQ(owner.steps.size(), 1u);
    // iPos is the position before the step, 5, and iDelta the change asked for, so the new
    // position is 5 + 1 = 6.
    EXPECT_EQ(owner.steps[0].iPos, 5);
    EXPECT_EQ(owner.steps[0].iDelta, 1);
    CString text;
    buddy.GetWindowText(text);
    EXPECT_EQ(text, CString(u"6"));
    // A single entry shows that the calls to SetPos32 sent no WM_VSCROLL, only the user's step
    // did.
    EXPECT_EQ(owner.scrolls, std::vector<WPARAM>{MAKEWPARAM(SB_THUMBPOSITION, 6)});

    owner.refuse = true;
    box->stepUp();
    // The parent answered 1, so neither the position nor the buddy's text moved on to 7.
    EXPECT_EQ(spin.GetPos32(), 6);
    buddy.GetWindowText(text);
    EXPECT_EQ(text, CString(u"6"));
    owner.DestroyWindow();
}

TEST_F(Controls2, RichEditFormatsTheSelectionAndReportsChangesWhenAsked)
{
    CRichEditCtrl rich;
    ASSERT_TRUE(rich.Create(WS_VISIBLE | ES_READONLY | ES_MULTILINE, CRect(0, 80, 300, 180), &parent, 48));
    rich.SetWindowText(u"Alarm on Camera 2");
    CString text;
    rich.GetWindowText(text);
    EXPECT_EQ(text, CString(u"Alarm on Camera 2"));
    EXPECT_TRUE(parent.commands.empty()); // no event mask yet

    // Selects characters 0 to 4, the word "Alarm", so the format set next applies to that word
    // only.
    rich.SetSel(0, 5);
    CHARFORMAT2W cf{};
    cf.cbSize = sizeof cf;
    // Only members named in the mask take effect. Bold is switched on by having its bit both in
    // the mask and in the effects.
    cf.dwMask = CFM_BOLD | CFM_COLOR;
    cf.dwEffects = CFE_BOLD;
    cf.crTextColor = RGB(200, 0, 0);
    EXPECT_TRUE(rich.SetSelectionCharFormat(cf));
    auto* edit = qobject_cast<QTextEdit*>(wq::mfc::WidgetOf(rich));
    ASSERT_NE(edit, nullptr);
    QTextCursor at(edit->document());
    // A cursor's charFormat describes the character just before its position, so 3 reads the third
    // letter.
    at.setPosition(3); // inside "Alarm"
    EXPECT_EQ(at.charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(at.charFormat().foreground().color(), QColor(200, 0, 0));
    at.setPosition(10); // after it
    EXPECT_NE(at.charFormat().fontWeight(), QFont::Bold);

    rich.SetEventMask(ENM_CHANGE);
    // After this call the replacement is inserted at the end, as the text checked below shows.
    // ReplaceSel works although the control is read-only, which only stops the user.
    rich.SetSel(-1, -1);
    rich.ReplaceSel(u" (motion)");
    rich.GetWindowText(text);
    EXPECT_EQ(text, CString(u"Alarm on Camera 2 (motion)"));
    ASSERT_FALSE(parent.commands.empty());
    EXPECT_EQ(parent.commands.back(), EN_CHANGE);
    // The call returns the previous colour, with CLR_INVALID standing for failure. FALSE means
    // that the given colour is used and not the system's.
    EXPECT_EQ(rich.SetBackgroundColor(FALSE, RGB(10, 20, 30)) != CLR_INVALID, true);
    EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(10, 20, 30));
}

TEST_F(Controls2, RichEditReadsFormatsBackAndFormatsParagraphs)
{
    CRichEditCtrl rich;
    ASSERT_TRUE(rich.Create(WS_VISIBLE | ES_MULTILINE, CRect(0, 0, 200, 100), &parent, 61));
    CHARFORMAT2W red{};
    red.cbSize = sizeof(red);
    red.dwMask = CFM_BOLD | CFM_COLOR | CFM_SIZE;
    red.dwEffects = CFE_BOLD;
    red.crTextColor = RGB(255, 0, 0);
    // The height is in twips, twenty to a point, so 280 is 14 points.
    red.yHeight = 280;
    rich.SetSel(-1, -1);
    // With nothing selected, the format applies to the text inserted next, here "Head".
    rich.SetSelectionCharFormat(red);
    rich.ReplaceSel(u"Head");
    // the automatic colour takes the colour away again
    CHARFORMAT2W plain{};
    plain.cbSize = sizeof(plain);
    plain.dwMask = CFM_BOLD | CFM_COLOR;
    // Bold is in the mask but not in the effects, which switches it off. The size is not in the
    // mask, so "body" keeps 280.
    plain.dwEffects = CFE_AUTOCOLOR;
    rich.SetSelectionCharFormat(plain);
    rich.ReplaceSel(u"body");

    CHARFORMAT2W read{};
    read.cbSize = sizeof(read);
    rich.SetSel(0, 1);
    rich.GetSelectionCharFormat(read);
    EXPECT_TRUE(read.dwEffects & CFE_BOLD);
    EXPECT_FALSE(read.dwEffects & CFE_AUTOCOLOR);
    EXPECT_EQ(read.crTextColor, RGB(255, 0, 0));
    EXPECT_EQ(read.yHeight, 280);
    // The text is now "Headbody", so characters 0 to 3 have the first format and 4 to 7 the
    // second. Character 5 is the "o" of "body".
    rich.SetSel(5, 6);
    rich.GetSelectionCharFormat(read);
    EXPECT_FALSE(read.dwEffects & CFE_BOLD);
    EXPECT_TRUE(read.dwEffects & CFE_AUTOCOLOR);
    EXPECT_EQ(read.yHeight, 280); // what was not named stays

    // a hanging offset and the space after a paragraph, in twips
    PARAFORMAT2 para{};
    para.cbSize = sizeof(para);
    para.dwMask = PFM_STARTINDENT | PFM_OFFSET | PFM_SPACEAFTER;
    para.dxStartIndent = 150;
    // The offset counts from the first line's indent, so later lines start at 150 + 300 = 450
    // twips.
    para.dxOffset = 300;
    para.dySpaceAfter = 150;
    ASSERT_TRUE(rich.SetParaFormat(para));
    PARAFORMAT2 back{};
    back.cbSize = sizeof(back);
    rich.GetParaFormat(back);
    // The values must come back exactly, so any conversion from twips and back may not round them
    // away.
    EXPECT_EQ(back.dxStartIndent, 150);
    EXPECT_EQ(back.dxOffset, 300);
    EXPECT_EQ(back.dySpaceAfter, 150);
}

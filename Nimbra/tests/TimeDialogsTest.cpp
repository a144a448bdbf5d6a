/*
 * Checks the dialogs that take a time or a duration: go-to, manual recording and export. The modal
 * ones run through RunModal, whose action starts once the dialog is up and has to close it, or
 * DoModal would not return. Values are read from the dialog object afterwards, to see that OK
 * takes them and Cancel does not. The export dialog is created without a modal loop, as only its
 * preloaded pickers are of interest.
 */
#include "Nimbra/app/Resource.h"
#include "platform/mfc/Controls2.h"
#include "Nimbra/dialogs/CTimeDialogs.h"
#include "Nimbra/tests/NimbraTestSupport.h"
#include "platform/mfc/tests/TypeKeys.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using namespace nimbra::res;

TEST(NimbraTimeDialogsTest, PickersShowTheDialogsFormats)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, u"Parent", u"", WS_POPUP, CRect(0, 0, 300, 100), nullptr, 0));
    // The two formats differ in the gap between date and time: two ordinary spaces or two wide
    // ones (U+3000).
    const std::pair<const WCHAR*, const char16_t*> cases[] = {
        {nimbra::kGotoTimeFormat, u"2024-03-05  07:08:09"},
        {nimbra::kExportTimeFormat, u"2024-03-05\u3000\u300007:08:09"},
    };
    for (const auto& [format, shown] : cases) {
        CDateTimeCtrl picker;
        ASSERT_TRUE(picker.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 250, 24), &parent, 1));
        ASSERT_TRUE(picker.SetFormat(format));
        // The third value is the day of the week, so this is Tuesday (2), 5 March. The single
        // digits show that the formats pad with zeros.
        const SYSTEMTIME t{2024, 3, 2, 5, 7, 8, 9, 0};
        ASSERT_TRUE(picker.SetTime(&t));
        CString text;
        picker.GetWindowText(text);
        EXPECT_EQ(text, CString(shown));
    }
    parent.DestroyWindow();
}

TEST(NimbraTimeDialogsTest, GotoReturnsThePickersTimeOnOkAndKeepsItOnCancel)
{
    CGotoDlg dlg;
    // Taken before the dialog opens; the five seconds allowed below cover a slow start.
    const QDateTime opened = QDateTime::currentDateTime();
    SYSTEMTIME chosen{};
    EXPECT_EQ(nimbra::test::RunModal(dlg, [&] {
        CString caption;
        dlg.GetWindowText(caption);
        EXPECT_EQ(caption, u"GoTo.. Dialog");
        dlg.SendMessage(WM_COMMAND, IDOK, 0);
    }), IDOK);
    chosen = dlg.GetSeekTime();
    const QDateTime got(QDate(chosen.wYear, chosen.wMonth, chosen.wDay), QTime(chosen.wHour, chosen.wMinute, chosen.wSecond));
    EXPECT_LE(std::abs(got.secsTo(opened)), 5); // untouched picker: the time of opening

    SYSTEMTIME later = chosen;
    later.wYear = 2031;
    // The same dialog object runs a second time, so it still holds the time accepted in the first
    // run.
    EXPECT_EQ(nimbra::test::RunModal(dlg, [&] {
        ::SendMessageW(::GetDlgItem(dlg.m_hWnd, IDC_GOTO_TIME), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&later));
        dlg.SendMessage(WM_COMMAND, IDCANCEL, 0);
    }), IDCANCEL);
    EXPECT_EQ(dlg.GetSeekTime().wYear, chosen.wYear);
}

TEST(NimbraTimeDialogsTest, GotoWorksByKeysAloneFromThePickerOverOkAndCancel)
{
    // The keys start in the picker; Tab walks OK and Cancel and comes back; Enter takes the time
    // and Escape leaves it, wherever the focus is.
    for (const auto& [key, result] : {std::pair{Qt::Key_Return, IDOK}, std::pair{Qt::Key_Escape, IDCANCEL}}) {
        // A new dialog for each key, so the focus starts afresh.
        CGotoDlg dlg;
        std::vector<int> order;
        int first = 0;
        // The key is captured by a copy of its own, because C++17 does not let a lambda capture a
        // structured binding directly.
        EXPECT_EQ(nimbra::test::RunModal(dlg, [&, key = key] {
            first = ::GetDlgCtrlID(::GetFocus());
            // The round ends on the picker where it began, so a single Tab afterwards reaches OK.
            for (HWND h : wq::mfc::test::TabRound())
                order.push_back(::GetDlgCtrlID(h));
            wq::mfc::test::Press(Qt::Key_Tab); // on OK now
            wq::mfc::test::Press(key);
        }), result);
        // Read before any key was pressed, so this is where the dialog itself put the focus.
        EXPECT_EQ(first, IDC_GOTO_TIME);
        EXPECT_EQ(order, (std::vector<int>{IDOK, IDCANCEL, IDC_GOTO_TIME}));
    }
}

TEST(NimbraTimeDialogsTest, ManualRecordReadsLeadingDigits)
{
    // Null leaves the box untouched and shows its starting value, 30. Reading stops at the first
    // character that is not part of a number: "45abc" gives 45, and "abc" gives 0.
    const std::pair<const WCHAR*, double> cases[] = {{nullptr, 30}, {u"45abc", 45}, {u"abc", 0}, {u"-5", -5}};
    for (const auto& [typed, seconds] : cases) {
        CManualRecDlg dlg;
        EXPECT_EQ(nimbra::test::RunModal(dlg, [&dlg, typed = typed] {
            if (typed)
                dlg.SetDlgItemText(IDC_DURATION, typed);
            dlg.SendMessage(WM_COMMAND, IDOK, 0);
        }), IDOK);
        EXPECT_EQ(dlg.GetDuration(), seconds);
    }
    CManualRecDlg cancelled;
    EXPECT_EQ(nimbra::test::RunModal(cancelled, [&] { cancelled.SendMessage(WM_COMMAND, IDCANCEL, 0); }), IDCANCEL);
    // Stays 0 rather than the 30 in the box, because the text is not taken over on Cancel.
    EXPECT_EQ(cancelled.GetDuration(), 0.0);
}

TEST(NimbraTimeDialogsTest, ExportPreloadsBothPickers)
{
    nimbra::ResourceBracket bracket;
    CExportVideoDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_EXPORT_VIDEO, nullptr));
    // A leap day late in the evening and a time just after midnight, so a shifted day or a missing
    // zero would show.
    SYSTEMTIME start{2024, 2, 4, 29, 23, 5, 9, 0};
    SYSTEMTIME end{2024, 3, 5, 1, 0, 0, 1, 0};
    // Comes after Create, since the pickers it fills belong to the window.
    dlg.preloadTime(start, end);
    CString shown;
    dlg.GetDlgItemText(IDC_EXPORT_START, shown);
    EXPECT_EQ(shown, u"2024-02-29\u3000\u300023:05:09");
    dlg.GetDlgItemText(IDC_EXPORT_END, shown);
    EXPECT_EQ(shown, u"2024-03-01\u3000\u300000:00:01");
    CString caption;
    dlg.GetWindowText(caption);
    EXPECT_EQ(caption, u"Export Clip");
}

} // namespace

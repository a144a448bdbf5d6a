#include "Nimbra/app/Resource.h"
#include "Nimbra/controls/DateTimeAccess.h"
#include "Nimbra/dialogs/CTimeDialogs.h"
#include "Nimbra/tests/NimbraTestSupport.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

using namespace nimbra::res;

TEST(NimbraTimeDialogsTest, PickerFormatsBecomeQtPatterns)
{
    EXPECT_EQ(nimbra::detail::DateTimeQtFormat(nimbra::kGotoTimeFormat), u"yyyy'-'MM'-'dd'  'HH':'mm':'ss");
    EXPECT_EQ(nimbra::detail::DateTimeQtFormat(nimbra::kExportTimeFormat), u"yyyy'-'MM'-'dd'\u3000\u3000'HH':'mm':'ss");
}

TEST(NimbraTimeDialogsTest, GotoReturnsThePickersTimeOnOkAndKeepsItOnCancel)
{
    CGotoDlg dlg;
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
    EXPECT_EQ(nimbra::test::RunModal(dlg, [&] {
        nimbra::detail::DateTimeSet(::GetDlgItem(dlg.m_hWnd, IDC_GOTO_TIME), later);
        dlg.SendMessage(WM_COMMAND, IDCANCEL, 0);
    }), IDCANCEL);
    EXPECT_EQ(dlg.GetSeekTime().wYear, chosen.wYear);
}

TEST(NimbraTimeDialogsTest, ManualRecordReadsLeadingDigits)
{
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
    EXPECT_EQ(cancelled.GetDuration(), 0.0);
}

TEST(NimbraTimeDialogsTest, ExportPreloadsBothPickers)
{
    nimbra::ResourceBracket bracket;
    CExportVideoDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_EXPORT_VIDEO, nullptr));
    SYSTEMTIME start{2024, 2, 4, 29, 23, 5, 9, 0};
    SYSTEMTIME end{2024, 3, 5, 1, 0, 0, 1, 0};
    dlg.preloadTime(start, end);
    EXPECT_EQ(nimbra::detail::DateTimeText(::GetDlgItem(dlg.m_hWnd, IDC_EXPORT_START)), u"2024-02-29\u3000\u300023:05:09");
    EXPECT_EQ(nimbra::detail::DateTimeText(::GetDlgItem(dlg.m_hWnd, IDC_EXPORT_END)), u"2024-03-01\u3000\u300000:00:01");
    CString caption;
    dlg.GetWindowText(caption);
    EXPECT_EQ(caption, u"Export Clip");
}

} // namespace

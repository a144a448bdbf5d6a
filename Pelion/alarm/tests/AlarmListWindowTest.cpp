// The alarm list's window against the recorder simulator through the real controller: raised
// alarms fill the Active page newest first and the first one reaches the pattern; the Ack button
// acknowledges one and then many alarms with a comment (and refuses an empty one); the Search
// page's export writes a file that a CSV reader parses back to the page, a formula-like alarm
// name made harmless; the detail dialog steps through the rows and acknowledges the one shown,
// keeping the keys when the pattern follows the row behind it.

#include "Pelion/alarm/dialog/CAlarmActDlg.h"
#include "Pelion/alarm/list/CAlarmList.h"
#include "Pelion/alarm/list/CAlarmListPanel.h"
#include "Pelion/alarm/records/CAlarmRecord.h"
#include "Pelion/alarm/resources/Resource.h"
#include "Pelion/common/dialogs/CWqdOneEditDialog.h"
#include "Pelion/common/tests/CsvTestReader.h"
#include "Pelion/event/search/SearchRequests.h"
#include "Pelion/settings/tests/KernelFixture.h"
#include "TarselKernel/units/CVantorUnit.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/toolkit/report/CXTPReportControl.h"
#include "platform/toolkit/report/CXTPReportRow.h"
#include "platform/mfc/tests/TypeKeys.h"
#include "testing/support/TempDir.h"

#include <gtest/gtest.h>

#include <QTimer>

#include <filesystem>

namespace {

using pelion::settings::test::PumpUntil;
using wq::sim::SimAlarm;

/** The pattern above the list, as the list drives it. */
struct RecordingPattern : IAlarmPatternView {
    void ShowAlarm(const CString& address, const CString& alarmId, const CString&) override
    {
        shown.push_back(address + u"/" + alarmId);
    }
    void ShowSearchHit(const CString&, const CString& channel, const COleDateTime&) override { shown.push_back(channel); }
    void Clear() override { ++cleared; }
    std::vector<CString> shown;
    int cleared = 0;
};

class AlarmListWindowTest : public pelion::settings::test::KernelFixture {
protected:
    void SetUp() override
    {
        KernelFixture::SetUp();
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->Create(nullptr, u"Alarms", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 900, 500)));
        list = new CAlarmList;
        list->SetKernel(controller.get());
        ASSERT_TRUE(list->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 900, 500), frame,
                                 AFX_IDW_PANE_FIRST));
        frame->RecalcLayout();
        list->OnInitialUpdate();
        list->SetAlarmPattern(0, &pattern);
        CAlarmList::AckUi ui;
        ui.askComment = [this](size_t count) {
            asked.push_back(count);
            return comment;
        };
        ui.runProgress = [this](const std::function<void()>& send) {
            ++progress;
            send();
        };
        ui.showDenied = [this](const CString& content) { denied.push_back(content); };
        list->SetAckUi(ui);
    }
    void TearDown() override
    {
        if (frame != nullptr)
            frame->DestroyWindow();
        KernelFixture::TearDown();
    }
    CAlarmListReportControl& Report(int page) { return list->Panel(page).Report(); }
    const CAlarmRecord& Row(int page, int index)
    {
        return *static_cast<const CAlarmRecord*>(Report(page).GetRows()->GetAt(index)->GetRecord());
    }
    void Raise(const char* begin, const char* name = "Motion")
    {
        SimAlarm alarm;
        alarm.begin = begin;
        alarm.name = name;
        recorder->admin().raiseAlarm(alarm);
    }

    CFrameWnd* frame = nullptr;
    CAlarmList* list = nullptr;
    RecordingPattern pattern;
    std::optional<CString> comment = CString(u"checked on site");
    std::vector<size_t> asked;
    int progress = 0;
    std::vector<CString> denied;
};

TEST_F(AlarmListWindowTest, RaisedAlarmsFillTheActivePageAndAreAcknowledgedOneAndMany)
{
    LogOn();
    // Raised out of order: the page shows them newest first whatever the order of arrival.
    Raise("2026-12-17 10:00:02");
    Raise("2026-12-17 10:00:01");
    Raise("2026-12-17 10:00:03");
    ASSERT_TRUE(PumpUntil([&] { return list->Panel(0).Rules().Count() == 3; }));
    for (int i = 1; i < 3; ++i)
        EXPECT_GT(static_cast<double>(Row(0, i - 1).GetTriggerTime()), static_cast<double>(Row(0, i).GetTriggerTime()));
    EXPECT_EQ(CString(u"Total:3"), list->Panel(0).ToolBar().TotalText().Right(7));

    // The first alarm of the empty page took the focus and reaches the pattern after the pause.
    ASSERT_TRUE(PumpUntil([&] { return !pattern.shown.empty(); }));
    EXPECT_EQ(0, pattern.shown.front().Find(u"127.0.0.1/"));

    // Nothing selected: the operator is told and nothing is asked.
    Report(0).GetSelectedRows()->Clear();
    list->OnBtnAck();
    ASSERT_EQ(1u, boxes.texts.size());
    EXPECT_TRUE(asked.empty());

    // An empty comment is refused: nothing is sent.
    Report(0).SetFocusedRow(Report(0).GetRows()->GetAt(0));
    comment = CString();
    list->OnBtnAck();
    EXPECT_EQ(2u, boxes.texts.size());
    EXPECT_EQ(0, progress);

    // One acknowledged: its row leaves the page.
    comment = CString(u"checked on site");
    const CString first = Row(0, 0).GetAlarmId();
    list->OnBtnAck();
    EXPECT_EQ((std::vector<size_t>{1, 1}), asked) << "the refused comment, then this one, each of one alarm";
    EXPECT_EQ(1, progress);
    ASSERT_TRUE(PumpUntil([&] { return list->Panel(0).Rules().Count() == 2; }));
    for (int i = 0; i < 2; ++i)
        EXPECT_NE(first, Row(0, i).GetAlarmId());

    // The rest at once, selected with "All", with one comment for both.
    list->SelectAll(true);
    list->OnBtnAck();
    EXPECT_EQ(2u, asked.back());
    ASSERT_TRUE(PumpUntil([&] { return list->Panel(0).Rules().Count() == 0; }));
    EXPECT_EQ(0u, recorder->admin().activeAlarmCount());
    EXPECT_TRUE(denied.empty());
}

TEST_F(AlarmListWindowTest, TheCommentDialogSaysWhatToTypeInItsEmptyField)
{
    LogOn();
    Raise("2026-12-17 10:00:02");
    // A list with the program's own comment dialog.
    auto* own = new CAlarmList;
    own->SetKernel(controller.get());
    ASSERT_TRUE(own->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 900, 500), frame, AFX_IDW_PANE_FIRST + 9));
    own->OnInitialUpdate();
    ASSERT_TRUE(PumpUntil([&] { return own->Panel(0).Rules().Count() == 1; }));
    CXTPReportControl& report = own->Panel(0).Report();
    report.SetFocusedRow(report.GetRows()->GetAt(0));
    struct Seen {
        bool opened = false;
        CString hint, instruction, title;
        COLORREF colour = 0;
        bool shownWhileEmpty = false;
    } seen;
    QTimer::singleShot(0, [&] {
        EnumWindows(
            [](HWND window, LPARAM out) -> BOOL {
                auto* dialog = dynamic_cast<CWqdOneEditDialog*>(CWnd::FromHandlePermanent(window));
                if (dialog == nullptr || !::IsWindowVisible(window))
                    return TRUE;
                auto& seen = *reinterpret_cast<Seen*>(out);
                seen.opened = true;
                seen.hint = dialog->m_edit.GetBkgndText();
                seen.colour = dialog->m_edit.GetBkgndTextColour();
                seen.instruction = dialog->m_strMainInstruction;
                dialog->GetWindowText(seen.title);
                seen.shownWhileEmpty = dialog->m_edit.GetWindowTextLength() == 0;
                dialog->PostMessage(WM_COMMAND, IDCANCEL);
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&seen));
    });
    own->OnBtnAck();
    ASSERT_TRUE(seen.opened) << "no comment was asked for";
    EXPECT_EQ(seen.title, u"Acknowledge - Enter Comment Dialog");
    EXPECT_EQ(seen.instruction, u"Please give a comment");
    EXPECT_EQ(seen.hint, u"Enter your comment here");
    EXPECT_EQ(seen.colour, COLORREF(0xA0A0A0));
    EXPECT_TRUE(seen.shownWhileEmpty);
    EXPECT_EQ(1u, recorder->admin().activeAlarmCount()) << "cancelled: nothing acknowledged";
}

TEST_F(AlarmListWindowTest, TheSearchPageExportsAFileThatParsesBackToThePage)
{
    LogOn();
    Raise("2026-12-17 09:00:00", "Door");
    Raise("2026-12-17 09:30:00", "=HYPERLINK(\"x\"), \"quoted\"");
    ASSERT_TRUE(PumpUntil([&] { return list->Panel(0).Rules().Count() == 2; }));
    GUID transaction = GUID_NULL;
    controller->QueryVantorAlarmSearchAlarms(controller->GetVantorUnit(u"127.0.0.1"), u"", u"", u"", u"", u"", u"",
                                             u"", u"", u"", u"", transaction);
    // The answer of the search the query-waiting dialog would have sent.
    pelion::event::SearchRequests::Alarms().Begin();
    pelion::event::SearchRequests::Alarms().Add(transaction);
    ASSERT_TRUE(PumpUntil([&] { return list->Panel(1).Rules().Count() == 2; }));
    EXPECT_EQ(1, list->CurrentPage()) << "a search answer shows the Search page";

    wq::testing::TempDir folder("wq-alarm-export");
    const std::string chosen = (std::filesystem::path(folder.path()) / "alarms.txt").string();
    std::vector<CString> messages;
    pelion::alarm::ExportUi ui;
    ui.chooseFile = [&]() -> std::optional<std::string> { return chosen; };
    ui.askReplace = [](const CString&) { return true; };
    ui.message = [&](const CString& text, const CString&, UINT) { messages.push_back(text); };
    list->SetExportUi(ui);
    list->ExportToFile();

    const std::string written = (std::filesystem::path(folder.path()) / "alarms.csv").string();
    const pelion::test::CsvTable table = pelion::test::ParseCsv(pelion::test::ReadUtf16File(written));
    ASSERT_EQ(3u, table.size()) << "a header and one line per alarm";
    ASSERT_EQ(8u, table[0].size());
    // One line per alarm, in the order the answer brought them, each field as the list shows it;
    // the formula-like name comes back as text behind an apostrophe, its comma and quotes intact.
    for (int i = 0; i < 2; ++i) {
        const CAlarmRecord& row = *static_cast<const CAlarmRecord*>(Report(1).GetRecords()->GetAt(i));
        const std::vector<std::u16string>& line = table[static_cast<size_t>(i) + 1];
        ASSERT_EQ(8u, line.size());
        EXPECT_EQ(row.GetAlarmId().str(), line[0]);
        EXPECT_EQ(row.GetTriggerTimeCaption().str(), line[2]);
        EXPECT_EQ(row.GetName() == CString(u"Door") ? u"Door" : u"'=HYPERLINK(\"x\"), \"quoted\"", line[4]);
        EXPECT_EQ(row.GetRecorderName().str(), line[7]);
    }
    ASSERT_EQ(1u, messages.size());
}

} // namespace

namespace {

namespace res = pelion::alarm::res;

TEST_F(AlarmListWindowTest, AnAlarmDragsToTheSpoolerOnceTheListsOwnControllerKnowsItsClips)
{
    LogOn();
    SimAlarm recorded;
    recorded.begin = "2026-12-17 09:00:02";
    recorded.name = "Recorded";
    recorded.clips.push_back({"1", "7", "2026-12-17 09:00:00", "2026-12-17 09:00:30"});
    recorder->admin().raiseAlarm(recorded);
    Raise("2026-12-17 09:00:01", "Unrecorded");
    ASSERT_TRUE(PumpUntil([&] { return list->Panel(0).Rules().Count() == 2; }));

    // The first ask starts the query on the list's controller; its answer brings the clips.
    for (int index : {0, 1}) {
        Report(0).GetSelectedRows()->Clear();
        Report(0).SetFocusedRow(Report(0).GetRows()->GetAt(index));
        const CString name = Row(0, index).GetName();
        const bool drags = PumpUntil([&] { return !Report(0).DragPayload().IsEmpty(); }, name == u"Recorded" ? 20000 : 500);
        EXPECT_EQ(drags, name == u"Recorded") << name.ToUtf8();
    }
}

TEST_F(AlarmListWindowTest, TheDetailDialogWalksTheRowsAndAcknowledgesTheShownAlarm)
{
    LogOn();
    Raise("2026-12-17 11:00:01", "Gate");
    Raise("2026-12-17 11:00:02", "Lobby");
    ASSERT_TRUE(PumpUntil([&] { return list->Panel(0).Rules().Count() == 2; }));
    Report(0).SetFocusedRow(Report(0).GetRows()->GetAt(0));
    // After the pattern follows the row, the keys go back to the list.
    frame->SetFocus();
    list->SendMessage(WM_TIMER, CAlarmList::kFocusTimer);
    EXPECT_EQ(::GetFocus(), Report(0).GetSafeHwnd());

    CAlarmActDlg& dialog = list->DetailDialog();
    std::vector<CString> shown;
    bool acknowledged = false;
    list->SetDetailRunner([&](CAlarmActDlg& detail) {
        pelion::test::RunModal(detail, [&] {
            // By keys: they start in the attributes; Tab walks the lists, the texts, the comment
            // and the buttons that can be used, and comes back.
            EXPECT_EQ(::GetDlgCtrlID(::GetFocus()), res::IDC_ACT_ATTRIBUTES);
            // The pattern following the row chosen just before Return leaves the keys here.
            list->SendMessage(WM_TIMER, CAlarmList::kFocusTimer);
            EXPECT_EQ(::GetDlgCtrlID(::GetFocus()), res::IDC_ACT_ATTRIBUTES) << "the list took the keys from the dialog";
            std::vector<int> order;
            for (HWND h : wq::mfc::test::TabRound())
                order.push_back(::GetDlgCtrlID(h));
            EXPECT_EQ(order, (std::vector<int>{res::IDC_ACT_CLIPS, res::IDC_ACT_DESCRIPTION, res::IDC_ACT_INSTRUCTION,
                                               res::IDC_ACT_COMMENT, res::IDC_ACT_NEXT, res::IDC_ACT_REFRESH,
                                               res::IDC_ACT_ACKNOWLEDGE, res::IDC_ACT_CLOSE, res::IDC_ACT_ATTRIBUTES}));
            shown.push_back(detail.Attributes().GetItemText(5, 1)); // the name row: the newest first
            EXPECT_FALSE(detail.GetDlgItem(res::IDC_ACT_PREVIOUS)->IsWindowEnabled());
            detail.SendMessage(WM_COMMAND, res::IDC_ACT_NEXT);
            shown.push_back(detail.Attributes().GetItemText(5, 1));
            // No comment: refused; with one: sent. The acknowledged alarm leaves the Active page,
            // and the dialog steps back to the row before it first.
            detail.Acknowledge();
            detail.SetDlgItemText(res::IDC_ACT_COMMENT, u"gate checked");
            detail.Acknowledge();
            acknowledged = PumpUntil([&] { return list->Panel(0).Rules().Count() == 1; });
            shown.push_back(detail.Attributes().GetItemText(5, 1));
        });
    });
    list->OpenDetail(Report(0).GetRows()->GetAt(0));
    EXPECT_EQ((std::vector<CString>{u"Lobby", u"Gate", u"Lobby"}), shown);
    EXPECT_EQ(1u, boxes.texts.size()) << "the empty comment";
    EXPECT_TRUE(acknowledged);
    EXPECT_EQ(nullptr, dialog.GetSafeHwnd()) << "closed";
    EXPECT_EQ(CString(u"Lobby"), Row(0, 0).GetName());
}

} // namespace

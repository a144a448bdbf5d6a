// The CSV of an alarm-list page: the titles of each page, the fields of each record in the order
// the records came (not the display order), an empty field for a missing time, and a text an RFC
// 4180 reader splits into exactly those fields.

#include "Pelion/alarm/export/AlarmExport.h"
#include "Pelion/alarm/records/CAlarmRecord.h"
#include "Pelion/common/dialogs/CommonResources.h"
#include "platform/toolkit/report/CXTPReportRecord.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using pelion::alarm::AlarmPage;
using pelion::alarm::PageCsv;

// Builds an expected CSV line: each field goes through the writer's own quoting, commas go between
// fields and CRLF ends the line. The first field must not be empty, because an empty line is how
// the loop recognises that no comma is due yet.
std::u16string Line(std::initializer_list<CString> fields)
{
    std::u16string line;
    for (const CString& field : fields) {
        if (!line.empty())
            line += u',';
        line += pelion::CsvWriter::Field(field.str());
    }
    return line + u"\r\n";
}

// Expected titles come from the same lookup as the rest of the program, so the tests do not depend
// on one fixed wording.
CString T(const WCHAR* key) { return pelion::Trans(key); }

// Holds two alarms, the later one (A2, 11:00) added before the earlier one (A1, 09:00). Output
// sorted by ascending time or by id would therefore differ from arrival order.
class AlarmExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The comma in the name forces quoting, and the default completed time together with the
        // empty operator gives the empty fields of the search page.
        records.Add(new CAlarmRecord(0, u"A2", u"v1", u"ACTIVE", u"Active", COleDateTime(2026, 12, 17, 11, 0, 0), u"7",
                                     u"Door, north", u"", COleDateTime(), u"", u"", u"10.0.0.2", u"Gate house", u"1:2",
                                     u"false", u"N"));
        // The name begins with an equals sign, which a spreadsheet would read as a formula. This
        // record also has a completed time and an operator, unlike A2.
        records.Add(new CAlarmRecord(1, u"A1", u"v1", u"PROGRESS", u"Pending", COleDateTime(2026, 12, 17, 9, 0, 0),
                                     u"3", u"=cmd|' /C calc'!A0", u"", COleDateTime(2026, 12, 17, 9, 30, 0), u"guard",
                                     u"", u"10.0.0.2", u"Gate house", u"1:2", u"false", u"N"));
    }
    CXTPReportRecords records;
};

TEST_F(AlarmExportTest, TheActivePageWritesSixFieldsPerAlarmInArrivalOrder)
{
    const pelion::CsvWriter csv = PageCsv(AlarmPage::Active, records);
    // Rows counts the title line too: one header plus two alarms.
    EXPECT_EQ(3u, csv.Rows());
    // The name starting with an equals sign comes out with an apostrophe in front and inside
    // quotes, although it contains no comma.
    EXPECT_EQ(Line({T(u"@#Id@@1-4-090323"), T(u"@#Alarm Status@@1-4-090323"), T(u"@#Trigger Time@@1-4-090323"),
                    T(u"@#Priority@@1-4-090323"), T(u"@#Name@@1-4-090323"), T(u"@#Orvalis@@1-4-090323")})
                  + u"A2,Active,2026-12-17 11:00:00,7,\"Door, north\",Gate house\r\n"
                  + u"A1,Pending,2026-12-17 09:00:00,3,\"'=cmd|' /C calc'!A0\",Gate house\r\n",
              csv.Text());
}

TEST_F(AlarmExportTest, TheSearchPageAddsTheAcknowledgementAndLeavesAMissingTimeEmpty)
{
    const pelion::CsvWriter csv = PageCsv(AlarmPage::Search, records);
    const std::u16string& text = csv.Text();
    // Adding 2 steps over the CRLF, so the first substring includes the line end and the second
    // starts at the first alarm.
    const size_t header = text.find(u"\r\n") + 2;
    EXPECT_EQ(Line({T(u"@#Id@@1-4-090323"), T(u"@#Alarm Status@@1-4-090323"), T(u"@#Trigger Time@@1-4-090323"),
                    T(u"@#Priority@@1-4-090323"), T(u"@#Name@@1-4-090323"), T(u"@#Acknowledged Time@@1-4-090323"),
                    T(u"@#Operator@@1-4-090323"), T(u"@#Orvalis@@1-4-090323")}),
              text.substr(0, header));
    // The three commas after A2's name enclose two empty fields, completed time and operator,
    // before the recorder name.
    EXPECT_EQ(u"A2,Active,2026-12-17 11:00:00,7,\"Door, north\",,,Gate house\r\n"
              u"A1,Pending,2026-12-17 09:00:00,3,\"'=cmd|' /C calc'!A0\",2026-12-17 09:30:00,guard,Gate house\r\n",
              text.substr(header));
}

TEST_F(AlarmExportTest, TheObjectSearchPageWritesTheHitsTimesNameAndRecorder)
{
    CXTPReportRecords hits;
    hits.Add(new CAlarmRecord(1, u"1", u"", u"", u"", COleDateTime(2026, 12, 17, 8, 0, 0), u"", u"Lobby", u"",
                              COleDateTime(2026, 12, 17, 8, 0, 20), u"", u"", u"10.0.0.2", u"Gate house", u"1:4",
                              u"false", u"Y"));
    const pelion::CsvWriter csv = PageCsv(AlarmPage::ObjectSearch, hits);
    // The hit's number, priority and status are not written; its completed time, 20 seconds after
    // the trigger, fills the second column.
    EXPECT_EQ(Line({T(u"@#Trigger Time@@1-4-090323"), T(u"@#Acknowledged Time@@1-4-090323"),
                    T(u"@#Name@@1-4-090323"), T(u"@#Orvalis@@1-4-090323")})
                  + u"2026-12-17 08:00:00,2026-12-17 08:00:20,Lobby,Gate house\r\n",
              csv.Text());
    // An empty page: the header alone, which the list refuses to write.
    EXPECT_EQ(1u, PageCsv(AlarmPage::ObjectSearch, CXTPReportRecords()).Rows());
}

/** The window's side of an export: answers queued by the test, messages kept. */
struct ScriptedUi {
    // An empty optional stands for a cancelled file dialog. A queue that has run out answers the
    // same way, so an export that asks again ends instead of looping.
    std::deque<std::optional<std::string>> files;
    // Answers to the replace question, true for Yes. With none left, the answer is No.
    std::deque<bool> replies;
    std::vector<CString> questions;
    std::vector<std::pair<CString, UINT>> messages;
    // The callbacks capture this object, so it must outlive the returned ExportUi. Results of
    // several calls share the same queues and logs.
    pelion::alarm::ExportUi Ui()
    {
        return {[this] {
                    std::optional<std::string> next;
                    if (!files.empty()) {
                        next = files.front();
                        files.pop_front();
                    }
                    return next;
                },
                [this](const CString& question) {
                    questions.push_back(question);
                    const bool yes = !replies.empty() && replies.front();
                    if (!replies.empty())
                        replies.pop_front();
                    return yes;
                },
                [this](const CString& text, const CString&, UINT style) { messages.emplace_back(text, style); }};
    }
};

class AlarmExportFileTest : public AlarmExportTest {
protected:
    void SetUp() override
    {
        // The base set-up must run as well, since it fills the records these tests export.
        AlarmExportTest::SetUp();
        // The process id in the name keeps test processes running at the same time out of each
        // other's folder.
        folder = std::filesystem::temp_directory_path() / ("alarm-export-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::string Read(const std::filesystem::path& file) const
    {
        // Binary mode prevents line-end translation, so the result can be compared byte for byte
        // with Bytes(). A file that cannot be opened reads as an empty string.
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::filesystem::path folder;
};

TEST_F(AlarmExportFileTest, ATypedExtensionBecomesCsvAndTheFileHoldsThePage)
{
    EXPECT_EQ((folder / "night.csv").string(), pelion::alarm::ExportPath((folder / "night.txt").string()));
    EXPECT_EQ((folder / "night.csv").string(), pelion::alarm::ExportPath((folder / "night").string()));
    ScriptedUi ui;
    // The dialog answers with a .txt name, yet the page is read back from night.csv: ExportPage
    // corrects the extension itself.
    ui.files.push_back((folder / "night.txt").string());
    EXPECT_EQ(pelion::alarm::ExportOutcome::Written, pelion::alarm::ExportPage(AlarmPage::Active, records, ui.Ui()));
    EXPECT_EQ(PageCsv(AlarmPage::Active, records).Bytes(), Read(folder / "night.csv"));
    ASSERT_EQ(1u, ui.messages.size());
    EXPECT_EQ(MB_ICONINFORMATION, ui.messages[0].second);
    EXPECT_NE(-1, ui.messages[0].first.Find(CString(wq::afx::FromUtf8((folder / "night.csv").string()))));
}

TEST_F(AlarmExportFileTest, AnExistingFileIsReplacedOnlyOnYesAndNoAsksForAnotherFile)
{
    const std::filesystem::path existing = folder / "alarms.csv";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // export looks at the file.
    std::ofstream(existing) << "keep me";
    ScriptedUi ui;
    ui.files = {existing.string(), std::nullopt}; // No, then the second dialog is cancelled
    ui.replies = {false};
    EXPECT_EQ(pelion::alarm::ExportOutcome::Cancelled, pelion::alarm::ExportPage(AlarmPage::Search, records, ui.Ui()));
    EXPECT_EQ("keep me", Read(existing));
    // One question only: the second dialog was cancelled, so there was no file to ask about.
    ASSERT_EQ(1u, ui.questions.size());
    EXPECT_NE(-1, ui.questions[0].Find(CString(wq::afx::FromUtf8(existing.string()))));
    EXPECT_TRUE(ui.messages.empty());

    ui.files = {existing.string()};
    ui.replies = {true};
    EXPECT_EQ(pelion::alarm::ExportOutcome::Written, pelion::alarm::ExportPage(AlarmPage::Search, records, ui.Ui()));
    // Equality with the whole page shows that the old text was overwritten, not appended to.
    EXPECT_EQ(PageCsv(AlarmPage::Search, records).Bytes(), Read(existing));
}

TEST_F(AlarmExportFileTest, AnEmptyPageOrAFileThatCannotBeMadeIsReportedAndWritesNothing)
{
    ScriptedUi ui;
    ui.files.push_back((folder / "x.csv").string());
    EXPECT_EQ(pelion::alarm::ExportOutcome::Empty,
              pelion::alarm::ExportPage(AlarmPage::Active, CXTPReportRecords(), ui.Ui()));
    EXPECT_EQ(1u, ui.files.size()); // no dialog was shown
    EXPECT_FALSE(std::filesystem::exists(folder / "x.csv"));

    // The folder "missing" is never created, so opening the file fails; the export does not create
    // parent folders.
    ui.files = {(folder / "missing" / "x.csv").string()};
    // Drops whatever the empty-page run reported, so the count below covers the failed write
    // alone.
    ui.messages.clear();
    EXPECT_EQ(pelion::alarm::ExportOutcome::Failed, pelion::alarm::ExportPage(AlarmPage::Active, records, ui.Ui()));
    ASSERT_EQ(1u, ui.messages.size());
    EXPECT_EQ(MB_ICONERROR, ui.messages[0].second);
}

} // namespace

// The storage index dialog on indexes the test writes: rows in id order with their times, a
// click choosing the recording beside the index, a double click and Enter opening it, ids that
// would leave the folder refused, and files that are no index.

#include "Fenwick/CDlgFmfViewer.h"
#include "Fenwick/tests/FenwickFixture.h"
#include "platform/mfc/QtBridge.h"

#include <QTest>
#include <QTreeWidget>

#include <fstream>

namespace {

using namespace fenwick;
using namespace fenwick::test;

// The fixture holds two handles on the same list control: `list` reads row counts and cell text,
// `view` takes the mouse and key events. Both are set by OpenIndex, so a test calls that first and
// asserts `view` before clicking, since the helpers use it without a null check.
class FmfViewerTest : public FenwickTest {
protected:
    // Goes through the application's own open path and takes the frame's last dialog as the one
    // just opened; the frame keeps ownership. On the early return `list` and `view` keep their
    // earlier values.
    CDlgFmfViewer* OpenIndex(const std::string& path)
    {
        app->OpenPath(CString(wq::afx::FromUtf8(path).c_str()));
        wq::win::PumpMessages();
        if (frame->IndexDialogs().empty())
            return nullptr;
        CDlgFmfViewer* dialog = frame->IndexDialogs().back().get();
        // A missing control or one of another class gives null here, and `view` then becomes null
        // as well.
        list = dynamic_cast<CListCtrl*>(dialog->GetDlgItem(IDC_LIST_FMF));
        view = list ? qobject_cast<QTreeWidget*>(wq::mfc::WidgetOf(list->m_hWnd)) : nullptr;
        return dialog;
    }
    // The rectangle is in viewport coordinates, which is why the clicks go to view->viewport() and
    // not to the view itself.
    QPoint RowPoint(int row) const { return view->visualItemRect(view->topLevelItem(row)).center(); }
    void ClickRow(int row)
    {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, RowPoint(row));
        wq::win::PumpMessages();
    }
    void DoubleClickRow(int row)
    {
        // The point is taken once, before the first click, so both events land on the same spot
        // even if the click scrolls or redraws the list.
        const QPoint at = RowPoint(row);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
        wq::win::PumpMessages();
    }
    void PressEnter()
    {
        // Keys go to the tree widget itself, unlike the mouse events, which its viewport receives.
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Return);
        wq::win::PumpMessages();
    }

    CListCtrl* list = nullptr;
    QTreeWidget* view = nullptr;
};

TEST_F(FmfViewerTest, ListsTheRowsInIdOrderWithTheirTimes)
{
    // Written out of id order on purpose: "0001" is second here but must be listed first, and its
    // last column keeps the written position, "2". A time of 0 must show as an empty cell;
    // 1262307600 is 3600 seconds after the first start, hence 01:00:00.
    WriteIndex(dir / "storage.fmf", {{"0002", 1262304000, 1262307600}, {"0001", 0, 0}, {"0010", 1262304001, 0}});
    CDlgFmfViewer* dialog = OpenIndex(dir / "storage.fmf");
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(messages.empty());
    ASSERT_EQ(list->GetItemCount(), 3);
    const char* expected[3][8] = {
        {"1", "0001", "3", "7:0", "", "", "F", "2"},
        {"2", "0002", "3", "7:0", "2010\\01\\01 00:00:00", "2010\\01\\01 01:00:00", "F", "1"},
        {"3", "0010", "3", "7:0", "2010\\01\\01 00:00:01", "", "F", "3"},
    };
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 8; ++column)
            EXPECT_EQ(list->GetItemText(row, column).ToUtf8(), expected[row][column]) << row << ":" << column;
    EXPECT_EQ(dialog->GetFmfFolder().ToUtf8(), dir.path() + "/");
}

TEST_F(FmfViewerTest, TheRowLastClickedOpensBesideTheIndexAndEnterNeedsOneRow)
{
    std::filesystem::create_directories(dir / "ava");
    WriteRecording(dir / "ava/0001.ava", dir / "ava/0001.pmf");
    // Only "0001" has a recording on disk; "0002" is there to be clicked, which needs its path but
    // no file.
    WriteIndex(dir / "storage.fmf", {{"0001", 1262304000, 0}, {"0002", 1262304000, 0}});
    CDlgFmfViewer* dialog = OpenIndex(dir / "storage.fmf");
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(view, nullptr);

    PressEnter(); // nothing selected yet
    EXPECT_EQ(messages, std::vector<std::string>{"Please select"});
    EXPECT_TRUE(dialog->IsWindowVisible());

    ClickRow(1);
    EXPECT_EQ(dialog->GetAvaPath().ToUtf8(), dir / "ava/0002.ava");
    // Moving with the keys selects another row; the path stays the one clicked.
    QTest::keyClick(view, Qt::Key_Up);
    wq::win::PumpMessages();
    EXPECT_EQ(dialog->GetAvaPath().ToUtf8(), dir / "ava/0002.ava");

    // Clicking row 0 moves the path from 0002 back to 0001, which the key press above did not do.
    // Clearing the messages drops the earlier "Please select", so the final emptiness check covers
    // only the opening steps.
    ClickRow(0);
    messages.clear();
    DoubleClickRow(0);
    CMDIChildWnd* child = frame->MDIGetActive();
    ASSERT_NE(child, nullptr);
    auto* opened = dynamic_cast<CFenwickView*>(child->GetActiveView());
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->FileRecord().dataPath, dir / "ava/0001.ava");
    EXPECT_EQ(opened->FileRecord().gopCount, 2);

    PressEnter(); // one row selected: another window on the same file
    EXPECT_EQ(frame->GetMDIChildren().size(), 2u);
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(dialog->IsWindowVisible());
}

TEST_F(FmfViewerTest, IdsThatLeaveTheFolderAreRefused)
{
    // A dot inside the id is accepted, while "..0001" is refused although it names no parent
    // folder; both kinds of slash are refused.
    for (const char* id : {"0001", "0001.x"})
        EXPECT_TRUE(CDlgFmfViewer::IsPlainRecordingId(id)) << id;
    for (const char* id : {"", "..", "../0001", "a/b", "a\\b", "..0001"})
        EXPECT_FALSE(CDlgFmfViewer::IsPlainRecordingId(id)) << id;

    std::filesystem::create_directories(dir / "outside");
    WriteRecording(dir / "outside/secret.ava", dir / "outside/secret.pmf");
    std::filesystem::create_directories(dir / "index");
    WriteIndex(dir / "index/storage.fmf", {{"../outside/secret", 0, 0}});
    CDlgFmfViewer* dialog = OpenIndex(dir / "index/storage.fmf");
    ASSERT_NE(dialog, nullptr);
    // The bad id is still listed; the refusal comes when the row is used, leaving the path empty
    // and no child window open.
    ASSERT_EQ(list->GetItemCount(), 1);
    DoubleClickRow(0);
    EXPECT_TRUE(dialog->GetAvaPath().IsEmpty());
    EXPECT_EQ(frame->MDIGetActive(), nullptr);
    ASSERT_FALSE(messages.empty());
    EXPECT_TRUE(messages.back().find("not a plain file name") != std::string::npos) << messages.back();
}

TEST_F(FmfViewerTest, AFileThatIsNoIndexLeavesAnEmptyListAndAMessage)
{
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // dialog reads it.
    std::ofstream(dir / "junk.fmf") << "not a database at all, just some text that is long enough";
    WriteIndex(dir / "empty.fmf", {});
    {
        // The inner scope ends the connection before the dialog opens the file.
        wq::CppSQLite3DB db;
        db.Open(dir / "other.fmf");
        db.ExecuteUpdate("CREATE TABLE something (a TEXT);");
    }
    {
        // Its table a view that never ends: the list was filled for ever.
        wq::CppSQLite3DB db;
        // Creating the view runs no query; its rows 1, 2, 3 and so on arise only when something
        // selects from it.
        db.Open(dir / "endless.fmf");
        db.ExecuteUpdate("CREATE VIEW tbl_fmf AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) "
                         "SELECT printf('%04d', i), 3, '/m', '7:0', i, i, 'F', 1 FROM n;");
    }
    for (const char* name : {"junk.fmf", "other.fmf", "missing.fmf", "endless.fmf"}) {
        SCOPED_TRACE(name);
        // Cleared for each file, so that exactly one message per file can be required.
        messages.clear();
        CDlgFmfViewer* dialog = OpenIndex(dir / name);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(list->GetItemCount(), 0);
        ASSERT_EQ(messages.size(), 1u);
        // rfind from position 0 is a prefix test; the rest of the message may differ between
        // files.
        EXPECT_EQ(messages[0].rfind("Cannot read the storage index", 0), 0u) << messages[0];
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "missing.fmf")); // read only: nothing is created

    messages.clear();
    // A valid index without rows is no error: no message appears, and Enter finds nothing
    // selected.
    CDlgFmfViewer* empty = OpenIndex(dir / "empty.fmf");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(list->GetItemCount(), 0);
    EXPECT_TRUE(messages.empty());
    PressEnter();
    EXPECT_EQ(messages, std::vector<std::string>{"Please select"});
}

} // namespace

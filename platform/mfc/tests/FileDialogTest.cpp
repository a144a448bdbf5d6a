// The file chooser: the program's filter text becomes the chooser's name filters, and the path
// the user chose comes back with OK; Cancel leaves no path.

#include "platform/mfc/FileDialog.h"
#include "platform/mfc/tests/AnswerChooser.h"
#include "platform/mfc/tests/GuiTestApp.h"

#include <QApplication>
#include <QFileDialog>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using wq::mfc::test::AnswerChooser;

// The text is read as pairs of label and patterns parted by bars, and a double bar ends the list,
// so "Ignored" is dropped. Semicolons between patterns become spaces. Patterns written in a label
// give way to the real ones: "Recordings (*.old)" with *.ava yields "Recordings (*.ava)". A label
// without patterns yields nothing, and the last bar may be missing.
TEST(FileDialogTest, FilterTextBecomesNameFilters)
{
    const struct {
        const char16_t* filter;
        std::vector<std::u16string> expected;
    } cases[] = {
        {u"AVA Files (*.ava)|*.ava|FMF Files (*.fmf)|*.fmf|", {u"AVA Files (*.ava)", u"FMF Files (*.fmf)"}},
        {u"Pictures|*.jpg;*.bmp||Ignored|*.x|", {u"Pictures (*.jpg *.bmp)"}},
        {u"Recordings (*.old)|*.ava", {u"Recordings (*.ava)"}},
        {u"No patterns||", {}},
        {u"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CFileDialog::NameFilters(c.filter), c.expected);
}

TEST(FileDialogTest, OkGivesTheChosenPathAndCancelNone)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath("lobby.AVA");
    QFile touch(file);
    ASSERT_TRUE(touch.open(QIODevice::WriteOnly));
    touch.close();

    CFileDialog open(TRUE, nullptr, nullptr, 0, u"AVA Files (*.ava)|*.ava|All|*|");
    // DoModal blocks until the chooser closes, so the answer has to be arranged before the call.
    AnswerChooser(file);
    ASSERT_EQ(open.DoModal(), IDOK);
    EXPECT_EQ(QString::fromStdU16String(open.GetPathName().GetString()), file);
    EXPECT_EQ(open.GetFileName(), CString(u"lobby.AVA"));
    // The filter says *.ava, yet the extension comes back in the file's own case, without the dot.
    EXPECT_EQ(open.GetFileExt(), CString(u"AVA"));

    CFileDialog cancelled(TRUE);
    // A null path makes the chooser cancel.
    AnswerChooser(QString());
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_TRUE(cancelled.GetPathName().IsEmpty());
}

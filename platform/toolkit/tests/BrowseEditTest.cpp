/*
 * Drives a browse edit and its "..." button inside a real parent window, and answers the file
 * chooser as a user would. The fixture makes only the bare edit; each fixture test calls
 * Initialize with the chooser style it needs. A test that opens the chooser passes Browse a
 * callback, which runs inside the chooser's modal loop, then compares the edit's text and the
 * parent's change count with their earlier values. The filter conversion is checked on its own,
 * without a window.
 */
#include "platform/mfc/QtBridge.h"
#include "platform/toolkit/controls/CXTBrowseEdit.h"
#include "platform/toolkit/impl/QtSupport.h"
#include "platform/toolkit/tests/ToolkitTestSupport.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr UINT kEditId = 1573;

/** Counts the edit's changes as a dialog's message map would see them. */
class Parent : public CWnd {
public:
    // Tests compare this with a value taken just before the action, since setting the text during
    // preparation may count too.
    int changes = 0;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // WM_COMMAND carries the control's identifier in the low word and the notification code in
        // the high word.
        if (LOWORD(wParam) == kEditId && HIWORD(wParam) == EN_CHANGE)
            ++changes;
        return CWnd::OnCommand(wParam, lParam);
    }
};

/** A program's browse edit wraps the chooser. */
class WrappingEdit : public CXTBrowseEdit {
public:
    int browses = 0;
    void OnBrowse() override
    {
        // Counted before the base call, which runs the chooser, so a cancelled browse counts as
        // well.
        ++browses;
        CXTBrowseEdit::OnBrowse();
    }
};

class BrowseEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, u"BrowseParent", u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 500, 200), nullptr, 0));
        ASSERT_TRUE(edit.Create(WS_VISIBLE | WS_TABSTOP, CRect(10, 10, 310, 34), &parent, kEditId));
        ASSERT_TRUE(dir.isValid());
    }
    /** Clicks the "..." button; `answer` handles the chooser once it runs. */
    void Browse(const std::function<void(QFileDialog*)>& answer)
    {
        bool answered = false;
        // Queued before the click because the click does not return until the chooser closes; the
        // timer fires in the chooser's own event loop.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            // A failed assertion above leaves only the lambda, so this flag stays false and the
            // check after the click reports it too.
            answered = true;
            answer(dialog);
        });
        QWidget* button = wq::mfc::WidgetOf(edit.GetBrowseButton()->m_hWnd);
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
        EXPECT_TRUE(answered);
    }
    CString Text() const
    {
        CString text;
        edit.GetWindowText(text);
        return text;
    }
    // Goes through screen coordinates, so the edit and its button can be compared with the
    // rectangles given at creation.
    CRect RectInParent(const CWnd& wnd) const
    {
        CRect r;
        wnd.GetWindowRect(&r);
        parent.ScreenToClient(&r);
        return r;
    }
    Parent parent;
    WrappingEdit edit;
    QTemporaryDir dir;
};

TEST_F(BrowseEditTest, TheButtonTakesTheEditsRightEndAndFollowsTheEdit)
{
    ASSERT_TRUE(edit.Initialize(&parent, BES_XT_CHOOSEDIR));
    CWnd* button = edit.GetBrowseButton();
    ASSERT_NE(button, nullptr);
    CRect e = RectInParent(edit);
    CRect b = RectInParent(*button);
    EXPECT_EQ(e.left, 10);
    EXPECT_LE(b.right, 310); // within the edit's first rectangle
    // A rectangle's right edge is exclusive, so touching is allowed and overlap is not: with
    // e.right at 286, a button starting at 286 passes and one at 285 fails.
    EXPECT_GT(b.left, e.right - 1);
    EXPECT_EQ(b.top, e.top);
    EXPECT_EQ(b.Height(), e.Height());
    EXPECT_TRUE(button->IsWindowVisible());

    // Moved elsewhere (as a page moves it onto another control's place), hidden, disabled.
    edit.MoveWindow(20, 80, 200, 24);
    e = RectInParent(edit);
    b = RectInParent(*button);
    EXPECT_EQ(b.top, 80);
    EXPECT_GT(b.left, e.right - 1);
    edit.EnableWindow(FALSE);
    EXPECT_FALSE(button->IsWindowEnabled());
    edit.EnableWindow(TRUE);
    EXPECT_TRUE(button->IsWindowEnabled());
    edit.ShowWindow(SW_HIDE);
    EXPECT_FALSE(button->IsWindowVisible());
    edit.ShowWindow(SW_SHOW);
    EXPECT_TRUE(button->IsWindowVisible());
}

TEST_F(BrowseEditTest, TabGoesFromTheEditToItsButtonBeforeTheNextControl)
{
    // Made before Initialize creates the button, so the button has to be inserted between two
    // existing siblings rather than appended after them.
    CButton next;
    ASSERT_TRUE(next.Create(u"next", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(10, 50, 80, 74), &parent, 9));
    ASSERT_TRUE(edit.Initialize(&parent, BES_XT_CHOOSEDIR));
    EXPECT_EQ(::GetWindow(edit.m_hWnd, GW_HWNDNEXT), edit.GetBrowseButton()->m_hWnd);
    EXPECT_EQ(::GetNextDlgTabItem(parent.m_hWnd, edit.m_hWnd, FALSE), edit.GetBrowseButton()->m_hWnd);
    EXPECT_EQ(::GetNextDlgTabItem(parent.m_hWnd, edit.GetBrowseButton()->m_hWnd, FALSE), next.m_hWnd);
}

TEST_F(BrowseEditTest, AChosenFolderReplacesTheTextAndNotifies)
{
    ASSERT_TRUE(edit.Initialize(&parent, BES_XT_CHOOSEDIR));
    edit.SetDlgTitle(u"Please choose a save directory");
    const int before = parent.changes;
    Browse([&](QFileDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Please choose a save directory"));
        EXPECT_EQ(dialog->fileMode(), QFileDialog::Directory);
        dialog->setDirectory(dir.path());
        dialog->selectFile(dir.path());
        // QFileDialog declares accept() protected; calling through QDialog, where it is public,
        // still reaches the override.
        static_cast<QDialog*>(dialog)->accept(); // as the dialog's Open button does
    });
    EXPECT_EQ(edit.browses, 1);
    EXPECT_EQ(wq::toolkit::detail::ToQString(Text()), dir.path());
    EXPECT_GT(parent.changes, before);
}

TEST_F(BrowseEditTest, AFileChooserOffersTheFilterAndCancellingKeepsTheText)
{
    // The chooser is in ExistingFile mode, so the file must be on disk before it can be accepted;
    // empty content is enough.
    const QString page = dir.filePath(QStringLiteral("floor.html"));
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_TRUE(edit.Initialize(&parent, BES_XT_CHOOSEFILE));
    edit.SetDlgFilter(u"HTML (*.html, *.htm)|*.html;*.htm|All Files (*.*)|*.*||");
    // Set before the baseline is read, so this change cannot be mistaken for one made by the
    // cancelled chooser.
    edit.SetWindowText(u"old.html");
    const int before = parent.changes;
    Browse([](QFileDialog* dialog) { dialog->reject(); });
    EXPECT_EQ(Text(), CString(u"old.html"));
    EXPECT_EQ(parent.changes, before);

    Browse([&](QFileDialog* dialog) {
        EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
        // Qt separates patterns with spaces, so "*.html;*.htm" must arrive as "*.html *.htm".
        EXPECT_EQ(dialog->nameFilters(), QStringList({QStringLiteral("HTML (*.html *.htm)"), QStringLiteral("All Files (*.*)")}));
        dialog->selectFile(page);
        static_cast<QDialog*>(dialog)->accept(); // as the dialog's Open button does
    });
    EXPECT_EQ(wq::toolkit::detail::ToQString(Text()), page);
    EXPECT_GT(parent.changes, before);
}

TEST(BrowseEditFilters, FilterTextsBecomeDialogFilters)
{
    // The input alternates label and patterns, separated by "|"; each pair becomes one entry, and
    // Qt's ";;" joins the entries. A label without patterns, as in "Broken|", yields nothing.
    const struct {
        const char16_t* filter;
        const char16_t* expected;
    } cases[] = {
        {u"AVA (*.ava)|*.ava|AVI (*.avi)|*.avi||", u"AVA (*.ava);;AVI (*.avi)"},
        {u"WAV (*.wav)|*.wav||", u"WAV (*.wav)"},
        {u"HTML (*.html, *.htm)|*.html;*.htm|All Files (*.*)|*.*||", u"HTML (*.html *.htm);;All Files (*.*)"},
        {u"", u""},
        {u"Broken|", u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CXTBrowseEdit::ToDialogFilters(c.filter), CString(c.expected)) << wq::toolkit::detail::ToQString(c.filter).toStdString();
}

} // namespace

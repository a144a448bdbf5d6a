/*
 * Exercises an editable list box through real key presses and mouse clicks: moving, renaming,
 * adding and deleting items. Page records the list's own notification codes in order, and the
 * tests compare the whole sequence, so a missing, extra or misplaced code fails. Make builds the
 * page and list for a given style, and the keys go to whichever widget has the focus, which
 * changes between list and in-place editor. The last test puts the list in a dialog to check who
 * receives Return and Escape.
 */
#include "platform/mfc/Dialog.h"
#include "platform/mfc/QtBridge.h"
#include "platform/toolkit/controls/CXTEditListBox.h"
#include "platform/toolkit/impl/QtSupport.h"
#include "platform/toolkit/tests/ToolkitTestSupport.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Used both for the list made on the page and for the list box in the dialog template.
constexpr UINT kListId = 2152;

/** Keeps the list's notifications in order, as a page's message map sees them. */
class Page : public CWnd {
public:
    std::vector<UINT> codes;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // Lower codes are dropped, because the tests compare the complete vector and an ordinary
        // list notification would upset it.
        if (LOWORD(wParam) == kListId && HIWORD(wParam) >= LBN_XT_LABELEDITEND)
            codes.push_back(HIWORD(wParam));
        return CWnd::OnCommand(wParam, lParam);
    }
};

class EditListBoxTest : public ::testing::Test {
protected:
    // Called by each test rather than from SetUp because the style differs. An assertion that
    // fails here ends only this helper, not the calling test.
    void Make(DWORD style)
    {
        ASSERT_TRUE(page.CreateEx(0, u"EditListPage", u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
        ASSERT_TRUE(list.Create(WS_VISIBLE | WS_TABSTOP, CRect(10, 10, 210, 210), &page, kListId));
        list.SetListEditStyle(u"Codecs:", style);
        ASSERT_TRUE(list.Initialize());
        for (const WCHAR* codec : {u"H264", u"MPEG4", u"MJPEG"})
            list.AddString(codec);
        // Focused() must return the list's widget before the first key is sent.
        list.SetFocus();
    }
    std::vector<std::string> Items() const
    {
        std::vector<std::string> items;
        for (int i = 0; i < list.GetCount(); ++i) {
            CString text;
            list.GetText(i, text);
            items.push_back(wq::toolkit::detail::ToQString(text).toStdString());
        }
        return items;
    }
    QWidget* Focused() const { return QApplication::focusWidget(); }
    // Searches from the list's parent widget, as the header lies outside the list. Null means that
    // no such button exists, which the tests use to prove that a style leaves it out.
    QToolButton* Button(const char* name) const
    {
        QWidget* list = wq::mfc::WidgetOf(this->list.m_hWnd);
        for (QToolButton* b : list->parentWidget()->findChildren<QToolButton*>())
            if (b->objectName() == QLatin1String(name))
                return b;
        return nullptr;
    }
    Page page;
    CXTEditListBox list;
};

TEST_F(EditListBoxTest, ItemsMoveWithAltArrowsAndTheHeaderButtonsAndEachMoveNotifies)
{
    Make(LBS_XT_ONLY_UP_DOWN);
    // The header takes its room above the list and offers only the moves.
    CRect r;
    list.GetWindowRect(&r);
    page.ScreenToClient(&r);
    EXPECT_GT(r.top, 10);
    // The bottom stays where Create put it, so the header's height comes out of the list's own
    // rectangle.
    EXPECT_EQ(r.bottom, 210);
    ASSERT_NE(Button("up"), nullptr);
    ASSERT_NE(Button("down"), nullptr);
    EXPECT_EQ(Button("new"), nullptr);
    EXPECT_EQ(Button("delete"), nullptr);

    list.SetCurSel(2);
    QTest::keyClick(Focused(), Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(Items(), (std::vector<std::string>{"H264", "MJPEG", "MPEG4"}));
    EXPECT_EQ(list.GetCurSel(), 1); // the selection goes with the item
    QTest::mouseClick(Button("up"), Qt::LeftButton);
    EXPECT_EQ(Items(), (std::vector<std::string>{"MJPEG", "H264", "MPEG4"}));
    QTest::keyClick(Focused(), Qt::Key_Up, Qt::AltModifier); // already first: nothing
    QTest::mouseClick(Button("down"), Qt::LeftButton);
    EXPECT_EQ(Items(), (std::vector<std::string>{"H264", "MJPEG", "MPEG4"}));
    // Four more gestures than the first key would make five in all, but the Alt+Up on the first
    // item changes nothing and must leave no code: up, up, (nothing), down.
    EXPECT_EQ(page.codes, (std::vector<UINT>{LBN_XT_MOVEITEMUP, LBN_XT_MOVEITEMUP, LBN_XT_MOVEITEMDOWN}));

    // Insert and Delete do nothing under this style.
    QTest::keyClick(Focused(), Qt::Key_Insert);
    QTest::keyClick(Focused(), Qt::Key_Delete);
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_FALSE(list.IsEditing());
}

TEST_F(EditListBoxTest, InPlaceEditsCommitWithEnterAndGiveUpWithEscape)
{
    Make(LBS_XT_DEFAULT);
    list.SetCurSel(1);
    // The value must survive the rename below; replacing the string by deleting and inserting it
    // would lose the data.
    list.SetItemData(1, 77);
    QTest::keyClick(Focused(), Qt::Key_F2);
    ASSERT_TRUE(list.IsEditing());
    auto* editor = qobject_cast<QLineEdit*>(Focused());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("MPEG4"));
    // The result is "H265" and not "MPEG4H265", so the editor opens with its text selected and
    // typing replaces it.
    QTest::keyClicks(editor, QStringLiteral("H265"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_FALSE(list.IsEditing());
    EXPECT_EQ(Items(), (std::vector<std::string>{"H264", "H265", "MJPEG"}));
    EXPECT_EQ(list.GetItemData(1), 77u);

    // The focus is asked for again because the editor is gone after the commit and the list has
    // the keys.
    QTest::keyClick(Focused(), Qt::Key_F2);
    QTest::keyClicks(Focused(), QStringLiteral("junk"));
    QTest::keyClick(Focused(), Qt::Key_Escape);
    EXPECT_EQ(Items(), (std::vector<std::string>{"H264", "H265", "MJPEG"}));
    EXPECT_TRUE(page.IsWindowVisible()); // Escape ended the edit, nothing else
    // One code for each edit: the first was committed, the second given up.
    EXPECT_EQ(page.codes, (std::vector<UINT>{LBN_XT_LABELEDITEND, LBN_XT_LABELEDITCANCEL}));
}

TEST_F(EditListBoxTest, NewItemsNeedATextAndDeletionNotifiesBeforeAndAfter)
{
    Make(LBS_XT_DEFAULT);
    QTest::mouseClick(Button("new"), Qt::LeftButton);
    ASSERT_TRUE(list.IsEditing());
    QTest::keyClick(Focused(), Qt::Key_Return); // empty: given up, no blank item
    EXPECT_EQ(list.GetCount(), 3);
    QTest::mouseClick(Button("new"), Qt::LeftButton);
    QTest::keyClicks(Focused(), QStringLiteral("H265"));
    QTest::keyClick(Focused(), Qt::Key_Return);
    EXPECT_EQ(Items(), (std::vector<std::string>{"H264", "MPEG4", "MJPEG", "H265"}));
    // The new item is appended at index 3 and becomes the selection.
    EXPECT_EQ(list.GetCurSel(), 3);

    list.SetCurSel(0);
    QTest::keyClick(Focused(), Qt::Key_Delete);
    EXPECT_EQ(Items(), (std::vector<std::string>{"MPEG4", "MJPEG", "H265"}));
    // The selection keeps its index, so it now names "MPEG4", the item that followed the deleted
    // one.
    EXPECT_EQ(list.GetCurSel(), 0);
    // The empty new item reports a cancel, the filled one LBN_XT_NEWITEM without a label-edit
    // code, and the deletion its pair.
    EXPECT_EQ(page.codes, (std::vector<UINT>{LBN_XT_LABELEDITCANCEL, LBN_XT_NEWITEM, LBN_XT_PREDELETEITEM, LBN_XT_DELETEITEM}));
}

constexpr UINT kEditListDialog = 731;

HINSTANCE EditListDialogs()
{
    using namespace wq::mfc;
    // A function-local static, so the module is registered once however often the function is
    // called. The template holds a plain list box, which the dialog turns into the edit list.
    static const HINSTANCE module = RegisterResourceModule(u"EditListDialogs.dll", {DialogEx(
        kEditListDialog, u"Codecs", WS_POPUP | WS_CAPTION | DS_MODALFRAME, 200, 150,
        {ListBox(kListId, 7, 20, 120, 100), DefPushButton(u"OK", IDOK, 140, 7, 50, 14),
         PushButton(u"Cancel", IDCANCEL, 140, 25, 50, 14)})});
    return module;
}

/** A dialog that holds the list, as a settings page does: OK is its default button. */
class EditListDialog : public CDialog {
public:
    EditListDialog() : CDialog(kEditListDialog) {}
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        // The control already exists from the template, so the object is attached to it instead of
        // creating a window; this has to precede the style, Initialize and the strings.
        list.SubclassDlgItem(kListId, this);
        list.SetListEditStyle(u"Codecs:", LBS_XT_DEFAULT);
        list.Initialize();
        for (const WCHAR* codec : {u"H264", u"MPEG4"})
            list.AddString(codec);
        return TRUE;
    }
    // Neither handler calls the base, so the dialog stays open and the test can go on. Both raise
    // the same counter, so zero proves that neither ran.
    void OnOK() override { ++closedWith; }
    void OnCancel() override { ++closedWith; }
    CXTEditListBox list;
    int closedWith = 0;
};

TEST(EditListBoxInDialog, ReturnAndEscapeInTheEditorEndTheEditNotTheDialog)
{
    const wq::mfc::ResourceScope scope(EditListDialogs());
    EditListDialog dialog;
    // Modeless, so the test body keeps control and sends the keys itself.
    ASSERT_TRUE(dialog.Create(kEditListDialog, nullptr));
    dialog.ShowWindow(SW_SHOW);
    dialog.list.SetFocus();
    dialog.list.SetCurSel(0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    ASSERT_TRUE(dialog.list.IsEditing());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("H265"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(dialog.list.IsEditing()) << "Return commits the edit";
    CString first;
    dialog.list.GetText(0, first);
    EXPECT_EQ(first, u"H265");
    EXPECT_EQ(dialog.closedWith, 0) << "the dialog's default button was not pressed";

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    ASSERT_TRUE(dialog.list.IsEditing());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(dialog.list.IsEditing()) << "Escape gives the edit up";
    EXPECT_EQ(dialog.closedWith, 0) << "the dialog's Cancel was not pressed";

    // With no edit open the keys are the dialog's again.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // This also shows that the earlier zeros mean something: the same key does reach OnOK once no
    // editor takes it.
    EXPECT_EQ(dialog.closedWith, 1);
    dialog.DestroyWindow();
}

} // namespace

/*
 * Drives the preset-saving dialog and the name-editing dialog as plain windows, with no modal
 * loop. Each is created inside a resource bracket, then gets its commands through SendMessage,
 * which returns only once the dialog has handled them, so the next line can check the result. The
 * preset tests look at the two lists, the selection and what getParam gives back after OK. The
 * name tests type real key events into the combo box's line edit, because completion depends on
 * the key pressed.
 */
#include "Nimbra/app/Resource.h"
#include "Nimbra/dialogs/CNameDialogs.h"
#include "Nimbra/tests/NimbraTestSupport.h"
#include "platform/mfc/QtBridge.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace nimbra::res;

// Reaches the Qt line edit behind the combo box's window handle. The box must be an editable one:
// otherwise lineEdit() gives null.
QLineEdit* EditOf(CComboBox& box) { return qobject_cast<QComboBox*>(wq::mfc::WidgetOf(box.m_hWnd))->lineEdit(); }

// Copies the row texts in order, so index i of the result is row i of the box and can be compared
// with GetCurSel().
std::vector<CString> Rows(CComboBox& box)
{
    std::vector<CString> rows;
    for (int i = 0; i < box.GetCount(); ++i) {
        CString text;
        box.GetLBText(i, text);
        rows.push_back(text);
    }
    return rows;
}

TEST(NimbraSavePresetTest, ListsTaggedAndFreeSlotsAndOpensOnTheFirstFree)
{
    // The keys are slot ids counted from 1, while rows count from 0: id 2 is row 1 and id 5 is row
    // 4. Slot 3 has no entry at all, slot 5 has the free mark.
    const std::map<unsigned int, CString> presets{{1, u"Door"}, {2, u"Gate"}, {5, u"?"}};
    nimbra::ResourceBracket bracket;
    CSavePresetDlg dlg(16, presets);
    ASSERT_TRUE(dlg.Create(IDD_SAVE_PRESET, nullptr));
    const auto slotRows = Rows(dlg.SlotList());
    const auto tags = Rows(dlg.TagBox());
    ASSERT_EQ(slotRows.size(), 16u);
    ASSERT_EQ(tags.size(), 16u);
    EXPECT_EQ(slotRows[0], u"[01]: Door");
    EXPECT_EQ(slotRows[1], u"[02]: Gate");
    EXPECT_EQ(slotRows[2], u"[03]: ");
    EXPECT_EQ(slotRows[15], u"[16]: ");
    EXPECT_EQ(tags[1], u"Gate");
    EXPECT_EQ(tags[2], u"PRESET-03");
    EXPECT_EQ(tags[4], u"PRESET-05"); // a tag of exactly "?" is a free slot
    // Rows 0 and 1 are taken, so row 2 is the first free one, although row 4 is free as well.
    EXPECT_EQ(dlg.SlotList().GetCurSel(), 2);
    EXPECT_EQ(dlg.TagBox().GetCurSel(), 2);

    // choosing a slot shows its tag; OK gives the row and the tag text
    dlg.SlotList().SetCurSel(1);
    // SetCurSel does not notify the parent, so the selection change that a user's click would
    // cause is sent by hand.
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PRESET_SLOT, CBN_SELCHANGE), 0);
    CString shown;
    dlg.TagBox().GetWindowText(shown);
    EXPECT_EQ(shown, u"Gate");
    dlg.TagBox().SetWindowText(u"Back door");
    dlg.SendMessage(WM_COMMAND, IDOK, 0);
    int index = -1;
    CString tag;
    EXPECT_TRUE(dlg.getParam(index, tag));
    // The index is the row, not the slot id: row 1 stands for id 2.
    EXPECT_EQ(index, 1);
    EXPECT_EQ(tag, u"Back door");
}

TEST(NimbraSavePresetTest, AllTakenSelectsTheLastAndNoCountGivesEmptyLists)
{
    std::map<unsigned int, CString> all;
    for (unsigned id = 1; id <= 16; ++id)
        all[id] = u"x";
    nimbra::ResourceBracket bracket;
    CSavePresetDlg full(16, all);
    ASSERT_TRUE(full.Create(IDD_SAVE_PRESET, nullptr));
    EXPECT_EQ(full.SlotList().GetCurSel(), 15);

    // The map still holds 16 presets here: the count given to the constructor decides the number
    // of rows, not the map.
    CSavePresetDlg none(0, all);
    ASSERT_TRUE(none.Create(IDD_SAVE_PRESET, nullptr));
    EXPECT_EQ(none.SlotList().GetCount(), 0);
    EXPECT_FALSE(none.loadCurrentPreset(0, all));
    none.SendMessage(WM_COMMAND, IDOK, 0);
    // Starts at 0 so that the -1 for "no row" can only come from getParam.
    int index = 0;
    CString tag;
    none.getParam(index, tag);
    EXPECT_EQ(index, -1);
}

class EditDialogTest : public ::testing::Test {
protected:
    // Makes a new dialog with two real names and an empty one. The names go in before Create, and
    // the bracket is needed only while the window is being created.
    void Open(const WCHAR* name = u"")
    {
        dlg = std::make_unique<CEditDialog>(nullptr, name);
        dlg->appendName(u"pat001");
        dlg->appendName(u"pat002");
        dlg->appendName(u"");
        nimbra::ResourceBracket bracket;
        ASSERT_TRUE(dlg->Create(IDD_EDIT_NAME, nullptr));
        dlg->ShowWindow(SW_SHOW);
    }
    bool OkEnabled() const { return dlg->GetDlgItem(IDOK)->IsWindowEnabled(); }
    CString BoxText() const
    {
        CString text;
        dlg->NameBox().GetWindowText(text);
        return text;
    }
    std::unique_ptr<CEditDialog> dlg;
};

TEST_F(EditDialogTest, ProposesTheFirstFreePatternName)
{
    Open();
    // pat001 and pat002 are taken, so the next number is proposed.
    EXPECT_EQ(dlg->m_name, u"pat003");
    EXPECT_EQ(BoxText(), u"pat003");
    EXPECT_TRUE(OkEnabled());
    EXPECT_EQ(dlg->NameBox().GetCount(), 2); // the empty name was not added
}

TEST_F(EditDialogTest, TypingCompletesAndBackspaceDoesNotCompleteAgain)
{
    Open(u"x");
    QLineEdit* edit = EditOf(dlg->NameBox());
    edit->clear();
    QTest::keyClicks(edit, "pa");
    EXPECT_EQ(BoxText(), u"pat001");
    // Two of the six characters were typed, so the other four are selected and the next key would
    // replace them.
    EXPECT_EQ(edit->selectedText(), "t001"); // the completed part is highlighted
    EXPECT_FALSE(OkEnabled());                // an existing name
    // Backspace deletes just the selected "t001". Completing "pa" again at this point would bring
    // the same text back, and the user could never shorten it.
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(BoxText(), u"pa");
    EXPECT_EQ(dlg->m_name, u"pa");
    EXPECT_TRUE(OkEnabled());
}

TEST_F(EditDialogTest, ExistingNamesInAnyCaseDisableOk)
{
    Open(u"x");
    QLineEdit* edit = EditOf(dlg->NameBox());
    edit->clear();
    QTest::keyClicks(edit, "PAT002");
    EXPECT_FALSE(OkEnabled());
    // One more letter makes a name that no entry has, so OK comes back.
    QTest::keyClicks(edit, "b");
    EXPECT_TRUE(OkEnabled());
    dlg->SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_EQ(dlg->m_name, u"pat002b"); // completion took the entry's letter case
}

} // namespace

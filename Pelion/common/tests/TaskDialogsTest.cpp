// The program's message boxes as task dialogs, and the waiting dialog.

#include "Pelion/common/dialogs/CDlgWaitingJr.h"
#include "Pelion/common/dialogs/TaskDlgMsgBox.h"
#include "Pelion/common/tests/DialogTestSupport.h"
#include "platform/toolkit/taskdialog/TaskDialogLayout.h"

#include <gtest/gtest.h>

using pelion::test::FakeKernel;
using pelion::test::RunModal;

namespace {

/** Message boxes that note what the dialog showed and then press `press`. */
class Inspecting : public TaskDlgMsgBox {
public:
    explicit Inspecting(int pressWith) : press(pressWith) {}
    int press;
    std::vector<std::pair<int, CString>> buttons;
    CString title;
    CString instruction;

protected:
    INT_PTR RunDialog(CNoBeepTaskDialog& dialog) override
    {
        // The zero-delay timer fires only once an event loop runs, so the steps must be queued
        // before the base call below, which blocks until the dialog closes. The press at their end
        // is what lets that call return.
        QTimer::singleShot(0, [&] {
            for (const auto& b : dialog.Layout().buttons)
                buttons.emplace_back(b.id, b.text);
            dialog.GetWindowText(title);
            dialog.ClickButton(press);
        });
        return TaskDlgMsgBox::RunDialog(dialog);
    }
};

// Keeps the order in which the dialog laid the buttons out, so comparisons with the result check
// order as well as presence.
std::vector<int> Ids(const Inspecting& box)
{
    std::vector<int> ids;
    for (const auto& b : box.buttons)
        ids.push_back(b.first);
    return ids;
}

/** The waiting dialog with its timer step reachable. */
class Waiting : public CDlgWaitingJr {
public:
    using CDlgWaitingJr::CDlgWaitingJr;
    // Hands the elapsed time straight to the timer step, so a test can play minutes of waiting
    // without any real delay.
    void Tick(DWORD elapsed)
    {
        BOOL reset = FALSE;
        OnTimer(elapsed, reset);
    }
};

} // namespace

TEST(TaskDlgMsgBoxTest, ButtonsFollowTheStyle)
{
    wq::CAppTitle::SetTitle(u"Orvalis Manager");
    // Each row holds the style, the button to press and the buttons expected in order. MB_OK is
    // expected to give a single button with IDCLOSE, so Show returns IDCLOSE there and not IDOK.
    // The icon flag in the third row must not change the buttons.
    struct Case {
        unsigned style;
        int press;
        std::vector<int> buttons;
    } cases[] = {
        {MB_OK, IDCLOSE, {IDCLOSE}},
        {MB_OKCANCEL, IDOK, {IDOK, IDCANCEL}},
        {MB_YESNO | MB_ICONERROR, IDNO, {IDYES, IDNO}},
        {MB_YESNOCANCEL, IDCANCEL, {IDYES, IDNO, IDCANCEL}},
    };
    for (const Case& c : cases) {
        // A fresh box for each case: the button list is only appended to, so a reused box would
        // still hold the previous case's buttons.
        Inspecting box(c.press);
        EXPECT_EQ(c.press, box.Show(nullptr, u"Text", u"Caller's caption", c.style));
        EXPECT_EQ(c.buttons, Ids(box)) << c.style;
        EXPECT_EQ(CString(u"Orvalis Manager"), box.title); // never the caller's caption
    }
}

TEST(TaskDlgMsgBoxTest, CustomTextsReplaceCommonButtonsOneByOne)
{
    Inspecting box(IDNO);
    // A null text for Yes leaves that button in place while No gets its own wording; both keep
    // their usual ids.
    EXPECT_EQ(IDNO, box.ShowYesNo(nullptr, u"Text", u"", nullptr, u"Keep it"));
    ASSERT_EQ(2u, box.buttons.size());
    bool customNo = false;
    for (const auto& [id, text] : box.buttons)
        customNo = customNo || (id == IDNO && text == u"Keep it");
    EXPECT_TRUE(customNo);

    Inspecting three(IDYES);
    EXPECT_EQ(IDYES, three.ShowYesNoCancel(nullptr, u"Save?", u"", u"Save", u"Discard", u"Back"));
    EXPECT_EQ((std::vector<int>{IDYES, IDNO, IDCANCEL}), Ids(three));
}

TEST(WaitingDialogTest, DotsGrowOnceASecondAndItClosesWhenNothingWaits)
{
    FakeKernel kernel;
    kernel.waiting = true;
    Waiting dlg(kernel);
    int openWhileShown = 0;
    const INT_PTR result = RunModal(dlg, [&] {
        openWhileShown = CDlgWaitingJr::s_nOpenCount;
        dlg.Tick(900); // not yet a second
        EXPECT_EQ(0, dlg.Steps());
        // Every call passes the same 1001 and must count as one step, giving 8. The value is
        // therefore the time since the last step, not a total since the dialog opened.
        for (int i = 0; i < 8; ++i)
            dlg.Tick(1001);
        EXPECT_EQ(8, dlg.Steps());
        EXPECT_TRUE(dlg.IsWindowVisible());
        // Clearing the flag alone closes nothing; the dialog notices on its next full-second step.
        kernel.waiting = false;
        dlg.Tick(1001);
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(1, openWhileShown);
    // The dialog object still exists here, so the counter follows the open window and not the
    // object's lifetime.
    EXPECT_EQ(0, CDlgWaitingJr::s_nOpenCount);
}

TEST(WaitingDialogTest, GivesUpAfter181Steps)
{
    FakeKernel kernel;
    kernel.waiting = true;
    Waiting dlg(kernel);
    const INT_PTR result = RunModal(dlg, [&] {
        // After 180 steps the dialog must still be up; step 181 closes it although the kernel is
        // still waiting. The result is IDOK, as when the wait ends normally, so the result alone
        // does not tell the two apart.
        for (int i = 0; i < 180; ++i)
            dlg.Tick(1001);
        EXPECT_TRUE(dlg.IsWindowVisible());
        dlg.Tick(1001);
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(181, dlg.Steps());
}

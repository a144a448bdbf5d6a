/*
 * Runs real modal task dialogs and drives them from inside their own message loop. Since DoModal
 * blocks, each test stores its steps in a Probe callback beforehand; the Probe runs them once the
 * dialog is up, and one of the steps has to end the dialog. Results are then read from DoModal's
 * return value, the recorded events, the captured locals and the layout.
 */
#include "platform/mfc/QtBridge.h"
#include "platform/toolkit/taskdialog/CXTPTaskDialog.h"
#include "platform/toolkit/taskdialog/TaskDialogLayout.h"
#include "platform/toolkit/tests/ToolkitTestSupport.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

/** A task dialog that records its notifications and runs `act` once it is shown. */
class Probe : public CXTPTaskDialog {
public:
    // Notifications in order of arrival. Buttons are logged by number, so IDYES appears as "button
    // 6" and IDCANCEL as "button 2".
    std::vector<std::string> events;
    std::function<void(Probe&)> act;
    std::function<void(Probe&, DWORD, BOOL&)> tick;
    // Returning true for a button id vetoes the closing; when unset, every button keeps its
    // default effect.
    std::function<bool(int)> keepOpen;

    void OnDialogConstructed() override { events.push_back("constructed"); }
    void OnCreated() override { events.push_back("created"); }
    // Queues `act` instead of calling it, because the dialog is still being set up here. The zero
    // timer fires once the message loop runs.
    BOOL OnInitDialog() override
    {
        const BOOL result = CXTPTaskDialog::OnInitDialog();
        // After the dialog's own start (it focuses its default button once shown).
        QTimer::singleShot(0, [this] {
            if (act)
                act(*this);
        });
        return result;
    }
    void OnDialogDestroyed() override { events.push_back("destroyed"); }
    void OnExpandoButtonClicked(BOOL expanded) override { events.push_back(expanded ? "expanded" : "collapsed"); }
    // The click is logged before the veto is asked, so a refused click is recorded too.
    void OnButtonClicked(int id, BOOL& close) override
    {
        events.push_back("button " + std::to_string(id));
        if (keepOpen && keepOpen(id))
            close = FALSE;
    }
    void OnTimer(DWORD elapsedMs, BOOL& reset) override
    {
        if (tick)
            tick(*this, elapsedMs, reset);
    }
    /** Clicks a button's window as the mouse does. */
    void Press(int id)
    {
        // The id must belong to a button that has a window of its own. A failed assertion leaves
        // only this helper, not the calling test.
        CWnd* button = GetDlgItem(id);
        ASSERT_NE(button, nullptr);
        QWidget* w = wq::mfc::WidgetOf(button->m_hWnd);
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
    }
    static void Key(Qt::Key key)
    {
        // Keys go to whatever has the focus, so a test that presses Return also checks which
        // button the dialog focused by itself.
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClick(focused, key);
    }
};

TEST(TaskDialog, EnterPressesTheFirstButtonAndTheNotificationsComeInOrder)
{
    Probe dlg;
    dlg.SetWindowTitle(u"Title");
    dlg.SetMainInstruction(u"Delete the recorder?");
    dlg.SetCommonButtons(FALSE, TRUE, TRUE, FALSE, FALSE, FALSE);
    dlg.SetMainIcon(TD_WARNING_ICON);
    CString title;
    CRect client;
    // The title and client size are copied while the window exists; Layout() can still be read
    // after DoModal returns.
    dlg.act = [&](Probe& d) {
        d.GetWindowText(title);
        d.GetClientRect(&client);
        Probe::Key(Qt::Key_Return);
    };
    // No default button is named, so Return presses the first one, Yes.
    EXPECT_EQ(dlg.DoModal(FALSE), IDYES);
    EXPECT_EQ(title, CString(u"Title"));
    const std::vector<std::string> expected{"constructed", "created", "button 6", "destroyed"};
    EXPECT_EQ(dlg.events, expected);
    EXPECT_FALSE(dlg.Layout().icon.IsRectEmpty());
    // Shown as laid out, with nothing changed after its creation: the button row is inside.
    EXPECT_EQ(client.Width(), dlg.Layout().client.cx);
    EXPECT_EQ(client.Height(), dlg.Layout().client.cy);
}

TEST(TaskDialog, CustomButtonsStandBeforeCommonOnesAndEscapeClicksCancel)
{
    Probe dlg;
    dlg.SetMainInstruction(u"Save changes?");
    dlg.AddButton(u"Save", IDYES);
    dlg.AddButton(u"Don't save", IDNO);
    dlg.SetCommonButtons(TDCBF_CANCEL_BUTTON);
    std::vector<int> order;
    std::vector<LONG> lefts;
    // The layout lists the buttons in the order they stand, so ids and left edges are collected
    // side by side: the ids prove the order, the edges that it holds on screen.
    dlg.act = [&](Probe& d) {
        for (const auto& b : d.Layout().buttons) {
            order.push_back(b.id);
            lefts.push_back(b.rect.left);
        }
        Probe::Key(Qt::Key_Escape);
    };
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(order, (std::vector<int>{IDYES, IDNO, IDCANCEL}));
    ASSERT_EQ(lefts.size(), 3u);
    EXPECT_LT(lefts[0], lefts[1]);
    EXPECT_LT(lefts[1], lefts[2]);
}

TEST(TaskDialog, WithoutCancellationEscapeDoesNothingAndADisabledButtonCannotBeClicked)
{
    Probe dlg;
    dlg.AddButton(u"Next", 100);
    dlg.AddButton(u"Stop", 101);
    // The first argument holds the flags to clear, the second those to set. Without the
    // cancellation flag, neither Escape nor WM_CLOSE may end the dialog.
    dlg.ModifyFlags(TDF_ALLOW_DIALOG_CANCELLATION, 0);
    dlg.act = [&](Probe& d) {
        Probe::Key(Qt::Key_Escape);
        d.SendMessage(WM_CLOSE);
        d.EnableButton(100, FALSE);
        // Button 100 is disabled by now, so even a click from code must neither notify nor close.
        // Only the press on 101 ends the dialog.
        d.ClickButton(100);
        EXPECT_FALSE(d.IsButtonEnabled(100));
        d.Press(101);
    };
    EXPECT_EQ(dlg.DoModal(), 101);
    EXPECT_EQ(std::count(dlg.events.begin(), dlg.events.end(), "button 100"), 0);
}

// The refused Cancel click leaves the dialog running, so its end can come only from the third
// timer step.
TEST(TaskDialog, AHandlerKeepsTheDialogOpenAndTheTimerResetsItsCount)
{
    Probe dlg;
    dlg.AddButton(u"Cancel", IDCANCEL);
    dlg.ModifyFlags(TDF_ALLOW_DIALOG_CANCELLATION, TDF_SHOW_MARQUEE_PROGRESS_BAR | TDF_CALLBACK_TIMER);
    dlg.keepOpen = [](int id) { return id == IDCANCEL; };
    int steps = 0;
    std::vector<DWORD> seen;
    dlg.act = [](Probe& d) { d.Press(IDCANCEL); }; // kept open
    dlg.tick = [&](Probe& d, DWORD elapsed, BOOL& reset) {
        seen.push_back(elapsed);
        // Elapsed time counts from the last reset, so calls up to 20 ms are skipped and each later
        // one makes a step and restarts the count.
        if (elapsed <= 20)
            return;
        reset = TRUE;
        // The text gains one dot a step: none at step 0, then one, then two, after which the third
        // step ends the dialog.
        d.SetMainInstruction(CString(u"Waiting") + CString(u'.', steps % 7));
        // EndDialog closes without a button click, so the veto is not asked and the log keeps its
        // single "button 2".
        if (++steps == 3)
            d.EndDialog(IDOK);
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(std::count(dlg.events.begin(), dlg.events.end(), "button 2"), 1);
    EXPECT_TRUE(dlg.IsMarqueeRunning());
    // Each of the three steps needs a timer call of its own; calls skipped as too early only add
    // to the number.
    EXPECT_GE(seen.size(), 3u);
}

TEST(TaskDialog, ProgressRangeClampsThePositionAndCommandLinksStandInTheContent)
{
    Probe dlg;
    dlg.SetMainInstruction(u"Install");
    dlg.SetContent(u"Prepare to install");
    // With command links on, the text before the line break is the link's heading and the rest its
    // explanation.
    dlg.AddButton(u"First way\nthe long explanation", 200);
    dlg.SetCommonButtons(TDCBF_CLOSE_BUTTON);
    dlg.EnableCommandLinks();
    dlg.ShowProgressBar(TRUE);
    dlg.SetFooter(u"Footer text");
    dlg.act = [](Probe& d) {
        d.SetProgressBarRange(0, 4);
        // 9 lies above the range 0 to 4, so the position stops at 4.
        d.SetProgressBarPos(9);
        EXPECT_EQ(d.GetProgressBarPos(), 4);
        const auto& l = d.Layout();
        ASSERT_EQ(l.buttons.size(), 2u);
        EXPECT_TRUE(l.buttons[0].commandLink);
        // A command link stands above the button band, while the common Close button, second in
        // the list, does not become a link.
        EXPECT_LT(l.buttons[0].rect.bottom, l.buttonBand.top);
        EXPECT_GT(l.content.top, l.mainInstruction.top);
        EXPECT_FALSE(l.progress.IsRectEmpty());
        EXPECT_GT(l.footer.top, l.buttonBand.top);
        d.Press(200);
    };
    EXPECT_EQ(dlg.DoModal(), 200);
}

TEST(TaskDialog, TheExpandoButtonShowsAndHidesTheExpandedInformationUnderTheContentOrTheFooter)
{
    // The cases cover starting open, starting closed, and starting open with the information in
    // the footer area.
    struct Case {
        bool byDefault;
        bool footerArea;
    } cases[] = {{true, false}, {false, false}, {true, true}};
    for (const Case& c : cases) {
        Probe dlg;
        dlg.SetMainInstruction(u"Your settings are changed!");
        dlg.SetContent(u"Minimize was turned off.");
        dlg.SetExpandedInformation(u"Why: the program could not be restored.");
        dlg.SetExpandedControlText(u"What is it?");
        dlg.SetCommonButtons(TDCBF_CLOSE_BUTTON);
        dlg.ExpandedByDefault(c.byDefault ? TRUE : FALSE);
        dlg.ExpandFooterArea(c.footerArea ? TRUE : FALSE);
        bool expandedFirst = false, expandedAfter = false;
        // One click turns the state over, so each run sees the dialog open once and closed once.
        // Whichever comes first, `shown`, `band` and `grown` come from the open state and `shrunk`
        // from the closed one.
        CRect shown, band;
        CSize grown, shrunk;
        dlg.act = [&](Probe& d) {
            expandedFirst = d.IsExpanded() != FALSE;
            const auto& l = d.Layout();
            EXPECT_FALSE(l.expando.IsRectEmpty());
            EXPECT_NE(l.expandoText.Find(u"What is it?"), -1) << l.expandoText.ToUtf8();
            EXPECT_GE(l.expando.top, l.buttonBand.top) << "in the button band, left of the buttons";
            EXPECT_LT(l.expando.right, l.buttons.back().rect.left);
            if (d.IsExpanded()) {
                shown = l.expandedInformation;
                band = l.buttonBand;
                grown = l.client;
            } else {
                EXPECT_TRUE(l.expandedInformation.IsRectEmpty());
                shrunk = l.client;
            }
            d.Press(0x7FF1); // the expando button, as the mouse clicks it
            expandedAfter = d.IsExpanded() != FALSE;
            if (d.IsExpanded()) {
                // The layout is fetched again because the click has changed it; the band must come
                // from the same layout as the information it is compared with.
                shown = d.Layout().expandedInformation;
                band = d.Layout().buttonBand;
                grown = d.Layout().client;
            } else {
                EXPECT_TRUE(d.Layout().expandedInformation.IsRectEmpty());
                shrunk = d.Layout().client;
            }
            d.ClickButton(IDCLOSE);
        };
        EXPECT_EQ(dlg.DoModal(), IDCLOSE);
        EXPECT_EQ(expandedFirst, c.byDefault);
        EXPECT_NE(expandedAfter, expandedFirst) << "a click turns it over";
        // Exactly one notification, named after the new state: a dialog that starts open logs
        // "collapsed" once.
        EXPECT_EQ(std::count(dlg.events.begin(), dlg.events.end(), expandedAfter ? "expanded" : "collapsed"), 1);
        ASSERT_FALSE(shown.IsRectEmpty());
        if (c.footerArea)
            EXPECT_GT(shown.top, band.bottom) << "below the buttons";
        else
            EXPECT_LT(shown.bottom, band.top) << "under the content";
        EXPECT_GT(grown.cy, shrunk.cy) << "the dialog grows to show it";
    }
}

} // namespace

/*
 * Tests the application object, the message box facade, the system dialogs, the GUI profile, the
 * password strength meter and the time picker. Dialogs are caught either by a recording
 * implementation installed in the facade or by a timer that presses a button in the real box.
 * Several subjects are process-wide, such as the title, the installed box, the launcher and the
 * profiler, so tests put back what they change where later ones depend on it. Drawn controls are
 * judged by mouse messages sent to them and by grabbed pixels.
 */
#include "TarselCommon/config/ProductProfileHandler.h"
#include "TarselCommon/config/tables/ProfileTables.h"
#include "TarselCommon/controls/CGuiProfiler.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselCommon/controls/CPasswordStrength.h"
#include "TarselCommon/controls/CSystemDialog.h"
#include "TarselCommon/controls/CTimePicker.h"
#include "TarselCommon/dispatcher/CWinMsgDispatcher.h"
#include "TarselCommon/gui/CTarselCommonApp.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/QtBridge.h"
#include "platform/mfc/tests/GuiTestApp.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Call {
    std::u16string op, text, caption;
    unsigned int style = 0;
    HWND owner = nullptr;
};

// Stands in for the real message boxes and notes each call instead of blocking. The methods return
// different button codes, so a caller can tell from the result which one the facade reached.
class RecordingBox : public wq::_MessageBox::WqdMessageBoxImp {
public:
    std::vector<Call> calls;
    int Show(CWnd* owner, const WCHAR* text, const WCHAR* caption, unsigned int style) override
    {
        // A null caption or owner is replaced before it is stored, since a string cannot be built
        // from a null pointer.
        calls.push_back({u"Show", text, caption ? caption : u"", style, owner ? owner->m_hWnd : nullptr});
        return IDOK;
    }
    int ShowYesNo(CWnd*, const WCHAR* text, const WCHAR* caption, const WCHAR*, const WCHAR*) override
    {
        calls.push_back({u"YesNo", text, caption});
        return IDYES;
    }
    int ShowOkCancel(CWnd*, const WCHAR* text, const WCHAR* caption, const WCHAR*, const WCHAR*) override
    {
        calls.push_back({u"OkCancel", text, caption});
        return IDCANCEL;
    }
    int ShowYesNoCancel(CWnd*, const WCHAR* text, const WCHAR* caption, const WCHAR*, const WCHAR*, const WCHAR*) override
    {
        calls.push_back({u"YesNoCancel", text, caption});
        return IDNO;
    }
};

/** Presses a button of the next message box that opens. */
void PressWhenShown(QMessageBox::StandardButton button, QString* title, QStringList* buttons)
{
    // A modal box blocks its caller, so the press has to come from a timer that its event loop
    // serves. This must therefore be armed before the box is opened; it looks again every 5 ms
    // until a message box is the active modal widget.
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [=] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        timer->stop();
        // Deletion is deferred because this code runs inside the timer's own signal.
        timer->deleteLater();
        *title = box->windowTitle();
        // The ampersand marks the shortcut letter and would spoil a comparison of captions.
        for (QAbstractButton* b : box->buttons())
            buttons->append(b->text().remove('&'));
        // Comes last, as the click ends the box and lets the blocked caller go on.
        box->button(button)->click();
    });
    timer->start(5);
}

} // namespace

TEST(CommonApplication, StartsAsTheFrameworkDoesAndIsTheApplicationWhileItLives)
{
    CTarselCommonApp app;
    // The framework finds the application through AfxGetApp as soon as the object is constructed,
    // before InitInstance.
    EXPECT_EQ(AfxGetApp(), &app);
    EXPECT_TRUE(app.InitInstance());
}

TEST(MessageBoxFacade, ReachesTheInstalledImplementationWithTheTitleAsCaption)
{
    RecordingBox box;
    // Kept so that it can be put back: box is a local object, and the facade would otherwise point
    // to it after the test.
    wq::_MessageBox::WqdMessageBoxImp* const previous = wq::_MessageBox::pImp_;
    wq::_MessageBox::Set(&box);
    EXPECT_EQ(wq::CAppTitle::GetTitle(), u"Orvalis Manager");

    EXPECT_EQ(wq::_MessageBox::Show(nullptr, u"one"), IDOK);
    // The title is looked up at each call, so the first box keeps the old caption and the second
    // gets this one.
    wq::CAppTitle::SetTitle(u"Test Title");
    wq::_MessageBox::Show(nullptr, u"two", MB_ICONERROR);
    wq::_MessageBox::Show(nullptr, u"three", u"Own", MB_YESNO);
    EXPECT_EQ(wq::_MessageBox::ShowYesNo(nullptr, u"q", u"c", u"Y", u"N"), IDYES);
    EXPECT_EQ(wq::_MessageBox::ShowOkCancel(nullptr, u"q", u"c", u"O", u"C"), IDCANCEL);
    EXPECT_EQ(wq::_MessageBox::ShowYesNoCancel(nullptr, u"q", u"c", u"Y", u"N", u"C"), IDNO);
    wq::CAppTitle::SetTitle(u"Orvalis Manager");
    // Restored before the assertion below, which leaves the test at once when it fails.
    wq::_MessageBox::Set(previous);

    ASSERT_EQ(box.calls.size(), 6u);
    EXPECT_EQ(box.calls[0].caption, u"Orvalis Manager");
    EXPECT_EQ(box.calls[0].style, 0u);
    EXPECT_EQ(box.calls[1].caption, u"Test Title");
    EXPECT_EQ(box.calls[1].style, static_cast<unsigned>(MB_ICONERROR));
    EXPECT_EQ(box.calls[2].caption, u"Own");
    EXPECT_EQ(box.calls[3].op, u"YesNo");
    EXPECT_EQ(box.calls[5].op, u"YesNoCancel");
}

TEST(MessageBoxFacade, TheDispatchersAlertIsAMessageBoxOnceTheGuiLibraryIsLoaded)
{
    RecordingBox box;
    wq::_MessageBox::WqdMessageBoxImp* const previous = wq::_MessageBox::pImp_;
    wq::_MessageBox::Set(&box);
    // An unknown name yields null and also raises an alert, which arrives in the recording box
    // through the facade.
    EXPECT_EQ(wq::CWinMsgDispatcher::GetInstance(u"Msg-Dispatcher-Unknown"), nullptr);
    wq::_MessageBox::Set(previous);
    ASSERT_EQ(box.calls.size(), 1u);
    EXPECT_EQ(box.calls[0].text, u"Undefined CWinMsgDispatcher Name");
    EXPECT_EQ(box.calls[0].style, static_cast<unsigned>(MB_OK));
}

TEST(MessageBoxFacade, DefaultShowsTheSystemButtonsAndReturnsThePressedOne)
{
    QString title;
    QStringList buttons;
    // Armed before the call that blocks; title and buttons are filled by the time that call
    // returns.
    PressWhenShown(QMessageBox::No, &title, &buttons);
    const int pressed = wq::_MessageBox::ShowYesNoCancel(nullptr, u"Save?", u"Caption", u"Ja", u"Nein", u"Abbruch");
    EXPECT_EQ(pressed, IDNO);
    EXPECT_EQ(title, "Caption");
    EXPECT_EQ(buttons.size(), 3);
    EXPECT_FALSE(buttons.contains("Ja")); // the given captions are not used

    PressWhenShown(QMessageBox::Ok, &title, &buttons);
    EXPECT_EQ(wq::_MessageBox::Show(nullptr, u"Done"), IDOK);
    EXPECT_EQ(title, "Orvalis Manager");
}

TEST(SystemDialog, RequestsGoToTheLauncherAndNeverToAShell)
{
    std::vector<SystemDialogRequest> seen;
    // Replaces the launching of programs by a list, so nothing is started on the test machine.
    CSystemDialog::SetLauncher([&](const SystemDialogRequest& r) { seen.push_back(r); });
    CSystemDialog dialog;
    dialog.ShellExecuteW(9);
    dialog.ShellExecuteW(3);
    dialog.DoModal(12, nullptr);
    dialog.DoModal(17, nullptr);
    dialog.DoModal(0, nullptr);
    // A null launcher brings back the default.
    CSystemDialog::SetLauncher(nullptr);
    dialog.ShellExecuteW(4); // the default only logs

    // Five requests were made with the recorder installed and three arrived, so ids without a
    // dialog are dropped before the launcher.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].program, u"rundll32.exe");
    EXPECT_EQ(seen[0].parameters, u"shell32.dll,Control_RunDLL ncpa.cpl");
    EXPECT_EQ(seen[1].parameters, u"");
    EXPECT_EQ(seen[2].way, SystemDialogRequest::Way::InProcess);
    EXPECT_EQ(seen[2].library, u"Shell32.dll");
    EXPECT_EQ(seen[2].entryPoint, u"Control_RunDLLW");
    EXPECT_EQ(seen[2].parameters, u"intl.cpl,,0");
}

TEST(GuiProfiler, LayoutOfANewPatternFollowsTheSmallestLimit)
{
    wq::CGuiProfiler* profile = wq::CGuiProfiler::GetInstance();
    // The smallest of the three limits decides: from 6 up it is MEGAPIXEL-2, with 4 or 5
    // STANDARD-2, and with 3 STANDARD-1. Limits 16, 64 and 3 therefore give STANDARD-1.
    struct Case {
        int alarm, display, wall;
        const char16_t* layout;
    } cases[] = {
        {16, 64, 16, u"MEGAPIXEL-2"},
        {4, 64, 16, u"STANDARD-2"},
        {16, 64, 3, u"STANDARD-1"},
        {6, 6, 6, u"MEGAPIXEL-2"},
        {5, 5, 5, u"STANDARD-2"},
    };
    for (const Case& c : cases) {
        wq::CMsgProductProfile limits;
        limits.alarm_mode_max_viewer_number = c.alarm;
        limits.display_mode_max_viewer_number = c.display;
        limits.lumo_view_max_viewer_number = c.wall;
        profile->applyProductProfile(limits);
        EXPECT_EQ(profile->getDefaultPatternLayout(), c.layout) << c.alarm << " " << c.display << " " << c.wall;
        EXPECT_EQ(profile->getAlarmPopupCreatorViewerNumber(), static_cast<unsigned>(std::min({c.alarm, c.display, c.wall})));
    }
    // The profiler is shared by the whole process, so workable limits are put back for whatever
    // runs next.
    wq::CMsgProductProfile builtIn;
    builtIn.alarm_mode_max_viewer_number = 16;
    builtIn.display_mode_max_viewer_number = 64;
    builtIn.lumo_view_max_viewer_number = 16;
    profile->applyProductProfile(builtIn);
}

TEST(GuiProfiler, SwitchesAndFontComeFromTheProfileRow)
{
    wq::CGuiProfiler* profile = wq::CGuiProfiler::GetInstance();
    wq::CMsgVmsVmsProfile row;
    row.show_translucent_window = "Y";
    row.show_tooltip = "y"; // only an upper-case Y switches on
    // Longer than a face name may be: LOGFONTW has room for 32 characters including the
    // terminator, so 31 of the 40 remain.
    row.font = std::string(40, 'F');
    profile->applyVmsProfile(row);
    EXPECT_TRUE(profile->isSupportAlphaBlending());
    EXPECT_FALSE(profile->isSupportTooltips());
    LOGFONTW lf;
    profile->GetLogFont(lf);
    // A negative height asks for the height of the characters themselves, without the internal
    // leading.
    EXPECT_EQ(lf.lfHeight, -12);
    EXPECT_EQ(lf.lfWeight, 0);
    EXPECT_EQ(std::u16string(lf.lfFaceName), std::u16string(31, u'F'));

    row.show_tooltip = "Y";
    row.font = "Arial Unicode MS";
    profile->applyVmsProfile(row);
    EXPECT_TRUE(profile->isSupportTooltips());
    EXPECT_EQ(profile->GetFontName(), u"Arial Unicode MS");
}

TEST(GuiProfiler, ApplyFontReachesEveryDescendantAndReplacesTheFont)
{
    CWnd top;
    ASSERT_TRUE(top.CreateEx(0, nullptr, u"top", WS_POPUP, CRect(0, 0, 200, 100), nullptr, 0));
    CWnd panel;
    panel.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), &top, 1);
    CEdit edit;
    edit.Create(WS_VISIBLE, CRect(0, 0, 80, 20), &panel, 2);

    CFont font;
    // Creates the font in the caller's object and sets it on the whole tree. The windows merely
    // refer to it, so the object must live as long as they use it.
    ASSERT_TRUE(wq::CGuiProfiler::GetInstance()->applyFont(&top, font));
    HGDIOBJ first = font.GetSafeHandle();
    EXPECT_EQ(top.GetFont()->GetSafeHandle(), first);
    // The edit is a child of panel, not of top, so this shows that more than the direct children
    // are reached.
    EXPECT_EQ(edit.GetFont()->GetSafeHandle(), first);
    ASSERT_TRUE(wq::CGuiProfiler::GetInstance()->applyFont(&top, font));
    EXPECT_NE(font.GetSafeHandle(), first);
    LOGFONTW lf{};
    // GetObjectW returns 0 for a handle that no longer exists.
    EXPECT_EQ(GetObjectW(first, sizeof lf, &lf), 0); // the earlier font is deleted
    EXPECT_EQ(edit.GetFont()->GetSafeHandle(), font.GetSafeHandle());

    top.DestroyWindow();
    // A destroyed window and a null pointer are both refused.
    EXPECT_FALSE(wq::CGuiProfiler::GetInstance()->applyFont(&top, font));
    EXPECT_FALSE(wq::CGuiProfiler::GetInstance()->applyFont(nullptr, font));
}

namespace wq {
// Derives from the manager to reach its CheckRepetition, which is not public.
class CPasswordStrengthTestAccess : public CPasswordStrengthManager {
public:
    static CString Repetition(int n, const CString& text) { return CheckRepetition(n, text); }
};
} // namespace wq

TEST(PasswordStrength, ScoresFollowTheRules)
{
    wq::CPasswordStrengthManager* m = wq::CPasswordStrengthManager::GetInstance();
    // A text without repeats earns 4 points per character, and bonuses and deductions follow: abCd
    // has 16, gains 10 for mixed case and loses 10 for containing a letter. In a!1 each pairing of
    // letter, digit and symbol brings 10. For aaaa the lengths left after removing repeats of
    // width 1 to 4 are added, 1 + 2 + 4 + 4. A password equal to the user name apart from case
    // scores 2.
    struct Case {
        const char16_t* password;
        const char16_t* user;
        int score;
    } cases[] = {
        {u"", u"bob", 1},
        {u"Admin", u"admin", 2},
        {u"ADMIN", nullptr, 20 - 10},  // one case only: no points for mixing
        {u"1234", u"bob", 11},       // 16 + 5 for two digits - 10 for digits only
        {u"1234", u"x1234y", 1},     // also inside the user name
        {u"abcd", u"bob", 6},        // 16 - 10 for containing a letter
        {u"abCd", u"bob", 16},       // mixed case gains 10
        {u"ab1", u"bob", 12 + 10 - 10},
        {u"a!1", u"bob", 12 + 10 + 10 + 10 - 10},
        {u"aaaa", u"bob", 1 + 2 + 4 + 4 - 10},
        {u"Pass!word#2024xyz", u"bob", 100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m->GetPasswordScore(c.password, c.user), c.score) << wq::afx::ToUtf8(c.password);
    EXPECT_EQ(m->GetPasswordScore(nullptr, u"bob"), 0);
    // The number is the width of the repeated block: width 1 shortens aaab to ab, width 2 reduces
    // ababab to ab, and a width beyond the text leaves it as it is.
    EXPECT_EQ(wq::CPasswordStrengthTestAccess::Repetition(1, u"aaab"), u"ab");
    EXPECT_EQ(wq::CPasswordStrengthTestAccess::Repetition(2, u"ababab"), u"ab");
    EXPECT_EQ(wq::CPasswordStrengthTestAccess::Repetition(3, u"ab"), u"ab");
}

TEST(PasswordStrength, WordsAndTheCoveredPartOfTheBar)
{
    CPasswordStrengthControl bar;
    // Pairs on both sides of each limit: 2 to 44 is Weak, 45 to 74 Good and from 75 Strong. A
    // negative score counts as Short like 1, while 0 stands apart.
    struct Case {
        int score;
        const char16_t* word;
    } words[] = {{0, u""}, {1, u"Short"}, {-3, u"Short"}, {2, u"Weak"}, {44, u"Weak"}, {45, u"Good"},
        {74, u"Good"}, {75, u"Strong"}, {100, u"Strong"}};
    for (const Case& c : words)
        EXPECT_EQ(bar.GetPasswordStrength(c.score), c.word) << c.score;

    CWnd top;
    ASSERT_TRUE(top.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 220, 40), nullptr, 0));
    ASSERT_TRUE(bar.Create(u"", WS_VISIBLE, CRect(10, 10, 210, 30), &top, 5));
    // At 50 of 100 the cover begins in the middle of the 200 pixel wide bar, at x = 100.
    bar.SetPasswordStrength(50, TRUE);
    const QImage shot = wq::mfc::GrabWindow(bar.m_hWnd);
    ASSERT_FALSE(shot.isNull());
    // Row 19 is the bottom row of the bar. Column 95 lies just before the middle, where the
    // gradient must still be uncovered.
    const QColor leftEdge = shot.pixelColor(0, 19);
    const QColor rightEdge = shot.pixelColor(199, 19);
    const QColor leftOfMiddle = shot.pixelColor(95, 19);
    // gradient from indian red; the right half is under a light blue veil
    EXPECT_NEAR(leftEdge.red(), 205, 12);
    EXPECT_NEAR(leftEdge.green(), 92, 12);
    EXPECT_NEAR(rightEdge.blue(), 200, 12); // 255 at alpha 200 over the gradient's 0
    EXPECT_GT(rightEdge.red(), 160);
    EXPECT_LT(leftOfMiddle.blue(), 80);
    top.DestroyWindow();
}

TEST(TimePicker, PointingRelabelsHoursAndMovesTheQuarterRow)
{
    CWnd top;
    ASSERT_TRUE(top.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 500, 100), nullptr, 0));
    CTimePicker picker;
    ASSERT_TRUE(picker.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &top, 3));
    CRect r;
    picker.GetClientRect(&r);
    // The picker was created with 10 by 10 pixels and sets its own size: three rows of 30 in
    // height.
    EXPECT_EQ(r.Width(), 480);
    EXPECT_EQ(r.Height(), 90);
    ASSERT_EQ(picker.HourCells().size(), 12u);
    EXPECT_EQ(picker.HourCells()[11].text, u"11");

    // The low word is x and the high word y: x = 45 falls into the second 30 pixel cell of the top
    // row. Pointing there, without a click, already turns the hours into 12 to 23.
    picker.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(45, 10)); // "pm"
    EXPECT_TRUE(picker.AmPmCells()[1].marked);
    EXPECT_EQ(picker.HourCells()[0].text, u"12");
    EXPECT_EQ(picker.HourCells()[11].text, u"23");
    EXPECT_EQ(picker.HourCells()[0].rect.left, 30);

    // x = 185 lies in the cell from 180 to 210. The hour row starts at 30, so that is index (180 -
    // 30) / 30 = 5.
    picker.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(6 * 30 + 5, 40)); // the sixth hour cell
    EXPECT_TRUE(picker.HourCells()[5].marked);
    // The quarter row moves below the marked hour and starts at its left edge; its fourth cell
    // begins at 180 + 3 * 30 = 270.
    EXPECT_EQ(picker.QuarterArea().left, 180);
    EXPECT_EQ(picker.QuarterCells()[3].rect.left, 270);

    // x = 215 lies in the second quarter cell, from 210 to 240, and y = 70 in the third row.
    picker.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(180 + 35, 70));
    EXPECT_TRUE(picker.QuarterCells()[1].marked);

    // the marked cell is drawn in the marked colour, the rest grey on the dark ground
    const QImage shot = wq::mfc::GrabWindow(picker.m_hWnd);
    // The mask removes the alpha byte that rgb() puts above the colour. Pixel 214,66 lies in the
    // marked quarter cell.
    EXPECT_EQ(shot.pixelColor(214, 66).rgb() & 0xFFFFFF, 0xC8E632u);
    // Column 135 is left of the quarter row, which starts at 180, so the bare ground shows here.
    EXPECT_EQ(shot.pixelColor(120 + 15, 62).rgb() & 0xFFFFFF, 0x141E28u);
    top.DestroyWindow();
}

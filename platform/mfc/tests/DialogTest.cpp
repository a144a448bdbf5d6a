#include "platform/mfc/Controls2.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/QtBridge.h"
#include "platform/mfc/tests/GuiTestApp.h"
#include "platform/mfc/tests/TypeKeys.h"
#include "platform/win/MessagePump.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

constexpr UINT kTemplate = 500;
constexpr UINT kPageTemplate = 501;
constexpr int kDialogNameEdit = 510;
constexpr int kKind = 511;
constexpr int kSpin = 512;
constexpr int kDate = 513;
constexpr int kAddress = 514;
constexpr int kTabs = 515;
constexpr int kPageField = 520;

HINSTANCE Library()
{
    using namespace wq::mfc;
    static const HINSTANCE module = RegisterResourceModule(u"TestDialogs.dll", {DialogTemplate{
        kTemplate, nullptr, u"Test Dialog", WS_POPUP | WS_CAPTION | DS_MODALFRAME, 0, 0, 0, 200, 100, u"MS Shell Dlg", 8,
        {
            GroupBox(u"Group", IDC_STATIC, 5, 5, 190, 60),
            LText(u"Name", IDC_STATIC, 10, 20, 40, 8),
            EditText(kDialogNameEdit, 60, 18, 100, 14),
            ComboBox(kKind, 60, 40, 100, 60),
            Control(u"", kSpin, u"msctls_updown32", 0, 160, 18, 10, 14),
            Control(u"", kDate, u"SysDateTimePick32", 0, 5, 68, 60, 12),
            Control(u"", kAddress, u"SysIPAddress32", 0, 70, 68, 60, 12),
            Control(u"", kTabs, u"SysTabControl32", 0, 135, 68, 60, 12),
            DefPushButton(u"OK", IDOK, 90, 80, 50, 14),
            PushButton(u"Cancel", IDCANCEL, 145, 80, 50, 14),
        }},
        DialogTemplate{kPageTemplate, nullptr, u"", WS_CHILD, 0, 0, 0, 100, 30, u"MS Shell Dlg", 8, {
            EditText(kPageField, 5, 5, 80, 14),
        }}});
    return module;
}

class NameDialog : public CDialog {
public:
    NameDialog() : CDialog(kTemplate) {}
    CString name = u"first";
    CComboBox kind;
    bool initialised = false;
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        kind.AddString(u"Auto");
        kind.AddString(u"Manual");
        kind.SetCurSel(1);
        initialised = true;
        return TRUE;
    }
    void DoDataExchange(CDataExchange* dx) override
    {
        DDX_Control(dx, kKind, kind);
        DDX_Text(dx, kDialogNameEdit, name);
    }
};

TEST(DialogTest, TemplateControlsSitAtTheirConvertedPlaces)
{
    wq::mfc::ResourceScope scope(Library());
    NameDialog dlg;
    ASSERT_TRUE(dlg.Create(kTemplate, nullptr));
    EXPECT_TRUE(dlg.initialised);
    CWnd* edit = dlg.GetDlgItem(kDialogNameEdit);
    ASSERT_NE(edit, nullptr);
    CString text;
    edit->GetWindowText(text);
    EXPECT_EQ(text, u"first"); // exchanged in
    CRect unit(60, 18, 160, 32);
    dlg.MapDialogRect(&unit);
    CRect placed;
    edit->GetWindowRect(&placed);
    dlg.ScreenToClient(&placed);
    EXPECT_EQ(placed, unit);
    CRect client;
    dlg.GetClientRect(&client);
    CRect whole(0, 0, 200, 100);
    dlg.MapDialogRect(&whole);
    EXPECT_EQ(client, whole);
    EXPECT_GT(whole.Width(), 200); // dialog units are larger than pixels at 8 points
    EXPECT_EQ(dlg.kind.GetCurSel(), 1);
    EXPECT_EQ(CWnd::FromHandle(dlg.kind.m_hWnd), &dlg.kind); // taken over by DDX_Control
    CString caption;
    dlg.GetWindowText(caption);
    EXPECT_EQ(caption, u"Test Dialog");
}

TEST(DialogTest, ControlsAreReachedAsTheirClassNeverAsAPlainWindowTakenForOne)
{
    wq::mfc::ResourceScope scope(Library());
    NameDialog dlg;
    ASSERT_TRUE(dlg.Create(kTemplate, nullptr));
    CEdit* edit = dlg.GetDlgControl<CEdit>(kDialogNameEdit);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(static_cast<CWnd*>(edit), dlg.GetDlgItem(kDialogNameEdit)); // the one object of the control
    edit->SetLimitText(3);
    edit->SetSel(0, -1);
    edit->ReplaceSel(u"abcdef");
    CString text;
    edit->GetWindowText(text);
    EXPECT_EQ(text, u"abc");
    EXPECT_EQ(dlg.GetDlgControl<CButton>(kDialogNameEdit), nullptr) << "an edit is no button";
    EXPECT_NE(dlg.GetDlgControl<CButton>(IDOK), nullptr);
    EXPECT_EQ(dlg.GetDlgControl<CComboBox>(kKind), &dlg.kind) << "the caller's object, once it took the control over";
    EXPECT_EQ(dlg.GetDlgControl<CEdit>(999), nullptr);
    // The common controls of a template too, without an object of the caller's.
    CSpinButtonCtrl* spin = dlg.GetDlgControl<CSpinButtonCtrl>(kSpin);
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(static_cast<CWnd*>(spin), dlg.GetDlgItem(kSpin));
    spin->SetRange32(2, 40);
    int low = 0, high = 0;
    spin->GetRange32(low, high);
    EXPECT_EQ(low, 2);
    EXPECT_EQ(high, 40);
    EXPECT_NE(dlg.GetDlgControl<CDateTimeCtrl>(kDate), nullptr);
    EXPECT_NE(dlg.GetDlgControl<CIPAddressCtrl>(kAddress), nullptr);
    EXPECT_NE(dlg.GetDlgControl<CTabCtrl>(kTabs), nullptr);
    EXPECT_EQ(dlg.GetDlgControl<CSpinButtonCtrl>(kDate), nullptr);

    // A control that its maker's object let go of is reached through the layer's own object of
    // its class too.
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, u"STATIC", u"", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
    CWnd maker;
    ASSERT_TRUE(maker.CreateEx(0, u"LISTBOX", u"", WS_CHILD, CRect(0, 0, 40, 40), &host, 77));
    const HWND list = maker.UnsubclassWindow();
    ASSERT_NE(list, nullptr);
    CListBox* box = host.GetDlgControl<CListBox>(77);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->AddString(u"one"), 0);
    EXPECT_EQ(box->GetCount(), 1);
}

TEST(DialogTest, DialogUnitsComeFromTheTemplatesFaceNotItsSubstitute)
{
    // the platform's base units of the faces the templates name (a dialog unit is a quarter of
    // the width and an eighth of the height), whatever draws the text here
    struct Case {
        const char16_t* face;
        WORD points;
        SIZE units;
    };
    const Case cases[] = {
        {u"MS Shell Dlg", 8, {6, 13}},
        {u"Tahoma", 8, {6, 13}},
        {u"Segoe UI", 9, {7, 15}},
        {u"Arial Unicode MS", 8, {6, 15}},
    };
    for (const Case& c : cases) {
        const wq::mfc::DialogTemplate t{0, nullptr, u"", WS_POPUP, 0, 0, 0, 400, 200, c.face, c.points, {}};
        CDialog dlg;
        ASSERT_TRUE(dlg.CreateIndirect(t));
        CRect units(0, 0, 400, 800);
        dlg.MapDialogRect(&units);
        EXPECT_EQ(units.Width(), c.units.cx * 100) << CString(c.face).ToUtf8();
        EXPECT_EQ(units.Height(), c.units.cy * 100) << CString(c.face).ToUtf8();
        CRect client;
        dlg.GetClientRect(&client);
        EXPECT_EQ(client.Size(), CSize(c.units.cx * 100, c.units.cy * 25)) << CString(c.face).ToUtf8();
        dlg.DestroyWindow();
    }
}

TEST(DialogTest, TheFontTheLayerDrawsADialogsTextWithFitsItsDialogUnits)
{
    // A label is as wide as the template made it for the named face: the text drawn with the
    // substitute must not need more (Fenwick's "Quick Find" came out as "Quick Finc").
    for (const char16_t* face : {u"MS Shell Dlg", u"MS Shell Dlg 2", u"Tahoma", u"MS Sans Serif", u"Microsoft Sans Serif",
                                 u"Segoe UI", u"Arial", u"Arial Unicode MS", u"Verdana"}) {
        for (const WORD points : {8, 9, 10, 12}) {
            const wq::mfc::DialogTemplate t{0, nullptr, u"", WS_POPUP, 0, 0, 0, 200, 100, face, points,
                {wq::mfc::CheckBox(u"Quick Find", 1010, 4, 4, 49, 10), wq::mfc::LText(u"Select the preset ID:", 1011, 4, 20, 143, 9)}};
            CDialog dlg;
            ASSERT_TRUE(dlg.CreateIndirect(t));
            const QFont drawn = wq::mfc::WidgetOf(dlg.GetDlgItem(1011)->m_hWnd)->font();
            const QFontMetrics fm(drawn);
            const int letters = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
            CRect units(0, 0, 4, 8);
            dlg.MapDialogRect(&units);
            const std::string what = CString(face).ToUtf8() + " " + std::to_string(points);
            EXPECT_LE((letters / 26 + 1) / 2, units.Width()) << what;
            EXPECT_LE(fm.height(), units.Height()) << what;
            // the check box draws its box and a gap, then its whole text
            QWidget* box = wq::mfc::WidgetOf(dlg.GetDlgItem(1010)->m_hWnd);
            QStyleOptionButton option;
            option.initFrom(box);
            option.text = u"Quick Find"_qs;
            const QRect label = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
            EXPECT_LE(QFontMetrics(box->font()).horizontalAdvance(option.text), label.width()) << what;
            EXPECT_LE(QFontMetrics(drawn).horizontalAdvance(u"Select the preset ID:"_qs), wq::mfc::WidgetOf(dlg.GetDlgItem(1011)->m_hWnd)->width()) << what;
            dlg.DestroyWindow();
        }
    }
}

TEST(DialogTest, ModelessOkStoresAndHides)
{
    wq::mfc::ResourceScope scope(Library());
    NameDialog dlg;
    ASSERT_TRUE(dlg.Create(kTemplate, nullptr));
    dlg.ShowWindow(SW_SHOW);
    dlg.SetDlgItemText(kDialogNameEdit, u"typed");
    dlg.GetDlgItem(IDOK)->SendMessage(BM_CLICK);
    EXPECT_EQ(dlg.name, u"typed");
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_TRUE(IsWindow(dlg.m_hWnd)); // hidden, not destroyed
}

TEST(DialogTest, ModalRunsUntilEndedAndReturnsTheResult)
{
    wq::mfc::ResourceScope scope(Library());
    struct Case {
        int button;
        INT_PTR result;
        const char16_t* name;
    };
    for (const Case& c : {Case{IDOK, IDOK, u"changed"}, Case{IDCANCEL, IDCANCEL, u"first"}}) {
        NameDialog dlg;
        QTimer::singleShot(0, [&] {
            dlg.SetDlgItemText(kDialogNameEdit, u"changed");
            dlg.GetDlgItem(c.button)->SendMessage(BM_CLICK);
        });
        EXPECT_EQ(dlg.DoModal(), c.result);
        EXPECT_EQ(dlg.name, c.name);
        EXPECT_EQ(dlg.m_hWnd, nullptr);
    }
}

TEST(DialogTest, TemplatesAreFoundOnlyInTheSelectedModule)
{
    Library();
    NameDialog dlg;
    EXPECT_FALSE(dlg.Create(kTemplate, nullptr)); // the program's own resources lack it
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    EXPECT_EQ(NameDialog().DoModal(), -1);
    const HMODULE lib = LoadLibraryW(u"../bin/testdialogs.DLL");
    ASSERT_EQ(lib, Library());
    const HINSTANCE previous = AfxGetResourceHandle();
    AfxSetResourceHandle(lib);
    EXPECT_TRUE(dlg.Create(kTemplate, nullptr));
    AfxSetResourceHandle(previous);
    EXPECT_TRUE(FreeLibrary(lib));
    EXPECT_EQ(LoadLibraryW(u"missing.dll"), nullptr);
}

TEST(DialogTest, EnterAndEscapeReachDefaultAndCancel)
{
    // Keys typed into the modal dialog reach the dialog manager, which presses the default
    // button (Enter) or Cancel (Escape). One key per modal run, so the result never depends on
    // the order in which two timers fire.
    struct Case {
        Qt::Key key;
        INT_PTR result;
    };
    for (const Case& c : {Case{Qt::Key_Escape, IDCANCEL}, Case{Qt::Key_Return, IDOK}}) {
        wq::mfc::ResourceScope scope(Library());
        NameDialog dlg;
        QTimer::singleShot(0, [&] { wq::mfc::test::Press(c.key); });
        EXPECT_EQ(dlg.DoModal(), c.result) << c.key;
    }
}

TEST(DialogTest, EscapeOnAPagesControlCancelsTheDialogAroundThePage)
{
    // A page (a child dialog of its own, with no Cancel) shown in a dialog: Escape typed into
    // its field is the dialog's Cancel, as it is from the dialog's own controls.
    wq::mfc::ResourceScope scope(Library());
    NameDialog dlg;
    CDialog page(kPageTemplate);
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(page.Create(kPageTemplate, &dlg));
        page.ShowWindow(SW_SHOW);
        CWnd* field = page.GetDlgItem(kPageField);
        ASSERT_NE(field, nullptr);
        field->SetFocus();
        ASSERT_EQ(CWnd::GetFocus(), field);
        wq::mfc::test::Press(Qt::Key_Escape);
        // bounded: a dialog the key did not end ends the test instead of hanging it
        QTimer::singleShot(5000, [&] {
            if (dlg.GetSafeHwnd())
                dlg.EndDialog(IDABORT);
        });
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST(DialogTest, OnlyTheEditWithTheKeysShowsItsSelection)
{
    // Tab into an edit selects its text, as the operator expects to type over it; an edit the
    // keys left shows no selection (it would look like the one with the keys).
    wq::mfc::ResourceScope scope(Library());
    NameDialog dlg;
    QTimer::singleShot(0, [&] {
        auto* name = qobject_cast<QLineEdit*>(wq::mfc::WidgetOf(dlg.GetDlgItem(kDialogNameEdit)->m_hWnd));
        ASSERT_NE(name, nullptr);
        dlg.GetDlgItem(IDOK)->SetFocus();
        wq::mfc::test::Press(Qt::Key_Backtab, Qt::ShiftModifier); // to the combo box
        wq::mfc::test::Press(Qt::Key_Backtab, Qt::ShiftModifier); // to the name
        EXPECT_EQ(CWnd::GetFocus(), dlg.GetDlgItem(kDialogNameEdit));
        EXPECT_TRUE(name->hasFocus());
        EXPECT_EQ(name->selectedText(), QStringLiteral("first")) << "Tab did not select the text";
        wq::mfc::test::Press(Qt::Key_Tab);
        EXPECT_EQ(CWnd::GetFocus(), dlg.GetDlgItem(kKind));
        EXPECT_FALSE(name->hasSelectedText()) << "the edit the keys left still shows its selection";
        dlg.EndDialog(IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
}

/** A modeless dialog shown with the keys in its name edit. */
struct OwnerWithTheKeys {
    wq::mfc::ResourceScope scope{Library()};
    NameDialog owner;
    CWnd* edit = nullptr;
    /** Shows it; false (with the failure told) when the keys did not get there. */
    bool Show()
    {
        if (!owner.Create(kTemplate, nullptr))
            return false;
        owner.ShowWindow(SW_SHOW);
        edit = owner.GetDlgItem(kDialogNameEdit);
        if (edit == nullptr)
            return false;
        edit->SetFocus();
        return wq::win::PumpMessagesUntil([&] { return ::GetFocus() == edit->GetSafeHwnd(); }, 5000);
    }
};

TEST(DialogTest, TheKeysGoBackWhereTheyWereLeftWhenAModalDialogEnds)
{
    // A dialog opened from another one's edit and ended: the keys are in the edit again, and not
    // nowhere. The second dialog is owned by the first, or asks a question before it ends (a
    // message box over it, answered with Return), or has no parent at all (as a dialog the
    // program opens from a menu), when the window that was active before it takes them back.
    enum class Way { Owned, AsksFirst, WithoutParent };
    for (const Way way : {Way::Owned, Way::AsksFirst, Way::WithoutParent}) {
        SCOPED_TRACE(way == Way::Owned ? "owned" : way == Way::AsksFirst ? "asks first" : "without a parent");
        OwnerWithTheKeys first;
        ASSERT_TRUE(first.Show());
        NameDialog& owner = first.owner;
        CWnd* edit = first.edit;
        NameDialog second;
        if (way != Way::WithoutParent)
            second.m_pParentWnd = &owner;
        if (way == Way::AsksFirst) {
            QTimer::singleShot(0, [&] {
                QWidget* dialog = wq::mfc::WidgetOf(second);
                QTimer::singleShot(0, [dialog] {
                    QWidget* box = QApplication::activeModalWidget();
                    if (box != nullptr && box != dialog &&
                        wq::win::PumpMessagesUntil([&] { return QApplication::activeWindow() == box; }, 5000))
                        wq::mfc::test::Press(Qt::Key_Return);
                    else if (box != nullptr)
                        box->close(); // the test ends either way
                });
                EXPECT_EQ(MessageBoxW(second.GetSafeHwnd(), u"Quit?", u"Test", MB_YESNO), IDYES);
                second.EndDialog(IDCANCEL);
            });
        } else {
            QTimer::singleShot(0, [&] { wq::mfc::test::Press(Qt::Key_Escape); });
        }
        EXPECT_EQ(second.DoModal(), IDCANCEL);
        EXPECT_TRUE(wq::win::PumpMessagesUntil([&] { return ::GetFocus() == edit->GetSafeHwnd(); }, 5000))
            << "the keys went nowhere";
        owner.DestroyWindow();
    }
}

TEST(DialogTest, TheOwnerTakesTheKeysBackWhenAModelessDialogCloses)
{
    // A modeless dialog (a message window, say) closed with its OK, or hidden: the keys are in
    // the owner's edit again.
    for (const bool byOk : {true, false}) {
        SCOPED_TRACE(byOk ? "OK" : "hidden");
        OwnerWithTheKeys first;
        ASSERT_TRUE(first.Show());
        NameDialog& owner = first.owner;
        CWnd* edit = first.edit;
        NameDialog message;
        ASSERT_TRUE(message.Create(kTemplate, &owner));
        message.ShowWindow(SW_SHOW);
        ASSERT_TRUE(wq::win::PumpMessagesUntil([&] { return ::GetForegroundWindow() == message.GetSafeHwnd(); }, 5000));
        if (byOk)
            message.SendMessage(WM_COMMAND, IDOK);
        else
            message.ShowWindow(SW_HIDE);
        EXPECT_TRUE(wq::win::PumpMessagesUntil([&] { return ::GetFocus() == edit->GetSafeHwnd(); }, 5000))
            << "the keys went nowhere";
        message.DestroyWindow();
        owner.DestroyWindow();
    }
}

} // namespace

TEST(DialogTest, ADialogEndedOverARunningModalDialogGivesTheKeysBackToThatDialogNotItsOwner)
{
    // The frame opens a dialog of its own (a waiting dialog, owned by the frame) while another
    // modal dialog of the frame runs: once it has gone, the running dialog takes the keys, and
    // the frame, which takes no input meanwhile, is not raised over it.
    wq::mfc::ResourceScope scope(Library());
    NameDialog frame;
    ASSERT_TRUE(frame.Create(kTemplate, nullptr));
    frame.ShowWindow(SW_SHOW);
    NameDialog running;
    running.m_pParentWnd = &frame;
    bool keysBack = false;
    QTimer::singleShot(0, [&] {
        NameDialog waiting;
        waiting.m_pParentWnd = &frame;
        QTimer::singleShot(0, [&] { waiting.EndDialog(IDCANCEL); });
        waiting.DoModal();
        keysBack = wq::win::PumpMessagesUntil([&] { return ::GetForegroundWindow() == running.GetSafeHwnd(); }, 5000);
        running.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(running.DoModal(), IDCANCEL);
    EXPECT_TRUE(keysBack) << "the keys went to the frame under the running dialog";
    frame.DestroyWindow();
}

TEST(DialogTest, TheOwnerOfARunningModalDialogTakesNoKeysUntilItEnds)
{
    // A timer of the owner gives the keys to one of its controls while a modal dialog it opened
    // runs (the alarm list's, after a row was chosen, under the acknowledgement's comment): the
    // dialog keeps them, as a modal dialog's owner, disabled while it runs, takes none.
    OwnerWithTheKeys first;
    ASSERT_TRUE(first.Show());
    NameDialog& owner = first.owner;
    NameDialog comment;
    comment.m_pParentWnd = &owner;
    bool dialogHadTheKeys = false;
    HWND refused = reinterpret_cast<HWND>(1);
    bool kept = false;
    QTimer::singleShot(0, [&] {
        CWnd* field = comment.GetDlgItem(kDialogNameEdit);
        dialogHadTheKeys = field != nullptr &&
            wq::win::PumpMessagesUntil([&] { return ::GetFocus() == field->GetSafeHwnd(); }, 5000);
        refused = ::SetFocus(owner.GetDlgItem(kKind)->GetSafeHwnd());
        wq::win::PumpMessages();
        kept = field != nullptr && ::GetFocus() == field->GetSafeHwnd() &&
            QApplication::activeWindow() == wq::mfc::WidgetOf(comment);
        comment.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(comment.DoModal(), IDCANCEL);
    ASSERT_TRUE(dialogHadTheKeys);
    EXPECT_EQ(refused, nullptr) << "the owner's control took the keys";
    EXPECT_TRUE(kept) << "the keys left the running dialog";
    // Once it has ended, the owner takes them again.
    CWnd* kind = owner.GetDlgItem(kKind);
    kind->SetFocus();
    EXPECT_TRUE(wq::win::PumpMessagesUntil([&] { return ::GetFocus() == kind->GetSafeHwnd(); }, 5000));
    owner.DestroyWindow();
}

TEST(DialogTest, AMessageBoxTakesTheKeysBackWhenItsOwnerIsActivatedAfterItShowed)
{
    // A list whose entry opens a question as it closes hands the keys back to its dialog only
    // after the question showed (the window system's order): the question takes them back, so
    // that Return answers it and does not press the dialog's default button.
    wq::mfc::ResourceScope scope(Library());
    NameDialog owner;
    ASSERT_TRUE(owner.Create(kTemplate, nullptr));
    owner.ShowWindow(SW_SHOW);
    bool boxHadTheKeys = false;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != dialog && top->isVisible() && top->isWindow())
                top->activateWindow();
        boxHadTheKeys = wq::win::PumpMessagesUntil(
            [&] { return QApplication::activeWindow() == dialog && dialog->isActiveWindow(); }, 5000);
        if (boxHadTheKeys)
            wq::mfc::test::Press(Qt::Key_Return);
        else
            dialog->close(); // the test ends either way
    });
    ::MessageBoxW(owner.GetSafeHwnd(), u"Change the codec?", u"Question", MB_YESNO); // answered by the timer
    ASSERT_TRUE(boxHadTheKeys) << "the owner kept the keys under the question";
    owner.DestroyWindow();
}

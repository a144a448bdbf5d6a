// Draws each common control and dialog off-screen and writes one PNG per picture into the folder
// given on the command line, for looking at them without a desktop.

#include "TarselCommon/controls/CBkTextEdit.h"
#include "TarselCommon/controls/CGroupLine.h"
#include "TarselCommon/controls/CKCSideBannerWnd.h"
#include "TarselCommon/controls/CXGroupBox.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselCommon/controls/CPasswordStrength.h"
#include "TarselCommon/controls/CTimePicker.h"
#include "TarselCommon/controls/CWqdComboBox.h"
#include "TarselCommon/controls/CWqdWnd.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/QtBridge.h"
#include "testing/support/WindowShot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

QString g_folder;
// Counts the files really written; a full run gives 11, and main turns zero into a failing exit
// code.
int g_written = 0;

// The callers ignore the result, so a picture that fails leaves the count as it is and the next
// ones are still drawn.
bool Save(HWND hwnd, const char* name)
{
    if (!wq::test::SaveWindowShot(hwnd, g_folder, name))
        return false;
    ++g_written;
    return true;
}

class Canvas : public CWqdWnd {
    DECLARE_MESSAGE_MAP()
public:
    bool Make(int width, int height)
    {
        if (!CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, width, height), nullptr, 0))
            return false;
        return true;
    }
    // Reached through the message map below, not as an override. Returning TRUE tells the window
    // code that the background is done, so it does not erase it again.
    BOOL OnEraseBkgnd(CDC* dc)
    {
        CRect r;
        GetClientRect(&r);
        dc->FillSolidRect(&r, ::GetSysColor(COLOR_BTNFACE));
        return TRUE;
    }
    using CWqdWnd::ApplyFont;
};
BEGIN_MESSAGE_MAP(Canvas, CWqdWnd)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()


void GroupLines()
{
    // The canvas is declared before its controls: locals go in reverse order, so the child
    // wrappers are destroyed while their parent still exists. The other canvas pictures keep this
    // order too.
    Canvas c;
    c.Make(320, 96);
    CGroupLine left, centred, right, disabled;
    left.Create(u"Network", WS_VISIBLE, CRect(12, 10, 308, 26), &c, 1);
    centred.Create(u"Recording", WS_VISIBLE | SS_CENTER, CRect(12, 32, 308, 48), &c, 2);
    right.Create(u"Storage", WS_VISIBLE | SS_RIGHT, CRect(12, 54, 308, 70), &c, 3);
    disabled.Create(u"Disabled group", WS_VISIBLE, CRect(12, 74, 308, 90), &c, 4);
    c.ApplyFont();
    disabled.EnableWindow(FALSE);
    Save(c.m_hWnd, "group_line");
}

void SideBanners()
{
    Canvas c;
    c.Make(360, 200);
    CStatic text;
    text.Create(u"Alias of the selected monitor", WS_VISIBLE, CRect(16, 20, 300, 40), &c, 10);
    c.ApplyFont();
    CKCSideBannerWnd banner;
    banner.SetTitle(u"Monitor alias");
    banner.SetCaption(u"Name the hardware monitor");
    banner.Attach(&c, CKCSideBannerWnd::KCSB_ATTACH_TOP, 1);
    Save(c.m_hWnd, "side_banner_top");
    // One banner serves both pictures, so the top one has to be saved before this point. Size 50
    // is set after the move to the left.
    banner.SetSize(36);
    banner.SetPosFlag(CKCSideBannerWnd::KCSB_ATTACH_LEFT);
    banner.SetSize(50);
    Save(c.m_hWnd, "side_banner_left");
}

// Builds a 16 x 16 icon in memory, so no image file is needed. The caller releases it with
// DestroyIcon.
HICON SampleIcon()
{
    std::vector<uint8_t> bits(16 * 16 * 4);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            uint8_t* p = &bits[static_cast<size_t>(y * 16 + x) * 4];
            // A disc around the middle of the grid, 7.5 / 7.5, with a squared radius of 56. Pixel
            // (0, 7) gives 56.25 + 0.25 = 56.5 and stays out, (1, 7) gives 42.5 and is in, so the
            // disc covers columns and rows 1 to 14 inside a clear rim.
            const bool inside = (x - 7.5) * (x - 7.5) + (y - 7.5) * (y - 7.5) < 56;
            p[0] = inside ? 200 : 0;
            // The bytes lie in the order blue, green, red, alpha. Green grows by 6 a row, from 96
            // in row 1 to 174 in row 14, and so stays within a byte.
            p[1] = inside ? static_cast<uint8_t>(90 + y * 6) : 0;
            p[2] = inside ? 30 : 0;
            p[3] = inside ? 255 : 0;
        }
    HBITMAP bm = CreateBitmap(16, 16, 1, 32, bits.data());
    HICON icon = CreateIconFromBitmap(bm);
    DeleteObject(bm);
    return icon;
}

void GroupBoxes()
{
    Canvas c;
    c.Make(420, 200);
    CXGroupBox plain, coloured, headerLine, disabled;
    plain.Create(u"Video", WS_VISIBLE, CRect(12, 10, 204, 96), &c, 1);
    coloured.Create(u"Audio", WS_VISIBLE, CRect(216, 10, 408, 96), &c, 2);
    headerLine.Create(u"Network", WS_VISIBLE, CRect(12, 108, 204, 188), &c, 3);
    disabled.Create(u"Storage", WS_VISIBLE, CRect(216, 108, 408, 188), &c, 4);
    CButton check, inside;
    check.Create(u"Record on motion", WS_VISIBLE | BS_AUTOCHECKBOX, CRect(28, 40, 190, 60), &c, 5);
    inside.Create(u"Format...", WS_VISIBLE | BS_PUSHBUTTON, CRect(232, 140, 320, 164), &c, 6);
    c.ApplyFont();
    // Two boxes share this icon, so it is destroyed once, after the picture is written.
    HICON icon = SampleIcon();
    coloured.SetBorderColor(RGB(64, 110, 170)).SetTextColor(RGB(32, 63, 110)).SetAlignment(CXGroupBox::center).SetIcon(icon, 16);
    headerLine.SetControlStyle(CXGroupBox::header).SetBold(TRUE);
    disabled.SetIcon(icon, 16);
    disabled.EnableWindow(FALSE, TRUE);
    Save(c.m_hWnd, "group_box");
    DestroyIcon(icon);
}

void Edits()
{
    Canvas c;
    c.Make(320, 150);
    CBkTextEdit hint;
    CWqdEdit idle, focused, error;
    CStatic l1, l2, l3, l4;
    l1.Create(u"Hint:", WS_VISIBLE, CRect(12, 16, 90, 32), &c, 10);
    hint.CreateEx(WS_EX_CLIENTEDGE, u"EDIT", u"", WS_CHILD | WS_VISIBLE, CRect(96, 12, 308, 36), &c, 1);
    l2.Create(u"Idle:", WS_VISIBLE, CRect(12, 50, 90, 66), &c, 11);
    idle.CreateEx(WS_EX_CLIENTEDGE, u"EDIT", u"192.168.0.10", WS_CHILD | WS_VISIBLE, CRect(96, 46, 308, 70), &c, 2);
    l3.Create(u"Focused:", WS_VISIBLE, CRect(12, 84, 90, 100), &c, 12);
    focused.CreateEx(WS_EX_CLIENTEDGE, u"EDIT", u"admin", WS_CHILD | WS_VISIBLE, CRect(96, 80, 308, 104), &c, 3);
    l4.Create(u"Error:", WS_VISIBLE, CRect(12, 118, 90, 134), &c, 13);
    error.CreateEx(WS_EX_CLIENTEDGE, u"EDIT", u"70000", WS_CHILD | WS_VISIBLE, CRect(96, 114, 308, 138), &c, 4);
    c.ApplyFont();
    hint.setBkgndText(u"Type a user name", RGB(160, 160, 160));
    focused.SetFocus();
    Save(c.m_hWnd, "edits");
    error.SetFocus();
    error.expressAsErrorEdit(true);
    Save(c.m_hWnd, "edit_error");
}

void Combo()
{
    Canvas c;
    c.Make(240, 48);
    CWqdComboBox combo;
    // For a drop-down combo box the height includes the opened list, so the rectangle may reach to
    // 200 on a canvas 48 high.
    combo.Create(CBS_DROPDOWNLIST | WS_VISIBLE, CRect(12, 12, 228, 200), &c, 1);
    c.ApplyFont();
    combo.AddProfileString(u"CIF/D1/QCIF");
    combo.SelectString(-1, u"d1");
    Save(c.m_hWnd, "combo_box");
}

void PasswordStrength()
{
    Canvas c;
    c.Make(240, 132);
    CPasswordStrengthControl bars[5];
    const int scores[5] = {0, 1, 30, 60, 90};
    for (int i = 0; i < 5; ++i) {
        bars[i].Create(u"", WS_VISIBLE, CRect(12, 12 + i * 22, 228, 30 + i * 22), &c, static_cast<UINT>(i + 1));
        bars[i].SetPasswordStrength(scores[i], TRUE);
    }
    Save(c.m_hWnd, "password_strength");
}

void TimePicker()
{
    Canvas c;
    c.Make(480, 90);
    CTimePicker picker;
    picker.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &c, 1);
    c.ApplyFont();
    // SendMessage returns after the picker has handled the move, so the three mouse positions have
    // taken effect before the shot. The points are (45, 10), (185, 40) and (215, 70).
    picker.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(45, 10));
    picker.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(6 * 30 + 5, 40));
    picker.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(180 + 35, 70));
    Save(c.m_hWnd, "time_picker");
}

enum { IDD_SAMPLE = 100, IDC_USER = 101, IDC_PASSWORD = 102, IDC_STRENGTH = 103, IDC_GROUP = 104, IDC_ROLE = 105 };

class SampleDialog : public CWqdDialog {
public:
    SampleDialog() : CWqdDialog(static_cast<UINT>(IDD_SAMPLE), nullptr) {}
    BOOL OnInitDialog() override
    {
        // The template's controls have to exist before wrappers can be attached, and the hint,
        // entries and score are set after that because they go through the wrappers.
        const BOOL r = CWqdDialog::OnInitDialog();
        m_group.SubclassDlgItem(IDC_GROUP, this);
        m_user.SubclassDlgItem(IDC_USER, this);
        m_password.SubclassDlgItem(IDC_PASSWORD, this);
        m_role.SubclassDlgItem(IDC_ROLE, this);
        m_strength.SubclassDlgItem(IDC_STRENGTH, this);
        m_user.setBkgndText(u"User name", RGB(160, 160, 160));
        m_role.AddProfileString(u"Administrator/Operator/Viewer");
        m_role.SelectString(-1, u"operator");
        m_password.SetWindowText(u"Secret#42");
        // Scored from the same text as the password field, so the bar in the picture agrees with
        // it.
        m_strength.SetPasswordStrength(
            wq::CPasswordStrengthManager::GetInstance()->GetPasswordScore(u"Secret#42", u""), TRUE);
        return r;
    }
    CGroupLine m_group;
    CBkTextEdit m_user;
    CWqdEdit m_password;
    CWqdComboBox m_role;
    CPasswordStrengthControl m_strength;
};

void Dialog()
{
    using namespace wq::mfc;
    DialogTemplate t;
    t.id = IDD_SAMPLE;
    t.caption = u"Add User";
    t.cx = 220;
    t.cy = 118;
    t.items = {
        LText(u"Account", IDC_GROUP, 7, 7, 206, 10),
        LText(u"User:", -1, 14, 23, 50, 8),
        EditText(IDC_USER, 68, 21, 145, 14),
        LText(u"Password:", -1, 14, 41, 50, 8),
        EditText(IDC_PASSWORD, 68, 39, 145, 14, ES_PASSWORD | ES_AUTOHSCROLL | WS_TABSTOP),
        LText(u"", IDC_STRENGTH, 68, 57, 145, 10),
        LText(u"Role:", -1, 14, 75, 50, 8),
        ComboBox(IDC_ROLE, 68, 73, 145, 60),
        DefPushButton(u"OK", IDOK, 109, 97, 50, 14),
        PushButton(u"Cancel", IDCANCEL, 163, 97, 50, 14),
    };
    // The module has to be registered under the name that LoadLibraryW is given next, and the id
    // in the template has to be the one the dialog is created with.
    RegisterResourceModule(u"screenshots", {t});
    ResourceScope scope(LoadLibraryW(u"screenshots"));
    SampleDialog dialog;
    if (!dialog.Create(static_cast<UINT>(IDD_SAMPLE), nullptr))
        return;
    dialog.ShowWindow(SW_SHOW);
    Save(dialog.m_hWnd, "dialog_add_user");
    dialog.DestroyWindow();
}

void MessageBoxPicture()
{
    // ShowYesNoCancel below blocks until the box is closed, so the shot is taken from a timer that
    // runs inside the box's event loop. It ticks every 5 ms until a message box is the active
    // modal widget.
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [timer] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        timer->stop();
        timer->deleteLater();
        const QImage shot = box->grab().toImage();
        const QString path = QDir(g_folder).filePath("message_box.png");
        if (shot.save(path)) {
            std::printf("%s\n", qPrintable(path));
            ++g_written;
        }
        // Clicked even when the file could not be saved: this ends the modal loop, and without it
        // the program would keep waiting.
        box->button(QMessageBox::No)->click();
    });
    timer->start(5);
    wq::_MessageBox::ShowYesNoCancel(nullptr, u"Save the changes to the pattern before closing?", nullptr, u"Yes", u"No", u"Cancel");
}

} // namespace

int main(int argc, char** argv)
{
    // The last argument 0 keeps a platform chosen by the caller. It has to be set before
    // QApplication, which picks its platform plugin when constructed.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    g_folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    if (!QDir().mkpath(g_folder)) {
        std::fprintf(stderr, "screenshots: cannot make %s\n", qPrintable(g_folder));
        return 1;
    }
    GroupLines();
    SideBanners();
    GroupBoxes();
    Edits();
    Combo();
    PasswordStrength();
    TimePicker();
    Dialog();
    MessageBoxPicture();
    std::printf("%d pictures in %s\n", g_written, qPrintable(g_folder));
    // One written picture is enough for success; the printed total shows whether some are missing.
    return g_written > 0 ? 0 : 1;
}

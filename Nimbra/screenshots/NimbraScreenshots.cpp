// Draws each dialog and control of the viewer dialogs library off-screen and writes one PNG per
// picture into the folder given on the command line.

#include "Nimbra/app/CNimbraApp.h"
#include "Nimbra/app/Resource.h"
#include "Nimbra/button/CButtonST.h"
#include "Nimbra/controls/CHyperLink.h"
#include "Nimbra/controls/CPictureEx.h"
#include "Nimbra/dialogs/CDlgAlarmMsg.h"
#include "Nimbra/dialogs/CDlgDisplayOption.h"
#include "Nimbra/dialogs/CLoginDlg.h"
#include "Nimbra/dialogs/CNameDialogs.h"
#include "Nimbra/dialogs/CTimeDialogs.h"
#include "Nimbra/overlay/COverlayWindows.h"
#include "Nimbra/overlay/CTileOverlays.h"
#include "Nimbra/screenshots/MenuScreenshots.h"
#include "platform/mfc/QtBridge.h"
#include "testing/support/WindowShot.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QPainter>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

QString g_folder;
int g_written = 0;

void Save(CWnd& wnd, const char* name)
{
    wq::test::SaveWindowShot(wnd.m_hWnd, g_folder, name);
    ++g_written;
}

template <class Dialog>
void Shoot(Dialog& dlg, UINT id, const char* name)
{
    nimbra::ResourceBracket bracket;
    if (dlg.Create(id, nullptr)) {
        dlg.ShowWindow(SW_SHOW);
        Save(dlg, name);
    }
}

/** A plain window painted in one colour, to hold controls for a picture. */
class Panel : public CWnd {
    DECLARE_MESSAGE_MAP()
public:
    COLORREF colour = RGB(45, 52, 64);
    void OnPaint()
    {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        dc.FillSolidRect(&client, colour);
    }
};
BEGIN_MESSAGE_MAP(Panel, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()


/** A 40 x 40 state picture of a camera button on magenta (drawn transparent). */
HBITMAP StatePicture(QColor body, QColor lens)
{
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(QColor(255, 0, 255));
    QPainter p(&image);
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawRect(4, 12, 32, 22);
    p.drawRect(12, 7, 12, 6);
    p.setBrush(lens);
    p.drawEllipse(QPoint(20, 23), 7, 7);
    p.end();
    return wq::mfc::BitmapFromImage(image);
}

/** The owner-drawn button in its states: normal, under the mouse, checked and disabled with
 *  state pictures, a colour swatch and a text button. */
void ShootButtons()
{
    Panel page;
    page.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 392, 68), nullptr, 0);
    std::vector<std::unique_ptr<CButtonST>> buttons;
    auto make = [&](const WCHAR* text, DWORD type, CRect rect) -> CButtonST& {
        CButton plain;
        plain.Create(text, WS_VISIBLE | BS_OWNERDRAW, rect, &page, static_cast<UINT>(100 + buttons.size()));
        plain.ModifyStyle(0x1F, type);
        buttons.push_back(std::make_unique<CButtonST>());
        buttons.back()->SubclassWindow(plain.Detach());
        return *buttons.back();
    };
    auto pictures = [](CButtonST& b) {
        b.SetBitmaps(StatePicture(QColor(250, 200, 60), QColor(40, 40, 40)), RGB(255, 0, 255),
            StatePicture(QColor(190, 195, 205), QColor(60, 70, 90)), RGB(255, 0, 255),
            StatePicture(QColor(60, 200, 120), QColor(20, 70, 40)), RGB(255, 0, 255),
            StatePicture(QColor(110, 110, 110), QColor(80, 80, 80)), RGB(255, 0, 255));
    };
    for (int i = 0; i < 4; ++i) {
        CButtonST& b = make(u"", i == 2 ? BS_CHECKBOX : BS_PUSHBUTTON, CRect(12 + i * 52, 14, 52 + i * 52, 54));
        pictures(b);
        b.SetTooltipText(u"Snapshot", TRUE);
        if (i == 1)
            b.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(20, 20));
        if (i == 2)
            b.SetCheck(1);
        if (i == 3)
            b.EnableWindow(FALSE);
    }
    CButtonST& swatch = make(u"", BS_PUSHBUTTON, CRect(222, 20, 250, 48));
    for (BYTE index : {0, 2, 4})
        swatch.SetColor(index, RGB(0, 200, 255));
    CButtonST& text = make(u"Export", BS_PUSHBUTTON, CRect(264, 20, 380, 48));
    nimbra::SetToggleColours(text, true);
    text.SetTooltipText(u"Export the clip", TRUE);
    Save(page, "nimbra_button_states");
}

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    g_folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    if (!QDir().mkpath(g_folder))
        return 1;
    using namespace nimbra::res;
    CLoginDlg login;
    Shoot(login, IDD_LOGIN, "nimbra_login");
    CGotoDlg go;
    Shoot(go, IDD_GOTO, "nimbra_goto");
    CManualRecDlg rec;
    Shoot(rec, IDD_MANUAL_REC, "nimbra_manual_record");
    CExportVideoDlg exportClip;
    Shoot(exportClip, IDD_EXPORT_VIDEO, "nimbra_export_clip");
    CDebugDlg debug;
    Shoot(debug, IDD_DEBUG, "nimbra_debug_panel");
    const std::map<unsigned int, CString> presets{{1, u"Door"}, {2, u"Gate"}};
    CSavePresetDlg preset(16, presets);
    Shoot(preset, IDD_SAVE_PRESET, "nimbra_save_preset");
    CEditDialog name;
    name.appendName(u"pat001");
    Shoot(name, IDD_EDIT_NAME, "nimbra_edit_name");
    CViewerTypeSelectorDlg selector;
    Shoot(selector, IDD_VIEWER_TYPE, "nimbra_viewer_type_selector");
    CDlgAlarmPopupOption option;
    Shoot(option, IDD_ALARM_POPUP_OPTION, "nimbra_alarm_popup_option");
    CDlgDisplayOption display(nullptr, nullptr);
    display.m_channelNameColor = RGB(255, 255, 0);
    display.m_timestampColor = RGB(0, 255, 0);
    display.m_keyboardAddressColor = RGB(0, 200, 255);
    display.m_showChannelName = display.m_showTimestamp = display.m_showTimeline = display.m_showSubChannel = TRUE;
    display.m_keyboardAddressAvailable = true;
    display.m_timeFormat = CDlgDisplayOption::kTimeFormats[1];
    Shoot(display, IDD_DISPLAY_OPTION, "nimbra_display_options");
    {
        CDlgAlarmMsg alarm;
        nimbra::ResourceBracket bracket;
        if (alarm.Create(IDD_ALARM_MSG, nullptr)) {
            alarm.InsertAlarmMsg(CAlarmListDialog::kError, u"Camera 3 - Motion", u"2009/02/19 13:05:09");
            alarm.InsertAlarmMsg(CAlarmListDialog::kWarning, u"Recorder 1", u"Disk almost full");
            alarm.ShowWindow(SW_SHOW);
            Save(alarm, "nimbra_alarm_messages");
        }
        CDlgPatternSpeedSlowDown speed;
        if (speed.Create(IDD_SPEED_SLOWDOWN, nullptr)) {
            speed.InsertAlarmMsg(CAlarmListDialog::kWarning, u"Pattern 1", u"The display speed was slowed down.");
            speed.ShowWindow(SW_SHOW);
            Save(speed, "nimbra_pattern_speed_slow_down");
        }
    }
    {
        nimbra::ResourceBracket bracket;
        CDlgTimebarTooltip tip;
        if (tip.Create(IDD_TIMEBAR_TOOLTIP, nullptr)) {
            tip.MoveWindow(0, 0, 360, 18); // the time bar places it 18 pixels high
            tip.ShowTip(u"2009/02/19 13:05:09", u"13:00", u"13:10");
            Save(tip, "nimbra_timebar_tooltip");
        }
        CDlgKeyboardOSD osd(nullptr);
        if (osd.Create(IDD_KEYBOARD_OSD, nullptr)) {
            osd.showText(u"12", 3000, RGB(255, 255, 0));
            Save(osd, "nimbra_keyboard_display");
        }
        CDlgOnScreenPanel panel;
        if (panel.Create(IDD_ONSCREEN_PANEL, nullptr)) {
            panel.ShowWindow(SW_SHOW);
            Save(panel, "nimbra_onscreen_panel");
        }
        CMaskDlg mask(nullptr, u"1C9");
        if (mask.Create(IDD_MASK, nullptr)) {
            mask.ShowWindow(SW_SHOW);
            Save(mask, "nimbra_mask");
            mask.SetHollowRect(CRect(12, 12, 100, 60));
            mask.SetAlarmFlicker(true);
            Save(mask, "nimbra_mask_flashing");
            mask.SetAlarmFlicker(false);
        }
    }

    CWnd page;
    page.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 220, 40), nullptr, 0);
    CStatic plain;
    plain.Create(u"http://192.168.0.10/", WS_VISIBLE, CRect(10, 10, 200, 30), &page, 1);
    CHyperLink link;
    link.SubclassWindow(plain.Detach());
    Save(page, "nimbra_hyperlink");

    {
        QImage image(120, 60, QImage::Format_RGB32);
        QPainter p(&image);
        QLinearGradient ramp(0, 0, 120, 60);
        ramp.setColorAt(0, QColor(20, 60, 120));
        ramp.setColorAt(1, QColor(240, 200, 40));
        p.fillRect(image.rect(), ramp);
        p.end();
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        CWnd frame;
        frame.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 140, 80), nullptr, 0);
        CPictureEx picture;
        picture.Create(u"", WS_VISIBLE, CRect(10, 10, 20, 20), &frame, 1);
        if (picture.Load(png.constData(), static_cast<DWORD>(png.size())) && picture.Draw())
            Save(frame, "nimbra_picture");
    }

    ShootButtons();
    g_written += nimbra::screenshots::ShootMenus(g_folder);

    std::printf("%d pictures in %s\n", g_written, qPrintable(g_folder));
    return g_written > 0 ? 0 : 1;
}

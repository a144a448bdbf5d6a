#include "Pelion/app/windows/Templates.h"

#include "Pelion/app/windows/Resource.h"
#include "Pelion/common/dialogs/CommonResources.h"
#include "platform/mfc/Resource.h"

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <vector>

namespace pelion {

using namespace wq::mfc;
using namespace pelion::res;

namespace {

constexpr DWORD kCaptioned = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr int kAboutVersionText = 1001; //< CAboutDlg::kVersionTextId
constexpr DWORD kChild = WS_CHILD;
constexpr DWORD kReportList = 0x0001 /*LVS_REPORT*/ | 0x0004 /*LVS_SINGLESEL*/ | 0x0008 /*LVS_SHOWSELALWAYS*/ |
                              WS_BORDER | WS_TABSTOP;
constexpr const WCHAR* kListView = u"SysListView32";
constexpr DWORD kPushLike = 0x1000 /*BS_PUSHLIKE*/ | WS_TABSTOP;
constexpr DWORD kNumberEdit = 0x2000 /*ES_NUMBER*/ | WS_TABSTOP;

std::vector<DialogTemplate> Templates()
{
    std::vector<DialogTemplate> t;
    t.push_back(DialogEx(IDD_LOGON, u"@#Logon@@1-36-090219", kCaptioned, 277, 263, {
        GroupBox(u"", IDC_LOGON_CREDENTIALS, 7, 4, 263, 62),
        LText(u"@#Username:@@1-36-090219", 0xFFFF, 16, 16, 60, 10),
        EditText(IDC_LOGON_USER, 80, 14, 180, 13),
        LText(u"@#Password:@@1-36-090219", 0xFFFF, 16, 33, 60, 10),
        EditText(IDC_LOGON_PASSWORD, 80, 31, 180, 13, ES_PASSWORD | ES_AUTOHSCROLL | WS_TABSTOP),
        CheckBox(u"@#Sign in automatically@@1-36-091028", IDC_LOGON_AUTO, 80, 49, 180, 11),
        LText(u"", IDC_LOGON_STATUS, 10, 70, 130, 10),
        RText(u"", IDC_LOGON_ERROR, 140, 70, 130, 10),
        GroupBox(u"", IDC_LOGON_RECORDERS, 7, 82, 263, 150),
        Control(u"", IDC_LOGON_LIST, kListView, kReportList, 14, 92, 220, 116),
        CheckBox(u"@#All@@1-36-091119", IDC_LOGON_ALL, 14, 213, 50, 11),
        RText(u"@#Timeout(seconds):@@1-36-091119", 0xFFFF, 100, 214, 90, 10),
        EditText(IDC_LOGON_TIMEOUT, 194, 212, 28, 13, kNumberEdit),
        Control(u"", IDC_LOGON_SPIN, u"msctls_updown32", 0x0002 /*UDS_SETBUDDYINT*/, 222, 212, 10, 13),
        // One button: it signs in, and while a sign-in runs it reads "Cancel" and stops it.
        // The program is left by the caption's close box or Escape, which ask first.
        DefPushButton(u"@#Logon@@1-36-090219", IDOK, 216, 240, 54, 16),
    }));
    t.push_back(DialogEx(IDD_ABOUTBOX, u"@#About@@1-41-090219", kCaptioned, 235, 48, {
        LText(u"", kAboutVersionText, 14, 14, 207, 10),
        DefPushButton(u"@#OK@@1-41-090219", IDOK, 171, 28, 50, 14),
    }));
    t.push_back(DialogEx(IDD_APP_LOGGER, u"Pelion App Logger", kCaptioned | WS_THICKFRAME, 587, 319, {
        Control(u"", IDC_LOGGER_LIST, kListView, kReportList, 7, 7, 573, 280),
        CheckBox(u"Packet", IDC_LOGGER_PACKET, 7, 296, 60, 11),
        CheckBox(u"Warning", IDC_LOGGER_WARNING, 70, 296, 60, 11),
        CheckBox(u"Error", IDC_LOGGER_ERROR, 133, 296, 60, 11),
        CheckBox(u"Logger", IDC_LOGGER_LOGGER, 196, 296, 60, 11),
        CheckBox(u"Error", IDC_LOGGER_STREAM_ERROR, 259, 296, 60, 11),
        CheckBox(u"Logger", IDC_LOGGER_STREAM_LOGGER, 322, 296, 60, 11),
    }));
    // The panel's texts are drawn over its picture in the rectangles of hidden statics, beside
    // the picture's light panels; the level bars size themselves to their bitmaps.
    // A pane of the frame whose buttons the frame's Tab walks (DS_CONTROL).
    t.push_back(DialogEx(IDD_PELION_INFO, u"", kChild | DS_CONTROL, 458, 126, {
        Hidden(CText(u"", IDC_INFO_ALARMS, 5, 25, 32, 17)),
        Hidden(LText(u"", IDC_INFO_USER, 60, 6, 116, 10)),
        Hidden(LText(u"", IDC_INFO_IP, 60, 20, 116, 10)),
        Hidden(LText(u"", IDC_INFO_TIME, 60, 34, 116, 10)),
        Control(u"", IDC_INFO_CPU_BAR, u"Static", SS_BITMAP, 200, 8, 40, 5),
        Hidden(LText(u"", IDC_INFO_CPU, 244, 6, 40, 10)),
        Control(u"", IDC_INFO_MEMORY_BAR, u"Static", SS_BITMAP, 200, 22, 40, 5),
        Hidden(LText(u"", IDC_INFO_MEMORY, 244, 20, 40, 10)),
        Control(u"", IDC_INFO_NETWORK_BAR, u"Static", SS_BITMAP, 200, 36, 40, 5),
        Hidden(LText(u"", IDC_INFO_NETWORK, 244, 34, 40, 10)),
    }));
    return t;
}

} // namespace

namespace {

/** A level bar's bitmap: a rounded 60 x 8 channel on magenta, the colour of its corner pixel,
 *  which the bar leaves out; `active` is the lit channel, green to amber to red. */
std::vector<std::uint8_t> LevelBar(bool active)
{
    constexpr int width = 60, height = 8;
    std::vector<std::uint32_t> pixels(size_t(width * height), RGB(255, 0, 255));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool corner = (x == 0 || x == width - 1) && (y == 0 || y == height - 1);
            if (corner)
                continue;
            const bool edge = x == 0 || x == width - 1 || y == 0 || y == height - 1;
            COLORREF colour = edge ? RGB(70, 90, 110) : RGB(34, 48, 64);
            if (active && !edge) {
                const int t = x * 255 / (width - 1);
                const int light = y < height / 2 ? 30 : 0;
                colour = t < 128 ? RGB(std::min(255, 40 + 2 * t + light), std::min(255, 190 + light), 60)
                                 : RGB(std::min(255, 235 + light), std::max(60, 190 - (t - 128)), 50);
            }
            pixels[size_t(y * width + x)] = colour;
        }
    return MakeDibResource(width, height, 24, {}, pixels);
}

/** The alarm notice's close button in its three states, side by side on black (left out): a
 *  cross, grey, then red on a light square when pointed at, darker when pressed. */
std::vector<std::uint8_t> PopupCloseStrip()
{
    constexpr int side = 18, states = 3;
    std::vector<std::uint32_t> pixels(size_t(side * states * side), RGB(0, 0, 0));
    const COLORREF cross[states] = {RGB(96, 96, 96), RGB(200, 40, 40), RGB(140, 20, 20)};
    const COLORREF ground[states] = {RGB(0, 0, 0), RGB(255, 236, 236), RGB(240, 200, 200)};
    for (int state = 0; state < states; ++state)
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                COLORREF colour = ground[state];
                const bool inside = x >= 4 && x <= 13 && y >= 4 && y <= 13;
                if (inside && (std::abs(x - y) <= 1 || std::abs(x + y - (side - 1)) <= 1))
                    colour = cross[state];
                if (state > 0 && (x == 1 || x == side - 2 || y == 1 || y == side - 2) && x >= 1 && y >= 1 &&
                    x <= side - 2 && y <= side - 2)
                    colour = cross[state];
                pixels[size_t(y * side * states + state * side + x)] = colour;
            }
    return MakeDibResource(side * states, side, 24, {}, pixels);
}

} // namespace

HINSTANCE AppModule()
{
    static const HINSTANCE module = [] {
        const HINSTANCE registered = RegisterResourceModule(u"Pelion", Templates());
        RegisterResource(registered, RT_BITMAP, MAKEINTRESOURCEW(IDB_INFO_BAR), LevelBar(false));
        RegisterResource(registered, RT_BITMAP, MAKEINTRESOURCEW(IDB_INFO_BAR_ACTIVE), LevelBar(true));
        RegisterResource(registered, RT_BITMAP, MAKEINTRESOURCEW(IDB_POPUP_CLOSE), PopupCloseStrip());
        return registered;
    }();
    return module;
}

} // namespace pelion

// Draws the settings pages off-screen and writes one PNG per page into the folder given on the
// command line.

#include "Pelion/settings/camera/CPageCameraConnection.h"
#include "Pelion/settings/camera/CPageChannelAlarm.h"
#include "Pelion/settings/kit/Resource.h"
#include "Pelion/settings/pages/CPageAccount.h"
#include "Pelion/settings/pages/CPageAccountGroup.h"
#include "Pelion/settings/pages/CPageNoPermission.h"
#include "Pelion/settings/pages/CPageVantorMailSetting.h"
#include "Pelion/settings/screenshots/OperatorScreenshots.h"
#include "TarselKernel/elements/CEleAccount.h"
#include "TarselKernel/elements/CEleAccountGroup.h"
#include "TarselKernel/channels/CEleChannelPanasonic.h"
#include "TarselKernel/channels/CEleChannelToshiba.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/CEleChannelSimpleAlarmRule.h"
#include "TarselKernel/elements/CEleVantor.h"
#include "platform/mfc/QtBridge.h"
#include "TarselCommon/config/ConfigManager.h"
#include "testing/support/ProgramInstall.h"
#include "testing/support/WindowShot.h"
#include "xutil/wq_init_guard.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

namespace {

// Set in main before the first picture; Save reads it, and ShootOperatorPages gets the same folder
// as an argument.
QString g_folder;

void Save(CWnd& wnd, const char* name)
{
    wq::test::SaveWindowShot(wnd.m_hWnd, g_folder, name);
}

/** A page as the container shows it: a child of a plain window of the page's size. */
template <class Page>
void Shoot(Page& page, const char* name, const std::function<void(Page&)>& fill, CSize size = CSize(760, 520))
{
    CWnd frame;
    frame.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, size.cx, size.cy), nullptr, 0);
    // m_nIDHelp holds the dialog template's id, as MFC sets it, so one template function can
    // create every kind of page. When creation fails, no picture is written and the run goes on.
    if (!page.Create(page.m_nIDHelp, &frame))
        return;
    page.EnableControls(TRUE);
    // Comes after EnableControls, so controls that the page disables for its data stay disabled in
    // the picture, and before MoveWindow, so the page is resized with its data already in it.
    fill(page);
    page.MoveWindow(0, 0, size.cx, size.cy);
    page.ShowWindow(SW_SHOW);
    // The frame is saved, not the page; the page covers it from corner to corner.
    Save(frame, name);
    page.DestroyWindow();
    frame.DestroyWindow();
}

} // namespace

int main(int argc, char** argv)
{
    // Has to precede QApplication, which reads the variable when it is constructed; a value
    // already in the environment wins.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    g_folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    QDir().mkpath(g_folder);

    // From here to the group page, elements have no recorder unit and pages no controller, and
    // neither the product file nor the config is open yet. A page that needs any of these belongs
    // further down, after the controller is made.
    wq::CEleVantor recorder(nullptr);
    recorder.mail_addr = u"nvr-lobby@example.org";
    recorder.server = u"smtp.example.invalid";
    // Switches are text, and the words differ by field: "enable" here, but "Y" for the account's
    // enabled below.
    recorder.with_auth = u"enable";
    recorder.account = u"lobby";
    recorder.passwd = u"secret";
    recorder.port = u"587";
    recorder.authtype = u"TLS";
    recorder.mail_interval = u"5";
    recorder.max_num = u"20";
    CPageVantorMailSetting mail(nullptr);
    Shoot<CPageVantorMailSetting>(mail, "settings-mail-page", [&](CPageVantorMailSetting& page) {
        page.ShowRecorder(&recorder);
    });
    CPageNoPermission none(nullptr);
    // This page takes no data, so its fill does nothing.
    Shoot<CPageNoPermission>(none, "settings-no-permission", [](CPageNoPermission&) {});

    // The information pages of an account and a group (without their recorder, so without the
    // schedule, group and member rows).
    wq::CEleAccount account(nullptr);
    account.SetName(u"operator");
    account.full_name = u"Night Operator";
    account.department = u"Security";
    account.position = u"Control room";
    account.email = u"operator@example.org";
    account.cellphone = u"+1 555 0100";
    account.enabled = u"Y";
    CPageAccount accountPage(nullptr);
    Shoot<CPageAccount>(accountPage, "settings-account-page", [&](CPageAccount& page) { page.ShowAccount(&account); });
    wq::CEleAccountGroup group(nullptr);
    group.SetName(u"Operators");
    group.description = u"Watch live video and play recordings back";
    // The outer key is the permission's category and the inner one its name. The first assignment
    // creates the "System" entry and the second adds to it.
    group.permissions[u"System"][u"CONFIG_NVR"] = wq::CPermission{2, 1, u"Configure recorder"};
    group.permissions[u"System"][u"OTHERS_SYSTEM_CONTROL"] = wq::CPermission{3, 1, u"System control"};
    CPageAccountGroup groupPage(nullptr);
    Shoot<CPageAccountGroup>(groupPage, "settings-group-page", [&](CPageAccountGroup& page) { page.ShowGroup(&group); });

    // The camera pages, on channels of no recorder (the preview stays black), with a controller
    // of their own that follows the channels' states.
    const wq::test::ProgramInstall install("wq-settings-shots", "Marden");
    wq::WQInitGuard::init(install.productFile().string());
    wq::ConfigManager::instance()->open((install.root() / "config").string());
    // Made after the product file and config are opened, and before the camera pages, which keep
    // to this one controller through to the operator pages.
    wq::TarselBackground controller;
    wq::CEleChannelPanasonic yard(nullptr);
    yard.channel_id = u"2:0";
    yard.SetName(u"Yard");
    yard.vmodel = u"Panasonic:WV-SC385";
    yard.network.SetAt(u"ip_addr", u"192.168.0.102");
    yard.network.SetAt(u"sub_mask", u"255.255.255.0");
    yard.network.SetAt(u"default_router", u"192.168.0.1");
    yard.network.SetAt(u"http_port", u"80");
    yard.network.SetAt(u"rtsp_port", u"554");
    yard.network.SetAt(u"mac_addr", u"00:80:45:12:34:56");
    yard.common.SetAt(u"login_id", u"admin");
    yard.common.SetAt(u"login_passwd", u"stored");
    yard.common.SetAt(u"firmware", u"1.64");
    // Set before the page loads the channel. This camera reports "SUCCESS" and the door camera
    // below "AUTH", so the two connection pictures cover two different states.
    yard.state_attributes.SetAt(u"connect.status", u"SUCCESS");
    const CSize cameraPage(1240, 640);
    // The form is chosen by the caller: this one goes with a channel that has an rtsp_port, while
    // the door camera, drawn with the plain form, has only an http_port.
    CPageCameraConnection connection(CPageCameraConnection::Form::WithRtsp, &controller);
    Shoot<CPageCameraConnection>(
        connection, "settings-camera-connection", [&](CPageCameraConnection& page) { page.LoadFromChannel(&yard); },
        cameraPage);
    wq::CEleChannelToshiba door(nullptr);
    door.channel_id = u"1:0";
    door.vmodel = u"Toshiba:IK-WB16A";
    // This channel type keeps its network values in mapNetwork, where the Panasonic one uses
    // network. LoadFromChannel is called for both types.
    door.mapNetwork.SetAt(u"ip_addr", u"192.168.0.101");
    door.mapNetwork.SetAt(u"http_port", u"80");
    door.state_attributes.SetAt(u"connect.status", u"AUTH");
    CPageCameraConnection plain(CPageCameraConnection::Form::Plain, &controller);
    Shoot<CPageCameraConnection>(
        plain, "settings-camera-connection-plain", [&](CPageCameraConnection& page) { page.LoadFromChannel(&door); },
        cameraPage);
    // The rule is part of the channel, so the values are set on it in place. They must be set
    // before the alarm page loads the channel; the connection picture of the same camera is
    // already written by now.
    yard.simple_alarm_rule->motionAlarm = 1;
    yard.simple_alarm_rule->videoRecord = 1;
    CPageChannelAlarm alarm(&controller);
    Shoot<CPageChannelAlarm>(alarm, "settings-channel-alarm", [&](CPageChannelAlarm& page) { page.LoadFromChannel(&yard); },
                             cameraPage);
    // Called while the config is still open and the controller alive, as its pages work with both;
    // keep it ahead of the close.
    ShootOperatorPages(g_folder, controller);
    wq::ConfigManager::instance()->close();
    return 0;
}

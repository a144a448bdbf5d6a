// Draws the vendors' camera pages off-screen (each on a channel of its vendor, of no recorder: the
// preview stays black) and writes one PNG per page into the folder given on the command line.

#include "Pelion/settings/camera/CPageVendorConnection.h"
#include "TarselCommon/config/ConfigManager.h"
#include "TarselKernel/channels/CEleChannelQuiron2.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "testing/support/ProgramInstall.h"
#include "testing/support/WindowShot.h"
#include "xutil/wq_init_guard.h"
#include "xutil/wq_namespace.h"

#include <QApplication>

#include <cstdio>
#include <string>

namespace {

QString g_vendorShotFolder;

/** A channel of the vendor's model with the settings a connection page shows. */
std::unique_ptr<wq::CEleChannel> VendorShotChannel(const std::string& vmodel, const std::string& extras)
{
    const std::string text = std::string("<wq:msgbody xmlns:wq='") + wq::kMessageNamespaceUri + "'><wq:channel_detail channel_id='1:0' "
                             "channel_name='Lobby' vmodel='" + vmodel + "'><wq:common channel_name='Lobby' "
                             "login_id='admin' login_passwd='stored' firmware='2.1.0'/><wq:network "
                             "ip_addr='192.168.0.101' sub_mask='255.255.255.0' default_router='192.168.0.1' "
                             "http_port='80' rtsp_port='554' mac_addr='00:1C:27:00:01:01' " + extras +
                             "/></wq:channel_detail></wq:msgbody>";
    std::unique_ptr<wq::CEleChannel> channel = wq::CEleChannel::CreateChannelByXml(CString(text.c_str()), nullptr);
    if (channel != nullptr)
        channel->state_attributes.SetAt(u"connect.status", u"SUCCESS");
    return channel;
}

template <class Page>
void ShootVendorPage(Page& page, wq::CEleChannel& channel, const char* name)
{
    CWnd frame;
    frame.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1240, 640), nullptr, 0);
    if (!page.Create(page.m_nIDHelp, &frame))
        return;
    page.EnableControls(TRUE);
    page.LoadFromChannel(&channel);
    page.MoveWindow(0, 0, 1240, 640);
    page.ShowWindow(SW_SHOW);
    wq::test::SaveWindowShot(frame.m_hWnd, g_vendorShotFolder, name);
    page.DestroyWindow();
    frame.DestroyWindow();
}

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    g_vendorShotFolder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    const wq::test::ProgramInstall install("wq-vendor-page-shots", "Marden");
    wq::WQInitGuard::init(install.productFile().string());
    wq::ConfigManager::instance()->open((install.root() / "config").string());
    wq::TarselBackground controller;

    struct Shot {
        const char16_t* page;
        const char* vmodel;
        const char* extras;
        const char* name;
    };
    const Shot shots[] = {
        {u"CPageActiVSConnection", "ACTi:ACD-2100",
         "cam_id='1' video_control_port='6001' video_streaming_port='6002' serial_port_baud_rate='9600' "
         "serial_port_configuration='8N1' PTZ_protocol_list='PELCO-D,PELCO-P' PTZ_protocol='PELCO-D'",
         "settings-camera-connection-acti"},
        {u"CPageArecontNetwork", "Arecont:AV2100", "tftp_port='69' streaming_protocol='2'",
         "settings-camera-connection-arecont"},
        {u"CPageAxisNetwork", "Axis:P1346", "cam_id='0'", "settings-camera-connection-axis"},
        {u"CPageBoschConnection", "Bosch:NBC-255", "", "settings-camera-connection-bosch"},
        {u"CPageInfinovaConnection", "Infinova:V1700", "", "settings-camera-connection-infinova"},
        {u"CPageIQEyeNetwork", "IQEye:IQ755", "", "settings-camera-connection-iqeye"},
        {u"CPagePelcoNetwork", "Pelco:IXE30DN", "", "settings-camera-connection-pelco"},
        {u"CPageQuironNetwork", "Quiron:QZ200", "unicast_video_port='5000' unicast_audio_port='5002'",
         "settings-camera-connection-quiron"},
        {u"CPageSamsungConnection", "Samsung:SNC-M300", "", "settings-camera-connection-samsung"},
        {u"CPageSonyNetwork", "Sony:SNC-RZ50", "", "settings-camera-connection-sony"},
        {u"CPageVivotekConnection", "Vivotek:IP7137", "", "settings-camera-connection-vivotek"},
        {u"CPageZavioConnection", "Zavio:F3106", "", "settings-camera-connection-zavio"},
    };
    for (const Shot& shot : shots) {
        const pelion::settings::ConnectionPolicy* policy = pelion::settings::FindConnectionPolicy(shot.page);
        std::unique_ptr<wq::CEleChannel> channel = VendorShotChannel(shot.vmodel, shot.extras);
        if (policy == nullptr || channel == nullptr) {
            std::fprintf(stderr, "no page or channel for %s\n", shot.name);
            return 1;
        }
        CPageVendorConnection page(*policy, &controller);
        ShootVendorPage(page, *channel, shot.name);
    }
    // The second generation of Quiron cameras: its own page on its own channel class.
    {
        wq::CEleChannelQuiron2 channel(nullptr);
        channel.channel_id = u"1:0";
        channel.vmodel = u"Quiron:QZ300";
        for (const auto& [key, value] : {std::pair{u"ip_addr", u"192.168.0.101"}, {u"sub_mask", u"255.255.255.0"},
                                         {u"default_router", u"192.168.0.1"}, {u"http_port", u"80"},
                                         {u"mac_addr", u"00:1C:27:00:01:01"}})
            channel.network.SetAt(key, value);
        channel.common.SetAt(u"login_id", u"admin");
        channel.common.SetAt(u"login_passwd", u"stored");
        channel.common.SetAt(u"firmware", u"3.0.2");
        channel.state_attributes.SetAt(u"connect.status", u"AUTH");
        CPageVendorConnection page(*pelion::settings::FindConnectionPolicy(u"CPageQuiron2Network"), &controller);
        ShootVendorPage(page, channel, "settings-camera-connection-quiron2");
    }
    wq::ConfigManager::instance()->close();
    return 0;
}

// Draws the vendors' camera pages off-screen (each on a channel of its vendor, of no recorder: the
// preview stays black) and writes one PNG per page into the folder given on the command line.

#include "Pelion/settings/camera/CPageVendorConnection.h"
#include "Pelion/settings/camera/CPageVendorImage.h"
#include "TarselKernel/channels/CCameraProfileTag.h"
#include "TarselKernel/channels/CEleChannelVendor.h"
#include "TarselKernel/channels/CEleChannelWqVirtual.h"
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
#include <tuple>
#include <vector>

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
void ShootVendorPage(Page& page, wq::CEleChannel& channel, const char* name, int height = 640)
{
    CWnd frame;
    frame.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1240, height), nullptr, 0);
    if (!page.Create(page.m_nIDHelp, &frame))
        return;
    page.EnableControls(TRUE);
    page.LoadFromChannel(&channel);
    page.MoveWindow(0, 0, 1240, height);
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
        {u"CPageArecont360Network", "Arecont:AV8185", "tftp_port='69' streaming_protocol='1'",
         "settings-camera-connection-arecont-panoramic"},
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
    // The maker's devices that take a channel of another recorder.
    for (const auto& [page, vmodel, name] : {std::tuple{u"CPageWQDVConnection", u"WQD:virtual", "settings-camera-connection-wqdv"},
                                             std::tuple{u"CPageWQDGConnection", u"WQD:generic", "settings-camera-connection-wqdg"}}) {
        std::unique_ptr<wq::CEleChannelWqRemote> device;
        if (CString(vmodel) == u"WQD:virtual")
            device = std::make_unique<wq::CEleChannelWqVirtual>(nullptr);
        else
            device = std::make_unique<wq::CEleChannelWqGeneric>(nullptr);
        device->channel_id = u"1:0";
        device->vmodel = vmodel;
        device->connect_info.svr_name = u"Branch office";
        device->connect_info.svr_ip_addr = u"192.168.1.101";
        device->connect_info.svr_stream_port = u"6002";
        device->connect_info.svr_message_port = u"6001";
        device->connect_info.svr_login_id = u"admin";
        device->connect_info.svr_login_passwd = u"stored";
        device->connect_info.svr_mac = u"00:1C:27:00:02:01";
        device->state_attributes.SetAt(u"connect.status", u"SUCCESS");
        CPageVendorConnection shown(*pelion::settings::FindConnectionPolicy(page), &controller);
        ShootVendorPage(shown, *device, name);
    }

    // The image pages, on a model profile that names every picture setting of the vendor.
    struct ImageShot {
        const char16_t* page;
        const char* vmodel;
        std::vector<std::pair<const char16_t*, const char16_t*>> profile;
        std::vector<std::pair<const char16_t*, const char16_t*>> values;
        const char* name;
    };
    const std::vector<ImageShot> imageShots = {
        {u"CPageActiVSImage", "ACTi:ACD-2100",
         {{u"hue", u"0~100"}, {u"brightness", u"0~100"}, {u"saturation", u"0~100"}, {u"contrast", u"0~100"}},
         {{u"hue", u"50"}, {u"brightness", u"60"}, {u"saturation", u"45"}, {u"contrast", u"55"}},
         "settings-camera-image-acti"},
        {u"CPageAxisImage", "Axis:P1346",
         {{u"color_level", u"0~100"}, {u"brightness", u"0~100"}, {u"sharpness", u"0~100"}, {u"contrast", u"0~100"},
          {u"rotation", u"0,90,180,270"}, {u"mirror", u"Y,N"}},
         {{u"color_level", u"50"}, {u"brightness", u"70"}, {u"sharpness", u"30"}, {u"contrast", u"50"},
          {u"rotation", u"180"}, {u"mirror", u"Y"}},
         "settings-camera-image-axis"},
        {u"CPageBoschImage", "Bosch:NBC-255", {},
         {{u"contrast", u"128"}, {u"saturation", u"100"}, {u"brightness", u"140"}, {u"low_pass_filter", u"20"}},
         "settings-camera-image-bosch"},
        {u"CPageIQEyeImage", "IQEye:IQ755",
         {{u"saturation", u"0.00~1.99"}, {u"contrast", u"0.10~2.55"}, {u"brightness", u"0.20~1.00"},
          {u"sharpness", u"0,1,2,3"}, {u"rotation", u"0,90,180,270"}, {u"lightgrabber", u"Off,On"},
          {u"gain_style", u"Normal,Fast"}, {u"gain_shutter_algorithm", u"Auto,Manual"}, {u"gain_speed", u"1,2,3"}},
         {{u"saturation", u"1.00"}, {u"contrast", u"1.20"}, {u"brightness", u"0.60"}, {u"sharpness", u"2"},
          {u"rotation", u"0"}, {u"lightgrabber", u"Off"}, {u"gain_style", u"Normal"},
          {u"gain_shutter_algorithm", u"Auto"}, {u"gain_speed", u"2"}},
         "settings-camera-image-iqeye"},
        {u"CPageInfinovaImage", "Infinova:V1700", {}, {{u"brightness", u"Natural"}, {u"color", u"High"}},
         "settings-camera-image-infinova"},
        {u"CPageQuironImage", "Quiron:QZ200", {}, {{u"brightness", u"2"}, {u"sharpness", u"2"}, {u"flip", u"Y"}},
         "settings-camera-image-quiron"},
        {u"CPageSamsungImage", "Samsung:SNC-M300",
         {{u"hflip", u"on,off"}, {u"vflip", u"on,off"}, {u"imagetype", u"Color,B/W"}, {u"whitebalance", u"ATW,AWC"},
          {u"exposuremode", u"Auto,Manual"}, {u"manualexposure", u"1~10"}, {u"adaptivelight", u"Off,On"},
          {u"acfrequency", u"50,60"}, {u"saturation", u"1~100"}, {u"detail", u"1~20"}, {u"brightness", u"0~100"},
          {u"contrast", u"0~100"}},
         {{u"hflip", u"1"}, {u"image", u"Color"}, {u"whitebalance", u"ATW"}, {u"exposuremode", u"Manual"},
          {u"exposure_value", u"4"}, {u"adaptive_light_mode", u"Off"}, {u"power_line", u"50"},
          {u"saturation", u"50"}, {u"detail", u"10"}, {u"brightness", u"50"}, {u"contrast", u"60"}},
         "settings-camera-image-samsung"},
        {u"CPageSonyImage", "Sony:SNC-RZ50",
         {{u"brightness", u"0~10"}, {u"saturation", u"0~10"}, {u"sharpness", u"0~10"}, {u"contrast", u"0~10"},
          {u"wbmode", u"Auto,Indoor,Outdoor,Manual"}, {u"r_gain", u"0~255"}, {u"b_gain", u"0~255"}},
         {{u"brightness", u"5"}, {u"saturation", u"5"}, {u"sharpness", u"3"}, {u"contrast", u"6"},
          {u"wbmode", u"Manual"}, {u"r_gain", u"120"}, {u"b_gain", u"90"}},
         "settings-camera-image-sony"},
        {u"CPageVivotekImage", "Vivotek:IP7137",
         {{u"brightness", u"-5~5"}, {u"saturation", u"-5~5"}, {u"contrast", u"-5~5"}, {u"sharpness", u"-3~3"},
          {u"whitebalance", u"auto,indoor,outdoor"}},
         {{u"brightness", u"0"}, {u"saturation", u"1"}, {u"contrast", u"0"}, {u"sharpness", u"2"},
          {u"whitebalance", u"auto"}, {u"mirror", u"1"}},
         "settings-camera-image-vivotek"},
        {u"CPageZavioImage", "Zavio:F3106",
         {{u"brightness", u"0~100"}, {u"contrast", u"0~100"}, {u"saturation", u"0~100"}, {u"sharpness", u"0~100"},
          {u"hue", u"0~100"}, {u"white_balance", u"Auto,Fixed"}, {u"rotated", u"0,180"}},
         {{u"brightness", u"50"}, {u"contrast", u"40"}, {u"saturation", u"60"}, {u"sharpness", u"50"},
          {u"hue", u"50"}, {u"white_balance", u"Auto"}, {u"rotated", u"0"}},
         "settings-camera-image-zavio"},
    };
    const auto readyProfile = [](const std::vector<std::pair<const char16_t*, const char16_t*>>& attributes) {
        auto model = std::make_shared<wq::CCameraProfileTag>(u"model");
        model->SetReady(true);
        auto image = std::make_shared<wq::CCameraProfileTag>(u"wq:image");
        image->SetReady(true);
        for (const auto& [name, value] : attributes)
            image->attributes.SetAt(name, value);
        model->children.push_back(image);
        return model;
    };
    for (const ImageShot& shot : imageShots) {
        const pelion::settings::ImagePolicy* policy = pelion::settings::FindImagePolicy(shot.page);
        std::unique_ptr<wq::CEleChannel> channel = VendorShotChannel(shot.vmodel, "");
        if (policy == nullptr || channel == nullptr) {
            std::fprintf(stderr, "no page or channel for %s\n", shot.name);
            return 1;
        }
        if (!shot.profile.empty())
            channel->profile = readyProfile(shot.profile);
        CMapStringToString* image = static_cast<wq::CEleChannelVendor&>(*channel).SettingsMap(u"image");
        for (const auto& [key, value] : shot.values)
            image->SetAt(key, value);
        CPageVendorImage page(*policy, &controller);
        ShootVendorPage(page, *channel, shot.name);
    }
    {
        // Arecont: the picture and the exposure settings of the camera section.
        std::unique_ptr<wq::CEleChannel> channel = VendorShotChannel("Arecont:AV2100", "");
        CMapStringToString* image = static_cast<wq::CEleChannelVendor&>(*channel).SettingsMap(u"image");
        CMapStringToString* exposure = static_cast<wq::CEleChannelVendor&>(*channel).SettingsMap(u"camera");
        for (const auto& [key, value] : {std::pair{u"brightness", u"10"}, {u"sharpness", u"2"}, {u"saturation", u"3"},
                                         {u"blue", u"0"}, {u"red", u"0"}, {u"gamma", u"50"}, {u"rotation", u"0"}})
            image->SetAt(key, value);
        for (const auto& [key, value] : {std::pair{u"lighting", u"5"}, {u"illumination", u"A"}, {u"auto_exposure", u"Y"},
                                         {u"low_light_mode", u"H"}, {u"short_exposure", u"4"}, {u"auto_iris", u"Y"},
                                         {u"iris_gain", u"30"}, {u"day_night_mode", u"A"}, {u"gain_trigger_day", u"40"},
                                         {u"gain_trigger_night", u"60"}})
            exposure->SetAt(key, value);
        CPageVendorImage page(*pelion::settings::FindImagePolicy(u"CPageArecontImage"), &controller);
        ShootVendorPage(page, *channel, "settings-camera-image-arecont", 760); // its many exposure settings
    }
    {
        wq::CEleChannelQuiron2 channel(nullptr);
        channel.channel_id = u"1:0";
        channel.vmodel = u"Quiron:QZ300";
        channel.network.SetAt(u"ip_addr", u"192.168.0.101");
        channel.network.SetAt(u"http_port", u"80");
        channel.profile = readyProfile({{u"blc_enable", u"Y,N"}, {u"backlight", u"0~255"}, {u"contrast", u"0~255"},
                                        {u"brightness", u"0~255"}, {u"saturation", u"0~255"}, {u"sharpness", u"0~255"},
                                        {u"wite_balance_mode", u"Outdoor,Auto,Indoor"}, {u"day_night_mode", u"Auto,Day,Night"},
                                        {u"binning_skipping_mode", u"Binning,Skipping"}});
        for (const auto& [key, value] : {std::pair{u"blc_enable", u"Y"}, {u"backlight", u"100"}, {u"contrast", u"128"},
                                         {u"brightness", u"128"}, {u"saturation", u"128"}, {u"sharpness", u"64"},
                                         {u"white_balance_mode", u"Auto"}, {u"day_night_mode", u"Day"},
                                         {u"binning_skipping_mode", u"Binning"}})
            channel.image.SetAt(key, value);
        CPageVendorImage page(*pelion::settings::FindImagePolicy(u"CPageQuiron2Image"), &controller);
        ShootVendorPage(page, channel, "settings-camera-image-quiron2");
    }
    wq::ConfigManager::instance()->close();
    return 0;
}

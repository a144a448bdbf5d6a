// Draws the connection and image pages of the second group of camera vendors and the level motion
// pages off-screen (each on a channel of its vendor, of no recorder: the preview stays black) and
// writes one PNG per page into the folder given on the command line.

#include "Pelion/settings/camera/CPageHalden2Ptz.h"
#include "Pelion/settings/camera/CPageLevelMotion.h"
#include "Pelion/settings/camera/CPageMobotixImage.h"
#include "Pelion/settings/camera/CPageVendorConnection.h"
#include "Pelion/settings/camera/CPageVendorImage.h"
#include "TarselCommon/config/ConfigManager.h"
#include "TarselKernel/channels/CCameraProfileTag.h"
#include "TarselKernel/channels/CEleChannelHalden.h"
#include "TarselKernel/channels/CEleChannelHalden2.h"
#include "TarselKernel/channels/CEleChannelMobotix.h"
#include "TarselKernel/channels/CEleChannelSanyo.h"
#include "TarselKernel/channels/CEleChannelVendor.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "testing/support/ProgramInstall.h"
#include "testing/support/WindowShot.h"
#include "xutil/wq_init_guard.h"
#include "xutil/wq_namespace.h"

#include <QApplication>

#include <cstdio>
#include <string>
#include <vector>

namespace {

QString g_vendorShotFolderB;

using ShotPairs = std::vector<std::pair<const char16_t*, const char16_t*>>;

/** A channel of the vendor's model with what its connection page shows; Halden cameras of the
 *  generation their control type names. */
std::unique_ptr<wq::CEleChannel> VendorShotChannelB(const std::string& vmodel, const std::string& extras,
                                                    const char* controlType)
{
    const std::string text = std::string("<wq:msgbody xmlns:wq='") + wq::kMessageNamespaceUri +
                             "'><wq:channel_detail channel_id='1:0' channel_name='Lobby' vmodel='" + vmodel +
                             "'><wq:common channel_name='Lobby' login_id='admin' login_passwd='stored' "
                             "firmware='2.1.0'/><wq:network ip_addr='192.168.0.101' sub_mask='255.255.255.0' "
                             "default_router='192.168.0.1' http_port='80' rtsp_port='554' "
                             "mac_addr='00:1C:27:00:01:01' " + extras + "/></wq:channel_detail></wq:msgbody>";
    std::unique_ptr<wq::CEleChannel> channel;
    if (controlType != nullptr && std::string(controlType) == "Sanyo") {
        // Its values live in fields of its own.
        auto sanyo = std::make_unique<wq::CEleChannelSanyo>(nullptr);
        sanyo->channel_id = u"1:0";
        sanyo->vmodel = CString(vmodel.c_str());
        for (const auto& [key, value] : {std::pair{u"ip_addr", u"192.168.0.101"}, {u"sub_mask", u"255.255.255.0"},
                                         {u"default_router", u"192.168.0.1"}, {u"http_port", u"80"},
                                         {u"rtsp_port", u"554"}, {u"mac_addr", u"00:1C:27:00:01:01"}})
            sanyo->SetValue(u"network", key, value);
        sanyo->networkSetting.firmware = {u"1.10", u"1.02", u"2.00", u"1.00", u"3.01", u"3.00"};
        sanyo->common.SetAt(u"login_id", u"admin");
        sanyo->common.SetAt(u"login_passwd", u"stored");
        sanyo->state_attributes.SetAt(u"connect.status", u"SUCCESS");
        return sanyo;
    }
    if (controlType != nullptr && std::string(controlType) == "Halden")
        channel = std::make_unique<wq::CEleChannelHalden>(nullptr);
    else if (controlType != nullptr && std::string(controlType) == "Halden2")
        channel = std::make_unique<wq::CEleChannelHalden2>(nullptr);
    if (channel != nullptr)
        channel->SetXML(CString(text.c_str()));
    else
        channel = wq::CEleChannel::CreateChannelByXml(CString(text.c_str()), nullptr);
    if (channel != nullptr)
        channel->state_attributes.SetAt(u"connect.status", u"SUCCESS");
    return channel;
}

/** A ready model profile with one section (the picture settings unless named). */
std::shared_ptr<wq::CCameraProfileTag> ShotProfileB(const ShotPairs& attributes, const char16_t* section = u"wq:image")
{
    auto model = std::make_shared<wq::CCameraProfileTag>(u"model");
    model->SetReady(true);
    auto image = std::make_shared<wq::CCameraProfileTag>(section);
    image->SetReady(true);
    for (const auto& [name, value] : attributes)
        image->attributes.SetAt(name, value);
    model->children.push_back(image);
    return model;
}

template <class Page>
void ShootVendorPageB(Page& page, wq::CEleChannel& channel, const char* name)
{
    CWnd frame;
    frame.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1240, 640), nullptr, 0);
    if (!page.Create(page.m_nIDHelp, &frame))
        return;
    page.EnableControls(TRUE);
    page.LoadFromChannel(&channel);
    page.MoveWindow(0, 0, 1240, 640);
    page.ShowWindow(SW_SHOW);
    wq::test::SaveWindowShot(frame.m_hWnd, g_vendorShotFolderB, name);
    page.DestroyWindow();
    frame.DestroyWindow();
}

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    g_vendorShotFolderB = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    const wq::test::ProgramInstall install("wq-vendor-page-shots-b", "Marden");
    wq::WQInitGuard::init(install.productFile().string());
    wq::ConfigManager::instance()->open((install.root() / "config").string());
    wq::TarselBackground controller;

    struct ConnectionShot {
        const char16_t* page;
        const char* vmodel;
        const char* extras;
        const char* controlType;
        const char* name;
    };
    for (const ConnectionShot& shot : std::vector<ConnectionShot>{
             {u"CPageHikVisionConnection", "HikVision:DS-2CD852F", "connection_port='8000'", nullptr,
              "settings-camera-connection-hikvision"},
             {u"CPagePelco2Network", "Pelco:IP110", "connection_port='8000'", nullptr,
              "settings-camera-connection-pelco2"},
             {u"CPageTessarConnection", "Tessar:TS-301", "cam_id='0'", nullptr, "settings-camera-connection-tessar"},
             {u"CPageHaldenConnection", "Halden:HD-2100", "", "Halden", "settings-camera-connection-halden"},
             {u"CPageHalden2Connection", "Halden:HD-3100", "", "Halden2", "settings-camera-connection-halden2"},
             {u"CPageLilinConnection", "Lilin:IPR-465", "", nullptr, "settings-camera-connection-lilin"},
             {u"CPageFlexWATCHNetwork", "FlexWATCH:FW-1170", "", nullptr, "settings-camera-connection-flexwatch"},
             {u"CPageSanyoConnect", "Sanyo:VCC-HD2300", "", "Sanyo", "settings-camera-connection-sanyo"},
             {u"CPageDynaColorConnection", "DynaColor:DC-Z1160", "", nullptr, "settings-camera-connection-dynacolor"},
         }) {
        const pelion::settings::ConnectionPolicy* policy = pelion::settings::FindConnectionPolicy(shot.page);
        std::unique_ptr<wq::CEleChannel> channel = VendorShotChannelB(shot.vmodel, shot.extras, shot.controlType);
        if (policy == nullptr || channel == nullptr) {
            std::fprintf(stderr, "no page or channel for %s\n", shot.name);
            return 1;
        }
        CPageVendorConnection page(*policy, &controller);
        ShootVendorPageB(page, *channel, shot.name);
    }

    struct ImageShot {
        const char16_t* page;
        const char* vmodel;
        const char* controlType;
        ShotPairs profile;
        ShotPairs values;
        const char* name;
    };
    for (const ImageShot& shot : std::vector<ImageShot>{
             {u"CPageHikVisionImage", "HikVision:DS-2CD852F", nullptr,
              {{u"brightness", u"0~100"}, {u"contrast", u"0~100"}, {u"hue", u"0~255"}, {u"saturation", u"0~100"}},
              {{u"brightness", u"50"}, {u"contrast", u"60"}, {u"hue", u"128"}, {u"saturation", u"45"}},
              "settings-camera-image-hikvision"},
             {u"CPagePanasonicImage", "Panasonic:WV-SC385", nullptr,
              {{u"brightness", u"0~255"}, {u"backlight", u"On,Off"}, {u"whitebalance", u"ATW,AWC,Hold"},
               {u"ac_pwr_freq", u"50Hz,60Hz"}, {u"auto_focus_range", u"Near,Far"}, {u"mounting_type", u"Desk,Ceiling"}},
              {{u"brightness", u"128"}, {u"backlight", u"Off"}, {u"whitebalance", u"ATW"}, {u"ac_pwr_freq", u"50Hz"},
               {u"auto_focus_range", u"Far"}, {u"mounting_type", u"Ceiling"}},
              "settings-camera-image-panasonic"},
             {u"CPagePelco2Image", "Pelco:IP110", nullptr,
              {{u"brightness", u"0~100"}, {u"saturation", u"0~100"}, {u"hue", u"0~100"}, {u"contrast", u"0~100"}},
              {{u"brightness", u"50"}, {u"brightness_mode", u"0"}, {u"saturation", u"40"}, {u"saturation_mode", u"1"},
               {u"hue", u"50"}, {u"hue_mode", u"0"}, {u"contrast", u"55"}, {u"contrast_mode", u"0"}},
              "settings-camera-image-pelco2"},
             {u"CPageTessarImage", "Tessar:TS-301", nullptr,
              {{u"contrast", u"0~100"}, {u"saturation", u"0~100"}, {u"brightness", u"0~100"}, {u"sharpness", u"0~10"},
               {u"hue", u"0~100"}, {u"flip", u"Y"}, {u"mirror", u"Y"}},
              {{u"contrast", u"50"}, {u"saturation", u"50"}, {u"brightness", u"60"}, {u"sharpness", u"5"},
               {u"hue", u"50"}, {u"flip", u"0"}, {u"mirror", u"1"}},
              "settings-camera-image-tessar"},
             {u"CPageHaldenImage", "Halden:HD-2100", "Halden",
              {{u"HueAngle", u"-100~100"}, {u"Brightness", u"-100~100"}, {u"Saturation", u"-100~100"},
               {u"Contrast", u"-100~100"}, {u"WhiteBalance", u"Auto,Indoor,Outdoor"}, {u"Exposure", u"Auto,Manual"},
               {u"MaxExposureTime", u"1/30,1/60"}, {u"MaxGain", u"Low,High"}, {u"Mirror.Vert", u"Y"},
               {u"Mirror.Hori", u"Y"}},
              {{u"HueAngle", u"0"}, {u"Brightness", u"20"}, {u"Saturation", u"-10"}, {u"Contrast", u"5"},
               {u"WhiteBalance", u"Auto"}, {u"Exposure", u"Auto"}, {u"MaxExposureTime", u"1/30"}, {u"MaxGain", u"Low"},
               {u"Mirror.Vert", u"N"}, {u"Mirror.Hori", u"Y"}},
              "settings-camera-image-halden"},
             {u"CPageHalden2Image", "Halden:HD-3100", "Halden2",
              {{u"contrast", u"-100~100"}, {u"brightness", u"-100~100"}, {u"hue", u"-100~100"}, {u"saturation", u"-100~100"}},
              {{u"contrast", u"10"}, {u"brightness", u"0"}, {u"hue", u"-20"}, {u"saturation", u"30"}},
              "settings-camera-image-halden2"},
             {u"CPageiCanTekImage", "iCanTek:iCAN-1300", nullptr,
              {{u"contrast", u"0~100"}, {u"brightness", u"0~100"}, {u"sharpness", u"0~10"}, {u"whitebalance", u"Auto,Indoor"},
               {u"blc", u"On,Off"}, {u"dss", u"On,Off"}, {u"dc_level", u"0~5"}, {u"rotation", u"0,180"}},
              {{u"contrast", u"50"}, {u"brightness", u"60"}, {u"sharpness", u"5"}, {u"whitebalance", u"Auto"},
               {u"blc", u"Off"}, {u"dss", u"On"}, {u"dc_level", u"3"}, {u"rotation", u"0"}},
              "settings-camera-image-icantek"},
             {u"CPageLilinImage", "Lilin:IPR-465", nullptr,
              {{u"bright", u"0~10"}, {u"contrast", u"0~10"}, {u"hue", u"0~10"}, {u"saturation", u"0~10"}, {u"sharpness", u"0~10"}},
              {{u"bright", u"5"}, {u"contrast", u"6"}, {u"hue", u"5"}, {u"saturation", u"4"}, {u"sharpness", u"3"}},
              "settings-camera-image-lilin"},
             {u"CPageFlexWATCHImage", "FlexWATCH:FW-1170", nullptr,
              {{u"light_frequency", u"50,60"}, {u"color_mode", u"Color,Mono"}, {u"hue", u"-100~100"},
               {u"brightness", u"-100~100"}, {u"saturation", u"-100~100"}, {u"contrast", u"-100~100"}},
              {{u"light_frequency", u"60"}, {u"color_mode", u"Color"}, {u"hue", u"0"}, {u"brightness", u"20"},
               {u"saturation", u"-10"}, {u"contrast", u"5"}},
              "settings-camera-image-flexwatch"},
             {u"CPageSanyoImage", "Sanyo:VCC-HD2300", "Sanyo",
              {{u"day_night", u"AUTO,COLOR,B/W"}, {u"level", u"HIGH,MIDDLE,LOW,ADJ"}, {u"color_to_bw", u"1~5"},
               {u"bw_to_color", u"1~5"}, {u"infrared", u"ON,OFF"}, {u"ext_alarm", u"ON,OFF"}, {u"gamma", u"0.45,1.0"},
               {u"mirror", u"ON,OFF"}},
              {{u"day_night_sw", u"AUTO"}, {u"dn_level", u"ADJ"}, {u"dn_bw_color_bw", u"2"}, {u"dn_bw_bw_color", u"4"},
               {u"dn_bw_focus", u"ON"}, {u"dn_ext_alarm", u"OFF"}, {u"gamma", u"0.45"}, {u"mirror", u"OFF"}},
              "settings-camera-image-sanyo"},
             {u"CPageDynaColorImage", "DynaColor:DC-Z1160", nullptr,
              {{u"brightness", u"0~255"}, {u"contrast", u"0~255"}, {u"saturation", u"0~255"}, {u"sharpness", u"0~15"},
               {u"white_balance", u"auto,manual"}, {u"manual", u"1~10"}, {u"rotate", u"0,180"}},
              {{u"brightness", u"128"}, {u"contrast", u"128"}, {u"saturation", u"100"}, {u"sharpness", u"8"},
               {u"white_balance", u"manual"}, {u"manual", u"5"}, {u"rotate", u"0"}},
              "settings-camera-image-dynacolor"},
             {u"CPageToshibaImage", "Toshiba:IK-WB16A", nullptr, {},
              {{u"brightness", u"-10"}, {u"sharpness", u"MIDDLE"}}, "settings-camera-image-toshiba"},
         }) {
        const pelion::settings::ImagePolicy* policy = pelion::settings::FindImagePolicy(shot.page);
        std::unique_ptr<wq::CEleChannel> channel = VendorShotChannelB(shot.vmodel, "", shot.controlType);
        if (policy == nullptr || channel == nullptr) {
            std::fprintf(stderr, "no page or channel for %s\n", shot.name);
            return 1;
        }
        if (!shot.profile.empty())
            channel->profile = ShotProfileB(shot.profile);
        for (const auto& [key, value] : shot.values) {
            if (auto* sanyo = dynamic_cast<wq::CEleChannelSanyo*>(channel.get()))
                sanyo->SetValue(u"image", key, value);
            else
                static_cast<wq::CEleChannelVendor&>(*channel).SettingsMap(u"image")->SetAt(key, value);
        }
        CPageVendorImage page(*policy, &controller);
        ShootVendorPageB(page, *channel, shot.name);
    }
    {
        // Mobotix: a camera of two lenses, each with its own settings.
        std::unique_ptr<wq::CEleChannel> channel = VendorShotChannelB("Mobotix:MX-D24M", "", nullptr);
        auto* mobotix = dynamic_cast<wq::CEleChannelMobotix*>(channel.get());
        if (mobotix == nullptr) {
            std::fprintf(stderr, "no Mobotix channel\n");
            return 1;
        }
        auto profile = ShotProfileB({{u"contrast", u"Off,Auto"}, {u"brightness", u"0~10"}, {u"whitebalance", u"Auto,Indoor"},
                                     {u"blue", u"0~10"}, {u"red", u"0~10"}, {u"saturation", u"0~10"},
                                     {u"sharpness", u"0~10"}, {u"rotate", u"0,180"}, {u"mirror", u"Off,On"}});
        auto other = std::make_shared<wq::CCameraProfileTag>(u"wq:other");
        other->SetReady(true);
        other->attributes.SetAt(u"lens", u"2");
        profile->children.push_back(other);
        channel->profile = profile;
        for (CMapStringToString* lens : {&mobotix->image.sensor0, &mobotix->image.sensor1})
            for (const auto& [key, value] : {std::pair{u"contrast", u"Auto"}, {u"brightness", u"5"}, {u"whitebalance", u"Auto"},
                                             {u"blue", u"4"}, {u"red", u"6"}, {u"saturation", u"5"}, {u"sharpness", u"3"},
                                             {u"rotate", u"0"}, {u"mirror", u"Off"}})
                lens->SetAt(key, value);
        CPageMobotixImage page(&controller);
        ShootVendorPageB(page, *channel, "settings-camera-image-mobotix");
    }
    {
        // The second-generation Halden camera's PTZ unit.
        std::unique_ptr<wq::CEleChannel> channel = VendorShotChannelB("Halden:HD-3100", "support_ptz='Y'", "Halden2");
        if (channel == nullptr) {
            std::fprintf(stderr, "no Halden2 channel\n");
            return 1;
        }
        auto profile = std::make_shared<wq::CCameraProfileTag>(u"model");
        profile->SetReady(true);
        auto other = std::make_shared<wq::CCameraProfileTag>(u"wq:other");
        other->SetReady(true);
        for (const auto& [key, value] : {std::pair{u"PTZ", u"Y"}, {u"protocol", u"PELCO-D,PELCO-P"}, {u"cam_id", u"1~255"},
                                         {u"serial_mode", u"RS485,RS422"}, {u"databits", u"7,8"},
                                         {u"baud_rate", u"2400,9600"}, {u"stopbits", u"1,2"}, {u"parity", u"None,Odd,Even"}})
            other->attributes.SetAt(key, value);
        profile->children.push_back(other);
        channel->profile = profile;
        CMapStringToString* ptz = static_cast<wq::CEleChannelVendor&>(*channel).SettingsMap(u"ptz");
        for (const auto& [key, value] : {std::pair{u"protocol", u"PELCO-D"}, {u"cam_id", u"1"}, {u"serial_mode", u"RS485"},
                                         {u"databits", u"8"}, {u"baud_rate", u"9600"}, {u"stopbits", u"1"},
                                         {u"parity", u"None"}})
            ptz->SetAt(key, value);
        CPageHalden2Ptz page(&controller);
        ShootVendorPageB(page, *channel, "settings-camera-ptz-halden2");
    }
    {
        // The level motion pages: Panasonic's levels from its model's ranges; the Toshiba and
        // iCanTek pages, which no camera's tabs show, as pages of their own.
        std::unique_ptr<wq::CEleChannel> panasonic = VendorShotChannelB("Panasonic:WV-SW316", "", nullptr);
        std::unique_ptr<wq::CEleChannel> icantek = VendorShotChannelB("iCanTek:iCAN-1300", "", nullptr);
        std::unique_ptr<wq::CEleChannel> toshiba = VendorShotChannelB("Toshiba:IK-WB30A", "", nullptr);
        if (panasonic == nullptr || icantek == nullptr || toshiba == nullptr) {
            std::fprintf(stderr, "no level motion channel\n");
            return 1;
        }
        panasonic->profile = ShotProfileB({{u"sensitivity", u"1~10"}, {u"threshold", u"1~5"}}, u"wq:motion");
        for (const auto& [key, value] : {std::pair{u"enabled", u"Y"}, {u"sensitivity", u"5"}, {u"threshold", u"3"}})
            static_cast<wq::CEleChannelVendor&>(*panasonic).SettingsMap(u"motion")->SetAt(key, value);
        static_cast<wq::CEleChannelVendor&>(*icantek).SettingsMap(u"motion")->SetAt(u"enabled", u"Y");
        CPagePanasonicMotion panasonicPage(&controller);
        ShootVendorPageB(panasonicPage, *panasonic, "settings-camera-motion-panasonic");
        CPageiCanTekMotion icantekPage(&controller);
        ShootVendorPageB(icantekPage, *icantek, "settings-camera-motion-icantek");
        CPageToshibaMotion toshibaPage(&controller);
        ShootVendorPageB(toshibaPage, *toshiba, "settings-camera-motion-toshiba");
    }
    return 0;
}

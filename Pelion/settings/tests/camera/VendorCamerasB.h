#pragma once

// The second group of vendors whose connection and image pages are policy rows: one camera of
// each on the simulated recorder beside the first group's (VendorCameraFixture.h), with model
// profiles that name their picture settings, and a video server of each vendor whose connection
// page offers Support PTZ.

#include "Pelion/settings/tests/camera/VendorCameraFixture.h"
#include "TarselKernel/channels/CCameraProfileTag.h"

#include <initializer_list>
#include <string>

namespace pelion::settings::test {

struct VendorCameraB {
    const char* id;
    const char* model;
    const char16_t* connection; //< null: the shared connection page
    const char16_t* image;
};

inline const VendorCameraB kVendorCamerasB[] = {
    {"21:0", "HikVision:DS-2CD852F", u"CPageHikVisionConnection", u"CPageHikVisionImage"},
    {"22:0", "Pelco:IP110", u"CPagePelco2Network", u"CPagePelco2Image"},
    {"23:0", "Tessar:TS-301", u"CPageTessarConnection", u"CPageTessarImage"},
    {"24:0", "Halden:HD-2100", u"CPageHaldenConnection", u"CPageHaldenImage"},
    {"25:0", "Toshiba:IK-WB16A", nullptr, u"CPageToshibaImage"},
    {"26:0", "Panasonic:WV-SC385", nullptr, u"CPagePanasonicImage"},
};
inline constexpr const char* kHikVisionVideoServer = "27:0";

class VendorCamerasBFixture : public VendorCameraFixture {
protected:
    void InstallModels(wq::sim::RecorderSim& sim) override
    {
        // Before the camera is made: its generation decides its class.
        cameras.SetModelControlType("Halden:HD-2100", "Halden");
        for (const VendorCameraB& camera : kVendorCamerasB)
            ASSERT_TRUE(cameras.AddChannel(camera.id, camera.model, LegalCameraName(camera.model))) << camera.model;
        // The second-generation Pelco camera's picture values are set by hand.
        ASSERT_TRUE(cameras.Edit("22:0", [](wq::CEleChannel& channel) {
            for (const char16_t* mode : {u"brightness_mode", u"saturation_mode", u"hue_mode", u"contrast_mode"})
                static_cast<wq::CEleChannelVendor&>(channel).SettingsMap(u"image")->SetAt(mode, u"0");
        }));
        ASSERT_TRUE(cameras.AddChannel(kHikVisionVideoServer, "HikVision:DS-6101HF", "Gate"));
        cameras.SetModelProfile("HikVision:DS-6101HF", "<wq:other video_server='Y'/>");
        cameras.SetModelProfile("HikVision:DS-2CD852F",
                                "<wq:image brightness='0~100' contrast='0~100' hue='0~255' saturation='0~100'/>");
        cameras.SetModelProfile("Pelco:IP110",
                                "<wq:image brightness='0~100' saturation='0~100' hue='0~100' contrast='0~100'/>");
        cameras.SetModelProfile("Tessar:TS-301", "<wq:image brightness='0~100' saturation='0~100' contrast='0~100' "
                                                 "sharpness='0~10' hue='0~100' flip='Y' mirror='Y'/>");
        cameras.SetModelProfile("Halden:HD-2100", "<wq:image HueAngle='-100~100' Brightness='-100~100' "
                                                  "Saturation='-100~100' Contrast='-100~100' "
                                                  "WhiteBalance='Auto,Indoor,Outdoor' Exposure='Auto,Manual' "
                                                  "MaxExposureTime='1/30,1/60' MaxGain='Low,High' Mirror.Vert='Y' "
                                                  "Mirror.Hori='Y'/>");
        cameras.SetModelProfile("Panasonic:WV-SC385", "<wq:image brightness='0~255' backlight='On,Off' "
                                                      "whitebalance='ATW,AWC' ac_pwr_freq='50Hz,60Hz' "
                                                      "auto_focus_range='Near,Far' mounting_type='Desk,Ceiling'/>");
        VendorCameraFixture::InstallModels(sim);
    }

    static CMapStringToString& Map(wq::CEleChannel& channel, const char16_t* name)
    {
        return *static_cast<wq::CEleChannelVendor&>(channel).SettingsMap(name);
    }
    static CString Value(wq::CEleChannel& channel, const char16_t* map, const char16_t* key)
    {
        CString value;
        Map(channel, map).Lookup(key, value);
        return value;
    }
};

/** A ready model profile whose "wq:image" holds the attributes. */
inline std::shared_ptr<wq::CCameraProfileTag> ImageProfileB(
    std::initializer_list<std::pair<const char16_t*, const char16_t*>> attributes, bool ready = true)
{
    auto model = std::make_shared<wq::CCameraProfileTag>(u"model");
    model->SetReady(ready);
    auto image = std::make_shared<wq::CCameraProfileTag>(u"wq:image");
    image->SetReady(ready);
    for (const auto& [name, value] : attributes)
        image->attributes.SetAt(name, value);
    model->children.push_back(image);
    return model;
}

} // namespace pelion::settings::test

/*
 * Fills the simulated recorder with a further set of vendor cameras and gives tests short access
 * to their settings. The override of InstallModels walks the camera table, adds each row as a
 * channel, attaches a model profile written as XML text to most of them, and then hands over to
 * the base fixture. A profile can also be built in memory as a small tag tree, with no recorder
 * involved. The two map helpers work on a channel's own settings, so a test can change a value
 * before a page loads it or read it back after a save.
 */
#pragma once

// The second group of vendors whose connection and image pages are policy rows: one camera of
// each on the simulated recorder beside the first group's (VendorCameraFixture.h), with model
// profiles that name their picture settings, and a video server of each vendor whose connection
// page offers Support PTZ.

#include "Pelion/settings/tests/camera/VendorCameraFixture.h"
#include "TarselKernel/channels/CCameraProfileTag.h"
#include "TarselKernel/channels/CEleChannelSanyo.h"

#include <initializer_list>
#include <string>

namespace pelion::settings::test {

/** A ready model profile whose "wq:image" holds the attributes. */
inline std::shared_ptr<wq::CCameraProfileTag> ImageProfileB(
    std::initializer_list<std::pair<const char16_t*, const char16_t*>> attributes, bool ready = true)
{
    // The tree has two levels: a root tag "model" with one child "wq:image". Both get the same
    // ready flag, so passing false gives a profile in which neither the root nor the image tag is
    // ready. An argument of {{u"hue", u"0~255"}} gives a child with that one attribute; an empty
    // list still gives the child, without attributes.
    auto model = std::make_shared<wq::CCameraProfileTag>(u"model");
    model->SetReady(ready);
    auto image = std::make_shared<wq::CCameraProfileTag>(u"wq:image");
    image->SetReady(ready);
    for (const auto& [name, value] : attributes)
        image->attributes.SetAt(name, value);
    model->children.push_back(image);
    return model;
}

// One row per camera. The installer reads the id and the model; the two page names say which page
// classes belong to that camera.
struct VendorCameraB {
    const char* id;
    // Also the key under which the control type and the profile are set, so the spelling has to
    // match those calls exactly.
    const char* model;
    const char16_t* connection; //< null: the shared connection page
    const char16_t* image;
};

// Ids must stay unique on the recorder. 27:0 is left out here because the video server below takes
// it, and 34:0 and 35:0 belong to the Mobotix cameras, so a new row needs an id beyond those.
inline const VendorCameraB kVendorCamerasB[] = {
    {"21:0", "HikVision:DS-2CD852F", u"CPageHikVisionConnection", u"CPageHikVisionImage"},
    {"22:0", "Pelco:IP110", u"CPagePelco2Network", u"CPagePelco2Image"},
    {"23:0", "Tessar:TS-301", u"CPageTessarConnection", u"CPageTessarImage"},
    {"24:0", "Halden:HD-2100", u"CPageHaldenConnection", u"CPageHaldenImage"},
    {"25:0", "Toshiba:IK-WB16A", nullptr, u"CPageToshibaImage"},
    {"26:0", "Panasonic:WV-SC385", nullptr, u"CPagePanasonicImage"},
    {"28:0", "Halden:HD-3100", u"CPageHalden2Connection", u"CPageHalden2Image"},
    {"29:0", "Lilin:IPR-465", u"CPageLilinConnection", u"CPageLilinImage"},
    {"30:0", "FlexWATCH:FW-1170", u"CPageFlexWATCHNetwork", u"CPageFlexWATCHImage"},
    {"31:0", "Sanyo:VCC-HD2300", u"CPageSanyoConnect", u"CPageSanyoImage"},
    {"32:0", "DynaColor:DC-Z1160", u"CPageDynaColorConnection", u"CPageDynaColorImage"},
    {"33:0", "iCanTek:iCAN-1300", nullptr, u"CPageiCanTekImage"},
};
// Not a table row: it is added separately, with its own profile and a fixed name.
inline constexpr const char* kHikVisionVideoServer = "27:0";
// Mobotix cameras of two lenses and of one.
inline constexpr const char* kMobotixTwoLenses = "34:0";
inline constexpr const char* kMobotixOneLens = "35:0";

class VendorCamerasBFixture : public VendorCameraFixture {
protected:
    // The ASSERT macros return from this function on failure, so one camera that cannot be added
    // also skips all later profiles and the base fixture's part.
    void InstallModels(wq::sim::RecorderSim& sim) override
    {
        // Before the camera is made: its generation decides its class.
        cameras.SetModelControlType("Halden:HD-2100", "Halden");
        // Both Halden models share the vendor prefix, so the full model string is what gives them
        // different control types.
        cameras.SetModelControlType("Halden:HD-3100", "Halden2");
        for (const VendorCameraB& camera : kVendorCamerasB)
            ASSERT_TRUE(cameras.AddChannel(camera.id, camera.model, LegalCameraName(camera.model))) << camera.model;
        // The second-generation Pelco camera's picture values are set by hand.
        ASSERT_TRUE(cameras.Edit("22:0", [](wq::CEleChannel& channel) {
            // All four modes go into the channel's "image" map as "0". The cast is unchecked and
            // relies on 22:0 being a vendor channel.
            for (const char16_t* mode : {u"brightness_mode", u"saturation_mode", u"hue_mode", u"contrast_mode"})
                static_cast<wq::CEleChannelVendor&>(channel).SettingsMap(u"image")->SetAt(mode, u"0");
        }));
        ASSERT_TRUE(cameras.AddChannel(kHikVisionVideoServer, "HikVision:DS-6101HF", "Gate"));
        // The video_server attribute sits in a wq:other tag; this profile has no wq:image at all.
        cameras.SetModelProfile("HikVision:DS-6101HF", "<wq:other video_server='Y'/>");
        cameras.SetModelProfile("HikVision:DS-2CD852F",
                                "<wq:image brightness='0~100' contrast='0~100' hue='0~255' saturation='0~100'/>");
        cameras.SetModelProfile("Pelco:IP110",
                                "<wq:image brightness='0~100' saturation='0~100' hue='0~100' contrast='0~100'/>");
        // The compiler joins adjacent literals without a separator, so the blank at the end of a
        // piece is what keeps two attributes apart.
        cameras.SetModelProfile("Tessar:TS-301", "<wq:image brightness='0~100' saturation='0~100' contrast='0~100' "
                                                 "sharpness='0~10' hue='0~100' flip='Y' mirror='Y'/>");
        // Attribute names follow the vendor's own spelling, here HueAngle and Mirror.Vert where
        // Tessar has hue and flip, so they cannot be copied from one profile to another.
        cameras.SetModelProfile("Halden:HD-2100", "<wq:image HueAngle='-100~100' Brightness='-100~100' "
                                                  "Saturation='-100~100' Contrast='-100~100' "
                                                  "WhiteBalance='Auto,Indoor,Outdoor' Exposure='Auto,Manual' "
                                                  "MaxExposureTime='1/30,1/60' MaxGain='Low,High' Mirror.Vert='Y' "
                                                  "Mirror.Hori='Y'/>");
        cameras.SetModelProfile("Panasonic:WV-SC385", "<wq:image brightness='0~255' backlight='On,Off' "
                                                      "whitebalance='ATW,AWC' ac_pwr_freq='50Hz,60Hz' "
                                                      "auto_focus_range='Near,Far' mounting_type='Desk,Ceiling'/>");
        // Two sibling tags without a common root: the picture ranges in wq:image and the serial
        // PTZ choices in wq:other.
        cameras.SetModelProfile("Halden:HD-3100", "<wq:image contrast='-100~100' brightness='-100~100' "
                                                  "hue='-100~100' saturation='-100~100'/><wq:other PTZ='Y' "
                                                  "protocol='PELCO-D,PELCO-P' cam_id='1~255' serial_mode='RS485,RS422' "
                                                  "databits='7,8' baud_rate='2400,9600' stopbits='1,2' "
                                                  "parity='None,Odd,Even'/>");
        // The first attribute is bright, not brightness, and sharpness is present with an empty
        // value, which differs from leaving it out.
        cameras.SetModelProfile("Lilin:IPR-465", "<wq:image bright='0~10' contrast='0~10' hue='0~10' "
                                                 "saturation='0~10' sharpness=''/>");
        cameras.SetModelProfile("FlexWATCH:FW-1170", "<wq:image light_frequency='50,60' color_mode='Color,Mono' "
                                                     "hue='-100~100' brightness='-100~100' saturation='-100~100' "
                                                     "contrast='-100~100'/>");
        cameras.SetModelProfile("Sanyo:VCC-HD2300", "<wq:image day_night='AUTO,COLOR,B/W' level='HIGH,MIDDLE,LOW,ADJ' "
                                                    "color_to_bw='1~5' bw_to_color='1~5' infrared='ON,OFF' "
                                                    "ext_alarm='ON,OFF' gamma='0.45,1.0' mirror='ON,OFF'/>");
        // The word manual occurs twice: as a choice of white_balance and as an attribute with its
        // own range of 1 to 10.
        cameras.SetModelProfile("DynaColor:DC-Z1160", "<wq:image brightness='0~255' contrast='0~255' "
                                                      "saturation='0~255' sharpness='0~15' "
                                                      "white_balance='auto,manual' manual='1~10' rotate='0,180'/>");
        cameras.SetModelProfile("iCanTek:iCAN-1300", "<wq:image contrast='0~100' brightness='0~100' sharpness='0~10' "
                                                     "whitebalance='Auto,Indoor' blc='On,Off' dss='On,Off' "
                                                     "dc_level='0~5' rotation='0,180'/>");
        ASSERT_TRUE(cameras.AddChannel(kMobotixTwoLenses, "Mobotix:MX-D24M", "Hall"));
        ASSERT_TRUE(cameras.AddChannel(kMobotixOneLens, "Mobotix:MX-M12D", "Stairs"));
        // A std::string rather than a literal, because + cannot join two literals. Both Mobotix
        // profiles share it, so they differ in the lens count alone.
        const std::string mobotixImage = "<wq:image contrast='Off,Auto' brightness='0~10' whitebalance='Auto,Indoor' "
                                         "blue='0~10' red='0~10' saturation='0~10' sharpness='' rotate='0,180' "
                                         "mirror='Off,On'/>";
        cameras.SetModelProfile("Mobotix:MX-D24M", "<wq:other lens='2'/>" + mobotixImage);
        cameras.SetModelProfile("Mobotix:MX-M12D", "<wq:other lens='1'/>" + mobotixImage);
        // The PTZ unit the second-generation Halden camera drives.
        ASSERT_TRUE(cameras.Edit("28:0", [](wq::CEleChannel& channel) {
            // The first element names std::pair so that the element type can be deduced; the bare
            // braces after it then convert to that type.
            for (const auto& [key, value] : {std::pair{u"protocol", u"PELCO-D"}, {u"cam_id", u"0"}, {u"serial_mode", u"RS485"},
                                             {u"databits", u"8"}, {u"baud_rate", u"9600"}, {u"stopbits", u"1"},
                                             {u"parity", u"None"}})
                static_cast<wq::CEleChannelVendor&>(channel).SettingsMap(u"ptz")->SetAt(key, value);
        }));
        VendorCameraFixture::InstallModels(sim);
    }

    static CMapStringToString& Map(wq::CEleChannel& channel, const char16_t* name)
    {
        // Returns the channel's own map, so a SetAt on the result changes the channel. The cast
        // has no run-time check: the channel must be a CEleChannelVendor.
        return *static_cast<wq::CEleChannelVendor&>(channel).SettingsMap(name);
    }
    static CString Value(wq::CEleChannel& channel, const char16_t* map, const char16_t* key)
    {
        CString value;
        // Lookup leaves the value untouched when the key is absent, so a missing key and a stored
        // empty text both come back as "". Unlike operator[], it adds no entry to the map.
        Map(channel, map).Lookup(key, value);
        return value;
    }
};

} // namespace pelion::settings::test

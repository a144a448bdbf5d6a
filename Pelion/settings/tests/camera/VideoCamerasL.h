#pragma once

// The simulated recorder's Lilin and FlexWATCH cameras of the video pages, with their models'
// profiles and the video sections they start with: a Lilin camera streaming JPEG at H.264 frame
// rate 10 and bit rate 512 (14:0); a 50 Hz FlexWATCH camera streaming M-JPEG and H.264, its items
// carrying a 60 Hz and a 50 Hz size (15:0); the single-size FlexWATCH model at 60 Hz (16:0); and a
// FlexWATCH camera that reports no light frequency (17:0); a two-lens Mobotix camera showing a
// listed size (18:0) and a one-lens Mobotix without a lens choice (19:0); Toshiba cameras of the
// simulator's settings model streaming 640x480 at 15.0 (23:0), one stored at the largest size with a
// rate that size does not allow (24:0) and one that holds another codec than M-JPEG (25:0). The
// tests and the pictures of the pages share them.

#include "TarselKernel/channels/CEleChannelFlexWATCH.h"
#include "TarselKernel/channels/CEleChannelToshiba.h"
#include "testing/recorder-sim/cameras/SimCameraModel.h"
#include "testing/recorder-sim/cameras/SimToshibaPanasonic.h"
#include "testing/recorder-sim/cameras/SimVideoTexts.h"
#include "testing/recorder-sim/cameras/SimVideoSettings.h"

namespace pelion::settings::test {

using wq::sim::kLilinVideoProfile;
using wq::sim::kLilinVideoSection;

using wq::sim::kFlexVideoProfile;
using wq::sim::kFlexVideoSection;

inline constexpr const char* kFlexSingleSizeProfile =
    "<wq:video video_codecs='jpeg,h264' video_mode='Normal'>"
    "<wq:mjpeg_setting resolution_NTSC='640x480,320x240' fps_NTSC='30,15' quality='High,Low'/>"
    "<wq:h264_setting resolution_NTSC='640x480,320x240' fps_NTSC='1~4' mode='vbr,cbr' quality='1,2' bitrate='512'"
    " GOP='1~30'/></wq:video>";

inline constexpr const char* kFlexSingleSizeSection =
    "<wq:video video_codecs='jpeg' record_codec='jpeg' video_mode='Normal'>"
    "<wq:mjpeg_setting width='640' height='480' fps='15' quality='High'/>"
    "<wq:h264_setting width='320' height='240' fps='2' mode='cbr' bitrate='512' quality='1' gop_length='10'/>"
    "</wq:video>";

using wq::sim::kMobotixVideoProfile;

inline constexpr const char* kMobotixSingleLensProfile =
    "<wq:other lens='1'/><wq:video video_codecs='jpeg' camera_selection='' display_mode='Normal,Panorama'"
    " fps='1,5' quality='60,80' image_quality='Low,High' resolution='640x480,320x240'/>";

using wq::sim::kMobotixVideoSection;
using wq::sim::kICanTekVideoProfile;
using wq::sim::kICanTekVideoSection;
using wq::sim::kDynaColorVideoProfile;
using wq::sim::kDynaColorVideoSection;
using wq::sim::kSanyoVideoProfile;
using wq::sim::kSanyoVideoSection;

/** The Toshiba cameras (23:0 to 25:0); false when one cannot be made. */
inline bool AddToshibaVideoCameras(wq::sim::SimCameraModel& cameras)
{
    const auto stream = [&](const char* id, const char16_t* codec, const char16_t* width, const char16_t* height,
                            const char16_t* fps) {
        return cameras.Edit(id, [=](wq::CEleChannel& channel) {
            auto& toshiba = dynamic_cast<wq::CEleChannelToshiba&>(channel);
            toshiba.videoSetting.video_codecs = codec;
            toshiba.videoSetting.record_codec = codec;
            toshiba.videoSetting.mjpeg.width = width;
            toshiba.videoSetting.mjpeg.height = height;
            toshiba.videoSetting.mjpeg.fps = fps;
        });
    };
    return cameras.AddChannel("23:0", wq::sim::kToshibaSettingsModel, "Door") &&
           cameras.AddChannel("24:0", wq::sim::kToshibaSettingsModel, "Hall") &&
           stream("24:0", u"jpeg", u"1280", u"960", u"30.0") &&
           cameras.AddChannel("25:0", wq::sim::kToshibaSettingsModel, "Ramp") &&
           stream("25:0", u"mpeg4", u"320", u"240", u"7.5");
}

/** Adds the cameras and their models' profiles; false when one cannot be made. */
inline bool AddVideoCamerasL(wq::sim::SimCameraModel& cameras)
{
    cameras.SetModelProfile("Lilin:LR7022", kLilinVideoProfile);
    cameras.SetModelProfile("FlexWATCH:FW-3440", kFlexVideoProfile);
    cameras.SetModelProfile("FlexWATCH:FW-1170-VO", kFlexSingleSizeProfile);
    cameras.SetModelProfile("Mobotix:M12", kMobotixVideoProfile);
    cameras.SetModelProfile("Mobotix:M10", kMobotixSingleLensProfile);
    cameras.SetModelProfile("iCanTek:IC-100", kICanTekVideoProfile);
    cameras.SetModelProfile("DynaColor:DC-100", kDynaColorVideoProfile);
    cameras.SetModelProfile("Sanyo:VCC-HD5400", kSanyoVideoProfile);
    const auto lightFrequency = [&](const char* id, const char16_t* hertz) {
        return cameras.Edit(id, [hertz](wq::CEleChannel& channel) {
            if (auto* flex = dynamic_cast<wq::CEleChannelFlexWATCH*>(&channel))
                flex->image.SetAt(u"light_frequency", hertz);
        });
    };
    return cameras.AddChannel("14:0", "Lilin:LR7022", "Dock") && cameras.SetSections("14:0", kLilinVideoSection) &&
           cameras.AddChannel("15:0", "FlexWATCH:FW-3440", "Quay") && cameras.SetSections("15:0", kFlexVideoSection) &&
           lightFrequency("15:0", u"50") && cameras.AddChannel("16:0", "FlexWATCH:FW-1170-VO", "Lock") &&
           cameras.SetSections("16:0", kFlexSingleSizeSection) && lightFrequency("16:0", u"60") &&
           cameras.AddChannel("17:0", "FlexWATCH:FW-3440", "Weir") && cameras.SetSections("17:0", kFlexVideoSection) &&
           cameras.AddChannel("18:0", "Mobotix:M12", "Mast") && cameras.SetSections("18:0", kMobotixVideoSection) &&
           cameras.AddChannel("19:0", "Mobotix:M10", "Pump") && cameras.SetSections("19:0", kMobotixVideoSection) &&
           cameras.AddChannel("20:0", "iCanTek:IC-100", "Silo") && cameras.SetSections("20:0", kICanTekVideoSection) &&
           cameras.AddChannel("21:0", "DynaColor:DC-100", "Yard") && cameras.SetSections("21:0", kDynaColorVideoSection) &&
           cameras.AddChannel("22:0", "Sanyo:VCC-HD5400", "Lane") && cameras.SetSections("22:0", kSanyoVideoSection) &&
           AddToshibaVideoCameras(cameras);
}

} // namespace pelion::settings::test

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
#include "testing/recorder-sim/cameras/SimVideoSettings.h"

namespace pelion::settings::test {

using wq::sim::kLilinVideoProfile;
using wq::sim::kLilinVideoSection;

inline constexpr const char* kFlexVideoProfile =
    "<wq:video video_codecs='jpeg,h264,jpeg-h264' video_mode='Normal,Corridor'>"
    "<wq:mjpeg_setting resolution_NTSC='720x480/720x576,352x240/352x288' resolution_PAL='720x480/720x576,352x240/352x288'"
    " fps_NTSC='30,15,5' fps_PAL='25,12.5,5' quality='High,Medium,Low'/>"
    "<wq:h264_setting resolution_NTSC='720x480/720x576,352x240/352x288' resolution_PAL='720x480/720x576,352x240/352x288'"
    " fps_NTSC='1~30' fps_PAL='1~25' mode='vbr,cbr' quality='1,2,3' bitrate='512,1024,2048' GOP='1~60'/></wq:video>";

inline constexpr const char* kFlexVideoSection =
    "<wq:video video_codecs='jpeg-h264' record_codec='jpeg' video_mode='Normal'>"
    "<wq:mjpeg_setting width='720' height='576' fps='25' quality='Medium'/>"
    "<wq:h264_setting width='352' height='288' fps='5' mode='vbr' bitrate='1024' quality='2' gop_length='30'/>"
    "</wq:video>";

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

inline constexpr const char* kMobotixVideoProfile =
    "<wq:other lens='2'/><wq:video video_codecs='jpeg' camera_selection='Left,Right,Both'"
    " display_mode='Normal,Panorama,Surround' fps='1,5,10,25' quality='60,80,90' image_quality='Low,High'"
    " resolution='1280x960,640x480,320x240'/>";

inline constexpr const char* kMobotixSingleLensProfile =
    "<wq:other lens='1'/><wq:video video_codecs='jpeg' camera_selection='' display_mode='Normal,Panorama'"
    " fps='1,5' quality='60,80' image_quality='Low,High' resolution='640x480,320x240'/>";

inline constexpr const char* kMobotixVideoSection =
    "<wq:video video_codecs='jpeg' record_codec='jpeg' camera_selection='Left' display_mode_left='Normal'"
    " display_mode_right='Normal' enabled_custom_size='N' width='640' height='480' custom_size_width='800'"
    " custom_size_height='600' fps='10' quality='80' image_quality='High'/>";

inline constexpr const char* kICanTekVideoProfile =
    "<wq:video video_codecs='jpeg'><wq:mjpeg_setting resolution='1280x1024,640x480'"
    " resolution_maxbitrate='2000,4000/1000,2000' bitrate='1000,2000,4000' fps_depend='1~5,1~10,1~15,5~15,5~30,30'/>"
    "</wq:video>";

inline constexpr const char* kICanTekVideoSection =
    "<wq:video video_codecs='jpeg' record_codec='jpeg'>"
    "<wq:mjpeg_setting fps='5' bitrate='2000' width='1280' height='1024'/></wq:video>";

inline constexpr const char* kDynaColorVideoProfile =
    "<wq:video video_codecs='jpeg,mpeg4,h264,jpeg-mpeg4,jpeg-h264,mpeg4-h264' video_system='NTSC,PAL'>"
    "<wq:mjpeg_setting streaming_protocol='http,rtsp' ntsc_resolution='640x480,320x240' pal_resolution='720x576'"
    " max_ntsc_fps='30,20' max_pal_fps='25' compress='high,low'/>"
    "<wq:mpeg4_setting streaming_protocol='rtsp' ntsc_resolution='640x480' pal_resolution='720x576' max_ntsc_fps='30'"
    " max_pal_fps='25' compress='high,low' gov='1~60' mode='cbr,vbr'/>"
    "<wq:h264_setting streaming_protocol='rtsp,http' ntsc_resolution='1280x720,640x480' pal_resolution='1280x720'"
    " max_ntsc_fps='30,15' max_pal_fps='25' compress='high,low' gov='1~60' mode='cbr,vbr'/></wq:video>";

inline constexpr const char* kDynaColorVideoSection =
    "<wq:video record_codec='h264' video_codecs='h264' video_format='NTSC'>"
    "<wq:h264_setting resolution='1280x720' fps='30.0' compress='high' mode='cbr' gov='30' streaming_protocol='rtsp'/>"
    "<wq:mpeg4_setting resolution='640x480' fps='30.0' compress='high' mode='cbr' gov='30' streaming_protocol='rtsp'/>"
    "<wq:mjpeg_setting resolution='640x480' fps='15.0' compress='low' streaming_protocol='http'/></wq:video>";

inline constexpr const char* kSanyoVideoProfile =
    "<wq:video aspect_ratio='16:9,4:3' video_codecs='jpeg,h264,jpeg-h264' video_format='NTSC,PAL'"
    " NTSC_interlace='1080p 30,1080i 60/1200p 30' PAL_interlace='1080p 25,1080i 50/1200p 25'>"
    "<wq:mjpeg_setting mode='QUALITY,BITRATE' quality='1,2,3' streaming_protocol='HTTP,RTSP'"
    " resolution_NTSC_169='1920x1080,1280x720' resolution_NTSC_43='2288x1712,1600x1200'"
    " fps_NTSC_169_range='30,15/30,15,5' fps_NTSC_43_range='15,5/15,5'"
    " bitrate_NTSC_169_min='1000,500/500,200,100' bitrate_NTSC_169_max='8000,4000/4000,2000,1000'"
    " bitrate_NTSC_43_min='1000,500/1000,500' bitrate_NTSC_43_max='8000,4000/8000,4000'/>"
    "<wq:h264_setting mode='QUALITY,BITRATE' quality='1,2,3' streaming_protocol='RTSP'"
    " resolution_NTSC_169='1920x1080,1280x720' resolution_NTSC_43='2288x1712,1600x1200'"
    " fps_NTSC_169_range='30,15/30,15,5' fps_NTSC_43_range='15,5'"
    " bitrate_NTSC_169_min='64,64/64,64,64' bitrate_NTSC_169_max='8192,4096/8192,4096,1024'"
    " gop_NTSC_169_min='1,1/1,1,1' gop_NTSC_169_max='60,30/60,30,15'/></wq:video>";

inline constexpr const char* kSanyoVideoSection =
    "<wq:video aspect_ratio='16:9' interlace='1080p 30' video_codecs='h264' record_codec='h264' video_format='NTSC'>"
    "<wq:mjpeg_setting width='1920' height='1080' fps='30' mode='QUALITY' quality='2' bitrate='4000'"
    " streaming_protocol='HTTP'/>"
    "<wq:h264_setting width='1280' height='720' fps='15' mode='BITRATE' quality='2' bitrate='2048' gop='30'"
    " streaming_protocol='RTSP'/></wq:video>";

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

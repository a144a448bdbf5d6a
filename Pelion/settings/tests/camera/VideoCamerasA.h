#pragma once

// The simulated recorder's video cameras of the Axis, Quiron, Zavio and Sony video pages, with the
// video sections they start with and their models' profiles: an Axis streaming JPEG and H.264
// (1:0), a Quiron QN200-A streaming JPEG (2:0), a Zavio with H.264 (3:0) and a fifth-generation
// Sony streaming JPEG with one object-detection window (4:0). The tests and the pictures of the
// pages share them.

#include "testing/recorder-sim/cameras/SimCameraModel.h"
#include "testing/recorder-sim/cameras/SimVideoSettings.h"

#include <string>

namespace pelion::settings::test {

inline constexpr const char* kAxisVideoProfile = wq::sim::kAxisVideoProfile;
inline constexpr const char* kAxisVideoSection = wq::sim::kAxisVideoSection;



inline constexpr const char* kQuironVideoSection =
    "<wq:video video_codecs='jpeg' record_codec='jpeg'><wq:mpeg4_setting width='320' height='240' bitrate='512'/>"
    "<wq:mjpeg_setting width='640' height='480' fps='30.0' compression='3'/></wq:video>";

inline constexpr const char* kZavioVideoProfile =
    "<wq:video video_codecs='jpeg,h264,jpeg-h264'>"
    "<wq:mjpeg_setting resolution='640x480,320x240' fps='30,15' fixed_quality='1,2,3' quality_mode='auto,quality'/>"
    "<wq:mpeg4_setting resolution='640x480' fps='30' fixed_quality='1,2' fixed_bitrate='512' quality_mode='auto,quality,bitrate'/>"
    "<wq:h264_setting resolution='1280x720,640x480' fps='30,15,5' fixed_quality='1,2,3' fixed_bitrate='512,1024'"
    " quality_mode='auto,quality,bitrate'/></wq:video>";

inline constexpr const char* kZavioVideoSection =
    "<wq:video video_codecs='jpeg-h264' record_codec='jpeg'>"
    "<wq:mjpeg_setting width='640' height='480' fixed_mode='quality' fixed_quality='2' fps='15'/>"
    "<wq:h264_setting width='640' height='480' fixed_mode='auto' fixed_quality='1' fixed_bitrate='512' fps='15'/>"
    "</wq:video>";

inline constexpr const char* kSonyVideoProfile =
    "<wq:video video_codecs='jpeg,mpeg4,h264,jpeg-mpeg4,jpeg-h264'>"
    "<wq:mjpeg_setting resolution='640x480,320x240' fps='30,25,15,10,5' max_fps='30,15' quality='1~10'"
    " bandwidth='0.0,2.0,4.0'/>"
    "<wq:mpeg4_setting resolution='640x480,320x240' fps='30,25,15,10,5' max_fps='30,30' max_bit_rate='512,1024'/>"
    "<wq:h264_setting resolution='1280x960,640x480' fps='30,25,15,10,5' max_fps='15,30' max_bit_rate='1024,2048'/>"
    "<wq:jpeg-mpeg4_setting format='general' jpeg_res='640x480' mpeg4_res='320x240' jpeg_max_fps='15'"
    " mpeg4_max_fps='30'/>"
    "<wq:jpeg-h264_setting format='sized'>"
    "<wq:jpeg_size res='640x480'><wq:h264_setting res='640x480' fps='30/15/5'/></wq:jpeg_size>"
    "<wq:jpeg_size res='320x240'><wq:h264_setting res='1280x960,640x480' fps='15/10/5,30/25/5'/></wq:jpeg_size>"
    "</wq:jpeg-h264_setting></wq:video><wq:other generation='5'/>";

inline constexpr const char* kSonyVideoSection =
    "<wq:video video_codecs='jpeg' record_codec='jpeg'>"
    "<wq:mpeg4_setting width='640' height='480' gov_length='30' max_bit_rate='700' fps='30' adaptive_rate_control='Y'/>"
    "<wq:mjpeg_setting width='640' height='480' bandwidth='0.0' fps='30' quality='5'/></wq:video>"
    "<wq:od_common alarm_time='1' detection_time='1' release_time='1'><wq:od_position position_id='1' mode='on'>"
    "<wq:od_window window_id='1' enable='Y' mode='on' area_top_left_x='0' area_top_left_y='0'"
    " area_bottom_right_x='100' area_bottom_right_y='100'/></wq:od_position></wq:od_common>";

inline constexpr const char* kArecontVideoProfile =
    "<wq:video sensor_size='2048x1536,1600x1200,1280x1024' fps='15,20,30' video_codecs='mjpeg,h264'>"
    "<wq:mjpeg_setting quality='1~21'/><wq:h264_setting bitrate='0,512,1024' intra_period='1~100'/></wq:video>";

/** One Arecont stream's section: on or off, its codec, its window. */
inline std::string ArecontVideoSection(const char* enabled, const char* codec)
{
    return std::string("<wq:video enabled='") + enabled + "' sensor_width='2048' sensor_height='1536' sensor_x='0'"
           " sensor_y='0' record_codec='" + codec + "' video_codecs='" + codec + "' xpos='0' ypos='0' width='2048'"
           " height='1536' flip='N'><wq:h264_setting  quality='10' resolution='F' intra_period='30' bitrate='0' fps='15'/>"
           "<wq:mjpeg_setting quality='10' fps='15' resolution='F'/></wq:video>";
}

/** Adds an Arecont camera (5:0) with its two sub-streams, the second one off, and one (6:0) whose
 *  recorder lists no sub-streams and names it with a colon, which a name typed may not hold. */
inline bool AddArecontCameraA(wq::sim::SimCameraModel& cameras)
{
    bool made = cameras.AddChannel("5:0", "Arecont:AV2100", "Pier") &&
                cameras.SetSections("5:0", ArecontVideoSection("Y", "h264")) &&
                cameras.AddChannel("5:1", "Arecont:AV2100", "Pier - Sub1") &&
                cameras.SetSections("5:1", ArecontVideoSection("Y", "mjpeg")) &&
                cameras.AddChannel("5:2", "Arecont:AV2100", "Pier - Sub2") &&
                cameras.SetSections("5:2", ArecontVideoSection("N", "mjpeg")) &&
                cameras.AddChannel("6:0", "Arecont:AV2100", "Quay 6:0") &&
                cameras.SetSections("6:0", ArecontVideoSection("Y", "mjpeg"));
    cameras.SetModelProfile("Arecont:AV2100", kArecontVideoProfile);
    return made;
}

/** Adds the four cameras and their profiles; false when one cannot be made. */
inline bool AddVideoCamerasA(wq::sim::SimCameraModel& cameras)
{
    bool made = cameras.AddChannel("1:0", "Axis:P1344", "Lobby") && cameras.SetSections("1:0", kAxisVideoSection) &&
                cameras.AddChannel("2:0", "Quiron:QN200-A", "Gate") && cameras.SetSections("2:0", kQuironVideoSection) &&
                cameras.AddChannel("3:0", "Zavio:F3100", "Yard") && cameras.SetSections("3:0", kZavioVideoSection) &&
                cameras.AddChannel("4:0", "Sony:SNC-RZ50", "Dock") && cameras.SetSections("4:0", kSonyVideoSection);
    cameras.SetModelProfile("Axis:P1344", kAxisVideoProfile);
    cameras.SetModelProfile("Zavio:F3100", kZavioVideoProfile);
    cameras.SetModelProfile("Sony:SNC-RZ50", kSonyVideoProfile);
    return made;
}

} // namespace pelion::settings::test

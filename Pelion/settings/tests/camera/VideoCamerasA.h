#pragma once

// The simulated recorder's video cameras of the Axis, Quiron, Zavio and Sony video pages, with the
// video sections they start with and their models' profiles: an Axis streaming JPEG and H.264
// (1:0), a Quiron QN200-A streaming JPEG (2:0), a Zavio with H.264 (3:0) and a fifth-generation
// Sony streaming JPEG with one object-detection window (4:0). The tests and the pictures of the
// pages share them.

#include "testing/recorder-sim/cameras/SimCameraModel.h"

namespace pelion::settings::test {

inline constexpr const char* kAxisVideoProfile =
    "<wq:video video_codecs='jpeg,h264,jpeg-h264' compression='0~100'>"
    "<wq:mjpeg_setting resolution='640x480,320x240' fps='30,15' max_frame_size='1~99999999'/>"
    "<wq:mpeg4_setting resolution='640x480' fps='30' gov_length='1~1000' gov_structure='IP' max_bit_rate='0,512'"
    " target_bit_rate='0,512' streaming_protocol='0,rtsp'/>"
    "<wq:h264_setting resolution='640x480,1280x720' fps='30,25' gov_structure='IP,IBP' streaming_protocol='0,rtsp,http'/>"
    "</wq:video>";

inline constexpr const char* kAxisVideoSection =
    "<wq:video compression='30' video_codecs='jpeg-h264' record_codec='h264'>"
    "<wq:mjpeg_setting max_frame_size='0' fps='15' resolution='640x480'/>"
    "<wq:h264_setting fps='10' resolution='640x480' gov_structure='IP' gov_length='32' max_bit_rate='0' mode='vbr'"
    " target_bit_rate='0' streaming_protocol='rtsp'/></wq:video>";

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

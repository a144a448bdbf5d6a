#pragma once

// The simulated recorder's HikVision cameras of the HikVision video pages, with their model's
// profile: one without sub-channels (1:0, one H.264 stream with a camera bandwidth chosen) and one
// (2:0) whose first sub-stream (2:1) is off and records on no schedule. The tests and the
// pictures of the pages share them. A second-generation Pelco camera (3:0) streams JPEG and
// MPEG-4, its profile listing two MPEG-4 profiles of two streams each; a second-generation Halden
// camera (4:0) streams MPEG-4 at a constant bit rate; a second-generation Samsung camera of the
// newer firmware (5:0) streams JPEG and H.264 on NTSC, and two of the older firmware, "ipolis"
// (6:0) and "neti" (7:0), JPEG and H.264.

#include "testing/recorder-sim/cameras/SimCameraModel.h"

#include <string>

namespace pelion::settings::test {

inline constexpr const char* kHikVisionVideoProfileC =
    "<wq:video video_codecs='h264'><wq:h264_setting resolution='704x576,352x288' sub_resolution='352x288,176x144'"
    " fps='25,12,6'"
    " quality='Best,Good,Low' bitrate='512,1024,2048' bitrate_type='VBR,CBR' i_interval='1~400'"
    " custom_bitrate='32~8192'/></wq:video>";
inline constexpr const char* kHikVisionVideoSectionC =
    "<wq:video enabled='Y' video_codecs='h264'><wq:h264_setting gov_structure='IP' stream_type='video'"
    " enable_custom_bitrate='N' bitrate='1024' bitrate_type='VBR' custom_bitrate='3000' fps='25' i_interval='50'"
    " quality='Good' resolution='704x576'/></wq:video>";

inline constexpr const char* kHikVisionSubSectionC =
    "<wq:video enabled='N' video_codecs='h264'><wq:h264_setting gov_structure='IP' stream_type='video'"
    " enable_custom_bitrate='N' bitrate='512' bitrate_type='CBR' custom_bitrate='100' fps='12' i_interval='25'"
    " quality='Low' resolution='352x288'/></wq:video>";

inline constexpr const char* kPelco2VideoProfileC =
    "<wq:video video_codecs='jpeg,mpeg4,jpeg-mpeg4'><wq:mjpeg_setting resolution='640x480,320x240' fps='30'/>"
    "<wq:mpeg4_setting profilename='High,Low' streamid='1,2'"
    " value_range='640x480,30,2048,15|640x480,15,1024,15|320x240,30,512,30|320x240,15,256,30'/></wq:video>";
inline constexpr const char* kPelco2VideoSectionC =
    "<wq:video video_codecs='jpeg-mpeg4' record_codec='mpeg4'>"
    "<wq:mpeg4_setting width='640' height='480' i_frame_interval='15' bitrate='2048' fps='30' qos='0' profile='High'"
    " streamid='1'/><wq:mjpeg_setting width='640' height='480' bitrate='0' fps='15.0'/></wq:video>";

inline constexpr const char* kHalden2VideoProfileC =
    "<wq:video video_codecs='jpeg,mpeg4' interlace='on,off' tv_standard='PAL,NTSC' streaming_protocol='rtsp,http'"
    " resolution='720x576,352x288' fps='25,12' quality='1,2,3' target_bitrate='256,512' target_bitrate_setting='256,512'"
    " sequence='IP,IBP'/>";
inline constexpr const char* kHalden2VideoSectionC =
    "<wq:video video_codecs='mpeg4' record_codec='mpeg4' tv_standard='PAL' interlace='on'>"
    "<wq:config_setting resolution='720x576' fps='25' quality_mode='CBR' quality='2' target_bitrate='256'"
    " peak_bitrate='400' gop='30' sequence='IP' streaming_protocol='rtsp'/></wq:video>";

inline constexpr const char* kSamsung33VideoProfileC =
    "<wq:video video_codecs='jpeg,jpeg-mpeg4,jpeg-h264,h264' video_system='NTSC,PAL' bandwidth='unlimited,2M'>"
    "<wq:mjpeg_setting resolution='640x480,320x240' quality='1,5,10' ntsc_fps='30,25,20,15' pal_fps='25,20,15'/>"
    "<wq:mpeg4_setting resolution='640x480,320x240' quality='1,5,10' ntsc_fps='30,15' pal_fps='25,12'/>"
    "<wq:h264_setting resolution='640x480,320x240' quality='1,5,10' ntsc_fps='30,25,20,15' pal_fps='25,20,15'/>"
    "</wq:video><wq:other gui_mode='ipolis33'/>";
inline constexpr const char* kSamsung33VideoSectionC =
    "<wq:video video_codecs='jpeg-h264' record_codec='h264' video_system='NTSC' bandwidth='unlimited'>"
    "<wq:h264_setting resolution='640x480' fps='30' quality='5'/><wq:mpeg4_setting resolution='640x480' fps='30'"
    " quality='5'/><wq:mjpeg_setting resolution='640x480' fps='15' quality='5'/></wq:video>";

inline constexpr const char* kSamsung2IpolisProfileC =
    "<wq:video video_codecs='jpeg,mpeg4,h264,jpeg-h264' video_system='NTSC,PAL' bandwidth='unlimited'>"
    "<wq:mjpeg_setting resolution='640x480,320x240' compression='1~20' fps='1~30,1~15'/>"
    "<wq:mpeg4_setting resolution='640x480,320x240' compression='1~20' fps='1~30,1~15' target_bitrate='100~6000,100~3000'"
    " gopsize='1~10' priority='frame,quality' bitrate_control='cbr,vbr' deinterlace='on,off'/>"
    "<wq:h264_setting resolution='640x480,320x240' compression='1~20' fps='1~30,1~15' target_bitrate='100~6000,100~3000'"
    " gopsize='1~10' encode_priority='frame,quality' bitrate_control='cbr,vbr' profile='Baseline,Main'"
    " entropy_coding='CAVLC,CABAC' motion_estimation='fast' deblock='on'/></wq:video><wq:other gui_mode='ipolis'/>";
inline constexpr const char* kSamsung2NetiProfileC =
    "<wq:video video_codecs='jpeg,h264,jpeg-h264' video_system='NTSC,PAL' bandwidth='unlimited'>"
    "<wq:mjpeg_setting resolution='640x480,320x240' quality='1,2,3' fps='30,15,10,5,1'/>"
    "<wq:mpeg4_setting resolution='640x480,320x240' compression='10~50' compression_diff='10' fps='30,15,10,5,1'"
    " target_bitrate='1' gopsize='1~10' priority='frame' bitrate_control='cbr,vbr'/>"
    "<wq:h264_setting resolution='640x480,320x240' compression='10~50' compression_diff='10' fps='30,15,10,5,1'"
    " target_bitrate='1' gopsize='1~10' encode_priority='frame' bitrate_control='cbr,vbr' profile='Main'"
    " entropy_coding='CAVLC,CABAC' motion_estimation='fast,full' deblock='on,off'/></wq:video><wq:other gui_mode='neti'/>";
inline std::string Samsung2SectionC(const char* target)
{
    return std::string("<wq:video video_codecs='jpeg-h264' record_codec='h264' video_system='NTSC' bandwidth='unlimited'>"
                       "<wq:h264_setting resolution='640x480' fps='30' compression='10' gopsize='5' priority='frame'"
                       " bitrate_control='cbr' target_bitrate='") +
           target +
           "' deblock='on' profile='Main' entropy_coding='CABAC' motion_estimation='fast'/>"
           "<wq:mpeg4_setting resolution='640x480' fps='30' compression='10' gopsize='5' priority='frame'"
           " bitrate_control='vbr' target_bitrate='1000' deinterlace='on' quality='3'/>"
           "<wq:mjpeg_setting resolution='640x480' fps='15' quality='20'/></wq:video>";
}

inline bool AddVideoCamerasC(wq::sim::SimCameraModel& cameras)
{
    cameras.SetModelProfile("Samsung:SNP-3000", kSamsung2IpolisProfileC);
    cameras.SetModelControlType("Samsung:SNP-3000", "Samsung2");
    cameras.SetModelProfile("Samsung:SNB-5000", kSamsung2NetiProfileC);
    cameras.SetModelControlType("Samsung:SNB-5000", "Samsung2");
    if (!cameras.AddChannel("6:0", "Samsung:SNP-3000", "Ramp") || !cameras.SetSections("6:0", Samsung2SectionC("5000")) ||
        !cameras.AddChannel("7:0", "Samsung:SNB-5000", "Yard") || !cameras.SetSections("7:0", Samsung2SectionC("0")))
        return false;
    cameras.SetModelProfile("Samsung:SNB-7000", kSamsung33VideoProfileC);
    cameras.SetModelControlType("Samsung:SNB-7000", "Samsung2");
    if (!cameras.AddChannel("5:0", "Samsung:SNB-7000", "Lane") || !cameras.SetSections("5:0", kSamsung33VideoSectionC))
        return false;
    cameras.SetModelProfile("Halden:H2", kHalden2VideoProfileC);
    cameras.SetModelControlType("Halden:H2", "Halden2");
    if (!cameras.AddChannel("4:0", "Halden:H2", "Quay") || !cameras.SetSections("4:0", kHalden2VideoSectionC))
        return false;
    cameras.SetModelProfile("HikVision:DS-2CD", kHikVisionVideoProfileC);
    cameras.SetModelProfile("Pelco:IP110", kPelco2VideoProfileC);
    if (!cameras.AddChannel("3:0", "Pelco:IP110", "Hall") || !cameras.SetSections("3:0", kPelco2VideoSectionC))
        return false;
    return cameras.AddChannel("1:0", "HikVision:DS-2CD", "Dock") && cameras.SetSections("1:0", kHikVisionVideoSectionC) &&
           cameras.AddChannel("2:0", "HikVision:DS-2CD", "Gate") && cameras.SetSections("2:0", kHikVisionVideoSectionC) &&
           cameras.AddChannel("2:1", "HikVision:DS-2CD", "Gate - Sub1") &&
           cameras.SetSections("2:1", kHikVisionSubSectionC);
}

} // namespace pelion::settings::test

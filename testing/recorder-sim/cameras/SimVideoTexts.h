#pragma once

// The video settings of the simulated recorder's camera families, as their cameras report them:
// each family's video section (its streams as the camera holds them) and its model's profile (the
// choices and ranges of its video settings page). The cameras of SimModelSettings start with
// them; the settings pages' tests and pictures use the same texts.

#include <string>

namespace wq::sim {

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

inline constexpr const char* kBoschVideoSection =
    "<wq:video video_codecs='jpeg' record_codec='jpeg' video_system='PAL'>"
    "<wq:mpeg4_setting width='704' height='576' target_data_rate='1000' encoding_interval='1' max_data_rate='1200'"
    " i_frame_distance='30' i_frame_quality='0' p_frame_quality='12'/>"
    "<wq:mjpeg_setting width='352' height='288' fps='15' quality='10'/></wq:video>";

inline constexpr const char* kInfinovaVideoSection =
    "<wq:video video_codecs='mpeg4' record_codec='mpeg4'>"
    "<wq:mpeg4_setting fps='30' ip_rate='15' qp_ratio='Average' resolution='D1'/></wq:video>";

inline constexpr const char* kQuiron2VideoProfile =
    "<wq:video video_codecs='jpeg,h264,jpeg-h264' rate_control='cbr,vbr'>"
    "<wq:mjpeg_setting resolution='1280x1024,640x480' quality='1,2,3,4,5' fps='30/15,30/15'/>"
    "<wq:mpeg4_setting resolution='640x480' fps='30/15' bitrate='64~8192'/>"
    "<wq:h264_setting resolution='1280x1024,640x480' fps='15/10,30/20' bitrate='128~16384'/>"
    "<wq:jpeg-h264_setting jpeg_res='1280x1024,640x480,320x240' h264_res='1280x1024,640x480'"
    " jpeg_fps='10/5,25/15/5,30/20/10' h264_fps='15/10,30/20'/></wq:video>";

inline constexpr const char* kQuiron2VideoSection =
    "<wq:video rate_control='cbr' record_codec='h264' video_codecs='jpeg-h264' mirror='VERTICAL' flip='N'>"
    "<wq:mpeg4_setting width='640' height='480' bitrate='512' fps='30'/>"
    "<wq:h264_setting width='640' height='480' bitrate='2048' fps='30'/>"
    "<wq:mjpeg_setting width='640' height='480' quality='3' fps='15'/></wq:video>";

inline constexpr const char* kHikVisionVideoProfile =
    "<wq:video video_codecs='h264'><wq:h264_setting resolution='704x576,352x288' sub_resolution='352x288,176x144'"
    " fps='25,12,6'"
    " quality='Best,Good,Low' bitrate='512,1024,2048' bitrate_type='VBR,CBR' i_interval='1~400'"
    " custom_bitrate='32~8192'/></wq:video>";

inline constexpr const char* kHikVisionVideoSection =
    "<wq:video enabled='Y' video_codecs='h264'><wq:h264_setting gov_structure='IP' stream_type='video'"
    " enable_custom_bitrate='N' bitrate='1024' bitrate_type='VBR' custom_bitrate='3000' fps='25' i_interval='50'"
    " quality='Good' resolution='704x576'/></wq:video>";

inline constexpr const char* kHikVisionSubSection =
    "<wq:video enabled='N' video_codecs='h264'><wq:h264_setting gov_structure='IP' stream_type='video'"
    " enable_custom_bitrate='N' bitrate='512' bitrate_type='CBR' custom_bitrate='100' fps='12' i_interval='25'"
    " quality='Low' resolution='352x288'/></wq:video>";

inline constexpr const char* kPelco2VideoProfile =
    "<wq:video video_codecs='jpeg,mpeg4,jpeg-mpeg4'><wq:mjpeg_setting resolution='640x480,320x240' fps='30'/>"
    "<wq:mpeg4_setting profilename='High,Low' streamid='1,2'"
    " value_range='640x480,30,2048,15|640x480,15,1024,15|320x240,30,512,30|320x240,15,256,30'/></wq:video>";

inline constexpr const char* kPelco2VideoSection =
    "<wq:video video_codecs='jpeg-mpeg4' record_codec='mpeg4'>"
    "<wq:mpeg4_setting width='640' height='480' i_frame_interval='15' bitrate='2048' fps='30' qos='0' profile='High'"
    " streamid='1'/><wq:mjpeg_setting width='640' height='480' bitrate='0' fps='15.0'/></wq:video>";

inline constexpr const char* kHalden2VideoProfile =
    "<wq:video video_codecs='jpeg,mpeg4' interlace='on,off' tv_standard='PAL,NTSC' streaming_protocol='rtsp,http'"
    " resolution='720x576,352x288' fps='25,12' quality='1,2,3' target_bitrate='256,512' target_bitrate_setting='256,512'"
    " sequence='IP,IBP'/>";

inline constexpr const char* kHalden2VideoSection =
    "<wq:video video_codecs='mpeg4' record_codec='mpeg4' tv_standard='PAL' interlace='on'>"
    "<wq:config_setting resolution='720x576' fps='25' quality_mode='CBR' quality='2' target_bitrate='256'"
    " peak_bitrate='400' gop='30' sequence='IP' streaming_protocol='rtsp'/></wq:video>";

inline constexpr const char* kSamsung33VideoProfile =
    "<wq:video video_codecs='jpeg,jpeg-mpeg4,jpeg-h264,h264' video_system='NTSC,PAL' bandwidth='unlimited,2M'>"
    "<wq:mjpeg_setting resolution='640x480,320x240' quality='1,5,10' ntsc_fps='30,25,20,15' pal_fps='25,20,15'/>"
    "<wq:mpeg4_setting resolution='640x480,320x240' quality='1,5,10' ntsc_fps='30,15' pal_fps='25,12'/>"
    "<wq:h264_setting resolution='640x480,320x240' quality='1,5,10' ntsc_fps='30,25,20,15' pal_fps='25,20,15'/>"
    "</wq:video><wq:other gui_mode='ipolis33'/>";

inline constexpr const char* kSamsung33VideoSection =
    "<wq:video video_codecs='jpeg-h264' record_codec='h264' video_system='NTSC' bandwidth='unlimited'>"
    "<wq:h264_setting resolution='640x480' fps='30' quality='5'/><wq:mpeg4_setting resolution='640x480' fps='30'"
    " quality='5'/><wq:mjpeg_setting resolution='640x480' fps='15' quality='5'/></wq:video>";

inline constexpr const char* kSamsung2IpolisProfile =
    "<wq:video video_codecs='jpeg,mpeg4,h264,jpeg-h264' video_system='NTSC,PAL' bandwidth='unlimited'>"
    "<wq:mjpeg_setting resolution='640x480,320x240' compression='1~20' fps='1~30,1~15'/>"
    "<wq:mpeg4_setting resolution='640x480,320x240' compression='1~20' fps='1~30,1~15' target_bitrate='100~6000,100~3000'"
    " gopsize='1~10' priority='frame,quality' bitrate_control='cbr,vbr' deinterlace='on,off'/>"
    "<wq:h264_setting resolution='640x480,320x240' compression='1~20' fps='1~30,1~15' target_bitrate='100~6000,100~3000'"
    " gopsize='1~10' encode_priority='frame,quality' bitrate_control='cbr,vbr' profile='Baseline,Main'"
    " entropy_coding='CAVLC,CABAC' motion_estimation='fast' deblock='on'/></wq:video><wq:other gui_mode='ipolis'/>";

inline constexpr const char* kSamsung2NetiProfile =
    "<wq:video video_codecs='jpeg,h264,jpeg-h264' video_system='NTSC,PAL' bandwidth='unlimited'>"
    "<wq:mjpeg_setting resolution='640x480,320x240' quality='1,2,3' fps='30,15,10,5,1'/>"
    "<wq:mpeg4_setting resolution='640x480,320x240' compression='10~50' compression_diff='10' fps='30,15,10,5,1'"
    " target_bitrate='1' gopsize='1~10' priority='frame' bitrate_control='cbr,vbr'/>"
    "<wq:h264_setting resolution='640x480,320x240' compression='10~50' compression_diff='10' fps='30,15,10,5,1'"
    " target_bitrate='1' gopsize='1~10' encode_priority='frame' bitrate_control='cbr,vbr' profile='Main'"
    " entropy_coding='CAVLC,CABAC' motion_estimation='fast,full' deblock='on,off'/></wq:video><wq:other gui_mode='neti'/>";

inline constexpr const char* kIQEyeVideoProfile =
    "<wq:video sensor_size='1600x1200,1280x720,640x480' fps='15,30,30' video_codecs='jpeg,h264,jpeg-h264'>"
    "<wq:mjpeg_setting quality='1,2,3,4' downsampling='1,2,4'/>"
    "<wq:h264_setting resolution='1280x720,640x480' deblocking='ON,OFF' preference='Quality,Speed'"
    " rate_control_mode='CBR,VBR' fps='1~30' bitrate='64~8000' I_interval='1~300'/></wq:video>";

inline constexpr const char* kIQEyeVideoSection =
    "<wq:video enabled='Y' video_codecs='jpeg' record_codec='jpeg' xpos='0' ypos='0' width='1600' height='1200'"
    " sensor_width='1600' sensor_height='1200'>"
    "<wq:h264_setting resolution='1280x720' fps='25' I_interval='60' rate_control_mode='VBR' bitrate='2000'"
    " preference='Quality' deblocking='ON'/>"
    "<wq:mjpeg_setting quality='3' downsampling='1' fps='10' xpos='0' ypos='0' width='1600' height='1200'/></wq:video>"
    "<wq:motion><wq:motion_group id='1' xpos='100' ypos='100' width='400' height='300' sensitivity='50'"
    " object_size='10' mode='ENABLED'/></wq:motion>";


// Two resolutions by two frame rates by three qualities.
inline constexpr const char* kSamsungVideoProfile =
    "<wq:video video_codecs='jpeg,mpeg4,jpeg-mpeg4' video_system='NTSC,PAL' bandwidth='Unlimited,2M,1M'>"
    "<wq:mjpeg_setting quality='1,2,3,4,5' resolution='640x480,320x240' fps='30,15,5'/>"
    "<wq:mpeg4_setting quality='1,2,3' resolution='640x480,320x240' deinterlace='on,off' priority='frame,quality'"
    " fps='30,15' compression='1~10' compression_diff='3' gopsize='1~5'"
    " quality_matrix='4M,3M,2M,2M,1.5M,1M,2M,1.5M,1M,1M,768K,512K'/></wq:video>";

inline constexpr const char* kSamsungVideoSection =
    "<wq:video video_codecs='jpeg-mpeg4' record_codec='jpeg' video_system='NTSC' bandwidth='Unlimited'>"
    "<wq:mpeg4_setting resolution='640x480' fps='15' quality='3' compression='4' gopsize='2' deinterlace='on'"
    " priority='frame' bitrate_control='' target_bitrate=''/>"
    "<wq:mjpeg_setting resolution='640x480' fps='15' quality='3'/></wq:video>";

inline constexpr const char* kTessarVideoProfile =
    "<wq:video video_codecs='jpeg,mpeg4,h264,jpeg-mpeg4,jpeg-h264,mpeg4-h264' video_mode='NTSC,PAL' quadmuxmode=''>"
    "<wq:mjpeg_setting quality='High,Normal,Low' resolution_NTSC='720x480,352x240' resolution_PAL='720x576,352x288'"
    " fps_NTSC='30,15' fps_PAL='25,12'/>"
    "<wq:mpeg4_setting quality='High,Normal,Customize' resolution_NTSC='720x480,352x240'"
    " resolution_PAL='720x576,352x288' fps_NTSC='30,15' fps_PAL='25,12' customize_quality='1~10' bitrate='64~6000'"
    " gov='15,30'/>"
    "<wq:h264_setting quality='High,Low' resolution_NTSC='720x480' resolution_PAL='720x576' fps_NTSC='30'"
    " fps_PAL='25' bitrate='512,1024,2048'/></wq:video>";

inline constexpr const char* kTessarVideoSection =
    "<wq:video video_codecs='jpeg-mpeg4' record_codec='jpeg' video_mode='NTSC' quadmuxmode=''>"
    "<wq:mpeg4_setting resolution='352x240' quality='Normal' customize_quality='5' enable_bitrate='0'"
    " bitrate='8000' fps='7' gov='30'/>"
    "<wq:mjpeg_setting resolution='720x480' quality='High' fps='15'/></wq:video>";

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

inline constexpr const char* kMobotixVideoProfile =
    "<wq:other lens='2'/><wq:video video_codecs='jpeg' camera_selection='Left,Right,Both'"
    " display_mode='Normal,Panorama,Surround' fps='1,5,10,25' quality='60,80,90' image_quality='Low,High'"
    " resolution='1280x960,640x480,320x240'/>";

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

/** One Arecont stream's section: on or off, its codec, its window. */
inline std::string ArecontVideoSection(const char* enabled, const char* codec)
{
    return std::string("<wq:video enabled='") + enabled + "' sensor_width='2048' sensor_height='1536' sensor_x='0'"
           " sensor_y='0' record_codec='" + codec + "' video_codecs='" + codec + "' xpos='0' ypos='0' width='2048'"
           " height='1536' flip='N'><wq:h264_setting  quality='10' resolution='F' intra_period='30' bitrate='0' fps='15'/>"
           "<wq:mjpeg_setting quality='10' fps='15' resolution='F'/></wq:video>";
}

/** A second-generation Samsung camera's section, streaming JPEG and H.264 on NTSC, its H.264 target
 *  bit rate as given. */
inline std::string Samsung2Section(const char* target)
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

} // namespace wq::sim

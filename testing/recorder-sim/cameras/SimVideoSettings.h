#pragma once

// The video settings of the simulated recorder's Axis, ActiVS, Vivotek, Lilin, Pelco, IQEye and
// Halden cameras (SimModelSettings gives them to the cameras of their families): an Axis camera
// streaming JPEG and H.264, an ActiVS camera streaming JPEG (under which its model detects no
// motion) with a motion window on, a Vivotek camera streaming MPEG-4 and H.264, a Lilin camera
// streaming JPEG, each of them with its model's profile of the choices of its video settings
// page, a Pelco camera streaming JPEG and H.264, and two cameras of three streams (a
// second-generation IQEye and a Halden camera). The settings pages' tests use the same texts.

#include <string>

namespace wq::sim {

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

// A Pelco IXE30DN streaming JPEG and H.264 (its choices are built into the client's page).
inline constexpr const char* kPelcoVideoSection =
    "<wq:video video_codecs='jpeg-h264' record_codec='h264'>"
    "<wq:h264_setting width='1920' height='1080' bitrate='2048' fps='5.0' i_frame_interval='24' rate_control='CBR'"
    " gop_structure='IP' profile='Main' qos='20'/>"
    "<wq:mpeg4_setting width='704' height='576' bitrate='1024' fps='25' i_frame_interval='30' qos='10'"
    " profile='simple' streamid='2'/>"
    "<wq:mjpeg_setting width='1280' height='720' fps='2.0' bitrate='3072'/></wq:video>";

inline constexpr const char* kLilinVideoModel = "Lilin:LR7022";

inline constexpr const char* kLilinVideoProfile =
    "<wq:video video_codecs='jpeg,h264,jpeg-h264'>"
    "<wq:mjpeg_setting resolution='1280x720,640x480,320x240' quality='1~5'/>"
    "<wq:h264_setting resolution='1280x720,640x480' fps='1~30' bitrate='256,512' entropy_coding_mode='CAVLC,CABAC'"
    " fps_range='1~15/16~30' bitrate_range='256,512/1024,2048'/></wq:video>";

inline constexpr const char* kLilinVideoSection =
    "<wq:video video_codecs='jpeg' record_codec='jpeg'>"
    "<wq:mjpeg_setting resolution='640x480' quality='3'/>"
    "<wq:h264_setting resolution='1280x720' mode='vbr' bitrate='512' fps='10' entropy_coding_mode='CABAC'/>"
    "</wq:video>";

inline constexpr const char* kActiVideoModel = "ACTi:ACM-4200";
inline constexpr const char* kVivotekVideoModel = "Vivotek:IP7330";

inline constexpr const char* kActiVideoProfile =
    "<wq:video video_system='NTSC,PAL' video_codecs='jpeg,mpeg4,h264,jpeg-mpeg4,jpeg-h264'>"
    "<wq:mjpeg_setting resolution_NTSC='640x480,320x240,160x120' resolution_PAL='720x576,352x288'"
    " fps_NTSC_constant='30,15,5' fps_NTSC_variable='1~30,1~15,1~5' fps_PAL_constant='25,12'"
    " fps_PAL_variable='25/12/6,12/6' frame_rate_mode='Constant,Variable' streaming_method='TCP,UDP' quality='1~5'/>"
    "<wq:mpeg4_setting resolution_NTSC='640x480,320x240,160x120' resolution_PAL='720x576,352x288'"
    " fps_NTSC_constant='30,15,5' fps_NTSC_variable='30/20/10,15/10/5,5/3/1' fps_PAL_constant='25,12'"
    " fps_PAL_variable='25/12,12/6' frame_rate_mode='Constant,Variable' streaming_method='TCP,UDP'"
    " bitrate_mode='Constant Bit Rate,Variable Bit Rate' max_bitrate='UNLIMITED,1M,2M' bitrate='256K,512K,1M'"
    " quality='1,2,3,4,5'/>"
    "<wq:h264_setting resolution_NTSC='1280x720,640x480' resolution_PAL='1280x720,720x576' fps_NTSC_constant='30,30'"
    " fps_NTSC_variable='1~30,1~30' fps_PAL_constant='25,25' fps_PAL_variable='1~25,1~25'"
    " frame_rate_mode='Constant,Variable' streaming_method='TCP,UDP'"
    " bitrate_mode='Constant Bit Rate,Variable Bit Rate' max_bitrate='UNLIMITED,2M,4M' bitrate='1M,2M,4M'"
    " quality='1,2,3,4,5'/>"
    "<wq:jpeg-mpeg4_setting resolution_NTSC_jpeg='320x240,160x120' resolution_NTSC_mpeg4='640x480,320x240'"
    " fps_NTSC_constant_jpeg='5,3' fps_NTSC_constant_mpeg4='15,10' resolution_PAL_jpeg='352x288'"
    " resolution_PAL_mpeg4='720x576' fps_PAL_constant_jpeg='5' fps_PAL_constant_mpeg4='12'/>"
    "<wq:jpeg-h264_setting resolution_NTSC_jpeg='320x240' resolution_NTSC_h264='1280x720,640x480'"
    " fps_NTSC_constant_jpeg='5' fps_NTSC_constant_h264='15,30' resolution_PAL_jpeg='352x288'"
    " resolution_PAL_h264='1280x720' fps_PAL_constant_jpeg='5' fps_PAL_constant_h264='12'/>"
    "</wq:video><wq:other motion_disable_codec='jpeg'/>";

inline constexpr const char* kActiVideoSection =
    "<wq:video video_codecs='jpeg' record_codec='jpeg' video_system='NTSC'>"
    "<wq:mpeg4_setting resolution='640x480' streaming_method='TCP' quality='3' bitrate='512K' max_bitrate='UNLIMITED'"
    " fps='30' frame_rate_mode='Constant' bitrate_mode='Constant Bit Rate'/>"
    "<wq:mjpeg_setting resolution='320x240' streaming_method='TCP' quality='3' fps='10' frame_rate_mode='Variable'/>"
    "<wq:h264_setting resolution='1280x720' streaming_method='UDP' quality='2' bitrate='2M' max_bitrate='2M' fps='30'"
    " frame_rate_mode='Constant' bitrate_mode='Variable Bit Rate'/></wq:video>"
    "<wq:motion><wq:motion_group id='1' enabled='Y' xpos='100' ypos='100' width='300' height='200' sensitivity='50'"
    " threshold='40'/></wq:motion>";

inline constexpr const char* kVivotekVideoProfile =
    "<wq:video video_codecs='jpeg,mpeg4,h264,jpeg-mpeg4,mpeg4-h264' option='quality,framerate'"
    " resolution_maxfps='15' framerate_maxres='640x480'>"
    "<wq:mjpeg_setting resolution='1280x1024,640x480,320x240' fps='15,30,30' quality='1,2,3,customize'"
    " quality_range='1~99'/>"
    "<wq:mpeg4_setting resolution='1280x1024,640x480' fps='15,30' fps_map_i_period='1~5,6~30' i_period='1,2/10,30'"
    " bitrate='512,1024,customize' bitrate_range='20~4000' quality='1,2,customize' quality_range='1~99'"
    " streaming_protocol='udp,tcp'/>"
    "<wq:h264_setting resolution='1280x1024,640x480' fps='15,30' i_period='250,500,1000' bitrate='1024,2048,customize'"
    " bitrate_range='20~8000' quality='1,2,customize' quality_range='1~99' streaming_protocol='udp,tcp'/>"
    "</wq:video>";

inline constexpr const char* kVivotekVideoSection =
    "<wq:video video_codecs='mpeg4-h264' record_codec='h264' option='framerate'>"
    "<wq:h264_setting resolution='640x480' fps='30' i_period='500' rate_control_mode='cbr' bitrate='3000' quality='2'"
    " streaming_protocol='tcp'/>"
    "<wq:mpeg4_setting resolution='640x480' fps='10' i_period='30' rate_control_mode='vbr' bitrate='512' quality='55'"
    " streaming_protocol='udp'/>"
    "<wq:mjpeg_setting resolution='640x480' fps='20' quality='2'/></wq:video>";

// A second-generation IQEye camera: three streams, the main one streaming JPEG, sub-stream 1
// H.264 and sub-stream 2 JPEG, switched off; the profile offers cropping.
inline constexpr const char* kIQEyeV2VideoModel = "IQeye:IQ862";

inline constexpr const char* kIQEyeV2VideoProfile =
    "<wq:video sensor_size='1600x1200,1280x720,640x480' fps='15,30,30' video_codecs='jpeg,h264,jpeg-h264'>"
    "<wq:mjpeg_setting quality='1,2,3,4' downsampling='1,2,4' width='64~1600' height='64~1200'/>"
    "<wq:h264_setting resolution='1280x720,640x480' deblocking='ON,OFF' preference='Quality,Speed'"
    " rate_control_mode='CBR,VBR' fps='1~30' bitrate='64~8000' I_interval='1~300'/></wq:video>";

/** The video section of one stream of that camera: on ("Y") or off, its codec and its cropping
 *  window (the whole sensor unless given). */
inline std::string IQEyeV2StreamSection(const char* enabled, const char* codec,
                                        const char* cropping = "xpos='0' ypos='0' width='1600' height='1200'")
{
    return std::string("<wq:video enabled='") + enabled + "' video_codecs='" + codec + "' record_codec='" + codec +
           "' xpos='0' ypos='0' width='1600' height='1200' sensor_width='1600' sensor_height='1200'>"
           "<wq:h264_setting resolution='1280x720' fps='25' I_interval='60' rate_control_mode='VBR' bitrate='2000'"
           " preference='Quality' deblocking='ON'/>"
           "<wq:mjpeg_setting quality='3' downsampling='1' fps='10' " + cropping + "/>"
           "</wq:video><wq:motion><wq:motion_group id='1' xpos='100' ypos='100' width='400' height='300'"
           " sensitivity='50' object_size='10' mode='ENABLED'/></wq:motion>";
}

// A Halden camera: three streams, each with its codec, size and mode. Two main resolutions, their
// frame-rate ranges, and the sub-streams' own resolutions.
inline constexpr const char* kHaldenVideoModel = "Halden:H1";

inline constexpr const char* kHaldenVideoProfile =
    "<wq:video video_codecs='h264,mjpeg' fps='1~15/1~30' resolution='1280x720/640x480,640x480/320x240,320x240'"
    " DPTZ.Zoom='1~10' DPTZ.HorzOffset='0~100' DPTZ.VertOffset='0~100'>"
    "<wq:mjpeg_setting Compression='1,2,3,4,5' GOV.Length='1~60'/>"
    "<wq:h264_setting Mode='CBR,VBR' TargetBitrate='64~8000'/></wq:video>";

/** One Halden stream's section: on or off, its codec, size and mode. */
inline std::string HaldenVideoSection(const char* enabled, const char* codec, const char* width, const char* height,
                                      const char* mode)
{
    return std::string("<wq:video enabled='") + enabled + "' width='" + width + "' height='" + height +
           "' record_codec='" + codec + "' video_codecs='" + codec +
           "' DPTZ.Enabled='N' DPTZ.Zoom='1' DPTZ.HorzOffset='0' DPTZ.VertOffset='0'>"
           "<wq:h264_setting GOV.Length='30' FPS='15' Mode='" + mode + "' Compression='3' TargetBitrate='2000'/>"
           "<wq:mjpeg_setting GOV.Length='30' FPS='15' Compression='3'/></wq:video>";
}

} // namespace wq::sim

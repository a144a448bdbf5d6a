#pragma once

// The video settings the simulated recorder can give its cameras (--video-settings): an Axis
// camera streaming JPEG and H.264 with the model's profile of the choices of its video settings
// page, and a Pelco camera streaming JPEG and H.264. The settings pages' tests use the same texts.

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

} // namespace wq::sim

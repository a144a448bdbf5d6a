#pragma once

// The simulated recorder's cameras of the Pelco and first-generation Samsung video pages, with the
// video sections they start with: an IXE30DN streaming JPEG and H.264 (21:0), an IXS0C streaming
// H.264 alone (22:0), a Samsung SNB-3000 streaming JPEG and MPEG-4 (23:0) and an SNC-M300 with its
// frame-rate chains (24:0), both Samsung models with their profiles, and a Panasonic streaming
// MPEG-4 at a frame rate its profile lacks (25:0), a Halden camera with its two sub-streams, the
// second one off (26:0, 26:1, 26:2), one whose recorder lists no sub-streams (27:0), and a Tessar
// camera streaming JPEG and MPEG-4 with a typed bit rate above its range and a frame rate its
// standard lacks (28:0). The tests and the pictures of the pages share them.

#include "testing/recorder-sim/cameras/SimCameraModel.h"
#include "testing/recorder-sim/cameras/SimVideoTexts.h"
#include "testing/recorder-sim/cameras/SimVideoSettings.h"

#include <string>

namespace pelion::settings::test {

inline constexpr const char* kPelcoPairVideoSection = wq::sim::kPelcoVideoSection;

inline constexpr const char* kPelcoSingleVideoSection =
    "<wq:video video_codecs='h264' record_codec='h264'>"
    "<wq:h264_setting width='704' height='576' bitrate='1024' fps='25' i_frame_interval='30' rate_control='CBR'"
    " gop_structure='IP' profile='Baseline' qos='12'/>"
    "<wq:mpeg4_setting width='704' height='576' bitrate='1024' fps='25' i_frame_interval='30' qos='10'"
    " profile='simple' streamid='2'/>"
    "<wq:mjpeg_setting width='640' height='480' fps='15' bitrate='4096'/></wq:video>";

using wq::sim::kSamsungVideoProfile;

// Five rows of three qualities: the frame rates beside "Auto", then 12/19/25, 6/10/13, 3 and 1.
inline constexpr const char* kSamsungM300VideoProfile =
    "<wq:video video_codecs='jpeg,mpeg4,jpeg-mpeg4' video_system='NTSC' bandwidth='Unlimited,2M'>"
    "<wq:mjpeg_setting quality='1,2,3' resolution='2048x1536,1600x1200,1280x1024'/>"
    "<wq:mpeg4_setting quality='1,2,3' resolution='640x480' deinterlace='off' priority='frame'"
    " compression='1~3' gopsize='1~3' fps_0='12,6,Auto' fps_1='19,10,Auto' fps_2='25,13,Auto'"
    " quality_matrix='a1,a2,a3,b1,b2,b3,c1,c2,c3,d1,d2,d3,e1,e2,e3'/></wq:video>";

using wq::sim::kSamsungVideoSection;

inline constexpr const char* kSamsungM300VideoSection =
    "<wq:video video_codecs='jpeg' record_codec='jpeg' video_system='NTSC' bandwidth='Unlimited'>"
    "<wq:mpeg4_setting resolution='640x480' fps='6' quality='1' compression='1' gopsize='1' deinterlace='off'"
    " priority='frame' bitrate_control='' target_bitrate=''/>"
    "<wq:mjpeg_setting resolution='2048x1536' fps='6' quality='2'/></wq:video>";

// Two MPEG-4 resolutions, each with its frame-rate range and bit-rate lists.
inline constexpr const char* kPanasonicVideoProfile =
    "<wq:video video_codecs='jpeg,mpeg4,jpeg-mpeg4'>"
    "<wq:mjpeg_setting resolution='640x480,320x240' quality='Fine,Normal'/>"
    "<wq:mpeg4_setting resolution='640x480,320x240' fps='1~30,1~15' min_bitrate='64/128/256,64/128'"
    " max_bitrate='256/512/1024,128/256' streaming_protocol='UDP,TCP'/></wq:video>";

inline constexpr const char* kPanasonicVideoSection =
    "<wq:video video_codecs='mpeg4' record_codec='mpeg4'>"
    "<wq:mjpeg_setting width='640' height='480' quality='Fine'/>"
    "<wq:mpeg4_setting width='320' height='240' max_bitrate='256' min_bitrate='128' fps='25'"
    " streaming_protocol='UDP'/></wq:video>";

// The Halden camera's profile and stream sections are the simulated recorder's own.
using wq::sim::HaldenVideoSection;
using wq::sim::kHaldenVideoProfile;

using wq::sim::kTessarVideoProfile;
using wq::sim::kTessarVideoSection;

/** Adds the cameras and the Samsung, Panasonic, Halden and Tessar models' profiles; false when one
 *  cannot be made. */
inline bool AddVideoCamerasE(wq::sim::SimCameraModel& cameras)
{
    cameras.SetModelProfile("Samsung:SNB-3000", kSamsungVideoProfile);
    cameras.SetModelProfile("Samsung:SNC-M300", kSamsungM300VideoProfile);
    cameras.SetModelProfile("Panasonic:WV-NP244", kPanasonicVideoProfile);
    cameras.SetModelProfile("Halden:H1", kHaldenVideoProfile);
    cameras.SetModelControlType("Halden:H1", "Halden");
    cameras.SetModelProfile("Tessar:TS-100", kTessarVideoProfile);
    return cameras.AddChannel("21:0", "Pelco:IXE30DN", "Quay") &&
           cameras.SetSections("21:0", kPelcoPairVideoSection) && cameras.AddChannel("22:0", "Pelco:IXS0C", "Lock") &&
           cameras.SetSections("22:0", kPelcoSingleVideoSection) &&
           cameras.AddChannel("23:0", "Samsung:SNB-3000", "Dock") &&
           cameras.SetSections("23:0", kSamsungVideoSection) &&
           cameras.AddChannel("24:0", "Samsung:SNC-M300", "Gate") &&
           cameras.SetSections("24:0", kSamsungM300VideoSection) &&
           cameras.AddChannel("25:0", "Panasonic:WV-NP244", "Yard") &&
           cameras.SetSections("25:0", kPanasonicVideoSection) && cameras.AddChannel("26:0", "Halden:H1", "Mill") &&
           cameras.SetSections("26:0", HaldenVideoSection("Y", "h264", "1280", "720", "CBR")) &&
           cameras.AddChannel("26:1", "Halden:H1", "Mill - Sub1") &&
           cameras.SetSections("26:1", HaldenVideoSection("Y", "h264", "640", "480", "VBR")) &&
           cameras.AddChannel("26:2", "Halden:H1", "Mill - Sub2") &&
           cameras.SetSections("26:2", HaldenVideoSection("N", "h264", "320", "240", "CBR")) &&
           cameras.AddChannel("27:0", "Halden:H1", "Ford") &&
           cameras.SetSections("27:0", HaldenVideoSection("Y", "mjpeg", "640", "480", "CBR")) &&
           cameras.AddChannel("28:0", "Tessar:TS-100", "Wharf") && cameras.SetSections("28:0", kTessarVideoSection);
}

} // namespace pelion::settings::test

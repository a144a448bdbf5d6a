#pragma once

// The simulated recorder's video cameras of the Bosch and Infinova video pages, with the video
// sections they start with: a PAL Bosch streaming JPEG (11:0) and an Infinova streaming MPEG-4 at
// its highest rate (12:0). The tests and the pictures of the pages share them.

#include "TarselKernel/channels/CEleChannel.h"
#include "testing/recorder-sim/cameras/SimCameraModel.h"

namespace pelion::settings::test {

inline constexpr const char* kBoschVideoSection =
    "<wq:video video_codecs='jpeg' record_codec='jpeg' video_system='PAL'>"
    "<wq:mpeg4_setting width='704' height='576' target_data_rate='1000' encoding_interval='1' max_data_rate='1200'"
    " i_frame_distance='30' i_frame_quality='0' p_frame_quality='12'/>"
    "<wq:mjpeg_setting width='352' height='288' fps='15' quality='10'/></wq:video>";

inline constexpr const char* kInfinovaVideoSection =
    "<wq:video video_codecs='mpeg4' record_codec='mpeg4'>"
    "<wq:mpeg4_setting fps='30' ip_rate='15' qp_ratio='Average' resolution='D1'/></wq:video>";

/** Adds the two cameras; false when one cannot be made. */
inline bool AddVideoCamerasB(wq::sim::SimCameraModel& cameras)
{
    return cameras.AddChannel("11:0", "Bosch:NBC-255", "Hall") && cameras.SetSections("11:0", kBoschVideoSection) &&
           cameras.AddChannel("12:0", "Infinova:V1701N", "Ramp") &&
           cameras.SetSections("12:0", kInfinovaVideoSection) &&
           cameras.Edit("12:0", [](wq::CEleChannel& channel) { channel.common[u"max_fps"] = u"30"; });
}

} // namespace pelion::settings::test

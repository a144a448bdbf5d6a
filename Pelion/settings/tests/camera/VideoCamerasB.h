#pragma once

// The simulated recorder's video cameras of the Bosch, Infinova and second-generation Quiron video
// pages, with the video sections they start with: a PAL Bosch streaming JPEG (11:0), an Infinova
// streaming MPEG-4 at its highest rate (12:0) and a second-generation Quiron QK300 streaming JPEG
// and H.264 with its model's profile (13:0). The tests and the pictures of the pages share them.

#include "TarselKernel/channels/CEleChannel.h"
#include "testing/recorder-sim/cameras/SimCameraModel.h"
#include "testing/recorder-sim/cameras/SimVideoTexts.h"

namespace pelion::settings::test {

using wq::sim::kBoschVideoSection;
using wq::sim::kInfinovaVideoSection;
using wq::sim::kQuiron2VideoProfile;
using wq::sim::kQuiron2VideoSection;

/** Adds the three cameras and the Quiron model's profile; false when one cannot be made. */
inline bool AddVideoCamerasB(wq::sim::SimCameraModel& cameras)
{
    cameras.SetModelControlType("Quiron:QK300", "Universal");
    cameras.SetModelProfile("Quiron:QK300", kQuiron2VideoProfile);
    return cameras.AddChannel("11:0", "Bosch:NBC-255", "Hall") && cameras.SetSections("11:0", kBoschVideoSection) &&
           cameras.AddChannel("12:0", "Infinova:V1701N", "Ramp") &&
           cameras.SetSections("12:0", kInfinovaVideoSection) &&
           cameras.Edit("12:0", [](wq::CEleChannel& channel) { channel.common[u"max_fps"] = u"30"; }) &&
           cameras.AddChannel("13:0", "Quiron:QK300", "Pier") && cameras.SetSections("13:0", kQuiron2VideoSection);
}

} // namespace pelion::settings::test

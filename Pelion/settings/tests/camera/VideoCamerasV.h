#pragma once

// The simulated recorder's video cameras of the ActiVS and Vivotek video pages, with their models'
// profiles and the video sections they start with: an NTSC ActiVS camera streaming JPEG (under
// which its model detects no motion) with one motion window on (21:0), and a Vivotek camera
// streaming MPEG-4 and H.264, frame rate first, with custom values (22:0). The tests and
// the pictures of the pages share them.

#include "TarselKernel/channels/CEleChannel.h"
#include "testing/recorder-sim/cameras/SimCameraModel.h"
#include "testing/recorder-sim/cameras/SimVideoSettings.h"

namespace pelion::settings::test {

using wq::sim::kActiVideoModel;
using wq::sim::kActiVideoProfile;
using wq::sim::kActiVideoSection;
using wq::sim::kVivotekVideoModel;
using wq::sim::kVivotekVideoProfile;
using wq::sim::kVivotekVideoSection;

/** Adds the two cameras and their models' profiles; false when one cannot be made. */
inline bool AddVideoCamerasV(wq::sim::SimCameraModel& cameras)
{
    cameras.SetModelProfile(kActiVideoModel, kActiVideoProfile);
    cameras.SetModelProfile(kVivotekVideoModel, kVivotekVideoProfile);
    return cameras.AddChannel("21:0", kActiVideoModel, "Dock") && cameras.SetSections("21:0", kActiVideoSection) &&
           cameras.AddChannel("22:0", kVivotekVideoModel, "Yard") && cameras.SetSections("22:0", kVivotekVideoSection);
}

} // namespace pelion::settings::test

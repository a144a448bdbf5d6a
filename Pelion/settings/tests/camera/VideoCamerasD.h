#pragma once

// The simulated recorder's devices of the virtual and generic device recording pages: a virtual
// device (31:0) relaying an Axis camera whose recorder reports its video, JPEG and H.264
// parameters, recording H.264 before MPEG-4 and MJPEG with alarm and audio packets (the audio
// switch stored in lower case), and a generic device (32:0) with no codec priority, its packet
// switches missing and a source without parameters, and the simulated camera (33:0) playing one
// recording, with a stored fourth stream no page shows, raising motion alarms every 10 seconds and
// digital-input alarms (switched on in lower case) every 20. The tests and the pictures
// share them.

#include "testing/recorder-sim/cameras/SimCameraModel.h"
#include "testing/recorder-sim/cameras/SimModelSettings.h"
#include "testing/recorder-sim/cameras/SimVideoTexts.h"

namespace pelion::settings::test {

using wq::sim::kIQEyeVideoProfile;
using wq::sim::kIQEyeVideoSection;

/** Adds the devices and an IQEye camera (34:0) streaming JPEG on its whole sensor with one motion
 *  window, with its model's profile; false when one cannot be made. */
inline bool AddVideoDevicesD(wq::sim::SimCameraModel& cameras)
{
    cameras.SetModelProfile("IQeye:IQ711", kIQEyeVideoProfile);
    return cameras.AddChannel("34:0", "IQeye:IQ711", "Quay") && cameras.SetSections("34:0", kIQEyeVideoSection) &&
           cameras.AddChannel("31:0", "WQD:virtual", "Gate relay") && cameras.Edit("31:0", &wq::sim::SeedVirtualDevice) &&
           cameras.AddChannel("32:0", "WQD:generic", "Lobby relay") && cameras.Edit("32:0", &wq::sim::SeedGenericDevice) &&
           cameras.AddChannel("33:0", "WQD:fake", "Test pattern") && cameras.Edit("33:0", &wq::sim::SeedFakeCamera);
}

} // namespace pelion::settings::test

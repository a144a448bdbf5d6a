#pragma once

// The simulated recorder's video cameras of the Axis, Quiron, Zavio and Sony video pages, with the
// video sections they start with and their models' profiles: an Axis streaming JPEG and H.264
// (1:0), a Quiron QN200-A streaming JPEG (2:0), a Zavio with H.264 (3:0) and a fifth-generation
// Sony streaming JPEG with one object-detection window (4:0). The tests and the pictures of the
// pages share them.

#include "testing/recorder-sim/cameras/SimCameraModel.h"
#include "testing/recorder-sim/cameras/SimVideoTexts.h"
#include "testing/recorder-sim/cameras/SimVideoSettings.h"

#include <string>

namespace pelion::settings::test {

using wq::sim::kAxisVideoProfile;
using wq::sim::kAxisVideoSection;
using wq::sim::kQuironVideoSection;
using wq::sim::kZavioVideoProfile;
using wq::sim::kZavioVideoSection;
using wq::sim::kSonyVideoProfile;
using wq::sim::kSonyVideoSection;
using wq::sim::kArecontVideoProfile;

using wq::sim::ArecontVideoSection;

/** Adds an Arecont camera (5:0) with its two sub-streams, the second one off, and one (6:0) whose
 *  recorder lists no sub-streams and names it with a colon, which a name typed may not hold. */
inline bool AddArecontCameraA(wq::sim::SimCameraModel& cameras)
{
    bool made = cameras.AddChannel("5:0", "Arecont:AV2100", "Pier") &&
                cameras.SetSections("5:0", ArecontVideoSection("Y", "h264")) &&
                cameras.AddChannel("5:1", "Arecont:AV2100", "Pier - Sub1") &&
                cameras.SetSections("5:1", ArecontVideoSection("Y", "mjpeg")) &&
                cameras.AddChannel("5:2", "Arecont:AV2100", "Pier - Sub2") &&
                cameras.SetSections("5:2", ArecontVideoSection("N", "mjpeg")) &&
                cameras.AddChannel("6:0", "Arecont:AV2100", "Quay 6:0") &&
                cameras.SetSections("6:0", ArecontVideoSection("Y", "mjpeg"));
    cameras.SetModelProfile("Arecont:AV2100", kArecontVideoProfile);
    return made;
}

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

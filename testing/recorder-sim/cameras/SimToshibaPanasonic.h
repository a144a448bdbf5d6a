#pragma once

// A Toshiba and a Panasonic camera model of the simulated recorder whose cameras start with every
// setting their camera settings dialog shows: the picture, the video stream (M-JPEG only on the
// Toshiba model; M-JPEG and MPEG-4 on the Panasonic one) and, on the Panasonic model, motion
// detection on or off at a sensitivity and threshold. The Panasonic model's profile gives its
// pages their lists and ranges; the Toshiba pages read none, so its profile is empty.

#include "testing/recorder-sim/cameras/SimMotionModels.h"

#include <string>

namespace wq::sim {

inline constexpr const char* kToshibaSettingsModel = "Toshiba:IK-WB30A";
inline constexpr const char* kPanasonicSettingsModel = "Panasonic:WV-SW316";

/** The model of that text (seeded as the motion models are); null for any other. */
const SimMotionModel* SimToshibaPanasonicModelOf(const std::string& vmodel);

} // namespace wq::sim

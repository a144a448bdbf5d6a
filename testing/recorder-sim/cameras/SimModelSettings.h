#pragma once

// The settings a camera of the simulated recorder carries as a real camera of its model reports
// them, one family of models a row: its picture, video streams and motion settings (the sections
// of its channel detail), its model's profile (the ranges and choices its settings pages offer),
// its sub-streams (which the recorder lists as channels of their own, "N:1" and "N:2") and its
// digital inputs and outputs. A family is a channel class of the kernel, and for some classes a
// generation or model (the second-generation Pelco, the IQEye camera of three streams...): each
// settings page of each vendor finds on its camera what it loads, changes and applies.
//
// Thread safety: works through the camera model's own calls, which take its lock.

#include <string>
#include <vector>

namespace wq {
class CEleChannel;
}

namespace wq::sim {

class SimCameraModel;

/** Gives the camera `id` the settings of its model's family: its sections, its model's profile
 *  (the model's motion profile, when it has one, kept in it), its sub-streams, named after the
 *  camera ("<name> - Sub1"), and its points. A sub-stream ("N:1"), a camera of no family of the
 *  table and a panoramic camera (which has its lenses already) keep what they have but for the
 *  points. False when a sub-stream cannot be added. */
bool GiveModelSettings(SimCameraModel& cameras, const std::string& id, const std::string& vmodel,
                       const std::string& name);

/** Lists the model under its family's control type (a second-generation Quiron or Samsung, a
 *  Halden of either generation) where the family has one; the class of a camera of the model
 *  depends on it, so it comes before the camera. */
void PrepareModel(SimCameraModel& cameras, const std::string& vmodel);

/** One model of each family, in the order the families stand in the table: what a site with a
 *  camera of every kind the settings pages serve is given. */
std::vector<std::string> SimFamilyModels();

// The motion windows of the Zavio and Vivotek cameras, which their motion pages show and edit;
// the pages' tests seed their cameras with them too.
void SeedZavioMotion(CEleChannel& channel);
void SeedVivotekMotion(CEleChannel& channel);

// The maker's own devices as their pages show them: a virtual device relaying an Axis camera
// whose recorder reports its video, JPEG and H.264 parameters, recording H.264 before MPEG-4 and
// MJPEG with alarm and audio packets (the audio switch stored in lower case); a generic device
// with no codec priority, its packet switches missing and a source without parameters; the
// simulated camera playing one recording, with a stored fourth stream no page shows, raising
// motion alarms every 10 seconds and digital-input alarms (switched on in lower case) every 20.
void SeedVirtualDevice(CEleChannel& channel);
void SeedGenericDevice(CEleChannel& channel);
void SeedFakeCamera(CEleChannel& channel);

} // namespace wq::sim

#pragma once

// The simulated recorder's four-lens panoramic cameras (models "Arecont:8..."): each lens keeps
// its own picture (image), exposure (camera) and motion record, named by its "camera_id" ("1" to
// "4"). A request that carries one lens's record changes that lens only; one that carries all
// four changes each. A camera of such a model starts with four lenses of distinct values, its
// video settings, and the model's profile (unless the model was given one).
//
// Thread safety: the functions work on the channel they are given; the camera model calls them
// under its own lock.

#include <string>

class CString;

namespace wq {
class CEleChannel;
}

namespace wq::sim {

/** A panoramic model of the 81 series, as the recorder lists it. */
inline constexpr const char* kPanoramicModel = "Arecont:8185";

/** Whether the model text names a panoramic model. */
bool IsPanoramicModel(const std::string& vmodel);

/** The profile the simulator gives a panoramic model: the picture, exposure, motion and video
 *  ranges and choices. */
const char* PanoramicProfile();

/** The sections a panoramic camera starts with, as a recorder's detail carries them: four image,
 *  four camera and four motion records (lens n: brightness 10n, night gain 10n+30, a motion grid
 *  of 4 x 4 cells) and the video settings (1600 x 1200, M-JPEG, flip as given). */
std::string PanoramicSections(const std::string& flip = "N");

/** Reads a detail text ("<wq:msgbody><wq:channel_detail>...") into the channel, keeping the lenses
 *  the text does not name: each record it carries is merged into the lens of its "camera_id"; a
 *  record of no lens the camera has is dropped. A channel of no panoramic model reads the text as
 *  it stands. Afterwards every motion record is marked, so that the channel's detail writes all
 *  four. */
void ReadKeepingLenses(CEleChannel& channel, const CString& detail);

/** A value of one lens as the channel holds it ("image", "camera" or "motion"; the lens's
 *  "camera_id"); empty when there is no such lens or key. */
std::string LensValue(const CEleChannel& channel, const std::string& section, const std::string& cameraId,
                      const std::string& key);

} // namespace wq::sim

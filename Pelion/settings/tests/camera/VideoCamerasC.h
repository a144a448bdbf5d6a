#pragma once

// The simulated recorder's HikVision cameras of the HikVision video pages, with their model's
// profile: one without sub-channels (1:0, one H.264 stream with a camera bandwidth chosen) and one
// (2:0) whose first sub-stream (2:1) is off and records on no schedule. The tests and the
// pictures of the pages share them. A second-generation Pelco camera (3:0) streams JPEG and
// MPEG-4, its profile listing two MPEG-4 profiles of two streams each; a second-generation Halden
// camera (4:0) streams MPEG-4 at a constant bit rate; a second-generation Samsung camera of the
// newer firmware (5:0) streams JPEG and H.264 on NTSC, and two of the older firmware, "ipolis"
// (6:0) and "neti" (7:0), JPEG and H.264.

#include "testing/recorder-sim/cameras/SimCameraModel.h"
#include "testing/recorder-sim/cameras/SimVideoTexts.h"

#include <string>

namespace pelion::settings::test {

inline constexpr const char* kHikVisionVideoProfileC = wq::sim::kHikVisionVideoProfile;
inline constexpr const char* kHikVisionVideoSectionC = wq::sim::kHikVisionVideoSection;
inline constexpr const char* kHikVisionSubSectionC = wq::sim::kHikVisionSubSection;
inline constexpr const char* kPelco2VideoProfileC = wq::sim::kPelco2VideoProfile;
inline constexpr const char* kPelco2VideoSectionC = wq::sim::kPelco2VideoSection;
inline constexpr const char* kHalden2VideoProfileC = wq::sim::kHalden2VideoProfile;
inline constexpr const char* kHalden2VideoSectionC = wq::sim::kHalden2VideoSection;
inline constexpr const char* kSamsung33VideoProfileC = wq::sim::kSamsung33VideoProfile;
inline constexpr const char* kSamsung33VideoSectionC = wq::sim::kSamsung33VideoSection;
inline constexpr const char* kSamsung2IpolisProfileC = wq::sim::kSamsung2IpolisProfile;
inline constexpr const char* kSamsung2NetiProfileC = wq::sim::kSamsung2NetiProfile;
/** A second-generation Samsung camera's section, its H.264 target bit rate as given. */
inline std::string Samsung2SectionC(const char* target) { return wq::sim::Samsung2Section(target); }

inline bool AddVideoCamerasC(wq::sim::SimCameraModel& cameras)
{
    cameras.SetModelProfile("Samsung:SNP-3000", kSamsung2IpolisProfileC);
    cameras.SetModelControlType("Samsung:SNP-3000", "Samsung2");
    cameras.SetModelProfile("Samsung:SNB-5000", kSamsung2NetiProfileC);
    cameras.SetModelControlType("Samsung:SNB-5000", "Samsung2");
    if (!cameras.AddChannel("6:0", "Samsung:SNP-3000", "Ramp") || !cameras.SetSections("6:0", Samsung2SectionC("5000")) ||
        !cameras.AddChannel("7:0", "Samsung:SNB-5000", "Yard") || !cameras.SetSections("7:0", Samsung2SectionC("0")))
        return false;
    cameras.SetModelProfile("Samsung:SNB-7000", kSamsung33VideoProfileC);
    cameras.SetModelControlType("Samsung:SNB-7000", "Samsung2");
    if (!cameras.AddChannel("5:0", "Samsung:SNB-7000", "Lane") || !cameras.SetSections("5:0", kSamsung33VideoSectionC))
        return false;
    cameras.SetModelProfile("Halden:H2", kHalden2VideoProfileC);
    cameras.SetModelControlType("Halden:H2", "Halden2");
    if (!cameras.AddChannel("4:0", "Halden:H2", "Quay") || !cameras.SetSections("4:0", kHalden2VideoSectionC))
        return false;
    cameras.SetModelProfile("HikVision:DS-2CD", kHikVisionVideoProfileC);
    cameras.SetModelProfile("Pelco:IP110", kPelco2VideoProfileC);
    if (!cameras.AddChannel("3:0", "Pelco:IP110", "Hall") || !cameras.SetSections("3:0", kPelco2VideoSectionC))
        return false;
    return cameras.AddChannel("1:0", "HikVision:DS-2CD", "Dock") && cameras.SetSections("1:0", kHikVisionVideoSectionC) &&
           cameras.AddChannel("2:0", "HikVision:DS-2CD", "Gate") && cameras.SetSections("2:0", kHikVisionVideoSectionC) &&
           cameras.AddChannel("2:1", "HikVision:DS-2CD", "Gate - Sub1") &&
           cameras.SetSections("2:1", kHikVisionSubSectionC);
}

} // namespace pelion::settings::test

/*
 * Supplies a table of simulated cameras, each pairing a channel id and vendor model with the
 * motion page that edits it and a function that writes known motion settings into the channel. A
 * caller walks the table or takes one seed by id, then runs that seed on the channel made for the
 * id. The channel must really be of the vendor's class, since the seeds written here cast down to
 * it. No state is kept between calls: the table is built anew each time and its functions capture
 * nothing.
 */
#pragma once

// Cameras of each motion page's vendor for the simulated recorder, with motion settings a page
// shows and edits: shared by the round-trip tests and the pictures of the pages.

#include "TarselKernel/channels/CEleChannelActi.h"
#include "TarselKernel/channels/CEleChannelArecont.h"
#include "TarselKernel/channels/CEleChannelAxis.h"
#include "TarselKernel/channels/CEleChannelIQEye.h"
#include "TarselKernel/channels/CEleChannelQuiron.h"
#include "TarselKernel/channels/CEleChannelSony.h"
#include "testing/recorder-sim/cameras/SimModelSettings.h"

#include <functional>
#include <string>
#include <vector>

namespace pelion::settings::test {

// Casts by reference, so a channel of another class throws std::bad_cast rather than giving a
// null, and the seed stops before it has written anything.
template <class Channel>
Channel& MotionSimAs(wq::CEleChannel& channel)
{
    return dynamic_cast<Channel&>(channel);
}

struct MotionSimCamera {
    const char* id;
    const char* vmodel;
    const char16_t* page; //< its motion page
    std::function<void(wq::CEleChannel&)> seed; //< the camera's motion settings on the recorder
};

inline std::vector<MotionSimCamera> MotionSimCameras()
{
    return {
        {"1:0", "Axis:P1344", u"CPageAxisMotion",
         [](wq::CEleChannel& c) {
             wq::CEleChannelAxis_motion_group group{u"0", u"Door", u"1000", u"5000", u"1000", u"5000",
                                                    u"15", u"90", u"90", u"I"};
             // Assigns the whole list, so running the seed twice still leaves one group.
             MotionSimAs<wq::CEleChannelAxis>(c).motion.groups = {group};
         }},
        {"2:0", "Sony:SNC-CH140", u"CPageSonyMotion",
         [](wq::CEleChannel& c) {
             auto& sony = MotionSimAs<wq::CEleChannelSony>(c);
             sony.videoSetting.video_codecs = u"jpeg";
             sony.videoSetting.mjpeg_setting.width = u"640";
             sony.videoSetting.mjpeg_setting.height = u"480";
             wq::CEleChannelSony_od_position_group position;
             position.position_id = u"99";
             position.threadhold_r = position.threadhold_g = position.threadhold_b = u"40";
             position.min_object_size_height = position.min_object_size_width = u"32";
             position.windows = {{u"1", u"det", u"Y", u"100", u"100", u"300", u"200"}};
             sony.odSetting.positions = {position};
         }},
        {"3:0", "Arecont:AV2100", u"CPageArecontMotion",
         [](wq::CEleChannel& c) {
             auto& arecont = MotionSimAs<wq::CEleChannelArecont>(c);
             // 400 by 300 in steps of 100 by 100 gives 4 by 3 cells, and grid_data has one
             // character for each of the 12. A change of size or step needs a string of the
             // matching length.
             arecont.video.sensor_width = arecont.video.width = u"400";
             arecont.video.sensor_height = arecont.video.height = u"300";
             arecont.video.xpos = arecont.video.ypos = u"0";
             arecont.motion.SetAt(u"grid_width", u"100");
             arecont.motion.SetAt(u"grid_height", u"100");
             arecont.motion.SetAt(u"grid_data", u"000011000110");
             arecont.motion.SetAt(u"obj_size_h", u"5");
             arecont.motion.SetAt(u"obj_size_w", u"5");
             arecont.motion.SetAt(u"threshold", u"40");
             arecont.motion.SetAt(u"enable", u"Y");
         }},
        {"4:0", "Quiron:QZ100", u"CPageQuironMotion",
         [](wq::CEleChannel& c) {
             auto& quiron = MotionSimAs<wq::CEleChannelQuiron>(c);
             quiron.motion.SetAt(u"grid_data", u"000000000000000000011000000111000000000000000000");
             quiron.motion.SetAt(u"enable", u"Y");
             quiron.video.video_codecs = u"jpeg";
             quiron.video.mjpeg_setting.width = u"640";
             quiron.video.mjpeg_setting.height = u"480";
             quiron.motion.SetAt(u"sensitivity", u"2");
         }},
        {"5:0", "Zavio:F531E", u"CPageZavioMotion", &wq::sim::SeedZavioMotion},
        {"6:0", "ACTi:ACM-4200", u"CPageActiVSMotion",
         [](wq::CEleChannel& c) {
             MotionSimAs<wq::CEleChannelActi>(c).motion.groups = {{u"1", u"Y", u"1000", u"1000", u"3000", u"3000", u"50", u"50"}};
         }},
        {"7:0", "Vivotek:IP7330", u"CPageVivotekMotion", &wq::sim::SeedVivotekMotion},
        {"8:0", "IQeye:IQ041S", u"CPageIQEyeMotion",
         [](wq::CEleChannel& c) {
             auto& iqeye = MotionSimAs<wq::CEleChannelIQEye>(c);
             iqeye.video.video_codecs = u"mjpeg";
             iqeye.video.xpos = iqeye.video.ypos = u"0";
             iqeye.video.width = u"1280";
             iqeye.video.height = u"1024";
             iqeye.video.mjpeg_setting.xpos = iqeye.video.mjpeg_setting.ypos = u"0";
             iqeye.video.mjpeg_setting.width = u"1280";
             iqeye.video.mjpeg_setting.height = u"1024";
             iqeye.motion.groups = {{u"1", u"100", u"100", u"320", u"256", u"40", u"12", u"INCLUDE"}};
         }},
    };
}

/** The seed of the camera of that id. */
inline std::function<void(wq::CEleChannel&)> SeedOf(const std::string& id)
{
    // The loop keeps the temporary table alive until it ends, and the seed is returned by value,
    // so the function outlives the table.
    for (const MotionSimCamera& camera : MotionSimCameras())
        if (id == camera.id)
            return camera.seed;
    // An unknown id gives an empty function, and calling that throws std::bad_function_call. Ids
    // that are only in MotionSimCamerasB, such as "9:0", end here too.
    return {};
}

} // namespace pelion::settings::test

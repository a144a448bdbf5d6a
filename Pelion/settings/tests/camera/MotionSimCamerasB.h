#pragma once

// Cameras of the second group of motion pages' vendors for the simulated recorder. Their models
// are the simulator's motion models (testing/recorder-sim/cameras/SimMotionModels.h): each camera
// starts with its vendor's motion settings and profile, so that nothing needs seeding here.

#include "Pelion/settings/tests/camera/MotionSimCameras.h"

namespace pelion::settings::test {

inline std::vector<MotionSimCamera> MotionSimCamerasB()
{
    const auto asServed = [](wq::CEleChannel&) {};
    return {
        {"9:0", "Samsung:SNB-5004", u"CPageSamsungMotion", asServed},
        {"10:0", "Tessar:TS-300", u"CPageTessarMotion", asServed},
        {"11:0", "Hikvision:DS-2CD852F", u"CPageHikVisionMotion", asServed},
        {"12:0", "Pelco:IP110", u"CPagePelco2Motion", asServed},
        {"13:0", "Lilin:IPS1254", u"CPageLilinMotion", asServed},
        {"14:0", "FlexWATCH:1120-VE", u"CPageFlexWATCHMotion", asServed},
        {"15:0", "Halden:HD-100", u"CPageHaldenMotion", asServed},
        {"16:0", "Halden:HD-200", u"CPageHalden2Motion", asServed},
        {"17:0", "Sanyo:VCC-HD2300", u"CPageSanyoMotion", asServed},
        {"18:0", "DynaColor:DC-200", u"CPageDynaColorMotion", asServed},
    };
}

} // namespace pelion::settings::test

#pragma once

// Makes the simulated recorder list two cameras of a supported model ("Door" 1:0 and "Yard"
// 2:0, with Yard's sub-stream "Yard 2" 2:1) and answer their details, so that the kernel shows
// them; and gives the signed-in user the camera rights on them.

namespace wq::sim {
class RecorderSim;
}

namespace pelion::shell::test {

void ListSimCameras(wq::sim::RecorderSim& recorder);

} // namespace pelion::shell::test

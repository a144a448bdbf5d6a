#pragma once

// Camera models of the simulated recorder whose cameras start with the motion settings of their
// vendor's motion page (grids, masks, windows, areas and their values) and whose profile gives
// the page its lists, ranges and coordinate spaces, so that each vendor's motion page has
// something to show, edit and send back. A camera of another model starts without them.

#include <string>
#include <vector>

namespace wq {
class CEleChannel;
}

namespace wq::sim {

struct SimMotionModel {
    const char* vmodel;
    const char* controlType; //< as the recorder lists the model ("" for none)
    const char* profile;     //< the children of the model's wq:camera_profile element
    void (*seed)(CEleChannel&);
};

/** The models, one a vendor. */
const std::vector<SimMotionModel>& SimMotionModels();
/** The model of that text; null for any other. */
const SimMotionModel* SimMotionModelOf(const std::string& vmodel);

} // namespace wq::sim

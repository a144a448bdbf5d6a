#pragma once

// Pictures of camera pages in the camera settings dialog, signed in to a simulated recorder that
// holds the cameras a caller adds, drawn off-screen on a screen of 1366 x 768: each camera is
// selected in turn and the tab of its page is shown and drawn. A screenshots program is its list
// of cameras and pages.

#include <functional>
#include <vector>

class CWnd;

namespace wq::sim {
class SimCameraModel;
} // namespace wq::sim

namespace pelion::settings::shots {

struct CameraShot {
    const char16_t* channel; //< the camera's id ("14:0"), in the order of the dialog's list
    bool profiled;           //< waits for the camera's model profile
    const char16_t* page;    //< the page class whose tab is drawn
    const char* name;        //< the picture's file name, without ".png"
};

/** Draws a window under a picture's name. */
using ShotSaver = std::function<void(CWnd& window, const char* name)>;
/** After a camera's page is drawn: what the page opens (its dialogs), drawn with the saver. */
using PageDialogShots = std::function<void(const CameraShot& shot, CWnd& page, const ShotSaver& save)>;

/** Runs the whole program: argv[1] is the folder of the pictures. 0 when every picture was
 *  drawn. `program` names the temporary install. */
int ShootCameraPages(int argc, char** argv, const char* program,
                     const std::function<bool(wq::sim::SimCameraModel&)>& addCameras,
                     const std::vector<CameraShot>& shots, const PageDialogShots& dialogs = {});

} // namespace pelion::settings::shots

#pragma once

// Pictures of camera pages in the camera settings dialog, signed in to a simulated recorder that
// holds the cameras a caller adds, drawn off-screen on a screen of 1366 x 768: each camera is
// selected in turn and the tab of its page is shown and drawn. A screenshots program is its list
// of cameras and pages, and what it draws beyond them (a dialog a page opens) in its extras.

#include <cstdint>
#include <functional>
#include <vector>

class CDlgCameraModifySetting;
class CWnd;

namespace wq {
class CEleChannel;
} // namespace wq

namespace wq::sim {
class SimCameraModel;
} // namespace wq::sim

namespace pelion::settings::shots {

struct CameraShot {
    const char16_t* channel; //< the camera's id ("14:0"), in the order of the dialog's list
    bool profiled;           //< waits for the camera's model profile
    const char16_t* page;    //< the page class whose tab is drawn
    const char* name;        //< the picture's file name, without ".png"
    /** Done on the page the shot before drew, which stays shown (a choice that shows more of
     *  it), before it is drawn again; without it the shot selects its camera and page. */
    std::function<void(CWnd& page)> change{};
};

/** The camera of that id while the program is signed in; null when the recorder lacks it. */
using CameraLookup = std::function<wq::CEleChannel*(const char16_t* id)>;

/** Draws a window under a picture's name. */
using ShotSaver = std::function<void(CWnd& window, const char* name)>;
/** After a camera's page is drawn: what the page opens (its dialogs), drawn with the saver. */
using PageDialogShots = std::function<void(const CameraShot& shot, CWnd& page, const ShotSaver& save)>;

struct CameraShotExtras {
    /** After each shot of a page: what the page opens, drawn with the saver. */
    PageDialogShots afterShot{};
    /** After the list, the dialog still open. */
    std::function<void(CDlgCameraModifySetting& dialog)> whileOpen{};
    /** After the dialog has closed, still signed in. */
    std::function<void(const CameraLookup& channel)> afterwards{};
};

/** Runs the whole program: argv[1] is the folder of the pictures. 0 when every picture was
 *  drawn. `program` names the temporary install. */
int ShootCameraPages(int argc, char** argv, const char* program,
                     const std::function<bool(wq::sim::SimCameraModel&)>& addCameras,
                     const std::vector<CameraShot>& shots, const CameraShotExtras& extras = {});

/** For the extras: lets the window messages run for `ms`; draws a window into the folder as
 *  `name`.png; shows the dialog's tab of the page; counts a failure naming what is missing. */
void SettleCameraShots(uint32_t ms);
void SaveCameraShot(CWnd& window, const char* name);
bool ShowCameraShotPage(CDlgCameraModifySetting& dialog, const char16_t* page);
void FailCameraShot(const char* what);

} // namespace pelion::settings::shots

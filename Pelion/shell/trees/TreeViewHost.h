#pragma once

// What an element tree view asks of the program around it: the settings shown in the main
// window, the modal settings dialog, live play in the stand-alone player, the clip export, the
// add-map dialog and the camera-install dialogs. The main frame supplies it; tests record the
// calls.
//
// Thread: the user-interface thread; elements passed in are valid only during the call.

#include "platform/win/WinTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace wq {
class CElementBase;
class CEleChannel;
class CEleInfo;
class CEleDIO;
} // namespace wq

/** The two ways of installing cameras the operator chooses between (the choice's buttons). */
enum class CameraInstallWay {
    kManual = 333,   //< the operator knows the camera's details
    kAutoFind = 345, //< the recorder looks for cameras
};

/** How an install dialog ended. */
struct CameraInstallOutcome {
    bool ok = false;            //< the dialog ended with OK
    bool back = false;          //< the operator asked to choose the way again
    std::vector<GUID> channels; //< the channels it installed
};

class TreeViewHost {
public:
    virtual ~TreeViewHost() = default;
    /** Shows the target's settings in the main window (null: none), with `second` when it
     *  differs from the target. */
    virtual void ShowSettings(wq::CElementBase* target, wq::CElementBase* second) = 0;
    /** Shows the information page of a folder. */
    virtual void ShowInformation(const wq::CEleInfo& info) = 0;
    /** The modal settings dialog of the target. */
    virtual void OpenSettingsDialog(wq::CElementBase* target, wq::CElementBase* second) = 0;
    /** Plays the channel live in the stand-alone player. */
    virtual void PlayLive(wq::CEleChannel& channel) = 0;
    /** The modal clip export for a channel id (empty: none) of the recorder. */
    virtual void ExportClip(const std::u16string& channelId, GUID recorder) = 0;
    /** The modal add-map dialog. */
    virtual void AddMap() = 0;
    /** The modal install dialog of the way for the recorder, offering the vendors of the mask.
     *  A program without install dialogs installs nothing. */
    virtual CameraInstallOutcome InstallCameras(CameraInstallWay, GUID /*recorder*/, uint32_t /*vendorMask*/)
    {
        return {};
    }
    /** The modal camera settings dialog for channels just installed. */
    virtual void ModifyInstalledCameras(const std::vector<GUID>& /*channels*/) {}
    /** Whether a camera or map given by the keys can be shown in the pattern's chosen cell now
     *  (the pattern is on show). */
    virtual bool CanShowInCell() { return false; }
    /** Shows the camera or map of the payload (what its drag out of the tree carries) in the
     *  pattern's chosen cell, as the drag's drop there does; false when it cannot. */
    virtual bool ShowInCell(const std::u16string& /*payload*/) { return false; }
};

#pragma once

// What the settings-page catalogue and the camera settings dialog ask of the kernel controller,
// as one interface: the program passes its controller behind it (`TarselSettingsKernel`), the
// tests a recording fake. The lookups answer the live elements; the updates are sent without
// waiting for their replies (the controller reports failures later, to the main window).
//
// Thread: the user-interface thread only.

#include "platform/afx/CString.h"
#include "platform/win/WinTypes.h"
#include "platform/win/Guid.h"

namespace wq {
class CEleChannel;
class CEleMap;
class CEleMapHierarchy;
class CEleSchedule;
class CEleVantor;
class CEleWrapper;
class CElementBase;
class CVantorUnit;
class TarselBackground;
struct ConfigPelion;
} // namespace wq

namespace pelion {
class ControlsKernel;
} // namespace pelion

namespace pelion::settings {

class SettingsKernel {
public:
    virtual ~SettingsKernel() = default;

    // ---- lookups ------------------------------------------------------------------------------
    /** Any live element by its GUID (a recorder, a channel or a sub-channel...); null when gone. */
    virtual wq::CElementBase* GetElementBase(GUID guid) = 0;
    virtual wq::CEleChannel* GetEleChannel(GUID guid) = 0;
    virtual int GetVantorUnitCount() = 0;
    virtual wq::CVantorUnit* GetVantorUnit(int index) = 0;
    virtual wq::CVantorUnit* GetVantorUnit(GUID recorder) = 0;
    /** The recorder's channel node of the element trees; null before the unit has its nodes. */
    virtual wq::CEleWrapper* GetChannelNode(wq::CVantorUnit& unit) = 0;
    /** The program settings (null before they are loaded). */
    virtual wq::ConfigPelion* GetPelionConfig() = 0;
    /** The edition that manages several recorders at once. */
    virtual bool IsMultiNvr() = 0;
    virtual bool IsDeviceSupportD3D() = 0;
    virtual bool RegMessage(HWND window, UINT message) = 0;
    virtual void RemoveReg(HWND window, UINT message) = 0;
    /** The same kernel as the common dialogs ask for it (the copy-settings dialog). */
    virtual pelion::ControlsKernel& Controls() = 0;
    /** The controller the pages themselves use (null: theirs, taken when first needed). */
    virtual wq::TarselBackground* PageController() = 0;

    // ---- camera channels ------------------------------------------------------------------------
    /** Writes the channel's settings sections of `mask` to its recorder. */
    virtual void UpdateVantorLensetup(wq::CEleChannel& channel, unsigned long mask) = 0;
    /** The same for a codec change carried by the video section: the video update's transaction
     *  when it left, answered as a codec change's (wm_BK_MSG_CODEC_CHANGE_ANSWER); GUID_NULL
     *  otherwise. A kernel without codec answers sends it as any other update. */
    virtual GUID UpdateVantorLensetupCodecs(wq::CEleChannel& channel, unsigned long mask)
    {
        UpdateVantorLensetup(channel, mask);
        return GUID_NULL;
    }
    virtual void UpdateSimpleAlarmRule(wq::CEleChannel& channel) = 0;
    /** The channel's recording volume as the storage page chose it. */
    virtual void UpdateChannelStorage(wq::CEleChannel& channel) = 0;

    // ---- recorders ----------------------------------------------------------------------------
    virtual void UpdateVantorSystemBasic(wq::CEleVantor& recorder) = 0;
    virtual void UpdateAutoAck(wq::CEleVantor& recorder) = 0;
    virtual void UpdateRecycleDetails(wq::CEleVantor& recorder) = 0;
    virtual void UpdateVantorGlobalRemoteControl(wq::CEleVantor& recorder) = 0;
    virtual void UpdateVantorDeviceHierarchy(GUID recorder) = 0;
    virtual void UpdateVantorMailSMTPSender(wq::CEleVantor& recorder) = 0;
    virtual void UpdateVantorAlarmSystemMailRule(wq::CEleVantor& recorder) = 0;

    // ---- program settings -----------------------------------------------------------------------
    virtual void NotifyCustomSettingConfigChanged() = 0;
    virtual void NotifyMultiMonitorConfigChanged() = 0;
    virtual void NotifyHWMConfigChanged() = 0;
    virtual void SavePELIONConfigToDB(bool force) = 0;

    // ---- schedules and maps ---------------------------------------------------------------------
    virtual void UpdateVantorScheduleCreateTemplateItem(wq::CVantorUnit& unit, wq::CEleSchedule& schedule) = 0;
    virtual void UpdateVantorScheduleChangeTemplateItem(wq::CVantorUnit& unit, wq::CEleSchedule& schedule) = 0;
    virtual void UpdateVantorScheduleRemoveTemplateItem(wq::CVantorUnit& unit, const CString& id) = 0;
    virtual void UpdateMap(wq::CEleMap& map) = 0;
    virtual void UpdateMapHierarchy(wq::CEleMapHierarchy& hierarchy) = 0;
};

} // namespace pelion::settings

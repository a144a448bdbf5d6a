#pragma once

// What the common dialogs ask of the kernel controller, as one interface: the program passes its
// controller behind it, the tests a fake. Requests are sent without waiting for their replies;
// registrations name the window and a registered kernel message.

#include "TarselKernel/bodies/ElementViews.h"
#include "platform/afx/CString.h"
#include "platform/win/WinTypes.h"

#include <vector>

namespace wq {
class CVantorUnit;
class CEleAlarmRule;
class CEleChannel;
class CEleWrapper;
class CElementBase;
} // namespace wq

namespace pelion {

/** One hard disk a recorder offers for a volume. */
struct UnitHardDisk {
    CString name;
    CString bytes; //< size in bytes, as the recorder wrote it
    CString location;
};

class ControlsKernel {
public:
    virtual ~ControlsKernel() = default;

    virtual bool RegMessage(HWND window, UINT message) = 0;
    virtual void RemoveReg(HWND window, UINT message) = 0;

    /** True when no recorder has a request awaiting its reply. */
    virtual bool IsAllVantorNoWating() const = 0;
    virtual int GetVantorUnitCount() const = 0;
    virtual wq::CVantorUnit* GetVantorUnit(int index) const = 0;
    virtual wq::CVantorUnit* GetVantorUnit(GUID guid) const = 0;
    /** The recorder's channel node in the element trees; null before the unit has its nodes. */
    virtual wq::CEleWrapper* GetChannelNode(wq::CVantorUnit& unit) const = 0;
    /** The recorder's storage node (one child per volume); null before the unit has its nodes. */
    virtual wq::CEleWrapper* GetStorageNode(wq::CVantorUnit& unit) const = 0;
    /** Any recorder's element by its GUID; null when it is gone. */
    virtual wq::CElementBase* GetElementBase(GUID guid) = 0;
    /** The disks the recorder can build volumes from (as last reported). */
    virtual std::vector<UnitHardDisk> GetUnitHardDisks(wq::CVantorUnit& unit) = 0;

    /** "Control.Vantor.Global.SystemService" with "ServiceRestart", "SystemReboot" or
     *  "SystemShutdown". */
    virtual void ControlVantorGlobalSystemService(wq::CVantorUnit& unit, const WCHAR* command) = 0;
    /** "Control.Vantor.Camera.ChannelDOControl" and the user-event notice. */
    virtual void ControlVantorCameraChannelDOControl(wq::CVantorUnit& unit, const CString& channelId,
                                                     const CString& point, const CString& mode, const CString& state,
                                                     const CString& pulse) = 0;
    virtual void UpdateVantorStorageDetachChannel(wq::CVantorUnit& unit, const CString& volumeId,
                                                  const CString& channelId) = 0;
    virtual void UpdateVantorStorageCreateVolume(wq::CVantorUnit& unit, const CString& name,
                                                 std::vector<wq::CreateVolumeHdTag> disks) = 0;
    virtual void UpdateVantorStorageVolumeBasicInfo(wq::CVantorUnit& unit, const CString& volumeId,
                                                    const CString& name) = 0;
    virtual void UpdateVantorStorageAttachRepository(wq::CVantorUnit& unit, const CString& volumeId,
                                                     std::vector<wq::CreateVolumeHdTag> disks) = 0;
    /** Asks the recorder for a still picture of the camera; the reply arrives as
     *  wm_BK_MSG_GENERIC_GETIMAGE with the returned transaction. */
    virtual GUID ControlVantorCameraArecontGetImage(GUID recorder, const CString& address, const CString& loginId,
                                                    const CString& password, const CString& httpPort,
                                                    const CString& streamingProtocol) = 0;
    virtual GUID ControlVantorCameraIQEyeGetImage(GUID recorder, const CString& address, const CString& loginId,
                                                  const CString& password, const CString& httpPort) = 0;
    /** Writes the channel's settings sections of `sections` to its recorder. */
    virtual void UpdateVantorLensetup(wq::CEleChannel& channel, unsigned long sections) = 0;
    virtual void UpdateVantorAlarmRemoveRule(wq::CEleAlarmRule& rule) = 0;
    virtual void UpdateVantorAlarmModifyRule(wq::CEleAlarmRule& rule) = 0;
};

} // namespace pelion

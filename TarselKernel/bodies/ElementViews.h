#pragma once

// What the request-body factory reads of the element model: one small read-only view per kind
// of element. The element classes implement these views; tests use small doubles. Texts are as
// the recorder reported them or the operator entered them; the factory escapes them.

#include <vector>

#include "TarselKernel/TarselKernelApi.h"
#include "platform/afx/CString.h"

namespace wq {

/** The run-time classes of channel elements that the factory and the camera utility tell
 *  apart. `Base` is the plain channel element and every class the client does not support. */
enum class ChannelClass {
    Base,
    WqFake,
    WqVirtual,
    WqGeneric,
    Arecont,
    Axis,
    Sony,
    Quiron,
    Quiron2,
    Bosch,
    Acti,
    Infinova,
    Vivotek,
    IQEye,
    Samsung,
    Toshiba,
    Pelco,
    Panasonic,
    Tessar,
    HikVision,
    Halden,
    Mobotix,
    Halden2,
    Zavio,
    Lilin,
    FlexWATCH,
    iCanTek,
    DynaColor,
    Sanyo,
};

/** A recorder account (user). */
class TARSELKERNEL_API IAccountView {
public:
    virtual ~IAccountView();
    virtual CString GetId() const = 0;
    virtual CString GetName() const = 0;
    virtual CString GetFullName() const = 0;
    virtual CString GetDepartment() const = 0;
    virtual CString GetPosition() const = 0;
    virtual CString GetGroupId() const = 0;
    virtual CString GetScheduleTemplateId() const = 0;
    virtual CString GetEnabled() const = 0;
    virtual CString GetEmail() const = 0;
    virtual CString GetCellphone() const = 0;
    /** The password of a new account, in clear; only its digest leaves the factory. */
    virtual CString GetPassword() const = 0;
};

/** A recorder account group. */
class TARSELKERNEL_API IAccountGroupView {
public:
    virtual ~IAccountGroupView();
    virtual CString GetId() const = 0;
    virtual CString GetName() const = 0;
    virtual CString GetDescription() const = 0;
    /** The group's XML with its members (a fragment ending "</wq:group>"). */
    virtual CString GetXMLWithMember(const std::vector<CString>& memberIds) const = 0;
    /** The group's full XML with its rights. */
    virtual CString GetXML() const = 0;
};

/** The recorder element: mail sender, test mail, mail rule, remote power control, system XML. */
class TARSELKERNEL_API IVantorView {
public:
    virtual ~IVantorView();
    virtual CString GetMailAddress() const = 0;
    virtual CString GetMailServer() const = 0;
    virtual CString GetMailPort() const = 0;
    virtual CString GetMailWithAuth() const = 0;
    virtual CString GetMailAuthType() const = 0;
    virtual CString GetMailAccount() const = 0;
    virtual CString GetMailPassword() const = 0;
    virtual CString GetTestMailSubject() const = 0;
    virtual CString GetTestMailBody() const = 0;
    virtual CString GetMailRuleMaxNum() const = 0;
    virtual CString GetMailRuleInterval() const = 0;
    virtual CString GetMailRuleAttachImage() const = 0;
    virtual CString GetMailRuleResolution() const = 0;
    virtual CString GetMailRuleFormat() const = 0;
    virtual CString GetMailRuleImageNum() const = 0;
    /** Remote power control: the configuration id, then the template ids of restart-service
     *  once and scheduled, reboot once and scheduled, turn-off once and scheduled. */
    virtual CString GetRemoteControlConfigId() const = 0;
    virtual CString GetRestartServiceOnceId() const = 0;
    virtual CString GetRestartServiceSchedId() const = 0;
    virtual CString GetRebootOnceId() const = 0;
    virtual CString GetRebootSchedId() const = 0;
    virtual CString GetTurnOffOnceId() const = 0;
    virtual CString GetTurnOffSchedId() const = 0;
    virtual CString GetXML() const = 0;
};

/** A storage volume. */
class TARSELKERNEL_API IVolumeView {
public:
    virtual ~IVolumeView();
    virtual CString GetId() const = 0;
};

/** A schedule template, an alarm rule: elements that write their own XML. */
class TARSELKERNEL_API IXmlElementView {
public:
    virtual ~IXmlElementView();
    virtual CString GetXML() const = 0;
};

/** The three parts of a channel's simple alarm rule. */
class TARSELKERNEL_API ISimpleAlarmRuleView {
public:
    virtual ~ISimpleAlarmRuleView();
    virtual CString GetMotionOnXML() const = 0;
    virtual CString GetMotionOffXML() const = 0;
    virtual CString GetVideoXML() const = 0;
};

/** A camera channel. */
class TARSELKERNEL_API IChannelView {
public:
    virtual ~IChannelView();
    virtual ChannelClass GetChannelClass() const = 0;
    virtual CString GetId() const = 0;
    /** The vendor model text ("Axis:241Q"). */
    virtual CString GetVModel() const = 0;
    virtual CString GetControlType() const = 0;
    /** An attribute of the camera profile's other-parameters tag; empty when missing. */
    virtual CString GetOtherParameter(const CString& name) const = 0;
    /** The number of tampering settings the recorder reported (Axis and Sony). */
    virtual int GetTamperingCount() const = 0;
    /** The configuration XML of the selected sections, each section element named mode + "_"
     *  + section. */
    virtual CString GetXML(unsigned long sections, const CString& mode) const = 0;
    /** The class's own selection of sections (the fake device). */
    virtual CString GetXML(unsigned long sections) const = 0;
    virtual CString GetDIOXML() const = 0;
    /** The Axis motion-window XML. */
    virtual CString GetXMLSetMotion(unsigned long sections) const = 0;
    /** A value of the Arecont motion settings; empty when missing. */
    virtual CString GetMotionSetting(const CString& key) const = 0;
};

/** A digital input or output point of a channel. */
class TARSELKERNEL_API IDioView {
public:
    virtual ~IDioView();
    virtual CString GetChannelId() const = 0;
    virtual bool IsOutput() const = 0;
    virtual CString GetPoint() const = 0;
    /** A value of the point's settings ("name", "enabled", "mode", "initial", "pulse"); empty
     *  when missing. */
    virtual CString GetSetting(const CString& key) const = 0;
};

/** One alarm to acknowledge in a batch. */
struct AckAlarmTag {
    CString recorderKey;
    CString alarmId;
    CString volumeId;
};

/** One hard disk offered for a volume. */
struct CreateVolumeHdTag {
    int size = 0; ///< gigabytes
    CString basePath;
    bool primary = false;
};

/** One row of the volume-creation parameter table. */
struct Storage_HD_Param {
    int sizeLimit = 0; ///< gigabytes
    CString amfNum;
    CString cmfNum;
    CString avafNum;
    CString avafSize;
};

} // namespace wq

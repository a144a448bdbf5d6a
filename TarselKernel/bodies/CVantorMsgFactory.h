#pragma once

// Builds the XML bodies of the requests that the kernel sends to a recorder over the message
// broker. Each body is "<?xml version='1.0' encoding='UTF-8'?>", the root wq:msgbody with the
// wq namespace, an inner part and "</wq:msgbody>". Every value taken from an argument or an
// element is escaped; passwords of the recorder's own accounts (and the WQDV server password)
// leave only as their SHA-1 digest. An empty result means "input does not fit": send nothing.
// Bodies may carry camera and mail passwords in clear: log them only through
// MaskPasswordsForLog and never write them to disk.

#include <vector>

#include "TarselKernel/TarselKernelApi.h"
#include "TarselKernel/bodies/ElementViews.h"
#include "platform/afx/CString.h"

namespace wq {

class TARSELKERNEL_API CVantorMsgFactory {
public:
    CVantorMsgFactory() = default;
    ~CVantorMsgFactory() = default;
    CVantorMsgFactory& operator=(const CVantorMsgFactory&) { return *this; }

    // Value helpers shared with the callers.
    /** & < > ' " as their entity references. */
    static CString EscapeXmlText(const CString& value);
    /** SHA-1 of the UTF-8 form, 20 upper-case hexadecimal pairs joined by ':'. */
    static CString PasswordDigest(const CString& password);

    // Accounts and groups.
    static CString ControlVantorAccountLogonSystem(const WCHAR* user, const WCHAR* password);
    static CString ControlVantorAccountLogoutSystem(const WCHAR* accountId);
    static CString UpdateVantorAccountModifyAccountPassword(const WCHAR* id, const WCHAR* newPassword);
    static CString UpdateVantorAccountModifyAccountPassword(const WCHAR* id, const WCHAR* newPassword, const WCHAR* oldPassword);
    static CString CreateUpdateVantorAccountCreateUser(const IAccountView* account);
    static CString CreateUpdateVantorAccountModifyUser(const IAccountView* account);
    static CString UpdateVantorAccountRemoveUser(const IAccountView* account);
    static CString CreateUpdateVantorAccountGroupCreateGroup(const IAccountGroupView* group, const std::vector<CString>& members);
    static CString CreateUpdateVantorAccountGroupModifyGroup(const IAccountGroupView* group, const std::vector<CString>& members);
    static CString UpdateVantorAccountGroupRemoveGroup(const IAccountGroupView* group);
    static CString QueryVantorAccountQueryAccount(const std::vector<CString>& ids);
    static CString QueryVantorAccountQueryAccountDetail(const std::vector<CString>& ids);
    static CString QueryVantorAccountQueryGroup(const std::vector<CString>& ids);
    static CString QueryVantorAccountQueryGroupDetail(const std::vector<CString>& ids);
    static CString QueryVantorAccountGroupAuthorizationTable(const std::vector<CString>& ids);
    static CString UpdateVantorAccountSetGroupAuthorizationTableForAllGroupAndChannel(std::vector<const IAccountGroupView*> groups);
    static CString QueryVantorAccountQueryFunctionProfile();
    static CString QueryVantorAccountQueryFinctionProfile();

    // Alarms, events, alarm rules, mail.
    static CString CreateControlVantorAlarmUserKeyTriggerEvent(const WCHAR* key);
    static CString CreateQueryVantorAlarmSearchAlarms(const WCHAR* state, const WCHAR* lowest, const WCHAR* highest,
        const WCHAR* ackBegin, const WCHAR* ackEnd, const WCHAR* alarmBegin, const WCHAR* alarmEnd,
        const WCHAR* userAlarmName, const WCHAR* sourceType, const WCHAR* keyword);
    static CString CreateQueryVantorAlarmSearchEvents(const WCHAR* eventType, int limit, const WCHAR* begin,
        const WCHAR* end, const WCHAR* userId, const WCHAR* channelId);
    static CString CreateQueryVantorAlarmSearchAlarmSnapshot(const WCHAR* alarmId, const WCHAR* volumeId);
    static CString CreateQueryViewAlarmInfo(const WCHAR* alarmId, const WCHAR* volumeId);
    static CString CreateUpdateVantorAlarmAcknowledgeAlarm(const WCHAR* alarmId, const WCHAR* volumeId, const WCHAR* acker, const WCHAR* comment);
    /** Consumes the tags of this recorder from the vector; empty for a null or empty vector. */
    static CString CreateUpdateVantorAlarmAcknowledgeBatchAlarm(std::vector<AckAlarmTag>* tags, const WCHAR* recorderKey, const WCHAR* acker, const WCHAR* comment);
    static CString CreateQueryVantorActiveAlarmList();
    static CString CreateQueryVantorAlarmAutoAck();
    static CString CreateUpdateVantorAlarmAutoAck(CString byTime, CString byNumber);
    static CString CreateQueryVantorAlarmRuleList();
    static CString CreateQueryVantorAlarmRule(const WCHAR* id);
    static CString CreateUpdateVantorAlarmRemoveRule(const WCHAR* id);
    static CString CreateUpdateVantorAlarmCreateRule(const IXmlElementView* rule);
    static CString CreateUpdateVantorAlarmModifyRule(const IXmlElementView* rule);
    static CString CreateUpdateVantorAlarmCreateRule(const ISimpleAlarmRuleView* rule, int part);
    static CString CreateUpdateVantorAlarmModifyRule(const ISimpleAlarmRuleView* rule, int part);
    static CString CreateControlVantorAlarmConfirmUserEvent_ModifyDevice(const WCHAR* msgId, const WCHAR* channelId);
    static CString CreateControlVantorAlarmConfirmUserEvent_SubChannel(const WCHAR* msgId, const WCHAR* action, const WCHAR* channelId);
    static CString CreateControlVantorAlarmConfirmUserEvent_VideoCodec(const WCHAR* msgId, const WCHAR* codec, const WCHAR* channelId);
    static CString CreateControlVantorAlarmConfirmUserEvent_MotionDection(const WCHAR* msgId, const WCHAR* action, const WCHAR* channelId);
    static CString CreateControlVantorAlarmConfirmUserEvent_DeviceRecording(const WCHAR* msgId, const WCHAR* templateName, const WCHAR* channelId);
    static CString QueryVantorAlarmSystemMailRule();
    static CString UpdateVantorAlarmSystemMailRule(const IVantorView& vantor);
    static CString QueryVantorMailSMTPSender();
    static CString UpdateVantorMailSMTPSender(const IVantorView& vantor);
    static CString ControlVantorMailTestMail(const IVantorView& vantor);

    // Storage, schedules, recycling, recorder-wide.
    static CString CreateQueryVantorVolumeSettingDetail(const WCHAR* volumeId);
    static CString CreateQueryVantorVolumeUsageDetail(const WCHAR* precise, const WCHAR* volumeId);
    static CString CreateUpdateStorageEnableVolume(const WCHAR* volumeId);
    static CString CreateUpdateStorageDisableVolume(const WCHAR* volumeId);
    static CString CreateQueryStorageRecordedSizeByChannel(const WCHAR* channelId, const WCHAR* begin, const WCHAR* end);
    static CString CreateUpdateVantorStorageDestroyVolume(const IVolumeView& volume);
    static CString CreateUpdateVantorStorageAttachChannel(const WCHAR* volumeId, const WCHAR* channelId);
    static CString CreateUpdateVantorStorageDetachChannel(const WCHAR* volumeId, const WCHAR* channelId);
    static CString CreateUpdateVantorStorageVolumeBasicInfo(const WCHAR* volumeId, const WCHAR* name);
    static CString CreateUpdateVantorStorageAssignPrimaryRepos(const WCHAR* volumeId, const WCHAR* reposId);
    static CString CreateUpdateVantorStorageVolumeState(const WCHAR* volumeId, bool enable);
    static CString CreateUpdateVantorStorageFlush();
    static CString CreateUpdateVantorStorageAttachRepository(const WCHAR* volumeId, const std::vector<CreateVolumeHdTag>& disks, const std::vector<Storage_HD_Param>& table);
    static CString CreateUpdateVantorStorageAttachRepository3(const WCHAR* volumeId, const std::vector<CreateVolumeHdTag>& disks, const std::vector<Storage_HD_Param>& table);
    static CString CreateUpdateVantorStorageDetachRepository(const WCHAR* volumeId, const std::vector<int>& reposIds);
    static CString CreateUpdateVantorStorageCreateVolume(const WCHAR* name, const std::vector<CreateVolumeHdTag>& disks, const std::vector<Storage_HD_Param>& table);
    /** Empty when more than one disk carries the primary flag. */
    static CString CreateUpdateVantorStorageCreateVolume2(const WCHAR* name, const std::vector<CreateVolumeHdTag>& disks);
    static CString CreateQueryVantorScheduleTemplateList();
    static CString CreateUpdateVantorScheduleCreateTemplateItem(const IXmlElementView& schedule);
    static CString CreateUpdateVantorScheduleCreateTemplateItemRPC(unsigned long bits);
    static CString CreateUpdateVantorScheduleChangeTemplateItem(const IXmlElementView& schedule);
    static CString CreateUpdateVantorScheduleRemoveTemplateItem(const WCHAR* id);
    static CString CreateUpdateVantorRecordRecycleDetails(const WCHAR* enable, const WCHAR* maxReservingTime);
    static CString CreateQueryVantorRecordRecycleDetails();
    static CString CreateBasicXml();
    static CString CreateControlVantorGlobalGetHardwareStatus();
    static CString CreateRegisterVantorMessageSubscribeNotification();
    static CString CreateQueryVantorChannelState(const WCHAR* channelId);
    static CString CreateControlVantorGloblaSyncTime(const WCHAR* address);
    static CString CreateUpdateVantorGlobalSystemBasic(const IVantorView& vantor);
    static CString CreateUpdateVantorGlobalRemoteControl(const IVantorView& vantor);
    static CString CreateQueryVantorGlobalRemoteControl(CString configId);
    static CString CreateControlVantorGlobalSystemService(CString command);
    static CString CreateUpdateVantorGlobalSetHardwareItemAlias(const WCHAR* hardwareId, const WCHAR* funName, const WCHAR* sensorId, const WCHAR* alias);
    static CString CreateQueryVantorGlobalHardwareItemAlias(const WCHAR* hardwareId, const WCHAR* funName, const WCHAR* sensorId);
    static CString CreateQueryVantorGlobalHardwareItemAlias();
    static CString CreateUpdateVantorGlobalRemoveHardwareItemAlias(const WCHAR* hardwareId, const WCHAR* funName, const WCHAR* sensorId);
    static CString CreateUpdateVantorGlobalRemoveHardwareItemAlias();

    // Camera configuration, digital I/O, channels.
#define WQ_LENSETUP(Vendor) static CString CreateUpdateVantorLensetupFor##Vendor(const IChannelView& channel, unsigned long sections, CString mode);
    WQ_LENSETUP(WQDV) WQ_LENSETUP(WQDG) WQ_LENSETUP(Arecont) WQ_LENSETUP(Axis) WQ_LENSETUP(Sony)
    WQ_LENSETUP(Quiron) WQ_LENSETUP(Quiron2) WQ_LENSETUP(Bosch) WQ_LENSETUP(Infinova) WQ_LENSETUP(Acti)
    WQ_LENSETUP(Vivotek) WQ_LENSETUP(IQEye) WQ_LENSETUP(Pelco) WQ_LENSETUP(Samsung) WQ_LENSETUP(Toshiba)
    WQ_LENSETUP(Halden) WQ_LENSETUP(Halden2) WQ_LENSETUP(Panasonic) WQ_LENSETUP(Mobotix) WQ_LENSETUP(Tessar)
    WQ_LENSETUP(Zavio) WQ_LENSETUP(Lilin) WQ_LENSETUP(FlexWATCH) WQ_LENSETUP(iCanTek) WQ_LENSETUP(DynaColor)
    WQ_LENSETUP(HikVision)
#undef WQ_LENSETUP
    static CString CreateUpdateVantorLensetup(const IChannelView& channel, unsigned long sections);
    static CString CreateUpdateVantorCameraAxisSetMotion(const IChannelView& channel, unsigned long sections);
    static CString CreateUpdateVantorCameraAreconMotion(const IChannelView& channel);
    /** Empty when the wrapper is not "wq:camera_" plus a camera-kind word. */
    static CString CreateUpdateVantorCameraOneDIO(const IDioView& point, CString wrapper);
    static CString CreateUpdateVantorLensetupForDIO(const IChannelView& channel, CString wrapper);
    /** Empty for a word that is no camera-kind word. */
    static CString CreateQueryVantorChannelDetail(CString kindWord, const WCHAR* channelId);
    static CString CreateUpdateVantorCameraRemove(CString kindWord, const WCHAR* channelId);
    /** Section word "image", "video" or "camera"; empty otherwise. */
    static CString CreateQueryVantorCameraDefault(const WCHAR* channelId, CString kindWord, CString section);
    static CString CreateUpdateVantorCameraFactoryDefault(const WCHAR* channelId, CString kindWord);
    static CString CreateUpdateVantorCameraSaveToFlash(const WCHAR* channelId, CString kindWord);
    static CString CreateQueryVantorGlobalPtzPreset(const WCHAR* channelId);
    static CString CreateControlVantorCameraChannelDOControl(const WCHAR* channelId, const WCHAR* point, const WCHAR* mode, const WCHAR* action, const WCHAR* pulse);
    static CString CreateQueryVantorCameraProfileModelDetail(const WCHAR* vmodel);
    static CString CreateQueryVantorCameraProfileSupportModel(CString vendor);

    // Camera image grabs.
#define WQ_GRAB4(Kind) static CString CreateControlVantorCamera##Kind##GetImage(CString address, CString loginId, CString password, CString httpPort);
    WQ_GRAB4(Sony) WQ_GRAB4(Bosch) WQ_GRAB4(IQEye) WQ_GRAB4(Samsung) WQ_GRAB4(Toshiba) WQ_GRAB4(Panasonic)
    WQ_GRAB4(Mobotix) WQ_GRAB4(Zavio) WQ_GRAB4(Lilin) WQ_GRAB4(iCanTek) WQ_GRAB4(DynaColor) WQ_GRAB4(FlexWATCH)
    WQ_GRAB4(Quiron) WQ_GRAB4(Quiron2) WQ_GRAB4(Halden)
#undef WQ_GRAB4
#define WQ_GRAB6(Kind) static CString CreateControlVantorCamera##Kind##GetImage(CString address, CString loginId, CString password, CString httpPort, CString camId, CString vmodel);
    WQ_GRAB6(Axis) WQ_GRAB6(Acti) WQ_GRAB6(Tessar)
#undef WQ_GRAB6
#define WQ_GRAB5(Kind) static CString CreateControlVantorCamera##Kind##GetImage(CString address, CString loginId, CString password, CString httpPort, CString vmodel);
    WQ_GRAB5(Vivotek) WQ_GRAB5(Pelco)
#undef WQ_GRAB5
    static CString CreateControlVantorCameraArecontGetImage(const WCHAR* address, CString loginId, CString password, CString httpPort, CString protocol);
    static CString CreateControlVantorCameraInfinovaGetImage(CString address, CString httpPort);
    static CString CreateControlVantorCameraHikVisionGetImage(CString address, CString loginId, CString password, CString connectionPort);
    static CString CreateControlVantorCameraWQDGGetImage(const WCHAR* address, CString loginId, CString password, CString messagePort, CString deviceId);
    /** The server password goes out as its digest. */
    static CString CreateControlVantorCameraWQDVGetImage(const WCHAR* address, CString loginId, CString password, CString messagePort, CString deviceId);

    // Codec changes.
#define WQ_CODEC3(Kind) static CString CreateUpdateVantorCamera##Kind##ChangeCodec(const WCHAR* channelId, const WCHAR* recordCodec, const WCHAR* videoCodecs);
    WQ_CODEC3(Sony) WQ_CODEC3(Quiron) WQ_CODEC3(Bosch) WQ_CODEC3(Infinova) WQ_CODEC3(Pelco) WQ_CODEC3(Toshiba)
    WQ_CODEC3(Halden) WQ_CODEC3(Panasonic) WQ_CODEC3(Zavio) WQ_CODEC3(FlexWATCH)
#undef WQ_CODEC3
    static CString CreateUpdateVantorCameraAxisChangeCodec(const WCHAR* channelId, const WCHAR* compression, const WCHAR* recordCodec, const WCHAR* videoCodecs);
    static CString CreateUpdateVantorCameraQuiron2ChangeCodec(const WCHAR* channelId, const WCHAR* recordCodec, const WCHAR* videoCodecs, const WCHAR* rateControl, const WCHAR* mirror, const WCHAR* flip);
    static CString CreateUpdateVantorCameraActiChangeCodec(const WCHAR* channelId, const WCHAR* recordCodec, const WCHAR* videoCodecs, const WCHAR* videoSystem);
    static CString CreateUpdateVantorCameraDynaColorChangeCodec(const WCHAR* channelId, const WCHAR* recordCodec, const WCHAR* videoCodecs, const WCHAR* videoFormat);
    static CString CreateUpdateVantorCameraVivotekChangeCodec(const WCHAR* channelId, const WCHAR* recordCodec, const WCHAR* videoCodecs, const WCHAR* option);
    static CString CreateUpdateVantorCameraSamsungChangeCodec(const WCHAR* channelId, const WCHAR* recordCodec, const WCHAR* videoCodecs, const WCHAR* videoSystem, const WCHAR* bandwidth);
    static CString CreateUpdateVantorCameraHalden2ChangeCodec(const WCHAR* channelId, const WCHAR* recordCodec, const WCHAR* videoCodecs, const WCHAR* tvStandard, const WCHAR* interlace);
    static CString CreateUpdateVantorCameraIQEyeChangeCodec(const WCHAR* channelId, const WCHAR* recordCodec, const WCHAR* videoCodecs, const WCHAR* xpos, const WCHAR* ypos, const WCHAR* width, const WCHAR* height);
    static CString CreateUpdateVantorCameraArecontChangeCodec(const WCHAR* channelId, const WCHAR* sensorX, const WCHAR* sensorY,
        const WCHAR* sensorWidth, const WCHAR* sensorHeight, const WCHAR* recordCodec, const WCHAR* videoCodecs,
        const WCHAR* xpos, const WCHAR* ypos, const WCHAR* width, const WCHAR* height, const WCHAR* flip);
    static CString CreateUpdateVantorCameraTessarChangeCodec(const WCHAR* channelId, const WCHAR* videoMode, const WCHAR* quadMuxMode, const WCHAR* recordCodec, const WCHAR* videoCodecs);
};

/** The body with the values of attributes and the texts of elements whose names contain
 *  "pass" (any case) replaced by asterisks: the only form in which a body may be logged. */
TARSELKERNEL_API CString MaskPasswordsForLog(const CString& body);

/** True for a lower-case camera-kind word of element names ("axis", "wqdv", ..., "wqd"). */
TARSELKERNEL_API bool IsCameraKindElementWord(const CString& word);

} // namespace wq

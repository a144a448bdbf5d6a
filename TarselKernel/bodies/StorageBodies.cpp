#include "TarselKernel/bodies/BodyText.h"
#include "TarselKernel/bodies/CVantorMsgFactory.h"

#include "TarselKernel/messages/VantorMessageNames.h"

namespace wq {

using bodies::Esc;
using bodies::Fill;
using bodies::Frame;
using bodies::S;

namespace {

struct RepositoryNumbers {
    CString amf, cmf, avaf, avafSize;
};

// The numbers of one disk: the last table row whose limit fits the disk wins; a disk that no
// complete row fits gets the defaults. Each disk is looked up on its own: the values of one
// disk never carry over to the next.
RepositoryNumbers NumbersFor(const CreateVolumeHdTag& disk, const std::vector<Storage_HD_Param>& table, bool strictlySmaller)
{
    RepositoryNumbers n;
    for (const Storage_HD_Param& row : table) {
        const bool fits = strictlySmaller ? disk.size < row.sizeLimit : disk.size <= row.sizeLimit;
        if (fits)
            n = {row.amfNum, row.cmfNum, row.avafNum, row.avafSize};
    }
    if (n.amf.IsEmpty() || n.cmf.IsEmpty() || n.avaf.IsEmpty() || n.avafSize.IsEmpty())
        n = {u"3", u"3", u"3", u"10"};
    return n;
}

CString Repos2(const CreateVolumeHdTag& disk, const WCHAR* type, const RepositoryNumbers& n)
{
    return Fill(u"<wq:repos2 base='%s' type='%s' preallocate='Y' amf_num='%s' cmf_num='%s' avaf_num='%s' avaf_size='%s' />",
        {Esc(disk.basePath), CString(type), Esc(n.amf), Esc(n.cmf), Esc(n.avaf), Esc(n.avafSize)});
}

const WCHAR* const kRpcTemplates[] = {RESTART_SERVICE_ONCE_SCHEDULE_TEMPLATE, RESTART_SERVICE_WEEKLY_SCHEDULE_TEMPLATE,
    RESTART_SERVICE_MONTHLY_SCHEDULE_TEMPLATE, REBOOT_ORVALIS_ONCE_SCHEDULE_TEMPLATE, REBOOT_ORVALIS_WEEKLY_SCHEDULE_TEMPLATE,
    REBOOT_ORVALIS_MONTHLY_SCHEDULE_TEMPLATE, SHUTDOWN_ORVALIS_ONCE_SCHEDULE_TEMPLATE,
    SHUTDOWN_ORVALIS_WEEKLY_SCHEDULE_TEMPLATE, SHUTDOWN_ORVALIS_MONTHLY_SCHEDULE_TEMPLATE};

constexpr const WCHAR* kOnce = u"<wq:once_sched name='%s' creator='U' begin='2020-01-01 00:00:00'/>";
constexpr const WCHAR* kWeekly = u"<wq:weekly_sched name='%s' type ='WEEKLYONCE' creator='U' ><wq:weekly begin='00:00:00' "
                                 u"end='00:00:00' day='1'/></wq:weekly_sched>";
constexpr const WCHAR* kMonthly = u"<wq:monthly_sched name='%s' type ='MONTHLYONCE' creator='U' ><wq:monthly "
                                  u"begin='00:00:00' end='00:00:00' day='1'/></wq:monthly_sched>";
constexpr const WCHAR* kRebootMonthly = u"<wq:monthly_sched name='%s' type ='MONTHLYONCE' creator='U' ><wq:monthly "
                                        u"begin='03:00:00' end='03:00:00' day='23'/></wq:monthly_sched>";
const WCHAR* const kRpcElements[] = {kOnce, kWeekly, kMonthly, kOnce, kWeekly, kRebootMonthly, kOnce, kWeekly, kMonthly};

const WCHAR* const kSubscriptions[] = {Notification_Vantor_Global_AdvancedChannelStateChanged,
    Notification_Vantor_Global_NewAlarmCreated, Notification_Vantor_Global_AlarmStateChanged,
    Notification_Vantor_Global_CameraInstalled, Notification_Vantor_Global_CameraRemoved,
    Notification_Vantor_Global_CameraSettingChanged, Notification_Vantor_Global_StorageSettingChanged,
    Notification_Vantor_Global_AlarmRuleSettingChanged, Notification_Vantor_Global_AlarmServerSettingChanged,
    Notification_Vantor_Global_RecordServerSettingChanged, Notification_Vantor_Global_ScheduleSettingChanged,
    Notification_Vantor_Global_VideoPatternPopup, Notification_Vantor_Global_MessageDialogPopup,
    Notification_Vantor_Global_CameraDIOStateChanged, Notification_Vantor_Message_FixedHeartbeatChecking,
    Notification_Vantor_Global_SysConfigChanged, Notification_Vantor_Global_AccountSettingChanged,
    Notification_Vantor_Global_MailSmtpSettingChanged, Notification_Vantor_Global_AlarmMailRuleSettingChanged,
    Notification_Vantor_Global_AccountKicked, Notification_Vantor_Global_AccountKicked,
    Notification_Vantor_Global_AdvancedSystemStateChanged, Notification_Vantor_Global_RemoteControlSettingChanged,
    Notification_Vantor_Global_StorageRescanDone};

} // namespace

CString CVantorMsgFactory::CreateQueryVantorVolumeSettingDetail(const WCHAR* volumeId)
{
    return Frame(Fill(u"<wq:storage_system ><wq:volume volume_id='%s'/></wq:storage_system>", {Esc(S(volumeId))}));
}

CString CVantorMsgFactory::CreateQueryVantorVolumeUsageDetail(const WCHAR* precise, const WCHAR* volumeId)
{
    return Frame(Fill(u"<wq:storage_system precise='%s'><wq:volume volume_id='%s' /></wq:storage_system>",
        {Esc(S(precise)), Esc(S(volumeId))}));
}

CString CVantorMsgFactory::CreateUpdateStorageEnableVolume(const WCHAR* volumeId)
{
    return Frame(Fill(u"<wq:storage_system><wq:enable_volume volume_id='%s'/></wq:storage_system>", {Esc(S(volumeId))}));
}

CString CVantorMsgFactory::CreateUpdateStorageDisableVolume(const WCHAR* volumeId)
{
    return Frame(Fill(u"<wq:storage_system><wq:disable_volume volume_id='%s'/></wq:storage_system>", {Esc(S(volumeId))}));
}

CString CVantorMsgFactory::CreateQueryStorageRecordedSizeByChannel(const WCHAR* channelId, const WCHAR* begin, const WCHAR* end)
{
    return Frame(Fill(u"<wq:storage_system><wq:query_recorded_size><wq:channel id='%s' begin_time='%s' end_time='%s' />"
                      u"</wq:query_recorded_size></wq:storage_system>",
        {Esc(S(channelId)), Esc(S(begin)), Esc(S(end))}));
}

CString CVantorMsgFactory::CreateUpdateVantorStorageDestroyVolume(const IVolumeView& volume)
{
    return Frame(Fill(u"<wq:storage_system><wq:destroy_volume volume_id='%s'/></wq:storage_system>", {Esc(volume.GetId())}));
}

CString CVantorMsgFactory::CreateUpdateVantorStorageAttachChannel(const WCHAR* volumeId, const WCHAR* channelId)
{
    return Frame(Fill(u"<wq:storage_system><wq:attach_channel volume_id='%s'><wq:channel id='%s'/></wq:attach_channel></wq:storage_system>",
        {Esc(S(volumeId)), Esc(S(channelId))}));
}

CString CVantorMsgFactory::CreateUpdateVantorStorageDetachChannel(const WCHAR* volumeId, const WCHAR* channelId)
{
    return Frame(Fill(u"<wq:storage_system><wq:detach_channel  volume_id='%s'><wq:channel id='%s'/></wq:detach_channel></wq:storage_system>",
        {Esc(S(volumeId)), Esc(S(channelId))}));
}

CString CVantorMsgFactory::CreateUpdateVantorStorageVolumeBasicInfo(const WCHAR* volumeId, const WCHAR* name)
{
    return Frame(Fill(u"<wq:storage_system><wq:volume_basic_info volume_id='%s' name='%s'/></wq:storage_system>",
        {Esc(S(volumeId)), Esc(S(name))}));
}

CString CVantorMsgFactory::CreateUpdateVantorStorageAssignPrimaryRepos(const WCHAR* volumeId, const WCHAR* reposId)
{
    return Frame(Fill(u"<wq:storage_system><wq:assign_primary_repos volume_id='%s' repos_id='%s'/></wq:storage_system>",
        {Esc(S(volumeId)), Esc(S(reposId))}));
}

CString CVantorMsgFactory::CreateUpdateVantorStorageVolumeState(const WCHAR* volumeId, bool enable)
{
    return Frame(Fill(u"<wq:storage_system><wq:change_state volume_id='%s' state='%s'/></wq:storage_system>",
        {Esc(S(volumeId)), CString(enable ? u"enable" : u"disable")}));
}

CString CVantorMsgFactory::CreateUpdateVantorStorageFlush()
{
    return Frame(u"<wq:storage_system><wq:flush /></wq:storage_system>");
}

CString CVantorMsgFactory::CreateUpdateVantorStorageAttachRepository(const WCHAR* volumeId, const std::vector<CreateVolumeHdTag>& disks, const std::vector<Storage_HD_Param>& table)
{
    CString inner = Fill(u"<wq:storage_system><wq:attach_repos volume_id='%s'>", {Esc(S(volumeId))});
    for (const CreateVolumeHdTag& disk : disks)
        inner += Repos2(disk, u"secondary", NumbersFor(disk, table, false));
    inner += u"</wq:attach_repos></wq:storage_system>";
    return Frame(inner);
}

CString CVantorMsgFactory::CreateUpdateVantorStorageAttachRepository3(const WCHAR* volumeId, const std::vector<CreateVolumeHdTag>& disks, const std::vector<Storage_HD_Param>&)
{
    CString inner = Fill(u"<wq:storage_system><wq:attach_repos volume_id='%s'>", {Esc(S(volumeId))});
    for (const CreateVolumeHdTag& disk : disks)
        inner += Fill(u"<wq:repos3 base='%s' type='secondary' />", {Esc(disk.basePath)});
    inner += u"</wq:attach_repos></wq:storage_system>";
    return Frame(inner);
}

CString CVantorMsgFactory::CreateUpdateVantorStorageDetachRepository(const WCHAR* volumeId, const std::vector<int>& reposIds)
{
    CString inner = Fill(u"<wq:storage_system><wq:detach_repos volume_id='%s'>", {Esc(S(volumeId))});
    for (int id : reposIds) {
        CString item;
        item.Format(u"<wq:repos id='%d' />", id);
        inner += item;
    }
    inner += u"</wq:detach_repos></wq:storage_system>";
    return Frame(inner);
}

CString CVantorMsgFactory::CreateUpdateVantorStorageCreateVolume(const WCHAR* name, const std::vector<CreateVolumeHdTag>& disks, const std::vector<Storage_HD_Param>& table)
{
    CString inner = Fill(u"<wq:storage_system><wq:create_volume name='%s'>", {Esc(S(name))});
    bool first = true;
    for (const CreateVolumeHdTag& disk : disks) {
        inner += Repos2(disk, first ? u"primary" : u"secondary", NumbersFor(disk, table, true));
        first = false;
    }
    inner += u"</wq:create_volume></wq:storage_system>";
    return Frame(inner);
}

CString CVantorMsgFactory::CreateUpdateVantorStorageCreateVolume2(const WCHAR* name, const std::vector<CreateVolumeHdTag>& disks)
{
    const CreateVolumeHdTag* primary = nullptr;
    for (const CreateVolumeHdTag& disk : disks) {
        if (!disk.primary)
            continue;
        if (primary)
            return CString(); // a volume has one primary disk; never drop a disk silently
        primary = &disk;
    }
    CString inner = Fill(u"<wq:storage_system><wq:create_volume name='%s'>", {Esc(S(name))});
    if (primary)
        inner += Fill(u"<wq:repos3 base='%s' type='%s' />", {Esc(primary->basePath), CString(u"primary")});
    for (const CreateVolumeHdTag& disk : disks) {
        if (!disk.primary)
            inner += Fill(u"<wq:repos3 base='%s' type='%s' />", {Esc(disk.basePath), CString(u"secondary")});
    }
    inner += u"</wq:create_volume></wq:storage_system>";
    return Frame(inner);
}

CString CVantorMsgFactory::CreateQueryVantorScheduleTemplateList()
{
    return Frame(u"<wq:schedule_system><wq:query_templates with_system='Y' with_user='Y' with_internal='N' /></wq:schedule_system>");
}

CString CVantorMsgFactory::CreateUpdateVantorScheduleCreateTemplateItem(const IXmlElementView& schedule)
{
    return Frame(Fill(u"<wq:schedule_system><wq:create_templates>%s</wq:create_templates></wq:schedule_system>", {schedule.GetXML()}));
}

CString CVantorMsgFactory::CreateUpdateVantorScheduleCreateTemplateItemRPC(unsigned long bits)
{
    CString inner(u"<wq:schedule_system><wq:create_templates>");
    for (int i = 0; i < 9; ++i) {
        if (bits & (1ul << i))
            inner += Fill(kRpcElements[i], {CString(kRpcTemplates[i])});
    }
    inner += u"</wq:create_templates></wq:schedule_system>";
    return Frame(inner);
}

CString CVantorMsgFactory::CreateUpdateVantorScheduleChangeTemplateItem(const IXmlElementView& schedule)
{
    return Frame(Fill(u"<wq:schedule_system><wq:change_templates>%s</wq:change_templates></wq:schedule_system>", {schedule.GetXML()}));
}

CString CVantorMsgFactory::CreateUpdateVantorScheduleRemoveTemplateItem(const WCHAR* id)
{
    return Frame(Fill(u"<wq:schedule_system><wq:remove_templates><wq:template id='%s'/></wq:remove_templates></wq:schedule_system>",
        {Esc(S(id))}));
}

CString CVantorMsgFactory::CreateUpdateVantorRecordRecycleDetails(const WCHAR* enable, const WCHAR* maxReservingTime)
{
    return Frame(Fill(u"<wq:recording_server><wq:recycle  enable='%s' max_reserving_time ='%s'/></wq:recording_server>",
        {Esc(S(enable)), Esc(S(maxReservingTime))}));
}

CString CVantorMsgFactory::CreateQueryVantorRecordRecycleDetails()
{
    return CreateBasicXml();
}

CString CVantorMsgFactory::CreateBasicXml()
{
    static const CString basic = bodies::FrameStart() + u"'/>";
    return basic;
}

CString CVantorMsgFactory::CreateControlVantorGlobalGetHardwareStatus()
{
    return Frame(CString());
}

CString CVantorMsgFactory::CreateRegisterVantorMessageSubscribeNotification()
{
    CString inner;
    for (const WCHAR* subject : kSubscriptions)
        inner += CString(u"<wq:subscribe subject='") + subject + u"' priority='5' />";
    return Frame(inner);
}

CString CVantorMsgFactory::CreateQueryVantorChannelState(const WCHAR* channelId)
{
    return Frame(Fill(u"<wq:vantor_system><wq:query_ch_state><wq:channel id='%s'/></wq:query_ch_state></wq:vantor_system>",
        {Esc(S(channelId))}));
}

CString CVantorMsgFactory::CreateControlVantorGloblaSyncTime(const WCHAR* address)
{
    return Frame(Fill(u"<wq:ntp_server address='%s'/>", {Esc(S(address))}));
}

CString CVantorMsgFactory::CreateUpdateVantorGlobalSystemBasic(const IVantorView& vantor)
{
    return Frame(vantor.GetXML());
}

CString CVantorMsgFactory::CreateUpdateVantorGlobalRemoteControl(const IVantorView& v)
{
    return Frame(Fill(u"<wq:remote_control config_id='%s' restart_service_once_id='%s' restart_service_sched_id='%s' "
                      u"reboot_once_id='%s' reboot_sched_id='%s' turn_off_once_id='%s' turn_off_sched_id='%s'/>",
        {Esc(v.GetRemoteControlConfigId()), Esc(v.GetRestartServiceOnceId()), Esc(v.GetRestartServiceSchedId()),
            Esc(v.GetRebootOnceId()), Esc(v.GetRebootSchedId()), Esc(v.GetTurnOffOnceId()), Esc(v.GetTurnOffSchedId())}));
}

CString CVantorMsgFactory::CreateQueryVantorGlobalRemoteControl(CString configId)
{
    return Frame(Fill(u"<wq:query_remote_control config_id ='%s'/>", {Esc(configId)}));
}

CString CVantorMsgFactory::CreateControlVantorGlobalSystemService(CString command)
{
    return Frame(Fill(u"<wq:service_control cmd='%s' />", {Esc(command)}));
}

CString CVantorMsgFactory::CreateUpdateVantorGlobalSetHardwareItemAlias(const WCHAR* hardwareId, const WCHAR* funName, const WCHAR* sensorId, const WCHAR* alias)
{
    return Frame(Fill(u"<wq:update_hardware_alias><wq:sensor_item hardware_id='%s' fun_name='%s' sensor_id ='%s' alias='%s'/>"
                      u"</wq:update_hardware_alias>",
        {Esc(S(hardwareId)), Esc(S(funName)), Esc(S(sensorId)), Esc(S(alias))}));
}

CString CVantorMsgFactory::CreateQueryVantorGlobalHardwareItemAlias(const WCHAR* hardwareId, const WCHAR* funName, const WCHAR* sensorId)
{
    return Frame(Fill(u"<wq:query_hardware_alias><wq:sensor_item  hardware_id ='%s' fun_name='%s' sensor_id ='%s' />"
                      u"</wq:query_hardware_alias>",
        {Esc(S(hardwareId)), Esc(S(funName)), Esc(S(sensorId))}));
}

CString CVantorMsgFactory::CreateQueryVantorGlobalHardwareItemAlias()
{
    return Frame(u"<wq:query_hardware_alias/>");
}

CString CVantorMsgFactory::CreateUpdateVantorGlobalRemoveHardwareItemAlias(const WCHAR* hardwareId, const WCHAR* funName, const WCHAR* sensorId)
{
    return Frame(Fill(u"<wq:remove_hardware_alias><wq:sensor_item hardware_id ='%s' fun_name='%s' sensor_id ='%s' />"
                      u"</wq:remove_hardware_alias>",
        {Esc(S(hardwareId)), Esc(S(funName)), Esc(S(sensorId))}));
}

CString CVantorMsgFactory::CreateUpdateVantorGlobalRemoveHardwareItemAlias()
{
    return Frame(u"<wq:remove_hardware_alias />");
}

} // namespace wq

/*
 * Holds the fixed texts by which messages, dispatchers, pipes and categories are named, and the
 * process's ids for the window messages. Each text is a constexpr array, and kMessageCatalogue
 * stores a pointer to it with a section tag, which lets the functions declared at the end find
 * camera kinds by walking that table. A window message takes one more step: its text goes through
 * RegisterWindowMessageW while the module initialises, and the id is kept in a variable named
 * after the text. A new name therefore needs its constant and its catalogue entry, and a window
 * message needs its id variable too. The hardware monitor's requests sit in a table of their own,
 * so a walk over the catalogue does not meet them.
 */
#pragma once

// The shared vocabulary by which the kernel, the main program and the recorders agree by name:
// broker message names ("<Kind>.Vantor.<Subject>[.<Command>]"), the names of the registered
// window messages with their ids, the dispatcher names and a few further shared words. The
// texts are spelled exactly as the recorders and the other modules spell them, odd spellings
// included ("Camera-Quirony", "REQUSET"): changing one breaks a peer.

#include "TarselKernel/TarselKernelApi.h"
#include "platform/afx/CString.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinTypes.h"

#include <vector>

namespace wq {

/** The groups of the catalogue. */
enum class CatalogueSection { Broker, CameraKind, WindowMessage, Dispatcher, Further };

// One row of the catalogue: a borrowed pointer and the group it belongs to. The pointer refers to
// one of the constant arrays of this header, which live as long as the module, so a row owns
// nothing and may be copied freely. It stays a plain aggregate so that the whole table can be
// constexpr and is ready before any dynamic initialiser runs.
struct CatalogueEntry {
    // The tag is assigned by hand in the table and is not worked out from the text. The kind
    // searches look at rows tagged CameraKind and nothing else, so a camera name filed under
    // Broker would never count as a kind or as a base for composed names.
    CatalogueSection section;
    // Zero-terminated, and not null in any row of the table. The searches build a string_view
    // straight from it without a null test, so a new row must point to a real text.
    const WCHAR* text;
};

// Broker message names.
inline constexpr WCHAR Query_Vantor_Global_SystemBasic[] = u"Query.Vantor.Global.SystemBasic";
// Broker names are compared whole and without regard to case by IsSameMessageName. A new name must
// therefore differ from the others in more than its letter case. ChannelList and ChannelState
// share their first 27 characters, "Query.Vantor.Global.Channel", so a comparison cut short at
// that point would take one for the other.
inline constexpr WCHAR Query_Vantor_Global_ChannelList[] = u"Query.Vantor.Global.ChannelList";
// The notification about channel states, AdvancedChannelStateChanged, has a subject of its own. It
// cannot be formed by putting "Notification" in front of this subject, so both texts are spelled
// out in full.
inline constexpr WCHAR Query_Vantor_Global_ChannelState[] = u"Query.Vantor.Global.ChannelState";
// RemoteControl occurs under Query and under Update, and a third name,
// RemoteControlSettingChanged, belongs to the notifications. A search for the word "RemoteControl"
// inside a name would hit all three.
inline constexpr WCHAR Query_Vantor_Global_RemoteControl[] = u"Query.Vantor.Global.RemoteControl";
// The same subject as the Query name above, told apart by the first word alone. Code that sorts
// messages by the last part of the name would mix the request that reads with the one that writes.
inline constexpr WCHAR Update_Vantor_Global_SystemBasic[] = u"Update.Vantor.Global.SystemBasic";
// Written in the same pattern as the Query of this subject. The two constants are independent
// arrays, so a change of spelling in one does not carry over to the other.
inline constexpr WCHAR Update_Vantor_Global_RemoteControl[] = u"Update.Vantor.Global.RemoteControl";
// Control is a third kind of request besides Query and Update. Broker names travel and are
// compared as text; unlike the window messages further down, no numeric id is registered for them.
inline constexpr WCHAR Control_Vantor_Global_SyncTime[] = u"Control.Vantor.Global.SyncTime";
// Close in wording to the window message wm_BK_MSG_CONTROL_SYSTEM_SERVICE, but the two belong to
// different vocabularies. This one is a text for the broker, the other a name to be turned into an
// id, and neither can stand in for the other.
inline constexpr WCHAR Control_Vantor_Global_SystemService[] = u"Control.Vantor.Global.SystemService";
// The notifications start here. The 26 names from here to AccountLogonSystemFailure use the Global
// group whatever they are about, while the requests on storage, alarms, mail and accounts have
// groups of their own. A filter on "Vantor.Storage" would therefore catch the storage requests and
// miss this name.
inline constexpr WCHAR Notification_Vantor_Global_StorageRescanDone[] = u"Notification.Vantor.Global.StorageRescanDone";
// The longest of the remote-control names. The ending "SettingChanged" is added to the subject
// here, but other notifications end in "ConfigChanged" or "StateChanged", so the ending has to be
// looked up and cannot be assumed.
inline constexpr WCHAR Notification_Vantor_Global_RemoteControlSettingChanged[] = u"Notification.Vantor.Global.RemoteControlSettingChanged";
// Differs from AdvancedChannelStateChanged in the middle word, with the same beginning and the
// same ending. A match on the start "Advanced" or on the end "StateChanged" is not enough to tell
// them apart.
inline constexpr WCHAR Notification_Vantor_Global_AdvancedSystemStateChanged[] = u"Notification.Vantor.Global.AdvancedSystemStateChanged";
// The subject is shortened to "Sys" here, although the requests write "SystemBasic" and
// "SystemService". Writing it out as "SystemConfigChanged" would give a name that no entry
// matches.
inline constexpr WCHAR Notification_Vantor_Global_SysConfigChanged[] = u"Notification.Vantor.Global.SysConfigChanged";
// Ends in "ConfigChanged" like SysConfigChanged, while the camera, schedule and account
// notifications end in "SettingChanged". The two endings are not interchangeable, because names
// are matched whole.
inline constexpr WCHAR Notification_Vantor_Global_ChannelConfigChanged[] = u"Notification.Vantor.Global.ChannelConfigChanged";
inline constexpr WCHAR Notification_Vantor_Global_StorageSettingChanged[] = u"Notification.Vantor.Global.StorageSettingChanged";
inline constexpr WCHAR Notification_Vantor_Global_AdvancedChannelStateChanged[] = u"Notification.Vantor.Global.AdvancedChannelStateChanged";
// The text says "Created" at the end, whereas the window message on the same theme is spelled
// NEW_ALARM_CREATE. Neither spelling can be derived from the other.
inline constexpr WCHAR Notification_Vantor_Global_NewAlarmCreated[] = u"Notification.Vantor.Global.NewAlarmCreated";
inline constexpr WCHAR Notification_Vantor_Global_AlarmStateChanged[] = u"Notification.Vantor.Global.AlarmStateChanged";
// The name carries no camera kind, unlike the requests, where the kind is part of the text as in
// "Camera-Tessar.Install". A receiver cannot learn the kind from this name.
inline constexpr WCHAR Notification_Vantor_Global_CameraInstalled[] = u"Notification.Vantor.Global.CameraInstalled";
// Past tense here, but the matching word in the camera requests is ".Remove". The difference
// matters to a comparison by name: "Removed" does not equal "Remove".
inline constexpr WCHAR Notification_Vantor_Global_CameraRemoved[] = u"Notification.Vantor.Global.CameraRemoved";
// One name for camera setting changes of whatever kind or section. The section-by-section detail
// of names such as "Update.Vantor.Camera-Sony.Video" has no counterpart among the notifications.
inline constexpr WCHAR Notification_Vantor_Global_CameraSettingChanged[] = u"Notification.Vantor.Global.CameraSettingChanged";
// Easily confused with AlarmMailRuleSettingChanged further down. Both start with "Alarm" and end
// in "RuleSettingChanged", so a subscriber has to name the one it means in full.
inline constexpr WCHAR Notification_Vantor_Global_AlarmRuleSettingChanged[] = u"Notification.Vantor.Global.AlarmRuleSettingChanged";
// AlarmServer and RecordServer differ in one word of the subject. They are separate names, and
// being registered for one says nothing about the other.
inline constexpr WCHAR Notification_Vantor_Global_AlarmServerSettingChanged[] = u"Notification.Vantor.Global.AlarmServerSettingChanged";
inline constexpr WCHAR Notification_Vantor_Global_RecordServerSettingChanged[] = u"Notification.Vantor.Global.RecordServerSettingChanged";
inline constexpr WCHAR Notification_Vantor_Global_ScheduleSettingChanged[] = u"Notification.Vantor.Global.ScheduleSettingChanged";
// The two popup names, this and the next, correspond in wording to the window names
// ALARM_PATTERN_POPUP and ALARM_MSG_DIALOG_POPUP, yet the words differ ("VideoPattern" and
// "Pattern", "MessageDialog" and "MSG_DIALOG"). Code that passes from one vocabulary to the other
// needs an explicit mapping.
inline constexpr WCHAR Notification_Vantor_Global_VideoPatternPopup[] = u"Notification.Vantor.Global.VideoPatternPopup";
inline constexpr WCHAR Notification_Vantor_Global_MessageDialogPopup[] = u"Notification.Vantor.Global.MessageDialogPopup";
// "DIO" is written in capitals, as in the section suffix ".DIO". The suffix test is
// case-sensitive, so the capitals matter there even though message names as such are matched
// without case.
inline constexpr WCHAR Notification_Vantor_Global_CameraDIOStateChanged[] = u"Notification.Vantor.Global.CameraDIOStateChanged";
inline constexpr WCHAR Notification_Vantor_Global_AccountKicked[] = u"Notification.Vantor.Global.AccountKicked";
inline constexpr WCHAR Notification_Vantor_Global_CameraConnectionStatus[] = u"Notification.Vantor.Global.CameraConnectionStatus";
// Written "MailSmtp" here but "SMTPSender" in the mail requests. The case is harmless to
// IsSameMessageName, but the words around it differ, so one text cannot be built from the other.
inline constexpr WCHAR Notification_Vantor_Global_MailSmtpSettingChanged[] = u"Notification.Vantor.Global.MailSmtpSettingChanged";
// The mail rules have a notification of their own beside AlarmRuleSettingChanged. The requests
// keep the same distinction, with SystemMailRule apart from CreateRule, RemoveRule and ModifyRule.
inline constexpr WCHAR Notification_Vantor_Global_AlarmMailRuleSettingChanged[] = u"Notification.Vantor.Global.AlarmMailRuleSettingChanged";
inline constexpr WCHAR Notification_Vantor_Global_AccountSettingChanged[] = u"Notification.Vantor.Global.AccountSettingChanged";
// A single name holds both words, while the requests have LogonSystem and LogoutSystem as two
// names. The name alone does not tell a receiver which of the two took place.
inline constexpr WCHAR Notification_Vantor_Global_AccountLogonLogoutSystem[] = u"Notification.Vantor.Global.AccountLogonLogoutSystem";
// Shares "AccountLogon" with the name above and then parts from it: "LogoutSystem" there,
// "SystemFailure" here. A prefix test that stops after "AccountLogon" would treat a failure like a
// normal event.
inline constexpr WCHAR Notification_Vantor_Global_AccountLogonSystemFailure[] = u"Notification.Vantor.Global.AccountLogonSystemFailure";
inline constexpr WCHAR Query_Vantor_Storage_VolumeList[] = u"Query.Vantor.Storage.VolumeList";
// Two names end in "Detail", one for usage and one for settings, so "VolumeDetail" by itself is
// not a name. The window message ELE_VOLUME_DETAIL does not make this distinction in its text.
inline constexpr WCHAR Query_Vantor_Storage_VolumeUsageDetail[] = u"Query.Vantor.Storage.VolumeUsageDetail";
inline constexpr WCHAR Query_Vantor_Storage_VolumeSettingDetail[] = u"Query.Vantor.Storage.VolumeSettingDetail";
// The window names on this subject add a word: "ATTACHABLE_PARTITION_LIST". The broker name has no
// "List", although VolumeList, ChannelList and TemplateList do.
inline constexpr WCHAR Query_Vantor_Storage_AttachablePartition[] = u"Query.Vantor.Storage.AttachablePartition";
inline constexpr WCHAR Query_Vantor_Storage_RecordedSizeByChannel[] = u"Query.Vantor.Storage.RecordedSizeByChannel";
inline constexpr WCHAR Update_Vantor_Storage_CreateVolume[] = u"Update.Vantor.Storage.CreateVolume";
// "Repos" is shortened here while AttachRepository and DetachRepository spell the word out. The
// short form is part of the text as sent, so expanding it would make a different name.
inline constexpr WCHAR Update_Vantor_Storage_AssignPrimaryRepos[] = u"Update.Vantor.Storage.AssignPrimaryRepos";
// The counterpart of CreateVolume is called Destroy, not Remove, although schedules, rules,
// accounts, groups and cameras all use Remove. A verb table shared by all the groups would get
// this name wrong.
inline constexpr WCHAR Update_Vantor_Storage_DestroyVolume[] = u"Update.Vantor.Storage.DestroyVolume";
// Enabling and disabling are two separate names and not one name with a flag. VolumeState, a
// little further down, is a third and different name.
inline constexpr WCHAR Update_Vantor_Storage_EnableVolume[] = u"Update.Vantor.Storage.EnableVolume";
inline constexpr WCHAR Update_Vantor_Storage_DisableVolume[] = u"Update.Vantor.Storage.DisableVolume";
// Repositories and channels each have an Attach and a Detach name, four in all. The object is the
// last word, so a test on "Update.Vantor.Storage.Attach" would match a repository and a channel
// alike.
inline constexpr WCHAR Update_Vantor_Storage_AttachRepository[] = u"Update.Vantor.Storage.AttachRepository";
inline constexpr WCHAR Update_Vantor_Storage_DetachRepository[] = u"Update.Vantor.Storage.DetachRepository";
inline constexpr WCHAR Update_Vantor_Storage_AttachChannel[] = u"Update.Vantor.Storage.AttachChannel";
inline constexpr WCHAR Update_Vantor_Storage_DetachChannel[] = u"Update.Vantor.Storage.DetachChannel";
// The basic data of a volume has an Update name of its own; on the Query side the volume names are
// VolumeList, VolumeUsageDetail and VolumeSettingDetail. Replacing "Update" with "Query" in this
// text gives a name that the catalogue does not hold.
inline constexpr WCHAR Update_Vantor_Storage_VolumeBasicInfo[] = u"Update.Vantor.Storage.VolumeBasicInfo";
inline constexpr WCHAR Update_Vantor_Storage_VolumeState[] = u"Update.Vantor.Storage.VolumeState";
// The one storage Update name that mentions neither a volume, a repository nor a channel. Code
// that takes the object of a request from its last word finds none here.
inline constexpr WCHAR Update_Vantor_Storage_Flush[] = u"Update.Vantor.Storage.Flush";
// The verb comes first here and the object last. The notification on the subject turns this round
// and changes the group: "Notification.Vantor.Global.StorageRescanDone".
inline constexpr WCHAR Update_Vantor_Storage_RescanVolume[] = u"Update.Vantor.Storage.RescanVolume";
// "Camera" is followed by a dot here, not by the hyphen that introduces a camera kind. The
// identifiers turn both signs into an underscore, so Query_Vantor_Camera_PTZPreset looks as if
// PTZPreset were a kind; just the text shows the difference. That is why this name and
// ChannelDOControl are filed as Broker and not as CameraKind.
inline constexpr WCHAR Query_Vantor_Camera_PTZPreset[] = u"Query.Vantor.Camera.PTZPreset";
// Another name in the group "Camera." with no kind in it. It holds "DO" where the section suffix
// and the notification hold "DIO"; the two abbreviations are not the same text.
inline constexpr WCHAR Control_Vantor_Camera_ChannelDOControl[] = u"Control.Vantor.Camera.ChannelDOControl";
// "CameraProfile" also begins with "Camera". A test for camera kinds has to include the hyphen, as
// the prefix "Update.Vantor.Camera-" does, or this group would be taken for a kind called
// "Profile".
inline constexpr WCHAR Query_Vantor_CameraProfile_ModelDetail[] = u"Query.Vantor.CameraProfile.ModelDetail";
inline constexpr WCHAR Query_Vantor_CameraProfile_SupportModel[] = u"Query.Vantor.CameraProfile.SupportModel";
// The list is a "TemplateList" and the three changes that follow are made to a "TemplateItem". The
// shared word is "Template", not the whole last part.
inline constexpr WCHAR Query_Vantor_Schedule_TemplateList[] = u"Query.Vantor.Schedule.TemplateList";
inline constexpr WCHAR Update_Vantor_Schedule_CreateTemplateItem[] = u"Update.Vantor.Schedule.CreateTemplateItem";
inline constexpr WCHAR Update_Vantor_Schedule_RemoveTemplateItem[] = u"Update.Vantor.Schedule.RemoveTemplateItem";
// Schedules use "Change" where alarm rules, accounts and groups use "Modify". The verb belongs to
// the fixed text and differs from group to group.
inline constexpr WCHAR Update_Vantor_Schedule_ChangeTemplateItem[] = u"Update.Vantor.Schedule.ChangeTemplateItem";
// The one name in the catalogue that starts with Register. Code that sorts by the first word has
// to allow for five kinds: Query, Update, Control, Notification and Register.
inline constexpr WCHAR Register_Vantor_Message_SubscribeNotification[] = u"Register.Vantor.Message.SubscribeNotification";
// The one notification outside the Global group. A filter that accepts
// "Notification.Vantor.Global." would drop it, so a match on notifications as a whole should stop
// after the first word.
inline constexpr WCHAR Notification_Vantor_Message_FixedHeartbeatChecking[] = u"Notification.Vantor.Message.FixedHeartbeatChecking";
inline constexpr WCHAR Query_Vantor_Alarm_SearchEvents[] = u"Query.Vantor.Alarm.SearchEvents";
inline constexpr WCHAR Query_Vantor_Alarm_SearchAlarms[] = u"Query.Vantor.Alarm.SearchAlarms";
// The verb "View" stands inside a Query name, where its neighbours use "Search". The window
// message on the subject keeps both words: QUERY_VIEW_ALARM_INFO.
inline constexpr WCHAR Query_Vantor_Alarm_ViewAlarmInfo[] = u"Query.Vantor.Alarm.ViewAlarmInfo";
// Ignoring case, "SearchAlarms" is a prefix of "SearchAlarmSnapshot", because the S of "Snapshot"
// falls on the plural s. A case-blind prefix test for SearchAlarms would therefore also accept
// this name. IsSameMessageName compares whole texts and keeps the two apart.
inline constexpr WCHAR Query_Vantor_Alarm_SearchAlarmSnapshot[] = u"Query.Vantor.Alarm.SearchAlarmSnapshot";
// The window name that comes closest is ALARM_QUERY_ACTIVE_ALARMS, which says nothing of a
// summary. The pairing between a request and a window message is made by code, not by spelling.
inline constexpr WCHAR Query_Vantor_Alarm_ActiveAlarmSummary[] = u"Query.Vantor.Alarm.ActiveAlarmSummary";
// Has an Update name with the same subject, and so has AutoACK below. For these two subjects the
// first word alone tells reading from writing.
inline constexpr WCHAR Query_Vantor_Alarm_SystemMailRule[] = u"Query.Vantor.Alarm.SystemMailRule";
// "ACK" is in capitals here, yet the Update names for alarms write "Acknowledge" in full. The two
// are different subjects and not two spellings of one.
inline constexpr WCHAR Query_Vantor_Alarm_AutoACK[] = u"Query.Vantor.Alarm.AutoACK";
inline constexpr WCHAR Query_Vantor_Alarm_SearchRule[] = u"Query.Vantor.Alarm.SearchRule";
// Five alarm queries start with "Query.Vantor.Alarm.Search": events, alarms, snapshots, rules and
// all rules. "SearchRule" is not a prefix of this name, because "All" stands between the two
// words.
inline constexpr WCHAR Query_Vantor_Alarm_SearchAllRule[] = u"Query.Vantor.Alarm.SearchAllRule";
inline constexpr WCHAR Update_Vantor_Alarm_AcknowledgeAlarm[] = u"Update.Vantor.Alarm.AcknowledgeAlarm";
// Acknowledging one alarm and acknowledging several are separate names. This text begins with
// "Acknowledge" like the single form and then differs at "Batch", so both have to be compared
// whole.
inline constexpr WCHAR Update_Vantor_Alarm_AcknowledgeBatchOfAlarm[] = u"Update.Vantor.Alarm.AcknowledgeBatchOfAlarm";
inline constexpr WCHAR Update_Vantor_Alarm_SystemMailRule[] = u"Update.Vantor.Alarm.SystemMailRule";
inline constexpr WCHAR Update_Vantor_Alarm_AutoACK[] = u"Update.Vantor.Alarm.AutoACK";
// Alarm rules use the verbs Create, Remove and Modify. SystemMailRule has no verb in its text and
// is not covered by these three.
inline constexpr WCHAR Update_Vantor_Alarm_CreateRule[] = u"Update.Vantor.Alarm.CreateRule";
inline constexpr WCHAR Update_Vantor_Alarm_RemoveRule[] = u"Update.Vantor.Alarm.RemoveRule";
inline constexpr WCHAR Update_Vantor_Alarm_ModifyRule[] = u"Update.Vantor.Alarm.ModifyRule";
// The two user-event names are Control requests, although the rest of the alarm changes are
// Updates. Code that looks for alarm requests that change something has to consider both first
// words.
inline constexpr WCHAR Control_Vantor_Alarm_UserKeyTriggerEvent[] = u"Control.Vantor.Alarm.UserKeyTriggerEvent";
inline constexpr WCHAR Control_Vantor_Alarm_ConfirmUserEvent[] = u"Control.Vantor.Alarm.ConfirmUserEvent";
// The sender settings exist under Query and Update with the same subject. The notification about
// them names the setting differently, as MailSmtpSettingChanged, so a link between them has to be
// spelled out.
inline constexpr WCHAR Query_Vantor_Mail_SMTPSender[] = u"Query.Vantor.Mail.SMTPSender";
inline constexpr WCHAR Update_Vantor_Mail_SMTPSender[] = u"Update.Vantor.Mail.SMTPSender";
// A Control name with no Query or Update beside it. Its group is "Mail", although the mail rules
// are found in the group "Alarm".
inline constexpr WCHAR Control_Vantor_Mail_TestMail[] = u"Control.Vantor.Mail.TestMail";
// "Details" is plural here, while every other name of this kind in the catalogue ends in the
// singular "Detail". A suffix test for "Detail" fails on this one.
inline constexpr WCHAR Query_Vantor_Record_RecycleDetails[] = u"Query.Vantor.Record.RecycleDetails";
// The Update name is just "Recycle", without "Details". Swapping the first word is therefore not
// enough to get from the Query to the Update in this group.
inline constexpr WCHAR Update_Vantor_Record_Recycle[] = u"Update.Vantor.Record.Recycle";
// The subject repeats the verb: "Query" is both the first word and the start of the last one. The
// same holds for QueryAccount, QueryAccountDetail, QueryGroup and QueryGroupDetail. Dropping the
// repetition would change the name on the wire.
inline constexpr WCHAR Query_Vantor_Account_QueryFunctionProfile[] = u"Query.Vantor.Account.QueryFunctionProfile";
inline constexpr WCHAR Query_Vantor_Account_QueryAccount[] = u"Query.Vantor.Account.QueryAccount";
// Begins with the whole of the name above, since "QueryAccount" is followed by "Detail". A
// comparison by prefix would find QueryAccount first; QueryGroup and QueryGroupDetail stand in the
// same relation.
inline constexpr WCHAR Query_Vantor_Account_QueryAccountDetail[] = u"Query.Vantor.Account.QueryAccountDetail";
// The two table queries do not repeat the verb, unlike the other Query names of this group.
// "AuthorizationTable" is also the ending of the group's own table name, so a test on the end of
// the text matches both.
inline constexpr WCHAR Query_Vantor_Account_AuthorizationTable[] = u"Query.Vantor.Account.AuthorizationTable";
inline constexpr WCHAR Query_Vantor_Account_GroupAuthorizationTable[] = u"Query.Vantor.Account.GroupAuthorizationTable";
inline constexpr WCHAR Query_Vantor_Account_QueryGroup[] = u"Query.Vantor.Account.QueryGroup";
inline constexpr WCHAR Query_Vantor_Account_QueryGroupDetail[] = u"Query.Vantor.Account.QueryGroupDetail";
// Passwords have a name apart from ModifyAccountProfile, so the name alone shows whether a request
// concerns a password. That helps where some messages must be kept out of a log, which can be
// decided by a full match on this text.
inline constexpr WCHAR Update_Vantor_Account_ModifyAccountPassword[] = u"Update.Vantor.Account.ModifyAccountPassword";
inline constexpr WCHAR Update_Vantor_Account_CreateAccount[] = u"Update.Vantor.Account.CreateAccount";
inline constexpr WCHAR Update_Vantor_Account_RemoveAccount[] = u"Update.Vantor.Account.RemoveAccount";
// The groups have a ModifyGroupProfile to match, but there is no group counterpart to
// ModifyAccountPassword. The two sets of names are alike and not parallel throughout.
inline constexpr WCHAR Update_Vantor_Account_ModifyAccountProfile[] = u"Update.Vantor.Account.ModifyAccountProfile";
inline constexpr WCHAR Update_Vantor_Account_CreateGroup[] = u"Update.Vantor.Account.CreateGroup";
inline constexpr WCHAR Update_Vantor_Account_RemoveGroup[] = u"Update.Vantor.Account.RemoveGroup";
inline constexpr WCHAR Update_Vantor_Account_ModifyGroupProfile[] = u"Update.Vantor.Account.ModifyGroupProfile";
// The verb is Set here, while the rest of the account updates use Create, Remove or Modify. The
// catalogue has an Update name for the table of a group and none for the other authorization
// table.
inline constexpr WCHAR Update_Vantor_Account_SetGroupAuthorizationTable[] = u"Update.Vantor.Account.SetGroupAuthorizationTable";
// Logon and logout are Control requests, two names that differ in the verb. The words are "Logon"
// and "Logout"; a spelling such as "Login" or "Logoff" matches neither.
inline constexpr WCHAR Control_Vantor_Account_LogonSystem[] = u"Control.Vantor.Account.LogonSystem";
inline constexpr WCHAR Control_Vantor_Account_LogoutSystem[] = u"Control.Vantor.Account.LogoutSystem";
// An authorization check is filed under Control and not under Query, although the tables
// themselves are read with Query names. Sorting by the first word would put it among the commands.
inline constexpr WCHAR Control_Vantor_Account_CheckAuthorization[] = u"Control.Vantor.Account.CheckAuthorization";

// Camera-kind message names; the bare Update name of a kind is the base of composed section names.
inline constexpr WCHAR Query_Vantor_Camera_ZIV_ChannelDetail[] = u"Query.Vantor.Camera-ZIV.ChannelDetail";
// The kind ZIV has no bare Update name, so ComposeCameraSectionName throws for
// "Update.Vantor.Camera-ZIV". It still counts as a kind word, since this entry starts with the
// Update prefix: the rest after the prefix is "ZIV.Remove", cut at the dot to "ZIV". As this is
// the first Update name tagged CameraKind, ZIV comes first in CameraKindWords.
inline constexpr WCHAR Update_Vantor_Camera_ZIV_Remove[] = u"Update.Vantor.Camera-ZIV.Remove";
// A ".Config" name is a message of its own and not a section: ".Config" is missing from the
// section suffixes, so it cannot be composed and has to be taken from a constant.
inline constexpr WCHAR Update_Vantor_Camera_ZIV_Config[] = u"Update.Vantor.Camera-ZIV.Config";
// ZIV is the one kind with a TestVideo name. It has neither a GetImage nor an AutoFind constant,
// so code that handles every kind alike must allow for a kind without them.
inline constexpr WCHAR Control_Vantor_Camera_ZIV_TestVideo[] = u"Control.Vantor.Camera-ZIV.TestVideo";
inline constexpr WCHAR Query_Vantor_Camera_WQDV_ChannelDetail[] = u"Query.Vantor.Camera-WQDV.ChannelDetail";
// The first Update name of WQDV, and the one from which CameraKindWords takes the word. The later
// Update entries of the kind yield "WQDV" again and are dropped as duplicates.
inline constexpr WCHAR Update_Vantor_Camera_WQDV_Remove[] = u"Update.Vantor.Camera-WQDV.Remove";
// A bare name: the prefix and the kind with nothing after it. Such names are the accepted bases of
// ComposeCameraSectionName, so adding ".Video" here gives exactly the text of
// Update_Vantor_Camera_WQDV_Video. Removing the bare entry from the catalogue would make every
// composed section of this kind throw.
inline constexpr WCHAR Update_Vantor_Camera_WQDV[] = u"Update.Vantor.Camera-WQDV";
inline constexpr WCHAR Update_Vantor_Camera_WQDV_Common[] = u"Update.Vantor.Camera-WQDV.Common";
// WQDV and WQDG have a ConnectInfo constant where most other kinds have Network. The suffix list
// holds both, and nothing in ComposeCameraSectionName ties a suffix to a kind, so the caller has
// to pick the right one.
inline constexpr WCHAR Update_Vantor_Camera_WQDV_ConnectInfo[] = u"Update.Vantor.Camera-WQDV.ConnectInfo";
inline constexpr WCHAR Update_Vantor_Camera_WQDV_Video[] = u"Update.Vantor.Camera-WQDV.Video";
// The two kinds WQDV and WQDG each have a window message for the image, and a shared
// GENERIC_GETIMAGE name stands beside them. The broker text is always per kind.
inline constexpr WCHAR Control_Vantor_Camera_WQDV_GetImage[] = u"Control.Vantor.Camera-WQDV.GetImage";
// WQDG has no such name, and the window names agree with that: there is a WQDV_AUTOFIND and no
// WQDG_AUTOFIND.
inline constexpr WCHAR Control_Vantor_Camera_WQDV_AutoFind[] = u"Control.Vantor.Camera-WQDV.AutoFind";
inline constexpr WCHAR Query_Vantor_Camera_WQDG_ChannelDetail[] = u"Query.Vantor.Camera-WQDG.ChannelDetail";
// WQDG differs from WQDV in its last letter. The kinds are compared as whole words after the cut
// at the dot, so the two are kept apart.
inline constexpr WCHAR Update_Vantor_Camera_WQDG_Remove[] = u"Update.Vantor.Camera-WQDG.Remove";
// The base for composed WQDG sections. Like the WQDV base it has no ".Config" companion, nor
// default queries for image and video.
inline constexpr WCHAR Update_Vantor_Camera_WQDG[] = u"Update.Vantor.Camera-WQDG";
inline constexpr WCHAR Update_Vantor_Camera_WQDG_Common[] = u"Update.Vantor.Camera-WQDG.Common";
inline constexpr WCHAR Update_Vantor_Camera_WQDG_ConnectInfo[] = u"Update.Vantor.Camera-WQDG.ConnectInfo";
inline constexpr WCHAR Update_Vantor_Camera_WQDG_Video[] = u"Update.Vantor.Camera-WQDG.Video";
inline constexpr WCHAR Control_Vantor_Camera_WQDG_GetImage[] = u"Control.Vantor.Camera-WQDG.GetImage";
inline constexpr WCHAR Query_Vantor_Camera_Arecont_ChannelDetail[] = u"Query.Vantor.Camera-Arecont.ChannelDetail";
inline constexpr WCHAR Query_Vantor_Camera_Arecont_ImageDefault[] = u"Query.Vantor.Camera-Arecont.ImageDefault";
inline constexpr WCHAR Query_Vantor_Camera_Arecont_VideoDefault[] = u"Query.Vantor.Camera-Arecont.VideoDefault";
// The CameraDefault query exists for Arecont and for no other kind. It goes with the ".Camera"
// section below, just as ImageDefault and VideoDefault share their words with ".Image" and
// ".Video".
inline constexpr WCHAR Query_Vantor_Camera_Arecont_CameraDefault[] = u"Query.Vantor.Camera-Arecont.CameraDefault";
inline constexpr WCHAR Update_Vantor_Camera_Arecont_Remove[] = u"Update.Vantor.Camera-Arecont.Remove";
inline constexpr WCHAR Update_Vantor_Camera_Arecont_Config[] = u"Update.Vantor.Camera-Arecont.Config";
// The bare name stands in the middle of the Arecont entries. The order inside a kind does not
// matter to the searches, which visit the whole table; the order between kinds decides the order
// of CameraKindWords.
inline constexpr WCHAR Update_Vantor_Camera_Arecont[] = u"Update.Vantor.Camera-Arecont";
inline constexpr WCHAR Update_Vantor_Camera_Arecont_Common[] = u"Update.Vantor.Camera-Arecont.Common";
inline constexpr WCHAR Update_Vantor_Camera_Arecont_Network[] = u"Update.Vantor.Camera-Arecont.Network";
inline constexpr WCHAR Update_Vantor_Camera_Arecont_Image[] = u"Update.Vantor.Camera-Arecont.Image";
inline constexpr WCHAR Update_Vantor_Camera_Arecont_Video[] = u"Update.Vantor.Camera-Arecont.Video";
// The one constant that uses the ".Camera" section. The suffix itself is accepted for each bare
// base, so "Update.Vantor.Camera-Sony" with ".Camera" also composes, although the catalogue has no
// such entry. A composed name is thus well formed but not necessarily listed.
inline constexpr WCHAR Update_Vantor_Camera_Arecont_Camera[] = u"Update.Vantor.Camera-Arecont.Camera";
inline constexpr WCHAR Update_Vantor_Camera_Arecont_Motion[] = u"Update.Vantor.Camera-Arecont.Motion";
inline constexpr WCHAR Control_Vantor_Camera_Arecont_AutoFind[] = u"Control.Vantor.Camera-Arecont.AutoFind";
inline constexpr WCHAR Control_Vantor_Camera_Arecont_GetImage[] = u"Control.Vantor.Camera-Arecont.GetImage";
// ChangeSubWindowPosition and TestMotion are Control names found for Arecont alone. They contain
// no Update prefix and so play no part in finding kind words.
inline constexpr WCHAR Control_Vantor_Camera_Arecont_ChangeSubWindowPosition[] = u"Control.Vantor.Camera-Arecont.ChangeSubWindowPosition";
inline constexpr WCHAR Control_Vantor_Camera_Arecont_TestMotion[] = u"Control.Vantor.Camera-Arecont.TestMotion";
inline constexpr WCHAR Query_Vantor_Camera_Axis_ChannelDetail[] = u"Query.Vantor.Camera-Axis.ChannelDetail";
inline constexpr WCHAR Query_Vantor_Camera_Axis_ImageDefault[] = u"Query.Vantor.Camera-Axis.ImageDefault";
inline constexpr WCHAR Query_Vantor_Camera_Axis_VideoDefault[] = u"Query.Vantor.Camera-Axis.VideoDefault";
inline constexpr WCHAR Update_Vantor_Camera_Axis_Remove[] = u"Update.Vantor.Camera-Axis.Remove";
// Config, Remove and the bare name are three different Axis messages. IsBareCameraName refuses the
// first two because a dot follows the kind, which prevents results such as
// "Camera-Axis.Config.Video".
inline constexpr WCHAR Update_Vantor_Camera_Axis_Config[] = u"Update.Vantor.Camera-Axis.Config";
// Used as a base, this gives for example "Update.Vantor.Camera-Axis.Tampering", the same text as
// the Tampering constant below. Constants and composed names are interchangeable for a receiver,
// because the comparison is by text.
inline constexpr WCHAR Update_Vantor_Camera_Axis[] = u"Update.Vantor.Camera-Axis";
inline constexpr WCHAR Update_Vantor_Camera_Axis_Common[] = u"Update.Vantor.Camera-Axis.Common";
inline constexpr WCHAR Update_Vantor_Camera_Axis_Network[] = u"Update.Vantor.Camera-Axis.Network";
inline constexpr WCHAR Update_Vantor_Camera_Axis_Image[] = u"Update.Vantor.Camera-Axis.Image";
inline constexpr WCHAR Update_Vantor_Camera_Axis_Video[] = u"Update.Vantor.Camera-Axis.Video";
// Axis is the one kind whose motion name is "SetMotion". ".SetMotion" is not a section suffix, so
// this text cannot be composed; the suffix ".Motion" with the Axis base yields
// "Update.Vantor.Camera-Axis.Motion", which is another name.
inline constexpr WCHAR Update_Vantor_Camera_Axis_SetMotion[] = u"Update.Vantor.Camera-Axis.SetMotion";
// The only constant with the ".Tampering" section. For the other kinds the name comes about, if at
// all, through ComposeCameraSectionName.
inline constexpr WCHAR Update_Vantor_Camera_Axis_Tampering[] = u"Update.Vantor.Camera-Axis.Tampering";
// The DIO section has a constant for Axis, Sony, Tessar, Zavio, Lilin, FlexWATCH, iCanTek and
// DynaColor. For the remaining kinds with a bare name it can still be composed.
inline constexpr WCHAR Update_Vantor_Camera_Axis_DIO[] = u"Update.Vantor.Camera-Axis.DIO";
inline constexpr WCHAR Control_Vantor_Camera_Axis_AutoFind[] = u"Control.Vantor.Camera-Axis.AutoFind";
// Cancelling a search is a name of its own, present for Axis, Sony, Quiron and Quiron2. For the
// other kinds there is no constant to send.
inline constexpr WCHAR Control_Vantor_Camera_Axis_CancelAutoFind[] = u"Control.Vantor.Camera-Axis.CancelAutoFind";
inline constexpr WCHAR Control_Vantor_Camera_Axis_GetImage[] = u"Control.Vantor.Camera-Axis.GetImage";
inline constexpr WCHAR Query_Vantor_Camera_Sony_ChannelDetail[] = u"Query.Vantor.Camera-Sony.ChannelDetail";
inline constexpr WCHAR Query_Vantor_Camera_Sony_ImageDefault[] = u"Query.Vantor.Camera-Sony.ImageDefault";
inline constexpr WCHAR Query_Vantor_Camera_Sony_VideoDefault[] = u"Query.Vantor.Camera-Sony.VideoDefault";
inline constexpr WCHAR Update_Vantor_Camera_Sony_Remove[] = u"Update.Vantor.Camera-Sony.Remove";
inline constexpr WCHAR Update_Vantor_Camera_Sony_Config[] = u"Update.Vantor.Camera-Sony.Config";
// The bare Sony name is the example base of ComposeCameraSectionName. The match with it is exact,
// so "update.vantor.camera-sony" is refused even though it would count as the same message name
// elsewhere.
inline constexpr WCHAR Update_Vantor_Camera_Sony[] = u"Update.Vantor.Camera-Sony";
// ChangeCodec stands apart from the sections: ".ChangeCodec" is not in the suffix list, so this
// name is reached through its constant alone. Sony is also the one kind with a window message
// about it, wm_BK_MSG_SONY_CHANGECODEC.
inline constexpr WCHAR Update_Vantor_Camera_Sony_ChangeCodec[] = u"Update.Vantor.Camera-Sony.ChangeCodec";
inline constexpr WCHAR Update_Vantor_Camera_Sony_Common[] = u"Update.Vantor.Camera-Sony.Common";
inline constexpr WCHAR Update_Vantor_Camera_Sony_Network[] = u"Update.Vantor.Camera-Sony.Network";
inline constexpr WCHAR Update_Vantor_Camera_Sony_Image[] = u"Update.Vantor.Camera-Sony.Image";
inline constexpr WCHAR Update_Vantor_Camera_Sony_Video[] = u"Update.Vantor.Camera-Sony.Video";
// The only constant with ".ObjectDetection". Sony has no ".Motion" constant, so a table that
// expects Motion for each kind would come up empty here.
inline constexpr WCHAR Update_Vantor_Camera_Sony_ObjectDetection[] = u"Update.Vantor.Camera-Sony.ObjectDetection";
inline constexpr WCHAR Update_Vantor_Camera_Sony_DIO[] = u"Update.Vantor.Camera-Sony.DIO";
inline constexpr WCHAR Control_Vantor_Camera_Sony_CancelAutoFind[] = u"Control.Vantor.Camera-Sony.CancelAutoFind";
inline constexpr WCHAR Control_Vantor_Camera_Sony_GetImage[] = u"Control.Vantor.Camera-Sony.GetImage";
// The Control names of Sony are listed in another order than those of Axis. Nothing reads them by
// position, so a lookup must go by text and not by an offset from the first entry of a kind.
inline constexpr WCHAR Control_Vantor_Camera_Sony_AutoFind[] = u"Control.Vantor.Camera-Sony.AutoFind";
inline constexpr WCHAR Query_Vantor_Camera_Quiron_ChannelDetail[] = u"Query.Vantor.Camera-Quiron.ChannelDetail";
inline constexpr WCHAR Query_Vantor_Camera_Quiron_ImageDefault[] = u"Query.Vantor.Camera-Quiron.ImageDefault";
inline constexpr WCHAR Query_Vantor_Camera_Quiron_VideoDefault[] = u"Query.Vantor.Camera-Quiron.VideoDefault";
inline constexpr WCHAR Update_Vantor_Camera_Quiron_Remove[] = u"Update.Vantor.Camera-Quiron.Remove";
inline constexpr WCHAR Update_Vantor_Camera_Quiron_Config[] = u"Update.Vantor.Camera-Quiron.Config";
// "Camera-Quiron" is also the beginning of "Camera-Quirony" and "Camera-Quiron2". The searches are
// not misled, because they compare the whole text or the whole word up to the dot, but a plain
// prefix test on this base would take in all three.
inline constexpr WCHAR Update_Vantor_Camera_Quiron[] = u"Update.Vantor.Camera-Quiron";
inline constexpr WCHAR Update_Vantor_Camera_Quiron_Common[] = u"Update.Vantor.Camera-Quiron.Common";
inline constexpr WCHAR Update_Vantor_Camera_Quiron_Network[] = u"Update.Vantor.Camera-Quiron.Network";
inline constexpr WCHAR Update_Vantor_Camera_Quiron_Image[] = u"Update.Vantor.Camera-Quiron.Image";
inline constexpr WCHAR Update_Vantor_Camera_Quiron_Video[] = u"Update.Vantor.Camera-Quiron.Video";
// Motion is a proper section for this kind, so the constant equals the bare name followed by
// ".Motion". Compare Axis, where the name with "SetMotion" lies outside that scheme.
inline constexpr WCHAR Update_Vantor_Camera_Quiron_Motion[] = u"Update.Vantor.Camera-Quiron.Motion";
inline constexpr WCHAR Control_Vantor_Camera_Quiron_AutoFind[] = u"Control.Vantor.Camera-Quiron.AutoFind";
inline constexpr WCHAR Control_Vantor_Camera_Quiron_CancelAutoFind[] = u"Control.Vantor.Camera-Quiron.CancelAutoFind";
inline constexpr WCHAR Control_Vantor_Camera_Quiron_GetImage[] = u"Control.Vantor.Camera-Quiron.GetImage";
// The only entry of its spelling, and the kind search takes it as it stands: "Quirony" becomes a
// kind word of its own, listed between Quiron and Quiron2. ComposeCameraVendorName therefore
// accepts "Quirony", while ComposeCameraSectionName does not, as there is no bare
// "Camera-Quirony".
inline constexpr WCHAR Update_Vantor_Camera_Quirony_ChangeCodec[] = u"Update.Vantor.Camera-Quirony.ChangeCodec";
inline constexpr WCHAR Query_Vantor_Camera_Quiron2_ChannelDetail[] = u"Query.Vantor.Camera-Quiron2.ChannelDetail";
inline constexpr WCHAR Query_Vantor_Camera_Quiron2_ImageDefault[] = u"Query.Vantor.Camera-Quiron2.ImageDefault";
inline constexpr WCHAR Query_Vantor_Camera_Quiron2_VideoDefault[] = u"Query.Vantor.Camera-Quiron2.VideoDefault";
// The cut at the dot gives "Quiron2", digit included. It is a kind beside "Quiron" and not a
// variant of it, so the two are separate entries in CameraKindWords.
inline constexpr WCHAR Update_Vantor_Camera_Quiron2_Remove[] = u"Update.Vantor.Camera-Quiron2.Remove";
inline constexpr WCHAR Update_Vantor_Camera_Quiron2_Config[] = u"Update.Vantor.Camera-Quiron2.Config";
// The base for the sections of Quiron2. Using the Quiron base by mistake still composes without an
// exception, since both are valid bases, but addresses the other kind.
inline constexpr WCHAR Update_Vantor_Camera_Quiron2[] = u"Update.Vantor.Camera-Quiron2";
inline constexpr WCHAR Update_Vantor_Camera_Quiron2_Common[] = u"Update.Vantor.Camera-Quiron2.Common";
inline constexpr WCHAR Update_Vantor_Camera_Quiron2_Network[] = u"Update.Vantor.Camera-Quiron2.Network";
inline constexpr WCHAR Update_Vantor_Camera_Quiron2_Image[] = u"Update.Vantor.Camera-Quiron2.Image";
inline constexpr WCHAR Update_Vantor_Camera_Quiron2_Video[] = u"Update.Vantor.Camera-Quiron2.Video";
inline constexpr WCHAR Update_Vantor_Camera_Quiron2_Motion[] = u"Update.Vantor.Camera-Quiron2.Motion";
// Here the codec name carries the same kind word as the rest of the block. Under Quiron the
// corresponding entry is spelled "Quirony".
inline constexpr WCHAR Update_Vantor_Camera_Quiron2_ChangeCodec[] = u"Update.Vantor.Camera-Quiron2.ChangeCodec";
// Quiron2 has a name for cancelling a search but no constant for starting one. The window names do
// include QUIRON2_AUTOFIND.
inline constexpr WCHAR Control_Vantor_Camera_Quiron2_CancelAutoFind[] = u"Control.Vantor.Camera-Quiron2.CancelAutoFind";
inline constexpr WCHAR Control_Vantor_Camera_Quiron2_GetImage[] = u"Control.Vantor.Camera-Quiron2.GetImage";
inline constexpr WCHAR Query_Vantor_Camera_Bosch_ChannelDetail[] = u"Query.Vantor.Camera-Bosch.ChannelDetail";
inline constexpr WCHAR Query_Vantor_Camera_Bosch_ImageDefault[] = u"Query.Vantor.Camera-Bosch.ImageDefault";
inline constexpr WCHAR Query_Vantor_Camera_Bosch_VideoDefault[] = u"Query.Vantor.Camera-Bosch.VideoDefault";
inline constexpr WCHAR Update_Vantor_Camera_Bosch_Remove[] = u"Update.Vantor.Camera-Bosch.Remove";
inline constexpr WCHAR Update_Vantor_Camera_Bosch_Config[] = u"Update.Vantor.Camera-Bosch.Config";
// Bosch has a bare name and the sections Common, Network, Image and Video as constants. Motion has
// none, but the suffix list is not tied to a kind, so ".Motion" on this base composes.
inline constexpr WCHAR Update_Vantor_Camera_Bosch[] = u"Update.Vantor.Camera-Bosch";
inline constexpr WCHAR Update_Vantor_Camera_Bosch_Common[] = u"Update.Vantor.Camera-Bosch.Common";
inline constexpr WCHAR Update_Vantor_Camera_Bosch_Network[] = u"Update.Vantor.Camera-Bosch.Network";
inline constexpr WCHAR Update_Vantor_Camera_Bosch_Image[] = u"Update.Vantor.Camera-Bosch.Image";
inline constexpr WCHAR Update_Vantor_Camera_Bosch_Video[] = u"Update.Vantor.Camera-Bosch.Video";
// There is an AutoFind request for Bosch but no BOSCH_AUTOFIND among the window names; the same is
// true of Infinova. The two lists are not one-to-one, so a kind may lack a window message of its
// own.
inline constexpr WCHAR Control_Vantor_Camera_Bosch_AutoFind[] = u"Control.Vantor.Camera-Bosch.AutoFind";
inline constexpr WCHAR Control_Vantor_Camera_Bosch_GetImage[] = u"Control.Vantor.Camera-Bosch.GetImage";
inline constexpr WCHAR Query_Vantor_Camera_Infinova_ChannelDetail[] = u"Query.Vantor.Camera-Infinova.ChannelDetail";
inline constexpr WCHAR Query_Vantor_Camera_Infinova_ImageDefault[] = u"Query.Vantor.Camera-Infinova.ImageDefault";
inline constexpr WCHAR Query_Vantor_Camera_Infinova_VideoDefault[] = u"Query.Vantor.Camera-Infinova.VideoDefault";
inline constexpr WCHAR Update_Vantor_Camera_Infinova_Remove[] = u"Update.Vantor.Camera-Infinova.Remove";
inline constexpr WCHAR Update_Vantor_Camera_Infinova_Config[] = u"Update.Vantor.Camera-Infinova.Config";
// Infinova has the same set of names as Bosch. The kind word is taken from the first Update entry
// of the block, Remove, and the bare name merely repeats it.
inline constexpr WCHAR Update_Vantor_Camera_Infinova[] = u"Update.Vantor.Camera-Infinova";
inline constexpr WCHAR Update_Vantor_Camera_Infinova_Common[] = u"Update.Vantor.Camera-Infinova.Common";
inline constexpr WCHAR Update_Vantor_Camera_Infinova_Network[] = u"Update.Vantor.Camera-Infinova.Network";
inline constexpr WCHAR Update_Vantor_Camera_Infinova_Image[] = u"Update.Vantor.Camera-Infinova.Image";
inline constexpr WCHAR Update_Vantor_Camera_Infinova_Video[] = u"Update.Vantor.Camera-Infinova.Video";
inline constexpr WCHAR Control_Vantor_Camera_Infinova_AutoFind[] = u"Control.Vantor.Camera-Infinova.AutoFind";
inline constexpr WCHAR Control_Vantor_Camera_Infinova_GetImage[] = u"Control.Vantor.Camera-Infinova.GetImage";
inline constexpr WCHAR Query_Vantor_Camera_ACTi_ChannelDetail[] = u"Query.Vantor.Camera-ACTi.ChannelDetail";
inline constexpr WCHAR Query_Vantor_Camera_ACTi_ImageDefault[] = u"Query.Vantor.Camera-ACTi.ImageDefault";
inline constexpr WCHAR Query_Vantor_Camera_ACTi_VideoDefault[] = u"Query.Vantor.Camera-ACTi.VideoDefault";
inline constexpr WCHAR Update_Vantor_Camera_ACTi_Remove[] = u"Update.Vantor.Camera-ACTi.Remove";
inline constexpr WCHAR Update_Vantor_Camera_ACTi_Config[] = u"Update.Vantor.Camera-ACTi.Config";
// The mixed case of "ACTi" is significant for this base, which must match exactly. As a vendor
// word it may come in any case: "acti" is accepted by ComposeCameraVendorName and written as
// given, "Update.Vantor.Camera-acti.FactoryDefault".
inline constexpr WCHAR Update_Vantor_Camera_ACTi[] = u"Update.Vantor.Camera-ACTi";
inline constexpr WCHAR Update_Vantor_Camera_ACTi_Common[] = u"Update.Vantor.Camera-ACTi.Common";
inline constexpr WCHAR Update_Vantor_Camera_ACTi_Network[] = u"Update.Vantor.Camera-ACTi.Network";
inline constexpr WCHAR Update_Vantor_Camera_ACTi_Image[] = u"Update.Vantor.Camera-ACTi.Image";
inline constexpr WCHAR Update_Vantor_Camera_ACTi_Video[] = u"Update.Vantor.Camera-ACTi.Video";
// From ACTi on, Motion is a constant for each kind that has a bare name. Bosch and Infinova above
// do without it.
inline constexpr WCHAR Update_Vantor_Camera_ACTi_Motion[] = u"Update.Vantor.Camera-ACTi.Motion";
// The window name writes the kind in capitals, ACTI, while the broker name keeps "ACTi". Turning
// one into the other is more than a change of prefix.
inline constexpr WCHAR Control_Vantor_Camera_ACTi_AutoFind[] = u"Control.Vantor.Camera-ACTi.AutoFind";
inline constexpr WCHAR Control_Vantor_Camera_ACTi_GetImage[] = u"Control.Vantor.Camera-ACTi.GetImage";
inline constexpr WCHAR Query_Vantor_Camera_Vivotek_ChannelDetail[] = u"Query.Vantor.Camera-Vivotek.ChannelDetail";
inline constexpr WCHAR Query_Vantor_Camera_Vivotek_ImageDefault[] = u"Query.Vantor.Camera-Vivotek.ImageDefault";
inline constexpr WCHAR Query_Vantor_Camera_Vivotek_VideoDefault[] = u"Query.Vantor.Camera-Vivotek.VideoDefault";
inline constexpr WCHAR Update_Vantor_Camera_Vivotek_Remove[] = u"Update.Vantor.Camera-Vivotek.Remove";
inline constexpr WCHAR Update_Vantor_Camera_Vivotek_Config[] = u"Update.Vantor.Camera-Vivotek.Config";
// Vivotek, IQeye, Pelco, Samsung, Toshiba, Halden, Panasonic and Mobotix have the same thirteen
// names as ACTi: three queries, two controls and eight updates, counting the bare one. A new kind
// of this shape can be modelled on any of them.
inline constexpr WCHAR Update_Vantor_Camera_Vivotek[] = u"Update.Vantor.Camera-Vivotek";
inline constexpr WCHAR Update_Vantor_Camera_Vivotek_Common[] = u"Update.Vantor.Camera-Vivotek.Common";
inline constexpr WCHAR Update_Vantor_Camera_Vivotek_Network[] = u"Update.Vantor.Camera-Vivotek.Network";
inline constexpr WCHAR Update_Vantor_Camera_Vivotek_Image[] = u"Update.Vantor.Camera-Vivotek.Image";
inline constexpr WCHAR Update_Vantor_Camera_Vivotek_Video[] = u"Update.Vantor.Camera-Vivotek.Video";
inline constexpr WCHAR Update_Vantor_Camera_Vivotek_Motion[] = u"Update.Vantor.Camera-Vivotek.Motion";
inline constexpr WCHAR Control_Vantor_Camera_Vivotek_AutoFind[] = u"Control.Vantor.Camera-Vivotek.AutoFind";
inline constexpr WCHAR Control_Vantor_Camera_Vivotek_GetImage[] = u"Control.Vantor.Camera-Vivotek.GetImage";
inline constexpr WCHAR Query_Vantor_Camera_IQeye_ChannelDetail[] = u"Query.Vantor.Camera-IQeye.ChannelDetail";
inline constexpr WCHAR Query_Vantor_Camera_IQeye_ImageDefault[] = u"Query.Vantor.Camera-IQeye.ImageDefault";
inline constexpr WCHAR Query_Vantor_Camera_IQeye_VideoDefault[] = u"Query.Vantor.Camera-IQeye.VideoDefault";
inline constexpr WCHAR Update_Vantor_Camera_IQeye_Remove[] = u"Update.Vantor.Camera-IQeye.Remove";
inline constexpr WCHAR Update_Vantor_Camera_IQeye_Config[] = u"Update.Vantor.Camera-IQeye.Config";
// The spelling is "IQeye", with a small e. CameraKindWords returns the word in this form, because
// it keeps the spelling of the catalogue and changes no letter.
inline constexpr WCHAR Update_Vantor_Camera_IQeye[] = u"Update.Vantor.Camera-IQeye";
inline constexpr WCHAR Update_Vantor_Camera_IQeye_Common[] = u"Update.Vantor.Camera-IQeye.Common";
inline constexpr WCHAR Update_Vantor_Camera_IQeye_Network[] = u"Update.Vantor.Camera-IQeye.Network";
inline constexpr WCHAR Update_Vantor_Camera_IQeye_Image[] = u"Update.Vantor.Camera-IQeye.Image";
inline constexpr WCHAR Update_Vantor_Camera_IQeye_Video[] = u"Update.Vantor.Camera-IQeye.Video";
inline constexpr WCHAR Update_Vantor_Camera_IQeye_Motion[] = u"Update.Vantor.Camera-IQeye.Motion";
inline constexpr WCHAR Control_Vantor_Camera_IQeye_AutoFind[] = u"Control.Vantor.Camera-IQeye.AutoFind";
inline constexpr WCHAR Control_Vantor_Camera_IQeye_GetImage[] = u"Control.Vantor.Camera-IQeye.GetImage";
inline constexpr WCHAR Query_Vantor_Camera_Pelco_ChannelDetail[] = u"Query.Vantor.Camera-Pelco.ChannelDetail";
inline constexpr WCHAR Query_Vantor_Camera_Pelco_ImageDefault[] = u"Query.Vantor.Camera-Pelco.ImageDefault";
inline constexpr WCHAR Query_Vantor_Camera_Pelco_VideoDefault[] = u"Query.Vantor.Camera-Pelco.VideoDefault";
inline constexpr WCHAR Update_Vantor_Camera_Pelco_Remove[] = u"Update.Vantor.Camera-Pelco.Remove";
inline constexpr WCHAR Update_Vantor_Camera_Pelco_Config[] = u"Update.Vantor.Camera-Pelco.Config";
// With the base at 21 characters of prefix and five of kind, the whole text is 26 characters long.
// The dot search in IsBareCameraName begins at character 21, since the prefix itself contains two
// dots that must not count.
inline constexpr WCHAR Update_Vantor_Camera_Pelco[] = u"Update.Vantor.Camera-Pelco";
inline constexpr WCHAR Update_Vantor_Camera_Pelco_Common[] = u"Update.Vantor.Camera-Pelco.Common";
inline constexpr WCHAR Update_Vantor_Camera_Pelco_Network[] = u"Update.Vantor.Camera-Pelco.Network";
inline constexpr WCHAR Update_Vantor_Camera_Pelco_Image[] = u"Update.Vantor.Camera-Pelco.Image";
inline constexpr WCHAR Update_Vantor_Camera_Pelco_Video[] = u"Update.Vantor.Camera-Pelco.Video";
inline constexpr WCHAR Update_Vantor_Camera_Pelco_Motion[] = u"Update.Vantor.Camera-Pelco.Motion";
inline constexpr WCHAR Control_Vantor_Camera_Pelco_AutoFind[] = u"Control.Vantor.Camera-Pelco.AutoFind";
inline constexpr WCHAR Control_Vantor_Camera_Pelco_GetImage[] = u"Control.Vantor.Camera-Pelco.GetImage";
inline constexpr WCHAR Query_Vantor_Camera_Samsung_ChannelDetail[] = u"Query.Vantor.Camera-Samsung.ChannelDetail";
inline constexpr WCHAR Query_Vantor_Camera_Samsung_ImageDefault[] = u"Query.Vantor.Camera-Samsung.ImageDefault";
inline constexpr WCHAR Query_Vantor_Camera_Samsung_VideoDefault[] = u"Query.Vantor.Camera-Samsung.VideoDefault";
inline constexpr WCHAR Update_Vantor_Camera_Samsung_Remove[] = u"Update.Vantor.Camera-Samsung.Remove";
inline constexpr WCHAR Update_Vantor_Camera_Samsung_Config[] = u"Update.Vantor.Camera-Samsung.Config";
// The base carries no version or model, so all cameras of the kind share it. What tells one camera
// from another has to travel in the message and not in its name.
inline constexpr WCHAR Update_Vantor_Camera_Samsung[] = u"Update.Vantor.Camera-Samsung";
inline constexpr WCHAR Update_Vantor_Camera_Samsung_Common[] = u"Update.Vantor.Camera-Samsung.Common";
inline constexpr WCHAR Update_Vantor_Camera_Samsung_Network[] = u"Update.Vantor.Camera-Samsung.Network";
inline constexpr WCHAR Update_Vantor_Camera_Samsung_Image[] = u"Update.Vantor.Camera-Samsung.Image";
inline constexpr WCHAR Update_Vantor_Camera_Samsung_Video[] = u"Update.Vantor.Camera-Samsung.Video";
inline constexpr WCHAR Update_Vantor_Camera_Samsung_Motion[] = u"Update.Vantor.Camera-Samsung.Motion";
inline constexpr WCHAR Control_Vantor_Camera_Samsung_AutoFind[] = u"Control.Vantor.Camera-Samsung.AutoFind";
inline constexpr WCHAR Control_Vantor_Camera_Samsung_GetImage[] = u"Control.Vantor.Camera-Samsung.GetImage";
inline constexpr WCHAR Query_Vantor_Camera_Toshiba_ChannelDetail[] = u"Query.Vantor.Camera-Toshiba.ChannelDetail";
inline constexpr WCHAR Query_Vantor_Camera_Toshiba_ImageDefault[] = u"Query.Vantor.Camera-Toshiba.ImageDefault";
inline constexpr WCHAR Query_Vantor_Camera_Toshiba_VideoDefault[] = u"Query.Vantor.Camera-Toshiba.VideoDefault";
inline constexpr WCHAR Update_Vantor_Camera_Toshiba_Remove[] = u"Update.Vantor.Camera-Toshiba.Remove";
inline constexpr WCHAR Update_Vantor_Camera_Toshiba_Config[] = u"Update.Vantor.Camera-Toshiba.Config";
// Toshiba has no ".DIO" constant, yet "Update.Vantor.Camera-Toshiba" with ".DIO" passes both
// checks of ComposeCameraSectionName. Whether a peer knows the result is not checked there.
inline constexpr WCHAR Update_Vantor_Camera_Toshiba[] = u"Update.Vantor.Camera-Toshiba";
inline constexpr WCHAR Update_Vantor_Camera_Toshiba_Common[] = u"Update.Vantor.Camera-Toshiba.Common";
inline constexpr WCHAR Update_Vantor_Camera_Toshiba_Network[] = u"Update.Vantor.Camera-Toshiba.Network";
inline constexpr WCHAR Update_Vantor_Camera_Toshiba_Image[] = u"Update.Vantor.Camera-Toshiba.Image";
inline constexpr WCHAR Update_Vantor_Camera_Toshiba_Video[] = u"Update.Vantor.Camera-Toshiba.Video";
inline constexpr WCHAR Update_Vantor_Camera_Toshiba_Motion[] = u"Update.Vantor.Camera-Toshiba.Motion";
inline constexpr WCHAR Control_Vantor_Camera_Toshiba_AutoFind[] = u"Control.Vantor.Camera-Toshiba.AutoFind";
inline constexpr WCHAR Control_Vantor_Camera_Toshiba_GetImage[] = u"Control.Vantor.Camera-Toshiba.GetImage";
inline constexpr WCHAR Query_Vantor_Camera_Halden_ChannelDetail[] = u"Query.Vantor.Camera-Halden.ChannelDetail";
inline constexpr WCHAR Query_Vantor_Camera_Halden_ImageDefault[] = u"Query.Vantor.Camera-Halden.ImageDefault";
inline constexpr WCHAR Query_Vantor_Camera_Halden_VideoDefault[] = u"Query.Vantor.Camera-Halden.VideoDefault";
inline constexpr WCHAR Update_Vantor_Camera_Halden_Remove[] = u"Update.Vantor.Camera-Halden.Remove";
inline constexpr WCHAR Update_Vantor_Camera_Halden_Config[] = u"Update.Vantor.Camera-Halden.Config";
// Also the beginning of the base for Halden2. The whole-text comparison in IsBareCameraName keeps
// the kinds apart, as it does for Quiron and Quiron2.
inline constexpr WCHAR Update_Vantor_Camera_Halden[] = u"Update.Vantor.Camera-Halden";
inline constexpr WCHAR Update_Vantor_Camera_Halden_Common[] = u"Update.Vantor.Camera-Halden.Common";
inline constexpr WCHAR Update_Vantor_Camera_Halden_Network[] = u"Update.Vantor.Camera-Halden.Network";
inline constexpr WCHAR Update_Vantor_Camera_Halden_Image[] = u"Update.Vantor.Camera-Halden.Image";
inline constexpr WCHAR Update_Vantor_Camera_Halden_Video[] = u"Update.Vantor.Camera-Halden.Video";
inline constexpr WCHAR Update_Vantor_Camera_Halden_Motion[] = u"Update.Vantor.Camera-Halden.Motion";
// Halden has an AutoFind name and Halden2 has none. The window names match this: HALDEN_AUTOFIND
// exists, HALDEN2_AUTOFIND does not.
inline constexpr WCHAR Control_Vantor_Camera_Halden_AutoFind[] = u"Control.Vantor.Camera-Halden.AutoFind";
inline constexpr WCHAR Control_Vantor_Camera_Halden_GetImage[] = u"Control.Vantor.Camera-Halden.GetImage";
inline constexpr WCHAR Query_Vantor_Camera_Panasonic_ChannelDetail[] = u"Query.Vantor.Camera-Panasonic.ChannelDetail";
inline constexpr WCHAR Query_Vantor_Camera_Panasonic_ImageDefault[] = u"Query.Vantor.Camera-Panasonic.ImageDefault";
inline constexpr WCHAR Query_Vantor_Camera_Panasonic_VideoDefault[] = u"Query.Vantor.Camera-Panasonic.VideoDefault";
inline constexpr WCHAR Update_Vantor_Camera_Panasonic_Remove[] = u"Update.Vantor.Camera-Panasonic.Remove";
inline constexpr WCHAR Update_Vantor_Camera_Panasonic_Config[] = u"Update.Vantor.Camera-Panasonic.Config";
// A base can be sent as it is or extended by a section. The two are different names to a receiver,
// because IsSameMessageName does not look at a common beginning.
inline constexpr WCHAR Update_Vantor_Camera_Panasonic[] = u"Update.Vantor.Camera-Panasonic";
inline constexpr WCHAR Update_Vantor_Camera_Panasonic_Common[] = u"Update.Vantor.Camera-Panasonic.Common";
inline constexpr WCHAR Update_Vantor_Camera_Panasonic_Network[] = u"Update.Vantor.Camera-Panasonic.Network";
inline constexpr WCHAR Update_Vantor_Camera_Panasonic_Image[] = u"Update.Vantor.Camera-Panasonic.Image";
inline constexpr WCHAR Update_Vantor_Camera_Panasonic_Video[] = u"Update.Vantor.Camera-Panasonic.Video";
inline constexpr WCHAR Update_Vantor_Camera_Panasonic_Motion[] = u"Update.Vantor.Camera-Panasonic.Motion";
inline constexpr WCHAR Control_Vantor_Camera_Panasonic_AutoFind[] = u"Control.Vantor.Camera-Panasonic.AutoFind";
inline constexpr WCHAR Control_Vantor_Camera_Panasonic_GetImage[] = u"Control.Vantor.Camera-Panasonic.GetImage";
inline constexpr WCHAR Query_Vantor_Camera_Mobotix_ChannelDetail[] = u"Query.Vantor.Camera-Mobotix.ChannelDetail";
inline constexpr WCHAR Query_Vantor_Camera_Mobotix_ImageDefault[] = u"Query.Vantor.Camera-Mobotix.ImageDefault";
inline constexpr WCHAR Query_Vantor_Camera_Mobotix_VideoDefault[] = u"Query.Vantor.Camera-Mobotix.VideoDefault";
inline constexpr WCHAR Update_Vantor_Camera_Mobotix_Remove[] = u"Update.Vantor.Camera-Mobotix.Remove";
inline constexpr WCHAR Update_Vantor_Camera_Mobotix_Config[] = u"Update.Vantor.Camera-Mobotix.Config";
// The last of the kinds with the ACTi set of names. The kinds that follow either lack AutoFind, as
// Halden2 does, or add Install, as Hikvision does.
inline constexpr WCHAR Update_Vantor_Camera_Mobotix[] = u"Update.Vantor.Camera-Mobotix";
inline constexpr WCHAR Update_Vantor_Camera_Mobotix_Common[] = u"Update.Vantor.Camera-Mobotix.Common";
inline constexpr WCHAR Update_Vantor_Camera_Mobotix_Network[] = u"Update.Vantor.Camera-Mobotix.Network";
inline constexpr WCHAR Update_Vantor_Camera_Mobotix_Image[] = u"Update.Vantor.Camera-Mobotix.Image";
inline constexpr WCHAR Update_Vantor_Camera_Mobotix_Video[] = u"Update.Vantor.Camera-Mobotix.Video";
inline constexpr WCHAR Update_Vantor_Camera_Mobotix_Motion[] = u"Update.Vantor.Camera-Mobotix.Motion";
inline constexpr WCHAR Control_Vantor_Camera_Mobotix_AutoFind[] = u"Control.Vantor.Camera-Mobotix.AutoFind";
inline constexpr WCHAR Control_Vantor_Camera_Mobotix_GetImage[] = u"Control.Vantor.Camera-Mobotix.GetImage";
inline constexpr WCHAR Query_Vantor_Camera_Halden2_ChannelDetail[] = u"Query.Vantor.Camera-Halden2.ChannelDetail";
inline constexpr WCHAR Query_Vantor_Camera_Halden2_ImageDefault[] = u"Query.Vantor.Camera-Halden2.ImageDefault";
inline constexpr WCHAR Query_Vantor_Camera_Halden2_VideoDefault[] = u"Query.Vantor.Camera-Halden2.VideoDefault";
inline constexpr WCHAR Update_Vantor_Camera_Halden2_Remove[] = u"Update.Vantor.Camera-Halden2.Remove";
inline constexpr WCHAR Update_Vantor_Camera_Halden2_Config[] = u"Update.Vantor.Camera-Halden2.Config";
// Halden2 stands several kinds after Halden in the table, and CameraKindWords keeps that distance:
// Panasonic and Mobotix come between them. The result is in catalogue order, not sorted.
inline constexpr WCHAR Update_Vantor_Camera_Halden2[] = u"Update.Vantor.Camera-Halden2";
inline constexpr WCHAR Update_Vantor_Camera_Halden2_Common[] = u"Update.Vantor.Camera-Halden2.Common";
inline constexpr WCHAR Update_Vantor_Camera_Halden2_Network[] = u"Update.Vantor.Camera-Halden2.Network";
inline constexpr WCHAR Update_Vantor_Camera_Halden2_Image[] = u"Update.Vantor.Camera-Halden2.Image";
inline constexpr WCHAR Update_Vantor_Camera_Halden2_Video[] = u"Update.Vantor.Camera-Halden2.Video";
inline constexpr WCHAR Update_Vantor_Camera_Halden2_Motion[] = u"Update.Vantor.Camera-Halden2.Motion";
// Of the Control names Halden2 has GetImage alone. An auto-find request for this kind cannot be
// taken from the catalogue.
inline constexpr WCHAR Control_Vantor_Camera_Halden2_GetImage[] = u"Control.Vantor.Camera-Halden2.GetImage";
inline constexpr WCHAR Query_Vantor_Camera_Hikvision_ChannelDetail[] = u"Query.Vantor.Camera-Hikvision.ChannelDetail";
inline constexpr WCHAR Query_Vantor_Camera_Hikvision_ImageDefault[] = u"Query.Vantor.Camera-Hikvision.ImageDefault";
inline constexpr WCHAR Query_Vantor_Camera_Hikvision_VideoDefault[] = u"Query.Vantor.Camera-Hikvision.VideoDefault";
inline constexpr WCHAR Update_Vantor_Camera_Hikvision_Remove[] = u"Update.Vantor.Camera-Hikvision.Remove";
// Install is a constant for the seven kinds from Hikvision to DynaColor. ".Install" is not a
// section suffix, so for the earlier kinds ComposeCameraSectionName throws when asked for it, and
// there is no constant either.
inline constexpr WCHAR Update_Vantor_Camera_Hikvision_Install[] = u"Update.Vantor.Camera-Hikvision.Install";
inline constexpr WCHAR Update_Vantor_Camera_Hikvision_Config[] = u"Update.Vantor.Camera-Hikvision.Config";
// Hikvision has Install but no ".DIO" constant, unlike Tessar and the kinds after it. It is
// therefore the odd one among the seven with Install.
inline constexpr WCHAR Update_Vantor_Camera_Hikvision[] = u"Update.Vantor.Camera-Hikvision";
inline constexpr WCHAR Update_Vantor_Camera_Hikvision_Common[] = u"Update.Vantor.Camera-Hikvision.Common";
inline constexpr WCHAR Update_Vantor_Camera_Hikvision_Network[] = u"Update.Vantor.Camera-Hikvision.Network";
inline constexpr WCHAR Update_Vantor_Camera_Hikvision_Image[] = u"Update.Vantor.Camera-Hikvision.Image";
inline constexpr WCHAR Update_Vantor_Camera_Hikvision_Video[] = u"Update.Vantor.Camera-Hikvision.Video";
inline constexpr WCHAR Update_Vantor_Camera_Hikvision_Motion[] = u"Update.Vantor.Camera-Hikvision.Motion";
inline constexpr WCHAR Control_Vantor_Camera_Hikvision_AutoFind[] = u"Control.Vantor.Camera-Hikvision.AutoFind";
inline constexpr WCHAR Control_Vantor_Camera_Hikvision_GetImage[] = u"Control.Vantor.Camera-Hikvision.GetImage";
inline constexpr WCHAR Query_Vantor_Camera_Tessar_ChannelDetail[] = u"Query.Vantor.Camera-Tessar.ChannelDetail";
inline constexpr WCHAR Query_Vantor_Camera_Tessar_ImageDefault[] = u"Query.Vantor.Camera-Tessar.ImageDefault";
inline constexpr WCHAR Query_Vantor_Camera_Tessar_VideoDefault[] = u"Query.Vantor.Camera-Tessar.VideoDefault";
inline constexpr WCHAR Update_Vantor_Camera_Tessar_Remove[] = u"Update.Vantor.Camera-Tessar.Remove";
// An install request names the kind in its text. The notification that follows the same theme,
// CameraInstalled, does not, so the two cannot be paired by comparing the kind.
inline constexpr WCHAR Update_Vantor_Camera_Tessar_Install[] = u"Update.Vantor.Camera-Tessar.Install";
inline constexpr WCHAR Update_Vantor_Camera_Tessar_Config[] = u"Update.Vantor.Camera-Tessar.Config";
// Tessar, Zavio, Lilin, FlexWATCH, iCanTek and DynaColor have the same fifteen names: the ACTi set
// with Install and DIO added. Install has to come from its constant, while DIO could also be
// composed from this base.
inline constexpr WCHAR Update_Vantor_Camera_Tessar[] = u"Update.Vantor.Camera-Tessar";
inline constexpr WCHAR Update_Vantor_Camera_Tessar_Common[] = u"Update.Vantor.Camera-Tessar.Common";
inline constexpr WCHAR Update_Vantor_Camera_Tessar_Network[] = u"Update.Vantor.Camera-Tessar.Network";
inline constexpr WCHAR Update_Vantor_Camera_Tessar_Image[] = u"Update.Vantor.Camera-Tessar.Image";
inline constexpr WCHAR Update_Vantor_Camera_Tessar_Video[] = u"Update.Vantor.Camera-Tessar.Video";
inline constexpr WCHAR Update_Vantor_Camera_Tessar_Motion[] = u"Update.Vantor.Camera-Tessar.Motion";
inline constexpr WCHAR Update_Vantor_Camera_Tessar_DIO[] = u"Update.Vantor.Camera-Tessar.DIO";
inline constexpr WCHAR Control_Vantor_Camera_Tessar_AutoFind[] = u"Control.Vantor.Camera-Tessar.AutoFind";
inline constexpr WCHAR Control_Vantor_Camera_Tessar_GetImage[] = u"Control.Vantor.Camera-Tessar.GetImage";
inline constexpr WCHAR Query_Vantor_Camera_Zavio_ChannelDetail[] = u"Query.Vantor.Camera-Zavio.ChannelDetail";
inline constexpr WCHAR Query_Vantor_Camera_Zavio_ImageDefault[] = u"Query.Vantor.Camera-Zavio.ImageDefault";
inline constexpr WCHAR Query_Vantor_Camera_Zavio_VideoDefault[] = u"Query.Vantor.Camera-Zavio.VideoDefault";
inline constexpr WCHAR Update_Vantor_Camera_Zavio_Remove[] = u"Update.Vantor.Camera-Zavio.Remove";
inline constexpr WCHAR Update_Vantor_Camera_Zavio_Install[] = u"Update.Vantor.Camera-Zavio.Install";
inline constexpr WCHAR Update_Vantor_Camera_Zavio_Config[] = u"Update.Vantor.Camera-Zavio.Config";
// A typical full trace: this base with ".Motion" passes the prefix test, has no dot after
// "Camera-", equals a CameraKind entry, and the suffix is in the list, so the result is
// "Update.Vantor.Camera-Zavio.Motion", the text of the Motion constant.
inline constexpr WCHAR Update_Vantor_Camera_Zavio[] = u"Update.Vantor.Camera-Zavio";
inline constexpr WCHAR Update_Vantor_Camera_Zavio_Common[] = u"Update.Vantor.Camera-Zavio.Common";
inline constexpr WCHAR Update_Vantor_Camera_Zavio_Network[] = u"Update.Vantor.Camera-Zavio.Network";
inline constexpr WCHAR Update_Vantor_Camera_Zavio_Image[] = u"Update.Vantor.Camera-Zavio.Image";
inline constexpr WCHAR Update_Vantor_Camera_Zavio_Video[] = u"Update.Vantor.Camera-Zavio.Video";
inline constexpr WCHAR Update_Vantor_Camera_Zavio_Motion[] = u"Update.Vantor.Camera-Zavio.Motion";
inline constexpr WCHAR Update_Vantor_Camera_Zavio_DIO[] = u"Update.Vantor.Camera-Zavio.DIO";
inline constexpr WCHAR Control_Vantor_Camera_Zavio_AutoFind[] = u"Control.Vantor.Camera-Zavio.AutoFind";
inline constexpr WCHAR Control_Vantor_Camera_Zavio_GetImage[] = u"Control.Vantor.Camera-Zavio.GetImage";
inline constexpr WCHAR Query_Vantor_Camera_Lilin_ChannelDetail[] = u"Query.Vantor.Camera-Lilin.ChannelDetail";
inline constexpr WCHAR Query_Vantor_Camera_Lilin_ImageDefault[] = u"Query.Vantor.Camera-Lilin.ImageDefault";
inline constexpr WCHAR Query_Vantor_Camera_Lilin_VideoDefault[] = u"Query.Vantor.Camera-Lilin.VideoDefault";
inline constexpr WCHAR Update_Vantor_Camera_Lilin_Remove[] = u"Update.Vantor.Camera-Lilin.Remove";
inline constexpr WCHAR Update_Vantor_Camera_Lilin_Install[] = u"Update.Vantor.Camera-Lilin.Install";
inline constexpr WCHAR Update_Vantor_Camera_Lilin_Config[] = u"Update.Vantor.Camera-Lilin.Config";
// The suffix is added with its leading dot, so the base must end without one. A base
// "Update.Vantor.Camera-Lilin." is refused by the dot test, which prevents a doubled dot in the
// result.
inline constexpr WCHAR Update_Vantor_Camera_Lilin[] = u"Update.Vantor.Camera-Lilin";
inline constexpr WCHAR Update_Vantor_Camera_Lilin_Common[] = u"Update.Vantor.Camera-Lilin.Common";
inline constexpr WCHAR Update_Vantor_Camera_Lilin_Network[] = u"Update.Vantor.Camera-Lilin.Network";
inline constexpr WCHAR Update_Vantor_Camera_Lilin_Image[] = u"Update.Vantor.Camera-Lilin.Image";
inline constexpr WCHAR Update_Vantor_Camera_Lilin_Video[] = u"Update.Vantor.Camera-Lilin.Video";
inline constexpr WCHAR Update_Vantor_Camera_Lilin_Motion[] = u"Update.Vantor.Camera-Lilin.Motion";
inline constexpr WCHAR Update_Vantor_Camera_Lilin_DIO[] = u"Update.Vantor.Camera-Lilin.DIO";
inline constexpr WCHAR Control_Vantor_Camera_Lilin_AutoFind[] = u"Control.Vantor.Camera-Lilin.AutoFind";
inline constexpr WCHAR Control_Vantor_Camera_Lilin_GetImage[] = u"Control.Vantor.Camera-Lilin.GetImage";
inline constexpr WCHAR Query_Vantor_Camera_FlexWATCH_ChannelDetail[] = u"Query.Vantor.Camera-FlexWATCH.ChannelDetail";
inline constexpr WCHAR Query_Vantor_Camera_FlexWATCH_ImageDefault[] = u"Query.Vantor.Camera-FlexWATCH.ImageDefault";
inline constexpr WCHAR Query_Vantor_Camera_FlexWATCH_VideoDefault[] = u"Query.Vantor.Camera-FlexWATCH.VideoDefault";
inline constexpr WCHAR Update_Vantor_Camera_FlexWATCH_Remove[] = u"Update.Vantor.Camera-FlexWATCH.Remove";
inline constexpr WCHAR Update_Vantor_Camera_FlexWATCH_Install[] = u"Update.Vantor.Camera-FlexWATCH.Install";
inline constexpr WCHAR Update_Vantor_Camera_FlexWATCH_Config[] = u"Update.Vantor.Camera-FlexWATCH.Config";
// "FlexWATCH" is mixed-case, so a base typed as "Camera-FlexWatch" is refused. As a vendor word
// the same spelling is accepted, because that check ignores case.
inline constexpr WCHAR Update_Vantor_Camera_FlexWATCH[] = u"Update.Vantor.Camera-FlexWATCH";
inline constexpr WCHAR Update_Vantor_Camera_FlexWATCH_Common[] = u"Update.Vantor.Camera-FlexWATCH.Common";
inline constexpr WCHAR Update_Vantor_Camera_FlexWATCH_Network[] = u"Update.Vantor.Camera-FlexWATCH.Network";
inline constexpr WCHAR Update_Vantor_Camera_FlexWATCH_Image[] = u"Update.Vantor.Camera-FlexWATCH.Image";
inline constexpr WCHAR Update_Vantor_Camera_FlexWATCH_Video[] = u"Update.Vantor.Camera-FlexWATCH.Video";
inline constexpr WCHAR Update_Vantor_Camera_FlexWATCH_Motion[] = u"Update.Vantor.Camera-FlexWATCH.Motion";
inline constexpr WCHAR Update_Vantor_Camera_FlexWATCH_DIO[] = u"Update.Vantor.Camera-FlexWATCH.DIO";
inline constexpr WCHAR Control_Vantor_Camera_FlexWATCH_AutoFind[] = u"Control.Vantor.Camera-FlexWATCH.AutoFind";
inline constexpr WCHAR Control_Vantor_Camera_FlexWATCH_GetImage[] = u"Control.Vantor.Camera-FlexWATCH.GetImage";
inline constexpr WCHAR Query_Vantor_Camera_iCanTek_ChannelDetail[] = u"Query.Vantor.Camera-iCanTek.ChannelDetail";
inline constexpr WCHAR Query_Vantor_Camera_iCanTek_ImageDefault[] = u"Query.Vantor.Camera-iCanTek.ImageDefault";
inline constexpr WCHAR Query_Vantor_Camera_iCanTek_VideoDefault[] = u"Query.Vantor.Camera-iCanTek.VideoDefault";
inline constexpr WCHAR Update_Vantor_Camera_iCanTek_Remove[] = u"Update.Vantor.Camera-iCanTek.Remove";
inline constexpr WCHAR Update_Vantor_Camera_iCanTek_Install[] = u"Update.Vantor.Camera-iCanTek.Install";
inline constexpr WCHAR Update_Vantor_Camera_iCanTek_Config[] = u"Update.Vantor.Camera-iCanTek.Config";
// The kind begins with a small letter. Code that puts the first letter of a kind word in capitals
// would produce a base that IsBareCameraName does not find.
inline constexpr WCHAR Update_Vantor_Camera_iCanTek[] = u"Update.Vantor.Camera-iCanTek";
inline constexpr WCHAR Update_Vantor_Camera_iCanTek_Common[] = u"Update.Vantor.Camera-iCanTek.Common";
inline constexpr WCHAR Update_Vantor_Camera_iCanTek_Network[] = u"Update.Vantor.Camera-iCanTek.Network";
inline constexpr WCHAR Update_Vantor_Camera_iCanTek_Image[] = u"Update.Vantor.Camera-iCanTek.Image";
inline constexpr WCHAR Update_Vantor_Camera_iCanTek_Video[] = u"Update.Vantor.Camera-iCanTek.Video";
inline constexpr WCHAR Update_Vantor_Camera_iCanTek_Motion[] = u"Update.Vantor.Camera-iCanTek.Motion";
inline constexpr WCHAR Update_Vantor_Camera_iCanTek_DIO[] = u"Update.Vantor.Camera-iCanTek.DIO";
inline constexpr WCHAR Control_Vantor_Camera_iCanTek_AutoFind[] = u"Control.Vantor.Camera-iCanTek.AutoFind";
// The window names have ICANTEK_AUTOFIND but no image name for this kind. Besides the names for
// WQDV and WQDG there are just the general GENERIC_GETIMAGE and GETIMAGE_FAILED.
inline constexpr WCHAR Control_Vantor_Camera_iCanTek_GetImage[] = u"Control.Vantor.Camera-iCanTek.GetImage";
inline constexpr WCHAR Query_Vantor_Camera_DynaColor_ChannelDetail[] = u"Query.Vantor.Camera-DynaColor.ChannelDetail";
inline constexpr WCHAR Query_Vantor_Camera_DynaColor_ImageDefault[] = u"Query.Vantor.Camera-DynaColor.ImageDefault";
inline constexpr WCHAR Query_Vantor_Camera_DynaColor_VideoDefault[] = u"Query.Vantor.Camera-DynaColor.VideoDefault";
inline constexpr WCHAR Update_Vantor_Camera_DynaColor_Remove[] = u"Update.Vantor.Camera-DynaColor.Remove";
inline constexpr WCHAR Update_Vantor_Camera_DynaColor_Install[] = u"Update.Vantor.Camera-DynaColor.Install";
inline constexpr WCHAR Update_Vantor_Camera_DynaColor_Config[] = u"Update.Vantor.Camera-DynaColor.Config";
// The last bare name in the table. DynaColor is also the last word CameraKindWords takes from the
// catalogue; "Sanyo" and "AASSET" from the local list follow it.
inline constexpr WCHAR Update_Vantor_Camera_DynaColor[] = u"Update.Vantor.Camera-DynaColor";
inline constexpr WCHAR Update_Vantor_Camera_DynaColor_Common[] = u"Update.Vantor.Camera-DynaColor.Common";
inline constexpr WCHAR Update_Vantor_Camera_DynaColor_Network[] = u"Update.Vantor.Camera-DynaColor.Network";
inline constexpr WCHAR Update_Vantor_Camera_DynaColor_Image[] = u"Update.Vantor.Camera-DynaColor.Image";
inline constexpr WCHAR Update_Vantor_Camera_DynaColor_Video[] = u"Update.Vantor.Camera-DynaColor.Video";
inline constexpr WCHAR Update_Vantor_Camera_DynaColor_Motion[] = u"Update.Vantor.Camera-DynaColor.Motion";
inline constexpr WCHAR Update_Vantor_Camera_DynaColor_DIO[] = u"Update.Vantor.Camera-DynaColor.DIO";
inline constexpr WCHAR Control_Vantor_Camera_DynaColor_AutoFind[] = u"Control.Vantor.Camera-DynaColor.AutoFind";
inline constexpr WCHAR Control_Vantor_Camera_DynaColor_GetImage[] = u"Control.Vantor.Camera-DynaColor.GetImage";
// This kind occurs in a Control name alone. The kind searches read names with the Update prefix,
// so "AD" is not among the CameraKindWords and ComposeCameraVendorName throws for it. An Update
// entry for the kind would change both at once.
inline constexpr WCHAR Control_Vantor_Camera_AD_AutoFind[] = u"Control.Vantor.Camera-AD.AutoFind";
// The same case as the entry above: an auto-find request without any Update name. Both kinds do
// have a window message for auto-find.
inline constexpr WCHAR Control_Vantor_Camera_Dorvo_AutoFind[] = u"Control.Vantor.Camera-Dorvo.AutoFind";

// Names of the registered window messages.
inline constexpr WCHAR STR_wm_BK_MSG_DATA_RECEIVED_XML[] = u"wm_BK_MSG_DATA_RECEIVED_XML";
// The text of each window name is the identifier without "STR_", and the id variable further down
// bears the text itself as its name. The three spellings have to stay in step, since every process
// that wants the same id must register the same text.
inline constexpr WCHAR STR_wm_BK_MSG_DATA_RECEIVED_JPG[] = u"wm_BK_MSG_DATA_RECEIVED_JPG";
// "Vantor" keeps its mixed case amid capitals, here and in the six other names that contain it.
// The text should be copied from the constant and not typed in capitals.
inline constexpr WCHAR STR_wm_BK_MSG_Vantor_CONNECTION_INFO[] = u"wm_BK_MSG_Vantor_CONNECTION_INFO";
inline constexpr WCHAR STR_wm_BK_MSG_Vantor_CONNECT_WITHOUT_LOGON[] = u"wm_BK_MSG_Vantor_CONNECT_WITHOUT_LOGON";
// Not every window name starts with "wm_BK_MSG_". This one, CLOSE_LAST_LOGON_FAILER,
// LOAD_ERROR_CLOSE_MAIN and BK_HWM_CONFIG_CHANGED do not, so a test on that prefix misses four
// messages.
inline constexpr WCHAR STR_wm_DLG_WAITING[] = u"wm_DLG_WAITING";
inline constexpr WCHAR STR_wm_BK_MSG_SKARN_RESPONSE[] = u"wm_BK_MSG_SKARN_RESPONSE";
// Debug, failure and success messages and the error report are four separate names. A window that
// shows them all has to handle four ids.
inline constexpr WCHAR STR_wm_BK_MSG_SHOW_DEBUG_MESSAGE[] = u"wm_BK_MSG_SHOW_DEBUG_MESSAGE";
inline constexpr WCHAR STR_wm_BK_MSG_SHOW_FAILURE_MESSAGE[] = u"wm_BK_MSG_SHOW_FAILURE_MESSAGE";
inline constexpr WCHAR STR_wm_BK_MSG_SHOW_SUCCESS_MESSAGE[] = u"wm_BK_MSG_SHOW_SUCCESS_MESSAGE";
inline constexpr WCHAR STR_wm_BK_MSG_SHOW_ERROR_REPORT[] = u"wm_BK_MSG_SHOW_ERROR_REPORT";
// The names with MESSAGE_FAIL and MESSAGE_SUCCESS look like SHOW_FAILURE_MESSAGE and
// SHOW_SUCCESS_MESSAGE, but they are distinct texts and so get distinct ids. Sending one of the
// pair does not reach a handler of the other.
inline constexpr WCHAR STR_wm_BK_MSG_Vantor_MESSAGE_FAIL[] = u"wm_BK_MSG_Vantor_MESSAGE_FAIL";
inline constexpr WCHAR STR_wm_BK_MSG_Vantor_MESSAGE_SUCCESS[] = u"wm_BK_MSG_Vantor_MESSAGE_SUCCESS";
// "MSG" occurs twice, once in the prefix and once at the end. Both belong to the registered text.
inline constexpr WCHAR STR_wm_BK_MSG_Vantor_SYNC_TIME_MSG[] = u"wm_BK_MSG_Vantor_SYNC_TIME_MSG";
inline constexpr WCHAR STR_wm_BK_MSG_OUTPUT[] = u"wm_BK_MSG_OUTPUT";
// LOGON and LOGIN, a few lines below, are two messages and differ in one letter. Mixing them up
// compiles without complaint, because both constants exist, and leads to an id that the intended
// handler does not expect.
inline constexpr WCHAR STR_wm_BK_MSG_LOGON[] = u"wm_BK_MSG_LOGON";
// The failure names start with the whole of "wm_BK_MSG_LOGON". This does no harm to the ids, since
// registration takes the complete text, but a text search by prefix would return all three.
inline constexpr WCHAR STR_wm_BK_MSG_LOGON_AUTH_FAIL[] = u"wm_BK_MSG_LOGON_AUTH_FAIL";
inline constexpr WCHAR STR_wm_BK_MSG_LOGON_OTHER_FAIL[] = u"wm_BK_MSG_LOGON_OTHER_FAIL";
// See LOGON above: this is the other of the two similar names, with an id of its own. There is no
// AUTH_FAIL or OTHER_FAIL name built on this spelling.
inline constexpr WCHAR STR_wm_BK_MSG_LOGIN[] = u"wm_BK_MSG_LOGIN";
// "FAILER" is the registered spelling. A module that registered "FAILURE" would get a different
// id, and its messages would go unrecognised with no error reported.
inline constexpr WCHAR STR_wm_CLOSE_LAST_LOGON_FAILER[] = u"wm_CLOSE_LAST_LOGON_FAILER";
// The order of the words is LOAD_ERROR and then CLOSE_MAIN. The name above has CLOSE first, so the
// two do not follow one pattern.
inline constexpr WCHAR STR_wm_LOAD_ERROR_CLOSE_MAIN[] = u"wm_LOAD_ERROR_CLOSE_MAIN";
// Users and groups each have a REMOVE name. The word is REMOVE here and REMOVED for cameras and
// element wrappers.
inline constexpr WCHAR STR_wm_BK_MSG_USER_REMOVE[] = u"wm_BK_MSG_USER_REMOVE";
inline constexpr WCHAR STR_wm_BK_MSG_GROUP_REMOVE[] = u"wm_BK_MSG_GROUP_REMOVE";
inline constexpr WCHAR STR_wm_BK_MSG_CONTROL_SYSTEM_SERVICE[] = u"wm_BK_MSG_CONTROL_SYSTEM_SERVICE";
inline constexpr WCHAR STR_wm_BK_MSG_MULTI_MONITOR_CONFIG_CHANGED[] = u"wm_BK_MSG_MULTI_MONITOR_CONFIG_CHANGED";
// "BK_HWM", without "MSG", while the wrapper message on the same abbreviation is
// wm_BK_MSG_ELE_WRAPPER_HWM_UPDATE. The gap belongs to the text.
inline constexpr WCHAR STR_wm_BK_HWM_CONFIG_CHANGED[] = u"wm_BK_HWM_CONFIG_CHANGED";
inline constexpr WCHAR STR_wm_BK_MSG_Vantor_CUSTOM_CONFIG_CHANGED[] = u"wm_BK_MSG_Vantor_CUSTOM_CONFIG_CHANGED";
inline constexpr WCHAR STR_wm_BK_MSG_PELION_XML_UPDATE[] = u"wm_BK_MSG_PELION_XML_UPDATE";
// "BK" stands twice and "REQUSET" is spelled this way in the constant, the text and the id
// variable alike. Renaming the C++ identifiers would be harmless; altering the quoted text would
// give another id.
inline constexpr WCHAR STR_wm_BK_MSG_BK_REQUSET_MORE_DETAIL[] = u"wm_BK_MSG_BK_REQUSET_MORE_DETAIL";
// "ELEMENT" is written in full here and shortened to "ELE" in the names that follow. A search for
// one of them does not find the other.
inline constexpr WCHAR STR_wm_BK_MSG_ELEMENT_UPDATE[] = u"wm_BK_MSG_ELEMENT_UPDATE";
inline constexpr WCHAR STR_wm_BK_MSG_CHANNEL_STATE_UPDATE[] = u"wm_BK_MSG_CHANNEL_STATE_UPDATE";
// Seven of the ELE_WRAPPER names end in UPDATE, one for each sort of thing: device, channel,
// storage, system, map, schedule and HWM. The sort is encoded in the message itself, so a receiver
// of them all must compare with seven ids.
inline constexpr WCHAR STR_wm_BK_MSG_ELE_WRAPPER_DEVICE_UPDATE[] = u"wm_BK_MSG_ELE_WRAPPER_DEVICE_UPDATE";
inline constexpr WCHAR STR_wm_BK_MSG_ELE_WRAPPER_CHANNEL_UPDATE[] = u"wm_BK_MSG_ELE_WRAPPER_CHANNEL_UPDATE";
inline constexpr WCHAR STR_wm_BK_MSG_ELE_WRAPPER_STORAGE_UPDATE[] = u"wm_BK_MSG_ELE_WRAPPER_STORAGE_UPDATE";
inline constexpr WCHAR STR_wm_BK_MSG_ELE_WRAPPER_SYSTEM_UPDATE[] = u"wm_BK_MSG_ELE_WRAPPER_SYSTEM_UPDATE";
inline constexpr WCHAR STR_wm_BK_MSG_ELE_WRAPPER_MAP_UPDATE[] = u"wm_BK_MSG_ELE_WRAPPER_MAP_UPDATE";
// The exception in this family: it ends in REMOVED and names no sort. It also stands between the
// UPDATE names, so the family is not neatly ordered by ending.
inline constexpr WCHAR STR_wm_BK_MSG_ELE_WRAPPER_REMOVED[] = u"wm_BK_MSG_ELE_WRAPPER_REMOVED";
inline constexpr WCHAR STR_wm_BK_MSG_ELE_WRAPPER_SCHEDULE_UPDATE[] = u"wm_BK_MSG_ELE_WRAPPER_SCHEDULE_UPDATE";
inline constexpr WCHAR STR_wm_BK_MSG_ELE_WRAPPER_HWM_UPDATE[] = u"wm_BK_MSG_ELE_WRAPPER_HWM_UPDATE";
// The two DETAIL names have "ELE" without "WRAPPER". They correspond in wording to the
// ChannelDetail and Volume...Detail requests, but nothing in this header links them.
inline constexpr WCHAR STR_wm_BK_MSG_ELE_CHANNEL_DETAIL[] = u"wm_BK_MSG_ELE_CHANNEL_DETAIL";
inline constexpr WCHAR STR_wm_BK_MSG_ELE_VOLUME_DETAIL[] = u"wm_BK_MSG_ELE_VOLUME_DETAIL";
inline constexpr WCHAR STR_wm_BK_MSG_STORAGE_ERROR[] = u"wm_BK_MSG_STORAGE_ERROR";
inline constexpr WCHAR STR_wm_BK_MSG_STORAGE_CREATE_VOLUME[] = u"wm_BK_MSG_STORAGE_CREATE_VOLUME";
// Longer than the other storage names because it ends in RESULT. CREATE_VOLUME above has no such
// ending, so the ending cannot be relied on to tell answers from requests.
inline constexpr WCHAR STR_wm_BK_MSG_STORAGE_RESCAN_VOLUME_RESULT[] = u"wm_BK_MSG_STORAGE_RESCAN_VOLUME_RESULT";
inline constexpr WCHAR STR_wm_BK_MSG_ATTACHABLE_PARTITION_LIST[] = u"wm_BK_MSG_ATTACHABLE_PARTITION_LIST";
inline constexpr WCHAR STR_wm_BK_MSG_VOLUME_DISABLED[] = u"wm_BK_MSG_VOLUME_DISABLED";
// A further name with the mixed-case "Vantor". Registered window names are plain texts to the
// system, which gives no meaning to their parts.
inline constexpr WCHAR STR_wm_BK_MSG_Vantor_CLIP_INFO[] = u"wm_BK_MSG_Vantor_CLIP_INFO";
// INSTALL here and REMOVED in the next name: the two tenses are mixed within one pair. The broker
// notifications use Installed and Removed.
inline constexpr WCHAR STR_wm_BK_MSG_CAMERA_INSTALL[] = u"wm_BK_MSG_CAMERA_INSTALL";
inline constexpr WCHAR STR_wm_BK_MSG_CAMERA_REMOVED[] = u"wm_BK_MSG_CAMERA_REMOVED";
// The one codec message, and it names Sony. The broker's ChangeCodec names for Quirony and Quiron2
// have no window name of their own.
inline constexpr WCHAR STR_wm_BK_MSG_SONY_CHANGECODEC[] = u"wm_BK_MSG_SONY_CHANGECODEC";
// WQDV and WQDG have image messages of their own, and GENERIC_GETIMAGE is the only other one that
// names no failure. GETIMAGE_FAILED carries no kind, so the kind concerned does not follow from
// its id.
inline constexpr WCHAR STR_wm_BK_MSG_WQDV_GETIMAGE[] = u"wm_BK_MSG_WQDV_GETIMAGE";
inline constexpr WCHAR STR_wm_BK_MSG_WQDG_GETIMAGE[] = u"wm_BK_MSG_WQDG_GETIMAGE";
inline constexpr WCHAR STR_wm_BK_MSG_GENERIC_GETIMAGE[] = u"wm_BK_MSG_GENERIC_GETIMAGE";
inline constexpr WCHAR STR_wm_BK_MSG_GETIMAGE_FAILED[] = u"wm_BK_MSG_GETIMAGE_FAILED";
// From here to DYNACOLOR_AUTOFIND there are 26 auto-find names, each for one camera kind. The kind
// is in capitals throughout and stands in the middle of the text, where the broker name has it
// after the hyphen in its own spelling.
inline constexpr WCHAR STR_wm_BK_MSG_WQDV_AUTOFIND[] = u"wm_BK_MSG_WQDV_AUTOFIND";
inline constexpr WCHAR STR_wm_BK_MSG_ARECONT_AUTOFIND[] = u"wm_BK_MSG_ARECONT_AUTOFIND";
inline constexpr WCHAR STR_wm_BK_MSG_AXIS_AUTOFIND[] = u"wm_BK_MSG_AXIS_AUTOFIND";
inline constexpr WCHAR STR_wm_BK_MSG_SONY_AUTOFIND[] = u"wm_BK_MSG_SONY_AUTOFIND";
// QUIRON and QUIRON2 are separate here as in the broker names. The odd "Quirony" spelling does not
// occur among the window names.
inline constexpr WCHAR STR_wm_BK_MSG_QUIRON_AUTOFIND[] = u"wm_BK_MSG_QUIRON_AUTOFIND";
// There is a window message for this kind although the catalogue holds no
// "Control.Vantor.Camera-Quiron2.AutoFind"; the kind has just the CancelAutoFind name. The
// presence of a window name does not prove that there is a request constant.
inline constexpr WCHAR STR_wm_BK_MSG_QUIRON2_AUTOFIND[] = u"wm_BK_MSG_QUIRON2_AUTOFIND";
inline constexpr WCHAR STR_wm_BK_MSG_ACTI_AUTOFIND[] = u"wm_BK_MSG_ACTI_AUTOFIND";
// IQEYE comes before VIVOTEK here, while the broker names have them the other way round. The two
// lists cannot be walked in parallel by index.
inline constexpr WCHAR STR_wm_BK_MSG_IQEYE_AUTOFIND[] = u"wm_BK_MSG_IQEYE_AUTOFIND";
inline constexpr WCHAR STR_wm_BK_MSG_VIVOTEK_AUTOFIND[] = u"wm_BK_MSG_VIVOTEK_AUTOFIND";
inline constexpr WCHAR STR_wm_BK_MSG_PELCO_AUTOFIND[] = u"wm_BK_MSG_PELCO_AUTOFIND";
inline constexpr WCHAR STR_wm_BK_MSG_SAMSUNG_AUTOFIND[] = u"wm_BK_MSG_SAMSUNG_AUTOFIND";
inline constexpr WCHAR STR_wm_BK_MSG_TOSHIBA_AUTOFIND[] = u"wm_BK_MSG_TOSHIBA_AUTOFIND";
// There is no such name for HALDEN2, which agrees with its missing AutoFind request.
inline constexpr WCHAR STR_wm_BK_MSG_HALDEN_AUTOFIND[] = u"wm_BK_MSG_HALDEN_AUTOFIND";
inline constexpr WCHAR STR_wm_BK_MSG_PANASONIC_AUTOFIND[] = u"wm_BK_MSG_PANASONIC_AUTOFIND";
inline constexpr WCHAR STR_wm_BK_MSG_MOBOTIX_AUTOFIND[] = u"wm_BK_MSG_MOBOTIX_AUTOFIND";
inline constexpr WCHAR STR_wm_BK_MSG_TESSAR_AUTOFIND[] = u"wm_BK_MSG_TESSAR_AUTOFIND";
inline constexpr WCHAR STR_wm_BK_MSG_HIKVISION_AUTOFIND[] = u"wm_BK_MSG_HIKVISION_AUTOFIND";
// AASSET has no name in the CameraKind section. It counts as a kind word through the short list in
// VantorMessageNames.cpp, where it is spelled the same way, in capitals.
inline constexpr WCHAR STR_wm_BK_MSG_AASSET_AUTOFIND[] = u"wm_BK_MSG_AASSET_AUTOFIND";
inline constexpr WCHAR STR_wm_BK_MSG_ZAVIO_AUTOFIND[] = u"wm_BK_MSG_ZAVIO_AUTOFIND";
inline constexpr WCHAR STR_wm_BK_MSG_LILIN_AUTOFIND[] = u"wm_BK_MSG_LILIN_AUTOFIND";
inline constexpr WCHAR STR_wm_BK_MSG_FLEXWATCH_AUTOFIND[] = u"wm_BK_MSG_FLEXWATCH_AUTOFIND";
// The two kinds AD and DORVO have an auto-find message, and in the broker names an AutoFind
// request and nothing more.
inline constexpr WCHAR STR_wm_BK_MSG_AD_AUTOFIND[] = u"wm_BK_MSG_AD_AUTOFIND";
inline constexpr WCHAR STR_wm_BK_MSG_DORVO_AUTOFIND[] = u"wm_BK_MSG_DORVO_AUTOFIND";
// SANYO is the second kind that exists outside the CameraKind names. In the local list of kind
// words it is written "Sanyo", so a comparison with the window name has to ignore case.
inline constexpr WCHAR STR_wm_BK_MSG_SANYO_AUTOFIND[] = u"wm_BK_MSG_SANYO_AUTOFIND";
inline constexpr WCHAR STR_wm_BK_MSG_ICANTEK_AUTOFIND[] = u"wm_BK_MSG_ICANTEK_AUTOFIND";
inline constexpr WCHAR STR_wm_BK_MSG_DYNACOLOR_AUTOFIND[] = u"wm_BK_MSG_DYNACOLOR_AUTOFIND";
inline constexpr WCHAR STR_wm_BK_MSG_ALARM_TAB_CHANGE[] = u"wm_BK_MSG_ALARM_TAB_CHANGE";
inline constexpr WCHAR STR_wm_BK_MSG_OBJECT_SEARCH_RESULT[] = u"wm_BK_MSG_OBJECT_SEARCH_RESULT";
inline constexpr WCHAR STR_wm_BK_MSG_NEW_ALARM_CREATE[] = u"wm_BK_MSG_NEW_ALARM_CREATE";
// The order is QUERY and then VIEW_ALARM_INFO, whereas the messages below put ALARM first, as in
// ALARM_QUERY_ALARMS. A test on the beginning "ALARM_" would overlook this one.
inline constexpr WCHAR STR_wm_BK_MSG_QUERY_VIEW_ALARM_INFO[] = u"wm_BK_MSG_QUERY_VIEW_ALARM_INFO";
inline constexpr WCHAR STR_wm_BK_MSG_ALARM_UPDATED[] = u"wm_BK_MSG_ALARM_UPDATED";
// Alarms, active alarms and events have three query messages. ALARM_QUERY_EVENTS is about events
// despite the ALARM at its beginning.
inline constexpr WCHAR STR_wm_BK_MSG_ALARM_QUERY_ALARMS[] = u"wm_BK_MSG_ALARM_QUERY_ALARMS";
inline constexpr WCHAR STR_wm_BK_MSG_ALARM_QUERY_ACTIVE_ALARMS[] = u"wm_BK_MSG_ALARM_QUERY_ACTIVE_ALARMS";
inline constexpr WCHAR STR_wm_BK_MSG_ALARM_GET_SNAPSHOT[] = u"wm_BK_MSG_ALARM_GET_SNAPSHOT";
// The list of found alarms and the list of events have a message each for clearing. They are built
// differently, ALARM_CLEAR_SEARCH_LIST and EVENT_CLEAR_LIST, so neither follows from the other by
// replacing a word.
inline constexpr WCHAR STR_wm_BK_MSG_ALARM_CLEAR_SEARCH_LIST[] = u"wm_BK_MSG_ALARM_CLEAR_SEARCH_LIST";
inline constexpr WCHAR STR_wm_BK_MSG_EVENT_CLEAR_LIST[] = u"wm_BK_MSG_EVENT_CLEAR_LIST";
inline constexpr WCHAR STR_wm_BK_MSG_ALARM_QUERY_EVENTS[] = u"wm_BK_MSG_ALARM_QUERY_EVENTS";
// The word ALARM stands at the end, so a search by the prefix "wm_BK_MSG_ALARM_" does not return
// this alarm message.
inline constexpr WCHAR STR_wm_BK_MSG_NVR_DISCONNECT_ALARM[] = u"wm_BK_MSG_NVR_DISCONNECT_ALARM";
// The two popup names, this and the next, carry ALARM where the broker notifications have none. A
// mapping between the two vocabularies has to be written out for each.
inline constexpr WCHAR STR_wm_BK_MSG_ALARM_PATTERN_POPUP[] = u"wm_BK_MSG_ALARM_PATTERN_POPUP";
inline constexpr WCHAR STR_wm_BK_MSG_ALARM_MSG_DIALOG_POPUP[] = u"wm_BK_MSG_ALARM_MSG_DIALOG_POPUP";
inline constexpr WCHAR STR_wm_BK_MSG_WND_CTRL[] = u"wm_BK_MSG_WND_CTRL";
// The last window name. A name added here also needs its id variable in the block of ids and its
// row tagged WindowMessage in the catalogue; the compiler reports none of these omissions.
inline constexpr WCHAR STR_wm_BK_MSG_SPOOLER_FROM_DB_READY[] = u"wm_BK_MSG_SPOOLER_FROM_DB_READY";

// Names of the process-wide window-message dispatchers.
inline constexpr WCHAR STR_MSG_DISPATCHER_PATTERN[] = u"Msg-Dispatcher-Pattern";
// The part after the second hyphen varies in case: "Pattern", "PELION", "VCP",
// "AuthorizationManager". The identifiers are all capitals, so the text cannot be recovered from
// them.
inline constexpr WCHAR STR_MSG_DISPATCHER_PELION[] = u"Msg-Dispatcher-PELION";
inline constexpr WCHAR STR_MSG_DISPATCHER_VCP[] = u"Msg-Dispatcher-VCP";
// Mixed case in the text against an unbroken run of capitals in the identifier. Modules that want
// to share one dispatcher by name should take the constant and not type the text.
inline constexpr WCHAR STR_MSG_DISPATCHER_AUTHORIZATIONMANAGER[] = u"Msg-Dispatcher-AuthorizationManager";

// Monitor roles, pipe names, element-category keys and the remote-power-control schedule templates (in bit order).
inline constexpr WCHAR MONITOR_ROLE_PELION[] = u"pelion";
// Role texts are in small letters with underscores, unlike the names above. They are stored words
// and not message names, so the rule about ignoring case that IsSameMessageName follows is not
// promised for them.
inline constexpr WCHAR MONITOR_ROLE_LUMO_VIEW[] = u"lumo_view";
inline constexpr WCHAR MONITOR_ROLE_ALARM_MODE[] = u"alarm_mode";
inline constexpr WCHAR MONITOR_ROLE_ALARM_POPUP[] = u"alarm_popup";
// A role with a text of its own: "none" is a value to compare with, and it is neither null nor an
// empty string. Code that treats an empty text as no role has to check for this word as well.
inline constexpr WCHAR MONITOR_ROLE_NONE[] = u"none";
// After the escapes are resolved the text is \\.\pipe\STR_FEEDER_NAMEPIPE, the form Windows
// requires for a pipe on the local machine. The last part repeats the name of the constant, so a
// rename of the identifier must leave the text alone or the two ends no longer meet.
inline constexpr WCHAR STR_FEEDER_NAMEPIPE[] = u"\\\\.\\pipe\\STR_FEEDER_NAMEPIPE";
// Spelled NAMEDPIPE, with a D, where the pipe above has NAMEPIPE. The difference is in the texts
// as well, so one cannot be taken as the pattern for the other.
inline constexpr WCHAR STR_NVR_SIM_NAMEDPIPE[] = u"\\\\.\\pipe\\STR_NVR_SIM_NAMEDPIPE";
inline constexpr WCHAR ELEMENT_CATEGORY_CAMERAS[] = u"@#Cameras@@1-51-090219";
// The category keys have a common frame, "@#", a label and "@@" with a tail. The whole text is the
// key, not just the label, so a comparison with "Volumes" fails.
inline constexpr WCHAR ELEMENT_CATEGORY_VOLUMES[] = u"@#Volumes@@1-51-090219";
inline constexpr WCHAR ELEMENT_CATEGORY_IO[] = u"@#IO@@1-51-090219";
// The label contains a space, as in "User Account" and "Alarm Rule". A parser that splits at
// blanks would break such keys.
inline constexpr WCHAR ELEMENT_CATEGORY_HTML_MAPS[] = u"@#HTML Maps@@1-51-090219";
// The tail differs from that of the group key below and of most other keys. A key must therefore
// not be formed by putting a label into a shared frame; the constant has to be used.
inline constexpr WCHAR ELEMENT_CATEGORY_USER_ACCOUNT[] = u"@#User Account@@1-51-090409";
inline constexpr WCHAR ELEMENT_CATEGORY_GROUP_ACCOUNT[] = u"@#Group Account@@1-51-090219";
inline constexpr WCHAR ELEMENT_CATEGORY_ALARM_RULE[] = u"@#Alarm Rule@@1-51-090219";
inline constexpr WCHAR ELEMENT_CATEGORY_SCHEDULE[] = u"@#Schedule@@1-51-090219";
inline constexpr WCHAR ELEMENT_CATEGORY_RECIPIENT[] = u"@#Recipient@@1-51-090219";
inline constexpr WCHAR ELEMENT_CATEGORY_LOG[] = u"@#Log@@1-51-090219";
// This is the second key with a tail that differs from the usual one. Making it uniform would
// produce a key that no longer equals the one used elsewhere.
inline constexpr WCHAR ELEMENT_CATEGORY_HARDWARE_MONITOR[] = u"@#Hardware Monitor@@1-51-100119";
// Nine template names, three actions with three repetitions each. The repetition changes fastest:
// once, weekly, monthly for the service restart, then the same for reboot and for shutdown. As the
// order stands for the bits, a new name must not be inserted between two old ones.
inline constexpr WCHAR RESTART_SERVICE_ONCE_SCHEDULE_TEMPLATE[] = u"restart_service_once_schedule_template";
// The second place in the group of three. With the actions counted from 0 and the repetitions from
// 0, the position is 3 times the action plus the repetition: here 3*0 + 1 = 1.
inline constexpr WCHAR RESTART_SERVICE_WEEKLY_SCHEDULE_TEMPLATE[] = u"restart_service_weekly_schedule_template";
inline constexpr WCHAR RESTART_SERVICE_MONTHLY_SCHEDULE_TEMPLATE[] = u"restart_service_monthly_schedule_template";
// The fourth name, at position 3*1 + 0 = 3, starts the second action. The object changes as well:
// the first three names speak of the service, the other six of "orvalis".
inline constexpr WCHAR REBOOT_ORVALIS_ONCE_SCHEDULE_TEMPLATE[] = u"reboot_orvalis_once_schedule_template";
inline constexpr WCHAR REBOOT_ORVALIS_WEEKLY_SCHEDULE_TEMPLATE[] = u"reboot_orvalis_weekly_schedule_template";
inline constexpr WCHAR REBOOT_ORVALIS_MONTHLY_SCHEDULE_TEMPLATE[] = u"reboot_orvalis_monthly_schedule_template";
// Shutdown starts at position 3*2 + 0 = 6. It follows reboot, and swapping the two actions would
// exchange the meaning of the positions while each text by itself still looked right.
inline constexpr WCHAR SHUTDOWN_ORVALIS_ONCE_SCHEDULE_TEMPLATE[] = u"shutdown_orvalis_once_schedule_template";
inline constexpr WCHAR SHUTDOWN_ORVALIS_WEEKLY_SCHEDULE_TEMPLATE[] = u"shutdown_orvalis_weekly_schedule_template";
// The last of the nine, at position 3*2 + 2 = 8. The catalogue repeats the names in this order at
// its end.
inline constexpr WCHAR SHUTDOWN_ORVALIS_MONTHLY_SCHEDULE_TEMPLATE[] = u"shutdown_orvalis_monthly_schedule_template";

// Registered window-message ids, one per name above. The id of a name is the same in every
// module of the process, whatever order the modules initialise in.
inline const UINT wm_BK_MSG_DATA_RECEIVED_XML = RegisterWindowMessageW(STR_wm_BK_MSG_DATA_RECEIVED_XML);
// The ids are obtained at run time while the module initialises. They are not constant expressions
// and cannot be case labels in a switch, so handlers compare with if or use a message map made for
// registered messages. Code that is reached from a static initialiser elsewhere may run before
// them and read 0.
inline const UINT wm_BK_MSG_DATA_RECEIVED_JPG = RegisterWindowMessageW(STR_wm_BK_MSG_DATA_RECEIVED_JPG);
// Registration returns 0 when it fails, and nothing here tests for it. The number 0 is also the
// plain WM_NULL message, so a handler that compares with an id of 0 could react to that.
inline const UINT wm_BK_MSG_Vantor_CONNECTION_INFO = RegisterWindowMessageW(STR_wm_BK_MSG_Vantor_CONNECTION_INFO);
inline const UINT wm_BK_MSG_Vantor_CONNECT_WITHOUT_LOGON = RegisterWindowMessageW(STR_wm_BK_MSG_Vantor_CONNECT_WITHOUT_LOGON);
// The variable has the name of the text and the constant has "STR_" before it. Passing the wrong
// one is caught by the compiler, since one is a number and the other an array of characters.
inline const UINT wm_DLG_WAITING = RegisterWindowMessageW(STR_wm_DLG_WAITING);
// Two processes that register the same text in one session get the same number, which is what
// allows such a message to cross process borders. The number can differ in the next session, so it
// is not to be stored or sent to another machine; the name is.
inline const UINT wm_BK_MSG_SKARN_RESPONSE = RegisterWindowMessageW(STR_wm_BK_MSG_SKARN_RESPONSE);
inline const UINT wm_BK_MSG_SHOW_DEBUG_MESSAGE = RegisterWindowMessageW(STR_wm_BK_MSG_SHOW_DEBUG_MESSAGE);
inline const UINT wm_BK_MSG_SHOW_FAILURE_MESSAGE = RegisterWindowMessageW(STR_wm_BK_MSG_SHOW_FAILURE_MESSAGE);
inline const UINT wm_BK_MSG_SHOW_SUCCESS_MESSAGE = RegisterWindowMessageW(STR_wm_BK_MSG_SHOW_SUCCESS_MESSAGE);
inline const UINT wm_BK_MSG_SHOW_ERROR_REPORT = RegisterWindowMessageW(STR_wm_BK_MSG_SHOW_ERROR_REPORT);
inline const UINT wm_BK_MSG_Vantor_MESSAGE_FAIL = RegisterWindowMessageW(STR_wm_BK_MSG_Vantor_MESSAGE_FAIL);
inline const UINT wm_BK_MSG_Vantor_MESSAGE_SUCCESS = RegisterWindowMessageW(STR_wm_BK_MSG_Vantor_MESSAGE_SUCCESS);
// The registered text is taken from the constant and never typed again at this place. This keeps a
// spelling from drifting between the name in the catalogue and the id in use.
inline const UINT wm_BK_MSG_Vantor_SYNC_TIME_MSG = RegisterWindowMessageW(STR_wm_BK_MSG_Vantor_SYNC_TIME_MSG);
inline const UINT wm_BK_MSG_OUTPUT = RegisterWindowMessageW(STR_wm_BK_MSG_OUTPUT);
// The id of LOGON. The id of LOGIN follows three lines below, and as both are of type UINT the
// compiler cannot notice when one is used for the other.
inline const UINT wm_BK_MSG_LOGON = RegisterWindowMessageW(STR_wm_BK_MSG_LOGON);
inline const UINT wm_BK_MSG_LOGON_AUTH_FAIL = RegisterWindowMessageW(STR_wm_BK_MSG_LOGON_AUTH_FAIL);
inline const UINT wm_BK_MSG_LOGON_OTHER_FAIL = RegisterWindowMessageW(STR_wm_BK_MSG_LOGON_OTHER_FAIL);
inline const UINT wm_BK_MSG_LOGIN = RegisterWindowMessageW(STR_wm_BK_MSG_LOGIN);
// The unusual spelling runs through the variable, the constant and the text. It is the text that
// decides the id.
inline const UINT wm_CLOSE_LAST_LOGON_FAILER = RegisterWindowMessageW(STR_wm_CLOSE_LAST_LOGON_FAILER);
inline const UINT wm_LOAD_ERROR_CLOSE_MAIN = RegisterWindowMessageW(STR_wm_LOAD_ERROR_CLOSE_MAIN);
inline const UINT wm_BK_MSG_USER_REMOVE = RegisterWindowMessageW(STR_wm_BK_MSG_USER_REMOVE);
inline const UINT wm_BK_MSG_GROUP_REMOVE = RegisterWindowMessageW(STR_wm_BK_MSG_GROUP_REMOVE);
inline const UINT wm_BK_MSG_CONTROL_SYSTEM_SERVICE = RegisterWindowMessageW(STR_wm_BK_MSG_CONTROL_SYSTEM_SERVICE);
inline const UINT wm_BK_MSG_MULTI_MONITOR_CONFIG_CHANGED = RegisterWindowMessageW(STR_wm_BK_MSG_MULTI_MONITOR_CONFIG_CHANGED);
// One of the ids whose name lacks "MSG". The variable follows the text, so it too reads
// wm_BK_HWM_CONFIG_CHANGED.
inline const UINT wm_BK_HWM_CONFIG_CHANGED = RegisterWindowMessageW(STR_wm_BK_HWM_CONFIG_CHANGED);
inline const UINT wm_BK_MSG_Vantor_CUSTOM_CONFIG_CHANGED = RegisterWindowMessageW(STR_wm_BK_MSG_Vantor_CUSTOM_CONFIG_CHANGED);
inline const UINT wm_BK_MSG_PELION_XML_UPDATE = RegisterWindowMessageW(STR_wm_BK_MSG_PELION_XML_UPDATE);
// Registered with "REQUSET", as the constant has it. A module that built the name from the word
// "REQUEST" would obtain another id, and no error would show it.
inline const UINT wm_BK_MSG_BK_REQUSET_MORE_DETAIL = RegisterWindowMessageW(STR_wm_BK_MSG_BK_REQUSET_MORE_DETAIL);
inline const UINT wm_BK_MSG_ELEMENT_UPDATE = RegisterWindowMessageW(STR_wm_BK_MSG_ELEMENT_UPDATE);
inline const UINT wm_BK_MSG_CHANNEL_STATE_UPDATE = RegisterWindowMessageW(STR_wm_BK_MSG_CHANNEL_STATE_UPDATE);
// The eight wrapper ids are unrelated numbers. There is no guarantee that they are consecutive, so
// a handler for the family has to list them and cannot test a range.
inline const UINT wm_BK_MSG_ELE_WRAPPER_DEVICE_UPDATE = RegisterWindowMessageW(STR_wm_BK_MSG_ELE_WRAPPER_DEVICE_UPDATE);
inline const UINT wm_BK_MSG_ELE_WRAPPER_CHANNEL_UPDATE = RegisterWindowMessageW(STR_wm_BK_MSG_ELE_WRAPPER_CHANNEL_UPDATE);
inline const UINT wm_BK_MSG_ELE_WRAPPER_STORAGE_UPDATE = RegisterWindowMessageW(STR_wm_BK_MSG_ELE_WRAPPER_STORAGE_UPDATE);
inline const UINT wm_BK_MSG_ELE_WRAPPER_SYSTEM_UPDATE = RegisterWindowMessageW(STR_wm_BK_MSG_ELE_WRAPPER_SYSTEM_UPDATE);
inline const UINT wm_BK_MSG_ELE_WRAPPER_MAP_UPDATE = RegisterWindowMessageW(STR_wm_BK_MSG_ELE_WRAPPER_MAP_UPDATE);
// Needs its own comparison beside the UPDATE ids, as it is the member of the family that ends in
// REMOVED.
inline const UINT wm_BK_MSG_ELE_WRAPPER_REMOVED = RegisterWindowMessageW(STR_wm_BK_MSG_ELE_WRAPPER_REMOVED);
inline const UINT wm_BK_MSG_ELE_WRAPPER_SCHEDULE_UPDATE = RegisterWindowMessageW(STR_wm_BK_MSG_ELE_WRAPPER_SCHEDULE_UPDATE);
inline const UINT wm_BK_MSG_ELE_WRAPPER_HWM_UPDATE = RegisterWindowMessageW(STR_wm_BK_MSG_ELE_WRAPPER_HWM_UPDATE);
inline const UINT wm_BK_MSG_ELE_CHANNEL_DETAIL = RegisterWindowMessageW(STR_wm_BK_MSG_ELE_CHANNEL_DETAIL);
inline const UINT wm_BK_MSG_ELE_VOLUME_DETAIL = RegisterWindowMessageW(STR_wm_BK_MSG_ELE_VOLUME_DETAIL);
inline const UINT wm_BK_MSG_STORAGE_ERROR = RegisterWindowMessageW(STR_wm_BK_MSG_STORAGE_ERROR);
inline const UINT wm_BK_MSG_STORAGE_CREATE_VOLUME = RegisterWindowMessageW(STR_wm_BK_MSG_STORAGE_CREATE_VOLUME);
inline const UINT wm_BK_MSG_STORAGE_RESCAN_VOLUME_RESULT = RegisterWindowMessageW(STR_wm_BK_MSG_STORAGE_RESCAN_VOLUME_RESULT);
inline const UINT wm_BK_MSG_ATTACHABLE_PARTITION_LIST = RegisterWindowMessageW(STR_wm_BK_MSG_ATTACHABLE_PARTITION_LIST);
inline const UINT wm_BK_MSG_VOLUME_DISABLED = RegisterWindowMessageW(STR_wm_BK_MSG_VOLUME_DISABLED);
inline const UINT wm_BK_MSG_Vantor_CLIP_INFO = RegisterWindowMessageW(STR_wm_BK_MSG_Vantor_CLIP_INFO);
inline const UINT wm_BK_MSG_CAMERA_INSTALL = RegisterWindowMessageW(STR_wm_BK_MSG_CAMERA_INSTALL);
inline const UINT wm_BK_MSG_CAMERA_REMOVED = RegisterWindowMessageW(STR_wm_BK_MSG_CAMERA_REMOVED);
// The id for the Sony codec message. As a variable and not a table entry it is not reachable
// through kMessageCatalogue, which holds the text alone; the id for a catalogue text is obtained
// by registering that text again, which returns the same number.
inline const UINT wm_BK_MSG_SONY_CHANGECODEC = RegisterWindowMessageW(STR_wm_BK_MSG_SONY_CHANGECODEC);
inline const UINT wm_BK_MSG_WQDV_GETIMAGE = RegisterWindowMessageW(STR_wm_BK_MSG_WQDV_GETIMAGE);
inline const UINT wm_BK_MSG_WQDG_GETIMAGE = RegisterWindowMessageW(STR_wm_BK_MSG_WQDG_GETIMAGE);
// The general image message. WQDV and WQDG have ids of their own just above, so a handler for
// images of all kinds must check three ids, and a fourth for the failure.
inline const UINT wm_BK_MSG_GENERIC_GETIMAGE = RegisterWindowMessageW(STR_wm_BK_MSG_GENERIC_GETIMAGE);
inline const UINT wm_BK_MSG_GETIMAGE_FAILED = RegisterWindowMessageW(STR_wm_BK_MSG_GETIMAGE_FAILED);
// The ids of the 26 auto-find messages start here, in the order of their names. Like the wrapper
// ids they form no numeric range, even though they are registered one after the other, because a
// text that another process has registered before keeps its earlier number.
inline const UINT wm_BK_MSG_WQDV_AUTOFIND = RegisterWindowMessageW(STR_wm_BK_MSG_WQDV_AUTOFIND);
inline const UINT wm_BK_MSG_ARECONT_AUTOFIND = RegisterWindowMessageW(STR_wm_BK_MSG_ARECONT_AUTOFIND);
inline const UINT wm_BK_MSG_AXIS_AUTOFIND = RegisterWindowMessageW(STR_wm_BK_MSG_AXIS_AUTOFIND);
inline const UINT wm_BK_MSG_SONY_AUTOFIND = RegisterWindowMessageW(STR_wm_BK_MSG_SONY_AUTOFIND);
inline const UINT wm_BK_MSG_QUIRON_AUTOFIND = RegisterWindowMessageW(STR_wm_BK_MSG_QUIRON_AUTOFIND);
// Close to the id above in name, and a separate number. Picking the right one is up to the code
// that maps a camera kind to its message.
inline const UINT wm_BK_MSG_QUIRON2_AUTOFIND = RegisterWindowMessageW(STR_wm_BK_MSG_QUIRON2_AUTOFIND);
inline const UINT wm_BK_MSG_ACTI_AUTOFIND = RegisterWindowMessageW(STR_wm_BK_MSG_ACTI_AUTOFIND);
inline const UINT wm_BK_MSG_IQEYE_AUTOFIND = RegisterWindowMessageW(STR_wm_BK_MSG_IQEYE_AUTOFIND);
inline const UINT wm_BK_MSG_VIVOTEK_AUTOFIND = RegisterWindowMessageW(STR_wm_BK_MSG_VIVOTEK_AUTOFIND);
inline const UINT wm_BK_MSG_PELCO_AUTOFIND = RegisterWindowMessageW(STR_wm_BK_MSG_PELCO_AUTOFIND);
inline const UINT wm_BK_MSG_SAMSUNG_AUTOFIND = RegisterWindowMessageW(STR_wm_BK_MSG_SAMSUNG_AUTOFIND);
inline const UINT wm_BK_MSG_TOSHIBA_AUTOFIND = RegisterWindowMessageW(STR_wm_BK_MSG_TOSHIBA_AUTOFIND);
inline const UINT wm_BK_MSG_HALDEN_AUTOFIND = RegisterWindowMessageW(STR_wm_BK_MSG_HALDEN_AUTOFIND);
inline const UINT wm_BK_MSG_PANASONIC_AUTOFIND = RegisterWindowMessageW(STR_wm_BK_MSG_PANASONIC_AUTOFIND);
inline const UINT wm_BK_MSG_MOBOTIX_AUTOFIND = RegisterWindowMessageW(STR_wm_BK_MSG_MOBOTIX_AUTOFIND);
inline const UINT wm_BK_MSG_TESSAR_AUTOFIND = RegisterWindowMessageW(STR_wm_BK_MSG_TESSAR_AUTOFIND);
inline const UINT wm_BK_MSG_HIKVISION_AUTOFIND = RegisterWindowMessageW(STR_wm_BK_MSG_HIKVISION_AUTOFIND);
// The id for a kind that appears in no CameraKind entry. A loop that derives ids from the camera
// names in the catalogue would therefore miss it, and SANYO further down too.
inline const UINT wm_BK_MSG_AASSET_AUTOFIND = RegisterWindowMessageW(STR_wm_BK_MSG_AASSET_AUTOFIND);
inline const UINT wm_BK_MSG_ZAVIO_AUTOFIND = RegisterWindowMessageW(STR_wm_BK_MSG_ZAVIO_AUTOFIND);
inline const UINT wm_BK_MSG_LILIN_AUTOFIND = RegisterWindowMessageW(STR_wm_BK_MSG_LILIN_AUTOFIND);
inline const UINT wm_BK_MSG_FLEXWATCH_AUTOFIND = RegisterWindowMessageW(STR_wm_BK_MSG_FLEXWATCH_AUTOFIND);
inline const UINT wm_BK_MSG_AD_AUTOFIND = RegisterWindowMessageW(STR_wm_BK_MSG_AD_AUTOFIND);
inline const UINT wm_BK_MSG_DORVO_AUTOFIND = RegisterWindowMessageW(STR_wm_BK_MSG_DORVO_AUTOFIND);
inline const UINT wm_BK_MSG_SANYO_AUTOFIND = RegisterWindowMessageW(STR_wm_BK_MSG_SANYO_AUTOFIND);
inline const UINT wm_BK_MSG_ICANTEK_AUTOFIND = RegisterWindowMessageW(STR_wm_BK_MSG_ICANTEK_AUTOFIND);
// The last auto-find id. A new kind with a message of this sort needs its text, its id and its
// catalogue row, and besides that its broker names if it is to count as a kind word.
inline const UINT wm_BK_MSG_DYNACOLOR_AUTOFIND = RegisterWindowMessageW(STR_wm_BK_MSG_DYNACOLOR_AUTOFIND);
inline const UINT wm_BK_MSG_ALARM_TAB_CHANGE = RegisterWindowMessageW(STR_wm_BK_MSG_ALARM_TAB_CHANGE);
inline const UINT wm_BK_MSG_OBJECT_SEARCH_RESULT = RegisterWindowMessageW(STR_wm_BK_MSG_OBJECT_SEARCH_RESULT);
inline const UINT wm_BK_MSG_NEW_ALARM_CREATE = RegisterWindowMessageW(STR_wm_BK_MSG_NEW_ALARM_CREATE);
inline const UINT wm_BK_MSG_QUERY_VIEW_ALARM_INFO = RegisterWindowMessageW(STR_wm_BK_MSG_QUERY_VIEW_ALARM_INFO);
inline const UINT wm_BK_MSG_ALARM_UPDATED = RegisterWindowMessageW(STR_wm_BK_MSG_ALARM_UPDATED);
// The ids for alarms, active alarms and events are three variables with similar names. Each line
// pairs a variable with the constant of the same name, and a line copied without changing both
// halves would give two variables one id.
inline const UINT wm_BK_MSG_ALARM_QUERY_ALARMS = RegisterWindowMessageW(STR_wm_BK_MSG_ALARM_QUERY_ALARMS);
inline const UINT wm_BK_MSG_ALARM_QUERY_ACTIVE_ALARMS = RegisterWindowMessageW(STR_wm_BK_MSG_ALARM_QUERY_ACTIVE_ALARMS);
inline const UINT wm_BK_MSG_ALARM_GET_SNAPSHOT = RegisterWindowMessageW(STR_wm_BK_MSG_ALARM_GET_SNAPSHOT);
inline const UINT wm_BK_MSG_ALARM_CLEAR_SEARCH_LIST = RegisterWindowMessageW(STR_wm_BK_MSG_ALARM_CLEAR_SEARCH_LIST);
// The event list has its own id beside that of the alarm search list. Clearing both takes two
// messages.
inline const UINT wm_BK_MSG_EVENT_CLEAR_LIST = RegisterWindowMessageW(STR_wm_BK_MSG_EVENT_CLEAR_LIST);
inline const UINT wm_BK_MSG_ALARM_QUERY_EVENTS = RegisterWindowMessageW(STR_wm_BK_MSG_ALARM_QUERY_EVENTS);
inline const UINT wm_BK_MSG_NVR_DISCONNECT_ALARM = RegisterWindowMessageW(STR_wm_BK_MSG_NVR_DISCONNECT_ALARM);
inline const UINT wm_BK_MSG_ALARM_PATTERN_POPUP = RegisterWindowMessageW(STR_wm_BK_MSG_ALARM_PATTERN_POPUP);
inline const UINT wm_BK_MSG_ALARM_MSG_DIALOG_POPUP = RegisterWindowMessageW(STR_wm_BK_MSG_ALARM_MSG_DIALOG_POPUP);
inline const UINT wm_BK_MSG_WND_CTRL = RegisterWindowMessageW(STR_wm_BK_MSG_WND_CTRL);
// The block of ids ends here with as many entries as there are window names, 95, and in the same
// order. A difference between the two counts means that a name was added in one place only.
inline const UINT wm_BK_MSG_SPOOLER_FROM_DB_READY = RegisterWindowMessageW(STR_wm_BK_MSG_SPOOLER_FROM_DB_READY);

// Broker requests the controller sends that the shared catalogue does not list: the hardware
// monitor's.
inline constexpr WCHAR Control_Vantor_Global_GetHardwareStatus[] = u"Control.Vantor.Global.GetHardwareStatus";
// Being outside kMessageCatalogue, this name is not seen by code that walks the catalogue, for
// instance to list the known broker names. Such code has to go through kRequestsOutsideCatalogue
// as well.
inline constexpr WCHAR Query_Vantor_Global_HardwareItemAlias[] = u"Query.Vantor.Global.HardwareItemAlias";
// The text has the verb "Set" before the subject, and its counterpart has "Remove". The Query
// above uses the bare subject, so the three names for the alias share "HardwareItemAlias" at the
// end and differ before it.
inline constexpr WCHAR Update_Vantor_Global_SetHardwareItemAlias[] = u"Update.Vantor.Global.SetHardwareItemAlias";
// Removing an alias is a name of its own and not a Set with an empty value. Both are Updates, told
// apart by the verb in the last part.
inline constexpr WCHAR Update_Vantor_Global_RemoveHardwareItemAlias[] = u"Update.Vantor.Global.RemoveHardwareItemAlias";
// The four names above as plain pointers, without the section tag that the catalogue rows carry.
// The size follows from the list, so a fifth request needs its constant and its place here. The
// array refers to the constants and copies no text, and they have to be defined before it.
inline constexpr const WCHAR* kRequestsOutsideCatalogue[] = {
    Control_Vantor_Global_GetHardwareStatus, Query_Vantor_Global_HardwareItemAlias,
    Update_Vantor_Global_SetHardwareItemAlias, Update_Vantor_Global_RemoveHardwareItemAlias};

/** Every text of the catalogue with its section, in the order above. */
inline constexpr CatalogueEntry kMessageCatalogue[] = {
    {CatalogueSection::Broker, Query_Vantor_Global_SystemBasic},
    {CatalogueSection::Broker, Query_Vantor_Global_ChannelList},
    {CatalogueSection::Broker, Query_Vantor_Global_ChannelState},
    {CatalogueSection::Broker, Query_Vantor_Global_RemoteControl},
    {CatalogueSection::Broker, Update_Vantor_Global_SystemBasic},
    {CatalogueSection::Broker, Update_Vantor_Global_RemoteControl},
    {CatalogueSection::Broker, Control_Vantor_Global_SyncTime},
    {CatalogueSection::Broker, Control_Vantor_Global_SystemService},
    {CatalogueSection::Broker, Notification_Vantor_Global_StorageRescanDone},
    {CatalogueSection::Broker, Notification_Vantor_Global_RemoteControlSettingChanged},
    {CatalogueSection::Broker, Notification_Vantor_Global_AdvancedSystemStateChanged},
    {CatalogueSection::Broker, Notification_Vantor_Global_SysConfigChanged},
    {CatalogueSection::Broker, Notification_Vantor_Global_ChannelConfigChanged},
    {CatalogueSection::Broker, Notification_Vantor_Global_StorageSettingChanged},
    {CatalogueSection::Broker, Notification_Vantor_Global_AdvancedChannelStateChanged},
    {CatalogueSection::Broker, Notification_Vantor_Global_NewAlarmCreated},
    {CatalogueSection::Broker, Notification_Vantor_Global_AlarmStateChanged},
    {CatalogueSection::Broker, Notification_Vantor_Global_CameraInstalled},
    {CatalogueSection::Broker, Notification_Vantor_Global_CameraRemoved},
    {CatalogueSection::Broker, Notification_Vantor_Global_CameraSettingChanged},
    {CatalogueSection::Broker, Notification_Vantor_Global_AlarmRuleSettingChanged},
    {CatalogueSection::Broker, Notification_Vantor_Global_AlarmServerSettingChanged},
    {CatalogueSection::Broker, Notification_Vantor_Global_RecordServerSettingChanged},
    {CatalogueSection::Broker, Notification_Vantor_Global_ScheduleSettingChanged},
    {CatalogueSection::Broker, Notification_Vantor_Global_VideoPatternPopup},
    {CatalogueSection::Broker, Notification_Vantor_Global_MessageDialogPopup},
    {CatalogueSection::Broker, Notification_Vantor_Global_CameraDIOStateChanged},
    {CatalogueSection::Broker, Notification_Vantor_Global_AccountKicked},
    {CatalogueSection::Broker, Notification_Vantor_Global_CameraConnectionStatus},
    {CatalogueSection::Broker, Notification_Vantor_Global_MailSmtpSettingChanged},
    {CatalogueSection::Broker, Notification_Vantor_Global_AlarmMailRuleSettingChanged},
    {CatalogueSection::Broker, Notification_Vantor_Global_AccountSettingChanged},
    {CatalogueSection::Broker, Notification_Vantor_Global_AccountLogonLogoutSystem},
    {CatalogueSection::Broker, Notification_Vantor_Global_AccountLogonSystemFailure},
    {CatalogueSection::Broker, Query_Vantor_Storage_VolumeList},
    {CatalogueSection::Broker, Query_Vantor_Storage_VolumeUsageDetail},
    {CatalogueSection::Broker, Query_Vantor_Storage_VolumeSettingDetail},
    {CatalogueSection::Broker, Query_Vantor_Storage_AttachablePartition},
    {CatalogueSection::Broker, Query_Vantor_Storage_RecordedSizeByChannel},
    {CatalogueSection::Broker, Update_Vantor_Storage_CreateVolume},
    {CatalogueSection::Broker, Update_Vantor_Storage_AssignPrimaryRepos},
    {CatalogueSection::Broker, Update_Vantor_Storage_DestroyVolume},
    {CatalogueSection::Broker, Update_Vantor_Storage_EnableVolume},
    {CatalogueSection::Broker, Update_Vantor_Storage_DisableVolume},
    {CatalogueSection::Broker, Update_Vantor_Storage_AttachRepository},
    {CatalogueSection::Broker, Update_Vantor_Storage_DetachRepository},
    {CatalogueSection::Broker, Update_Vantor_Storage_AttachChannel},
    {CatalogueSection::Broker, Update_Vantor_Storage_DetachChannel},
    {CatalogueSection::Broker, Update_Vantor_Storage_VolumeBasicInfo},
    {CatalogueSection::Broker, Update_Vantor_Storage_VolumeState},
    {CatalogueSection::Broker, Update_Vantor_Storage_Flush},
    {CatalogueSection::Broker, Update_Vantor_Storage_RescanVolume},
    {CatalogueSection::Broker, Query_Vantor_Camera_PTZPreset},
    {CatalogueSection::Broker, Control_Vantor_Camera_ChannelDOControl},
    {CatalogueSection::Broker, Query_Vantor_CameraProfile_ModelDetail},
    {CatalogueSection::Broker, Query_Vantor_CameraProfile_SupportModel},
    {CatalogueSection::Broker, Query_Vantor_Schedule_TemplateList},
    {CatalogueSection::Broker, Update_Vantor_Schedule_CreateTemplateItem},
    {CatalogueSection::Broker, Update_Vantor_Schedule_RemoveTemplateItem},
    {CatalogueSection::Broker, Update_Vantor_Schedule_ChangeTemplateItem},
    {CatalogueSection::Broker, Register_Vantor_Message_SubscribeNotification},
    {CatalogueSection::Broker, Notification_Vantor_Message_FixedHeartbeatChecking},
    {CatalogueSection::Broker, Query_Vantor_Alarm_SearchEvents},
    {CatalogueSection::Broker, Query_Vantor_Alarm_SearchAlarms},
    {CatalogueSection::Broker, Query_Vantor_Alarm_ViewAlarmInfo},
    {CatalogueSection::Broker, Query_Vantor_Alarm_SearchAlarmSnapshot},
    {CatalogueSection::Broker, Query_Vantor_Alarm_ActiveAlarmSummary},
    {CatalogueSection::Broker, Query_Vantor_Alarm_SystemMailRule},
    {CatalogueSection::Broker, Query_Vantor_Alarm_AutoACK},
    {CatalogueSection::Broker, Query_Vantor_Alarm_SearchRule},
    {CatalogueSection::Broker, Query_Vantor_Alarm_SearchAllRule},
    {CatalogueSection::Broker, Update_Vantor_Alarm_AcknowledgeAlarm},
    {CatalogueSection::Broker, Update_Vantor_Alarm_AcknowledgeBatchOfAlarm},
    {CatalogueSection::Broker, Update_Vantor_Alarm_SystemMailRule},
    {CatalogueSection::Broker, Update_Vantor_Alarm_AutoACK},
    {CatalogueSection::Broker, Update_Vantor_Alarm_CreateRule},
    {CatalogueSection::Broker, Update_Vantor_Alarm_RemoveRule},
    {CatalogueSection::Broker, Update_Vantor_Alarm_ModifyRule},
    {CatalogueSection::Broker, Control_Vantor_Alarm_UserKeyTriggerEvent},
    {CatalogueSection::Broker, Control_Vantor_Alarm_ConfirmUserEvent},
    {CatalogueSection::Broker, Query_Vantor_Mail_SMTPSender},
    {CatalogueSection::Broker, Update_Vantor_Mail_SMTPSender},
    {CatalogueSection::Broker, Control_Vantor_Mail_TestMail},
    {CatalogueSection::Broker, Query_Vantor_Record_RecycleDetails},
    {CatalogueSection::Broker, Update_Vantor_Record_Recycle},
    {CatalogueSection::Broker, Query_Vantor_Account_QueryFunctionProfile},
    {CatalogueSection::Broker, Query_Vantor_Account_QueryAccount},
    {CatalogueSection::Broker, Query_Vantor_Account_QueryAccountDetail},
    {CatalogueSection::Broker, Query_Vantor_Account_AuthorizationTable},
    {CatalogueSection::Broker, Query_Vantor_Account_GroupAuthorizationTable},
    {CatalogueSection::Broker, Query_Vantor_Account_QueryGroup},
    {CatalogueSection::Broker, Query_Vantor_Account_QueryGroupDetail},
    {CatalogueSection::Broker, Update_Vantor_Account_ModifyAccountPassword},
    {CatalogueSection::Broker, Update_Vantor_Account_CreateAccount},
    {CatalogueSection::Broker, Update_Vantor_Account_RemoveAccount},
    {CatalogueSection::Broker, Update_Vantor_Account_ModifyAccountProfile},
    {CatalogueSection::Broker, Update_Vantor_Account_CreateGroup},
    {CatalogueSection::Broker, Update_Vantor_Account_RemoveGroup},
    {CatalogueSection::Broker, Update_Vantor_Account_ModifyGroupProfile},
    {CatalogueSection::Broker, Update_Vantor_Account_SetGroupAuthorizationTable},
    {CatalogueSection::Broker, Control_Vantor_Account_LogonSystem},
    {CatalogueSection::Broker, Control_Vantor_Account_LogoutSystem},
    {CatalogueSection::Broker, Control_Vantor_Account_CheckAuthorization},
    {CatalogueSection::CameraKind, Query_Vantor_Camera_ZIV_ChannelDetail},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_ZIV_Remove},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_ZIV_Config},
    {CatalogueSection::CameraKind, Control_Vantor_Camera_ZIV_TestVideo},
    {CatalogueSection::CameraKind, Query_Vantor_Camera_WQDV_ChannelDetail},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_WQDV_Remove},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_WQDV},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_WQDV_Common},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_WQDV_ConnectInfo},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_WQDV_Video},
    {CatalogueSection::CameraKind, Control_Vantor_Camera_WQDV_GetImage},
    {CatalogueSection::CameraKind, Control_Vantor_Camera_WQDV_AutoFind},
    {CatalogueSection::CameraKind, Query_Vantor_Camera_WQDG_ChannelDetail},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_WQDG_Remove},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_WQDG},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_WQDG_Common},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_WQDG_ConnectInfo},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_WQDG_Video},
    {CatalogueSection::CameraKind, Control_Vantor_Camera_WQDG_GetImage},
    {CatalogueSection::CameraKind, Query_Vantor_Camera_Arecont_ChannelDetail},
    {CatalogueSection::CameraKind, Query_Vantor_Camera_Arecont_ImageDefault},
    {CatalogueSection::CameraKind, Query_Vantor_Camera_Arecont_VideoDefault},
    {CatalogueSection::CameraKind, Query_Vantor_Camera_Arecont_CameraDefault},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Arecont_Remove},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Arecont_Config},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Arecont},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Arecont_Common},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Arecont_Network},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Arecont_Image},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Arecont_Video},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Arecont_Camera},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Arecont_Motion},
    {CatalogueSection::CameraKind, Control_Vantor_Camera_Arecont_AutoFind},
    {CatalogueSection::CameraKind, Control_Vantor_Camera_Arecont_GetImage},
    {CatalogueSection::CameraKind, Control_Vantor_Camera_Arecont_ChangeSubWindowPosition},
    {CatalogueSection::CameraKind, Control_Vantor_Camera_Arecont_TestMotion},
    {CatalogueSection::CameraKind, Query_Vantor_Camera_Axis_ChannelDetail},
    {CatalogueSection::CameraKind, Query_Vantor_Camera_Axis_ImageDefault},
    {CatalogueSection::CameraKind, Query_Vantor_Camera_Axis_VideoDefault},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Axis_Remove},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Axis_Config},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Axis},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Axis_Common},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Axis_Network},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Axis_Image},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Axis_Video},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Axis_SetMotion},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Axis_Tampering},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Axis_DIO},
    {CatalogueSection::CameraKind, Control_Vantor_Camera_Axis_AutoFind},
    {CatalogueSection::CameraKind, Control_Vantor_Camera_Axis_CancelAutoFind},
    {CatalogueSection::CameraKind, Control_Vantor_Camera_Axis_GetImage},
    {CatalogueSection::CameraKind, Query_Vantor_Camera_Sony_ChannelDetail},
    {CatalogueSection::CameraKind, Query_Vantor_Camera_Sony_ImageDefault},
    {CatalogueSection::CameraKind, Query_Vantor_Camera_Sony_VideoDefault},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Sony_Remove},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Sony_Config},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Sony},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Sony_ChangeCodec},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Sony_Common},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Sony_Network},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Sony_Image},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Sony_Video},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Sony_ObjectDetection},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Sony_DIO},
    {CatalogueSection::CameraKind, Control_Vantor_Camera_Sony_CancelAutoFind},
    {CatalogueSection::CameraKind, Control_Vantor_Camera_Sony_GetImage},
    {CatalogueSection::CameraKind, Control_Vantor_Camera_Sony_AutoFind},
    {CatalogueSection::CameraKind, Query_Vantor_Camera_Quiron_ChannelDetail},
    {CatalogueSection::CameraKind, Query_Vantor_Camera_Quiron_ImageDefault},
    {CatalogueSection::CameraKind, Query_Vantor_Camera_Quiron_VideoDefault},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Quiron_Remove},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Quiron_Config},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Quiron},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Quiron_Common},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Quiron_Network},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Quiron_Image},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Quiron_Video},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Quiron_Motion},
    {CatalogueSection::CameraKind, Control_Vantor_Camera_Quiron_AutoFind},
    {CatalogueSection::CameraKind, Control_Vantor_Camera_Quiron_CancelAutoFind},
    {CatalogueSection::CameraKind, Control_Vantor_Camera_Quiron_GetImage},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Quirony_ChangeCodec},
    {CatalogueSection::CameraKind, Query_Vantor_Camera_Quiron2_ChannelDetail},
    {CatalogueSection::CameraKind, Query_Vantor_Camera_Quiron2_ImageDefault},
    {CatalogueSection::CameraKind, Query_Vantor_Camera_Quiron2_VideoDefault},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Quiron2_Remove},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Quiron2_Config},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Quiron2},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Quiron2_Common},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Quiron2_Network},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Quiron2_Image},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Quiron2_Video},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Quiron2_Motion},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Quiron2_ChangeCodec},
    {CatalogueSection::CameraKind, Control_Vantor_Camera_Quiron2_CancelAutoFind},
    {CatalogueSection::CameraKind, Control_Vantor_Camera_Quiron2_GetImage},
    {CatalogueSection::CameraKind, Query_Vantor_Camera_Bosch_ChannelDetail},
    {CatalogueSection::CameraKind, Query_Vantor_Camera_Bosch_ImageDefault},
    {CatalogueSection::CameraKind, Query_Vantor_Camera_Bosch_VideoDefault},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Bosch_Remove},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Bosch_Config},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Bosch},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Bosch_Common},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Bosch_Network},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Bosch_Image},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Bosch_Video},
    {CatalogueSection::CameraKind, Control_Vantor_Camera_Bosch_AutoFind},
    {CatalogueSection::CameraKind, Control_Vantor_Camera_Bosch_GetImage},
    {CatalogueSection::CameraKind, Query_Vantor_Camera_Infinova_ChannelDetail},
    {CatalogueSection::CameraKind, Query_Vantor_Camera_Infinova_ImageDefault},
    {CatalogueSection::CameraKind, Query_Vantor_Camera_Infinova_VideoDefault},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Infinova_Remove},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Infinova_Config},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Infinova},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Infinova_Common},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Infinova_Network},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Infinova_Image},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Infinova_Video},
    {CatalogueSection::CameraKind, Control_Vantor_Camera_Infinova_AutoFind},
    {CatalogueSection::CameraKind, Control_Vantor_Camera_Infinova_GetImage},
    {CatalogueSection::CameraKind, Query_Vantor_Camera_ACTi_ChannelDetail},
    {CatalogueSection::CameraKind, Query_Vantor_Camera_ACTi_ImageDefault},
    {CatalogueSection::CameraKind, Query_Vantor_Camera_ACTi_VideoDefault},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_ACTi_Remove},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_ACTi_Config},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_ACTi},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_ACTi_Common},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_ACTi_Network},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_ACTi_Image},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_ACTi_Video},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_ACTi_Motion},
    {CatalogueSection::CameraKind, Control_Vantor_Camera_ACTi_AutoFind},
    {CatalogueSection::CameraKind, Control_Vantor_Camera_ACTi_GetImage},
    {CatalogueSection::CameraKind, Query_Vantor_Camera_Vivotek_ChannelDetail},
    {CatalogueSection::CameraKind, Query_Vantor_Camera_Vivotek_ImageDefault},
    {CatalogueSection::CameraKind, Query_Vantor_Camera_Vivotek_VideoDefault},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Vivotek_Remove},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Vivotek_Config},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Vivotek},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Vivotek_Common},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Vivotek_Network},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Vivotek_Image},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Vivotek_Video},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Vivotek_Motion},
    {CatalogueSection::CameraKind, Control_Vantor_Camera_Vivotek_AutoFind},
    {CatalogueSection::CameraKind, Control_Vantor_Camera_Vivotek_GetImage},
    {CatalogueSection::CameraKind, Query_Vantor_Camera_IQeye_ChannelDetail},
    {CatalogueSection::CameraKind, Query_Vantor_Camera_IQeye_ImageDefault},
    {CatalogueSection::CameraKind, Query_Vantor_Camera_IQeye_VideoDefault},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_IQeye_Remove},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_IQeye_Config},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_IQeye},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_IQeye_Common},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_IQeye_Network},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_IQeye_Image},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_IQeye_Video},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_IQeye_Motion},
    {CatalogueSection::CameraKind, Control_Vantor_Camera_IQeye_AutoFind},
    {CatalogueSection::CameraKind, Control_Vantor_Camera_IQeye_GetImage},
    {CatalogueSection::CameraKind, Query_Vantor_Camera_Pelco_ChannelDetail},
    {CatalogueSection::CameraKind, Query_Vantor_Camera_Pelco_ImageDefault},
    {CatalogueSection::CameraKind, Query_Vantor_Camera_Pelco_VideoDefault},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Pelco_Remove},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Pelco_Config},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Pelco},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Pelco_Common},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Pelco_Network},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Pelco_Image},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Pelco_Video},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Pelco_Motion},
    {CatalogueSection::CameraKind, Control_Vantor_Camera_Pelco_AutoFind},
    {CatalogueSection::CameraKind, Control_Vantor_Camera_Pelco_GetImage},
    {CatalogueSection::CameraKind, Query_Vantor_Camera_Samsung_ChannelDetail},
    {CatalogueSection::CameraKind, Query_Vantor_Camera_Samsung_ImageDefault},
    {CatalogueSection::CameraKind, Query_Vantor_Camera_Samsung_VideoDefault},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Samsung_Remove},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Samsung_Config},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Samsung},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Samsung_Common},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Samsung_Network},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Samsung_Image},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Samsung_Video},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Samsung_Motion},
    {CatalogueSection::CameraKind, Control_Vantor_Camera_Samsung_AutoFind},
    {CatalogueSection::CameraKind, Control_Vantor_Camera_Samsung_GetImage},
    {CatalogueSection::CameraKind, Query_Vantor_Camera_Toshiba_ChannelDetail},
    {CatalogueSection::CameraKind, Query_Vantor_Camera_Toshiba_ImageDefault},
    {CatalogueSection::CameraKind, Query_Vantor_Camera_Toshiba_VideoDefault},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Toshiba_Remove},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Toshiba_Config},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Toshiba},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Toshiba_Common},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Toshiba_Network},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Toshiba_Image},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Toshiba_Video},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Toshiba_Motion},
    {CatalogueSection::CameraKind, Control_Vantor_Camera_Toshiba_AutoFind},
    {CatalogueSection::CameraKind, Control_Vantor_Camera_Toshiba_GetImage},
    {CatalogueSection::CameraKind, Query_Vantor_Camera_Halden_ChannelDetail},
    {CatalogueSection::CameraKind, Query_Vantor_Camera_Halden_ImageDefault},
    {CatalogueSection::CameraKind, Query_Vantor_Camera_Halden_VideoDefault},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Halden_Remove},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Halden_Config},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Halden},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Halden_Common},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Halden_Network},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Halden_Image},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Halden_Video},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Halden_Motion},
    {CatalogueSection::CameraKind, Control_Vantor_Camera_Halden_AutoFind},
    {CatalogueSection::CameraKind, Control_Vantor_Camera_Halden_GetImage},
    {CatalogueSection::CameraKind, Query_Vantor_Camera_Panasonic_ChannelDetail},
    {CatalogueSection::CameraKind, Query_Vantor_Camera_Panasonic_ImageDefault},
    {CatalogueSection::CameraKind, Query_Vantor_Camera_Panasonic_VideoDefault},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Panasonic_Remove},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Panasonic_Config},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Panasonic},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Panasonic_Common},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Panasonic_Network},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Panasonic_Image},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Panasonic_Video},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Panasonic_Motion},
    {CatalogueSection::CameraKind, Control_Vantor_Camera_Panasonic_AutoFind},
    {CatalogueSection::CameraKind, Control_Vantor_Camera_Panasonic_GetImage},
    {CatalogueSection::CameraKind, Query_Vantor_Camera_Mobotix_ChannelDetail},
    {CatalogueSection::CameraKind, Query_Vantor_Camera_Mobotix_ImageDefault},
    {CatalogueSection::CameraKind, Query_Vantor_Camera_Mobotix_VideoDefault},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Mobotix_Remove},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Mobotix_Config},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Mobotix},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Mobotix_Common},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Mobotix_Network},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Mobotix_Image},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Mobotix_Video},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Mobotix_Motion},
    {CatalogueSection::CameraKind, Control_Vantor_Camera_Mobotix_AutoFind},
    {CatalogueSection::CameraKind, Control_Vantor_Camera_Mobotix_GetImage},
    {CatalogueSection::CameraKind, Query_Vantor_Camera_Halden2_ChannelDetail},
    {CatalogueSection::CameraKind, Query_Vantor_Camera_Halden2_ImageDefault},
    {CatalogueSection::CameraKind, Query_Vantor_Camera_Halden2_VideoDefault},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Halden2_Remove},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Halden2_Config},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Halden2},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Halden2_Common},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Halden2_Network},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Halden2_Image},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Halden2_Video},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Halden2_Motion},
    {CatalogueSection::CameraKind, Control_Vantor_Camera_Halden2_GetImage},
    {CatalogueSection::CameraKind, Query_Vantor_Camera_Hikvision_ChannelDetail},
    {CatalogueSection::CameraKind, Query_Vantor_Camera_Hikvision_ImageDefault},
    {CatalogueSection::CameraKind, Query_Vantor_Camera_Hikvision_VideoDefault},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Hikvision_Remove},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Hikvision_Install},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Hikvision_Config},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Hikvision},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Hikvision_Common},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Hikvision_Network},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Hikvision_Image},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Hikvision_Video},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Hikvision_Motion},
    {CatalogueSection::CameraKind, Control_Vantor_Camera_Hikvision_AutoFind},
    {CatalogueSection::CameraKind, Control_Vantor_Camera_Hikvision_GetImage},
    {CatalogueSection::CameraKind, Query_Vantor_Camera_Tessar_ChannelDetail},
    {CatalogueSection::CameraKind, Query_Vantor_Camera_Tessar_ImageDefault},
    {CatalogueSection::CameraKind, Query_Vantor_Camera_Tessar_VideoDefault},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Tessar_Remove},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Tessar_Install},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Tessar_Config},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Tessar},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Tessar_Common},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Tessar_Network},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Tessar_Image},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Tessar_Video},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Tessar_Motion},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Tessar_DIO},
    {CatalogueSection::CameraKind, Control_Vantor_Camera_Tessar_AutoFind},
    {CatalogueSection::CameraKind, Control_Vantor_Camera_Tessar_GetImage},
    {CatalogueSection::CameraKind, Query_Vantor_Camera_Zavio_ChannelDetail},
    {CatalogueSection::CameraKind, Query_Vantor_Camera_Zavio_ImageDefault},
    {CatalogueSection::CameraKind, Query_Vantor_Camera_Zavio_VideoDefault},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Zavio_Remove},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Zavio_Install},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Zavio_Config},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Zavio},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Zavio_Common},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Zavio_Network},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Zavio_Image},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Zavio_Video},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Zavio_Motion},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Zavio_DIO},
    {CatalogueSection::CameraKind, Control_Vantor_Camera_Zavio_AutoFind},
    {CatalogueSection::CameraKind, Control_Vantor_Camera_Zavio_GetImage},
    {CatalogueSection::CameraKind, Query_Vantor_Camera_Lilin_ChannelDetail},
    {CatalogueSection::CameraKind, Query_Vantor_Camera_Lilin_ImageDefault},
    {CatalogueSection::CameraKind, Query_Vantor_Camera_Lilin_VideoDefault},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Lilin_Remove},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Lilin_Install},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Lilin_Config},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Lilin},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Lilin_Common},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Lilin_Network},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Lilin_Image},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Lilin_Video},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Lilin_Motion},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_Lilin_DIO},
    {CatalogueSection::CameraKind, Control_Vantor_Camera_Lilin_AutoFind},
    {CatalogueSection::CameraKind, Control_Vantor_Camera_Lilin_GetImage},
    {CatalogueSection::CameraKind, Query_Vantor_Camera_FlexWATCH_ChannelDetail},
    {CatalogueSection::CameraKind, Query_Vantor_Camera_FlexWATCH_ImageDefault},
    {CatalogueSection::CameraKind, Query_Vantor_Camera_FlexWATCH_VideoDefault},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_FlexWATCH_Remove},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_FlexWATCH_Install},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_FlexWATCH_Config},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_FlexWATCH},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_FlexWATCH_Common},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_FlexWATCH_Network},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_FlexWATCH_Image},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_FlexWATCH_Video},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_FlexWATCH_Motion},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_FlexWATCH_DIO},
    {CatalogueSection::CameraKind, Control_Vantor_Camera_FlexWATCH_AutoFind},
    {CatalogueSection::CameraKind, Control_Vantor_Camera_FlexWATCH_GetImage},
    {CatalogueSection::CameraKind, Query_Vantor_Camera_iCanTek_ChannelDetail},
    {CatalogueSection::CameraKind, Query_Vantor_Camera_iCanTek_ImageDefault},
    {CatalogueSection::CameraKind, Query_Vantor_Camera_iCanTek_VideoDefault},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_iCanTek_Remove},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_iCanTek_Install},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_iCanTek_Config},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_iCanTek},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_iCanTek_Common},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_iCanTek_Network},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_iCanTek_Image},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_iCanTek_Video},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_iCanTek_Motion},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_iCanTek_DIO},
    {CatalogueSection::CameraKind, Control_Vantor_Camera_iCanTek_AutoFind},
    {CatalogueSection::CameraKind, Control_Vantor_Camera_iCanTek_GetImage},
    {CatalogueSection::CameraKind, Query_Vantor_Camera_DynaColor_ChannelDetail},
    {CatalogueSection::CameraKind, Query_Vantor_Camera_DynaColor_ImageDefault},
    {CatalogueSection::CameraKind, Query_Vantor_Camera_DynaColor_VideoDefault},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_DynaColor_Remove},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_DynaColor_Install},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_DynaColor_Config},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_DynaColor},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_DynaColor_Common},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_DynaColor_Network},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_DynaColor_Image},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_DynaColor_Video},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_DynaColor_Motion},
    {CatalogueSection::CameraKind, Update_Vantor_Camera_DynaColor_DIO},
    {CatalogueSection::CameraKind, Control_Vantor_Camera_DynaColor_AutoFind},
    {CatalogueSection::CameraKind, Control_Vantor_Camera_DynaColor_GetImage},
    {CatalogueSection::CameraKind, Control_Vantor_Camera_AD_AutoFind},
    {CatalogueSection::CameraKind, Control_Vantor_Camera_Dorvo_AutoFind},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_DATA_RECEIVED_XML},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_DATA_RECEIVED_JPG},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_Vantor_CONNECTION_INFO},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_Vantor_CONNECT_WITHOUT_LOGON},
    {CatalogueSection::WindowMessage, STR_wm_DLG_WAITING},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_SKARN_RESPONSE},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_SHOW_DEBUG_MESSAGE},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_SHOW_FAILURE_MESSAGE},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_SHOW_SUCCESS_MESSAGE},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_SHOW_ERROR_REPORT},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_Vantor_MESSAGE_FAIL},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_Vantor_MESSAGE_SUCCESS},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_Vantor_SYNC_TIME_MSG},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_OUTPUT},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_LOGON},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_LOGON_AUTH_FAIL},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_LOGON_OTHER_FAIL},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_LOGIN},
    {CatalogueSection::WindowMessage, STR_wm_CLOSE_LAST_LOGON_FAILER},
    {CatalogueSection::WindowMessage, STR_wm_LOAD_ERROR_CLOSE_MAIN},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_USER_REMOVE},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_GROUP_REMOVE},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_CONTROL_SYSTEM_SERVICE},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_MULTI_MONITOR_CONFIG_CHANGED},
    {CatalogueSection::WindowMessage, STR_wm_BK_HWM_CONFIG_CHANGED},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_Vantor_CUSTOM_CONFIG_CHANGED},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_PELION_XML_UPDATE},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_BK_REQUSET_MORE_DETAIL},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_ELEMENT_UPDATE},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_CHANNEL_STATE_UPDATE},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_ELE_WRAPPER_DEVICE_UPDATE},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_ELE_WRAPPER_CHANNEL_UPDATE},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_ELE_WRAPPER_STORAGE_UPDATE},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_ELE_WRAPPER_SYSTEM_UPDATE},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_ELE_WRAPPER_MAP_UPDATE},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_ELE_WRAPPER_REMOVED},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_ELE_WRAPPER_SCHEDULE_UPDATE},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_ELE_WRAPPER_HWM_UPDATE},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_ELE_CHANNEL_DETAIL},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_ELE_VOLUME_DETAIL},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_STORAGE_ERROR},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_STORAGE_CREATE_VOLUME},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_STORAGE_RESCAN_VOLUME_RESULT},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_ATTACHABLE_PARTITION_LIST},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_VOLUME_DISABLED},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_Vantor_CLIP_INFO},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_CAMERA_INSTALL},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_CAMERA_REMOVED},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_SONY_CHANGECODEC},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_WQDV_GETIMAGE},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_WQDG_GETIMAGE},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_GENERIC_GETIMAGE},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_GETIMAGE_FAILED},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_WQDV_AUTOFIND},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_ARECONT_AUTOFIND},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_AXIS_AUTOFIND},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_SONY_AUTOFIND},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_QUIRON_AUTOFIND},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_QUIRON2_AUTOFIND},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_ACTI_AUTOFIND},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_IQEYE_AUTOFIND},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_VIVOTEK_AUTOFIND},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_PELCO_AUTOFIND},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_SAMSUNG_AUTOFIND},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_TOSHIBA_AUTOFIND},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_HALDEN_AUTOFIND},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_PANASONIC_AUTOFIND},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_MOBOTIX_AUTOFIND},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_TESSAR_AUTOFIND},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_HIKVISION_AUTOFIND},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_AASSET_AUTOFIND},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_ZAVIO_AUTOFIND},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_LILIN_AUTOFIND},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_FLEXWATCH_AUTOFIND},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_AD_AUTOFIND},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_DORVO_AUTOFIND},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_SANYO_AUTOFIND},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_ICANTEK_AUTOFIND},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_DYNACOLOR_AUTOFIND},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_ALARM_TAB_CHANGE},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_OBJECT_SEARCH_RESULT},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_NEW_ALARM_CREATE},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_QUERY_VIEW_ALARM_INFO},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_ALARM_UPDATED},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_ALARM_QUERY_ALARMS},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_ALARM_QUERY_ACTIVE_ALARMS},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_ALARM_GET_SNAPSHOT},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_ALARM_CLEAR_SEARCH_LIST},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_EVENT_CLEAR_LIST},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_ALARM_QUERY_EVENTS},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_NVR_DISCONNECT_ALARM},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_ALARM_PATTERN_POPUP},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_ALARM_MSG_DIALOG_POPUP},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_WND_CTRL},
    {CatalogueSection::WindowMessage, STR_wm_BK_MSG_SPOOLER_FROM_DB_READY},
    {CatalogueSection::Dispatcher, STR_MSG_DISPATCHER_PATTERN},
    {CatalogueSection::Dispatcher, STR_MSG_DISPATCHER_PELION},
    {CatalogueSection::Dispatcher, STR_MSG_DISPATCHER_VCP},
    {CatalogueSection::Dispatcher, STR_MSG_DISPATCHER_AUTHORIZATIONMANAGER},
    {CatalogueSection::Further, MONITOR_ROLE_PELION},
    {CatalogueSection::Further, MONITOR_ROLE_LUMO_VIEW},
    {CatalogueSection::Further, MONITOR_ROLE_ALARM_MODE},
    {CatalogueSection::Further, MONITOR_ROLE_ALARM_POPUP},
    {CatalogueSection::Further, MONITOR_ROLE_NONE},
    {CatalogueSection::Further, STR_FEEDER_NAMEPIPE},
    {CatalogueSection::Further, STR_NVR_SIM_NAMEDPIPE},
    {CatalogueSection::Further, ELEMENT_CATEGORY_CAMERAS},
    {CatalogueSection::Further, ELEMENT_CATEGORY_VOLUMES},
    {CatalogueSection::Further, ELEMENT_CATEGORY_IO},
    {CatalogueSection::Further, ELEMENT_CATEGORY_HTML_MAPS},
    {CatalogueSection::Further, ELEMENT_CATEGORY_USER_ACCOUNT},
    {CatalogueSection::Further, ELEMENT_CATEGORY_GROUP_ACCOUNT},
    {CatalogueSection::Further, ELEMENT_CATEGORY_ALARM_RULE},
    {CatalogueSection::Further, ELEMENT_CATEGORY_SCHEDULE},
    {CatalogueSection::Further, ELEMENT_CATEGORY_RECIPIENT},
    {CatalogueSection::Further, ELEMENT_CATEGORY_LOG},
    {CatalogueSection::Further, ELEMENT_CATEGORY_HARDWARE_MONITOR},
    {CatalogueSection::Further, RESTART_SERVICE_ONCE_SCHEDULE_TEMPLATE},
    {CatalogueSection::Further, RESTART_SERVICE_WEEKLY_SCHEDULE_TEMPLATE},
    {CatalogueSection::Further, RESTART_SERVICE_MONTHLY_SCHEDULE_TEMPLATE},
    {CatalogueSection::Further, REBOOT_ORVALIS_ONCE_SCHEDULE_TEMPLATE},
    {CatalogueSection::Further, REBOOT_ORVALIS_WEEKLY_SCHEDULE_TEMPLATE},
    {CatalogueSection::Further, REBOOT_ORVALIS_MONTHLY_SCHEDULE_TEMPLATE},
    {CatalogueSection::Further, SHUTDOWN_ORVALIS_ONCE_SCHEDULE_TEMPLATE},
    {CatalogueSection::Further, SHUTDOWN_ORVALIS_WEEKLY_SCHEDULE_TEMPLATE},
    {CatalogueSection::Further, SHUTDOWN_ORVALIS_MONTHLY_SCHEDULE_TEMPLATE},
};

/** True when two message names are the same name; replies and notifications are sorted by
 *  name without regard to letter case. */
TARSELKERNEL_API bool IsSameMessageName(const WCHAR* a, const WCHAR* b);

/** The section suffixes under which a camera configuration change is sent section by section:
 *  ".Common", ".Network", ".ConnectInfo", ".Image", ".Video", ".Camera", ".Motion",
 *  ".ObjectDetection", ".Tampering", ".PTZ", ".DIO". */
TARSELKERNEL_API bool IsCameraSectionSuffix(const WCHAR* suffix);
/** Those suffixes, in that order. */
TARSELKERNEL_API std::vector<CString> CameraSectionSuffixes();
/** The commands ComposeCameraVendorName joins: ".FactoryDefault" and ".SaveToFlash". */
TARSELKERNEL_API std::vector<CString> CameraVendorCommands();
/** The camera-kind words of the catalogue's names ("Axis", "Quiron2"...) and those the controller
 *  writes in place ("Sanyo", "AASSET"), each once, in the catalogue's order. */
TARSELKERNEL_API std::vector<CString> CameraKindWords();

/**
 * The composed name of one section of a camera configuration change: a bare camera-kind name
 * of the catalogue ("Update.Vantor.Camera-Sony") followed by a section suffix (".Tampering").
 * Throws InvalidArgumentException when the base is not a bare camera-kind name of the
 * catalogue or the suffix is not one of the section suffixes, so that no outside text can
 * make up a message name.
 */
TARSELKERNEL_API CString ComposeCameraSectionName(const WCHAR* bareName, const WCHAR* suffix);

/**
 * "Update.Vantor.Camera-" + vendor text + ".FactoryDefault" or ".SaveToFlash". The vendor text
 * is the channel's vendor word as the element gives it; it must be a camera-kind word of the
 * catalogue (compared without regard to case, written as given), and the command one of the
 * two. Throws InvalidArgumentException otherwise.
 */
TARSELKERNEL_API CString ComposeCameraVendorName(const WCHAR* vendorText, const WCHAR* command);

} // namespace wq

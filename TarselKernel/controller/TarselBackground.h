#pragma once

// The kernel controller: the one object through which the main program reaches the recorders.
// It keeps one recorder unit per recorder, starts and stops their connections and watches their
// heartbeat, logs on, turns each user action into a named request with an XML body, keeps
// awaited requests under their transaction ids, routes every reply and notification to the
// handler of its name, keeps the client's local settings, map tree and export-queue records in
// the settings database, and tells the windows by registered window messages (sent through the
// dispatcher "Msg-Dispatcher-PELION"), by texts posted to the main window, or through its
// listener.
//
// Threads: everything runs on the user-interface thread, the thread that made the controller
// (its hidden message window, its timers, the units' windows and every handler). The controller
// lock is held while one received XML message is dispatched; messages arriving meanwhile wait in
// the units' queues. Handlers never open modal boxes: they post notices to the main window.
// One exception: the export-queue lists are written on a writer thread of their own
// ("wq-spooler-db"), so that adding or removing a job does not wait for the disk.
//
// Headless: the controller sees no window toolkit. Windows are named by their handles.
//
// The class is split by concern over TarselBackground_<Concern>.cpp files.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "TarselKernel/TarselKernelApi.h"
#include "TarselKernel/bodies/ElementViews.h"
#include "TarselKernel/controller/ChannelSendLedger.h"
#include "TarselKernel/controller/ChannelStorageLedger.h"
#include "TarselKernel/controller/KernelNotice.h"
#include "TarselKernel/controller/WndCtrlAction.h"
#include "TarselKernel/elements/ElementDirectory.h"
#include "TarselKernel/elements/KernelTags.h"
#include "TarselKernel/units/CVantorUnit.h"
#include "TarselKernel/units/CVantorUnitList.h"
#include "platform/afx/CString.h"
#include "platform/afx/Collections.h"
#include "platform/msxml/ComPtr.h"
#include "platform/win/WinKernel.h"

namespace log4cpp {
class Category;
}

class IXMLDOMNode;

namespace wq {

class CXMLParser;
class CWinMsgDispatcher;
class FeederPipeServer;
class CCameraProfileTag;
class CElementBase;
class CEleTarsel;
class CEleWrapper;
class CEleMapHierarchy;
class CEleMap;
class CEleVantor;
class CEleChannel;
class CEleChannelArecont;
class CEleDIO;
class CEleVolume;
class CEleInfo;
class CAlarmObjContainer;
class CSearchAlarmObjContainer;
class CSearchEventLogObjContainer;
class CAlarmObj;
class CObjectSearchResult;
class CEleAccount;
class CEleAccountGroup;
class CEleAlarmRule;
class CEleSchedule;
class TarselBackgroundListener;
class VmsConfigHandler;
struct CMsgVmsVantorInfo;
struct CMsgVmsVantorChMapping;
struct CMsgVmsPelionProfile;
struct CMsgVmsMonitor;
struct CMsgVmsMapTree;
struct CMsgVmsSpoolerSnapShot;
struct StoreOutcomes;
struct MapTreeRead;
struct CMsgVmsSpoolerClip;
struct ControllerUnitState;
struct DispatchContext;
struct DispatchRow;
namespace win {
class MessageWindow;
}

/** The kernel log settings: the per-recorder text logs and the feeder pipe switch. */
struct BkLogSettings {
    bool logEnabled = false;
    int32_t logSizeMega = 100;
    int32_t feederPipe = 0; //< non-zero: the feeder pipe server runs with the service
};

class TARSELKERNEL_API TarselBackground : public IVantorUnitController, public IElementDirectory {
public:
    /** Seconds since 1970 (the wall clock by default). */
    using Clock = std::function<int64_t()>;
    /** The system tick count in milliseconds (GetTickCount by default). */
    using TickClock = std::function<uint32_t()>;

    // Service timers of the controller's window.
    static constexpr UINT_PTR kHeartbeatTimer = 1;
    static constexpr UINT kHeartbeatTimerMs = 5000;
    static constexpr UINT_PTR kTickTimer = 2;
    static constexpr UINT kTickTimerMs = 1000;
    /** Saves that are not forced wait this long after the last completed save. */
    static constexpr int64_t kSaveThrottleSeconds = 30;
    /** Ids of the message and error caches run from 0 to this value, then from 0 again. */
    static constexpr uint32_t kCacheIdWrap = 10001;
    /** Received window-control actions kept at most; the oldest go first. */
    static constexpr size_t kMaxWndCtrlActions = 256;
    /** Registrations for window-control actions kept at most. */
    static constexpr size_t kMaxWndCtrlRegistrations = 1024;
    /** Messages that may wait while another is dispatched (a handler ran a nested loop). */
    static constexpr size_t kMaxDeferredMessages = 4096;
    /** XML characters that one log line shows at most. */
    static constexpr size_t kLogXmlChars = 2000;

    /** The process's controller, made on first use (on the user-interface thread). Throws
     *  InitialException when the product information cannot be read. */
    static TarselBackground* GetInstance();

    /** A controller of its own (tests and tools; the program uses GetInstance). Makes its hidden
     *  window on the calling thread, which becomes the controller's thread. */
    TarselBackground();
    ~TarselBackground() override;
    TarselBackground(const TarselBackground&) = delete;
    TarselBackground& operator=(const TarselBackground&) = delete;

    // ---- environment --------------------------------------------------------------------
    /** The main window: receives "wm_DLG_WAITING", the posted texts and reports, and the close
     *  request after a failed settings conversion. */
    void SetMainWindow(HWND mainWindow);
    HWND GetMainWindow() const { return m_mainWindow; }
    HWND GetSafeHwnd() const;
    void SetClock(Clock clock) { m_clock = std::move(clock); }
    void SetTickClock(TickClock clock) { m_tickClock = std::move(clock); }
    /** How long StopService waits at most for the log-out requests to leave and the recorders
     *  to close their side of the connections (1000 ms). */
    void SetLogoutGraceMs(uint32_t ms) { m_logoutGraceMs = ms; }
    /** The number of display monitors (the GUI installs it); without it every monitor entry of
     *  the settings counts. */
    void SetMonitorCountSource(std::function<int()> source) { m_monitorCount = std::move(source); }
    /** Called with the name of the handler each dispatched message reaches (diagnostics). */
    void SetDispatchObserver(std::function<void(const char* handler)> observer)
    {
        m_dispatchObserver = std::move(observer);
    }

    // ---- recorder units (Part: controller core) -----------------------------------------
    int GetVantorUnitCount() const { return m_units.GetCount(); }
    CVantorUnit* GetVantorUnit(int index) const { return m_units.GetAt(index); }
    CVantorUnit* GetVantorUnit(const WCHAR* address) const { return m_units.FindByAddress(address); }
    CVantorUnit* GetVantorUnit(GUID guid) const { return m_units.FindByGuid(guid); }
    bool IsVantorConnected(GUID guid) const;
    void AddNvr(CString address, unsigned long port, bool enabled, int treeIndex, int heartbeatTimeout);
    void DeleteNvr(CString address);
    void DeleteAllNvr();
    void CreateVantorWrapper();
    void StartAllVantorUnit();
    void StopAllVantorUnit();
    /** The main frame's reconnect timer: restarts enabled units whose connection ended. */
    int RestartDisconnected() { return m_units.RestartDisconnected(); }
    bool NeedLogonDialog() const;
    bool IsMarden() const;
    bool IsMultiNvr() const { return IsMarden(); }
    void RunForBrevik() { m_toolMode = true; }
    bool IsBrevik() const { return m_toolMode; }
    void SetNeedLogon(bool need) { m_needLogon = need; }
    void SetListener(std::shared_ptr<TarselBackgroundListener> listener);

    void StartService();
    void StopService();
    /** The heartbeat check of timer 1 (every 5000 ms). */
    void CheckHeartbeat();

    // IVantorUnitController (called by the units on the user-interface thread).
    void ProcessInputXml(CVantorUnit& unit, GUID transaction, const WCHAR* xml, const WCHAR* requestBody,
                         const WCHAR* messageName, const WCHAR* messageType, const WCHAR* state) override;
    void ProcessInputData(CVantorUnit& unit, GUID transaction, char* data, int length) override;
    void OnVantorConnected(CVantorUnit& unit) override;
    void OnVantorDisconnected(CVantorUnit& unit) override;
    void OnRequestFailed(CVantorUnit& unit, GUID transaction, const WCHAR* messageName) override;
    /** A reply came after its request was reported failed for want of one: it was handled as any
     *  reply; the operator is told what the recorder did after all, and what the request
     *  touched (a camera's settings, the storage) is read again, so that what is shown is what
     *  the recorder holds. */
    void OnLateReply(CVantorUnit& unit, GUID transaction, const WCHAR* messageName, const WCHAR* body,
                     const WCHAR* requestBody) override;

    // ---- requests and their bookkeeping (Part: request sending) -------------------------
    bool BkSendToVantor(CVantorUnit* unit, const WCHAR* name, const WCHAR* body, GUID& transaction, bool wait,
                        bool longWait);
    bool BkSendToVantor(CVantorUnit* unit, const WCHAR* name, const WCHAR* body, bool wait, bool longWait);
    /** The GUI's path for bodies it built itself; false when nothing was sent. */
    bool sendXMLtoNVR(GUID unitGuid, GUID& transaction, const CString& name, const CString& body);
    bool sendXMLtoNVR(GUID unitGuid, const CString& name, const CString& body);
    /** Like the overload without a transaction (no waiting entry, so no waiting dialog), and
     *  tells the request's transaction, which its reply's notice carries. */
    bool sendXMLtoNVRUnwaited(GUID unitGuid, GUID& transaction, const CString& name, const CString& body);
    bool IsAllVantorNoWating() const;
    void ClearWaiting();
    bool GetMsgString(CString& out) const;

    /** Keeps the text under the next id of the message cache and posts the id to the main
     *  window (wParam); ids run from 0 to kCacheIdWrap, then from 0 again. */
    void MainWndShowMessage(UINT message, const WCHAR* text);
    /** The same for an error report and the error cache. */
    void ShowErrorReportMessage(UINT message, const ErrorReportTag& report);
    CString GetVantorMessage(unsigned long id) const;
    void DeleteVantorMessage(unsigned long id);
    ErrorReportTag GetVantorErrMessage(unsigned long id) const;
    void DeleteVantorErrMessage(unsigned long id);

    bool RegMessage(HWND window, UINT message);
    void RemoveReg(HWND window, UINT message);
    void SendRegWndMessage(UINT message, WPARAM wParam, LPARAM lParam);
    /** Sends the message with the object as payload (KernelNotice). */
    template <class T>
    void SendNotice(UINT message, T* object, WPARAM wParam = 0)
    {
        KernelNotice notice = MakeNotice(object);
        SendRegWndMessage(message, wParam, reinterpret_cast<LPARAM>(&notice));
    }
    /** The same for the reply to one request: the notice carries the request's transaction. */
    template <class T>
    void SendReplyNotice(UINT message, T* object, const GUID& transaction)
    {
        KernelNotice notice = MakeNotice(object);
        notice.transaction = transaction;
        SendRegWndMessage(message, 0, reinterpret_cast<LPARAM>(&notice));
    }
    void ElementUpdatedNotification(CElementBase* element);
    void NotifyMultiMonitorConfigChanged();
    void NotifyHWMConfigChanged();
    void NotifyCustomSettingConfigChanged();
    void NotifyAlarmTabChange(WPARAM wParam, LPARAM lParam);
    /** Hands an object-search find to the subscribers as wm_BK_MSG_OBJECT_SEARCH_RESULT; they
     *  copy what they keep during the call. */
    void NotifyObjectSearchResult(CObjectSearchResult* result);

    void RegisteVantorMessageSubscribeNotification(CVantorUnit& unit);
    void SubscribeNvr(const WCHAR* address);
    void RequestVantorSetting(CVantorUnit& unit);
    void RequestChannelList(CVantorUnit& unit);
    // The queries that follow a log-on (their replies belong to the later subjects).
    void QueryVantorAccountQueryAccount(CVantorUnit& unit, const std::vector<CString>& ids);
    void QueryVantorAccountQueryGroupDetail(CVantorUnit& unit, const std::vector<CString>& ids);
    void QueryVantorGlobalRemoteControl(CVantorUnit& unit);
    void RequestCameraProfileList(CVantorUnit& unit);
    void QueryVantorMailSMTPSender(CVantorUnit& unit);
    void QueryVantorAlarmSystemMailRule(CVantorUnit& unit);
    void RequestStorageVolumeList(CVantorUnit& unit);
    void RequestAttachablePartition(CVantorUnit& unit);
    void RequestScheduleTemplateList(CVantorUnit& unit);
    void RequestAlarmRuleList(CVantorUnit& unit);
    /** Once every channel of a logged-on unit has its detail: the start-up alarm search and the
     *  active-alarm summary (called by the channel-detail reply). */
    void SendStartupAlarmQueriesWhenDue(CVantorUnit& unit);
    const std::vector<GUID>& GetStartupAlarmSearches() const { return m_startupAlarmSearches; }

    // ---- errors (Part: recorder error reporting) ----------------------------------------
    CString ShowErrorMessage(CXMLParser& reply, CString& name, bool& handled);
    void LogFormatErrorXml(const WCHAR* xml, const WCHAR* name, const WCHAR* type);
    void InitialWqmbErrorMessage();
    static bool IsMatchExpression(const CString& name, const WCHAR* prefix, const WCHAR* suffix);

    // ---- log-on (Part: log-on, log-out and kick-out) ------------------------------------
    void SetLogonUser(const WCHAR* user, const WCHAR* password);
    void ControlVantorAccountLogonSystem(CVantorUnit& unit);
    void ControlVantorAccountLogoutSystem(CVantorUnit& unit);

    // ---- elements and trees (Part: element and tree access) -----------------------------
    CEleTarsel* GetEleTarsel() const { return m_station.get(); }
    CEleWrapper* GetEleTarselWrapper() const { return m_stationNode.get(); }
    CEleWrapper* GetEleWrapper(GUID guid) const;
    CElementBase* GetElementBase(GUID guid) override;
    CElementBase* GetElementBaseFromWrapperGuid(GUID guid);
    CEleVantor* GetEleVantor(GUID guid) const;
    CEleChannel* GetEleChannel(GUID guid) const;
    /** A new information element for a heading caption (the caller owns it); null otherwise. */
    std::unique_ptr<CEleInfo> GetEleInfo(const CString& key) const;
    CString GetChannelName(const WCHAR* address, const WCHAR* channelId) override;
    CString GetChannelDIName(const WCHAR* address, const WCHAR* channelId, const WCHAR* point) override;
    CString GetChannelDOName(const WCHAR* address, const WCHAR* channelId, const WCHAR* point);
    CString GetUserNameW(const WCHAR* address, const WCHAR* accountId) override;
    bool IsFahrenheitDisplay() override;
    void PushChannelToTree(CVantorUnit& unit, CEleWrapper* node, CEleChannel* parentChannel, CEleChannel* channel);
    void UpdateVantorDeviceHierarchy(GUID unitGuid);
    /** Shows or hides the unit's nodes by the signed-in account's rights; never throws. */
    void SetEleVisible(CVantorUnit& unit);
    void KeyboardDeivceIDChanged();
    /** The unit's tree nodes (device, channel, storage, system); null when missing. */
    static CEleWrapper* DeviceNode(const CVantorUnit& unit);
    static CEleWrapper* ChannelNode(const CVantorUnit& unit);
    static CEleWrapper* StorageNode(const CVantorUnit& unit);
    static CEleWrapper* SystemNode(const CVantorUnit& unit);
    static CEleVantor* RecorderOf(const CVantorUnit& unit);

    // ---- per-unit state the controller keeps --------------------------------------------
    std::vector<AttachablePartition>& GetAttachablePartitions(CVantorUnit& unit);
    CAlarmObjContainer& GetActiveAlarms(CVantorUnit& unit);
    CSearchAlarmObjContainer& GetSearchAlarms(CVantorUnit& unit);

    // ---- window-control actions ---------------------------------------------------------
    void RegWndCtrlAction(HWND window, const CString& target, const WCHAR* text);
    void UnregWndCtrlAction(HWND window);
    int GetRegWndCtrlActionSize() const { return static_cast<int>(m_wndCtrlRegistrations.size()); }
    RegWndCtrlActionItem GetRegWndCtrlActionItem(int index) const;
    void SendWndCtrolAction(const WndCtrlAction& action);
    WndCtrlAction* GetWndCtrlAction(unsigned long id);
    void DelWndCtrlAction(unsigned long id);
    void ClearWndCtrlActionList();
    size_t GetWndCtrlActionCount() const { return m_wndCtrlActions.size(); }

    // ---- client settings (Parts: client settings, local settings) -----------------------
    /** Loads the local settings and the configured recorders; throws InitialException. */
    void LoadDb();
    /** Builds the settings' rows and hands them to the settings database's writer (or keeps
     *  them while the throttle holds): true at once unless a channel node is broken. A write the
     *  database refuses is logged and told to the operator once, and written again later. */
    bool SavePELIONConfigToDB(bool force);
    /** How long the program waits for the settings writes handed over before it reads what they
     *  wrote or ends. */
    static constexpr std::chrono::milliseconds kStoreWriteWait{5000};
    /** Waits up to `bound` until every write handed to the settings database's writer is
     *  written; true when so and the last settings and map saves among them were written
     *  whole. */
    bool WaitForSettingsWrites(std::chrono::milliseconds bound = kStoreWriteWait);
    /** Writes the settings, maps and export-queue records whose save the throttle put off;
     *  `force` writes them now, otherwise only once the throttle allows. */
    void FlushPendingSaves(bool force);
    bool HasPendingSaves() const;
    ConfigPelion* GetPelionConfig() const { return m_config.get(); }
    CString GetWqnpGroup() const { return m_wqnpGroup; }
    const BkLogSettings& GetBkLogSettings() const { return m_logSettings; }
    const std::vector<Storage_HD_Param>& GetStorageCreationParameters() const { return m_storageParams; }
    const std::map<int, std::map<CString, int>>& GetChannelOrder() const { return m_channelOrder; }
    bool IsShowAllError() const { return m_showAllErrors; }
    bool IsShowKeyboardCameraId() const { return m_showKeyboardCameraId; }
    bool IsShowPatternSpeedSlowDownDlg() const { return m_showSpeedDialog; }
    bool IsStorageConfig() const { return m_storageConfig; }
    int GetVideoSearchClipPreTime() const { return m_clipPreSeconds; }
    int GetVideoSearchClipPostTime() const { return m_clipPostSeconds; }
    int IsShowDebugMsg() const { return m_debugMessages; }
    bool IsAlarmNotification() const { return m_alarmNotification; }
    bool IsAlarmMute() const { return m_alarmMute; }
    bool IsAlarmPopup() const { return m_alarmPopup; }
    bool IsDeviceSupportD3D() const { return m_deviceSupportsD3D; }
    void SetDeviceSupportD3D(bool supported) { m_deviceSupportsD3D = supported; }
    void SetIsShowKeyboardCameraId(bool show);
    void SetShowPatternSpeedSlowDownDlg(bool show, bool save);
    void EnableAlarmNotification(bool on);
    void EnableAlarmMute(bool mute);
    void EnableAlarmPopup(bool popup);
    void GetVMSMonitorList(std::vector<CMsgVmsMonitor>& out) const;
    int ResetMonitorSettingsToDefault();
    int IsAutoStartWithWindows() const;
    int AutoStartWithWindows(bool on);
    void LoadBkConfig(const CComPtr<IXMLDOMNode>& node);
    static void ParserXmlNodeToStringMap(CMapStringToString& map, const CComPtr<IXMLDOMNode>& node);
    void LoadCreateStorageConfig(const CComPtr<IXMLDOMNode>& node);

    // ---- export-queue records -----------------------------------------------------------
    /** Told on the export-queue writer's thread that a list handed over could not be written;
     *  `notice`: a save it stood for asked that the user be told. It must not block (post). */
    using SpoolerNotSaved = std::function<void(bool notice)>;
    /** How long a read of the export-queue rows waits for the lists handed over before it. */
    static constexpr std::chrono::milliseconds kSpoolerWriteWait{5000};

    bool LoadSpoolerFromDB();
    /** Stamps the signed-in user's id into the records and hands a copy to the writer (or keeps
     *  it while the throttle holds): true at once unless there is no user or store. The write
     *  replaces the user's whole list; a failure is told to `notSaved` (the newest one given for
     *  the lists it stood for). */
    bool SaveSpoolerToDB(std::vector<CMsgVmsSpoolerSnapShot>& snapshots, std::vector<CMsgVmsSpoolerClip>& clips,
                         bool force, SpoolerNotSaved notSaved = {}, bool notice = false);
    bool RemoveAllSpoolerRecordByUserID(int userId);
    /** Waits up to `bound` until every write handed to the settings database's writer has been
     *  written; false (and logged) when the writer is still at it. */
    bool WaitForSpoolerWrites(std::chrono::milliseconds bound = kSpoolerWriteWait);

    // ---- logs and product ---------------------------------------------------------------
    bool ReloadLogger();
    bool LoadLogger(const std::string& configPath);
    void DumpInstallPath(const std::string& tag);
    CString GetProductName() const;
    CString GetProductVersion() const;

    // ---- maps ---------------------------------------------------------------------------
    bool SaveMapToDB(CEleMap* map, bool force);
    /** Whether any user of this station keeps maps (in the settings store, or in the old maps
     *  file that the next sign-in takes in). */
    bool StationHasMaps();
    void AddMapToHierarchy(CString& name, CString& filePath, int autoFit);
    void DeleteMap(CEleMap* map);
    void UpdateMap(CEleMap* map);
    void UpdateMapHierarchy(CEleMapHierarchy* hierarchy);
    void NotifyMapUpdate();
    int IsMapAutoFit(const CString& filePath) const;
    CEleWrapper* GetMapWrapper() const;
    CEleMapHierarchy* GetMapHierarchy() const { return m_maps.get(); }
    /** A read of the user's map tree is under way (its rows have not reached the tree yet). */
    bool MapTreeReadPending() const { return m_mapsRead != nullptr; }
    /** Deletes the per-user maps file of an older layout; false when the user text cannot name
     *  a file of the config folder (it is then left alone). */
    bool RemoveMapXml(const WCHAR* user);

    // ---- cameras: channels, details, state and configuration -----------------------------
    // (TarselBackground_Channels.cpp, _ChannelDetail.cpp, _CameraWrite.cpp)
    /** The recorder's supported vendors, one bit each (the "WQD" devices 0x7). */
    uint32_t GetSupportedVendorMask(const CVantorUnit& unit);
    /** The profile tree of the camera models: one child per vendor model text. */
    CCameraProfileTag* GetRootProfile() const { return m_rootProfile.get(); }
    void RequestChannelDetail(CEleChannel* channel);
    void RequestChannelDefaultValues(CEleChannel* channel);
    /** Applies one wq:channel_detail element to the channel and to its nodes in both trees;
     *  false for a null channel or element. */
    bool ChannelDetailUpdate(CVantorUnit& unit, CEleChannel* channel, const CComPtr<IXMLDOMNode>& element);
    void RequestChannelState(CEleChannel* channel);
    /** Sets the no-video flag of every point of the channel and tells the windows of each. */
    void EnableChannelDIO(CEleChannel* channel, bool noVideo);
    void ControlVantorCameraChannelDOControl(CVantorUnit& unit, const WCHAR* channelId, const WCHAR* point,
                                             const WCHAR* mode, const WCHAR* action, const WCHAR* pulse);
    /** Writes the sections of `mask` of the edited channel to its recorder, then the changed
     *  points, the confirmation of the last section that left, and the sub-channels. */
    void UpdateVantorLensetup(CEleChannel& channel, unsigned long mask);
    /** The same for a codec change carried by the video section: the video update's
     *  transaction when it left, kept and answered as a codec change's (CodecAnswerK.h);
     *  GUID_NULL otherwise. */
    GUID UpdateVantorLensetupCodecs(CEleChannel& channel, unsigned long mask);
    void UpdateVantorCameraOneDIOConfig(CEleDIO* point);
    void UpdateSimpleAlarmRule(CEleChannel* channel);
    void UpdateVantorArecontMotion(CEleChannelArecont& channel);
    void ControlVantorAlarmConfirmUserEvent_SubWindow(CEleChannel& channel, CString action);
    void ControlVantorAlarmConfirmUserEvent_Motion(CEleChannel& channel, CString action);
    void ControlVantorAlarmConfirmUserEvent_Schedule(CEleChannel& channel, CString templateName);
    /** Codec changes: the update's transaction when it left (its answer comes as
     *  wm_BK_MSG_CODEC_CHANGE_ANSWER, CodecAnswerK.h), GUID_NULL when nothing was sent. */
#define WQ_CODEC_CHANGE(Family) GUID UpdateVantor##Family##CameraChangeCodec(CEleChannel& channel);
    WQ_CODEC_CHANGE(Arecont) WQ_CODEC_CHANGE(Axis) WQ_CODEC_CHANGE(Quiron) WQ_CODEC_CHANGE(Quiron2)
    WQ_CODEC_CHANGE(Bosch) WQ_CODEC_CHANGE(Infinova) WQ_CODEC_CHANGE(Acti) WQ_CODEC_CHANGE(Vivotek)
    WQ_CODEC_CHANGE(IQEye) WQ_CODEC_CHANGE(Pelco) WQ_CODEC_CHANGE(Samsung) WQ_CODEC_CHANGE(Toshiba)
    WQ_CODEC_CHANGE(Halden) WQ_CODEC_CHANGE(Halden2) WQ_CODEC_CHANGE(Panasonic) WQ_CODEC_CHANGE(Tessar)
    WQ_CODEC_CHANGE(Zavio) WQ_CODEC_CHANGE(FlexWATCH) WQ_CODEC_CHANGE(DynaColor)
#undef WQ_CODEC_CHANGE
    void UpdateVantorCameraRemove(GUID channelGuid);
    void UpdateVantorCameraFactoryDefault(CEleChannel& channel, const WCHAR* key);
    void UpdateVantorCameraSaveToFlash(CEleChannel& channel, const WCHAR* key);

    // ---- storage: volumes, repositories and channel assignments ----------------------------
    // (TarselBackground_Storage.cpp, _StorageReplies.cpp). The overloads with a transaction
    // return the request's id when it left and leave it unchanged otherwise.
    void QueryStorageVolumeList(const WCHAR* address);
    bool QueryVantorStorageRecordedSizeByChannel(CVantorUnit& unit, const WCHAR* channelId, const WCHAR* beginTime,
                                                 const WCHAR* endTime, GUID& txn);
    bool UpdateVantorStorageEnableVolume(CVantorUnit& unit, CEleVolume* volume);
    bool UpdateVantorStorageEnableVolume(CVantorUnit& unit, CEleVolume* volume, GUID& txn);
    bool UpdateVantorStorageDisableVolume(CVantorUnit& unit, CEleVolume* volume);
    bool UpdateVantorStorageDisableVolume(CVantorUnit& unit, CEleVolume* volume, GUID& txn);
    bool UpdateVantorStorageDestroyVolume(CVantorUnit& unit, CEleVolume* volume);
    bool UpdateVantorStorageDestroyVolume(CVantorUnit& unit, CEleVolume* volume, GUID& txn);
    bool UpdateVantorStorageAttachChannel(CVantorUnit& unit, const WCHAR* volumeId, const WCHAR* channelId);
    bool UpdateVantorStorageDetachChannel(CVantorUnit& unit, const WCHAR* volumeId, const WCHAR* channelId);
    bool UpdateVantorStorageVolumeBasicInfo(CVantorUnit& unit, const WCHAR* volumeId, const WCHAR* name);
    bool UpdateVantorStorageAssignPrimaryRepos(CVantorUnit& unit, const WCHAR* volumeId, const WCHAR* reposId);
    bool UpdateVantorStorageVolumeState(CVantorUnit& unit, const WCHAR* volumeId, bool enable);
    bool UpdateVantorStorageFlush(CVantorUnit& unit, GUID& txn);
    bool UpdateVantorStorageCreateVolume(CVantorUnit& unit, const WCHAR* name, std::vector<CreateVolumeHdTag> disks);
    /** Refused (false, nothing sent) when more than one disk is marked primary. */
    bool UpdateVantorStorageCreateVolume2(CVantorUnit& unit, const WCHAR* name, std::vector<CreateVolumeHdTag> disks);
    bool UpdateVantorStorageCreateVolume2(CVantorUnit& unit, const WCHAR* name, std::vector<CreateVolumeHdTag> disks,
                                          GUID& txn);
    bool UpdateVantorStorageAttachRepository(CVantorUnit& unit, const WCHAR* volumeId,
                                             std::vector<CreateVolumeHdTag> disks);
    bool UpdateVantorStorageAttachRepository3(CVantorUnit& unit, const WCHAR* volumeId,
                                              std::vector<CreateVolumeHdTag> disks);
    bool UpdateVantorStorageAttachRepository3(CVantorUnit& unit, const WCHAR* volumeId,
                                              std::vector<CreateVolumeHdTag> disks, GUID& txn);
    bool UpdateVantorStorageDetachRepository(CVantorUnit& unit, const WCHAR* volumeId, std::vector<int> reposIds);
    bool UpdateVantorStorageDetachRepository(CVantorUnit& unit, const WCHAR* volumeId, std::vector<int> reposIds,
                                             GUID& txn);
    /** A storage request the caller built. */
    bool UpdateVantorStorage(CVantorUnit* unit, const CString& name, const CString& body, GUID& txn, bool wait);
    /** Moves the channel (and its sub-channels) to the volume chosen for it. */
    void UpdateChannelStorage(CEleChannel* channel);

    // ---- camera snapshots and auto-find (TarselBackground_Snapshots.cpp) -------------------
    // Each get-image operation asks the recorder with that GUID for one still image of a
    // camera and returns the request's transaction (GUID_NULL when nothing was sent). The image
    // arrives as data on that transaction and reaches the windows in one registered message
    // with the pending record; the record never holds the camera's password.
    /** Pending get-image requests kept at most; the oldest go first. */
    static constexpr size_t kMaxPendingImages = 64;
    size_t GetPendingImageCount() const { return m_pendingImages.size(); }
    GUID ControlVantorCameraWQDVGetImage(GUID recorder, CString address, CString loginId, CString password,
                                         CString messagePort, CString deviceId);
    GUID ControlVantorCameraWQDGGetImage(GUID recorder, CString address, CString loginId, CString password,
                                         CString messagePort, CString deviceId);
    GUID ControlVantorCameraArecontGetImage(GUID recorder, const WCHAR* address, CString loginId, CString password,
                                            CString httpPort, CString streamingProtocol);
#define WQ_GRAB6_OP(Kind)                                                                                          \
    GUID ControlVantorCamera##Kind##GetImage(GUID recorder, CString address, CString loginId, CString password,   \
                                             CString httpPort, CString cameraId, CString vmodel);
    WQ_GRAB6_OP(Axis) WQ_GRAB6_OP(Acti) WQ_GRAB6_OP(Tessar)
#undef WQ_GRAB6_OP
#define WQ_GRAB5_OP(Kind)                                                                                          \
    GUID ControlVantorCamera##Kind##GetImage(GUID recorder, CString address, CString loginId, CString password,   \
                                             CString httpPort, CString vmodel);
    WQ_GRAB5_OP(Vivotek) WQ_GRAB5_OP(Pelco)
#undef WQ_GRAB5_OP
    GUID ControlVantorCameraInfinovaGetImage(GUID recorder, CString address, CString httpPort);
    GUID ControlVantorCameraHikVisionGetImage(GUID recorder, CString address, CString loginId, CString password,
                                              CString connectionPort);
#define WQ_GRAB4_OP(Kind)                                                                                          \
    GUID ControlVantorCamera##Kind##GetImage(GUID recorder, CString address, CString loginId, CString password,   \
                                             CString httpPort);
    WQ_GRAB4_OP(Quiron2) WQ_GRAB4_OP(Halden2) WQ_GRAB4_OP(Sony) WQ_GRAB4_OP(Quiron) WQ_GRAB4_OP(Bosch)
    WQ_GRAB4_OP(IQEye) WQ_GRAB4_OP(Samsung) WQ_GRAB4_OP(Toshiba) WQ_GRAB4_OP(Halden) WQ_GRAB4_OP(Panasonic)
    WQ_GRAB4_OP(Mobotix) WQ_GRAB4_OP(Zavio) WQ_GRAB4_OP(Lilin) WQ_GRAB4_OP(FlexWATCH) WQ_GRAB4_OP(Sanyo)
    WQ_GRAB4_OP(iCanTek) WQ_GRAB4_OP(DynaColor)
#undef WQ_GRAB4_OP
    // ---- accounts, settings, notifications, mail, schedules and alarms ------------------
    // (TarselBackground_Accounts.cpp, _Groups.cpp, _SystemSettings.cpp, _Alarms.cpp,
    // _AlarmSearch.cpp, _AlarmRules.cpp, _Schedules.cpp)
    void UpdateVantorAccountCreateUser(GUID unitGuid, CEleAccount* account);
    void UpdateVantorAccountRemoveUser(CEleAccount* account);
    /** Sends the edited profile only when it differs from the stored account's. */
    void UpdateVantorAccountModifyUser(CEleAccount* edited);
    void UpdateVantorAccountModifyAccountPassword(CVantorUnit& unit, const WCHAR* accountId, const WCHAR* newPassword,
                                                  const WCHAR* oldPassword);
    void UpdateVantorAccountGroupCreateGroup(GUID unitGuid, CEleAccountGroup* group, std::vector<CString>& memberIds);
    void UpdateVantorAccountGroupRemoveGroup(CEleAccountGroup* group);
    void UpdateVantorAccountGroupModifyGroup(CEleAccountGroup* group, std::vector<CString>& memberIds);
    /** Every group of the first channel's recorder gets the default rights for each channel it
     *  has no entry for; then all groups go to that recorder in one request. */
    void UpdateVantorAccountSetGroupAuthorizationTableForAllGroupAndChannel(std::vector<GUID>& channelGuids);
    void ResponseQueryVantorAccountQueryGroupDetail(CVantorUnit& unit, CXMLParser& reply);
    void ResponseUpdateVantorAccountRemoveAccount(CVantorUnit& unit, CXMLParser& reply);
    /** Gives every group of the unit an entry for the channel, from its default rights. */
    void CheckChannelInGroupPermission(CVantorUnit& unit, const CString& channelId);

    void UpdateVantorSystemBasic(CEleVantor& element);
    void UpdateVantorGlobalRemoteControl(CEleVantor& element);
    void ControlVantorGlobalGetHardwareStatus(CVantorUnit& unit);
    void QueryVantorGlobalHardwareItemAlias(CVantorUnit& unit);
    void UpdateVantorGlobalSetHardwareItemAlias(CVantorUnit& unit, const CString& body);
    void UpdateVantorGlobalRemoveHardwareItemAlias(CVantorUnit& unit, const CString& body);
    void ControlVantorSyncTime(GUID unitGuid, const WCHAR* ntpServer);
    void ControlVantorGlobalSystemService(GUID unitGuid, CString command);
    void ControlVantorGlobalSystemService(CVantorUnit* unit, CString command);
    void UpdateRecycleDetails(CEleVantor& element);
    void UpdateAutoAck(CEleVantor& element);
    void UpdateVantorMailSMTPSender(CEleVantor& element);
    void ControlVantorMailTestMail(CEleVantor& element);
    void UpdateVantorAlarmSystemMailRule(CEleVantor& recorder);

    /** Sum of the active-alarm counts of the connected units. */
    int GetAllAlarmCount();
    void UpdateVantorAlarmAcknowledageAlarm(const WCHAR* address, const WCHAR* alarmId, const WCHAR* volumeId,
                                            const WCHAR* comment);
    /** One request per recorder on which the account may acknowledge; the others are listed in
     *  `denied` (address to name) when given. */
    void UpdateVantorAlarmAcknowledageBatchAlarm(std::vector<AckAlarmTag>* alarms, const WCHAR* comment,
                                                 std::map<CString, CString>* denied);
    void ControlVantorAlarmUserKeyTriggerEvent(const WCHAR* key);
    void QueryVantorAlarmSearchAlarms(CVantorUnit* unit, const WCHAR* state, const WCHAR* lowest, const WCHAR* highest,
                                      const WCHAR* ackBegin, const WCHAR* ackEnd, const WCHAR* alarmBegin,
                                      const WCHAR* alarmEnd, const WCHAR* userAlarmName, const WCHAR* sourceType,
                                      const WCHAR* keyword, GUID& transaction);
    void QueryVantorAlarmSearchEvents(CVantorUnit* unit, const WCHAR* sourceType, int limit, const WCHAR* begin,
                                      const WCHAR* end, const WCHAR* uid, const WCHAR* channelId, GUID& transaction);
    void ClearSearchAlarmList();
    void ClearSearchEventList();
    /** The alarm, when the unit holds it; its detail is sent at once when known, otherwise
     *  asked for. The pointer is valid until the unit's lists change. */
    CAlarmObj* QueryAlarmsViewAlarmInfo(const WCHAR* address, const WCHAR* alarmId, const WCHAR* volumeId, bool refresh);
    CSearchEventLogObjContainer& GetSearchEvents(CVantorUnit& unit);
    /** The bytes one unit's list of active alarms takes at most (about 13,000 alarms): past it
     *  the oldest leave the list (the count goes on), so that the newest are always listed. */
    static constexpr std::size_t kMaxActiveAlarmBytes = 16u * 1024u * 1024u;
    /** Events one unit keeps from its searches at most; further events of a reply are dropped. */
    static constexpr int kMaxSearchEvents = 100000;

    void UpdateVantorAlarmCreateRule(GUID unitGuid, CEleAlarmRule* rule);
    void UpdateVantorAlarmRemoveRule(CEleAlarmRule* rule);
    void UpdateVantorAlarmModifyRule(CEleAlarmRule* rule);

    void UpdateVantorScheduleCreateTemplateItem(CVantorUnit& unit, CEleSchedule* schedule);
    void UpdateVantorScheduleChangeTemplateItem(CVantorUnit& unit, CEleSchedule* schedule);
    void UpdateVantorScheduleRemoveTemplateItem(CVantorUnit& unit, const WCHAR* id);
    void RequestVantorScheduleCreateTemplateItemRPC(CVantorUnit& unit, unsigned long mask);
    /** Template lists in a row that may ask for the missing remote-command templates; a recorder
     *  that stores them under other names is not asked again and again. */
    static constexpr int kMaxRpcTemplateCreations = 2;

private:
    // Window and timers.
    LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void OnTimer(UINT_PTR id);
    LRESULT OnCloseLastLogonFailerVantorUnit(WPARAM wParam, LPARAM lParam);
    LRESULT OnKeyboardDeivceIDChanged(WPARAM wParam, LPARAM lParam);
    int64_t NowSeconds() const;
    uint32_t NowTicks() const;
    /** The product name of the descriptor; empty before one was read. */
    static std::string GetProductNameText();

    // Logging: the controller category and, in parallel, the application log.
    void LogLine(int priority, const CString& text, bool alsoAppLog = true) const;
    /** The controller category's line of LogLine, from any thread (the settings writer's). */
    static void LogLineTo(log4cpp::Category& log, int priority, const CString& text);
    void LogAppOnly(unsigned short level, const CString& text) const;

    // Units.
    ControllerUnitState& StateOf(const CVantorUnit& unit);
    void ForgetUnitState(const CVantorUnit& unit);
    void AnnounceUnitNodesRemoved(CVantorUnit& unit);
    void StartBKNamedPipeService();
    void StopBKNamedPipeService();
    bool AnyUnitConnected() const;

    // Sending.
    void PostToMainWindow(UINT message, WPARAM wParam, LPARAM lParam);
    bool SendQuery(CVantorUnit& unit, const WCHAR* name, const CString& body, bool wait);
    /** The unit of a request the GUI built; null (logged) without unit, name or body. */
    CVantorUnit* GuiRequestUnit(GUID unitGuid, const CString& name, const CString& body) const;

    // Dispatch (Part: reply and notification dispatch); the tables are in
    // TarselBackground_DispatchTables.cpp.
    void ProcessVantorDefinedXml(CVantorUnit& unit, GUID transaction, CXMLParser& parser, const WCHAR* requestBody,
                                 const WCHAR* messageName, const WCHAR* messageType, const WCHAR* state);
    void ProcessPelionDefinedXml(CXMLParser& parser);
    void DispatchXml(CVantorUnit& unit, GUID transaction, const CString& xml, const CString& requestBody,
                     const CString& messageName, const CString& messageType, const CString& state);
    /** The first row of `rows` whose name test holds gets the message; false when none does. */
    bool DispatchByRows(const std::vector<DispatchRow>& rows, DispatchContext& context);
    void DispatchSubject(const std::vector<DispatchRow>& rows, DispatchContext& context);
    void ObserveDispatch(const char* handler);
    static const std::vector<DispatchRow>& SubjectRows();
    static const std::vector<DispatchRow>& SubscribeRows();
    static const std::vector<DispatchRow>& NotificationRows();
    static const std::vector<DispatchRow>& GlobalRows();
    static const std::vector<DispatchRow>& CameraRows();
    static const std::vector<DispatchRow>& StorageRows();
    static const std::vector<DispatchRow>& ScheduleRows();
    static const std::vector<DispatchRow>& AlarmRows();
    static const std::vector<DispatchRow>& AccountRows();
    static const std::vector<DispatchRow>& RecordRows();
    static const std::vector<DispatchRow>& MailRows();

    // Subject routers (each hands the message to its table).
    void ProcessVantorSubscribeNotification(DispatchContext& context);
    void ProcessNotificationVantor(DispatchContext& context);
    void ProcessVantorCameraXml(DispatchContext& context);
    void ProcessVantorGlobalXml(DispatchContext& context);
    void ProcessVantorStorageXml(DispatchContext& context);
    void ProcessVantorScheduleXml(DispatchContext& context);
    void ProcessVantorAlarmXml(DispatchContext& context);
    void ProcessVantorAccountXml(DispatchContext& context);
    void ProcessVantorRecordXml(DispatchContext& context);
    void ProcessVantorMailXml(DispatchContext& context);

    // Handlers of this part.
    void NotificationVantorMessageFixedHeartbeatChecking(DispatchContext& context);
    void NotificationVantorGlobalSysConfigChanged(DispatchContext& context);
    void NotificationVantorGlobalRemoteControlSettingChanged(DispatchContext& context);
    void NotificationVantorGlobalMailSmtpSettingChanged(DispatchContext& context);
    void NotificationVantorGlobalAlarmMailRuleSettingChanged(DispatchContext& context);
    void NotificationVantorGlobalAccountKicked(DispatchContext& context);
    void ResponseControlVantorAccountLogonSystem(DispatchContext& context);
    void ResponseControlVantorAccountLogoutSystem(DispatchContext& context);
    void ResponseUpdateVantorRecordRecycle(DispatchContext& context);
    void ListenerGetHardwareStatus(DispatchContext& context);
    void ListenerQueryHardwareItemAlias(DispatchContext& context);
    void ListenerSetHardwareItemAlias(DispatchContext& context);
    void ListenerRemoveHardwareItemAlias(DispatchContext& context);

    // Log-on.
    void LogonFailed(CVantorUnit& unit, const CString& errorType);
    /** What a log-on reply says beyond its result, kept while the account's local row is made
     *  sure of. */
    struct LogonAnswer {
        bool mayConfigureStorage = false;
        int32_t logons = 0; //< wq:logon_system elements
        CString id, name;   //< of the one wq:logon_system
    };
    /** True when this program already made sure of the user's local row (its id is known). */
    bool KnowsLocalUser(const std::string& user);
    /** Has the settings writer look the current user's local row up, or add it; the answer
     *  comes back as OnLocalUserAccount. */
    void EnsureLocalUserAccount();
    void OnLocalUserAccount(int result);
    /** The log-on of a unit after its account's local row: the trees, the follow-up queries. */
    void ContinueLogon(CVantorUnit& unit, const LogonAnswer& answer);
    void SendLogonFollowUpQueries(CVantorUnit& unit);

    // Window-control actions.
    void CreateWndCtrol(CXMLParser& parser);

    // Settings.
    /** The settings' rows handed to the writer; `monitors`, when given, replace the monitor
     *  list of the settings. */
    bool SaveClientSettingsNow(const std::vector<CMsgVmsMonitor>* monitors = nullptr);
    /** A write of the settings database ended (posted from its writer). */
    LRESULT OnStoreWritten(WPARAM what, LPARAM outcome);
    /** Lists an active alarm of the unit within the unit's bound; the alarm as listed. */
    CAlarmObj* ListActiveAlarm(CVantorUnit& unit, CAlarmObj alarm);
    bool LoadPELIONSettingFromDB();
    void ConvertPelionSettingFromXMLtoDB();
    void LoadVantorConfig(const CMsgVmsVantorInfo& recorder, const std::vector<CMsgVmsVantorChMapping>& mappings,
                          bool backgroundLog);
    void LoadVantorConfig(const CComPtr<IXMLDOMNode>& node);
    void AddConfiguredUnit(const VantorUnitSettings& settings);
    void ReportLoadFailure(const WCHAR* key);
    bool SaveThrottled(bool force) const;
    /** The alarm sound of a new installation. */
    static std::string DefaultAlarmSound();
    void MarkSaved();
    /** The signed-in user's row of the local account table; -1 when missing. */
    int CurrentUserId(bool logMissing);

    // Export queue.
    /** Hands the list to the writer under `userId` (-1: the signed-in user's). */
    bool SaveSpoolerNow(std::vector<CMsgVmsSpoolerSnapShot>& snapshots, std::vector<CMsgVmsSpoolerClip>& clips,
                        SpoolerNotSaved notSaved, bool notice, int userId = -1);
    /** The list the throttle keeps, written under the user it was kept for. */
    void SavePendingSpooler();
    /** Waits up to `bound` for the settings database's writer; false, logged with `lateLine`
     *  (one %d: the bound in ms), when it is still at it. */
    bool WaitForStore(std::chrono::milliseconds bound, const WCHAR* lateLine);
    /** CurrentUserId, remembered per user name and store: a save does not read the store (nor
     *  wait for the writes queued before) while the writer may hold it. */
    int SignedInUserId();
    /** The export queue's folder, where its thumbnails lie; empty when unknown. */
    static std::string SpoolerFolder();
    /** On the settings writer's thread: the user's export-queue rows go, then the thumbnails
     *  they name inside `folder` (a stored name that leads elsewhere is left alone, whatever the
     *  database says). 1, or -1 when the rows stay. */
    static int RemoveSpoolerRows(VmsConfigHandler& handler, int userId, const std::string& folder,
                                 log4cpp::Category& log);

    // Maps.
    /** Hands the read of the signed-in user's map tree to the settings writer (one at a time);
     *  its rows reach the tree when the writer posts them back. False when nobody is signed in. */
    bool LoadMapFromDB();
    /** Takes the rows of the read under way into the tree when they are there; `wait`: waits
     *  (bounded) for the writer first. */
    void SettleMapTreeRead(bool wait);
    void ApplyMapTreeRead(MapTreeRead& read);
    /** Takes the old maps file into the signed-in user's map tree; true when it did (the tree
     *  in memory is then the user's stored one). */
    bool ConvertMapXmltoDB();
    bool SaveMapTree(CEleMap* map);
    bool ConvertMapToMapTreeList(int userId, int parentMapId, std::vector<CMsgVmsMapTree>& rows, CEleWrapper* node);
    void ConvertMapTreeRecordToDataStructure(int parentMapId, std::vector<CMsgVmsMapTree>& rows, CEleWrapper* node);
    void LoadMapXmlNode(const CComPtr<IXMLDOMNode>& xmlNode, CEleWrapper* node);
    void EnsureMapHierarchy();
    /** A new map under `parent`; its node is free (`freeNode`) or marked as a stored map's. */
    CEleMap* AddMapElement(const CString& name, const CString& file, int autoFit, CEleWrapper* parent, bool freeNode);
    void BindMapTree(CVantorUnit& unit);

    // Cameras.
    /** Sends a camera request; false when the body is empty or nothing left. `wait` enters it
     *  in the unit's waiting list with the short wait. */
    bool SendCameraRequest(CVantorUnit* unit, const WCHAR* name, const CString& body, bool wait);
    /** Sends a change of the channel's settings, awaited, and keeps it in the send ledger: a
     *  detail asked for before it must not overwrite what it changes. */
    bool SendChannelSettings(CVantorUnit* unit, const CString& channelId, const WCHAR* name, const CString& body);
    /** The same, telling the send's transaction. */
    bool SendChannelSettings(CVantorUnit* unit, const CString& channelId, const WCHAR* name, const CString& body,
                             GUID& transaction);
    /** The recorder answered or refused the request under `transaction`: when it was the last
     *  waiting send of a channel whose detail is due again, asks for it. */
    void ChannelSendAnswered(CVantorUnit& unit, GUID transaction, bool refused);
    /** The user-event confirmation of a device change, not awaited. */
    void SendConfirmation(CVantorUnit& unit, const CString& msgId, const CString& channelId);
    CEleChannel* AddNewChannel(CEleChannel* mainChannel, const CComPtr<IXMLDOMNode>& node, CVantorUnit& unit,
                               bool requestDetail);
    /** Shows or hides the channel's nodes in both trees (described, enabled and, for a main
     *  channel, viewable) and names, shows or adds the nodes of its digital I/O points. */
    void ShowChannelInTrees(CVantorUnit& unit, CEleChannel& channel);
    /** Takes the channel's nodes out of both trees (with its element) and tells the windows. */
    void RemoveChannelFromTrees(CVantorUnit& unit, CEleChannel& channel);
    void RemoveChannelFromGroups(CVantorUnit& unit, const CString& channelId);
    void RequestChannelProfile(CEleChannel* channel);
    void SaveXmlToProfile(CXMLParser& reply);
    void ProcessProfileNode(const CComPtr<IXMLDOMNode>& node, const std::shared_ptr<CCameraProfileTag>& tag);
    void ApplyChannelState(CVantorUnit& unit, const CComPtr<IXMLDOMNode>& element, bool notification);
    /** The codec update of one family and its confirmation; the update's transaction, kept until
     *  it is answered (GUID_NULL: nothing sent). */
    GUID SendCodecChange(CEleChannel& channel, bool supported, const WCHAR* name, const CString& body,
                         const WCHAR* failedKey, const WCHAR* unsupportedKey);
    /** A message arrived under `transaction`: when it answers a kept codec change, the windows
     *  are told (`body` null: unreadable, a refusal). True when a window told the operator. */
    bool CodecChangeAnswered(CVantorUnit& unit, GUID transaction, const CComPtr<IXMLDOMNode>& body,
                             CXMLParser& parser);
    /** Keeps a codec change that left under `transaction` until it is answered. */
    void KeepCodecChange(CVantorUnit& unit, const CString& channelId, GUID transaction, const CString& name);
    /** The sends of UpdateVantorLensetup; the video section's transaction into `video` when
     *  given. */
    void SendLensetup(CEleChannel& channel, unsigned long mask, GUID* video);
    /** Whether the edited copy holds, in the masked sections and its points, what the stored
     *  channel holds, and the stored channel what the recorder holds: nothing of it to send. */
    bool HoldsWhatTheRecorderHolds(CVantorUnit& unit, const CEleChannel& edited, const CEleChannel& stored,
                                   unsigned long mask);
    /** The kept codec change under `transaction` (every one of the unit when GUID_NULL) ended
     *  without an answer: the windows are told. */
    void CodecChangeUnanswered(CVantorUnit& unit, GUID transaction);
    void ResponseQueryVantorChannelList(DispatchContext& context);
    void NotificationVantorGlobalCameraInstalled(DispatchContext& context);
    void ResponseUpdateVantorCameraInstall(DispatchContext& context);
    void ResponseUpdateVantorCameraRemove(DispatchContext& context);
    void NotificationVantorGlobalCameraRemoved(DispatchContext& context);
    void ResponseQueryVantorCameraCameraModelProfile(DispatchContext& context);
    void ResponseQueryVantorCameraCameraProfileSupportList(DispatchContext& context);
    void ResponseQueryVantorChannelDetail(DispatchContext& context);
    void ResponseQueryVantorChannelDefaultValues(DispatchContext& context);
    void ResponseQueryVantorChannelState(DispatchContext& context);
    void NotificationVantorGlobalAdvancedChannelStateChanged(DispatchContext& context);
    void NotificationVantorGlobalCameraSettingChanged(DispatchContext& context);
    void NotificationVantorGlobalChannelDIOStateChanged(DispatchContext& context);
    void NotificationVantorGlobalCameraConnectionStatus(DispatchContext& context);

    // Storage.
    /** Sends a storage request; `txn` (when given) receives its id. False when nothing left. */
    bool SendStorageRequest(CVantorUnit& unit, const WCHAR* name, const CString& body, GUID* txn, bool wait);
    bool RequestVolumeSettingDetail(CEleVolume* volume, GUID* txn = nullptr);
    bool RequestVolumeUsageDetail(CEleVolume* volume, GUID* txn = nullptr);
    void ClearRequestAttachablePartition(CVantorUnit& unit);
    void AddVolumesFromReply(CVantorUnit& unit, CXMLParser& reply);
    void RespondToVolumeDetail(DispatchContext& context, const WCHAR* tag);
    void ResponseQueryVantorStorageVolumeList(DispatchContext& context);
    void ResponseQueryVantorStorageAttachablePartition(DispatchContext& context);
    void ResponseQueryVantorStorageVolumeSettingDetail(DispatchContext& context);
    void ResponseQueryVantorStorageVolumeUsageDetail(DispatchContext& context);
    void ResponseUpdateVantorStorageCreateVolume(DispatchContext& context);
    void ResponseQueryVantorStorageRecordedSizeByChannel(DispatchContext& context);
    void ResponseUpdateVantorStorageDestroyVolume(DispatchContext& context);
    void ResponseUpdateVantorStorageEnableVolume(DispatchContext& context);
    void ResponseUpdateVantorStorageDisableVolume(DispatchContext& context);
    void ResponseUpdateVantorStorageAttachDetachChannel(DispatchContext& context);
    void ResponseUpdateVantorStorageAttachRepository(DispatchContext& context);
    void ResponseUpdateVantorStorageDetachRepository(DispatchContext& context);
    void ResponseUpdateVantorStorageVolumeState(DispatchContext& context);
    void ResponseUpdateVantorStorageVolumeBasicInfo(DispatchContext& context);
    void ResponseUpdateVantorStorageFlush(DispatchContext& context);
    void ResponseUpdateVantorStorageRescan(DispatchContext& context);
    /** Enable, disable and destroy: the volume the request named, or a failure to the windows. */
    CEleVolume* VolumeOfRequest(DispatchContext& context, const WCHAR* tag, bool& named);

    // Snapshots and auto-find.
    enum class ImageKind { Wqdv = 1, Wqdg, Generic };
    GUID SendGetImage(GUID recorder, ImageKind kind, const WCHAR* name, const CString& body,
                      const GenericGetImageTag& record);
    void DropPendingImages(const CVantorUnit& unit);
    void ResponseGetImageFailed(DispatchContext& context);
    void ResponseControlVantorCameraAutoFind(DispatchContext& context);
    static const std::vector<DispatchRow>& AutoFindRows();
    // Accounts and groups.
    void QueryVantorAccountQueryFunctionProfile(CVantorUnit& unit);
    void RemoveAccount(CVantorUnit& unit, CEleAccount* account);
    void RemoveGroup(CVantorUnit& unit, CEleAccountGroup* group);
    /** The heading node of the unit's system node with that GUID; null when missing. */
    static CEleWrapper* HeadingNode(const CVantorUnit& unit, GUID guid);
    void ResponseQueryVantorAccountQueryAccount(DispatchContext& context);
    void ResponseUpdateVantorAccountModifyAccountPassword(DispatchContext& context);
    void ResponseUpdateVantorAccountCreateAccount(DispatchContext& context);
    void ResponseUpdateVantorAccountModifyAccountProfile(DispatchContext& context);
    void ResponseUpdateVantorAccountCreateAccountGroup(DispatchContext& context);
    void ResponseUpdateVantorAccountModifyAccountGroupProfile(DispatchContext& context);
    void ResponseUpdateVantorAccountRemoveAccountGroup(DispatchContext& context);
    void ResponseQueryVantorAccountQueryFunctionProfile(DispatchContext& context);
    void ResponseQueryVantorAccountQueryGroupDetailRow(DispatchContext& context);
    void ResponseUpdateVantorAccountRemoveAccountRow(DispatchContext& context);
    void NotificationVantorAccountSettingChanged(DispatchContext& context);
    void NotificationVantorGlobalStorageSettingChanged(DispatchContext& context);

    // Recorder settings, recorder-wide notifications, mail.
    void ResponseQueryVantorGlobalSystemBasic(CVantorUnit& unit, CXMLParser& reply);
    void ResponseQueryVantorGlobalRemoteControl(CVantorUnit& unit, CXMLParser& reply);
    void ResponseQueryVantorGlobalSystemBasicRow(DispatchContext& context);
    void ResponseUpdateVantorGlobalSystemBasic(DispatchContext& context);
    void ResponseQueryVantorGlobalRemoteControlRow(DispatchContext& context);
    void ResponseUpdateVantorGlobalRemoteControl(DispatchContext& context);
    void ResponseControlVantorGlobalSyncTime(DispatchContext& context);
    void ResponseQueryVantorRecordRecycleDetails(DispatchContext& context);
    void ResponseQueryVantorGlobalPtzPreset(DispatchContext& context);
    void NotificationVantorGlobalAdvancedSystemStateChanged(DispatchContext& context);
    void NotificationVantorGlobalRecordServerSettingChanged(DispatchContext& context);
    void NotificationVantorGlobalAlarmServerSettingChanged(DispatchContext& context);
    void NotificationVantorGlobalMessageDialogPopup(DispatchContext& context);
    void NotificationVantorGlobalVideoPatternPopup(DispatchContext& context);
    void NotificationVantorGlobalStorageRescanResult(DispatchContext& context);
    void ResponseUpdateVantorMailSMTPSender(DispatchContext& context);
    void ResponseControlVantorMailTestMail(DispatchContext& context);
    void ResponseUpdateVantorAlarmSystemMailRule(DispatchContext& context);
    void ResponseQueryVantorAlarmAutoAck(DispatchContext& context);
    void ResponseUpdateVantorAlarmAutoAck(DispatchContext& context);

    // Live alarms.
    void NotificationVantorGlobalNewAlarmCreated(DispatchContext& context);
    void NotificationVantorGlobalAlarmStateChanged(DispatchContext& context);
    void ResponseQueryVantorActiveAlarmSummary(DispatchContext& context);
    void ChannelAlarmed(CVantorUnit& unit, const WCHAR* channelId);
    void ChannelDIAlarmed(CVantorUnit& unit, const WCHAR* channelId, const WCHAR* point);
    void ResetChannelAlarmCnt(CVantorUnit& unit);
    static CString TransAlarmStateToDisplayState(const CString& state);
    /** Unit count of active alarms down by one, never below 0. */
    static void DecrementActiveAlarmCount(CVantorUnit& unit);

    // Alarm and event search.
    void ResponseQueryVantorAlarmSearchAlarmsRow(DispatchContext& context);
    void ResponseQueryVantorAlarmSearchAlarms(CVantorUnit& unit, CXMLParser& reply, bool activeList, GUID transaction);
    void ResponseQueryVantorAlarmSearchEvents(DispatchContext& context);
    void ResponseQueryAlarmsViewAlarmInfo(DispatchContext& context);

    // Alarm rules.
    void ResponseQueryVantorAlarmSearchRuleList(DispatchContext& context);
    void ResponseQueryVantorAlarmSearchRule(DispatchContext& context);
    void ResponseUpdateVantorAlarmCreateRule(DispatchContext& context);
    void ResponseUpdateVantorAlarmRemoveRule(DispatchContext& context);
    void NotificationVantorGlobalAlarmRuleSettingChanged(DispatchContext& context);
    /** The rule list or single rule reply; `replaceAll` removes the rules held first. */
    void ReadAlarmRules(CVantorUnit& unit, CXMLParser& reply, bool replaceAll);
    void AlarmRuleXmlNodeUpdate(CVantorUnit& unit, const CComPtr<IXMLDOMNode>& node, CEleWrapper* ruleNode);
    void RequeryRules(CVantorUnit& unit, CXMLParser& parser);
    void RemoveRules(CVantorUnit& unit, CXMLParser& parser);

    // Schedule templates.
    void ResponseQueryVantorScheduleTemplateList(DispatchContext& context);
    void ResponseUpdateVantorScheduleTemplateItem(DispatchContext& context);
    void NotificationVantorGlobalScheduleSettingChanged(DispatchContext& context);

    // Members, in the order the controller's description gives them.
    log4cpp::Category& m_log;
    log4cpp::Category& m_lensetupLog;
    std::shared_ptr<CCameraProfileTag> m_rootProfile;
    std::shared_ptr<CEleTarsel> m_station;
    std::shared_ptr<CEleWrapper> m_stationNode;
    std::shared_ptr<CEleMapHierarchy> m_maps;
    CString m_wqnpGroup = u"239.1.1.1";
    bool m_alarmPopup = false;
    bool m_alarmMute = false;
    bool m_alarmNotification = true;
    std::vector<std::unique_ptr<WndCtrlAction>> m_wndCtrlActions;
    CVantorUnitList m_units;
    std::vector<Storage_HD_Param> m_storageParams;
    std::shared_ptr<ConfigPelion> m_config;
    BkLogSettings m_logSettings;
    CWinMsgDispatcher* m_dispatcher = nullptr;
    std::unique_ptr<FeederPipeServer> m_pipeServer;
    std::vector<RegWndCtrlActionItem> m_wndCtrlRegistrations;
    std::map<uint32_t, CString> m_messageCache;
    std::map<uint32_t, ErrorReportTag> m_errorCache;
    uint32_t m_nextMessageId = 0;
    uint32_t m_nextErrorId = 0;
    CRITICAL_SECTION m_lock;
    bool m_deviceSupportsD3D = true;
    bool m_storageConfig = false;
    bool m_showSpeedDialog = true;
    bool m_showKeyboardCameraId = false;
    bool m_showAllErrors = false;
    bool m_toolMode = false;
    bool m_kicked = false;
    std::vector<GUID> m_startupAlarmSearches;
    std::map<int, std::map<CString, int>> m_channelOrder;
    int32_t m_clipPreSeconds = 10;
    int32_t m_clipPostSeconds = 10;
    CString m_pendingNewPassword;
    int32_t m_debugMessages = 0;
    int64_t m_lastSaveSeconds = 0;
    std::shared_ptr<TarselBackgroundListener> m_listener;
    bool m_needLogon = true;
    std::map<CString, CString> m_brokerErrors;

    // Beyond the description: the environment, deferred saves and per-unit state.
    HWND m_mainWindow = nullptr;
    std::unique_ptr<win::MessageWindow> m_window;
    Clock m_clock;
    TickClock m_tickClock;
    uint32_t m_logoutGraceMs = 1000;
    std::function<int()> m_monitorCount;
    std::function<void(const char*)> m_dispatchObserver;
    uint32_t m_nextWndCtrlId = 0;
    bool m_settingsSavePending = false;
    bool m_mapsSavePending = false;
    /** The station's old maps file was taken into the database this run; the settings writer
     *  removes it after the write, so a later sign-in (another recorder's) finds it still there. */
    bool m_mapsFileTaken = false;
    /** The read of the map tree under way; null when none. */
    std::shared_ptr<MapTreeRead> m_mapsRead;
    /** Edits of the map tree so far: a read handed over before the last edit is older than the
     *  tree in memory. */
    uint64_t m_mapsChanges = 0;
    /** The tree in memory holds the user's stored one (read, or taken from the old file). */
    bool m_mapsLoaded = false;
    bool m_spoolerSavePending = false;
    std::unique_ptr<std::vector<CMsgVmsSpoolerSnapShot>> m_pendingSnapshots;
    std::unique_ptr<std::vector<CMsgVmsSpoolerClip>> m_pendingClips;
    SpoolerNotSaved m_pendingNotSaved;
    bool m_pendingNotice = false;
    int m_pendingSpoolerUserId = -1; //< whose list the throttle keeps: the user signed in when it came
    struct SpoolerUser {
        std::string name;
        std::weak_ptr<VmsConfigHandler> store;
        int id = -1;
    } m_spoolerUser;
    /** The results of the last settings and map saves handed to the writer. */
    std::shared_ptr<StoreOutcomes> m_storeOutcomes;
    bool m_storeFailureTold = false; //< the operator was told of a refused write; cleared by a written one
    /** The log-ons waiting for their account's local row, by unit. */
    std::vector<std::pair<GUID, LogonAnswer>> m_pendingLogons;
    std::unordered_map<const CVantorUnit*, std::unique_ptr<ControllerUnitState>> m_unitStates;
    bool m_ownsInitGuard = false;
    /** A message that arrived while another was being dispatched: it waits for that to end. */
    struct DeferredXml {
        GUID unit;
        GUID transaction;
        CString xml, requestBody, name, type, state;
    };
    std::deque<DeferredXml> m_deferred;
    /** The camera sends and detail queries of each channel (TarselBackground_ChannelDetail.cpp). */
    ChannelSendLedger m_channelSends;
    /** The storage moves of channels that wait for the recorder's answer. */
    ChannelStorageLedger m_storageMoves;
    /** Codec changes sent and not yet answered, oldest first (TarselBackground_Codec.cpp). */
    struct PendingCodecChange {
        GUID unit;
        GUID transaction;
        CString channelId;
        CString name;
    };
    std::deque<PendingCodecChange> m_codecChanges;
    /** Kept at most; beyond them the oldest ends unanswered. */
    static constexpr size_t kCodecChangesKept = 64;
    /** The transaction of the reply being dispatched whose refusal a window told the operator. */
    GUID m_codecRefusalTold{};
    bool m_dispatching = false;
    /** Get-image requests waiting for their image, oldest first. */
    struct PendingImage {
        ImageKind kind;
        GUID unit;
        GenericGetImageTag record;
    };
    std::deque<PendingImage> m_pendingImages;
};

} // namespace wq

#pragma once

// The kernel's connection to one recorder: its transport clients (the message-broker client and,
// for a simulated recorder, the named-pipe client), the waiting list of requests whose replies
// the user waits for, the hand-over of what the clients receive to the controller on the
// user-interface thread, the unit's traffic log, and the recorder's supported-device list.
//
// The unit owns a hidden message window on the thread that creates it (the user-interface
// thread). The client threads never call the unit: they queue what they receive and post a
// registered message to that window, and the unit takes the record out there.

#include <chrono>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <deque>
#include <vector>

#include "TarselKernel/TarselKernelApi.h"
#include "TarselKernel/units/BkLogger.h"
#include "TarselKernel/units/ConfigCameraDevice.h"
#include "TarselKernel/units/UnitElementModel.h"
#include "platform/afx/CString.h"
#include "platform/win/Guid.h"
#include "platform/win/WinMessages.h"
#include "xutil/domain.h"

namespace log4cpp {
class Category;
}

namespace wq {

class CVantorUnit;
class CMsgBrokerClient;
class CNamedPipeClient;

namespace win {
class MessageWindow;
}

/** What a unit calls in the kernel controller, always on the user-interface thread. */
class TARSELKERNEL_API IVantorUnitController {
public:
    virtual ~IVantorUnitController() = default;
    virtual void ProcessInputXml(CVantorUnit& unit, GUID transaction, const WCHAR* body, const WCHAR* requestBody,
                                 const WCHAR* messageName, const WCHAR* messageType, const WCHAR* messageState) = 0;
    /** `data` is valid only during the call. */
    virtual void ProcessInputData(CVantorUnit& unit, GUID transaction, char* data, int length) = 0;
    virtual void OnVantorConnected(CVantorUnit& unit) = 0;
    virtual void OnVantorDisconnected(CVantorUnit& unit) = 0;
    /** A request was refused by the transport, answered by an error part, or its wait expired;
     *  its waiting entry is gone already. */
    virtual void OnRequestFailed(CVantorUnit& unit, GUID transaction, const WCHAR* messageName);
    /** The reply to a request reported failed for want of a reply (its wait expired, or the
     *  transport gave it up) came after all, and was handed to ProcessInputXml just before. */
    virtual void OnLateReply(CVantorUnit& unit, GUID transaction, const WCHAR* messageName, const WCHAR* body,
                             const WCHAR* requestBody);
};

/** One request whose reply the user waits for. */
struct WaitingEntry {
    GUID transaction{};
    int64_t sentAt = 0; //< seconds since 1970
    CString text;
};

class TARSELKERNEL_API CVantorUnit {
public:
    /** The buffer that one image is handed over in. */
    static constexpr int kImageBufferBytes = 5242880;
    /** Default time after which a waiting entry without reply expires. */
    static constexpr int kDefaultWaitingLimitSeconds = 180;
    /** Window timer that looks for expired waiting entries. */
    static constexpr UINT_PTR kWaitingTimerId = 55556;

    /** Seconds since 1970 (the wall clock by default). */
    using Clock = std::function<int64_t()>;
    /** Milliseconds of the system tick count (GetTickCount by default). */
    using TickClock = std::function<uint32_t()>;
    /** The shortest time between two rounds of volume-usage queries. */
    static constexpr uint32_t kVolumeUsageIntervalMs = 1000;
    /** Positions of the recorder's nodes among its five tree nodes. */
    static constexpr int kWrapperCount = 5;
    static constexpr int kSystemWrapper = 3;

    CVantorUnit();
    ~CVantorUnit();
    CVantorUnit(const CVantorUnit&) = delete;
    CVantorUnit& operator=(const CVantorUnit&) = delete;

    /** Creates the unit's hidden window on the calling thread. */
    bool CreateUnitWindow();
    HWND GetSafeHwnd() const;
    void SetController(IVantorUnitController* controller) { m_controller = controller; }
    /** Where "wm_DLG_WAITING" goes (the application's main window). */
    void SetMainWindow(HWND mainWindow) { m_mainWindow = mainWindow; }
    void SetClock(Clock clock) { m_clock = std::move(clock); }
    void SetTickClock(TickClock clock) { m_tickClock = std::move(clock); }

    // Connection.
    void StartService();
    void StopService();
    /** Starts ending the broker connection without waiting: the recorder gets until `closeBy`
     *  to answer what it has read and close its side. StopService waits. */
    void BeginStopService(std::chrono::steady_clock::time_point closeBy);
    bool SendToVantor(const WCHAR* messageName, const WCHAR* body, GUID& transaction);
    bool SendOnlyToVantor(const WCHAR* messageName, const WCHAR* body, GUID& transaction);
    bool IsVantorConnected() const;
    /** Requests queued for the broker connection and not yet written to it. */
    size_t GetOutgoingCount() const;
    /** The broker client's thread still works (connecting or connected). */
    bool IsBrokerClientRunning() const;
    bool HasPipeClient() const { return m_pipeClient != nullptr; }
    bool HasBrokerClient() const { return m_brokerClient != nullptr; }
    /** The broker client while the service runs; null otherwise. */
    std::shared_ptr<CMsgBrokerClient> BrokerClient() const { return m_brokerClient; }

    // Waiting list.
    void PushToWaiting(const WCHAR* text, GUID transaction, bool flag);
    void RemoveFormWaiting(GUID transaction);
    bool IsSendGuidWaiting(GUID transaction) const;
    bool IsNoMoreWating() const { return m_waiting.empty(); }
    bool GetMsgString(CString& out) const;
    void ClearWaiting();
    const std::vector<WaitingEntry>& Waiting() const { return m_waiting; }
    /** Entries older than this many seconds are dropped and reported failed (0: never). */
    /** Also lengthens the clients' transaction lifetime to it (see ClientTransactionLifetime). */
    void SetWaitingLimit(int seconds);
    int GetWaitingLimit() const { return m_waitingLimit; }
    /** Drops the expired entries now (the window timer calls it every second). */
    void ExpireWaiting();

    // Handlers of the clients' messages (user-interface thread).
    LRESULT OnReceiveXmlData(WPARAM wParam, LPARAM lParam);
    LRESULT OnReceiveJpgData(WPARAM wParam, LPARAM lParam);
    LRESULT OnConnectionStatus(WPARAM kind, LPARAM status);

    /** Opens the unit's traffic log (instant writing, rotation). */
    void SetLogger(const WCHAR* fileName);
    const CBkLogger& Logger() const { return m_logger; }
    CString GetIp() const { return m_address; }
    void SetIp(const WCHAR* address) { m_address = address != nullptr ? address : u""; }

    // Element side (user-interface thread).
    /** Gives the unit its recorder's element model; call before InitVantorUnit. */
    void SetElementModel(std::unique_ptr<IUnitElementModel> model);
    IUnitElementModel* GetElementModel() const { return m_elements.get(); }
    /** The recorder's element container; null without an element model. */
    IElementContainer* GetElementContainer() const;
    /** Creates the recorder element and its four tree nodes, then fills the alarm-rule offer
     *  lists. Without an element model the unit only gets its recorder GUID. */
    void InitVantorUnit();
    /** Rebuilds the system node's four heading nodes (accounts, groups, alarm rules, schedules). */
    void CreateSystemSubWrapper();
    /** Removes the system node's children and the elements they stand for. */
    void RemoveSystemSubWrapper();
    /** The node with this GUID in the recorder's trees (second, first, third, then the system
     *  node's tree); null when none. */
    IEleWrapper* GetEleWrapper(GUID guid) const;
    /** Removes `node` with its whole subtree from `parent`, and from the container every element
     *  a removed node stands for. Nothing for a null node. */
    void RemoveWrapper(IEleWrapper* parent, IEleWrapper* node);
    /** Removes every child of `node` as RemoveWrapper does. */
    void RemoveChildWrappers(IEleWrapper* node);
    /** The first channel whose identifier equals the text exactly; null when none. */
    IUnitElementView* GetChannel(const WCHAR* channelId) const;
    IUnitElementView* GetChannel(const Channel::retval& channel) const;
    /** The first volume that records the channel (identifier compared without regard to case). */
    IUnitElementView* GetChannelRecordVolume(const WCHAR* channelId) const;
    /** The first alarm rule that refers to the channel, the user or the group; null when none. */
    IUnitElementView* GetChannelRelativeAlarmRule(const WCHAR* channelId) const;
    IUnitElementView* GetUserRelativeAlarmRule(const WCHAR* user) const;
    IUnitElementView* GetGroupRelativeAlarmRule(const WCHAR* group) const;
    /** False while some channel waits for its detail reply; true otherwise (also without channels). */
    bool IsAllChannelHasDetail() const;
    /** Queries the usage of every volume, at most one round per second; nothing waits for the
     *  replies. */
    void RequestAllVolumeUsageDetail();

    // Supported devices (matched without regard to case; the first matching entry counts).
    bool IsSupportedDevice(const WCHAR* model) const;
    CString GetOEM(const CString& model) const;
    int GetVideoServer(const CString& model) const;
    CString GetControlType(const CString& model) const;
    bool GetSupportProfile(const CString& model) const;
    std::vector<ConfigCameraDevice> GetVendorDevice(const WCHAR* vendor) const;
    std::vector<ConfigCameraDevice> GetActiIpCameraDevice() const;
    std::vector<ConfigCameraDevice> GetActiVideoServerDevice() const;

    // Settings and state kept for the controller.
    AlarmRuleItemList m_systemConditions;
    AlarmRuleItemList m_userConditions;
    AlarmRuleItemList m_alarmActions;
    GUID m_vantorGuid = GUID_NULL;
    int32_t m_heartbeatTimeout = 180;
    int32_t m_lastHeartbeatTick = 0;
    std::vector<ConfigCameraDevice> m_supportedDevices;
    CString m_name;
    CString m_address;
    uint16_t m_port = 0;
    CString m_simulatorName;
    bool m_connect = true;
    bool m_loggedOn = false;
    int32_t m_treeIndex = 0;
    int32_t m_connectionStatus = 2;
    bool m_logonPending = false;
    bool m_detailsPending = true;
    int32_t m_activeAlarmCount = 0;
    /** The recorder's nodes in the element trees: four made by InitVantorUnit (the fourth is the
     *  system node), the fifth set by the controller. */
    std::shared_ptr<IEleWrapper> m_wrappers[kWrapperCount];
    /** The system node's heading nodes. */
    GUID m_accountWrapperGuid = GUID_NULL;
    GUID m_groupWrapperGuid = GUID_NULL;
    GUID m_alarmRuleWrapperGuid = GUID_NULL;
    GUID m_scheduleWrapperGuid = GUID_NULL;
    /** The controller runs for the storage tool: volume usage is asked for precisely. */
    bool m_forStorageTool = false;

private:
    LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void WriteLog(const CString& line, bool alsoCategory);
    void ReportFailure(const GUID& transaction, const CString& messageName, const char* reason);
    /** A request reported failed for want of a reply: its late reply is known by it. */
    void RememberUnanswered(const GUID& transaction);
    /** Whether the transaction was reported failed for want of a reply (and forgets it). */
    bool TakeUnanswered(const GUID& transaction);
    /** The clients' transaction lifetime: their default, or the waiting limit when longer. */
    std::chrono::seconds ClientTransactionLifetime() const;
    const ConfigCameraDevice* FindModel(const WCHAR* model) const;
    void InitialWrapper();
    void CreateSubWrapper(IEleWrapper* parent, GUID recorder, GUID& created, const WCHAR* name, const WCHAR* groupTag);
    IUnitElementView* FindElement(const std::function<bool(const IUnitElementView&)>& match) const;
    int64_t Now() const;

    CBkLogger m_logger;
    /** Handles one received record; false when none waits. */
    bool TakeXmlRecord();
    /** Cleared when the unit goes: a handler that ended it ends the loop over its records. */
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    std::shared_ptr<CNamedPipeClient> m_pipeClient;
    std::shared_ptr<CMsgBrokerClient> m_brokerClient;
    std::vector<WaitingEntry> m_waiting;
    /** Requests reported failed for want of a reply, newest last (a bounded number). */
    std::deque<GUID> m_unanswered;
    static constexpr size_t kUnansweredKept = 1024;
    int m_waitingLimit = kDefaultWaitingLimitSeconds;
    log4cpp::Category& m_log;
    std::unique_ptr<win::MessageWindow> m_window;
    IVantorUnitController* m_controller = nullptr;
    HWND m_mainWindow = nullptr;
    Clock m_clock;
    TickClock m_tickClock;
    std::unique_ptr<IUnitElementModel> m_elements;
    uint32_t m_lastVolumeUsageTick = 0;
    bool m_volumeUsageAsked = false;
};

} // namespace wq

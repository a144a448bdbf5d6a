#pragma once

// The kernel's connection to one recorder: its transport clients (the message-broker client and,
// for a simulated recorder, the named-pipe client), the waiting list of requests whose replies
// the user waits for, the hand-over of what the clients receive to the controller on the
// user-interface thread, the unit's traffic log, and the recorder's supported-device list.
//
// The unit owns a hidden message window on the thread that creates it (the user-interface
// thread). The client threads never call the unit: they queue what they receive and post a
// registered message to that window, and the unit takes the record out there.

#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

#include "TarselKernel/TarselKernelApi.h"
#include "TarselKernel/units/BkLogger.h"
#include "TarselKernel/units/ConfigCameraDevice.h"
#include "platform/mfc/CString.h"
#include "platform/win/Guid.h"
#include "platform/win/WinMessages.h"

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

    // Connection.
    void StartService();
    void StopService();
    bool SendToVantor(const WCHAR* messageName, const WCHAR* body, GUID& transaction);
    bool SendOnlyToVantor(const WCHAR* messageName, const WCHAR* body, GUID& transaction);
    bool IsVantorConnected() const;
    /** The broker client's thread still works (connecting or connected). */
    bool IsBrokerClientRunning() const;
    bool HasPipeClient() const { return m_pipeClient != nullptr; }
    bool HasBrokerClient() const { return m_brokerClient != nullptr; }

    // Waiting list.
    void PushToWaiting(const WCHAR* text, GUID transaction, bool flag);
    void RemoveFormWaiting(GUID transaction);
    bool IsSendGuidWaiting(GUID transaction) const;
    bool IsNoMoreWating() const { return m_waiting.empty(); }
    bool GetMsgString(CString& out) const;
    void ClearWaiting();
    const std::vector<WaitingEntry>& Waiting() const { return m_waiting; }
    /** Entries older than this many seconds are dropped and reported failed (0: never). */
    void SetWaitingLimit(int seconds) { m_waitingLimit = seconds; }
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

    /** Sets up the unit's recorder identity. */
    void InitVantorUnit();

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

private:
    LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void WriteLog(const CString& line, bool alsoCategory);
    void ReportFailure(const GUID& transaction, const CString& messageName, const char* reason);
    const ConfigCameraDevice* FindModel(const WCHAR* model) const;
    int64_t Now() const;

    CBkLogger m_logger;
    std::shared_ptr<CNamedPipeClient> m_pipeClient;
    std::shared_ptr<CMsgBrokerClient> m_brokerClient;
    std::vector<WaitingEntry> m_waiting;
    int m_waitingLimit = kDefaultWaitingLimitSeconds;
    log4cpp::Category& m_log;
    std::unique_ptr<win::MessageWindow> m_window;
    IVantorUnitController* m_controller = nullptr;
    HWND m_mainWindow = nullptr;
    Clock m_clock;
};

} // namespace wq

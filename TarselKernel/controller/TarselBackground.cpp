// The controller object: construction, the process's instance, teardown, its hidden window with
// the service timers, the log helpers and the alarm switches.

#include "TarselKernel/controller/TarselBackground.h"

#include <ctime>

#include <log4cpp/Category.hh>

#include "TarselCommon/dispatcher/CWinMsgDispatcher.h"
#include "TarselCommon/keyboard/CKeyboardAssistant.h"
#include "TarselCommon/utility/TarselCommonUtility.h"
#include "TarselCommon/config/tables/SpoolerTables.h"
#include "TarselKernel/channels/CCameraProfileTag.h"
#include "TarselKernel/controller/ControllerUnitState.h"
#include "TarselKernel/controller/StoreWrites.h"
#include "TarselKernel/controller/TarselBackgroundListener.h"
#include "TarselKernel/elements/CEleMapHierarchy.h"
#include "TarselKernel/elements/CEleTarsel.h"
#include "TarselKernel/elements/CEleWrapper.h"
#include "TarselKernel/elements/CUnitElementModel.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "TarselKernel/units/BkLogger.h"
#include "TarselKernel/units/CNamedPipeClient.h"
#include "platform/win/WinMessages.h"
#include "xutil/exception.h"
#include "xutil/logging.h"
#include "xutil/wq_init_guard.h"

namespace wq {

namespace {

// Runs the lifetime of the process's controller and the small services that the rest of the class
// leans on. Construction reads the product descriptor, then makes the hidden window, and only then
// registers with the keyboard assistant and the element directory, which receive that window's
// handle and the controller itself. Afterwards the window procedure is the entry point: timers
// drive the heartbeat check, the put-off saves and the listener's tick, and other messages go to
// their handlers. The destructor flushes pending saves first, while units and settings still
// exist, then undoes the registrations.
constexpr uint32_t kCodeError = 0x20600FF;
constexpr uint32_t kCodeWarning = 0x20600A0;
constexpr uint32_t kCodeInfo = 0x20600B0;
/** A log line longer than this would be dropped whole by the log site: cut it. */
constexpr int kMaxLogChars = 3500;

TarselBackground* g_instance = nullptr;

} // namespace

TarselBackgroundListener::~TarselBackgroundListener() = default;

// When the constructor throws, g_instance stays null, so the next call tries again.
TarselBackground* TarselBackground::GetInstance()
{
    // Never destroyed while the process runs: windows keep pointers into it to the end.
    if (g_instance == nullptr)
        g_instance = new TarselBackground();
    return g_instance;
}

TarselBackground::TarselBackground()
    : m_log(log4cpp::Category::getInstance("wq.vms.pelion.bg")),
      m_lensetupLog(log4cpp::Category::getInstance("wq.vms.vms.lensetup")),
      m_rootProfile(std::make_shared<CCameraProfileTag>(u"Root")),
      m_units(this, nullptr),
      m_config(std::make_shared<ConfigPelion>())
{
    // Construction counts as a save, so the throttle for unforced saves runs from here. No clock
    // can be installed yet, so this is wall time.
    m_lastSaveSeconds = NowSeconds();
    m_storeOutcomes = std::make_shared<StoreOutcomes>();
    m_units.SetElementModelFactory(CUnitElementModel::Make);

    // The product information must be readable; the program may have started the guard
    // already, in which case the descriptor is only read again.
    const std::string product =
        CString(TarselCommonUtility::GetExeFolder() + u"../config/product_version.xml").ToUtf8();
    // The && skips init when a product name is already known. True therefore means that this
    // object started the guard and must end it in its destructor.
    const bool started = GetProductNameText().empty() && WQInitGuard::init(product);
    m_ownsInitGuard = started;
    // Reached both when the guard was already running and when init failed. A throw here comes
    // before the window and the registrations exist, which matters because the destructor does not
    // run for a half-built object.
    if (!started && !WQInitGuard::LoadProductInfo(product)) {
        if (m_ownsInitGuard)
            WQInitGuard::fini();
        WQ_THROW(InitialException);
    }

    // The callback holds a bare this, so the window must not outlive the controller.
    m_window = std::make_unique<win::MessageWindow>(
        [this](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) { return WindowProc(hwnd, message, wParam, lParam); });
    m_window->Create();
    InitializeCriticalSection(&m_lock);
    m_dispatcher = CWinMsgDispatcher::GetInstance(STR_MSG_DISPATCHER_PELION);
    CKeyboardAssistant::GetInstance().Reg(m_window->GetSafeHwnd());
    ElementDirectory::Install(this);
}

TarselBackground::~TarselBackground()
{
    // An exception leaving a destructor would end the process.
    try {
        FlushPendingSaves(true);
    } catch (...) {
        // the settings store may be closed already; what was pending is lost then
    }
    ClearWndCtrlActionList();
    // Another controller may have installed itself since; its entry must stay.
    if (ElementDirectory::Installed() == this)
        ElementDirectory::Install(nullptr);
    if (m_window != nullptr) {
        // The handle is needed for the unregistration, so this precedes Destroy.
        CKeyboardAssistant::GetInstance().UnReg(m_window->GetSafeHwnd());
        m_window->Destroy();
    }
    StopBKNamedPipeService();
    m_units.RemoveAll();
    DeleteCriticalSection(&m_lock);
    if (m_ownsInitGuard) {
        try {
            WQInitGuard::fini();
        } catch (...) {
        }
    }
    // A controller made outside GetInstance leaves the shared pointer alone.
    if (g_instance == this)
        g_instance = nullptr;
}

std::string TarselBackground::GetProductNameText()
{
    // The guard answers "None" before a descriptor was read.
    const std::string name = wq::GetProductName();
    return name == "None" ? std::string() : name;
}

void TarselBackground::SetMainWindow(HWND mainWindow)
{
    m_mainWindow = mainWindow;
    for (int i = 0; i < m_units.GetCount(); ++i)
        m_units.GetAt(i)->SetMainWindow(mainWindow);
}

HWND TarselBackground::GetSafeHwnd() const
{
    return m_window != nullptr ? m_window->GetSafeHwnd() : nullptr;
}

int64_t TarselBackground::NowSeconds() const
{
    return m_clock ? m_clock() : static_cast<int64_t>(std::time(nullptr));
}

// A 32-bit millisecond count wraps after about 49.7 days; compare ticks by unsigned subtraction,
// not by size.
uint32_t TarselBackground::NowTicks() const
{
    return m_tickClock ? m_tickClock() : GetTickCount();
}

LRESULT TarselBackground::WindowProc(HWND, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TIMER) {
        OnTimer(wParam);
        return 0;
    }
    if (message == wm_CLOSE_LAST_LOGON_FAILER)
        return OnCloseLastLogonFailerVantorUnit(wParam, lParam);
    if (message == wm_BK_STORE_WRITTEN)
        return OnStoreWritten(wParam, lParam);
    if (message == CKeyboardAssistant::CameraIdChangeMessage())
        return OnKeyboardDeivceIDChanged(wParam, lParam);
    return 0;
}

void TarselBackground::OnTimer(UINT_PTR id)
{
    if (id == kHeartbeatTimer) {
        CheckHeartbeat();
        // Unforced: a save kept back by the throttle leaves on the first heartbeat after the
        // throttle allows it, so up to about five seconds later.
        FlushPendingSaves(false);
    } else if (id == kTickTimer && m_listener != nullptr) {
        m_listener->OnTick();
    }
}

// Uses no member, which is what lets other threads call it. Lower numbers are more severe: 300
// logs as an error, 301 to 400 as a warning, 401 and above as information.
void TarselBackground::LogLineTo(log4cpp::Category& log, int priority, const CString& text)
{
    const uint32_t code = priority <= 300 ? kCodeError : priority <= 400 ? kCodeWarning : kCodeInfo;
    // The limit counts CString characters before the UTF-8 conversion. A text of 3501 characters
    // becomes 3500 plus three dots, 3503 in all.
    const CString shown = text.GetLength() > kMaxLogChars ? text.Left(kMaxLogChars) + u"..." : text;
    // The text goes in as an argument, so percent signs in it are not read as format specifiers.
    WQ_LOG(log, priority, code, "%s", shown.ToUtf8().c_str());
}

void TarselBackground::LogLine(int priority, const CString& text, bool alsoAppLog) const
{
    LogLineTo(m_log, priority, text);
    // LogLineTo cuts only its own copy, so the application log needs the same cut here.
    const CString shown = text.GetLength() > kMaxLogChars ? text.Left(kMaxLogChars) + u"..." : text;
    if (alsoAppLog) {
        const unsigned short level = priority <= 300 ? CAppLoggerHelper::MSG_TYPE_ERROR
                                     : priority <= 400 ? CAppLoggerHelper::MSG_TYPE_WARNING
                                                       : CAppLoggerHelper::MSG_TYPE_PACKET;
        LogAppOnly(level, shown);
    }
}

void TarselBackground::LogAppOnly(unsigned short level, const CString& text) const
{
    CAppLoggerHelper::GetInstance()->WriteMessage(level, text.GetString());
}

void TarselBackground::EnableAlarmMute(bool mute)
{
    m_alarmMute = mute;
    // The flag answers queries at once, while this text entry is the settings' copy; both must
    // change together. The save is unforced, so quick toggling does not write each time.
    m_config->alarm.SetAt(u"mute", mute ? u"true" : u"false");
    SavePELIONConfigToDB(false);
}

void TarselBackground::EnableAlarmPopup(bool popup)
{
    m_alarmPopup = popup;
    m_config->alarm.SetAt(u"popup", popup ? u"true" : u"false");
    SavePELIONConfigToDB(false);
}

void TarselBackground::EnableAlarmNotification(bool on)
{
    m_alarmNotification = on;
    m_config->alarm.SetAt(u"notification", on ? u"true" : u"false");
}

} // namespace wq

/*
 * Carries remote-control messages from the network client to the pattern window, and sends viewer
 * commands the other way. The client's signals only queue a message under the mutex and post a
 * registered window message; the hidden window's handler then empties the queue and runs the
 * commands on its own thread. Focus takes a round trip: a block is offered to the network and gets
 * the focus when the command comes back, or when a timer runs out first. The same hidden window
 * times the reconnection attempts.
 */
#include "Pelion/pattern/network/CWQNPBridge.h"

#include <cstdlib>
#include <deque>
#include <mutex>

#include <log4cpp/Category.hh>

#include "Pelion/pattern/model/PatternText.h"
#include "Pelion/pattern/network/IRemotePatternTarget.h"
#include "TarselCommon/keyboard/CKeyboardAssistant.h"
#include "platform/win/WinMessages.h"
#include "wqnp/wqnp_client.h"
#include "xutil/logging.h"

using namespace wq;

namespace {

constexpr uint32_t kInfoCode = 0x020100B0;
constexpr uint32_t kErrorCode = 0x020100FF;

log4cpp::Category& Log()
{
    return log4cpp::Category::getInstance("wq.vms.lumoplayer.wqnp");
}

// Windows returns one number per name for the whole session, so these messages cannot collide with
// another component's fixed WM_USER numbers.
UINT Registered(const char16_t* name)
{
    return RegisterWindowMessageW(name);
}

// Parallel to the texts below: entry i of one belongs to entry i of the other. The order is also
// the cycle in which SpeedAfter steps.
constexpr double kSpeeds[] = {0.25, 0.5, 1, 2, 4, 8, 16, 32};
constexpr const char* kSpeedTexts[] = {"X025", "X05", "X1", "X2", "X4", "X8", "X16", "X32"};

// An empty or non-numeric value reads as 0, which the preset range check, for one, turns away.
int32_t Number(const WQNPControl& command, const char* name)
{
    return int32_t(std::strtol(command.attribute(name).c_str(), nullptr, 10));
}

} // namespace

// Holds what the two threads share, guarded by the mutex, beside the state that the window's
// handler works with.
struct CWQNPBridge::Impl {
    Impl(CWQNPBridge& owner, IRemotePatternTarget* window, std::shared_ptr<WQNPClient> client, Addresses addresses)
        : m_window(window), m_client(std::move(client)), m_addresses(std::move(addresses)),
          m_hidden([this](HWND hwnd, UINT message, WPARAM wParam, LPARAM) { return handle(hwnd, message, wParam); })
    {
        // A caller may supply its own address functions; the keyboard assistant fills in for those
        // left empty.
        if (!m_addresses.isMine)
            m_addresses.isMine = [](const std::string& ip) { return CKeyboardAssistant::GetInstance().IsOneOfMyIP(ip); };
        if (!m_addresses.oneIp)
            m_addresses.oneIp = [] { return CKeyboardAssistant::GetInstance().GetOneIP(); };
        // Created only here, in the body, because the handler compares against message numbers
        // that are declared, and so initialised, after the window member.
        m_hidden.Create();
        (void)owner;
    }

    LRESULT handle(HWND hwnd, UINT message, WPARAM wParam);
    void drainPatterns();
    void drainViewers();
    void runPattern(const PatternControlMessage& message);
    void runViewer(int32_t v, const WQNPControl& command);
    void loseFocus();
    void connect(bool logFailure);
    // A message without a sender address never counts as ours.
    bool mine(const std::string& ip) const { return !ip.empty() && m_addresses.isMine(ip); }

    // Not owned: the bridge calls it but never deletes it, so it has to outlive the bridge.
    IRemotePatternTarget* m_window;
    std::shared_ptr<WQNPClient> m_client;
    Addresses m_addresses;
    win::MessageWindow m_hidden;
    const UINT m_patternComing = Registered(u"wm_PATTERN_CMD_COMING");
    const UINT m_viewerComing = Registered(u"wm_VIEWER_CMD_COMING");
    const UINT m_loseFocus = Registered(u"wm_PATTERN_LOSE_FOCUS");

    std::mutex m_mutex; //< guards the queues, the monitor and the active flag
    std::deque<PatternControlMessagePtr> m_patterns;
    std::deque<ViewerControlMessagePtr> m_viewers;
    int32_t m_monitor = 1;
    bool m_active = true;
    std::u16string m_group;
    uint32_t m_fallbackMs = kFocusFallbackMs;
    int32_t m_offeredBlock = 0; //< the block whose focus command is on its way; user-interface thread
};

LRESULT CWQNPBridge::Impl::handle(HWND hwnd, UINT message, WPARAM wParam)
{
    if (message == WM_TIMER && wParam == kFocusFallbackTimer) {
        // A Windows timer repeats until it is killed; this makes it fire once.
        KillTimer(hwnd, kFocusFallbackTimer);
        // KillTimer does not remove a WM_TIMER already in the queue, so a late one can arrive
        // after the focus came back. The block is 0 by then and nothing happens.
        if (m_offeredBlock != 0) {
            WQ_LOG(Log(), 400, kErrorCode, "CWQNPBridge: the focus of block %d did not come back; focused here",
                   m_offeredBlock);
            m_window->SetFocusSet(true, m_offeredBlock);
            m_offeredBlock = 0;
        }
    } else if (message == WM_TIMER) {
        KillTimer(hwnd, kReconnectTimer);
        // Retries quietly; another failure sets the timer again inside connect.
        connect(false);
    } else if (message == m_patternComing) {
        drainPatterns();
    } else if (message == m_viewerComing) {
        drainViewers();
    } else if (message == m_loseFocus) {
        loseFocus();
    }
    return 0;
}

void CWQNPBridge::Impl::connect(bool logFailure)
{
    if (!m_client)
        return;
    if (!m_client->connect(pattern::ToUtf8(m_group), 0)) {
        if (logFailure)
            WQ_LOG(Log(), 300, kErrorCode,
                   "Init WQNP client failed, please make sure network device is enable and connected with wire");
        // Setting a timer under an id already in use replaces it, so repeated failures leave one
        // retry pending, not several.
        SetTimer(m_hidden.GetSafeHwnd(), kReconnectTimer, kReconnectMs, nullptr);
    }
}

void CWQNPBridge::Impl::loseFocus()
{
    m_window->SetFocusSet(false, 0);
}

void CWQNPBridge::Impl::drainPatterns()
{
    // Taken out under the lock, run without it: the client thread never waits on a command.
    std::deque<PatternControlMessagePtr> batch;
    int32_t monitor = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Takes the whole queue at once. If three messages were posted for three commands, the
        // first may run them all, and the other two find an empty queue.
        batch.swap(m_patterns);
        monitor = m_monitor;
    }
    for (const auto& message : batch) {
        const bool ours = mine(message->ip());
        for (const auto& command : message->commands()) {
            // Tested before the address and the monitor, so a hint is shown whoever it is meant
            // for.
            if (command->name() == "hint") {
                m_window->ShowHint(pattern::FromUtf8(command->attribute("subject")));
                continue;
            }
            if (!ours)
                continue;
            if (message->monitor() != monitor) {
                // Posted, not called, so the focus is dropped after the rest of this batch has
                // run.
                PostMessageW(m_hidden.GetSafeHwnd(), m_loseFocus, 0, 0);
                continue;
            }
            const std::string& name = command->name();
            if (name == "pattern")
                m_window->SelectTourPattern(Number(*command, "id"));
            else if (name == "layout")
                m_window->SelectLayout(Number(*command, "id"));
            else if (name == "tour")
                m_window->ToggleTour();
            else if (name == "_1x1")
                m_window->ToggleMaximizeFocused();
            else if (name == "move")
                m_window->MoveFocusByDirection(pattern::FromUtf8(command->attribute("direction")));
            else if (name == "speed")
                m_window->SetQualityByLetter(pattern::FromUtf8(command->attribute("speed")));
        }
    }
}

void CWQNPBridge::Impl::drainViewers()
{
    std::deque<ViewerControlMessagePtr> batch;
    int32_t monitor = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        batch.swap(m_viewers);
        monitor = m_monitor;
    }
    // Unlike pattern messages, the address and monitor tests here cover the message as a whole,
    // with no exception for single commands.
    for (const auto& message : batch) {
        if (!mine(message->ip()))
            continue; // another workstation's
        if (message->monitor() != monitor) {
            loseFocus(); // another monitor of this workstation took the focus
            continue;
        }
        for (const auto& command : message->commands())
            runViewer(message->viewer(), *command);
    }
}

void CWQNPBridge::Impl::runViewer(int32_t v, const WQNPControl& command)
{
    const std::string& name = command.name();
    // Blocks count from 1, so 0 and numbers past the current layout are not placed.
    const bool placed = v >= 1 && v <= m_window->BlockCount();
    if (name == "focus") {
        // The returning command settles a pending offer. Block and timer are cleared first, so the
        // fallback cannot set the focus a second time.
        m_offeredBlock = 0;
        KillTimer(m_hidden.GetSafeHwnd(), kFocusFallbackTimer);
        // A focus command for a block the layout lacks is passed on as block 0, not dropped.
        m_window->SetFocusSet(true, placed ? v : 0);
        return;
    }
    if (!placed)
        return;
    if (name == "connect") {
        const std::u16string address = pattern::FromUtf8(command.attribute("ip"));
        const std::string channel = command.attribute("channel");
        if (address.empty() || channel.empty())
            return;
        const int32_t port = Number(command, "port");
        // Tested before the focus moves, so a refused connect leaves the window as it was.
        if (!m_window->IsKnownRecorder(address, port)) {
            WQ_LOG(Log(), 400, kErrorCode, "CWQNPBridge: connect to %s:%d refused: not a recorder of the unit list",
                   command.attribute("ip").c_str(), port);
            return;
        }
        m_window->FocusBlock(v);
        m_window->OpenStream(address, port, ParseChannel(channel), m_window->Quality() != 2);
        return;
    }
    // The calls below take no block number, so the addressed block must have the focus before they
    // run. The focus moves even when the command is then refused or its name is unknown.
    m_window->FocusBlock(v);
    auto allowed = [&](IRemotePatternTarget::Right right) {
        if (m_window->IsAllowed(right))
            return true;
        WQ_LOG(Log(), 400, kErrorCode, "CWQNPBridge: %s refused: the account lacks the right", name.c_str());
        return false;
    };
    if (name == "live") {
        m_window->SwitchToLive();
    } else if (name == "playback") {
        // Anything other than "forward" counts as backward, an empty direction included.
        m_window->SetSpeed(command.attribute("direction") == "forward", -1);
    } else if (name == "step") {
        m_window->Step(command.attribute("direction") == "forward");
    } else if (name == "pause") {
        m_window->Pause();
    } else if (name == "speed") {
        // Keeps the direction and changes only the speed.
        m_window->SetSpeed(m_window->IsForward(), SpeedAfter(command.attribute("speed"), m_window->Speed()));
    } else if (name == "seek") {
        m_window->SeekTo(std::strtod(command.attribute("timestamp").c_str(), nullptr));
    } else if (name == "manual_record") {
        if (allowed(IRemotePatternTarget::Right::ManualRecord))
            m_window->ManualRecord(Number(command, "duration"));
    } else if (name == "snapshot") {
        if (allowed(IRemotePatternTarget::Right::Snapshot))
            m_window->Snapshot();
    } else if (name == "goto_preset" || name == "set_preset") {
        const int32_t id = Number(command, "id");
        // The range comes first, so an id such as 17 is dropped without a log line about a missing
        // right.
        if (id < 1 || id > 16 || !allowed(IRemotePatternTarget::Right::Ptz))
            return;
        if (name == "goto_preset")
            m_window->GotoPreset(id);
        else
            m_window->SavePreset(id, u"?");
    } else if (name == "ptz") {
        if (allowed(IRemotePatternTarget::Right::Ptz))
            m_window->MovePtz(Number(command, "pan"), Number(command, "tilt"), Number(command, "zoom"));
    }
}

CWQNPBridge::CWQNPBridge(IRemotePatternTarget* window, std::shared_ptr<WQNPClient> client, Addresses addresses)
    : m_impl(std::make_unique<Impl>(*this, window, std::move(client), std::move(addresses)))
{
    if (m_impl->m_client) {
        // Connected only now that m_impl exists, because both handlers reach through it from the
        // moment a signal can fire.
        m_impl->m_client->patternCommandReceived.connect(sigc::mem_fun(*this, &CWQNPBridge::OnReceivePatternCommand));
        m_impl->m_client->viewerCommandReceived.connect(sigc::mem_fun(*this, &CWQNPBridge::OnReceiveViewerCommand));
    }
}

CWQNPBridge::~CWQNPBridge()
{
    // The client's thread must not call into a bridge that is going away.
    Stop();
    // Makes sigc++ drop the slots bound to this object while m_impl is still there; the base class
    // would do so only after the members are gone.
    notify_callbacks();
}

void CWQNPBridge::Stop()
{
    if (m_impl->m_client)
        m_impl->m_client->disconnect();
}

void CWQNPBridge::SetGroupIP(const std::u16string& group, bool logFailure)
{
    // Kept because the reconnection timer calls connect with no group of its own.
    m_impl->m_group = group;
    // Said when the group is set, not on each of the reconnection timer's retries.
    WQ_LOG(Log(), 600, kInfoCode, "[CWQNPBridge::SetGroupIP] strGroupIP_ = %s", pattern::ToUtf8(group).c_str());
    m_impl->connect(logFailure);
}

void CWQNPBridge::SetMonitorID(int32_t index)
{
    std::lock_guard<std::mutex> lock(m_impl->m_mutex);
    // The index counts from 0, the monitor number in messages from 1: index 0 is monitor 1, as is
    // the default.
    m_impl->m_monitor = index + 1;
    WQ_LOG(Log(), 600, kInfoCode, "[CWQNPBridge::SetMonitorID] iPhysicalMonitorID_ = %d", m_impl->m_monitor);
}

int32_t CWQNPBridge::MonitorID() const
{
    std::lock_guard<std::mutex> lock(m_impl->m_mutex);
    return m_impl->m_monitor;
}

void CWQNPBridge::SetActive(bool on)
{
    std::lock_guard<std::mutex> lock(m_impl->m_mutex);
    // Switching off stops new messages from being queued; those already waiting still run.
    m_impl->m_active = on;
}

bool CWQNPBridge::SendViewerCommand(int32_t viewer, const std::string& command)
{
    if (!m_impl->m_client)
        return false;
    // MonitorID takes the mutex, which is not recursive, so this must not be called with the lock
    // held.
    const ViewerControlMessage message(m_impl->m_addresses.oneIp(), MonitorID(), viewer,
                                       std::make_shared<WQNPControl>(command));
    const bool sent = m_impl->m_client->send(kWQNPViewerChannel, message.xml());
    // The failed command is not kept for later: only the connection is retried, and the caller
    // learns of the loss from the result.
    if (!sent)
        SetTimer(m_impl->m_hidden.GetSafeHwnd(), kReconnectTimer, kReconnectMs, nullptr);
    return sent;
}

void CWQNPBridge::OfferFocus(int32_t block)
{
    // A command that was not sent cannot come back, so the focus is set here at once.
    if (!SendViewerCommand(block, "focus")) {
        m_impl->m_window->SetFocusSet(true, block);
        return;
    }
    // On the window's thread this is early enough, since the returning command waits in the queue
    // until the handler runs. A second offer replaces the block and restarts the same timer.
    m_impl->m_offeredBlock = block;
    SetTimer(m_impl->m_hidden.GetSafeHwnd(), kFocusFallbackTimer, m_impl->m_fallbackMs, nullptr);
}

void CWQNPBridge::SetFocusFallbackMs(uint32_t ms)
{
    m_impl->m_fallbackMs = ms;
}

void CWQNPBridge::OnReceivePatternCommand(PatternControlMessagePtr message)
{
    std::lock_guard<std::mutex> lock(m_impl->m_mutex);
    WQ_LOG(Log(), 600, kInfoCode, "CWQNPBridge::OnReceivePatternCommand: from %s", message->ip().c_str());
    if (!m_impl->m_active)
        return;
    // Drops the newest message, not the oldest, and bounds the queue while the window's thread is
    // busy.
    if (m_impl->m_patterns.size() >= kQueueLimit) {
        WQ_LOG(Log(), 400, kErrorCode, "CWQNPBridge: pattern command dropped, %zu waiting", m_impl->m_patterns.size());
        return;
    }
    m_impl->m_patterns.push_back(std::move(message));
    // Posting returns at once. Sending would wait for the window's thread, which may itself be
    // waiting for the mutex held here.
    PostMessageW(m_impl->m_hidden.GetSafeHwnd(), m_impl->m_patternComing, 0, 0);
}

void CWQNPBridge::OnReceiveViewerCommand(ViewerControlMessagePtr message)
{
    // Only queued here: whose the message is gets judged on the user-interface thread, which
    // owns the list of this workstation's addresses.
    std::lock_guard<std::mutex> lock(m_impl->m_mutex);
    WQ_LOG(Log(), 600, kInfoCode, "CWQNPBridge::OnReceiveViewerCommand: from %s", message->ip().c_str());
    if (!m_impl->m_active)
        return;
    // The limit applies to each queue by itself, so a flood of viewer commands does not push out
    // pattern commands.
    if (m_impl->m_viewers.size() >= kQueueLimit) {
        WQ_LOG(Log(), 400, kErrorCode, "CWQNPBridge: viewer command dropped, %zu waiting", m_impl->m_viewers.size());
        return;
    }
    m_impl->m_viewers.push_back(std::move(message));
    PostMessageW(m_impl->m_hidden.GetSafeHwnd(), m_impl->m_viewerComing, 0, 0);
}

double CWQNPBridge::SpeedAfter(const std::string& text, double current)
{
    // A known text wins over the current speed: "X8" gives 8 from anywhere.
    for (size_t i = 0; i < std::size(kSpeedTexts); ++i)
        if (text == kSpeedTexts[i])
            return kSpeeds[i];
    // Any other text steps to the next speed and wraps round: 1 becomes 2, and 32 becomes 0.25.
    // Exact comparison works because the table holds powers of two, which a double stores exactly.
    for (size_t i = 0; i < std::size(kSpeeds); ++i)
        if (kSpeeds[i] == current)
            return kSpeeds[(i + 1) % std::size(kSpeeds)];
    // Reached when the current speed is not in the table, such as 3.
    return 2;
}

#include "wqsp2/wqsp2_client_session.h"

#include <cerrno>
#include <chrono>
#include <exception>
#include <vector>

#include <ace/Connector.h>
#include <ace/INET_Addr.h>
#include <ace/Reactor.h>
#include <ace/SOCK_Connector.h>
#include <ace/Select_Reactor.h>
#include <ace/TP_Reactor.h>
#include <log4cpp/Category.hh>

#include "wqsp2/wqsp2_cli_handler.h"
#include "xutil/concurrency/ActiveObject.h"
#include "xutil/exception.h"
#include "xutil/logging.h"
#include "xutil/wq_init_guard.h"
#include "xutil/xml_routine.h"

namespace wq {

namespace {

constexpr uint32_t kSessionWarn = 0x040300A0;
constexpr uint32_t kSessionCaught = 0x01A400A0;

} // namespace

/** Opens the connection and makes the handler, giving it the session's reactor and limits. */
class WQSP2Connector : public ACE_Connector<WQSP2ClientHandler, ACE_SOCK_Connector> {
public:
    WQSP2Connector(ACE_Reactor* reactor, const Clock& clock, const WQSP2HandlerLimits& limits,
                   std::function<void()> arrivalHook)
        : ACE_Connector<WQSP2ClientHandler, ACE_SOCK_Connector>(reactor, 0), m_clock(clock), m_limits(limits),
          m_arrivalHook(std::move(arrivalHook))
    {
    }
    ~WQSP2Connector() override = default;

    int make_svc_handler(WQSP2ClientHandler*& handler) override
    {
        if (!handler) {
            // The handler's own allocation marks it as dynamically made (see its base).
            handler = new WQSP2ClientHandler(&m_clock, m_limits);
            handler->setArrivalHook(m_arrivalHook);
        }
        handler->reactor(reactor());
        return 0;
    }

private:
    const Clock& m_clock;
    WQSP2HandlerLimits m_limits;
    std::function<void()> m_arrivalHook;
};

/** Ends the reactor loop from inside the reactor thread, after taking the handler off it. */
class QuitHandler : public ACE_Event_Handler {
public:
    explicit QuitHandler(WQSP2ClientSession::Core& core) : ACE_Event_Handler(nullptr, 0), m_core(core) {}
    ~QuitHandler() override = default;
    int handle_exception(ACE_HANDLE) override;
    int handle_close(ACE_HANDLE, ACE_Reactor_Mask) override { return 0; }

private:
    WQSP2ClientSession::Core& m_core;
};

/**
 * Everything one connection needs, shared by the session and its reactor threads: whichever
 * lets go last destroys it, so nothing is deleted while a reactor thread still uses it (a
 * reactor thread that lets go last ends its own worker, which then only lets its thread go).
 * Destruction order: handler, connector, reactor, then the workers, whose bodies have returned.
 */
struct WQSP2ClientSession::Core {
    Core() : quit(*this) {}
    ~Core()
    {
        handler.reset();
        if (connector)
            connector->close();
        connector.reset();
        if (reactor)
            reactor->close();
        reactor.reset();
    }

    // The reactor thread parses what the recorder sends, possibly after close gave up on it:
    // the XML library must not end before the thread does. Taken here, before the thread
    // starts, and given up last.
    XmlLibraryUse xml;
    /** The reactor threads, each running the reactor's loop until the quit handler ends it. */
    std::vector<std::unique_ptr<concurrency::ActiveObject>> workers;
    std::unique_ptr<ACE_Reactor> reactor;
    std::unique_ptr<WQSP2Connector> connector;
    std::unique_ptr<WQSP2ClientHandler> handler;
    QuitHandler quit;
};

int QuitHandler::handle_exception(ACE_HANDLE)
{
    ACE_Reactor* reactor = m_core.reactor.get();
    if (m_core.handler && m_core.handler->state() == 'R')
        reactor->remove_handler(m_core.handler.get(), ACE_Event_Handler::ALL_EVENTS_MASK);
    reactor->end_reactor_event_loop();
    return -1;
}

namespace {

void ReactorThreadBody(WQSP2ClientSession::Core& core)
{
    log4cpp::Category& log = ClientCategory();
    try {
        core.reactor->owner(ACE_Thread::self());
        core.reactor->run_reactor_event_loop();
    } catch (const BaseException& e) {
        e.Report(__FILE__, __LINE__, &log);
        e.Report(__FILE__, __LINE__, nullptr);
    } catch (const std::exception& e) {
        WQ_LOG(log, 400, kSessionCaught, "caught std::exception: %s.", e.what());
    } catch (...) {
        WQ_LOG(log, 400, kSessionCaught, "caught unknown exception.");
    }
}

/** Starts the reactor threads, each holding the core until its loop ends; false when the
 *  system gave fewer threads than asked for (those it gave still run). */
bool StartReactorThreads(const std::shared_ptr<WQSP2ClientSession::Core>& core, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i) {
        auto worker = std::make_unique<concurrency::ActiveObject>("wq-stream-io");
        if (!worker->start([core](const concurrency::StopToken&) { ReactorThreadBody(*core); }))
            return false;
        core->workers.push_back(std::move(worker));
    }
    return true;
}

int ErrorNumber()
{
    return errno;
}

} // namespace

#define SLOG(...) WQ_LOG(m_log, 400, kSessionWarn, __VA_ARGS__)

WQSP2ClientSession::WQSP2ClientSession(uint32_t threadCount, const Clock* clock)
    : m_log(ClientCategory()),
      m_threadCount(threadCount),
      m_clock(clock ? *clock : SystemClock()),
      m_limits(std::make_unique<WQSP2HandlerLimits>())
{
    if (threadCount == 0)
        WQ_THROW(InitialException);
}

WQSP2ClientSession::~WQSP2ClientSession()
{
    // The owner should have closed; a session that still runs hands its connection to the
    // reactor threads, which end their loop and free it.
    std::shared_ptr<Core> core = std::move(m_core);
    if (!core)
        return;
    if (core->handler)
        core->handler->interrupt();
    if (core->workers.empty() || core->reactor->notify(&core->quit, ACE_Event_Handler::EXCEPT_MASK) != -1)
        return;
    core->reactor->end_reactor_event_loop();
    for (auto& worker : core->workers)
        worker->shutdown();
}

void WQSP2ClientSession::setHandlerLimits(const WQSP2HandlerLimits& limits)
{
    *m_limits = limits;
}

WQSP2ClientHandler* WQSP2ClientSession::handler() const
{
    std::shared_ptr<Core> core = m_core;
    return core ? core->handler.get() : nullptr;
}

bool WQSP2ClientSession::connect(const ACE_INET_Addr& address, const TimeValue* limit)
{
    if (m_state.load() == 'R') {
        SLOG("wrong calling sequence.");
        return false;
    }
    auto core = std::make_shared<Core>();
    if (m_threadCount > 1)
        core->reactor = std::make_unique<ACE_Reactor>(std::make_unique<ACE_TP_Reactor>().release(), true);
    else
        core->reactor = std::make_unique<ACE_Reactor>(std::make_unique<ACE_Select_Reactor>().release(), true);

    ACE_Synch_Options options = ACE_Synch_Options::defaults;
    if (limit)
        options.set(ACE_Synch_Options::USE_TIMEOUT, limit->ToAceTimeValue());

    WQSP2ClientHandler* made = nullptr;
    int result = -1;
    int error = 0;
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        core->connector = std::make_unique<WQSP2Connector>(core->reactor.get(), m_clock, *m_limits, m_arrivalHook);
        errno = 0;
        result = core->connector->connect(made, address, options,
                                          reinterpret_cast<const ACE_INET_Addr&>(ACE_Addr::sap_any), 1,
                                          O_RDWR, 0);
        error = ErrorNumber();
    }
    core->handler.reset(made);

    if (result == -1) {
        if (error == EWOULDBLOCK || error == ETIME || error == ETIMEDOUT)
            SLOG("timeout happened for completion the connection.");
        else
            SLOG("failed to establish connection to WQSP server, errno: %d.", error);
        return false; // the core, with the handler and the reactor, goes here
    }

    if (!StartReactorThreads(core, m_threadCount)) {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        core->reactor->end_reactor_event_loop();
        for (auto& worker : core->workers)
            worker->shutdown();
        core->connector->close();
        core->handler->handle_close(ACE_INVALID_HANDLE, ACE_Event_Handler::NULL_MASK);
        core->handler.reset();
        SLOG("failed to spawn active thread, errno: %d.", EAGAIN);
        return false;
    }
    m_core = std::move(core);
    m_state = 'R';
    return true;
}

bool WQSP2ClientSession::close()
{
    if (m_state.load() != 'R')
        return true;
    std::shared_ptr<Core> core = m_core;
    bool clean = true;

    // The reactor thread may be waiting for room in the inbound queue; wake it first. The
    // handler is then taken off the reactor by the reactor thread itself, right before it ends
    // its loop, so this thread never waits for the reactor's lock.
    core->handler->interrupt();
    if (core->reactor->notify(&core->quit, ACE_Event_Handler::EXCEPT_MASK) == -1) {
        SLOG("failed to notify the REACTOR, errno: %d.", ErrorNumber());
        clean = false;
    }

    // The limit runs on the session's clock; the threads are looked at every 10 ms of real time.
    bool ended = false;
    if (clean) {
        const TimeValue deadline = m_clock.Now() + m_closeLimit;
        for (auto& worker : core->workers) {
            while (!(ended = worker->join(std::chrono::milliseconds(0))) && m_clock.Now() < deadline)
                worker->join(std::chrono::milliseconds(10));
            if (!ended)
                break;
        }
    }
    if (!ended) {
        SLOG("failed to join all child-thread, errno: %d.", ETIME);
        clean = false;
        // The reactor thread keeps the connection alive and tears it down when it ends.
    }

    std::unique_lock<std::recursive_mutex> lock(m_lock, std::try_to_lock);
    if (!lock.owns_lock())
        return false;
    m_core.reset();
    core.reset();
    m_state = 'I';
    return clean;
}

std::pair<bool, std::string> WQSP2ClientSession::deliver(const boost::shared_ptr<WQCP2ReqMessage>& request)
{
    try {
        if (!request || !handler())
            WQ_THROW(InvalidArgumentException);
        return deliver(GenerateUuidText(), request);
    } catch (BaseException& e) {
        WQ_RETHROW(e);
    } catch (const std::exception& e) {
        WQ_LOG(m_log, 400, kSessionCaught, "caught std::exception: %s.", e.what());
        WQ_THROW(UnknownException);
    }
}

std::pair<bool, std::string> WQSP2ClientSession::deliver(const std::string& tid,
                                                         const boost::shared_ptr<WQCP2ReqMessage>& request)
{
    try {
        WQSP2ClientHandler* h = handler();
        if (!request || !h)
            WQ_THROW(InvalidArgumentException);
        if (tid.size() != wqsp2::kTidSize)
            WQ_THROW(SystemCallException);
        request->tid = tid;
        if (h->enqueue(request) == -1) {
            SLOG("failed to enqueue request.");
            return {false, std::string()};
        }
        return {true, request->get_tid()};
    } catch (BaseException& e) {
        WQ_RETHROW(e);
    } catch (const std::exception& e) {
        WQ_LOG(m_log, 400, kSessionCaught, "caught std::exception: %s.", e.what());
        WQ_THROW(UnknownException);
    }
}

DequeueResult WQSP2ClientSession::receive(const TimeValue* limit)
{
    try {
        WQSP2ClientHandler* h = handler();
        if (!h)
            WQ_THROW(CallingSequenceException);
        return h->dequeue(limit);
    } catch (BaseException& e) {
        WQ_RETHROW(e);
    } catch (const std::exception& e) {
        WQ_LOG(m_log, 400, kSessionCaught, "caught std::exception: %s.", e.what());
        WQ_THROW(UnknownException);
    }
}

size_t WQSP2ClientSession::pendingCount() const
{
    WQSP2ClientHandler* h = handler();
    if (!h)
        WQ_THROW(CallingSequenceException);
    return h->inboundCount();
}

} // namespace wq

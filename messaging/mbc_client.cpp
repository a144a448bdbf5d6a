/*
 * Runs the client side of a broker connection. connect opens the socket and starts threads that
 * all run one reactor's event loop, request builds a message and queues it on the handler, and
 * retrieve takes arrived ones from it. The state becomes 'R' once every thread has started and 'I'
 * after disconnect, which also sets m_loopEnded so that the object cannot connect again. m_mutex
 * guards the handler pointer; request, retrieve and endSending release it before they call a
 * handler method that may wait.
 */
#include "messaging/mbc_client.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

#include <ace/INET_Addr.h>
#include <ace/Reactor.h>
#include <ace/SOCK_Connector.h>
#include <ace/TP_Reactor.h>
#include <log4cpp/Category.hh>

#include "messaging/local_address.h"
#include "messaging/mbc_handler.h"
#include "xutil/concurrency/ActiveObject.h"
#include "xutil/exception.h"
#include "xutil/logging.h"

namespace wq {

namespace {

constexpr uint32_t kClientLogCode = 0x040900A0;

/** Ends the reactor's event loop from inside it, then deletes itself. */
class QuitHandler : public ACE_Event_Handler {
public:
    // Runs on the reactor thread that dispatches the notification. Returning -1 makes the reactor
    // call handle_close, which deletes the object, so it must come from new.
    int handle_exception(ACE_HANDLE) override
    {
        reactor()->end_reactor_event_loop();
        return -1;
    }
    int handle_close(ACE_HANDLE, ACE_Reactor_Mask) override
    {
        delete this;
        return 0;
    }
};

void RunReactor(ACE_Reactor* reactor)
{
    try {
        reactor->owner(ACE_Thread::self());
        reactor->run_reactor_event_loop();
    } catch (const BaseException& e) {
        // An exception of this family ends the loop for this thread only; nothing enters it again,
        // and the other workers go on.
        log4cpp::Category& log = log4cpp::Category::getInstance("wq.vantor.wqsp.server");
        e.Report(__FILE__, __LINE__, &log);
        e.Report(__FILE__, __LINE__, nullptr);
    }
}

} // namespace

#define MBC_LOG(...) WQ_LOG(m_log, 400, kClientLogCode, __VA_ARGS__)

WQMBPassiveClient::WQMBPassiveClient(int threads, const WQMBTimings& timings)
    : m_log(log4cpp::Category::getInstance("wq.common.wqmb.client")), m_threads(threads), m_timings(timings)
{
    // Without a thread nobody would run the event loop.
    if (threads <= 0)
        WQ_THROW(InitialException);
    // The thread-pool reactor lets several threads run one event loop, taking turns at waiting for
    // events. The last argument makes the ACE_Reactor own the implementation and delete it.
    m_reactor = std::make_unique<ACE_Reactor>(new ACE_TP_Reactor(nullptr, nullptr, true, ACE_Select_Reactor_Token::FIFO), true);
}

WQMBPassiveClient::~WQMBPassiveClient()
{
    if (state() == 'R') {
        if (m_handler)
            m_handler->interrupt();
        m_reactor->end_reactor_event_loop();
    }
    // A disconnect that gave up on a thread left it running: it still uses the reactor.
    for (auto& worker : m_workers)
        worker->shutdown();
    // Comes after the workers' shutdown and before the reactor closes, because it still purges
    // notifications there. The handler is freed last but ahead of m_reactor, whose raw pointer it
    // was given.
    closeHandler();
    m_reactor->close();
    m_handler.reset();
}

char WQMBPassiveClient::state() const
{
    // A mutex of its own lets the state be read while connect holds m_mutex for the whole
    // connection attempt.
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_state;
}

void WQMBPassiveClient::setState(char state)
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    m_state = state;
}

void WQMBPassiveClient::closeHandler()
{
    // connect calls this with m_mutex already held, which is why the mutex is recursive.
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (m_handler) {
        m_handler->handle_close(ACE_INVALID_HANDLE, ACE_Event_Handler::ALL_EVENTS_MASK);
        // A notification still queued for the handler would otherwise be dispatched to it after it
        // is freed.
        m_reactor->purge_pending_notifications(m_handler.get());
    }
}

bool WQMBPassiveClient::connect(const ACE_INET_Addr& address, const ACE_Time_Value* timeout)
{
    // A client serves one connection; a second connect would find its event loop ended.
    if (state() == 'R' || m_loopEnded) {
        MBC_LOG("Illegal state.");
        return false;
    }
    ACE_SOCK_Stream stream;
    int result;
    int error = 0;
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        ACE_SOCK_Connector connector;
        result = connector.connect(stream, address, timeout, ACE_Addr::sap_any, 1, O_RDWR);
        // Saved at once, since the calls that follow may overwrite errno.
        error = errno;
        // Made even when the attempt failed: it then replaces the former handler, which is closed
        // first. From then on m_handler is set, whatever connect returns.
        auto handler = std::make_unique<WQMBSvcHandler>(m_reactor.get(), m_timings);
        handler->setArrivalListener(m_onArrival);
        if (result != -1 && handler->open(stream) == -1) {
            error = errno;
            result = -1;
        }
        if (m_handler)
            closeHandler();
        m_handler = std::move(handler);
    }
    stream.close();
    if (result == -1) {
        // The four codes that stand for an unfinished connection only choose the log text; the
        // result is false either way.
        if (error == ETIME || error == ETIMEDOUT || error == EWOULDBLOCK || error == EINPROGRESS)
            MBC_LOG("timeout happened for completion the connection.");
        else
            MBC_LOG("Failed to establish connection to WQMB server, syserr: %s.", std::strerror(error));
        return false;
    }
    for (int i = 0; i < m_threads; ++i) {
        auto worker = std::make_unique<concurrency::ActiveObject>("wq-mb-reactor");
        if (!worker->start([reactor = m_reactor.get()](const concurrency::StopToken&) { RunReactor(reactor); })) {
            // Threads started before the failure are already in the loop; ending it lets them
            // return, so that their shutdown can finish.
            m_reactor->end_reactor_event_loop();
            for (auto& started : m_workers)
                started->shutdown();
            m_workers.clear();
            closeHandler();
            MBC_LOG("Failed to spawn active thread, syserr: %s.", std::strerror(EAGAIN));
            return false;
        }
        m_workers.push_back(std::move(worker));
    }
    setState('R');
    return true;
}

void WQMBPassiveClient::disconnect()
{
    if (state() == 'I') {
        MBC_LOG("Illegal state in WQMBPassiveClient::disconnect()");
        return;
    }
    {
        // A reactor thread waiting for room in the inbound queue lets go first.
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        if (m_handler)
            m_handler->interrupt();
    }
    auto* quit = new QuitHandler;
    // The loop is ended from one of its own threads, which the notification wakes even when no
    // socket is active. Once notify succeeds the reactor side deletes quit, so it must not be
    // touched here again.
    if (m_reactor->notify(quit, ACE_Event_Handler::EXCEPT_MASK) == -1) {
        MBC_LOG("Failed to notify the REACTOR, syserr: %s.", std::strerror(errno));
        // The reactor did not take the handler, so it is still owned here, and the loop is ended
        // directly from this thread.
        delete quit;
        m_reactor->end_reactor_event_loop();
    }
    using Steady = std::chrono::steady_clock;
    const auto& limit = m_timings.joinLimit;
    // One deadline covers all joins together: with a limit of 5 s, a first join that takes 3 s
    // leaves 2 s for the rest. Time already used up is clamped to 0 below, so a join never gets a
    // negative wait.
    const auto deadline = Steady::now() + std::chrono::seconds(limit.seconds) + std::chrono::microseconds(limit.microseconds);
    for (auto& worker : m_workers) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Steady::now());
        if (!worker->join(std::max(left, std::chrono::milliseconds(0)))) {
            MBC_LOG("Failed to join all child-thread, syserr: %s.", std::strerror(ETIME));
            // The workers stay in m_workers, so the destructor can still shut down those that have
            // not ended.
            break;
        }
    }
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_loopEnded = true;
    setState('I');
}

bool WQMBPassiveClient::endSending(std::chrono::milliseconds limit)
{
    // Turned into a fixed point in time here, so waiting for m_mutex counts against the limit.
    return endSending(std::chrono::steady_clock::now() + limit);
}

bool WQMBPassiveClient::endSending(std::chrono::steady_clock::time_point deadline)
{
    std::unique_lock<std::recursive_mutex> lock(m_mutex);
    if (state() != 'R' || !m_handler)
        return false;
    // The handler lives until the client goes; connect and disconnect come from this thread.
    WQMBSvcHandler* handler = m_handler.get();
    // Released before the wait, so that cut, which needs m_mutex, can get through while the
    // sending is still being finished.
    lock.unlock();
    return handler->endSending(deadline);
}

void WQMBPassiveClient::cut()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (m_handler)
        m_handler->cut(); // takes no lock a writer holds
}

std::pair<bool, WQMBTransactionID> WQMBPassiveClient::request(const WQMBTransactionID& tid, const WQMBMessageID& msgId,
                                                              uint8_t senderType, uint8_t receiverType,
                                                              const WQMBBytes& payload, uint32_t payloadLen,
                                                              uint8_t bodyType)
{
    if (tid.text().size() != WQMBTransactionID::kLength)
        WQ_THROW(InvalidArgumentException);
    if (!msgId.isValid())
        WQ_THROW(InvalidArgumentException);
    if (!payload)
        WQ_THROW(InvalidArgumentException);
    if (payloadLen == 0)
        WQ_THROW(InvalidArgumentException);
    std::unique_lock<std::recursive_mutex> lock(m_mutex);
    // True until the first connect has made a handler; retrieve answers the same case with
    // CallingSequenceException.
    if (!m_handler)
        WQ_THROW(InvalidArgumentException);
    WQMBSvcHandler* handler = m_handler.get();
    lock.unlock();

    auto message = std::make_shared<WQMBRequest>(msgId, senderType);
    message->setReceiverType(receiverType);
    message->setSender(GetLocalHostAddress().get_ip_address());
    message->setMsgState(kStateAtomic);
    message->setSeq(1);
    message->setBodyType(bodyType);
    message->setPayload(payload, payloadLen);
    message->setTid(tid);
    if (handler->enqueueOutbound(message))
        return {true, tid};
    MBC_LOG("Failed to enqueue request.");
    // The id is a default one here, so callers have to look at the flag first.
    return {false, WQMBTransactionID()};
}

std::pair<bool, WQMBTransactionID> WQMBPassiveClient::request(const WQMBMessageID& msgId, uint8_t senderType,
                                                              uint8_t receiverType, const WQMBBytes& payload,
                                                              uint32_t payloadLen, uint8_t bodyType)
{
    return request(WQMBTransactionID::Generate(), msgId, senderType, receiverType, payload, payloadLen, bodyType);
}

std::pair<int, WQMBPassiveClient::Message> WQMBPassiveClient::retrieve(const ACE_Time_Value* timeout)
{
    std::unique_lock<std::recursive_mutex> lock(m_mutex);
    if (!m_handler)
        WQ_THROW(CallingSequenceException);
    WQMBSvcHandler* handler = m_handler.get();
    lock.unlock();
    // A null timeout is passed on as null, not turned into a wait of zero.
    if (timeout == nullptr)
        return handler->dequeueInbound(nullptr);
    const TimeValue wait(static_cast<int32_t>(timeout->sec()), static_cast<int32_t>(timeout->usec()));
    return handler->dequeueInbound(&wait);
}

} // namespace wq

#undef MBC_LOG

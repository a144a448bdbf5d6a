#pragma once

// The socket handler of a broker connection: reads whole messages into the inbound queue on a
// reactor thread and writes the outbound queue's messages when the queue notifies the reactor.

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include <ace/Event_Handler.h>
#include <ace/SOCK_Stream.h>

#include "messaging/mbc_timings.h"
#include "messaging/message_queue.h"

namespace log4cpp {
class Category;
}

namespace wq {

class WQMBMessage;

class WQMBSvcHandler : public ACE_Event_Handler {
public:
    using Message = std::shared_ptr<WQMBMessage>;

    WQMBSvcHandler(ACE_Reactor* reactor, const WQMBTimings& timings);
    ~WQMBSvcHandler() override;
    WQMBSvcHandler(const WQMBSvcHandler&) = delete;
    WQMBSvcHandler& operator=(const WQMBSvcHandler&) = delete;

    /** Takes the connected stream, sets its buffers and registers for reading; state 'R' on
     *  success. -1 when the registration fails (state stays 'I'). */
    int open(ACE_SOCK_Stream& stream);

    ACE_HANDLE get_handle() const override;
    /** The input step. */
    int handle_input(ACE_HANDLE handle) override;
    /** The output step. */
    int handle_output(ACE_HANDLE handle) override;
    /** The close step; runs once, later calls do nothing. */
    int handle_close(ACE_HANDLE handle, ACE_Reactor_Mask mask) override;

    bool enqueueOutbound(Message message);
    std::pair<int, Message> dequeueOutbound();
    bool enqueueInbound(Message message);
    /** `timeout` null: wait without limit. */
    std::pair<int, Message> dequeueInbound(const TimeValue* timeout);
    Message receiveMessage();
    bool deliverMessage(const Message& message);

    char state() const;

private:
    bool isRunning(const char* where);
    void setState(char state);

    log4cpp::Category& m_log;
    WQMBTimings m_timings;
    mutable std::mutex m_stateMutex;
    char m_state = 'I';
    std::atomic<bool> m_closed{false};
    ACE_SOCK_Stream m_stream;
    std::mutex m_socketMutex; //< one writer at a time; shutdown waits for a write to end
    std::mutex m_outputMutex; //< one output step drains the queue at a time, keeping order
    WQMBMessageQueue m_outbound;
    WQMBMessageQueue m_inbound;
};

} // namespace wq

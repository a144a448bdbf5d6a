#pragma once

// A minimal recorder for the client tests: a loopback listener that accepts one connection,
// reads whole requests and writes whatever bytes the test gives it. Every read and accept is
// bounded so that a failing test ends instead of hanging. Also a log capture that may be read
// while the reactor thread writes.

#include <sys/socket.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <ace/INET_Addr.h>
#include <ace/SOCK_Acceptor.h>
#include <ace/SOCK_Stream.h>
#include <gtest/gtest.h>
#include <log4cpp/AppenderSkeleton.hh>
#include <log4cpp/Category.hh>
#include <log4cpp/LoggingEvent.hh>

#include "wqsp2/tests/PduBuilder.h"
#include "wqsp2/wqcp2_describe_resp.h"
#include "wqsp2/wqcp2_resp_message.h"
#include "wqsp2/wqsp2_message.h"
#include "wqsp2/wqsp2_message_impl.h"

namespace wq::testing {

/** One request as read by the peer. */
struct PeerRequest {
    uint8_t type = 0;
    std::string tid;
    Bytes attrs;
};

class TestPeer {
public:
    TestPeer()
    {
        ACE_INET_Addr any(static_cast<u_short>(0), "127.0.0.1");
        EXPECT_EQ(m_acceptor.open(any, 1), 0);
        m_acceptor.get_local_addr(m_address);
    }
    ~TestPeer()
    {
        m_stream.close();
        m_acceptor.close();
    }

    ACE_INET_Addr address() const { return m_address; }

    bool accept()
    {
        ACE_Time_Value wait(5);
        return m_acceptor.accept(m_stream, nullptr, &wait) == 0;
    }

    std::optional<PeerRequest> read()
    {
        uint8_t head[wqsp2::kReqHeaderSize];
        ACE_Time_Value wait(5);
        if (m_stream.recv_n(head, sizeof head, &wait) != static_cast<ssize_t>(sizeof head))
            return std::nullopt;
        PeerRequest r;
        r.type = head[1];
        r.tid.assign(reinterpret_cast<const char*>(head + 2), 36);
        const uint32_t length = head[38] | (head[39] << 8) | (head[40] << 16) | (uint32_t(head[41]) << 24);
        r.attrs.resize(length);
        if (length > 0 && m_stream.recv_n(r.attrs.data(), length, &wait) != static_cast<ssize_t>(length))
            return std::nullopt;
        return r;
    }

    /** False when the client is gone before all is sent (no SIGPIPE: tests close under it). */
    bool send(const Bytes& bytes)
    {
        ACE_Time_Value wait(5);
        return m_stream.send_n(bytes.data(), bytes.size(), MSG_NOSIGNAL, &wait) == static_cast<ssize_t>(bytes.size());
    }
    bool send(const PduBytes& pdu) { return send(ToBytes(pdu)); }

    /** A response without attributes to a request. */
    template <typename Response>
    bool answer(const std::string& tid, int16_t status = 200)
    {
        Response r;
        r.tid = tid;
        r.status_code = status;
        return send(r.marshal());
    }

    /** True when the client ends the connection (bounded wait; stray bytes are skipped). */
    bool seesClose()
    {
        uint8_t buffer[4096];
        for (;;) {
            ACE_Time_Value wait(5);
            const ssize_t n = m_stream.recv(buffer, sizeof buffer, &wait);
            if (n == 0)
                return true;
            if (n < 0)
                return errno == ECONNRESET;
        }
    }

    void closeConnection() { m_stream.close(); }
    void closeListener() { m_acceptor.close(); }

private:
    ACE_SOCK_Acceptor m_acceptor;
    ACE_SOCK_Stream m_stream;
    ACE_INET_Addr m_address;
};

/** A describe response with a fixed nonce and the given channels. */
inline PduBytes DescribeAnswer(const std::string& tid, int16_t status = 200,
                               std::vector<DescribeChannelRecord> channels = {})
{
    WQCP2DescribeRespMessage m;
    m.tid = tid;
    m.status_code = status;
    m.nonce = wqsp2::NewBytes(20);
    for (int i = 0; i < 20; ++i)
        m.nonce[i] = static_cast<uint8_t>(i + 1);
    m.summary.earliest_data_time = TimeValue(1200000000);
    m.channels = std::move(channels);
    return m.marshal();
}

/** A describe answer carrying `payload` as its XML, built byte by byte as a peer may. */
inline Bytes DescribeWithPayload(const std::string& payload)
{
    return PduBuilder()
        .respHeader(wqsp2::kDescribeResp, 200, static_cast<uint32_t>(20 + 4 + payload.size()))
        .raw(Bytes(20, 7))
        .u32(static_cast<uint32_t>(payload.size()))
        .text(payload);
}

inline std::string DescribeRoot(const std::string& inside)
{
    return "<wq:wqsp xmlns:wq=\"urn:wq:wqsp\" method=\"describe\">" + inside + "</wq:wqsp>";
}

inline std::string Repeat(const std::string& text, size_t times)
{
    std::string out;
    out.reserve(text.size() * times);
    for (size_t i = 0; i < times; ++i)
        out += text;
    return out;
}

/** Collects a category's lines; safe to read while other threads write. */
class SyncLogCapture : public log4cpp::AppenderSkeleton {
public:
    explicit SyncLogCapture(const std::string& categoryName = "wq.common.wqsp2.client")
        : log4cpp::AppenderSkeleton("sync-capture." + categoryName),
          m_category(log4cpp::Category::getInstance(categoryName))
    {
        m_category.setPriority(log4cpp::Priority::DEBUG);
        m_category.addAppender(*this);
    }
    ~SyncLogCapture() override { m_category.removeAppender(this); }

    bool reopen() override { return true; }
    void close() override {}
    bool requiresLayout() const override { return false; }
    void setLayout(log4cpp::Layout*) override {}

    bool contains(const std::string& text) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const std::string& m : m_messages)
            if (m.find(text) != std::string::npos)
                return true;
        return false;
    }
    /** Waits (bounded) until a line holds the text; the bound only ends a failing test. */
    bool waitFor(const std::string& text) const
    {
        for (int i = 0; i < 500; ++i) {
            if (contains(text))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    std::vector<std::string> messages() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_messages;
    }

protected:
    void _append(const log4cpp::LoggingEvent& event) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_messages.push_back(event.message);
    }

private:
    log4cpp::Category& m_category;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_messages;
};

/** Polls (bounded) until the condition holds. */
template <typename Condition>
bool Eventually(Condition condition)
{
    for (int i = 0; i < 500; ++i) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return condition();
}

} // namespace wq::testing

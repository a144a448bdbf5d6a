#pragma once

// Asks one recorder for its basic system information over the message-broker protocol, to tell
// whether an address that discovery reported is a recorder that answers. Used off the
// user-interface thread (see SystemBasicProbe): a recorder may accept the connection and never
// answer, so connecting and every wait for a reply share one overall deadline.

#include <chrono>
#include <functional>
#include <memory>
#include <string>

class ACE_Time_Value;

class CQueryVantorSystemBasic {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr int kDefaultPort = 60003;
    /** How long connecting may take by default. */
    static constexpr std::chrono::milliseconds kDefaultConnectTimeout{1000};
    /** The whole query (connect, request, every reply message) by default. */
    static constexpr std::chrono::milliseconds kDefaultOverallTimeout{5000};
    /** Reply bytes parsed at most for one query; a peer that sends more is refused. */
    static constexpr size_t kMaxReplyBytes = 1 << 20;

    /** Result of the reply handler. */
    enum class Result { Malformed = 0, Failure = 1, Success = 2 };

    CQueryVantorSystemBasic();
    /** Closes the connection (when Open made one). */
    virtual ~CQueryVantorSystemBasic();
    CQueryVantorSystemBasic(const CQueryVantorSystemBasic&) = delete;
    CQueryVantorSystemBasic& operator=(const CQueryVantorSystemBasic&) = delete;

    /** The end of the whole query; the default is kDefaultOverallTimeout from construction. */
    void SetDeadline(Clock::time_point deadline) { m_deadline = deadline; }
    /** Asked before connecting and between waits for the reply (each at most kCancelSlice):
     *  true gives the query up, as if the deadline had come. */
    void SetCancel(std::function<bool()> cancelled) { m_cancelled = std::move(cancelled); }
    static constexpr std::chrono::milliseconds kCancelSlice{100};
    Clock::time_point GetDeadline() const { return m_deadline; }

    /** Connects within the connect time-out and the deadline, whichever ends first. False for
     *  an empty host, a port outside 1..65535 or a connection not made. The logger file is not
     *  read: log configuration is the program's, not a peer query's. */
    bool Open(const std::string& host, int port, const ACE_Time_Value& connectTimeout, const char* loggerFile);
    bool Open(const std::string& host, int port = kDefaultPort,
              std::chrono::milliseconds connectTimeout = kDefaultConnectTimeout);

    /** True when the recorder answered "Query.Vantor.Global.SystemBasic" with success before
     *  the deadline. */
    bool QuerySystemBasic();

    /** Interprets one reply document (its wq:msgbody's result and wq:error); for tests. */
    static Result ParseReply(const std::string& xml);

private:
    bool sendRequst_i(const std::string& messageName, const std::string& body, Result& result);
    void Close();
    bool Cancelled() const { return m_cancelled && m_cancelled(); }

    struct Impl;
    std::unique_ptr<Impl> m_impl;
    Clock::time_point m_deadline;
    std::function<bool()> m_cancelled;
    std::string m_host;
    int m_port = kDefaultPort;
};

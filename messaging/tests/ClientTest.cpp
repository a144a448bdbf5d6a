/*
 * Drives a WQMBPassiveClient against a FakeBroker over a loopback connection and checks what comes
 * out on both sides: the wire bytes the broker reads, the messages retrieve() hands over, the log
 * lines and the return codes. Connected joins the two ends; ReplyWire and Text build what the
 * broker sends and what the client is asked to send. The tests go from misuse and failed connects
 * through ordinary traffic to faulty peers, full queues and orderly endings. Throughout, a status
 * of -1 from retrieve() means the connection is closed, while 0 without a message means that
 * nothing came in time.
 */
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <ace/INET_Addr.h>
#include <ace/Time_Value.h>
#include <gtest/gtest.h>

#include "messaging/local_address.h"
#include "messaging/mbc_client.h"
#include "messaging/tests/FakeBroker.h"
#include "platform/net/NetAdapters.h"
#include "xutil/exception.h"
#include "xutil/tests/LogCapture.h"

using namespace wq;
using wq::testing::FakeBroker;
using wq::testing::LogCapture;

namespace {

// The name is 31 bytes long, and the size checks below count on it: a request with a 4-byte
// payload is 58 + 31 + 4 = 93 bytes on the wire.
const WQMBMessageID kQuery("Query.Vantor.Global.SystemBasic");

// Copies the text with its terminating zero into an array the caller shares. The zero is not part
// of the payload length passed to request(): "<x/>" takes 5 bytes here and is announced as 4.
WQMBBytes Text(const std::string& text)
{
    WQMBBytes bytes(new char[text.size() + 1]);
    std::memcpy(bytes.get(), text.c_str(), text.size() + 1);
    return bytes;
}

// Builds the bytes the broker sends, using the library's own marshal() so that tests start from a
// well-formed message and damage it only on purpose. Any type other than kMsgNotification gives a
// reply named like the query. The body must not be empty, because setPayload throws for an empty
// text.
std::vector<uint8_t> ReplyWire(const WQMBTransactionID& tid, uint8_t state, const std::string& body,
                               uint8_t type = kMsgReply)
{
    std::shared_ptr<WQMBMessage> m;
    if (type == kMsgNotification)
        m = std::make_shared<WQMBNotification>(WQMBMessageID("Notification.Vantor.Global.SysConfigChanged"), kPartyRecorder);
    else
        m = std::make_shared<WQMBReply>(kQuery, kPartyRecorder);
    m->setReceiverType(kPartyWorkstation);
    m->setMsgState(state);
    m->setSeq(1);
    m->setTid(tid);
    m->setPayload(body);
    auto [length, bytes] = marshal(*m);
    // Copies out of the shared array, which is released when this function returns.
    return std::vector<uint8_t>(bytes.get(), bytes.get() + length);
}

bool Logged(const LogCapture& log, const std::string& text)
{
    return std::any_of(log.records().begin(), log.records().end(),
                       [&](const LogCapture::Record& r) { return r.message.find(text) != std::string::npos; });
}

/** A client connected to a fake broker that has accepted it. */
struct Connected {
    // A constructor cannot use the ASSERT macros, so the outcome is left in `connected` and each
    // test asserts it first. The listener is set before connect(), so that no arrival can precede
    // it.
    explicit Connected(const WQMBTimings& timings = WQMBTimings(), int threads = 1,
                       std::function<void()> arrivals = {})
        : client(threads, timings)
    {
        client.setArrivalListener(std::move(arrivals));
        ACE_INET_Addr address(broker.port(), "127.0.0.1");
        ACE_Time_Value limit(2);
        // accept() is reached only when connect() succeeded, so a refused connection does not
        // leave the broker waiting for a peer.
        connected = client.connect(address, &limit) && broker.accept();
    }
    /** Reads one whole message that the client sent. */
    std::vector<uint8_t> readMessage()
    {
        // Lengths() reads the full 58 header bytes, so a shorter read is returned as it is.
        // Callers recognise a missing message by a size below, or not above, 58.
        std::vector<uint8_t> header = broker.read(WQMBHeader::kSize);
        if (header.size() != WQMBHeader::kSize)
            return header;
        WQMBHeader lengths = WQMBHeader::Lengths(header.data());
        std::vector<uint8_t> rest = broker.read(lengths.nameLength + lengths.payloadLength);
        header.insert(header.end(), rest.begin(), rest.end());
        return header;
    }
    // The broker is declared before the client so that its port exists when the client connects,
    // and so that the client is destroyed first.
    FakeBroker broker;
    WQMBPassiveClient client;
    bool connected = false;
};

} // namespace

// Covers a client on which connect() was never called: request() and retrieve() throw, while
// disconnect() only logs. After a connect that failed, the next test expects return values instead
// of exceptions.
TEST(ClientTest, RefusesMisuseBeforeConnecting)
{
    EXPECT_THROW(WQMBPassiveClient(0), InitialException);
    WQMBPassiveClient client(1);
    // The arguments themselves are of the kind that a connected client accepts, so the exception
    // comes from the missing connection.
    EXPECT_THROW(client.request(kQuery, 'A', 'E', Text("<x/>"), 4, 1), InvalidArgumentException);
    EXPECT_THROW(client.retrieve(nullptr), CallingSequenceException);

    LogCapture log("wq.common.wqmb.client");
    client.disconnect();
    client.disconnect();
    // Exactly two lines are expected, one for each call: the second disconnect() is reported just
    // like the first.
    EXPECT_EQ(std::count_if(log.records().begin(), log.records().end(),
                            [](auto& r) { return r.message.find("Illegal state in WQMBPassiveClient::disconnect()") != std::string::npos; }),
              2);
}

TEST(ClientTest, FailedConnectLeavesAClientThatRefusesWork)
{
    // A port that was just free: nothing listens there.
    uint16_t port;
    {
        FakeBroker probe;
        port = probe.port();
    }
    LogCapture log("wq.common.wqmb.client");
    WQMBPassiveClient client(1);
    ACE_INET_Addr address(port, "127.0.0.1");
    ACE_Time_Value limit(1);
    EXPECT_FALSE(client.connect(address, &limit));
    EXPECT_TRUE(Logged(log, "Failed to establish connection to WQMB server, syserr: "));
    EXPECT_EQ(client.state(), 'I');

    // A refused request gives back a nil transaction identifier together with false, so a caller
    // cannot wait for a reply to it by mistake.
    auto [taken, tid] = client.request(kQuery, 'A', 'E', Text("<x/>"), 4, 1);
    EXPECT_FALSE(taken);
    EXPECT_TRUE(tid.isNil());
    EXPECT_TRUE(Logged(log, "Illegal state."));
    EXPECT_TRUE(Logged(log, "Failed to enqueue request."));
    // A null wait means no time limit, so this call would hang if the failed connect had left the
    // queue open.
    EXPECT_EQ(client.retrieve(nullptr).first, -1);
}

// Runs on a live connection, so that each exception can only stem from the one argument that is
// wrong in that call.
TEST(ClientTest, RequestChecksItsArguments)
{
    Connected c;
    ASSERT_TRUE(c.connected);
    const WQMBTransactionID good = WQMBTransactionID::Generate();
    ASSERT_EQ(good.text().size(), 36u);
    // Dropping the first character leaves 35 of the 36 that an identifier's text has.
    EXPECT_THROW(c.client.request(WQMBTransactionID(good.text().substr(1)), kQuery, 'A', 'E', Text("<x/>"), 4, 1),
                 InvalidArgumentException);
    EXPECT_THROW(c.client.request(good, WQMBMessageID("Other.Vantor.A.B"), 'A', 'E', Text("<x/>"), 4, 1),
                 InvalidArgumentException);
    EXPECT_THROW(c.client.request(good, kQuery, 'A', 'E', WQMBBytes(), 4, 1), InvalidArgumentException);
    EXPECT_THROW(c.client.request(good, kQuery, 'A', 'E', Text("<x/>"), 0, 1), InvalidArgumentException);
    c.client.disconnect();
}

// Uses three reactor threads, so that keeping the arrival order is a real demand on the client and
// not a by-product of a single thread.
TEST(ClientTest, SendsRequestsAndDeliversMessagesInArrivalOrder)
{
    Connected c(WQMBTimings(), 3);
    ASSERT_TRUE(c.connected);
    auto [taken, tid] = c.client.request(kQuery, 'A', 'E', Text("<q/>"), 4, 1);
    ASSERT_TRUE(taken);

    std::vector<uint8_t> wire = c.readMessage();
    ASSERT_EQ(wire.size(), 58u + 31u + 4u);
    // demarshal() wants the length of what follows the header, here 93 - 58 = 35, and gives an
    // empty pointer unless that equals name plus payload length, 31 + 4.
    auto request = demarshal(wire.data(), wire.data() + 58, wire.size() - 58);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->msg_type(), kMsgRequest);
    EXPECT_EQ(request->msg_state(), 'A');
    EXPECT_EQ(request->seq(), 1u);
    EXPECT_EQ(request->tid(), tid);
    EXPECT_EQ(request->sender_type(), 'A');
    EXPECT_EQ(request->receiver_type(), 'E');
    EXPECT_EQ(request->payloadText(), "<q/>");
    EXPECT_EQ(request->senderText(), platform::net::LocalIPv4Address());

    // A notification between the reply's messages comes out where it was on the wire.
    const WQMBTransactionID other = WQMBTransactionID::Generate();
    // All four messages go out in one send, so that one read on the client's side may hold several
    // of them and has to be taken apart.
    std::vector<uint8_t> burst;
    for (auto part : {ReplyWire(tid, 'B', "<b/>"), ReplyWire(other, 'A', "<n/>", kMsgNotification),
                      ReplyWire(tid, 'P', "<p/>"), ReplyWire(tid, 'E', "<e/>")})
        burst.insert(burst.end(), part.begin(), part.end());
    c.broker.send(burst);

    const char* expected[] = {"<b/>", "<n/>", "<p/>", "<e/>"};
    for (const char* body : expected) {
        ACE_Time_Value wait(5);
        auto [status, message] = c.client.retrieve(&wait);
        ASSERT_TRUE(message) << body;
        // The status is the number of messages still queued. How many the reader has taken in by
        // now depends on timing, so only its sign is checked.
        EXPECT_GE(status, 0);
        EXPECT_EQ(message->payloadText(), body);
    }
    // With a zero wait, status 0 and no message tell an open but empty queue from a closed one,
    // which would give -1.
    ACE_Time_Value zero(0);
    auto [status, none] = c.client.retrieve(&zero);
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(none);
    c.client.disconnect();
    EXPECT_EQ(c.client.state(), 'I');
}

TEST(ClientTest, TheArrivalListenerTellsWhenMessagesWaitAndWhenTheConnectionCloses)
{
    // These are declared before the client because the listener refers to them from a reactor
    // thread until the client is gone.
    std::mutex mutex;
    std::condition_variable called;
    int calls = 0;
    Connected c(WQMBTimings(), 1, [&] {
        {
            std::lock_guard<std::mutex> lock(mutex);
            ++calls;
        }
        called.notify_all();
    });
    ASSERT_TRUE(c.connected);
    // Waits for a call after the `seen` ones (bounded only as a guard: the listener must come).
    int seen = 0;
    // Several calls can fold into one wake-up: if `calls` goes from 0 to 2 before this thread
    // runs, `seen` becomes 2 and the next wait needs a third call. Whoever uses it must therefore
    // empty the queue after each return.
    auto nextCall = [&] {
        std::unique_lock<std::mutex> lock(mutex);
        const bool came = called.wait_for(lock, std::chrono::seconds(30), [&] { return calls > seen; });
        seen = calls;
        return came;
    };

    // Whatever had arrived when the listener was called is there without waiting.
    const WQMBTransactionID tid = WQMBTransactionID::Generate();
    std::vector<uint8_t> burst = ReplyWire(tid, 'A', "<one/>", kMsgNotification);
    const std::vector<uint8_t> second = ReplyWire(tid, 'A', "<two/>", kMsgNotification);
    burst.insert(burst.end(), second.begin(), second.end());
    c.broker.send(burst);
    std::vector<std::string> got;
    // One call may cover both messages, or each may bring its own, so the loop counts messages and
    // not calls. A wake-up that finds the queue already emptied is harmless.
    while (got.size() < 2) {
        ASSERT_TRUE(nextCall());
        ACE_Time_Value zero(0);
        for (auto [left, message] = c.client.retrieve(&zero); message; std::tie(left, message) = c.client.retrieve(&zero))
            got.push_back(message->payloadText());
    }
    EXPECT_EQ(got, (std::vector<std::string>{"<one/>", "<two/>"}));

    // A call for the last read may still be on its way: the close comes with a call of its own.
    c.broker.closePeer();
    ACE_Time_Value zero(0);
    int status = 0;
    // A late call for the earlier messages gives status 0 and the loop waits again; the call for
    // the close gives -1. If no call comes, nextCall() returns false and the check below fails
    // instead of the test hanging.
    while (status != -1 && nextCall())
        status = c.client.retrieve(&zero).first;
    EXPECT_EQ(status, -1);
    c.client.disconnect();
}

TEST(ClientTest, MessageSplitAcrossReadsArrivesWhole)
{
    Connected c;
    ASSERT_TRUE(c.connected);
    const WQMBTransactionID tid = WQMBTransactionID::Generate();
    std::vector<uint8_t> first = ReplyWire(tid, 'B', "<first/>");
    const std::vector<uint8_t> second = ReplyWire(tid, 'E', "<second/>");
    // The first read ends inside the second message's header: the first message must come out
    // at once, the second once its rest arrives.
    first.insert(first.end(), second.begin(), second.begin() + 20);
    c.broker.send(first);
    ACE_Time_Value wait(5);
    auto [status, message] = c.client.retrieve(&wait);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->payloadText(), "<first/>");
    // The rest is sent only after the first message was retrieved, so a client that held back a
    // complete message until its successor was whole would fail above.
    c.broker.send(std::vector<uint8_t>(second.begin() + 20, second.end()));
    std::tie(status, message) = c.client.retrieve(&wait);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->payloadText(), "<second/>");
    EXPECT_EQ(message->msg_state(), 'E');
    c.client.disconnect();
}

TEST(ClientTest, RequestsFromSeveralThreadsGoOutWholeAndInOrder)
{
    // Some payloads are larger than the socket buffers, so that their rest goes out on a
    // reactor thread while other threads keep queueing.
    Connected c(WQMBTimings(), 2);
    ASSERT_TRUE(c.connected);
    constexpr int kThreads = 4;
    constexpr int kRequests = 20;
    auto body = [](int thread, int n) {
        std::string text = "<t" + std::to_string(thread) + "n" + std::to_string(n) + "/>";
        // Requests 4, 9, 14 and 19 of each thread are large, which makes 16 of the 80.
        if (n % 5 == 4)
            text += std::string(100000, 'x');
        return text;
    };
    std::vector<std::thread> senders;
    // The thread number is captured by value because the loop changes `t` while earlier threads
    // are still running.
    for (int t = 0; t < kThreads; ++t)
        senders.emplace_back([&, t] {
            for (int n = 0; n < kRequests; ++n) {
                const std::string text = body(t, n);
                c.client.request(kQuery, 'A', 'E', Text(text), static_cast<uint32_t>(text.size()), 1);
            }
        });
    // Order is promised only within one sending thread; the threads may interleave in any way.
    // Each entry holds the number of the request expected next from that thread.
    std::vector<int> next(kThreads, 0);
    for (int i = 0; i < kThreads * kRequests; ++i) {
        std::vector<uint8_t> wire = c.readMessage();
        // Stops on a short read before the subtraction below, which would wrap around for fewer
        // than 58 bytes.
        ASSERT_GE(wire.size(), 58u);
        auto request = demarshal(wire.data(), wire.data() + 58, wire.size() - 58);
        ASSERT_TRUE(request) << i;
        const std::string text = request->payloadText();
        // The digit after "<t" names the sender: "<t2n7/>" gives 2. This holds for single-digit
        // thread numbers only, so kThreads must not exceed 10.
        const int t = text[2] - '0';
        ASSERT_TRUE(t >= 0 && t < kThreads) << text.substr(0, 10);
        EXPECT_EQ(text, body(t, next[t])) << "thread " << t;
        ++next[t];
    }
    for (auto& s : senders)
        s.join();
    c.client.disconnect();
}

TEST(ClientTest, SendsALargePayloadWhole)
{
    Connected c;
    ASSERT_TRUE(c.connected);
    const std::string body(1 << 20, 'x');
    // This thread also plays the broker and reads only afterwards, so request() must return
    // without waiting for the megabyte to be taken by the peer.
    ASSERT_TRUE(c.client.request(kQuery, 'A', 'E', Text(body), static_cast<uint32_t>(body.size()), 1).first);
    std::vector<uint8_t> wire = c.readMessage();
    EXPECT_EQ(wire.size(), 58u + 31u + body.size());
    c.client.disconnect();
}

// The sender type 0 is not caught by request(), which reports the message as taken. The failure
// shows later, when the queued message is marshalled, and it costs the whole connection.
TEST(ClientTest, RequestThatFailsMarshallingClosesTheConnection)
{
    LogCapture log("wq.common.wqmb.client");
    Connected c;
    ASSERT_TRUE(c.connected);
    EXPECT_TRUE(c.client.request(kQuery, 0, 'E', Text("<x/>"), 4, 1).first);
    // Waits without limit until the client has closed, so that the log lines and the broker's side
    // are examined after the event.
    EXPECT_EQ(c.client.retrieve(nullptr).first, -1);
    EXPECT_TRUE(Logged(log, "Failed on packet marshalling"));
    EXPECT_TRUE(Logged(log, "Failed to deliver message to WQMB server."));
    EXPECT_TRUE(c.broker.peerClosed());
    EXPECT_FALSE(c.client.request(kQuery, 'A', 'E', Text("<x/>"), 4, 1).first);
    c.client.disconnect();
}

TEST(ClientTest, FaultyPeersCloseTheConnectionWithoutHanging)
{
    const WQMBTransactionID tid = WQMBTransactionID::Generate();
    // This reply is 93 bytes long: 58 of header, a 31-byte name and a 4-byte payload. Each case
    // below departs from it in one respect.
    std::vector<uint8_t> good = ReplyWire(tid, 'A', "<r/>");
    auto tampered = [&](auto&& change) {
        std::vector<uint8_t> w = good;
        change(w);
        return w;
    };
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool closeAfter;
        const char* logLine;
    } cases[] = {
        {"unknown type", tampered([](auto& w) { w[5] = 0xA4; }), false, "Failed on demarshalling."},
        {"six-byte name", [&] {
             std::vector<uint8_t> w(good.begin(), good.begin() + 58);
             w[50] = 6;
             for (char ch : std::string("Q.V.G.<r/>"))
                 w.push_back(static_cast<uint8_t>(ch));
             return w;
         }(), false, "Failed on demarshalling."},
        {"empty payload", tampered([](auto& w) { w[54] = 0; w.resize(w.size() - 4); }), false, "Failed on demarshalling."},
        {"oversized payload length", tampered([](auto& w) { w[54] = 0xFF; w[55] = 0xFF; w[56] = 0xFF; w[57] = 0x7F; }),
         false, "above the limit"},
        {"header then stall", std::vector<uint8_t>(good.begin(), good.begin() + 58), false,
         "Failed to receive data, syserr: ["},
        {"close in mid-message", std::vector<uint8_t>(good.begin(), good.begin() + 70), true,
         "failed to received a whole message."},
    };
    WQMBTimings fast;
    fast.receiveLimit = TimeValue(0, 200000);
    for (Case& c : cases) {
        // A capture of its own for each case keeps a line logged by an earlier one from satisfying
        // the checks.
        LogCapture log("wq.common.wqmb.client");
        Connected conn(fast);
        ASSERT_TRUE(conn.connected) << c.name;
        conn.broker.send(c.bytes);
        if (c.closeAfter)
            conn.broker.closePeer();
        // No time limit is given: returning at all shows that the close wakes a waiting reader.
        auto [status, message] = conn.client.retrieve(nullptr);
        EXPECT_EQ(status, -1) << c.name;
        EXPECT_FALSE(message) << c.name;
        EXPECT_TRUE(Logged(log, c.logLine)) << c.name;
        EXPECT_TRUE(Logged(log, "failed to received a whole message.")) << c.name;
        conn.client.disconnect();
    }
}

TEST(ClientTest, UnretrievedMessagesAreBoundedByBytesAndHoldTheBrokerBack)
{
    // Large notifications nobody retrieves: the client took every one in, 2 GB in ten seconds.
    // Now it stops reading when its queue is full, so the broker cannot send them all, and
    // none is lost once they are retrieved.
    LogCapture log("wq.common.wqmb.client");
    WQMBTimings timings;
    // Room for about four of the 1 MiB messages, against the 64 that the broker tries to send.
    timings.inboundBytes = 4u * 1024 * 1024;
    // A held-back broker sends each megabyte in bursts, as the client makes room: on a loaded
    // machine one message can take longer than the usual receive limit, which is not what this
    // test is about.
    timings.receiveLimit = TimeValue(60, 0);
    Connected c(timings);
    ASSERT_TRUE(c.connected);
    constexpr int kMessages = 64;
    const std::vector<uint8_t> wire =
        ReplyWire(WQMBTransactionID::Generate(), kStateAtomic, std::string(1024 * 1024, 'n'), kMsgNotification);
    std::atomic<int> sent{0};
    std::thread broker([&] {
        for (int i = 0; i < kMessages; ++i) {
            c.broker.send(wire);
            ++sent;
        }
    });
    // The client stops reading once its queue is full...
    EXPECT_TRUE(log.waitFor("Inbound queue full"));
    // ...and then the broker stalls (or, were nothing bounding it, sends them all).
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The broker counts as stalled when two samples 300 ms apart show the same number. Starting
    // from -1 forces at least two samples.
    for (int last = -1; sent < kMessages && std::chrono::steady_clock::now() < limit;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        if (sent == last)
            break;
        last = sent;
    }
    // Half of the 64 leaves a margin for what the socket buffers and the queue hold on top of each
    // other.
    EXPECT_LT(sent.load(), kMessages / 2);
    int received = 0;
    for (; received < kMessages; ++received) {
        ACE_Time_Value wait(30); // ends a failing run only
        auto [left, message] = c.client.retrieve(&wait);
        if (!message)
            break;
        EXPECT_EQ(message->payload_len(), 1024u * 1024u);
    }
    // The join must follow the retrieving: the broker's thread is blocked in a send until the
    // client makes room.
    broker.join();
    EXPECT_EQ(received, kMessages);
    // The queue may fill again and again while it is drained, but the condition is logged once.
    EXPECT_EQ(log.count("Inbound queue full"), 1u);
    c.client.disconnect();
}

TEST(ClientTest, DisconnectReturnsWhileTheReaderWaitsForRoom)
{
    WQMBTimings timings;
    timings.inboundCount = 1;
    Connected c(timings);
    ASSERT_TRUE(c.connected);
    const std::vector<uint8_t> wire = ReplyWire(WQMBTransactionID::Generate(), kStateAtomic, "<a/>", kMsgNotification);
    for (int i = 0; i < 3; ++i)
        c.broker.send(wire);
    std::this_thread::sleep_for(std::chrono::milliseconds(100)); // the reader takes one and waits
    const auto begin = std::chrono::steady_clock::now();
    c.client.disconnect();
    // Two seconds lie below that limit, so passing means the waiting reader was woken and not
    // merely given up on.
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(2)); // the join limit is 3 s
}

TEST(ClientTest, EndingTheSendingSideLetsTheBrokerAnswerAndReadTheLaterRequestsBeforeTheClose)
{
    // The answers are taken as they arrive, as the program's reader takes them.
    std::mutex mutex;
    std::vector<std::string> answered;
    // The listener is handed over before the client exists, so it reaches the client through this
    // pointer, which stays null until the construction is done. The mutex guards both the pointer
    // and the list.
    WQMBPassiveClient* taker = nullptr;
    Connected c(WQMBTimings(), 1, [&] {
        const ACE_Time_Value none(0);
        std::lock_guard<std::mutex> lock(mutex);
        while (taker != nullptr) {
            auto [left, message] = taker->retrieve(&none);
            if (!message)
                break;
            answered.push_back(message->tid().text());
        }
    });
    ASSERT_TRUE(c.connected);
    {
        std::lock_guard<std::mutex> lock(mutex);
        taker = &c.client;
    }
    // A size of 58 or less means that no whole message was read, as every message has a name and a
    // payload.
    auto readMessage = [&] { return c.readMessage().size() > WQMBHeader::kSize; };
    // Two requests; the broker is still working on the first when the client is done.
    const WQMBTransactionID first = WQMBTransactionID::Generate();
    const WQMBTransactionID second = WQMBTransactionID::Generate();
    ASSERT_TRUE(c.client.request(first, kQuery, 'A', 'E', Text("<a/>"), 4, 1).first);
    ASSERT_TRUE(c.client.request(second, kQuery, 'A', 'E', Text("<b/>"), 4, 1).first);
    ASSERT_TRUE(readMessage());
    bool ended = false;
    // endSending() blocks until the broker has closed, and the broker is played by this thread, so
    // the call needs a thread of its own. `ended` is read only after the join.
    std::thread ender([&] { ended = c.client.endSending(std::chrono::seconds(20)); });
    // The later request is there to read, then the end of the client's side; the answers that
    // go after it are still read by the client, which closes once the broker has closed.
    EXPECT_TRUE(readMessage());
    EXPECT_TRUE(c.broker.peerClosed());
    c.broker.send(ReplyWire(first, kStateAtomic, "<a/>"));
    c.broker.send(ReplyWire(second, kStateAtomic, "<b/>"));
    c.broker.shutdownSending();
    ender.join();
    EXPECT_TRUE(ended);
    {
        std::lock_guard<std::mutex> lock(mutex);
        EXPECT_EQ(answered, (std::vector<std::string>{first.text(), second.text()}));
        // Cleared under the lock, so that later listener calls leave the client alone. The lock is
        // released before disconnect(), since a listener call made during the closing takes the
        // same mutex.
        taker = nullptr;
    }
    c.client.disconnect();
}

TEST(ClientTest, EndingTheSendingSideGivesUpOnABrokerThatNeverCloses)
{
    Connected c;
    ASSERT_TRUE(c.connected);
    // The broker neither sends nor closes, so the wait runs out after 50 ms and the result is
    // false.
    EXPECT_FALSE(c.client.endSending(std::chrono::milliseconds(50)));
    c.client.disconnect();
}

TEST(ClientTest, EndingTheSendingSideKeepsItsDeadlineWhenTheBrokerReadsNothing)
{
    // A send may wait a minute here; the ending must not: every wait in it, the reactor
    // thread's send of a message the broker never takes included, ends by the deadline.
    WQMBTimings timings;
    timings.sendLimit = TimeValue{60, 0};
    Connected c(timings);
    ASSERT_TRUE(c.connected);
    const std::string body(1024 * 1024, 'x');
    // Four megabytes are meant to exceed what the sockets hold, which leaves a send stuck. The
    // requests are still taken, because they are queued.
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(c.client.request(kQuery, 'A', 'E', Text(body), static_cast<uint32_t>(body.size()), 1).first);
    const auto begin = std::chrono::steady_clock::now();
    EXPECT_FALSE(c.client.endSending(begin + std::chrono::milliseconds(300)));
    c.client.disconnect();
    // The bound spans disconnect() as well. Five seconds are generous next to the 300 ms deadline
    // but far below the one-minute send limit, so waiting that limit out would fail.
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(5));
}

TEST(ClientTest, LocalAddressComesFromTheAdapterList)
{
    EXPECT_EQ(GetLocalHostAddress().get_port_number(), 0);
    // The cast is needed: a plain 0 could also be taken as a null pointer, which would fit the
    // constructor that expects a port name.
    ACE_INET_Addr expected(static_cast<u_short>(0), platform::net::LocalIPv4Address().c_str());
    EXPECT_EQ(GetLocalHostAddress().get_ip_address(), expected.get_ip_address());
    EXPECT_NE(GetLocalHostAddress().get_ip_address(), 0x7F000101u) << "never the host name's 127.0.1.1";
}

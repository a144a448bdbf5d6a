// The broker client against the simulated recorder: replies by transaction id, notifications to
// subscribers, several clients, reconnection, faults on demand and the announcer; the simulator
// as a test bed: its commands, its alarm schedule, its restart and the stream rights it grants.

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <future>
#include <thread>
#include <vector>

#include <ace/INET_Addr.h>
#include <ace/Time_Value.h>
#include <gtest/gtest.h>

#include "avaf/element.h"
#include "discovery/control_point.h"
#include "discovery/tests/PrivateNetwork.h"
#include "messaging/mbc_client.h"
#include "messaging/message.h"
#include "testing/recorder-sim/Listener.h"
#include "testing/recorder-sim/RecorderSim.h"
#include "testing/recorder-sim/SimCommands.h"
#include "testing/support/PollFor.h"
#include "testing/support/ScopedEnv.h"
#include "testing/support/TempDir.h"
#include "wqsp2/wqsp2_client.h"
#include "xutil/wq_init_guard.h"

using namespace wq;
using namespace wq::sim;

namespace {

// Starts simulated recorders, inside the test process or as a separate program, and drives them
// over loopback connections as clients would. A test usually opens a broker connection with
// Connect, sends a request with Ask or AskText and searches the reply's text; stream checks sign
// in through StreamClient and read frames. Commands go to RunSimCommand, and their effects are
// looked for on connections opened beforehand. The simulator works on threads of its own, so tests
// wait for a reply, a notification or a polled count before they judge its state.
WQMBBytes Bytes(const std::string& text)
{
    WQMBBytes bytes(new char[text.size() + 1]);
    // The terminating zero is copied too, which is why the buffer is one byte longer than the
    // text. The sizes that callers pass along with it leave that byte out.
    std::memcpy(bytes.get(), text.c_str(), text.size() + 1);
    return bytes;
}

// Gives a client connected to the loopback port within two seconds, or null, so callers test the
// pointer before they use it. The timings matter to a test that wants the client to give up early
// on a message that stalls.
std::unique_ptr<WQMBPassiveClient> Connect(uint16_t port, const WQMBTimings& timings = WQMBTimings())
{
    auto client = std::make_unique<WQMBPassiveClient>(1, timings);
    ACE_INET_Addr address(port, "127.0.0.1");
    ACE_Time_Value limit(2);
    if (!client->connect(address, &limit))
        return nullptr;
    return client;
}

/** Sends one request and collects its reply messages (through 'E' or an 'A'); stops at -1. */
std::vector<std::shared_ptr<WQMBMessage>> Ask(WQMBPassiveClient& client, const std::string& name,
                                              const std::string& body = "<?xml version='1.0'?><wq:msgbody/>")
{
    std::vector<std::shared_ptr<WQMBMessage>> out;
    // The transaction id that comes back with the request is the only thing that ties the messages
    // read below to it.
    auto [taken, tid] = client.request(WQMBMessageID(name), kPartyWorkstation, kPartyRecorder, Bytes(body),
                                       static_cast<uint32_t>(body.size()), kBodyXml);
    if (!taken)
        return out;
    for (;;) {
        // The five seconds are for each message and not for the whole reply, so a reply in three
        // parts may take longer in all.
        ACE_Time_Value wait(5);
        auto [status, message] = client.retrieve(&wait);
        // What came so far is returned even when the reply breaks off. Callers therefore compare
        // the number of messages: three for a full reply (B, P, E), two for an unknown message (B,
        // E), one for a subscription (A).
        if (status == -1 || !message)
            return out;
        // Messages of other transactions are read and dropped. That includes a notification
        // arriving while a subscriber's request is open, so a test that waits for a notification
        // must not call this on the same client in the meantime.
        if (message->tid() != tid)
            continue;
        out.push_back(message);
        if (message->msg_state() == kStateEnd || message->msg_state() == kStateAtomic)
            return out;
    }
}

std::string LogonBody(const std::string& user, const std::string& password)
{
    // The password travels as the hexadecimal SHA-1 digest of its text, which is what the
    // simulator compares. The user name goes into the attribute as it stands, so it must hold no
    // apostrophe or markup.
    return "<?xml version='1.0' encoding='UTF-8'?><wq:msgbody xmlns:wq='x'><wq:account_system>"
           "<wq:logon_system name='" + user + "' passphrase='" + Sha1HexDigest(password).get() +
           "' query_detail='Y'/></wq:account_system></wq:msgbody>";
}

// Gives each test a simulator of its own, since gtest builds a new fixture object for every test.
// Checks on totals, such as the number of requests received or of subscribers, rely on that:
// nothing is left over from an earlier test.
class RecorderSimTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        options.replyFolder = WQ_SIM_REPLIES;
        options.accounts = {{"operator", "s3cret"}};
        sim = std::make_unique<RecorderSim>(options);
        // A fatal failure in SetUp keeps gtest from running the test body, so the tests may use
        // sim without asking whether it started.
        ASSERT_TRUE(sim->start());
    }
    RecorderSimOptions options;
    std::unique_ptr<RecorderSim> sim;
};

} // namespace

TEST_F(RecorderSimTest, AnswersUnderTheRequestsTransactionId)
{
    auto client = Connect(sim->brokerPort());
    ASSERT_TRUE(client);
    auto reply = Ask(*client, "Query.Vantor.Global.SystemBasic");
    ASSERT_EQ(reply.size(), 3u);
    // The opening B and the closing E frame the reply; the body that the checks below search is in
    // the P message between them.
    EXPECT_EQ(reply[0]->msg_state(), 'B');
    EXPECT_EQ(reply[1]->msg_state(), 'P');
    EXPECT_EQ(reply[2]->msg_state(), 'E');
    EXPECT_EQ(reply[1]->msg_type(), kMsgReply);
    const std::string body = reply[1]->payloadText();
    EXPECT_NE(body.find("result='success'"), std::string::npos);
    EXPECT_NE(body.find("model='SIM-1'"), std::string::npos) << "from the reply folder";
    EXPECT_NE(body.find("message_id='Query.Vantor.Global.SystemBasic'"), std::string::npos);
    // The basic settings name the ports the simulator listens on.
    EXPECT_NE(body.find("msgbroker_port='" + std::to_string(sim->brokerPort()) + "'"), std::string::npos) << body;
    ASSERT_NE(sim->streamPort(), 0);
    EXPECT_NE(body.find("streaming_port='" + std::to_string(sim->streamPort()) + "'"), std::string::npos) << body;

    // front() needs at least one entry, so the broker's record is waited for, with a bound, before
    // it is read.
    ASSERT_TRUE(sim->broker().waitForRequests(1, std::chrono::seconds(5)));
    const ReceivedRequest r = sim->broker().received().front();
    EXPECT_EQ(r.name, "Query.Vantor.Global.SystemBasic");
    EXPECT_EQ(r.tid, reply[0]->tid().text());
    // The same letter means different things here: state A is a request that is complete in one
    // message, while sender A is the workstation party and receiver E the recorder party that Ask
    // passes.
    EXPECT_EQ(r.state, 'A');
    EXPECT_EQ(r.senderType, 'A');
    EXPECT_EQ(r.receiverType, 'E');
    client->disconnect();
}

TEST_F(RecorderSimTest, LogonChecksThePasswordDigest)
{
    auto client = Connect(sim->brokerPort());
    ASSERT_TRUE(client);
    struct Case {
        const char* user;
        const char* password;
        const char* result;
    } cases[] = {{"operator", "s3cret", "success"}, {"operator", "wrong", "failure"}, {"nobody", "s3cret", "failure"}};
    for (const Case& c : cases) {
        auto reply = Ask(*client, "Control.Vantor.Account.LogonSystem", LogonBody(c.user, c.password));
        // A refused logon is still a full reply of three messages, with result='failure' in the
        // middle one. The number of messages therefore does not tell success from failure; the
        // text has to be searched.
        ASSERT_EQ(reply.size(), 3u) << c.user;
        EXPECT_NE(reply[1]->payloadText().find(std::string("result='") + c.result + "'"), std::string::npos)
            << c.user << "/" << c.password;
    }
    client->disconnect();
}

TEST_F(RecorderSimTest, NotificationsGoToSubscribersOnly)
{
    auto subscriber = Connect(sim->brokerPort());
    auto other = Connect(sim->brokerPort());
    ASSERT_TRUE(subscriber && other);
    // Having the reply in hand means that the broker has dealt with the subscription before the
    // notification is raised. The other client makes an ordinary request, so that it is known to
    // be connected and served as well.
    ASSERT_EQ(Ask(*subscriber, "Register.Vantor.Global.Subscribe").size(), 1u);
    ASSERT_EQ(Ask(*other, "Query.Vantor.Global.ChannelList").size(), 3u);

    // The return value counts the subscribers notified: 1, although two clients are connected.
    EXPECT_EQ(sim->broker().notify("Notification.Vantor.Global.SysConfigChanged", "<wq:global/>"), 1);
    ACE_Time_Value wait(5);
    auto [status, message] = subscriber->retrieve(&wait);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->msg_type(), kMsgNotification);
    EXPECT_EQ(message->msg_id().text(), "Notification.Vantor.Global.SysConfigChanged");
    // Absence can only be shown by waiting, and every passing run waits this out in full, so it is
    // kept to a tenth of a second. The subscriber already has its copy by then.
    ACE_Time_Value none(0, 100000);
    EXPECT_FALSE(other->retrieve(&none).second);
    subscriber->disconnect();
    other->disconnect();
}

namespace {

/** A subscriber on a bare socket with a small receive buffer, which never reads: -1 when it
 *  cannot connect. Its reads (by the test, at the end) give up after 30 s. */
int StalledSubscriber(uint16_t port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The buffer size is set before the connect because TCP settles its window scaling during the
    // handshake. A small buffer fills early, so the broker meets a peer that takes no more after
    // little data.
    const int small = 4096;
    ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    const timeval patience{30, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    const std::string body = "<?xml version='1.0'?><wq:msgbody/>";
    // The request is built and sent by hand because a client object behind this socket might read
    // from it, and the test needs a peer that reads nothing.
    WQMBRequest request(WQMBMessageID("Register.Vantor.Global.Subscribe"), kPartyWorkstation);
    request.setReceiverType(kPartyRecorder);
    request.setMsgState(kStateAtomic);
    request.setSeq(1);
    request.setTid(WQMBTransactionID::Generate());
    request.setBodyType(kBodyXml);
    request.setPayload(Bytes(body), static_cast<uint32_t>(body.size()));
    std::vector<uint8_t> wire;
    marshalInto(request, wire);
    // A partial send counts as a failure too: the broker would wait for the rest of the message
    // and the subscription would not come about.
    if (::send(fd, wire.data(), wire.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(wire.size())) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

TEST_F(RecorderSimTest, ASubscriberThatStopsReadingHoldsUpNoNotificationAndIsDropped)
{
    const int stalled = StalledSubscriber(sim->brokerPort());
    ASSERT_GE(stalled, 0);
    auto reader = Connect(sim->brokerPort());
    ASSERT_TRUE(reader);
    ASSERT_EQ(Ask(*reader, "Register.Vantor.Global.Subscribe").size(), 1u);
    // The stalled subscriber's reply is not read, so the broker's count is the only sign that its
    // subscription has been taken. Both have to be registered before the first notification, or
    // the stalled one would miss part of the load.
    ASSERT_TRUE(wq::test::PollFor([&] { return sim->broker().subscriberCount() == 2; }));

    // 25 MB of notifications: far more than the stalled subscriber's socket and queue hold. They
    // are raised a few ahead of the subscriber that reads, so that it never falls behind itself.
    constexpr int kCount = 400;
    const std::string content(64 * 1024, 'n');
    std::atomic<int> received{0};
    std::atomic<bool> givenUp{false};
    // Raising runs on its own thread because notify might wait for the stalled peer, and the
    // test's thread has to go on reading meanwhile.
    auto raising = std::async(std::launch::async, [&] {
        for (int i = 0; i < kCount; ++i) {
            // Notification i is raised once i - 8 have been received: number 20 waits for the
            // twelfth to arrive. For i from 0 to 8 the bound is zero or less, so nine go out at
            // once, and from then on no more than nine are unread. givenUp is looked at again
            // after the poll, because the poll also succeeds when the reader has stopped.
            if (!wq::test::PollFor([&] { return givenUp || received.load() >= i - 8; }, 60) || givenUp)
                return i;
            sim->broker().notify("Notification.Vantor.Global.SysConfigChanged", content);
        }
        return kCount;
    });
    while (received < kCount) {
        ACE_Time_Value wait(30);
        auto [status, message] = reader->retrieve(&wait);
        // Thirty seconds without a message end the loop. The count then stays below kCount, and
        // the check further down reports it.
        if (!message)
            break;
        ++received;
    }
    // If the reader stopped early, the raising thread would otherwise poll up to 60 seconds for a
    // count that no longer grows.
    givenUp = true;
    // A future from std::async waits in its destructor until its thread has ended. A notify stuck
    // on the stalled peer would therefore hang the test at its end, so the wait here is bounded
    // and the peer's socket is shut down if it runs out.
    const bool raised = raising.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
    if (!raised)
        ::shutdown(stalled, SHUT_RDWR); // lets a notification that waits for it go: the test ends
    EXPECT_TRUE(raised) << "a notification waited for the subscriber that does not read";
    EXPECT_EQ(received.load(), kCount) << "the subscriber that reads got them all";
    EXPECT_TRUE(wq::test::PollFor([&] { return sim->broker().subscriberCount() == 1; }))
        << "the one that stayed behind is dropped";
    // Its connection is closed: what reached its socket can still be read, then the end.
    char sink[64 * 1024];
    ssize_t n = 0;
    while ((n = ::recv(stalled, sink, sizeof sink, 0)) > 0) {
    }
    // Zero is an orderly end of the connection. A connection left open would give -1 instead, once
    // the 30 second receive limit set in StalledSubscriber has passed.
    EXPECT_EQ(n, 0) << "its connection stays open";
    ::close(stalled);
    reader->disconnect();
}

TEST_F(RecorderSimTest, ServesSeveralClientsAtOnce)
{
    constexpr int kClients = 4;
    constexpr int kRequests = 25;
    std::vector<std::thread> threads;
    std::vector<int> answered(kClients, 0);
    for (int i = 0; i < kClients; ++i) {
        // Each thread gets its own copy of i and writes only its own element of answered, so no
        // lock is needed. The vector has its full size before the first thread starts and must not
        // be resized while they run.
        threads.emplace_back([&, i] {
            auto client = Connect(sim->brokerPort());
            // The thread just leaves its count at 0, and the comparison after the join reports
            // which client failed.
            if (!client)
                return;
            for (int n = 0; n < kRequests; ++n)
                if (Ask(*client, "Query.Vantor.Global.SystemBasic").size() == 3)
                    ++answered[i];
            client->disconnect();
        });
    }
    for (auto& t : threads)
        t.join();
    for (int i = 0; i < kClients; ++i)
        EXPECT_EQ(answered[i], kRequests) << "client " << i;
    // 4 clients with 25 requests each make 100. The exact number shows that requests arriving at
    // the same time are neither lost from the broker's record nor entered twice.
    EXPECT_EQ(sim->broker().received().size(), size_t(kClients * kRequests));
}

TEST_F(RecorderSimTest, ANewClientReconnectsAfterADrop)
{
    auto client = Connect(sim->brokerPort());
    ASSERT_TRUE(client);
    ASSERT_EQ(Ask(*client, "Query.Vantor.Global.SystemBasic").size(), 3u);
    sim->broker().dropConnections();
    // The client reports a lost connection as -1. It is not used again after that: reconnecting
    // means making a new client, as the lines below do.
    EXPECT_EQ(client->retrieve(nullptr).first, -1);
    client->disconnect();

    auto again = Connect(sim->brokerPort());
    ASSERT_TRUE(again);
    EXPECT_EQ(Ask(*again, "Query.Vantor.Global.SystemBasic").size(), 3u);
    again->disconnect();
}

TEST_F(RecorderSimTest, FaultsOnDemandCloseTheClientsConnectionOnly)
{
    const BrokerFault faults[] = {BrokerFault::UnknownMessageType, BrokerFault::ShortName,
                                  BrokerFault::LongName,           BrokerFault::EmptyPayload,
                                  BrokerFault::HeaderThenStall,    BrokerFault::CloseMidMessage,
                                  BrokerFault::OversizedPayloadLength};
    WQMBTimings fast;
    // One of the faults sends a header and then stalls, so the client ends that round by its own
    // receive limit. With 200000 microseconds the round costs a fifth of a second instead of the
    // default limit.
    fast.receiveLimit = TimeValue(0, 200000);
    for (BrokerFault fault : faults) {
        // The fault is tied to this message name and is used up by one reply, so every round sets
        // it anew, before the request that is to meet it.
        sim->broker().setFault({fault, "Query.Vantor.Global.SystemBasic", true});
        auto client = Connect(sim->brokerPort(), fast);
        ASSERT_TRUE(client);
        auto reply = Ask(*client, "Query.Vantor.Global.SystemBasic");
        // Nothing at all was collected, so the fault strikes the first message of the reply: an
        // opening B that had arrived whole would be in the list.
        EXPECT_TRUE(reply.empty()) << static_cast<int>(fault);
        EXPECT_EQ(client->retrieve(nullptr).first, -1) << static_cast<int>(fault);
        client->disconnect();
    }
    // The fault was spent: the next client is served.
    auto client = Connect(sim->brokerPort());
    ASSERT_TRUE(client);
    EXPECT_EQ(Ask(*client, "Query.Vantor.Global.SystemBasic").size(), 3u);
    client->disconnect();
}

TEST_F(RecorderSimTest, AnUnknownMessageIsAnsweredWithAnError)
{
    auto client = Connect(sim->brokerPort());
    ASSERT_TRUE(client);
    auto reply = Ask(*client, "Query.Vantor.Global.NoSuchThing");
    // There is no P message here. The opening and the closing message both carry the error, so a
    // client that looks at either one learns of the refusal.
    ASSERT_EQ(reply.size(), 2u);
    EXPECT_EQ(reply[0]->msg_state(), 'B');
    EXPECT_EQ(reply[1]->msg_state(), 'E');
    for (const auto& part : reply) {
        const std::string body = part->payloadText();
        EXPECT_NE(body.find("result='failure'"), std::string::npos) << body;
        EXPECT_NE(body.find("<wq:error code='0x0A01FFFF' type='message'"), std::string::npos) << body;
    }
    client->disconnect();
}

/** The descriptors this process holds open. */
size_t OpenDescriptors()
{
    size_t n = 0;
    // The descriptor that the iterator itself holds on the folder is counted as well. Each call
    // has exactly one of those, so two counts can still be compared.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++n;
    return n;
}

/** Connects to the port and gives up at once, as a client that ends without a word; returns once
 *  the simulator has ended the connection too, so that no connection is still waiting to be
 *  accepted when the test counts descriptors (a slow accepting thread made the count look
 *  settled while some still were). */
bool ConnectAndClose(uint16_t port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool ok = fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    if (ok) {
        const timeval limit{30, 0}; // bounds the wait of a failing run only
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        ::shutdown(fd, SHUT_WR);
        char byte = 0;
        // Only a return of 0, the other side's close, counts as success. Running into the receive
        // limit gives -1, and a byte of data gives 1; both make the result false.
        ok = ::recv(fd, &byte, 1, 0) == 0; // the simulator's end of the connection
    }
    if (fd >= 0)
        ::close(fd);
    return ok;
}

TEST_F(RecorderSimTest, FinishedConnectionsGiveBackTheirSocketsOnBothPorts)
{
    // Each finished connection kept its socket until the simulator stopped: after about a
    // thousand it could accept no more.
    const size_t before = OpenDescriptors();
    // That is two thousand connections in one process. With the usual limit of 1024 open
    // descriptors, a socket kept for each of them would make a connect fail well before the loop
    // ends.
    for (int i = 0; i < 1000; ++i) {
        ASSERT_TRUE(ConnectAndClose(sim->brokerPort())) << i;
        ASSERT_TRUE(ConnectAndClose(sim->streamPort())) << i;
    }
    // The simulator's threads may still be clearing away the last connections, so the count is
    // polled for up to 30 seconds. The comparison after the loop is exact, so even one descriptor
    // that stays open fails the test.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (OpenDescriptors() > before && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(OpenDescriptors(), before);
    EXPECT_EQ(sim->broker().connectionCount(), 0u);
    auto client = Connect(sim->brokerPort()); // and it still serves
    ASSERT_TRUE(client);
    EXPECT_EQ(Ask(*client, "Query.Vantor.Global.SystemBasic").size(), 3u);
    client->disconnect();
}

/** The process's resident memory in kB (VmRSS). */
long ResidentKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    // A line such as "VmRSS:   12345 kB" gives 12345: substr(6) drops the label, and stol skips
    // the blanks and stops at the unit. Without such a line the result is 0.
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

TEST_F(RecorderSimTest, AnAnnouncedPayloadCostsMemoryOnlyAsItsBytesArrive)
{
    // Forty peers announce the largest payload the broker accepts and send none of it. Reading
    // the body into a buffer of the announced size cost 16 MiB each, zero-filled at once.
    const long before = ResidentKb();
    std::vector<int> peers;
    uint8_t header[WQMBHeader::kSize] = {};
    // Writes one 32-bit number, lowest byte first. For 20 the four bytes are 0x14, 0, 0, 0.
    // Everything else in the header stays zero, as the two lengths are all this test needs.
    const auto put = [&](size_t offset, uint32_t value) {
        for (int i = 0; i < 4; ++i)
            header[offset + size_t(i)] = uint8_t(value >> (8 * i)); // little-endian on the wire
    };
    put(WQMBHeader::kNameLengthOffset, 20);
    put(WQMBHeader::kPayloadLengthOffset, WQMBHeader::kMaxPayloadLength);
    // This guards the test itself: if the broker turned these lengths down at once, memory would
    // stay low for the wrong reason and the test would prove nothing.
    ASSERT_TRUE(WQMBHeader::Lengths(header).acceptable());
    for (int i = 0; i < 40; ++i) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(sim->brokerPort());
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ASSERT_EQ(::send(fd, header, sizeof header, MSG_NOSIGNAL), ssize_t(sizeof header));
        peers.push_back(fd);
    }
    // No event says the serving threads have read the headers: watch the memory for a while
    // (a growth shows within milliseconds of a header read).
    long grown = 0;
    // Buffers of the announced size would take 40 times 16 MiB, or 640 MiB. The limit of 200 MiB
    // lies far below that and leaves room for the threads and other ordinary growth. The watch
    // lasts about one second (50 times 20 ms) and ends early once the limit is passed. The peers
    // stay connected until after it, so that the broker goes on waiting for their bodies.
    for (int i = 0; i < 50 && grown < 200 * 1024; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        grown = ResidentKb() - before;
    }
    EXPECT_LT(grown, 200 * 1024) << "kB";
    for (int fd : peers)
        ::close(fd);
}

/** A simulator whose event stream stays open, as the program's is, with a stream client on it. */
class SimTestBedTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        options.replyFolder = WQ_SIM_REPLIES;
        options.accounts = {{"admin", "secret"}, {"guest", "guest"}};
        options.streamOptions.liveEventStream = true;
        sim = std::make_unique<RecorderSim>(options);
        ASSERT_TRUE(sim->start()) << sim->error();
    }
    // Returns a client that is both connected and signed in, or null when either step fails, each
    // within its own five seconds. The restart test uses null as its proof that nothing serves the
    // old port any more.
    std::shared_ptr<WQSP2Client> StreamClient(uint16_t port, const char* user = "admin", const char* password = "secret")
    {
        auto client = CreateWQSP2Client();
        const TimeValue limit(5, 0);
        if (!client->connect(ACE_INET_Addr(port, "127.0.0.1"), &limit) ||
            client->auth(user, password, &limit, false).status != 200)
            return nullptr;
        return client;
    }
    /** The next `wanted` event packets of the stream, as "class:code on channel" texts (fewer
     *  when none comes for five seconds). */
    static std::vector<std::string> Events(WQSP2Client& client, size_t wanted)
    {
        std::vector<std::string> seen;
        // Frames that are no events, such as pictures, are passed over without being counted. The
        // five seconds apply to each frame, so a missing event shows up as a shorter list and a
        // readable difference rather than as a hang.
        while (seen.size() < wanted) {
            AVAFElementPtr frame;
            const TimeValue limit(5, 0);
            if (!client.readFrame(frame, &limit) || !frame)
                break;
            if (auto event = std::dynamic_pointer_cast<AVAFEventPacket>(frame))
                seen.push_back(std::to_string(event->packetType().typeClass) + ":" +
                               std::to_string(event->packetType().subType) + " on " +
                               ChannelIdToString(event->channel).get());
        }
        return seen;
    }
    RecorderSimOptions options;
    std::unique_ptr<RecorderSim> sim;
};

TEST_F(SimTestBedTest, CommandsRaiseAlarmsWithTheirEventsAndEndThem)
{
    auto events = StreamClient(sim->streamPort());
    ASSERT_TRUE(events);
    const TimeValue limit(5, 0);
    // The event stream and the subscription are both open before the first command, so nothing is
    // raised while nobody listens.
    ASSERT_EQ(events->playevent(&limit).status, 200);
    auto subscriber = Connect(sim->brokerPort());
    ASSERT_TRUE(subscriber);
    ASSERT_EQ(Ask(*subscriber, "Register.Vantor.Global.Subscribe").size(), 1u);
    bool quit = false;
    auto run = [&](const std::string& line) { return RunSimCommand(*sim, line, [&] { quit = true; }); };

    // An alarm: listed and notified with its type and camera, and on the event stream the
    // camera's own event and the new alarm.
    EXPECT_EQ(run("alarm vloss 2:0"), "alarm 1");
    ACE_Time_Value wait(5);
    auto [status, notice] = subscriber->retrieve(&wait);
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->msg_id().text(), "Notification.Vantor.Global.NewAlarmCreated");
    const std::string record = notice->payloadText();
    EXPECT_NE(record.find(" type='20:1'"), std::string::npos) << record;
    EXPECT_NE(record.find("key='index.1' value='2:0'"), std::string::npos) << record;
    // The order counts: 20:1 is the loss itself and 19:7 the alarm made from it.
    EXPECT_EQ(Events(*events, 2), (std::vector<std::string>{"20:1 on 2:0", "19:7 on 2:0"}));
    EXPECT_EQ(sim->admin().activeAlarmCount(), 1u);
    // A sensor alarm names its input; an event alone raises no alarm; the first camera stands in.
    EXPECT_EQ(run("alarm sensor"), "alarm 2");
    // Only one event is read here. If the sensor alarm had put a second one on the stream, the
    // next check would find it in place of 20:5. The command named no camera, so the event is on
    // 1:0.
    EXPECT_EQ(Events(*events, 1), (std::vector<std::string>{"19:7 on 1:0"}));
    const size_t logged = sim->admin().eventCount();
    EXPECT_EQ(run("event motion"), "event motion 1:0");
    EXPECT_EQ(Events(*events, 1), (std::vector<std::string>{"20:5 on 1:0"}));
    // The log grows by one while the number of active alarms stays at 2, which is the whole
    // difference between the event command and the alarm command.
    EXPECT_EQ(sim->admin().eventCount(), logged + 1);
    EXPECT_EQ(sim->admin().activeAlarmCount(), 2u);

    EXPECT_EQ(run("end 1"), "ended 1");
    EXPECT_EQ(sim->admin().activeAlarmCount(), 1u);
    // A flood started by command, and the count of what it raised.
    EXPECT_EQ(run("alarms"), "alarms raised 2");
    // The command answers before its alarms exist: a rate of 1000 a second and a total of 3.
    EXPECT_EQ(run("alarms 1000 3"), "alarms 1000 3");
    // The number of alarms raised includes those that have ended, so it goes from 2 to 2 + 3 = 5.
    // The active ones are 1 + 3 = 4, because alarm 1 was ended above.
    EXPECT_TRUE(wq::test::PollFor([&] { return run("alarms") == "alarms raised 5"; }, 30));
    EXPECT_EQ(sim->admin().activeAlarmCount(), 4u);
    // The limits are tried from both sides: rates 0 and 2000 lie outside 1 to 1000, 70000 is above
    // the highest port, and 12x shows that a number has to fill its whole word. Lines with a
    // missing or a surplus word are refused too, rather than completed or cut.
    const std::pair<const char*, const char*> refused[] = {
        {"alarms 0 10", "error alarms takes a rate from 1 to 1000 a second and a total"},
        {"alarms 2000 10", "error alarms takes a rate from 1 to 1000 a second and a total"},
        {"alarms 5", "error alarms takes a rate from 1 to 1000 a second and a total"},
        {"alarms 5 -1", "error alarms takes a rate from 1 to 1000 a second and a total"},
        {"", "error empty command"},
        {"alarm fire 1:0", "error alarm takes KIND (motion, vloss or sensor) and a camera"},
        {"alarm motion 9:0", "error no camera 9:0"},
        {"event vloss 1:0 2:0", "error event takes KIND (motion, vloss or sensor) and a camera"},
        {"end 99", "error no alarm 99"},
        {"restart 70000", "error restart takes a port from 0 to 65535"},
        {"restart 12x", "error restart takes a port from 0 to 65535"},
        {"dance", "error unknown command dance"},
        {"set 1:0 network/rtsp_port", "error set takes a camera, MAP/KEY and a value"},
        {"set 1:0 network/rtsp_port 8554", "error the recorder's cameras have no settings"},
    };
    for (const auto& [line, answer] : refused)
        EXPECT_EQ(run(line), answer) << line;
    // The same four as before the refused lines: a line that gets an error has raised and ended
    // nothing.
    EXPECT_EQ(sim->admin().activeAlarmCount(), 4u);
    EXPECT_FALSE(quit);
    EXPECT_EQ(run("quit"), "bye");
    EXPECT_TRUE(quit);
    subscriber->disconnect();
    events->close();
}

TEST_F(SimTestBedTest, TheCodecCommandRefusesOrAcceptsACamerasCodecChanges)
{
    std::vector<std::pair<std::string, std::string>> asked;
    // The callback answers for the camera: false means that there is none of that name, which the
    // command turns into "no camera 9:0".
    const RefuseCodec refuse = [&](const std::string& camera, const std::string& code) {
        asked.emplace_back(camera, code);
        return camera != "9:0";
    };
    const std::pair<const char*, const char*> cases[] = {
        {"codec 2:0 refuse WQ_EC_NOPERMISSION", "codec 2:0 refused WQ_EC_NOPERMISSION"},
        {"codec 2:0 refuse", "codec 2:0 refused -9002"},
        {"codec 2:0 accept", "codec 2:0 accepted"},
        {"codec 9:0 accept", "error no camera 9:0"},
        {"codec 2:0", "error codec takes a camera and refuse [CODE] or accept"},
        {"codec 2:0 accept now", "error codec takes a camera and refuse [CODE] or accept"},
        {"codec 2:0 refuse A B", "error codec takes a camera and refuse [CODE] or accept"},
    };
    for (const auto& [line, answer] : cases)
        EXPECT_EQ(RunSimCommand(*sim, line, nullptr, RenameCamera(), refuse), answer) << line;
    // Seven lines, but four calls: the three malformed ones are turned down before the callback is
    // asked. Where refuse names no code, -9002 is passed on and repeated in the answer.
    EXPECT_EQ(asked, (std::vector<std::pair<std::string, std::string>>{
                         {"2:0", "WQ_EC_NOPERMISSION"}, {"2:0", "-9002"}, {"2:0", ""}, {"9:0", ""}}));
    // Here no callback is given, and that alone makes the difference: the same line was accepted
    // above.
    EXPECT_EQ(RunSimCommand(*sim, "codec 2:0 accept", nullptr), "error the recorder's cameras have no settings");
}

/** The text of every part of the reply to one request with `inner` in its body. */
std::string AskText(WQMBPassiveClient& client, const std::string& name, const std::string& inner)
{
    std::string text;
    // The parts are joined in the order of arrival. The result is empty when no reply came, so a
    // search for an expected text then fails. The inner text is put in unescaped and has to be
    // well-formed XML that uses the wq prefix.
    for (const auto& part : Ask(client, name, "<?xml version='1.0'?><wq:msgbody xmlns:wq='x'>" + inner + "</wq:msgbody>"))
        text += part->payloadText();
    return text;
}

TEST_F(SimTestBedTest, AlarmsComeFromTheRulesWithTheirNamesPrioritiesSourcesAndCameras)
{
    // The names, priorities and sources checked below come from these rules, so they have to be
    // there before the first alarm is raised.
    sim->addCameraRules();
    auto client = Connect(sim->brokerPort());
    ASSERT_TRUE(client);
    auto run = [&](const std::string& line) { return RunSimCommand(*sim, line, nullptr); };
    // The two alarms are raised in a fixed order because everything below names them by number: 1
    // is the motion on 2:0, 2 the sensor on 1:0.
    ASSERT_EQ(run("alarm motion 2:0"), "alarm 1");
    ASSERT_EQ(run("alarm sensor 1:0"), "alarm 2");
    const std::string all = AskText(*client, "Query.Vantor.Alarm.SearchAlarms", "<wq:search_alarm offset='0'/>");
    EXPECT_NE(all.find("alarm_source='CAMERA' priority='5' state='ACTIVE'"), std::string::npos) << all;
    EXPECT_NE(all.find("user_alarm_name='Motion Detection'"), std::string::npos) << all;
    EXPECT_NE(all.find("alarm_source='DIGITAL_INPUT' priority='7'"), std::string::npos) << all;
    EXPECT_NE(all.find("user_alarm_name='Door Sensor'"), std::string::npos) << all;
    const std::string detail = AskText(*client, "Query.Vantor.Alarm.ViewAlarmInfo",
                                       "<wq:alarm_system><wq:query_alarm_info alarm_id='1' volume_id='1'/></wq:alarm_system>");
    // The rule's description was completed with the camera that raised the alarm, and its
    // apostrophe is escaped because the text is sent as XML.
    EXPECT_NE(detail.find("Movement in the camera&apos;s view (camera 2:0)"), std::string::npos) << detail;

    // The search's conditions on what a rule gave the alarm: each finds the one alarm it names.
    const std::pair<const char*, const char*> conditions[] = {
        {"<wq:cond_name user_alarm_name='door'/>", "alarm_id='2'"},
        {"<wq:cond_priority lowest='4' highest='6'/>", "alarm_id='1'"},
        {"<wq:cond_source type='digital'/>", "alarm_id='2'"},
        {"<wq:cond_source type='20:3'/>", "alarm_id='1'"},
        {"<wq:cond_description keyword='CONTACT'/>", "alarm_id='2'"},
    };
    for (const auto& [condition, found] : conditions) {
        const std::string reply = AskText(*client, "Query.Vantor.Alarm.SearchAlarms",
                                          std::string("<wq:search_alarm offset='0'>") + condition + "</wq:search_alarm>");
        EXPECT_NE(reply.find("total='1'"), std::string::npos) << condition << reply;
        EXPECT_NE(reply.find(found), std::string::npos) << condition << reply;
    }

    // A rule switched off raises nothing: the event is logged alone.
    const std::string rule = sim->admin().ruleXml(1);
    std::string off = rule;
    // 11 is the length of enabled='Y'. The text has to be in the rule: if find returned npos,
    // replace would throw std::out_of_range.
    off.replace(off.find("enabled='Y'"), 11, "enabled='N'");
    // The whole rule is sent back with the one attribute changed, in the form of the message that
    // modifies a rule.
    sim->admin().answerAnotherClient("Update.Vantor.Alarm.ModifyRule", "<wq:alarm_system>" + off + "</wq:alarm_system>");
    const size_t logged = sim->admin().eventCount();
    EXPECT_EQ(run("alarm motion 2:0"), "error no alarm rule raises an alarm for motion on 2:0");
    // The command answers with an error and still has an effect: its event is in the log, one more
    // than before.
    EXPECT_EQ(sim->admin().eventCount(), logged + 1);
    EXPECT_EQ(sim->admin().activeAlarmCount(), 2u);
    client->disconnect();
}

TEST_F(SimTestBedTest, AnAcknowledgementRecordsTheOperatorsNameAndWords)
{
    auto client = Connect(sim->brokerPort());
    ASSERT_TRUE(client);
    ASSERT_EQ(RunSimCommand(*sim, "alarm vloss 2:0", nullptr), "alarm 1");
    // The client names its account by id, as the sign-in gave it.
    AskText(*client, "Update.Vantor.Alarm.AcknowledgeAlarm",
            "<wq:alarm_system><wq:acknowledge_alarm alarm_id='1' volume_id='1' acker='1'><wq:comment>door "
            "checked &amp; closed</wq:comment></wq:acknowledge_alarm></wq:alarm_system>");
    // The search for inactive alarms finds it, so acknowledging has ended the alarm. The account
    // was sent as the number 1 and comes back as the name admin.
    const std::string found = AskText(*client, "Query.Vantor.Alarm.SearchAlarms",
                                      "<wq:search_alarm offset='0'><wq:cond_status alarm_state='INACTIVE'/></wq:search_alarm>");
    EXPECT_NE(found.find("acker='admin'"), std::string::npos) << found;
    const std::string detail = AskText(*client, "Query.Vantor.Alarm.ViewAlarmInfo",
                                       "<wq:alarm_system><wq:query_alarm_info alarm_id='1' volume_id='1'/></wq:alarm_system>");
    // The ampersand is still escaped, and escaped once: the comment was decoded when it was stored
    // and encoded again for this reply.
    EXPECT_NE(detail.find("<wq:comment>door checked &amp; closed</wq:comment>"), std::string::npos) << detail;
    // The event log has who acknowledged which alarm, as the log's details name them.
    const std::string events = AskText(*client, "Query.Vantor.Alarm.SearchEvents",
                                       "<wq:search_event offset='0' limit='10'><wq:cond_event_source type='21:14'/>"
                                       "<wq:cond_user_event uid='1'/></wq:search_event>");
    EXPECT_NE(events.find("total='1'"), std::string::npos) << events;
    EXPECT_NE(events.find("key='index.1' value='1'/><wq:param key='index.2' value='1'"), std::string::npos) << events;
    // A camera's events are found by its channel, with or without the stream.
    for (const char* channel : {"2:0", "2"}) {
        const std::string lost = AskText(*client, "Query.Vantor.Alarm.SearchEvents",
                                         std::string("<wq:search_event offset='0' limit='10'><wq:cond_event_source "
                                                     "type='20:0'/><wq:cond_device_event channel_id='") +
                                             channel + "'/></wq:search_event>");
        // The search by 20:0 finds the video loss, although the loss goes out on the event stream
        // as 20:1.
        EXPECT_NE(lost.find("total='1'"), std::string::npos) << channel << ": " << lost;
    }
    client->disconnect();
}

TEST_F(SimTestBedTest, FaultCommandsLoseACameraBreakStreamsStallAndMalformReplies)
{
    auto run = [&](const std::string& line) { return RunSimCommand(*sim, line, nullptr); };
    auto subscriber = Connect(sim->brokerPort());
    ASSERT_TRUE(subscriber);
    ASSERT_EQ(Ask(*subscriber, "Register.Vantor.Global.Subscribe").size(), 1u);
    auto live = StreamClient(sim->streamPort());
    ASSERT_TRUE(live);
    const TimeValue limit(5, 0);
    // The live stream has to be running before the camera is lost, because the loss is to be seen
    // in the middle of it.
    ASSERT_EQ(live->playlive({1, 0}, true, false, true, true, false, false, &limit).status, 200);

    // A lost camera: the recorder says it receives it no more, and its live stream tells of the
    // loss; back, the stream goes on from a key picture.
    EXPECT_EQ(run("lose 1:0"), "lost 1:0");
    ACE_Time_Value wait(5);
    auto [status, notice] = subscriber->retrieve(&wait);
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->msg_id().text(), "Notification.Vantor.Global.AdvancedChannelStateChanged");
    EXPECT_NE(notice->payloadText().find("key='av.receiving' value='N'"), std::string::npos);
    bool told = false;
    // Pictures sent before the loss may still be on their way, so frames are read until the event
    // turns up. The bound of 500 frames keeps a stream that goes on without it from holding the
    // test for ever.
    for (int i = 0; i < 500 && !told; ++i) {
        AVAFElementPtr frame;
        ASSERT_TRUE(live->readFrame(frame, &limit));
        auto event = std::dynamic_pointer_cast<AVAFEventPacket>(frame);
        told = event && event->packetType() == kPacketCamVloss;
    }
    EXPECT_TRUE(told) << "no video loss on the live stream";
    EXPECT_EQ(run("regain 1:0"), "regained 1:0");
    std::shared_ptr<AVAFVideoPacket> picture;
    // The loop above has read up to the loss event, so the first picture found now was sent after
    // it. It has to be a key picture, because a decoder cannot begin with one that builds on
    // pictures it has not received.
    for (int i = 0; i < 500 && !picture; ++i) {
        AVAFElementPtr frame;
        ASSERT_TRUE(live->readFrame(frame, &limit));
        picture = std::dynamic_pointer_cast<AVAFVideoPacket>(frame);
    }
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->packetType(), kPacketVideoI);

    // A broken stream: its connection closes.
    EXPECT_EQ(run("drop-streams playback"), "dropped 0");
    EXPECT_EQ(run("drop-streams live"), "dropped 1");
    // Frames sent before the drop can still be read, so a single read would not prove anything.
    // The loop ends with the first read that fails.
    for (;;) {
        AVAFElementPtr frame;
        if (!live->readFrame(frame, &limit))
            break;
    }

    // A stalled reply leaves when released; a malformed one is cut short once.
    auto client = Connect(sim->brokerPort());
    ASSERT_TRUE(client);
    EXPECT_EQ(run("stall Query.Vantor.Global.SystemBasic"), "stalling Query.Vantor.Global.SystemBasic");
    auto stalled = std::async(std::launch::async, [&] { return AskText(*client, "Query.Vantor.Global.SystemBasic", ""); });
    // The release may only come once the broker holds the reply. Sent earlier, it would find
    // nothing to let go, and the request could then be held with no release to follow.
    ASSERT_TRUE(wq::test::PollFor([&] { return sim->broker().heldCount() == 1; }, 20));
    EXPECT_EQ(run("release"), "released");
    // get() also waits for the asking thread to finish. The same client is used again below, so
    // the two must not overlap.
    EXPECT_NE(stalled.get().find("model='SIM-1'"), std::string::npos);
    EXPECT_EQ(run("fault malformed-reply Query.Vantor.Global.SystemBasic"), "fault malformed-reply");
    const std::string cut = AskText(*client, "Query.Vantor.Global.SystemBasic", "");
    // The message itself still arrives in a form the client accepts; only the XML in it lacks its
    // end. The request after it gets a whole body again, which shows that the fault served once.
    EXPECT_EQ(cut.find("</wq:msgbody>"), std::string::npos) << cut;
    EXPECT_NE(AskText(*client, "Query.Vantor.Global.SystemBasic", "").find("</wq:msgbody>"), std::string::npos);

    const std::pair<const char*, const char*> refused[] = {
        {"lose 9:0", "error no camera 9:0"},
        {"drop-streams sideways", "error drop-streams takes live, playback, export, events or all"},
        {"fault nonsense", "error no fault nonsense"},
        {"fault delay Query.Vantor.Global.SystemBasic", "error no fault delay for a message"},
    };
    for (const auto& [line, answer] : refused)
        EXPECT_EQ(run(line), answer) << line;
    client->disconnect();
    subscriber->disconnect();
}

TEST_F(SimTestBedTest, ARestartDropsEveryClientAndNamesItsNewStreamPort)
{
    // The old number is kept because streamPort() gives the new one as soon as the restart has
    // run.
    const uint16_t before = sim->streamPort();
    auto old = StreamClient(before);
    auto broker = Connect(sim->brokerPort());
    ASSERT_TRUE(old && broker);
    const std::string answer = RunSimCommand(*sim, "restart", nullptr);
    ASSERT_EQ(answer, "stream port " + std::to_string(sim->streamPort()));
    EXPECT_NE(sim->streamPort(), 0);
    EXPECT_NE(sim->streamPort(), before);
    AVAFElementPtr frame;
    const TimeValue limit(5, 0);
    EXPECT_FALSE(old->readFrame(frame, &limit)) << "the old stream connection was dropped";
    EXPECT_EQ(broker->retrieve(nullptr).first, -1) << "and so was the broker's";
    EXPECT_FALSE(StreamClient(before)) << "nothing listens on the old port";
    EXPECT_TRUE(StreamClient(sim->streamPort()));
    // A client that logs on again learns the new port from the basic settings.
    auto again = Connect(sim->brokerPort());
    ASSERT_TRUE(again);
    const auto reply = Ask(*again, "Query.Vantor.Global.SystemBasic");
    ASSERT_EQ(reply.size(), 3u);
    const std::string body = reply[1]->payloadText();
    // The basic settings give the stream port under two names. Both have to follow the restart, or
    // a client reading the other one would go to the closed port.
    for (const char* name : {"streaming_port", "wqsp2_port"})
        EXPECT_NE(body.find(std::string(name) + "='" + std::to_string(sim->streamPort()) + "'"), std::string::npos)
            << name << " in " << body;
    // A port that cannot be had leaves the stream port closed and says why.
    Listener taken;
    // The listener occupies a port so that the restart cannot have it. Asking for port 0 lets the
    // system choose a free one, so the test does not depend on a fixed number being available.
    ASSERT_TRUE(taken.open("127.0.0.1", 0));
    EXPECT_EQ(RunSimCommand(*sim, "restart " + std::to_string(taken.port()), nullptr), "error cannot open the stream port");
    // After a failed restart the port reads 0; it does not fall back to the port that was open
    // before.
    EXPECT_EQ(sim->streamPort(), 0);
    again->disconnect();
}

TEST_F(SimTestBedTest, TheScheduleRaisesAlarmsOfEveryKindOnTheCamerasInTurn)
{
    auto subscriber = Connect(sim->brokerPort());
    ASSERT_TRUE(subscriber);
    ASSERT_EQ(Ask(*subscriber, "Register.Vantor.Global.Subscribe").size(), 1u);
    ASSERT_TRUE(sim->startAlarmSchedule(std::chrono::milliseconds(5)));
    std::vector<std::string> raised;
    while (raised.size() < 4) {
        ACE_Time_Value wait(5);
        auto [status, notice] = subscriber->retrieve(&wait);
        ASSERT_TRUE(notice) << "after " << raised.size() << " alarms";
        const std::string body = notice->payloadText();
        const std::string type = " type='", channel = "key='index.1' value='";
        const size_t record = body.find("<wq:alarm_record");
        // Both searches start at the alarm record, so that an attribute of the same name earlier
        // in the body is not taken. If there is no record, the start is npos, both searches give
        // npos too and the assertion prints the body.
        const size_t t = body.find(type, record), ch = body.find(channel, record);
        ASSERT_TRUE(t != std::string::npos && ch != std::string::npos) << body;
        // The lengths are fixed: four characters for a type such as 20:3 and three for a channel
        // such as 1:0. Longer numbers would be cut short here.
        raised.push_back(body.substr(t + type.size(), 4) + " on " + body.substr(ch + channel.size(), 3));
    }
    sim->stopAlarmSchedule();
    // Three kinds (motion 20:3, loss 20:1, sensor 20:6) and two cameras take turns independently.
    // Alarm number n, counted from 0, has kind n mod 3 and camera n mod 2, so the fourth is motion
    // again but on the second camera.
    EXPECT_EQ(raised, (std::vector<std::string>{"20:3 on 1:0", "20:1 on 2:0", "20:6 on 1:0", "20:3 on 2:0"}));
    subscriber->disconnect();
}

TEST_F(SimTestBedTest, TheStreamRightsAreWhatTheAccountsGroupGrants)
{
    // Gives one text for each channel in the user's list, with a letter for a right held and a
    // dash for one not held, in the order live, PTZ, manual recording, playback, export. A failed
    // sign-in or query gives an empty map, which then fails the comparison.
    auto rightsOf = [&](const char* user, const char* password) {
        std::map<std::string, std::string> flags;
        auto client = StreamClient(sim->streamPort(), user, password);
        WQCP2QueryAuthRespMessage::AuthorizationList list;
        const TimeValue limit(5, 0);
        if (!client || client->queryAuth(list, &limit).status != 200)
            return flags;
        for (const auto& a : list)
            flags[ChannelIdToString(a->channel).get()] = std::string(a->playlive ? "L" : "-") +
                                                         (a->control_ptz ? "P" : "-") + (a->manual_rec ? "R" : "-") +
                                                         (a->playback ? "B" : "-") + (a->export_ ? "E" : "-");
        client->close();
        return flags;
    };
    using Flags = std::map<std::string, std::string>;
    // The administrators may do everything on every camera, manual recordings included.
    EXPECT_EQ(rightsOf("admin", "secret"), (Flags{{"1:0", "LPRBE"}, {"2:0", "LPRBE"}}));
    SimGroup admins;
    // The group is fetched, changed and set back as a whole, so that its other settings stay as
    // they were.
    ASSERT_TRUE(sim->admin().group("1", admins));
    admins.channelRights["2:0"] = {"CAMERA_VIEW_LIVE"};
    admins.channelRights.erase("1:0");
    sim->admin().setGroup(admins);
    // Camera 1:0 is gone from the list altogether; it does not appear with five dashes. rightsOf
    // signs in anew each time, so the changed group is what the stream port works with.
    EXPECT_EQ(rightsOf("admin", "secret"), (Flags{{"2:0", "L----"}}));
    // A user the recorder's accounts do not list keeps the stream port's own table.
    EXPECT_EQ(rightsOf("guest", "guest").size(), options.streamOptions.channelCount);
}

TEST(SimCommandLinesTest, LinesAreSplitWhereverTheyArriveAndBoundedInLength)
{
    CommandLines lines;
    std::vector<std::pair<std::string, bool>> seen;
    auto take = [&](const std::string& text, bool tooLong) { seen.emplace_back(text, tooLong); };
    // The first command is split over two pieces and is held until its line end comes; the
    // carriage return is dropped with it. A line one character over the limit is reported once
    // without its text, and the y that still belongs to it is thrown away up to the line end. A
    // line of exactly kMaxLine characters passes, so the limit itself is allowed.
    for (const std::string& piece : {std::string("alarm mo"), std::string("tion\r\nend 1\n"),
                                     std::string(CommandLines::kMaxLine + 1, 'x'), std::string("y\nquit\n"),
                                     std::string(CommandLines::kMaxLine, 'z') + "\n"})
        lines.feed(piece.data(), piece.size(), take);
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, bool>>{{"alarm motion", false},
                                                               {"end 1", false},
                                                               {"", true},
                                                               {"quit", false},
                                                               {std::string(CommandLines::kMaxLine, 'z'), false}}));
}

TEST(RecorderSimRecordingsTest, GeneratedRecordingsLiveInTheUsersCacheUntilStop)
{
    const wq::testing::TempDir folder("wq-sim-home"); // made before TMPDIR goes
    const std::filesystem::path& home = folder.root();
    // TMPDIR is taken away and the cache home is pointed at the test's own folder, so the
    // simulator has to fall back to the user's cache and the test still writes nothing outside its
    // folder.
    const wq::testing::ScopedEnv noTmp("TMPDIR", std::nullopt);
    const wq::testing::ScopedEnv cache("XDG_CACHE_HOME", home.string());
    {
        RecorderSimOptions options;
        options.generateSeconds = 1;
        options.streamOptions.channelCount = 1;
        RecorderSim sim(options);
        ASSERT_TRUE(sim.start()) << sim.error();
        ASSERT_TRUE(sim.ring());
        ASSERT_FALSE(sim.ring()->segments(1).empty());
        const std::filesystem::path ava = sim.ring()->segments(1).front().recording.avaPath;
        // Between the cache home and the file lie two folders: the shared one, which may stay, and
        // inside it the simulator's own, which is the one removed at the stop.
        EXPECT_EQ(ava.parent_path().parent_path(), home / "orvalis");
        EXPECT_TRUE(std::filesystem::exists(ava));
        // Nobody but the owner may enter the folder: the mode is exactly 0700.
        EXPECT_EQ(std::filesystem::status(ava.parent_path()).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_all);
        sim.stop();
        EXPECT_FALSE(std::filesystem::exists(ava.parent_path()));
    }
}

namespace {

/** A simulator of `channels` cameras generating `seconds` of recordings each, its recordings
 *  folder made in `parent`. */
RecorderSimOptions GeneratingInto(const std::filesystem::path& parent, int seconds, uint32_t channels)
{
    RecorderSimOptions options;
    options.generateSeconds = seconds;
    options.streamOptions.channelCount = channels;
    options.recordingsParent = parent.string();
    return options;
}

} // namespace

TEST(RecorderSimRecordingsTest, AStartSweepsTheFoldersOfKilledSimulatorsAndNoOtherOnes)
{
    namespace fs = std::filesystem;
    const wq::testing::TempDir parent("wq-sim-sweep");
    // A process that ran and ended: its number names no process now.
    const pid_t ended = ::fork();
    // The child leaves with _exit, so that it does not flush copies of the parent's output buffers
    // or run the exit handlers that belong to the test program.
    if (ended == 0)
        ::_exit(0);
    ASSERT_GT(ended, 0);
    // An ended child keeps its number as a zombie until it is waited for, and would still look
    // like a living process to the sweep.
    ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);
    struct Case {
        std::string name;
        bool folder;
        bool swept;
    };
    const std::string dead = std::to_string(ended);
    // The parent of the test program serves as a process that is alive and is not this one.
    const std::string alive = std::to_string(::getppid());
    // The order and the number of swept entries matter further down: cases[4] has to stay the
    // entry with this process's own number, and the final sum counts on exactly three entries that
    // go. A name ending in .removing goes even though its process is alive, because the removal
    // had already begun.
    const std::vector<Case> cases = {
        {"recorder-sim-" + dead + "-60003", true, true},         // killed, its ring still there
        {"recorder-sim-" + dead + "-any1", true, true},          // killed, on a port of the system's
        {"recorder-sim-" + alive + "-60003.removing", true, true}, // a removal that did not end
        {"recorder-sim-" + alive + "-60003", true, false},       // a simulator that runs
        {"recorder-sim-" + std::to_string(::getpid()) + "-any9", true, false}, // this process's own
        {"recorder-sim-" + dead, true, false},                   // not a name of ours
        {"recorder-sim-x-60003", true, false},
        {"recorder-simulated-" + dead + "-1", true, false},
        {"recorder-sim-" + dead + "-60004", false, false},       // a file, not a folder
    };
    for (const Case& c : cases) {
        if (c.folder) {
            // The folders are not empty and hold a folder in turn, so the sweep has to remove
            // whole trees.
            fs::create_directories(parent.root() / c.name / "inner");
            std::ofstream(parent.root() / c.name / "inner" / "ch1-100.ava") << "segment";
        } else {
            std::ofstream(parent.root() / c.name) << "a file";
        }
    }
    // A link named as a killed simulator's folder stays, and so does what it leads to.
    const wq::testing::TempDir elsewhere("wq-sim-sweep-target");
    std::ofstream(elsewhere.root() / "keep") << "mine";
    fs::create_directory_symlink(elsewhere.root(), parent.root() / ("recorder-sim-" + dead + "-60005"));

    RecorderSim sim(GeneratingInto(parent.root(), 1, 1));
    ASSERT_TRUE(sim.start()) << sim.error();
    // The sweep follows the generated recordings, in the background, in the order the folder
    // lists them: it is stopped once every folder to go is gone (a stop ends the sweep).
    EXPECT_TRUE(wq::test::PollFor([&] {
        return std::none_of(cases.begin(), cases.end(),
                            [&](const Case& c) { return c.swept && fs::exists(parent.root() / c.name); });
    }));
    sim.stop();
    for (const Case& c : cases)
        EXPECT_EQ(fs::exists(parent.root() / c.name), !c.swept) << c.name;
    EXPECT_TRUE(fs::exists(elsewhere.root() / "keep"));
    // The simulator's own folder went at its stop, under no other name either.
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(parent.root()))
        left.push_back(entry.path().filename().string());
    // Nine cases less the three swept, plus the link, leave seven entries. A folder left behind by
    // this simulator would make it eight.
    EXPECT_EQ(left.size(), cases.size() - 3 + 1) << "the cases kept and the link";
    for (const std::string& name : left)
        EXPECT_EQ(name.find(std::to_string(::getpid())) != std::string::npos, name == cases[4].name) << name;
}

TEST(RecorderSimRecordingsTest, GeneratedRecordingsComeWholeUnderTheirNames)
{
    namespace fs = std::filesystem;
    const wq::testing::TempDir parent("wq-sim-gen");
    RecorderSim sim(GeneratingInto(parent.root(), 60, 8));
    ASSERT_TRUE(sim.start()) << sim.error();
    // They are written after the start: each channel's is in its place, whole, once a reader of
    // the channel gets it, and nothing half-written is left under another name.
    for (uint32_t n = 1; n <= 8; ++n) {
        const std::vector<RecordedSegment> segments = sim.ring()->segments(n);
        ASSERT_FALSE(segments.empty()) << "channel " << n;
        EXPECT_EQ(fs::path(segments.front().recording.avaPath).filename(), "ch" + std::to_string(n) + ".ava");
        // The segment runs for 59.9 seconds, a tenth less than the 60 asked for. The exact value
        // also shows that the recording was complete when its segment was handed out.
        EXPECT_EQ(segments.front().end - segments.front().begin, TimeValue(59, 900000)) << "channel " << n;
    }
    // This has to be looked at before the stop, which clears the folder and would take any
    // half-written file with it.
    for (const auto& entry : fs::recursive_directory_iterator(parent.root()))
        EXPECT_EQ(entry.path().string().find(".part"), std::string::npos) << entry.path();
    sim.stop();
    EXPECT_TRUE(fs::is_empty(parent.root()));
}

TEST(RecorderSimProgramTest, HelpListsEveryOptionAndFault)
{
    FILE* program = ::popen(WQ_SIM_PROGRAM " --help", "r");
    ASSERT_TRUE(program);
    std::string help;
    char line[256];
    while (std::fgets(line, sizeof line, program))
        help += line;
    // pclose gives the program's exit status, so asking for help has to count as success and not
    // as a wrong command line.
    EXPECT_EQ(::pclose(program), 0);
    for (const char* option : {"--port", "--stream-port", "--generate", "--unpaced", "--fault", "--help", "--live-loop",
                               "--alarm-every", "--commands", "  alarm KIND [CAMERA]", "  restart [PORT]"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
    std::vector<std::string> names;
    for (const auto& f : BrokerFaultNames())
        names.push_back(f.name);
    for (const auto& f : StreamFaultNames())
        names.push_back(f.name);
    // The two blanks before the name and the one after it tie the match to an entry of the list: a
    // name that is only a part of a longer one does not count.
    for (const std::string& name : names)
        EXPECT_NE(help.find("  " + name + " "), std::string::npos) << name;
    // One --fault serves both ports: no name may stand for two faults.
    std::sort(names.begin(), names.end());
    // adjacent_find compares neighbours only, so the names had to be sorted to bring equal ones
    // together.
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
}

TEST(RecorderSimProgramTest, AnswersTheCommandsOfItsStandardInputLineByLineUntilQuit)
{
    // The backslashes are doubled so that the line ends are made by the shell's printf and not by
    // the C++ compiler. One command follows quit on purpose.
    FILE* program = ::popen("printf 'alarm motion 2:0\\nend 1\\nalarm vloss 7:0\\nquit\\nalarm motion\\n' | " WQ_SIM_PROGRAM
                            " --port 0 --commands",
                            "r");
    ASSERT_TRUE(program);
    std::vector<std::string> lines;
    char line[256];
    while (std::fgets(line, sizeof line, program))
        lines.emplace_back(line, std::strcspn(line, "\n"));
    // The shell returns the status of the last program in the pipe, which is the simulator, so
    // this checks that quit ends it without an error.
    EXPECT_EQ(::pclose(program), 0);
    // The two port lines and four answers make six; the fifth command gets none because quit comes
    // before it.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0].rfind("broker port ", 0), 0u);
    EXPECT_EQ(lines[1].rfind("stream port ", 0), 0u);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.end()),
              (std::vector<std::string>{"alarm 1", "ended 1", "error no camera 7:0", "bye"}))
        << "nothing after quit";
}

TEST(RecorderSimProgramTest, PrintsItsPort)
{
    // The shell starts the program in the background and prints its process number, which is read
    // as the first line. The test needs that number to end the program with SIGTERM: the shell
    // waits for the program, and pclose waits for the shell.
    FILE* program = ::popen(WQ_SIM_PROGRAM " --port 0 --account a:b & echo $! ; wait", "r");
    ASSERT_TRUE(program);
    char pidLine[32] = {};
    char portLine[64] = {};
    ASSERT_TRUE(std::fgets(pidLine, sizeof pidLine, program));
    ASSERT_TRUE(std::fgets(portLine, sizeof portLine, program));
    int port = 0;
    EXPECT_EQ(std::sscanf(portLine, "broker port %d", &port), 1) << portLine;
    EXPECT_GT(port, 0);
    // Connecting to the printed port proves that the number is the one really listened on, not
    // just a number in the right form.
    auto client = Connect(static_cast<uint16_t>(port));
    ASSERT_TRUE(client);
    EXPECT_EQ(Ask(*client, "Query.Vantor.Global.SystemBasic").size(), 3u);
    client->disconnect();
    ::kill(std::atoi(pidLine), SIGTERM);
    ::pclose(program);
}

TEST(RecorderSimAnnouncerTest, ControlPointListsTheSimulator)
{
    std::string why;
    // The network is entered before the simulator and the control point are made, so that both
    // open their sockets inside it. Where the system does not permit it, the test is skipped
    // instead of failing.
    if (!wq::testing::EnterPrivateNetwork(why))
        GTEST_SKIP() << "multicast tests need a private network namespace: " << why;
    RecorderSimOptions options;
    options.announce = true;
    // The waits of the discovery protocol are cut to hundredths of a second here, and its pauses
    // to nothing, so that the ten seconds allowed below are ample.
    options.discovery.firstTick = TimeValue(0, 20000);
    options.discovery.pauseBaseUs = 0;
    options.discovery.pauseSpreadUs = 0;
    options.discovery.answerDelayCapMs = 20;
    RecorderSim sim(options);
    ASSERT_TRUE(sim.start());

    DiscoveryConfig cpConfig;
    cpConfig.firstTick = TimeValue(0, 20000);
    cpConfig.tickInterval = TimeValue(0, 100000);
    cpConfig.searchWait = TimeValue(0, 200000);
    SSDPControlPoint cp(cpConfig);
    ASSERT_TRUE(cp.start());
    SSDPCachedTable::DeviceMap devices;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Each round fills devices afresh for the check that follows. The loop ends with the first
    // device found or after ten seconds, and then the size of 0 is reported.
    while (cp.getDevices(devices) == 0 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Exactly one is a fair demand because no other recorder can announce itself in the private
    // network.
    ASSERT_EQ(devices.size(), 1u);
    const auto& entry = *devices.begin()->second;
    EXPECT_NE(entry.productname.find("Orvalis"), std::string::npos) << "what the log-on finder looks for";
    // A client that found the recorder this way connects to the announced port, so it has to be
    // the one the broker really got.
    EXPECT_EQ(entry.wqmb_ucast.get_port_number(), sim.brokerPort());
    cp.stop();
    sim.stop();
}

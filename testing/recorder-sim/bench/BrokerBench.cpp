// Broker round trips and notifications between the client and the simulator on loopback,
// beside a plain TCP ping-pong of the same sizes in the same run.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include <ace/INET_Addr.h>
#include <ace/Time_Value.h>
#include <benchmark/benchmark.h>

#include "messaging/mbc_client.h"
#include "testing/recorder-sim/RecorderSim.h"

using namespace wq;

namespace {

// The name under which Peer registers the canned reply and which the benchmark requests; both have
// to use the same one.
constexpr char kEcho[] = "Query.Vantor.Bench.Echo";

// A simulator and a client connected to it over loopback, made anew for each benchmark run. sim is
// declared before client, so the client is destroyed first and the simulator outlives it.
struct Peer {
    explicit Peer(size_t size)
    {
        sim::Reply reply;
        reply.multiPart = false;
        reply.content = std::string(size, 'r');
        // The reply is in the table before the simulator starts, so that no request can come
        // before it.
        sim.replies().set(kEcho, reply);
        sim.start();
        client = std::make_unique<WQMBPassiveClient>(1);
        ACE_INET_Addr address(sim.brokerPort(), "127.0.0.1");
        // The connection attempt is limited to two seconds; connected holds its result for the
        // benchmark to test.
        ACE_Time_Value limit(2);
        connected = client->connect(address, &limit);
        body = WQMBBytes(new char[size]);
        std::memset(body.get(), 'q', size);
    }
    ~Peer() { client->disconnect(); }
    std::shared_ptr<WQMBMessage> next()
    {
        // An empty pointer here is what the benchmarks treat as a lost connection.
        return client->retrieve(nullptr).second;
    }
    sim::RecorderSim sim;
    std::unique_ptr<WQMBPassiveClient> client;
    WQMBBytes body;
    bool connected = false;
};

void BM_BrokerRequestReply(benchmark::State& state)
{
    const size_t size = static_cast<size_t>(state.range(0));
    Peer peer(size);
    if (!peer.connected) {
        state.SkipWithError("no connection");
        return;
    }
    const WQMBMessageID name(kEcho);
    // One request is outstanding at a time, so an iteration measures latency: the next request
    // goes out only when the reply is in.
    for (auto _ : state) {
        peer.client->request(name, kPartyWorkstation, kPartyRecorder, peer.body, static_cast<uint32_t>(size), kBodyXml);
        if (!peer.next()) {
            state.SkipWithError("connection lost");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_BrokerNotifications(benchmark::State& state)
{
    const size_t size = static_cast<size_t>(state.range(0));
    Peer peer(size);
    peer.client->request(WQMBMessageID("Register.Vantor.Global.Subscribe"), kPartyWorkstation, kPartyRecorder,
                         peer.body, 1, kBodyXml);
    // Takes the answer to the subscription off the client's queue; left there, it would be counted
    // as the first notification of the first batch.
    peer.next();
    const std::string content(size, 'n');
    // All 64 notifications are sent before the first is read, so this measures throughput rather
    // than single round trips. The item count is multiplied by 64 to match.
    constexpr int kBatch = 64;
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i)
            peer.sim.broker().notify("Notification.Vantor.Global.SysConfigChanged", content);
        for (int i = 0; i < kBatch; ++i)
            if (!peer.next()) {
                state.SkipWithError("connection lost");
                return;
            }
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

/** The same exchange without the broker: 58 + 31 + size bytes out, the same back. */
void BM_PlainTcpPingPong(benchmark::State& state)
{
    // Payload plus the two fixed parts named above: for Arg(64) that is 64 + 58 + 31 = 153 bytes
    // each way.
    const size_t size = static_cast<size_t>(state.range(0)) + 58 + 31;
    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zero-initialised, so the port is 0 and the system picks a free one. getsockname then writes
    // the chosen port back into addr, which the connect below uses.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(listener, 1);
    socklen_t length = sizeof addr;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &length);
    auto readAll = [](int fd, char* p, size_t n) {
        while (n > 0) {
            // TCP keeps no message borders: one recv may bring part of a message, so the loop goes
            // on until n bytes are in or the peer is gone.
            ssize_t r = ::recv(fd, p, n, 0);
            if (r <= 0)
                return false;
            p += r;
            n -= static_cast<size_t>(r);
        }
        return true;
    };
    // The echo side runs on its own thread and captures the locals by reference, so it must be
    // joined before they go. The socket listens already, hence a connect that comes before accept
    // just waits in the backlog.
    std::thread echo([&] {
        int fd = ::accept(listener, nullptr, nullptr);
        const int on = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        std::string buffer(size, '\0');
        while (readAll(fd, buffer.data(), size))
            ::send(fd, buffer.data(), size, MSG_NOSIGNAL);
        ::close(fd);
    });
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    // Nagle's algorithm is off on both ends, as it could hold small writes back and distort the
    // small sizes.
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    std::string buffer(size, 'p');
    for (auto _ : state) {
        ::send(fd, buffer.data(), size, MSG_NOSIGNAL);
        readAll(fd, buffer.data(), size);
    }
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
    // The shutdown above makes the thread's readAll fail and its loop end; without it the join
    // would wait for ever.
    echo.join();
    ::close(listener);
    state.SetItemsProcessed(state.iterations());
}

} // namespace

// Wall-clock time is used because much of the work happens on other threads, which the benchmark
// thread's CPU time would not show. The three use the same arguments, so their rows can be
// compared size by size.
BENCHMARK(BM_PlainTcpPingPong)->Arg(64)->Arg(1024)->Arg(16384)->UseRealTime();
BENCHMARK(BM_BrokerRequestReply)->Arg(64)->Arg(1024)->Arg(16384)->UseRealTime();
BENCHMARK(BM_BrokerNotifications)->Arg(64)->Arg(1024)->Arg(16384)->UseRealTime();

BENCHMARK_MAIN();

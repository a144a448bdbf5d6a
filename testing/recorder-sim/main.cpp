// recorder-sim: a recorder on this machine for the workstation programs and the tests.
//
//   recorder-sim [--port N] [--bind ADDR] [--replies DIR] [--account USER:PASSWORD]...
//                [--accounts FILE] [--stream-port N] [--recordings DIR] [--generate SECONDS]
//                [--live-codec H|M|J] [--announce] [--fault NAME]
//
// Prints the ports it listens on ("broker port N", then "stream port N") and runs until
// interrupted.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "testing/recorder-sim/RecorderSim.h"

namespace {

int Usage(const char* why)
{
    std::fprintf(stderr,
                 "recorder-sim: %s\nusage: recorder-sim [--port N] [--bind ADDR] [--replies DIR] "
                 "[--account USER:PASSWORD]... [--accounts FILE] [--stream-port N] [--recordings DIR] "
                 "[--generate SECONDS] [--live-codec H|M|J] [--announce] [--fault NAME]\n",
                 why);
    return 2;
}

/** A whole decimal number from `low` to `high`; false for anything else. */
bool NumberArg(const char* text, long low, long high, long& out)
{
    char* end = nullptr;
    if (!text || !*text)
        return false;
    out = std::strtol(text, &end, 10);
    return *end == '\0' && out >= low && out <= high;
}

} // namespace

int main(int argc, char** argv)
{
    wq::sim::RecorderSimOptions options;
#ifdef WQ_SIM_REPLIES
    options.replyFolder = WQ_SIM_REPLIES;
#endif
    wq::sim::FaultSwitch fault;
    bool accountsGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--port") {
            const char* v = value();
            char* end = nullptr;
            const long port = v ? std::strtol(v, &end, 10) : -1;
            if (!v || *end != '\0' || port < 0 || port > 65535)
                return Usage("--port takes a number from 0 to 65535");
            options.brokerPort = static_cast<uint16_t>(port);
        } else if (arg == "--bind") {
            const char* v = value();
            if (!v)
                return Usage("--bind takes an IPv4 address");
            options.bindAddress = v;
        } else if (arg == "--replies") {
            const char* v = value();
            if (!v)
                return Usage("--replies takes a folder");
            options.replyFolder = v;
        } else if (arg == "--account") {
            const char* v = value();
            const char* colon = v ? std::strchr(v, ':') : nullptr;
            if (!colon || colon == v)
                return Usage("--account takes USER:PASSWORD");
            if (!accountsGiven)
                options.accounts.clear();
            accountsGiven = true;
            options.accounts[std::string(v, colon)] = colon + 1;
        } else if (arg == "--accounts") {
            const char* v = value();
            if (!accountsGiven)
                options.accounts.clear();
            accountsGiven = true;
            if (!v || !wq::sim::StreamService::LoadAccounts(v, options.accounts))
                return Usage("--accounts takes a readable file of USER:PASSWORD lines");
        } else if (arg == "--stream-port") {
            long port = 0;
            if (!NumberArg(value(), 0, 65535, port))
                return Usage("--stream-port takes a number from 0 to 65535");
            options.streamPort = static_cast<uint16_t>(port);
        } else if (arg == "--recordings") {
            const char* v = value();
            if (!v)
                return Usage("--recordings takes a folder");
            options.recordingFolder = v;
        } else if (arg == "--generate") {
            long seconds = 0;
            if (!NumberArg(value(), 1, 3600, seconds))
                return Usage("--generate takes the seconds of test recording per channel, 1 to 3600");
            options.generateSeconds = static_cast<int>(seconds);
        } else if (arg == "--live-codec") {
            const char* v = value();
            if (!v || std::strlen(v) != 1 || !std::strchr("HMJ", v[0]))
                return Usage("--live-codec takes H, M or J");
            options.streamOptions.liveCodec = v[0];
        } else if (arg == "--announce") {
            options.announce = true;
        } else if (arg == "--fault") {
            const char* v = value();
            fault.fault = v ? wq::sim::BrokerFaultFromText(v) : wq::sim::BrokerFault::None;
            fault.once = false;
            if (fault.fault == wq::sim::BrokerFault::None)
                return Usage("unknown fault");
        } else {
            return Usage(("unknown argument " + arg).c_str());
        }
    }

    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    wq::sim::RecorderSim sim(options);
    if (!sim.start()) {
        std::fprintf(stderr, "recorder-sim: %s (%s)\n", sim.error().c_str(), options.bindAddress.c_str());
        return 1;
    }
    if (fault.fault != wq::sim::BrokerFault::None)
        sim.broker().setFault(fault);
    std::printf("broker port %d\n", sim.brokerPort());
    std::printf("stream port %d\n", sim.streamPort());
    std::fflush(stdout);

    int received = 0;
    sigwait(&signals, &received);
    sim.stop();
    return 0;
}

// recorder-sim: a recorder on this machine for the workstation programs and the tests.
//
//   recorder-sim [--port N] [--bind ADDR] [--replies DIR] [--account USER:PASSWORD]...
//                [--announce] [--fault NAME]
//
// Prints the ports it listens on ("broker port N") and runs until interrupted.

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
                 "[--account USER:PASSWORD]... [--announce] [--fault NAME]\n",
                 why);
    return 2;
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
        std::fprintf(stderr, "recorder-sim: cannot listen on %s:%d\n", options.bindAddress.c_str(), options.brokerPort);
        return 1;
    }
    if (fault.fault != wq::sim::BrokerFault::None)
        sim.broker().setFault(fault);
    std::printf("broker port %d\n", sim.brokerPort());
    std::fflush(stdout);

    int received = 0;
    sigwait(&signals, &received);
    sim.stop();
    return 0;
}

// recorder-sim: a recorder on this machine for the workstation programs and the tests.
//
// Prints the ports it listens on ("broker port N", then "stream port N") and runs until
// interrupted (or told "quit" with --commands). --help lists the options, the commands and every
// fault it can play.

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "testing/recorder-sim/RecorderSim.h"
#include "testing/recorder-sim/SimCommands.h"
#include "testing/recorder-sim/cameras/SimCameraModel.h"
#include "testing/recorder-sim/cameras/SimInstallModel.h"
#include "testing/recorder-sim/cameras/SimKernelRequests.h"
#include "testing/recorder-sim/cameras/SimModelSettings.h"
#include "testing/recorder-sim/cameras/SimStorageModel.h"
#include "wqsp2/wqcp2_req_message.h"
#include "xutil/concurrency/ActiveObject.h"
#include "xutil/domain.h"

namespace {

/** The options as --help shows them; the parsing below follows the same order. */
struct OptionHelp {
    const char* option;
    const char* what;
};
constexpr OptionHelp kOptions[] = {
    {"--port N", "the broker port (0, the default: any free port)"},
    {"--bind ADDR", "the IPv4 address to listen on (127.0.0.1)"},
    {"--replies DIR", "a folder of \"<message name>.xml\" reply contents"},
    {"--account USER:PASSWORD", "an account (repeatable; replaces the default admin:admin)"},
    {"--accounts FILE", "accounts from a file of USER:PASSWORD lines ('#' starts a comment)"},
    {"--stream-port N", "the stream port (0, the default: any free port)"},
    {"--recordings DIR", "serve the ch<N>.ava and ch<N>.pmf recordings of a folder"},
    {"--generate SECONDS", "serve SECONDS (1 to 3600) of generated recordings per channel, ending at the start"},
    {"--ring SECONDS[:MB]", "record the cameras from the start on, keeping the last SECONDS (10 to 86400) and at most MB "
                            "megabytes (1 to 1048576) of recordings, generated ones included, whichever comes first"
                            " (1800:512; 0: record nothing)"},
    {"--record-in DIR", "make the folder of the generated and recorded recordings (removed at the end) in DIR"
                        " (the default: $TMPDIR, else the user's cache folder)"},
    {"--live-codec H|M|J", "the codec of the live test pictures (H)"},
    {"--live-loop SECONDS", "live pictures encoded once and sent in a loop of SECONDS (0 to 60, default 4; 0: each picture encoded as it leaves)"},
    {"--unpaced", "send live pictures as fast as the client takes them, not at their frame rate"},
    {"--announce", "announce the recorder by discovery"},
    {"--camera ID=VMODEL[=NAME]", "a camera with a settings model, named NAME (\"Camera N\" unless given; repeatable;"
                                  " without it: cameras 1:0 and 2:0 of Axis:P1344); the stream port serves channels"
                                  " 1 to the highest camera's. A camera of a model family the settings pages serve"
                                  " carries its family's settings, profile, sub-streams and points"},
    {"--video-settings", "kept for older command lines: the cameras carry their models' video settings anyway"},
    {"--alarm-every SECONDS", "raise an alarm every SECONDS (1 to 86400), its kind (motion, video loss, sensor) and camera in turn"},
    {"--commands", "read commands from the standard input, one a line (see below), and answer each on the standard output"},
    {"--fault NAME", "play a fault on every answer of its port (see below)"},
    {"--alarms RATE[:TOTAL]", "raise RATE alarms a second over the cameras, TOTAL in all (0, the default: until stopped)"},
    {"--request-log FILE", "append each request received to FILE: \"broker NAME\" or \"stream TYPE\" lines (\"stream 11 control KIND\" for a control;"
                           " a playback adds \"stream 5 from SECONDS F|B\")"},
    {"--motion-log DIR", "after each settings update of a camera, write its motion settings as the recorder now holds them to DIR/N-S.xml (camera N:S)"},
    {"--hwmon DIR", "report the hardware-monitor chips of DIR (laid out as /sys/class/hwmon) as the recorder's hardware; without it a built-in motherboard, processor and two disks"},
    {"--help", "this text"},
};

template <typename Fault>
void PrintFaults(std::FILE* out, const char* title, const std::vector<wq::sim::FaultName<Fault>>& faults)
{
    std::fprintf(out, "\n%s\n", title);
    for (const auto& f : faults)
        std::fprintf(out, "  %-20s %s\n", f.name, f.what);
}

void PrintHelp(std::FILE* out)
{
    std::fprintf(out, "usage: recorder-sim [OPTION]...\n\nA recorder on this machine: a message broker, a stream "
                      "port beside it and, when asked, its discovery announcer.\n\n");
    for (const OptionHelp& o : kOptions)
        std::fprintf(out, "  %-24s %s\n", o.option, o.what);
    std::fprintf(out, "\nCommands of --commands (each answered with one line):\n%s%s", wq::sim::SimCommandHelp(),
                 wq::sim::SimFaultCommandHelp());
    PrintFaults(out, "Faults of the broker port (--fault NAME):", wq::sim::BrokerFaultNames());
    PrintFaults(out, "Faults of the stream port (--fault NAME):", wq::sim::StreamFaultNames());
}

int Usage(const char* why)
{
    std::fprintf(stderr, "recorder-sim: %s\n", why);
    PrintHelp(stderr);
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

/** Answers the commands of the standard input until it ends or the stop is asked for. */
void ReadCommands(wq::sim::RecorderSim& sim, wq::sim::SimCameraModel& cameras, const wq::concurrency::StopToken& stop)
{
    wq::sim::CommandLines lines;
    const wq::sim::RenameCamera rename = [&cameras](const std::string& camera, const std::string& name) {
        return cameras.RenameByAnotherClient(camera, name);
    };
    const wq::sim::RefuseCodec refuseCodec = [&cameras](const std::string& camera, const std::string& code) {
        return cameras.RefuseCodecChanges(camera, code);
    };
    const wq::sim::SetCameraValue set = [&cameras](const std::string& camera, const std::string& key,
                                                   const std::string& value) {
        return cameras.SetByAnotherClient(camera, key, value);
    };
    bool quitting = false; // no command after "quit" runs, whatever else was already written
    const auto quit = [&quitting] {
        quitting = true;
        ::kill(::getpid(), SIGTERM);
    };
    char buffer[512];
    while (!stop.stopRequested() && !quitting) {
        pollfd input{STDIN_FILENO, POLLIN, 0};
        const int ready = ::poll(&input, 1, 200); // the stop is looked at five times a second
        if (ready < 0 && errno != EINTR)
            return;
        if (ready <= 0)
            continue;
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0)
            return; // the input ended: the simulator runs on until it is stopped
        lines.feed(buffer, static_cast<size_t>(n), [&](const std::string& line, bool tooLong) {
            if (quitting)
                return;
            const std::string answer = tooLong ? "error the line is too long"
                                               : wq::sim::RunSimCommand(sim, line, quit, rename, refuseCodec, set);
            std::printf("%s\n", answer.c_str());
            std::fflush(stdout);
        });
    }
}

} // namespace

/** A camera's name as a recorder's user gives one: "Camera 1" for channel 1:0, "Camera 2.1" for a
 *  sub-stream; a colon, which no channel name may hold, never in it. */
static std::string SimCameraName(const std::string& id)
{
    std::string number = id;
    if (number.size() > 2 && number.compare(number.size() - 2, 2, ":0") == 0)
        number.resize(number.size() - 2);
    for (char& c : number)
        if (c == ':')
            c = '.';
    return "Camera " + number;
}

int main(int argc, char** argv)
{
    wq::sim::RecorderSimOptions options;
    options.reportHardware = true; // a recorder reports its hardware
#ifdef WQ_SIM_REPLIES
    options.replyFolder = WQ_SIM_REPLIES;
#endif
    wq::sim::FaultSwitch brokerFault;
    wq::sim::StreamFaultSwitch streamFault;
    bool accountsGiven = false;
    bool commands = false;
    long alarmSeconds = 0;
    options.streamOptions.liveLoopPictures = 4 * options.streamOptions.liveFps;
    // A recorder records its cameras: the last half hour, at most 512 MB.
    options.ringSeconds = 30 * 60;
    // The tiles of a client learn of alarms and events as they happen.
    options.streamOptions.liveEventStream = true;
    // A full ring holds gigabytes: they go after the simulator has ended.
    options.folderRemoval = wq::sim::FolderRemoval::InBackground;
    std::string requestLogPath;
    std::string motionLogFolder;
    double alarmRate = 0;
    uint64_t alarmTotal = 0;
    // The cameras and storage of --camera: they answer for as long as the simulator runs.
    wq::sim::SimCameraModel cameras;
    // Each camera, those installed later too, as a camera of its model reports itself.
    cameras.SetAddedListener([&cameras](const std::string& id, const std::string& vmodel, const std::string& name) {
        return wq::sim::GiveModelSettings(cameras, id, vmodel, name);
    });
    wq::sim::SimStorageModel storage;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--help") {
            PrintHelp(stdout);
            return 0;
        }
        if (arg == "--port") {
            long port = 0;
            if (!NumberArg(value(), 0, 65535, port))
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
        } else if (arg == "--ring") {
            const char* v = value();
            const char* colon = v ? std::strchr(v, ':') : nullptr;
            long seconds = 0;
            long megabytes = options.ringBytes / (1024 * 1024);
            const std::string first = v ? std::string(v, colon ? colon : v + std::strlen(v)) : std::string();
            if (!v || !NumberArg(first.c_str(), 0, 86400, seconds) || (seconds != 0 && seconds < 10) ||
                (colon && !NumberArg(colon + 1, 1, 1048576, megabytes)))
                return Usage("--ring takes SECONDS (10 to 86400, or 0) and an optional :MB (1 to 1048576)");
            options.ringSeconds = static_cast<int>(seconds);
            options.ringBytes = int64_t(megabytes) * 1024 * 1024;
        } else if (arg == "--record-in") {
            const char* v = value();
            if (!v || !std::filesystem::is_directory(v))
                return Usage("--record-in takes an existing folder");
            options.recordingsParent = std::filesystem::absolute(v).string();
        } else if (arg == "--live-codec") {
            const char* v = value();
            if (!v || std::strlen(v) != 1 || !std::strchr("HMJ", v[0]))
                return Usage("--live-codec takes H, M or J");
            options.streamOptions.liveCodec = v[0];
        } else if (arg == "--live-loop") {
            long seconds = 0;
            if (!NumberArg(value(), 0, 60, seconds))
                return Usage("--live-loop takes the seconds of the loop, 0 to 60");
            options.streamOptions.liveLoopPictures = static_cast<int>(seconds) * options.streamOptions.liveFps;
        } else if (arg == "--alarm-every") {
            if (!NumberArg(value(), 1, 86400, alarmSeconds))
                return Usage("--alarm-every takes the seconds between alarms, 1 to 86400");
        } else if (arg == "--video-settings") {
        } else if (arg == "--commands") {
            commands = true;
        } else if (arg == "--unpaced") {
            options.streamOptions.paceLive = false;
        } else if (arg == "--announce") {
            options.announce = true;
        } else if (arg == "--camera") {
            const char* v = value();
            const char* equals = v ? std::strchr(v, '=') : nullptr;
            const char* named = equals ? std::strchr(equals + 1, '=') : nullptr;
            const std::string id = equals ? std::string(v, equals) : std::string();
            const std::string vmodel = equals ? std::string(equals + 1, named ? named : equals + std::strlen(equals)) : std::string();
            const std::string name = named ? std::string(named + 1) : SimCameraName(id);
            if (!equals || id.empty() || name.empty() || name.find(':') != std::string::npos)
                return Usage("--camera takes ID=VMODEL[=NAME] of a camera model the kernel knows (for example 1:0=Axis:P1344)");
            // The recorder lists some models under a control type of their own, which chooses
            // the camera's class.
            wq::sim::PrepareModel(cameras, vmodel);
            if (!cameras.AddChannel(id, vmodel, name))
                return Usage("--camera takes ID=VMODEL[=NAME] of a camera model the kernel knows (for example 1:0=Axis:P1344)");
        } else if (arg == "--fault") {
            const char* v = value();
            const std::string name = v ? v : "";
            // Each name belongs to one port; the fault stays for every answer of that port.
            brokerFault.fault = wq::sim::BrokerFaultFromText(name);
            brokerFault.once = false;
            streamFault.fault = wq::sim::StreamFaultFromText(name);
            streamFault.once = false;
            if (brokerFault.fault == wq::sim::BrokerFault::None && streamFault.fault == wq::sim::StreamFault::None)
                return Usage(("unknown fault " + name).c_str());
        } else if (arg == "--alarms") {
            const char* v = value();
            char* end = nullptr;
            alarmRate = v ? std::strtod(v, &end) : 0;
            long total = 0;
            if (!v || end == v || !(alarmRate > 0 && alarmRate <= 1000) ||
                (*end != '\0' && (*end != ':' || !NumberArg(end + 1, 0, 1000000000, total))))
                return Usage("--alarms takes RATE (above 0, at most 1000 a second) and an optional :TOTAL");
            alarmTotal = static_cast<uint64_t>(total);
        } else if (arg == "--hwmon") {
            const char* v = value();
            if (!v || !std::filesystem::is_directory(v))
                return Usage("--hwmon takes an existing folder");
            options.hardwareFolder = v;
        } else if (arg == "--motion-log") {
            const char* v = value();
            if (!v || !std::filesystem::is_directory(v))
                return Usage("--motion-log takes an existing folder");
            motionLogFolder = v;
        } else if (arg == "--request-log") {
            const char* v = value();
            if (!v)
                return Usage("--request-log takes a file");
            requestLogPath = v;
        } else {
            return Usage(("unknown argument " + arg).c_str());
        }
    }

    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    // A recorder without cameras shows a client nothing to watch: without --camera it has two of
    // a model the client knows, on the stream port's first two channels.
    if (cameras.ChannelCount() == 0)
        for (const char* number : {"1", "2"})
            cameras.AddChannel(std::string(number) + ":0", "Axis:P1344", std::string("Camera ") + number);
    // The cameras are the recorder's channels everywhere: its rights, alarms and streams.
    options.admin.channels = cameras.ChannelIds();
    uint32_t highest = 0;
    for (const std::string& id : options.admin.channels)
        highest = std::max(highest, wq::ParseChannel(id).number);
    if (highest > 256)
        return Usage("--camera takes channel numbers up to 256");
    options.streamOptions.channelCount = highest;
    // The requests as they arrive, for a test that checks what a client asked for: names and
    // types only, never the bodies (a log-on carries the account's digest).
    std::FILE* requestLog = nullptr;
    std::mutex requestLogMutex;
    auto logRequest = [&](const std::string& line) {
        std::lock_guard<std::mutex> lock(requestLogMutex);
        std::fprintf(requestLog, "%s\n", line.c_str());
        std::fflush(requestLog);
    };
    if (!requestLogPath.empty()) {
        requestLog = std::fopen(requestLogPath.c_str(), "ae");
        if (!requestLog)
            return Usage(("--request-log: cannot write " + requestLogPath).c_str());
        options.streamOptions.onRequest = [&](const wq::sim::StreamRequestRecord& request) {
            // A control names its kind too (its first byte): a manual recording, a PTZ move...
            std::string line = "stream " + std::to_string(request.type);
            constexpr uint8_t kControlRequest = 11;
            if (request.type == kControlRequest && !request.attrs.empty())
                line += " control " + std::to_string(request.attrs[0]);
            logRequest(line);
            // A playback names where it starts and its direction on a line of its own.
            wq::WQCP2PlaybackReqMessage playback;
            playback.tid = request.tid;
            playback.attrs_len = static_cast<uint32_t>(request.attrs.size());
            bool read = false;
            try {
                read = request.type == wq::wqsp2::kPlaybackReq &&
                       playback.demarshal_attrs(request.attrs.data(), static_cast<uint32_t>(request.attrs.size()));
            } catch (...) {
            }
            if (read)
                logRequest(line + " from " + std::to_string(playback.seek_tv.seconds) + " " +
                           std::string(1, playback.direction));
        };
    }
    options.cameraName = [&cameras](const std::string& id) { return cameras.Name(id); };
    options.cameraReceiving = [&cameras](const std::string& id, bool receiving) { cameras.SetReceiving(id, receiving); };
    wq::sim::RecorderSim sim(options);
    // A recorder's alarms come from its rules: a site starts with one per camera event.
    sim.addCameraRules();
    if (requestLog)
        sim.broker().setRequestObserver([&](const wq::sim::ReceivedRequest& request) { logRequest("broker " + request.name); });
    if (!motionLogFolder.empty())
        cameras.SetUpdateListener([&cameras, motionLogFolder](const std::string& id) {
            // Written whole, then renamed into place: a reader never sees half a file.
            std::string file = id;
            std::replace(file.begin(), file.end(), ':', '-');
            const std::filesystem::path path = std::filesystem::path(motionLogFolder) / (file + ".xml");
            const std::filesystem::path partial = path.string() + ".part";
            {
                std::ofstream out(partial, std::ios::trunc);
                out << cameras.MotionSection(id);
            }
            std::error_code error;
            std::filesystem::rename(partial, path, error);
        });
    cameras.Install(sim.replies(), sim.broker());
    // The cameras on the recorder's network that an operator can find and install.
    wq::sim::SimInstallModel network(cameras);
    // An installed camera streams live on its new channel, as the others do.
    network.SetInstalledListener([&sim](const std::string& id) { sim.serveChannel(wq::ParseChannel(id).number); });
    network.Install(sim.replies(), sim.broker());
    // Every request the client can send is answered, or refused as a recorder refuses it.
    {
        const std::vector<std::string> names = wq::sim::KernelRequestNames();
        sim.replies().setKnownNames(std::set<std::string>(names.begin(), names.end()));
    }
    const std::string mainVolume = storage.AddVolume("Main");
    // One disk of 500 GB, 450 GB of it for recordings, 300 GB of that free.
    storage.AddRepository(mainVolume, "D:\\storage\\disk1", "536870912000", "483183820800", "322122547200");
    storage.Install(sim.replies(), sim.broker());
    if (!sim.start()) {
        std::fprintf(stderr, "recorder-sim: %s (%s)\n", sim.error().c_str(), options.bindAddress.c_str());
        return 1;
    }
    if (brokerFault.fault != wq::sim::BrokerFault::None)
        sim.broker().setFault(brokerFault);
    if (streamFault.fault != wq::sim::StreamFault::None && sim.stream())
        sim.stream()->setFault(streamFault);
    if (alarmSeconds > 0)
        sim.startAlarmSchedule(std::chrono::seconds(alarmSeconds));
    if (alarmRate > 0 && !sim.admin().startAlarmSource(alarmRate, alarmTotal)) {
        std::fprintf(stderr, "recorder-sim: the alarm source did not start\n");
        return 1;
    }
    std::printf("broker port %d\n", sim.brokerPort());
    std::printf("stream port %d\n", sim.streamPort());
    std::fflush(stdout);
    wq::concurrency::ActiveObject reader("sim-commands");
    if (commands && !reader.start([&sim, &cameras](const wq::concurrency::StopToken& stop) { ReadCommands(sim, cameras, stop); }))
        return 1;

    int received = 0;
    sigwait(&signals, &received);
    reader.stop();
    sim.stop();
    if (requestLog)
        std::fclose(requestLog);
    return 0;
}

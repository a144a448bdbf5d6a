#include "testing/recorder-sim/RecorderSim.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "avaf/element.h"
#include "messaging/message.h"
#include "platform/ipc/RuntimeFolder.h"
#include "platform/win/WinError.h"
#include "platform/net/NetAdapters.h"
#include "testing/recorder-sim/Listener.h"
#include "testing/recorder-sim/SimXml.h"
#include "testing/recorder-sim/stream/EventXml.h"
#include "testing/recorder-sim/stream/RecordingFolder.h"
#include "testing/recorder-sim/stream/TestPictures.h"
#include "xutil/concurrency/ActiveObject.h"
#include "xutil/wq_init_guard.h"
#include "xutil/xml_routine.h"

namespace wq::sim {

namespace {

/** Compares without stopping at the first difference, so that the time taken tells nothing. */
bool SameText(const std::string& a, const std::string& b)
{
    unsigned char diff = a.size() == b.size() ? 0 : 1;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

/** `text` with the value of every attribute `name='...'` replaced by `value`. */
std::string WithAttribute(std::string text, const std::string& name, const std::string& value)
{
    const std::string start = " " + name + "='";
    for (size_t at = text.find(start); at != std::string::npos; at = text.find(start, at)) {
        const size_t begin = at + start.size();
        const size_t end = text.find('\'', begin);
        if (end == std::string::npos)
            break;
        text.replace(begin, end - begin, value);
        at = begin + value.size();
    }
    return text;
}

/** The text with one attribute of the first element of that tag set to `value` (escaped); the
 *  text as it was when the element or the attribute is missing. */
std::string WithElementAttribute(std::string text, const std::string& tag, const std::string& name,
                                 const std::string& value)
{
    const size_t start = text.find("<" + tag + " ");
    const size_t close = start == std::string::npos ? std::string::npos : text.find('>', start);
    if (close == std::string::npos)
        return text;
    const std::string opening = " " + name + "='";
    const size_t at = text.find(opening, start);
    if (at == std::string::npos || at > close)
        return text;
    const size_t begin = at + opening.size();
    const size_t end = text.find('\'', begin);
    if (end == std::string::npos || end > close)
        return text;
    text.replace(begin, end - begin, XmlEscape(value));
    return text;
}

struct CameraEventInfo {
    CameraEvent kind;
    const char* text;
    const char* type;      //< the alarm's and the log's type
    const char* alarm;     //< the alarm's name when no rule names it
    const char* condition; //< the alarm rules' condition it meets
    const char* source;    //< what raised the alarm
};

constexpr CameraEventInfo kCameraEvents[] = {
    {CameraEvent::Motion, "motion", "20:3", "Motion", "motion_on", "CAMERA"},
    {CameraEvent::VideoLoss, "vloss", "20:1", "Video Loss", "video_lost", "CAMERA"},
    {CameraEvent::Sensor, "sensor", "20:6", "Sensor", "camera_di_active", "DIGITAL_INPUT"},
};

const CameraEventInfo& InfoOf(CameraEvent kind)
{
    for (const CameraEventInfo& info : kCameraEvents)
        if (info.kind == kind)
            return info;
    return kCameraEvents[0];
}

/** The stream packet of the event itself: what a tile of the camera shows of it. */
std::shared_ptr<AVAFPacket> EventPacketOf(CameraEvent kind, const Channel::retval& channel, const TimeValue& time)
{
    switch (kind) {
    case CameraEvent::Motion:
        return MakeEventPacket(kPacketCamMotionAct, channel, time, MotionActivityXml(1, 80));
    case CameraEvent::VideoLoss:
        return MakeEventPacket(kPacketCamVloss, channel, time, VideoLostXml(channel));
    case CameraEvent::Sensor:
        break;
    }
    return nullptr; // a digital input has no event of the stream's own
}

/** The event-log entry of a camera's event. */
SimEvent EventOf(const CameraEventInfo& info, const std::string& camera, const std::string& point)
{
    SimEvent event;
    event.type = info.type;
    event.params.emplace_back("index.1", camera);
    if (!point.empty())
        event.params.emplace_back("index.2", point);
    return event;
}

} // namespace

bool CameraEventFromText(const std::string& text, CameraEvent& out)
{
    for (const CameraEventInfo& info : kCameraEvents)
        if (text == info.text) {
            out = info.kind;
            return true;
        }
    return false;
}

std::string GeneratedRecordingsParent()
{
    // The user's own choice of a scratch place first; otherwise the user's cache, never a folder
    // that every user of the machine shares.
    if (const char* tmp = std::getenv("TMPDIR"); tmp && tmp[0] == '/')
        return tmp;
    std::string cache;
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && xdg[0] == '/')
        cache = xdg;
    else if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        cache = std::string(home) + "/.cache";
    std::error_code ec;
    if (!cache.empty()) {
        const std::string ours = cache + "/" + ipc::kRuntimeAppName;
        std::filesystem::create_directories(ours, ec);
        if (!ec && ::chmod(ours.c_str(), 0700) == 0)
            return ours;
    }
    std::string runtime;
    return ipc::GetRuntimeFolder(runtime) == ERROR_SUCCESS ? runtime : std::string();
}

void RemoveRecordingsFolder(const std::string& folder, FolderRemoval how)
{
    std::error_code ec;
    const std::string removing = folder + ".removing";
    std::filesystem::rename(folder, removing, ec);
    const std::string target = ec ? folder : removing;
    if (how == FolderRemoval::InBackground) {
        // Everything the child needs is made before the fork: between fork and exec it calls
        // only what a child of a threaded process may (no allocation, whose lock another thread
        // may have held at the fork). A removal that fails leaves the ".removing" folder to the
        // next start's sweep.
        const char* const argv[] = {"rm", "-rf", "--", target.c_str(), nullptr};
        const pid_t remover = ::fork();
        if (remover == 0) {
            // The remover: in a session of its own (the group's end does not cut it short) and
            // holding none of the simulator's files, so that whoever reads its output to the end
            // does not wait for the removal.
            ::setsid();
            sigset_t none; // the simulator waits for its signals blocked; the remover takes them
            sigemptyset(&none);
            ::sigprocmask(SIG_SETMASK, &none, nullptr);
            const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
            for (int fd = 0; fd <= 2; ++fd)
                ::dup2(null, fd);
            ::close_range(3, ~0U, 0);
            ::execv("/bin/rm", const_cast<char* const*>(argv));
            ::_exit(127);
        }
        if (remover > 0)
            return;
    }
    std::error_code ignored;
    std::filesystem::remove_all(target, ignored);
}

namespace {

/** Removes the tree (links themselves, never what they lead to) entry by entry, looking at
 *  `stopped` before each; false when it stopped, or an entry could not be removed. */
bool RemoveTree(const std::filesystem::path& path, const std::function<bool()>& stopped)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::is_directory(fs::symlink_status(path, ec))) {
        std::vector<fs::path> entries;
        for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec))
            entries.push_back(it->path());
        for (const fs::path& entry : entries)
            if ((stopped && stopped()) || !RemoveTree(entry, stopped))
                return false;
    }
    return fs::remove(path, ec) && !ec;
}

} // namespace

size_t SweepLeftRecordings(const std::string& parent, const std::function<bool()>& stopped)
{
    namespace fs = std::filesystem;
    constexpr std::string_view kPrefix = "recorder-sim-";
    constexpr std::string_view kRemoving = ".removing";
    std::vector<fs::path> left;
    std::error_code ec;
    for (fs::directory_iterator it(parent, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        struct stat info {};
        // A folder of this user's own, never what a link leads to.
        if (name.rfind(kPrefix, 0) != 0 || ::lstat(it->path().c_str(), &info) != 0 || !S_ISDIR(info.st_mode) ||
            info.st_uid != ::getuid())
            continue;
        bool gone = name.size() > kRemoving.size() &&
                    name.compare(name.size() - kRemoving.size(), kRemoving.size(), kRemoving) == 0;
        if (!gone) {
            const char* digits = name.c_str() + kPrefix.size();
            char* after = nullptr;
            const long pid = std::strtol(digits, &after, 10);
            gone = after != digits && *after == '-' && pid > 0 && pid != ::getpid() && ::kill(static_cast<pid_t>(pid), 0) != 0 &&
                   errno == ESRCH;
        }
        if (gone)
            left.push_back(it->path());
    }
    size_t removed = 0;
    for (const fs::path& folder : left) {
        if (stopped && stopped())
            break;
        removed += RemoveTree(folder, stopped) ? 1 : 0;
    }
    return removed;
}

/** The log-on reply against the options' passwords and, with `admin`, the digests of the
 *  accounts the client made or gave new passwords. */
static Reply ModelLogonReply(const std::map<std::string, std::string>& accounts, const AdminModel* admin,
                      const std::string& requestBody)
{
    const std::string name = AttributeOf(requestBody, "logon_system", "name");
    const std::string passphrase = AttributeOf(requestBody, "logon_system", "passphrase");
    Reply reply;
    // An account the client made or gave a new password has its digest in the model; the others
    // log on with the passwords of the options. A disabled account does not log on.
    SimAccount made;
    const bool inModel = admin != nullptr && admin->accountNamed(name, made);
    std::string expected;
    if (inModel && !made.passphrase.empty()) {
        expected = made.passphrase;
    } else if (auto account = accounts.find(name); account != accounts.end()) {
        if (SharedText digest = Sha1HexDigest(account->second))
            expected = digest.get();
    }
    for (char& c : expected)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::string given = passphrase;
    for (char& c : given)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (expected.empty() || !SameText(given, expected) || (inModel && made.enabled == "N")) {
        reply.result = "failure";
        reply.content = "<wq:error code='0x0A010001' type='auth' message='wrong user name or password'/>";
        return reply;
    }
    const std::string id = inModel && !made.id.empty() && !made.passphrase.empty() ? made.id : "1";
    reply.content = "<wq:account_system><wq:logon_system id='" + XmlEscape(id) + "' name='" + XmlEscape(name) +
                    "'/><wq:authority function='CAMERA_VIEW_LIVE'/><wq:authority function='CONFIG_NVR'/>"
                    "</wq:account_system>";
    return reply;
}

Reply LogonReply(const std::map<std::string, std::string>& accounts, const std::string& requestBody)
{
    return ModelLogonReply(accounts, nullptr, requestBody);
}

RecorderSim::RecorderSim(const RecorderSimOptions& options)
    : m_options(options), m_broker(m_replies), m_admin(m_broker, options.admin),
      m_hardware([folder = options.hardwareFolder, start = std::chrono::steady_clock::now()] {
          if (!folder.empty())
              return ReadHwmonFolder(folder);
          return BuiltInHardware(std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start).count());
      }),
      m_announcer(options.discovery)
{
    // A recorder tells its stream clients that the rights changed, so that they read them again
    // (the channels of a camera just installed, for one).
    m_admin.setAuthorityListener([this] {
        sendEvents({MakeEventPacket(kPacketAccChangedUserAuthority, Channel::retval{}, TimeValue::Now(),
                                    AuthorityChangedXml(1, "Update.Vantor.Account.SetGroupAuthorizationTable"))});
    });
}

RecorderSim::~RecorderSim()
{
    stop();
}

bool RecorderSim::start()
{
    if (!m_options.replyFolder.empty())
        m_replies.loadFolder(m_options.replyFolder);
    m_admin.install(m_replies);
    if (m_options.reportHardware)
        m_hardware.install(m_replies);
    const auto accounts = m_options.accounts;
    // The model's accounts of those names keep the digests, so that a changed password replaces
    // the option's and an old password given with a change is checked.
    for (const auto& [name, password] : accounts)
        if (SharedText digest = Sha1HexDigest(password))
            m_admin.setPassphrase(name, digest.get());
    m_replies.setComputed("Control.Vantor.Account.LogonSystem", [this, accounts](const WQMBMessage& request) {
        return ModelLogonReply(accounts, &m_admin, request.payloadText());
    });
    Reply subscribed;
    subscribed.multiPart = false;
    m_replies.set("Register.Vantor.Global.Subscribe", subscribed);
    // The basic settings a client may change are kept in the query's reply, so that what was sent
    // is what the next query reads.
    m_replies.setComputed("Update.Vantor.Global.SystemBasic", [this](const WQMBMessage& request) {
        const std::string body = request.payloadText();
        bool found = false;
        const SimElement basic = FirstOf(body, "vantor_basic", &found);
        Reply answer;
        std::shared_ptr<const Reply> stored = m_replies.find("Query.Vantor.Global.SystemBasic");
        if (!found || !stored) {
            answer.result = "failure";
            return answer;
        }
        Reply updated = *stored;
        for (const char* name : {"name", "sync_dev_setting", "manual_rec_period"})
            updated.content = WithElementAttribute(updated.content, "wq:vantor_basic", name, basic.attribute(name));
        const SimElement ptz = FirstOf(body, "ptz_log");
        for (const char* name : {"enabled", "interval"})
            updated.content = WithElementAttribute(updated.content, "wq:ptz_log", name, ptz.attribute(name));
        updated.content = WithElementAttribute(updated.content, "wq:network_quality", "selected",
                                               FirstOf(body, "network_quality").attribute("selected"));
        m_replies.set("Query.Vantor.Global.SystemBasic", updated);
        return answer;
    });

    installRecorderReplies();
    m_error.clear();
    // A broker port that another recorder holds fails the start before anything is made, with
    // the message that sends a second `make run` on to the next address at once.
    if (m_options.brokerPort != 0) {
        Listener probe;
        if (!probe.open(m_options.bindAddress, m_options.brokerPort)) {
            m_error = "cannot open the broker port";
            return false;
        }
    }
    // The stream port opens first and the basic settings name it before the broker answers: a
    // client that was connected before a restart comes back the moment the broker port opens,
    // and asked at once for the basic settings, it read the reply file's default ports (and
    // followed its tiles there).
    if (m_options.stream && !startStream()) {
        stop();
        return false;
    }
    patchSystemBasic();
    if (!m_broker.start(m_options.bindAddress, m_options.brokerPort)) {
        m_error = "cannot open the broker port";
        stop();
        return false;
    }
    // A broker port of the system's choosing is known now (no client can have found it yet).
    patchSystemBasic();
    if (m_options.announce && !startAnnouncer()) {
        stop();
        return false;
    }
    // The recorder answers from now on; the generated recordings come while it does, and the
    // leftovers of simulators that were killed go after them.
    startBackgroundWork();
    return true;
}

void RecorderSim::startBackgroundWork()
{
    if (m_generatedFolder.empty())
        return;
    const std::string folder = m_generatedFolder;
    const std::string parent = std::filesystem::path(folder).parent_path().string();
    const std::shared_ptr<RecordingRing> ring = m_ring;
    const uint32_t channels = m_options.generateSeconds > 0 ? m_streamOptions.channelCount : 0;
    const int seconds = m_options.generateSeconds;
    const TimeValue end = m_started;
    m_background = std::make_unique<concurrency::ActiveObject>("sim-generate");
    const bool started = m_background->start([=](const concurrency::StopToken& stop) {
        if (channels > 0) {
            try {
                GenerateRecordings(folder, channels, seconds, end, [&](const StreamRecording& written) {
                    std::string error;
                    if (!ring->adopt(written, error))
                        std::fprintf(stderr, "recorder-sim: %s\n", error.c_str());
                    return !stop.stopRequested();
                });
            } catch (const std::exception& e) {
                // The recorder serves on with what it records itself.
                std::fprintf(stderr, "recorder-sim: cannot generate the recordings: %s\n", e.what());
            }
            ring->endAdoption();
        }
        // A killed run's full ring is gigabytes: a stop asked for meanwhile ends the sweep, and
        // the next start goes on with it.
        SweepLeftRecordings(parent, [&stop] { return stop.stopRequested(); });
    });
    if (!started) {
        std::fprintf(stderr, "recorder-sim: cannot generate the recordings: no thread\n");
        ring->endAdoption();
    }
}

void RecorderSim::patchSystemBasic()
{
    // A client takes the ports of its streams from the recorder's basic settings: they name the
    // ports this simulator listens on, not the defaults of the reply file. The stream protocol
    // has one port here, which both of the settings' stream ports name. Its network device has
    // the address it listens on, as a recorder's reports its own.
    std::shared_ptr<const Reply> basic = m_replies.find("Query.Vantor.Global.SystemBasic");
    if (!basic)
        return;
    Reply patched = *basic;
    const int brokerPort = m_broker.port() != 0 ? m_broker.port() : m_options.brokerPort;
    if (brokerPort != 0)
        patched.content = WithAttribute(patched.content, "msgbroker_port", std::to_string(brokerPort));
    if (streamPort() != 0)
        for (const char* name : {"streaming_port", "wqsp2_port"})
            patched.content = WithAttribute(patched.content, name, std::to_string(streamPort()));
    if (m_options.bindAddress != "0.0.0.0")
        patched.content = WithAttribute(patched.content, "ip_addr", m_options.bindAddress);
    m_replies.set("Query.Vantor.Global.SystemBasic", patched);
}

bool RecorderSim::startAnnouncer()
{
    AnnouncedIdentity identity = m_options.identity;
    if (identity.address.empty())
        identity.address = m_options.bindAddress == "0.0.0.0" ? platform::net::LocalIPv4Address() : m_options.bindAddress;
    identity.brokerPort = m_broker.port();
    identity.streamPort = streamPort();
    if (m_announcer.start(identity))
        return true;
    m_error = "cannot start the announcer";
    return false;
}

bool RecorderSim::startStream()
{
    // The stream port writes and reads XML payloads; the library counts its starts and ends.
    wq::InitializeXmlLibrary();
    m_xmlStarted = true;
    StreamServiceOptions options = m_options.streamOptions;
    options.accounts = m_options.accounts;
    if (!m_options.recordingFolder.empty() &&
        !FindRecordings(m_options.recordingFolder, options.recordings, m_error))
        return false;
    const TimeValue start(TimeValue::Now().seconds, 0);
    m_started = start;
    RecordingRingOptions ringOptions;
    ringOptions.channelCount = options.channelCount;
    ringOptions.codec = options.liveCodec;
    ringOptions.width = options.liveWidth;
    ringOptions.height = options.liveHeight;
    ringOptions.fps = options.liveFps;
    ringOptions.maxSeconds = std::max(1, m_options.ringSeconds);
    ringOptions.maxBytes = m_options.ringBytes;
    if (m_options.generateSeconds > 0 || m_options.ringSeconds > 0) {
        std::error_code ec;
        const std::string parent =
            m_options.recordingsParent.empty() ? GeneratedRecordingsParent() : m_options.recordingsParent;
        // The broker port is not open yet: one of the system's choosing is told apart by the
        // simulator's number in this process.
        static std::atomic<unsigned> started{0};
        const std::string port = m_options.brokerPort != 0 ? std::to_string(m_options.brokerPort)
                                                           : "any" + std::to_string(++started);
        const auto folder = std::filesystem::path(parent) / ("recorder-sim-" + std::to_string(::getpid()) + "-" + port);
        if (parent.empty() || !std::filesystem::create_directories(folder, ec) ||
            ::chmod(folder.c_str(), 0700) != 0) {
            m_error = "cannot make a folder for the recordings under '" + parent + "'";
            return false;
        }
        m_generatedFolder = folder.string();
        if (m_options.ringSeconds > 0) {
            ringOptions.folder = m_generatedFolder;
            // The ring records what the live streams send: the same loop, encoded once.
            const int pictures = options.liveLoopPictures > 0 ? options.liveLoopPictures : 4 * options.liveFps;
            TestPictureEncoder encoder(options.liveCodec, options.liveWidth, options.liveHeight, options.liveFps,
                                       options.liveFps);
            auto loop = std::make_shared<std::vector<EncodedPicture>>();
            for (int i = 0; i < pictures; ++i)
                loop->push_back(encoder.next());
            ringOptions.pictures = loop;
            if (options.liveLoopPictures > 0)
                options.liveLoop = loop;
        }
    }
    m_ring = std::make_shared<RecordingRing>(ringOptions);
    for (const StreamRecording& recording : options.recordings)
        m_ring->addFixed(recording);
    // Written once the recorder answers (startBackgroundWork); readers wait for them.
    if (m_options.generateSeconds > 0)
        m_ring->expectAdoption(options.channelCount);
    if (m_options.ringSeconds > 0 && !m_ring->start(start)) {
        m_error = "cannot start recording";
        return false;
    }
    options.ring = m_ring;
    // The stream side grants what the account's group grants, as the broker side reports it.
    if (options.authorities.empty() && !options.authoritiesOf)
        options.authoritiesOf = [this](const std::string& user, std::map<Channel::retval, ChannelAuthority>& out) {
            std::map<std::string, std::vector<std::string>> rights;
            if (!m_admin.channelRightsOf(user, rights))
                return false;
            for (const auto& [id, functions] : rights) {
                const Channel::retval channel = ParseChannel(id);
                if (channel.number == 0)
                    continue;
                auto has = [&](const char* function) {
                    return std::find(functions.begin(), functions.end(), function) != functions.end();
                };
                ChannelAuthority& a = out[channel];
                a.live = has("CAMERA_VIEW_LIVE");
                a.ptz = has("CAMERA_PTZ_CONTROL");
                a.manualRecord = has("CAMERA_MANUAL_RECORD");
                a.playback = has("CAMERA_VIEW_PLAYBACK");
                a.exportClips = has("CAMERA_EXPORT");
            }
            return true;
        };
    m_streamOptions = options;
    return openStream(m_options.streamPort);
}

bool RecorderSim::openStream(uint16_t port)
{
    auto stream = std::make_unique<StreamService>(m_streamOptions);
    if (!stream->start(m_options.bindAddress, port)) {
        m_error = "cannot open the stream port";
        return false;
    }
    std::lock_guard<std::mutex> lock(m_streamMutex);
    for (uint32_t number : m_lost)
        stream->setChannelLost(number, true);
    m_stream = std::move(stream);
    return true;
}

void RecorderSim::serveChannel(uint32_t number)
{
    std::lock_guard<std::mutex> lock(m_streamMutex);
    m_streamOptions.channelCount = std::max(m_streamOptions.channelCount, number);
    if (m_stream)
        m_stream->serveChannel(number);
    if (m_ring)
        m_ring->serveChannel(number);
}

bool RecorderSim::restart(uint16_t streamPort)
{
    std::unique_ptr<StreamService> old;
    {
        std::lock_guard<std::mutex> lock(m_streamMutex);
        old = std::move(m_stream);
    }
    old.reset(); // its connections closed and its threads joined
    m_broker.dropConnections();
    if (m_options.stream && !openStream(streamPort))
        return false;
    patchSystemBasic();
    if (m_options.announce) {
        m_announcer.stop();
        return startAnnouncer();
    }
    return true;
}

bool RecorderSim::setCameraLost(const std::string& camera, bool lost)
{
    if (std::find(cameras().begin(), cameras().end(), camera) == cameras().end())
        return false;
    const uint32_t number = ParseChannel(camera).number;
    {
        std::lock_guard<std::mutex> lock(m_streamMutex);
        if (lost)
            m_lost.insert(number);
        else
            m_lost.erase(number);
        if (m_stream)
            m_stream->setChannelLost(number, lost);
    }
    if (m_ring)
        m_ring->setLost(number, lost);
    if (m_options.cameraReceiving)
        m_options.cameraReceiving(camera, !lost);
    const char* yes = lost ? "N" : "Y";
    m_broker.notify("Notification.Vantor.Global.AdvancedChannelStateChanged",
                    "<wq:vantor_system><wq:ch_state channel_id='" + XmlEscape(camera) +
                        "' state='LR-READY'><wq:attribute key='av.receiving' value='" + yes +
                        "'/><wq:attribute key='with.ptz' value='N'/><wq:attribute key='is.recording' value='" + yes +
                        "'/><wq:attribute key='total.active.alarm' value='0'/></wq:ch_state></wq:vantor_system>");
    if (lost) {
        raiseCameraAlarm(CameraEvent::VideoLoss, camera);
    } else {
        SimEvent back;
        back.type = "20:2"; // the video came back
        back.params.emplace_back("index.1", camera);
        m_admin.addEvent(back);
    }
    return true;
}

size_t RecorderSim::dropStreams(uint32_t kinds)
{
    std::lock_guard<std::mutex> lock(m_streamMutex);
    return m_stream ? m_stream->dropStreams(kinds) : 0;
}

void RecorderSim::stallStreams(bool stalled)
{
    std::lock_guard<std::mutex> lock(m_streamMutex);
    if (m_stream)
        m_stream->setStalled(stalled);
}

// ---- camera events ------------------------------------------------------------------------

void RecorderSim::addCameraRules()
{
    struct RuleOf {
        const char* name;
        const char* priority;
        const char* description;
        CameraEvent kind;
    };
    constexpr RuleOf kRules[] = {
        {"Motion Detection", "5", "Movement in the camera's view", CameraEvent::Motion},
        {"Video Loss", "8", "The camera's picture was lost", CameraEvent::VideoLoss},
        {"Door Sensor", "7", "The door contact on the camera's input 1 opened", CameraEvent::Sensor},
    };
    for (const RuleOf& rule : kRules) {
        const CameraEventInfo& info = InfoOf(rule.kind);
        std::string conditions;
        for (const std::string& camera : cameras())
            conditions += std::string("<wq:") + info.condition + " channel_id='" + XmlEscape(camera) + "'" +
                          (rule.kind == CameraEvent::Sensor ? " point='1'" : "") + " />";
        m_admin.addRule(std::string("<wq:rule name='") + rule.name + "' priority='" + rule.priority +
                        "' schedule='1' enabled='Y' type='advance'><wq:description>" + rule.description +
                        "</wq:description><wq:instruction></wq:instruction><wq:conditions logic='OR' >" + conditions +
                        "</wq:conditions><wq:actions><wq:index_as_user_alarm /></wq:actions></wq:rule>");
    }
}

std::string RecorderSim::cameraName(const std::string& camera) const
{
    const std::string name = m_options.cameraName ? m_options.cameraName(camera) : std::string();
    return name.empty() ? "camera " + camera : name;
}

std::string RecorderSim::raiseCameraAlarm(CameraEvent kind, const std::string& camera)
{
    if (std::find(cameras().begin(), cameras().end(), camera) == cameras().end())
        return std::string();
    const CameraEventInfo& info = InfoOf(kind);
    const std::string point = kind == CameraEvent::Sensor ? "1" : "";
    // A recorder raises an alarm for every rule whose condition the event meets, named and
    // ranked by the rule; without any rule (a bare test recorder) the event's own name serves.
    std::vector<SimRuleMatch> rules;
    if (!m_admin.rulesFor(info.condition, camera, point, rules)) {
        SimRuleMatch own;
        own.name = info.alarm;
        own.priority = "3";
        rules.push_back(own);
    }
    const Channel::retval channel = ParseChannel(camera);
    const TimeValue now = TimeValue::Now();
    std::vector<std::shared_ptr<AVAFPacket>> packets;
    if (auto own = EventPacketOf(kind, channel, now))
        packets.push_back(own);
    std::string first;
    for (const SimRuleMatch& rule : rules) {
        SimAlarm alarm;
        alarm.type = info.type;
        alarm.name = rule.name;
        alarm.priority = rule.priority.empty() ? "5" : rule.priority;
        alarm.reporter = rule.userAlarm ? "USER_ALARM_RECORD" : "SYSTEM_ALARM_RECORD";
        alarm.source = info.source;
        alarm.channel = camera;
        alarm.point = point;
        alarm.description = rule.description.empty() ? std::string(info.alarm) + " on " + cameraName(camera)
                                                     : rule.description + " (" + cameraName(camera) + ")";
        const std::string id = m_admin.raiseAlarm(alarm);
        if (first.empty())
            first = id;
        packets.push_back(MakeEventPacket(kPacketSysWqspAlarmNotify, channel, now,
                                          NewAlarmXml(channel, std::atoi(id.c_str()), rule.name, now)));
    }
    if (rules.empty())
        m_admin.addEvent(EventOf(info, camera, point));
    if (!packets.empty()) {
        sendEvents(packets);
        // The recording of the camera holds the event and lists the alarm.
        if (m_ring)
            m_ring->recordEvent(packets.front(), rules.empty() ? std::string() : rules.front().name,
                                std::atoi(first.c_str()));
    }
    return first;
}

bool RecorderSim::raiseCameraEvent(CameraEvent kind, const std::string& camera)
{
    if (std::find(cameras().begin(), cameras().end(), camera) == cameras().end())
        return false;
    m_admin.addEvent(EventOf(InfoOf(kind), camera, kind == CameraEvent::Sensor ? "1" : ""));
    if (auto packet = EventPacketOf(kind, ParseChannel(camera), TimeValue::Now())) {
        sendEvents({packet});
        if (m_ring)
            m_ring->recordEvent(packet);
    }
    return true;
}

void RecorderSim::sendEvents(const std::vector<std::shared_ptr<AVAFPacket>>& packets)
{
    std::lock_guard<std::mutex> lock(m_streamMutex);
    if (m_stream)
        for (const auto& packet : packets)
            m_stream->injectPacket(packet, kEventStream);
}

bool RecorderSim::startAlarmSchedule(std::chrono::milliseconds interval)
{
    stopAlarmSchedule();
    if (interval.count() <= 0 || cameras().empty())
        return false;
    m_schedule = std::make_unique<concurrency::ActiveObject>("wq-sim-schedule");
    return m_schedule->start([this, interval](const concurrency::StopToken& stop) {
        size_t turn = 0;
        while (stop.waitFor(interval)) {
            const CameraEventInfo& info = kCameraEvents[turn % std::size(kCameraEvents)];
            raiseCameraAlarm(info.kind, cameras()[turn % cameras().size()]);
            ++turn;
        }
    });
}

void RecorderSim::stopAlarmSchedule()
{
    if (m_schedule)
        m_schedule->stop();
    m_schedule.reset();
}

void RecorderSim::stop()
{
    // What the background does is the simulator's own: it ends first (a channel's recording at
    // most, a fraction of a second).
    if (m_background)
        m_background->stop();
    m_background.reset();
    stopAlarmSchedule();
    m_admin.stopAlarmSource();
    m_announcer.stop();
    // The clients learn at once that the recorder is gone: every connection closes before the
    // recordings are closed and removed.
    {
        std::lock_guard<std::mutex> lock(m_streamMutex);
        m_stream.reset();
    }
    m_broker.stop();
    if (m_ring)
        m_ring->stop();
    if (!m_generatedFolder.empty()) {
        RemoveRecordingsFolder(m_generatedFolder, m_options.folderRemoval);
        m_generatedFolder.clear();
    }
    if (m_xmlStarted) {
        wq::TerminateXmlLibrary();
        m_xmlStarted = false;
    }
}

} // namespace wq::sim

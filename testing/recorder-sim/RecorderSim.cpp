#include "testing/recorder-sim/RecorderSim.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "messaging/message.h"
#include "platform/ipc/RuntimeFolder.h"
#include "platform/win/WinError.h"
#include "platform/net/NetAdapters.h"
#include "testing/recorder-sim/stream/RecordingFolder.h"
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

} // namespace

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

Reply LogonReply(const std::map<std::string, std::string>& accounts, const std::string& requestBody)
{
    const std::string name = AttributeOf(requestBody, "logon_system", "name");
    const std::string passphrase = AttributeOf(requestBody, "logon_system", "passphrase");
    Reply reply;
    auto account = accounts.find(name);
    SharedText digest = account != accounts.end() ? Sha1HexDigest(account->second) : nullptr;
    if (account == accounts.end() || !digest || !SameText(passphrase, digest.get())) {
        reply.result = "failure";
        reply.content = "<wq:error code='0x0A010001' type='auth' message='wrong user name or password'/>";
        return reply;
    }
    reply.content = "<wq:account_system><wq:logon_system id='1' name='" + XmlEscape(name) +
                    "'/><wq:authority function='CAMERA_VIEW_LIVE'/><wq:authority function='CONFIG_NVR'/>"
                    "</wq:account_system>";
    return reply;
}

RecorderSim::RecorderSim(const RecorderSimOptions& options)
    : m_options(options), m_broker(m_replies), m_admin(m_broker, options.admin), m_announcer(options.discovery)
{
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
    const auto accounts = m_options.accounts;
    m_replies.setComputed("Control.Vantor.Account.LogonSystem",
                          [accounts](const WQMBMessage& request) { return LogonReply(accounts, request.payloadText()); });
    Reply subscribed;
    subscribed.multiPart = false;
    m_replies.set("Register.Vantor.Global.Subscribe", subscribed);

    m_error.clear();
    if (!m_broker.start(m_options.bindAddress, m_options.brokerPort)) {
        m_error = "cannot open the broker port";
        return false;
    }
    if (m_options.stream && !startStream()) {
        stop();
        return false;
    }
    // A client takes the ports of its streams from the recorder's basic settings: they name the
    // ports this simulator listens on, not the defaults of the reply file.
    if (std::shared_ptr<const Reply> basic = m_replies.find("Query.Vantor.Global.SystemBasic")) {
        Reply patched = *basic;
        patched.content = WithAttribute(patched.content, "msgbroker_port", std::to_string(m_broker.port()));
        if (streamPort() != 0)
            patched.content = WithAttribute(patched.content, "streaming_port", std::to_string(streamPort()));
        m_replies.set("Query.Vantor.Global.SystemBasic", patched);
    }
    if (m_options.announce) {
        AnnouncedIdentity identity = m_options.identity;
        if (identity.address.empty())
            identity.address = m_options.bindAddress == "0.0.0.0" ? platform::net::LocalIPv4Address()
                                                                   : m_options.bindAddress;
        identity.brokerPort = m_broker.port();
        identity.streamPort = streamPort();
        if (!m_announcer.start(identity)) {
            m_error = "cannot start the announcer";
            stop();
            return false;
        }
    }
    return true;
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
    if (m_options.generateSeconds > 0) {
        std::error_code ec;
        const std::string parent = GeneratedRecordingsParent();
        const auto folder = std::filesystem::path(parent) /
                            ("recorder-sim-" + std::to_string(::getpid()) + "-" + std::to_string(m_broker.port()));
        if (parent.empty() || !std::filesystem::create_directories(folder, ec) ||
            ::chmod(folder.c_str(), 0700) != 0) {
            m_error = "cannot make a folder for the test recordings under '" + parent + "'";
            return false;
        }
        m_generatedFolder = folder.string();
        try {
            const auto written = GenerateRecordings(m_generatedFolder, options.channelCount, m_options.generateSeconds,
                                                    TimeValue::Now());
            options.recordings.insert(options.recordings.end(), written.begin(), written.end());
        } catch (const std::exception& e) {
            m_error = e.what();
            return false;
        }
    }
    m_stream = std::make_unique<StreamService>(options);
    if (!m_stream->start(m_options.bindAddress, m_options.streamPort)) {
        m_stream.reset();
        m_error = "cannot open the stream port";
        return false;
    }
    return true;
}

void RecorderSim::stop()
{
    m_admin.stopAlarmSource();
    m_announcer.stop();
    m_stream.reset();
    m_broker.stop();
    if (!m_generatedFolder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(m_generatedFolder, ignored);
        m_generatedFolder.clear();
    }
    if (m_xmlStarted) {
        wq::TerminateXmlLibrary();
        m_xmlStarted = false;
    }
}

} // namespace wq::sim

#include "testing/recorder-sim/cameras/SimInstallModel.h"

#include "messaging/message.h"
#include "testing/recorder-sim/ReplyTable.h"
#include "testing/recorder-sim/SimXml.h"
#include "testing/recorder-sim/cameras/SimCameraModel.h"
#include "TarselKernel/bodies/CVantorMsgFactory.h"
#include "TarselKernel/channels/CEleChannelWqVirtual.h"

#include <algorithm>
#include <set>

namespace wq::sim {

namespace {

/** A request body larger than any install the kernel writes is refused unread. */
constexpr size_t kSimInstallBodyLimit = 64 * 1024;
/** The channels of the simulated recorder; an install beyond them is refused. */
constexpr size_t kSimInstallChannelLimit = 64;

std::string SimInstallEscape(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '\'': out += "&apos;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

Reply SimInstallFailure(const std::string& code)
{
    Reply reply;
    reply.result = "failure";
    reply.content = "<wq:error type='camera' code='" + SimInstallEscape(code) + "'/>";
    return reply;
}

/** The next channel number after the highest in use ("7:0" after "6:0"). */
std::string SimNextChannel(const std::vector<std::string>& ids)
{
    long highest = 0;
    for (const std::string& id : ids)
        highest = std::max(highest, std::strtol(id.c_str(), nullptr, 10));
    return std::to_string(highest + 1) + ":0";
}

/** The digest that the kernel sends for a password: a server never sees the password itself. */
std::string SimServerDigest(const std::string& password)
{
    return wq::CVantorMsgFactory::PasswordDigest(CString(password.c_str())).ToUtf8();
}

/** The families whose recorder answers a search twice. */
bool SimInstallTwoReplies(const std::string& word) { return word == "Quiron" || word == "Dorvo"; }

/** A search's reply listing the cameras from `first` to `last`. */
template <class It>
Reply SimInstallCameraList(It first, It last)
{
    Reply reply;
    reply.content = "<wq:camera_list>";
    for (It it = first; it != last; ++it) {
        const SimFoundCamera& c = **it;
        reply.content += "<wq:camera ip_addr='" + SimInstallEscape(c.ipAddr) + "' mac_addr='" +
                         SimInstallEscape(c.macAddr) + "' vmodel='" + SimInstallEscape(c.vmodel) + "' http_port='" +
                         SimInstallEscape(c.httpPort) + "' rtsp_port='" + SimInstallEscape(c.rtspPort) + "' cam_id='" +
                         SimInstallEscape(c.camId) + "' sub_mask='" + SimInstallEscape(c.subMask) +
                         "' default_router='" + SimInstallEscape(c.defaultRouter) + "' control_type='" +
                         SimInstallEscape(c.controlType) + "'/>";
    }
    reply.content += "</wq:camera_list>";
    return reply;
}

} // namespace

std::vector<SimVideoServer> SimDefaultVideoServers()
{
    std::vector<SimVideoServer> servers(2);
    SimVideoServer& harbour = servers[0];
    harbour.name = "Harbour";
    harbour.ipAddr = "192.168.1.241";
    harbour.macAddr = "00:1C:27:00:03:41";
    harbour.streamPort = "6002";
    harbour.messagePort = "6001";
    harbour.loginId = "admin";
    harbour.password = "admin";
    for (int i = 1; i <= 4; ++i) {
        char mac[32];
        std::snprintf(mac, sizeof mac, "00:1C:27:00:04:%02X", 0x10 + i);
        harbour.inputs.push_back({std::to_string(i), "WQD:VS4", mac});
    }
    SimVideoServer& depot = servers[1];
    depot.name = "Depot";
    depot.ipAddr = "192.168.1.242";
    depot.macAddr = "00:1C:27:00:03:42";
    depot.streamPort = "6002";
    depot.messagePort = "6001";
    depot.loginId = "admin";
    // Its owner changed its password: pictures and installs with the usual one are refused.
    depot.password = "depot-pass";
    depot.inputs = {{"1", "WQD:VS2", "00:1C:27:00:04:21"}, {"2", "WQD:VS2", "00:1C:27:00:04:22"}};
    return servers;
}

std::vector<SimFoundCamera> SimDefaultFoundCameras()
{
    std::vector<SimFoundCamera> found;
    const auto add = [&](const char* word, const char* vmodel, const char* ip, const char* mac, const char* password,
                         bool reachable) {
        SimFoundCamera camera;
        camera.word = word;
        camera.vmodel = vmodel;
        camera.ipAddr = ip;
        camera.macAddr = mac;
        camera.httpPort = "80";
        camera.rtspPort = "554";
        camera.camId = "1";
        camera.subMask = "255.255.255.0";
        camera.defaultRouter = "192.168.1.1";
        camera.password = password;
        camera.reachable = reachable;
        found.push_back(camera);
    };
    add("Axis", "Axis:241Q", "192.168.1.201", "00:40:8C:00:02:01", "admin", true);
    add("Axis", "Axis:M1011", "192.168.1.202", "00:40:8C:00:02:02", "admin", true);
    add("Hikvision", "Hikvision:DS-2CD", "192.168.1.211", "44:19:B6:00:02:11", "admin", true);
    // Its owner changed its password: an install with the usual one is refused.
    add("Hikvision", "Hikvision:DS-2CD", "192.168.1.212", "44:19:B6:00:02:12", "hidden", true);
    add("Lilin", "Lilin:LR7022", "192.168.1.221", "00:0F:FC:00:02:21", "admin", true);
    add("Samsung", "Samsung:SNC-M300", "192.168.1.231", "00:09:18:00:02:31", "admin", false);
    // Behind a router: added by hand with its address.
    add("Axis", "Axis:P1344", "10.0.5.20", "00:40:8C:00:05:20", "admin", true);
    found.back().searchable = false;
    found.back().defaultRouter = "10.0.5.1";
    return found;
}

SimInstallModel::SimInstallModel(SimCameraModel& cameras, std::vector<SimFoundCamera> found,
                                 std::vector<SimVideoServer> servers)
    : m_cameras(cameras), m_found(std::move(found)), m_servers(std::move(servers))
{
}

Reply SimInstallModel::VideoServerSearch() const
{
    // One element per server, its inputs inside, as a recorder lists what answered its search.
    Reply reply;
    reply.content = "<wq:server_list>";
    for (const SimVideoServer& server : m_servers) {
        reply.content += "<wq:server name='" + SimInstallEscape(server.name) + "' svr_ip_addr='" +
                         SimInstallEscape(server.ipAddr) + "' mac='" + SimInstallEscape(server.macAddr) +
                         "' stream_port='" + SimInstallEscape(server.streamPort) + "' message_port='" +
                         SimInstallEscape(server.messagePort) + "'>";
        for (const SimVideoServer::Input& input : server.inputs)
            reply.content += "<wq:channel id='" + SimInstallEscape(input.id) + "' model='" +
                             SimInstallEscape(input.model) + "' mac='" + SimInstallEscape(input.mac) + "'/>";
        reply.content += "</wq:server>";
    }
    reply.content += "</wq:server_list>";
    return reply;
}

Reply SimInstallModel::VideoServerPicture(const WQMBMessage& request) const
{
    const std::string body = request.payloadText();
    if (body.size() > kSimInstallBodyLimit)
        return SimInstallFailure("WQ_EC_FORMAT");
    const SimElement grab = FirstOf(body, "get_image");
    for (size_t i = 0; i < m_servers.size(); ++i) {
        const SimVideoServer& server = m_servers[i];
        if (server.ipAddr != grab.attribute("svr_ip_addr"))
            continue;
        const bool input = std::any_of(server.inputs.begin(), server.inputs.end(),
                                       [&](const SimVideoServer::Input& in) { return in.id == grab.attribute("id"); });
        if (!input)
            return SimInstallFailure("WQ_EC_DEVICEUNREACHABLE");
        if (grab.attribute("svr_login_id") != server.loginId ||
            grab.attribute("svr_login_passwd") != SimServerDigest(server.password))
            return SimInstallFailure("WQ_EC_UNAUTHORIZED");
        Reply reply;
        reply.blocks.push_back(ReplyBlock{2, SimSnapshot(i + 1)});
        return reply;
    }
    return SimInstallFailure("WQ_EC_DEVICEUNREACHABLE");
}

Reply SimInstallModel::VideoServerInstall(const WQMBMessage& request)
{
    const std::string body = request.payloadText();
    if (body.size() > kSimInstallBodyLimit)
        return SimInstallFailure("WQ_EC_FORMAT");
    bool given = false;
    const SimElement install = FirstOf(body, "install", &given);
    if (!given)
        return SimInstallFailure("WQ_EC_FORMAT");
    const auto server = std::find_if(m_servers.begin(), m_servers.end(), [&](const SimVideoServer& s) {
        return s.ipAddr == install.attribute("svr_ip_addr");
    });
    if (server == m_servers.end())
        return SimInstallFailure("WQ_EC_DEVICEUNREACHABLE");
    const auto input = std::find_if(server->inputs.begin(), server->inputs.end(), [&](const SimVideoServer::Input& in) {
        return in.id == install.attribute("id");
    });
    if (input == server->inputs.end())
        return SimInstallFailure("WQ_EC_DEVICEUNREACHABLE");
    // The recorder logs in to the server with the account it was given.
    if (install.attribute("svr_login_id") != server->loginId ||
        install.attribute("svr_login_passwd") != SimServerDigest(server->password))
        return SimInstallFailure("WQ_EC_UNAUTHORIZED");
    const std::vector<std::string> ids = m_cameras.ChannelIds();
    if (ids.size() >= kSimInstallChannelLimit)
        return SimInstallFailure("WQ_EC_NO_FREE_CHANNEL");
    const std::string id = SimNextChannel(ids);
    if (!m_cameras.AddChannel(id, "WQD:virtual", "Camera " + id.substr(0, id.find(':'))))
        return SimInstallFailure("WQ_EC_UNSUPPORTED");
    // The channel reaches the server's input it was installed from.
    const SimVideoServer& from = *server;
    const SimVideoServer::Input& source = *input;
    const std::string streamPort = install.attribute("svr_stream_port").empty() ? from.streamPort
                                                                                : install.attribute("svr_stream_port");
    const std::string messagePort = install.attribute("svr_message_port").empty() ? from.messagePort
                                                                                  : install.attribute("svr_message_port");
    m_cameras.Edit(id, [&](CEleChannel& channel) {
        auto* device = dynamic_cast<CEleChannelWqRemote*>(&channel);
        if (device == nullptr)
            return;
        CEleChannelWqVirtual_ConnetInfo& info = device->connect_info;
        info.svr_name = CString(from.name.c_str());
        info.svr_ip_addr = CString(from.ipAddr.c_str());
        info.svr_mac = CString(from.macAddr.c_str());
        info.svr_stream_port = CString(streamPort.c_str());
        info.svr_message_port = CString(messagePort.c_str());
        info.svr_login_id = CString(from.loginId.c_str());
        info.svr_login_passwd = CString(install.attribute("svr_login_passwd").c_str());
        info.channel_info.id = CString(source.id.c_str());
        info.channel_info.vmodel = CString(source.model.c_str());
    });
    if (m_installed)
        m_installed(id);
    Reply reply;
    reply.content = m_cameras.Detail(id);
    return reply;
}

void SimInstallModel::InstallVideoServers(ReplyTable& replies)
{
    if (m_servers.empty())
        return;
    m_cameras.AddSupportedModel("WQD:virtual");
    replies.setComputed("Control.Vantor.Camera-WQDV.AutoFind", [this](const WQMBMessage&) { return VideoServerSearch(); });
    replies.setComputed("Control.Vantor.Camera-WQDV.GetImage",
                        [this](const WQMBMessage& request) { return VideoServerPicture(request); });
    replies.setComputed("Update.Vantor.Camera-WQDV.Install",
                        [this](const WQMBMessage& request) { return VideoServerInstall(request); });
}

void SimInstallModel::Install(ReplyTable& replies, BrokerService&)
{
    InstallVideoServers(replies);
    std::set<std::string> words;
    for (const SimFoundCamera& camera : m_found) {
        words.insert(camera.word);
        // A recorder installs only the models it supports: the ones on its network are, unless
        // a camera is of a model it does not know.
        if (camera.supported)
            m_cameras.AddSupportedModel(camera.vmodel);
    }
    // The snapshots of the families answered in two replies are asked with the Quiron requests.
    if (words.count("Quiron") != 0 || words.count("Dorvo") != 0)
        for (const char* grab : {"Quiron", "Quiron2"})
            words.insert(grab);
    for (const std::string& word : words) {
        replies.setComputed("Control.Vantor.Camera-" + word + ".AutoFind", [this, word](const WQMBMessage&) {
            std::vector<const SimFoundCamera*> listed;
            for (const SimFoundCamera& c : m_found)
                if (c.word == word && c.searchable)
                    listed.push_back(&c);
            if (!SimInstallTwoReplies(word))
                return SimInstallCameraList(listed.begin(), listed.end());
            // The first reply, in one message, lists the cameras that answered the recorder's
            // first round; the second, in parts under the same transaction, the rest.
            const auto half = listed.begin() + static_cast<std::ptrdiff_t>((listed.size() + 1) / 2);
            Reply reply = SimInstallCameraList(listed.begin(), half);
            reply.multiPart = false;
            reply.followUps.push_back(SimInstallCameraList(half, listed.end()));
            return reply;
        });
        replies.setComputed("Control.Vantor.Camera-" + word + ".GetImage", [this](const WQMBMessage& request) {
            const std::string body = request.payloadText();
            if (body.size() > kSimInstallBodyLimit)
                return SimInstallFailure("WQ_EC_FORMAT");
            const SimElement grab = FirstOf(body, "get_image");
            const std::string ip = grab.attribute("ip_addr");
            for (size_t i = 0; i < m_found.size(); ++i) {
                const SimFoundCamera& camera = m_found[i];
                if (camera.ipAddr != ip)
                    continue;
                if (!camera.reachable)
                    return SimInstallFailure("WQ_EC_DEVICEUNREACHABLE");
                // The recorder logs in to the camera with the account it was given.
                if (!camera.password.empty() && grab.attribute("login_passwd") != camera.password)
                    return SimInstallFailure("WQ_EC_UNAUTHORIZED");
                Reply reply;
                reply.blocks.push_back(ReplyBlock{2, SimSnapshot(i)});
                return reply;
            }
            // Not found on the network: one of the recorder's cameras, or none.
            const Reply camera = m_cameras.SnapshotOf(ip);
            return camera.blocks.empty() ? SimInstallFailure("WQ_EC_DEVICEUNREACHABLE") : camera;
        });
        replies.setComputed("Update.Vantor.Camera-" + word + ".Install", [this](const WQMBMessage& request) {
            const std::string body = request.payloadText();
            if (body.size() > kSimInstallBodyLimit)
                return SimInstallFailure("WQ_EC_FORMAT");
            bool found = false;
            const SimElement install = FirstOf(body, "install", &found);
            if (!found)
                return SimInstallFailure("WQ_EC_FORMAT");
            const std::string ip = install.attribute("ip_addr");
            const auto camera = std::find_if(m_found.begin(), m_found.end(),
                                             [&](const SimFoundCamera& c) { return c.ipAddr == ip; });
            if (camera == m_found.end() || !camera->reachable)
                return SimInstallFailure("WQ_EC_DEVICEUNREACHABLE");
            // With its own settings the recorder logs in to the camera; with the recorder's
            // defaults it does not ask the camera for its account.
            const bool ownSettings = install.attribute("use_device_setting") != "N";
            if (ownSettings && !camera->password.empty() && install.attribute("login_passwd") != camera->password)
                return SimInstallFailure("WQ_EC_UNAUTHORIZED");
            const std::vector<std::string> ids = m_cameras.ChannelIds();
            if (ids.size() >= kSimInstallChannelLimit)
                return SimInstallFailure("WQ_EC_NO_FREE_CHANNEL");
            const std::string id = SimNextChannel(ids);
            const std::string vmodel = install.attribute("vmodel").empty() ? camera->vmodel : install.attribute("vmodel");
            if (!m_cameras.AddChannel(id, vmodel, "Camera " + id.substr(0, id.find(':'))))
                return SimInstallFailure("WQ_EC_UNSUPPORTED");
            // The channel reaches the camera where it was found.
            m_cameras.SetSections(id, "<wq:network ip_addr='" + SimInstallEscape(camera->ipAddr) +
                                          "' sub_mask='" + SimInstallEscape(camera->subMask) + "' default_router='" +
                                          SimInstallEscape(camera->defaultRouter) + "' http_port='" +
                                          SimInstallEscape(camera->httpPort) + "' rtsp_port='" +
                                          SimInstallEscape(camera->rtspPort) + "' mac_addr='" +
                                          SimInstallEscape(camera->macAddr) + "'/>");
            if (m_installed)
                m_installed(id);
            Reply reply;
            reply.content = m_cameras.Detail(id);
            return reply;
        });
    }
}

} // namespace wq::sim

/*
 * Keeps a simulated recorder's cameras as CEleChannel objects by channel id and answers the
 * broker's camera messages from them. AddChannel writes a detail text for the channel classes to
 * read; Install registers the handlers that read those objects or change them. A change of some
 * sections is completed with the rest of the camera's own detail before it is read, so unnamed
 * sections keep their values. One mutex guards the maps and the channels: the Locked methods
 * expect it held, and notifications go out after it is released. The ByAnotherClient methods work
 * only after Install has supplied the broker.
 */
#include "testing/recorder-sim/cameras/SimCameraModel.h"

#include "testing/recorder-sim/cameras/SimPanoramic.h"

#include "TarselCommon/xml/CXMLParser.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/channels/CEleChannelVendor.h"
#include "TarselKernel/channels/CEleChannelWqFake.h"
#include "TarselKernel/channels/CEleChannelWqVirtual.h"
#include "TarselKernel/channels/CEleChannelAxis.h"
#include "TarselKernel/channels/CEleChannelHalden.h"
#include "TarselKernel/channels/CEleChannelHalden2.h"
#include "TarselKernel/channels/CEleChannelQuiron2.h"
#include "TarselKernel/channels/CEleChannelSanyo.h"
#include "TarselKernel/channels/SectionXml.h"
#include "TarselKernel/elements/CEleDIO.h"
#include "TarselKernel/elements/EleXml.h"
#include "messaging/message.h"
#include "platform/msxml/XmlDom.h"
#include "testing/recorder-sim/BrokerService.h"
#include "testing/recorder-sim/ReplyTable.h"
#include "testing/recorder-sim/cameras/SimInstallModel.h"
#include "testing/recorder-sim/cameras/SimMotionModels.h"
#include "testing/recorder-sim/cameras/SimToshibaPanasonic.h"
#include "xutil/domain.h"
#include "xutil/wq_namespace.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <set>

namespace wq::sim {

namespace {

// The message words of the camera families and the sections their updates name.
constexpr const char* kWords[] = {"ZIV",     "WQDV",     "WQDG",      "Arecont",   "Axis",    "Sony",    "Quiron",
                                  "Quiron2", "Bosch",    "Infinova",  "ACTi",      "Vivotek", "IQeye",   "Pelco",
                                  "Samsung", "Toshiba",  "Halden",    "Halden2",   "Panasonic", "Mobotix", "Tessar",
                                  "Hikvision", "Zavio",  "Lilin",     "FlexWATCH", "Sanyo",   "iCanTek",  "DynaColor"};
// Install registers an update handler for each pair of a word and a section: 28 words by 12
// sections make 336 message names, such as "Update.Vantor.Camera-Axis.Network". A family missing
// from kWords gets no detail, update, default or snapshot handler.
constexpr const char* kSections[] = {"Common", "Network", "ConnectInfo", "Image", "Video", "Motion", "SetMotion",
                                     "ObjectDetection", "Tampering", "Camera", "PTZ", "DIO"};

/** Sections of the channel itself (not of its sub-channels). */
constexpr unsigned long kOwnSections = 0xFFFFFFFFul & ~0x600ul;

std::string Utf8(const CString& text)
{
    return text.ToUtf8();
}

/** Request sections ("wq:update_video") as the recorder's detail writes them ("wq:video"). */
std::string AsDetailSections(std::string xml)
{
    // The Axis windows' own request ("wq:set_motion") is the detail's motion element.
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"<wq:update_", "<wq:"},
                                   std::pair<std::string, std::string>{"</wq:update_", "</wq:"},
                                   std::pair<std::string, std::string>{"<wq:set_motion", "<wq:motion"},
                                   std::pair<std::string, std::string>{"</wq:set_motion", "</wq:motion"}}) {
        // The patterns leave out the end of the name, so attributes stay: "<wq:update_video
        // fps='5'>" becomes "<wq:video fps='5'>". Going on behind the replacement keeps the loop
        // from looking at its own output.
        for (size_t at = xml.find(from); at != std::string::npos; at = xml.find(from, at + to.size()))
            xml.replace(at, from.size(), to);
    }
    return xml;
}

/** The sections of a vendor's update text: a channel that builds its whole request body (Sanyo)
 *  gives them inside its family's element, which a detail does not have. */
std::string SectionsOfUpdate(std::string xml)
{
    // A text without a message body is a plain list of sections already and passes unchanged.
    if (xml.find("<wq:msgbody") == std::string::npos)
        return xml;
    // The content lies between the end of the family's start tag and the last family end tag. If
    // either is missing or they are out of order the result is empty rather than a torn piece of
    // XML.
    const size_t family = xml.find("<wq:camera_");
    const size_t open = family != std::string::npos ? xml.find('>', family) : std::string::npos;
    const size_t close = xml.rfind("</wq:camera_");
    if (open == std::string::npos || close == std::string::npos || close < open)
        return std::string();
    return xml.substr(open + 1, close - open - 1);
}

/** An Axis camera's windows, which its sections leave to their own request, as a detail holds them. */
std::string AxisWindows(const CEleChannel& channel)
{
    if (dynamic_cast<const CEleChannelAxis*>(&channel) == nullptr)
        return std::string();
    // Callers put this beside the other sections, so a channel of another class must give an empty
    // text and not an empty motion element.
    return "<wq:motion>" + Utf8(channel.GetXMLSetMotion(0x10)) + "</wq:motion>";
}

/** The detail with a Sanyo camera's firmware versions in its network element, as the recorder
 *  reports them ("cam main/cam sub/mechanics/I-O/net main/net sub"): the camera's update body,
 *  which the detail is written from, leaves them out. */
std::string WithSanyoFirmware(const CEleChannel& channel, std::string detail)
{
    const auto* sanyo = dynamic_cast<const CEleChannelSanyo*>(&channel);
    // The trailing blank in the pattern keeps longer names out and makes sure an attribute may
    // follow. It also means the text must already carry detail names: "<wq:update_network " would
    // not match.
    const size_t network = detail.find("<wq:network ");
    if (sanyo == nullptr || sanyo->networkSetting.firmware.empty() || network == std::string::npos)
        return detail;
    std::string versions;
    for (const CString& version : sanyo->networkSetting.firmware)
        versions += (versions.empty() ? "" : "/") + Utf8(version);
    // 12 is the length of "<wq:network ", so the attribute becomes the element's first and brings
    // its own blank for the one that follows. Versions 1.0 and 2.3 give firmware='1.0/2.3'.
    detail.insert(network + 12, "firmware='" + XmlEscape(versions) + "' ");
    return detail;
}

/** What a vendor's cameras keep in their network settings beyond every camera's address and
 *  ports: the Arecont upload port and protocol, the Quiron audio and video ports, the ActiVS
 *  streaming ports and serial PTZ settings. */
std::string VendorNetworkExtras(const std::string& vmodel)
{
    // The vendor is the part before the colon, in lower case: "ACTi:X" gives "acti". The
    // comparison with "Pelco:IP110" below uses the whole model name and does mind the case.
    std::string vendor = vmodel.substr(0, vmodel.find(':'));
    for (char& c : vendor)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Each text starts with a blank because AddChannel appends it directly behind the quote of the
    // last network attribute.
    if (vendor == "arecont")
        return " tftp_port='69' streaming_protocol='1'";
    if (vendor == "quiron")
        return " unicast_video_port='5000' unicast_audio_port='5002'";
    // HikVision cameras and the second-generation Pelco are reached on a connection port beside
    // their web and stream ports.
    if (vendor == "hikvision" || vmodel == "Pelco:IP110")
        return " connection_port='8000'";
    if (vendor == "tessar")
        return " cam_id='0'";
    if (vendor == "acti")
        return " cam_id='1' video_control_port='6001' video_streaming_port='6002' serial_port_baud_rate='9600' "
               "serial_port_configuration='8N1' PTZ_protocol='PELCO-D' support_ptz='N'";
    return std::string();
}

/** The serving recorder of the maker's virtual and generic devices (none for a camera). */
std::string DeviceConnection(const std::string& vmodel, int number)
{
    if (vmodel != "WQD:virtual" && vmodel != "WQD:generic")
        return std::string();
    // AddChannel clamps number to 0 to 150, so the last part of the address lies between 100 and
    // 250.
    return "<wq:connect_info svr_name='Branch office' svr_ip_addr='192.168.1." + std::to_string(100 + number) +
           "' svr_stream_port='6002' svr_message_port='6001' svr_login_id='admin' svr_login_passwd='remote-pass' "
           "svr_mac='00:1C:27:00:02:01'/>";
}

/** The connection of a virtual or generic device as the recorder's channel detail holds it. */
std::string DeviceConnectionDetail(const CEleChannelWqRemote& device)
{
    const CEleChannelWqVirtual_ConnetInfo& info = device.connect_info;
    std::string text = "<wq:connect_info";
    // Attribute names are paired with the fields they come from. ApplyDeviceConnection has the
    // same pairs for the way back; a field added to one belongs in the other too, or an update of
    // it would not show in the detail.
    for (const auto& [name, value] : {std::pair{"svr_name", &info.svr_name}, {"svr_ip_addr", &info.svr_ip_addr},
                                      {"svr_stream_port", &info.svr_stream_port},
                                      {"svr_message_port", &info.svr_message_port}, {"svr_login_id", &info.svr_login_id},
                                      {"svr_login_passwd", &info.svr_login_passwd}, {"svr_mac", &info.svr_mac}})
        text += std::string(" ") + name + "='" + XmlEscape(Utf8(*value)) + "'";
    // The source channel as the serving recorder describes it.
    const CEleChannelWqVirtual_ChannelInfo& source = info.channel_info;
    // The connect_info start tag is closed only here, after its attributes, and its end tag comes
    // with the return below.
    text += "><wq:channel_info id='" + XmlEscape(Utf8(source.id)) + "' vmodel='" + XmlEscape(Utf8(source.vmodel)) + "'>";
    for (const auto& [tag, map] : {std::pair{"wq:video", &source.video}, {"wq:mjpeg_setting", &source.mjpeg_setting},
                                   {"wq:mpeg4_setting", &source.mpeg4_setting}, {"wq:h264_setting", &source.h264_setting}}) {
        text += std::string("<") + tag + ">";
        CString key, value;
        // Each map is written out as key and value elements; an empty map still gives its
        // surrounding element.
        for (POSITION pos = map->GetStartPosition(); pos;) {
            map->GetNextAssoc(pos, key, value);
            text += "<wq:paramter key='" + XmlEscape(Utf8(key)) + "' value='" + XmlEscape(Utf8(value)) + "'/>";
        }
        text += std::string("</") + tag + ">";
    }
    return text + "</wq:channel_info></wq:connect_info>";
}

/** An update of a device's common or video section: the values it names. */
void ApplyDeviceMap(CMapStringToString& map, const CComPtr<IXMLDOMNode>& section)
{
    // The section is read into a map of its own first and then laid over the device's, so keys the
    // request leaves out keep their values.
    CMapStringToString given;
    chan::FillMap(given, section);
    CString key, value;
    for (POSITION pos = given.GetStartPosition(); pos;) {
        given.GetNextAssoc(pos, key, value);
        // The channel's id and name come along in the section but are no settings of the map;
        // Update handles them itself.
        if (key != u"channel_id" && key != u"channel_name")
            map[key] = value;
    }
}

/** An update of a device's connection: what the request names of it (the password only when it
 *  carries one). */
void ApplyDeviceConnection(CEleChannelWqRemote& device, const CComPtr<IXMLDOMNode>& section, bool all = false)
{
    CEleChannelWqVirtual_ConnetInfo& info = device.connect_info;
    for (const auto& [name, value] : {std::pair{u"svr_ip_addr", &info.svr_ip_addr},
                                      {u"svr_stream_port", &info.svr_stream_port},
                                      {u"svr_message_port", &info.svr_message_port},
                                      {u"svr_login_id", &info.svr_login_id}, {u"svr_login_passwd", &info.svr_login_passwd},
                                      {u"svr_name", &info.svr_name}, {u"svr_mac", &info.svr_mac}}) {
        const CString given = ele::Attr(section, name);
        // Name and MAC describe the serving recorder, so a client's update does not touch them;
        // AddChannel passes all = true to set them at the start.
        const bool identity = CString(name) == u"svr_name" || CString(name) == u"svr_mac";
        // An empty password leaves the held one alone. For the other fields an empty value is
        // stored, which clears them.
        if ((all || !identity) && (!given.IsEmpty() || CString(name) != u"svr_login_passwd"))
            *value = given;
    }
}

/** A video section without streams (a codec change) with the streams the camera holds: its own
 *  attributes, the children of `held` (the channel's video section as it writes it). */
std::string WithStreamsOf(const std::string& bare, const std::string& held)
{
    // What is copied is the text between held's first '>' and its last end tag. If held is itself
    // an empty element, or has no end tag, there are no streams to add and bare is returned as it
    // came.
    const size_t heldOpen = held.find('>');
    const size_t heldClose = held.rfind("</");
    if (heldOpen == std::string::npos || heldClose == std::string::npos || heldClose < heldOpen ||
        held[heldOpen - 1] == '/')
        return bare;
    std::string open = bare;
    // Both ways of writing an empty element are turned into an open tag: "<wq:update_video
    // a='1'/>" and "<wq:update_video a='1'></wq:update_video>" each give "<wq:update_video
    // a='1'>", to which the held streams and a fresh end tag are added.
    const size_t selfClose = open.rfind("/>");
    const size_t end = open.find('>');
    if (selfClose != std::string::npos && selfClose + 2 == open.size())
        open = open.substr(0, selfClose) + ">";
    else if (end != std::string::npos)
        open = open.substr(0, end + 1);
    else
        return bare;
    return open + held.substr(heldOpen + 1, heldClose - heldOpen - 1) + "</wq:update_video>";
}

/** The sections of a detail text (its wq:channel_detail's children) beside the names they have. */
std::vector<std::pair<CString, std::string>> DetailSections(const std::string& detail)
{
    std::vector<std::pair<CString, std::string>> sections;
    // The text is wrapped in a body that declares the wq namespace, as its prefixes have no
    // declaration of their own. A text that does not parse gives an empty list, the same as one
    // without sections.
    CXMLParser doc;
    if (!doc.LoadXML(CString((std::string("<wq:msgbody xmlns:wq='") + kMessageNamespaceUri + "'>" + detail +
                              "</wq:msgbody>").c_str())))
        return sections;
    if (const CComPtr<IXMLDOMNode> root = doc.GetXMLNode(u"wq:msgbody/wq:channel_detail"))
        ele::ForEachChildElement(root, [&](const CComPtr<IXMLDOMNode>& child) {
            sections.emplace_back(ele::NodeName(child), Utf8(ele::NodeXml(child)));
        });
    return sections;
}

Reply Failure(const std::string& type)
{
    // The shape all handlers here use for a refusal: type says what was not found or not
    // understood ("channel", "point", "model", "format").
    Reply reply;
    reply.result = "failure";
    reply.content = "<wq:error type='" + type + "' code='1'/>";
    return reply;
}

} // namespace

// Orders ids by the channel they parse to. The text decides only between ids that parse alike, so
// that two different strings are never taken for the same key.
bool SimCameraModel::ChannelOrder::operator()(const std::string& a, const std::string& b) const
{
    const Channel::retval x = ParseChannel(a);
    const Channel::retval y = ParseChannel(b);
    return x != y ? x < y : a < b;
}

SimCameraModel::SimCameraModel() = default;
SimCameraModel::~SimCameraModel() = default;

bool SimCameraModel::AddChannel(const std::string& id, const std::string& vmodel, const std::string& name)
{
    // The camera's place on the recorder's camera network follows its number.
    const int number = std::clamp(std::atoi(id.c_str()), 0, 150);
    const std::string host = std::to_string(100 + number);
    char mac[32];
    std::snprintf(mac, sizeof mac, "00:1C:27:00:01:%02X", number);
    // One text carries everything a channel class reads at the start. Id, name and model come from
    // the caller and are escaped; an apostrophe in a name would otherwise end its attribute.
    const std::string text = std::string("<wq:msgbody xmlns:wq='") + kMessageNamespaceUri + "'><wq:channel_detail "
                             "channel_id='" + XmlEscape(id) + "' channel_name='" + XmlEscape(name) + "' vmodel='" +
                             XmlEscape(vmodel) + "'><wq:common channel_name='" + XmlEscape(name) +
                             "' enabled='Y' login_id='admin' login_passwd='camera-pass' firmware='2.1.0' "
                             "rec_schedule='1' pre_recording_id='0' post_recording_id='0'/><wq:network ip_addr='192.168.0." +
                             host + "' sub_mask='255.255.255.0' default_router='192.168.0.1' http_port='80' "
                             "rtsp_port='554' mac_addr='" + mac + "'" + VendorNetworkExtras(vmodel) + "/>" +
                             DeviceConnection(vmodel, number) + "</wq:channel_detail></wq:msgbody>";
    std::string controlType;
    const SimMotionModel* motionModel = SimMotionModelOf(vmodel);
    if (motionModel == nullptr)
        motionModel = SimToshibaPanasonicModelOf(vmodel);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // A motion model lists its control type and serves its profile unless a test gave others.
        if (motionModel != nullptr) {
            // emplace does not replace an entry, so what SetModelControlType or SetModelProfile
            // stored earlier wins. The control type picks the channel's class below, and so has to
            // be set before the camera is added.
            m_controlTypes.emplace(vmodel, motionModel->controlType);
            m_profiles.emplace(vmodel, motionModel->profile);
        }
        const auto found = m_controlTypes.find(vmodel);
        if (found != m_controlTypes.end())
            controlType = found->second;
    }
    // The channel is built outside the lock: nobody else can see it until it is put into
    // m_channels.
    std::unique_ptr<CEleChannel> channel;
    // Without a recorder unit the channel factory knows no control type: the classes that
    // depend on it are made here.
    if (controlType == "Universal" && vmodel.rfind("Quiron:", 0) == 0) {
        channel = std::make_unique<CEleChannelQuiron2>(nullptr);
        channel->SetXML(CString(text.c_str()));
    } else if ((controlType == "Halden" || controlType == "Halden2") && vmodel.rfind("Halden:", 0) == 0) {
        // So are the Halden cameras' two generations.
        if (controlType == "Halden")
            channel = std::make_unique<CEleChannelHalden>(nullptr);
        else
            channel = std::make_unique<CEleChannelHalden2>(nullptr);
        channel->SetXML(CString(text.c_str()));
    } else {
        channel = CEleChannel::CreateChannelByXml(CString(text.c_str()), nullptr);
    }
    // A model the factory cannot make ends here, before a channel or a name is stored.
    if (channel == nullptr)
        return false;
    // The connection is parsed a second time on its own and applied field by field, with name and
    // MAC included.
    if (auto* device = dynamic_cast<CEleChannelWqRemote*>(channel.get())) {
        // The connection reader takes a detail that is its document's root.
        const std::string detail = std::string("<wq:channel_detail xmlns:wq='") + kMessageNamespaceUri + "'>" +
                                   DeviceConnection(vmodel, number) + "</wq:channel_detail>";
        CXMLParser connection;
        if (connection.LoadXML(CString(detail.c_str())))
            if (const CComPtr<IXMLDOMNode> info = connection.GetXMLNode(u"wq:channel_detail/wq:connect_info"))
                ApplyDeviceConnection(*device, info, true);
    }
    // The motion model's starting values go in after the detail has been read, so that reading
    // cannot overwrite them.
    if (motionModel != nullptr)
        motionModel->seed(*channel);
    std::unique_lock<std::mutex> lock(m_mutex);
    if (IsPanoramicModel(vmodel)) {
        // Four lenses, each with its own records; the model's profile unless it was given one.
        ReadKeepingLenses(*channel, CString((std::string("<wq:msgbody xmlns:wq='") + kMessageNamespaceUri +
                                             "'><wq:channel_detail channel_id='" + XmlEscape(id) + "'>" +
                                             PanoramicSections() + "</wq:channel_detail></wq:msgbody>")
                                                .c_str()));
        m_profiles.emplace(vmodel, PanoramicProfile());
    }
    // Channel and name are stored under one lock. ChannelList and DetailLocked look names up with
    // at(), which throws for a channel without one, so the two maps must keep the same ids.
    m_channels[id] = std::move(channel);
    m_names[id] = name;
    // Released before the callback, since the mutex is not recursive and a callback that asks this
    // model something would block on it. The callback's answer becomes the result; the channel is
    // in the model by then.
    lock.unlock();
    return !m_onAdded || m_onAdded(id, vmodel, name);
}

std::string SimCameraModel::LensSetting(const std::string& id, const std::string& section, const std::string& cameraId,
                                        const std::string& key) const
{
    // An unknown channel gives an empty text, which a caller cannot tell from an empty setting.
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_channels.find(id);
    return found != m_channels.end() ? LensValue(*found->second, section, cameraId, key) : std::string();
}

bool SimCameraModel::Edit(const std::string& id, const std::function<void(CEleChannel&)>& edit)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_channels.find(id);
    if (found == m_channels.end())
        return false;
    // The callback runs with the mutex held. It must not call back into a method that locks,
    // Detail or Name for instance, and must not keep the reference beyond the call.
    edit(*found->second);
    return true;
}

bool SimCameraModel::ChangeByAnotherClient(const std::string& id, const std::function<void(CEleChannel&)>& edit)
{
    // The broker is tested first, so without one the camera is not changed either. By the time of
    // the notification Edit has given the lock back.
    if (m_broker == nullptr || !Edit(id, edit))
        return false;
    m_broker->notify("Notification.Vantor.Global.CameraSettingChanged",
                     "<wq:action_history channel='" + XmlEscape(id) + "' message_id='another-client'/>");
    return true;
}

bool SimCameraModel::RenameByAnotherClient(const std::string& id, const std::string& name)
{
    // The name is held twice, in m_names for the lists and in the channel itself; both have to
    // change together or the list and the channel would disagree.
    return ChangeByAnotherClient(id, [&](CEleChannel& channel) {
        m_names[id] = name; // Edit holds the model's lock
        channel.SetName(CString(name.c_str()));
    });
}

bool SimCameraModel::SetByAnotherClient(const std::string& id, const std::string& key, const std::string& value)
{
    // The first slash splits the key: "network/rtsp_port" has it at 7 and gives the map "network"
    // and the entry "rtsp_port". A missing slash, or nothing on one side of it, is refused before
    // anything is touched.
    const size_t slash = key.find('/');
    if (m_broker == nullptr || slash == 0 || slash == std::string::npos || slash + 1 == key.size())
        return false;
    const CString map(key.substr(0, slash).c_str());
    const CString entry(key.substr(slash + 1).c_str());
    // Edit reports only whether the camera exists. This flag adds whether the map does, so that
    // neither failure sends a notification.
    bool set = false;
    if (!Edit(id, [&](CEleChannel& channel) {
            auto* vendor = dynamic_cast<CEleChannelVendor*>(&channel);
            // "common" is a member of the channel and works for each class; the other maps are
            // reached only through CEleChannelVendor, and a channel of another class has none
            // here.
            CMapStringToString* settings = map == u"common" ? &channel.common
                                           : vendor != nullptr ? vendor->SettingsMap(std::u16string_view(map.GetString()))
                                                               : nullptr;
            if (settings != nullptr)
                settings->SetAt(entry, CString(value.c_str()));
            set = settings != nullptr;
        }) ||
        !set)
        return false;
    m_broker->notify("Notification.Vantor.Global.CameraSettingChanged",
                     "<wq:action_history channel='" + XmlEscape(id) + "' message_id='another-client'/>");
    return true;
}

bool SimCameraModel::SetSections(const std::string& id, const std::string& sections)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_channels.find(id);
    if (found == m_channels.end())
        return false;
    // The result says only that the camera exists; whether the sections could be read is not
    // reported. They must carry detail names ("wq:video", not "wq:update_video"), as
    // ReadSectionsLocked compares them with the camera's own.
    ReadSectionsLocked(id, sections);
    return true;
}

void SimCameraModel::ReadSectionsLocked(const std::string& id, const std::string& sections)
{
    const auto found = m_channels.find(id);
    if (found == m_channels.end())
        return;
    // Reading a few sections alone would lose the others, so the camera's present detail fills in
    // what the caller left out. Given only a wq:video, the text becomes that one plus the held
    // common, network and further sections. The mutex must be held.
    std::string text = sections;
    // The maker's simulated camera is read whole, as it describes itself.
    if (dynamic_cast<const CEleChannelWqFake*>(found->second.get()) == nullptr) {
        std::set<CString> given;
        for (const auto& [name, xml] : DetailSections("<wq:channel_detail>" + sections + "</wq:channel_detail>"))
            given.insert(name);
        // DetailLocked is used because the lock is already taken. The held wq:dio is not repeated;
        // points are read only when the caller's sections bring them.
        for (const auto& [name, xml] : DetailSections(DetailLocked(id)))
            if (given.count(name) == 0 && name != u"wq:dio")
                text += xml;
    }
    // A Sanyo camera's firmware versions are its own: no client sends them.
    auto* sanyo = dynamic_cast<CEleChannelSanyo*>(found->second.get());
    // Copied before the read and put back after it if the read left none, since the detail is a
    // round trip through text and a client's network section does not name them.
    const std::vector<CString> firmware = sanyo != nullptr ? sanyo->networkSetting.firmware : std::vector<CString>{};
    ReadKeepingLenses(*found->second,
                      CString((std::string("<wq:msgbody xmlns:wq='") + kMessageNamespaceUri +
                               "'><wq:channel_detail channel_id='" + XmlEscape(id) + "'>" + text +
                               "</wq:channel_detail></wq:msgbody>")
                                  .c_str()));
    if (sanyo != nullptr && sanyo->networkSetting.firmware.empty())
        sanyo->networkSetting.firmware = firmware;
}

bool SimCameraModel::AddPoint(const std::string& channelId, bool output, const std::string& point,
                              const std::map<std::string, std::string>& attributes)
{
    // point comes first and the map's attributes follow in key order. Values are escaped but keys
    // are not, so a key must be a valid attribute name.
    std::string element = std::string("<") + (output ? "wq:alarm_out" : "wq:sensor_in") + " point='" + XmlEscape(point) + "'";
    for (const auto& [key, value] : attributes)
        element += " " + key + "='" + XmlEscape(value) + "'";
    element += "/>";
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_channels.find(channelId) == m_channels.end())
        return false;
    // Only the new point is written; the camera's remaining sections are added by
    // ReadSectionsLocked.
    ReadSectionsLocked(channelId, "<wq:dio>" + element + "</wq:dio>");
    return true;
}

std::string SimCameraModel::PointSetting(const std::string& channelId, bool output, const std::string& point,
                                         const std::string& key) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_channels.find(channelId);
    if (found == m_channels.end())
        return std::string();
    // A point is known by direction and name together, so an input and an output may both be
    // called "1". A null entry in the list is stepped over.
    for (const auto& dio : found->second->dio_points)
        if (dio != nullptr && dio->IsOutput() == output && Utf8(dio->GetPoint()) == point)
            return Utf8(dio->GetSetting(CString(key.c_str())));
    return std::string();
}

std::vector<SimCameraModel::OutputControl> SimCameraModel::OutputControls() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_outputControls;
}

Reply SimCameraModel::ControlOutput(const WQMBMessage& request, BrokerService& broker)
{
    // All five values are recorded for OutputControls, though only channel, point and action
    // decide what happens here.
    const std::string payload = request.payloadText();
    OutputControl control;
    control.channel = AttributeOf(payload, "control_do", "channel_id");
    control.point = AttributeOf(payload, "control_do", "point");
    control.mode = AttributeOf(payload, "control_do", "mode");
    control.action = AttributeOf(payload, "control_do", "action");
    control.pulse = AttributeOf(payload, "control_do", "pulse");
    std::string state;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto found = m_channels.find(control.channel);
        if (found == m_channels.end())
            return Failure("channel");
        std::shared_ptr<CEleDIO> output;
        for (const auto& dio : found->second->dio_points)
            if (dio != nullptr && dio->IsOutput() && Utf8(dio->GetPoint()) == control.point)
                output = dio;
        // "A" and "I" are the only actions taken. Any other, or a point that is not an output of
        // this camera, fails before the state or the record changes.
        if (output == nullptr || (control.action != "A" && control.action != "I"))
            return Failure("point");
        // A pulse ends on its own; the model keeps the output active as the pulse starts it.
        state = control.action;
        output->m_attributes.SetAt(u"state", CString(state.c_str()));
        m_outputControls.push_back(control);
    }
    // Sent after the lock's block has ended. state and control are locals, so the message does not
    // depend on what another thread does to the channel meanwhile.
    broker.notify("Notification.Vantor.Global.CameraDIOStateChanged",
                  "<wq:do channel_id='" + XmlEscape(control.channel) + "' point='" + XmlEscape(control.point) +
                      "' state='" + XmlEscape(state) + "'/>");
    return Reply{};
}

void SimCameraModel::SetModelProfile(const std::string& vmodel, const std::string& children)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Overwrites an earlier profile, while AddChannel and AddSupportedModel add one only where
    // none is, so a profile given by a test stays whatever follows.
    m_profiles[vmodel] = children;
}

void SimCameraModel::AddSupportedModel(const std::string& vmodel)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The empty profile is enough to get the model listed by SupportedModels; a profile that is
    // already there is kept.
    m_profiles.emplace(vmodel, std::string());
}

void SimCameraModel::SetModelControlType(const std::string& vmodel, const std::string& controlType)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Affects cameras added from now on. A camera that exists keeps the class it was made with,
    // though the model list shows the new type.
    m_controlTypes[vmodel] = controlType;
}

Reply SimCameraModel::ModelProfile(const WQMBMessage& request) const
{
    const std::string vmodel = AttributeOf(request.payloadText(), "query_vmodel", "vmodel");
    std::lock_guard<std::mutex> lock(m_mutex);
    // A model with an empty profile is still known and gets an empty camera_profile element; only
    // one missing from the map fails.
    const auto found = m_profiles.find(vmodel);
    if (found == m_profiles.end())
        return Failure("model");
    Reply reply;
    reply.content = "<wq:camera_profile vmodel='" + XmlEscape(vmodel) + "'>" + found->second + "</wq:camera_profile>";
    return reply;
}

Reply SimCameraModel::SupportedModels(const ReplyTable& replies) const
{
    const std::shared_ptr<const Reply> listed = replies.find("Query.Vantor.CameraProfile.SupportModel");
    // Works on a copy, so the rows added below do not pile up in the table's own reply from one
    // request to the next.
    Reply reply = listed != nullptr ? *listed : Reply{};
    if (reply.content.empty())
        reply.content = "<wq:camera_profile></wq:camera_profile>";
    // The rows go in before the last end tag. A listed reply without that tag is handed back
    // unchanged.
    const size_t end = reply.content.rfind("</wq:camera_profile>");
    if (end == std::string::npos)
        return reply;
    std::string rows;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto& [vmodel, children] : m_profiles) {
            // Models the listed reply names already are left out, which avoids double rows. The
            // test is on text and expects the attribute in single quotes.
            if (reply.content.find("vmodel='" + XmlEscape(vmodel) + "'") != std::string::npos)
                continue;
            // Whether the model is a video server is read off its profile text: the mere presence
            // of the attribute counts, not its value.
            const bool server = children.find("video_server=") != std::string::npos;
            const auto controlType = m_controlTypes.find(vmodel);
            rows += "<wq:camera_model vmodel='" + XmlEscape(vmodel) + "' oem='' video_server='" + (server ? "1" : "0") +
                    "' control_type='" + XmlEscape(controlType != m_controlTypes.end() ? controlType->second : "") +
                    "' support_profile='Y'/>";
        }
    }
    reply.content.insert(end, rows);
    return reply;
}

size_t SimCameraModel::ChannelCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_channels.size();
}

std::vector<std::string> SimCameraModel::ChannelIds() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::string> ids;
    for (const auto& entry : m_channels)
        ids.push_back(entry.first);
    return ids;
}

void SimCameraModel::SetReceiving(const std::string& id, bool receiving)
{
    // The id is not checked against the channels; an unknown one is kept and simply has no effect
    // until a camera of that id exists. StateReply is where m_lost shows.
    std::lock_guard<std::mutex> lock(m_mutex);
    if (receiving)
        m_lost.erase(id);
    else
        m_lost.insert(id);
}

std::string SimCameraModel::Name(const std::string& id) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_names.find(id);
    return found != m_names.end() ? found->second : std::string();
}

void SimCameraModel::Install(ReplyTable& replies, BrokerService& broker)
{
    // The handlers below capture this, and some the broker or the table, by pointer or reference,
    // so all three must live as long as the handlers can be called.
    m_broker = &broker;
    replies.setComputed("Query.Vantor.Global.ChannelList", [this](const WQMBMessage&) { return ChannelList(); });
    replies.setComputed("Query.Vantor.CameraProfile.ModelDetail", [this](const WQMBMessage& m) { return ModelProfile(m); });
    // The recorder's model list (its reply file) names the models given a profile too, as ones
    // whose profile the client asks for.
    replies.setComputed("Query.Vantor.CameraProfile.SupportModel",
                        [this, &replies](const WQMBMessage&) { return SupportedModels(replies); });
    // The handlers of all families are the same: the camera is found by the channel id in the
    // request, and the family word in the message name is not compared with the camera's class.
    for (const char* word : kWords) {
        const std::string prefix = std::string("Query.Vantor.Camera-") + word;
        replies.setComputed(prefix + ".ChannelDetail", [this](const WQMBMessage& m) { return DetailReply(m); });
        for (const char* section : kSections)
            replies.setComputed(std::string("Update.Vantor.Camera-") + word + "." + section,
                                [this, &broker](const WQMBMessage& m) { return Update(m, broker); });
    }
    replies.setComputed("Update.Vantor.Camera-ZIV.Config", [this, &broker](const WQMBMessage& m) { return Update(m, broker); });
    replies.setComputed("Query.Vantor.Global.ChannelState", [this](const WQMBMessage& m) { return StateReply(m); });
    replies.setComputed("Control.Vantor.Camera.ChannelDOControl",
                        [this, &broker](const WQMBMessage& m) { return ControlOutput(m, broker); });
    // The mask picks the section that GetXML writes and is captured by value, since the loop
    // variable changes. With the detail query, the 12 updates and the snapshot below, each word
    // gets 1 + 12 + 3 + 1 = 17 handlers.
    for (const char* word : kWords)
        for (const auto& [suffix, mask] : {std::pair<const char*, unsigned long>{".ImageDefault", 0x4ul},
                                           {".VideoDefault", 0x8ul}, {".CameraDefault", 0x100ul}})
            replies.setComputed(std::string("Query.Vantor.Camera-") + word + suffix,
                                [this, mask](const WQMBMessage& m) { return DefaultReply(m, mask); });
    // Pages crop on a snapshot of their camera (the IQEye cameras with sub-channels, the Arecont
    // sensor window).
    for (const char* word : kWords)
        replies.setComputed(std::string("Control.Vantor.Camera-") + word + ".GetImage",
                            [this](const WQMBMessage& m) { return SnapshotReply(m); });
}

Reply SimCameraModel::SnapshotReply(const WQMBMessage& request) const
{
    // The request names an address, not a channel id, so the camera is searched for by the address
    // it holds at the moment.
    return SnapshotOf(AttributeOf(request.payloadText(), "get_image", "ip_addr"));
}

Reply SimCameraModel::SnapshotOf(const std::string& address) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const auto& [id, channel] : m_channels) {
        const CString held = channel->GetIPAddress();
        // A camera without an address is passed over; otherwise a request whose address is empty
        // would match it. Where several share an address, the first in channel order answers.
        if (held.IsEmpty() || Utf8(held) != address)
            continue;
        Reply reply;
        // The channel's number selects the picture, which lets a test tell the cameras apart.
        reply.blocks.push_back(ReplyBlock{2, SimSnapshot(size_t(ParseChannel(id).number))});
        return reply;
    }
    // No camera answers at that address.
    return Failure("channel");
}

Reply SimCameraModel::StateReply(const WQMBMessage& request) const
{
    const std::string id = AttributeOf(request.payloadText(), "channel", "id");
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_channels.count(id) == 0)
        return Failure("channel");
    // Every camera delivers video and records, as the generated recordings say it does, until
    // it is lost.
    const char* yes = m_lost.count(id) != 0 ? "N" : "Y";
    Reply reply;
    reply.content = "<wq:vantor_system><wq:ch_state channel_id='" + XmlEscape(id) +
                    "' state='LR-READY'><wq:attribute key='av.receiving' value='" + yes +
                    "'/><wq:attribute key='with.ptz' value='N'/><wq:attribute key='is.recording' value='" + yes +
                    "'/><wq:attribute key='total.active.alarm' value='0'/></wq:ch_state></wq:vantor_system>";
    return reply;
}

Reply SimCameraModel::DefaultReply(const WQMBMessage& request, unsigned long mask) const
{
    // The query names its camera family's element ("wq:camera_axis") and the channel inside it.
    const std::string payload = request.payloadText();
    // family points at the '<', so the name starts one further. For
    // "<wq:camera_axis><wq:query_image_default channel_id='1:0'/>" the search stops at the first
    // '>' and element is "wq:camera_axis", the name the reply is wrapped in.
    const size_t family = payload.find("<wq:camera_");
    const size_t end = family == std::string::npos ? family : payload.find_first_of(" />", family + 1);
    const std::string element = end == std::string::npos ? std::string() : payload.substr(family + 1, end - family - 1);
    std::string id;
    // The same handler serves the three queries, so the id is taken from whichever of these
    // elements the request carries.
    for (const char* section : {"query_image_default", "query_video_default", "query_camera_default"})
        if (id.empty())
            id = AttributeOf(payload, section, "channel_id");
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_channels.find(id);
    if (element.empty() || found == m_channels.end())
        return Failure("channel");
    Reply reply;
    // The values are those the camera holds now, cut down to one section by the mask. They are
    // written as an update and renamed, because a client expects the section under its detail
    // name.
    reply.content = "<" + element + ">" + AsDetailSections(Utf8(found->second->GetXML(mask, u"update"))) + "</" +
                    element + ">";
    return reply;
}

Reply SimCameraModel::ChannelList() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Reply reply;
    reply.content = "<wq:global><wq:channel_list>";
    // The rows follow the order of the map's comparison, and the model shown is the one the
    // channel object holds.
    for (const auto& [id, channel] : m_channels)
        reply.content += "<wq:channel channel_id='" + XmlEscape(id) + "' name='" + XmlEscape(m_names.at(id)) +
                         "' vmodel='" + XmlEscape(Utf8(channel->vmodel)) + "'/>";
    reply.content += "</wq:channel_list></wq:global>";
    return reply;
}

std::string SimCameraModel::Detail(const std::string& id) const
{
    // Takes the lock and leaves the work to DetailLocked, which methods that hold it already have
    // to call directly: locking the mutex twice in one thread does not work.
    std::lock_guard<std::mutex> lock(m_mutex);
    return DetailLocked(id);
}

std::string SimCameraModel::DetailLocked(const std::string& id) const
{
    const auto found = m_channels.find(id);
    if (found == m_channels.end())
        return std::string();
    const CEleChannel& channel = *found->second;
    // The maker's simulated camera is described whole, as it sends itself.
    if (dynamic_cast<const CEleChannelWqFake*>(&channel) != nullptr)
        return Utf8(channel.GetXML());
    // A device's connection is written as the recorder's detail names it, not as an update does.
    const auto* device = dynamic_cast<const CEleChannelWqRemote*>(&channel);
    // The order of the wrappers matters: SectionsOfUpdate unpacks the sections, AsDetailSections
    // gives them detail names, and only then can WithSanyoFirmware find "<wq:network ". For a
    // device the bit 0x2 is taken out of the mask, as DeviceConnectionDetail writes that section,
    // which would otherwise appear twice.
    return "<wq:channel_detail channel_id='" + XmlEscape(id) + "' channel_name='" + XmlEscape(m_names.at(id)) +
           "' vmodel='" + XmlEscape(Utf8(channel.vmodel)) + "'>" +
           WithSanyoFirmware(channel, AsDetailSections(SectionsOfUpdate(Utf8(
                                          channel.GetXML(device != nullptr ? kOwnSections & ~0x2ul : kOwnSections, u"update"))))) +
           (device != nullptr ? DeviceConnectionDetail(*device) : std::string()) + AxisWindows(channel) + "<wq:dio>" +
           Utf8(channel.GetDIOXML()) +
           "</wq:dio></wq:channel_detail>";
}

std::string SimCameraModel::MotionSection(const std::string& id) const
{
    const std::string detail = Detail(id);
    // npos is the largest size_t, so std::min passes over forms that are not there. The three
    // forms each end the name, which keeps an element like "wq:motion_extra" out.
    size_t start = std::string::npos;
    for (const char* open : {"<wq:motion ", "<wq:motion>", "<wq:motion/>"})
        start = std::min(start, detail.find(open));
    if (start == std::string::npos)
        return std::string();
    const size_t head = detail.find('>', start);
    if (head == std::string::npos)
        return std::string();
    // An empty element ends with its own tag; looking for an end tag would run on into the text
    // behind it.
    if (detail[head - 1] == '/')
        return detail.substr(start, head + 1 - start);
    const size_t end = detail.find("</wq:motion>", head);
    // 12 is the length of "</wq:motion>", so the section includes its end tag.
    return end == std::string::npos ? std::string() : detail.substr(start, end + 12 - start);
}

Reply SimCameraModel::DetailReply(const WQMBMessage& request) const
{
    const std::string payload = request.payloadText();
    // Requests come in two forms, with the id on query_channel_detail or on a channel element; the
    // second is tried only when the first has none.
    std::string id = AttributeOf(payload, "query_channel_detail", "channel_id");
    if (id.empty())
        id = AttributeOf(payload, "channel", "channel_id");
    std::lock_guard<std::mutex> lock(m_mutex);
    // Lookup and writing happen under one lock, and an empty detail stands for an unknown channel.
    const std::string detail = DetailLocked(id);
    if (detail.empty())
        return Failure("channel");
    Reply reply;
    reply.content = detail;
    return reply;
}

Reply SimCameraModel::Update(const WQMBMessage& request, BrokerService& broker)
{
    CXMLParser body;
    // Parsed before the lock is taken, so a body that is not XML fails without touching a camera.
    if (!body.LoadXML(CString(request.payloadText().c_str())))
        return Failure("format");
    // The sections are the children of the family's element ("wq:camera_axis"), or of the body
    // itself for the maker's test device.
    CComPtr<IXMLDOMElement> root = body.GetRoot();
    // Starts as the body itself and moves to the family's element when there is one, so both
    // layouts go through the same loop below.
    CComPtr<IXMLDOMNode> holder = root;
    ele::ForEachChildElement(root, [&](const CComPtr<IXMLDOMNode>& child) {
        if (ele::NodeName(child).Find(u"wq:camera_") == 0)
            holder = child;
    });
    std::vector<std::pair<std::string, bool>> parts; //< each section, and whether it is a bare video one
    std::string id;
    ele::ForEachChildElement(holder, [&](const CComPtr<IXMLDOMNode>& section) {
        // The first section with a channel_id decides which camera the whole request is for; ids
        // in later sections are not looked at.
        if (id.empty())
            id = Utf8(ele::Attr(section, u"channel_id"));
        bool streams = false;
        ele::ForEachChildElement(section, [&](const CComPtr<IXMLDOMNode>&) { streams = true; });
        parts.emplace_back(Utf8(ele::NodeXml(section)), ele::NodeName(section) == u"wq:update_video" && !streams);
    });
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto found = m_channels.find(id);
        if (found == m_channels.end())
            return Failure("channel");
        // A codec change: a video section naming other codecs than the camera's, alone or with
        // its streams.
        const auto refusal = m_codecRefusals.find(id);
        // Written with update names like the request, so the same attribute can be compared in
        // both. A request for the codec the camera already has is therefore no change and passes
        // even while changes are refused.
        const std::string held = Utf8(found->second->GetXML(CEleChannel::kSectionVideo, u"update"));
        const auto changes = [&](std::initializer_list<const char*> names) {
            return std::any_of(parts.begin(), parts.end(), [&](const auto& part) {
                for (const char* name : names) {
                    // An attribute the request leaves out, or leaves empty, is not counted as a
                    // change.
                    const std::string asked = AttributeOf(part.first, "update_video", name);
                    if (!asked.empty() && asked != AttributeOf(held, "update_video", name))
                        return true;
                }
                return false;
            });
        };
        const auto sensorRefusal = m_sensorRefusals.find(id);
        // The pointer leads into one of the refusal maps and stays good while the lock is held. If
        // both refusals apply, the codec's code is the one reported. The test comes before any
        // value is written, so a refused request changes nothing.
        const std::string* refusedWith =
            refusal != m_codecRefusals.end() && changes({"video_codecs", "record_codec"}) ? &refusal->second
            : sensorRefusal != m_sensorRefusals.end() && changes({"sensor_width", "sensor_height"})
                ? &sensorRefusal->second
                : nullptr;
        if (refusedWith != nullptr) {
            Reply refused;
            refused.result = "failure";
            refused.content = "<wq:error type='camera' code='" + XmlEscape(*refusedWith) + "'/>";
            return refused;
        }
        // A codec change names the codecs only: the camera keeps its streams, as a recorder's does.
        std::string sections;
        // The bare video section gets the camera's streams put back; without them, reading it
        // would replace the video section by one that has none. Names stay in the update form
        // here, as the rename further down looks for update_common.
        for (const auto& [xml, bare] : parts)
            sections += bare ? WithStreamsOf(xml, Utf8(found->second->GetXML(CEleChannel::kSectionVideo, u"update")))
                             : xml;
        // The maker's simulated camera sends its whole detail: it is read as it comes.
        const bool whole = parts.size() == 1 && parts.front().first.rfind("<wq:channel_detail", 0) == 0;
        // A point's settings change with an update; its live state is the camera's, not the
        // client's, and stays.
        std::vector<std::pair<std::shared_ptr<CEleDIO>, CString>> states;
        // Taken before the read, with shared ownership, so the points stay valid whatever reading
        // does to the channel's list.
        for (const auto& dio : found->second->dio_points)
            if (dio != nullptr)
                states.emplace_back(dio, dio->GetSetting(u"state"));
        if (auto* device = dynamic_cast<CEleChannelWqRemote*>(found->second.get())) {
            // A device's connection reader starts from nothing: the request's values are applied.
            ele::ForEachChildElement(holder, [&](const CComPtr<IXMLDOMNode>& section) {
                // Only connection, video and common sections have an effect on a device; others in
                // the request are passed over.
                const CString name = ele::NodeName(section);
                if (name.Find(u"connect_info") >= 0)
                    ApplyDeviceConnection(*device, section);
                else if (name == u"wq:update_video")
                    ApplyDeviceMap(device->video, section);
                else if (name == u"wq:update_common")
                    ApplyDeviceMap(device->common, section);
            });
        } else if (whole) {
            ReadKeepingLenses(*found->second, CString((std::string("<wq:msgbody xmlns:wq='") + kMessageNamespaceUri +
                                                       "'>" + sections + "</wq:msgbody>")
                                                          .c_str()));
        } else {
            // Renamed first, because ReadSectionsLocked matches the sections against the detail's
            // names to see which ones to fill in.
            ReadSectionsLocked(id, AsDetailSections(sections));
        }
        // The old state goes back only where the read left none, so a state that is there
        // afterwards is not overwritten.
        for (const auto& [dio, state] : states)
            if (!state.IsEmpty() && dio->GetSetting(u"state").IsEmpty())
                dio->m_attributes.SetAt(u"state", state);
        // A common section that names the camera renames it, as the recorder lists it.
        const std::string name = AttributeOf(sections, "update_common", "channel_name");
        if (!name.empty()) {
            // The list's name and the channel's own are changed together, as in
            // RenameByAnotherClient. A common section without a name, or with an empty one, leaves
            // both.
            m_names[id] = name;
            found->second->SetName(CString(name.c_str()));
        }
    }
    // Called after the lock's block, so the listener may ask the model for the new detail. It runs
    // before the notification, which means clients hear of the change after the listener has.
    if (m_onUpdate)
        m_onUpdate(id);
    // As a recorder does after every change of a camera's settings.
    broker.notify("Notification.Vantor.Global.CameraSettingChanged",
                  "<wq:action_history channel='" + XmlEscape(id) + "' message_id='" +
                      XmlEscape(request.msg_id().text()) + "'/>");
    return Reply{};
}

bool SimCameraModel::RefuseCodecChanges(const std::string& id, const std::string& code)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_channels.find(id) == m_channels.end())
        return false;
    // An empty code lifts the refusal. Any other replaces the earlier one and is sent back word
    // for word in the error's code attribute, "-9002" for instance, until it is lifted.
    if (code.empty())
        m_codecRefusals.erase(id);
    else
        m_codecRefusals[id] = code;
    return true;
}

bool SimCameraModel::RefuseSensorChanges(const std::string& id, const std::string& code)
{
    // Works like RefuseCodecChanges but on a map of its own, so the two refusals are set and
    // lifted independently. Update applies this one to sensor_width and sensor_height.
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_channels.find(id) == m_channels.end())
        return false;
    if (code.empty())
        m_sensorRefusals.erase(id);
    else
        m_sensorRefusals[id] = code;
    return true;
}

} // namespace wq::sim

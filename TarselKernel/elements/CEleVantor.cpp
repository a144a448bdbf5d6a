#include "TarselKernel/elements/CEleVantor.h"

#include "TarselCommon/xml/CXMLParser.h"
#include "TarselKernel/elements/EleXml.h"
#include "TarselKernel/util/TarselUtility.h"
#include "platform/msxml/XmlDom.h"

namespace wq {

using ele::Attr;
using ele::EscapeText;
using ele::Fill;
using ele::NameIs;

namespace {

/** Calls `visit` for each element of that tag anywhere in the document, in document order. */
template <typename Visit>
void ForEachElement(const CXMLParser& parser, const WCHAR* tag, Visit visit)
{
    CComPtr<IXMLDOMNodeList> nodes = parser.GetXMLNodes(tag);
    for (int32_t i = 0; i < CXMLParser::GetXMLNodeListCount(nodes); ++i)
        visit(nodes->Item(i));
}

/** The wq:level children with an id of each element of that tag. */
template <typename Visit>
void ForEachLevel(const CXMLParser& parser, const WCHAR* tag, Visit visit)
{
    ForEachElement(parser, tag, [&](const CComPtr<IXMLDOMNode>& list) {
        ele::ForEachChildElement(list, [&](const CComPtr<IXMLDOMNode>& level) {
            if (NameIs(level, u"wq:level") && !Attr(level, u"id").IsEmpty())
                visit(level);
        });
    });
}

} // namespace

CEleVantor::CEleVantor(CVantorUnit* unit) : CElementBase(unit)
{
    CEleVantor::ResetData();
}

CEleVantor::~CEleVantor() = default;

std::unique_ptr<CElementBase> CEleVantor::Clone() const
{
    auto copy = std::make_unique<CEleVantor>(GetVantorUnit());
    CElementBase::CopyBaseValues(*this, *copy);
    // Every field of the recorder element is a value: copying the fields copies all of them.
    copy->address = address;
    copy->config_id = config_id;
    copy->manual_rec_period = manual_rec_period;
    copy->sync_dev_setting = sync_dev_setting;
    copy->streaming_port = streaming_port;
    copy->msgbroker_port = msgbroker_port;
    copy->rec_request_port = rec_request_port;
    copy->wqsp2_port = wqsp2_port;
    copy->streaming_data_max_port = streaming_data_max_port;
    copy->streaming_data_min_port = streaming_data_min_port;
    copy->network_functions = network_functions;
    copy->network_devices = network_devices;
    copy->ntp_servers = ntp_servers;
    copy->selected = selected;
    copy->network_quality = network_quality;
    copy->prerecording = prerecording;
    copy->postrecording = postrecording;
    copy->product = product;
    copy->ack_by_time = ack_by_time;
    copy->ack_by_number = ack_by_number;
    copy->enable = enable;
    copy->max_reserving_time = max_reserving_time;
    copy->max_num = max_num;
    copy->mail_interval = mail_interval;
    copy->attach_image = attach_image;
    copy->resolution = resolution;
    copy->format = format;
    copy->image_num = image_num;
    copy->mail_addr = mail_addr;
    copy->server = server;
    copy->port = port;
    copy->with_auth = with_auth;
    copy->authtype = authtype;
    copy->account = account;
    copy->passwd = passwd;
    copy->subject = subject;
    copy->body = body;
    copy->rc_config_id = rc_config_id;
    copy->restart_service_once_id = restart_service_once_id;
    copy->restart_service_sched_id = restart_service_sched_id;
    copy->reboot_once_id = reboot_once_id;
    copy->reboot_sched_id = reboot_sched_id;
    copy->turn_off_once_id = turn_off_once_id;
    copy->turn_off_sched_id = turn_off_sched_id;
    copy->ptz_log_enabled = ptz_log_enabled;
    copy->ptz_log_interval = ptz_log_interval;
    return copy;
}

void CEleVantor::ResetData()
{
    for (CString* text : {&config_id, &manual_rec_period, &sync_dev_setting, &selected, &ack_by_time, &ack_by_number,
                          &enable, &max_reserving_time, &max_num, &mail_interval, &attach_image, &resolution, &format,
                          &image_num, &mail_addr, &server, &port, &with_auth, &authtype, &account, &passwd, &subject,
                          &body, &rc_config_id, &restart_service_once_id, &restart_service_sched_id, &reboot_once_id,
                          &reboot_sched_id, &turn_off_once_id, &turn_off_sched_id, &ptz_log_enabled, &ptz_log_interval})
        text->Empty();
    product = VantorProduct{};
    streaming_port = msgbroker_port = rec_request_port = wqsp2_port = 0;
    network_functions.RemoveAll();
    network_devices.clear();
    ntp_servers.clear();
    network_quality.clear();
    prerecording.clear();
    postrecording.clear();
}

void CEleVantor::UpdatePartialXML(const WCHAR* xml)
{
    CXMLParser parser;
    parser.LoadXML(xml);
    bool devicesEmptied = false;
    ForEachElement(parser, u"wq:vantor_basic", [&](const CComPtr<IXMLDOMNode>& basic) {
        SetName(Attr(basic, u"name"));
        sync_dev_setting = Attr(basic, u"sync_dev_setting");
        manual_rec_period = Attr(basic, u"manual_rec_period");
        config_id = Attr(basic, u"config_id");
        ele::ForEachChildElement(basic, [&](const CComPtr<IXMLDOMNode>& child) {
            if (NameIs(child, u"wq:address_setting")) {
                streaming_data_max_port = Attr(child, u"streaming_data_max_port");
                streaming_data_min_port = Attr(child, u"streaming_data_min_port");
                streaming_port = ele::ToInt32(Attr(child, u"streaming_port"));
                msgbroker_port = ele::ToInt32(Attr(child, u"msgbroker_port"));
                rec_request_port = ele::ToInt32(Attr(child, u"rec_request_port"));
                wqsp2_port = ele::ToInt32(Attr(child, u"wqsp2_port"));
            } else if (NameIs(child, u"wq:product")) {
                product = {Attr(child, u"name"), Attr(child, u"vendor"), Attr(child, u"version"),
                           Attr(child, u"branch_name")};
            } else if (NameIs(child, u"wq:netdev_setting")) {
                if (!devicesEmptied) {
                    network_devices.clear();
                    devicesEmptied = true;
                }
                network_devices.push_back({Attr(child, u"name"), Attr(child, u"description"), Attr(child, u"ip_addr"),
                                           Attr(child, u"ip_mask"), Attr(child, u"physical_addr"),
                                           Attr(child, u"gateway"), Attr(child, u"dhcp_enabled"),
                                           Attr(child, u"have_wins"), Attr(child, u"type")});
            } else if (NameIs(child, u"wq:eth_function")) {
                for (const WCHAR* key : {u"pelion", u"ipcam", u"mirror", u"sdk"})
                    network_functions[key] = Attr(child, key);
            } else if (NameIs(child, u"wq:ptz_log")) {
                ptz_log_enabled = Attr(child, u"enabled");
                ptz_log_interval = Attr(child, u"interval");
            }
        });
    });

    ntp_servers.clear();
    ForEachElement(parser, u"wq:ntp_server_list", [&](const CComPtr<IXMLDOMNode>& list) {
        ele::ForEachChildElement(list, [&](const CComPtr<IXMLDOMNode>& server) {
            const CString serverAddress = Attr(server, u"address");
            if (NameIs(server, u"wq:ntp_server") && !serverAddress.IsEmpty())
                ntp_servers.push_back({serverAddress, Attr(server, u"default")});
        });
    });

    network_quality.clear();
    ForEachElement(parser, u"wq:network_quality", [&](const CComPtr<IXMLDOMNode>& quality) {
        selected = Attr(quality, u"selected");
    });
    ForEachLevel(parser, u"wq:network_quality", [&](const CComPtr<IXMLDOMNode>& level) {
        network_quality.push_back({Attr(level, u"id"), Attr(level, u"name")});
    });

    prerecording.clear();
    ForEachLevel(parser, u"wq:prerecording_profile", [&](const CComPtr<IXMLDOMNode>& level) {
        prerecording.push_back({Attr(level, u"id"), Attr(level, u"pre_rec_ffr"), Attr(level, u"pre_rec_lfr"),
                                Attr(level, u"display_pre_rec")});
    });

    postrecording.clear();
    ForEachLevel(parser, u"wq:postrecording_profile", [&](const CComPtr<IXMLDOMNode>& level) {
        postrecording.push_back({Attr(level, u"id"), Attr(level, u"post_rec"), Attr(level, u"display_post_rec")});
    });
}

CString CEleVantor::GetXML() const
{
    CString xml = Fill(u"<wq:vantor_basic config_id='%s' manual_rec_period='%s' name='%s' sync_dev_setting='%s'>",
                       {EscapeText(config_id), EscapeText(manual_rec_period), EscapeText(GetName()),
                        EscapeText(sync_dev_setting)});
    xml += Fill(u"<wq:network_quality selected='%s'>", {EscapeText(selected)});
    for (const VantorQualityLevel& level : network_quality)
        xml += Fill(u"<wq:level id='%s' name='%s'/>", {EscapeText(level.id), EscapeText(level.name)});
    xml += u"</wq:network_quality><wq:prerecording_profile>";
    for (const VantorPreRecordingLevel& level : prerecording)
        xml += Fill(u"<wq:level id='%s' pre_rec_ffr='%s' pre_rec_lfr='%s' display_pre_rec='%s'/>",
                    {EscapeText(level.id), EscapeText(level.pre_rec_ffr), EscapeText(level.pre_rec_lfr),
                     EscapeText(level.display_pre_rec)});
    xml += u"</wq:prerecording_profile><wq:postrecording_profile>";
    for (const VantorPostRecordingLevel& level : postrecording)
        xml += Fill(u"<wq:level id='%s' post_rec='%s' display_post_rec='%s'/>",
                    {EscapeText(level.id), EscapeText(level.post_rec), EscapeText(level.display_post_rec)});
    xml += u"</wq:postrecording_profile>";
    CString ports;
    ports.Format(u"<wq:address_setting wqsp2_port ='%d' streaming_port='%d' msgbroker_port='%d' rec_request_port='%d' ",
                 wqsp2_port, streaming_port, msgbroker_port, rec_request_port);
    xml += ports + Fill(u"streaming_data_max_port='%s' streaming_data_min_port='%s'/>",
                        {EscapeText(streaming_data_max_port), EscapeText(streaming_data_min_port)});
    xml += TarselUtility::CreateXmlNode(network_functions, u"wq:eth_function");
    xml += Fill(u"<wq:ptz_log enabled='%s' interval='%s' />", {EscapeText(ptz_log_enabled), EscapeText(ptz_log_interval)});
    xml += u"</wq:vantor_basic><wq:ntp_server_list>";
    for (const VantorNtpServer& ntp : ntp_servers)
        xml += Fill(u"<wq:ntp_server address='%s' default='%s'/>", {EscapeText(ntp.address), EscapeText(ntp.default_)});
    return xml + u"</wq:ntp_server_list>";
}

bool CEleVantor::IsSameData(const CElementBase* other) const
{
    const auto* that = dynamic_cast<const CEleVantor*>(other);
    if (that == nullptr)
        return false;
    if (GetName().CompareNoCase(that->GetName()) != 0 || manual_rec_period.CompareNoCase(that->manual_rec_period) != 0)
        return false;
    if (streaming_port != that->streaming_port || msgbroker_port != that->msgbroker_port ||
        rec_request_port != that->rec_request_port || wqsp2_port != that->wqsp2_port)
        return false;
    if (ntp_servers.size() != that->ntp_servers.size() || selected != that->selected ||
        prerecording.size() != that->prerecording.size() || postrecording.size() != that->postrecording.size())
        return false;
    // The texts of the other setting groups, compared exactly.
    using Text = CString CEleVantor::*;
    static constexpr Text kExact[] = {
        &CEleVantor::enable, &CEleVantor::max_reserving_time, &CEleVantor::ack_by_time, &CEleVantor::ack_by_number,
        &CEleVantor::ptz_log_enabled, &CEleVantor::ptz_log_interval, &CEleVantor::sync_dev_setting,
        &CEleVantor::authtype, &CEleVantor::with_auth, &CEleVantor::mail_addr, &CEleVantor::server, &CEleVantor::port,
        &CEleVantor::account, &CEleVantor::passwd, &CEleVantor::attach_image, &CEleVantor::resolution,
        &CEleVantor::format, &CEleVantor::image_num, &CEleVantor::max_num, &CEleVantor::mail_interval,
        &CEleVantor::rc_config_id, &CEleVantor::restart_service_once_id, &CEleVantor::restart_service_sched_id,
        &CEleVantor::reboot_once_id, &CEleVantor::reboot_sched_id, &CEleVantor::turn_off_once_id,
        &CEleVantor::turn_off_sched_id,
    };
    for (const Text text : kExact)
        if (this->*text != that->*text)
            return false;
    return true;
}

} // namespace wq

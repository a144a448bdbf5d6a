/*
 * Holds the channel of a camera that is reached through another server: how to connect to it,
 * which of its channels is meant, and a video map. ReadDetail fills these from a channel detail,
 * and the GetXML forms write them back either by section or as a whole. The passwd_edited flag
 * runs through all of it: it separates a password typed here, which is digested and sent, from the
 * text the recorder supplied, which is never sent back. The virtual and generic classes share this
 * body and differ here only in the object NewOfClass makes.
 */
#include "TarselKernel/channels/CEleChannelWqVirtual.h"

#include "TarselCommon/xml/CXMLParser.h"
#include "TarselKernel/bodies/CVantorMsgFactory.h"
#include "TarselKernel/channels/SectionXml.h"
#include "TarselKernel/elements/EleXml.h"
#include "TarselKernel/util/TarselUtility.h"
#include "platform/msxml/XmlDom.h"

namespace wq {

void CEleChannelWqVirtual_ChannelInfo::reset()
{
    id.Empty();
    vmodel.Empty();
    video.RemoveAll();
    mjpeg_setting.RemoveAll();
    mpeg4_setting.RemoveAll();
    h264_setting.RemoveAll();
}

void CEleChannelWqVirtual_ConnetInfo::SetLoginPassword(const CString& password)
{
    // The password is held as entered and digested only when a request is written. Assigning the
    // field directly would leave the flag unset, and the new password would not be sent.
    svr_login_passwd = password;
    passwd_edited = true;
}

void CEleChannelWqVirtual_ConnetInfo::reset()
{
    for (CString* text : {&svr_name, &svr_ip_addr, &svr_stream_port, &svr_message_port, &svr_login_id,
                          &svr_login_passwd, &svr_mac})
        text->Empty();
    // Clearing the flag makes a password read afterwards count as the recorder's own.
    passwd_edited = false;
    channel_info.reset();
}

namespace {

/** The password attribute, written only for a password set here: ` name='<digest>'`. */
CString PasswordAttribute(const CEleChannelWqVirtual_ConnetInfo& info, const WCHAR* name)
{
    // Without this test the recorder's digest would be digested again and sent as a new password.
    // The attribute text brings its own leading blank, so the callers' formats place its %s
    // directly after the previous quote and an empty result leaves no gap.
    if (!info.passwd_edited)
        return CString();
    return ele::Fill(u" %s='%s'", {CString(name), ele::EscapeText(CVantorMsgFactory::PasswordDigest(info.svr_login_passwd))});
}

} // namespace

CEleChannelWqRemote::CEleChannelWqRemote(CVantorUnit* unit) : CEleChannel(unit) {}

CEleChannelWqRemote::~CEleChannelWqRemote() = default;

std::unique_ptr<CElementBase> CEleChannelWqRemote::Clone() const
{
    // The virtual NewOfClass makes the copy an object of the derived class, which this shared body
    // could not name itself.
    std::unique_ptr<CEleChannelWqRemote> copy = NewOfClass();
    CopyBaseValues(*this, *copy);
    copy->connect_info = connect_info;
    copy->video = video;
    return copy;
}

bool CEleChannelWqRemote::CatchUpFits(const CEleChannel& base, const CEleChannel& now) const
{
    // CatchUpValues depends on these casts, as it converts both channels with static_cast.
    return dynamic_cast<const CEleChannelWqRemote*>(&base) != nullptr &&
           dynamic_cast<const CEleChannelWqRemote*>(&now) != nullptr && CatchUpFitsBase(base, now);
}

void CEleChannelWqRemote::CatchUpValues(const CEleChannel& base, const CEleChannel& now)
{
    CEleChannel::CatchUpValues(base, now);
    const auto& was = static_cast<const CEleChannelWqRemote&>(base).connect_info;
    const auto& is = static_cast<const CEleChannelWqRemote&>(now).connect_info;
    CEleChannelWqVirtual_ConnetInfo& mine = connect_info;
    // A value follows the recorder only while it is unchanged here. With 5150 before and 5160 now,
    // a held 5150 becomes 5160, while a held 6000 stays.
    const auto follow = [](CString& held, const CString& before, const CString& after) {
        if (held == before)
            held = after;
    };
    // The password is left out of this list because it follows under a condition of its own.
    for (CString CEleChannelWqVirtual_ConnetInfo::*field :
         {&CEleChannelWqVirtual_ConnetInfo::svr_name, &CEleChannelWqVirtual_ConnetInfo::svr_ip_addr,
          &CEleChannelWqVirtual_ConnetInfo::svr_stream_port, &CEleChannelWqVirtual_ConnetInfo::svr_message_port,
          &CEleChannelWqVirtual_ConnetInfo::svr_login_id, &CEleChannelWqVirtual_ConnetInfo::svr_mac})
        follow(mine.*field, was.*field, is.*field);
    // A password set here is sent at the next write; the recorder's digest is followed otherwise.
    if (!mine.passwd_edited)
        follow(mine.svr_login_passwd, was.svr_login_passwd, is.svr_login_passwd);
    follow(mine.channel_info.id, was.channel_info.id, is.channel_info.id);
    follow(mine.channel_info.vmodel, was.channel_info.vmodel, is.channel_info.vmodel);
    CatchUpMap(mine.channel_info.video, was.channel_info.video, is.channel_info.video);
    CatchUpMap(mine.channel_info.mjpeg_setting, was.channel_info.mjpeg_setting, is.channel_info.mjpeg_setting);
    CatchUpMap(mine.channel_info.mpeg4_setting, was.channel_info.mpeg4_setting, is.channel_info.mpeg4_setting);
    CatchUpMap(mine.channel_info.h264_setting, was.channel_info.h264_setting, is.channel_info.h264_setting);
    // The names was and is refer to the connection info only, so the channel's own video map is
    // fetched from the two channels again.
    CatchUpMap(video, static_cast<const CEleChannelWqRemote&>(base).video,
               static_cast<const CEleChannelWqRemote&>(now).video);
}

void CEleChannelWqRemote::ReadDetail(CXMLParser& doc)
{
    ParseCommonInfo(doc);
    // Everything about the connection is dropped first, including a password set here but not yet
    // sent, so a text without wq:connect_info leaves these fields empty. The password below is
    // assigned directly rather than through SetLoginPassword, which keeps passwd_edited false.
    connect_info.reset();
    if (const CComPtr<IXMLDOMNode> info = doc.GetXMLNode(u"wq:channel_detail/wq:connect_info")) {
        connect_info.svr_name = ele::Attr(info, u"svr_name");
        connect_info.svr_ip_addr = ele::Attr(info, u"svr_ip_addr");
        connect_info.svr_stream_port = ele::Attr(info, u"svr_stream_port");
        connect_info.svr_message_port = ele::Attr(info, u"svr_message_port");
        connect_info.svr_login_id = ele::Attr(info, u"svr_login_id");
        connect_info.svr_login_passwd = ele::Attr(info, u"svr_login_passwd");
        connect_info.svr_mac = ele::Attr(info, u"svr_mac");
    }
    const std::u16string channelPath = u"wq:channel_detail/wq:connect_info/wq:channel_info";
    CEleChannelWqVirtual_ChannelInfo& remote = connect_info.channel_info;
    if (const CComPtr<IXMLDOMNode> channel = doc.GetXMLNode(channelPath)) {
        remote.id = ele::Attr(channel, u"id");
        remote.vmodel = ele::Attr(channel, u"vmodel");
    }
    const std::pair<const char16_t*, CMapStringToString*> parameters[] = {{u"/wq:video", &remote.video},
        {u"/wq:mjpeg_setting", &remote.mjpeg_setting}, {u"/wq:mpeg4_setting", &remote.mpeg4_setting},
        {u"/wq:h264_setting", &remote.h264_setting}};
    // Each parameter is a child element with a key and a value, not an attribute of its parent.
    // The element name is matched exactly as spelled here, and children with other names are
    // skipped. If a key is repeated, the last value wins. The maps are already empty from the
    // reset above.
    for (const auto& [path, map] : parameters) {
        ele::ForEachChildElement(doc.GetXMLNode(channelPath + path), [&, map = map](const CComPtr<IXMLDOMNode>& child) {
            if (ele::NameIs(child, u"wq:paramter"))
                (*map)[ele::Attr(child, u"key")] = ele::Attr(child, u"value");
        });
    }
    // Unlike the connection info, this map is not cleared beforehand: when the text has no
    // wq:video, it keeps what it held.
    if (const CComPtr<IXMLDOMNode> videoNode = doc.GetXMLNode(u"wq:channel_detail/wq:video"))
        chan::FillMap(video, videoNode);
}

CString CEleChannelWqRemote::CreateXmlNodeForWQDVConnectInfo(const CEleChannelWqVirtual_ConnetInfo& info,
                                                             const CString& prefix) const
{
    // The prefix becomes part of the element's name, where escaping cannot help, so a prefix that
    // does not fit in a name yields no text at all.
    if (!chan::IsNamePart(prefix))
        return CString();
    return ele::Fill(u"<wq:%s_connect_info channel_id='%s' svr_ip_addr='%s' svr_stream_port='%s' svr_message_port='%s' "
                     u"svr_login_id='%s'%s id='%s'></wq:%s_connect_info>",
                     {prefix, ele::EscapeText(channel_id), ele::EscapeText(info.svr_ip_addr),
                      ele::EscapeText(info.svr_stream_port), ele::EscapeText(info.svr_message_port),
                      ele::EscapeText(info.svr_login_id), PasswordAttribute(info, u"svr_login_passwd"),
                      ele::EscapeText(info.channel_info.id), prefix});
}

CString CEleChannelWqRemote::GetXML(unsigned long mask, const CString& prefix) const
{
    CString text;
    if (mask & kSectionCommon)
        text += chan::WriteMapSection(common, chan::WriteContext{prefix, channel_id, GetName(), u"common"});
    // The network section of this channel is its connection info, not a map as for the common and
    // video sections. A mask with none of the three bits gives an empty text.
    if (mask & kSectionNetwork)
        text += CreateXmlNodeForWQDVConnectInfo(connect_info, prefix);
    if (mask & kSectionVideo)
        text += chan::WriteMapSection(video, chan::WriteContext{prefix, channel_id, GetName(), u"video"});
    return text;
}

CString CEleChannelWqRemote::GetXML() const
{
    const CEleChannelWqVirtual_ConnetInfo& info = connect_info;
    CString text = DetailHead() + TarselUtility::CreateXmlNode(common, u"wq:common");
    // In this form the attributes drop the svr_ prefix, except svr_mac, so the password is
    // requested under the name login_passwd.
    text += ele::Fill(u"<wq:connect_info name='%s' ip_addr='%s' stream_port='%s' message_port='%s' login_id='%s'%s "
                      u"svr_mac='%s'></wq:connect_info>",
                      {ele::EscapeText(info.svr_name), ele::EscapeText(info.svr_ip_addr),
                       ele::EscapeText(info.svr_stream_port), ele::EscapeText(info.svr_message_port),
                       ele::EscapeText(info.svr_login_id), PasswordAttribute(info, u"login_passwd"),
                       ele::EscapeText(info.svr_mac)});
    return text + TarselUtility::CreateXmlNode(video, u"wq:video") + u"</wq:channel_detail>";
}

void CEleChannelWqRemote::CopyChannelValues(CEleChannel* from, unsigned long)
{
    const auto* other = dynamic_cast<const CEleChannelWqRemote*>(from);
    // The cast alone would accept both derived classes, so the channel class is compared too. The
    // connection info is copied together with its passwd_edited flag, so a password newly set on
    // the other channel is also sent for this one.
    if (other == nullptr || other == this || other->GetChannelClass() != GetChannelClass())
        return;
    CopyCommonDetails(*other);
    connect_info = other->connect_info;
    video = other->video;
}

CString CEleChannelWqRemote::GetValue(const WCHAR* section, const WCHAR* key) const
{
    // Only the two maps can be asked for by section; the connection info is not reachable this
    // way.
    const CMapStringToString* map = nullptr;
    if (section != nullptr && CString(section) == u"wq:common")
        map = &common;
    else if (section != nullptr && CString(section) == u"wq:video")
        map = &video;
    return MapValue(map, key);
}

std::unique_ptr<CEleChannelWqRemote> CEleChannelWqVirtual::NewOfClass() const
{
    // Clone fills the returned object, so it starts with nothing but the same unit.
    return std::make_unique<CEleChannelWqVirtual>(GetVantorUnit());
}

std::unique_ptr<CEleChannelWqRemote> CEleChannelWqGeneric::NewOfClass() const
{
    return std::make_unique<CEleChannelWqGeneric>(GetVantorUnit());
}

} // namespace wq

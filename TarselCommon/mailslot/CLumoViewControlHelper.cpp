#include "TarselCommon/mailslot/CLumoViewControlHelper.h"

#include "TarselCommon/mailslot/XmlText.h"
#include "TarselCommon/xml/CXMLParser.h"
#include "platform/ipc/Mailslot.h"
#include "platform/win/WinError.h"
#include "platform/win/WinKernel.h"
#include "xutil/logging.h"
#include "xutil/wq_namespace.h"
#include "xutil/wq_unicode.h"

#include <log4cpp/Category.hh>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace wq {

const std::u16string CLumoViewControlHelper::strMailSlotPELION = u"\\\\.\\mailslot\\WqdMailSlotPELION";
const std::u16string CLumoViewControlHelper::strMailSlotLumoView = u"\\\\.\\mailslot\\WqdMailSlotLumoView";
const std::u16string CLumoViewControlHelper::strMailSlotResponse = u"\\\\.\\mailslot\\WqdMailSlotResponse";
const std::u16string CPlayerControlHelper::strMailSlotPELION = u"\\\\.\\mailslot\\WqdMailSlotPELION";
const std::u16string CPlayerControlHelper::strMailSlotWqdPlayer = u"\\\\.\\mailslot\\WqdMailSlotWqdPlayer";

namespace {

log4cpp::Category& PatternLog()
{
    return log4cpp::Category::getInstance("wq.vms.lumoplayer.pattern");
}

struct Attr {
    const char16_t* name;
    std::u16string value;
};

enum class Close { kBlankSlash, kSlash };

std::u16string Attributes(const std::vector<Attr>& attrs)
{
    std::u16string out;
    for (const Attr& a : attrs)
        out += u" " + std::u16string(a.name) + u"='" + EscapeXml(a.value) + u"'";
    return out;
}

std::u16string Empty(const char16_t* command, const std::vector<Attr>& attrs, Close close)
{
    return u"<wq:" + std::u16string(command) + Attributes(attrs) +
           (close == Close::kBlankSlash ? u" />" : u"/>");
}

std::u16string WithContent(const char16_t* command, const std::vector<Attr>& attrs, const std::u16string& content)
{
    return u"<wq:" + std::u16string(command) + Attributes(attrs) + u">" + content + u"</wq:" + command + u">";
}

const std::u16string kDeclaration = u"<?xml version='1.0' encoding='UTF-8'?>";

std::u16string MsgBodyStart()
{
    return u"<wq:msgbody xmlns:wq='" + Utf8ToUtf16(kMessageNamespaceUri) + u"'>";
}

/** A video-wall message: no white space between tags. */
std::u16string Wall(const std::u16string& command, bool blankInControlTag = false)
{
    return kDeclaration + MsgBodyStart() +
           (blankInControlTag ? u"<wq:lumo_view_control >" : u"<wq:lumo_view_control>") + command +
           u"</wq:lumo_view_control></wq:msgbody>";
}

/** A player message: four tabs and two blanks between the declaration and every tag. */
std::u16string Player(const std::u16string& command)
{
    const std::u16string sep = u"\t\t\t\t  ";
    return kDeclaration + sep + MsgBodyStart() + sep + u"<wq:wqd_player_control >" + sep + command + sep +
           u"</wq:wqd_player_control>" + sep + u"</wq:msgbody>";
}

std::u16string Dec(long long v)
{
    return Utf8ToUtf16(std::to_string(v));
}

std::u16string Fixed(double v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%f", v);
    return Utf8ToUtf16(buf);
}

const char16_t* TrueFalse(bool v)
{
    return v ? u"true" : u"false";
}

/** The message as written on the wire: UTF-8 and one zero byte. */
std::string WireBytes(const std::u16string& message)
{
    std::string bytes = Utf16ToUtf8(message);
    bytes.push_back('\0');
    return bytes;
}

std::u16string TickName(const char16_t* base)
{
    return std::u16string(base) + Dec(static_cast<int32_t>(GetTickCount()));
}

} // namespace

void CLumoViewControlTag::Reset()
{
    m_command.clear();
    m_attributes.clear();
}

std::u16string CLumoViewControlTag::Get(const std::u16string& name) const
{
    auto it = m_attributes.find(name);
    return it == m_attributes.end() ? std::u16string() : it->second;
}

void CLumoViewControlHelper::SendTo(const std::u16string& slot, const std::u16string& message)
{
    SendWithin(slot, message, ipc::kMailslotWriteWaitMs);
}

CLumoViewControlHelper::Sent CLumoViewControlHelper::SendWithin(const std::u16string& slot,
                                                                const std::u16string& message, int waitMs)
{
    const std::string bytes = WireBytes(message);
    if (bytes.size() > kMaxMessageBytes) {
        WQ_LOG(PatternLog(), 300, 0x020C00FF, "CLumoViewControlHelper::SendTo failed on size: [%d>=%d]",
               int(bytes.size()), int(kMaxMessageBytes));
        return Sent::kDone;
    }
    const DWORD error =
        ipc::WriteMailslot(Utf16ToUtf8(slot), bytes.data(), DWORD(bytes.size()), ipc::ObjectKind::kMailslot, waitMs);
    return error == ERROR_NO_DATA ? Sent::kSlotFull : Sent::kDone;
}

bool CPlayerControlHelper::SendTo(const std::u16string& slot, const std::u16string& message)
{
    const std::string bytes = WireBytes(message);
    if (bytes.size() > kMaxMessageBytes)
        return false;
    // The player reads its slot on every tick of its timer: a full queue means it has stopped.
    return ipc::WriteMailslot(Utf16ToUtf8(slot), bytes.data(), DWORD(bytes.size()), ipc::ObjectKind::kMailslot, 0) ==
           ERROR_SUCCESS;
}

std::u16string CLumoViewControlHelper::GetResponseSlotName()
{
    return TickName(u"\\\\.\\mailslot\\WqdMailSlotRes");
}

bool CLumoViewControlHelper::Query(const std::u16string& targetSlot, const std::u16string& message,
                                   const std::u16string& replySlot, std::u16string& reply)
{
    ipc::Mailslot slot;
    if (slot.Create(Utf16ToUtf8(replySlot), DWORD(kMaxMessageBytes), 0) != ERROR_SUCCESS) {
        WQ_LOG(PatternLog(), 300, 0x020C00FF, "CLumoViewControlHelper::Query failed on CreateMailslot: [%s]",
               Utf16ToUtf8(replySlot).c_str());
        return false;
    }
    SendTo(targetSlot, message);
    std::vector<char> buffer(kMaxMessageBytes + 1);
    const DWORD start = GetTickCount();
    for (;;) {
        std::fill(buffer.begin(), buffer.end(), '\0');
        DWORD got = 0;
        if (slot.Read(buffer.data(), DWORD(kMaxMessageBytes), got) == ERROR_SUCCESS) {
            reply = Utf8ToUtf16(buffer.data()); // the zero byte ends the text
            return true;
        }
        Sleep(10);
        const int64_t elapsed = std::llabs(int64_t(GetTickCount()) - int64_t(start));
        if (elapsed > 1000)
            break;
    }
    WQ_LOG(PatternLog(), 300, 0x020C00FF, "CLumoViewControlHelper::Query failed on timeout");
    return false;
}

bool CLumoViewControlHelper::Parse(const std::u16string& text, CLumoViewControlTag& tag)
{
    tag.Reset();
    CXMLParser parser;
    parser.LoadXML(text.c_str());
    CComPtr<IXMLDOMNodeList> controls = parser.GetXMLNodes(u"wq:lumo_view_control");
    if (!controls || controls->Length() != 1)
        return false;
    CComPtr<IXMLDOMNodeList> children = controls->Item(0)->ChildNodes();
    bool popupCommand = false;
    for (int32_t i = 0; children && i < children->Length(); ++i) {
        CComPtr<IXMLDOMNode> child = children->Item(i);
        if (!child || child->NodeType() != NODE_ELEMENT)
            continue;
        tag.m_command = child->NodeName();
        CComPtr<IXMLDOMNodeList> attrs = child->Attributes();
        for (int32_t j = 0; attrs && j < attrs->Length(); ++j) {
            CComPtr<IXMLDOMNode> attr = attrs->Item(j);
            const std::u16string name = attr->NodeName();
            const std::u16string value = attr->NodeValue().value_or(u"");
            if (!name.empty() && !value.empty())
                tag.m_attributes[name] = value;
        }
        std::u16string lower = tag.m_command;
        for (char16_t& c : lower)
            if (c >= u'A' && c <= u'Z')
                c = char16_t(c + 32);
        popupCommand = popupCommand || lower == u"wq:alarm_popup";
    }
    if (popupCommand) { // one search of the document, however many commands the message holds
        CComPtr<IXMLDOMNodeList> popups = parser.GetXMLNodes(u"wq:video_pattern_popup");
        if (popups && popups->Length() == 1)
            tag.m_attributes[u"xml"] = popups->Item(0)->Xml();
    }
    return true;
}

std::u16string CLumoViewControlHelper::CreateAlarmPatternPopup(const std::u16string& nvr, int port,
                                                               const std::u16string& xml)
{
    return Wall(WithContent(u"alarm_popup", {{u"nvr", nvr}, {u"port", Dec(port)}}, xml), true);
}

std::u16string CLumoViewControlHelper::CreateExportClip(const std::u16string& nvr, const std::u16string& channel_id,
                                                        const std::u16string& start_local_time,
                                                        const std::u16string& end_local_time)
{
    return Wall(Empty(u"export_clip",
                      {{u"nvr", nvr}, {u"channel_id", channel_id}, {u"start_local_time", start_local_time},
                       {u"end_local_time", end_local_time}},
                      Close::kBlankSlash),
                true);
}

std::u16string CLumoViewControlHelper::CreateQuerySanpshotPath(const std::u16string& nvr,
                                                               const std::u16string& channel_id,
                                                               const std::u16string& mail_slot)
{
    return Wall(Empty(u"query_snapshot_path",
                      {{u"nvr", nvr}, {u"channel_id", channel_id}, {u"response_mail_slot", mail_slot}},
                      Close::kBlankSlash),
                true);
}

std::u16string CLumoViewControlHelper::CreateRespQuerySanpshotPath(const std::u16string& nvr,
                                                                   const std::u16string& channel_id,
                                                                   const std::u16string& path,
                                                                   const std::u16string& ext)
{
    return Wall(Empty(u"query_snapshot_path",
                      {{u"nvr", nvr}, {u"channel_id", channel_id}, {u"path", path}, {u"ext", ext}},
                      Close::kBlankSlash),
                true);
}

std::u16string CLumoViewControlHelper::CreateQueryPatternConfig(const std::u16string& mail_slot)
{
    return Wall(Empty(u"query_pattern_config", {{u"response_mail_slot", mail_slot}}, Close::kSlash));
}

namespace {
std::vector<Attr> PatternConfig(const std::u16string& view_mode, const std::u16string& tour_period,
                                 const std::u16string& default_ptz_mode, const std::u16string& auto_tolive)
{
    return {{u"view_mode", view_mode},
            {u"tour_period", tour_period},
            {u"default_ptz_mode", default_ptz_mode},
            {u"auto_tolive", auto_tolive}};
}
} // namespace

std::u16string CLumoViewControlHelper::CreateRespQueryPatternConfig(const std::u16string& view_mode,
                                                                    const std::u16string& tour_period,
                                                                    const std::u16string& default_ptz_mode,
                                                                    const std::u16string& auto_tolive)
{
    return Wall(Empty(u"query_pattern_config", PatternConfig(view_mode, tour_period, default_ptz_mode, auto_tolive),
                      Close::kBlankSlash),
                true);
}

std::u16string CLumoViewControlHelper::CreateNotifyPatternConfigUpdated(const std::u16string& view_mode,
                                                                        const std::u16string& tour_period,
                                                                        const std::u16string& default_ptz_mode,
                                                                        const std::u16string& auto_tolive)
{
    return Wall(Empty(u"pattern_config_updated",
                      PatternConfig(view_mode, tour_period, default_ptz_mode, auto_tolive), Close::kBlankSlash),
                true);
}

std::u16string CLumoViewControlHelper::CreateQueryMapConfig(const std::u16string& mail_slot,
                                                            const std::u16string& mapurl)
{
    return Wall(Empty(u"query_map_config", {{u"response_mail_slot", mail_slot}, {u"mapurl", mapurl}},
                      Close::kSlash));
}

std::u16string CLumoViewControlHelper::CreateRespQueryMapConfig(const std::u16string& auto_fit,
                                                                const std::u16string& mapurl)
{
    return Wall(Empty(u"query_map_config", {{u"auto_fit", auto_fit}, {u"mapurl", mapurl}}, Close::kSlash), true);
}

std::u16string CLumoViewControlHelper::CreateNotifyMapConfigUpdated(const std::u16string& auto_fit,
                                                                    const std::u16string& mapurl)
{
    return Wall(Empty(u"map_config_updated", {{u"auto_fit", auto_fit}, {u"mapurl", mapurl}}, Close::kSlash),
                true);
}

std::u16string CLumoViewControlHelper::CreateQueryDeviceInfo(const std::u16string& mail_slot,
                                                             const std::u16string& device_type,
                                                             const std::u16string& nvr,
                                                             const std::u16string& channel_id,
                                                             const std::u16string& dio_id)
{
    return Wall(Empty(u"query_device_info",
                      {{u"response_mail_slot", mail_slot},
                       {u"device_type", device_type},
                       {u"nvr", nvr},
                       {u"channel_id", channel_id},
                       {u"dio_id", dio_id}},
                      Close::kBlankSlash));
}

std::u16string CLumoViewControlHelper::CreateRespQueryDeviceInfo(int device_type, int device_status,
                                                                 const std::u16string& device_name, int dio_enable,
                                                                 int dio_active, int dio_alarm)
{
    return Wall(Empty(u"query_device_info",
                      {{u"device_type", Dec(device_type)},
                       {u"device_status", Dec(device_status)},
                       {u"device_name", device_name},
                       {u"dio_enable", Dec(dio_enable)},
                       {u"dio_active", Dec(dio_active)},
                       {u"dio_alarm", Dec(dio_alarm)}},
                      Close::kBlankSlash));
}

std::u16string CLumoViewControlHelper::CreateQueryDragString(const std::u16string& mail_slot,
                                                             const std::u16string& device_type,
                                                             const std::u16string& nvr,
                                                             const std::u16string& channel_id)
{
    return Wall(Empty(u"query_drag_string",
                      {{u"response_mail_slot", mail_slot},
                       {u"device_type", device_type},
                       {u"nvr", nvr},
                       {u"channel_id", channel_id}},
                      Close::kBlankSlash));
}

std::u16string CLumoViewControlHelper::CreateRespQueryDragString(const std::u16string& nvr,
                                                                 const std::u16string& port,
                                                                 const std::u16string& channel_id)
{
    return Wall(Empty(u"query_drag_string", {{u"nvr", nvr}, {u"port", port}, {u"channel_id", channel_id}},
                      Close::kBlankSlash));
}

std::u16string CLumoViewControlHelper::CreateDClickString(const std::u16string& device_type,
                                                          const std::u16string& nvr,
                                                          const std::u16string& channel_id,
                                                          const std::u16string& dio_id)
{
    return Wall(Empty(u"double_click_element",
                      {{u"device_type", device_type}, {u"nvr", nvr}, {u"channel_id", channel_id}, {u"dio_id", dio_id}},
                      Close::kSlash));
}

std::u16string CLumoViewControlHelper::CreateChannelStatusUpdated(const std::u16string& nvr,
                                                                  const std::u16string& channel_id, int status)
{
    return Wall(Empty(u"channel_state_updated", {{u"nvr", nvr}, {u"channel_id", channel_id}, {u"status", Dec(status)}},
                      Close::kBlankSlash));
}

std::u16string CLumoViewControlHelper::CreateChannelDIUpdated(const std::u16string& nvr,
                                                              const std::u16string& channel_id,
                                                              const std::u16string& dio_type,
                                                              const std::u16string& point, bool enabled,
                                                              bool active, bool alarm)
{
    return Wall(Empty(u"channel_dio_state_updated",
                      {{u"nvr", nvr},
                       {u"channel_id", channel_id},
                       {u"dio_type", dio_type},
                       {u"point", point},
                       {u"enabled", TrueFalse(enabled)},
                       {u"active", TrueFalse(active)},
                       {u"alarm", TrueFalse(alarm)}},
                      Close::kBlankSlash));
}

std::u16string CLumoViewControlHelper::CreateSlowDownPatternSpeed(bool show, unsigned seconds)
{
    return Wall(Empty(u"slow_down_pattern_speed",
                      {{u"is_show_pattern_speed_slowdown_dlg ", show ? u"Y" : u"N"},
                       {u"accumulated_seconds", Dec(seconds)}},
                      Close::kSlash));
}

std::u16string CLumoViewControlHelper::CreateShowWindow(bool show)
{
    return Wall(Empty(u"show_window", {{u"show", TrueFalse(show)}}, Close::kBlankSlash));
}

std::u16string CLumoViewControlHelper::CreateQueryUserPermission(const std::u16string& mail_slot)
{
    return Wall(Empty(u"query_user_permission", {{u"response_mail_slot", mail_slot}}, Close::kSlash));
}

std::u16string CLumoViewControlHelper::CreateRespQueryUserPermission(const std::u16string& text)
{
    return Wall(WithContent(u"query_user_permission", {}, text));
}

std::u16string CPlayerControlHelper::CreatePlayLiveStreaming(const std::u16string& nvr_ip, int port,
                                                             const std::u16string& channel)
{
    return Player(Empty(u"play_live_streaming", {{u"nvr_ip", nvr_ip}, {u"port", Dec(port)}, {u"channel", channel}},
                        Close::kBlankSlash));
}

std::u16string CPlayerControlHelper::CreatePlayClip(const std::u16string& nvr_ip, int port,
                                                    const std::u16string& channel, double timestamp, bool forward,
                                                    double speed, double duration)
{
    return Player(Empty(u"play_clip",
                        {{u"nvr_ip", nvr_ip},
                         {u"port", Dec(port)},
                         {u"channel", channel},
                         {u"timestamp", Fixed(timestamp)},
                         {u"forward", forward ? u"Y" : u"N"},
                         {u"speed", Fixed(speed)},
                         {u"duration", Fixed(duration)}},
                        Close::kBlankSlash));
}

std::u16string CPlayerControlHelper::CreatePlayAvaFile(const std::u16string& ava_filepath,
                                                       const std::u16string& pmf_filepath)
{
    return Player(Empty(u"play_ava_file", {{u"ava_filepath", ava_filepath}, {u"pmf_filepath", pmf_filepath}},
                        Close::kBlankSlash));
}

std::u16string CPlayerControlHelper::CreateDisconnect()
{
    return Player(Empty(u"disconnect", {}, Close::kBlankSlash));
}

std::u16string CPlayerControlHelper::CreateSetAccount(const std::u16string& user, const std::u16string& password)
{
    return Player(Empty(u"set_account", {{u"username", user}, {u"password", password}}, Close::kBlankSlash));
}

} // namespace wq

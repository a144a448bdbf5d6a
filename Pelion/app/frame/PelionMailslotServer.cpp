/*
 * Takes text requests from a mailslot and answers them through MailslotServices and the map view.
 * ServeOne reads one message, turns it into UTF-16 and hands it to Serve, which parses it into a
 * tag and picks a branch by the tag's command. Queries send their answer to the slot that the
 * request itself names, by way of Reply, which checks that name first; exports and double clicks
 * send none and report only through the return value. Create has to succeed before ServeOne can
 * read anything, while the Serve overloads work without an open slot.
 */
#include "Pelion/app/frame/PelionMailslotServer.h"

#include "Pelion/app/view/CMapOperation.h"
#include "TarselCommon/mailslot/CLumoViewControlHelper.h"
#include "platform/ipc/Mailslot.h"
#include "platform/text/TextConversion.h"
#include "platform/win/WinError.h"
#include "xutil/logging.h"

#include <log4cpp/Category.hh>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace pelion {

namespace {

using Helper = wq::CLumoViewControlHelper;

log4cpp::Category& Log()
{
    return log4cpp::Category::getInstance("wq.vms.pelion");
}

// Folds ASCII letters only, whatever the locale; other characters pass unchanged, which is enough
// for the fixed command words compared here.
std::u16string Lower(std::u16string text)
{
    for (char16_t& c : text)
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
    return text;
}

CString Text(const std::u16string& text)
{
    return CString(text.c_str());
}

std::u16string Wide(const CString& text)
{
    return std::u16string(text.GetString());
}

/** Whole seconds; false for anything but a plain non-negative decimal number. */
bool Seconds(const std::u16string& text, int64_t& value)
{
    // Eighteen digits at most keep the sum below within int64_t, whose largest value has nineteen.
    // A sign, a blank or an empty text is refused, and `value` is then left as it was.
    if (text.empty() || text.size() > 18 || !std::all_of(text.begin(), text.end(), [](char16_t c) {
            return c >= u'0' && c <= u'9';
        }))
        return false;
    value = 0;
    for (char16_t c : text)
        value = value * 10 + (c - u'0');
    return true;
}

} // namespace

// The buffer is allocated once and reused by each ServeOne, so two threads must not read through
// the same server at once.
PelionMailslotServer::PelionMailslotServer(MailslotServices& services)
    : m_services(services), m_buffer(new char[kReadBufferBytes])
{
}

PelionMailslotServer::~PelionMailslotServer() = default;

// The new slot replaces the old one only after it has opened; on failure the server keeps the slot
// it had.
bool PelionMailslotServer::Create(const std::u16string& name)
{
    auto slot = std::make_unique<wq::ipc::Mailslot>();
    if (slot->Create(platform::text::ToUtf8(name), kMaxMessageBytes, 0) != ERROR_SUCCESS)
        return false;
    m_slot = std::move(slot);
    return true;
}

bool PelionMailslotServer::IsOpen() const
{
    return m_slot && m_slot->IsOpen();
}

void PelionMailslotServer::Close()
{
    m_slot.reset();
}

// True means that a message was taken from the slot, not that its request was carried out: the
// result of Serve is dropped, so a malformed request does not look like an empty slot to a caller
// that reads until false.
bool PelionMailslotServer::ServeOne()
{
    if (!IsOpen())
        return false;
    DWORD read = 0;
    if (m_slot->Read(m_buffer.get(), kReadBufferBytes, read) != ERROR_SUCCESS || read == 0)
        return false;
    // Exactly the bytes read; the writer's terminating zero is not part of the text.
    size_t length = read;
    while (length > 0 && m_buffer[length - 1] == '\0')
        --length;
    Serve(platform::text::ToUtf16(std::string_view(m_buffer.get(), length)));
    return true;
}

bool PelionMailslotServer::Serve(const std::u16string& text)
{
    wq::CLumoViewControlTag tag;
    if (!Helper::Parse(text, tag))
        return false;
    return Serve(tag);
}

// Accepts a plain name, with or without the local mailslot prefix in any letter case.
// "\\.\mailslot\reply_1" is cut to "reply_1" and passes; "\\host\mailslot\reply_1" keeps its
// backslashes and fails. The length bound applies to what is left after the prefix.
bool PelionMailslotServer::IsBareSlotName(const std::u16string& slot)
{
    static const std::u16string kPrefix = u"\\\\.\\mailslot\\";
    std::u16string name = slot;
    if (Lower(name.substr(0, kPrefix.size())) == kPrefix)
        name = name.substr(kPrefix.size());
    if (name.empty() || name.size() > kMaxSlotNameChars)
        return false;
    // Dots are allowed inside a name, but "." and ".." consist of nothing else and are refused.
    bool allDots = true;
    for (char16_t c : name) {
        const bool allowed = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
                             c == u'_' || c == u'-' || c == u'.';
        if (!allowed)
            return false;
        allDots = allDots && c == u'.';
    }
    return !allDots;
}

// The slot name comes from the sender, so it is checked before anything is written to it. A
// refused name is logged without being quoted, and the caller is not told.
void PelionMailslotServer::Reply(const wq::CLumoViewControlTag& tag, const std::u16string& message)
{
    const std::u16string slot = tag.Get(u"response_mail_slot");
    if (!IsBareSlotName(slot)) {
        WQ_LOG(Log(), 400, 0x20600A0, "mailslot request %s: no reply to the slot name given",
               platform::text::ToUtf8(tag.m_command).c_str());
        return;
    }
    m_services.Reply(slot, message);
}

// False means an unknown command, unusable arguments, a missing right or a failed export. True for
// a query does not prove that the answer arrived, since Reply returns nothing.
bool PelionMailslotServer::Serve(const wq::CLumoViewControlTag& tag)
{
    const std::u16string command = Lower(tag.m_command);
    if (command == u"wq:export_clip") {
        const CString recorder = Text(tag.Get(u"nvr"));
        const CString channel = Text(tag.Get(u"channel_id"));
        int64_t start = 0;
        int64_t end = 0;
        // Equal times are refused too: a clip from 100 to 100 would have no length.
        if (!Seconds(tag.Get(u"start_local_time"), start) || !Seconds(tag.Get(u"end_local_time"), end) ||
            end <= start)
            return false;
        // The right is checked last before the export starts, for the very recorder and channel
        // that are passed on to it.
        if (!m_services.HasChannelRight(recorder, channel, u"CAMERA_EXPORT")) {
            WQ_LOG(Log(), 400, 0x20600A0, "mailslot export refused: no export right on [%s] channel [%s]",
                   platform::text::ToUtf8(recorder.GetString()).c_str(),
                   platform::text::ToUtf8(channel.GetString()).c_str());
            return false;
        }
        return m_services.ExportClip(recorder, channel, start, end);
    }
    if (command == u"wq:query_snapshot_path") {
        const std::u16string recorder = tag.Get(u"nvr");
        const std::u16string channel = tag.Get(u"channel_id");
        CString folder;
        // Only 1 is reported as "jpg"; any other format, this starting value included, becomes
        // "bmp".
        int format = 0;
        m_services.SnapshotPath(Text(recorder), Text(channel), folder, format);
        Reply(tag, Helper::CreateRespQuerySanpshotPath(recorder, channel, Wide(folder), format == 1 ? u"jpg" : u"bmp"));
        return true;
    }
    if (command == u"wq:query_pattern_config") {
        Reply(tag, Helper::CreateRespQueryPatternConfig(Wide(m_services.Setting(u"viewmode")),
                                                        Wide(m_services.Setting(u"tourperiod")),
                                                        Wide(m_services.Setting(u"default_ptz_mode")),
                                                        Wide(m_services.Setting(u"autotolive"))));
        return true;
    }
    if (command == u"wq:query_map_config") {
        const std::u16string url = tag.Get(u"mapurl");
        Reply(tag, Helper::CreateRespQueryMapConfig(m_services.IsMapAutoFit(Text(url)) ? u"true" : u"false", url));
        return true;
    }
    if (command == u"wq:query_device_info") {
        // Without a map view the reply still goes out, carrying the values a fresh MapDeviceInfo
        // holds.
        MapDeviceInfo info;
        if (CMapOperation* view = m_services.MapOperation())
            view->QueryDeviceInfo(tag.Get(u"device_type").c_str(), tag.Get(u"nvr").c_str(),
                                  tag.Get(u"channel_id").c_str(), tag.Get(u"dio_id").c_str(), &info);
        Reply(tag, Helper::CreateRespQueryDeviceInfo(info.kind, info.channelState, Wide(info.displayText),
                                                     info.enabled ? 1 : 0, info.active ? 1 : 0, info.alarm ? 1 : 0));
        return true;
    }
    if (command == u"wq:query_drag_string") {
        // These stay empty when there is no map view, and the reply is sent all the same.
        CString address, port, channel;
        if (CMapOperation* view = m_services.MapOperation())
            view->GetDragInfo(tag.Get(u"device_type").c_str(), tag.Get(u"nvr").c_str(), tag.Get(u"channel_id").c_str(),
                              address, port, channel);
        Reply(tag, Helper::CreateRespQueryDragString(Wide(address), Wide(port), Wide(channel)));
        return true;
    }
    if (command == u"wq:double_click_element") {
        // The type is lowered only for the comparison with "channel"; the view gets it as it was
        // sent. Without a map view nothing opens, yet the request counts as handled.
        const std::u16string type = tag.Get(u"device_type");
        const std::u16string recorder = tag.Get(u"nvr");
        const std::u16string channel = tag.Get(u"channel_id");
        // A channel opens live video in the player: the account must be allowed to watch it.
        if (Lower(type) == u"channel" && !m_services.HasChannelRight(Text(recorder), Text(channel), u"CAMERA_VIEW_LIVE"))
            return false;
        if (CMapOperation* view = m_services.MapOperation())
            view->DoubleClickElement(type.c_str(), recorder.c_str(), channel.c_str(), tag.Get(u"dio_id").c_str());
        return true;
    }
    if (command == u"wq:query_user_permission") {
        Reply(tag, Helper::CreateRespQueryUserPermission(m_services.PermissionString()));
        return true;
    }
    return false;
}

} // namespace pelion

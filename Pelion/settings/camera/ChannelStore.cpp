#include "Pelion/settings/camera/ChannelStore.h"

#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/channels/CEleChannelSanyo.h"
#include "TarselKernel/channels/CEleChannelVendor.h"
#include "TarselKernel/channels/CEleChannelWqVirtual.h"

namespace pelion::settings {

namespace {

/** "map/key" split at its first slash; false for a key of no map. */
bool SplitChannelKey(const WCHAR* key, CString& map, CString& entry)
{
    const CString text(key != nullptr ? key : u"");
    const int slash = text.Find(u'/');
    if (slash <= 0 || slash == text.GetLength() - 1)
        return false;
    map = text.Left(slash);
    entry = text.Mid(slash + 1);
    return true;
}

/** A field of a device channel's connection to its serving device ("connect/svr_ip_addr"); null
 *  for another channel or field. */
CString* ConnectField(wq::CEleChannel& channel, const CString& map, const CString& entry)
{
    auto* remote = dynamic_cast<wq::CEleChannelWqRemote*>(&channel);
    if (remote == nullptr || map != u"connect")
        return nullptr;
    wq::CEleChannelWqVirtual_ConnetInfo& info = remote->connect_info;
    for (const auto& [name, field] : {std::pair{u"svr_name", &info.svr_name}, {u"svr_ip_addr", &info.svr_ip_addr},
                                      {u"svr_stream_port", &info.svr_stream_port},
                                      {u"svr_message_port", &info.svr_message_port},
                                      {u"svr_login_id", &info.svr_login_id},
                                      {u"svr_login_passwd", &info.svr_login_passwd}, {u"svr_mac", &info.svr_mac}})
        if (entry == name)
            return field;
    return nullptr;
}

} // namespace

CMapStringToString* ChannelStore::MapOf(wq::CEleChannel& channel, const CString& name)
{
    if (name == u"common")
        return &channel.common;
    auto* vendor = dynamic_cast<wq::CEleChannelVendor*>(&channel);
    return vendor != nullptr ? vendor->SettingsMap(std::u16string_view(name.GetString())) : nullptr;
}

CString ChannelStore::Get(const WCHAR* key) const
{
    const CString text(key != nullptr ? key : u"");
    if (text == u"@name")
        return m_channel.GetName();
    if (text == u"@model")
        return m_channel.vmodel;
    if (text == u"@id")
        return m_channel.channel_id;
    CString map;
    CString entry;
    if (!SplitChannelKey(key, map, entry))
        return CString();
    if (const CString* field = ConnectField(m_channel, map, entry))
        return *field;
    // A Sanyo camera keeps its sections' values in fields of its own.
    if (const auto* sanyo = dynamic_cast<const wq::CEleChannelSanyo*>(&m_channel); sanyo != nullptr && map != u"common")
        return sanyo->GetValue(map, entry);
    CString value;
    if (const CMapStringToString* settings = MapOf(m_channel, map))
        settings->Lookup(entry, value);
    return value;
}

void ChannelStore::Set(const WCHAR* key, const CString& value)
{
    const CString text(key != nullptr ? key : u"");
    if (text == u"@name") {
        m_channel.SetName(value);
        return;
    }
    CString map;
    CString entry;
    if (!SplitChannelKey(key, map, entry))
        return;
    if (CString* field = ConnectField(m_channel, map, entry)) {
        // A password set here leaves the channel only as its digest.
        if (entry == u"svr_login_passwd")
            static_cast<wq::CEleChannelWqRemote&>(m_channel).connect_info.SetLoginPassword(value);
        else
            *field = value;
        return;
    }
    if (auto* sanyo = dynamic_cast<wq::CEleChannelSanyo*>(&m_channel); sanyo != nullptr && map != u"common") {
        sanyo->SetValue(map, entry, value);
        return;
    }
    if (CMapStringToString* settings = MapOf(m_channel, map))
        settings->SetAt(entry, value);
}

} // namespace pelion::settings

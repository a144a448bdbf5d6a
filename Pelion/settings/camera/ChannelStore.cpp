#include "Pelion/settings/camera/ChannelStore.h"

#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/channels/CEleChannelVendor.h"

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
    if (CMapStringToString* settings = MapOf(m_channel, map))
        settings->SetAt(entry, value);
}

} // namespace pelion::settings

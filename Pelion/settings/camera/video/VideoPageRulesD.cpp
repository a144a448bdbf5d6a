#include "Pelion/settings/camera/video/VideoPageRulesD.h"

#include "TarselKernel/channels/CEleChannelWqVirtual.h"
#include "TarselKernel/util/TarselUtility.h"

#include <algorithm>

namespace pelion::settings::video {

namespace {

CString DeviceStored(const CMapStringToString& video, const WCHAR* key)
{
    CString value;
    video.Lookup(key, value);
    return value;
}

std::vector<std::pair<CString, CString>> DeviceRowsByKey(const CMapStringToString& map)
{
    std::vector<std::pair<CString, CString>> rows;
    CString key, value;
    for (POSITION pos = map.GetStartPosition(); pos;) {
        map.GetNextAssoc(pos, key, value);
        rows.emplace_back(key, value);
    }
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first.str() < b.first.str(); });
    return rows;
}

} // namespace

const std::vector<const WCHAR*>& DevicePacketKeys()
{
    static const std::vector<const WCHAR*> keys = {u"with_alarm", u"with_audio", u"with_event", u"with_sub_frame"};
    return keys;
}

DeviceVideoShown DeviceVideoOf(const CMapStringToString& video)
{
    DeviceVideoShown shown;
    shown.codecs = wq::TarselUtility::GetProfileCombination(DeviceStored(video, u"codec_priority"), u",");
    for (size_t i = 0; i < DevicePacketKeys().size(); ++i)
        shown.packets[i] = DeviceStored(video, DevicePacketKeys()[i]).CompareNoCase(u"Y") == 0;
    return shown;
}

CString JoinCodecs(const std::vector<CString>& codecs)
{
    CString text;
    for (const CString& codec : codecs)
        text += (text.IsEmpty() ? CString() : CString(u",")) + codec;
    return text;
}

bool WriteDeviceVideo(const DeviceVideoShown& shown, CMapStringToString& video)
{
    std::vector<std::pair<const WCHAR*, CString>> values = {{u"codec_priority", JoinCodecs(shown.codecs)}};
    for (size_t i = 0; i < DevicePacketKeys().size(); ++i)
        values.emplace_back(DevicePacketKeys()[i], shown.packets[i] ? u"Y" : u"N");
    CString stored;
    const bool changed = std::any_of(values.begin(), values.end(), [&](const auto& value) {
        // A key the channel lacks differs from every value, the empty codec text included.
        return !video.Lookup(value.first, stored) || stored.CompareNoCase(value.second) != 0;
    });
    if (!changed)
        return false;
    for (const auto& [key, value] : values)
        video[key] = value;
    return true;
}

std::vector<DeviceInfoCategory> DeviceInfoCategories(const wq::CEleChannelWqVirtual_ChannelInfo& info)
{
    std::vector<DeviceInfoCategory> categories;
    categories.push_back({u"@#Channel Information@@2-70-090428",
                          {{u"@#Channel ID@@2-70-090428", info.id}, {u"@#Channel Model@@2-70-090428", info.vmodel}}});
    const std::pair<const WCHAR*, const CMapStringToString*> maps[] = {
        {u"@#Video Settings@@2-70-090428", &info.video},
        {u"@#MJPEG Settings@@2-70-090428", &info.mjpeg_setting},
        {u"@#MPEG4 Settings@@2-70-090428", &info.mpeg4_setting},
        {u"@#H264 Settings@@2-70-090428", &info.h264_setting}};
    for (const auto& [key, map] : maps)
        if (!map->IsEmpty())
            categories.push_back({key, DeviceRowsByKey(*map)});
    return categories;
}

} // namespace pelion::settings::video

#include "Pelion/settings/camera/video/VideoPageRulesD.h"

#include "TarselKernel/channels/CEleChannelWqFake.h"
#include "TarselKernel/channels/CEleChannelWqVirtual.h"
#include "TarselKernel/util/TarselUtility.h"

#include <algorithm>
#include <string>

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

// ---- the simulated camera ----------------------------------------------------------------------

std::array<FakeSource, 3> FakeSourcesOf(const std::vector<wq::CEleChannelWqFake_CameraStream>& streams)
{
    std::array<FakeSource, 3> sources;
    for (const wq::CEleChannelWqFake_CameraStream& stream : streams)
        for (size_t i = 0; i < sources.size(); ++i) {
            CString id;
            id.Format(u"%d", static_cast<int>(i + 1));
            if (stream.id.CompareNoCase(id) == 0)
                sources[i] = {stream.ava_path, stream.begin_time, stream.end_time};
        }
    return sources;
}

std::vector<wq::CEleChannelWqFake_CameraStream> FakeStreamsOf(const std::array<FakeSource, 3>& sources)
{
    std::vector<wq::CEleChannelWqFake_CameraStream> streams;
    for (size_t i = 0; i < sources.size(); ++i) {
        if (sources[i].path.IsEmpty())
            continue;
        wq::CEleChannelWqFake_CameraStream stream;
        stream.id.Format(u"%d", static_cast<int>(i + 1));
        stream.ava_path = sources[i].path;
        stream.begin_time = sources[i].begin;
        stream.end_time = sources[i].end;
        stream.direction = u"F";
        stream.speed = u"X1";
        stream.video = stream.audio = stream.alarm = stream.event = u"Y";
        streams.push_back(stream);
    }
    return streams;
}

bool FakeLocalTimeOf(const CString& seconds, SYSTEMTIME& local)
{
    return wq::TarselUtility::TimeValueConvertToCTime(seconds).GetAsSystemTime(local);
}

CString FakeSecondsOf(const SYSTEMTIME& local) { return wq::TarselUtility::SysTimeConvertToCString(local); }

const std::vector<FakeAlarmRow>& FakeAlarmRows()
{
    static const std::vector<FakeAlarmRow> rows = {{u"enable_vl_alarm", u"vl_alarm_dur", 3},
                                                   {u"enable_motion_alarm", u"motion_alarm_dur", 2},
                                                   {u"enable_di", u"di_dur", 2}};
    return rows;
}

FakePeriod CheckFakePeriod(bool on, const CString& period, int minimum)
{
    // Digits first, then the minimum ("2s" is refused, not read as 2); no period needs more
    // than nine digits.
    bool digits = !period.IsEmpty() && period.GetLength() <= 9;
    for (int i = 0; digits && i < period.GetLength(); ++i)
        digits = period[i] >= u'0' && period[i] <= u'9';
    if (digits && std::stol(period.ToUtf8()) >= minimum)
        return FakePeriod::Passes;
    return on ? FakePeriod::Refused : FakePeriod::Replaced;
}

} // namespace pelion::settings::video

#include "Pelion/settings/camera/video/VideoPageRulesD.h"

#include "Pelion/settings/camera/video/VideoPageRules.h"
#include "TarselKernel/channels/CEleChannelIQEye.h"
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

bool FakeTimesInOrder(const CString& begin, const CString& end)
{
    if (begin.IsEmpty() || end.IsEmpty())
        return true;
    return std::stoll(begin.ToUtf8()) <= std::stoll(end.ToUtf8());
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

// ---- IQEye ------------------------------------------------------------------------------------

int IQEyeFrameLimit(const std::vector<CString>& sizes, const std::vector<CString>& rates, const CString& size)
{
    for (size_t i = 0; i < sizes.size(); ++i)
        if (sizes[i].CompareNoCase(size) == 0)
            return i < rates.size() ? LeadingNumber(rates[i]) : 30;
    return 30;
}

std::optional<IQEyeWindow> IQEyeCentredWindow(const CString& size, const CString& sensorWidth,
                                               const CString& sensorHeight)
{
    const auto parts = SplitSize(size);
    if (!parts)
        return std::nullopt;
    const int width = LeadingNumber(parts->first);
    const int height = LeadingNumber(parts->second);
    IQEyeWindow window;
    window.xpos.Format(u"%d", (LeadingNumber(sensorWidth) - width) / 2);
    window.ypos.Format(u"%d", (LeadingNumber(sensorHeight) - height) / 2);
    window.width = parts->first;
    window.height = parts->second;
    return window;
}

std::pair<CString, CString> IQEyeCodecPair(bool videoSide, const CString& video, const CString& recording)
{
    const bool single = video.CompareNoCase(u"jpeg") == 0 || video.CompareNoCase(u"h264") == 0;
    if (videoSide)
        return {video, single ? video : recording};
    const bool lacking = (recording.CompareNoCase(u"jpeg") == 0 && video.Find(u"jpeg") < 0) ||
                         (recording.CompareNoCase(u"h264") == 0 && video.Find(u"h264") < 0);
    return {lacking ? recording : video, recording};
}

void ResetIQEyeMotionWindows(wq::CEleChannelIQEye_motion_setting& motion)
{
    for (wq::CEleChannelIQEye_motion_group& group : motion.groups) {
        group.mode = u"DISABLED";
        group.object_size = group.sensitivity = group.xpos = group.ypos = group.width = group.height = u"0";
    }
}

bool WriteIQEyeVideo(const IQEyeVideoShown& shown, const CString& videoCodec, wq::CEleChannelIQEye_video_setting& video)
{
    const bool jpeg = videoCodec.CompareNoCase(u"jpeg") == 0 || videoCodec.CompareNoCase(u"jpeg-h264") == 0;
    const bool h264 = videoCodec.CompareNoCase(u"h264") == 0 || videoCodec.CompareNoCase(u"jpeg-h264") == 0;
    std::vector<std::pair<CString*, const CString*>> fields;
    if (h264)
        fields.insert(fields.end(), {{&video.h264_setting.fps, &shown.h264Fps},
                                     {&video.h264_setting.bitrate, &shown.bitrate},
                                     {&video.h264_setting.I_interval, &shown.iInterval},
                                     {&video.h264_setting.rate_control_mode, &shown.rateControl},
                                     {&video.h264_setting.preference, &shown.preference},
                                     {&video.h264_setting.deblocking, &shown.deblocking}});
    if (jpeg)
        fields.insert(fields.end(), {{&video.mjpeg_setting.fps, &shown.jpegFps},
                                     {&video.mjpeg_setting.quality, &shown.quality},
                                     {&video.mjpeg_setting.downsampling, &shown.downsampling}});
    const bool changed = std::any_of(fields.begin(), fields.end(), [](const auto& field) {
        return field.first->CompareNoCase(ShownOr(*field.second, *field.first)) != 0;
    });
    if (!changed)
        return false;
    for (const auto& [field, value] : fields)
        *field = ShownOr(*value, *field);
    return true;
}

IQEyeStreamGroups IQEyeStreamGroupsOf(const CString& codec, bool mainStream)
{
    if (codec.CompareNoCase(u"jpeg") == 0)
        return {true, false, false, mainStream};
    if (codec.CompareNoCase(u"h264") == 0)
        return {false, true, true, std::nullopt};
    if (codec.CompareNoCase(u"jpeg-h264") == 0)
        return {true, true, true, mainStream};
    return {};
}

void CommitIQEyeStream(const IQEyeVideoShown& shown, wq::CEleChannelIQEye_video_setting& edited,
                       wq::CEleChannelIQEye_video_setting* other1, wq::CEleChannelIQEye_video_setting* other2)
{
    wq::CEleChannelIQEye_h264_setting& h264 = edited.h264_setting;
    for (const auto& [field, value] : {std::pair{&h264.fps, &shown.h264Fps}, {&h264.bitrate, &shown.bitrate},
                                       {&h264.I_interval, &shown.iInterval}, {&h264.rate_control_mode, &shown.rateControl},
                                       {&h264.preference, &shown.preference}, {&h264.deblocking, &shown.deblocking},
                                       {&edited.mjpeg_setting.downsampling, &shown.downsampling},
                                       {&edited.mjpeg_setting.fps, &shown.jpegFps},
                                       {&edited.mjpeg_setting.quality, &shown.quality}})
        *field = ShownOr(*value, *field);
    if (!IQEyeStreamGroupsOf(edited.video_codecs, false).h264)
        return;
    for (wq::CEleChannelIQEye_video_setting* other : {other1, other2}) {
        if (other == nullptr)
            continue;
        const CString resolution = other->h264_setting.resolution;
        other->h264_setting = h264;
        other->h264_setting.resolution = resolution;
    }
}

} // namespace pelion::settings::video

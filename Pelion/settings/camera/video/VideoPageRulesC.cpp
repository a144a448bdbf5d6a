#include "Pelion/settings/camera/video/VideoPageRulesC.h"

#include "Pelion/settings/camera/video/VideoPageRules.h"
#include "TarselKernel/channels/CEleChannelHikVision.h"
#include "TarselKernel/channels/CEleChannelPelco.h"
#include "TarselKernel/util/TarselUtility.h"

#include <algorithm>

namespace pelion::settings::video {

namespace {

bool HikSame(const CString& a, const CString& b) { return a.CompareNoCase(b) == 0; }

/** A whole number of at most nine digits (a leading minus allowed); nothing otherwise. */
std::optional<long long> HikWholeNumber(const CString& text)
{
    const CString trimmed = CString(text).Trim();
    const bool negative = trimmed.GetLength() > 0 && trimmed[0] == u'-';
    const CString digits = negative ? trimmed.Mid(1) : trimmed;
    if (digits.IsEmpty() || digits.GetLength() > 9)
        return std::nullopt;
    for (int i = 0; i < digits.GetLength(); ++i)
        if (digits[i] < u'0' || digits[i] > u'9')
            return std::nullopt;
    const long long value = std::stoll(digits.ToUtf8());
    return negative ? -value : value;
}

std::optional<std::pair<long long, long long>> HikPair(const CString& text)
{
    const int tilde = text.Find(u'~');
    if (tilde < 0)
        return std::nullopt;
    const auto low = HikWholeNumber(text.Left(tilde));
    const auto high = HikWholeNumber(text.Mid(tilde + 1));
    if (!low || !high)
        return std::nullopt;
    return std::make_pair(*low, *high);
}

} // namespace

bool HikVisionStreamDiffers(const HikVisionStreamShown& shown, const wq::CEleChannelHikVisionMpeg4Settings& stream)
{
    const auto differs = [](const CString& shownText, const CString& stored) {
        return !HikSame(ShownOr(shownText, stored), stored);
    };
    if (differs(shown.gov, stream.gov_structure) || differs(shown.resolution, stream.resolution) ||
        differs(shown.quality, stream.quality) || differs(shown.fps, stream.fps))
        return true;
    const bool storedCustom = !HikSame(stream.enable_custom_bitrate, u"N");
    if (shown.userDefine != storedCustom)
        return true;
    if (shown.userDefine ? !HikSame(shown.custom, stream.custom_bitrate) : differs(shown.bandwidth, stream.bitrate))
        return true;
    return differs(shown.bitrateType, stream.bitrate_type) || differs(shown.iInterval, stream.i_interval);
}

void WriteHikVisionStream(const HikVisionStreamShown& shown, wq::CEleChannelHikVisionMpeg4Settings& stream)
{
    stream.gov_structure = ShownOr(shown.gov, stream.gov_structure);
    stream.resolution = ShownOr(shown.resolution, stream.resolution);
    stream.quality = ShownOr(shown.quality, stream.quality);
    stream.fps = ShownOr(shown.fps, stream.fps);
    if (shown.userDefine) {
        stream.enable_custom_bitrate = u"Y";
        stream.custom_bitrate = shown.custom;
    } else if (!shown.bandwidth.IsEmpty()) {
        stream.enable_custom_bitrate = u"N";
        stream.bitrate = shown.bandwidth;
    }
    stream.bitrate_type = ShownOr(shown.bitrateType, stream.bitrate_type);
    stream.i_interval = ShownOr(shown.iInterval, stream.i_interval);
}

std::optional<std::pair<long long, long long>> HikVisionCustomRange(const CString& profileText)
{
    return HikPair(profileText);
}

bool HikVisionCustomValid(const CString& custom, const std::optional<std::pair<long long, long long>>& range)
{
    return range ? DigitsInRange(custom, range->first, range->second) : DigitsInRange(custom, 1, 9999);
}

std::optional<std::pair<int, int>> HikVisionIntervalRange(const CString& profileText)
{
    const auto pair = HikPair(profileText);
    if (!pair)
        return std::nullopt;
    return std::make_pair(static_cast<int>(pair->first), static_cast<int>(pair->second));
}

CString HikVisionSubName(const CString& loadedName) { return loadedName + u" - Sub1"; }

// ---- second-generation Pelco -------------------------------------------------------------------

bool IsPelco2ListedRates(const CString& profileModel) { return HikSame(profileModel, u"Pelco:SD4N23-PG-E1"); }

std::vector<CString> Pelco2FrameRates(const CString& profileModel, const CString& fps)
{
    if (IsPelco2ListedRates(profileModel))
        return wq::TarselUtility::GetProfileCombination(fps, u"/");
    // A camera's rate list is short: a hostile number builds no long list.
    const int highest = std::min(LeadingNumber(fps), 120);
    std::vector<CString> rates;
    for (int rate = 1; rate <= highest; ++rate) {
        CString text;
        text.Format(u"%d.0", rate);
        rates.push_back(text);
    }
    return rates;
}

Pelco2Profiles Pelco2ProfileTable(const CString& profileModel, const CString& names, const CString& streams,
                                  const CString& ranges)
{
    Pelco2Profiles table;
    const std::vector<CString> nameList = SplitList(names);
    const std::vector<CString> rangeList = wq::TarselUtility::GetProfileCombination(ranges, u"|");
    if (!IsPelco2ListedRates(profileModel) && rangeList.size() != nameList.size() * 2)
        return table;
    table.names = nameList;
    table.streams = SplitList(streams);
    for (const CString& range : rangeList) {
        const std::vector<CString> parts = wq::TarselUtility::GetProfileCombination(range, u",");
        table.rows.push_back(parts.size() == 4 ? Pelco2ProfileRow{parts[0], parts[1], parts[2], parts[3]}
                                               : Pelco2ProfileRow{});
    }
    return table;
}

std::optional<Pelco2ProfileRow> Pelco2Row(const Pelco2Profiles& table, int profile, int stream)
{
    if (profile < 0 || stream < 0 || stream > 1)
        return std::nullopt;
    const size_t row = static_cast<size_t>(profile) * 2 + static_cast<size_t>(stream);
    if (row >= table.rows.size())
        return std::nullopt;
    return table.rows[row];
}

bool WritePelco2Video(const Pelco2VideoShown& shown, wq::CEleChannelPelco_video_setting& video)
{
    CString width = video.mjpeg_setting.width;
    CString height = video.mjpeg_setting.height;
    if (const auto size = SplitSize(shown.size)) {
        width = size->first;
        height = size->second;
    }
    const CString fps = ShownOr(shown.fps, video.mjpeg_setting.fps);
    const CString profile = ShownOr(shown.profile, video.mpeg4_setting.profile);
    const CString stream = ShownOr(shown.stream, video.mpeg4_setting.streamid);
    const bool differs = !HikSame(width, video.mjpeg_setting.width) || !HikSame(height, video.mjpeg_setting.height) ||
                         !HikSame(fps, video.mjpeg_setting.fps) || !HikSame(profile, video.mpeg4_setting.profile) ||
                         !HikSame(stream, video.mpeg4_setting.streamid);
    if (!differs)
        return false;
    video.mjpeg_setting.width = width;
    video.mjpeg_setting.height = height;
    video.mjpeg_setting.fps = fps;
    video.mpeg4_setting.profile = profile;
    video.mpeg4_setting.streamid = stream;
    return true;
}

} // namespace pelion::settings::video

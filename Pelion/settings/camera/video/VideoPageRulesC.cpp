#include "Pelion/settings/camera/video/VideoPageRulesC.h"

#include "Pelion/settings/camera/video/VideoPageRules.h"
#include "TarselKernel/channels/CEleChannelHikVision.h"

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

} // namespace pelion::settings::video

#include "Pelion/settings/camera/video/VideoPageRulesC.h"

#include "Pelion/settings/camera/video/VideoPageRules.h"
#include "TarselKernel/channels/CEleChannelHikVision.h"
#include "TarselKernel/channels/CEleChannelHalden2.h"
#include "TarselKernel/channels/CEleChannelPelco.h"
#include "TarselKernel/channels/CEleChannelSamsung.h"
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

// ---- second-generation Halden -------------------------------------------------------------------

std::vector<int> Halden2PeakMinimums(const CString& settings)
{
    std::vector<int> minimums;
    for (const CString& piece : SplitList(settings)) {
        const auto number = HikWholeNumber(piece);
        const double raised = number ? static_cast<double>(*number) * 1.2 : 0.0;
        // Only a minimum the peak can reach counts; anything else starts from the lowest peak.
        minimums.push_back(number && *number > 0 && raised <= kHalden2PeakHighest ? static_cast<int>(raised)
                                                                                  : kHalden2PeakLowest);
    }
    return minimums;
}

bool Halden2GopValid(const CString& gop) { return DigitsInRange(gop, 1, 90); }

bool Halden2PeakValid(const CString& peak, int minimum) { return DigitsInRange(peak, minimum, kHalden2PeakHighest); }

CString Halden2MendedGop(const CString& gop) { return Halden2GopValid(gop) ? gop : CString(u"1"); }

CString Halden2MendedPeak(const CString& peak, int minimum)
{
    if (Halden2PeakValid(peak, minimum))
        return peak;
    CString text;
    text.Format(u"%d", minimum);
    return text;
}

CString Halden2QualityMode(const Halden2VideoShown& shown)
{
    return shown.vbr || HikSame(shown.videoCodecs, u"jpeg") ? CString(u"VBR") : CString(u"CBR");
}

bool WriteHalden2Video(const Halden2VideoShown& shown, wq::CEleChannelHalden2_video_setting& video)
{
    wq::CEleChannelHalden2_config_setting& config = video.config_setting;
    struct Pair {
        CString value;
        CString* field;
    };
    const Pair pairs[] = {
        {ShownOr(shown.videoCodecs, video.video_codecs), &video.video_codecs},
        {ShownOr(shown.recordCodec, video.record_codec), &video.record_codec},
        {ShownOr(shown.interlace, video.interlace), &video.interlace},
        {ShownOr(shown.tvStandard, video.tv_standard), &video.tv_standard},
        {ShownOr(shown.protocol, config.streaming_protocol), &config.streaming_protocol},
        {ShownOr(shown.resolution, config.resolution), &config.resolution},
        {ShownOr(shown.fps, config.fps), &config.fps},
        {Halden2QualityMode(shown), &config.quality_mode},
        {ShownOr(shown.quality, config.quality), &config.quality},
        {ShownOr(shown.bitrate, config.target_bitrate), &config.target_bitrate},
        {ShownOr(shown.sequence, config.sequence), &config.sequence},
        {ShownOr(shown.gop, config.gop), &config.gop},
        {ShownOr(shown.peak, config.peak_bitrate), &config.peak_bitrate},
    };
    bool differs = false;
    for (const Pair& pair : pairs)
        differs = differs || !HikSame(pair.value, *pair.field);
    if (!differs)
        return false;
    for (const Pair& pair : pairs)
        *pair.field = pair.value;
    return true;
}

// ---- second-generation Samsung, newer firmware --------------------------------------------------

std::vector<CString> Samsung33Combinations(const std::vector<CString>& codecs)
{
    std::vector<CString> combinations;
    for (const CString& codec : codecs)
        if (!HikSame(codec, u"jpeg") && !HikSame(codec, u"mpeg4") && !HikSame(codec, u"h264"))
            combinations.push_back(codec);
    return combinations;
}

std::vector<CString> Samsung33Codecs(const CString& format)
{
    struct Row {
        const WCHAR* format;
        std::vector<CString> codecs;
    };
    const Row rows[] = {{u"jpeg", {u"jpeg"}},
                        {u"mpeg4", {u"mpeg4"}},
                        {u"h264", {u"h264"}},
                        {u"jpeg-mpeg4", {u"jpeg", u"mpeg4"}},
                        {u"jpeg-h264", {u"jpeg", u"h264"}},
                        {u"mpeg4-h264", {u"mpeg4", u"h264"}}};
    for (const Row& row : rows)
        if (HikSame(format, row.format))
            return row.codecs;
    return {};
}

std::optional<std::vector<CString>> Samsung33JpegRates(const CString& format, const std::vector<CString>& rates,
                                                       int resolutionIndex, int h264RateIndex)
{
    const auto without = [&](size_t first) {
        return rates.size() > first ? std::vector<CString>(rates.begin() + static_cast<std::ptrdiff_t>(first), rates.end())
                                    : std::vector<CString>{};
    };
    if (HikSame(format, u"jpeg-mpeg4"))
        return without(1);
    if (HikSame(format, u"jpeg-h264")) {
        const bool topH264 = h264RateIndex == 0 || h264RateIndex == 1;
        return resolutionIndex == 0 && topH264 ? without(2) : rates;
    }
    return std::nullopt;
}

bool WriteSamsung33Video(const Samsung33VideoShown& shown, wq::CEleChannelSamsung_video_setting& video)
{
    struct Pair {
        CString value;
        CString* field;
    };
    const Pair pairs[] = {
        {ShownOr(shown.bandwidth, video.bandwidth), &video.bandwidth},
        {ShownOr(shown.jpegResolution, video.mjpeg_setting.resolution), &video.mjpeg_setting.resolution},
        {ShownOr(shown.jpegQuality, video.mjpeg_setting.quality), &video.mjpeg_setting.quality},
        {ShownOr(shown.jpegFps, video.mjpeg_setting.fps), &video.mjpeg_setting.fps},
        {ShownOr(shown.mpeg4Resolution, video.mpeg4_setting.resolution), &video.mpeg4_setting.resolution},
        {ShownOr(shown.mpeg4Fps, video.mpeg4_setting.fps), &video.mpeg4_setting.fps},
        {ShownOr(shown.mpeg4Quality, video.mpeg4_setting.quality), &video.mpeg4_setting.quality},
        {ShownOr(shown.h264Resolution, video.h264_setting.resolution), &video.h264_setting.resolution},
        {ShownOr(shown.h264Fps, video.h264_setting.fps), &video.h264_setting.fps},
        {ShownOr(shown.h264Quality, video.h264_setting.quality), &video.h264_setting.quality},
    };
    bool differs = false;
    for (const Pair& pair : pairs)
        differs = differs || !HikSame(pair.value, *pair.field);
    if (!differs)
        return false;
    for (const Pair& pair : pairs)
        *pair.field = pair.value;
    return true;
}

// ---- second-generation Samsung, older firmware --------------------------------------------------

Samsung2Mode Samsung2ModeOf(const CString& guiMode)
{
    if (HikSame(guiMode, u"ipolis"))
        return Samsung2Mode::Ipolis;
    if (HikSame(guiMode, u"ipolis33"))
        return Samsung2Mode::Ipolis33;
    if (HikSame(guiMode, u"neti"))
        return Samsung2Mode::Neti;
    return Samsung2Mode::None;
}

std::pair<int, int> Samsung2Range(const CString& text)
{
    const int tilde = text.Find(u'~');
    const CString low = tilde >= 0 ? text.Left(tilde) : text;
    const CString high = tilde >= 0 ? text.Mid(tilde + 1) : CString();
    const auto number = [](const CString& part) { return static_cast<int>(HikWholeNumber(part).value_or(0)); };
    return {number(low), number(high)};
}

std::vector<CString> Samsung2Descending(std::pair<int, int> range, int step)
{
    std::vector<CString> items;
    if (step < 1)
        return items;
    const int top = std::max(range.first, range.second);
    const int bottom = std::min(range.first, range.second);
    for (long long value = top; value >= bottom && items.size() < 1000; value -= step) {
        CString text;
        text.Format(u"%d", static_cast<int>(value));
        items.push_back(text);
    }
    return items;
}

std::vector<std::pair<CString, int>> Samsung2CompressionLevels(std::pair<int, int> range)
{
    std::vector<std::pair<CString, int>> levels;
    for (const CString& text : Samsung2Descending(range, 1))
        levels.emplace_back(text, LeadingNumber(text));
    if (!levels.empty()) {
        levels.front().first += u" (Worst)";
        levels.back().first += u" (Best)";
    }
    return levels;
}

std::vector<CString> Samsung2BitrateLevels(bool h264, int fpsIndex, const CString& videoSystem, bool lastResolution)
{
    static constexpr int mpeg4Rates[10] = {512, 768, 1024, 1280, 1536, 2048, 3072, 4096, 5120, 6144};
    static constexpr int h264Rates[10] = {256, 512, 768, 1024, 1280, 1536, 2048, 2560, 3072, 4096};
    int divisor = 1;
    switch (fpsIndex) {
    case 1: divisor = 2; break;
    case 2: divisor = 4; break;
    case 3: divisor = 8; break;
    // The PAL test is exact, as the camera names its system.
    case 4: divisor = videoSystem == u"PAL" ? 25 : 30; break;
    default: break;
    }
    std::vector<CString> levels;
    for (int level = 10; level >= 1; --level) {
        float value = static_cast<float>((h264 ? h264Rates : mpeg4Rates)[level - 1]) / static_cast<float>(divisor);
        if (lastResolution)
            value *= 0.25f;
        CString text;
        text.Format(u"%d (%.0f Kbps)", level, static_cast<double>(value));
        levels.push_back(text);
    }
    return levels;
}

std::vector<CString> Samsung2EntropyCodings(const CString& profile)
{
    if (HikSame(profile, u"Baseline"))
        return {u"CAVLC"};
    return {u"CAVLC", u"CABAC"};
}

} // namespace pelion::settings::video

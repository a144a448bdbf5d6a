#include "Pelion/settings/camera/video/VideoPageRulesB.h"

#include "Pelion/settings/camera/video/VideoPageResourceB.h"
#include "Pelion/settings/camera/video/VideoPageRules.h"
#include "TarselKernel/channels/CEleChannelBosch.h"
#include "TarselKernel/channels/CEleChannelInfinova.h"
#include "TarselKernel/channels/CEleChannelQuiron2.h"
#include "TarselKernel/util/TarselUtility.h"

#include <cstdio>
#include <string>

namespace pelion::settings::video {

using namespace res;

namespace {

bool BoschSame(const CString& a, const CString& b) { return a.CompareNoCase(b) == 0; }

long long BoschNumber(const CString& text) { return std::stoll(text.ToUtf8()); }

/** Width and height of a shown size; the stored ones while the list shows nothing usable. */
std::pair<CString, CString> BoschSizeOr(const CString& shown, const CString& width, const CString& height)
{
    if (const auto size = SplitSize(shown))
        return *size;
    return {width, height};
}

} // namespace

// ---- Bosch -------------------------------------------------------------------------------------

const std::vector<BoschSizeItem>& BoschJpegSizes()
{
    static const std::vector<BoschSizeItem> sizes = {
        {u"704 x 576 (4CIF)", u"704x576"}, {u"704 x 288 (2CIF)", u"704x288"},
        {u"352 x 288 (CIF)", u"352x288"},  {u"176 x 144 (QCIF)", u"176x144"}};
    return sizes;
}

const std::vector<BoschSizeItem>& BoschMpeg4Resolutions(const CString& videoSystem)
{
    static const std::vector<BoschSizeItem> pal = {
        {u"704 x 576 (4CIF)", u"704x576"},   {u"704 x 288 (2CIF)", u"704x288"}, {u"464 x 576 (2/3 D1)", u"464x576"},
        {u"352 x 576 (1/2 D1)", u"352x576"}, {u"352 x 288 (CIF)", u"352x288"},  {u"176 x 144 (QCIF)", u"176x144"}};
    static const std::vector<BoschSizeItem> ntsc = {
        {u"704 x 480 (4CIF)", u"704x480"},   {u"704 x 240 (2CIF)", u"704x240"}, {u"464 x 480 (2/3 D1)", u"464x480"},
        {u"352 x 480 (1/2 D1)", u"352x480"}, {u"352 x 240 (CIF)", u"352x240"},  {u"176 x 120 (QCIF)", u"176x120"}};
    return BoschSame(videoSystem, u"PAL") ? pal : ntsc;
}

int BoschHighestRate(const CString& videoSystem) { return BoschSame(videoSystem, u"PAL") ? 25 : 30; }

const std::vector<BoschEditRule>& BoschEditRules()
{
    static const std::vector<BoschEditRule> rules = {
        {IDC_BOSCH_QUALITY, IDC_BOSCH_QUALITY_LABEL, 1, 32, u"1"},
        {IDC_BOSCH_FPS, IDC_BOSCH_FPS_LABEL, 1, 30, u"1"},
        {IDC_BOSCH_TARGET_RATE, IDC_BOSCH_TARGET_RATE_LABEL, 1, 32767, u"1"},
        {IDC_BOSCH_MAX_RATE, IDC_BOSCH_MAX_RATE_LABEL, 1, 32767, u"1"},
        {IDC_BOSCH_I_DISTANCE, IDC_BOSCH_I_DISTANCE_LABEL, 1, 32767, u"1"},
        {IDC_BOSCH_I_QUALITY, IDC_BOSCH_I_MODE_LABEL, 4, 31, u"4"},
        {IDC_BOSCH_P_QUALITY, IDC_BOSCH_P_MODE_LABEL, 4, 31, u"4"},
    };
    return rules;
}

const BoschEditRule* BoschEditRuleOf(int control)
{
    for (const BoschEditRule& rule : BoschEditRules())
        if (rule.control == control)
            return &rule;
    return nullptr;
}

CString BoschCheckedEdit(const BoschEditRule& rule, const CString& text)
{
    return DigitsInRange(text, rule.minimum, rule.maximum) ? text : CString(rule.replacement);
}

CString BoschRaisedMaxRate(const CString& target, const CString& maximum)
{
    if (!DigitsInRange(target, 0, 99999) || !DigitsInRange(maximum, 0, 99999))
        return maximum;
    const long long least = BoschNumber(target) * 11 / 10; // 1.1 x target, rounded down, exactly
    // Compared exactly too: 11 x target above 10 x maximum.
    if (BoschNumber(target) * 11 > BoschNumber(maximum) * 10)
        return CString(std::to_string(least).c_str());
    return maximum;
}

BoschInterval BoschEncodingInterval(const CString& text, const CString& videoSystem)
{
    const int highest = BoschHighestRate(videoSystem);
    BoschInterval result;
    result.replaced = !DigitsInRange(text, 1, highest);
    result.interval = result.replaced ? CString(u"1") : text;
    char rate[32];
    std::snprintf(rate, sizeof rate, "%.2f ips", static_cast<double>(highest) / static_cast<double>(BoschNumber(result.interval)));
    result.rate = CString(rate);
    return result;
}

bool WriteBoschVideo(const BoschVideoShown& shown, wq::CEleChannelBosch_video_setting& video)
{
    auto& jpeg = video.mjpeg_setting;
    auto& mpeg4 = video.mpeg4_setting;
    const auto [jpegWidth, jpegHeight] = BoschSizeOr(shown.jpegSize, jpeg.width, jpeg.height);
    const auto [mpeg4Width, mpeg4Height] = BoschSizeOr(shown.mpeg4Size, mpeg4.width, mpeg4.height);
    const CString iQuality = shown.iManual ? shown.iQuality : CString(u"0");
    const CString pQuality = shown.pManual ? shown.pQuality : CString(u"0");
    const std::pair<CString*, CString> values[] = {
        {&jpeg.width, jpegWidth},           {&jpeg.height, jpegHeight},
        {&mpeg4.width, mpeg4Width},         {&mpeg4.height, mpeg4Height},
        {&jpeg.quality, shown.quality},     {&jpeg.fps, shown.fps},
        {&mpeg4.target_data_rate, shown.targetRate}, {&mpeg4.encoding_interval, shown.interval},
        {&mpeg4.max_data_rate, shown.maxRate},       {&mpeg4.i_frame_distance, shown.iFrameDistance},
        {&mpeg4.p_frame_quality, pQuality},          {&mpeg4.i_frame_quality, iQuality},
    };
    bool differs = false;
    for (const auto& [stored, value] : values)
        differs = differs || !BoschSame(*stored, value);
    if (!differs)
        return false;
    for (const auto& [stored, value] : values)
        *stored = value;
    return true;
}

// ---- Infinova ----------------------------------------------------------------------------------

const std::vector<CString>& InfinovaResolutions()
{
    static const std::vector<CString> items = {u"D1", u"2CIF", u"CIF", u"QCIF"};
    return items;
}

const std::vector<CString>& InfinovaFrameRates()
{
    static const std::vector<CString> items = {u"30N/25P", u"20", u"10", u"5", u"4", u"2", u"1"};
    return items;
}

const std::vector<CString>& InfinovaIpRates()
{
    static const std::vector<CString> items = {u"29", u"24", u"20", u"15", u"8", u"4", u"2", u"0"};
    return items;
}

const std::vector<CString>& InfinovaQpRatios()
{
    static const std::vector<CString> items = {u"Highest", u"High", u"Average", u"Low", u"Lowest"};
    return items;
}

CString InfinovaShownRate(const CString& storedFps, const CString& maxFps)
{
    const std::vector<CString>& rates = InfinovaFrameRates();
    if (storedFps.IsEmpty() || BoschSame(storedFps, maxFps))
        return rates.front();
    for (const CString& rate : rates)
        if (BoschSame(rate, storedFps))
            return rate;
    return storedFps;
}

bool WriteInfinovaVideo(const InfinovaVideoShown& shown, const CString& maxFps,
                        wq::CEleChannelInfinova_video_setting& video)
{
    auto& mpeg4 = video.mpeg4_setting;
    CString fps = shown.fps;
    if (BoschSame(fps, InfinovaFrameRates().front()))
        fps = maxFps; // the camera's highest rate; unknown, the stored rate stays
    const std::pair<CString*, CString> values[] = {
        {&mpeg4.resolution, ShownOr(shown.resolution, mpeg4.resolution)},
        {&mpeg4.fps, ShownOr(fps, mpeg4.fps)},
        {&mpeg4.ip_rate, ShownOr(shown.ipRate, mpeg4.ip_rate)},
        {&mpeg4.qp_ratio, ShownOr(shown.qpRatio, mpeg4.qp_ratio)},
    };
    bool differs = false;
    for (const auto& [stored, value] : values)
        differs = differs || !BoschSame(*stored, value);
    if (!differs)
        return false;
    for (const auto& [stored, value] : values)
        *stored = value;
    return true;
}

// ---- second-generation Quiron ---------------------------------------------------------------

std::vector<CString> Quiron2RecordingChoices(const CString& format)
{
    const CodecGroups groups = GroupsOfFormat(format);
    if (!groups.known)
        return {};
    std::vector<CString> choices;
    for (const auto& [on, codec] : {std::pair{groups.jpeg, u"jpeg"}, std::pair{groups.mpeg4, u"mpeg4"},
                                    std::pair{groups.h264, u"h264"}})
        if (on)
            choices.emplace_back(codec);
    return choices;
}

Quiron2Range Quiron2RangeOf(const CString& text)
{
    const int tilde = text.Find(u'~');
    if (tilde <= 0)
        return {};
    const CString low = text.Left(tilde).Trim();
    const CString high = text.Mid(tilde + 1).Trim();
    if (!DigitsInRange(low, 0, 999999999) || !DigitsInRange(high, 0, 999999999) ||
        std::stoll(low.ToUtf8()) > std::stoll(high.ToUtf8()))
        return {};
    return {std::stoll(low.ToUtf8()), std::stoll(high.ToUtf8())};
}

Quiron2StreamChoices Quiron2Choices(const CString& resolutionText, const CString& rateText,
                                    const CString& storedResolution, const CString& storedRate)
{
    Quiron2StreamChoices choices;
    choices.resolutions = SplitList(resolutionText);
    const size_t offered = choices.resolutions.size();
    size_t index = offered;
    for (size_t i = 0; i < offered && index == offered; ++i)
        if (BoschSame(choices.resolutions[i], storedResolution))
            index = i;
    if (index < offered) {
        choices.resolution = choices.resolutions[index];
    } else if (!storedResolution.IsEmpty()) {
        choices.resolutions.push_back(storedResolution); // shown as the camera holds it
        choices.resolution = storedResolution;
    } else if (offered > 0) {
        index = 0;
        choices.resolution = choices.resolutions.front();
    }
    const std::vector<CString> entries = SplitList(rateText);
    // Entries that do not match the resolutions offer nothing, not even the stored rate.
    if (!entries.empty() && entries.size() != offered)
        return choices;
    // The rates of the shown resolution; a resolution the profile does not offer has no entry.
    if (!entries.empty() && index < offered)
        choices.rates = wq::TarselUtility::GetProfileCombination(entries[index], u"/");
    for (const CString& rate : choices.rates)
        if (choices.rate.IsEmpty() && BoschSame(rate, storedRate))
            choices.rate = rate;
    if (choices.rate.IsEmpty() && !storedRate.IsEmpty()) {
        choices.rates.push_back(storedRate); // shown as the camera holds it
        choices.rate = storedRate;
    } else if (choices.rate.IsEmpty() && !choices.rates.empty()) {
        choices.rate = choices.rates.front();
    }
    return choices;
}

Quiron2Combination Quiron2CombinationOf(const CString& format)
{
    static const std::pair<const WCHAR*, Quiron2Combination> rows[] = {
        {u"jpeg", {u"wq:mjpeg_setting", {{0, u"resolution", u"fps"}}}},
        {u"mpeg4", {u"wq:mpeg4_setting", {{1, u"resolution", u"fps"}}}},
        {u"h264", {u"wq:h264_setting", {{2, u"resolution", u"fps"}}}},
        {u"jpeg-mpeg4", {u"wq:jpeg-mpeg4_setting", {{0, u"jpeg_res", u"jpeg_fps"}, {1, u"mpeg4_res", u"mpeg4_fps"}}}},
        {u"jpeg-h264", {u"wq:jpeg-h264_setting", {{0, u"jpeg_res", u"jpeg_fps"}, {2, u"h264_res", u"h264_fps"}}}},
        {u"mpeg4-h264", {u"wq:mpeg4-h264_setting", {{1, u"mpeg4_res", u"mpeg4_fps"}, {2, u"h264_res", u"h264_fps"}}}},
    };
    for (const auto& [name, combination] : rows)
        if (BoschSame(format, name))
            return combination;
    return {};
}

std::pair<bool, bool> Quiron2MirrorShown(const CString& mirror, const CString& flip)
{
    bool mirrored = BoschSame(mirror, u"Y");
    bool flipped = BoschSame(flip, u"Y");
    if (BoschSame(mirror, u"BOTH"))
        mirrored = flipped = true;
    else if (BoschSame(mirror, u"OFF"))
        mirrored = flipped = false;
    else if (BoschSame(mirror, u"HORIZONTAL"))
        mirrored = true, flipped = false;
    else if (BoschSame(mirror, u"VERTICAL"))
        mirrored = false, flipped = true;
    return {mirrored, flipped};
}

std::pair<CString, CString> Quiron2MirrorStored(const CString& storedMirror, bool mirror, bool flip)
{
    if (storedMirror != u"Y" && storedMirror != u"N") {
        const WCHAR* combined = mirror && flip ? u"BOTH" : mirror ? u"HORIZONTAL" : flip ? u"VERTICAL" : u"OFF";
        return {combined, u"N"};
    }
    return {mirror ? u"Y" : u"N", flip ? u"Y" : u"N"};
}

bool WriteQuiron2Video(const Quiron2VideoShown& shown, wq::CEleChannelQuiron2_video_setting& video)
{
    auto& jpeg = video.mjpeg_setting;
    auto& mpeg4 = video.mpeg4_setting;
    auto& h264 = video.h264_setting;
    const auto [jpegWidth, jpegHeight] = BoschSizeOr(shown.jpegResolution, jpeg.width, jpeg.height);
    const auto [mpeg4Width, mpeg4Height] = BoschSizeOr(shown.mpeg4Resolution, mpeg4.width, mpeg4.height);
    const auto [h264Width, h264Height] = BoschSizeOr(shown.h264Resolution, h264.width, h264.height);
    const auto [mirror, flip] = Quiron2MirrorStored(video.mirror, shown.mirror, shown.flip);
    const std::pair<CString*, CString> values[] = {
        {&jpeg.width, jpegWidth},   {&jpeg.height, jpegHeight},
        {&jpeg.quality, ShownOr(shown.jpegQuality, jpeg.quality)}, {&jpeg.fps, ShownOr(shown.jpegFps, jpeg.fps)},
        {&mpeg4.width, mpeg4Width}, {&mpeg4.height, mpeg4Height},
        {&mpeg4.bitrate, shown.mpeg4Bitrate}, {&mpeg4.fps, ShownOr(shown.mpeg4Fps, mpeg4.fps)},
        {&h264.width, h264Width},   {&h264.height, h264Height},
        {&h264.bitrate, shown.h264Bitrate}, {&h264.fps, ShownOr(shown.h264Fps, h264.fps)},
        {&video.flip, flip},        {&video.mirror, mirror},
        {&video.rate_control, ShownOr(shown.rateControl, video.rate_control)},
    };
    bool differs = false;
    for (const auto& [stored, value] : values)
        differs = differs || !BoschSame(*stored, value);
    if (!differs)
        return false;
    for (const auto& [stored, value] : values)
        *stored = value;
    return true;
}

} // namespace pelion::settings::video

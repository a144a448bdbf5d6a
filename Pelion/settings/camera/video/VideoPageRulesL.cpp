#include "Pelion/settings/camera/video/VideoPageRulesL.h"

#include "Pelion/settings/camera/video/VideoPageRules.h"
#include "TarselKernel/channels/CEleChannelDynaColor.h"
#include "TarselKernel/channels/CEleChannelFlexWATCH.h"
#include "TarselKernel/channels/CEleChanneliCanTek.h"
#include "TarselKernel/channels/CEleChannelToshiba.h"
#include "TarselKernel/channels/CEleChannelLilin.h"
#include "TarselKernel/util/TarselUtility.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <algorithm>
#include <cstdint>
#include <initializer_list>

namespace pelion::settings::video {

namespace {

// Digits only, and a whole number a camera can mean (up to the largest 32-bit one).
bool LilinDigitsOnly(const CString& text)
{
    if (text.IsEmpty() || text.GetLength() > 10)
        return false;
    int64_t value = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return false;
        value = value * 10 + (text[i] - u'0');
    }
    return value <= INT32_MAX;
}

int LilinWhole(const CString& text)
{
    int64_t value = 0;
    for (int i = 0; i < text.GetLength(); ++i)
        value = value * 10 + (text[i] - u'0');
    return static_cast<int>(value);
}

} // namespace

std::optional<std::pair<int, int>> WholeRange(const CString& text)
{
    const int tilde = text.Find(u'~');
    if (tilde < 0)
        return std::nullopt;
    CString low = text.Left(tilde);
    CString high = text.Mid(tilde + 1);
    low.Trim();
    high.Trim();
    if (!LilinDigitsOnly(low) || !LilinDigitsOnly(high))
        return std::nullopt;
    return std::pair<int, int>{LilinWhole(low), LilinWhole(high)};
}

std::vector<CString> RangeItemsDescending(const CString& text)
{
    std::vector<CString> items;
    const auto range = WholeRange(text);
    if (!range)
        return items;
    const int64_t high = std::max(range->first, range->second);
    const int64_t low = std::max<int64_t>(std::min(range->first, range->second), high - kRangeItemLimit + 1);
    for (int64_t value = high; value >= low; --value) {
        CString item;
        item.Format(u"%d", static_cast<int>(value));
        items.push_back(item);
    }
    return items;
}

std::vector<CString> SplitEntries(const CString& text, WCHAR separator)
{
    std::vector<CString> entries;
    int start = 0;
    while (start <= text.GetLength()) {
        int end = text.Find(separator, start);
        if (end < 0)
            end = text.GetLength();
        if (end > start)
            entries.push_back(text.Mid(start, end - start));
        start = end + 1;
    }
    return entries;
}

std::optional<std::vector<CString>> LilinBitRatesFor(const CString& fpsRanges, const CString& bitrateRanges,
                                                     const CString& frameRate)
{
    const std::vector<CString> ranges = SplitEntries(fpsRanges, u'/');
    const std::vector<CString> lists = SplitEntries(bitrateRanges, u'/');
    if (ranges.size() != lists.size() || !LilinDigitsOnly(frameRate))
        return std::nullopt;
    const int rate = LilinWhole(frameRate);
    for (size_t i = 0; i < ranges.size(); ++i) {
        const auto range = WholeRange(ranges[i]);
        if (range && range->first <= rate && rate <= range->second)
            return SplitList(lists[i]);
    }
    return std::nullopt;
}

LilinCodecGroups LilinGroupsOf(const CString& videoCodec)
{
    if (videoCodec.CompareNoCase(u"jpeg") == 0)
        return {true, false, true, false};
    if (videoCodec.CompareNoCase(u"h264") == 0)
        return {true, false, false, true};
    if (videoCodec.CompareNoCase(u"jpeg-h264") == 0)
        return {true, true, true, true};
    return {};
}

LilinVideoShown LilinVideoWritten(const LilinVideoShown& shown, const wq::CEleChannelLilin_video_setting& video)
{
    LilinVideoShown written;
    written.videoCodecs = ShownOr(shown.videoCodecs, video.video_codecs);
    written.recordCodec = ShownOr(shown.recordCodec, video.record_codec);
    written.jpegResolution = ShownOr(shown.jpegResolution, video.mjpeg_setting.resolution);
    written.quality = ShownOr(shown.quality, video.mjpeg_setting.quality);
    written.h264Resolution = ShownOr(shown.h264Resolution, video.h264_setting.resolution);
    written.fps = ShownOr(shown.fps, video.h264_setting.fps);
    written.bitrate = ShownOr(shown.bitrate, video.h264_setting.bitrate);
    written.mode = ShownOr(shown.mode, video.h264_setting.mode);
    written.entropy = ShownOr(shown.entropy, video.h264_setting.entropy_coding_mode);
    return written;
}

bool WriteLilinVideo(const LilinVideoShown& shown, wq::CEleChannelLilin_video_setting& video)
{
    const LilinVideoShown written = LilinVideoWritten(shown, video);
    const std::pair<const CString*, CString*> fields[] = {
        {&written.videoCodecs, &video.video_codecs},
        {&written.recordCodec, &video.record_codec},
        {&written.jpegResolution, &video.mjpeg_setting.resolution},
        {&written.quality, &video.mjpeg_setting.quality},
        {&written.h264Resolution, &video.h264_setting.resolution},
        {&written.fps, &video.h264_setting.fps},
        {&written.bitrate, &video.h264_setting.bitrate},
        {&written.mode, &video.h264_setting.mode},
        {&written.entropy, &video.h264_setting.entropy_coding_mode},
    };
    const bool differs = std::any_of(std::begin(fields), std::end(fields),
                                     [](const auto& field) { return field.first->CompareNoCase(*field.second) != 0; });
    if (!differs)
        return false;
    for (const auto& [value, stored] : fields)
        *stored = *value;
    return true;
}

// ---- FlexWATCH --------------------------------------------------------------------------------

namespace {

/** A decimal number ("25", "7.50"); nothing for any other text. */
std::optional<double> FlexDecimal(const CString& text)
{
    const std::string utf8 = text.ToUtf8();
    if (utf8.empty() || utf8.size() > 32)
        return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(utf8.c_str(), &end);
    if (end != utf8.c_str() + utf8.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

/** The shown size split into width and height at its first 'x'; nothing without one. */
std::optional<std::pair<CString, CString>> FlexSize(const CString& size)
{
    const int x = size.Find(u'x');
    if (x < 0)
        return std::nullopt;
    return std::pair<CString, CString>{size.Left(x), size.Mid(x + 1)};
}

/** Writes the shown size into width and height when it differs; false when it cannot be read. */
bool FlexWriteSize(const CString& shown, const FlexCamera& camera, CString& width, CString& height)
{
    if (shown.IsEmpty() || shown.CompareNoCase(width + u"x" + height) == 0)
        return true;
    const std::optional<CString> size = FlexResolutionOf(shown, camera);
    if (!size)
        return false;
    const auto parts = FlexSize(*size);
    if (!parts)
        return false;
    width = parts->first;
    height = parts->second;
    return true;
}

void FlexWriteText(const CString& shown, CString& stored)
{
    if (!shown.IsEmpty() && shown.Compare(stored) != 0)
        stored = shown;
}

} // namespace

CString FlexStandard(const CString& lightFrequency)
{
    if (lightFrequency == u"60")
        return u"NTSC";
    if (lightFrequency == u"50")
        return u"PAL";
    return CString();
}

std::optional<CString> FlexResolutionOf(const CString& item, const FlexCamera& camera)
{
    if (camera.model.CompareNoCase(kFlexSingleSizeModel) == 0)
        return item;
    if (FlexStandard(camera.lightFrequency).IsEmpty())
        return std::nullopt;
    const int slash = item.Find(u'/');
    if (slash < 0)
        return item;
    return camera.lightFrequency == u"60" ? item.Left(slash) : item.Mid(slash + 1);
}

std::vector<CString> FlexH264FrameRates(const CString& baseRate, const CString& range)
{
    std::vector<CString> rates;
    const std::optional<double> base = FlexDecimal(baseRate);
    const auto bounds = WholeRange(range);
    if (!base || !bounds)
        return rates;
    const int64_t last = bounds->second;
    for (int64_t k = std::max(1, bounds->first); k <= last && rates.size() < size_t(kRangeItemLimit); ++k) {
        // Single precision, as the camera's own list is made.
        const float value = static_cast<float>(*base) / static_cast<float>(k);
        if (value < 1.0F)
            break;
        char text[48];
        std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
        rates.emplace_back(CString(text));
    }
    return rates;
}

bool FlexSameRate(const CString& a, const CString& b)
{
    const std::optional<double> x = FlexDecimal(a);
    const std::optional<double> y = FlexDecimal(b);
    if (!x || !y)
        return !x && !y && a == b;
    return *x == *y;
}

int FlexH264Position(const CString& storedFps, int count)
{
    const int position = LilinDigitsOnly(storedFps) ? LilinWhole(storedFps) - 1 : -1;
    return position < 0 || position >= count ? 0 : position;
}

std::optional<std::pair<bool, bool>> FlexModeControls(const CString& mode)
{
    if (mode.CompareNoCase(u"vbr") == 0)
        return std::pair{true, false};
    if (mode.CompareNoCase(u"cbr") == 0)
        return std::pair{false, true};
    return std::nullopt;
}

FlexCodecControls FlexControlsOf(const CString& videoCodec, const CString& mode)
{
    FlexCodecControls controls;
    if (videoCodec.CompareNoCase(u"jpeg") == 0) {
        controls = {true, false, true, false, true, false, false};
        return controls;
    }
    if (videoCodec.CompareNoCase(u"h264") == 0)
        controls = {true, false, false, true};
    else if (videoCodec.CompareNoCase(u"jpeg-h264") == 0)
        controls = {true, true, true, true};
    else
        return controls;
    if (const auto modeControls = FlexModeControls(mode)) {
        controls.modeKnown = true;
        controls.quality = modeControls->first;
        controls.bitrate = modeControls->second;
    }
    return controls;
}

bool WriteFlexMjpeg(const FlexMjpegShown& shown, const FlexCamera& camera, wq::CEleChannelFlexWATCH_mjpeg_setting& mjpeg)
{
    wq::CEleChannelFlexWATCH_mjpeg_setting next = mjpeg;
    if (!FlexWriteSize(shown.resolution, camera, next.width, next.height))
        return false;
    if (!shown.fps.IsEmpty() && !FlexSameRate(shown.fps, next.fps))
        next.fps = shown.fps;
    FlexWriteText(shown.quality, next.quality);
    mjpeg = next;
    return true;
}

bool WriteFlexH264(const FlexH264Shown& shown, const FlexCamera& camera, wq::CEleChannelFlexWATCH_h264_setting& h264)
{
    wq::CEleChannelFlexWATCH_h264_setting next = h264;
    if (!FlexWriteSize(shown.resolution, camera, next.width, next.height))
        return false;
    if (shown.position >= 0) {
        const int stored = LilinDigitsOnly(next.fps) ? LilinWhole(next.fps) : 0;
        if (shown.position + 1 != stored)
            next.fps.Format(u"%d", shown.position + 1);
    }
    FlexWriteText(shown.mode, next.mode);
    FlexWriteText(shown.quality, next.quality);
    FlexWriteText(shown.bitrate, next.bitrate);
    FlexWriteText(shown.gop, next.gop_length);
    h264 = next;
    return true;
}

// ---- Mobotix ----------------------------------------------------------------------------------

namespace {

CString MobotixValue(const CMapStringToString& map, const WCHAR* key)
{
    CString value;
    map.Lookup(key, value);
    return value;
}

/** A side of a custom size: a legal name text of digits only, from 1 to the limit. */
bool MobotixSideFits(CString side, int limit)
{
    return wq::TarselUtility::IsLegalNameString(side) && LilinDigitsOnly(side) && LilinWhole(side) >= 1 &&
           LilinWhole(side) <= limit;
}

} // namespace

std::pair<int, int> MobotixCustomLimits(const CString& profileResolutions)
{
    const std::vector<CString> sizes = SplitList(profileResolutions);
    if (sizes.empty())
        return {0, 0};
    const int x = sizes.front().Find(u'x');
    if (x < 0)
        return {0, 0};
    const CString width = sizes.front().Left(x);
    const CString height = sizes.front().Mid(x + 1);
    return {LilinDigitsOnly(width) ? LilinWhole(width) : 0, LilinDigitsOnly(height) ? LilinWhole(height) : 0};
}

MobotixCustomRefusal MobotixCustomCheck(const CString& custom, std::pair<int, int> limits)
{
    const int x = custom.Find(u'x');
    if (x < 0)
        return MobotixCustomRefusal::Format;
    if (!MobotixSideFits(custom.Left(x), limits.first))
        return MobotixCustomRefusal::Width;
    if (!MobotixSideFits(custom.Mid(x + 1), limits.second))
        return MobotixCustomRefusal::Height;
    return MobotixCustomRefusal::None;
}

bool WriteMobotixVideo(const MobotixVideoShown& shown, CMapStringToString& video)
{
    CString width = MobotixValue(video, u"width");
    CString height = MobotixValue(video, u"height");
    CString enabled = MobotixValue(video, u"enabled_custom_size");
    if (shown.size.CompareNoCase(kMobotixCustomSize) == 0) {
        enabled = u"Y";
    } else if (const int x = shown.size.Find(u'x'); x > 0 && x + 1 < shown.size.GetLength()) {
        width = shown.size.Left(x);
        height = shown.size.Mid(x + 1);
        enabled = u"N";
    }
    CString customWidth = MobotixValue(video, u"custom_size_width");
    CString customHeight = MobotixValue(video, u"custom_size_height");
    if (const int x = shown.custom.Find(u'x'); x > 0 && x + 1 < shown.custom.GetLength()) {
        customWidth = shown.custom.Left(x);
        customHeight = shown.custom.Mid(x + 1);
    }
    const std::pair<const WCHAR*, CString> keys[] = {
        {u"video_codecs", ShownOr(shown.videoCodecs, MobotixValue(video, u"video_codecs"))},
        {u"record_codec", ShownOr(shown.recordCodec, MobotixValue(video, u"record_codec"))},
        {u"camera_selection", ShownOr(shown.cameraSelection, MobotixValue(video, u"camera_selection"))},
        {u"display_mode_left", ShownOr(shown.displayLeft, MobotixValue(video, u"display_mode_left"))},
        {u"display_mode_right", ShownOr(shown.displayRight, MobotixValue(video, u"display_mode_right"))},
        {u"enabled_custom_size", enabled},
        {u"width", width},
        {u"height", height},
        {u"custom_size_width", customWidth},
        {u"custom_size_height", customHeight},
        {u"fps", ShownOr(shown.fps, MobotixValue(video, u"fps"))},
        {u"quality", ShownOr(shown.quality, MobotixValue(video, u"quality"))},
        {u"image_quality", ShownOr(shown.imageQuality, MobotixValue(video, u"image_quality"))},
    };
    const bool differs = std::any_of(std::begin(keys), std::end(keys), [&](const auto& key) {
        return key.second.CompareNoCase(MobotixValue(video, key.first)) != 0;
    });
    if (!differs)
        return false;
    for (const auto& [key, value] : keys)
        video.SetAt(key, value);
    return true;
}

// ---- iCanTek ----------------------------------------------------------------------------------

std::optional<std::vector<CString>> ICanTekVideoRates(const ICanTekTables& tables, int resolution)
{
    if (resolution < 0 || static_cast<size_t>(resolution) >= tables.resolutions.size() ||
        tables.resolutions.size() != tables.maxRates.size())
        return std::nullopt;
    return SplitList(tables.maxRates[static_cast<size_t>(resolution)]);
}

std::optional<std::vector<CString>> ICanTekFrameRates(const ICanTekTables& tables, int resolution,
                                                      const CString& videoRate)
{
    const size_t count = tables.resolutions.size();
    const size_t rates = tables.rates.size();
    if (resolution < 0 || static_cast<size_t>(resolution) >= count || rates * count != tables.frameRates.size())
        return std::nullopt;
    size_t rate = rates;
    for (size_t i = 0; i < rates; ++i)
        if (tables.rates[i] == videoRate) {
            rate = i;
            break;
        }
    if (rate == rates)
        return std::nullopt;
    const CString& cell = tables.frameRates[rate + rates * static_cast<size_t>(resolution)];
    std::vector<CString> items = RangeItemsDescending(cell.Find(u'~') >= 0 ? cell : cell + u"~" + cell);
    if (items.empty())
        return std::nullopt;
    return items;
}

namespace {

/** The shown size split at its first "x" into width and height (a size without one keeps the
 *  stored), then the other values (a list showing nothing keeps the stored): all written when one
 *  differs from what is stored, without regard to case. */
bool WriteSizeAndValues(const CString& resolution, CString& width, CString& height,
                        std::initializer_list<std::pair<CString, CString*>> values)
{
    CString shownWidth = width;
    CString shownHeight = height;
    if (const int x = resolution.Find(u'x'); x >= 0) {
        shownWidth = resolution.Left(x);
        shownHeight = resolution.Mid(x + 1);
    }
    std::vector<std::pair<CString, CString*>> fields = {{shownWidth, &width}, {shownHeight, &height}};
    for (const auto& [shown, stored] : values)
        fields.emplace_back(ShownOr(shown, *stored), stored);
    const bool differs = std::any_of(fields.begin(), fields.end(),
                                     [](const auto& field) { return field.first.CompareNoCase(*field.second) != 0; });
    if (!differs)
        return false;
    for (const auto& [value, stored] : fields)
        *stored = value;
    return true;
}

} // namespace

bool WriteICanTekVideo(const CString& resolution, const CString& fps, const CString& bitrate,
                       wq::CEleChanneliCanTek_mjpeg_setting& mjpeg)
{
    return WriteSizeAndValues(resolution, mjpeg.width, mjpeg.height, {{fps, &mjpeg.fps}, {bitrate, &mjpeg.bitrate}});
}

// ---- DynaColor --------------------------------------------------------------------------------

std::optional<std::vector<CString>> DynaColorFrameRates(const CString& maximum)
{
    const std::optional<double> top = FlexDecimal(maximum);
    if (!top || *top <= 0.0 || *top > 1000.0)
        return std::nullopt;
    std::vector<CString> rates;
    for (const double step : {0.0, 2.0, 5.0}) {
        const double rate = *top - step;
        if (rate <= 1.0)
            continue;
        char text[32];
        std::snprintf(text, sizeof text, "%.1f", rate);
        rates.emplace_back(CString(text));
    }
    rates.emplace_back(u"1.0");
    return rates;
}

DynaColorRecording DynaColorRecordingOf(const CString& videoCodecs, bool offerAll)
{
    struct Set {
        const char16_t* codecs;
        std::vector<CString> choices;
        bool jpeg, mpeg4, h264;
    };
    static const Set sets[] = {
        {u"jpeg", {u"jpeg"}, true, false, false},
        {u"mpeg4", {u"mpeg4"}, false, true, false},
        {u"h264", {u"h264"}, false, false, true},
        {u"jpeg-mpeg4", {u"jpeg", u"mpeg4"}, true, true, false},
        {u"jpeg-h264", {u"jpeg", u"h264"}, true, false, true},
        {u"mpeg4-h264", {u"mpeg4", u"h264"}, false, true, true},
    };
    for (const Set& set : sets) {
        if (videoCodecs.CompareNoCase(set.codecs) != 0)
            continue;
        DynaColorRecording recording{true, set.choices, set.choices.size() > 1, set.jpeg, set.mpeg4, set.h264};
        if (offerAll && !recording.pick)
            recording.choices = {u"jpeg", u"mpeg4", u"h264"};
        return recording;
    }
    return {};
}

bool WriteDynaColorStreams(const DynaColorStreamsShown& shown, wq::CEleChannelDynaColor_video_setting& video)
{
    wq::CEleChannelDynaColor_mjpeg_setting& jpeg = video.mjpeg_setting;
    wq::CEleChannelDynaColorMpeg4Settings& mpeg4 = video.mpeg4_setting;
    wq::CEleChannelDynaColorH264Settings& h264 = video.h264_setting;
    CString* const stored[16] = {&jpeg.streaming_protocol, &jpeg.resolution,       &jpeg.fps,  &jpeg.compress,
                                 &mpeg4.streaming_protocol, &mpeg4.resolution,     &mpeg4.fps, &mpeg4.compress,
                                 &mpeg4.gov,                &mpeg4.mode,           &h264.streaming_protocol,
                                 &h264.resolution,          &h264.fps,             &h264.compress,
                                 &h264.gov,                 &h264.mode};
    const auto isRate = [](size_t i) { return i == 2 || i == 6 || i == 12; };
    bool differs = false;
    for (size_t i = 0; i < shown.size() && !differs; ++i) {
        const CString value = ShownOr(shown[i], *stored[i]);
        // "30" and "30.0" are one frame rate.
        differs = isRate(i) ? !FlexSameRate(value, *stored[i]) : value.CompareNoCase(*stored[i]) != 0;
    }
    if (!differs)
        return false;
    for (size_t i = 0; i < shown.size(); ++i)
        *stored[i] = ShownOr(shown[i], *stored[i]);
    return true;
}

// ---- Toshiba ----------------------------------------------------------------------------------

std::vector<CString> ToshibaResolutions() { return {u"1280x960", u"640x480", u"320x240", u"160x120"}; }

std::vector<CString> ToshibaCompressions() { return {u"Low", u"mid-Low", u"Standard", u"mid-High", u"High"}; }

std::vector<CString> ToshibaFrameRates(const CString& resolution)
{
    if (resolution.CompareNoCase(kToshibaFullSize) == 0)
        return {u"7.5", u"3.0", u"2.0", u"1.0"};
    return {u"30.0", u"15.0", u"7.5", u"3.0", u"2.0", u"1.0"};
}

CString ToshibaFrameRateAfter(const CString& resolution, const CString& previous)
{
    if (resolution.CompareNoCase(kToshibaFullSize) != 0)
        return previous;
    for (const CString& rate : ToshibaFrameRates(resolution))
        if (rate.CompareNoCase(previous) == 0)
            return previous;
    return u"7.5";
}

CString ToshibaResolutionAfter(const CString& resolution, const CString& frameRate)
{
    const bool fast = frameRate.CompareNoCase(u"30.0") == 0 || frameRate.CompareNoCase(u"15.0") == 0;
    return fast && resolution.CompareNoCase(kToshibaFullSize) == 0 ? CString(u"640x480") : resolution;
}

bool WriteToshibaVideo(const ToshibaVideoShown& shown, wq::CEleChannelToshiba_mjpeg_setting& mjpeg)
{
    return WriteSizeAndValues(shown.resolution, mjpeg.width, mjpeg.height,
                              {{shown.compression, &mjpeg.compression}, {shown.fps, &mjpeg.fps}});
}

} // namespace pelion::settings::video

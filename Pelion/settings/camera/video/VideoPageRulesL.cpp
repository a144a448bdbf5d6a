#include "Pelion/settings/camera/video/VideoPageRulesL.h"

#include "Pelion/settings/camera/video/VideoPageRules.h"
#include "TarselKernel/channels/CEleChannelLilin.h"

#include <algorithm>
#include <cstdint>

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

} // namespace pelion::settings::video

#include "Pelion/settings/camera/video/VideoPageRules.h"

#include "Pelion/settings/kit/FieldTable.h"
#include "TarselKernel/camera/CCameraUtility.h"
#include "TarselKernel/channels/CEleChannelArecont.h"
#include "TarselKernel/channels/CEleChannelAxis.h"
#include "TarselKernel/channels/CEleChannelQuiron.h"
#include "TarselKernel/channels/CEleChannelSony.h"
#include "TarselKernel/channels/CEleChannelZavio.h"
#include "TarselKernel/util/TarselUtility.h"

#include <algorithm>

namespace pelion::settings::video {

namespace {

bool SameVideoText(const CString& a, const CString& b) { return a.CompareNoCase(b) == 0; }

/** Compares a field with the value it would take and assigns it; true when they differed. */
struct VideoFieldWriter {
    bool changed = false;
    void operator()(CString& field, const CString& value)
    {
        if (!SameVideoText(field, value))
            changed = true;
        field = value;
    }
};

/** A size as it would be written: the shown one when it splits, else the stored one. */
std::pair<CString, CString> VideoSizeOr(const CString& shown, const CString& width, const CString& height)
{
    if (const auto size = SplitSize(shown))
        return *size;
    return {width, height};
}

} // namespace

std::vector<CString> SplitList(const CString& text) { return wq::TarselUtility::GetProfileCombination(text, u","); }

bool Contains(const std::vector<CString>& items, const CString& text)
{
    return std::any_of(items.begin(), items.end(), [&](const CString& item) { return SameVideoText(item, text); });
}

CodecGroups GroupsOfFormat(const CString& format)
{
    struct Row {
        const WCHAR* format;
        CodecGroups groups;
    };
    static const Row rows[] = {
        {u"jpeg", {true, false, true, false, false}},      {u"mpeg4", {true, false, false, true, false}},
        {u"h264", {true, false, false, false, true}},      {u"jpeg-mpeg4", {true, true, true, true, false}},
        {u"jpeg-h264", {true, true, true, false, true}},   {u"mpeg4-h264", {true, true, false, true, true}},
    };
    for (const Row& row : rows)
        if (format.CompareNoCase(row.format) == 0)
            return row.groups;
    return {};
}

bool IsSingleCodec(const CString& format)
{
    const CodecGroups groups = GroupsOfFormat(format);
    return groups.known && !groups.recording;
}

CString ProposedRecording(const CString& format, const CString& shownRecording)
{
    return IsSingleCodec(format) ? format : shownRecording;
}

int LeadingNumber(const CString& text)
{
    long long value = 0;
    int i = 0;
    while (i < text.GetLength() && text[i] == u' ')
        ++i;
    for (; i < text.GetLength() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        value = std::min<long long>(value * 10 + (text[i] - u'0'), 1'000'000'000);
    return static_cast<int>(value);
}

std::vector<CString> FrameRatesUpTo(const std::vector<CString>& capabilities, int index)
{
    std::vector<CString> rates;
    if (index < 0 || static_cast<size_t>(index) >= capabilities.size())
        return rates;
    // A camera offers a few dozen rates at most; a hostile entry does not fill the list.
    const int highest = std::min(LeadingNumber(capabilities[size_t(index)]), 1000);
    for (int rate = 1; rate <= highest; ++rate) {
        CString text;
        text.Format(u"%d", rate);
        rates.push_back(text);
    }
    return rates;
}

CString KeepOrFirst(const std::vector<CString>& items, const CString& previous)
{
    for (const CString& item : items)
        if (SameVideoText(item, previous))
            return item;
    return items.empty() ? CString() : items.front();
}

std::optional<std::pair<CString, CString>> SplitSize(const CString& size)
{
    const int x = size.Find(u'x') >= 0 ? size.Find(u'x') : size.Find(u'X');
    if (x <= 0 || x == size.GetLength() - 1)
        return std::nullopt;
    CString width = size.Left(x);
    CString height = size.Mid(x + 1);
    if (!IsDigits(width) || !IsDigits(height))
        return std::nullopt;
    return std::pair{width, height};
}

CString ShownOr(const CString& shown, const CString& stored) { return shown.IsEmpty() ? stored : shown; }

bool DigitsInRange(const CString& text, long long minimum, long long maximum)
{
    // Digits first; a length no range here needs is refused before it is read as a number.
    if (!IsDigits(text) || text.GetLength() > 12)
        return false;
    const long long value = std::stoll(text.ToUtf8());
    return value >= minimum && value <= maximum;
}

// ---- Axis ------------------------------------------------------------------------------------

std::vector<CString> AxisRecordingChoices(const CString& profileCodecs)
{
    CString lower = profileCodecs;
    lower.MakeLower();
    if (lower.Find(u"h264") >= 0)
        return {u"jpeg", u"h264"};
    return {u"jpeg", u"mpeg4"};
}

int AxisVideoRefusal(const AxisVideoShown& shown)
{
    if (shown.frameSizeLimited && !DigitsInRange(shown.frameSize, 1, 99999999))
        return kAxisFrameSizeLabel;
    if (!shown.h264Supported)
        return 0;
    if (!DigitsInRange(shown.h264GovLength, 1, 61400))
        return kAxisGovLengthLabel;
    if (shown.h264Constant && !DigitsInRange(shown.h264Target, 1, 10000))
        return kAxisTargetLabel;
    return 0;
}

bool WriteAxisVideo(const AxisVideoShown& shown, wq::CEleChannelAxis_video_setting& video,
                    const wq::CEleChannelAxis_video_setting& defaults, bool withCodecs)
{
    wq::CEleChannelAxis_video_setting next = video;
    VideoFieldWriter set;
    if (withCodecs) {
        set(next.video_codecs, ShownOr(shown.videoCodecs, video.video_codecs));
        set(next.record_codec, ShownOr(shown.recordCodec, video.record_codec));
    }
    const auto fps = [](const CString& value, const CString& stored, const CString& fallback) {
        return ShownOr(value, ShownOr(stored, fallback));
    };
    set(next.compression, ShownOr(shown.compression, video.compression));
    auto& jpeg = next.mjpeg_setting;
    set(jpeg.resolution, ShownOr(shown.jpegResolution, video.mjpeg_setting.resolution));
    set(jpeg.fps, fps(shown.jpegFps, video.mjpeg_setting.fps, defaults.mjpeg_setting.fps));
    set(jpeg.max_frame_size, shown.frameSizeLimited ? ShownOr(shown.frameSize, video.mjpeg_setting.max_frame_size)
                                                    : CString(u"0"));
    // One streaming protocol serves both streams: the H.264 list's when it has a choice.
    const CString protocol = ShownOr(shown.h264Protocol, ShownOr(shown.mpeg4Protocol, video.h264_setting.streaming_protocol));
    auto& mpeg4 = next.mpeg4_setting;
    set(mpeg4.resolution, ShownOr(shown.mpeg4Resolution, video.mpeg4_setting.resolution));
    set(mpeg4.fps, fps(shown.mpeg4Fps, video.mpeg4_setting.fps, defaults.mpeg4_setting.fps));
    set(mpeg4.gov_structure, ShownOr(shown.mpeg4GovStructure, video.mpeg4_setting.gov_structure));
    set(mpeg4.gov_length, ShownOr(shown.mpeg4GovLength, video.mpeg4_setting.gov_length));
    set(mpeg4.max_bit_rate,
        shown.mpeg4BitRateLimited ? ShownOr(shown.mpeg4MaxBitRate, video.mpeg4_setting.max_bit_rate) : CString(u"0"));
    set(mpeg4.target_bit_rate,
        shown.mpeg4Constant ? ShownOr(shown.mpeg4Target, video.mpeg4_setting.target_bit_rate) : CString(u"0"));
    set(mpeg4.mode, shown.mpeg4Constant ? u"cbr" : u"vbr");
    set(mpeg4.streaming_protocol, protocol);
    auto& h264 = next.h264_setting;
    set(h264.resolution, ShownOr(shown.h264Resolution, video.h264_setting.resolution));
    set(h264.fps, fps(shown.h264Fps, video.h264_setting.fps, defaults.h264_setting.fps));
    set(h264.gov_structure, ShownOr(shown.h264GovStructure, video.h264_setting.gov_structure));
    set(h264.gov_length, ShownOr(shown.h264GovLength, video.h264_setting.gov_length));
    set(h264.target_bit_rate,
        shown.h264Constant ? ShownOr(shown.h264Target, video.h264_setting.target_bit_rate) : CString(u"0"));
    set(h264.mode, shown.h264Constant ? u"cbr" : u"vbr");
    set(h264.streaming_protocol, protocol);
    if (set.changed)
        video = next;
    return set.changed;
}

// ---- Quiron ----------------------------------------------------------------------------------

QuironModelLists QuironListsFor(const CString& vmodel)
{
    using U = wq::CCameraUtility;
    const WCHAR* model = vmodel.GetString();
    QuironModelLists lists;
    const bool small = U::IsQuironQZ100(model) || U::IsDorvo_DV100(model);
    if (small) {
        lists.ratios = {u"Low", u"Standard", u"High"};
        lists.ratioValues = {1, 3, 5};
        lists.monitorSizes = {u"640x480", u"320x240"};
    } else {
        lists.ratios = {u"Low", u"mid-Low", u"Standard", u"mid-High", u"High"};
        lists.ratioValues = {1, 2, 3, 4, 5};
        lists.monitorSizes = {u"1280x960", u"640x480", u"320x240"};
    }
    const bool a = U::IsQuironQN200_A(model) || U::IsQuironQN210_A(model);
    const bool b = U::IsQuironQN200_B(model) || U::IsQuironQN210_B(model);
    if (b)
        lists.frameRates = {u"25.0", u"12.5", u"7.5", u"3.0", u"2.0", u"1.0"};
    else
        lists.frameRates = {u"30.0", u"15.0", u"7.5", u"3.0", u"2.0", u"1.0"};
    lists.limitsLargeSize = a || b;
    return lists;
}

std::vector<CString> QuironFrameRates(const QuironModelLists& lists, const CString& monitorSize)
{
    std::vector<CString> rates = lists.frameRates;
    if (lists.limitsLargeSize && SameVideoText(monitorSize, u"1280x960") && !rates.empty())
        rates.erase(rates.begin());
    return rates;
}

bool WriteQuironVideo(const QuironVideoShown& shown, wq::CEleChannelQuiron_video_setting& video)
{
    wq::CEleChannelQuiron_video_setting next = video;
    VideoFieldWriter set;
    const auto [jpegWidth, jpegHeight] = VideoSizeOr(shown.jpegSize, video.mjpeg_setting.width, video.mjpeg_setting.height);
    const auto [mpegWidth, mpegHeight] =
        VideoSizeOr(shown.mpeg4Size, video.mpeg4_setting.width, video.mpeg4_setting.height);
    set(next.mjpeg_setting.width, jpegWidth);
    set(next.mjpeg_setting.height, jpegHeight);
    set(next.mpeg4_setting.width, mpegWidth);
    set(next.mpeg4_setting.height, mpegHeight);
    CString compression = video.mjpeg_setting.compression;
    if (shown.compression)
        compression.Format(u"%d", *shown.compression);
    set(next.mjpeg_setting.compression, compression);
    set(next.mjpeg_setting.fps, ShownOr(shown.jpegFps, video.mjpeg_setting.fps));
    set(next.mpeg4_setting.bitrate, ShownOr(shown.mpeg4Bitrate, video.mpeg4_setting.bitrate));
    if (set.changed)
        video = next;
    return set.changed;
}

// ---- Zavio -----------------------------------------------------------------------------------

std::vector<CString> ZavioRecordingChoices(const CString& videoCodec)
{
    std::vector<CString> choices;
    for (const WCHAR* codec : {u"jpeg", u"mpeg4", u"h264"})
        if (videoCodec.Find(codec) >= 0)
            choices.emplace_back(codec);
    return choices;
}

CString ZavioProposedRecording(const CString& videoCodec, const CString& shownRecording)
{
    const int dash = videoCodec.Find(u'-');
    if (dash < 0)
        return videoCodec;
    if (!shownRecording.IsEmpty() && videoCodec.Find(shownRecording.GetString()) >= 0)
        return shownRecording;
    return videoCodec.Left(dash);
}

int ZavioModeIndex(const std::vector<CString>& modes, const CString& stored)
{
    for (size_t i = 0; i < modes.size(); ++i)
        if (modes[i] == stored)
            return static_cast<int>(i);
    return static_cast<int>(modes.size());
}

namespace {

template <class Stream>
void WriteZavioStream(const ZavioStreamShown& shown, const std::vector<CString>& modes, Stream& stream, bool bitrate)
{
    if (const auto size = SplitSize(shown.resolution)) {
        stream.width = size->first;
        stream.height = size->second;
    }
    // A radio that stands for no mode value keeps the stored mode.
    if (shown.modeIndex >= 0 && static_cast<size_t>(shown.modeIndex) < modes.size())
        stream.fixed_mode = modes[size_t(shown.modeIndex)];
    stream.fps = ShownOr(shown.fps, stream.fps);
    stream.fixed_quality = ShownOr(shown.quality, stream.fixed_quality);
    if constexpr (requires { stream.fixed_bitrate; })
        if (bitrate)
            stream.fixed_bitrate = ShownOr(shown.bitrate, stream.fixed_bitrate);
}

} // namespace

void WriteZavioVideo(const ZavioVideoShown& shown, const ZavioModes& modes, wq::CEleChannelZavio_video_setting& video)
{
    video.record_codec = ShownOr(shown.recordCodec, video.record_codec);
    video.video_codecs = ShownOr(shown.videoCodecs, video.video_codecs);
    WriteZavioStream(shown.jpeg, modes.jpeg, video.mjpeg_setting, false);
    WriteZavioStream(shown.mpeg4, modes.mpeg4, video.mpeg4_setting, true);
    if (video.has_h264)
        WriteZavioStream(shown.h264, modes.h264, video.h264_setting, true);
}

// ---- Sony ------------------------------------------------------------------------------------

std::vector<CString> SonyCodecTexts() { return {u"jpeg", u"mpeg4", u"h264", u"jpeg-mpeg4", u"jpeg-h264", u"mpeg4-h264"}; }

std::optional<std::vector<CString>> SonyRecordingChoices(const CString& loadedVideo)
{
    if (IsSingleCodec(loadedVideo))
        return SonyCodecTexts();
    if (SameVideoText(loadedVideo, u"jpeg-mpeg4"))
        return std::vector<CString>{u"jpeg", u"mpeg4"};
    if (SameVideoText(loadedVideo, u"jpeg-h264"))
        return std::vector<CString>{u"jpeg", u"h264"};
    if (SameVideoText(loadedVideo, u"mpeg4-h264"))
        return std::vector<CString>{u"mpeg4", u"h264"};
    return std::nullopt;
}

std::vector<CString> LimitFrameRates(const std::vector<CString>& jpegRates, int maximum)
{
    std::vector<CString> rates;
    for (const CString& rate : jpegRates)
        if (LeadingNumber(rate) <= maximum)
            rates.push_back(rate);
    return rates;
}

std::optional<int> ParallelLimit(const std::vector<CString>& maxima, size_t sizeCount, int index)
{
    if (maxima.size() != sizeCount || index < 0 || static_cast<size_t>(index) >= maxima.size())
        return std::nullopt;
    return LeadingNumber(maxima[size_t(index)]);
}

std::optional<int> ChainLimit(const std::vector<CString>& entries, int entryIndex, int rateIndex)
{
    if (entryIndex < 0 || static_cast<size_t>(entryIndex) >= entries.size())
        return std::nullopt;
    const std::vector<CString> pieces = wq::TarselUtility::GetProfileCombination(entries[size_t(entryIndex)], u"/");
    if (rateIndex < 0 || static_cast<size_t>(rateIndex) >= pieces.size())
        return std::nullopt;
    return LeadingNumber(pieces[size_t(rateIndex)]);
}

std::vector<CString> SonyQualities(const CString& range)
{
    const int a = LeadingNumber(wq::TarselUtility::GetProfileLValue(range, u'~'));
    const int b = LeadingNumber(wq::TarselUtility::GetProfileRValue(range, u'~'));
    std::vector<CString> items;
    if (range.Find(u'~') < 0)
        return items;
    const int high = std::max(a, b);
    const int low = std::min(a, b);
    // A quality scale has a few dozen steps; a hostile range does not fill the list.
    for (int q = high; q >= low && high - q < 1000; --q) {
        CString text;
        text.Format(u"%d", q);
        items.push_back(text);
    }
    return items;
}

bool WriteSonyVideo(const SonyVideoShown& shown, wq::CEleChannelSony_video_setting& video)
{
    wq::CEleChannelSony_video_setting next = video;
    VideoFieldWriter set;
    set(next.video_codecs, ShownOr(shown.videoCodecs, video.video_codecs));
    set(next.record_codec, ShownOr(shown.recordCodec, video.record_codec));
    const auto size = [&](const CString& text, CString& width, CString& height) {
        const auto [w, h] = VideoSizeOr(text, width, height);
        set(width, w);
        set(height, h);
    };
    auto& jpeg = next.mjpeg_setting;
    size(shown.jpegSize, jpeg.width, jpeg.height);
    set(jpeg.fps, ShownOr(shown.jpegFps, video.mjpeg_setting.fps));
    set(jpeg.quality, ShownOr(shown.jpegQuality, video.mjpeg_setting.quality));
    const CString bandwidth = SameVideoText(shown.jpegBandwidth, u"Unlimited") ? CString(u"0.0") : shown.jpegBandwidth;
    set(jpeg.bandwidth, ShownOr(bandwidth, video.mjpeg_setting.bandwidth));
    auto& mpeg4 = next.mpeg4_setting;
    size(shown.mpeg4Size, mpeg4.width, mpeg4.height);
    set(mpeg4.fps, ShownOr(shown.mpeg4Fps, video.mpeg4_setting.fps));
    set(mpeg4.max_bit_rate, ShownOr(shown.mpeg4BitRate, video.mpeg4_setting.max_bit_rate));
    set(mpeg4.adaptive_rate_control, ShownOr(shown.mpeg4Adaptive, video.mpeg4_setting.adaptive_rate_control));
    auto& h264 = next.h264_setting;
    size(shown.h264Size, h264.width, h264.height);
    set(h264.fps, ShownOr(shown.h264Fps, video.h264_setting.fps));
    set(h264.max_bit_rate, ShownOr(shown.h264BitRate, video.h264_setting.max_bit_rate));
    set(h264.adaptive_rate_control, ShownOr(shown.h264Adaptive, video.h264_setting.adaptive_rate_control));
    if (set.changed)
        video = next;
    return set.changed;
}

// ---- Arecont ---------------------------------------------------------------------------------

bool ArecontIsH264(const CString& codec) { return SameVideoText(codec, u"h264"); }

int SceneGridStep(const CString& videoCodecs) { return videoCodecs.Find(u"264") >= 0 ? 64 : 32; }

int ArecontFrameLimit(const std::vector<CString>& capabilities, int sensorIndex)
{
    if (sensorIndex < 0 || static_cast<size_t>(sensorIndex) >= capabilities.size())
        return 30;
    return std::clamp(LeadingNumber(capabilities[size_t(sensorIndex)]), 1, 1000);
}

namespace {

std::optional<std::pair<int, int>> ArecontSizeNumbers(const CString& size)
{
    const auto split = SplitSize(size);
    if (!split || split->first.GetLength() > 6 || split->second.GetLength() > 6)
        return std::nullopt;
    return std::pair{LeadingNumber(split->first), LeadingNumber(split->second)};
}

} // namespace

int SensorInsertPosition(const std::vector<CString>& sizes, const CString& stored)
{
    const auto size = ArecontSizeNumbers(stored);
    if (!size || Contains(sizes, stored))
        return -1;
    for (size_t i = 0; i < sizes.size(); ++i) {
        const auto listed = ArecontSizeNumbers(sizes[i]);
        if (!listed)
            return -1;
        if (listed->first < size->first || (listed->first == size->first && listed->second < size->second))
            return static_cast<int>(i);
    }
    return -1;
}

std::pair<int, int> SensorOffsetRange(const std::vector<CString>& sizes, const CString& size)
{
    const auto full = sizes.empty() ? std::nullopt : ArecontSizeNumbers(sizes.front());
    const auto chosen = ArecontSizeNumbers(size);
    if (!full || !chosen)
        return {0, 0};
    return {std::max(0, full->first - chosen->first), std::max(0, full->second - chosen->second)};
}

CString ClampSensorOffset(const CString& text, int range)
{
    return DigitsInRange(text, 0, range) ? CString(text) : CString(u"0");
}

bool WriteArecontStream(const ArecontStreamShown& shown, wq::CEleChannelArecont_video_setting& video, bool immediate)
{
    wq::CEleChannelArecont_video_setting next = video;
    VideoFieldWriter set;
    if (!shown.enabled.IsEmpty())
        set(next.enabled, shown.enabled);
    set(next.xpos, ShownOr(shown.x, video.xpos));
    set(next.ypos, ShownOr(shown.y, video.ypos));
    set(next.width, ShownOr(shown.width, video.width));
    set(next.height, ShownOr(shown.height, video.height));
    const CString resolution = shown.halfView ? u"H" : u"F";
    const CString bitrate = SameVideoText(shown.bitrate, u"Unlimited") ? CString(u"0") : shown.bitrate;
    if (ArecontIsH264(shown.codec)) {
        auto& h264 = next.h264_setting;
        set(h264.resolution, resolution);
        set(h264.bitrate, ShownOr(bitrate, video.h264_setting.bitrate));
        if (!shown.intraPeriod.IsEmpty())
            set(h264.intra_period, shown.intraPeriod);
        set(h264.fps, ShownOr(shown.fps, video.h264_setting.fps));
        set(h264.quality, ShownOr(shown.quality, video.h264_setting.quality));
    } else {
        auto& jpeg = next.mjpeg_setting;
        set(jpeg.resolution, resolution);
        if (!shown.intraPeriod.IsEmpty())
            set(next.h264_setting.intra_period, shown.intraPeriod);
        set(jpeg.fps, ShownOr(shown.fps, video.mjpeg_setting.fps));
        set(jpeg.quality, ShownOr(shown.quality, video.mjpeg_setting.quality));
    }
    if (immediate) {
        set(next.video_codecs, ShownOr(shown.shownCodec, video.video_codecs));
        set(next.record_codec, ShownOr(shown.shownCodec, video.record_codec));
    }
    if (set.changed)
        video = next;
    return set.changed;
}

CString SubChannelName(const CString& channelName, int sub)
{
    CString name;
    name.Format(u"%s - Sub%d", channelName.GetString(), sub);
    return name;
}

} // namespace pelion::settings::video

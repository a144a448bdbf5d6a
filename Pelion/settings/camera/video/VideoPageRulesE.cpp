#include "Pelion/settings/camera/video/VideoPageRulesE.h"

#include "Pelion/settings/camera/video/VideoPageRules.h"
#include "TarselKernel/channels/CEleChannelHalden.h"
#include "TarselKernel/channels/CEleChannelPanasonic.h"
#include "TarselKernel/channels/CEleChannelPelco.h"
#include "TarselKernel/channels/CEleChannelSamsung.h"
#include "TarselKernel/channels/CEleChannelTessar.h"
#include "TarselKernel/util/TarselUtility.h"

#include <optional>

namespace pelion::settings::video {

namespace {

bool SameTextE(const CString& a, const CString& b) { return a.CompareNoCase(b) == 0; }

/** Two frame rates are the same when their numbers are ("30" and "30.0"); texts without a number
 *  compare as texts. */
bool SameRateE(const CString& a, const CString& b)
{
    const double x = PelcoNumber(a);
    const double y = PelcoNumber(b);
    if (x > 0 || y > 0)
        return x == y;
    return SameTextE(a, b);
}

std::optional<CString> PelcoFind(const std::vector<CString>& items, const CString& text, bool rate)
{
    if (text.IsEmpty())
        return std::nullopt;
    for (const CString& item : items)
        if (rate ? SameRateE(item, text) : SameTextE(item, text))
            return item;
    return std::nullopt;
}

/** Selects the text as offered; a stored text the list lacks is added and shown as stored; with
 *  no text the first item is shown. */
CString PelcoShowStored(std::vector<CString>& items, const CString& stored, bool rate = false)
{
    if (const auto found = PelcoFind(items, stored, rate))
        return *found;
    if (!stored.IsEmpty()) {
        items.push_back(stored);
        return stored;
    }
    return items.empty() ? CString() : items.front();
}

/** Selects the text while it is offered, else the first item (a choice the user made narrowed
 *  the list). */
CString PelcoKeepOrFirst(const std::vector<CString>& items, const CString& previous, bool rate = false)
{
    if (const auto found = PelcoFind(items, previous, rate))
        return *found;
    return items.empty() ? CString() : items.front();
}

/** The GOV range of a bit-rate list: of the entry with the bit rate, else of the first entry. */
void PelcoTakeGovRange(const PelcoBitRateList& entries, const CString& bitRate, PelcoGroupShown& group)
{
    if (entries.empty())
        return;
    CString range = entries.front().second;
    for (const PelcoBitRateEntry& entry : entries)
        if (SameTextE(entry.first, bitRate))
            range = entry.second;
    const int tilde = range.Find(u'~');
    if (tilde < 0)
        return;
    group.govMin = LeadingNumber(range.Left(tilde));
    group.govMax = LeadingNumber(range.Mid(tilde + 1));
}

void PelcoAddBitRates(const PelcoBitRateList& entries, PelcoGroupShown& group)
{
    for (const PelcoBitRateEntry& entry : entries)
        group.bitRates.push_back(entry.first);
}

const PelcoBitRateList* PelcoEntriesAt(const PelcoFrameRateMap& rates, const CString& rate)
{
    if (rate.IsEmpty())
        return nullptr;
    const auto found = rates.find(PelcoNumber(rate));
    return found != rates.end() ? &found->second : nullptr;
}

/** The size's key as the table spells it (the lists show the keys; a stored size may differ in
 *  case only). */
CString PelcoSizeKey(const PelcoCapabilityTable& table, const CString& format, size_t stream, const CString& codec,
                     const CString& size)
{
    for (const auto& [key, rates] : PelcoSizes(table, format, stream, codec))
        if (SameTextE(key, size))
            return key;
    return size;
}

CString StoredSizeE(const CString& width, const CString& height)
{
    return width.IsEmpty() && height.IsEmpty() ? CString() : width + u"x" + height;
}

struct PelcoGroupRow {
    bool jpeg, mpeg4, h264;
};

std::optional<PelcoGroupRow> PelcoRowOf(const CString& format)
{
    const CodecGroups groups = GroupsOfFormat(format);
    if (!groups.known)
        return std::nullopt;
    return PelcoGroupRow{groups.jpeg, groups.mpeg4, groups.h264};
}

/** Compares a shown value with the stored one and takes it; true when it differs. */
bool TakeShownE(const CString& shown, const CString& stored, CString& out, bool rate = false)
{
    const CString value = ShownOr(shown, stored);
    out = value;
    return rate ? !SameRateE(value, stored) : !SameTextE(value, stored);
}

bool TakeShownSizeE(const CString& shown, const CString& width, const CString& height, CString& outWidth,
                   CString& outHeight)
{
    const auto split = SplitSize(shown);
    outWidth = split ? split->first : width;
    outHeight = split ? split->second : height;
    return !SameTextE(StoredSizeE(outWidth, outHeight), StoredSizeE(width, height));
}

} // namespace

std::vector<CString> PelcoVideoFormats(PelcoTableKind kind)
{
    if (kind == PelcoTableKind::Default)
        return {u"jpeg", u"mpeg4", u"h264", u"jpeg-h264", u"jpeg-mpeg4", u"mpeg4-h264"};
    return {u"jpeg", u"h264", u"jpeg-h264"};
}

std::vector<CString> FormatRecordingCodecs(const CString& format)
{
    const CodecGroups groups = GroupsOfFormat(format);
    if (!groups.known)
        return format.IsEmpty() ? std::vector<CString>{} : std::vector<CString>{format};
    std::vector<CString> codecs;
    if (groups.jpeg)
        codecs.push_back(u"jpeg");
    if (groups.mpeg4)
        codecs.push_back(u"mpeg4");
    if (groups.h264)
        codecs.push_back(u"h264");
    return codecs;
}

CString PelcoPartner(const CString& format, const CString& codec)
{
    const std::vector<CString> codecs = FormatRecordingCodecs(format);
    if (codecs.size() != 2 || !GroupsOfFormat(format).recording)
        return {};
    if (SameTextE(codecs[0], codec))
        return codecs[1];
    if (SameTextE(codecs[1], codec))
        return codecs[0];
    return {};
}

PelcoGroupShown PelcoLoadGroup(const PelcoCapabilityTable& table, const CString& format, const CString& codec,
                               const CString& size, const CString& rate, const CString& bitRate, const CString& gov)
{
    PelcoGroupShown group;
    const size_t streams = PelcoStreamCount(table, format);
    for (size_t stream = 0; stream < streams; ++stream)
        for (const auto& [key, rates] : PelcoSizes(table, format, stream, codec))
            group.sizes.push_back(key);
    group.size = PelcoShowStored(group.sizes, size);
    for (size_t stream = 0; stream < streams; ++stream) {
        const PelcoFrameRateMap& rates =
            PelcoFrameRates(table, format, stream, codec, PelcoSizeKey(table, format, stream, codec, group.size));
        const PelcoBitRateList* entries = rates.empty() ? nullptr : &rates.begin()->second;
        for (const auto& [fps, list] : rates) {
            group.rates.push_back(PelcoRateText(fps));
            if (SameRateE(group.rates.back(), rate))
                entries = &list;
        }
        if (entries != nullptr) {
            group.bitRates.clear();
            PelcoAddBitRates(*entries, group);
            PelcoTakeGovRange(*entries, bitRate, group);
        }
    }
    group.rate = PelcoShowStored(group.rates, rate, true);
    group.bitRate = PelcoShowStored(group.bitRates, bitRate);
    // Shown as stored: the value is written back as it was unless the user moves the slider.
    group.gov = gov;
    group.govPosition = LeadingNumber(gov);
    return group;
}

void PelcoRebuildRates(const PelcoCapabilityTable& table, const CString& format, const CString& codec,
                       PelcoGroupShown& group)
{
    const CString rate = group.rate;
    group.rates.clear();
    group.bitRates.clear();
    const size_t streams = PelcoStreamCount(table, format);
    for (size_t stream = 0; stream < streams; ++stream) {
        const PelcoFrameRateMap& rates =
            PelcoFrameRates(table, format, stream, codec, PelcoSizeKey(table, format, stream, codec, group.size));
        const PelcoBitRateList* held = PelcoEntriesAt(rates, rate);
        for (const auto& [fps, list] : rates) {
            group.rates.push_back(PelcoRateText(fps));
            if ((held != nullptr && held == &list) || (held == nullptr && &list == &rates.begin()->second)) {
                PelcoAddBitRates(list, group);
                PelcoTakeGovRange(list, group.bitRate, group);
            }
        }
    }
    group.rate = PelcoKeepOrFirst(group.rates, rate, true);
    group.bitRate = PelcoKeepOrFirst(group.bitRates, group.bitRate);
    PelcoClampGov(group);
}

void PelcoRebuildBitRates(const PelcoCapabilityTable& table, const CString& format, const CString& codec,
                          PelcoGroupShown& group)
{
    group.bitRates.clear();
    const size_t streams = PelcoStreamCount(table, format);
    for (size_t stream = 0; stream < streams; ++stream) {
        const PelcoFrameRateMap& rates =
            PelcoFrameRates(table, format, stream, codec, PelcoSizeKey(table, format, stream, codec, group.size));
        if (const PelcoBitRateList* entries = PelcoEntriesAt(rates, group.rate)) {
            PelcoAddBitRates(*entries, group);
            PelcoTakeGovRange(*entries, group.bitRate, group);
        }
    }
    group.bitRate = PelcoKeepOrFirst(group.bitRates, group.bitRate);
    PelcoClampGov(group);
}

void PelcoRebuildGovRange(const PelcoCapabilityTable& table, const CString& format, const CString& codec,
                          PelcoGroupShown& group)
{
    const size_t streams = PelcoStreamCount(table, format);
    for (size_t stream = 0; stream < streams; ++stream) {
        const PelcoFrameRateMap& rates =
            PelcoFrameRates(table, format, stream, codec, PelcoSizeKey(table, format, stream, codec, group.size));
        if (const PelcoBitRateList* entries = PelcoEntriesAt(rates, group.rate))
            PelcoTakeGovRange(*entries, group.bitRate, group);
    }
    PelcoClampGov(group);
}

void PelcoClampGov(PelcoGroupShown& group)
{
    const int value = LeadingNumber(group.gov);
    if (value < group.govMin || value > group.govMax) {
        group.govPosition = group.govMin;
        group.gov.Format(u"%d", group.govMin);
    } else {
        group.govPosition = value;
    }
}

int PelcoTickFrequency(int minimum, int maximum) { return maximum > minimum ? (maximum - minimum) / 8 : 0; }

bool PelcoQosLegal(const CString& qos) { return DigitsInRange(qos, 1, 255); }

bool WritePelcoVideo(const CString& format, const PelcoVideoShown& shown, wq::CEleChannelPelco_video_setting& video)
{
    const std::optional<PelcoGroupRow> row = PelcoRowOf(format);
    if (!row)
        return false;
    bool differs = false;
    wq::CEleChannelPelco_mjpeg_setting jpeg = video.mjpeg_setting;
    wq::CEleChannelPelco_mpeg4_setting mpeg4 = video.mpeg4_setting;
    wq::CEleChannelPelco_h264_setting h264 = video.h264_setting;
    if (row->h264) {
        const PelcoStreamShown& s = shown.h264;
        const wq::CEleChannelPelco_h264_setting& stored = video.h264_setting;
        differs |= TakeShownE(s.fps, stored.fps, h264.fps, true);
        differs |= TakeShownE(s.bitrate, stored.bitrate, h264.bitrate);
        differs |= TakeShownE(s.rateControl, stored.rate_control, h264.rate_control);
        differs |= TakeShownE(s.gopStructure, stored.gop_structure, h264.gop_structure);
        differs |= TakeShownE(s.profile, stored.profile, h264.profile);
        differs |= TakeShownE(s.qos, stored.qos, h264.qos);
        differs |= TakeShownE(s.gov, stored.i_frame_interval, h264.i_frame_interval);
        differs |= TakeShownSizeE(s.size, stored.width, stored.height, h264.width, h264.height);
    }
    if (row->jpeg) {
        const PelcoStreamShown& s = shown.jpeg;
        const wq::CEleChannelPelco_mjpeg_setting& stored = video.mjpeg_setting;
        differs |= TakeShownE(s.fps, stored.fps, jpeg.fps, true);
        differs |= TakeShownE(s.bitrate, stored.bitrate, jpeg.bitrate);
        differs |= TakeShownSizeE(s.size, stored.width, stored.height, jpeg.width, jpeg.height);
    }
    if (row->mpeg4) {
        const PelcoStreamShown& s = shown.mpeg4;
        const wq::CEleChannelPelco_mpeg4_setting& stored = video.mpeg4_setting;
        differs |= TakeShownE(s.fps, stored.fps, mpeg4.fps, true);
        differs |= TakeShownE(s.bitrate, stored.bitrate, mpeg4.bitrate);
        differs |= TakeShownE(s.gov, stored.i_frame_interval, mpeg4.i_frame_interval);
        differs |= TakeShownE(s.qos, stored.qos, mpeg4.qos);
        differs |= TakeShownSizeE(s.size, stored.width, stored.height, mpeg4.width, mpeg4.height);
    }
    if (!differs)
        return false;
    video.mjpeg_setting = jpeg;
    video.mpeg4_setting = mpeg4;
    video.h264_setting = h264;
    return true;
}

// ---- first-generation Samsung -----------------------------------------------------------------

std::vector<CString> SamsungRangeItems(const CString& range, int step)
{
    const int tilde = range.Find(u'~');
    if (tilde <= 0)
        return {};
    const int low = LeadingNumber(range.Left(tilde));
    const int high = LeadingNumber(range.Mid(tilde + 1));
    std::vector<CString> items;
    if (low >= high)
        return items;
    step = step < 1 ? 1 : step;
    for (long long value = low; value <= high && items.size() < static_cast<size_t>(kRangeItemLimit);
         value += step) {
        CString text;
        text.Format(u"%d", static_cast<int>(value));
        items.push_back(text);
    }
    return items;
}

SamsungMpeg4Rates SamsungM300Mpeg4Rates(const CString& jpegFps, int jpegResolutionIndex)
{
    if (jpegFps.CompareNoCase(u"Auto") == 0)
        return {true, {u"Auto"}, false};
    if (jpegFps == u"12" || jpegFps == u"19" || jpegFps == u"25")
        return {true, {u"3", u"1"}, true};
    switch (jpegResolutionIndex) {
    case 0:
        return {true, {u"12", u"6", u"3", u"1"}, true};
    case 1:
        return {true, {u"19", u"10", u"3", u"1"}, true};
    case 2:
        return {true, {u"25", u"13", u"3", u"1"}, true};
    default:
        return {};
    }
}

int SamsungM300RateList(const CString& jpegResolution)
{
    const WCHAR* sizes[] = {u"2048x1536", u"1600x1200", u"1280x1024"};
    for (int i = 0; i < 3; ++i)
        if (jpegResolution == sizes[i])
            return i;
    return -1;
}

std::optional<std::vector<CString>> SamsungQualitySlice(const std::vector<CString>& matrix, int count, bool m300,
                                                        int resolutionIndex, int rateIndex, int rateCount,
                                                        const CString& rateText)
{
    if (count <= 0)
        return std::nullopt;
    long long row = 0;
    if (m300) {
        if (rateText == u"12" || rateText == u"19" || rateText == u"25")
            row = 1;
        else if (rateText == u"6" || rateText == u"10" || rateText == u"13")
            row = 2;
        else if (rateText == u"3")
            row = 3;
        else if (rateText == u"1")
            row = 4;
    } else {
        if (resolutionIndex < 0 || rateIndex < 0)
            return std::nullopt;
        row = static_cast<long long>(rateCount) * resolutionIndex + rateIndex;
    }
    // The matrix is the camera's text: a slice past its end leaves the list as it is.
    const long long first = row * count;
    if (first + count > static_cast<long long>(matrix.size()))
        return std::nullopt;
    return std::vector<CString>(matrix.begin() + first, matrix.begin() + first + count);
}

bool WriteSamsungVideo(const SamsungVideoShown& shown, wq::CEleChannelSamsung_video_setting& video)
{
    wq::CEleChannelSamsung_mjpeg_setting jpeg = video.mjpeg_setting;
    wq::CEleChannelSamsungMpeg4Settings mpeg4 = video.mpeg4_setting;
    CString bandwidth;
    bool differs = !SameTextE(ShownOr(shown.videoSystem, video.video_system), video.video_system);
    differs |= TakeShownE(shown.bandwidth, video.bandwidth, bandwidth);
    differs |= TakeShownE(shown.jpegResolution, video.mjpeg_setting.resolution, jpeg.resolution);
    differs |= TakeShownE(shown.jpegQuality, video.mjpeg_setting.quality, jpeg.quality);
    differs |= TakeShownE(shown.jpegFps, video.mjpeg_setting.fps, jpeg.fps);
    differs |= TakeShownE(shown.mpeg4Resolution, video.mpeg4_setting.resolution, mpeg4.resolution);
    differs |= TakeShownE(shown.mpeg4Quality, video.mpeg4_setting.quality, mpeg4.quality);
    differs |= TakeShownE(shown.mpeg4Fps, video.mpeg4_setting.fps, mpeg4.fps);
    differs |= TakeShownE(shown.compression, video.mpeg4_setting.compression, mpeg4.compression);
    differs |= TakeShownE(shown.gopSize, video.mpeg4_setting.gopsize, mpeg4.gopsize);
    differs |= TakeShownE(shown.deinterlace, video.mpeg4_setting.deinterlace, mpeg4.deinterlace);
    differs |= TakeShownE(shown.priority, video.mpeg4_setting.priority, mpeg4.priority);
    if (!differs)
        return false;
    video.bandwidth = bandwidth;
    video.mjpeg_setting = jpeg;
    video.mpeg4_setting = mpeg4;
    return true;
}

// ---- Panasonic ---------------------------------------------------------------------------------

std::vector<CString> PanasonicRangeRates(const CString& range)
{
    const int tilde = range.Find(u'~');
    if (tilde <= 0 || tilde == range.GetLength() - 1)
        return {};
    const int low = LeadingNumber(range.Left(tilde));
    const int high = LeadingNumber(range.Mid(tilde + 1));
    std::vector<CString> rates;
    for (long long value = low; value <= high && rates.size() < static_cast<size_t>(kRangeItemLimit); ++value) {
        CString text;
        text.Format(u"%d", static_cast<int>(value));
        rates.push_back(text);
    }
    return rates;
}

std::optional<PanasonicMpeg4Choices> PanasonicChoicesAt(const std::vector<CString>& resolutions,
                                                        const std::vector<CString>& rateRanges,
                                                        const std::vector<CString>& minimums,
                                                        const std::vector<CString>& maximums, int index)
{
    const size_t count = resolutions.size();
    if (count == 0 || rateRanges.size() != count || minimums.size() != count || maximums.size() != count ||
        index < 0 || static_cast<size_t>(index) >= count)
        return std::nullopt;
    const auto i = static_cast<size_t>(index);
    return PanasonicMpeg4Choices{PanasonicRangeRates(rateRanges[i]),
                                 wq::TarselUtility::GetProfileCombination(minimums[i], u"/"),
                                 wq::TarselUtility::GetProfileCombination(maximums[i], u"/")};
}

CString PanasonicBitRateFollow(const CString& minimum, const CString& maximum)
{
    if (minimum.IsEmpty() || maximum.IsEmpty() || LeadingNumber(maximum) >= LeadingNumber(minimum))
        return {};
    return minimum;
}

bool WritePanasonicVideo(const PanasonicVideoShown& shown, wq::CEleChannelPanasonic_video_setting& video)
{
    wq::CEleChannelPanasonic_mjpeg_setting jpeg = video.mjpeg_setting;
    wq::CEleChannelPanasonic_mpeg4_setting mpeg4 = video.mpeg4_setting;
    bool differs = TakeShownSizeE(shown.jpegResolution, video.mjpeg_setting.width, video.mjpeg_setting.height,
                                 jpeg.width, jpeg.height);
    differs |= TakeShownSizeE(shown.mpeg4Resolution, video.mpeg4_setting.width, video.mpeg4_setting.height,
                             mpeg4.width, mpeg4.height);
    differs |= TakeShownE(shown.quality, video.mjpeg_setting.quality, jpeg.quality);
    differs |= TakeShownE(shown.protocol, video.mpeg4_setting.streaming_protocol, mpeg4.streaming_protocol);
    differs |= TakeShownE(shown.fps, video.mpeg4_setting.fps, mpeg4.fps);
    differs |= TakeShownE(shown.minBitrate, video.mpeg4_setting.min_bitrate, mpeg4.min_bitrate);
    differs |= TakeShownE(shown.maxBitrate, video.mpeg4_setting.max_bitrate, mpeg4.max_bitrate);
    if (!differs)
        return false;
    video.mjpeg_setting = jpeg;
    video.mpeg4_setting = mpeg4;
    return true;
}

// ---- Halden ------------------------------------------------------------------------------------

HaldenBitRates HaldenBitRateBounds(const CString& range)
{
    const int tilde = range.Find(u'~');
    if (tilde <= 0 || tilde == range.GetLength() - 1)
        return {};
    const HaldenBitRates bounds{LeadingNumber(range.Left(tilde)), LeadingNumber(range.Mid(tilde + 1))};
    return bounds.minimum <= bounds.maximum ? bounds : HaldenBitRates{};
}

std::vector<CString> HaldenFrameRanges(const CString& fps)
{
    const std::vector<CString> items = SplitList(fps);
    if (items.size() != 1)
        return {};
    return wq::TarselUtility::GetProfileCombination(items[0], u"/");
}

std::array<std::vector<CString>, 3> HaldenResolutions(const CString& resolution)
{
    const std::vector<CString> items = SplitList(resolution);
    std::array<std::vector<CString>, 3> lists;
    if (items.size() != 3)
        return lists;
    for (size_t i = 0; i < 3; ++i)
        lists[i] = wq::TarselUtility::GetProfileCombination(items[i], u"/");
    return lists;
}

bool HaldenUsesBitRate(const CString& codec, const CString& mode)
{
    return codec.CompareNoCase(u"h264") == 0 && mode.CompareNoCase(u"VBR") != 0;
}

bool WriteHaldenStream(const HaldenStreamShown& shown, wq::CEleChannelHalden_video_setting& video)
{
    wq::CEleChannelHalden_video_setting next = video;
    bool differs = false;
    if (!shown.enabled.IsEmpty())
        differs |= TakeShownE(shown.enabled, video.enabled, next.enabled);
    differs |= TakeShownE(shown.codec, video.video_codecs, next.video_codecs);
    next.record_codec = next.video_codecs;
    differs |= TakeShownSizeE(shown.size, video.width, video.height, next.width, next.height);
    differs |= TakeShownE(shown.gop, video.mjpeg.GOV_Length, next.mjpeg.GOV_Length);
    differs |= TakeShownE(shown.quality, video.mjpeg.Compression, next.mjpeg.Compression);
    differs |= TakeShownE(shown.mode, video.h264.Mode, next.h264.Mode);
    differs |= TakeShownE(shown.bitrate, video.h264.TargetBitrate, next.h264.TargetBitrate);
    differs |= TakeShownE(shown.fps, video.mjpeg.FPS, next.mjpeg.FPS);
    if (shown.dptz) {
        differs |= TakeShownE(shown.dptzEnabled, video.DPTZ_Enabled, next.DPTZ_Enabled);
        differs |= TakeShownE(shown.zoom, video.DPTZ_Zoom, next.DPTZ_Zoom);
        differs |= TakeShownE(shown.horizontal, video.DPTZ_HorzOffset, next.DPTZ_HorzOffset);
        differs |= TakeShownE(shown.vertical, video.DPTZ_VertOffset, next.DPTZ_VertOffset);
    }
    if (!differs)
        return false;
    // The GOP, frame rate and quality go to both codecs' records.
    next.h264.GOV_Length = next.mjpeg.GOV_Length;
    next.h264.FPS = next.mjpeg.FPS;
    next.h264.Compression = next.mjpeg.Compression;
    video = next;
    return true;
}

// ---- Tessar ------------------------------------------------------------------------------------

int TessarStandard(const CString& videoMode)
{
    const WCHAR* standards[] = {u"NTSC", u"PAL", u"VGA"};
    for (int i = 0; i < 3; ++i)
        if (videoMode.CompareNoCase(standards[i]) == 0)
            return i;
    return -1;
}

int TessarQuadList(const CString& videoMode, const CString& mux)
{
    const int standard = TessarStandard(videoMode);
    if (standard < 0 || standard > 1)
        return -1;
    if (mux.CompareNoCase(u"MUX") == 0)
        return standard * 2;
    if (mux.CompareNoCase(u"QUAD") == 0)
        return standard * 2 + 1;
    return -1;
}

TessarBitRate TessarBitRateOf(const CString& profileText)
{
    TessarBitRate rate;
    const int tilde = profileText.Find(u'~');
    if (tilde >= 0) {
        rate.limits = true;
        rate.minimum = LeadingNumber(profileText.Left(tilde));
        rate.maximum = LeadingNumber(profileText.Mid(tilde + 1));
        return rate;
    }
    rate.typed = false;
    rate.items = SplitList(profileText);
    return rate;
}

bool TessarBitRateLegal(const TessarBitRate& rate, const CString& text)
{
    if (!rate.limits)
        return DigitsInRange(text, 0, 999999);
    return DigitsInRange(text, rate.minimum, rate.maximum);
}

bool WriteTessarVideo(const TessarVideoShown& shown, wq::CEleChannelTessar_video_setting& video)
{
    wq::CEleChannelTessar_video_setting next = video;
    bool differs = TakeShownE(shown.videoMode, video.video_mode, next.video_mode);
    differs |= TakeShownE(shown.mux, video.quadmuxmode, next.quadmuxmode);
    if (shown.jpeg) {
        differs |= TakeShownE(shown.jpegResolution, video.mjpeg_setting.resolution, next.mjpeg_setting.resolution);
        differs |= TakeShownE(shown.jpegFps, video.mjpeg_setting.fps, next.mjpeg_setting.fps);
        differs |= TakeShownE(shown.jpegQuality, video.mjpeg_setting.quality, next.mjpeg_setting.quality);
    }
    if (shown.mpeg4) {
        auto& m = next.mpeg4_setting;
        const auto& stored = video.mpeg4_setting;
        differs |= TakeShownE(shown.mpeg4Resolution, stored.resolution, m.resolution);
        differs |= TakeShownE(shown.mpeg4Fps, stored.fps, m.fps);
        differs |= TakeShownE(shown.mpeg4EnableBitrate, stored.enable_bitrate, m.enable_bitrate);
        differs |= TakeShownE(shown.mpeg4Quality, stored.quality, m.quality);
        differs |= TakeShownE(shown.customizeQuality, stored.customize_quality, m.customize_quality);
        differs |= TakeShownE(shown.mpeg4Bitrate, stored.bitrate, m.bitrate);
        differs |= TakeShownE(shown.gov, stored.gov, m.gov);
    }
    if (shown.h264) {
        auto& h = next.h264_setting;
        const auto& stored = video.h264_setting;
        differs |= TakeShownE(shown.h264Resolution, stored.resolution, h.resolution);
        differs |= TakeShownE(shown.h264Fps, stored.fps, h.fps);
        differs |= TakeShownE(shown.h264EnableBitrate, stored.enable_bitrate, h.enable_bitrate);
        differs |= TakeShownE(shown.h264Quality, stored.quality, h.quality);
        differs |= TakeShownE(shown.h264Bitrate, stored.bitrate, h.bitrate);
    }
    if (!differs)
        return false;
    video = next;
    return true;
}

} // namespace pelion::settings::video

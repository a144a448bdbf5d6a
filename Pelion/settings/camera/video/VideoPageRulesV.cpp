/*
 * Builds the lists that the Acti and Vivotek video pages offer from the text entries of a camera
 * profile, and writes the shown values back into the settings. Profile texts are split into
 * parallel lists, a resolution or rate is looked up by position, and the entry found is expanded
 * into list items. Codec names are turned into small indexes that select tables and recording
 * choices, so the order of the name lists matters. An empty optional means that no rule applied,
 * which differs from an empty list. Both save functions compare all fields before they assign the
 * first.
 */
#include "Pelion/settings/camera/video/VideoPageRulesV.h"

#include "Pelion/settings/camera/video/VideoPageRules.h"
#include "TarselKernel/channels/CEleChannelActi.h"
#include "TarselKernel/channels/CEleChannelVivotek.h"
#include "TarselKernel/util/TarselUtility.h"

#include <algorithm>

namespace pelion::settings::video {

namespace {

// The longest countdown CountDownV will build, so that a huge number in a profile cannot fill a
// list without end.
constexpr long long kRateItemsLimitV = 4096;

bool SameTextV(const CString& a, const CString& b) { return a.CompareNoCase(b) == 0; }

/** A whole number of a profile text: blanks, an optional minus sign and digits; 0 otherwise. */
long long ProfileNumberV(const CString& text)
{
    // Reading stops at the first character that is no digit: " 15" gives 15, "30fps" gives 30,
    // "-5" gives -5 and "abc" gives 0.
    int i = 0;
    while (i < text.GetLength() && text[i] == u' ')
        ++i;
    const bool negative = i < text.GetLength() && text[i] == u'-';
    if (negative)
        ++i;
    long long value = 0;
    // The cap at 1,000,000,000 applies after each digit, so a long run of digits cannot overflow,
    // and results still fit the int casts used for formatting.
    for (; i < text.GetLength() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        value = std::min<long long>(value * 10 + (text[i] - u'0'), 1'000'000'000);
    return negative ? -value : value;
}

// Lists whole numbers from high to low, both included. It is empty when high is below low.
std::vector<CString> CountDownV(long long high, long long low)
{
    std::vector<CString> items;
    // A span over the limit gives no items at all, not a shortened list: 4096 down to 1 is built,
    // 4097 down to 1 is not.
    if (high - low + 1 > kRateItemsLimitV)
        return items;
    for (long long n = high; n >= low; --n) {
        CString item;
        item.Format(u"%d", static_cast<int>(n));
        items.push_back(item);
    }
    return items;
}

/** Compares a field with the value it takes and assigns it; remembers whether one differed. */
struct FieldWriterV {
    // Stays true once set, so one writer can check a whole table of fields. Check never assigns;
    // Write is a separate pass made after every field has been compared.
    bool changed = false;
    void Check(const CString& field, const CString& shown)
    {
        // The field is compared with the value it would end up with, so a shown text that keeps
        // the stored value never counts as a change.
        if (!SameTextV(field, ShownOr(shown, field)))
            changed = true;
    }
    static void Write(CString& field, const CString& shown) { field = ShownOr(shown, field); }
};

// Position of the first item equal to the text without regard to case, or -1. Callers use it as an
// index into a parallel list.
int IndexOfV(const std::vector<CString>& items, const CString& text)
{
    for (size_t i = 0; i < items.size(); ++i)
        if (SameTextV(items[i], text))
            return static_cast<int>(i);
    return -1;
}

} // namespace

// An entry takes one of three forms: a range "5~30" counts from 30 down to 5, a list "30/15/5" is
// split as it stands, and a single number "30" counts from 30 down to 1. The range sign is tested
// first, so it decides when both signs appear.
std::vector<CString> ProfileRateItems(const CString& entry)
{
    if (entry.Find(u'~') >= 0) {
        const CString high = wq::TarselUtility::GetProfileRValue(entry, u'~');
        // An upper part that still holds "~" is no plain range and gives an empty list.
        if (high.Find(u'~') >= 0)
            return {};
        return CountDownV(ProfileNumberV(high), ProfileNumberV(wq::TarselUtility::GetProfileLValue(entry, u'~')));
    }
    if (entry.Find(u'/') >= 0)
        return wq::TarselUtility::GetProfileCombination(entry, u"/");
    // Zero, a negative number or a text that is no number falls below the low bound of 1 and gives
    // an empty list.
    return CountDownV(ProfileNumberV(entry), 1);
}

// Unlike ProfileRateItems, a text without "~" is not counted down from; it gives the single item
// "0".
std::vector<CString> ProfileRangeItems(const CString& range)
{
    if (range.Find(u'~') < 0)
        return {u"0"};
    return CountDownV(ProfileNumberV(wq::TarselUtility::GetProfileRValue(range, u'~')),
                      ProfileNumberV(wq::TarselUtility::GetProfileLValue(range, u'~')));
}

// ---- ActiVS ------------------------------------------------------------------------------------

void ResolutionRateTable::Clear()
{
    resolutions.clear();
    rates.clear();
}

// Both lists are replaced together because they belong together by position: the rate entry at an
// index is that of the resolution at the same index.
void ResolutionRateTable::Fill(const CString& resolutionText, const CString& rateText)
{
    resolutions = wq::TarselUtility::GetProfileCombination(resolutionText, u",");
    rates = wq::TarselUtility::GetProfileCombination(rateText, u",");
}

std::optional<CString> ResolutionRateTable::Lookup(const CString& resolution) const
{
    const int at = IndexOfV(resolutions, resolution);
    // The rate list may be shorter than the resolution list; only the resolutions without a
    // partner find nothing.
    if (at < 0 || static_cast<size_t>(at) >= rates.size())
        return std::nullopt;
    return rates[static_cast<size_t>(at)];
}

void DualResolutionRateTable::Clear()
{
    jpegResolutions.clear();
    secondResolutions.clear();
    jpegRates.clear();
    secondRates.clear();
}

void DualResolutionRateTable::Fill(const CString& jpegResolutionText, const CString& secondResolutionText,
                                   const CString& jpegRateText, const CString& secondRateText)
{
    jpegResolutions = wq::TarselUtility::GetProfileCombination(jpegResolutionText, u",");
    secondResolutions = wq::TarselUtility::GetProfileCombination(secondResolutionText, u",");
    jpegRates = wq::TarselUtility::GetProfileCombination(jpegRateText, u",");
    secondRates = wq::TarselUtility::GetProfileCombination(secondRateText, u",");
}

std::optional<CString> DualResolutionRateTable::Lookup(const CString& resolution, const CString& codec) const
{
    // Any codec other than "jpeg" reads the second pair of lists, whichever codec the table was
    // filled for.
    const bool jpeg = SameTextV(codec, u"jpeg");
    const std::vector<CString>& sizes = jpeg ? jpegResolutions : secondResolutions;
    const std::vector<CString>& rates = jpeg ? jpegRates : secondRates;
    // Lists of unequal length make the whole lookup fail, stricter than ResolutionRateTable. It
    // also keeps the index found below within the rates.
    if (sizes.size() != rates.size())
        return std::nullopt;
    const int at = IndexOfV(sizes, resolution);
    if (at < 0)
        return std::nullopt;
    return rates[static_cast<size_t>(at)];
}

// The positions 0, 1 and 2 index the single tables and the start of ActiCodecValues, so the order
// must be the same in all of them.
int ActiStreamOf(const CString& codec) { return IndexOfV({u"jpeg", u"mpeg4", u"h264"}, codec); }

// Position 0 is the MPEG-4 pair and 1 the H.264 pair. The dual tables, ActiRecordingList and
// ActiProposeRecording rely on these numbers.
int ActiDualOf(const CString& codec) { return IndexOfV({u"jpeg-mpeg4", u"jpeg-h264"}, codec); }

int ActiSystemOf(const CString& system) { return IndexOfV({u"NTSC", u"PAL"}, system); }

bool ActiKnownFormat(const CString& codec) { return ActiStreamOf(codec) >= 0 || ActiDualOf(codec) >= 0; }

void ActiTables::Clear()
{
    for (auto& stream : single)
        for (auto& system : stream)
            for (ResolutionRateTable& table : system)
                table.Clear();
    for (auto& format : dual)
        for (DualResolutionRateTable& table : format)
            table.Clear();
}

// Null for an unknown codec or video system. The pointer refers into this object, so it must not
// outlive it, and a later Clear or Fill changes what it shows.
const ResolutionRateTable* ActiTables::Single(const CString& codec, const CString& system, const CString& mode) const
{
    const int stream = ActiStreamOf(codec);
    const int videoSystem = ActiSystemOf(system);
    if (stream < 0 || videoSystem < 0)
        return nullptr;
    // Every mode but "Constant", an empty one included, selects the second table.
    return &single[stream][videoSystem][SameTextV(mode, u"Constant") ? 0 : 1];
}

const DualResolutionRateTable* ActiTables::Dual(const CString& codec, const CString& system) const
{
    const int format = ActiDualOf(codec);
    const int videoSystem = ActiSystemOf(system);
    if (format < 0 || videoSystem < 0)
        return nullptr;
    return &dual[format][videoSystem];
}

const std::vector<CString>& ActiCodecValues()
{
    // The three single codecs come first, in the order of ActiStreamOf, because
    // ActiProposeRecording uses that index here.
    static const std::vector<CString> values = {u"jpeg", u"mpeg4", u"h264", u"jpeg-mpeg4", u"jpeg-h264"};
    return values;
}

std::optional<std::vector<CString>> ActiRecordingList(const CString& loadedVideo)
{
    // A single codec offers all five values, pairs included; a pair offers just its two members,
    // and an unknown codec gives nothing.
    if (ActiStreamOf(loadedVideo) >= 0)
        return ActiCodecValues();
    switch (ActiDualOf(loadedVideo)) {
    case 0:
        return std::vector<CString>{u"jpeg", u"mpeg4"};
    case 1:
        return std::vector<CString>{u"jpeg", u"h264"};
    default:
        return std::nullopt;
    }
}

std::optional<RecordingProposal> ActiProposeRecording(const CString& video, const CString& loadedRecording)
{
    const int stream = ActiStreamOf(video);
    if (stream >= 0) {
        // Taken from the list and not from the argument, so "JPEG" is proposed as "jpeg".
        const CString codec = ActiCodecValues()[static_cast<size_t>(stream)];
        return RecordingProposal{{codec}, codec, false};
    }
    const int dual = ActiDualOf(video);
    if (dual < 0)
        return std::nullopt;
    RecordingProposal proposal;
    proposal.items = dual == 0 ? std::vector<CString>{u"jpeg", u"mpeg4"} : std::vector<CString>{u"jpeg", u"h264"};
    // The loaded recording codec stays selected if the new pair contains it, otherwise the first
    // item is taken. For "jpeg-h264", a loaded "H264" selects "h264", while "mpeg4" selects
    // "jpeg".
    const int kept = IndexOfV(proposal.items, loadedRecording);
    proposal.selected = proposal.items[kept >= 0 ? static_cast<size_t>(kept) : 0];
    proposal.enabled = true;
    return proposal;
}

BitRateStates ActiBitRateStates(const CString& mode, const CString& maximum, bool allowed)
{
    // When not allowed, the state is left empty and not false, so it asks for neither on nor off.
    // The false states below are given whether or not it is allowed.
    const std::optional<bool> onIfAllowed = allowed ? std::optional<bool>(true) : std::nullopt;
    if (!SameTextV(mode, u"Constant Bit Rate"))
        return {onIfAllowed, false, false};
    // In constant mode the second state is on either way; the third joins it only when the maximum
    // is "UNLIMITED".
    if (!SameTextV(maximum, u"UNLIMITED"))
        return {false, onIfAllowed, false};
    return {false, onIfAllowed, onIfAllowed};
}

std::optional<std::vector<CString>> ActiFrameRateModes(size_t methodCount, const CString& method)
{
    // With exactly one streaming method there is no list to give, whatever the method. Otherwise
    // "Constant" is offered, and "Variable" is added for TCP alone.
    if (methodCount == 1)
        return std::nullopt;
    std::vector<CString> modes = {u"Constant"};
    if (SameTextV(method, u"TCP"))
        modes.emplace_back(u"Variable");
    return modes;
}

void ResetActiMotionWindows(wq::CEleChannelActi_motion_setting& motion)
{
    // Every window gets the same start values, switched off and with no area, so nothing of its
    // earlier position or limits remains.
    for (wq::CEleChannelActi_motion_group& window : motion.groups) {
        window.enabled = u"N";
        window.xpos = window.ypos = window.width = window.height = u"0";
        window.sensitivity = u"70";
        window.threshold = u"10";
    }
}

bool WriteActiVideo(const ActiVideoShown& shown, wq::CEleChannelActi_video_setting& video)
{
    wq::CEleChannelActi_mjpeg_setting& jpeg = video.mjpeg_setting;
    // The fields in the order the page compares them; each with the text the page shows.
    const std::pair<CString*, const CString*> fields[] = {
        {&video.video_system, &shown.videoSystem},
        {&jpeg.quality, &shown.jpeg.quality},
        {&jpeg.resolution, &shown.jpeg.resolution},
        {&jpeg.streaming_method, &shown.jpeg.streamingMethod},
        {&jpeg.fps, &shown.jpeg.fps},
        {&jpeg.frame_rate_mode, &shown.jpeg.frameRateMode},
        {&video.mpeg4_setting.streaming_method, &shown.mpeg4.streamingMethod},
        {&video.mpeg4_setting.resolution, &shown.mpeg4.resolution},
        {&video.mpeg4_setting.frame_rate_mode, &shown.mpeg4.frameRateMode},
        {&video.mpeg4_setting.fps, &shown.mpeg4.fps},
        {&video.mpeg4_setting.max_bitrate, &shown.mpeg4.maxBitrate},
        {&video.mpeg4_setting.bitrate, &shown.mpeg4.bitrate},
        {&video.mpeg4_setting.quality, &shown.mpeg4.quality},
        {&video.mpeg4_setting.bitrate_mode, &shown.mpeg4.bitrateMode},
        {&video.h264_setting.streaming_method, &shown.h264.streamingMethod},
        {&video.h264_setting.resolution, &shown.h264.resolution},
        {&video.h264_setting.frame_rate_mode, &shown.h264.frameRateMode},
        {&video.h264_setting.fps, &shown.h264.fps},
        {&video.h264_setting.max_bitrate, &shown.h264.maxBitrate},
        {&video.h264_setting.bitrate, &shown.h264.bitrate},
        {&video.h264_setting.quality, &shown.h264.quality},
        {&video.h264_setting.bitrate_mode, &shown.h264.bitrateMode},
    };
    // The first pass only compares, so an unchanged page leaves the record untouched. Once one
    // field differs, the second pass assigns all of them, including those that differ in letter
    // case alone. A new row in the table above joins both passes.
    FieldWriterV writer;
    for (const auto& [field, value] : fields)
        writer.Check(*field, *value);
    if (!writer.changed)
        return false;
    for (const auto& [field, value] : fields)
        FieldWriterV::Write(*field, *value);
    return true;
}

// ---- Vivotek -----------------------------------------------------------------------------------

std::optional<RecordingProposal> VivotekProposeRecording(const CString& video)
{
    static const std::vector<CString> singles = {u"jpeg", u"mpeg4", u"h264"};
    const int single = IndexOfV(singles, video);
    // Single codecs must be caught before VivotekRecordingList, which knows them too and would
    // lead to an enabled list of one item. Here all three are listed, with the matching one
    // selected and the choice disabled.
    if (single >= 0)
        return RecordingProposal{singles, singles[static_cast<size_t>(single)], false};
    const std::optional<std::vector<CString>> pair = VivotekRecordingList(video);
    if (!pair)
        return std::nullopt;
    // Every row of the recording table holds at least one codec, so there is a first item to
    // select.
    return RecordingProposal{*pair, pair->front(), true};
}

std::optional<std::vector<CString>> VivotekRecordingList(const CString& storedVideo)
{
    struct Row {
        const WCHAR* video;
        std::vector<CString> recording;
    };
    // The whole text must match a row, in this codec order: "jpeg-h264" is found, "h264-jpeg" is
    // not.
    static const Row rows[] = {{u"jpeg", {u"jpeg"}},
                               {u"mpeg4", {u"mpeg4"}},
                               {u"h264", {u"h264"}},
                               {u"jpeg-mpeg4", {u"jpeg", u"mpeg4"}},
                               {u"jpeg-h264", {u"jpeg", u"h264"}},
                               {u"mpeg4-h264", {u"mpeg4", u"h264"}}};
    for (const Row& row : rows)
        if (SameTextV(storedVideo, row.video))
            return row.recording;
    return std::nullopt;
}

std::vector<CString> VivotekFrameRates(const std::vector<CString>& sizes, const std::vector<CString>& maxima,
                                       const CString& size, bool capped, const CString& cap)
{
    const int at = IndexOfV(sizes, size);
    if (at < 0 || static_cast<size_t>(at) >= maxima.size())
        return {};
    // The cap replaces the listed maximum but not the lookup: a size that is not listed gives no
    // rates even when capped. A maximum of "30" gives 30 down to 1.
    const long long highest = ProfileNumberV(capped ? cap : maxima[static_cast<size_t>(at)]);
    return CountDownV(highest, 1);
}

std::optional<std::vector<CString>> VivotekIntraPeriods(const std::vector<CString>& ranges,
                                                        const std::vector<CString>& groups, const CString& fps)
{
    // Range and group belong together by position, so lists of unequal length cannot be matched.
    if (ranges.empty() || ranges.size() != groups.size())
        return std::nullopt;
    const long long rate = ProfileNumberV(fps);
    for (size_t i = 0; i < ranges.size(); ++i) {
        long long low = ProfileNumberV(wq::TarselUtility::GetProfileLValue(ranges[i], u'~'));
        long long high = ProfileNumberV(wq::TarselUtility::GetProfileRValue(ranges[i], u'~'));
        // When neither side yields a number, the entry is read as a single upper bound with the
        // lower one left at 0; a bound of 15 then covers rates from 0 to 15.
        if (low == 0 && high == 0)
            high = ProfileNumberV(ranges[i]);
        // The first range holding the rate wins, both ends included. With "1~10" and "11~30", a
        // rate of 15 takes the second group; a rate outside all ranges gives nothing.
        if (low <= rate && rate <= high)
            return wq::TarselUtility::GetProfileCombination(groups[i], u",");
    }
    return std::nullopt;
}

// Both bounds go through ProfileNumberV, so a side that is no number becomes 0 and none exceeds
// 1,000,000,000. VivotekCustomValue depends on that limit when it narrows the upper bound to int.
VivotekRange VivotekRangeOf(const CString& text)
{
    return {ProfileNumberV(wq::TarselUtility::GetProfileLValue(text, u'~')),
            ProfileNumberV(wq::TarselUtility::GetProfileRValue(text, u'~'))};
}

CString VivotekCustomValue(const CString& text, const VivotekRange& range)
{
    // A refused text is replaced by the upper bound, not the nearest one: with a range of 1 to 30,
    // both "0" and "99" become "30".
    if (DigitsInRange(text, range.low, range.high))
        return text;
    CString maximum;
    maximum.Format(u"%d", static_cast<int>(range.high));
    return maximum;
}

// Drops the items ahead of the first one that begins with the prefix, ignoring case. From
// "1280x1024", "640x480", "320x240", the prefix "640" keeps the last two. An empty prefix or one
// found nowhere keeps the whole list.
std::vector<CString> CutBeforePrefix(const std::vector<CString>& items, const CString& prefix)
{
    if (prefix.IsEmpty())
        return items;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].GetLength() >= prefix.GetLength() && SameTextV(items[i].Left(prefix.GetLength()), prefix))
            return std::vector<CString>(items.begin() + static_cast<std::ptrdiff_t>(i), items.end());
    return items;
}

// "customize" is a list entry and not a value, so the text of the custom edit takes its place.
CString VivotekChosen(const CString& listText, const CString& customText)
{
    return SameTextV(listText, u"customize") ? customText : listText;
}

bool WriteVivotekVideo(const VivotekVideoShown& shown, wq::CEleChannelVivotek_video_setting& video)
{
    // Both streams use the same settings type, so the compiler will not notice a row that pairs
    // one stream's field with the other's text.
    wq::CEleChannelVivotek_h264_setting& mpeg4 = video.mpeg4_setting;
    wq::CEleChannelVivotek_h264_setting& h264 = video.h264_setting;
    const std::pair<CString*, const CString*> fields[] = {
        {&video.mjpeg_setting.resolution, &shown.jpegResolution},
        {&mpeg4.resolution, &shown.mpeg4.resolution},
        {&h264.resolution, &shown.h264.resolution},
        {&video.option, &shown.option},
        {&video.mjpeg_setting.fps, &shown.jpegFps},
        {&video.mjpeg_setting.quality, &shown.jpegQuality},
        {&mpeg4.fps, &shown.mpeg4.fps},
        {&mpeg4.i_period, &shown.mpeg4.iPeriod},
        {&mpeg4.rate_control_mode, &shown.mpeg4.rateControl},
        {&mpeg4.quality, &shown.mpeg4.quality},
        {&mpeg4.bitrate, &shown.mpeg4.bitrate},
        {&mpeg4.streaming_protocol, &shown.mpeg4.protocol},
        {&h264.fps, &shown.h264.fps},
        {&h264.i_period, &shown.h264.iPeriod},
        {&h264.rate_control_mode, &shown.h264.rateControl},
        {&h264.quality, &shown.h264.quality},
        {&h264.bitrate, &shown.h264.bitrate},
        {&h264.streaming_protocol, &shown.h264.protocol},
    };
    // Same two passes as WriteActiVideo: compare every row, then assign every row if at least one
    // differed.
    FieldWriterV writer;
    for (const auto& [field, value] : fields)
        writer.Check(*field, *value);
    if (!writer.changed)
        return false;
    for (const auto& [field, value] : fields)
        FieldWriterV::Write(*field, *value);
    return true;
}

} // namespace pelion::settings::video

/*
 * Turns a volume's repository figures, which arrive as decimal texts, into the strings and bar
 * geometry of a volume page. TotalsOf adds the texts up, UsageSegments turns those totals and one
 * channel's use into three shares, and SegmentRects lays the shares out inside the bar that
 * UsageBar cuts from a frame. The byte texts pass through one parser that gives no negative count,
 * and the saturating sum relies on that.
 */
#include "Pelion/settings/pages/VolumeRules.h"

#include "Pelion/settings/kit/SettingsResources.h"
#include "Pelion/settings/pages/ScheduleRules.h"
#include "TarselKernel/elements/CEleVolume.h"
#include "TarselKernel/util/TarselUtility.h"

#include <algorithm>
#include <climits>
#include <cstdio>

namespace pelion::settings::volumes {

namespace {

constexpr double kVolumeGigabyte = 1024.0 * 1024.0 * 1024.0;

/** The byte count of a text; negative or unreadable counts 0. */
long long VolumeBytes(const CString& text)
{
    // The conversion works on a local copy, so the caller's text stays as it was.
    CString copy = text;
    return std::max(0LL, wq::TarselUtility::StringToLongLong(copy));
}

/** A sum that stops at the largest count instead of wrapping. */
long long VolumeAdd(long long a, long long b) { return a > LLONG_MAX - b ? LLONG_MAX : a + b; }

// Two decimals in units of 1024 cubed: 1610612736 bytes give "1.50 GB".
CString VolumeGigabytes(long long bytes)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.2f GB", static_cast<double>(bytes) / kVolumeGigabyte);
    return CString(text);
}

float VolumeShare(long long part, long long total)
{
    // The zero test keeps an empty volume from dividing by zero. Converting to double before
    // multiplying by 100 keeps large byte counts from overflowing: 250 of 1000 gives 25.
    return total == 0 ? 0.0f : static_cast<float>(static_cast<double>(part) * 100.0 / static_cast<double>(total));
}

CString VolumeLocalText(const CString& utc)
{
    const std::optional<CTime> moment = schedules::ParseUtcText(utc);
    if (!moment)
        return u"N/A";
    SYSTEMTIME local{};
    // The limit is tested on the local year, so a zero time, which lies around 1970, shows as
    // "N/A" and not as a real date.
    if (!moment->GetAsSystemTime(local) || local.wYear <= 1990)
        return u"N/A";
    char text[64];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", local.wYear, local.wMonth, local.wDay, local.wHour,
                  local.wMinute, local.wSecond);
    return CString(text);
}

} // namespace

CString DiskName(const CString& base)
{
    const int slash = base.ReverseFind(u'\\');
    // "D:\Rec\Vol1" gives "Vol1"; a path that ends in a backslash gives an empty name.
    return slash < 0 ? base : base.Mid(slash + 1);
}

VolumeTotals TotalsOf(const wq::CEleVolume& volume)
{
    VolumeTotals totals;
    for (const auto& repository : volume.repositories) {
        if (repository == nullptr)
            continue;
        totals.total = VolumeAdd(totals.total, VolumeBytes(repository->total_space));
        totals.recordable = VolumeAdd(totals.recordable, VolumeBytes(repository->rec_total_space));
        totals.free = VolumeAdd(totals.free, VolumeBytes(repository->rec_free_space));
    }
    return totals;
}

CString SummaryText(bool enabled, const CString& status, long long totalBytes)
{
    char number[64];
    // The trailing space separates the number from the translated unit appended after it.
    std::snprintf(number, sizeof number, "%.2f ", static_cast<double>(totalBytes) / kVolumeGigabyte);
    const CString gigabytes = Trans(u"@#GB@@1-22-090618");
    if (enabled)
        return u"(" + status + u" / " + CString(number) + gigabytes + u")";
    return Trans(u"@#disable@@1-22-090618") + u"(-" + status + u" / " + CString(number) + gigabytes + u")";
}

CString RecordedSpanText(const CString& earliest, const CString& latest)
{
    return VolumeLocalText(earliest) + u" - " + VolumeLocalText(latest);
}

CString UsedSizeText(const CString& usedBytes)
{
    return wq::TarselUtility::GetSizeStr(static_cast<float>(VolumeBytes(usedBytes)));
}

CString ShareText(const CString& usedBytes, long long totalBytes)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.2f %%", static_cast<double>(VolumeShare(VolumeBytes(usedBytes), totalBytes)));
    return CString(text);
}

std::vector<UsageSegment> UsageSegments(long long channelUsed, const VolumeTotals& totals)
{
    // Space outside the recordable part; the clamp covers a recordable sum larger than the total.
    const long long other = std::max(0LL, totals.total - totals.recordable);
    // The shares need not add up to 100. With total 100, recordable 90, free 30 and channel use 20
    // they are 20, 30 and 10, and the other 40 belongs to no segment. A total of 0 gives "Other"
    // the full 100, so the bar is still filled.
    return {
        {Trans(u"@#Channel used@@1-22-090219"), VolumeGigabytes(channelUsed), VolumeShare(channelUsed, totals.total),
         RGB(0, 0, 255)},
        {Trans(u"@#Free space@@1-22-090219"), VolumeGigabytes(totals.free), VolumeShare(totals.free, totals.total),
         RGB(255, 0, 255)},
        {Trans(u"@#Other@@1-22-090219"), VolumeGigabytes(other), totals.total == 0 ? 100.0f : VolumeShare(other, totals.total),
         RGB(160, 160, 160)},
    };
}

// The bar is 30 high whatever the frame's height: a frame (0, 0, 300, 50) gives (6, 4, 294, 34).
CRect UsageBar(const CRect& frame) { return CRect(frame.left + 6, frame.top + 4, frame.right - 6, frame.top + 34); }

std::vector<CRect> SegmentRects(const CRect& bar, const std::vector<UsageSegment>& segments)
{
    std::vector<CRect> rects;
    int left = bar.left;
    for (const UsageSegment& segment : segments) {
        // A share above 100 % (figures the recorder reports out of step) ends at the bar's edge.
        const float share = std::clamp(segment.percentage, 0.0f, 100.0f);
        // The cut drops part pixels: 33.3 % of a 200 wide bar is 66.6, so the segment is 66 wide.
        const int width = static_cast<int>(share * static_cast<float>(bar.Width()) / 100.0f);
        const int right = std::min(bar.right, left + width);
        rects.emplace_back(left, bar.top, right, bar.bottom);
        // The next segment starts where this one ends; once the bar's edge is reached, later
        // segments get no width.
        left = right;
    }
    return rects;
}

CString LegendText(const UsageSegment& segment)
{
    char share[32];
    std::snprintf(share, sizeof share, "%.2f%%", static_cast<double>(segment.percentage));
    return segment.name + u" ( " + segment.size + u" - " + CString(share) + u" )";
}

} // namespace pelion::settings::volumes

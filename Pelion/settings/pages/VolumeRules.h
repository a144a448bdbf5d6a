#pragma once

// The volume page's texts and its usage bar without a window: a disk's shown name, the summary,
// each recording channel's recorded span, used size and share, and the bar's segments and their
// widths. The page only fills its lists and paints what these give.
//
// Thread: any; nothing here keeps state.

#include "platform/afx/CString.h"
#include "platform/mfc/Geometry.h"
#include "platform/mfc/MfcTypes.h"

#include <vector>

namespace wq {
class CEleVolume;
} // namespace wq

namespace pelion::settings::volumes {

/** A repository's base path after its last backslash (all of it without one). */
CString DiskName(const CString& base);

/** The byte sums over a volume's repositories (decimal texts; a bad text counts 0). */
struct VolumeTotals {
    long long total = 0;      //< total_space
    long long recordable = 0; //< rec_total_space
    long long free = 0;       //< rec_free_space
};
VolumeTotals TotalsOf(const wq::CEleVolume& volume);

/** "(status / 12.34 GB)", or for a disabled volume "disable(-status / 12.34 GB)", the two words
 *  translated. */
CString SummaryText(bool enabled, const CString& status, long long totalBytes);

/** "YYYY/MM/DD hh:mm:ss - YYYY/MM/DD hh:mm:ss" in local time of two recorder UTC texts, each
 *  "N/A" when it names no time or falls in 1990 or before. */
CString RecordedSpanText(const CString& earliest, const CString& latest);
/** The used size in Bytes, KB, MB or GB ("%.2f %s"). */
CString UsedSizeText(const CString& usedBytes);
/** The share of the total, "%.2f %%" (0 for a total of 0). */
CString ShareText(const CString& usedBytes, long long totalBytes);

/** One part of the usage bar. */
struct UsageSegment {
    CString name; //< translated
    CString size; //< "%.2f GB"
    float percentage = 0;
    COLORREF colour = 0;
};
/** Channel used, free space and the rest ("Other") of the total, in drawing order. */
std::vector<UsageSegment> UsageSegments(long long channelUsed, const VolumeTotals& totals);
/** The bar inside the frame control's rectangle. */
CRect UsageBar(const CRect& frame);
/** The segments' rectangles in the bar, one after the other from its left (widths truncated). */
std::vector<CRect> SegmentRects(const CRect& bar, const std::vector<UsageSegment>& segments);
/** "name ( size - 12.34% )". */
CString LegendText(const UsageSegment& segment);

} // namespace pelion::settings::volumes

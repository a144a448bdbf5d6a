#pragma once

// The rules of the Sanyo video page as plain functions of the camera profile's tables and the
// values shown. Nothing of them is built in: the profile carries, per video system and aspect
// ratio, each stream's resolutions, the frame rates of each resolution, the bit-rate and GOP
// ranges of each pair, and, for two streams at once, which resolutions and rates of one stream
// the other stream's choice leaves. A table is rows joined by "/", each row items joined by ",".
// Every read is bounded: an entry a table lacks is no entry, never a read past its end.

#include "platform/afx/CString.h"

#include <optional>
#include <utility>
#include <vector>

namespace pelion::settings::video {

/** A two-level profile table; rows keep their places (an empty row is an empty list). */
using SanyoTable = std::vector<std::vector<CString>>;
SanyoTable SanyoTableOf(const CString& text);

/** The keys' ratio ("169" or "43") and, for two streams at once, the dual mode ("169_1080p",
 *  "169_1080i" or "43_1200p"; empty when not defined). */
struct SanyoMode {
    CString ratio;
    CString dual;
};

/** The mode of a video system and scan mode by the camera's table ("NTSC" with "1080p 30", ...);
 *  nothing for a pair the table does not hold. */
std::optional<SanyoMode> SanyoDualModeOf(const CString& system, const CString& scanMode);

/** The keys' mode: by the scan mode while the camera has scan-mode lists, else by the aspect ratio
 *  ("16:9" or "4:3", no dual mode); nothing when neither gives one. */
std::optional<SanyoMode> SanyoModeOf(const CString& system, const CString& scanMode, const CString& aspectRatio,
                                     bool scanModeLists);

/** The scan modes of an aspect-ratio row (0: 16:9, 1: 4:3) of an interlace table; a table without
 *  that row offers all of its items. */
std::vector<CString> SanyoScanModes(const CString& interlaceTable, int row);

/** The largest M-JPEG size, offered only to the M-JPEG stream at 4:3. */
inline constexpr const char16_t* kSanyoLargestSize = u"2288x1712";

/** A stream's resolutions from its list, without the largest size unless `mjpeg43`. */
std::vector<CString> SanyoResolutions(const CString& list, bool mjpeg43);

/** The frame rates of the resolution at `row` of a range table; nothing without that row or for an
 *  empty table. */
std::optional<std::vector<CString>> SanyoFrameRatesAt(const CString& rangeTable, int row);

/** The row of a stream's map table that the other stream's resolution `resolution` (its combo
 *  position, counted after `hidden` hidden ones) and frame rate `rate` select through the pointer
 *  table: a missing pointer row or entry takes the last one, a missing map row the first; nothing
 *  for an empty pointer table or map table. */
std::optional<std::vector<CString>> SanyoDualRow(const CString& pointerTable, const CString& mapTable, int resolution,
                                                 int rate, int hidden);

/** What a map row leaves of a stream, and how many resolutions it hides before the shown ones. */
struct SanyoFiltered {
    std::vector<CString> items;
    int hidden = 0;
};

/** The M-JPEG stream's base and offset in a dual mode: three entries stand for no M-JPEG
 *  resolution in the 16:9 modes. The H.264 stream has none. */
std::pair<int, int> SanyoBaseAndOffset(bool mjpeg, const CString& dualMode);

/** The resolutions a map row offers: each entry not "0" names the resolution at its position less
 *  the offset (positions outside the list name none); each "0" hides one. */
SanyoFiltered SanyoFilterResolutions(const std::vector<CString>& row, const std::vector<CString>& resolutions,
                                     int base, int offset);

/** The frame rates a map row offers at the resolution chosen (`selected`, -1: none): the last n of
 *  the full list, n the row's entry at that resolution after its leading zeros. */
SanyoFiltered SanyoFilterFrameRates(const std::vector<CString>& row, const std::vector<CString>& rates, int base,
                                    int selected);

/** The low and high ends at row `resolution`, entry `rate` of a min and a max table; nothing when
 *  either is missing or empty. */
std::optional<std::pair<CString, CString>> SanyoRange(const CString& minTable, const CString& maxTable, int resolution,
                                                      int rate);

/** A range text "low~high" (or the template's "(min ~ max)", which reads as 0 and 0) holds the
 *  edit's value (0 when empty). Digits only count. */
bool SanyoInRange(const CString& value, const CString& range);

} // namespace pelion::settings::video

#pragma once

// The rules of the Lilin and FlexWATCH video pages as plain functions of the values they show:
// the profile's range lists, the bit rates a frame rate allows, the groups a video codec
// enables, and what a save writes. The pages bind them to their controls; the tests call them
// without a window.

#include "platform/afx/CString.h"

#include <optional>
#include <vector>

namespace wq {
struct CEleChannelLilin_video_setting;
} // namespace wq

namespace pelion::settings::video {

/** At most this many items come from one profile range, so that a camera cannot make a list
 *  without end ("1~2000000000"). */
inline constexpr int kRangeItemLimit = 1000;

/** A profile range "low~high" as two whole numbers; nothing when either side is not digits. */
std::optional<std::pair<int, int>> WholeRange(const CString& text);

/** The numbers of a range from the larger bound down to the smaller, as texts (at most
 *  kRangeItemLimit, from the top); empty for a text that is no range. */
std::vector<CString> RangeItemsDescending(const CString& text);

/** The entries of a profile text separated by `separator`, empty entries left out. */
std::vector<CString> SplitEntries(const CString& text, WCHAR separator);

// ---- Lilin ------------------------------------------------------------------------------------

/** The bit rates a frame rate allows: the list of the first range holding it. Nothing (the list
 *  is not refilled) when the two profile lists differ in length, or no range holds the rate. */
std::optional<std::vector<CString>> LilinBitRatesFor(const CString& fpsRanges, const CString& bitrateRanges,
                                                     const CString& frameRate);

/** What a Lilin video codec enables; `known` false for any codec but "jpeg", "h264" and
 *  "jpeg-h264" (which then changes nothing). */
struct LilinCodecGroups {
    bool known = false;
    bool recording = false;
    bool jpeg = false;
    bool h264 = false;
};
LilinCodecGroups LilinGroupsOf(const CString& videoCodec);

/** The Lilin page as shown: the list texts (empty without a selection) and the rate mode
 *  ("vbr", "cbr", or empty when neither radio is ticked). */
struct LilinVideoShown {
    CString videoCodecs, recordCodec;
    CString jpegResolution, quality;
    CString h264Resolution, fps, bitrate, mode, entropy;
};

/** The shown values, each as written (a list with no selection keeps the stored value). */
LilinVideoShown LilinVideoWritten(const LilinVideoShown& shown, const wq::CEleChannelLilin_video_setting& video);

/** Writes the nine stream values into the record when one of them differs (without regard to
 *  case); true when it did. An empty shown value keeps what the camera holds. */
bool WriteLilinVideo(const LilinVideoShown& shown, wq::CEleChannelLilin_video_setting& video);

} // namespace pelion::settings::video

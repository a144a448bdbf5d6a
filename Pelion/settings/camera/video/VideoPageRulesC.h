#pragma once

// The rules of the HikVision video pages as plain functions of the values they show: what a
// stream's controls give its settings record (the bandwidth is one of the camera's values or the
// user's own, "User Define"), whether that differs from what the record holds, the custom
// bandwidth's range, the I-frame range of the profile and the sub-stream's name. Texts compare
// without regard to letter case.

#include "platform/afx/CString.h"

#include <optional>
#include <utility>

namespace wq {
struct CEleChannelHikVisionMpeg4Settings;
} // namespace wq

namespace pelion::settings::video {

/** One HikVision stream's controls as shown (empty: the list shows nothing). */
struct HikVisionStreamShown {
    CString gov, resolution, quality, fps;
    CString bandwidth; //< the bandwidth list's text: a value of the camera, or the "User Define" item
    CString bitrateType;
    CString custom; //< the custom bandwidth box
    CString iInterval; //< the I-frame value box
    bool userDefine = false; //< the bandwidth list shows the "User Define" item
};

/** Whether the shown stream differs from the record: the custom bandwidth counts only while
 *  "User Define" is chosen, and the camera's bandwidth only while it is not (so that a page
 *  loaded with its own bandwidth and left alone writes nothing). */
bool HikVisionStreamDiffers(const HikVisionStreamShown& shown, const wq::CEleChannelHikVisionMpeg4Settings& stream);

/** Writes the shown stream into the record: with "User Define" the custom bandwidth (and
 *  "enable_custom_bitrate" "Y"), else the camera's bandwidth ("N"); the other bandwidth keeps its
 *  value. A list that shows nothing keeps the record's value. */
void WriteHikVisionStream(const HikVisionStreamShown& shown, wq::CEleChannelHikVisionMpeg4Settings& stream);

/** The custom bandwidth's bounds from the profile's "custom_bitrate" ("low~high"); nothing when
 *  the text has no two whole numbers. */
std::optional<std::pair<long long, long long>> HikVisionCustomRange(const CString& profileText);

/** The custom bandwidth is digits within the bounds (none known: digits, 1 to 9999, what the
 *  box's four characters hold). */
bool HikVisionCustomValid(const CString& custom, const std::optional<std::pair<long long, long long>>& range);

/** The I-frame slider's range from the profile's "i_interval" ("low~high"), as given (a low
 *  above the high included); nothing when the text has no two whole numbers. */
std::optional<std::pair<int, int>> HikVisionIntervalRange(const CString& profileText);

/** The sub-stream's name: the channel's name as loaded followed by " - Sub1". */
CString HikVisionSubName(const CString& loadedName);

} // namespace pelion::settings::video

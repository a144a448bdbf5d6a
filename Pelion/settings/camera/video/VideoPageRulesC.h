#pragma once

// The rules of the HikVision and second-generation Pelco video pages as plain functions of the
// values they show. HikVision: what a stream's controls give its settings record (the bandwidth
// is one of the camera's values or the user's own, "User Define"), whether that differs from
// what the record holds, the custom bandwidth's range, the I-frame range of the profile and the
// sub-stream's name. Pelco: the frame rates of the model, the MPEG-4 profile table (two streams
// per profile) and what a save writes. Texts compare without regard to letter case.

#include "platform/afx/CString.h"

#include <optional>
#include <utility>
#include <vector>

namespace wq {
struct CEleChannelHikVisionMpeg4Settings;
struct CEleChannelPelco_video_setting;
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

// ---- second-generation Pelco -------------------------------------------------------------------

/** The model whose profile lists its frame rates itself. */
bool IsPelco2ListedRates(const CString& profileModel);
/** The JPEG frame rates: the listed model's "fps" split at "/"; any other model's "1.0" up to
 *  the number "fps" gives (at most 120 of them; none for no number). */
std::vector<CString> Pelco2FrameRates(const CString& profileModel, const CString& fps);

/** One MPEG-4 profile and stream's fixed properties, as the camera profile lists them. */
struct Pelco2ProfileRow {
    CString size, rate, bitrate, gop;
};
struct Pelco2Profiles {
    std::vector<CString> names, streams;
    std::vector<Pelco2ProfileRow> rows; //< row p x 2 + s: profile p, stream s
};
/** The table from the profile's "profilename", "streamid" and "value_range" ("a,b,c,d|..."): only
 *  for the listed model or when there are twice as many ranges as names; a range without exactly
 *  four parts gives an empty row in its place. */
Pelco2Profiles Pelco2ProfileTable(const CString& profileModel, const CString& names, const CString& streams,
                                  const CString& ranges);
/** The row of profile p and stream s; nothing for a place outside the table (the listed model's
 *  lists are not compared with its ranges). */
std::optional<Pelco2ProfileRow> Pelco2Row(const Pelco2Profiles& table, int profile, int stream);

/** The JPEG size and rate and the MPEG-4 profile and stream as shown (empty: nothing selected). */
struct Pelco2VideoShown {
    CString size, fps, profile, stream;
};
/** Writes the shown values when one differs from the record's (a list showing nothing, or a
 *  size that is no "<w>x<h>", keeps the stored value); the codecs are written only by a codec
 *  change. Returns whether it wrote. */
bool WritePelco2Video(const Pelco2VideoShown& shown, wq::CEleChannelPelco_video_setting& video);

} // namespace pelion::settings::video

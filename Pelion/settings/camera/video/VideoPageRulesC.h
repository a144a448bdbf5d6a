#pragma once

// The rules of the HikVision and second-generation Pelco video pages as plain functions of the
// values they show. HikVision: what a stream's controls give its settings record (the bandwidth
// is one of the camera's values or the user's own, "User Define"), whether that differs from
// what the record holds, the custom bandwidth's range, the I-frame range of the profile and the
// sub-stream's name. Pelco: the frame rates of the model, the MPEG-4 profile table (two streams
// per profile) and what a save writes. Halden (second generation): the peak bit rate's minimum per
// target bit rate, the GOP and peak checks and what a save writes. Samsung (second generation,
// newer firmware): the codec combinations, the recording codecs of a combination, the JPEG frame
// rates by combination, shared resolution and H.264 rate, and what a save writes. Texts compare
// without regard to letter case.

#include "platform/afx/CString.h"

#include <optional>
#include <utility>
#include <vector>

namespace wq {
struct CEleChannelHikVisionMpeg4Settings;
struct CEleChannelPelco_video_setting;
struct CEleChannelHalden2_video_setting;
struct CEleChannelSamsung_video_setting;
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

// ---- second-generation Halden -------------------------------------------------------------------

/** The peak bit rate's highest value, and its lowest before a target bit rate was chosen. */
inline constexpr int kHalden2PeakHighest = 6000;
inline constexpr int kHalden2PeakLowest = 64;
/** One minimum per "target_bitrate_setting" number: the number times 1.2 (double precision),
 *  truncated; a piece that is no number gives the lowest peak. */
std::vector<int> Halden2PeakMinimums(const CString& settings);
/** GOP: digits, 1 to 90. Peak: digits, the minimum to 6000. */
bool Halden2GopValid(const CString& gop);
bool Halden2PeakValid(const CString& peak, int minimum);
/** What an edit left with a bad value shows instead: "1" for the GOP, the minimum for the peak. */
CString Halden2MendedGop(const CString& gop);
CString Halden2MendedPeak(const CString& peak, int minimum);

struct Halden2VideoShown {
    CString videoCodecs{}, recordCodec{}, interlace{}, tvStandard{}, protocol{}, resolution{}, fps{};
    bool vbr = true; //< the VBR button is checked
    CString quality{}, bitrate{}, sequence{}, gop{}, peak{};
};
/** "VBR" when VBR is checked or the video format is JPEG, else "CBR". */
CString Halden2QualityMode(const Halden2VideoShown& shown);
/** Writes all thirteen values when one differs from the record's (a list showing nothing keeps
 *  the stored value); returns whether it wrote. */
bool WriteHalden2Video(const Halden2VideoShown& shown, wq::CEleChannelHalden2_video_setting& video);

// ---- second-generation Samsung, newer firmware --------------------------------------------------

/** The profile's codec list without the single codecs: the camera streams two at once. */
std::vector<CString> Samsung33Combinations(const std::vector<CString>& codecs);
/** The codecs a video format names ("jpeg-h264": jpeg, h264; "mpeg4": mpeg4); empty for a text
 *  that names none of the three. */
std::vector<CString> Samsung33Codecs(const CString& format);
/** The JPEG frame rates of the video system's list ("30,25,20,15") for what the page shows:
 *  "jpeg-mpeg4" drops the first rate; "jpeg-h264" drops the first two while the first resolution
 *  and one of the two highest H.264 rates are chosen, else none. Nothing for another format (the
 *  list stays as it is). */
std::optional<std::vector<CString>> Samsung33JpegRates(const CString& format, const std::vector<CString>& rates,
                                                       int resolutionIndex, int h264RateIndex);

struct Samsung33VideoShown {
    CString bandwidth;
    CString jpegResolution, jpegQuality, jpegFps;
    CString mpeg4Resolution, mpeg4Fps, mpeg4Quality;
    CString h264Resolution, h264Fps, h264Quality;
};
/** Writes the ten stream values when one differs from the record's (a list showing nothing keeps
 *  the stored value; the video system and the codecs are not written here); returns whether it
 *  wrote. */
bool WriteSamsung33Video(const Samsung33VideoShown& shown, wq::CEleChannelSamsung_video_setting& video);

// ---- second-generation Samsung, older firmware ("ipolis", "neti") ------------------------------

enum class Samsung2Mode { None, Ipolis, Ipolis33, Neti };
/** The firmware mode the profile's "gui_mode" names (any case); None for another text. */
Samsung2Mode Samsung2ModeOf(const CString& guiMode);
/** A "low~high" range, each part read as a number (0 for one that is none). */
std::pair<int, int> Samsung2Range(const CString& text);
/** The numbers from the larger bound down to the smaller one in steps ("%d"); none for a step
 *  below 1 (and at most 1000 of them). */
std::vector<CString> Samsung2Descending(std::pair<int, int> range, int step);
/** The compression levels of a range: descending by one, the first marked " (Worst)" and the
 *  last " (Best)"; each level with its number. */
std::vector<std::pair<CString, int>> Samsung2CompressionLevels(std::pair<int, int> range);
/** The ten bit-rate levels of a stream ("neti"), level 10 first: "%d (%.0f Kbps)" with the
 *  table's rate divided by the frame rate's divisor (single precision), a quarter of it for the
 *  last resolution. `fpsIndex` -1: no divisor. */
std::vector<CString> Samsung2BitrateLevels(bool h264, int fpsIndex, const CString& videoSystem, bool lastResolution);
/** The entropy codings a H.264 profile allows: only "CAVLC" for the baseline profile. */
std::vector<CString> Samsung2EntropyCodings(const CString& profile);

} // namespace pelion::settings::video

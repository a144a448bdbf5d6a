#pragma once

// The rules of the camera video pages as plain functions of the values they show: which groups a
// video format switches on, which recording codecs go with it, which frame rates a resolution
// allows, how a size text splits, how a shown value replaces a stored one, and each vendor's own
// checks and writes. The pages bind them to their controls; the tests call them without a window.
//
// Texts compare without regard to letter case unless a function says otherwise.

#include "platform/afx/CString.h"

#include <optional>
#include <vector>

namespace wq {
struct CEleChannelAxis_video_setting;
struct CEleChannelQuiron_video_setting;
struct CEleChannelZavio_video_setting;
struct CEleChannelSony_video_setting;
struct CEleChannelArecont_video_setting;
} // namespace wq

namespace pelion::settings::video {

/** The texts of a profile list ("a,b,c"), empty pieces left out. */
std::vector<CString> SplitList(const CString& text);

/** Whether the list holds the text (any case). */
bool Contains(const std::vector<CString>& items, const CString& text);

/** What a video format switches on: the recording list (only a pair of codecs lets the user pick
 *  the recorded one) and the stream groups. A format the page does not know changes nothing. */
struct CodecGroups {
    bool known = false;
    bool recording = false;
    bool jpeg = false;
    bool mpeg4 = false;
    bool h264 = false;
};
CodecGroups GroupsOfFormat(const CString& format);

/** Whether the format is one codec ("jpeg", "mpeg4", "h264"). */
bool IsSingleCodec(const CString& format);

/** The recording codec a new video format proposes: a single codec is recorded as streamed; for
 *  a pair the recording codec shown stays. */
CString ProposedRecording(const CString& format, const CString& shownRecording);

/** "1", "2", ... up to the integer value of the capability entry at `index`; empty when the index
 *  is outside the capabilities or the entry is below 1. */
std::vector<CString> FrameRatesUpTo(const std::vector<CString>& capabilities, int index);

/** The text to select after a list was refilled: the previous one while it is offered, else the
 *  first item (empty for an empty list). */
CString KeepOrFirst(const std::vector<CString>& items, const CString& previous);

/** A size "<width>x<height>" split at its first "x"; nothing for a text without "x" or with an
 *  empty or non-numeric part, which is never written. */
std::optional<std::pair<CString, CString>> SplitSize(const CString& size);

/** The value a list or edit gives a field: what it shows, or the stored value when it shows
 *  nothing (a list with no selection keeps what the camera holds). */
CString ShownOr(const CString& shown, const CString& stored);

/** Digits only, then from `minimum` to `maximum` ("80abc" and "600kbps" are refused). */
bool DigitsInRange(const CString& text, long long minimum, long long maximum);

/** The integer a text starts with ("15", "15.0", "30/15" give 15; 0 when none). */
int LeadingNumber(const CString& text);

// ---- Axis ------------------------------------------------------------------------------------

/** The recording formats of an Axis camera: "jpeg", "h264" when its codecs name H.264, else
 *  "jpeg", "mpeg4". */
std::vector<CString> AxisRecordingChoices(const CString& profileCodecs);

/** What the Axis page shows, as texts (a list with no selection shows an empty text). */
struct AxisVideoShown {
    CString videoCodecs, recordCodec, compression;
    CString jpegResolution, jpegFps;
    bool frameSizeLimited = false;
    CString frameSize;
    CString mpeg4Resolution, mpeg4Fps, mpeg4GovStructure, mpeg4GovLength;
    bool mpeg4BitRateLimited = false;
    CString mpeg4MaxBitRate;
    bool mpeg4Constant = false;
    CString mpeg4Target;
    CString mpeg4Protocol, h264Protocol;
    CString h264Resolution, h264Fps, h264GovStructure, h264GovLength;
    bool h264Constant = false;
    CString h264Target;
    bool h264Supported = false;
};

/** The labels the Axis checks name. */
inline constexpr int kAxisFrameSizeLabel = 1964;
inline constexpr int kAxisGovLengthLabel = 1974;
inline constexpr int kAxisTargetLabel = 1979;

/** The first Axis stream field the user may edit that is not acceptable, as its label; 0 when all
 *  pass: a limited frame size 1-99999999, then (H.264 cameras) the GOV length 1-61400 and a
 *  constant target bit rate 1-10000. */
int AxisVideoRefusal(const AxisVideoShown& shown);

/** Writes the shown values into the Axis video record when one differs from it; true when it
 *  did. Empty lists keep the stored value (an fps stored empty takes the camera's default); the
 *  codecs are written only with `withCodecs` (a confirmed codec change); the H.264 maximum bit
 *  rate, which the page does not edit, stays. */
bool WriteAxisVideo(const AxisVideoShown& shown, wq::CEleChannelAxis_video_setting& video,
                    const wq::CEleChannelAxis_video_setting& defaults, bool withCodecs);

// ---- Quiron ----------------------------------------------------------------------------------

/** How a Quiron model narrows the page's lists. */
struct QuironModelLists {
    std::vector<CString> ratios;       //< compression ratio texts
    std::vector<int> ratioValues;      //< the value of each
    std::vector<CString> monitorSizes;
    std::vector<CString> frameRates;   //< at a size below 1280x960
    bool limitsLargeSize = false;      //< the highest rate is not offered at 1280x960
};
QuironModelLists QuironListsFor(const CString& vmodel);

/** The monitor frame rates of the model at that monitor size. */
std::vector<CString> QuironFrameRates(const QuironModelLists& lists, const CString& monitorSize);

struct QuironVideoShown {
    CString jpegSize, mpeg4Size;
    std::optional<int> compression; //< the selected ratio's value; none without a selection
    CString jpegFps, mpeg4Bitrate;
};

/** Writes the stream values (never the codecs) into the Quiron record when one differs; true
 *  when it did. */
bool WriteQuironVideo(const QuironVideoShown& shown, wq::CEleChannelQuiron_video_setting& video);

// ---- Zavio -----------------------------------------------------------------------------------

/** The recording codecs a Zavio video codec holds: "jpeg", "mpeg4", "h264" as its text contains
 *  them (letter case counts). */
std::vector<CString> ZavioRecordingChoices(const CString& videoCodec);

/** The recording codec a new Zavio video codec proposes: the codec itself when it is single; the
 *  recording codec shown when the pair contains it; else the pair's first part. */
CString ZavioProposedRecording(const CString& videoCodec, const CString& shownRecording);

/** The radio of a stored quality mode: its position among the mode values (letter case counts),
 *  or the number of values when it is not one of them. */
int ZavioModeIndex(const std::vector<CString>& modes, const CString& stored);

/** One Zavio stream as shown. */
struct ZavioStreamShown {
    CString resolution, fps, quality, bitrate;
    int modeIndex = 0;
};
struct ZavioVideoShown {
    CString videoCodecs, recordCodec;
    ZavioStreamShown jpeg, mpeg4, h264;
};
struct ZavioModes {
    std::vector<CString> jpeg, mpeg4, h264;
};

/** Writes the Zavio values: codecs, and each stream (H.264 only while the channel has it); a mode
 *  whose radio lies outside the mode values, an empty list and a size without "x" keep what is
 *  stored. */
void WriteZavioVideo(const ZavioVideoShown& shown, const ZavioModes& modes, wq::CEleChannelZavio_video_setting& video);

// ---- Sony ------------------------------------------------------------------------------------

/** The recording list for a loaded Sony video codec: all six for a single codec, the pair's two
 *  for a pair; nothing for an unknown text (the list stays). */
std::optional<std::vector<CString>> SonyRecordingChoices(const CString& loadedVideo);

/** The six Sony codec texts in the recording list's order. */
std::vector<CString> SonyCodecTexts();

/** The JPEG frame rates not above `maximum`, as listed. */
std::vector<CString> LimitFrameRates(const std::vector<CString>& jpegRates, int maximum);

/** A parallel limit: the frame-rate limit at `index` of a "max_fps" list, when the list has as
 *  many entries as the sizes and the index lies within it; nothing otherwise. */
std::optional<int> ParallelLimit(const std::vector<CString>& maxima, size_t sizeCount, int index);

/** The limit of a generation-5 chain: the "/" piece at `rateIndex` of the entry at `entryIndex`;
 *  nothing when either index lies outside. */
std::optional<int> ChainLimit(const std::vector<CString>& entries, int entryIndex, int rateIndex);

/** A Sony quality list: every integer from the larger end of "a~b" down to the smaller. */
std::vector<CString> SonyQualities(const CString& range);

/** What the Sony page shows. */
struct SonyVideoShown {
    CString videoCodecs, recordCodec;
    CString jpegSize, jpegFps, jpegQuality, jpegBandwidth; //< bandwidth "Unlimited" shown for "0.0"
    CString mpeg4Size, mpeg4Fps, mpeg4BitRate, mpeg4Adaptive;
    CString h264Size, h264Fps, h264BitRate, h264Adaptive;
};

/** Writes the Sony values when one differs; true when it did. Empty lists, sizes without "x" and
 *  radios with neither checked keep what is stored. */
bool WriteSonyVideo(const SonyVideoShown& shown, wq::CEleChannelSony_video_setting& video);

// ---- Arecont ---------------------------------------------------------------------------------

/** Whether a stream's codec is H.264 ("h264", any case); any other codec is M-JPEG. */
bool ArecontIsH264(const CString& codec);

/** The grid step of a stream's output window: 64 for an H.264 codec ("264" in it), else 32. */
int SceneGridStep(const CString& videoCodecs);

/** The highest frame rate in force: the capability at the sensor size's position, 30 when none
 *  (bounded to what a camera offers). */
int ArecontFrameLimit(const std::vector<CString>& capabilities, int sensorIndex);

/** Where a stored sensor size goes in the list of sizes (largest first): before the first size
 *  smaller in width, or equal in width and smaller in height; -1 when it is listed already, when
 *  it is smaller than every size, or when it or a listed size is no size. */
int SensorInsertPosition(const std::vector<CString>& sizes, const CString& stored);

/** How far the sensor window of `size` can move in the full sensor (the first size listed): the
 *  X and Y ranges, 0 for a malformed size or a size larger than the full one. */
std::pair<int, int> SensorOffsetRange(const std::vector<CString>& sizes, const CString& size);

/** An offset typed by the user: kept when it is digits from 0 to the range, "0" otherwise. */
CString ClampSensorOffset(const CString& text, int range);

/** One Arecont stream as the page shows it. */
struct ArecontStreamShown {
    CString codec;         //< the codec the page loaded for the stream (decides the record written)
    CString shownCodec;    //< the video format list's text (written by an immediate send)
    CString enabled;       //< "Y" or "N"; empty for the main stream
    CString x, y, width, height;
    bool halfView = false; //< the second field-of-view item
    CString bitrate;       //< "Unlimited" stands for "0"; empty: no selection
    CString fps, quality;
    CString intraPeriod;   //< main stream only; empty elsewhere
};

/** Writes a stream into its element's video record when one of its fields differs; true when it
 *  did. `immediate` (a confirmed codec, window or sub-stream change) also writes the codecs. An
 *  H.264 stream's frame rate is always written with it, so that no send loses a rate the user
 *  chose. Empty texts keep what is stored. */
bool WriteArecontStream(const ArecontStreamShown& shown, wq::CEleChannelArecont_video_setting& video, bool immediate);

/** The name of a sub-channel of the channel: the channel's name with " - Sub1" or " - Sub2". */
CString SubChannelName(const CString& channelName, int sub);

} // namespace pelion::settings::video

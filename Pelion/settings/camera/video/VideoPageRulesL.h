#pragma once

// The rules of the Lilin, FlexWATCH, Mobotix, iCanTek, DynaColor and Toshiba video pages as plain functions of the values they show:
// the profile's range lists, the bit rates a frame rate allows, the groups a video codec
// enables, and what a save writes. The pages bind them to their controls; the tests call them
// without a window.

#include "platform/afx/CString.h"

#include "platform/afx/Collections.h"

#include <array>
#include <optional>
#include <vector>

namespace wq {
struct CEleChannelLilin_video_setting;
struct CEleChannelFlexWATCH_mjpeg_setting;
struct CEleChannelFlexWATCH_h264_setting;
struct CEleChanneliCanTek_mjpeg_setting;
struct CEleChannelDynaColor_video_setting;
struct CEleChannelToshiba_mjpeg_setting;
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

// ---- FlexWATCH --------------------------------------------------------------------------------

/** The one model whose resolution items are single sizes, whatever the light frequency. */
inline constexpr const char16_t* kFlexSingleSizeModel = u"FlexWATCH:FW-1170-VO";

/** The camera's light frequency and model, which decide its lists and resolution items. */
struct FlexCamera {
    CString model;
    CString lightFrequency; //< "60" (NTSC) or "50" (PAL)
};

/** "NTSC" for 60 Hz, "PAL" for 50 Hz; empty for any other light frequency. */
CString FlexStandard(const CString& lightFrequency);

/** The size an item of a resolution list stands for: the whole item on the single-size model;
 *  else the part before '/' at 60 Hz and the part after it at 50 Hz (an item without '/' is one
 *  size for both). Nothing when the rule needs the light frequency and it is neither. */
std::optional<CString> FlexResolutionOf(const CString& item, const FlexCamera& camera);

/** The H.264 frame rates: the M-JPEG rate divided by each whole number of the range ("1~10"; a
 *  low bound below 1 counts from 1), as "%.2f" in single precision, ending before the first
 *  value below 1 (at most kRangeItemLimit). Empty for a range or base that is no number. */
std::vector<CString> FlexH264FrameRates(const CString& baseRate, const CString& range);

/** Whether two frame-rate texts are the same number ("15" and "15.00"); texts that are no
 *  number are the same only as the same text. */
bool FlexSameRate(const CString& a, const CString& b);

/** The position the stored H.264 fps (the 1-based position of its rate) selects among `count`
 *  items: the first one when it is outside them. */
int FlexH264Position(const CString& storedFps, int count);

/** What a FlexWATCH video codec enables, with the H.264 rate mode stored. `known` false for a
 *  codec other than "jpeg", "h264" and "jpeg-h264" (which changes nothing); `modeKnown` false for
 *  a mode other than "vbr" and "cbr" (quality and bit rate stay as they are). */
struct FlexCodecControls {
    bool known = false;
    bool recording = false;
    bool jpeg = false;
    bool h264 = false;
    bool modeKnown = false;
    bool quality = false;
    bool bitrate = false;
};
FlexCodecControls FlexControlsOf(const CString& videoCodec, const CString& mode);

/** The quality and bit-rate lists a rate mode enables; nothing for a mode other than "vbr" and
 *  "cbr". */
std::optional<std::pair<bool, bool>> FlexModeControls(const CString& mode);

/** The M-JPEG stream as shown (a list with no selection shows an empty text). */
struct FlexMjpegShown {
    CString resolution, fps, quality;
};
/** The H.264 stream as shown; `position` is the frame-rate list's selection (-1: none). */
struct FlexH264Shown {
    CString resolution;
    int position = -1;
    CString mode, quality, bitrate, gop;
};

/** Writes the shown M-JPEG values that differ; false, with nothing written, when a changed
 *  resolution cannot be read without a light frequency the camera lacks. An empty shown value
 *  keeps the stored one. */
bool WriteFlexMjpeg(const FlexMjpegShown& shown, const FlexCamera& camera, wq::CEleChannelFlexWATCH_mjpeg_setting& mjpeg);

/** The same for the H.264 stream: the frame rate is stored as its 1-based position. */
bool WriteFlexH264(const FlexH264Shown& shown, const FlexCamera& camera, wq::CEleChannelFlexWATCH_h264_setting& h264);

// ---- Mobotix ----------------------------------------------------------------------------------

/** The last item of the Mobotix size list: the custom size edit holds the size. */
inline constexpr const char16_t* kMobotixCustomSize = u"Custom Size";

/** The largest custom size: the first size of the profile's list (0 x 0 without one). */
std::pair<int, int> MobotixCustomLimits(const CString& profileResolutions);

/** Why a custom size text is refused: not "<width>x<height>", or a side that is not a whole number
 *  from 1 to its limit (digits only). */
enum class MobotixCustomRefusal { None, Format, Width, Height };
MobotixCustomRefusal MobotixCustomCheck(const CString& custom, std::pair<int, int> limits);

/** The Mobotix page as shown (a list with no selection shows an empty text). */
struct MobotixVideoShown {
    CString videoCodecs, recordCodec, cameraSelection, displayLeft, displayRight;
    CString size;   //< the size list's text: a size or kMobotixCustomSize
    CString custom; //< the custom size edit's text
    CString fps, quality, imageQuality;
};

/** Writes the thirteen video keys when one of them differs from the map (without regard to
 *  case); true when it did. A listed size is written as the size with "N"; the custom size keeps
 *  the stored size with "Y"; the custom size's two numbers are written whatever size is chosen.
 *  A list showing nothing, or a size text that is not two parts, keeps the stored value. */
bool WriteMobotixVideo(const MobotixVideoShown& shown, CMapStringToString& video);

// ---- iCanTek ----------------------------------------------------------------------------------

/** The iCanTek profile's M-JPEG tables: the resolutions, the video rates each allows ("a,b/c,d",
 *  one entry a resolution), the video rates, and a frame-rate range for each pair of resolution
 *  and video rate, resolution-major. */
struct ICanTekTables {
    std::vector<CString> resolutions, maxRates, rates, frameRates;
};

/** The video rates the resolution at `resolution` allows; nothing (the list keeps its items) when
 *  no resolution is chosen or the tables do not hold one entry a resolution. */
std::optional<std::vector<CString>> ICanTekVideoRates(const ICanTekTables& tables, int resolution);

/** The frame rates of a resolution and video rate, from the larger bound of its range down to the
 *  smaller ("5~15", or one number); nothing (the list keeps its items) when no resolution is
 *  chosen, the rate is not one of the profile's (letter case counts), the table does not hold
 *  an entry for each pair, or the entry is no range. */
std::optional<std::vector<CString>> ICanTekFrameRates(const ICanTekTables& tables, int resolution,
                                                      const CString& videoRate);

/** Writes the resolution ("<width>x<height>"), frame rate and video rate when one differs (without
 *  regard to case); true when it did. A list showing nothing keeps the stored value. */
bool WriteICanTekVideo(const CString& resolution, const CString& fps, const CString& bitrate,
                       wq::CEleChanneliCanTek_mjpeg_setting& mjpeg);

// ---- DynaColor --------------------------------------------------------------------------------

/** The frame rates a stream's maximum allows: the maximum, 2 and 5 below it, and 1, as "%.1f"
 *  ("30" gives 30.0, 28.0, 25.0, 1.0); a step that would not be above 1 is left out. Nothing for
 *  a maximum that is no number above 0. */
std::optional<std::vector<CString>> DynaColorFrameRates(const CString& maximum);

/** The recording choices of a codec set and whether the user picks among them: a single codec
 *  records itself; a pair offers its two codecs. `known` false for any other set. With
 *  `offerAll`, a single codec offers all three codecs (as a new choice of the set does). */
struct DynaColorRecording {
    bool known = false;
    std::vector<CString> choices;
    bool pick = false;
    bool jpeg = false, mpeg4 = false, h264 = false;
};
DynaColorRecording DynaColorRecordingOf(const CString& videoCodecs, bool offerAll);

/** The sixteen stream values as shown, in the order the camera stores them: the JPEG stream's
 *  method, resolution, frame rate and compression; then the MPEG-4 and the H.264 stream's, each
 *  with its GOV and video mode. A list with no selection shows an empty text. */
using DynaColorStreamsShown = std::array<CString, 16>;

/** Writes the sixteen values when one differs (frame rates as numbers, the rest as texts without
 *  regard to case); true when it did. A list showing nothing keeps the stored value. The codecs
 *  and the TV system are never written here. */
bool WriteDynaColorStreams(const DynaColorStreamsShown& shown, wq::CEleChannelDynaColor_video_setting& video);

// ---- Toshiba: one M-JPEG stream, every choice built into the page ---------------------------

/** The largest size, which allows only the slower frame rates. */
inline constexpr const WCHAR* kToshibaFullSize = u"1280x960";

/** The sizes, largest first. */
std::vector<CString> ToshibaResolutions();
/** The compression levels, lowest first. */
std::vector<CString> ToshibaCompressions();
/** The frame rates a size allows: "30.0" down to "1.0", or from "7.5" at the largest size. */
std::vector<CString> ToshibaFrameRates(const CString& resolution);
/** The frame rate to show after the operator chose the size: the one shown before, unless the
 *  largest size does not allow it ("7.5" then). */
CString ToshibaFrameRateAfter(const CString& resolution, const CString& previous);
/** The size to show after the operator chose the frame rate: "640x480" when "30.0" or "15.0" is
 *  chosen at the largest size, the size shown otherwise. */
CString ToshibaResolutionAfter(const CString& resolution, const CString& frameRate);

/** The Toshiba page as shown (a list with no selection shows an empty text). */
struct ToshibaVideoShown {
    CString resolution, compression, fps;
};
/** Writes the size (split at its first "x" into width and height), compression and frame rate
 *  when one differs without regard to case; true when it did. A list showing nothing keeps the
 *  stored value; the codecs are never written here. */
bool WriteToshibaVideo(const ToshibaVideoShown& shown, wq::CEleChannelToshiba_mjpeg_setting& mjpeg);

} // namespace pelion::settings::video

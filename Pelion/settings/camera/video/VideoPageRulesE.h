#pragma once

// The rules of the Pelco and Samsung video pages as plain functions of the values they show:
// which formats and recording codecs a model offers, how a Pelco codec group's choices narrow
// each other (size, frame rate, bit rate, GOV range), which fields are checked, and what a save
// writes. The pages bind them to their controls; the tests call them without a window.
//
// Texts compare without regard to letter case unless a function says otherwise.

#include "Pelion/settings/camera/video/PelcoCapabilities.h"
#include "platform/afx/CString.h"

#include <array>
#include <optional>
#include <vector>

namespace wq {
struct CEleChannelPelco_video_setting;
struct CEleChannelSamsung_video_setting;
struct CEleChannelPanasonic_video_setting;
struct CEleChannelHalden_video_setting;
struct CEleChannelTessar_video_setting;
} // namespace wq

namespace pelion::settings::video {

// ---- Pelco -----------------------------------------------------------------------------------

/** The video formats the format list offers for a model's table. */
std::vector<CString> PelcoVideoFormats(PelcoTableKind kind);
/** The recording codecs of a video format: its codecs in order ("jpeg-h264": "jpeg", "h264"); a
 *  format the page does not know offers itself. */
std::vector<CString> FormatRecordingCodecs(const CString& format);
/** The codec of the other group of a two-codec format ("" when the format pairs none with it). */
CString PelcoPartner(const CString& format, const CString& codec);

/** What one codec group shows. `size`, `rate` and `bitRate` are the selections (empty: none);
 *  the GOV range, position and value text belong to the MPEG-4 and H.264 groups. */
struct PelcoGroupShown {
    std::vector<CString> sizes, rates, bitRates;
    CString size, rate, bitRate;
    int govMin = 0, govMax = 0;
    int govPosition = 0;
    CString gov;
};

/** The group filled at load from the channel's values: the sizes of every stream of the format
 *  that holds the codec, the frame rates of the stored size and the bit rates of the stored
 *  frame rate (or of the first one), the GOV range of that list. A stored value the lists lack is
 *  shown as stored (added), never replaced by another; without a stored size the first one is
 *  shown. The stored GOV value is shown as stored. */
PelcoGroupShown PelcoLoadGroup(const PelcoCapabilityTable& table, const CString& format, const CString& codec,
                               const CString& size, const CString& rate, const CString& bitRate, const CString& gov);

/** The user chose another size: the frame rates and bit rates of that size, the frame rate kept
 *  while offered (else the first), the bit rate likewise, the GOV clamped. */
void PelcoRebuildRates(const PelcoCapabilityTable& table, const CString& format, const CString& codec,
                       PelcoGroupShown& group);
/** The user chose another frame rate: its bit rates, the bit rate kept while offered. */
void PelcoRebuildBitRates(const PelcoCapabilityTable& table, const CString& format, const CString& codec,
                          PelcoGroupShown& group);
/** The user chose another bit rate: the GOV range of its entry, the GOV clamped. */
void PelcoRebuildGovRange(const PelcoCapabilityTable& table, const CString& format, const CString& codec,
                          PelcoGroupShown& group);
/** A GOV value outside the range moves to the minimum. */
void PelcoClampGov(PelcoGroupShown& group);
/** The slider's tick frequency: an eighth of the range's width (0 under 8). */
int PelcoTickFrequency(int minimum, int maximum);

/** A Qos the user can type: digits, 1 to 255. */
bool PelcoQosLegal(const CString& qos);

/** What the page shows of one codec group for a save. */
struct PelcoStreamShown {
    CString size, fps, bitrate, gov, qos, rateControl, gopStructure, profile;
};
struct PelcoVideoShown {
    PelcoStreamShown jpeg, mpeg4, h264;
};
/** Writes the groups of the loaded format when one of their values differs (the frame rate
 *  compared as a number, a size as "<width>x<height>"), every value of the format's groups then;
 *  true when it wrote. A list that shows nothing keeps the stored value; a format the page does
 *  not know writes nothing and is not a change. */
bool WritePelcoVideo(const CString& format, const PelcoVideoShown& shown, wq::CEleChannelPelco_video_setting& video);

// ---- first-generation Samsung -----------------------------------------------------------------

/** The items of a profile range "low~high" in steps (a step under 1 counts as 1); nothing unless
 *  low < high. A range from the camera is outside text: at most `kRangeItemLimit` items. */
inline constexpr int kRangeItemLimit = 1000;
std::vector<CString> SamsungRangeItems(const CString& range, int step);

/** The SNC-M300's MPEG-4 frame rates follow its JPEG frame rate and the JPEG resolution's index:
 *  the items (none: the list stays as it is) and whether the list can be chosen from. */
struct SamsungMpeg4Rates {
    bool refill = false;
    std::vector<CString> items;
    bool choosable = true;
};
SamsungMpeg4Rates SamsungM300Mpeg4Rates(const CString& jpegFps, int jpegResolutionIndex);

/** The SNC-M300's JPEG frame-rate list for a JPEG resolution: 0, 1 or 2 for "2048x1536",
 *  "1600x1200", "1280x1024"; -1 for any other (the list stays). */
int SamsungM300RateList(const CString& jpegResolution);

/** The MPEG-4 quality texts a slice of the profile's quality matrix gives: `count` texts from the
 *  row of the resolution and frame rate (other models) or of the frame rate's row (SNC-M300).
 *  Nothing when the page has no selection to take the row from, the count is 0, or the matrix is
 *  shorter than the slice (the list stays as it is). */
std::optional<std::vector<CString>> SamsungQualitySlice(const std::vector<CString>& matrix, int count, bool m300,
                                                        int resolutionIndex, int rateIndex, int rateCount,
                                                        const CString& rateText);

/** What the Samsung page shows, as texts (a list with no selection shows an empty text); the
 *  MPEG-4 quality is the selected index + 1 ("" without a selection). */
struct SamsungVideoShown {
    CString videoSystem, bandwidth;
    CString jpegResolution, jpegQuality, jpegFps;
    CString mpeg4Resolution, mpeg4Quality, mpeg4Fps, compression, gopSize, deinterlace, priority;
};
/** Writes the bandwidth and both streams when the video system or any of them differs; true when
 *  it wrote. A value the page shows nothing for keeps the stored one; the video system is never
 *  written. */
bool WriteSamsungVideo(const SamsungVideoShown& shown, wq::CEleChannelSamsung_video_setting& video);

// ---- Panasonic ---------------------------------------------------------------------------------

/** Every whole number of a range "low~high" (low itself when both are equal); nothing for a text
 *  that is not a range or runs downwards; at most `kRangeItemLimit` items. */
std::vector<CString> PanasonicRangeRates(const CString& range);

/** The MPEG-4 frame rates and bit rates of the resolution at `index`, from the profile's lists
 *  (one range and one "/"-joined list per resolution); nothing when the lists do not line up
 *  with the resolutions or the index is outside them. */
struct PanasonicMpeg4Choices {
    std::vector<CString> rates, minimums, maximums;
};
std::optional<PanasonicMpeg4Choices> PanasonicChoicesAt(const std::vector<CString>& resolutions,
                                                        const std::vector<CString>& rateRanges,
                                                        const std::vector<CString>& minimums,
                                                        const std::vector<CString>& maximums, int index);

/** A bit-rate list changed: the text the other list selects so that the maximum is not below the
 *  minimum (empty: the other list stays). */
CString PanasonicBitRateFollow(const CString& minimum, const CString& maximum);

/** What the Panasonic page shows, as texts (a list with no selection shows an empty text). */
struct PanasonicVideoShown {
    CString jpegResolution, quality, mpeg4Resolution, protocol, fps, minBitrate, maxBitrate;
};
/** Writes both streams when one value differs; true when it wrote. A list that shows nothing,
 *  or a size that does not split, keeps the stored value. */
bool WritePanasonicVideo(const PanasonicVideoShown& shown, wq::CEleChannelPanasonic_video_setting& video);

// ---- Halden ------------------------------------------------------------------------------------

/** The target bit rates a Halden camera takes until its profile says otherwise (the template's
 *  hint): a page never checks against bounds it has not been given. */
inline constexpr int kHaldenBitRateMin = 64;
inline constexpr int kHaldenBitRateMax = 10000;
struct HaldenBitRates {
    int minimum = kHaldenBitRateMin;
    int maximum = kHaldenBitRateMax;
};
/** The bounds of the profile's "low~high" text; the defaults for a text that is not a range. */
HaldenBitRates HaldenBitRateBounds(const CString& range);

/** The frame-rate ranges of the main resolutions: the profile's "fps" must be one item of ranges
 *  joined by "/"; nothing otherwise. */
std::vector<CString> HaldenFrameRanges(const CString& fps);
/** The resolutions of the three streams: the profile's "resolution" must be three items, each of
 *  sizes joined by "/"; three empty lists otherwise. */
std::array<std::vector<CString>, 3> HaldenResolutions(const CString& resolution);

/** Whether a stream's target bit rate is in use (and so editable and checked): H.264 in a mode
 *  other than VBR. */
bool HaldenUsesBitRate(const CString& codec, const CString& mode);

/** What one Halden stream shows, as texts (a list with no selection shows an empty text). */
struct HaldenStreamShown {
    CString enabled; //< "Y" or "N" for a sub-stream; empty for the main stream (not compared)
    CString codec, size, gop, quality, mode, bitrate, fps;
    bool dptz = false; //< sub-stream 1 carries the digital PTZ window
    CString dptzEnabled, zoom, horizontal, vertical;
};
/** Writes the stream when one value differs (every field of the stream then; the codec also as
 *  the recorded one, GOP, frame rate and quality into both codecs' records); true when it wrote.
 *  A list that shows nothing or a size that does not split keeps the stored value. */
bool WriteHaldenStream(const HaldenStreamShown& shown, wq::CEleChannelHalden_video_setting& video);

// ---- Tessar ------------------------------------------------------------------------------------

/** The video standard of a Video Mode text: 0 NTSC, 1 PAL, 2 VGA (any case); -1 for none. */
int TessarStandard(const CString& videoMode);
/** The quad-multiplexer resolution list of a standard and MUX/QUAD text: 0 NTSC MUX, 1 NTSC QUAD,
 *  2 PAL MUX, 3 PAL QUAD; -1 for any other pair (VGA among them). */
int TessarQuadList(const CString& videoMode, const CString& mux);

/** How a stream's bit rate is given: a range in the profile makes it typed with limits, a list
 *  makes it chosen. */
struct TessarBitRate {
    bool typed = true;
    bool limits = false; //< the limits come from a profile (none read: only digits are checked)
    int minimum = 0;
    int maximum = 0;
    std::vector<CString> items;
};
TessarBitRate TessarBitRateOf(const CString& profileText);
/** A typed bit rate the user can edit: digits, then within the limits when the profile gave them. */
bool TessarBitRateLegal(const TessarBitRate& rate, const CString& text);

/** What the Tessar page shows, as texts (a list with no selection shows an empty text). */
struct TessarVideoShown {
    CString videoMode, mux;
    CString jpegResolution, jpegFps, jpegQuality;
    CString mpeg4Resolution, mpeg4Fps, mpeg4EnableBitrate, mpeg4Quality, customizeQuality, mpeg4Bitrate, gov;
    CString h264Resolution, h264Fps, h264EnableBitrate, h264Quality, h264Bitrate;
    bool jpeg = false, mpeg4 = false, h264 = false; //< the streams the channel has
};
/** Writes the video mode, the multiplexer mode and the values of the streams the channel has when
 *  one value differs; true when it wrote. A list that shows nothing keeps the stored value (a
 *  profile that cannot show the stored standard never empties the settings); the codecs are not
 *  written here. */
bool WriteTessarVideo(const TessarVideoShown& shown, wq::CEleChannelTessar_video_setting& video);

} // namespace pelion::settings::video

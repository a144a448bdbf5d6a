#pragma once

// The rules of the ActiVS and Vivotek video pages as plain functions of the values they show: the
// ActiVS capability tables (resolutions with a frame-rate entry each, per codec, video system and
// frame-rate mode, and the pairs of the two-codec formats), the recording lists a codec allows,
// which bit-rate controls a mode leaves editable, the frame-rate modes a streaming method allows;
// the Vivotek frame rates a frame size allows under the quality-first cap, the intra periods of a
// frame rate, the custom values and their ranges; and what each page's save writes. The pages
// bind them to their controls; the tests call them without a window.
//
// Texts compare without regard to letter case unless a function says otherwise.

#include "platform/afx/CString.h"

#include <optional>
#include <vector>

namespace wq {
struct CEleChannelActi_video_setting;
struct CEleChannelActi_motion_setting;
struct CEleChannelVivotek_video_setting;
} // namespace wq

namespace pelion::settings::video {

/** The items of a profile's frame-rate entry: "a~b" the numbers b down to a, "x/y/z" the pieces
 *  in order, "n" the numbers n down to 1. A malformed entry, or one of more than 4096 numbers,
 *  gives nothing. */
std::vector<CString> ProfileRateItems(const CString& entry);

/** A quality range "low~high" as its items, high down to low ("%d"); a text without "~" gives the
 *  single item "0". A range of more than 4096 numbers gives nothing. */
std::vector<CString> ProfileRangeItems(const CString& range);

// ---- ActiVS ------------------------------------------------------------------------------------

/** Resolutions with, at the same positions, the frame-rate entry of each. */
struct ResolutionRateTable {
    std::vector<CString> resolutions;
    std::vector<CString> rates;

    void Clear();
    /** Each list becomes its text split at ",". */
    void Fill(const CString& resolutionText, const CString& rateText);
    /** The entry of the first resolution equal to the given one; nothing when it is not listed
     *  or the rate list has no entry at its position. */
    std::optional<CString> Lookup(const CString& resolution) const;
};

/** The resolution and frame-rate pairs of a two-codec format: its JPEG part and its second part. */
struct DualResolutionRateTable {
    std::vector<CString> jpegResolutions, secondResolutions;
    std::vector<CString> jpegRates, secondRates;

    void Clear();
    void Fill(const CString& jpegResolutionText, const CString& secondResolutionText, const CString& jpegRateText,
              const CString& secondRateText);
    /** "jpeg" looks in the JPEG pair, any other codec in the second; nothing when the pair's lists
     *  differ in length or the resolution is not listed. */
    std::optional<CString> Lookup(const CString& resolution, const CString& codec) const;
};

/** The stream of a single codec: 0 "jpeg", 1 "mpeg4", 2 "h264"; -1 for any other text. */
int ActiStreamOf(const CString& codec);
/** The two-codec format: 0 "jpeg-mpeg4", 1 "jpeg-h264"; -1 for any other text. */
int ActiDualOf(const CString& codec);
/** The video system: 0 "NTSC", 1 "PAL"; -1 for any other text. */
int ActiSystemOf(const CString& system);
/** Whether the format is one of the five the ActiVS page knows. */
bool ActiKnownFormat(const CString& codec);

/** The sixteen tables of an ActiVS camera's profile. */
struct ActiTables {
    ResolutionRateTable single[3][2][2]; //< stream, video system, frame-rate mode (constant, variable)
    DualResolutionRateTable dual[2][2];  //< two-codec format, video system

    void Clear();
    /** The table of a single codec's stream: the constant one for the mode "Constant", the
     *  variable one for any other text; null for another codec or video system. */
    const ResolutionRateTable* Single(const CString& codec, const CString& system, const CString& mode) const;
    /** The table of a two-codec format; null for another format or video system. */
    const DualResolutionRateTable* Dual(const CString& codec, const CString& system) const;
};

/** The five codec values in the recording list's order. */
const std::vector<CString>& ActiCodecValues();

/** The recording list the loaded video codec gives: all five for a single codec, the pair's two
 *  for a pair; nothing for another text (the list stays as it is). */
std::optional<std::vector<CString>> ActiRecordingList(const CString& loadedVideo);

/** The recording list after the user chose another video codec, the item it selects, and whether
 *  the list is enabled: a single codec is recorded as streamed (the list holds it alone, disabled);
 *  a pair offers its two, the loaded recording codec selected when it is one of them, else the
 *  first. Nothing for another text. */
struct RecordingProposal {
    std::vector<CString> items;
    CString selected;
    bool enabled = false;
};
std::optional<RecordingProposal> ActiProposeRecording(const CString& video, const CString& loadedRecording);

/** What a bit-rate mode does to a stream's quality, maximum and bit-rate lists: on, off, or
 *  nothing (the control keeps its state). `allowed`: the page is enabled (and, on a load, the
 *  codec streams that group). */
struct BitRateStates {
    std::optional<bool> quality, maximum, bitrate;
};
BitRateStates ActiBitRateStates(const CString& mode, const CString& maximum, bool allowed);

/** The frame-rate modes a streaming method allows, when the method list offers a choice (more
 *  than one item): "Constant", and "Variable" only over "TCP"; nothing when it does not (the
 *  mode list stays as it is). */
std::optional<std::vector<CString>> ActiFrameRateModes(size_t methodCount, const CString& method);

/** Every motion window switched off and emptied ("enabled" "N", position and size "0",
 *  "sensitivity" "70", "threshold" "10"). */
void ResetActiMotionWindows(wq::CEleChannelActi_motion_setting& motion);

/** What the ActiVS page shows, as list texts (empty without a selection). */
struct ActiStreamShown {
    CString resolution, streamingMethod, quality, bitrate, maxBitrate, fps, frameRateMode, bitrateMode;
};
struct ActiVideoShown {
    CString videoSystem;
    ActiStreamShown jpeg, mpeg4, h264; //< the JPEG stream has no bit rates
};
/** Writes the twenty-two stream values when one differs from the channel's (the codecs are
 *  never written here); true when it wrote. A list with no selection keeps the stored value. */
bool WriteActiVideo(const ActiVideoShown& shown, wq::CEleChannelActi_video_setting& video);

// ---- Vivotek -----------------------------------------------------------------------------------

/** The recording list after the user chose another video codec, the item selected and whether the
 *  list is enabled: a single codec gives all three singles with the codec selected, disabled; a
 *  pair its two, the first selected, enabled. Nothing for another text. */
std::optional<RecordingProposal> VivotekProposeRecording(const CString& video);
/** The recording list of the stored video codecs (the page's codec choice): a single codec alone,
 *  a pair its two; nothing for another text. */
std::optional<std::vector<CString>> VivotekRecordingList(const CString& storedVideo);

/** The maximum frame rates of a frame size: the entry at the size's position in the size list,
 *  n down to 1; the quality-first cap (when `capped`) replaces the entry. Nothing when the size
 *  is not listed or has no entry. */
std::vector<CString> VivotekFrameRates(const std::vector<CString>& sizes, const std::vector<CString>& maxima,
                                       const CString& size, bool capped, const CString& cap);

/** The intra periods of a frame rate: the group of the first range "low~high" (or "n": 0 to n)
 *  that holds it. Nothing when the ranges and the groups differ in count, or no range holds it. */
std::optional<std::vector<CString>> VivotekIntraPeriods(const std::vector<CString>& ranges,
                                                        const std::vector<CString>& groups, const CString& fps);

/** A range "low~high" as numbers (0 for a part that is no number). */
struct VivotekRange {
    long long low = 0, high = 0;
};
VivotekRange VivotekRangeOf(const CString& text);
/** The text a custom edit keeps when it loses the focus: its own while it is digits within the
 *  range, else the maximum. */
CString VivotekCustomValue(const CString& text, const VivotekRange& range);

/** The list items of a frame-rate list after the quality-first cap: the items from the first that
 *  begins with the cap (all when none does or the cap is empty). */
std::vector<CString> CutBeforePrefix(const std::vector<CString>& items, const CString& prefix);

/** What the Vivotek page shows; a stream's quality and bit rate are the list's text, or the
 *  custom edit's under "customize". */
struct VivotekStreamShown {
    CString resolution, fps, iPeriod, rateControl, bitrate, quality, protocol;
};
struct VivotekVideoShown {
    CString option;
    CString jpegResolution, jpegFps, jpegQuality;
    VivotekStreamShown mpeg4, h264;
};
/** The value a quality or bit-rate list gives: the custom edit's text under "customize", the
 *  list's text otherwise. */
CString VivotekChosen(const CString& listText, const CString& customText);
/** Writes the eighteen values when one differs (never the codecs); true when it wrote. A list
 *  with no selection keeps the stored value. */
bool WriteVivotekVideo(const VivotekVideoShown& shown, wq::CEleChannelVivotek_video_setting& video);

} // namespace pelion::settings::video

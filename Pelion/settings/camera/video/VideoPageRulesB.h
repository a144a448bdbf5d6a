#pragma once

// The rules of the Bosch, Infinova and second-generation Quiron video pages as plain functions of
// the values they show: the fixed size and stream lists, the checks an edit gets when it loses the
// focus, the maximum data rate that follows the target rate, the frame rate an encoding interval
// gives, the stream choices of a codec combination, bit-rate ranges, mirror forms, and what a save
// writes. The pages bind them to their controls; the tests call them without a window.
//
// Texts compare without regard to letter case unless a function says otherwise.

#include "platform/afx/CString.h"

#include <optional>
#include <vector>

namespace wq {
struct CEleChannelBosch_video_setting;
struct CEleChannelInfinova_video_setting;
struct CEleChannelQuiron2_video_setting;
} // namespace wq

namespace pelion::settings::video {

// ---- Bosch -------------------------------------------------------------------------------------

/** One item of a size list: what it shows and the size it stands for ("704x576"). */
struct BoschSizeItem {
    const WCHAR* shown;
    const WCHAR* size;
};

/** The JPEG sizes, the same for every video system. */
const std::vector<BoschSizeItem>& BoschJpegSizes();
/** The MPEG-4 resolutions of the video system: the PAL list for "PAL", the NTSC list for any
 *  other text. */
const std::vector<BoschSizeItem>& BoschMpeg4Resolutions(const CString& videoSystem);
/** The highest frame rate of the video system: 25 for "PAL", else 30. */
int BoschHighestRate(const CString& videoSystem);

/** An edit of the Bosch page with the range it accepts and the text that replaces a refused one
 *  when it loses the focus. */
struct BoschEditRule {
    int control;
    int label;
    long long minimum, maximum;
    const WCHAR* replacement;
};
/** The checked edits, in the order the page validates them; null for another control. */
const BoschEditRule* BoschEditRuleOf(int control);
const std::vector<BoschEditRule>& BoschEditRules();
/** The text an edit keeps when it loses the focus: its own while it is digits within the range,
 *  else the replacement ("600kbps" and "0" are replaced). */
CString BoschCheckedEdit(const BoschEditRule& rule, const CString& text);

/** The maximum data rate after the target or the maximum changed: raised to 1.1 x the target,
 *  rounded down, while it is lower; kept as it is otherwise and while a text is not digits. */
CString BoschRaisedMaxRate(const CString& target, const CString& maximum);

/** The encoding interval as the page keeps it and the frame rate it gives ("7.50 ips"): an
 *  interval that is not digits from 1 to the highest rate of the video system becomes "1". */
struct BoschInterval {
    CString interval;
    CString rate;
    bool replaced = false;
};
BoschInterval BoschEncodingInterval(const CString& text, const CString& videoSystem);

/** What the Bosch page shows. A size is the size of the selected item ("704x576"), empty without
 *  a selection; the frame qualities are the edits' texts, used only in manual mode. */
struct BoschVideoShown {
    CString jpegSize, mpeg4Size;
    CString quality, fps, targetRate, interval, maxRate, iFrameDistance;
    bool iManual = false, pManual = false;
    CString iQuality, pQuality;
};
/** Writes the twelve stream values when one of them differs from the channel's (the codecs are
 *  not written here); true when it wrote. A size list with no selection keeps the stored size. */
bool WriteBoschVideo(const BoschVideoShown& shown, wq::CEleChannelBosch_video_setting& video);

// ---- Infinova ----------------------------------------------------------------------------------

const std::vector<CString>& InfinovaResolutions();
/** The frame rates; the first item stands for the highest rate of the camera's video system. */
const std::vector<CString>& InfinovaFrameRates();
const std::vector<CString>& InfinovaIpRates();
const std::vector<CString>& InfinovaQpRatios();

/** The frame-rate item a stored rate shows: the first item for the camera's highest rate (or no
 *  rate stored), the listed item for a listed rate, and the stored text itself otherwise (shown
 *  as stored, so that a save does not silently change the camera's rate). */
CString InfinovaShownRate(const CString& storedFps, const CString& maxFps);

/** What the Infinova page shows (list texts, empty without a selection). */
struct InfinovaVideoShown {
    CString resolution, fps, ipRate, qpRatio;
};
/** Writes the four stream values when one differs (the first frame-rate item written as the
 *  camera's highest rate); true when it wrote. A list with no selection keeps the stored value. */
bool WriteInfinovaVideo(const InfinovaVideoShown& shown, const CString& maxFps,
                        wq::CEleChannelInfinova_video_setting& video);

// ---- second-generation Quiron ---------------------------------------------------------------

/** The recording codecs a video format offers: a single codec itself, a pair its two codecs;
 *  nothing for a format the page does not know. */
std::vector<CString> Quiron2RecordingChoices(const CString& format);

/** A bit-rate range of the profile ("512~10240"). Before a ready profile gave one, and for a
 *  text that is none, the range is the dialog's 512 to 10240, so that a save always checks. */
struct Quiron2Range {
    long long low = 512, high = 10240;
};
Quiron2Range Quiron2RangeOf(const CString& text);

/** The choices of one stream of a codec combination: its resolutions, the one shown, its frame
 *  rates and the one shown. The frame-rate text holds one "/"-list per resolution; the rates are
 *  the entry of the shown resolution. A stored value the profile does not offer is shown as
 *  stored (added), never silently replaced; a rate text whose entries do not match the
 *  resolutions offers no rates. */
struct Quiron2StreamChoices {
    std::vector<CString> resolutions;
    CString resolution;
    std::vector<CString> rates;
    CString rate;
};
Quiron2StreamChoices Quiron2Choices(const CString& resolutionText, const CString& rateText,
                                    const CString& storedResolution, const CString& storedRate);

/** One stream a codec combination uses: 0 M-JPEG, 1 MPEG-4, 2 H.264, and the attributes of the
 *  combination's profile tag that hold its resolutions and rates. */
struct Quiron2StreamTag {
    int stream;
    const WCHAR* resolutions;
    const WCHAR* rates;
};
struct Quiron2Combination {
    const WCHAR* tag = nullptr; //< null: a format the page does not know
    std::vector<Quiron2StreamTag> streams;
};
Quiron2Combination Quiron2CombinationOf(const CString& format);

/** The check boxes a stored mirror and flip show: (mirror, flip). */
std::pair<bool, bool> Quiron2MirrorShown(const CString& mirror, const CString& flip);
/** The stored (mirror, flip) of the check boxes, in the form the camera holds: "Y"/"N" each, or
 *  the combined mirror ("OFF", "HORIZONTAL", "VERTICAL", "BOTH") with flip "N". */
std::pair<CString, CString> Quiron2MirrorStored(const CString& storedMirror, bool mirror, bool flip);

/** What the page shows; a list with no selection shows an empty text. */
struct Quiron2VideoShown {
    CString jpegResolution, jpegQuality, jpegFps;
    CString mpeg4Resolution, mpeg4Bitrate, mpeg4Fps;
    CString h264Resolution, h264Bitrate, h264Fps;
    CString rateControl;
    bool mirror = false, flip = false;
};
/** Writes the stream values, mirror, flip and rate control when one differs (never the codecs);
 *  true when it wrote. A list with no selection keeps the stored value. */
bool WriteQuiron2Video(const Quiron2VideoShown& shown, wq::CEleChannelQuiron2_video_setting& video);

} // namespace pelion::settings::video

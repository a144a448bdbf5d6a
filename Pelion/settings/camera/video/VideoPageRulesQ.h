#pragma once

// The rules of the video page of IQEye cameras with sub-channels as plain functions of what it
// shows and what the streams hold: the window texts of its buttons, what a save writes into a
// stream's video settings, the cropping dialog's frame and grid, and what a new sensor window
// does to each stream. The page binds them to its controls; the tests call them without a window.

#include "platform/afx/CString.h"
#include "platform/win/GdiTypes.h"

#include <optional>
#include <vector>

namespace wq {
struct CEleChannelIQEye_video_setting;
} // namespace wq

namespace pelion::settings::video {

/** A window as four texts (pixels). */
struct IQEyeWindowQ {
    CString x, y, width, height;
};

/** "(x,y) wxh", as the page's buttons show a window. */
CString IQEyeWindowTextQ(const IQEyeWindowQ& window);
/** The sensor window of a stream's video settings. */
IQEyeWindowQ IQEyeSensorWindowQ(const wq::CEleChannelIQEye_video_setting& video);
/** The cropping window of a stream: its Motion JPEG window. */
IQEyeWindowQ IQEyeCroppingWindowQ(const wq::CEleChannelIQEye_video_setting& video);

/** What a stream's video-size button shows and whether it may be pressed: an H.264 stream, or a
 *  camera whose profile offers no cropping, shows "(0,0) 640x480" and cannot be cropped. */
struct IQEyeSizeButtonQ {
    CString text;
    bool croppable = false;
};
IQEyeSizeButtonQ IQEyeSizeButtonOfQ(const CString& codec, bool croppingSupported, const IQEyeWindowQ& cropping);

/** Whether the encoder values (Motion JPEG frame rate, quality, downsampling; H.264 frame rate,
 *  bit rate, I interval, rate control, preference, deblocking) differ, letter case ignored. */
bool IQEyeEncoderDiffersQ(const wq::CEleChannelIQEye_video_setting& a, const wq::CEleChannelIQEye_video_setting& b);

/** What the page holds of one stream for a save. */
struct IQEyeStreamShownQ {
    CString enabled;      //< "Y" or "N"; empty for the main stream, which is always on
    CString codec;        //< the format list's text; empty (nothing selected) keeps the stored codecs
    IQEyeWindowQ cropping; //< an empty text keeps the stored value
    /** The encoder values the per-stream dialog edited (null: none). */
    const wq::CEleChannelIQEye_video_setting* encoder = nullptr;
};
/** Writes the stream's video settings when one of the shown values differs from the stored
 *  ones: the on/off text, both codecs from the format, the Motion JPEG window, the encoder
 *  values. True when it wrote. */
bool WriteIQEyeStreamQ(const IQEyeStreamShownQ& shown, wq::CEleChannelIQEye_video_setting& stored);

/** The grid the cropping window snaps to: 64 pixels for a stream whose codecs carry H.264
 *  ("264", letter case respected), 32 otherwise. */
int IQEyeCroppingGridQ(const CString& codecs);
/** The cropping window as a rectangle (left, top, right, bottom). */
RECT IQEyeCroppingRectQ(const IQEyeWindowQ& window);
/** The window of a rectangle the cropping dialog returned; nothing for an empty one. */
std::optional<IQEyeWindowQ> IQEyeWindowOfRectQ(const RECT& rect);

/** A new sensor window for one stream: its settings start from its defaults, take the codec its
 *  format list shows (empty: the default's), the window as sensor window and sensor size, and a
 *  Motion JPEG window of the whole sensor window. */
void ApplyIQEyeSensorWindowQ(wq::CEleChannelIQEye_video_setting& video,
                             const wq::CEleChannelIQEye_video_setting& defaults, const CString& codec,
                             const IQEyeWindowQ& window);

/** The first item that begins with the text, letter case ignored (as a list's own search finds
 *  it: a stored "VBR" selects "VBR (variable)"); -1 for none or an empty text, which leave the
 *  selection as it is. Both IQEye video pages select the stored H.264 values so. */
int IQEyeItemBeginningQ(const std::vector<CString>& items, const CString& text);

} // namespace pelion::settings::video

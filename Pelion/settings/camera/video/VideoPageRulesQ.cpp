/*
 * Turns one IQEye stream's stored texts into what the page shows, and writes the page's edits
 * back. The sensor and cropping windows are read out as four texts, shown on buttons, and passed
 * through a rectangle for the cropping dialog. A save gathers every value first, compares them
 * with the stored ones and writes nothing when none differs. A new sensor window instead rebuilds
 * the stream from its defaults. The functions hold no state of their own, so the caller's settings
 * objects carry everything from one call to the next.
 */
#include "Pelion/settings/camera/video/VideoPageRulesQ.h"

#include "Pelion/settings/camera/video/VideoPageRules.h"
#include "TarselKernel/channels/CEleChannelIQEye.h"

#include <utility>

namespace pelion::settings::video {

namespace {

CString IQEyeNumberQ(int value)
{
    CString text;
    text.Format(u"%d", value);
    return text;
}

} // namespace

CString IQEyeWindowTextQ(const IQEyeWindowQ& window)
{
    return u"(" + window.x + u"," + window.y + u") " + window.width + u"x" + window.height;
}

IQEyeWindowQ IQEyeSensorWindowQ(const wq::CEleChannelIQEye_video_setting& video)
{
    return {video.xpos, video.ypos, video.width, video.height};
}

IQEyeWindowQ IQEyeCroppingWindowQ(const wq::CEleChannelIQEye_video_setting& video)
{
    const wq::CEleChannelIQEye_mjpeg_setting& jpeg = video.mjpeg_setting;
    return {jpeg.xpos, jpeg.ypos, jpeg.width, jpeg.height};
}

IQEyeSizeButtonQ IQEyeSizeButtonOfQ(const CString& codec, bool croppingSupported, const IQEyeWindowQ& cropping)
{
    // The codec must be exactly "h264" here, in any letter case. A set such as "jpeg-h264" still
    // shows its cropping window, although IQEyeCroppingGridQ gives it the H.264 grid.
    if (codec.CompareNoCase(u"h264") == 0 || !croppingSupported)
        return {u"(0,0) 640x480", false};
    return {IQEyeWindowTextQ(cropping), true};
}

// WriteIQEyeStreamQ uses this to decide whether dialog edits call for a write. A value missing
// from the table would not trigger a save when it alone changed. The H.264 resolution is left out
// because the save keeps the stored one.
bool IQEyeEncoderDiffersQ(const wq::CEleChannelIQEye_video_setting& a, const wq::CEleChannelIQEye_video_setting& b)
{
    const std::pair<const CString*, const CString*> values[] = {
        {&a.mjpeg_setting.downsampling, &b.mjpeg_setting.downsampling},
        {&a.mjpeg_setting.fps, &b.mjpeg_setting.fps},
        {&a.mjpeg_setting.quality, &b.mjpeg_setting.quality},
        {&a.h264_setting.bitrate, &b.h264_setting.bitrate},
        {&a.h264_setting.deblocking, &b.h264_setting.deblocking},
        {&a.h264_setting.fps, &b.h264_setting.fps},
        {&a.h264_setting.I_interval, &b.h264_setting.I_interval},
        {&a.h264_setting.preference, &b.h264_setting.preference},
        {&a.h264_setting.rate_control_mode, &b.h264_setting.rate_control_mode}};
    for (const auto& [left, right] : values)
        if (left->CompareNoCase(*right) != 0)
            return true;
    return false;
}

bool WriteIQEyeStreamQ(const IQEyeStreamShownQ& shown, wq::CEleChannelIQEye_video_setting& stored)
{
    wq::CEleChannelIQEye_mjpeg_setting& jpeg = stored.mjpeg_setting;
    const CString enabled = ShownOr(shown.enabled, stored.enabled);
    const CString codec = ShownOr(shown.codec, stored.video_codecs);
    // Pairs each field with its own copy of the value it will take, so the same table serves the
    // comparison and the later write.
    const std::pair<CString*, CString> window[] = {{&jpeg.xpos, ShownOr(shown.cropping.x, jpeg.xpos)},
                                                   {&jpeg.ypos, ShownOr(shown.cropping.y, jpeg.ypos)},
                                                   {&jpeg.width, ShownOr(shown.cropping.width, jpeg.width)},
                                                   {&jpeg.height, ShownOr(shown.cropping.height, jpeg.height)}};
    // The encoder values count only when the dialog supplied some; the null test must come before
    // the pointer is followed.
    bool changed = enabled.CompareNoCase(stored.enabled) != 0 || codec.CompareNoCase(stored.video_codecs) != 0 ||
                   (shown.encoder != nullptr && IQEyeEncoderDiffersQ(*shown.encoder, stored));
    for (const auto& [field, value] : window)
        changed = changed || field->CompareNoCase(value) != 0;
    if (!changed)
        return false;
    stored.enabled = enabled;
    // Both codecs take the format: the camera records what it streams.
    stored.video_codecs = stored.record_codec = codec;
    for (const auto& [field, value] : window)
        *field = value;
    if (shown.encoder != nullptr) {
        const wq::CEleChannelIQEye_video_setting& edited = *shown.encoder;
        jpeg.downsampling = edited.mjpeg_setting.downsampling;
        jpeg.fps = edited.mjpeg_setting.fps;
        jpeg.quality = edited.mjpeg_setting.quality;
        // The H.264 settings are copied as a whole, which would also bring in the edited copy's
        // resolution. The stored one is set aside and put back, since the comparison never looks
        // at it and a change would go unnoticed.
        const CString resolution = stored.h264_setting.resolution;
        stored.h264_setting = edited.h264_setting;
        stored.h264_setting.resolution = resolution;
    }
    return true;
}

// Searches for the digits alone, so "h264", "H264" and "jpeg-h264" all give 64.
int IQEyeCroppingGridQ(const CString& codecs) { return codecs.Find(u"264") >= 0 ? 64 : 32; }

RECT IQEyeCroppingRectQ(const IQEyeWindowQ& window)
{
    // Position and size become edges: x 100, y 50, 640 by 480 gives left 100, top 50, right 740,
    // bottom 530. IQEyeWindowOfRectQ subtracts them again.
    const int left = LeadingNumber(window.x);
    const int top = LeadingNumber(window.y);
    return RECT{left, top, left + LeadingNumber(window.width), top + LeadingNumber(window.height)};
}

std::optional<IQEyeWindowQ> IQEyeWindowOfRectQ(const RECT& rect)
{
    // A rectangle without width or height, or with swapped edges, gives no window, so the sizes
    // below are at least 1.
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return std::nullopt;
    return IQEyeWindowQ{IQEyeNumberQ(static_cast<int>(rect.left)), IQEyeNumberQ(static_cast<int>(rect.top)),
                        IQEyeNumberQ(static_cast<int>(rect.right - rect.left)),
                        IQEyeNumberQ(static_cast<int>(rect.bottom - rect.top))};
}

// The settings are reset before the defaults and the codec are read, so neither argument may refer
// to the video object itself or its fields.
void ApplyIQEyeSensorWindowQ(wq::CEleChannelIQEye_video_setting& video,
                             const wq::CEleChannelIQEye_video_setting& defaults, const CString& codec,
                             const IQEyeWindowQ& window)
{
    video.reset();
    video = defaults;
    if (!codec.IsEmpty())
        video.video_codecs = video.record_codec = codec;
    video.xpos = window.x;
    video.ypos = window.y;
    video.width = video.sensor_width = window.width;
    video.height = video.sensor_height = window.height;
    // The cropping window starts at 0,0 whatever the sensor window's own position, and takes its
    // full width and height.
    video.mjpeg_setting.xpos = u"0";
    video.mjpeg_setting.ypos = u"0";
    video.mjpeg_setting.width = window.width;
    video.mjpeg_setting.height = window.height;
}

int IQEyeItemBeginningQ(const std::vector<CString>& items, const CString& text)
{
    // An empty text is a prefix of everything and would otherwise select the first item.
    if (text.IsEmpty())
        return -1;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].GetLength() >= text.GetLength() && items[i].Left(text.GetLength()).CompareNoCase(text) == 0)
            return static_cast<int>(i);
    return -1;
}

} // namespace pelion::settings::video

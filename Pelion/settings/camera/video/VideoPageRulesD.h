#pragma once

// The rules of the recording pages of the maker's virtual and generic devices as plain functions
// of what they show: the codec priority as a list and as its stored text, the packet switches,
// what a save writes, and the source channel's description as the categories and rows of the
// page's information grid. The pages bind them to their controls; the tests call them without a
// window.

#include "platform/afx/CString.h"
#include "platform/afx/Collections.h"

#include "platform/win/WinTypes.h"

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace wq {
struct CEleChannelIQEye_video_setting;
struct CEleChannelIQEye_motion_setting;
struct CEleChannelWqVirtual_ChannelInfo;
struct CEleChannelWqFake_CameraStream;
} // namespace wq

namespace pelion::settings::video {

/** The packet switches of a device's video settings, in the page's order. */
const std::vector<const WCHAR*>& DevicePacketKeys();

/** What the device page shows: the codecs in list order and the four switches. */
struct DeviceVideoShown {
    std::vector<CString> codecs;
    bool packets[4] = {};
};
/** What the stored settings show: "codec_priority" split at ",", a switch set for "Y" in any case
 *  (a missing key shows clear). */
DeviceVideoShown DeviceVideoOf(const CMapStringToString& video);
/** The codecs joined with ",", no separator at the end. */
CString JoinCodecs(const std::vector<CString>& codecs);
/** Writes "codec_priority" and the four switches ("Y"/"N") when one differs from the stored
 *  value (letter case ignored); true when it wrote. */
bool WriteDeviceVideo(const DeviceVideoShown& shown, CMapStringToString& video);

/** One category of the information grid: its title key and its rows (caption, value). */
struct DeviceInfoCategory {
    const WCHAR* titleKey;
    std::vector<std::pair<CString, CString>> rows;
};
/** The source channel's id and model, then each parameter map that is not empty (video, MJPEG,
 *  MPEG4, H.264), its rows in ascending key order. */
std::vector<DeviceInfoCategory> DeviceInfoCategories(const wq::CEleChannelWqVirtual_ChannelInfo& info);

// ---- the simulated camera ----------------------------------------------------------------------

/** One video source of the simulated camera: the recording's path and its start and end as
 *  decimal UTC seconds. An empty path is no source. */
struct FakeSource {
    CString path, begin, end;
};
/** The three sources of the stored streams: "id" "1" to "3" (any case) give sources 1 to 3, a
 *  later record overwriting an earlier one; other ids are skipped. */
std::array<FakeSource, 3> FakeSourcesOf(const std::vector<wq::CEleChannelWqFake_CameraStream>& streams);
/** The streams of the sources that have a path, in source order, played forward at normal speed
 *  with video, audio, alarms and events. */
std::vector<wq::CEleChannelWqFake_CameraStream> FakeStreamsOf(const std::array<FakeSource, 3>& sources);
/** Whether a source's times are in order: its start not after its end (both decimal UTC seconds;
 *  a time that is none passes, as the pickers always show one). */
bool FakeTimesInOrder(const CString& begin, const CString& end);
/** A stored time (decimal UTC seconds) as the local time a picker shows; false for a time the
 *  calendar cannot show. */
bool FakeLocalTimeOf(const CString& seconds, SYSTEMTIME& local);
/** The local time of a picker as decimal UTC seconds; empty for a time that is none. */
CString FakeSecondsOf(const SYSTEMTIME& local);

/** One self-raised event of the simulated camera: its switch and period keys and the shortest
 *  period it takes. */
struct FakeAlarmRow {
    const WCHAR* enableKey;
    const WCHAR* periodKey;
    int minimum;
};
/** Video loss, motion, digital input, in the page's order. */
const std::vector<FakeAlarmRow>& FakeAlarmRows();
/** What a check does with a period: it passes, it is refused (its switch is on), or it is
 *  replaced by the minimum (its switch is off, so that the stored period is always a number). */
enum class FakePeriod { Passes, Refused, Replaced };
FakePeriod CheckFakePeriod(bool on, const CString& period, int minimum);

// ---- IQEye ------------------------------------------------------------------------------------

/** The highest Motion JPEG frame rate of a cropping size: the "fps" entry at the size's place in
 *  "sensor_size"; 30 when the size is not listed or has no entry. */
int IQEyeFrameLimit(const std::vector<CString>& sizes, const std::vector<CString>& rates, const CString& size);

/** A cropping window of the size ("1280x720") centred on the sensor; nothing for a text that is no
 *  size. */
struct IQEyeWindow {
    CString xpos, ypos, width, height;
};
std::optional<IQEyeWindow> IQEyeCentredWindow(const CString& size, const CString& sensorWidth,
                                               const CString& sensorHeight);

/** The codec pair a change proposes: on the video side a single codec is recorded as streamed; on
 *  the recording side a codec the video codecs lack (letter case counts) becomes the video codec
 *  too. Returns (video, recording). */
std::pair<CString, CString> IQEyeCodecPair(bool videoSide, const CString& video, const CString& recording);

/** Every motion window switched off with a zero rectangle. */
void ResetIQEyeMotionWindows(wq::CEleChannelIQEye_motion_setting& motion);

/** What a stream's codec enables in the per-stream dialog: the JPEG and H.264 groups, the note that
 *  H.264 values go to every stream, and the quality list (nothing: as its group leaves it). */
struct IQEyeStreamGroups {
    bool jpeg = false, h264 = false, note = false;
    std::optional<bool> quality;
};
IQEyeStreamGroups IQEyeStreamGroupsOf(const CString& codec, bool mainStream);

/** What the IQEye page shows (list texts empty without a selection). */
struct IQEyeVideoShown {
    CString jpegFps, quality, downsampling;
    CString h264Fps, bitrate, iInterval, rateControl, preference, deblocking;
};
/** Writes the values the video codec uses ("jpeg": the Motion JPEG three, "h264": the H.264 six,
 *  "jpeg-h264": all nine; nothing for another codec) when one differs; true when it wrote. A list
 *  with no selection keeps the stored value. */
bool WriteIQEyeVideo(const IQEyeVideoShown& shown, const CString& videoCodec, wq::CEleChannelIQEye_video_setting& video);

/** The per-stream dialog's OK: writes the nine values into the edited stream (an empty text keeps
 *  the stored value) and, when the stream carries H.264, its six H.264 values into the other
 *  streams there are (null: none); the H.264 resolution is never written. */
void CommitIQEyeStream(const IQEyeVideoShown& shown, wq::CEleChannelIQEye_video_setting& edited,
                       wq::CEleChannelIQEye_video_setting* other1, wq::CEleChannelIQEye_video_setting* other2);

} // namespace pelion::settings::video

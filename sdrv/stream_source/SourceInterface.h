#pragma once

// The abstract stream source at the head of a tile's pipeline: opened, told to play live or from
// a time, then polled for one stream data record per call. Implemented by the network source
// (WQSP2Source) and the recording-file source (AVAFSource); driven by the stream source
// operator, the describe side and the export job.
//
// Thread safety: none. A source belongs to the thread of the operator that owns it; no
// operation throws (failures are result codes, or false).

#include "avaf/records.h"
#include "xutil/timestamp.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace wq {

class StreamData;
struct DescribeChannelRecord;

/** One PTZ preset of a channel. */
struct PtzPreset {
    int32_t number = 0;
    std::string name;
};
using PtzPresetList = std::vector<PtzPreset>;

class SourceInterface {
public:
    /** Result codes shared by every source. */
    static constexpr int32_t RET_OK = 0;
    static constexpr int32_t RET_TIMEOUT = 2;            //< no packet within the wait, or no header yet
    static constexpr int32_t RET_IOERROR = 3;            //< the connection or file failed; dropped
    static constexpr int32_t RET_NOT_SUPPORTED = 4;      //< the file source's answer to live
    static constexpr int32_t RET_NO_DATA = 5;            //< playback answered, nothing to play there
    static constexpr int32_t RET_FAILED = 6;             //< no session, wrong state, request failed
    static constexpr int32_t RET_AUTH_FAILED = 7;
    static constexpr int32_t RET_UNKNOWN_PKT = 9;        //< a packet that yields no record
    static constexpr int32_t RET_NETWORK_ERROR = 10;
    static constexpr int32_t RET_STORAGE_ERROR = 11;
    static constexpr int32_t RET_VOLUME_UNAVAILABLE = 12;
    static constexpr int32_t RET_CHANNEL_REMOVED = 13;

    /** Play states (`state`). */
    static constexpr int32_t kClosed = 0;
    static constexpr int32_t kOpen = 1;
    static constexpr int32_t kHalted = 2; //< paused or stopped
    static constexpr int32_t kPlaying = 3;

    SourceInterface() = default;
    virtual ~SourceInterface();
    SourceInterface(const SourceInterface&) = delete;
    SourceInterface& operator=(const SourceInterface&) = delete;

    /** The stream flags from a mask (network source); 0. */
    virtual int32_t setStreamOptions(uint32_t mask) = 0;
    virtual int32_t connect() = 0;
    virtual int32_t live(bool withVideoSubframe) = 0;
    /** `direction` 1 forward, -1 backward; `gopMode` picks the alternate codes of 2, 4 and 8x. */
    virtual int32_t seek(double time, int32_t direction, double speed, bool withVideoSubframe, bool gopMode) = 0;
    /** A header record of the current stream header into `out`. */
    virtual int32_t readHeader(std::shared_ptr<StreamData>& out) = 0;
    /** The next record into `out` (0 may leave it empty). */
    virtual int32_t readFrame(std::shared_ptr<StreamData>& out) = 0;
    virtual int32_t disconnect() = 0;
    virtual int32_t stop() = 0;
    virtual int32_t pause() = 0;
    virtual int32_t resume() = 0;
    virtual bool hasFrame() = 0;
    virtual bool isValid() = 0;
    /** True for a recorder's stream, false for a recording file. */
    virtual bool canPlayLive() const = 0;
    virtual bool selectorsMatch() const = 0;

    virtual bool controlManualRecord(double duration) = 0;
    virtual bool controlChangeSWindow(int32_t x, int32_t y, int32_t width, int32_t height) = 0;
    virtual bool controlSavePreset(int32_t point, const std::string& name) = 0;
    virtual bool controlCallPreset(int32_t point) = 0;
    virtual bool controlMovePTZ(int32_t pan, int32_t tilt, int32_t zoom) = 0;
    virtual bool controlMoveCenterPTZ(int32_t x, int32_t y, int32_t imageWidth, int32_t imageHeight) = 0;

    /** The clips and alarms of the whole recording at once (the recording-file source); the
     *  network source answers true without effect. */
    virtual bool queryTimeline(CmfRecQueue& clips, AmfRecQueue& alarms) = 0;
    /** Searches whose results come later as query records from readFrame; `order` true:
     *  oldest first. False when the search could not be started. */
    virtual bool queryClip(double begin, double end, int32_t order) = 0;
    virtual bool queryAlarm(double begin, double end, int32_t order) = 0;
    virtual bool queryEvent(double begin, double end, int32_t order) = 0;
    /** The recorder's clock (UTC fields) and the channel's description; false here. */
    virtual bool queryStatus(TimeFields& clock, DescribeChannelRecord& channelRecord);
    /** The channel's presets; false here. */
    virtual bool queryPTZPreset(PtzPresetList& presets);

    virtual bool exportClip(const TimeValue& begin, const TimeValue& end) = 0;
    virtual bool logPlayback(double seekTime) = 0;
    virtual bool logSnapshot(double seekTime) = 0;

    /** The wait of readFrame; nothing here. */
    virtual void setReadTimeout(const TimeValue& wait);
    int32_t getState() const { return state; }

protected:
    int32_t state = kClosed;
};

} // namespace wq

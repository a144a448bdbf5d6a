#pragma once

// What one cell of a pattern shows: the kind of viewer, where its video comes from, how playback
// stands, how the picture is presented, the regions saved with it, its channel name and its loop
// range. The cell owns the record; its viewer window keeps it current (partly from pipeline
// threads, through the locked operations); the pattern stores copy, save and restore it.

#include "Pelion/viewer/model/ViewerRoi.h"
#include "xutil/domain.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

/** The recorder stream of a viewer. */
class ConnectionInfo {
public:
    virtual ~ConnectionInfo() = default;

    /** "%d:%d" of the channel's two components. */
    std::u16string GetChannelText() const;

    std::u16string address;
    int32_t port = -1; //< -1: unset
    wq::ChannelId channel{};
};

/** The playback position of a viewer. */
class PlayInfo {
public:
    virtual ~PlayInfo() = default;

    double seekTime = 0;
    double speed = 0; //< 1.0 after ViewerInfo::Reset
    bool forward = true;
};

/** How the picture is presented. */
class StateInfo {
public:
    virtual ~StateInfo() = default;

    bool stateFlag = false;
    bool operatorFlag = false; //< what the pipeline controller last reported
    int32_t mouseMode = 0;     //< 0 normal, 1 pan-tilt-zoom, 2 digital zoom
    bool fulfilled = false;    //< the picture fills the cell instead of keeping its aspect ratio
    bool showRoi = true;
};

/** What the pipeline reports of its playback, copied into the record under its lock. */
struct ViewerPlayState {
    int32_t stateCode = 0; //< 4: the end of the recording was reached
    bool live = true;
    bool forward = true;
    double speed = 1.0;
    bool paused = false;
};

/**
 * Threads: the channel name, the loop fields, the play-state copy, the seek time and the operator
 * flag are written by pipeline threads through the locked operations and read by the
 * user-interface thread through the locked getters. Every other field belongs to the
 * user-interface thread.
 */
class ViewerInfo {
public:
    static constexpr uint32_t kTypeNone = 0;
    static constexpr uint32_t kTypeStream = 16;
    static constexpr uint32_t kTypeFile = 32;
    static constexpr uint32_t kTypeRoi = 64;
    static constexpr uint32_t kTypeMap = 128;

    static constexpr uint32_t kStateLive = 1;
    static constexpr uint32_t kStatePlayback = 2;
    static constexpr uint32_t kStatePaused = 4;

    /** The seek time of a new record: the latest representable time less one second. */
    static double NoPosition();

    explicit ViewerInfo(int32_t viewerId);
    ViewerInfo(const ViewerInfo& other);
    ViewerInfo& operator=(const ViewerInfo& other);
    virtual ~ViewerInfo();

    uint32_t GetViewerType() const { return m_viewerType; }
    void SetViewerType(uint32_t type) { m_viewerType = type; }
    /** The viewer type OR 4 when paused, else OR 1 when live, else OR 2. */
    uint32_t GetStateFlags() const;
    // The play state (paused, live, forward, speed) is written by pipeline threads too: its
    // accessors take the lock.
    bool IsPaused() const;
    void SetPaused(bool paused);
    bool IsLive() const;
    void SetLive(bool live);
    int32_t GetViewerId() const { return m_viewerId; }
    void SetViewerId(int32_t id) { m_viewerId = id; }
    const std::u16string& GetMapUrl() const { return m_mapUrl; }
    void SetMapUrl(const std::u16string& url) { m_mapUrl = url; }
    bool IsFulfilled() const { return m_state.fulfilled; }
    void SetFulfilled(bool on) { m_state.fulfilled = on; }
    bool IsShowRoi() const { return m_state.showRoi; }
    void SetShowRoi(bool on) { m_state.showRoi = on; }
    int32_t GetMouseMode() const { return m_state.mouseMode; }
    void SetMouseMode(int32_t mode) { m_state.mouseMode = mode; }
    /** Under the lock: the pipeline controller reports the flag from its threads. */
    bool GetOperatorFlag() const;
    void SetOperatorFlag(bool flag);
    bool GetStateFlag() const { return m_state.stateFlag; }
    void SetStateFlag(bool flag) { m_state.stateFlag = flag; }

    void SetConnection(const std::u16string& address, int32_t port, wq::ChannelId channel);
    void SetAddress(const std::u16string& address, int32_t port);
    void GetConnectionInfo(ConnectionInfo& out) const;
    const ConnectionInfo& Connection() const { return m_connection; }

    // The seek time is written by the pipeline's timestamp report too: under the lock.
    double GetSeekTime() const;
    void SetSeekTime(double time);
    bool IsForward() const;
    void SetForward(bool forward);
    double GetSpeed() const;
    void SetSpeed(double speed);

    /** Under the lock: paused, live, forward and speed from the pipeline's report. */
    void SetPlayState(const ViewerPlayState& state);
    /** Under the lock: a copy of the channel name. */
    std::u16string GetChannelName() const;
    void SetChannelName(const std::u16string& name);
    void SetLoop(bool loop, double begin, double end);
    /** Under the lock: the loop flag, with the range in `begin` and `end`. */
    bool GetLoop(double& begin, double& end) const;

    std::vector<ViewerRoi>& Rois() { return m_rois; }
    const std::vector<ViewerRoi>& Rois() const { return m_rois; }

    /** Back to an empty live viewer; keeps fulfilled, show ROI, the loop and the viewer id. */
    void Reset();
    /** When the address (exactly) and the channel's first component match: resets and answers
     *  true; else false and the record stays as it was. */
    bool IsSameSource(const std::u16string& address, uint32_t channelNumber);
    /** The viewer as one element of an alarm pop-up pattern; empty for other than stream and
     *  map viewers. Values are XML-escaped. */
    std::u16string ToPopupXml(int32_t viewerId) const;
    /** A playback speed as an alarm pop-up writes it: the exact text of a speed the pop-up can
     *  play ("X025", "X05", "X1" ... "X32"), else "X" and the nearest whole number, halves up. */
    static std::u16string PopupSpeedText(double factor);

private:
    void CopyFrom(const ViewerInfo& other);

    std::vector<ViewerRoi> m_rois;
    uint32_t m_viewerType = kTypeNone;
    ConnectionInfo m_connection;
    bool m_paused = false;
    bool m_live = true;
    int32_t m_viewerId;
    PlayInfo m_play;
    std::u16string m_mapUrl;
    StateInfo m_state;
    std::u16string m_channelName;
    bool m_loop = false;
    double m_loopBegin = 0;
    double m_loopEnd = 0;
    mutable std::mutex m_lock; //< channel name, loop fields, the play state, the seek time, the operator flag
};

#pragma once

// The network stream source: one stream-protocol session to one recorder channel. It opens the
// session (connect, describe, authenticate with the account's digest), asks for live video or
// playback, turns every received packet into a stream data record, and carries the channel's
// queries, camera controls and audit logs on the same session.
//
// Thread safety: none; the operator that owns the source calls it from its own thread. Every
// request waits for its answer within a bound (the read wait, the request time-out or the
// describe time-out); a recorder that goes away ends the waiting request at once.

#include "sdrv/stream_source/NetworkSourceInitData.h"
#include "sdrv/stream_source/SourceInterface.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace log4cpp {
class Category;
}

namespace wq {

class AVAFElement;
class AVAFPacket;
class BaseException;
class Clock;
class WQSP2Client;

class WQSP2Source : public SourceInterface {
public:
    /** Stream flag bits of setStreamOptions (bit 4 is not used). */
    static constexpr uint32_t kWithAudio = 1;
    static constexpr uint32_t kWithEvents = 2;
    static constexpr uint32_t kWithAlarms = 4;
    static constexpr uint32_t kWithVideoKeyframes = 8;
    static constexpr uint32_t kWithCachedKeyframe = 32;

    WQSP2Source();
    ~WQSP2Source() override;

    /** Copies every field but `extra`; 0. */
    int32_t setParameters(const NetworkSourceInitData& params);
    int32_t setStreamOptions(uint32_t mask) override;
    /** 0 (connected, state 1), 3 (no connection), 6 (describe failed), 7 (account refused). */
    int32_t connect() override;
    int32_t live(bool withVideoSubframe) override;
    int32_t seek(double time, int32_t direction, double speed, bool withVideoSubframe, bool gopMode) override;
    int32_t readHeader(std::shared_ptr<StreamData>& out) override;
    int32_t readFrame(std::shared_ptr<StreamData>& out) override;
    int32_t disconnect() override;
    int32_t stop() override;
    int32_t pause() override;
    int32_t resume() override;
    bool hasFrame() override;
    bool isValid() override;
    bool canPlayLive() const override { return true; }
    bool selectorsMatch() const override;

    bool controlManualRecord(double duration) override;
    bool controlChangeSWindow(int32_t x, int32_t y, int32_t width, int32_t height) override;
    bool controlSavePreset(int32_t point, const std::string& name) override;
    bool controlCallPreset(int32_t point) override;
    bool controlMovePTZ(int32_t pan, int32_t tilt, int32_t zoom) override;
    bool controlMoveCenterPTZ(int32_t x, int32_t y, int32_t imageWidth, int32_t imageHeight) override;

    bool queryTimeline(CmfRecQueue& clips, AmfRecQueue& alarms) override;
    bool queryClip(double begin, double end, int32_t order) override;
    bool queryAlarm(double begin, double end, int32_t order) override;
    bool queryEvent(double begin, double end, int32_t order) override;
    bool queryStatus(TimeFields& clock, DescribeChannelRecord& channelRecord) override;
    bool queryPTZPreset(PtzPresetList& presets) override;
    /** True whenever the recorder answered, whatever its status. */
    bool exportClip(const TimeValue& begin, const TimeValue& end) override;
    bool logPlayback(double seekTime) override;
    bool logSnapshot(double seekTime) override;
    void setReadTimeout(const TimeValue& wait) override { m_readTimeout = wait; }
    /** Given to the sessions made from now on: called on their reactor thread whenever a message
     *  arrives or the connection ends (see WQSP2ClientSession::setArrivalHook), so that the
     *  reader may wait in a wait of its own instead of readFrame's. */
    void setArrivalHook(std::function<void()> hook) { m_arrivalHook = std::move(hook); }
    /** Whether an arrival hook tells the reader of every arrival. */
    bool wakesOnArrival() const { return static_cast<bool>(m_arrivalHook); }

    /** The session's state letter ('I' without a session): 'C' connected, 'L' live,
     *  'B' playback or export, 'S' paused, 'E' event stream. */
    char sessionState() const;
    /** isValid without exception handling. */
    bool isConnected() const;
    /** The channel's live codecs (2 Motion JPEG, 4 MPEG-4, 8 H.264, summed); 0 until
     *  queryStatus filled it. */
    int32_t liveCodecs() const { return m_liveCodecs; }
    const NetworkSourceInitData& parameters() const { return m_params; }

    /** The request time-out (3 s) and the describe time-out (5 s); tests shorten them. */
    void setTimeouts(const TimeValue& request, const TimeValue& describe);
    /** The clock of the sessions made from now on (null: the system clock). */
    void setClock(const Clock* clock) { m_clock = clock; }

    /** The playback request's speed code for a speed (exact values only; any other speed
     *  plays at 1x), a direction (-1 backward) and the alternate-rate flag. */
    static uint8_t SpeedCode(double speed, int32_t direction, bool gopMode);

    /** The record of one received packet (the conversion behind readFrame). */
    int32_t createStreamData(std::shared_ptr<StreamData>& out, const std::shared_ptr<AVAFElement>& packet);
    /** An event packet as an event record, or 9 when it is dropped. */
    int32_t handleEventPacket(std::shared_ptr<StreamData>& out, const std::shared_ptr<AVAFPacket>& packet);
    int32_t handleNotificationPacket(std::shared_ptr<StreamData>& out, const std::shared_ptr<AVAFPacket>& packet);

private:
    /** Closes and drops the session after a failure; 3. */
    int32_t onIOError();
    /** Logs a caught exception of `operation` and adds this place to its trail. */
    void logException(const char* operation, BaseException& e, int line);
    /** True while the session's connection is up; otherwise logs that `operation` was not sent. */
    bool connectionLasts(const char* operation);
    /** Runs a request as every request of the source runs: the session and state checks, then
     *  `send`; false (logged) on any failure. */
    template <typename Send>
    bool request(const char* operation, const char* nullText, const char* initText, Send send);
    /** The playback or snapshot audit log at a time. */
    bool auditLog(const char* operation, const char* separator, double seekTime, bool playback);
    bool search(const char* operation, double begin, double end, int32_t order, uint32_t type);
    const char* ch() const { return m_channelText.c_str(); }

    std::shared_ptr<WQSP2Client> m_session;
    NetworkSourceInitData m_params;
    std::string m_channelText = "0:0";
    bool m_withAudio = true;
    bool m_withEvents = false;
    bool m_withAlarms = false;
    bool m_withVideoKeyframes = true;
    bool m_withCachedKeyframe = true;
    log4cpp::Category& m_log;
    int32_t m_liveCodecs = 0;
    TimeValue m_readTimeout{0, 500000};
    TimeValue m_requestTimeout{3, 0};
    TimeValue m_describeTimeout{5, 0};
    const Clock* m_clock = nullptr;
    std::function<void()> m_arrivalHook;
};

} // namespace wq

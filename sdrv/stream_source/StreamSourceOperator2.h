#pragma once

// The first operator of a video tile's pipeline. It owns the tile's source (the network source
// of a recorder channel or the recording-file source), keeps it connected, asks it for live
// video or for playback from a time, direction and speed, reads its records one by one and hands
// each to the decoder through its data signal. It reconnects after failures (paced 0.3 s, 1.5 s,
// 3 s), plays again from the last position read, turns the ends of the recording and the loop
// boundary into end-of-stream and boundary records, holds the source back when the decoder asks,
// measures what arrives, and carries camera controls and audit logs to the source.
//
// Threads: the public commands only post their `_i` routine and return; every routine, every
// work cycle and every signal emission run on the operator's own thread. clearBoundary and
// getFrameRate may be called from any thread. Slots must do only short work or post onward.

#include "sdrv/stream_source/NetworkSourceInitData.h"
#include "sdrv/stream_source/ReadBudget.h"
#include "sdrv/stream_source/StreamRateMeter.h"
#include "sdrv/viewer/MessagesProcessing.h"

#include <sigc++/signal.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace log4cpp {
class Category;
}

namespace wq {

class Clock;
class SourceInterface;
class StreamData;
class WQSP2Source;

class StreamSourceOperator2 : public MessagesProcessing {
public:
    /** States of the operator. */
    static constexpr int32_t kNoSource = 0;
    static constexpr int32_t kConnecting = 1;
    static constexpr int32_t kIdle = 2;
    static constexpr int32_t kReading = 3;

    /** Pending commands. */
    static constexpr int32_t kNone = 0;
    static constexpr int32_t kLive = 1;
    static constexpr int32_t kPlayback = 2;

    using PresetCallback = std::function<void(bool, const std::map<unsigned int, std::string>&)>;

    /** `clock` (null: the system clock) is the wall clock of the operator's time rules. */
    explicit StreamSourceOperator2(const Clock* clock = nullptr);
    /** Disconnects the signals, stops the thread, then drops the source. */
    ~StreamSourceOperator2() override;

    // ---- commands, posted to the operator's thread ----
    void createRemoteSource(const NetworkSourceInitData& params);
    void createLocalSource(const std::u16string& dataPath, const std::u16string& indexPath);
    /** Live video from now plus `delay` seconds. */
    void live(bool withSubFrame, double delay);
    /** Playback from `time` (seconds since 1970), `direction` 1 or -1, at `speed`; `boundary`
     *  (-1: none) ends it. */
    void seek(int32_t direction, double speed, double time, double boundary, bool withSubFrame, bool gopMode);
    /** Stops reading and reports it through the reading-stopped signal. */
    void stop();
    void disconnect();
    /** The decoder's hold-back: false holds the source back, true lets it go on. */
    void enableReadingData(bool enable);
    void controlManualRecord(double duration);
    void controlCallPreset(int32_t preset);
    void controlMovePTZ(int16_t pan, int16_t tilt, int16_t zoom);
    void controlMoveCenterPTZ(int32_t x, int32_t y, int32_t width, int32_t height);
    void controlSavePreset(int32_t preset, const std::string& name);
    /** Calls `callback` on the operator's thread with the channel's presets. */
    void queryPTZPreset(PresetCallback callback);
    void logPlayback(double time);
    void logSnapshot(double time);
    /** The text before the preset number of the preset-saved signal. */
    void setPresetMessagePrefix(const std::string& prefix);

    /** Clears the boundary at once, from any thread. */
    void clearBoundary() { m_boundary = -1; }
    /** Frames per second read, measured every 3 s; any thread. */
    float getFrameRate() const { return m_frameRate.load(); }
    /** The state as last set on the operator's thread (tests and diagnostics). */
    int32_t currentState() const { return m_publicState.load(); }
    /** Called with every new source before it connects (tests shorten its waits). */
    void setSourceSetup(std::function<void(SourceInterface&)> setup) { m_sourceSetup = std::move(setup); }
    /** Called on the operator's thread at the end of every work cycle with the state and whether
     *  the cycle ends in a rest: a wait that only a posted call, an arrival on the recorder's
     *  stream, a stop or its bound ends (tests count
     *  the operator's wake-ups with it). Set before start. */
    void setCycleHook(std::function<void(int32_t state, bool resting)> hook) { m_cycleHook = std::move(hook); }

    // ---- signals, emitted on the operator's thread ----
    /** Every record produced, in order; the result (the receiver's acceptance) is not used. */
    sigc::signal<bool, std::shared_ptr<StreamData>> signal_data;
    /** The preset message and whether the recorder saved the preset. */
    sigc::signal<void, std::string, bool> signal_presetSaved;
    /** The source connected. */
    sigc::signal<void> signal_connected;
    /** Reading was stopped by stop(). */
    sigc::signal<void> signal_readingStopped;

protected:
    bool process() override;

private:
    // The work of one cycle: false asks for another step at once.
    bool doSourceWork(std::shared_ptr<StreamData>& out);
    bool onConnectingState();
    bool onIdleState(std::shared_ptr<StreamData>& out);
    bool onReadingState(std::shared_ptr<StreamData>& out);
    bool onRecord(std::shared_ptr<StreamData>& out);
    /** At `t`, whether the recorder has sent nothing for longer than the silence it is allowed;
     *  if so the source is disconnected to be connected again. */
    bool silentTooLong(double t);
    void countFrame();
    /** Statistics records when the rate meter closed a window. */
    void measure(const std::shared_ptr<StreamData>& record);
    /** The wait before the next cycle; `resting`: nothing to do until something is posted. */
    void waitBetweenCycles(int32_t milliseconds, bool resting = false);
    /** After a reading cycle: the wait that the reading budget and the source's queue call for. */
    void paceReading();
    /** Whether the cycle reads another record at once. */
    bool readsOn();
    void paceRetry(int32_t failures);
    void succeeded();
    /** Waits for a posted call or an arrival, at most `seconds` (kept between the reading wait
     *  and the rest bound, 0.5 s; the bound when not given). */
    void rest(double seconds = 1e9);
    void setState(int32_t state);
    /** Stops a running stream (state 3 to 2). */
    void stopStream();
    void releaseSource();
    double now() const;
    const char* ch() const { return m_channelText.c_str(); }

    void createRemoteSource_i(const NetworkSourceInitData& params);
    void createLocalSource_i(const std::u16string& dataPath, const std::u16string& indexPath);
    void live_i(bool withSubFrame, double delay);
    void seek_i(int32_t direction, double speed, double time, double boundary, bool withSubFrame, bool gopMode);
    void stop_i(bool notify);
    void disconnect_i();
    void enableReadingData_i(bool enable);
    /** Stops a live stream held back by the decoder; the next let-go asks for live again. */
    void stopHeldLive();
    void queryPTZPreset_i(const PresetCallback& callback);
    void controlSavePreset_i(int32_t preset, const std::string& name);
    /** Forwards a control to the source; logs `name` when it answers false. */
    void control(const char* name, const std::function<bool(SourceInterface&)>& request);

    const Clock& m_clock; //< first: the rate meter reads it
    const int32_t m_statisticsWindowMs = 5000;
    StreamRateMeter m_meter;
    std::shared_ptr<SourceInterface> m_source;
    WQSP2Source* m_network = nullptr; //< m_source when it is a recorder's stream
    int32_t m_state = kNoSource;
    std::atomic<int32_t> m_publicState{kNoSource};
    int32_t m_direction = 1;
    double m_speed = 1.0;
    double m_position = 0;
    std::atomic<double> m_boundary{-1};
    int32_t m_connectFailures = 0;
    int32_t m_commandFailures = 0;
    double m_notBefore = 0;
    bool m_withSubFrame = false;
    bool m_gopMode = false;
    int32_t m_pending = kNone;
    bool m_readingHeld = false; //< the decoder's last word on the current stream: hold back
    double m_liveHeldSince = -1; //< when the delivering live stream was held back (-1: it is not)
    bool m_resting = false;   //< the cycle wait is a rest, not the reading one
    bool m_readPaced = false; //< the cycle wait is the reading budget's
    ReadBudget m_readBudget;  //< one record per reading wait on average, ready ones together
    std::atomic<float> m_frameRate{0};
    uint32_t m_frameCount = 0;
    double m_countingStart = 0;
    log4cpp::Category& m_log;
    std::string m_channelText = "0:0";
    double m_lastDataTime = 0;
    std::string m_presetPrefix;
    std::function<void(SourceInterface&)> m_sourceSetup;
    std::function<void(int32_t, bool)> m_cycleHook;
    /** What the sessions' arrival hooks wake: this operator until it is destroyed. */
    struct ArrivalWaker {
        std::mutex lock;
        StreamSourceOperator2* op = nullptr;
    };
    std::shared_ptr<ArrivalWaker> m_waker;
};

} // namespace wq

#pragma once

// One clip export job: an operator with its own thread that opens a stream session of its own to
// a recorder, asks for the recorded video of one channel over a time window, hands every record
// it reads to a clip writer (an AVI file or a recording file, chosen by the output path's
// extension) and, when the stream ends, gives the writer the alarm, event and clip lists of the
// window. It reports through signals and can be paused, resumed, stopped and later resumed from
// its last packet time.
//
// Threads:
// - exportRemoteClip and stopExport post to the job's thread (stopExport waits for it to end);
// - the export itself, every state change and every signal happen on the job's thread, so slots
//   run there and must hand their work on; connect slots before exportRemoteClip;
// - pause and resume run on the job's thread too (another thread waits for the answer, bounded;
//   a slot of the job's signals may call them directly);
// - the getters read figures the job's thread writes, from any thread.
//
// Time-outs: the source's reads wait at most the read time-out (1 s); eleven consecutive
// time-outs are tolerated, the twelfth ends the export with EXPORT_SERVER_ERROR. Time-outs
// while the job is paused are not counted.

#include "avaf/records.h"
#include "sdrv/stream_source/NetworkSourceInitData.h"
#include "sdrv/viewer/MessagesProcessing.h"
#include "xutil/timestamp.h"

#include <sigc++/signal.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace log4cpp {
class Category;
}

namespace wq {

class ClipExporter;
class DescribeManager_;
class ExporterDescribeHandler;
class StreamData;
class WQSP2Source;

class ExporterSourceOperator2 : public MessagesProcessing {
public:
    enum ExportState {
        STATE_IDLE = 0,
        STATE_CONNECTING = 1,
        STATE_REQUESTING = 2,
        STATE_READING = 3,
        STATE_ENDOFSTREAM = 4,
        STATE_FAILED = 5,
    };
    /** What signalError carries ("Clip not found", "IO Error", "Server Error" to the user). */
    enum ExportError {
        EXPORT_CLIP_NOT_FOUND = 1,
        EXPORT_IO_ERROR = 2,
        EXPORT_SERVER_ERROR = 3,
    };
    static constexpr int MAX_RETRY_TIME = 10;

    /** Whether `path` names a clip file a job writes: ".avi" or ".ava" at its end, any case. */
    static bool hasClipExtension(const std::u16string& path);

    /** Options of the job's waits (tests shorten them). */
    struct Timing {
        TimeValue readTimeout{1, 0};
        std::chrono::milliseconds clipInfoWait{15000};
        std::chrono::milliseconds controlWait{5000}; //< pause and resume
    };

    /** `manager` null: the process's describe manager. */
    explicit ExporterSourceOperator2(DescribeManager_* manager = nullptr);
    /** Stops the job as stopExport does. */
    ~ExporterSourceOperator2() override;

    /**
     * Starts a job: the channel `params.channel` of the recorder at `params.host` and
     * `params.port`, from `startTime` for `duration` seconds, into `path` (".avi": an AVI file of
     * picture `pictureIndex` of each frame; ".ava": a recording file with its ".pmf" index, any
     * case). `newFile` 0 continues the partial recording file of an interrupted export from
     * `startTime`. `params.extra` is the channel name. Returns at once; the outcome comes through
     * the signals (an unknown extension: signalError(EXPORT_IO_ERROR) at once).
     */
    void exportRemoteClip(const NetworkSourceInitData& params, const std::u16string& path, double startTime,
                          double duration, int pictureIndex, int newFile);
    /** Ends the job: the stream ends as at its end (the file is closed and completed) and the
     *  job's thread ends; returns when it has. */
    void stopExport();
    /** Pause and resume the recorder's stream; true when the source answered 0. */
    bool pause();
    bool resume();

    /** The writer's progress, -1.0 without a writer. */
    double getProgress() const;
    int getRate() const;
    double getRemaining() const;
    int getSize() const;
    double getLastPacketTime() const { return m_lastPacketTime.load(); }
    ExportState state() const { return m_state.load(); }
    void setTiming(const Timing& timing);

    sigc::signal<void(double)> signalPacketTime;
    sigc::signal<void(double)> signalProgress;
    sigc::signal<void(int)> signalRate;
    sigc::signal<void(double)> signalRemaining;
    sigc::signal<void(int)> signalSize;
    sigc::signal<void(int)> signalError;
    sigc::signal<void()> signalFinished;

protected:
    bool process() override;

private:
    struct Args;
    void exportRemoteClip_i(const Args& args);
    void stopExport_i();
    /** One step of the state machine; true when the cycle is done. */
    bool doSourceWork(std::shared_ptr<StreamData>& record);
    bool readStep(std::shared_ptr<StreamData>& record);
    void writeClipInfoData();
    void emitProgress();
    void error(ExportError code);
    /** Runs `call` on the job's thread and waits for its answer within the control wait. */
    bool onJobThread(const char* operation, std::function<bool()> call);
    /** Pauses (true) or resumes the source on the job's thread. */
    bool control(bool pausing);
    std::shared_ptr<ClipExporter> writer() const;
    const char* ch() const { return m_channelText.c_str(); }

    std::shared_ptr<WQSP2Source> m_source;
    std::atomic<ExportState> m_state{STATE_REQUESTING};
    std::atomic<double> m_startTime{-1.0};
    std::atomic<double> m_endTime{-1.0};
    std::atomic<double> m_lastPacketTime{0.0};
    std::atomic<int64_t> m_totalBytes{0};
    log4cpp::Category& m_log;
    /** Set on the job's thread; the getters copy it under m_writerLock. */
    std::shared_ptr<ClipExporter> m_clipExporter;
    mutable std::mutex m_writerLock;
    int m_timeoutRetries = 0;
    NetworkSourceInitData m_params;
    std::string m_channelText = "0:0";
    std::unique_ptr<ExporterDescribeHandler> m_describe;
    Timing m_timing;
    std::atomic<bool> m_paused{false};
    std::atomic<std::thread::id> m_jobThread{};
    std::atomic<uint64_t> m_generation{0}; //< a new export discards the steps posted before it
    bool m_endAfterCycle = false;
    bool m_loggedNoSource = false;
    std::mutex m_endLock;
    std::condition_variable m_endChanged;
    bool m_ended = false; //< guarded by m_endLock
};

} // namespace wq

#pragma once

// A clip job: one time range of one recorder channel, exported by the job's own exporter into
// one file (an AVI file or a recording file). A stopped job keeps its base progress and the time
// of the last packet written, and continues from there on its next Start while its file exists.
//
// Threads: Start, Stop, GetProgress and the accessors run on the user-interface thread. The
// exporter runs on a thread of its own and calls OnExportProgress, OnExportError and
// OnExportFinished there; they take the job's lock. Stop returns at once: it cuts the exporter
// off from the job (no slot runs on a stopped or destroyed job once Stop has returned) and lets
// it close its file on a thread of its own, which may take many seconds when the recorder is
// slow; a Start in the meantime begins when that file is closed (on a later GetProgress), so
// two exporters never write one file.

#include "Pelion/spooler/jobs/CSpoolerElement.h"
#include "sdrv/stream_source/NetworkSourceInitData.h"

#include <sigc++/connection.h>

#include <functional>

namespace wq {

class DescribeManager_;
class ExporterSourceOperator2;

class CSpoolerElementClip : public CSpoolerElement {
public:
    /** `describe`: the describe manager of the exporter (null: the process's). */
    explicit CSpoolerElementClip(std::u16string name, DescribeManager_* describe = nullptr);
    /** Stops the export first: no export outlives its job. */
    ~CSpoolerElementClip() override;

    int32_t GetKind() const override { return kClip; }
    std::u16string GetTypeName() const override { return u"Clip"; }
    std::u16string GetDisplayName() const override;
    void Start() override;
    void Stop() override;
    /** Percent done; begins a Start that waited for an earlier exporter to close its file. */
    double GetProgress() override;
    void GetFiles(std::vector<std::u16string>& files) const override;
    /** Runs `then` when no exporter of the job is closing its file any more: at once, or on the
     *  closing exporter's thread when it has closed it. */
    void WhenStopped(std::function<void()> then) override;
    /** Whether an exporter the job stopped is still closing its file. */
    bool IsEnding() const;

    /** Exporter thread: the fraction `x` (0 to 1) of the running export. */
    virtual void OnExportProgress(double x);
    /** Exporter thread: the export failed with `code` (1 refused, 2 writing, 3 recorder). */
    void OnExportError(int code);
    /** Exporter thread: the writer closed its file. */
    void OnExportFinished();

    /** Where the video comes from: recorder, stream port, account, channel, channel name. */
    NetworkSourceInitData& GetStreamSourceParams() { return m_params; }
    const NetworkSourceInitData& GetStreamSourceParams() const { return m_params; }
    GUID& GetSizeQuery() { return m_sizeQuery; }
    const GUID& GetSizeQuery() const { return m_sizeQuery; }
    int32_t m_startSeconds = 0; //< the range in whole seconds, as sent with the size query
    int32_t m_endSeconds = 0;

    const std::u16string& GetFileName() const { return m_outputFile; }
    void SetFileName(std::u16string file) { m_outputFile = std::move(file); }
    double GetStartTime() const { return m_startTime; }
    void SetStartTime(double seconds) { m_startTime = seconds; }
    double GetEndTime() const { return m_endTime; }
    void SetEndTime(double seconds) { m_endTime = seconds; }
    double GetLastPacketTime() const;
    void SetLastPacketTime(double seconds);
    bool IsFailed() const;
    std::u16string GetErrorText() const;
    bool IsStopped() const;
    /** Whether the output is on disk: the file, or for AVI the writer's first numbered file. */
    virtual bool IsOutputOnDisk() const;
    /** Whether that output of `file` is on disk. */
    static bool IsFileOnDisk(const std::u16string& file);

    /** The translated text of an exporter's error code. */
    static std::u16string ErrorText(int code);

protected:
    /** How a stopped exporter ends its job, on a thread of its own (tests stand in). */
    using EndExport = std::function<void(ExporterSourceOperator2&)>;
    void SetEndExport(EndExport end) { m_endExport = std::move(end); }
    /** Whether the exporter's thread runs, so that ending it may take long (tests stand in). */
    virtual bool ExporterRunning() const;
    /** Clears the run state; false when the start has to wait for an exporter closing the
     *  job's file (it begins on a later GetProgress). */
    bool ReadyToStart();
    /** Begins a start that waited for the closing exporter once it has closed its file. */
    void BeginWaitingStart();
    /** Cuts the exporter off from the job and ends it (StopExporter). */
    void EndExporter();
    /** Asks the exporter for `file` from `start` for `duration` seconds; connects the slots
     *  unless they are connected. */
    void RunExport(const std::u16string& file, double start, double duration, int part, bool fresh);
    /** Takes the packet time from the exporter; false when the report comes after Stop. */
    bool TakePacketTime();
    /** Hands the request to the exporter (tests stand in for it). */
    virtual void RequestExport(const std::u16string& file, double start, double duration, int part, bool fresh);
    /** Ends the exporter (never under the job's lock): a running one is handed to a thread of
     *  its own and replaced by a fresh one, so this returns at once. */
    virtual void StopExporter();
    /** The time of the exporter's current packet; 0 before the first. */
    virtual double ExporterPacketTime() const;
    /** Clears stopped, failed and the error text. */
    void ClearRunState();

    std::shared_ptr<ExporterSourceOperator2> m_exporter;
    double m_lastPacketTime = 0.0; //< guarded by m_lock
    bool m_stopped = false;        //< guarded by m_lock
    bool m_failed = false;         //< guarded by m_lock
    std::u16string m_errorText;    //< guarded by m_lock

private:
    struct Link;
    struct Ending;

    std::shared_ptr<Link> m_link; //< what the exporter's slots reach the job through
    std::vector<std::shared_ptr<Ending>> m_endings; //< stopped exporters not known to have ended
    bool m_startWaiting = false;
    DescribeManager_* m_describe;
    EndExport m_endExport;
    NetworkSourceInitData m_params;
    GUID m_sizeQuery{};
    double m_startTime = 0.0;
    double m_endTime = 0.0;
    std::u16string m_outputFile;
    std::vector<sigc::connection> m_connections;
};

} // namespace wq

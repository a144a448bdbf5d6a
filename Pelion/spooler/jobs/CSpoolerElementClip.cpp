#include "Pelion/spooler/jobs/CSpoolerElementClip.h"

#include "Pelion/spooler/manager/SpoolerHelper.h"
#include "TarselCommon/language/CMultiLanguage2.h"
#include "sdrv/export/AVIExporter.h"
#include "sdrv/export/ExporterSourceOperator2.h"
#include "xutil/wq_unicode.h"

#include <algorithm>
#include <atomic>
#include <list>
#include <thread>

namespace wq {

namespace {

/**
 * The threads on which stopped exporters close their files. Each runs one exporter's end (which
 * the exporter bounds) and nothing else; at most one per stopped running exporter, so their
 * number is bounded by the jobs'. The process waits for them at its end, so every file is closed.
 */
class EndingThreads {
public:
    static EndingThreads& Instance()
    {
        static EndingThreads threads;
        return threads;
    }
    void Run(std::function<void()> work)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        for (auto it = m_threads.begin(); it != m_threads.end();) {
            if (it->done->load()) {
                it->thread.join();
                it = m_threads.erase(it);
            } else {
                ++it;
            }
        }
        auto done = std::make_shared<std::atomic<bool>>(false);
        m_threads.push_back({std::thread([work = std::move(work), done] {
                                 work();
                                 done->store(true);
                             }),
                             done});
    }
    ~EndingThreads()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        for (Entry& entry : m_threads)
            entry.thread.join();
    }

private:
    struct Entry {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    std::mutex m_lock;
    std::list<Entry> m_threads;
};

} // namespace

/** The exporter's slots reach the job through this; Stop sets the job to null under the lock, so
 *  once it has returned no slot runs on the job. */
struct CSpoolerElementClip::Link {
    explicit Link(CSpoolerElementClip* owner) : job(owner) {}
    std::mutex lock;
    CSpoolerElementClip* job; //< guarded by lock
};

/** One stopped exporter closing its file on an ending thread. */
struct CSpoolerElementClip::Ending {
    std::mutex lock;
    bool ended = false;      //< guarded by lock
    double packetTime = 0.0; //< the exporter's last packet time once ended; guarded by lock
    std::vector<std::function<void()>> then; //< run on the ending thread once ended; guarded by lock

    bool Ended()
    {
        std::lock_guard<std::mutex> guard(lock);
        return ended;
    }
    /** Queues `call` for the end; false when it has ended already. */
    bool Then(std::function<void()> call)
    {
        std::lock_guard<std::mutex> guard(lock);
        if (ended)
            return false;
        then.push_back(std::move(call));
        return true;
    }
    void Finish(double lastPacketTime)
    {
        std::vector<std::function<void()>> calls;
        {
            std::lock_guard<std::mutex> guard(lock);
            ended = true;
            packetTime = lastPacketTime;
            calls.swap(then);
        }
        for (auto& call : calls)
            call();
    }
};

CSpoolerElementClip::CSpoolerElementClip(std::u16string name, DescribeManager_* describe)
    : CSpoolerElement(std::move(name)), m_exporter(std::make_shared<ExporterSourceOperator2>(describe)),
      m_describe(describe), m_endExport([](ExporterSourceOperator2& exporter) { exporter.stopExport(); })
{
}

CSpoolerElementClip::~CSpoolerElementClip() { CSpoolerElementClip::Stop(); }

std::u16string CSpoolerElementClip::GetDisplayName() const { return CMultiLanguage2::Trans(u"@#Clip@@1-46-090219"); }

void CSpoolerElementClip::ClearRunState()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_stopped = false;
    m_failed = false;
    m_errorText.clear();
}

bool CSpoolerElementClip::ReadyToStart()
{
    ClearRunState();
    m_startWaiting = IsEnding();
    if (m_startWaiting)
        return false;
    // The exporters stopped before have closed the file: the last packet they wrote is where a
    // resume goes on (they may have written one more after the job stopped listening).
    double written = 0.0;
    for (const auto& ending : m_endings) {
        std::lock_guard<std::mutex> guard(ending->lock);
        written = std::max(written, ending->packetTime);
    }
    m_endings.clear();
    std::lock_guard<std::mutex> lock(m_lock);
    if (written > m_lastPacketTime && m_lastPacketTime > 0)
        m_lastPacketTime = written;
    return true;
}

void CSpoolerElementClip::BeginWaitingStart()
{
    if (m_startWaiting && !IsEnding())
        Start();
}

double CSpoolerElementClip::GetProgress()
{
    BeginWaitingStart();
    return CSpoolerElement::GetProgress();
}

bool CSpoolerElementClip::IsEnding() const
{
    return std::any_of(m_endings.begin(), m_endings.end(), [](const auto& ending) { return !ending->Ended(); });
}

void CSpoolerElementClip::WhenStopped(std::function<void()> then)
{
    // Runs once every exporter still closing has closed its file.
    auto shared = std::make_shared<std::function<void()>>(std::move(then));
    auto left = std::make_shared<std::atomic<int>>(1);
    const auto done = [shared, left] {
        if (left->fetch_sub(1) == 1)
            (*shared)();
    };
    for (const auto& ending : m_endings) {
        ++*left;
        if (!ending->Then(done))
            --*left;
    }
    done();
}

void CSpoolerElementClip::Start()
{
    if (!ReadyToStart())
        return;
    const double last = GetLastPacketTime();
    // A resume continues the file only while it is still there; the AVI writer cannot continue
    // a file (it writes numbered files of its own), so its resume would leave the file without
    // its beginning while reporting it complete: it starts over.
    if (last > 0 && !vms::spooler::IsAviPath(m_outputFile) && vms::spooler::FileExists(m_outputFile)) {
        RunExport(m_outputFile, last, m_endTime - last, 0, false);
        return;
    }
    if (last > 0) {
        std::lock_guard<std::mutex> lock(m_lock);
        m_baseProgress = 0.0;
        m_lastPacketTime = 0.0;
    }
    RunExport(m_outputFile, m_startTime, m_endTime - m_startTime, 0, true);
}

void CSpoolerElementClip::RunExport(const std::u16string& file, double start, double duration, int part, bool fresh)
{
    // The exporter drops such a request without a word: the job fails visibly instead.
    if (file.empty()) {
        OnExportError(ExporterSourceOperator2::EXPORT_IO_ERROR);
        return;
    }
    if (!(start > 0) || !(duration > 0)) {
        OnExportError(ExporterSourceOperator2::EXPORT_CLIP_NOT_FOUND);
        return;
    }
    // The slots go on before the request: the exporter may report before it returns.
    if (m_connections.empty()) {
        if (!m_link)
            m_link = std::make_shared<Link>(this);
        const auto reach = [link = m_link](auto&& call) {
            std::lock_guard<std::mutex> lock(link->lock);
            if (link->job != nullptr)
                call(*link->job);
        };
        m_connections.push_back(m_exporter->signalError.connect(
            [reach](int code) { reach([code](CSpoolerElementClip& job) { job.OnExportError(code); }); }));
        m_connections.push_back(m_exporter->signalProgress.connect(
            [reach](double x) { reach([x](CSpoolerElementClip& job) { job.OnExportProgress(x); }); }));
        m_connections.push_back(m_exporter->signalFinished.connect(
            [reach] { reach([](CSpoolerElementClip& job) { job.OnExportFinished(); }); }));
    }
    RequestExport(file, start, duration, part, fresh);
}

void CSpoolerElementClip::RequestExport(const std::u16string& file, double start, double duration, int part,
                                        bool fresh)
{
    m_exporter->exportRemoteClip(m_params, file, start, duration, part, fresh ? 1 : 0);
}

double CSpoolerElementClip::ExporterPacketTime() const { return m_exporter->getLastPacketTime(); }

bool CSpoolerElementClip::TakePacketTime()
{
    const double packet = ExporterPacketTime();
    std::lock_guard<std::mutex> lock(m_lock);
    if (packet != 0)
        m_lastPacketTime = packet;
    return !m_stopped;
}

void CSpoolerElementClip::OnExportProgress(double x)
{
    if (!TakePacketTime())
        return;
    std::lock_guard<std::mutex> lock(m_lock);
    if (x >= 1) {
        // A file whose writing failed is not complete, whatever the writer counted.
        if (!m_failed)
            m_progress = 1.0;
    } else if (x < 0) {
        // No writer or nothing written: the finish report tells.
    } else if (m_lastPacketTime > 0) {
        m_progress = m_baseProgress + x * (1.0 - m_baseProgress);
    } else {
        m_progress = 0.0;
    }
}

void CSpoolerElementClip::OnExportFinished()
{
    std::lock_guard<std::mutex> lock(m_lock);
    // The writer closed without a complete file (the recorder sent no picture of the range):
    // the job fails visibly instead of waiting for ever below 100 %.
    if (!m_stopped && !m_failed && m_progress < 1.0) {
        m_failed = true;
        m_errorText = ErrorText(ExporterSourceOperator2::EXPORT_CLIP_NOT_FOUND);
    }
}

void CSpoolerElementClip::OnExportError(int code)
{
    const std::u16string text = ErrorText(code);
    std::lock_guard<std::mutex> lock(m_lock);
    m_failed = true;
    m_errorText = text;
}

std::u16string CSpoolerElementClip::ErrorText(int code)
{
    switch (code) {
    case ExporterSourceOperator2::EXPORT_CLIP_NOT_FOUND:
        return CMultiLanguage2::Trans(u"@#Clip not found@@1-46-090219");
    case ExporterSourceOperator2::EXPORT_IO_ERROR:
        return CMultiLanguage2::Trans(u"@#IO Error@@1-46-090219");
    case ExporterSourceOperator2::EXPORT_SERVER_ERROR:
        return CMultiLanguage2::Trans(u"@#Server Error@@1-46-090219");
    default:
        return CMultiLanguage2::Trans(u"@#Unknow Error@@1-46-090219");
    }
}

bool CSpoolerElementClip::ExporterRunning() const { return m_exporter && m_exporter->running(); }

void CSpoolerElementClip::StopExporter()
{
    if (!m_exporter)
        return;
    if (!ExporterRunning()) {
        m_exporter->stopExport(); // nothing runs: returns at once
        return;
    }
    // The exporter closes its file on a thread of its own (the last read, the file's end and the
    // recorder's clip information may take many seconds); the job goes on with a fresh one. The
    // old one's signals stay connected to the cut link until it is destroyed there.
    auto ending = std::make_shared<Ending>();
    m_endings.push_back(ending);
    std::shared_ptr<ExporterSourceOperator2> exporter = std::move(m_exporter);
    m_exporter = std::make_shared<ExporterSourceOperator2>(m_describe);
    EndingThreads::Instance().Run([exporter = std::move(exporter), ending, end = m_endExport]() mutable {
        end(*exporter);
        const double packetTime = exporter->getLastPacketTime();
        exporter.reset();
        ending->Finish(packetTime);
    });
}

void CSpoolerElementClip::EndExporter()
{
    if (m_link) {
        std::lock_guard<std::mutex> lock(m_link->lock); // waits for a slot running now
        m_link->job = nullptr;
    }
    m_link.reset();
    m_connections.clear(); // the exporter's own; the next export connects anew
    StopExporter();
}

void CSpoolerElementClip::Stop()
{
    m_startWaiting = false;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_stopped = true;
    }
    EndExporter();
    std::lock_guard<std::mutex> lock(m_lock);
    m_baseProgress = m_progress;
}

void CSpoolerElementClip::GetFiles(std::vector<std::u16string>& files) const
{
    files.clear();
    files.push_back(m_outputFile);
}

double CSpoolerElementClip::GetLastPacketTime() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_lastPacketTime;
}

void CSpoolerElementClip::SetLastPacketTime(double seconds)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_lastPacketTime = seconds;
}

bool CSpoolerElementClip::IsFailed() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_failed;
}

std::u16string CSpoolerElementClip::GetErrorText() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_errorText;
}

bool CSpoolerElementClip::IsFileOnDisk(const std::u16string& file)
{
    if (vms::spooler::FileExists(file))
        return true;
    return vms::spooler::IsAviPath(file) &&
           vms::spooler::FileExists(Utf8ToUtf16(AVIExporter::NumberedPath(Utf16ToUtf8(file), 0)));
}

bool CSpoolerElementClip::IsOutputOnDisk() const
{
    return IsFileOnDisk(m_outputFile);
}

bool CSpoolerElementClip::IsStopped() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_stopped;
}

} // namespace wq

#include "sdrv/export/ExporterSourceOperator2.h"

#include "sdrv/export/AVAExporter.h"
#include "sdrv/export/AVIExporter.h"
#include "sdrv/export/ExportLog.h"
#include "sdrv/export/ExporterDescribeHandler.h"
#include "sdrv/stream_source/StreamData.h"
#include "sdrv/stream_source/WQSP2Source.h"
#include "xutil/wq_unicode.h"

#include <log4cpp/Category.hh>

#include <algorithm>
#include <cctype>
#include <climits>
#include <future>

namespace wq {

namespace {

/** Whether `path` ends in `extension` (lower case), whatever the case of the path. */
bool EndsWithNoCase(const std::string& path, const char* extension)
{
    const std::string ext(extension);
    if (path.size() < ext.size())
        return false;
    return std::equal(ext.begin(), ext.end(), path.end() - static_cast<ptrdiff_t>(ext.size()),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

int ClampInt(int64_t value) { return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX)); }

} // namespace

bool ExporterSourceOperator2::hasClipExtension(const std::u16string& path)
{
    const std::string utf8 = Utf16ToUtf8(path);
    return EndsWithNoCase(utf8, ".avi") || EndsWithNoCase(utf8, ".ava");
}

struct ExporterSourceOperator2::Args {
    NetworkSourceInitData params;
    std::u16string path;
    double startTime;
    double duration;
    int pictureIndex;
    int newFile;
};

ExporterSourceOperator2::ExporterSourceOperator2(DescribeManager_* manager)
    : MessagesProcessing("wq-export"), m_log(ExportLog()),
      m_describe(std::make_unique<ExporterDescribeHandler>(manager))
{
}

ExporterSourceOperator2::~ExporterSourceOperator2()
{
    stopExport();
    m_state = STATE_REQUESTING;
    std::lock_guard<std::mutex> lock(m_writerLock);
    m_clipExporter.reset();
    m_source.reset();
}

void ExporterSourceOperator2::setTiming(const Timing& timing)
{
    m_timing = timing;
    m_describe->setWaitLimit(timing.clipInfoWait);
}

void ExporterSourceOperator2::exportRemoteClip(const NetworkSourceInitData& params, const std::u16string& path,
                                               double startTime, double duration, int pictureIndex, int newFile)
{
    // Steps posted for an earlier export are dropped when their turn comes.
    const uint64_t generation = ++m_generation;
    {
        std::lock_guard<std::mutex> lock(m_endLock);
        m_ended = false;
    }
    start();
    auto args = std::make_shared<Args>(Args{params, path, startTime, duration, pictureIndex, newFile});
    post([this, generation, args] {
        if (generation == m_generation.load())
            exportRemoteClip_i(*args);
    });
    SOURCE_INFO(m_log, "[ExporterSourceOperator2::exportRemoteClip], after activate, state [%d], ch: [%s]",
                static_cast<int>(m_state.load()), ChannelIdToString(params.channel).get());
}

void ExporterSourceOperator2::exportRemoteClip_i(const Args& a)
{
    m_jobThread = std::this_thread::get_id();
    const std::string channel = ChannelIdToString(a.params.channel).get();
    if (m_source) {
        SOURCE_WARN(m_log,
                    "[ExporterSourceOperator2::exportRemoteClip], source is NOT NULL, host: [%s:%d], ch: [%s], "
                    "start_time: [%f], duration: [%f]",
                    a.params.host.c_str(), a.params.port, channel.c_str(), a.startTime, a.duration);
        return;
    }
    if (a.path.empty()) {
        SOURCE_WARN(m_log, "[ExporterSourceOperator2::exportRemoteClip], file path is empty");
        return;
    }
    if (!(a.startTime > 0) || !(a.duration > 0)) {
        SOURCE_WARN(m_log, "[ExporterSourceOperator2::exportRemoteClip], start time: [%f] or duration: [%f] is illegal",
                    a.startTime, a.duration);
        return;
    }
    // The writer follows the file's own extension, in any case; anything else is refused at
    // once rather than read from the recorder into no file.
    const std::string path = Utf16ToUtf8(a.path);
    const bool recordingFile = EndsWithNoCase(path, ".ava");
    if (!recordingFile && !EndsWithNoCase(path, ".avi")) {
        SOURCE_ERROR(m_log, "[ExporterSourceOperator2::exportRemoteClip], unknown file extension: [%s], ch: [%s]",
                     path.c_str(), channel.c_str());
        error(EXPORT_IO_ERROR);
        return;
    }
    m_params = a.params;
    m_channelText = channel;
    m_startTime = a.startTime;
    m_endTime = a.startTime + a.duration;
    m_totalBytes = 0;
    m_lastPacketTime = a.newFile ? 0.0 : a.startTime;
    m_source = std::make_shared<WQSP2Source>();
    m_source->setParameters(m_params);
    std::shared_ptr<ClipExporter> writer;
    if (recordingFile) {
        const std::string indexPath = path.substr(0, path.size() - 4) + ".pmf";
        writer = std::make_shared<AVAExporter>(path, indexPath, m_params.channel, m_params.extra, m_startTime.load(),
                                               m_endTime.load(), a.newFile);
    } else {
        writer = std::make_shared<AVIExporter>(path, m_params.extra, m_startTime.load(), m_endTime.load(),
                                               a.pictureIndex);
    }
    {
        std::lock_guard<std::mutex> lock(m_writerLock);
        m_clipExporter = writer;
    }
    m_timeoutRetries = 0;
    m_paused = false;
    m_loggedNoSource = false;
    m_state = STATE_CONNECTING;
    SOURCE_INFO(m_log,
                "[ExporterSourceOperator2::exportRemoteClip], init source successfully, host: [%s:%d], ch: [%s], "
                "start_time: [%f], duration: [%f]",
                m_params.host.c_str(), m_params.port, ch(), a.startTime, a.duration);
}

void ExporterSourceOperator2::stopExport()
{
    if (running()) {
        const uint64_t generation = m_generation.load();
        post([this, generation] {
            if (generation == m_generation.load())
                stopExport_i();
        });
        // The last cycle reads at most once more, closes the file and asks for the clip
        // information; then the thread ends by itself.
        const auto bound = std::chrono::seconds(m_timing.readTimeout.seconds + 2) + m_timing.clipInfoWait;
        std::unique_lock<std::mutex> lock(m_endLock);
        if (!m_endChanged.wait_for(lock, bound, [this] { return m_ended; }))
            SOURCE_ERROR(m_log, "[ExporterSourceOperator2::stopExport], the job did not end in time, ch: [%s]", ch());
    }
    stop();
    ++m_generation; // what is still queued is discarded
}

void ExporterSourceOperator2::stopExport_i()
{
    m_state = STATE_ENDOFSTREAM;
    SOURCE_INFO(m_log, "[ExporterSourceOperator::stopExport_i], state is STATE_ENDOFSTREAM, ch: [%s]", ch());
    m_endAfterCycle = true;
}

bool ExporterSourceOperator2::process()
{
    const bool last = m_endAfterCycle;
    if (!m_source) {
        if (!m_loggedNoSource)
            SOURCE_INFO(m_log, "[ExporterSourceOperator2::process], source is NULL, ch: [%s]", ch());
        m_loggedNoSource = true;
    } else {
        m_loggedNoSource = false;
        std::shared_ptr<StreamData> record;
        while (!doSourceWork(record)) {
        }
        const std::shared_ptr<ClipExporter> clipExporter = writer();
        if (record && clipExporter) {
            if (clipExporter->doExport(record)) {
                if (record->type == StreamData::kEndOfStream)
                    writeClipInfoData();
                if (clipExporter->isFinished()) {
                    emitProgress();
                    signalFinished.emit();
                    SOURCE_INFO(m_log,
                                "[ExporterSourceOperator2::process], finish doExport task && reset source to NULL, "
                                "ch: [%s]",
                                ch());
                    m_source.reset();
                }
            } else {
                error(EXPORT_IO_ERROR);
                SOURCE_ERROR(m_log, "[ExporterSourceOperator2::process], doExport failed, ch: [%s]", ch());
            }
        }
        const ExportState s = m_state.load();
        if (m_source && s != STATE_IDLE)
            continueAtOnce();
    }
    if (!last)
        return true;
    m_endAfterCycle = false;
    {
        std::lock_guard<std::mutex> lock(m_endLock);
        m_ended = true;
    }
    m_endChanged.notify_all();
    return false;
}

bool ExporterSourceOperator2::doSourceWork(std::shared_ptr<StreamData>& record)
{
    switch (m_state.load()) {
    case STATE_IDLE:
        return true;
    case STATE_CONNECTING:
        if (const int32_t r = m_source->connect(); r == 0) {
            m_source->setReadTimeout(m_timing.readTimeout);
            m_state = STATE_REQUESTING;
        } else {
            error(EXPORT_SERVER_ERROR);
            SOURCE_WARN(m_log, "[ExporterSourceOperator2::doSourceWork], source->connect failed: [%d], ch: [%s]", r, ch());
            m_source.reset();
            m_state = STATE_IDLE;
        }
        return true;
    case STATE_REQUESTING:
        signalProgress.emit(0.0);
        m_timeoutRetries = 0;
        if (m_source->exportClip(ExportTimeValue(m_startTime.load()), ExportTimeValue(m_endTime.load()))) {
            SOURCE_INFO(m_log, "[ExporterSourceOperator2::doSourceWork], source->exportClip successfully");
            m_state = STATE_READING;
        } else {
            error(EXPORT_CLIP_NOT_FOUND);
            SOURCE_WARN(m_log, "[ExporterSourceOperator2::doSourceWork], source->exportClip failed.");
            m_state = STATE_FAILED;
        }
        return false;
    case STATE_READING:
        return readStep(record);
    case STATE_ENDOFSTREAM:
        record = std::make_shared<EndOfStreamData>();
        m_lastPacketTime = 0.0;
        m_source->stop();
        m_source->disconnect();
        m_state = STATE_IDLE;
        return true;
    case STATE_FAILED:
        m_source->disconnect();
        m_state = STATE_IDLE;
        return true;
    }
    return true;
}

bool ExporterSourceOperator2::readStep(std::shared_ptr<StreamData>& record)
{
    const int32_t r = m_source->readFrame(record);
    auto fail = [this](const char* text) {
        error(EXPORT_SERVER_ERROR);
        SOURCE_WARN(m_log, text, ch());
        m_state = STATE_ENDOFSTREAM;
        return true;
    };
    switch (r) {
    case WQSP2Source::RET_OK:
        break;
    case WQSP2Source::RET_TIMEOUT:
        // A paused stream sends nothing by design: its waits are no sign of a lost recorder.
        if (m_paused) {
            SOURCE_INFO(m_log, "[ExporterSourceOperator2], readFrame, ret is RET_TIMEOUT while paused, ch: [%s]", ch());
            return true;
        }
        if (m_timeoutRetries++ <= MAX_RETRY_TIME) {
            SOURCE_WARN(m_log, "[ExporterSourceOperator2], readFrame, ret is RET_TIMEOUT, ch: [%s]", ch());
            return true;
        }
        return fail("[ExporterSourceOperator2], readFrame, ret is RET_TIMEOUT and exceed MAX_RETRY_TIME, ch: [%s]");
    case WQSP2Source::RET_IOERROR:
        SOURCE_WARN(m_log, "[ExporterSourceOperator2], readFrame, ret is RET_IOERROR, ch: [%s]", ch());
        m_startTime = -1.0;
        error(EXPORT_SERVER_ERROR);
        m_state = STATE_ENDOFSTREAM;
        return true;
    case WQSP2Source::RET_NETWORK_ERROR:
        return fail("[ExporterSourceOperator2], readFrame, ret is RET_NETWORK_ERROR , ch: [%s]");
    case WQSP2Source::RET_STORAGE_ERROR:
        return fail("[ExporterSourceOperator2], readFrame, ret is RET_STORAGE_ERROR , ch: [%s]");
    case WQSP2Source::RET_VOLUME_UNAVAILABLE:
        return fail("[ExporterSourceOperator2], readFrame, ret is RET_VOLUME_UNAVAILABLE , ch: [%s]");
    case WQSP2Source::RET_CHANNEL_REMOVED:
        return fail("[ExporterSourceOperator2], readFrame, ret is RET_CHANNEL_REMOVED , ch: [%s]");
    case WQSP2Source::RET_UNKNOWN_PKT:
        SOURCE_WARN(m_log, "[ExporterSourceOperator2], readFrame, ret is RET_UNKNOWN_PKT, ch: [%s]", ch());
        return true;
    default:
        return true;
    }
    if (!record) {
        SOURCE_WARN(m_log, "[ExporterSourceOperator2], readFrame return OK but data is NULL, ch: [%s]", ch());
        return true;
    }
    m_timeoutRetries = 0;
    switch (record->type) {
    case StreamData::kHeader: {
        auto header = StreamDataCast<HeaderData>(record);
        header->playMode = 2;
        SOURCE_INFO(m_log,
                    "[ExporterSourceOperator2::doSourceWork], read header successfully, codec: [%d], res: [%dx%d], "
                    "fps: [%d], ch: [%s]",
                    header->codec, header->width, header->height, header->fps, ch());
        return true;
    }
    case StreamData::kVideo: {
        if (m_endTime.load() == -1.0)
            return true;
        auto video = StreamDataCast<VideoData>(record);
        const auto& picture = video->frames[0];
        m_totalBytes += picture ? static_cast<int64_t>(picture->GetDataSize()) : 0;
        const double t = video->time;
        if (t <= m_lastPacketTime.load()) {
            SOURCE_INFO(m_log,
                        "[ExporterSourceOperator2], readFrame return OK but need to drop frame, current_frame_time: "
                        "[%f], last_pkt_time: [%f], ch: [%s]",
                        t, m_lastPacketTime.load(), ch());
            record.reset();
            return false;
        }
        m_lastPacketTime = t;
        emitProgress();
        signalPacketTime.emit(t);
        if (t > m_endTime.load())
            m_state = STATE_ENDOFSTREAM;
        return true;
    }
    case StreamData::kEndOfStream:
        record.reset();
        m_state = STATE_ENDOFSTREAM;
        return false;
    default:
        SOURCE_WARN(m_log, "[ExporterSourceOperator2], readFrame return OK but data type is [%d]", record->type);
        record.reset();
        return false;
    }
}

void ExporterSourceOperator2::writeClipInfoData()
{
    AmfRecQueue alarms;
    AmfRecQueue events;
    CmfRecQueue clips;
    if (!m_describe->queryClipInfo(m_params, m_startTime.load(), m_endTime.load(), alarms, events, clips)) {
        error(EXPORT_SERVER_ERROR);
        SOURCE_ERROR(m_log, "[ExporterSourceOperator2::writeClipInfoData], query failed");
        return;
    }
    SOURCE_INFO(m_log, "[ExporterSourceOperator2::writeClipInfoData], query success");
    if (writer()->writeClipInfoData(alarms, events, clips, m_startTime.load(), m_endTime.load())) {
        SOURCE_INFO(m_log, "[ExporterSourceOperator2::writeClipInfoData], write clip info data success");
    } else {
        error(EXPORT_IO_ERROR);
        SOURCE_ERROR(m_log, "[ExporterSourceOperator2::writeClipInfoData], write clip info data failed");
    }
}

void ExporterSourceOperator2::emitProgress()
{
    signalRate.emit(getRate());
    signalRemaining.emit(getRemaining());
    signalSize.emit(getSize());
    signalProgress.emit(getProgress());
}

void ExporterSourceOperator2::error(ExportError code) { signalError.emit(static_cast<int>(code)); }

std::shared_ptr<ClipExporter> ExporterSourceOperator2::writer() const
{
    std::lock_guard<std::mutex> lock(m_writerLock);
    return m_clipExporter;
}

double ExporterSourceOperator2::getProgress() const
{
    const auto clipExporter = writer();
    if (!clipExporter) {
        SOURCE_WARN(m_log, "[ExporterSourceOperator2::getProgress], clip exporter is NULL");
        return -1.0;
    }
    return clipExporter->getProgress();
}

int ExporterSourceOperator2::getRate() const
{
    const double span = m_lastPacketTime.load() - m_startTime.load();
    if (!(span > 0))
        return 0;
    return ClampInt(static_cast<int64_t>(static_cast<double>(m_totalBytes.load()) / span) / 8);
}

double ExporterSourceOperator2::getRemaining() const
{
    const double remaining = m_endTime.load() - m_lastPacketTime.load();
    return remaining < 0 ? 0.0 : remaining;
}

int ExporterSourceOperator2::getSize() const { return ClampInt(m_totalBytes.load() / 8); }

bool ExporterSourceOperator2::onJobThread(const char* operation, std::function<bool()> call)
{
    if (std::this_thread::get_id() == m_jobThread.load())
        return call();
    if (!running()) {
        SOURCE_ERROR(m_log, "[ExporterSourceOperator2::%s], source %s failed due to source is NULL", operation, operation);
        return false;
    }
    auto answer = std::make_shared<std::promise<bool>>();
    std::future<bool> result = answer->get_future();
    if (!post([answer, call] { answer->set_value(call()); }))
        return false;
    if (result.wait_for(m_timing.controlWait) != std::future_status::ready) {
        SOURCE_ERROR(m_log, "[ExporterSourceOperator2::%s], source %s failed", operation, operation);
        return false;
    }
    return result.get();
}

bool ExporterSourceOperator2::control(bool pausing)
{
    const char* name = pausing ? "pause" : "resume";
    return onJobThread(name, [this, pausing, name] {
        if (!m_source) {
            SOURCE_ERROR(m_log, "[ExporterSourceOperator2::%s], source %s failed due to source is NULL", name, name);
            return false;
        }
        if ((pausing ? m_source->pause() : m_source->resume()) != 0) {
            SOURCE_ERROR(m_log, "[ExporterSourceOperator2::%s], source %s failed", name, name);
            return false;
        }
        m_paused = pausing;
        m_timeoutRetries = 0;
        SOURCE_INFO(m_log, "[ExporterSourceOperator2::%s], source %s successfully", name, name);
        return true;
    });
}

bool ExporterSourceOperator2::pause() { return control(true); }

bool ExporterSourceOperator2::resume() { return control(false); }

} // namespace wq

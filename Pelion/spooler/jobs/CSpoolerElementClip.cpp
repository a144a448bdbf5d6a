#include "Pelion/spooler/jobs/CSpoolerElementClip.h"

#include "TarselCommon/language/CMultiLanguage2.h"
#include "sdrv/export/AVIExporter.h"
#include "sdrv/export/ExporterSourceOperator2.h"
#include "xutil/wq_unicode.h"

#include <filesystem>

namespace wq {

namespace {

bool FileExists(const std::u16string& path)
{
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(Utf16ToUtf8(path), error);
}

bool IsAviFile(const std::u16string& path)
{
    if (path.size() < 4)
        return false;
    std::u16string end = path.substr(path.size() - 4);
    for (char16_t& c : end)
        if (c >= u'A' && c <= u'Z')
            c = char16_t(c - u'A' + u'a');
    return end == u".avi";
}

} // namespace

CSpoolerElementClip::CSpoolerElementClip(std::u16string name, DescribeManager_* describe)
    : CSpoolerElement(std::move(name)), m_exporter(std::make_shared<ExporterSourceOperator2>(describe))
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

void CSpoolerElementClip::Start()
{
    ClearRunState();
    const double last = GetLastPacketTime();
    // A resume continues the file only while it is still there; the AVI writer cannot continue
    // a file (it writes numbered files of its own), so its resume would leave the file without
    // its beginning while reporting it complete: it starts over.
    if (last > 0 && !IsAviFile(m_outputFile) && FileExists(m_outputFile)) {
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
        m_connections.push_back(m_exporter->signalError.connect([this](int code) { OnExportError(code); }));
        m_connections.push_back(m_exporter->signalProgress.connect([this](double x) { OnExportProgress(x); }));
        m_connections.push_back(m_exporter->signalFinished.connect([this] { OnExportFinished(); }));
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

void CSpoolerElementClip::StopExporter()
{
    if (m_exporter)
        m_exporter->stopExport();
}

void CSpoolerElementClip::Disconnect()
{
    for (sigc::connection& c : m_connections)
        c.disconnect();
    m_connections.clear();
}

void CSpoolerElementClip::Stop()
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_stopped = true;
    }
    StopExporter();
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_baseProgress = m_progress;
    }
    Disconnect();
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

bool CSpoolerElementClip::IsOutputOnDisk() const
{
    if (FileExists(m_outputFile))
        return true;
    return IsAviFile(m_outputFile) &&
           FileExists(Utf8ToUtf16(AVIExporter::NumberedPath(Utf16ToUtf8(m_outputFile), 0)));
}

bool CSpoolerElementClip::IsStopped() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_stopped;
}

} // namespace wq

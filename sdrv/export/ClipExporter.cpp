#include "sdrv/export/ClipExporter.h"

#include "sdrv/export/ExportLog.h"

#include <algorithm>

namespace wq {

TimeValue ExportTimeValue(double seconds)
{
    TimeValue t;
    try {
        t.SetSeconds(seconds);
    } catch (...) {
        t = TimeValue();
    }
    return t;
}

ClipExporter::ClipExporter(double startTime, double endTime)
    : m_startTime(startTime), m_endTime(endTime), m_log(ExportLog())
{
}

ClipExporter::~ClipExporter() = default;

void ClipExporter::progressBeyondEnd(double t)
{
    const double span = m_endTime - m_startTime;
    m_progress = span > 0 ? std::min(1.0, (t - m_startTime) / span) : 1.0;
}

bool ClipExporter::progressAt(double t)
{
    if (m_endTime == -1.0 || m_endTime <= m_startTime) {
        m_progress = -1.0;
        return true;
    }
    if (t - m_startTime < 0)
        return false;
    m_progress = (t - m_startTime) / (m_endTime - m_startTime);
    return true;
}

} // namespace wq

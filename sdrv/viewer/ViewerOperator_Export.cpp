// Clip export of the tile's channel: the tile's export job (part of its pipeline, with a stream
// session of its own) writes the recordings of a time window to an AVI or a recording file.

#include "sdrv/viewer/ViewerOperator.h"

#include "sdrv/viewer/ViewerLog.h"
#include "sdrv/viewer/ViewerPipeline.h"

#include <log4cpp/Category.hh>

namespace wq {

bool ViewerOperator::exportClip(const std::u16string& path, double startTime, double duration, int pictureIndex,
                                int newFile)
{
    NetworkSourceInitData params;
    int32_t viewer = 0;
    {
        std::lock_guard state(m_stateLock);
        if (m_openKind != PlaybackStatus::kStream) {
            VIEWER_ERROR(m_log, "[ViewerOperator::exportClip], calling sequence error");
            return false;
        }
        // The clip is recorded video: exporting needs the right to play recordings back.
        if (!m_authority || !m_authority->playback) {
            VIEWER_WARN(m_log, "[ViewerOperator (%d)::exportClip], (%d:%d) no authority to export", m_viewerId,
                        int(m_open.channel.number), int(m_open.channel.sub));
            return false;
        }
        params = m_open;
        params.extra = m_channelName;
        viewer = m_viewerId;
    }
    if (path.empty() || !(startTime > 0) || !(duration > 0)) {
        VIEWER_WARN(m_log, "[ViewerOperator (%d)::exportClip], start time: [%f] or duration: [%f] is illegal",
                    viewer, startTime, duration);
        return false;
    }
    if (!m_pipeline || !m_pipeline->startExport(params, path, startTime, duration, pictureIndex, newFile)) {
        VIEWER_WARN(m_log, "[ViewerOperator (%d)::exportClip], export not started (busy or not a clip file)",
                    viewer);
        return false;
    }
    VIEWER_INFO(m_log, "[ViewerOperator (%d)::exportClip], start_time: [%f], duration: [%f]", viewer, startTime,
                duration);
    return true;
}

void ViewerOperator::stopExport()
{
    if (m_pipeline)
        m_pipeline->stopExport();
}

double ViewerOperator::getExportProgress() { return m_pipeline ? m_pipeline->exportProgress() : -1.0; }

double ViewerOperator::getExportLastPacketTime() { return m_pipeline ? m_pipeline->exportLastPacketTime() : 0.0; }

} // namespace wq

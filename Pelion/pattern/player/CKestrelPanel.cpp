/*
 * Builds a player panel whose strip is the video control panel and connects that strip to the
 * viewer's playback, profiler and pan-tilt-zoom interfaces.
 */
#include "Pelion/pattern/player/CKestrelPanel.h"

#include "Pelion/viewer/panels/CVideoControlPanel.h"
#include "Pelion/viewer/window/CViewerWnd.h"
#include "sdrv/viewer/ViewerProfilerHandler.h"

CKestrelPanel::CKestrelPanel() : CPlayerPanel(std::make_shared<CVideoControlPanel>(1), kStripHeight)
{
    ConnectStrip();
}

CVideoControlPanel* CKestrelPanel::ControlPanel() const
{
    // The unchecked cast holds because the constructor puts a CVideoControlPanel into m_strip.
    return static_cast<CVideoControlPanel*>(m_strip.get());
}

void CKestrelPanel::ConnectStrip()
{
    CVideoControlPanel& panel = *ControlPanel();
    panel.SetViewer(m_viewer->GetPlaybackControl());
    panel.SetPlaybackSource(m_viewer->GetPlaybackState());
    panel.SetProfilerSource(m_viewer->GetProfilerHandler().get());
    panel.SetPtzControl(m_viewer->GetPtzControl());
}

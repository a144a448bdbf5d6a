/*
 * Builds a player panel whose strip is a full time bar, connects the bar to the viewer's playback
 * and profiler interfaces, and turns the viewer's default pan-tilt-zoom mode off.
 */
#include "Pelion/pattern/player/CSmartSearchPlayer.h"

#include "Pelion/viewer/timebar/CTimeBarCtrlGdiplus.h"
#include "Pelion/viewer/timebar/TimeBarModel.h"
#include "Pelion/viewer/window/CViewerWnd.h"
#include "sdrv/viewer/ViewerProfilerHandler.h"

CSmartSearchPlayer::CSmartSearchPlayer()
    : CPlayerPanel(std::make_shared<CTimeBarCtrlGdiplus>(TimeBarModel::kFullBar), kStripHeight)
{
    ConnectStrip();
    m_viewer->SetDefaultPtzMode(false);
}

CTimeBarCtrlGdiplus* CSmartSearchPlayer::TimeBar() const
{
    // The cast relies on the constructor having made the strip a CTimeBarCtrlGdiplus.
    return static_cast<CTimeBarCtrlGdiplus*>(m_strip.get());
}

void CSmartSearchPlayer::ConnectStrip()
{
    CTimeBarCtrlGdiplus& bar = *TimeBar();
    bar.SetViewer(m_viewer->GetPlaybackControl());
    bar.SetPlaybackSource(m_viewer->GetPlaybackState());
    bar.SetProfilerSource(m_viewer->GetProfilerHandler().get());
}

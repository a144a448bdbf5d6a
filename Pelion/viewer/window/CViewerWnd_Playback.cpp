// The playback operations of a viewer window, behind its playback control.

#include "Pelion/viewer/window/CViewerWnd.h"

#include "Pelion/viewer/control/SpoolerHandlers.h"
#include "Pelion/viewer/control/ViewerMessages.h"
#include "Pelion/viewer/model/ViewerInfo.h"
#include "TarselCommon/auth/CAuthManager.h"
#include "sdrv/viewer/IViewerOperator.h"

namespace {

constexpr char16_t kExportRight[] = u"CAMERA_EXPORT";

} // namespace

void CViewerWnd::Seek(bool forward, double speed, double time, double length)
{
    if (m_operator)
        m_operator->seek(forward, speed == 0 ? 1.0 : speed, time, length, m_fullDecode);
    // The pattern's synchronised playback restarts a loop range for every cell from the pipeline
    // thread that found all loops done: the strips hear of the seek on the window's thread.
    const std::thread::id made = m_windowThread;
    if (made == std::thread::id() || made == std::this_thread::get_id())
        NotifyListeners(viewer_msg::SpecifySeek());
    else
        PostToSelf(viewer_msg::SpecifySeek());
}

void CViewerWnd::SeekTo(double time, double length)
{
    Seek(m_info->IsForward(), m_info->GetSpeed(), time, length);
}

void CViewerWnd::SetSpeed(bool forward, double speed)
{
    if (!m_operator)
        return;
    if (speed == -1)
        speed = m_info->GetSpeed() == 0 ? 1.0 : m_info->GetSpeed();
    if (m_info->IsLive() || m_operator->isMultiSensor())
        speed = 1.0;
    m_operator->changePlayback(forward, speed, m_fullDecode);
}

void CViewerWnd::Pause()
{
    if (m_operator)
        m_operator->pause();
}

void CViewerWnd::Step(bool forward)
{
    if (m_operator && CanStep())
        m_operator->step(forward);
}

void CViewerWnd::SwitchToLive()
{
    if (m_operator)
        m_operator->switchToLive(0);
}

void CViewerWnd::SetLooping(bool on, double begin, double end, int32_t value)
{
    if (m_operator)
        m_operator->setLoop(on, begin, end, value != 0);
}

void CViewerWnd::LogPlayback()
{
    if (m_operator && m_info->GetViewerType() == ViewerInfo::kTypeStream && m_info->IsLive() && m_info->GetSeekTime() != 0)
        m_operator->logPlayback(m_info->GetSeekTime());
}

bool CViewerWnd::CanStep()
{
    const uint32_t type = m_info->GetViewerType();
    if (type == ViewerInfo::kTypeFile)
        return true;
    return type == ViewerInfo::kTypeStream && m_operator && m_operator->canPlayback();
}

bool CViewerWnd::CanChangeSpeed()
{
    return !m_operator || (!m_info->IsLive() && !m_operator->isMultiSensor());
}

// Snapshots and exports leave the recorder's pictures on this computer: both need the account's
// export right on the channel. A recording file's pictures are on this computer already, and no
// recorder grants rights on them (the stand-alone player, which plays files, has no sign-in at all).
bool CViewerWnd::CanSnapshot()
{
    const uint32_t type = m_info->GetViewerType();
    if (!m_snapshotHandler || type == 0 || type == ViewerInfo::kTypeMap)
        return false;
    if (type == ViewerInfo::kTypeFile)
        return true;
    const ConnectionInfo& connection = m_info->Connection();
    return wq::CAuthManager::GetInstance().IsFunctionAuth_Channel(connection.address.c_str(),
                                                                   connection.GetChannelText().c_str(), kExportRight) != 0;
}

bool CViewerWnd::CanExport()
{
    if (!m_exportHandler || !(m_info->GetViewerType() & ViewerInfo::kTypeStream))
        return false;
    const ConnectionInfo& connection = m_info->Connection();
    return wq::CAuthManager::GetInstance().IsFunctionAuth_Channel(connection.address.c_str(),
                                                                   connection.GetChannelText().c_str(), kExportRight) != 0;
}

bool CViewerWnd::IsCapable(int32_t capability)
{
    const uint32_t type = m_info->GetViewerType();
    const bool streamOrFile = type == ViewerInfo::kTypeStream || type == ViewerInfo::kTypeFile;
    switch (capability) {
    case 1:
    case 3: return CanStep();
    case 2: return streamOrFile && !m_info->IsLive();
    case 4: return CanChangeSpeed();
    case 5: return type == ViewerInfo::kTypeStream && (!m_info->IsLive() || m_info->IsPaused());
    case 6: return CanSnapshot();
    case 7: return CanExport();
    default: return false;
    }
}

void CViewerWnd::ExportClip(int32_t begin, int32_t end)
{
    if (!CanExport())
        return;
    const ConnectionInfo& connection = m_info->Connection();
    m_exportHandler->ExportClip(connection.address, connection.GetChannelText(), begin, end, 0);
}

#include "Pelion/settings/kit/CConfigViewerHost.h"

#include "Pelion/common/dialogs/SkinAutoApplyScope.h"

#include "TarselKernel/camera/CCameraUtility.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/CEleVantor.h"
#include "platform/mfc/Wnd.h"
#include "sdrv/renderer/MotionOverlays.h"

#include <algorithm>
#include <vector>

using namespace pelion::settings;

namespace {

ConfigViewerFactory& Factory()
{
    static ConfigViewerFactory factory;
    return factory;
}

std::vector<CConfigViewerHost*>& ActiveHosts()
{
    static std::vector<CConfigViewerHost*> hosts;
    return hosts;
}

} // namespace

CConfigViewerHost::CConfigViewerHost(wq::TarselBackground* controller) : m_controller(controller)
{
    if (Factory())
        m_viewer = Factory()();
}

CConfigViewerHost::~CConfigViewerHost()
{
    auto& hosts = ActiveHosts();
    hosts.erase(std::remove(hosts.begin(), hosts.end(), this), hosts.end());
}

void CConfigViewerHost::SetViewerFactory(ConfigViewerFactory factory) { Factory() = std::move(factory); }

void CConfigViewerHost::Enable(bool enabled)
{
    m_enabled = enabled;
    if (m_viewer && m_viewer->Window() != nullptr)
        m_viewer->Enable(enabled);
}

void CConfigViewerHost::SetChannel(const wq::CEleChannel* channel)
{
    m_wanted.valid = false;
    if (channel == nullptr)
        return;
    wq::TarselBackground* controller = m_controller != nullptr ? m_controller : wq::TarselBackground::GetInstance();
    const wq::CEleVantor* recorder = controller->GetEleVantor(channel->recorder_guid);
    if (recorder == nullptr)
        return;
    StreamTarget target;
    target.address = recorder->address;
    target.port = recorder->streaming_port;
    target.channelId = channel->channel_id.ToUtf8();
    wq::CCameraUtility::ParseChannelId(channel->channel_id.GetString(), target.channel, target.subStream);
    target.valid = true;
    m_wanted = target;
}

void CConfigViewerHost::Attach(CWnd* placeholder)
{
    if (!m_viewer || placeholder == nullptr)
        return;
    CRect rect;
    placeholder->GetClientRect(&rect);
    const bool made = m_viewer->Window() == nullptr;
    if (made) {
        m_viewer->Create(placeholder, rect);
        // The video is drawn as it comes, never in the program's look.
        pelion::RemoveSkinFromWindow(m_viewer->Window());
    } else
        m_viewer->Reparent(placeholder, rect);
    m_viewer->ShowOverlayBits(false);
    if (!made)
        return;
    // A new window shows no stream yet, whatever the window before it (gone with its dialog)
    // showed; a start asked for before there was a window, or one the old window was showing,
    // plays into the new one now.
    m_shown = StreamTarget{};
    if (m_startPending || m_showing)
        Start();
}

bool CConfigViewerHost::IsActive() const
{
    const auto& hosts = ActiveHosts();
    return std::find(hosts.begin(), hosts.end(), this) != hosts.end();
}

HWND CConfigViewerHost::GetViewerWindow() const { return m_viewer ? m_viewer->Window() : nullptr; }

void CConfigViewerHost::Connect()
{
    m_viewer->PlayLive(m_wanted.address, m_wanted.port, m_wanted.channel, m_wanted.subStream);
}

void CConfigViewerHost::Start()
{
    if (!m_enabled)
        return;
    m_showing = false;
    m_startPending = false;
    if (!m_viewer || !m_wanted.valid)
        return;
    if (m_viewer->Window() == nullptr) {
        m_startPending = true; // the page attaches the preview once it shows
        return;
    }
    m_showing = true;
    if (m_shown.address == m_wanted.address && m_shown.channelId == m_wanted.channelId) {
        m_viewer->ShowOverlayBits(false);
        return;
    }
    m_shown = m_wanted;
    auto& hosts = ActiveHosts();
    const auto sameChannel = [this](const CConfigViewerHost* other) {
        return other != this && other->m_showing && other->m_wanted.channelId == m_wanted.channelId;
    };
    if (IsActive()) {
        const bool outranked = std::any_of(hosts.begin(), hosts.end(), [&](const CConfigViewerHost* other) {
            return sameChannel(other) && other->m_rank > m_rank;
        });
        if (!outranked)
            Connect();
    } else {
        bool found = false;
        bool foundLower = false;
        for (CConfigViewerHost* other : hosts) {
            if (!sameChannel(other))
                continue;
            found = true;
            if (other->m_rank < m_rank) {
                foundLower = true;
                if (other->m_viewer)
                    other->m_viewer->EnableReadingData();
            }
        }
        hosts.push_back(this);
        if (!found || foundLower)
            Connect();
    }
    m_viewer->ShowOverlayBits(false);
}

void CConfigViewerHost::Stop()
{
    m_showing = false;
    m_startPending = false;
    m_shown.address.Empty();
    if (m_viewer && m_viewer->Window() != nullptr)
        m_viewer->Stop();
    auto& hosts = ActiveHosts();
    hosts.erase(std::remove(hosts.begin(), hosts.end(), this), hosts.end());
    for (CConfigViewerHost* other : hosts)
        if (other->m_showing && other->m_wanted.channelId == m_wanted.channelId && other->m_viewer)
            other->Connect();
}

void CConfigViewerHost::ShowRegionOverlay(std::shared_ptr<wq::MotionCellList> cells, bool editable)
{
    if (!m_viewer)
        return;
    m_viewer->SetMotionGridData(std::move(cells));
    m_viewer->EnableMotionGrid(true);
    m_viewer->EnableEdit(editable);
}

void CConfigViewerHost::ShowWindowOverlay(std::shared_ptr<wq::MotionWindowList> windows, bool editable, bool switchOn)
{
    if (!m_viewer)
        return;
    m_viewer->SetMotionWindowData(std::move(windows));
    if (switchOn)
        m_viewer->EnableMotionWindows(true);
    m_viewer->EnableEdit(editable);
}

void CConfigViewerHost::HideRegionOverlay()
{
    if (!m_viewer)
        return;
    m_viewer->EnableMotionGrid(false);
    m_viewer->EnableEdit(false);
}

void CConfigViewerHost::HideWindowOverlay()
{
    if (!m_viewer)
        return;
    m_viewer->EnableMotionWindows(false);
    m_viewer->EnableEdit(false);
}

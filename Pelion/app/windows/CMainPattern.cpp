#include "Pelion/app/windows/CMainPattern.h"

#include "Pelion/app/view/CMapOperation.h"
#include "Pelion/spooler/manager/CSpoolerManager.h"

#include "Pelion/pattern/control/CPatternCtrlWnd.h"
#include "Pelion/pattern/layout/CLayoutSource_.h"
#include "Pelion/pattern/model/PatternInfo.h"
#include "Pelion/pattern/store/VideoPopupPattern.h"
#include "Pelion/pattern/window/CPatternWnd.h"
#include "Pelion/viewer/cell/CViewerWndPanel.h"
#include "TarselCommon/controls/CGuiProfiler.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/CEleVantor.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/units/CVantorUnit.h"
#include "xutil/domain.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr UINT kToolBarId = 2;

/** A stream the pattern can open: a connected recorder's camera. */
struct Camera {
    std::u16string address;
    int32_t port = 0;
    wq::ChannelId channel{};
};

std::vector<Camera> ConnectedCameras(wq::TarselBackground& kernel)
{
    std::vector<Camera> cameras;
    for (int i = 0; i < kernel.GetVantorUnitCount(); ++i) {
        wq::CVantorUnit* unit = kernel.GetVantorUnit(i);
        const wq::CEleVantor* recorder = unit != nullptr ? wq::TarselBackground::RecorderOf(*unit) : nullptr;
        if (recorder == nullptr || !unit->IsVantorConnected() || recorder->streaming_port <= 0)
            continue;
        const CString address = recorder->address.IsEmpty() ? unit->m_address : recorder->address;
        const auto* container = dynamic_cast<const wq::CElementContainer*>(unit->GetElementContainer());
        // In the order of the recorder's trees: the local channel order, then the channel numbers.
        std::vector<std::pair<std::pair<int32_t, wq::ChannelId>, Camera>> ordered;
        for (int e = 0; container != nullptr && e < container->GetCount(); ++e)
            if (const auto* channel = dynamic_cast<const wq::CEleChannel*>(container->Get(e))) {
                const wq::ChannelId id = wq::ParseChannel(channel->channel_id.ToUtf8());
                ordered.push_back({{channel->seq_id, id}, Camera{address.str(), recorder->streaming_port, id}});
            }
        std::stable_sort(ordered.begin(), ordered.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& entry : ordered)
            cameras.push_back(entry.second);
    }
    return cameras;
}

/** The smallest square layout holding `cameras` blocks, within the window's `viewers`; the
 *  largest that fits when none holds them all; empty when none is larger than `blocks`. */
std::u16string LayoutFor(size_t cameras, size_t blocks, size_t viewers)
{
    std::u16string chosen;
    for (const char16_t* name : {u"STANDARD-2", u"STANDARD-3", u"STANDARD-4"}) {
        const size_t n = LayoutBlockCount(name);
        if (n <= blocks || n > viewers)
            continue;
        chosen = name;
        if (n >= cameras)
            break;
    }
    return chosen;
}

} // namespace

CMainPattern::CMainPattern(wq::TarselBackground* kernel) : m_kernel(kernel) {}

CMainPattern::~CMainPattern()
{
    // The tool bar lets go of the pattern window before either goes; the cells' pipelines go with
    // the pattern window, before its parent's children are destroyed.
    if (m_toolBar)
        m_toolBar->SetPatternWnd(nullptr);
    m_toolBar.reset();
    m_pattern.reset();
}

bool CMainPattern::Create(CWnd* view, unsigned id, CWnd* bar)
{
    const wq::CGuiProfiler* profile = wq::CGuiProfiler::GetInstance();
    m_pattern = std::make_unique<CPatternWnd>(profile->getDisplayModeViewerNumber(),
                                              profile->getDefaultPatternLayout().str(), false);
    CRect area;
    view->GetClientRect(&area);
    if (!m_pattern->CreatePattern(area, view, id))
        return false;
    // The main view resolves and opens the items of the maps its cells show.
    m_pattern->SetMapHost(dynamic_cast<CMapOperation*>(view));
    // The user's own pattern or tour comes with the start's reads: cameras fill an empty pattern
    // only then.
    m_pattern->SetStartedHandler([this] { Refresh(); });
    // Snapshots and clip exports of the viewers go to the export queue.
    if (wq::CSpoolerManager* spooler = wq::CSpoolerManager::Current()) {
        m_pattern->SetSnapshotHandler(spooler);
        m_pattern->SetExportClipHandler(spooler);
    }
    if (bar != nullptr && bar->GetSafeHwnd() != nullptr) {
        CRect strip;
        bar->GetClientRect(&strip);
        m_toolBar = std::make_unique<CPatternCtrlWnd>();
        if (!m_toolBar->CreateBar(strip, bar, kToolBarId))
            return false;
    }
    m_pattern->CreateAutoToLiveTimer();
    if (m_toolBar)
        m_toolBar->SetPatternWnd(m_pattern.get());
    // The network pattern opens only what this workstation could open from its own trees.
    m_pattern->SetRecorderCheck([kernel = m_kernel](const std::u16string& address, int32_t port) {
        wq::CVantorUnit* unit = kernel != nullptr ? kernel->GetVantorUnit(CString(address.c_str())) : nullptr;
        const wq::CEleVantor* recorder = unit != nullptr ? wq::TarselBackground::RecorderOf(*unit) : nullptr;
        return recorder != nullptr && recorder->streaming_port == port;
    });
    if (m_kernel != nullptr)
        m_pattern->SetNetworkGroup(m_kernel->GetWqnpGroup().str());
    m_pattern->enableWQNP(true);
    return true;
}

CWnd* CMainPattern::ToolBarWindow() const
{
    return m_toolBar.get();
}

CWnd* CMainPattern::Window()
{
    return m_pattern.get();
}

void CMainPattern::SetFullViewMode(bool full)
{
    m_pattern->SetFullViewMode(full);
}

void CMainPattern::SetDefaultPtzMode(bool on)
{
    m_pattern->SetDefaultPtzMode(on);
}

int CMainPattern::GetTourInterval() const
{
    return m_pattern->GetTourInterval();
}

void CMainPattern::SetTourInterval(int ms)
{
    m_pattern->SetTourInterval(ms);
}

void CMainPattern::SetAutoToLiveInterval(int seconds)
{
    m_pattern->SetAutoToLiveInterval(seconds);
}

void CMainPattern::ShowAlarmMessage(int level, const CString& title, const CString& text)
{
    m_pattern->ShowAlarmMessage(UINT(level), title.str(), text.str());
}

void CMainPattern::ShowAlarmPopup(const CString& recorder, int port, const CString& pattern)
{
    const size_t viewers = wq::CGuiProfiler::GetInstance()->getAlarmPopupCreatorViewerNumber();
    m_pattern->ShowAlarmPopup(recorder.str(), port, ParseVideoPopupPattern(pattern.str(), viewers));
}

CWnd* CMainPattern::FullScreenWindow()
{
    return m_pattern && m_pattern->IsFullScreen() ? &m_pattern->FullScreenWindow() : nullptr;
}

CDlgAlarmMsg* CMainPattern::AlarmWindow() const
{
    return m_pattern ? m_pattern->AlarmMessages() : nullptr;
}

void CMainPattern::RemoveChannel(const CString& recorder, const CString& channelId)
{
    m_pattern->RemoveCamera(recorder.str(), channelId.str());
}

void CMainPattern::SetMonitorId(int id)
{
    m_pattern->setWQNPMonitorID(id);
}

void CMainPattern::InitDisplayMode(const CString& localAddress)
{
    // The user's pattern settings, tour list and last state; an empty pattern then gets cameras
    // (when they are read: the started handler).
    m_pattern->InitDisplayMode(localAddress.str(), 0);
    Refresh();
}

void CMainPattern::Suspend()
{
    // A hidden view shows no video: the view is kept, the viewers closed.
    if (m_suspended)
        return;
    m_suspended = true;
    m_pattern->Suspend();
}

void CMainPattern::Resume()
{
    if (!m_suspended)
        return;
    m_suspended = false;
    m_pattern->Resume();
    Refresh();
}

void CMainPattern::CloseAll()
{
    // Closed on purpose (a heavy load, for one): nothing opens again until the operator asks.
    m_filled = true;
    m_pattern->CloseAll();
}

void CMainPattern::SlowDownTour()
{
    // An overloaded machine tours more slowly: each step doubles the time on an entry.
    const int now = m_pattern->GetTourInterval();
    if (now < kSlowestTourMs)
        m_pattern->SetTourInterval(std::min(kSlowestTourMs, std::max(1000, now * 2)));
}

void CMainPattern::Refresh()
{
    // While the start's reads are under way the user's own pattern may still come.
    if (!m_filled && !m_suspended && m_pattern && !m_pattern->IsStarting())
        m_filled = FillWithCameras();
}

bool CMainPattern::CanShowInCell() const
{
    return m_pattern && m_pattern->GetSafeHwnd() != nullptr && m_pattern->IsWindowVisible();
}

bool CMainPattern::ShowInChosenCell(const std::u16string& payload)
{
    return m_pattern && m_pattern->ShowInChosenCell(payload);
}

bool CMainPattern::ShowsAnyCamera() const
{
    const PatternInfo& shown = m_pattern->Display();
    return std::any_of(shown.viewers.begin(), shown.viewers.end(),
                       [](const ViewerInfo& viewer) { return viewer.GetViewerType() != ViewerInfo::kTypeNone; });
}

bool CMainPattern::FillWithCameras()
{
    if (ShowsAnyCamera() || !m_pattern->IsLayoutMode())
        return true; // the user's own pattern or tour stays as it is
    if (m_kernel == nullptr)
        return false;
    const std::vector<Camera> cameras = ConnectedCameras(*m_kernel);
    if (cameras.empty())
        return false;
    // The first start shows as many cameras as the window can, in a layout large enough.
    const PatternInfo& shown = m_pattern->Display();
    if (cameras.size() > shown.BlockCount()) {
        const std::u16string layout = LayoutFor(cameras.size(), shown.BlockCount(), shown.viewerIds.size());
        if (!layout.empty())
            m_pattern->ChangeLayout(layout);
    }
    PatternInfo pattern = m_pattern->Display();
    const size_t blocks = std::min({pattern.BlockCount(), pattern.viewerIds.size(), cameras.size()});
    pattern.viewers.clear();
    for (size_t k = 0; k < blocks; ++k) {
        ViewerInfo viewer(pattern.viewerIds[k]);
        viewer.SetViewerType(ViewerInfo::kTypeStream);
        viewer.SetConnection(cameras[k].address, cameras[k].port, cameras[k].channel);
        pattern.viewers.push_back(viewer);
    }
    m_pattern->SetPattern(pattern);
    return true;
}

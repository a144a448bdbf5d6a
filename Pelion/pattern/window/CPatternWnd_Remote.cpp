// The pattern window steered by the network pattern: network control on and off, the focus that
// comes back from the group, and the commands on the focused cell.

#include "Pelion/pattern/window/CPatternWnd.h"

#include "Pelion/pattern/layout/CLayoutSource_.h"
#include "Pelion/pattern/network/CWQNPBridge.h"
#include "Pelion/pattern/network/WQNPSettingsStore.h"
#include "Pelion/viewer/cell/CViewerWndPanel.h"
#include "Pelion/viewer/window/CViewerWnd.h"
#include "sdrv/viewer/IViewerOperator.h"
#include "wqnp/wqnp_client.h"
#include "xutil/wq_unicode.h"

#include <log4cpp/Category.hh>

namespace {

log4cpp::Category& RemoteLog()
{
    return log4cpp::Category::getInstance("wq.vms.lumoplayer.pattern");
}

constexpr UINT kLeft = 0x25, kUp = 0x26, kRight = 0x27, kDown = 0x28;

} // namespace

void CPatternWnd::enableWQNP(bool on, std::shared_ptr<wq::WQNPClient> client)
{
    m_networkControl = on;
    if (m_bridge || !on)
        return;
    if (!client) {
        wq::WQNPSettings settings;
        if (m_wqnpSettings) {
            settings = *m_wqnpSettings;
        } else {
            std::string error;
            bool loaded = false;
            try {
                loaded = wq::pattern::WQNPSettingsStore().Load(settings, error);
            } catch (const std::exception& e) {
                error = e.what(); // the settings database is not open
            }
            if (!loaded) {
                // Without its key the client joins nothing: no command is sent or taken.
                RemoteLog().error("[CPatternWnd::enableWQNP] network pattern settings unusable: %s", error.c_str());
                settings = wq::WQNPSettings{};
            }
        }
        client = std::make_shared<wq::WQNPClient>(settings);
    }
    m_bridge = std::make_shared<CWQNPBridge>(this, std::move(client));
    m_bridge->SetGroupIP(m_networkGroup, true);
    m_bridge->SetMonitorID(m_monitorIndex);
    RemoteLog().info("[CPatternWnd::enableWQNP] WQNP init: group: %s, monitor: %d", wq::Utf16ToUtf8(m_networkGroup).c_str(),
               m_monitorIndex + 1);
}

void CPatternWnd::setWQNPMonitorID(int32_t index)
{
    RemoteLog().info("[CPatternWnd::setWQNPMonitorID] id : %d", index);
    m_monitorIndex = index;
    if (m_bridge && m_networkControl)
        m_bridge->SetMonitorID(index);
}

int32_t CPatternWnd::BlockCount() const
{
    return int32_t(std::min(m_display.BlockCount(), m_display.viewerIds.size()));
}

void CPatternWnd::FocusBlock(int32_t block)
{
    if (block >= 1 && block <= BlockCount())
        changeFocus(m_display.viewerIds[size_t(block - 1)]);
}

void CPatternWnd::SetFocusSet(bool on, int32_t block)
{
    if (!on) {
        m_focusSet = false;
        for (auto& cell : m_cells)
            cell->SetSelected(false, false);
        if (m_display.speed == 1 && m_max > 0)
            SetFocusStream(m_focus, false);
        return;
    }
    m_focusSet = true;
    for (auto& cell : m_cells)
        cell->SetSelected(false, true);
    if (block >= 1 && block <= BlockCount())
        FocusBlock(block);
    else if (!m_display.viewerIds.empty())
        OnViewerFocus(m_display.viewerIds[0]);
}

int32_t CPatternWnd::NeighbourBlock(int32_t block, UINT key) const
{
    const Layout layout = LAYOUT(m_display.layout);
    std::vector<BlockPlace> places;
    if (block < 1 || size_t(block) > layout.block.size() || !PlaceBlocks(layout, places))
        return block;
    // The grid cell each block covers, then one step from the focused block's edge.
    std::vector<int32_t> owner(size_t(layout.width) * layout.height, 0);
    for (size_t k = 0; k < places.size(); ++k)
        for (uint32_t r = 0; r < layout.block[k].height; ++r)
            for (uint32_t c = 0; c < layout.block[k].width; ++c)
                owner[size_t(places[k].row + r) * layout.width + places[k].column + c] = int32_t(k + 1);
    const BlockPlace at = places[size_t(block - 1)];
    const Block& size = layout.block[size_t(block - 1)];
    int64_t column = at.column, row = at.row;
    switch (key) {
    case kLeft: column -= 1; break;
    case kRight: column += size.width; break;
    case kUp: row -= 1; break;
    case kDown: row += size.height; break;
    default: return block;
    }
    if (column < 0 || row < 0 || column >= int64_t(layout.width) || row >= int64_t(layout.height))
        return block;
    return owner[size_t(row) * layout.width + size_t(column)];
}

void CPatternWnd::MoveFocusByDirection(const std::u16string& direction)
{
    static const std::pair<const char16_t*, UINT> kKeys[] = {{u"up", kUp}, {u"down", kDown}, {u"left", kLeft}, {u"right", kRight}};
    const int32_t current = m_display.BlockOfViewer(int32_t(m_focus) + 1);
    if (m_focusSet && current != 0)
        for (const auto& [text, key] : kKeys)
            if (direction == text) {
                const int32_t next = NeighbourBlock(current, key);
                if (next != current) {
                    OnViewerFocus(m_display.viewerIds[size_t(next - 1)]);
                    return;
                }
            }
    changeFocus(int32_t(m_focus) + 1);
}

void CPatternWnd::OpenStream(const std::u16string& address, int32_t port, wq::ChannelId channel, bool focusStream)
{
    m_fullStream[m_focus] = focusStream;
    m_cells[m_focus]->OpenStream(address, port, channel, focusStream ? 1 : 0, true);
}

void CPatternWnd::SwitchToLive()
{
    FocusedControl()->SwitchToLive();
}

void CPatternWnd::SetSpeed(bool forward, double factor)
{
    FocusedControl()->SetSpeed(forward, factor < 0 ? Speed() : factor);
}

bool CPatternWnd::IsForward() const
{
    return m_cells.at(m_focus)->GetViewerInfo().IsForward();
}

double CPatternWnd::Speed() const
{
    const double speed = m_cells.at(m_focus)->GetViewerInfo().GetSpeed();
    return speed > 0 ? speed : 1.0;
}

void CPatternWnd::Step(bool forward)
{
    FocusedControl()->Step(forward);
}

void CPatternWnd::Pause()
{
    FocusedControl()->Pause();
}

void CPatternWnd::SeekTo(double time)
{
    wq::TimeValue at;
    if (ToTimeValue(time, at))
        FocusedControl()->SeekTo(at, -1);
}

void CPatternWnd::ManualRecord(int32_t seconds)
{
    FocusedControl()->ManualRecord(double(seconds));
}

void CPatternWnd::Snapshot()
{
    FocusedControl()->OnSnapshot();
}

void CPatternWnd::GotoPreset(int32_t id)
{
    m_cells[m_focus]->GetViewer()->CallPreset(id);
}

void CPatternWnd::SavePreset(int32_t id, const std::u16string& name)
{
    m_cells[m_focus]->GetViewer()->SavePreset(id, wq::Utf16ToUtf8(name));
}

void CPatternWnd::MovePtz(int32_t pan, int32_t tilt, int32_t zoom)
{
    if (wq::IViewerOperator* op = m_cells[m_focus]->GetViewer()->GetOperator())
        op->movePtz(pan, tilt, zoom);
}

bool CPatternWnd::IsAllowed(Right right) const
{
    if (m_rightCheck)
        return m_rightCheck(right);
    // Without a check of its own the window asks the focused camera's pipeline, which knows
    // what the signed-in account may do on it, as a local click would.
    wq::IViewerOperator* op = m_cells.at(m_focus)->GetViewer()->GetOperator();
    if (!op)
        return false;
    switch (right) {
    case Right::Ptz: return op->hasPtzAuthority();
    case Right::ManualRecord: return op->hasManualRecordAuthority();
    case Right::Snapshot: return m_cells.at(m_focus)->GetViewer()->CanSnapshot();
    }
    return false;
}

bool CPatternWnd::IsKnownRecorder(const std::u16string& address, int32_t port) const
{
    // No unit list known: nothing is opened from the network.
    return m_recorderCheck && m_recorderCheck(address, port);
}

/*
 * Carries out parsed drop payloads on one cell: ApplyDrop walks the list and std::visit picks the
 * Apply overload for each payload type, so a new type in the variant needs an overload here to
 * compile. The cell's own display number and viewer id decide between swapping, copying and
 * refusing. A refusal returns from its own overload only, and the items after it are still
 * applied.
 */
#include "Pelion/viewer/dnd/DropActions.h"

#include "Pelion/viewer/model/ViewerInfo.h"
#include "TarselCommon/language/CMultiLanguage2.h"
#include "xutil/logging.h"
#include "xutil/wq_unicode.h"

#include <cstdlib>

#include <log4cpp/Category.hh>

namespace viewer_dnd {
namespace {

constexpr uint32_t kDropLogCode = 33620128;

log4cpp::Category& Log()
{
    return log4cpp::Category::getInstance("wq.vms.lumoplayer.viewer");
}

void SwapOrFocus(IDropCell& cell, int32_t sourceViewer)
{
    // A viewer dropped back on its own cell has nothing to swap with, so it only takes the focus.
    if (sourceViewer == cell.ViewerId())
        cell.FocusViewer();
    else
        cell.SwapViewers(sourceViewer);
}

void Apply(IDropCell& cell, const DropChannel& c)
{
    // Must come before OpenStream, because it sets the position at which the playback stream
    // opens.
    if (!c.live)
        cell.SetPlayRange(c.timestamp, c.forward, c.speed, c.paused);
    cell.OpenStream(c.address, c.port, c.channel);
    if (cell.DisplayNumber())
        cell.FocusViewer();
}

void Apply(IDropCell& cell, const DropRoi& r)
{
    const std::optional<int32_t> display = cell.DisplayNumber();
    // A cell without a display number is refused just like one on a different monitor.
    if (!display || *display != r.sourceMonitor) {
        cell.ShowError(wq::CMultiLanguage2::Trans(u"@#cannot link to an ROI in different monitor@@2-204-090901"));
        WQ_LOG(Log(), 600, kDropLogCode, "[CViewerWndPanel::parseDropXML] try to copy from an ROI viewer");
        return;
    }
    if (cell.MakeRoiViewerOf(r.sourceViewer, r.sourceRegion))
        cell.FocusViewer();
}

void Apply(IDropCell& cell, const DropSwap& s)
{
    const std::optional<int32_t> display = cell.DisplayNumber();
    // Only a source on this same display is swapped. A source monitor of -1, a different display
    // or a cell without a display number falls through to a copy rebuilt from the payload.
    if (s.sourceMonitor != -1 && display && *display == s.sourceMonitor) {
        SwapOrFocus(cell, s.sourceViewer);
        return;
    }
    ViewerInfo info(0);
    if (s.action == u"playlive" || s.action == u"playback") {
        info.SetViewerType(ViewerInfo::kTypeStream);
        info.SetConnection(s.address, s.port, s.channel);
        info.SetLive(s.action == u"playlive");
        if (!info.IsLive()) {
            info.SetSeekTime(s.seekTime);
            info.SetForward(s.forward);
            // The reader gives 0 for a missing speed, which becomes normal speed here.
            info.SetSpeed(s.speed == 0 ? 1.0 : s.speed);
        }
    } else if (s.action == u"playmap") {
        info.SetViewerType(ViewerInfo::kTypeMap);
        info.SetMapUrl(s.url);
    } else if (s.action == u"playroi") {
        cell.ShowError(wq::CMultiLanguage2::Trans(u"@#cannot copy from ROI viewer@@2-204-090722"));
        WQ_LOG(Log(), 600, kDropLogCode, "[CViewerWndPanel::parseDropXML] try to copy from an ROI viewer");
        return;
    } else {
        WQ_LOG(Log(), 600, kDropLogCode, "[CViewerWndPanel::parseDropXML] try to copy from an undefined viewer");
        return;
    }
    cell.LoadViewer(info);
}

void Apply(IDropCell& cell, const DropMap& m)
{
    if (!m.url.empty()) {
        cell.OpenMap(m.url);
        return;
    }
    if (m.action == u"swap" && !m.id.empty()) {
        // As a viewer dragged within the pattern: the map view names the viewer to swap with.
        DropSwap swap;
        swap.sourceMonitor = cell.DisplayNumber().value_or(-1);
        swap.sourceViewer = int32_t(std::strtol(wq::Utf16ToUtf8(m.id).c_str(), nullptr, 10));
        // Without a display number there is no pattern to swap in, so nothing happens.
        if (swap.sourceMonitor != -1)
            SwapOrFocus(cell, swap.sourceViewer);
    }
}

} // namespace

void ApplyDrop(IDropCell& cell, const std::vector<DropItem>& items)
{
    cell.RestartAutoToLive();
    for (const DropItem& item : items)
        std::visit([&](const auto& payload) { Apply(cell, payload); }, item);
}

} // namespace viewer_dnd

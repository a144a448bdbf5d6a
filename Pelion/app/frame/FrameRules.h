#pragma once

// Rules of the main frame as plain functions: the half-screen rule for very wide screens, the
// minimum size, the memory warning at start-up and the command lines of the video-wall program.

#include "platform/afx/CString.h"
#include "platform/mfc/Geometry.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace pelion {

/** The frame is never tracked smaller than this. */
inline constexpr int kMinFrameWidth = 640;
inline constexpr int kMinFrameHeight = 550;
/** From this screen width on, a maximised frame takes the left half of the work area. */
inline constexpr int kHalfScreenWidth = 3360;

/** Where a maximised frame goes on a screen `screenWidth` wide: the left half of the work area
 *  with 4 pixels on each side; nothing for narrower screens or a frame that is not maximised. */
std::optional<CRect> HalfScreenRect(const CRect& workArea, int screenWidth, bool maximised);

/** Where the frame's notices stack up from (the bottom-right corner of the first one): the
 *  corner of the part of its monitor's work area that the frame covers, so that they come up
 *  over the frame, wherever it stands on its screen (all of the area when it is maximised, its
 *  half of a very wide screen); the work area's own corner when the frame covers none of it
 *  (minimised, hidden, an empty `frame`). */
CPoint NoticeCorner(const CRect& workArea, const CRect& frame);

/** True when the physical memory, cut to whole mebibytes, is below 1800 MiB. */
bool NeedsMemoryWarning(uint64_t physicalBytes);

/** The command line of a video wall on monitor `monitor` ("lumo_view") or of an alarm pop-up
 *  wall ("alarm_popup"): tokens each preceded by one space. */
CString VideoWallCommandLine(bool alarmPopup, const CString& localAddress, int monitor, int patternIndex,
                             const CString& mailslot, const CString& wqnpGroup);

/** The roles this run gives its `monitorCount` monitors, from the stored roles (`stored[i]`:
 *  monitor i's, empty for none). With every stored monitor there, the stored roles. With fewer
 *  (a monitor unplugged for a run), the monitors that are there keep theirs and the stored roles
 *  stay as they are for when the others come back; when none of the present ones shows the main
 *  frame ("pelion"), the first one shows it for this run. `changed` tells whether this run's
 *  layout differs from the stored one. */
std::vector<CString> MonitorRolesForRun(const std::vector<CString>& stored, int monitorCount, bool* changed);

/** A resource alarm (kind 0 processor, 1 memory) that ends all video rather than slowing the
 *  tour: memory at or above its burst bound, or an overload that lasted the disconnect bound. */
bool IsHeavyLoad(int kind, int usage, int seconds, unsigned memoryBurstBound, unsigned cpuDisconnectBound);

/** The write filter's cache is nearly full: the memory it uses (directory structure and file
 *  data, whole mebibytes) has reached nine tenths of its threshold (whole mebibytes). */
bool WriteFilterCacheNearlyFull(uint64_t thresholdBytes, uint64_t directoryBytes, uint64_t fileBytes);

} // namespace pelion

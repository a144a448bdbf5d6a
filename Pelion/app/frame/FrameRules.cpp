/*
 * Works out window geometry, start-up and load warnings, monitor roles and command lines from the
 * arguments alone. The functions keep no state and do not call one another, so their order does
 * not matter.
 */
#include "Pelion/app/frame/FrameRules.h"

#include <algorithm>

namespace pelion {

std::optional<CRect> HalfScreenRect(const CRect& workArea, int screenWidth, bool maximised)
{
    // A maximised frame on a 3840 wide screen with the work area (0, 0)-(3840, 1040) gets (-4,
    // -4)-(1924, 1044).
    if (screenWidth < kHalfScreenWidth || !maximised)
        return std::nullopt;
    // Half of the work area's own width: a screen right of the desktop's origin gets its left half
    // too, not a strip up to half of its right edge's coordinate.
    return CRect(workArea.left - 4, workArea.top - 4, workArea.left + workArea.Width() / 2 + 4, workArea.bottom + 4);
}

CPoint NoticeCorner(const CRect& workArea, const CRect& frame)
{
    CRect covered;
    if (!covered.IntersectRect(workArea, frame))
        covered = workArea;
    return CPoint(covered.right, covered.bottom);
}

bool NeedsMemoryWarning(uint64_t physicalBytes)
{
    // The mask clears the bits below one mebibyte: a byte less than 1800 MiB is cut to 1799 MiB
    // and warns, exactly 1800 MiB does not.
    return (physicalBytes & ~uint64_t(0xFFFFF)) < uint64_t(0x70800000);
}

CString VideoWallCommandLine(bool alarmPopup, const CString& localAddress, int monitor, int patternIndex,
                             const CString& mailslot, const CString& wqnpGroup)
{
    CString line;
    if (alarmPopup)
        line.Format(u" localip:%s monitor:%d mailslot:%s alarmpopup", localAddress.GetString(), monitor,
                    mailslot.GetString());
    else
        line.Format(u" localip:%s monitor:%d patternidx:%d mailslot:%s wqnp_group:%s", localAddress.GetString(), monitor,
                    patternIndex, mailslot.GetString(), wqnpGroup.GetString());
    return line;
}

bool IsHeavyLoad(int kind, int usage, int seconds, unsigned memoryBurstBound, unsigned cpuDisconnectBound)
{
    return (kind == 1 && usage >= static_cast<int>(memoryBurstBound)) || seconds >= static_cast<int>(cpuDisconnectBound);
}

bool WriteFilterCacheNearlyFull(uint64_t thresholdBytes, uint64_t directoryBytes, uint64_t fileBytes)
{
    const uint64_t threshold = thresholdBytes >> 20;
    // Adding before the shift lets two part mebibytes make a whole one. A threshold of 512 gives
    // 460 after the integer division, so 460 MiB in use already counts.
    const uint64_t used = (directoryBytes + fileBytes) >> 20;
    return used >= threshold * 9 / 10;
}

std::vector<CString> MonitorRolesForRun(const std::vector<CString>& stored, int monitorCount, bool* changed)
{
    const size_t present = size_t(std::max(monitorCount, 0));
    size_t storedCount = 0;
    // Ends one past the last non-empty role: empty entries at the tail do not count as missing
    // monitors, gaps before it do.
    for (size_t i = 0; i < stored.size(); ++i)
        if (!stored[i].IsEmpty())
            storedCount = i + 1;
    std::vector<CString> roles(present);
    for (size_t i = 0; i < present && i < stored.size(); ++i)
        roles[i] = stored[i];
    bool differs = false;
    // With "lumo_view", "pelion" stored and one monitor present, the kept "lumo_view" gives way to
    // "pelion".
    if (storedCount > present && present > 0 &&
        std::none_of(roles.begin(), roles.end(), [](const CString& role) { return role == u"pelion"; })) {
        roles[0] = u"pelion";
        differs = true;
    }
    if (changed != nullptr)
        *changed = differs || storedCount > present;
    return roles;
}

} // namespace pelion

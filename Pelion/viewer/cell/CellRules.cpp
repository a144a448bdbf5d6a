/*
 * Works out a cell's border colour, texts and resume state from the arguments alone: the functions
 * share no state and touch no window, so they can be called in any order.
 */
#include "Pelion/viewer/cell/CellRules.h"

#include "xutil/wq_unicode.h"

#include <cstdio>

namespace cell_rules {

uint32_t BorderColour(bool focused, bool active, bool synchronised, bool regionSelected, const BorderColours& colours)
{
    constexpr uint32_t kSyncFocused = 0x00005AD8; // RGB(216, 90, 0)
    constexpr uint32_t kSyncUnfocused = 0x00000F37; // RGB(55, 15, 0)
    // Focus outranks a selected region, and an inactive focused cell takes selectedInactive even
    // while synchronised.
    if (focused) {
        if (!active)
            return colours.selectedInactive;
        return synchronised ? kSyncFocused : colours.selected;
    }
    if (regionSelected)
        return colours.roi;
    return synchronised ? kSyncUnfocused : colours.unselected;
}

std::u16string IdHint(int32_t monitor, int32_t viewer, int32_t cameraId)
{
    char text[48];
    if (cameraId > 0)
        std::snprintf(text, sizeof text, "M%02d-V%02d-C%03d", monitor, viewer, cameraId);
    else
        std::snprintf(text, sizeof text, "M%02d-V%02d", monitor, viewer);
    return wq::Utf8ToUtf16(text);
}

std::u16string KeyboardChannelText(wq::ChannelId channel)
{
    // Sub-channel 20 of channel 3 gives "3:20", sub-channel 21 gives "3:0".
    const int sub = (channel.number == 0 || channel.sub == 0 || channel.sub > 20) ? 0 : channel.sub;
    char text[32];
    std::snprintf(text, sizeof text, "%d:%d", int(channel.number), sub);
    return wq::Utf8ToUtf16(text);
}

ResumeState ResumeOnHide(bool paused, bool live, double speed)
{
    // Paused is tested before live, so a paused live cell resumes nothing.
    if (paused)
        return kResumeNothing;
    if (live)
        return kResumeLive;
    return speed != 0 ? kResumePlayback : kResumeNothing;
}

} // namespace cell_rules

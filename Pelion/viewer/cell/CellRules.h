#pragma once

// What a cell of a pattern decides apart from its window: its border colour, its id hint, the
// channel text its keyboard camera number is looked up by, and what a hidden cell resumes.

#include "xutil/domain.h"

#include <cstdint>
#include <string>

namespace cell_rules {

/** The display option's border colours (window-system colours 0x00BBGGRR). */
struct BorderColours {
    uint32_t selected = 0;
    uint32_t selectedInactive = 0;
    uint32_t unselected = 0;
    uint32_t roi = 0;
};

uint32_t BorderColour(bool focused, bool active, bool synchronised, bool regionSelected, const BorderColours& colours);

/** "M%02d-V%02d", or with a camera id above 0 "M%02d-V%02d-C%03d". */
std::u16string IdHint(int32_t monitor, int32_t viewer, int32_t cameraId);

/** "%d:%d" of the channel, with a sub-channel of 0 or above 20 (or any sub-channel of channel 0)
 *  written as 0. */
std::u16string KeyboardChannelText(wq::ChannelId channel);

enum ResumeState : int32_t { kResumeNothing = 0, kResumeLive = 1, kResumePlayback = 2 };
/** What a stream cell resumes after it was hidden: nothing when paused or stepping at speed 0. */
ResumeState ResumeOnHide(bool paused, bool live, double speed);

} // namespace cell_rules

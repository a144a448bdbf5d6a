#pragma once

// Copying a channel's video or image settings to its twins: which channels are offered, which
// sections a copy mode takes and which sections the recorder is sent afterwards.

#include "platform/afx/CString.h"

#include <cstdint>

namespace pelion {

/** What the filter reads of a channel. */
struct ChannelFacts {
    CString vendorModel; //< "vendor:model"
    CString id;          //< "channel:sub"
    bool usable = true;
    bool subChannel = false;
};

class CopySettingsRules {
public:
    static constexpr uint32_t kVideo = 0x08;
    static constexpr uint32_t kImage = 0x104; //< image (0x04) and camera (0x100)
    static constexpr uint32_t kVideoUpdate = 0x09; //< common and video

    /** Offered: the same model (without regard to case), usable, not a sub-channel, and not
     *  the source itself (ids compared without regard to case). */
    static bool IsTarget(const ChannelFacts& source, const ChannelFacts& candidate);
    /** The sections a mode copies: video when the video bit is set (even beside image bits),
     *  else image when any image bit is set, else none. */
    static uint32_t CopiedSections(uint32_t mode);
    /** The sections the recorder is sent after such a copy (0 when nothing is copied). */
    static uint32_t UpdateSections(uint32_t mode);
    /** The question asked before copying; empty when the mode copies nothing. */
    static const WCHAR* QuestionKey(uint32_t mode);
};

} // namespace pelion

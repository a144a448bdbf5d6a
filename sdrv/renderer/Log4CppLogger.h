#pragma once

// Carries the graphics engine's log messages into the renderer's log category.

#include "graphics/core/include/gfxLogManager.h"

namespace wq {

/** Thread: whichever thread the engine logs on (the render thread). */
class Log4CppLogger : public graphics::LogListener {
public:
    /** The message is written verbatim, never as a format; the level chooses priority and code:
     *  700 -> 700/0x02010000, 600 -> 600/0x020100B0, 400 -> 400/0x020100A0, else 300/0x020100FF. */
    void onLogMessage(const std::string& message, const std::string& file, int line,
                      graphics::LogPriorityLevel level) override;
};

} // namespace wq

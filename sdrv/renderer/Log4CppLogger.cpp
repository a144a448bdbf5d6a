/*
 * Maps the engine's level to a priority and code of the renderer's log category and emits the
 * message there if the category takes that priority.
 */
#include "sdrv/renderer/Log4CppLogger.h"

#include "sdrv/renderer/RendererLog.h"
#include "xutil/logging.h"

namespace wq {

void Log4CppLogger::onLogMessage(const std::string& message, const std::string& file, int line,
                                 graphics::LogPriorityLevel level)
{
    // These defaults serve a level without a case: 500, for instance, is tested and written as 300
    // with kRendererError.
    int32_t priority = 300;
    uint32_t code = kRendererError;
    switch (int(level)) {
    case 700:
        priority = 700;
        code = kRendererDebug;
        break;
    case 600:
        priority = 600;
        code = kRendererInfo;
        break;
    case 400:
        priority = 400;
        code = kRendererWarning;
        break;
    default:
        break;
    }
    // Messages below the category's level are dropped before they are formatted.
    if (!LogLine::Takes(RendererLog(), priority))
        return;
    LogLine out(RendererLog());
    out.Format("%s", message.c_str());
    out.Emit(priority, code, file.c_str(), line);
}

} // namespace wq

/*
 * Writes to one shared log category; passing the text through "%s" keeps any percent signs in it
 * literal.
 */
#include "sdrv/renderer/RendererLog.h"

#include "xutil/logging.h"

#include <log4cpp/Category.hh>

namespace wq {

log4cpp::Category& RendererLog() { return log4cpp::Category::getInstance("wq.vms.lumoplayer.renderer"); }

void LogRendererError(const char* text, const char* source, int line)
{
    LogLine out(RendererLog());
    out.Format("%s", text);
    out.Emit(300, kRendererError, source, line);
}

} // namespace wq

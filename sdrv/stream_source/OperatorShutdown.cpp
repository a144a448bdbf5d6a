#include "sdrv/stream_source/OperatorShutdown.h"

#include "sdrv/stream_source/SourceLog.h"
#include "sdrv/viewer/MessagesProcessing.h"

#include <log4cpp/Category.hh>

namespace wq {

bool StopOperatorThread(MessagesProcessing& op, log4cpp::Category& log, const char* name)
{
    for (int attempt = 0; attempt < 12; ++attempt) {
        if (op.stop())
            return true;
        SOURCE_WARN(log, "[%s] waiting for the operator's thread to end", name);
    }
    SOURCE_ERROR(log, "[%s] the operator's thread did not end", name);
    return false;
}

} // namespace wq

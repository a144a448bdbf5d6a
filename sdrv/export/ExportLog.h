#pragma once

// The log category of clip export: the export job, the clip writers and the still-picture
// fetcher's export side. Lines carry the stream sources' codes (SOURCE_INFO, SOURCE_WARN,
// SOURCE_ERROR of SourceLog.h).

#include "sdrv/stream_source/SourceLog.h"

namespace wq {

/** "wq.vms.lumoplayer.export". */
log4cpp::Category& ExportLog();

} // namespace wq

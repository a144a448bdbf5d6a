#include "sdrv/stream_source/SourceLog.h"

#include <log4cpp/Category.hh>

namespace wq {

log4cpp::Category& StreamingLog() { return log4cpp::Category::getInstance("wq.vms.lumoplayer.streaming"); }
log4cpp::Category& NetworkSourceLog() { return log4cpp::Category::getInstance("wq.vms.lumoplayer.streaming.wqsp"); }
log4cpp::Category& FileSourceLog() { return log4cpp::Category::getInstance("wq.vms.lumoplayer.streaming.avaf"); }
log4cpp::Category& DescribeLog() { return log4cpp::Category::getInstance("wq.vms.lumoplayer.describe"); }

} // namespace wq

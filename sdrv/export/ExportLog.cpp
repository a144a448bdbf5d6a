#include "sdrv/export/ExportLog.h"

#include <log4cpp/Category.hh>

namespace wq {

log4cpp::Category& ExportLog() { return log4cpp::Category::getInstance("wq.vms.lumoplayer.export"); }

} // namespace wq

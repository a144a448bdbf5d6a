#include "sdrv/decoder/DecoderLog.h"

#include <log4cpp/Category.hh>

namespace wq {

log4cpp::Category& DecoderLog() { return log4cpp::Category::getInstance("wq.vms.lumoplayer.decoder"); }

} // namespace wq

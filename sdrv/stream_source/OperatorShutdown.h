#pragma once

// The end of a source-side operator: its thread must be gone before the members it uses are
// destroyed. Every wait of the sources is bounded, so the thread ends within a few request
// time-outs.

namespace log4cpp {
class Category;
}

namespace wq {

class MessagesProcessing;

/** Stops `op`'s thread, waiting as long as a stuck request may take (about a minute, logged
 *  while it waits); false when the thread still runs (also when called on that very thread). */
bool StopOperatorThread(MessagesProcessing& op, log4cpp::Category& log, const char* name);

} // namespace wq

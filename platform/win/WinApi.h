#pragma once

// Export macro of the shared library wq_win: the library is built with hidden visibility, and only
// what carries WQ_WIN_API is visible to its users. The handle tables live in this one library, so
// that every library and program of a process shares them.
#define WQ_WIN_API __attribute__((visibility("default")))

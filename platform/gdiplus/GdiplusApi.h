#pragma once

// Export macro of the shared library wq_gdiplus: the library is built with hidden visibility, and
// only what carries WQ_GDIPLUS_API is visible to its users. The count of start-up users lives in
// this one library, so that every GUI library and program of a process shares it.
#define WQ_GDIPLUS_API __attribute__((visibility("default")))

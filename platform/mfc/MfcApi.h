#pragma once

// Export macro of the shared library wq_mfc: the library is built with hidden visibility, and
// only what carries WQ_MFC_API is visible to its users. The window records, the resource store,
// the input pump's state, the application object and the video windows' host live in this one
// library, so that every GUI library and program of a process shares them.
#define WQ_MFC_API __attribute__((visibility("default")))

#pragma once

// Export macro of the shared library wq_avaf: the library is built with hidden visibility, and
// only what carries WQ_AVAF_API is visible to its users. The recording-file code is linked by the
// kernel library and by the programs beside it; as one shared object it exists once per process.
#define WQ_AVAF_API __attribute__((visibility("default")))

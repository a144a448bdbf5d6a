#pragma once

// Export macro of the shared library wq_messaging: the library is built with hidden visibility,
// and only what carries WQ_MESSAGING_API is visible to its users. The broker client is linked by
// the kernel library and by the programs beside it; as one shared object it exists once per
// process.
#define WQ_MESSAGING_API __attribute__((visibility("default")))

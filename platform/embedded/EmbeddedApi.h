#pragma once

// Export macro of the shared library wq_embedded: the library is built with hidden visibility, and
// only what carries WQ_EMBEDDED_API is visible to its users. The write filter's state and the root
// folder live in this one library.
#define WQ_EMBEDDED_API __attribute__((visibility("default")))

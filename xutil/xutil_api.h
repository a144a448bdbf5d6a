#pragma once

// Export macro of the shared library wq_xutil: the library is built with hidden visibility, and
// only what carries WQ_XUTIL_API is visible to its users. The initialisation guard, the product
// descriptor, the install layout and the other process-wide settings of the foundation live in
// this one library.
#define WQ_XUTIL_API __attribute__((visibility("default")))

#pragma once

// Export macro of the shared library wq_msxml: the library is built with hidden visibility, and
// only what carries WQ_MSXML_API is visible to its users. The XML library is set up once, by this
// one library.
#define WQ_MSXML_API __attribute__((visibility("default")))

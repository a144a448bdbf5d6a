#pragma once

// Export macro of the shared library wq_webview: built with hidden visibility; only what carries
// WQ_WEBVIEW_API is visible to its users. The browser profile that every page of a process runs
// in (no disk cache, no cookies kept) lives in this one library.
#define WQ_WEBVIEW_API __attribute__((visibility("default")))

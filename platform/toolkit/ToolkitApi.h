#pragma once

// Export macro of the toolkit layer. The layer is one shared library with hidden visibility:
// process-wide state (the skin scope, the pane-manager registry, the pop-up stack) exists once.
#define WQ_TOOLKIT_API __attribute__((visibility("default")))

#pragma once

// Export macro of the shared library wq_ipc: the library is built with hidden visibility, and only
// what carries WQ_IPC_API is visible to its users. One copy per process, like the layer it stands
// on (platform/win).
#define WQ_IPC_API __attribute__((visibility("default")))

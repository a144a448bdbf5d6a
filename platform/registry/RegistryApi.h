#pragma once

// Export macro of the shared library wq_registry: the library is built with hidden visibility, and
// only what carries WQ_REGISTRY_API is visible to its users. The hives' cache and lock live in
// this one library, so that every library and program of a process shares them.
#define WQ_REGISTRY_API __attribute__((visibility("default")))

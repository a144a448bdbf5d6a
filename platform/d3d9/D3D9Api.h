#pragma once

// Export macro of the shared library wq_d3d9: the library is built with hidden visibility, and
// only what carries WQ_D3D9_API is visible to its users. The window host, the fault switches and
// the drawing threads live in this one library, so that a host installed by the GUI serves a
// device made by the graphics engine.
#define WQ_D3D9_API __attribute__((visibility("default")))

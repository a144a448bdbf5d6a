#pragma once

// A library of the linkage test that installs the device's window host, as the GUI does. It is
// linked with symbolic binding and hidden visibility: had it a copy of the device layer of its
// own, it would install the host into that copy, and a device made elsewhere would never see it.

#include <memory>

#include "platform/d3d9/D3D9Host.h"

#define WQ_LINKAGE_HOST_API __attribute__((visibility("default")))

namespace wq::linkage {

/** Installs an image host that knows one window of the given size; returns it. */
WQ_LINKAGE_HOST_API std::shared_ptr<d3d9::ImageWindowHost> InstallImageHost(HWND window, int width, int height);
/** Restores the built-in host. */
WQ_LINKAGE_HOST_API void RemoveHost();

} // namespace wq::linkage

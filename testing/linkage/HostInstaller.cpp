/*
 * Creates an image host for one window and makes it the device layer's window host, until removal
 * clears it.
 */
#include "testing/linkage/HostInstaller.h"

namespace wq::linkage {

std::shared_ptr<d3d9::ImageWindowHost> InstallImageHost(HWND window, int width, int height)
{
    auto host = std::make_shared<d3d9::ImageWindowHost>();
    host->setWindow(window, width, height, d3d9::monitorHandle(0));
    d3d9::setWindowHost(host);
    return host;
}

void RemoveHost()
{
    d3d9::setWindowHost(nullptr);
}

} // namespace wq::linkage

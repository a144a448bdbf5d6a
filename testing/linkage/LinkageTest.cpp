// One copy of each stateful layer per process: a window host installed through one library
// receives the frames of a device that another library (the graphics engine) made.

#include "testing/linkage/HostInstaller.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "graphics/core/include/gfxCore.h"
#include "graphics/core/include/gfxD3D9RenderWindow.h"
#include "graphics/core/include/gfxD3D9Renderer.h"

namespace {

TEST(CrossLibraryHostTest, AHostInstalledByOneLibraryShowsWhatADeviceOfAnotherPresents)
{
    const HWND window = reinterpret_cast<HWND>(uintptr_t{0x7001});
    const auto host = wq::linkage::InstallImageHost(window, 32, 24);
    EXPECT_EQ(wq::d3d9::windowHost(), host); // the program sees the host the library installed

    wq::graphics::Core* core = wq::graphics::Core::instance();
    wq::graphics::RenderWindow* target = core->initialize(window); // the device is made in the engine
    ASSERT_NE(target, nullptr);
    auto* renderer = static_cast<wq::graphics::D3D9Renderer*>(core->getRenderer());
    IDirect3DDevice9* device = renderer->getDevice();
    ASSERT_EQ(device->SetRenderTarget(0, static_cast<wq::graphics::D3D9RenderWindow*>(target)->getRenderSurface()),
              D3D_OK);
    ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF3366CC, 1.0f, 0), D3D_OK);
    target->swapBuffer();

    int width = 0, height = 0;
    const std::vector<uint32_t> frame = host->lastFrame(window, &width, &height);
    EXPECT_EQ(host->presentCount(window), 1);
    ASSERT_EQ(width, 32);
    ASSERT_EQ(height, 24);
    EXPECT_EQ(frame[12 * 32 + 16] & 0xFFFFFFu, 0x3366CCu);

    core->shutdown();
    wq::linkage::RemoveHost();
}

} // namespace

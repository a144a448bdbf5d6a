#pragma once

// A device on an image window host, for the device layer's tests.

#include "platform/d3d9/D3D9Host.h"
#include "platform/d3d9/D3DX9.h"
#include "platform/d3d9/RefPtr.h"

#include <gtest/gtest.h>

#include <memory>

namespace wq::d3d9::test {

inline HWND windowHandle(uintptr_t n) { return reinterpret_cast<HWND>(n); }

/** The device layer's own holder, under the short name the tests use. */
template <class T>
using Ref = RefPtr<T>;

class DeviceFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 48;

    void SetUp() override
    {
        clearFaults();
        host = std::make_shared<ImageWindowHost>();
        host->setWindow(primary, kWidth, kHeight, monitorHandle(0));
        setWindowHost(host);
        d3d = Ref<IDirect3D9>::adopt(Direct3DCreate9(D3D_SDK_VERSION));
        ASSERT_NE(d3d.get(), nullptr);
        D3DPRESENT_PARAMETERS pp = parameters(primary);
        ASSERT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, primary, 0x46, &pp, device.put()), D3D_OK);
        setDrawThreads(1);
    }

    void TearDown() override
    {
        clearFaults();
        device.reset();
        d3d.reset();
        setWindowHost(nullptr);
    }

    static D3DPRESENT_PARAMETERS parameters(HWND window)
    {
        D3DPRESENT_PARAMETERS pp{};
        pp.BackBufferFormat = D3DFMT_UNKNOWN;
        pp.BackBufferCount = 1;
        pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
        pp.hDeviceWindow = window;
        pp.Windowed = TRUE;
        pp.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
        return pp;
    }

    /** The pixel (0xAARRGGBB) at (x, y) of the device's current render target. */
    uint32_t pixel(int x, int y)
    {
        Ref<IDirect3DSurface9> target;
        EXPECT_EQ(device->GetRenderTarget(0, target.put()), D3D_OK);
        D3DLOCKED_RECT lr;
        EXPECT_EQ(target->LockRect(&lr, nullptr, D3DLOCK_READONLY), D3D_OK);
        uint32_t v = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(lr.pBits) + y * lr.Pitch)[x];
        target->UnlockRect();
        return v & 0x00FFFFFFu;
    }

    std::shared_ptr<ImageWindowHost> host;
    HWND primary = windowHandle(0x101);
    Ref<IDirect3D9> d3d;
    Ref<IDirect3DDevice9> device;
};

/** A vertex already in window pixels, with colour and one texture coordinate. */
struct ScreenVertex {
    float x, y, z, rhw;
    D3DCOLOR color;
    float u, v;
};
constexpr DWORD kScreenFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

} // namespace wq::d3d9::test

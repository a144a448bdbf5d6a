#pragma once

#include "graphics/core/include/gfxRenderTarget.h"

#include "platform/d3d9/D3D9.h"
#include "platform/d3d9/RefPtr.h"

namespace wq::graphics {

/**
 * A render window on the renderer's one device. The primary window draws into the device's own
 * back buffer; every other window owns an additional swap chain sized to its client area.
 */
class WQGRAPHICS_API D3D9RenderWindow : public RenderWindow {
public:
    D3D9RenderWindow(void* windowHandle, IDirect3DDevice9* device, bool primary);
    ~D3D9RenderWindow() override;

    void initialize() override;
    void release() override;
    void swapBuffer() override;
    void windowMovedOrResized() override;
    void* getWindowHandle() const override { return m_windowHandle; }

    IDirect3DSurface9* getRenderSurface() const { return m_renderSurface.get(); }
    IDirect3DSwapChain9* getSwapChain() const { return m_swapChain.get(); }
    void createD3DResource();
    void destroyD3DResource();

private:
    void* m_windowHandle;
    IDirect3DDevice9* m_device;
    d3d9::RefPtr<IDirect3DSwapChain9> m_swapChain;
    d3d9::RefPtr<IDirect3DSurface9> m_renderSurface;
    D3DPRESENT_PARAMETERS m_presentParameters;
};

} // namespace wq::graphics

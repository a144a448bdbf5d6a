#include "graphics/core/include/gfxD3D9RenderWindow.h"

#include "graphics/core/src/gfxD3D9Error.h"
#include "graphics/core/src/gfxSourceFile.h"

#include "platform/d3d9/D3D9Host.h"

namespace wq::graphics {

namespace {
const char* const kSourceFile = "graphics/core/src/gfxD3D9RenderWindow.cpp";

HWND toHwnd(void* handle) { return static_cast<HWND>(handle); }
} // namespace

D3D9RenderWindow::D3D9RenderWindow(void* windowHandle, IDirect3DDevice9* device, bool primary)
    : RenderWindow(primary), m_windowHandle(windowHandle), m_device(device),
      m_presentParameters{}
{
    const char* source = "wq::graphics::D3D9RenderWindow::D3D9RenderWindow";
    if (!m_device) {
        WQG_EXCEPT(InternalErrorException, ERR_INTERNAL_ERROR, "m_pD3DDevice can not be NULL!",
                   source, 36);
    }
    if (!m_windowHandle) {
        WQG_EXCEPT(InternalErrorException, ERR_INTERNAL_ERROR,
                   "input Window Handle can not be NULL!", source, 41);
    }
}

D3D9RenderWindow::~D3D9RenderWindow() { release(); }

void D3D9RenderWindow::createD3DResource()
{
    const char* source = "wq::graphics::D3D9RenderWindow::createD3DResource";
    RECT client{};
    wq::d3d9::windowHost()->getClientRect(toHwnd(m_windowHandle), &client);
    m_width = uint32_t(client.right - client.left);
    m_height = uint32_t(client.bottom - client.top);

    m_presentParameters = D3DPRESENT_PARAMETERS{};
    m_presentParameters.BackBufferWidth = m_width;
    m_presentParameters.BackBufferHeight = m_height;
    m_presentParameters.BackBufferFormat = D3DFMT_UNKNOWN;
    m_presentParameters.BackBufferCount = 1;
    m_presentParameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
    m_presentParameters.hDeviceWindow = toHwnd(m_windowHandle);
    m_presentParameters.Windowed = TRUE;
    m_presentParameters.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;

    if (m_primary) {
        HRESULT hr = m_device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, m_renderSurface.put());
        if (FAILED(hr)) {
            m_renderSurface.reset();
            WQG_EXCEPT(RenderingAPIException, ERR_RENDERING_API,
                       "GetBackBuffer Failed: " + dxErrorText(hr), source, 89);
        }
        return;
    }
    HRESULT hr = m_device->CreateAdditionalSwapChain(&m_presentParameters, m_swapChain.put());
    if (FAILED(hr))
        hr = m_device->CreateAdditionalSwapChain(&m_presentParameters, m_swapChain.put());
    if (FAILED(hr)) {
        m_swapChain.reset();
        WQG_EXCEPT(RenderingAPIException, ERR_RENDERING_API,
                   "Unable to create additional swapChain!! : " + dxErrorText(hr), source, 106);
    }
    hr = m_swapChain->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, m_renderSurface.put());
    if (FAILED(hr)) {
        m_renderSurface.reset();
        WQG_EXCEPT(RenderingAPIException, ERR_RENDERING_API,
                   "Unable to Get back buffer : " + dxErrorText(hr), source, 113);
    }
}

void D3D9RenderWindow::destroyD3DResource()
{
    m_renderSurface.reset();
    m_swapChain.reset();
}

void D3D9RenderWindow::initialize()
{
    createD3DResource();
    RenderTarget::initialize();
    m_movedOrResized = false;
}

void D3D9RenderWindow::release()
{
    m_active = false;
    m_initialized = false;
    m_updated = false;
    destroyD3DResource();
}

void D3D9RenderWindow::windowMovedOrResized()
{
    if (!m_windowHandle || !m_initialized)
        return;
    auto host = wq::d3d9::windowHost();
    if (host->isIconic(toHwnd(m_windowHandle)))
        return;
    RECT client{};
    host->getClientRect(toHwnd(m_windowHandle), &client);
    const uint32_t width = uint32_t(client.right - client.left);
    const uint32_t height = uint32_t(client.bottom - client.top);
    if (width != 0 && height != 0 && (width != m_width || height != m_height))
        m_movedOrResized = true;
}

void D3D9RenderWindow::swapBuffer()
{
    const char* source = "wq::graphics::D3D9RenderWindow::swapBuffer";
    if (m_primary) {
        HRESULT hr = m_device->Present(nullptr, nullptr, nullptr, nullptr);
        if (FAILED(hr)) {
            WQG_EXCEPT(RenderingAPIException, ERR_RENDERING_API,
                       "Unable to present D3D Device: " + dxErrorText(hr), source, 154);
        }
    } else {
        if (!m_swapChain)
            return;
        HRESULT hr = m_swapChain->Present(nullptr, nullptr, nullptr, nullptr, 0);
        if (FAILED(hr)) {
            // The frame is dropped: a window no longer drawn is not presented again every pass.
            m_updated = false;
            WQG_EXCEPT(RenderingAPIException, ERR_RENDERING_API,
                       "Unable to present Swap Chain: " + dxErrorText(hr), source, 172);
        }
    }
    RenderTarget::swapBuffer();
}

} // namespace wq::graphics

/*
 * Draws the engine's render operations through a single Direct3D 9 device and restores that device
 * after a loss. The renderer is initialized with the primary window, and further windows are then
 * created on the same device. Within a frame, programs, textures, streams and matrices are set
 * between _beginFrame and _endFrame, before the _render call that uses them. A list of adapters
 * with their monitors supports the check whether the primary window has changed monitor.
 */
#pragma once

#include "graphics/core/include/gfxMath.h"
#include "graphics/core/include/gfxRenderer.h"

#include "platform/d3d9/D3D9.h"
#include "platform/d3d9/RefPtr.h"

#include <vector>

namespace wq::graphics {

class D3D9TextureManager;
class D3D9VertexBufferManager;

// One display adapter: the ordinal is the number Direct3D 9 calls take, counted from 0, so two
// adapters have ordinals 0 and 1.
struct D3D9Adapter {
    IDirect3D9* d3d;
    HMONITOR monitor;
    unsigned int ordinal;
};

class WQGRAPHICS_API D3D9AdapterList {
public:
    void enumerateAdapters();
    D3D9Adapter* getAdapterByMonitor(HMONITOR monitor);
    void clear() { m_adapters.clear(); }
    const std::vector<D3D9Adapter>& getAdapters() const { return m_adapters; }

    // enumerateAdapters takes no argument, so the Direct3D object to ask has to be stored here
    // beforehand. clear() empties the list but leaves this pointer as it is.
    IDirect3D9* m_pD3D = nullptr;

private:
    std::vector<D3D9Adapter> m_adapters;
};

/**
 * The Direct3D 9 render system: one device shared by every render window of the process, the
 * draw operations of the renderer base, device reset after a loss, and the check whether the
 * primary window moved to another adapter's monitor.
 */
class WQGRAPHICS_API D3D9Renderer : public Renderer {
public:
    D3D9Renderer();
    ~D3D9Renderer() override;

    RenderWindow* initialize(void* primaryWindowHandle) override;
    void shutdown() override;
    RenderWindow* createRenderWindow(void* windowHandle) override;
    void _clearFrameBuffer(unsigned int buffers, unsigned int colour, float depth,
                           unsigned short stencil) override;
    void _beginFrame() override;
    void _endFrame() override;
    void bindGpuProgram(const boost::shared_ptr<GpuProgram>& program) override;
    void bindGpuProgram(const std::string& name) override;
    void unbindGpuProgram() override;
    void bindTexture(unsigned int unit, const boost::shared_ptr<Texture>& texture) override;
    void bindTexture(unsigned int unit, const std::string& name) override;
    void unbindTexture(unsigned int unit) override;
    void setVertexDeclaration(VertexDeclaration* declaration) override;
    void setVertexBufferBinding(VertexBufferBinding* binding) override;
    void _setWorldMatrix(const Matrix4x4& matrix) override;
    void _setViewMatrix(const Matrix4x4& matrix) override;
    void _setProjectionMatrix(const Matrix4x4& matrix) override;
    void _render(const RenderOperation& operation) override;
    float getMaximumDepthInputValue() const override { return -1.0f; }

    // Direct3D's Reset fails while default-pool resources or additional swap chains are still
    // held, so windows, textures and buffers have to let go of theirs first.
    bool resetD3DDevice();
    void releaseD3DDevice();
    IDirect3D9* getD3DObject() const { return m_d3d.get(); }
    IDirect3DDevice9* getDevice() const { return m_device.get(); }
    int getNewAdapter() const { return m_newAdapter; }
    /** The ordinal of the adapter the device was created on. */
    unsigned int getCurrentAdapterOrdinal() const;

private:
    void createD3DDevice(HWND window);
    // Reset puts the device's render states back to Direct3D's own defaults, so the engine's
    // defaults are needed after a reset as well as after creation.
    void setDefaultRenderState();
    void checkWhetherMonitorChanged() override;
    void unsetStreams(unsigned int from, unsigned int to, const char* text, long line);

    // Members are destroyed in reverse order of declaration, so the device reference goes before
    // the reference to the IDirect3D9 object it came from. Keep m_d3d above m_device.
    d3d9::RefPtr<IDirect3D9> m_d3d;
    d3d9::RefPtr<IDirect3DDevice9> m_device;
    D3D9AdapterList m_adapterList;
    // Not owned. A pointer into the adapter list's vector dangles once the list is cleared or
    // grows, so it has to be looked up again after a new enumeration.
    D3D9Adapter* m_currentAdapter;
    D3DPRESENT_PARAMETERS m_presentParameters;
    unsigned int m_streamCount;
    Matrix4x4 m_viewMatrix;
    D3DMATRIX m_d3dView;
    D3DMATRIX m_d3dProjection;
    D3DMATRIX m_d3dWorld;
    int m_newAdapter;
};

} // namespace wq::graphics

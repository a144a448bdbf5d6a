#include "graphics/core/include/gfxD3D9Renderer.h"

#include "graphics/core/include/gfxD3D9HLSLProgram.h"
#include "graphics/core/include/gfxD3D9HardwareBuffer.h"
#include "graphics/core/include/gfxD3D9RenderWindow.h"
#include "graphics/core/include/gfxD3D9Texture.h"
#include "graphics/core/src/gfxD3D9Error.h"
#include "graphics/core/src/gfxSourceFile.h"

#include "platform/d3d9/D3D9Host.h"

namespace wq::graphics {

namespace {
const char* const kSourceFile = "graphics/core/src/gfxD3D9Renderer.cpp";
const char* const kAdapterFile = "graphics/core/src/gfxD3D9AdapterList.cpp";

void apiFailure(const std::string& text, const char* operation, long line, HRESULT hr)
{
    throw RenderingAPIException(ERR_RENDERING_API, text + dxErrorText(hr),
                                std::string("wq::graphics::D3D9Renderer::") + operation,
                                kSourceFile, line);
}

// The device multiplies row vectors: it takes the transpose of the engine's matrices.
D3DMATRIX toD3D(const Matrix4x4& m)
{
    D3DMATRIX out{};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out.m[r][c] = m[c][r];
    return out;
}

// The primitives n elements make, or 0 when they are too few for one: counts below the
// minimum would wrap round in unsigned arithmetic.
bool primitiveFor(RenderOperation::OperationType type, uint32_t count, D3DPRIMITIVETYPE& primitive,
                  uint32_t& primitives)
{
    switch (type) {
    case RenderOperation::POINT_LIST:
        primitive = D3DPT_POINTLIST;
        primitives = count;
        return true;
    case RenderOperation::LINE_LIST:
        primitive = D3DPT_LINELIST;
        primitives = count / 2;
        return true;
    case RenderOperation::LINE_STRIP:
        primitive = D3DPT_LINESTRIP;
        primitives = count >= 2 ? count - 1 : 0;
        return true;
    case RenderOperation::TRIANGLE_LIST:
        primitive = D3DPT_TRIANGLELIST;
        primitives = count / 3;
        return true;
    case RenderOperation::TRIANGLE_STRIP:
        primitive = D3DPT_TRIANGLESTRIP;
        primitives = count >= 3 ? count - 2 : 0;
        return true;
    case RenderOperation::TRIANGLE_FAN:
        primitive = D3DPT_TRIANGLEFAN;
        primitives = count >= 3 ? count - 2 : 0;
        return true;
    }
    return false;
}
} // namespace

// ---- D3D9AdapterList ----

void D3D9AdapterList::enumerateAdapters()
{
    LogManager::instance()->logMessage(LPL_INFORMATION, "Enumerates D3D9 Adapters", kAdapterFile,
                                       32);
    m_adapters.clear();
    if (!m_pD3D) {
        throw InternalErrorException(ERR_INTERNAL_ERROR, "m_pD3D is NULL!",
                                     "wq::graphics::D3D9AdapterList::enumerateAdapters",
                                     kAdapterFile, 38);
    }
    const UINT count = m_pD3D->GetAdapterCount();
    for (UINT i = 0; i < count; ++i)
        m_adapters.push_back({m_pD3D, m_pD3D->GetAdapterMonitor(i), i});
}

D3D9Adapter* D3D9AdapterList::getAdapterByMonitor(HMONITOR monitor)
{
    for (D3D9Adapter& adapter : m_adapters)
        if (adapter.monitor == monitor)
            return &adapter;
    return nullptr;
}

// ---- D3D9Renderer ----

D3D9Renderer::D3D9Renderer()
    : m_currentAdapter(nullptr), m_presentParameters{},
      m_streamCount(0), m_viewMatrix(Matrix4x4::IDENTITY), m_d3dView{}, m_d3dProjection{},
      m_d3dWorld{}, m_newAdapter(-1)
{
    m_d3d = d3d9::RefPtr<IDirect3D9>::adopt(Direct3DCreate9(D3D_SDK_VERSION));
    if (!m_d3d) {
        WQG_EXCEPT(RenderingAPIException, ERR_RENDERING_API, "Unable to create D3D9 Object!",
                   "wq::graphics::D3D9Renderer::D3D9Renderer", 44);
    }
}

D3D9Renderer::~D3D9Renderer()
{
    shutdown();
    m_d3d.reset();
}

RenderWindow* D3D9Renderer::initialize(void* primaryWindowHandle)
{
    WQG_LOG(LPL_INFORMATION, "D3D9 Renderer initializing!", 57);
    if (!primaryWindowHandle) {
        WQG_EXCEPT(InvalidParametersException, ERR_INVALID_PARAMETERS,
                   "hPrimaryWnd can not be NULL!", "wq::graphics::D3D9Renderer::initialize", 61);
    }
    Renderer::initialize(primaryWindowHandle);
    m_adapterList.m_pD3D = m_d3d.get();
    m_adapterList.enumerateAdapters();
    RenderWindow* window = createRenderWindow(primaryWindowHandle);
    m_vertexBufferManager = new D3D9VertexBufferManager(m_device.get());
    WQG_LOG(LPL_INFORMATION, "D3D9 Renderer initialized!", 73);
    return window;
}

void D3D9Renderer::shutdown()
{
    m_adapterList.clear();
    m_currentAdapter = nullptr;
    releaseD3DDevice();
    delete m_vertexBufferManager;
    m_vertexBufferManager = nullptr;
    delete m_materialManager;
    m_materialManager = nullptr;
    delete m_renderQueue;
    m_renderQueue = nullptr;
    WQG_LOG(LPL_INFORMATION, "D3D9Renderer shutdown!", 88);
}

RenderWindow* D3D9Renderer::createRenderWindow(void* windowHandle)
{
    // A handle that already has a window keeps it.
    if (RenderWindow* existing = getRenderWindow(windowHandle))
        return existing;
    bool primary = false;
    if (!m_device) {
        createD3DDevice(static_cast<HWND>(windowHandle));
        primary = true;
    }
    boost::shared_ptr<D3D9RenderWindow> window(
        new D3D9RenderWindow(windowHandle, m_device.get(), primary));
    window->initialize();
    if (primary)
        m_primaryWindow = window;
    else
        m_renderWindows[windowHandle] = window;
    return window.get();
}

void D3D9Renderer::createD3DDevice(HWND window)
{
    WQG_LOG(LPL_INFORMATION, "Creating to D3D9 Device!", 409);
    auto host = wq::d3d9::windowHost();
    RECT client{};
    host->getClientRect(window, &client);
    m_currentAdapter = m_adapterList.getAdapterByMonitor(host->monitorFromWindow(window));
    // A window on no monitor, or on one that no adapter reports, uses the default adapter.
    if (!m_currentAdapter && !m_adapterList.getAdapters().empty())
        m_currentAdapter = m_adapterList.getAdapterByMonitor(m_adapterList.getAdapters()[0].monitor);
    const UINT ordinal = m_currentAdapter ? m_currentAdapter->ordinal : D3DADAPTER_DEFAULT;

    m_presentParameters = D3DPRESENT_PARAMETERS{};
    m_presentParameters.BackBufferWidth = UINT(client.right);
    m_presentParameters.BackBufferHeight = UINT(client.bottom);
    m_presentParameters.BackBufferFormat = D3DFMT_UNKNOWN;
    m_presentParameters.BackBufferCount = 1;
    m_presentParameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
    m_presentParameters.hDeviceWindow = window;
    m_presentParameters.Windowed = TRUE;
    m_presentParameters.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;

    const DWORD common = D3DCREATE_FPU_PRESERVE | D3DCREATE_MULTITHREADED;
    struct Attempt {
        D3DDEVTYPE type;
        DWORD flags;
    };
    const Attempt attempts[] = {
        {D3DDEVTYPE_HAL, common | D3DCREATE_HARDWARE_VERTEXPROCESSING},
        {D3DDEVTYPE_HAL, common | D3DCREATE_SOFTWARE_VERTEXPROCESSING},
        {D3DDEVTYPE_REF, common | D3DCREATE_SOFTWARE_VERTEXPROCESSING},
    };
    HRESULT hr = E_FAIL;
    for (const Attempt& attempt : attempts) {
        D3DPRESENT_PARAMETERS params = m_presentParameters;
        hr = m_d3d->CreateDevice(ordinal, attempt.type, window, attempt.flags, &params, m_device.put());
        if (hr == D3D_OK)
            break;
        m_device.reset();
    }
    if (hr != D3D_OK) {
        WQG_EXCEPT(InternalErrorException, ERR_INTERNAL_ERROR,
                   "Unable to create to D3D9 Device!" + dxErrorText(hr),
                   "wq::graphics::D3D9Renderer::createD3DDevice", 444);
    }
    m_newAdapter = -1;
    WQG_LOG(LPL_INFORMATION, "D3D9 device created", 450);
    setDefaultRenderState();
    m_gpuProgramManager = new D3D9HLSLProgramManager(m_device.get());
    m_textureManager = new D3D9TextureManager(m_device.get());
    setDefaultRenderState();
}

unsigned int D3D9Renderer::getCurrentAdapterOrdinal() const
{
    return m_currentAdapter ? m_currentAdapter->ordinal : 0;
}

void D3D9Renderer::setDefaultRenderState()
{
    for (DWORD sampler = 0; sampler < 3; ++sampler) {
        HRESULT hr = m_device->SetSamplerState(sampler, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
        if (hr != D3D_OK)
            apiFailure("Unable to set magnification filter !", "setDefaultRenderState", 474, hr);
        hr = m_device->SetSamplerState(sampler, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
        if (hr != D3D_OK)
            apiFailure("Unable to set minification filter !", "setDefaultRenderState", 482, hr);
    }
}

void D3D9Renderer::_clearFrameBuffer(unsigned int buffers, unsigned int colour, float depth,
                                     unsigned short stencil)
{
    HRESULT hr = m_device->Clear(0, nullptr, buffers, colour, depth, DWORD(stencil));
    if (FAILED(hr))
        apiFailure("Unable to clear framebuffer: ", "_clearFrameBuffer", 100, hr);
}

void D3D9Renderer::_beginFrame()
{
    HRESULT hr = m_device->BeginScene();
    if (FAILED(hr))
        apiFailure("Fail to begin scene: ", "_beginFrame", 111, hr);
}

void D3D9Renderer::_endFrame()
{
    HRESULT hr = m_device->EndScene();
    if (FAILED(hr))
        apiFailure("Fail to end scene: ", "_endFrame", 122, hr);
}

void D3D9Renderer::bindGpuProgram(const boost::shared_ptr<GpuProgram>& program)
{
    if (!program) {
        WQG_EXCEPT(InvalidParametersException, ERR_INVALID_PARAMETERS,
                   "Cannot bind an empty GPU program!", "wq::graphics::D3D9Renderer::bindGpuProgram",
                   128);
    }
    auto* hlsl = static_cast<D3D9HLSLProgram*>(program.get());
    HRESULT hr = m_device->SetPixelShader(hlsl->getPixelShader());
    if (FAILED(hr))
        apiFailure("Unable to set D3D9 pixel shader: ", "bindGpuProgram", 133, hr);
}

void D3D9Renderer::bindGpuProgram(const std::string& name)
{
    GpuProgramSharedPtr program = m_gpuProgramManager->getByName(name);
    if (!program) {
        WQG_EXCEPT(ItemNotFindException, ERR_ITEM_NOT_FOUND,
                   "GPU program " + name + " does not exist!",
                   "wq::graphics::D3D9Renderer::bindGpuProgram", 140);
    }
    bindGpuProgram(program);
}

void D3D9Renderer::unbindGpuProgram()
{
    HRESULT hr = m_device->SetPixelShader(nullptr);
    if (FAILED(hr))
        apiFailure("Unable to reset D3D9 pixel shader: ", "unbindGpuProgram", 149, hr);
}

void D3D9Renderer::bindTexture(unsigned int unit, const boost::shared_ptr<Texture>& texture)
{
    if (!texture) {
        WQG_EXCEPT(InvalidParametersException, ERR_INVALID_PARAMETERS,
                   "Cannot bind an empty texture!", "wq::graphics::D3D9Renderer::bindTexture", 156);
    }
    auto* d3dTexture = static_cast<D3D9Texture*>(texture.get());
    HRESULT hr = m_device->SetTexture(unit, d3dTexture->getTexture());
    if (FAILED(hr)) {
        WQG_EXCEPT(RenderingAPIException, ERR_RENDERING_API,
                   "Unable to set texture '" + texture->getName() + "' in D3D9",
                   "wq::graphics::D3D9Renderer::bindTexture", 162);
    }
}

void D3D9Renderer::bindTexture(unsigned int unit, const std::string& name)
{
    TextureSharedPtr texture = m_textureManager->getByName(name);
    if (!texture) {
        WQG_EXCEPT(ItemNotFindException, ERR_ITEM_NOT_FOUND, "Texture " + name + " does not exist!",
                   "wq::graphics::D3D9Renderer::bindTexture", 169);
    }
    bindTexture(unit, texture);
}

void D3D9Renderer::unbindTexture(unsigned int unit)
{
    HRESULT hr = m_device->SetTexture(unit, nullptr);
    if (FAILED(hr))
        apiFailure("Unable to disable D3D9 texture stage: ", "unbindTexture", 178, hr);
}

void D3D9Renderer::setVertexDeclaration(VertexDeclaration* declaration)
{
    auto* d3dDeclaration = static_cast<D3D9VertexDeclaration*>(declaration);
    HRESULT hr = m_device->SetVertexDeclaration(d3dDeclaration->getD3DVertexDeclaration());
    if (FAILED(hr))
        apiFailure("Unable to set D3D9 vertex declaration: ", "setVertexDeclaration", 298, hr);
}

void D3D9Renderer::unsetStreams(unsigned int from, unsigned int to, const char* text, long line)
{
    for (unsigned int stream = from; stream < to; ++stream) {
        HRESULT hr = m_device->SetStreamSource(stream, nullptr, 0, 0);
        if (FAILED(hr))
            apiFailure(text, "setVertexBufferBinding", line, hr);
    }
}

void D3D9Renderer::setVertexBufferBinding(VertexBufferBinding* binding)
{
    unsigned int stream = 0;
    for (const auto& entry : binding->getBindings()) {
        unsetStreams(stream, entry.first, "Unable to reset unused D3D9 stream source: ", 323);
        stream = std::max<unsigned int>(stream, entry.first);
        auto* buffer = static_cast<D3D9VertexBuffer*>(entry.second.get());
        HRESULT hr = m_device->SetStreamSource(stream, buffer->getD3D9VertexBuffer(), 0,
                                               buffer->getVertexSize());
        if (FAILED(hr)) {
            apiFailure("Unable to set D3D9 stream source for buffer binding",
                       "setVertexBufferBinding", 339, hr);
        }
        ++stream;
    }
    unsetStreams(stream, m_streamCount, "Unable to reset unused D3D9 stream source", 352);
    m_streamCount = stream;
}

void D3D9Renderer::_setWorldMatrix(const Matrix4x4& matrix)
{
    m_d3dWorld = toD3D(matrix);
    HRESULT hr = m_device->SetTransform(D3DTS_WORLD, &m_d3dWorld);
    if (FAILED(hr))
        apiFailure("Unable to set D3D9 world matrix: ", "_setWorldMatrix", 369, hr);
}

void D3D9Renderer::_setViewMatrix(const Matrix4x4& matrix)
{
    m_viewMatrix = matrix;
    for (int c = 0; c < 4; ++c)
        m_viewMatrix[2][c] = -m_viewMatrix[2][c];
    m_d3dView = toD3D(m_viewMatrix);
    HRESULT hr = m_device->SetTransform(D3DTS_VIEW, &m_d3dView);
    if (FAILED(hr))
        apiFailure("Unable to set D3D9 view matrix: ", "_setViewMatrix", 388, hr);
}

void D3D9Renderer::_setProjectionMatrix(const Matrix4x4& matrix)
{
    m_d3dProjection = toD3D(matrix);
    HRESULT hr = m_device->SetTransform(D3DTS_PROJECTION, &m_d3dProjection);
    if (FAILED(hr))
        apiFailure("Unable to set D3D9 projection matrix: ", "_setProjectionMatrix", 401, hr);
}

void D3D9Renderer::_render(const RenderOperation& operation)
{
    VertexData* vertexData = operation.vertexData;
    if (!vertexData || vertexData->vertexCount == 0)
        return;
    setVertexDeclaration(vertexData->vertexDeclaration);
    setVertexBufferBinding(vertexData->vertexBufferBinding);
    const bool indexed = operation.useIndexes && operation.indexData;
    const uint32_t count = indexed ? operation.indexData->indexCount : vertexData->vertexCount;
    D3DPRIMITIVETYPE primitive = D3DPT_TRIANGLELIST;
    uint32_t primitives = 0;
    if (!primitiveFor(operation.operationType, count, primitive, primitives) || primitives == 0)
        return;
    if (indexed) {
        auto* indexBuffer =
            static_cast<D3D9VertexIndexBuffer*>(operation.indexData->indexBuffer.get());
        HRESULT hr = m_device->SetIndices(indexBuffer ? indexBuffer->getD3D9IndexBuffer() : nullptr);
        if (FAILED(hr))
            apiFailure("Failed to set index buffer: ", "_render", 251, hr);
        hr = m_device->DrawIndexedPrimitive(primitive, INT(vertexData->vertexStart), 0,
                                            vertexData->vertexCount,
                                            operation.indexData->indexStart, primitives);
        if (FAILED(hr))
            apiFailure("Failed to draw indexed primitive: ", "_render", 267, hr);
    } else {
        HRESULT hr = m_device->DrawPrimitive(primitive, vertexData->vertexStart, primitives);
        if (FAILED(hr))
            apiFailure("Failed to draw primitive: ", "_render", 283, hr);
    }
}

bool D3D9Renderer::resetD3DDevice()
{
    WQG_LOG(LPL_INFORMATION, "Resting D3D9 Device!", 489);
    for (unsigned int stream = 0; stream < m_streamCount; ++stream)
        m_device->SetStreamSource(stream, nullptr, 0, 0);
    m_streamCount = 0;
    if (m_textureManager)
        static_cast<D3D9TextureManager*>(m_textureManager)->releaseDefaultPoolResources();
    if (m_vertexBufferManager)
        static_cast<D3D9VertexBufferManager*>(m_vertexBufferManager)->releaseDefaultPoolResources();
    if (m_primaryWindow)
        m_primaryWindow->release();
    for (auto& entry : m_renderWindows)
        entry.second->release();

    D3DPRESENT_PARAMETERS params = m_presentParameters;
    HRESULT hr = m_device->Reset(&params);
    if (hr == D3DERR_DEVICELOST) {
        WQG_LOG(LPL_WARNING, "D3D9 Device Lost!", 516);
        return false;
    }
    if (FAILED(hr)) {
        WQG_EXCEPT(RenderingAPIException, ERR_RENDERING_API,
                   "Unable to reset D3D9 device! " + dxErrorText(hr),
                   "wq::graphics::D3D9Renderer::resetD3DDevice", 523);
    }
    if (m_primaryWindow)
        m_primaryWindow->initialize();
    for (auto& entry : m_renderWindows)
        entry.second->initialize();
    if (m_textureManager)
        static_cast<D3D9TextureManager*>(m_textureManager)->recreateDefaultPoolResources();
    if (m_vertexBufferManager)
        static_cast<D3D9VertexBufferManager*>(m_vertexBufferManager)->recreateDefaultPoolResources();
    setDefaultRenderState();
    WQG_LOG(LPL_INFORMATION, "D3D9 Device rested!", 542);
    return true;
}

void D3D9Renderer::releaseD3DDevice()
{
    WQG_LOG(LPL_INFORMATION, "Releasing D3D9 Device!", 549);
    m_primaryWindow.reset();
    m_renderWindows.clear();
    delete m_materialManager;
    m_materialManager = nullptr;
    delete m_textureManager;
    m_textureManager = nullptr;
    delete m_vertexBufferManager;
    m_vertexBufferManager = nullptr;
    delete m_gpuProgramManager;
    m_gpuProgramManager = nullptr;
    m_device.reset();
    m_streamCount = 0;
    WQG_LOG(LPL_INFORMATION, "D3D9 Device released!", 562);
}

void D3D9Renderer::checkWhetherMonitorChanged()
{
    if (!m_primaryWindow)
        return;
    HMONITOR monitor = wq::d3d9::windowHost()->monitorFromWindow(
        static_cast<HWND>(m_primaryWindow->getWindowHandle()));
    if (m_currentAdapter && monitor == m_currentAdapter->monitor)
        return;
    // A window on no monitor stays where it is.
    if (!monitor)
        return;
    m_newAdapter = -1;
    if (D3D9Adapter* adapter = m_adapterList.getAdapterByMonitor(monitor))
        m_newAdapter = int(adapter->ordinal);
}

} // namespace wq::graphics

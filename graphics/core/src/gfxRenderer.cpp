#include "graphics/core/include/gfxRenderer.h"

#include "graphics/core/include/gfxException.h"
#include "graphics/core/include/gfxMaterial.h"
#include "graphics/core/include/gfxMath.h"
#include "graphics/core/include/gfxRenderTarget.h"
#include "graphics/core/include/gfxTexture.h"
#include "graphics/core/src/gfxSourceFile.h"

#include <exception>

namespace wq::graphics {

namespace {
const char* const kSourceFile = "graphics/core/src/gfxRenderer.cpp";
}

Renderer::Renderer()
    : m_gpuProgramManager(nullptr), m_textureManager(nullptr), m_materialManager(nullptr),
      m_vertexBufferManager(nullptr), m_renderQueue(nullptr)
{
}

Renderer::~Renderer()
{
    m_primaryWindow.reset();
    m_renderWindows.clear();
}

RenderWindow* Renderer::initialize(void* nativeWindow)
{
    m_materialManager = new MaterialManager();
    m_renderQueue = new RenderQueue();
    return nullptr;
}

RenderWindow* Renderer::reinitialize()
{
    if (!m_primaryWindow) {
        WQG_EXCEPT(InternalErrorException, ERR_INTERNAL_ERROR,
                   "Primary Render Window not exist! reinitialize failed!",
                   "wq::graphics::Renderer::reinitialize", 69);
    }
    void* handle = m_primaryWindow->getWindowHandle();
    shutdown();
    return initialize(handle);
}

void Renderer::shutdown()
{
    delete m_materialManager;
    m_materialManager = nullptr;
    delete m_renderQueue;
    m_renderQueue = nullptr;
}

void Renderer::_updateAllRenderTargets(bool) { checkWhetherMonitorChanged(); }

void Renderer::_swapAllRenderTargetBuffers(bool)
{
    // One window that cannot present (its native window already gone) does not keep the others'
    // frames from their windows: every window is swapped, and the first failure is reported after.
    std::exception_ptr failure;
    for (auto& entry : m_renderWindows) {
        RenderWindow* window = entry.second.get();
        if (!window->isActive() || !window->isUpdated())
            continue;
        try {
            window->swapBuffer();
        } catch (const Exception&) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}

RenderWindow* Renderer::getRenderWindow(void* nativeWindow)
{
    if (!m_primaryWindow)
        return nullptr;
    if (m_primaryWindow->getWindowHandle() == nativeWindow)
        return m_primaryWindow.get();
    auto it = m_renderWindows.find(nativeWindow);
    return it == m_renderWindows.end() ? nullptr : it->second.get();
}

void Renderer::destroyRenderWindow(void* nativeWindow) { m_renderWindows.erase(nativeWindow); }

void Renderer::bindMaterial(const boost::shared_ptr<Material>& material)
{
    if (!material)
        return;
    const unsigned count = material->getNumTextures();
    for (unsigned i = 0; i < count; ++i)
        bindTexture(i, material->getTexture(i));
    if (material->getGpuProgram())
        bindGpuProgram(material->getGpuProgram());
}

void Renderer::unbindMaterial(const boost::shared_ptr<Material>& material)
{
    if (!material)
        return;
    const unsigned count = material->getNumTextures();
    for (unsigned i = 0; i < count; ++i)
        unbindTexture(i);
    if (material->getGpuProgram())
        unbindGpuProgram();
}

void Renderer::_disableTextureUnits(unsigned int first, unsigned int last)
{
    for (unsigned i = first; i < last; ++i)
        unbindTexture(i);
}

void Renderer::_renderVisibleObjectsDefaultSequence()
{
    auto groups = m_renderQueue->_getRenderGroupMapIterator();
    while (groups.hasMoreElements())
        _renderQueueGroupObjects(groups.getNext());
    m_renderQueue->_clear();
}

void Renderer::_renderQueueGroupObjects(RenderGroup* group)
{
    auto priorities = group->getIterator();
    while (priorities.hasMoreElements()) {
        auto renderables = priorities.getNext()->getIterator();
        while (renderables.hasMoreElements())
            _renderSingleObject(renderables.getNext());
    }
}

void Renderer::_renderSingleObject(Renderable* renderable)
{
    _setWorldMatrix(renderable->getWorldTransforms());
    if (renderable->getUseIdentityView())
        _setViewMatrix(Matrix4x4::IDENTITY);
    if (renderable->getUseIdentityProjection())
        _setProjectionMatrix(Matrix4x4::IDENTITY);
    // Held for the whole draw, so the material outlives its unbinding.
    const boost::shared_ptr<Material> material = renderable->getMaterial();
    if (material)
        bindMaterial(material);
    renderable->getRenderOperation(m_renderOperation);
    _render(m_renderOperation);
    if (material)
        unbindMaterial(material);
}

} // namespace wq::graphics

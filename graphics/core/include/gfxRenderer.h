/*
 * Forms the base between the engine and a concrete device. Renderables wait in the render queue;
 * drawing goes from the whole queue to one group to one object and ends in the pure virtual
 * _render, which takes plain geometry. The steps of that walk are ordinary virtuals, so a concrete
 * renderer can replace one and keep the rest. Windows and managers are reached through getters
 * that hand out raw pointers, which stay usable only as long as the renderer keeps the objects.
 */
#pragma once

#include "graphics/core/include/gfxRenderQueue.h"

#include <boost/shared_ptr.hpp>

#include <map>
#include <string>

namespace wq::graphics {

/**
 * The device-independent render system: render windows by native handle, the resource managers,
 * the render queue and the walk that draws it. Everything that touches the device is a virtual
 * operation of the concrete renderer.
 */
class WQGRAPHICS_API Renderer {
public:
    using RenderWindowMap = std::map<void*, boost::shared_ptr<RenderWindow>>;

    Renderer();
    virtual ~Renderer();
    // A copy would share the raw manager and queue pointers.
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    virtual RenderWindow* initialize(void* nativeWindow);
    virtual RenderWindow* reinitialize();
    // The core also calls this after initialize() has thrown, so an override must cope with a
    // renderer that is only partly set up.
    virtual void shutdown();
    virtual void _clearFrameBuffer(unsigned int buffers, unsigned int colour, float depth,
                                   unsigned short stencil) = 0;
    virtual void _beginFrame() = 0;
    virtual void _endFrame() = 0;
    virtual void bindGpuProgram(const std::string& name) = 0;
    virtual void bindGpuProgram(const boost::shared_ptr<GpuProgram>& program) = 0;
    virtual void unbindGpuProgram() = 0;
    virtual void bindTexture(unsigned int unit, const std::string& name) = 0;
    virtual void bindTexture(unsigned int unit, const boost::shared_ptr<Texture>& texture) = 0;
    virtual void unbindTexture(unsigned int unit) = 0;
    virtual void setVertexDeclaration(VertexDeclaration* declaration) = 0;
    virtual void setVertexBufferBinding(VertexBufferBinding* binding) = 0;
    virtual void _setWorldMatrix(const Matrix4x4& matrix) = 0;
    virtual void _setViewMatrix(const Matrix4x4& matrix) = 0;
    virtual void _setProjectionMatrix(const Matrix4x4& matrix) = 0;
    virtual void _renderVisibleObjectsDefaultSequence();
    virtual void _renderQueueGroupObjects(RenderGroup* group);
    virtual void _renderSingleObject(Renderable* renderable);
    virtual void _render(const RenderOperation& operation) = 0;
    virtual RenderWindow* createRenderWindow(void* nativeWindow) = 0;
    virtual float getMaximumDepthInputValue() const = 0;

    void _updateAllRenderTargets(bool unused = false);
    void _swapAllRenderTargetBuffers(bool unused = false);
    // The result shares no ownership: it is valid only while the map or another shared pointer
    // keeps the window.
    RenderWindow* getRenderWindow(void* nativeWindow);
    void destroyRenderWindow(void* nativeWindow);
    void bindMaterial(const boost::shared_ptr<Material>& material);
    void unbindMaterial(const boost::shared_ptr<Material>& material);
    void _disableTextureUnits(unsigned int first, unsigned int last);

    RenderQueue* getRenderQueue() const { return m_renderQueue; }
    TextureManager* getTextureManager() const { return m_textureManager; }
    MaterialManager* getMaterialManager() const { return m_materialManager; }
    VertexBufferManager* getVertexBufferManager() const { return m_vertexBufferManager; }
    GpuProgramManager* getGpuProgramManager() const { return m_gpuProgramManager; }
    // Null as long as no primary window has been set.
    RenderWindow* getPrimaryWindow() const { return m_primaryWindow.get(); }
    const RenderWindowMap& getRenderWindows() const { return m_renderWindows; }

protected:
    virtual void checkWhetherMonitorChanged() = 0;

    RenderWindowMap m_renderWindows;
    // A second owner beside the map, so erasing the map entry alone does not destroy the primary
    // window.
    boost::shared_ptr<RenderWindow> m_primaryWindow;
    GpuProgramManager* m_gpuProgramManager;
    // TextureManager is abstract, so the concrete renderer has to provide a derived instance.
    TextureManager* m_textureManager;
    MaterialManager* m_materialManager;
    VertexBufferManager* m_vertexBufferManager;
    RenderQueue* m_renderQueue;

private:
    // Private, so a concrete renderer sees this operation only as the argument of _render.
    RenderOperation m_renderOperation;
};

} // namespace wq::graphics

#include "graphics/core/include/gfxRenderTarget.h"

#include "graphics/core/include/gfxCore.h"
#include "graphics/core/include/gfxOverlayManager.h"
#include "graphics/core/include/gfxRenderer.h"
#include "graphics/core/src/gfxSourceFile.h"

namespace wq::graphics {

namespace {
const char* const kSourceFile = "graphics/core/src/gfxRenderTarget.cpp";
}

// ---- FrameStatistic ----

FrameStatistic::FrameStatistic()
    : m_frameCount(0), m_lastTime(0), m_fps(0.0f), m_timer(Core::instance()->getTimer())
{
}

// Without a timer (the primary window is made before the core's timer) nothing is counted.
void FrameStatistic::update()
{
    if (!m_timer)
        return;
    ++m_frameCount;
    const uint32_t now = m_timer->getElapsedMilliseconds();
    const uint32_t elapsed = now - m_lastTime;
    if (elapsed >= 1000) {
        m_fps = float(m_frameCount) * 1000.0f / float(elapsed);
        m_frameCount = 0;
        m_lastTime = now;
    }
}

void FrameStatistic::reset()
{
    m_frameCount = 0;
    m_lastTime = m_timer ? m_timer->getElapsedMilliseconds() : 0;
    m_fps = 0.0f;
}

// ---- Viewport ----

Viewport::Viewport(RenderTarget* target, float left, float top, float width, float height,
                   int zOrder)
    : m_target(target), m_left(left), m_top(top), m_width(width), m_height(height),
      m_pixelLeft(0), m_pixelTop(0), m_pixelWidth(0), m_pixelHeight(0), m_zOrder(zOrder)
{
    _updateDimensions();
}

void Viewport::setDimensions(float left, float top, float width, float height)
{
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
    _updateDimensions();
}

void Viewport::_updateDimensions()
{
    const float w = float(m_target->getWidth());
    const float h = float(m_target->getHeight());
    m_pixelLeft = int(m_left * w);
    m_pixelTop = int(m_top * h);
    m_pixelWidth = int(m_width * w);
    m_pixelHeight = int(m_height * h);
    if (OverlayManager* overlays = Core::instance()->getOverlayManager())
        overlays->_notifyViewPortDimensionChanged(this);
}

void Viewport::update()
{
    Core* core = Core::instance();
    Renderer* renderer = core->getRenderer();
    core->getOverlayManager()->_queueOverlaysForRendering(renderer->getRenderQueue(), this);
    renderer->_renderVisibleObjectsDefaultSequence();
}

// ---- RenderTarget ----

RenderTarget::RenderTarget()
    : m_width(0), m_height(0), m_initialized(false), m_updated(false), m_active(false)
{
}

RenderTarget::~RenderTarget() { removeAllViewports(); }

void RenderTarget::initialize()
{
    m_initialized = true;
    m_active = true;
    for (auto& entry : m_viewports)
        entry.second->_updateDimensions();
}

void RenderTarget::release()
{
    m_active = false;
    m_initialized = false;
    m_updated = false;
}

void RenderTarget::swapBuffer()
{
    m_statistics.update();
    m_updated = false;
}

void RenderTarget::update(bool swap)
{
    if (!m_active)
        return;
    m_updated = true;
    if (swap)
        swapBuffer();
}

Viewport* RenderTarget::addViewport(int zOrder, float left, float top, float width, float height)
{
    if (m_viewports.count(zOrder)) {
        WQG_EXCEPT(InternalErrorException, ERR_INTERNAL_ERROR,
                   "A viewport with specific ZOrder " + std::to_string(zOrder) +
                       " exists already!",
                   "wq::graphics::RenderTarget::addViewport", 147);
    }
    auto* viewport = new Viewport(this, left, top, width, height, zOrder);
    m_viewports.emplace(zOrder, viewport);
    return viewport;
}

Viewport* RenderTarget::getViewport(int zOrder)
{
    auto it = m_viewports.find(zOrder);
    if (it == m_viewports.end()) {
        WQG_EXCEPT(ItemNotFindException, ERR_ITEM_NOT_FOUND,
                   "A viewport with Z Order " + std::to_string(zOrder) + " does not exist!",
                   "wq::graphics::RenderTarget::getViewport", 166);
    }
    return it->second;
}

void RenderTarget::removeViewport(int zOrder)
{
    auto it = m_viewports.find(zOrder);
    if (it == m_viewports.end()) {
        WQG_EXCEPT(ItemNotFindException, ERR_ITEM_NOT_FOUND,
                   "A viewport with Z Order " + std::to_string(zOrder) + " does not exist!",
                   "wq::graphics::RenderTarget::removeViewport", 180);
    }
    delete it->second;
    m_viewports.erase(it);
}

void RenderTarget::removeAllViewports()
{
    for (auto& entry : m_viewports)
        delete entry.second;
    m_viewports.clear();
}

void RenderTarget::reInitialize()
{
    if (m_initialized)
        release();
    initialize();
}

void RenderTarget::_updateRenderQueue()
{
    for (auto& entry : m_viewports)
        entry.second->update();
}

// ---- RenderWindow ----

RenderWindow::RenderWindow(bool primary) : m_movedOrResized(false), m_primary(primary) {}
RenderWindow::~RenderWindow() = default;

void RenderWindow::initialize()
{
    RenderTarget::initialize();
    m_movedOrResized = false;
}

void RenderWindow::update(bool swap)
{
    if (m_movedOrResized && !m_primary) {
        if (m_initialized)
            release();
        initialize();
    }
    RenderTarget::update(swap);
}

void RenderWindow::windowMovedOrResized() { m_movedOrResized = true; }

} // namespace wq::graphics

/*
 * Describes what the engine draws into. A target holds its size, its state flags, a frame rate
 * statistic and a map of viewports; a window adds a native handle and the flags for being primary
 * and for having been moved or resized. A viewport points back to its target and stores its
 * rectangle twice, as fractions and as pixels, so the pixel values are tied to one particular
 * target size.
 */
#pragma once

#include "graphics/core/include/gfxPrerequisites.h"

#include <map>

namespace wq::graphics {

/** Presentation rate, recomputed at most once a second from the engine timer. */
class WQGRAPHICS_API FrameStatistic {
public:
    FrameStatistic();
    void update();
    void reset();
    float getFPS() const { return m_fps; }

private:
    uint32_t m_frameCount;
    uint32_t m_lastTime;
    // getFPS() returns this stored value, so it repeats the last rate until the next
    // recomputation.
    float m_fps;
    Timer* m_timer;
};

/** A rectangle of its target in fractions of the target's size, keyed by z order. */
class WQGRAPHICS_API Viewport {
public:
    Viewport(RenderTarget* target, float left, float top, float width, float height, int zOrder);
    // The target pointer is not owned, so destroying a viewport leaves its target alone.
    ~Viewport() = default;

    RenderTarget* getRenderTarget() const { return m_target; }
    float getLeft() const { return m_left; }
    float getTop() const { return m_top; }
    float getWidth() const { return m_width; }
    float getHeight() const { return m_height; }
    int getPixelLeft() const { return m_pixelLeft; }
    int getPixelTop() const { return m_pixelTop; }
    int getPixelWidth() const { return m_pixelWidth; }
    int getPixelHeight() const { return m_pixelHeight; }
    int getZOrder() const { return m_zOrder; }

    void setDimensions(float left, float top, float width, float height);
    void _updateDimensions();
    void update();

private:
    RenderTarget* m_target;
    // Fractions of the target: a width of 0.5 on a target 800 pixels wide covers 400 pixels.
    float m_left, m_top, m_width, m_height;
    int m_pixelLeft, m_pixelTop, m_pixelWidth, m_pixelHeight;
    // Has no setter, so it cannot drift from the key under which the target stores the viewport.
    int m_zOrder;
};

/** A surface the engine draws into; owns its viewports. */
class WQGRAPHICS_API RenderTarget {
public:
    using ViewportMap = std::map<int, Viewport*>;

    RenderTarget();
    virtual ~RenderTarget();
    // A copy would leave two targets owning the same viewports.
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    virtual void initialize();
    virtual void release();
    virtual void swapBuffer();
    virtual void update(bool swap);
    // The returned viewport still belongs to the target, so the caller must not delete it.
    virtual Viewport* addViewport(int zOrder, float left, float top, float width, float height);
    virtual Viewport* getViewport(int zOrder);
    virtual void removeViewport(int zOrder);
    virtual void removeAllViewports();

    unsigned int getWidth() const { return m_width; }
    unsigned int getHeight() const { return m_height; }
    bool isActive() const { return m_active; }
    bool isUpdated() const { return m_updated; }
    bool isInitialized() const { return m_initialized; }
    void setActive(bool active) { m_active = active; }
    float getFPS() const { return m_statistics.getFPS(); }
    void resetStatistics() { m_statistics.reset(); }
    void reInitialize();
    void _updateRenderQueue();
    const ViewportMap& getViewports() const { return m_viewports; }

protected:
    uint32_t m_width;
    uint32_t m_height;
    bool m_initialized;
    bool m_updated;
    bool m_active;
    FrameStatistic m_statistics;
    // A map holds one viewport for a z order and iterates from the lowest to the highest.
    ViewportMap m_viewports;
};

/** A render target bound to one native window. */
class WQGRAPHICS_API RenderWindow : public RenderTarget {
public:
    explicit RenderWindow(bool primary = false);
    ~RenderWindow() override;

    void initialize() override;
    void update(bool swap) override;
    virtual void windowMovedOrResized();
    // Pure virtual, so the platform's window class has to supply the handle, the same kind of
    // value by which the renderer looks windows up.
    virtual void* getWindowHandle() const = 0;

    bool isPrimary() const { return m_primary; }
    bool isMovedOrResized() const { return m_movedOrResized; }

protected:
    bool m_movedOrResized;
    bool m_primary;
};

} // namespace wq::graphics

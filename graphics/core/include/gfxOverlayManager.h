#pragma once

#include "graphics/core/include/gfxMath.h"

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace wq::graphics {

/** Plugs an element type into the overlay manager. */
class WQGRAPHICS_API OverlayElementFactory {
public:
    virtual ~OverlayElementFactory();
    virtual OverlayElement* createOverlayElement(const std::string& name) = 0;
    virtual void destroyOverlayElement(OverlayElement* element);
    virtual const std::string& getTypeName() const = 0;
};

/**
 * A named layer of top-level containers and manual objects attached to one viewport. Its
 * elements are numbered from z order x 100 upwards and share its 2D transform.
 */
class WQGRAPHICS_API Overlay {
public:
    using OverlayContainerList = std::vector<OverlayContainer*>;
    using ManualObjectList = std::vector<ManualObject*>;
    using Overlay2DElementsIterator = STLIteratorWrapper<OverlayContainerList, DereferenceIterator>;
    using ManualObjectIterator = STLIteratorWrapper<ManualObjectList, DereferenceIterator>;

    explicit Overlay(const std::string& name);
    ~Overlay();
    Overlay(const Overlay&) = delete;
    Overlay& operator=(const Overlay&) = delete;

    const std::string& getName() const { return m_name; }
    Viewport* getViewport() const { return m_viewport; }
    unsigned short getZOrder() const { return m_zOrder; }
    bool isVisible() const { return m_visible; }
    bool isInitialized() const { return m_initialized; }
    void show();
    void hide() { m_visible = false; }
    void setZOrder(unsigned short zOrder);
    void attachToViewport(Viewport* viewport);
    void add2DElement(OverlayContainer* container);
    void remove2DElement(OverlayContainer* container);
    void removeAll2DElements();
    Overlay2DElementsIterator getElement2DIterator() { return {m_2DElements.begin(), m_2DElements.end()}; }
    ManualObjectIterator getManualObjectIterator() { return {m_manualObjects.begin(), m_manualObjects.end()}; }
    void addManualObject(ManualObject* object);
    OverlayElement* findElementAt(float x, float y);
    void setScroll(float x, float y);
    void scroll(float dx, float dy);
    void setScale(float x, float y);
    void setRotate(const Radian& angle);
    void rotate(const Radian& angle);
    float getScrollX() const { return m_scrollX; }
    float getScrollY() const { return m_scrollY; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    const Radian& getRotate() const { return m_rotate; }
    void _getWorldTransforms(Matrix4x4& out) const;
    const Matrix4x4& _getWorldTransforms() const;
    void _notifyViewPortDimensionChanged();
    void _updateRenderQueue(RenderQueue* queue);

protected:
    void initialize();
    void assignZOrdersTo2DElements();
    void updateTransform() const;

private:
    std::string m_name;
    Viewport* m_viewport;
    OverlayContainerList m_2DElements;
    ManualObjectList m_manualObjects;
    bool m_visible;
    bool m_initialized;
    unsigned short m_zOrder;
    Radian m_rotate;
    float m_scrollX, m_scrollY;
    float m_scaleX, m_scaleY;
    mutable bool m_transformOutOfDate;
    mutable Matrix4x4 m_transform;
};

/** The registry of overlays, overlay elements and element factories. */
class WQGRAPHICS_API OverlayManager {
public:
    using OverlayMap = std::map<std::string, Overlay*>;
    using ElementMap = std::map<std::string, OverlayElement*>;
    using FactoryMap = std::map<std::string, OverlayElementFactory*>;
    using OverlayMapIterator = STLIteratorWrapper<OverlayMap, GetIteratorSecond>;
    using OverlayElementMapIterator = STLIteratorWrapper<ElementMap, GetIteratorSecond>;

    OverlayManager();
    ~OverlayManager();
    OverlayManager(const OverlayManager&) = delete;
    OverlayManager& operator=(const OverlayManager&) = delete;

    Overlay* createOverlay(const std::string& name);
    Overlay* getOverlay(const std::string& name);
    void destroyOverlay(const std::string& name);
    void destroyOverlay(Overlay* overlay);
    void destroyAllOverlay();
    OverlayMapIterator getOverlayIterator() { return {m_overlays.begin(), m_overlays.end()}; }

    void addOverlayElementFactory(OverlayElementFactory* factory);
    void removeOverlayElementFactory(OverlayElementFactory* factory);
    OverlayElement* createOverlayElement(const std::string& typeName, const std::string& name);
    OverlayElement* getOverlayElement(const std::string& name);
    void destroyOverlayElement(const std::string& name);
    void destroyOverlayElement(OverlayElement* element);
    void destroyAllOverlayElement();
    OverlayElementMapIterator getOverlayElementIterator() { return {m_elements.begin(), m_elements.end()}; }

    void _notifyViewPortDimensionChanged(Viewport* viewport);
    void _queueOverlaysForRendering(RenderQueue* queue, Viewport* viewport);

private:
    OverlayElementFactory* getOverlayElementFactory(const std::string& typeName);
    void destroyOverlayElementByFactory(OverlayElement* element);

    /** The overlays shown in `viewport`, in the order of their names. */
    const std::vector<Overlay*>& overlaysOf(Viewport* viewport);

    OverlayMap m_overlays;
    ElementMap m_elements;
    FactoryMap m_factories;
    /** The overlays by viewport, made again when an overlay is made, destroyed or moved to
     *  another viewport: each window's draw looks up its own instead of walking every window's. */
    std::unordered_map<Viewport*, std::vector<Overlay*>> m_byViewport;
    uint64_t m_indexedAt = ~uint64_t(0);
};

} // namespace wq::graphics

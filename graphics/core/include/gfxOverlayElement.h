#pragma once

#include "graphics/core/include/gfxColorValue.h"
#include "graphics/core/include/gfxRenderQueue.h"

#include <map>
#include <string>

namespace wq::graphics {

enum GuiMetricsMode : int32_t {
    MetricsRelative = 0,
    MetricsPixels = 1,
    MetricsPixelsAlt = 2,
};

enum GuiHorizontalAlignment : int32_t {
    HAlignLeft = 0,
    HAlignCenter = 1,
    HAlignRight = 2,
};

enum GuiVerticalAlignment : int32_t {
    VAlignTop = 0,
    VAlignCenter = 1,
    VAlignBottom = 2,
};

/**
 * A named, axis-aligned 2D rectangle over a viewport. Positions are offsets from the aligned
 * parent edge in viewport fractions (or pixels in the pixel modes); sizes are always fractions of
 * the viewport. The clipping region serves hit testing only.
 */
class WQGRAPHICS_API OverlayElement : public Renderable {
public:
    explicit OverlayElement(const std::string& name);
    ~OverlayElement() override;
    OverlayElement(const OverlayElement&) = delete;
    OverlayElement& operator=(const OverlayElement&) = delete;

    const boost::shared_ptr<Material>& getMaterial() const override;
    const Matrix4x4& getWorldTransforms() const override;
    void getWorldTransforms(Matrix4x4& out) const override;
    virtual void initialize() = 0;
    virtual void setMaterial(const boost::shared_ptr<Material>& material);
    virtual void setColor(const ColorValue& colour);
    virtual const ColorValue& getColor() const;
    virtual const std::string& getTypeName() const = 0;
    virtual void setCaption(const std::string& caption);
    virtual const std::string& getCaption() const;
    virtual void setMetricsMode(GuiMetricsMode mode);
    virtual GuiMetricsMode getMetricsMode() const;
    virtual void setHorizontalAlignment(GuiHorizontalAlignment alignment);
    virtual GuiHorizontalAlignment getHorizontalAlignment() const;
    virtual void setVerticalAlignment(GuiVerticalAlignment alignment);
    virtual GuiVerticalAlignment getVerticalAlignment() const;
    virtual bool contains(float x, float y) const;
    virtual OverlayElement* findElementAt(float x, float y);
    virtual bool isContainer() const;
    virtual void _update();
    virtual void _transformToParentCoord();
    virtual void _notifyParent(OverlayContainer* parent, Overlay* overlay);
    virtual void _notifyViewport();
    virtual unsigned short _notifyZOrder(unsigned short zOrder);
    virtual void _notifyGeometryPositionsOutOfDate();
    virtual void _updateRenderQueue(RenderQueue* queue);
    virtual float _getDerivedLeft();
    virtual float _getDerivedTop();
    virtual float _getDerivedWidth();
    virtual float _getDerivedHeight();
    virtual void _getClippingRegion(TRect<float>& region);

    const std::string& getName() const { return m_name; }
    void show() { m_visible = true; }
    void hide() { m_visible = false; }
    bool isVisible() const { return m_visible; }
    bool isInitialized() const { return m_initialized; }
    void setLeft(float left);
    void setTop(float top);
    void setWidth(float width);
    void setHeight(float height);
    void setPosition(float left, float top);
    void setDimensions(float width, float height);
    void setPositionAndDimensions(float left, float top, float width, float height);
    float getLeft() const;
    float getTop() const;
    float getWidth() const;
    float getHeight() const;
    unsigned short getZOrder() const { return m_zOrder; }
    void setColor(float r, float g, float b, float a);
    OverlayContainer* getParent() const { return m_parent; }
    Overlay* getOverlay() const { return m_overlay; }
    bool isDerivedOutOfDate() const { return m_derivedOutOfDate; }
    bool isGeometryPositionsOutOfDate() const { return m_geomPositionsOutOfDate; }
    bool isGeometryTexCoordsOutOfDate() const { return m_geomUVsOutOfDate; }

protected:
    void _notifyPositionsOutOfDate();
    void _transPixelModeCoord();
    virtual void updatePositionGeometry() = 0;
    virtual void updateTextureGeometry() = 0;

    std::string m_name;
    bool m_visible;
    bool m_initialized;
    float m_left, m_top, m_width, m_height;
    float m_pixelLeft, m_pixelTop, m_pixelWidth, m_pixelHeight;
    float m_pixelScaleX, m_pixelScaleY;
    TRect<float> m_clippingRegion;
    GuiMetricsMode m_metricsMode;
    GuiHorizontalAlignment m_horzAlign;
    GuiVerticalAlignment m_vertAlign;
    unsigned short m_zOrder;
    OverlayContainer* m_parent;
    Overlay* m_overlay;
    float m_derivedLeft, m_derivedTop;
    bool m_derivedOutOfDate;
    bool m_geomPositionsOutOfDate;
    bool m_geomUVsOutOfDate;
    boost::shared_ptr<Material> m_material;
    ColorValue m_colour;
    std::string m_caption;
};

/** An element that keeps named children (not owned) and passes notifications on to them. */
class WQGRAPHICS_API OverlayContainer : public OverlayElement {
public:
    using ChildMap = std::map<std::string, OverlayElement*>;
    using ChildIterator = STLIteratorWrapper<ChildMap, GetIteratorSecond>;

    explicit OverlayContainer(const std::string& name);
    ~OverlayContainer() override;

    void initialize() override;
    OverlayElement* findElementAt(float x, float y) override;
    bool isContainer() const override;
    void _update() override;
    void _notifyParent(OverlayContainer* parent, Overlay* overlay) override;
    void _notifyViewport() override;
    unsigned short _notifyZOrder(unsigned short zOrder) override;
    void _notifyGeometryPositionsOutOfDate() override;
    void _updateRenderQueue(RenderQueue* queue) override;

    void addChild(OverlayElement* element);
    void removeChild(const std::string& name);
    void removeAllChildren();
    ChildIterator getChildIterator() { return {m_children.begin(), m_children.end()}; }
    bool isChildrenProcessEvents() const { return m_childrenProcessEvents; }
    void setChildrenProcessEvents(bool value) { m_childrenProcessEvents = value; }

protected:
    ChildMap m_children;
    // Hit tests descend into the children unless told otherwise.
    bool m_childrenProcessEvents = true;
};

} // namespace wq::graphics

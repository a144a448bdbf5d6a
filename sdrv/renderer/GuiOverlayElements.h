#pragma once

// The overlay element types the system adds to the graphics engine, created by type name through
// the engine's overlay manager once the shared renderer has registered their factories:
// "RegionFrame" (a rectangle outline with an optional title line, resize mark and fill), "Grid"
// (a grid of points) and "Arrow" (a textured quad with its own transform and a tail panel).
//
// Coordinates: position and size in viewport fractions; vertices in normalised device
// coordinates (x = 2 left - 1, y = 1 - 2 top) at the renderer's largest depth value.
// Thread: the render thread, as every engine object.

#include "graphics/core/include/gfxColorValue.h"
#include "graphics/core/include/gfxMath.h"
#include "graphics/core/include/gfxOverlayElementPanel.h"

#include <memory>

namespace wq {

class GuiRegionFrame : public graphics::OverlayContainer {
public:
    explicit GuiRegionFrame(const std::string& name);
    ~GuiRegionFrame() override;

    const std::string& getTypeName() const override;
    void initialize() override;
    void getRenderOperation(graphics::RenderOperation& op) override;
    void setColor(const graphics::ColorValue& colour) override;
    void _update() override;
    void _updateRenderQueue(graphics::RenderQueue* queue) override;

    void setTitleLine(bool on);
    void setResizeMark(bool on);
    void setFilled(bool on) { m_filled = on; }
    void setFillColor(const graphics::ColorValue& colour);
    uint32_t indexCount() const;

protected:
    void updatePositionGeometry() override;
    void updateTextureGeometry() override {}

private:
    graphics::ColorValue m_lineColour;
    bool m_titleLine = false;
    bool m_resizeMark = false;
    bool m_colourChanged = true;
    bool m_filled = false;
    bool m_fillColourSet = false;
    graphics::ColorValue m_fillColour{1, 1, 1, 1};
    graphics::RenderOperation m_operation;
    std::unique_ptr<graphics::IndexData> m_indexData;
    std::unique_ptr<graphics::Rectangle2D> m_fill;
};

class GuiGrid : public graphics::OverlayContainer {
public:
    explicit GuiGrid(const std::string& name);
    ~GuiGrid() override;

    const std::string& getTypeName() const override;
    void initialize() override;
    void getRenderOperation(graphics::RenderOperation& op) override;
    void setColor(const graphics::ColorValue& colour) override;
    void _update() override;

    void setSpacing(float column, float row);
    uint32_t columns() const;
    uint32_t rows() const;

protected:
    void updatePositionGeometry() override;
    void updateTextureGeometry() override {}

private:
    void ensureCapacity(uint32_t points);

    float m_columnSpacing = 0.1f;
    float m_rowSpacing = 1.0f;
    graphics::ColorValue m_pointColour;
    bool m_colourChanged = true;
    uint32_t m_capacity = 0;
    graphics::RenderOperation m_operation;
};

class GuiArrow : public graphics::OverlayElementPanel {
public:
    explicit GuiArrow(const std::string& name);
    ~GuiArrow() override;

    const std::string& getTypeName() const override;
    const graphics::Matrix4x4& getWorldTransforms() const override { return m_transform; }
    void getWorldTransforms(graphics::Matrix4x4& out) const override { out = m_transform; }
    void setTransform(const graphics::Matrix4x4& transform) { m_transform = transform; }
    graphics::OverlayElementPanel* tail() const { return m_tail.get(); }

protected:
    void updatePositionGeometry() override;

private:
    std::unique_ptr<graphics::OverlayElementPanel> m_tail;
    graphics::Matrix4x4 m_transform;
    graphics::Vector3 m_from;
    graphics::Vector3 m_to;
};

/** The factories: each makes elements of its type by name; the shared renderer registers them. */
template <class Element>
class GuiElementFactory : public graphics::OverlayElementFactory {
public:
    graphics::OverlayElement* createOverlayElement(const std::string& name) override { return new Element(name); }
    const std::string& getTypeName() const override;
};

using GuiRegionFrameFactory = GuiElementFactory<GuiRegionFrame>;
using GuiGridFactory = GuiElementFactory<GuiGrid>;
using GuiArrowFactory = GuiElementFactory<GuiArrow>;

} // namespace wq

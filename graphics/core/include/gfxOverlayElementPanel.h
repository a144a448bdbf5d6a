#pragma once

#include "graphics/core/include/gfxMath.h"
#include "graphics/core/include/gfxOverlayElement.h"
#include "graphics/core/include/gfxOverlayManager.h"

namespace wq::graphics {

/**
 * The engine's textured quad element, type "Panel": four clip-space vertices (top-left,
 * bottom-left, top-right, bottom-right) drawn as a triangle strip, every texture of the material
 * sharing one texture-coordinate rectangle. A transparent panel draws only its children.
 */
class WQGRAPHICS_API OverlayElementPanel : public OverlayContainer {
public:
    explicit OverlayElementPanel(const std::string& name);
    ~OverlayElementPanel() override;

    void getRenderOperation(RenderOperation& op) override;
    void initialize() override;
    const std::string& getTypeName() const override;
    void _updateRenderQueue(RenderQueue* queue) override;

    void setTransparent(bool transparent) { m_transparent = transparent; }
    bool isTransparent() const { return m_transparent; }
    void setUV(float uLeft, float vTop, float uRight, float vBottom);
    void getUV(float& uLeft, float& vTop, float& uRight, float& vBottom) const;
    uint32_t getTextureCoordSetsInBuffer() const { return m_numTexCoordsInBuffer; }
    VertexData* getVertexData() const { return m_renderOperation.vertexData; }

    static const std::string ms_TypeName;

protected:
    void updatePositionGeometry() override;
    void updateTextureGeometry() override;

private:
    bool m_transparent;
    uint32_t m_numTexCoordsInBuffer;
    float m_uLeft, m_vTop, m_uRight, m_vBottom;
    RenderOperation m_renderOperation;
};

class WQGRAPHICS_API OverlayElementPanelFactory : public OverlayElementFactory {
public:
    OverlayElement* createOverlayElement(const std::string& name) override;
    const std::string& getTypeName() const override;
};

/** A coloured clip-space quad whose owner queues it and sets its world transform. */
class WQGRAPHICS_API Rectangle2D : public Renderable {
public:
    Rectangle2D();
    ~Rectangle2D() override;
    Rectangle2D(const Rectangle2D&) = delete;
    Rectangle2D& operator=(const Rectangle2D&) = delete;

    const boost::shared_ptr<Material>& getMaterial() const override;
    void getRenderOperation(RenderOperation& op) override;
    const Matrix4x4& getWorldTransforms() const override;
    void getWorldTransforms(Matrix4x4& out) const override;

    void setCorners(float left, float top, float right, float bottom);
    void setColor(const ColorValue& colour);
    void setColor(float r, float g, float b, float a);
    void setWorldTransforms(const Matrix4x4& matrix) { m_worldTransform = matrix; }
    VertexData* getVertexData() const { return m_renderOperation.vertexData; }

private:
    RenderOperation m_renderOperation;
    boost::shared_ptr<Material> m_material;
    Matrix4x4 m_worldTransform;
};

} // namespace wq::graphics

#include "graphics/core/include/gfxOverlayElementPanel.h"

#include "graphics/core/include/gfxCore.h"
#include "graphics/core/include/gfxHardwareBuffer.h"
#include "graphics/core/include/gfxMaterial.h"
#include "graphics/core/include/gfxRenderer.h"
#include "graphics/core/include/gfxVertexDeclaration.h"

namespace wq::graphics {

namespace {
constexpr unsigned short kPositionSource = 0;
constexpr unsigned short kSecondSource = 1;
const auto kStaticWriteOnly = HardwareBuffer::Usage(5);

VertexBufferSharedPtr makeBuffer(VertexData* data, unsigned short source)
{
    VertexBufferSharedPtr buffer = Core::instance()->getVertexBufferManager()->createVertexBuffer(
        data->vertexDeclaration->getVertexSize(source), 4, kStaticWriteOnly, false);
    data->vertexBufferBinding->setBinding(source, buffer);
    return buffer;
}

void writeQuad(VertexData* data, float left, float top, float right, float bottom)
{
    const float z = Core::instance()->getRenderer()->getMaximumDepthInputValue();
    const VertexBufferSharedPtr& buffer = data->vertexBufferBinding->getBuffer(kPositionSource);
    auto* out = static_cast<float*>(buffer->lock(HardwareBuffer::LOCK_DISCARD));
    const float values[12] = {left, top, z, left, bottom, z, right, top, z, right, bottom, z};
    std::copy(values, values + 12, out);
    buffer->unlock();
}
} // namespace

const std::string OverlayElementPanel::ms_TypeName = "Panel";

OverlayElementPanel::OverlayElementPanel(const std::string& name)
    : OverlayContainer(name), m_transparent(false), m_numTexCoordsInBuffer(0), m_uLeft(0),
      m_vTop(0), m_uRight(1), m_vBottom(1)
{
}

OverlayElementPanel::~OverlayElementPanel() { delete m_renderOperation.vertexData; }

void OverlayElementPanel::getRenderOperation(RenderOperation& op) { op = m_renderOperation; }

const std::string& OverlayElementPanel::getTypeName() const { return ms_TypeName; }

void OverlayElementPanel::initialize()
{
    OverlayContainer::initialize();
    if (m_initialized)
        return;
    auto* data = new VertexData();
    data->vertexDeclaration->addElement(kPositionSource, 0, TYPE_FLOAT3, SEMANTIC_POSITION, 0);
    data->vertexStart = 0;
    data->vertexCount = 4;
    m_renderOperation.vertexData = data;
    makeBuffer(data, kPositionSource);
    m_renderOperation.operationType = RenderOperation::TRIANGLE_STRIP;
    m_renderOperation.useIndexes = false;
    m_initialized = true;
}

void OverlayElementPanel::setUV(float uLeft, float vTop, float uRight, float vBottom)
{
    m_uLeft = uLeft;
    m_vTop = vTop;
    m_uRight = uRight;
    m_vBottom = vBottom;
    m_geomUVsOutOfDate = true;
}

void OverlayElementPanel::getUV(float& uLeft, float& vTop, float& uRight, float& vBottom) const
{
    uLeft = m_uLeft;
    vTop = m_vTop;
    uRight = m_uRight;
    vBottom = m_vBottom;
}

void OverlayElementPanel::updatePositionGeometry()
{
    const float left = 2.0f * _getDerivedLeft() - 1.0f;
    const float right = left + 2.0f * m_width;
    const float top = 1.0f - 2.0f * _getDerivedTop();
    const float bottom = top - 2.0f * m_height;
    writeQuad(m_renderOperation.vertexData, left, top, right, bottom);
}

void OverlayElementPanel::updateTextureGeometry()
{
    VertexData* data = m_renderOperation.vertexData;
    if (!m_material || !data)
        return;
    const uint32_t count = m_material->getNumTextures();
    const uint32_t old = m_numTexCoordsInBuffer;
    VertexDeclaration* declaration = data->vertexDeclaration;
    for (uint32_t i = count; i < old; ++i)
        declaration->removeElement(SEMANTIC_TEXTURE_COORDINATES, static_cast<unsigned short>(i));
    for (uint32_t i = old; i < count; ++i) {
        declaration->addElement(kSecondSource, 8 * i, TYPE_FLOAT2, SEMANTIC_TEXTURE_COORDINATES,
                                static_cast<unsigned short>(i));
    }
    if (count != old) {
        // A panel left without textures keeps no texture-coordinate buffer, instead of making
        // an empty one.
        if (count == 0)
            data->vertexBufferBinding->unsetBinding(kSecondSource);
        else
            makeBuffer(data, kSecondSource);
        m_numTexCoordsInBuffer = count;
    }
    if (count == 0)
        return;
    const VertexBufferSharedPtr& buffer = data->vertexBufferBinding->getBuffer(kSecondSource);
    const uint32_t stride = declaration->getVertexSize(kSecondSource) / sizeof(float);
    auto* out = static_cast<float*>(buffer->lock(HardwareBuffer::LOCK_DISCARD));
    const float corners[4][2] = {
        {m_uLeft, m_vTop}, {m_uLeft, m_vBottom}, {m_uRight, m_vTop}, {m_uRight, m_vBottom}};
    for (uint32_t vertex = 0; vertex < 4; ++vertex) {
        for (uint32_t i = 0; i < count; ++i) {
            out[vertex * stride + 2 * i] = corners[vertex][0];
            out[vertex * stride + 2 * i + 1] = corners[vertex][1];
        }
    }
    buffer->unlock();
}

void OverlayElementPanel::_updateRenderQueue(RenderQueue* queue)
{
    if (!m_visible)
        return;
    if (!m_transparent)
        queue->addRenderable(this, 100, m_zOrder);
    for (auto& entry : m_children)
        entry.second->_updateRenderQueue(queue);
}

OverlayElement* OverlayElementPanelFactory::createOverlayElement(const std::string& name)
{
    return new OverlayElementPanel(name);
}

const std::string& OverlayElementPanelFactory::getTypeName() const
{
    static const std::string name = "Panel";
    return name;
}

// ---- Rectangle2D ----

Rectangle2D::Rectangle2D() : m_worldTransform(Matrix4x4::IDENTITY)
{
    m_useIdentityProjection = true;
    m_useIdentityView = true;
    m_renderOperation.operationType = RenderOperation::TRIANGLE_STRIP;
    m_renderOperation.useIndexes = false;
    auto* data = new VertexData();
    m_renderOperation.vertexData = data;
    data->vertexDeclaration->addElement(kPositionSource, 0, TYPE_FLOAT3, SEMANTIC_POSITION, 0);
    data->vertexStart = 0;
    data->vertexCount = 4;
    makeBuffer(data, kPositionSource);
    data->vertexDeclaration->addElement(kSecondSource, 0, TYPE_COLOR, SEMANTIC_DIFFUSE, 0);
    makeBuffer(data, kSecondSource);
}

Rectangle2D::~Rectangle2D() { delete m_renderOperation.vertexData; }

const boost::shared_ptr<Material>& Rectangle2D::getMaterial() const { return m_material; }
void Rectangle2D::getRenderOperation(RenderOperation& op) { op = m_renderOperation; }
const Matrix4x4& Rectangle2D::getWorldTransforms() const { return m_worldTransform; }
void Rectangle2D::getWorldTransforms(Matrix4x4& out) const { out = m_worldTransform; }

void Rectangle2D::setCorners(float left, float top, float right, float bottom)
{
    writeQuad(m_renderOperation.vertexData, left, top, right, bottom);
}

void Rectangle2D::setColor(const ColorValue& colour)
{
    const uint32_t word = colour.getAsARGB();
    VertexData* data = m_renderOperation.vertexData;
    const VertexBufferSharedPtr& buffer = data->vertexBufferBinding->getBuffer(kSecondSource);
    auto* out = static_cast<uint32_t*>(buffer->lock(HardwareBuffer::LOCK_DISCARD));
    for (uint32_t i = 0; i < data->vertexCount; ++i)
        out[i] = word;
    buffer->unlock();
}

void Rectangle2D::setColor(float r, float g, float b, float a) { setColor(ColorValue(r, g, b, a)); }

} // namespace wq::graphics

/*
 * Builds the vertices and colours of three overlay elements: an outlined rectangle, a field of
 * points and a quad. For the first two, setters store a value and flag what has to be redone;
 * updatePositionGeometry then rewrites the position buffer and _update the colour buffer. These
 * two own the render operation they hand out, while the quad writes into the one its base panel
 * supplies. The rectangle needs initialize before its positions are updated, because that creates
 * the buffers the update locks.
 */
#include "sdrv/renderer/GuiOverlayElements.h"

#include "graphics/core/include/gfxCore.h"
#include "graphics/core/include/gfxHardwareBuffer.h"
#include "graphics/core/include/gfxOverlayManager.h"
#include "graphics/core/include/gfxRenderTarget.h"
#include "graphics/core/include/gfxRenderer.h"
#include "graphics/core/include/gfxVertexDeclaration.h"

#include <cmath>

namespace wq {

namespace {
constexpr unsigned short kPositions = 0;
constexpr unsigned short kColours = 1;
const auto kDynamicWriteOnly = graphics::HardwareBuffer::Usage(6);

float depth() { return graphics::Core::instance()->getRenderer()->getMaximumDepthInputValue(); }

/** Positions (three floats) in buffer 0 and ARGB colours in buffer 1, for `count` vertices. */
graphics::VertexData* makeVertexData(uint32_t count)
{
    // The caller owns the returned data; the elements delete it in their destructors. Separate
    // buffers let a colour change leave the positions alone, and both need a first write before
    // drawing.
    auto* data = new graphics::VertexData();
    data->vertexDeclaration->addElement(kPositions, 0, graphics::TYPE_FLOAT3, graphics::SEMANTIC_POSITION, 0);
    data->vertexDeclaration->addElement(kColours, 0, graphics::TYPE_COLOR, graphics::SEMANTIC_DIFFUSE, 0);
    auto* manager = graphics::Core::instance()->getVertexBufferManager();
    for (unsigned short source : {kPositions, kColours})
        data->vertexBufferBinding->setBinding(
            source, manager->createVertexBuffer(data->vertexDeclaration->getVertexSize(source), count,
                                                kDynamicWriteOnly, false));
    data->vertexStart = 0;
    data->vertexCount = count;
    return data;
}

void writeColour(graphics::VertexData* data, uint32_t count, uint32_t argb)
{
    // The lock discards the old content, so count has to cover every vertex that may be drawn.
    const auto& buffer = data->vertexBufferBinding->getBuffer(kColours);
    auto* out = static_cast<uint32_t*>(buffer->lock(graphics::HardwareBuffer::LOCK_DISCARD));
    for (uint32_t i = 0; i < count; ++i)
        out[i] = argb;
    buffer->unlock();
}

void writePositions(graphics::VertexData* data, const float* xyz, uint32_t count)
{
    const auto& buffer = data->vertexBufferBinding->getBuffer(kPositions);
    auto* out = static_cast<float*>(buffer->lock(graphics::HardwareBuffer::LOCK_DISCARD));
    std::copy(xyz, xyz + 3 * count, out);
    buffer->unlock();
}

std::pair<float, float> viewportPixels(graphics::Overlay* overlay)
{
    // Without a usable viewport the result is 1 by 1, which keeps the pixel offsets divided by it
    // finite.
    graphics::Viewport* viewport = overlay ? overlay->getViewport() : nullptr;
    if (!viewport || viewport->getPixelWidth() <= 0 || viewport->getPixelHeight() <= 0)
        return {1.0f, 1.0f};
    return {float(viewport->getPixelWidth()), float(viewport->getPixelHeight())};
}
} // namespace

template <> const std::string& GuiElementFactory<GuiRegionFrame>::getTypeName() const
{
    // Static storage matters: the element's getTypeName calls this on a temporary factory and
    // returns the reference, which has to outlive that factory.
    static const std::string name = "RegionFrame";
    return name;
}
template <> const std::string& GuiElementFactory<GuiGrid>::getTypeName() const
{
    static const std::string name = "Grid";
    return name;
}
template <> const std::string& GuiElementFactory<GuiArrow>::getTypeName() const
{
    static const std::string name = "Arrow";
    return name;
}

// ---- GuiRegionFrame ----

GuiRegionFrame::GuiRegionFrame(const std::string& name) : OverlayContainer(name) {}

GuiRegionFrame::~GuiRegionFrame() { delete m_operation.vertexData; }

const std::string& GuiRegionFrame::getTypeName() const { return GuiRegionFrameFactory().getTypeName(); }

void GuiRegionFrame::initialize()
{
    OverlayContainer::initialize();
    if (m_initialized)
        return;
    m_operation.vertexData = makeVertexData(8);
    m_indexData = std::make_unique<graphics::IndexData>();
    m_indexData->indexBuffer = graphics::Core::instance()->getVertexBufferManager()->createVertexIndexBuffer(
        graphics::VertexIndexBuffer::INDEX_16BIT, 12, kDynamicWriteOnly, false);
    auto* indices = static_cast<uint16_t*>(m_indexData->indexBuffer->lock(graphics::HardwareBuffer::LOCK_DISCARD));
    // Vertices 0 to 3 are the corners, joined in pairs into four sides; 4 and 5 end the title
    // line, 6 and 7 the resize mark.
    const uint16_t order[12] = {0, 1, 1, 2, 2, 3, 3, 0, 4, 5, 6, 7};
    std::copy(order, order + 12, indices);
    m_indexData->indexBuffer->unlock();
    m_indexData->indexStart = 0;
    m_indexData->indexCount = indexCount();
    m_operation.operationType = graphics::RenderOperation::LINE_LIST;
    m_operation.useIndexes = true;
    m_operation.indexData = m_indexData.get();
    m_fill = std::make_unique<graphics::Rectangle2D>();
    m_initialized = true;
}

// Two indices per line: 8 for the bare outline, 10 with one extra line, 12 with both, which is the
// size of the index buffer.
uint32_t GuiRegionFrame::indexCount() const { return 8 + (m_titleLine ? 2 : 0) + (m_resizeMark ? 2 : 0); }

void GuiRegionFrame::setTitleLine(bool on)
{
    m_titleLine = on;
    _notifyPositionsOutOfDate();
}

void GuiRegionFrame::setResizeMark(bool on)
{
    m_resizeMark = on;
    _notifyPositionsOutOfDate();
}

void GuiRegionFrame::setFillColor(const graphics::ColorValue& colour)
{
    // Until this has run, _update leaves the fill rectangle with its own colour and m_fillColour
    // goes unused.
    m_fillColour = colour;
    m_fillColourSet = true;
}

void GuiRegionFrame::getRenderOperation(graphics::RenderOperation& op) { op = m_operation; }

void GuiRegionFrame::setColor(const graphics::ColorValue& colour)
{
    m_lineColour = colour;
    m_colourChanged = true;
}

void GuiRegionFrame::updatePositionGeometry()
{
    const auto [width, height] = viewportPixels(m_overlay);
    // Fractions from 0 to 1 become device coordinates from -1 to 1, so lengths double and y turns
    // upwards: left 0.25 with width 0.5 gives -0.5 to 0.5.
    const float left = 2.0f * _getDerivedLeft() - 1.0f;
    const float right = left + 2.0f * m_width;
    const float top = 1.0f - 2.0f * _getDerivedTop();
    const float bottom = top - 2.0f * m_height;
    const float z = depth();
    const float titleY = top - 32.0f / height; // 16 pixels below the top edge
    // Device coordinates span 2 over the viewport, so 14 / height is 7 pixels; the mark cuts the
    // bottom right corner diagonally.
    const float markY = bottom + 14.0f / height;
    const float markX = right - 14.0f / width;
    const float xyz[24] = {right, bottom, z, right, top, z, left, top, z, left, bottom, z,
                           left, titleY, z, right, titleY, z, right, markY, z, markX, bottom, z};
    writePositions(m_operation.vertexData, xyz, 8);
    // Without a title line the resize mark's indices move up to take its place.
    auto* indices = static_cast<uint16_t*>(m_indexData->indexBuffer->lock(graphics::HardwareBuffer::LOCK_DISCARD));
    // The discarding lock loses the earlier indices, so the sides are written again too. With only
    // the resize mark on, slots 8 and 9 receive 6 and 7 and indexCount() gives 10, so the last two
    // slots are not drawn.
    const uint16_t sides[8] = {0, 1, 1, 2, 2, 3, 3, 0};
    std::copy(sides, sides + 8, indices);
    uint16_t* next = indices + 8;
    if (m_titleLine) {
        *next++ = 4;
        *next++ = 5;
    }
    if (m_resizeMark) {
        *next++ = 6;
        *next++ = 7;
    }
    m_indexData->indexBuffer->unlock();
    m_indexData->indexCount = indexCount();
    m_fill->setCorners(left, top, right, bottom);
}

void GuiRegionFrame::_update()
{
    OverlayContainer::_update();
    // The colour waits here because setColor may come before initialize has made the buffer; the
    // flag stays set until then.
    if (m_colourChanged && m_initialized) {
        writeColour(m_operation.vertexData, 8, m_lineColour.getAsARGB());
        m_colourChanged = false;
    }
    if (m_filled && m_fill) {
        m_fill->setWorldTransforms(getWorldTransforms());
        if (m_fillColourSet)
            m_fill->setColor(m_fillColour);
    }
}

void GuiRegionFrame::_updateRenderQueue(graphics::RenderQueue* queue)
{
    // The fill is queued here directly, so visibility has to be tested before it and not left to
    // the base class.
    if (!m_visible)
        return;
    if (m_filled && m_fill)
        queue->addRenderable(m_fill.get(), 100, m_zOrder);
    OverlayContainer::_updateRenderQueue(queue);
}

// ---- GuiGrid ----

GuiGrid::GuiGrid(const std::string& name) : OverlayContainer(name) {}

GuiGrid::~GuiGrid() { delete m_operation.vertexData; }

const std::string& GuiGrid::getTypeName() const { return GuiGridFactory().getTypeName(); }

void GuiGrid::initialize()
{
    OverlayContainer::initialize();
    if (m_initialized)
        return;
    // No vertex buffer is made yet: its size depends on the grid's dimensions, so the first
    // updatePositionGeometry creates it.
    m_operation.operationType = graphics::RenderOperation::POINT_LIST;
    m_operation.useIndexes = false;
    m_initialized = true;
}

void GuiGrid::getRenderOperation(graphics::RenderOperation& op) { op = m_operation; }

void GuiGrid::setColor(const graphics::ColorValue& colour)
{
    m_pointColour = colour;
    m_colourChanged = true;
}

void GuiGrid::setSpacing(float column, float row)
{
    // Zero or negative spacing keeps the former value, which protects the divisions in columns()
    // and rows().
    if (column > 0.0f)
        m_columnSpacing = column;
    if (row > 0.0f)
        m_rowSpacing = row;
    _notifyPositionsOutOfDate();
}

// The extra one is the point on the starting edge: width 0.5 at spacing 0.25 gives 2 + 1 = 3
// columns. A remainder is cut off, so the last point can fall short of the far edge.
uint32_t GuiGrid::columns() const { return uint32_t(m_width / m_columnSpacing) + 1; }
uint32_t GuiGrid::rows() const { return uint32_t(m_height / m_rowSpacing) + 1; }

void GuiGrid::ensureCapacity(uint32_t points)
{
    // The buffer only grows; a smaller grid reuses the larger one with a lower vertexCount.
    if (points <= m_capacity && m_operation.vertexData)
        return;
    delete m_operation.vertexData;
    m_operation.vertexData = makeVertexData(points);
    m_capacity = points;
    // The new buffer holds no colours yet, so the stored one must be written again even if
    // unchanged.
    m_colourChanged = true;
}

void GuiGrid::updatePositionGeometry()
{
    const uint32_t cols = columns();
    const uint32_t rowCount = rows();
    ensureCapacity(cols * rowCount);
    const float left = 2.0f * _getDerivedLeft() - 1.0f;
    const float top = 1.0f - 2.0f * _getDerivedTop();
    const float z = depth();
    std::vector<float> xyz;
    xyz.reserve(size_t(cols) * rowCount * 3);
    for (uint32_t r = 0; r < rowCount; ++r)
        for (uint32_t c = 0; c < cols; ++c) {
            xyz.push_back(left + 2.0f * m_columnSpacing * float(c));
            xyz.push_back(top - 2.0f * m_rowSpacing * float(r));
            xyz.push_back(z);
        }
    writePositions(m_operation.vertexData, xyz.data(), cols * rowCount);
    m_operation.vertexData->vertexCount = cols * rowCount;
}

void GuiGrid::_update()
{
    OverlayContainer::_update();
    if (m_colourChanged && m_initialized && m_operation.vertexData) {
        // All m_capacity vertices are coloured, not just those drawn, so a grid that grows within
        // its buffer needs no new colour pass.
        writeColour(m_operation.vertexData, m_capacity, m_pointColour.getAsARGB());
        m_colourChanged = false;
    }
}

// ---- GuiArrow ----

GuiArrow::GuiArrow(const std::string& name)
    : OverlayElementPanel(name), m_tail(std::make_unique<graphics::OverlayElementPanel>(name + "_tail")),
      m_transform(graphics::Matrix4x4::IDENTITY), m_from(0, 0, 0), m_to(0, 0, 0)
{
}

GuiArrow::~GuiArrow() = default;

const std::string& GuiArrow::getTypeName() const { return GuiArrowFactory().getTypeName(); }

void GuiArrow::updatePositionGeometry()
{
    // A quad around the origin; the arrow's own transform places and turns it.
    const float w = m_width;
    const float h = m_height;
    const float z = depth();
    graphics::RenderOperation op;
    getRenderOperation(op);
    // m_width and m_height act as half extents: width 0.1 spans -0.1 to 0.1. The base panel's
    // buffer at binding 0 must take four vertices of three floats, here top left, bottom left, top
    // right, bottom right.
    const float xyz[12] = {-w, h, z, -w, -h, z, w, h, z, w, -h, z};
    const auto& buffer = op.vertexData->vertexBufferBinding->getBuffer(kPositions);
    auto* out = static_cast<float*>(buffer->lock(graphics::HardwareBuffer::LOCK_DISCARD));
    std::copy(xyz, xyz + 12, out);
    buffer->unlock();
}

} // namespace wq

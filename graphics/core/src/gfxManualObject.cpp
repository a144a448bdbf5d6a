/*
 * Records vertices and indexes between begin() or beginUpdate() and end(), then uploads them to
 * hardware buffers as one section of a drawable object. position(), color() and index() fill
 * temporary lists in main memory; end() sizes the buffers from those lists and copies the data
 * across. m_currentSection marks an open recording, and those calls throw while it is null. Each
 * section is a separate renderable with its own vertex data, while the world transform, queue
 * group and priority come from the parent object.
 */
#include "graphics/core/include/gfxManualObject.h"

#include "graphics/core/include/gfxColorValue.h"
#include "graphics/core/include/gfxCore.h"
#include "graphics/core/include/gfxHardwareBuffer.h"
#include "graphics/core/include/gfxVertexDeclaration.h"
#include "graphics/core/src/gfxSourceFile.h"

#include <cstring>

namespace wq::graphics {

namespace {
const char* const kSourceFile = "graphics/core/src/gfxManualObject.cpp";
const char* const kMustBegin = "You must call begin() before this method";
} // namespace

// ---- section ----

ManualObject::ManualObjectSection::ManualObjectSection(ManualObject* parent,
                                                       RenderOperation::OperationType type)
    : m_parent(parent), m_use32BitIndices(false)
{
    m_renderOperation.operationType = type;
    // Vertex data exists from the start, but index data stays null until the first index() call,
    // so code that touches indexData has to test it first.
    m_renderOperation.vertexData = new VertexData();
    m_renderOperation.useIndexes = false;
    m_renderOperation.indexData = nullptr;
}

// The section owns both data objects; deleting a null indexData is harmless for sections recorded
// without indexes.
ManualObject::ManualObjectSection::~ManualObjectSection()
{
    delete m_renderOperation.vertexData;
    delete m_renderOperation.indexData;
}

const boost::shared_ptr<Material>& ManualObject::ManualObjectSection::getMaterial() const
{
    return m_material;
}

void ManualObject::ManualObjectSection::getRenderOperation(RenderOperation& op)
{
    op = m_renderOperation;
}

// The transform is read from the parent on each call, so moving the object moves all its sections
// together.
const Matrix4x4& ManualObject::ManualObjectSection::getWorldTransforms() const
{
    return m_parent->getWorldTransforms();
}

void ManualObject::ManualObjectSection::getWorldTransforms(Matrix4x4& out) const
{
    out = m_parent->getWorldTransforms();
}

// ---- object ----

ManualObject::ManualObject(const std::string& name)
    : m_name(name), m_dynamic(false), m_currentSection(nullptr), m_updating(false),
      m_tempVertex{0, 0, 0, 0}, m_tempVertexPending(false), m_declSize(0), m_anyColour(false),
      m_anyIndex(false), m_useIdentityProjection(false), m_useIdentityView(false),
      m_worldTransform(Matrix4x4::IDENTITY), m_renderQueueGroup(0), m_renderGroupPriority(0)
{
}

ManualObject::~ManualObject() { clear(); }

void ManualObject::clear()
{
    for (ManualObjectSection* section : m_sections)
        delete section;
    m_sections.clear();
    m_anyIndex = false;
}

// Empties the lists and flags but leaves m_tempVertex alone, so the last colour set is still in it
// when the next recording starts.
void ManualObject::resetRecording()
{
    m_tempVertexList.clear();
    m_tempIndexList.clear();
    m_tempVertexPending = false;
    m_anyColour = false;
    m_anyIndex = false;
}

void ManualObject::begin(RenderOperation::OperationType type)
{
    if (m_currentSection) {
        WQG_EXCEPT(InvalidCallException, ERR_INVALID_CALL,
                   "cannot call begin() again until after you call end()",
                   "wq::graphics::ManualObject::begin", 62);
    }
    auto* section = new ManualObjectSection(this, type);
    section->setUseIdentityProjection(m_useIdentityProjection);
    section->setUseIdentityView(m_useIdentityView);
    m_sections.push_back(section);
    m_currentSection = section;
    m_updating = false;
    // A new section has no vertex layout yet; the stride grows from 0 when end() adds the
    // elements.
    m_declSize = 0;
    resetRecording();
}

// Reopens an existing section and replaces its contents. The vertex declaration made by the first
// recording is kept, so the layout cannot change here.
void ManualObject::beginUpdate(size_t sectionIndex)
{
    if (m_currentSection) {
        WQG_EXCEPT(InvalidCallException, ERR_INVALID_CALL,
                   "cannot call begin() again until after you call end()",
                   "wq::graphics::ManualObject::beginUpdate", 80);
    }
    if (sectionIndex >= m_sections.size()) {
        WQG_EXCEPT(InvalidParametersException, ERR_INVALID_PARAMETERS,
                   "Invalid section index - out of range.",
                   "wq::graphics::ManualObject::beginUpdate", 86);
    }
    m_currentSection = m_sections[sectionIndex];
    m_updating = true;
    RenderOperation* op = m_currentSection->getRenderOperation();
    op->vertexData->vertexCount = 0;
    if (op->indexData)
        op->indexData->indexCount = 0;
    // Indexes are switched off until index() is called again, so an update without indexes does
    // not draw with the old index data.
    op->useIndexes = false;
    // The stride comes from the existing declaration because end() adds no elements during an
    // update.
    m_declSize = op->vertexData->vertexDeclaration->getVertexSize(0);
    resetRecording();
}

ManualObject::ManualObjectSection* ManualObject::end()
{
    if (!m_currentSection) {
        WQG_EXCEPT(InvalidCallException, ERR_INVALID_CALL,
                   "You cannot call end() until after you call begin()",
                   "wq::graphics::ManualObject::end", 108);
    }
    // The last vertex is still waiting in m_tempVertex, since no further position() call came to
    // push it. Without this step a triangle of three position() calls would upload two vertices.
    if (m_tempVertexPending) {
        copyTempVertexToTempVertexBuffer();
        m_tempVertexPending = false;
    }
    copyTempVertexBufferToVertexBuffer();
    if (m_anyIndex)
        copyTempIndexBufferToVertexIndexBuffer();
    m_currentSection = nullptr;
    return nullptr;
}

// Starts a new vertex and thereby completes the one before. For position(A), color(red),
// position(B), vertex A is stored with red at the second position() call, so attributes have to
// follow the position they belong to.
void ManualObject::position(float x, float y, float z)
{
    if (!m_currentSection) {
        WQG_EXCEPT(InvalidCallException, ERR_INVALID_CALL, kMustBegin,
                   "wq::graphics::ManualObject::position", 133);
    }
    if (m_tempVertexPending)
        copyTempVertexToTempVertexBuffer();
    m_tempVertex.x = x;
    m_tempVertex.y = y;
    m_tempVertex.z = z;
    m_tempVertexPending = true;
}

void ManualObject::position(const Vector3& pos) { position(pos.x, pos.y, pos.z); }

void ManualObject::color(const ColorValue& colour)
{
    if (!m_currentSection) {
        WQG_EXCEPT(InvalidCallException, ERR_INVALID_CALL, kMustBegin,
                   "wq::graphics::ManualObject::color", 168);
    }
    // The colour is not reset between vertices, so one call also colours the vertices that follow
    // until the next color() call.
    m_tempVertex.colour = colour.getAsARGB();
    m_anyColour = true;
}

void ManualObject::color(float r, float g, float b, float a) { color(ColorValue(r, g, b, a)); }

void ManualObject::index(uint32_t idx)
{
    if (!m_currentSection) {
        WQG_EXCEPT(InvalidCallException, ERR_INVALID_CALL, kMustBegin,
                   "wq::graphics::ManualObject::index", 186);
    }
    m_anyIndex = true;
    // 65535 is the largest value that fits 16 bits, so a single index of 65536 or more switches
    // the whole section to 32-bit indexes. beginUpdate() does not clear this flag, so a section
    // that became wide stays wide.
    if (idx >= 65536)
        m_currentSection->set32BitIndices(true);
    RenderOperation* op = m_currentSection->getRenderOperation();
    if (!op->indexData)
        op->indexData = new IndexData();
    op->useIndexes = true;
    m_tempIndexList.push_back(idx);
}

void ManualObject::triangle(uint32_t, uint32_t, uint32_t) {}
void ManualObject::quad(uint32_t, uint32_t, uint32_t, uint32_t) {}

void ManualObject::_updateRenderQueue(RenderQueue* queue)
{
    for (ManualObjectSection* section : m_sections)
        queue->addRenderable(section, m_renderQueueGroup, m_renderGroupPriority);
}

void ManualObject::copyTempVertexToTempVertexBuffer() { m_tempVertexList.push_back(m_tempVertex); }

void ManualObject::copyTempVertexBufferToVertexBuffer()
{
    RenderOperation* op = m_currentSection->getRenderOperation();
    VertexData* data = op->vertexData;
    data->vertexCount = uint32_t(m_tempVertexList.size());
    // The layout is declared once, on the first recording: position takes 12 bytes at offset 0 and
    // an optional colour takes 4 bytes at offset 12. The stride is therefore 12 without colours
    // and 16 with them. Adding the elements again on an update would duplicate them.
    if (!m_updating) {
        data->vertexDeclaration->addElement(0, m_declSize, TYPE_FLOAT3, SEMANTIC_POSITION, 0);
        m_declSize += 12;
        if (m_anyColour) {
            data->vertexDeclaration->addElement(0, m_declSize, TYPE_COLOR, SEMANTIC_DIFFUSE, 0);
            m_declSize += 4;
        }
    }
    const auto usage = m_dynamic ? HardwareBuffer::Usage(6) : HardwareBuffer::Usage(5);
    // An update creates a new buffer too, sized for the new vertex count, and the binding below
    // replaces the previous one at source 0.
    VertexBufferSharedPtr buffer = Core::instance()->getVertexBufferManager()->createVertexBuffer(
        m_declSize, data->vertexCount, usage, false);
    data->vertexBufferBinding->setBinding(0, buffer);
    // An empty recording stops here, before there is anything to lock or copy.
    if (data->vertexCount == 0 || m_declSize == 0)
        return;
    auto* out = static_cast<uint8_t*>(buffer->lock(HardwareBuffer::LOCK_DISCARD));
    // A vertex never holds more than its declared size, whatever this recording added.
    const bool writeColour = m_anyColour && m_declSize >= 16;
    for (const TempVertex& vertex : m_tempVertexList) {
        // Copies x, y and z in one go, which relies on the three floats lying next to each other
        // in TempVertex.
        std::memcpy(out, &vertex.x, 12);
        if (writeColour)
            std::memcpy(out + 12, &vertex.colour, 4);
        // Moves on by the declared stride and not by the bytes written, so each vertex starts
        // where the declaration expects it.
        out += m_declSize;
    }
    buffer->unlock();
}

void ManualObject::copyTempIndexBufferToVertexIndexBuffer()
{
    RenderOperation* op = m_currentSection->getRenderOperation();
    IndexData* data = op->indexData;
    data->indexCount = uint32_t(m_tempIndexList.size());
    const bool wide = m_currentSection->get32BitIndices();
    const auto usage = m_dynamic ? HardwareBuffer::Usage(6) : HardwareBuffer::Usage(5);
    data->indexBuffer = Core::instance()->getVertexBufferManager()->createVertexIndexBuffer(
        wide ? VertexIndexBuffer::INDEX_32BIT : VertexIndexBuffer::INDEX_16BIT, data->indexCount,
        usage, false);
    if (data->indexCount == 0)
        return;
    void* out = data->indexBuffer->lock(HardwareBuffer::LOCK_DISCARD);
    if (wide) {
        std::memcpy(out, m_tempIndexList.data(), m_tempIndexList.size() * 4);
    } else {
        auto* narrow = static_cast<uint16_t*>(out);
        // Narrowing loses nothing here, because index() would have made the section wide for a
        // value above 65535.
        for (size_t i = 0; i < m_tempIndexList.size(); ++i)
            narrow[i] = uint16_t(m_tempIndexList[i]);
    }
    data->indexBuffer->unlock();
}

} // namespace wq::graphics

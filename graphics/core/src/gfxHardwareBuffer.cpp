#include "graphics/core/include/gfxHardwareBuffer.h"

#include "graphics/core/include/gfxCore.h"
#include "graphics/core/include/gfxVertexDeclaration.h"
#include "graphics/core/src/gfxSourceFile.h"

namespace wq::graphics {

namespace {
const char* const kSourceFile = "graphics/core/src/gfxSerialHardwareBuffer.cpp";
const char* const kBindingFile = "graphics/core/src/gfxVertexBuffer.cpp";
} // namespace

HardwareBuffer::~HardwareBuffer() = default;

void HardwareBuffer::unlock()
{
    if (m_locked) {
        unlockImpl();
        m_locked = false;
    }
}

void* SerialHardwareBuffer::lock(LockOptions options)
{
    return lock(0, m_sizeInBytes, options);
}

void* SerialHardwareBuffer::lock(uint32_t offset, uint32_t length, LockOptions options)
{
    if (m_locked) {
        WQG_EXCEPT(InternalErrorException, ERR_INTERNAL_ERROR,
                   "This SerialHardwareBuffer is locked",
                   "wq::graphics::SerialHardwareBuffer::lock", 40);
    }
    void* data = lockImpl(offset, length, options);
    m_locked = true;
    m_lockStart = offset;
    m_lockSize = length;
    return data;
}

VertexBuffer::VertexBuffer(uint32_t vertexSize, uint32_t numVertices, Usage usage)
    : SerialHardwareBuffer(usage), m_numVertices(numVertices), m_vertexSize(vertexSize)
{
    m_sizeInBytes = vertexSize * numVertices;
}

VertexBuffer::~VertexBuffer()
{
    if (m_registry && m_registry->manager)
        m_registry->manager->_notifyVertexBufferDestroyed(this);
}

VertexIndexBuffer::VertexIndexBuffer(IndexType type, uint32_t numIndexes, Usage usage)
    : SerialHardwareBuffer(usage), m_indexType(type), m_numIndexes(numIndexes),
      m_indexSize(type == INDEX_32BIT ? 4 : 2)
{
    m_sizeInBytes = m_indexSize * numIndexes;
}

VertexIndexBuffer::~VertexIndexBuffer()
{
    if (m_registry && m_registry->manager)
        m_registry->manager->_notifyVertexIndexBufferDestroyed(this);
}

// ---- VertexBufferBinding ----

VertexBufferBinding::VertexBufferBinding() : m_highIndex(0) {}

VertexBufferBinding::~VertexBufferBinding() { unsetAllBindings(); }

void VertexBufferBinding::setBinding(unsigned short index, const VertexBufferSharedPtr& buffer)
{
    m_bindings[index] = buffer;
    m_highIndex = std::max<unsigned short>(m_highIndex, static_cast<unsigned short>(index + 1));
}

void VertexBufferBinding::unsetBinding(unsigned short index) { m_bindings.erase(index); }

void VertexBufferBinding::unsetAllBindings()
{
    m_bindings.clear();
    m_highIndex = 0;
}

const VertexBufferBinding::VertexBufferBindingMap& VertexBufferBinding::getBindings() const
{
    return m_bindings;
}

const VertexBufferSharedPtr& VertexBufferBinding::getBuffer(unsigned short index) const
{
    auto it = m_bindings.find(index);
    if (it == m_bindings.end()) {
        throw ItemNotFindException(ERR_ITEM_NOT_FOUND, "No buffer is bound to that index.",
                                   "wq::graphics::VertexBufferBinding::getBuffer", kBindingFile,
                                   89);
    }
    return it->second;
}

bool VertexBufferBinding::isBufferBound(unsigned short index) const
{
    return m_bindings.count(index) != 0;
}

size_t VertexBufferBinding::getBufferCount() const { return m_bindings.size(); }

unsigned short VertexBufferBinding::getNextIndex() const { return m_highIndex++; }

unsigned short VertexBufferBinding::getLastBoundIndex() const
{
    return m_bindings.empty() ? 0 : static_cast<unsigned short>(m_bindings.rbegin()->first + 1);
}

// ---- VertexData, IndexData ----

VertexData::VertexData() : vertexDeclaration(nullptr), vertexBufferBinding(nullptr),
                           vertexStart(0), vertexCount(0)
{
    VertexBufferManager* manager = Core::instance()->getVertexBufferManager();
    m_link = manager->_getRegistryLink();
    vertexDeclaration = manager->createVertexDeclaration();
    vertexBufferBinding = manager->createVertexBufferBinding();
}

VertexData::~VertexData()
{
    // A manager that is gone has already deleted what it made.
    if (m_link && m_link->manager) {
        m_link->manager->destroyVertexDeclaration(vertexDeclaration);
        m_link->manager->destroyVertexBufferBinding(vertexBufferBinding);
    }
}

IndexData::IndexData() : indexStart(0), indexCount(0) {}
IndexData::~IndexData() = default;

// ---- VertexBufferManager ----

VertexBufferManager::VertexBufferManager() : m_link(std::make_shared<BufferRegistryLink>())
{
    m_link->manager = this;
}

VertexBufferManager::~VertexBufferManager()
{
    m_link->manager = nullptr;
    destroyAllVertexDeclaration();
    destroyAllVertexBufferBinding();
    m_vertexBuffers.clear();
    m_indexBuffers.clear();
}

VertexBufferSharedPtr VertexBufferManager::createVertexBuffer(uint32_t vertexSize,
                                                              uint32_t numVertices,
                                                              HardwareBuffer::Usage usage,
                                                              bool useShadowBuffer)
{
    VertexBufferSharedPtr buffer(
        createVertexBufferImp(vertexSize, numVertices, usage, useShadowBuffer));
    buffer->m_registry = m_link;
    m_vertexBuffers.insert(buffer.get());
    return buffer;
}

VertexIndexBufferSharedPtr VertexBufferManager::createVertexIndexBuffer(
    VertexIndexBuffer::IndexType type, uint32_t numIndexes, HardwareBuffer::Usage usage,
    bool useShadowBuffer)
{
    VertexIndexBufferSharedPtr buffer(
        createVertexIndexBufferImp(type, numIndexes, usage, useShadowBuffer));
    buffer->m_registry = m_link;
    m_indexBuffers.insert(buffer.get());
    return buffer;
}

VertexDeclaration* VertexBufferManager::createVertexDeclaration()
{
    VertexDeclaration* declaration = createVertexDeclarationImp();
    m_declarations.insert(declaration);
    return declaration;
}

void VertexBufferManager::destroyVertexDeclaration(VertexDeclaration* declaration)
{
    if (!declaration)
        return;
    m_declarations.erase(declaration);
    delete declaration;
}

void VertexBufferManager::destroyAllVertexDeclaration()
{
    for (VertexDeclaration* declaration : m_declarations)
        delete declaration;
    m_declarations.clear();
}

VertexBufferBinding* VertexBufferManager::createVertexBufferBinding()
{
    VertexBufferBinding* binding = createVertexBufferBindingImp();
    m_bufferBindings.insert(binding);
    return binding;
}

void VertexBufferManager::destroyVertexBufferBinding(VertexBufferBinding* binding)
{
    if (!binding)
        return;
    m_bufferBindings.erase(binding);
    delete binding;
}

void VertexBufferManager::destroyAllVertexBufferBinding()
{
    // Deleting a binding releases its buffers, whose destructors edit the buffer registry only.
    std::set<VertexBufferBinding*> bindings;
    bindings.swap(m_bufferBindings);
    for (VertexBufferBinding* binding : bindings)
        delete binding;
}

void VertexBufferManager::destroyAllVertexBuffer() { m_vertexBuffers.clear(); }
void VertexBufferManager::destroyAllVertexIndexBuffer() { m_indexBuffers.clear(); }

void VertexBufferManager::_notifyVertexBufferDestroyed(VertexBuffer* buffer)
{
    m_vertexBuffers.erase(buffer);
}

void VertexBufferManager::_notifyVertexIndexBufferDestroyed(VertexIndexBuffer* buffer)
{
    m_indexBuffers.erase(buffer);
}

VertexDeclaration* VertexBufferManager::createVertexDeclarationImp()
{
    return new VertexDeclaration();
}

VertexBufferBinding* VertexBufferManager::createVertexBufferBindingImp()
{
    return new VertexBufferBinding();
}

} // namespace wq::graphics

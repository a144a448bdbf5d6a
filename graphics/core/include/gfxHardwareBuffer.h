/*
 * Defines the device-independent side of vertex and index storage: lockable buffers, the binding
 * of buffers to streams, and the manager that creates them. Public calls such as lock and
 * createVertexBuffer form the interface, while protected Impl and Imp functions are the points a
 * render system fills in. Buffers are held by shared pointers, and the manager's sets of them are
 * plain pointers that own nothing. Manager, buffers and vertex data share one small link object,
 * through which they can tell whether the manager still exists.
 */
#pragma once

#include "graphics/core/include/gfxPrerequisites.h"

#include <boost/shared_ptr.hpp>

#include <map>
#include <memory>
#include <set>

namespace wq::graphics {

/** A lockable buffer: usage bits and the locked flag. */
class WQGRAPHICS_API HardwareBuffer {
public:
    // Single bits, meant to be combined: USAGE_DYNAMIC with USAGE_WRITE_ONLY gives 2 | 4 = 6. Test
    // them with a mask, not with equality.
    enum Usage : int32_t {
        USAGE_STATIC = 1,
        USAGE_DYNAMIC = 2,
        USAGE_WRITE_ONLY = 4,
        USAGE_DISCARDABLE = 8,
    };
    // Exclusive choices, not bits. LOCK_DISCARD | LOCK_READ_ONLY would be 1 | 2 = 3, which is
    // LOCK_NO_OVERWRITE, so compare for equality and do not combine them.
    enum LockOptions : int32_t {
        LOCK_NORMAL = 0,
        LOCK_DISCARD = 1,
        LOCK_READ_ONLY = 2,
        LOCK_NO_OVERWRITE = 3,
    };

    explicit HardwareBuffer(Usage usage) : m_usage(usage), m_locked(false) {}
    virtual ~HardwareBuffer();

    virtual void unlock();
    bool isLocked() const { return m_locked; }
    Usage getUsage() const { return m_usage; }

protected:
    // This class has an unlock but no lock, as the arguments of a lock depend on the kind of
    // buffer: a byte range for SerialHardwareBuffer, a rectangle for D3D9Surface.
    virtual void unlockImpl() = 0;

    Usage m_usage;
    bool m_locked;
};

// Without this operator the result of | would be an integer, which does not convert back to Usage
// implicitly. A combined value such as 6 has no enumerator but is valid, because the enum's
// underlying type is fixed.
inline HardwareBuffer::Usage operator|(HardwareBuffer::Usage a, HardwareBuffer::Usage b)
{
    return HardwareBuffer::Usage(int32_t(a) | int32_t(b));
}

/** A buffer of bytes that locks a byte range; the range of the latest lock is kept. */
class WQGRAPHICS_API SerialHardwareBuffer : public HardwareBuffer {
public:
    explicit SerialHardwareBuffer(Usage usage) : HardwareBuffer(usage) {}

    virtual void* lock(LockOptions options);
    // Offset and length count bytes, not elements, and the range must lie within getSizeInBytes().
    // Ten vertices of 16 bytes starting at vertex 4 are offset 64 and length 160.
    virtual void* lock(uint32_t offset, uint32_t length, LockOptions options);

    uint32_t getSizeInBytes() const { return m_sizeInBytes; }
    uint32_t getLockStart() const { return m_lockStart; }
    uint32_t getLockSize() const { return m_lockSize; }

protected:
    // Device buffers override this function and not lock(), which keeps both lock overloads
    // visible in them; overriding one overload there would hide the other.
    virtual void* lockImpl(uint32_t offset, uint32_t length, LockOptions options) = 0;

    // Zero until a derived class sets it, since the constructor receives only the usage and knows
    // neither element size nor count.
    uint32_t m_sizeInBytes = 0;
    uint32_t m_lockStart = 0;
    uint32_t m_lockSize = 0;
};

/**
 * The registry entry a buffer keeps of the manager that made it. The manager clears it when it
 * is destroyed, so a buffer that outlives its manager has nobody to tell and tells nobody.
 */
struct BufferRegistryLink {
    // The indirection lets one write reach each holder: they share this struct, so clearing the
    // pointer once informs them all. Check it for null before calling through it.
    VertexBufferManager* manager = nullptr;
};

class WQGRAPHICS_API VertexBuffer : public SerialHardwareBuffer {
public:
    // Size comes before count, and both are uint32_t, so swapped arguments compile without
    // complaint. (16, 100) means 100 vertices of 16 bytes, 1600 bytes in total.
    VertexBuffer(uint32_t vertexSize, uint32_t numVertices, Usage usage);
    ~VertexBuffer() override;

    uint32_t getVertexSize() const { return m_vertexSize; }
    uint32_t getNumVertices() const { return m_numVertices; }

protected:
    uint32_t m_numVertices;
    uint32_t m_vertexSize;

private:
    // The constructor has no parameter for the link; the friendship gives the manager access to
    // the private m_registry.
    friend class VertexBufferManager;
    std::shared_ptr<BufferRegistryLink> m_registry;
};

class WQGRAPHICS_API VertexIndexBuffer : public SerialHardwareBuffer {
public:
    // The values are tags, not widths. An index takes 2 or 4 bytes, so 300 indexes need 600 bytes
    // with INDEX_16BIT and 1200 with INDEX_32BIT.
    enum IndexType : int32_t { INDEX_16BIT = 0, INDEX_32BIT = 1 };

    VertexIndexBuffer(IndexType type, uint32_t numIndexes, Usage usage);
    ~VertexIndexBuffer() override;

    IndexType getType() const { return m_indexType; }
    uint32_t getNumIndexes() const { return m_numIndexes; }
    uint32_t getIndexSize() const { return m_indexSize; }

protected:
    IndexType m_indexType;
    uint32_t m_numIndexes;
    uint32_t m_indexSize;

private:
    friend class VertexBufferManager;
    std::shared_ptr<BufferRegistryLink> m_registry;
};

using VertexBufferSharedPtr = boost::shared_ptr<VertexBuffer>;
using VertexIndexBufferSharedPtr = boost::shared_ptr<VertexIndexBuffer>;

/** Shared vertex buffers by stream index. */
class WQGRAPHICS_API VertexBufferBinding {
public:
    using VertexBufferBindingMap = std::map<unsigned short, VertexBufferSharedPtr>;

    VertexBufferBinding();
    virtual ~VertexBufferBinding();

    virtual void setBinding(unsigned short index, const VertexBufferSharedPtr& buffer);
    virtual void unsetBinding(unsigned short index);
    virtual void unsetAllBindings();
    virtual const VertexBufferBindingMap& getBindings() const;
    // Returns a reference to a shared pointer, not a new share. Copy it if the buffer has to
    // outlive a later change of the bindings.
    virtual const VertexBufferSharedPtr& getBuffer(unsigned short index) const;
    virtual bool isBufferBound(unsigned short index) const;
    virtual size_t getBufferCount() const;
    // Const, yet it advances m_highIndex. Call it once per stream and keep the result instead of
    // calling it again to read the same index.
    virtual unsigned short getNextIndex() const;
    virtual unsigned short getLastBoundIndex() const;

protected:
    // Each entry holds a share, so a bound buffer stays alive until it is unbound or replaced.
    // Streams may have gaps: with 0 and 3 bound there are two entries, although the highest index
    // is 3.
    VertexBufferBindingMap m_bindings;
    // Grows under setBinding and getNextIndex, which counts as a read in the interface.
    mutable unsigned short m_highIndex;
};

/** Declaration, binding and vertex range of a render operation; made through the core's manager. */
class WQGRAPHICS_API VertexData {
public:
    VertexData();
    ~VertexData();
    // A copy would hold the same declaration and binding pointers, and two destructors would then
    // answer for one pair.
    VertexData(const VertexData&) = delete;
    VertexData& operator=(const VertexData&) = delete;

    VertexDeclaration* vertexDeclaration;
    VertexBufferBinding* vertexBufferBinding;
    uint32_t vertexStart;
    uint32_t vertexCount;

private:
    // The declaration and binding belong to the manager, so their pointers are valid no longer
    // than it is; the link tells whether it still exists.
    std::shared_ptr<BufferRegistryLink> m_link;
};

// Unlike VertexData it holds a share of its buffer and nothing that the manager owns, so it needs
// no registry link.
class WQGRAPHICS_API IndexData {
public:
    IndexData();
    ~IndexData();

    VertexIndexBufferSharedPtr indexBuffer;
    uint32_t indexStart;
    uint32_t indexCount;
};

/**
 * Makes buffers, declarations and bindings. Buffers belong to their shared owners; the manager
 * keeps a registry of the live ones. Declarations and bindings belong to the manager.
 */
class WQGRAPHICS_API VertexBufferManager {
public:
    VertexBufferManager();
    virtual ~VertexBufferManager();
    VertexBufferManager(const VertexBufferManager&) = delete;
    VertexBufferManager& operator=(const VertexBufferManager&) = delete;

    virtual VertexBufferSharedPtr createVertexBuffer(uint32_t vertexSize, uint32_t numVertices,
                                                     HardwareBuffer::Usage usage,
                                                     bool useShadowBuffer = false);
    virtual VertexIndexBufferSharedPtr createVertexIndexBuffer(VertexIndexBuffer::IndexType type,
                                                               uint32_t numIndexes,
                                                               HardwareBuffer::Usage usage,
                                                               bool useShadowBuffer = false);

    VertexDeclaration* createVertexDeclaration();
    void destroyVertexDeclaration(VertexDeclaration* declaration);
    void destroyAllVertexDeclaration();
    VertexBufferBinding* createVertexBufferBinding();
    void destroyVertexBufferBinding(VertexBufferBinding* binding);
    void destroyAllVertexBufferBinding();
    void destroyAllVertexBuffer();
    void destroyAllVertexIndexBuffer();

    // Treat the pointer as a key into m_vertexBuffers. In a call made from the base destructor,
    // the derived device part of the buffer is already gone.
    void _notifyVertexBufferDestroyed(VertexBuffer* buffer);
    void _notifyVertexIndexBufferDestroyed(VertexIndexBuffer* buffer);

    // The set does not own its buffers. Letting go of a buffer's last share while walking the set
    // can remove the element under the iterator, so step on first or walk a copy.
    const std::set<VertexBuffer*>& getVertexBuffers() const { return m_vertexBuffers; }
    const std::set<VertexIndexBuffer*>& getIndexBuffers() const { return m_indexBuffers; }
    size_t getDeclarationCount() const { return m_declarations.size(); }
    size_t getBindingCount() const { return m_bufferBindings.size(); }
    const std::shared_ptr<BufferRegistryLink>& _getRegistryLink() const { return m_link; }

protected:
    // Returns a bare new buffer that has no owner yet; the public createVertexBuffer is the one
    // that returns it under a shared pointer.
    virtual VertexBuffer* createVertexBufferImp(uint32_t vertexSize, uint32_t numVertices,
                                                HardwareBuffer::Usage usage,
                                                bool useShadowBuffer) = 0;
    virtual VertexIndexBuffer* createVertexIndexBufferImp(VertexIndexBuffer::IndexType type,
                                                          uint32_t numIndexes,
                                                          HardwareBuffer::Usage usage,
                                                          bool useShadowBuffer) = 0;
    virtual VertexDeclaration* createVertexDeclarationImp();
    virtual VertexBufferBinding* createVertexBufferBindingImp();

    std::set<VertexBuffer*> m_vertexBuffers;
    std::set<VertexIndexBuffer*> m_indexBuffers;
    std::set<VertexDeclaration*> m_declarations;
    std::set<VertexBufferBinding*> m_bufferBindings;

private:
    std::shared_ptr<BufferRegistryLink> m_link;
};

} // namespace wq::graphics

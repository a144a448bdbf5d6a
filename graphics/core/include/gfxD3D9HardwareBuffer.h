/*
 * Puts the engine's vertex buffers, index buffers and vertex declarations on top of Direct3D 9
 * objects, with a manager as the factory for the three. The lockImpl and unlockImpl overrides
 * supply the device part of the locking that the base classes offer. Buffers remember the memory
 * pool they were made in, because Direct3D refuses to reset a device while D3DPOOL_DEFAULT
 * resources exist. The manager therefore has one pass that releases such resources and one that
 * makes them again, to be run before and after the reset.
 */
#pragma once

// The Direct3D 9 forms of the engine's buffers and declarations. Includes the device header:
// only the renderer's own sources and the host's device code need it.

#include "graphics/core/include/gfxHardwareBuffer.h"
#include "graphics/core/include/gfxVertexDeclaration.h"

#include "platform/d3d9/D3D9.h"
#include "platform/d3d9/RefPtr.h"

namespace wq::graphics {

/** Lock flags a buffer of the given usage passes to the device for the engine's options. */
WQGRAPHICS_API DWORD d3d9BufferLockFlags(HardwareBuffer::LockOptions options,
                                         HardwareBuffer::Usage usage);

class WQGRAPHICS_API D3D9VertexBuffer : public VertexBuffer {
public:
    D3D9VertexBuffer(IDirect3DDevice9* device, uint32_t vertexSize, uint32_t numVertices,
                     Usage usage);
    ~D3D9VertexBuffer() override;

    // The pointer is borrowed from the RefPtr. Fetch it anew after a device reset, since a
    // recreated buffer is a different device object.
    IDirect3DVertexBuffer9* getD3D9VertexBuffer() const { return m_d3dBuffer.get(); }
    D3DPOOL getPool() const { return m_pool; }
    // Takes the device as an argument because the buffer keeps no device pointer of its own;
    // recreateIfDefaultPool needs one for the same reason.
    void createD3D9VerxtexBuffer(IDirect3DDevice9* device);
    bool releaseIfDefaultPool();
    // A newly created Direct3D buffer has undefined contents, so the device does not bring the old
    // vertices back by itself.
    bool recreateIfDefaultPool(IDirect3DDevice9* device);

protected:
    // Offset and length are in bytes. Direct3D reads offset 0 with length 0 as the whole buffer,
    // so an empty range handed to the device is not a lock of nothing.
    void* lockImpl(uint32_t offset, uint32_t length, LockOptions options) override;
    void unlockImpl() override;

private:
    d3d9::RefPtr<IDirect3DVertexBuffer9> m_d3dBuffer;
    D3DPOOL m_pool;
};

class WQGRAPHICS_API D3D9VertexIndexBuffer : public VertexIndexBuffer {
public:
    D3D9VertexIndexBuffer(IDirect3DDevice9* device, IndexType type, uint32_t numIndexes,
                          Usage usage);
    ~D3D9VertexIndexBuffer() override;

    IDirect3DIndexBuffer9* getD3D9IndexBuffer() const { return m_d3dBuffer.get(); }
    D3DPOOL getPool() const { return m_pool; }
    void createD3D9IndexBuffer(IDirect3DDevice9* device);
    bool releaseIfDefaultPool();
    bool recreateIfDefaultPool(IDirect3DDevice9* device);

protected:
    void* lockImpl(uint32_t offset, uint32_t length, LockOptions options) override;
    void unlockImpl() override;

private:
    d3d9::RefPtr<IDirect3DIndexBuffer9> m_d3dBuffer;
    D3DPOOL m_pool;
};

/** Builds the device's declaration for the element list on demand and keeps it until a change. */
class WQGRAPHICS_API D3D9VertexDeclaration : public VertexDeclaration {
public:
    explicit D3D9VertexDeclaration(IDirect3DDevice9* device);
    ~D3D9VertexDeclaration() override;

    // This and the following overrides are needed because a Direct3D vertex declaration cannot be
    // changed once made: after an edit of the element list, a device object built earlier no
    // longer matches it.
    const VertexElement& addElement(unsigned short source, uint32_t offset, VertexElementType type,
                                    VertexElementSemantic semantic,
                                    unsigned short index = 0) override;
    const VertexElement& insertElement(unsigned short position, unsigned short source,
                                       uint32_t offset, VertexElementType type,
                                       VertexElementSemantic semantic,
                                       unsigned short index = 0) override;
    void removeElement(VertexElementSemantic semantic, unsigned short index = 0) override;
    void removeElement(unsigned short position) override;
    void removeAllElements() override;
    void modifyElement(unsigned short position, unsigned short source, uint32_t offset,
                       VertexElementType type, VertexElementSemantic semantic,
                       unsigned short index = 0) override;

    // Not const, since a call may have to build the device object. Ask again after an edit instead
    // of keeping the old pointer.
    IDirect3DVertexDeclaration9* getD3DVertexDeclaration();

private:
    // A plain pointer, unlike the RefPtr below, so it does not itself keep the device alive; the
    // device must still exist when the declaration is rebuilt.
    IDirect3DDevice9* m_device;
    d3d9::RefPtr<IDirect3DVertexDeclaration9> m_d3dDeclaration;
    // The pointer alone cannot tell a current declaration from a stale one, as an object built
    // before an edit is still non-null.
    bool m_needsRebuild;
};

// The order around a device reset is releaseDefaultPoolResources, the reset, then
// recreateDefaultPoolResources. The base's m_vertexBuffers and m_indexBuffers give access to the
// live buffers without owning them.
class WQGRAPHICS_API D3D9VertexBufferManager : public VertexBufferManager {
public:
    explicit D3D9VertexBufferManager(IDirect3DDevice9* device);
    ~D3D9VertexBufferManager() override;

    void releaseDefaultPoolResources();
    void recreateDefaultPoolResources();

protected:
    VertexBuffer* createVertexBufferImp(uint32_t vertexSize, uint32_t numVertices,
                                        HardwareBuffer::Usage usage,
                                        bool useShadowBuffer) override;
    VertexIndexBuffer* createVertexIndexBufferImp(VertexIndexBuffer::IndexType type,
                                                  uint32_t numIndexes,
                                                  HardwareBuffer::Usage usage,
                                                  bool useShadowBuffer) override;
    // The base version is not pure, so the class would still compile without this override, but
    // declarations would no longer be made as D3D9VertexDeclaration.
    VertexDeclaration* createVertexDeclarationImp() override;

private:
    IDirect3DDevice9* m_device;
};

} // namespace wq::graphics

#include "graphics/core/include/gfxD3D9HardwareBuffer.h"

#include "graphics/core/src/gfxD3D9Error.h"
#include "graphics/core/src/gfxSourceFile.h"

#include <vector>

namespace wq::graphics {

namespace {
const char* const kVertexFile = "graphics/core/src/gfxD3D9VertexBuffer.cpp";
const char* const kIndexFile = "graphics/core/src/gfxD3D9VertexIndexBuffer.cpp";
const char* const kDeclarationFile = "graphics/core/src/gfxD3D9VertexDeclaration.cpp";
const char* const kSourceFile = "graphics/core/src/gfxD3D9VertexBufferManager.cpp";

bool has(HardwareBuffer::Usage usage, int bits) { return (int(usage) & bits) == bits; }

bool dynamicDiscardable(HardwareBuffer::Usage usage)
{
    return has(usage, HardwareBuffer::USAGE_DYNAMIC | HardwareBuffer::USAGE_DISCARDABLE);
}

D3DPOOL poolFor(HardwareBuffer::Usage usage)
{
    return has(usage, HardwareBuffer::USAGE_DISCARDABLE) ? D3DPOOL_DEFAULT : D3DPOOL_MANAGED;
}

DWORD d3dUsageFor(HardwareBuffer::Usage usage)
{
    DWORD result = dynamicDiscardable(usage) ? D3DUSAGE_DYNAMIC : 0;
    if (has(usage, HardwareBuffer::USAGE_WRITE_ONLY))
        result |= D3DUSAGE_WRITEONLY;
    return result;
}

void failed(const char* file, const std::string& text, const char* source, long line, HRESULT hr)
{
    throw RenderingAPIException(ERR_RENDERING_API, text + dxErrorText(hr), source, file, line);
}

// Vertex and index buffers share these steps; only the device object's type differs.
template <class D3DBuffer>
bool releaseDefaultPool(D3DPOOL pool, d3d9::RefPtr<D3DBuffer>& buffer)
{
    if (pool != D3DPOOL_DEFAULT)
        return false;
    buffer.reset();
    return true;
}

struct FailureSite {
    const char* file;
    const char* text;
    const char* source;
    long line;
};

template <class D3DBuffer>
void* lockBuffer(D3DBuffer* buffer, uint32_t offset, uint32_t length, DWORD flags,
                 const FailureSite& site)
{
    void* data = nullptr;
    HRESULT hr = buffer ? buffer->Lock(offset, length, &data, flags) : D3DERR_INVALIDCALL;
    if (FAILED(hr))
        failed(site.file, site.text, site.source, site.line, hr);
    return data;
}

template <class D3DBuffer>
void unlockBuffer(D3DBuffer* buffer, const FailureSite& site)
{
    HRESULT hr = buffer ? buffer->Unlock() : D3DERR_INVALIDCALL;
    if (FAILED(hr))
        failed(site.file, site.text, site.source, site.line, hr);
}

D3DDECLTYPE declType(VertexElementType type)
{
    switch (type) {
    case TYPE_FLOAT1: return D3DDECLTYPE_FLOAT1;
    case TYPE_FLOAT2: return D3DDECLTYPE_FLOAT2;
    case TYPE_FLOAT3: return D3DDECLTYPE_FLOAT3;
    case TYPE_FLOAT4: return D3DDECLTYPE_FLOAT4;
    case TYPE_COLOR:
    case TYPE_PACKED_COLOR_A:
    case TYPE_PACKED_COLOR_B: return D3DDECLTYPE_D3DCOLOR;
    case TYPE_SHORT2: return D3DDECLTYPE_SHORT2;
    case TYPE_SHORT4: return D3DDECLTYPE_SHORT4;
    case TYPE_UBYTE4: return D3DDECLTYPE_UBYTE4;
    case TYPE_SHORT1:
    case TYPE_SHORT3: break;
    }
    return D3DDECLTYPE_FLOAT3;
}

D3DDECLUSAGE declUsage(VertexElementSemantic semantic)
{
    switch (semantic) {
    case SEMANTIC_POSITION: return D3DDECLUSAGE_POSITION;
    case SEMANTIC_BLEND_WEIGHTS: return D3DDECLUSAGE_BLENDWEIGHT;
    case SEMANTIC_BLEND_INDICES: return D3DDECLUSAGE_BLENDINDICES;
    case SEMANTIC_NORMAL: return D3DDECLUSAGE_NORMAL;
    case SEMANTIC_DIFFUSE:
    case SEMANTIC_SPECULAR: return D3DDECLUSAGE_COLOR;
    case SEMANTIC_TEXTURE_COORDINATES: return D3DDECLUSAGE_TEXCOORD;
    case SEMANTIC_BINORMAL: return D3DDECLUSAGE_BINORMAL;
    case SEMANTIC_TANGENT: return D3DDECLUSAGE_TANGENT;
    }
    return D3DDECLUSAGE_POSITION;
}
} // namespace

DWORD d3d9BufferLockFlags(HardwareBuffer::LockOptions options, HardwareBuffer::Usage usage)
{
    switch (options) {
    case HardwareBuffer::LOCK_DISCARD:
        return dynamicDiscardable(usage) ? D3DLOCK_DISCARD : 0;
    case HardwareBuffer::LOCK_READ_ONLY:
        return has(usage, HardwareBuffer::USAGE_WRITE_ONLY) ? 0 : D3DLOCK_READONLY;
    case HardwareBuffer::LOCK_NO_OVERWRITE:
        return dynamicDiscardable(usage) ? D3DLOCK_NOOVERWRITE : 0;
    default:
        return 0;
    }
}

// ---- D3D9VertexBuffer ----

D3D9VertexBuffer::D3D9VertexBuffer(IDirect3DDevice9* device, uint32_t vertexSize,
                                   uint32_t numVertices, Usage usage)
    : VertexBuffer(vertexSize, numVertices, usage), m_pool(poolFor(usage))
{
    createD3D9VerxtexBuffer(device);
}

D3D9VertexBuffer::~D3D9VertexBuffer() = default;

void D3D9VertexBuffer::createD3D9VerxtexBuffer(IDirect3DDevice9* device)
{
    HRESULT hr = device->CreateVertexBuffer(m_sizeInBytes, d3dUsageFor(m_usage), 0, m_pool,
                                            m_d3dBuffer.put(), nullptr);
    if (FAILED(hr)) {
        failed(kVertexFile, "Cannot create D3D9 vertex buffer: ",
               "wq::graphics::D3D9VertexBuffer::createD3D9VerxtexBuffer", 107, hr);
    }
}

bool D3D9VertexBuffer::releaseIfDefaultPool() { return releaseDefaultPool(m_pool, m_d3dBuffer); }

bool D3D9VertexBuffer::recreateIfDefaultPool(IDirect3DDevice9* device)
{
    if (m_pool != D3DPOOL_DEFAULT)
        return false;
    createD3D9VerxtexBuffer(device);
    return true;
}

void* D3D9VertexBuffer::lockImpl(uint32_t offset, uint32_t length, LockOptions options)
{
    return lockBuffer(m_d3dBuffer.get(), offset, length, d3d9BufferLockFlags(options, m_usage),
                      {kVertexFile, "Cannot lock D3D9 vertex buffer: ", "wq::graphics::D3D9VertexBuffer::lockImpl", 76});
}

void D3D9VertexBuffer::unlockImpl()
{
    unlockBuffer(m_d3dBuffer.get(), {kVertexFile, "Cannot unlock D3D9 vertex buffer: ",
                               "wq::graphics::D3D9VertexBuffer::unlockImpl", 89});
}

// ---- D3D9VertexIndexBuffer ----

D3D9VertexIndexBuffer::D3D9VertexIndexBuffer(IDirect3DDevice9* device, IndexType type,
                                             uint32_t numIndexes, Usage usage)
    : VertexIndexBuffer(type, numIndexes, usage), m_pool(poolFor(usage))
{
    createD3D9IndexBuffer(device);
}

D3D9VertexIndexBuffer::~D3D9VertexIndexBuffer() = default;

void D3D9VertexIndexBuffer::createD3D9IndexBuffer(IDirect3DDevice9* device)
{
    HRESULT hr = device->CreateIndexBuffer(
        m_sizeInBytes, d3dUsageFor(m_usage),
        m_indexType == INDEX_32BIT ? D3DFMT_INDEX32 : D3DFMT_INDEX16, m_pool, m_d3dBuffer.put(),
        nullptr);
    if (FAILED(hr)) {
        failed(kIndexFile, "Cannot create D3D9 index buffer: ",
               "wq::graphics::D3D9VertexIndexBuffer::createD3D9IndexBuffer", 108, hr);
    }
}

bool D3D9VertexIndexBuffer::releaseIfDefaultPool() { return releaseDefaultPool(m_pool, m_d3dBuffer); }

bool D3D9VertexIndexBuffer::recreateIfDefaultPool(IDirect3DDevice9* device)
{
    if (m_pool != D3DPOOL_DEFAULT)
        return false;
    createD3D9IndexBuffer(device);
    return true;
}

void* D3D9VertexIndexBuffer::lockImpl(uint32_t offset, uint32_t length, LockOptions options)
{
    return lockBuffer(m_d3dBuffer.get(), offset, length, d3d9BufferLockFlags(options, m_usage),
                      {kIndexFile, "Cannot lock D3D9 index buffer: ", "wq::graphics::D3D9VertexIndexBuffer::lockImpl", 77});
}

void D3D9VertexIndexBuffer::unlockImpl()
{
    unlockBuffer(m_d3dBuffer.get(), {kIndexFile, "Cannot unlock D3D9 index buffer: ",
                               "wq::graphics::D3D9VertexIndexBuffer::unlockImpl", 90});
}

// ---- D3D9VertexDeclaration ----

D3D9VertexDeclaration::D3D9VertexDeclaration(IDirect3DDevice9* device)
    : m_device(device), m_needsRebuild(true)
{
}

D3D9VertexDeclaration::~D3D9VertexDeclaration() = default;

const VertexElement& D3D9VertexDeclaration::addElement(unsigned short source, uint32_t offset,
                                                       VertexElementType type,
                                                       VertexElementSemantic semantic,
                                                       unsigned short index)
{
    m_needsRebuild = true;
    return VertexDeclaration::addElement(source, offset, type, semantic, index);
}

const VertexElement& D3D9VertexDeclaration::insertElement(unsigned short position,
                                                          unsigned short source, uint32_t offset,
                                                          VertexElementType type,
                                                          VertexElementSemantic semantic,
                                                          unsigned short index)
{
    m_needsRebuild = true;
    return VertexDeclaration::insertElement(position, source, offset, type, semantic, index);
}

void D3D9VertexDeclaration::removeElement(VertexElementSemantic semantic, unsigned short index)
{
    VertexDeclaration::removeElement(semantic, index);
    m_needsRebuild = true;
}

void D3D9VertexDeclaration::removeElement(unsigned short position)
{
    VertexDeclaration::removeElement(position);
    m_needsRebuild = true;
}

void D3D9VertexDeclaration::removeAllElements()
{
    VertexDeclaration::removeAllElements();
    m_needsRebuild = true;
}

void D3D9VertexDeclaration::modifyElement(unsigned short position, unsigned short source,
                                          uint32_t offset, VertexElementType type,
                                          VertexElementSemantic semantic, unsigned short index)
{
    VertexDeclaration::modifyElement(position, source, offset, type, semantic, index);
    m_needsRebuild = true;
}

IDirect3DVertexDeclaration9* D3D9VertexDeclaration::getD3DVertexDeclaration()
{
    if (!m_needsRebuild)
        return m_d3dDeclaration.get();
    m_d3dDeclaration.reset();
    std::vector<D3DVERTEXELEMENT9> elements;
    elements.reserve(m_elements.size() + 1);
    for (const VertexElement& element : m_elements) {
        // One- and three-component shorts have no device type; sent as three floats they would
        // read past their vertex, so they are refused.
        if (element.getType() == TYPE_SHORT1 || element.getType() == TYPE_SHORT3) {
            throw InvalidParametersException(
                ERR_INVALID_PARAMETERS,
                "Vertex element type " + std::to_string(int(element.getType())) +
                    " has no D3D9 declaration type",
                "wq::graphics::D3D9VertexDeclaration::getD3DVertexDeclaration", kDeclarationFile,
                118);
        }
        D3DVERTEXELEMENT9 d3d{};
        d3d.Stream = element.getSource();
        d3d.Offset = static_cast<WORD>(element.getOffset());
        d3d.Type = declType(element.getType());
        d3d.Method = D3DDECLMETHOD_DEFAULT;
        d3d.Usage = declUsage(element.getSemantic());
        if (element.getSemantic() == SEMANTIC_SPECULAR)
            d3d.UsageIndex = 1;
        else if (element.getSemantic() == SEMANTIC_DIFFUSE)
            d3d.UsageIndex = 0;
        else
            d3d.UsageIndex = static_cast<BYTE>(element.getIndex());
        elements.push_back(d3d);
    }
    elements.push_back(D3DDECL_END());
    HRESULT hr = m_device->CreateVertexDeclaration(elements.data(), m_d3dDeclaration.put());
    if (FAILED(hr)) {
        m_d3dDeclaration.reset();
        failed(kDeclarationFile, "Cannot create D3D9 vertex declaration: ",
               "wq::graphics::D3D9VertexDeclaration::getD3DVertexDeclaration", 130, hr);
    }
    m_needsRebuild = false;
    return m_d3dDeclaration.get();
}

// ---- D3D9VertexBufferManager ----

D3D9VertexBufferManager::D3D9VertexBufferManager(IDirect3DDevice9* device) : m_device(device)
{
    WQG_LOG(LPL_INFORMATION, "D3D9VertexBufferManager created!", 18);
}

D3D9VertexBufferManager::~D3D9VertexBufferManager()
{
    WQG_LOG(LPL_INFORMATION, "D3D9VertexBufferManager destroyed!", 24);
}

VertexBuffer* D3D9VertexBufferManager::createVertexBufferImp(uint32_t vertexSize,
                                                             uint32_t numVertices,
                                                             HardwareBuffer::Usage usage, bool)
{
    return new D3D9VertexBuffer(m_device, vertexSize, numVertices, usage);
}

VertexIndexBuffer* D3D9VertexBufferManager::createVertexIndexBufferImp(
    VertexIndexBuffer::IndexType type, uint32_t numIndexes, HardwareBuffer::Usage usage, bool)
{
    return new D3D9VertexIndexBuffer(m_device, type, numIndexes, usage);
}

VertexDeclaration* D3D9VertexBufferManager::createVertexDeclarationImp()
{
    return new D3D9VertexDeclaration(m_device);
}

void D3D9VertexBufferManager::releaseDefaultPoolResources()
{
    for (VertexBuffer* buffer : m_vertexBuffers)
        static_cast<D3D9VertexBuffer*>(buffer)->releaseIfDefaultPool();
    for (VertexIndexBuffer* buffer : m_indexBuffers)
        static_cast<D3D9VertexIndexBuffer*>(buffer)->releaseIfDefaultPool();
}

void D3D9VertexBufferManager::recreateDefaultPoolResources()
{
    for (VertexBuffer* buffer : m_vertexBuffers)
        static_cast<D3D9VertexBuffer*>(buffer)->recreateIfDefaultPool(m_device);
    for (VertexIndexBuffer* buffer : m_indexBuffers)
        static_cast<D3D9VertexIndexBuffer*>(buffer)->recreateIfDefaultPool(m_device);
}

} // namespace wq::graphics

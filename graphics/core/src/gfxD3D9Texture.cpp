#include "graphics/core/include/gfxD3D9Texture.h"

#include "graphics/core/src/gfxD3D9Error.h"
#include "graphics/core/src/gfxSourceFile.h"

#include "platform/d3d9/D3DX9.h"

namespace wq::graphics {

namespace {
const char* const kSourceFile = "graphics/core/src/gfxD3D9Texture.cpp";
const char* const kSurfaceFile = "graphics/core/src/gfxD3D9Surface.cpp";
const char* const kTextureManagerFile = "graphics/core/src/gfxD3D9TextureManager.cpp";
constexpr uint32_t kUnimplementedUsage = 0x100 | 0x200;
} // namespace

D3DFORMAT d3d9FormatOf(PixelFormat format)
{
    switch (format) {
    case PF_L8: return D3DFMT_L8;
    case PF_L16: return D3DFMT_L16;
    case PF_A8: return D3DFMT_A8;
    case PF_A4L4: return D3DFMT_A4L4;
    case PF_BYTE_LA: return D3DFMT_A8L8;
    case PF_R5G6B5: return D3DFMT_R5G6B5;
    case PF_A4R4G4B4: return D3DFMT_A4R4G4B4;
    case PF_A1R5G5B5: return D3DFMT_A1R5G5B5;
    case PF_R8G8B8: return D3DFMT_R8G8B8;
    case PF_A8R8G8B8: return D3DFMT_A8R8G8B8;
    case PF_A8B8G8R8: return D3DFMT_A8B8G8R8;
    case PF_A2R10G10B10: return D3DFMT_A2R10G10B10;
    case PF_A2B10G10R10: return D3DFMT_A2B10G10R10;
    case PF_DXT1: return D3DFMT_DXT1;
    case PF_DXT2: return D3DFMT_DXT2;
    case PF_DXT3: return D3DFMT_DXT3;
    case PF_DXT4: return D3DFMT_DXT4;
    case PF_DXT5: return D3DFMT_DXT5;
    case PF_FLOAT16_RGBA: return D3DFMT_A16B16G16R16F;
    case PF_FLOAT32_RGBA: return D3DFMT_A32B32G32R32F;
    case PF_X8R8G8B8: return D3DFMT_X8R8G8B8;
    case PF_X8B8G8R8: return D3DFMT_X8B8G8R8;
    case PF_SHORT_RGBA: return D3DFMT_A16B16G16R16;
    case PF_R3G3B2: return D3DFMT_R3G3B2;
    case PF_FLOAT16_R: return D3DFMT_R16F;
    case PF_FLOAT32_R: return D3DFMT_R32F;
    case PF_SHORT_GR: return D3DFMT_G16R16;
    case PF_FLOAT16_GR: return D3DFMT_G16R16F;
    case PF_FLOAT32_GR: return D3DFMT_G32R32F;
    case PF_BYTE_LA_ALT: return D3DFMT_A8L8;
    default: return D3DFMT_UNKNOWN;
    }
}

// ---- D3D9Surface ----

D3D9Surface::D3D9Surface(HardwareBuffer::Usage usage, uint32_t width, uint32_t height,
                         IDirect3DSurface9* surface)
    : Surface(usage, width, height), m_surface(d3d9::RefPtr<IDirect3DSurface9>::adopt(surface))
{
}

D3D9Surface::~D3D9Surface()
{
    if (m_surface && m_locked)
        m_surface->UnlockRect();
}

PixelRect D3D9Surface::lockImpl(LockOptions options, const SurfaceRect& rect)
{
    if (!m_surface) {
        throw InternalErrorException(ERR_INTERNAL_ERROR, "m_Surface is empty!",
                                     "wq::graphics::D3D9Surface::lockImpl", kSurfaceFile, 38);
    }
    const DWORD flags = options == LOCK_READ_ONLY ? D3DLOCK_READONLY : 0;
    RECT area{LONG(rect.left), LONG(rect.top), LONG(rect.right), LONG(rect.bottom)};
    D3DLOCKED_RECT locked{};
    HRESULT hr = m_surface->LockRect(&locked, &area, flags);
    if (FAILED(hr)) {
        throw RenderingAPIException(ERR_RENDERING_API,
                                    "Failed to D3D9 API LockRect : " + dxErrorText(hr),
                                    "wq::graphics::D3D9Surface::lockImpl", kSurfaceFile, 59);
    }
    return PixelRect(rect.right - rect.left, rect.bottom - rect.top, uint32_t(locked.Pitch),
                     locked.pBits);
}

void D3D9Surface::unlockImpl()
{
    if (!m_surface)
        return;
    if (FAILED(m_surface->UnlockRect())) {
        throw RenderingAPIException(ERR_RENDERING_API, "D3D9 API UnlockRect() failed!",
                                    "wq::graphics::D3D9Surface::unlockImpl", kSurfaceFile, 73);
    }
}

// ---- D3D9Texture ----

D3D9Texture::D3D9Texture(const std::string& name, unsigned long handle, IDirect3DDevice9* device)
    : Texture(name, handle), m_device(device), m_pool(D3DPOOL_DEFAULT),
      m_created(false)
{
}

D3D9Texture::~D3D9Texture() { unloadImp(); }

void D3D9Texture::_createTexture() { createInternalResources(); }

void D3D9Texture::useSystemMemory() { m_pool = D3DPOOL_SYSTEMMEM; }

bool D3D9Texture::useDefaultPool() const
{
    return (m_usage & 0x200) || (m_usage & HardwareBuffer::USAGE_DYNAMIC);
}

void D3D9Texture::createInternalResources()
{
    if (m_created)
        return;
    const char* source = "wq::graphics::D3D9Texture::createInternalResources";
    if (m_width == 0 || m_height == 0) {
        WQG_EXCEPT(InternalErrorException, ERR_INTERNAL_ERROR,
                   "Texture Width and Height can not be 0!", source, 87);
    }
    if (m_usage & kUnimplementedUsage) {
        WQG_EXCEPT(UnimplementedException, ERR_UNIMPLEMENTED,
                   "This feature is not impletment yet!", source, 93);
    }
    if (m_pool != D3DPOOL_SYSTEMMEM)
        m_pool = useDefaultPool() ? D3DPOOL_DEFAULT : D3DPOOL_MANAGED;
    const DWORD usage = (m_usage & HardwareBuffer::USAGE_DYNAMIC) ? D3DUSAGE_DYNAMIC : 0;
    HRESULT hr = D3DXCreateTexture(m_device, m_width, m_height, 1, usage, d3d9FormatOf(m_format),
                                   m_pool, m_texture.put());
    if (FAILED(hr)) {
        m_texture.reset();
        WQG_EXCEPT(RenderingAPIException, ERR_RENDERING_API,
                   "Cannot create texture width = " + std::to_string(m_width) +
                       " height = " + std::to_string(m_height) + ": " + dxErrorText(hr),
                   source, 111);
    }
    m_created = true;
}

void D3D9Texture::freeInternalResources()
{
    if (!m_created)
        return;
    m_texture.reset();
    m_created = false;
}

void D3D9Texture::unloadImp()
{
    m_texture.reset();
}

bool D3D9Texture::releaseIfDefaultPool()
{
    if (m_pool != D3DPOOL_DEFAULT)
        return false;
    freeInternalResources();
    return true;
}

bool D3D9Texture::recreateIfDefaultPool()
{
    if (m_pool != D3DPOOL_DEFAULT)
        return false;
    createInternalResources();
    return true;
}

void D3D9Texture::loadFromMemory(const void* data, unsigned int size)
{
    const char* source = "wq::graphics::D3D9Texture::loadFromMemory";
    if (m_usage & kUnimplementedUsage) {
        WQG_EXCEPT(UnimplementedException, ERR_UNIMPLEMENTED,
                   "This feature is not impletment yet!", source, 131);
    }
    const bool dynamic = m_usage & HardwareBuffer::USAGE_DYNAMIC;
    if (m_pool != D3DPOOL_SYSTEMMEM)
        m_pool = dynamic ? D3DPOOL_DEFAULT : D3DPOOL_MANAGED;
    unloadImp();
    HRESULT hr = D3DXCreateTextureFromFileInMemoryEx(
        m_device, data, size, D3DX_DEFAULT, D3DX_DEFAULT, 1, dynamic ? D3DUSAGE_DYNAMIC : 0,
        D3DFMT_UNKNOWN, m_pool, D3DX_DEFAULT, D3DX_DEFAULT, 0xFF000000, nullptr, nullptr,
        m_texture.put());
    if (FAILED(hr)) {
        m_texture.reset();
        WQG_EXCEPT(RenderingAPIException, ERR_RENDERING_API,
                   "Unable to load texture from memory: " + dxErrorText(hr), source, 150);
    }
}

boost::shared_ptr<Surface> D3D9Texture::getSurface()
{
    const char* source = "wq::graphics::D3D9Texture::getSurface";
    if (!m_texture) {
        WQG_EXCEPT(InvalidCallException, ERR_INVALID_CALL,
                   "Texture " + m_name + " has no D3D9 texture!", source, 158);
    }
    IDirect3DSurface9* level = nullptr;
    HRESULT hr = m_texture->GetSurfaceLevel(0, &level);
    if (FAILED(hr)) {
        WQG_EXCEPT(RenderingAPIException, ERR_RENDERING_API,
                   "Unable to get surface form texture !" + dxErrorText(hr), source, 165);
    }
    return boost::shared_ptr<Surface>(
        new D3D9Surface(HardwareBuffer::Usage(m_usage), m_width, m_height, level));
}

// ---- D3D9TextureManager ----

D3D9TextureManager::D3D9TextureManager(IDirect3DDevice9* device) : m_device(device) {}
D3D9TextureManager::~D3D9TextureManager() = default;

Texture* D3D9TextureManager::createResourceImp(const std::string& name, unsigned long handle)
{
    return new D3D9Texture(name, handle, m_device);
}

TextureSharedPtr D3D9TextureManager::createManual(const std::string& name, unsigned int width,
                                                  unsigned int height, PixelFormat format,
                                                  int usage, bool useSystemMemory)
{
    TextureSharedPtr texture;
    try {
        texture = create(name);
        texture->setWidth(width);
        texture->setHeight(height);
        texture->setFormat(format);
        texture->setUsage(uint32_t(usage));
        if (useSystemMemory)
            texture->useSystemMemory();
        texture->_createTexture();
    } catch (Exception&) {
        // Only what this call registered goes: a live texture that already had the name stays.
        if (texture)
            remove(texture);
        LogManager::instance()->logMessage(LPL_ERROR, "Failed to create texture " + name,
                                           kTextureManagerFile, 58);
        throw;
    }
    return texture;
}

TextureSharedPtr D3D9TextureManager::loadFromMemory(const std::string& name, const void* data,
                                                    unsigned int size, int usage)
{
    TextureSharedPtr texture = create(name);
    texture->setUsage(uint32_t(usage));
    texture->loadFromMemory(data, size);
    return texture;
}

void D3D9TextureManager::releaseDefaultPoolResources()
{
    for (auto& entry : m_resources) {
        auto* texture = static_cast<D3D9Texture*>(entry.second.get());
        if (texture->getPool() != D3DPOOL_DEFAULT)
            continue;
        if (texture->isCreated())
            texture->releaseIfDefaultPool();
        else if (texture->getTexture())
            texture->unload();  // loaded from memory: the device cannot reset while it lives
    }
}

// Textures that never got a size (made by create alone, or loaded from memory) are not made
// again here: they were never created by this manager.
void D3D9TextureManager::recreateDefaultPoolResources()
{
    for (auto& entry : m_resources) {
        auto* texture = static_cast<D3D9Texture*>(entry.second.get());
        if (texture->getPool() == D3DPOOL_DEFAULT && texture->getWidth() && texture->getHeight())
            texture->recreateIfDefaultPool();
    }
}

} // namespace wq::graphics

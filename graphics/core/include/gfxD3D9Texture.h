/*
 * Backs the engine's textures and surfaces with Direct3D 9 objects and makes them through a
 * texture manager. A texture is either loaded from image data in memory or created by hand with a
 * given size, format and usage, and its pixels are reached by locking the surface it hands out. As
 * with buffers, the pool decides whether a texture must be released before a device reset and made
 * again after it.
 */
#pragma once

#include "graphics/core/include/gfxTexture.h"

#include "platform/d3d9/D3D9.h"
#include "platform/d3d9/RefPtr.h"

namespace wq::graphics {

/** The device format a texture of the given engine format is made with. */
WQGRAPHICS_API D3DFORMAT d3d9FormatOf(PixelFormat format);

class WQGRAPHICS_API D3D9Surface : public Surface {
public:
    /** Takes over the caller's reference to the surface. */
    /** Takes over the caller's reference to `surface`. */
    D3D9Surface(HardwareBuffer::Usage usage, uint32_t width, uint32_t height,
                IDirect3DSurface9* surface);
    ~D3D9Surface() override;
    // Copying is barred, so a single object answers for the locked state and for the reference it
    // took over.
    D3D9Surface(const D3D9Surface&) = delete;
    D3D9Surface& operator=(const D3D9Surface&) = delete;

    IDirect3DSurface9* getD3DSurface() const { return m_surface.get(); }

protected:
    // Rows of a locked Direct3D surface lie one pitch apart, which can exceed the visible width:
    // 100 pixels of 4 bytes fill 400 bytes, while the pitch may be 512. Step from row to row by
    // the pitch.
    PixelRect lockImpl(LockOptions options, const SurfaceRect& rect) override;
    void unlockImpl() override;

private:
    d3d9::RefPtr<IDirect3DSurface9> m_surface;
};

/** One Direct3D texture of a single level. */
class WQGRAPHICS_API D3D9Texture : public Texture {
public:
    D3D9Texture(const std::string& name, unsigned long handle, IDirect3DDevice9* device);
    ~D3D9Texture() override;

    void loadFromMemory(const void* data, unsigned int size) override;
    // Direct3D fixes the pool when a texture is created, so a change of pool cannot affect a
    // device texture that already exists.
    void useSystemMemory() override;
    // A surface of a texture level keeps its texture alive in Direct3D. A shared pointer still
    // held to a default-pool surface therefore makes a device reset fail, even if the texture
    // itself was released.
    boost::shared_ptr<Surface> getSurface() override;
    void _createTexture() override;

    IDirect3DTexture9* getTexture() const { return m_texture.get(); }
    D3DPOOL getPool() const { return m_pool; }
    bool isCreated() const { return m_created; }
    bool useDefaultPool() const;
    bool releaseIfDefaultPool();
    // Needs no device argument, unlike the buffers' version, because the texture stores m_device.
    bool recreateIfDefaultPool();

protected:
    void unloadImp() override;
    void createInternalResources();
    void freeInternalResources();

private:
    IDirect3DDevice9* m_device;
    d3d9::RefPtr<IDirect3DTexture9> m_texture;
    // D3DPOOL_DEFAULT textures do not survive a device reset; those in the managed or system
    // memory pool do.
    D3DPOOL m_pool;
    bool m_created;
};

class WQGRAPHICS_API D3D9TextureManager : public TextureManager {
public:
    explicit D3D9TextureManager(IDirect3DDevice9* device);
    ~D3D9TextureManager() override;

    TextureSharedPtr loadFromMemory(const std::string& name, const void* data, unsigned int size,
                                    int usage) override;
    // Default arguments come from the static type of the call, not from the override that runs, so
    // the default here must stay equal to the one in TextureManager.
    TextureSharedPtr createManual(const std::string& name, unsigned int width,
                                  unsigned int height, PixelFormat format, int usage,
                                  bool useSystemMemory = false) override;
    // Must run before the device reset, and recreateDefaultPoolResources after it has succeeded.
    void releaseDefaultPoolResources();
    void recreateDefaultPoolResources();

protected:
    Texture* createResourceImp(const std::string& name, unsigned long handle) override;

private:
    IDirect3DDevice9* m_device;
};

} // namespace wq::graphics

/*
 * Declares a texture as a registered resource with size, usage and texel format, and a surface as
 * the rectangle through which texels are locked and accessed. Its manager adds two ways of making
 * a texture to the shared registry: from a block of memory, or from an explicit size and format.
 * The device work sits behind pure virtual functions, so none of these classes can be instantiated
 * directly.
 */
#pragma once

#include "graphics/core/include/gfxColorValue.h"
#include "graphics/core/include/gfxHardwareBuffer.h"
#include "graphics/core/include/gfxResource.h"

namespace wq::graphics {

/** Requested texel formats; the Direct3D 9 textures map them onto device formats. */
enum PixelFormat : int32_t {
    // Each value is written out, so a new entry at the end leaves the existing numbers as they
    // are.
    PF_UNKNOWN = 0,
    PF_L8 = 1,
    PF_L16 = 2,
    PF_A8 = 3,
    PF_A4L4 = 4,
    PF_BYTE_LA = 5,
    PF_R5G6B5 = 6,
    PF_B5G6R5 = 7,
    PF_A4R4G4B4 = 8,
    PF_A1R5G5B5 = 9,
    PF_R8G8B8 = 10,
    PF_B8G8R8 = 11,
    PF_A8R8G8B8 = 12,
    PF_A8B8G8R8 = 13,
    PF_B8G8R8A8 = 14,
    PF_A2R10G10B10 = 15,
    PF_A2B10G10R10 = 16,
    // The DXT formats store blocks of 4 by 4 texels, 8 bytes a block for DXT1 and 16 for the
    // others. A 256 by 256 DXT1 level thus has 64 by 64 blocks and takes 32768 bytes.
    PF_DXT1 = 17,
    PF_DXT2 = 18,
    PF_DXT3 = 19,
    PF_DXT4 = 20,
    PF_DXT5 = 21,
    PF_FLOAT16_RGB = 22,
    PF_FLOAT16_RGBA = 23,
    PF_FLOAT32_RGB = 24,
    PF_FLOAT32_RGBA = 25,
    PF_X8R8G8B8 = 26,
    PF_X8B8G8R8 = 27,
    PF_R8G8B8A8 = 28,
    PF_DEPTH = 29,
    PF_SHORT_RGBA = 30,
    PF_R3G3B2 = 31,
    PF_FLOAT16_R = 32,
    PF_FLOAT32_R = 33,
    PF_SHORT_GR = 34,
    PF_FLOAT16_GR = 35,
    PF_FLOAT32_GR = 36,
    PF_SHORT_RGB = 37,
    PF_BYTE_LA_ALT = 38,
};

/** A lockable view of one texture level. */
class WQGRAPHICS_API Surface : public HardwareBuffer {
public:
    Surface(HardwareBuffer::Usage usage, uint32_t width, uint32_t height);
    ~Surface() override;

    // A derived class that overrides just one of the two lock overloads hides the other for calls
    // made through the derived type.
    virtual PixelRect lock(LockOptions options);
    virtual PixelRect lock(LockOptions options, const SurfaceRect& rect);

    uint32_t getWidth() const { return m_width; }
    uint32_t getHeight() const { return m_height; }

protected:
    // The one pure function Surface adds; both public lock forms have bodies in the base.
    virtual PixelRect lockImpl(LockOptions options, const SurfaceRect& rect) = 0;

    uint32_t m_width;
    uint32_t m_height;
};

class WQGRAPHICS_API Texture : public Resource {
public:
    Texture(const std::string& name, unsigned long handle);
    ~Texture() override;

    // This and the next three setters only store a value; a device texture that already exists is
    // not changed by them.
    void setWidth(uint32_t width) { m_width = width; }
    void setHeight(uint32_t height) { m_height = height; }
    void setUsage(uint32_t usage) { m_usage = usage; }
    void setFormat(PixelFormat format) { m_format = format; }
    uint32_t getWidth() const { return m_width; }
    uint32_t getHeight() const { return m_height; }
    uint32_t getUsage() const { return m_usage; }
    PixelFormat getFormat() const { return m_format; }

    virtual void loadFromMemory(const void* data, unsigned int size) = 0;
    virtual void useSystemMemory() = 0;
    virtual boost::shared_ptr<Surface> getSurface() = 0;
    virtual void _createTexture() = 0;

protected:
    // A texture made by create() alone has no size and no format: zero until set.
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    uint32_t m_usage = 0;
    PixelFormat m_format = PF_UNKNOWN;
};

using TextureSharedPtr = boost::shared_ptr<Texture>;

// createResourceImp stays pure here, so a concrete manager must supply it along with the two
// functions below.
class WQGRAPHICS_API TextureManager : public ResourceManager<Texture> {
public:
    TextureManager();
    ~TextureManager() override;

    virtual TextureSharedPtr loadFromMemory(const std::string& name, const void* data,
                                            unsigned int size, int usage) = 0;
    // A default argument comes from the static type of the call, so an override needs the same
    // default to behave alike through either type.
    virtual TextureSharedPtr createManual(const std::string& name, unsigned int width,
                                          unsigned int height, PixelFormat format, int usage,
                                          bool useSystemMemory = false) = 0;
};

} // namespace wq::graphics

/*
 * Guards surface locking: the full-size overload builds a rectangle over the whole surface and
 * hands it to the other overload, which refuses a second lock and leaves the actual work to
 * lockImpl. Texture and its manager add construction and destruction.
 */
#include "graphics/core/include/gfxTexture.h"

#include "graphics/core/src/gfxSourceFile.h"

namespace wq::graphics {

namespace {
const char* const kSourceFile = "graphics/core/src/gfxSurface.cpp";
}

Surface::Surface(HardwareBuffer::Usage usage, uint32_t width, uint32_t height)
    : HardwareBuffer(usage), m_width(width), m_height(height)
{
}

Surface::~Surface() = default;

PixelRect Surface::lock(LockOptions options)
{
    return lock(options, SurfaceRect(0, 0, m_width, m_height));
}

PixelRect Surface::lock(LockOptions options, const SurfaceRect& rect)
{
    if (m_locked) {
        WQG_EXCEPT(InternalErrorException, ERR_INTERNAL_ERROR,
                   "Can not lock this HardwareBuffer, it is locked", "wq::graphics::Surface::lock",
                   38);
    }
    PixelRect result = lockImpl(options, rect);
    // Set after lockImpl returns, so a throw there leaves the surface marked unlocked and lock can
    // be tried again.
    m_locked = true;
    return result;
}

Texture::Texture(const std::string& name, unsigned long handle) : Resource(name, handle) {}
Texture::~Texture() = default;

TextureManager::TextureManager() = default;
TextureManager::~TextureManager() = default;

} // namespace wq::graphics

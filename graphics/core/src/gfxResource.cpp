/*
 * Keeps a resource's name and its handle narrowed to 32 bits; load does nothing here and unload
 * forwards to unloadImp.
 */
#include "graphics/core/include/gfxResource.h"

namespace wq::graphics {

Resource::Resource(const std::string& name, unsigned long handle)
    : m_name(name), m_handle(uint32_t(handle))
{
}

Resource::~Resource() = default;

void Resource::load() {}

void Resource::unload() { unloadImp(); }

} // namespace wq::graphics

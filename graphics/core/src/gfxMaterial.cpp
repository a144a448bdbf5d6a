/*
 * Holds a material's textures and GPU program through shared pointers, and lets MaterialManager
 * create Material objects from a name and a handle. Textures are addressed by their position in
 * the list, which follows the order of the addTexture() calls.
 */
#include "graphics/core/include/gfxMaterial.h"

#include "graphics/core/include/gfxTexture.h"
#include "graphics/core/src/gfxSourceFile.h"

namespace wq::graphics {

namespace {
const char* const kSourceFile = "graphics/core/src/gfxMaterial.cpp";
}

GpuProgram::GpuProgram(const std::string& name, unsigned long handle) : Resource(name, handle) {}
GpuProgram::~GpuProgram() = default;

GpuProgramManager::GpuProgramManager() = default;
GpuProgramManager::~GpuProgramManager() = default;

Material::Material(const std::string& name, unsigned long handle) : Resource(name, handle) {}
Material::~Material() = default;

void Material::addTexture(boost::shared_ptr<Texture> texture)
{
    m_textures.push_back(std::move(texture));
}

unsigned int Material::getNumTextures() const { return unsigned(m_textures.size()); }

const boost::shared_ptr<Texture>& Material::getTexture(unsigned int index) const
{
    // With two textures the valid indexes are 0 and 1; index 2 throws, and on an empty list every
    // index throws.
    if (index >= m_textures.size()) {
        WQG_EXCEPT(InvalidParametersException, ERR_INVALID_PARAMETERS,
                   "Texture index " + std::to_string(index) + " is out of range!",
                   "wq::graphics::Material::getTexture", 45);
    }
    return m_textures[index];
}

void Material::removeAllTextures() { m_textures.clear(); }

void Material::setGpuProgram(const GpuProgramSharedPtr& program) { m_program = program; }

const GpuProgramSharedPtr& Material::getGpuProgram() const { return m_program; }

void Material::unloadImp() {}

MaterialManager::MaterialManager() = default;
MaterialManager::~MaterialManager() = default;

// The new object comes back as a raw pointer, so the caller has to take ownership of it.
Material* MaterialManager::createResourceImp(const std::string& name, unsigned long handle)
{
    return new Material(name, handle);
}

} // namespace wq::graphics

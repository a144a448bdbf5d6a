#pragma once

#include "graphics/core/include/gfxResource.h"

#include <vector>

namespace wq::graphics {

/** A pixel program, compiled from source text the caller keeps in memory. */
class WQGRAPHICS_API GpuProgram : public Resource {
public:
    GpuProgram(const std::string& name, unsigned long handle);
    ~GpuProgram() override;

    virtual void loadFromMemory(const char* source) = 0;
};

using GpuProgramSharedPtr = boost::shared_ptr<GpuProgram>;

class WQGRAPHICS_API GpuProgramManager : public ResourceManager<GpuProgram> {
public:
    GpuProgramManager();
    ~GpuProgramManager() override;

    virtual GpuProgramSharedPtr loadFromMemory(const std::string& name, const char* source) = 0;
};

/** Textures for consecutive sampler units and at most one pixel program. */
class WQGRAPHICS_API Material : public Resource {
public:
    Material(const std::string& name, unsigned long handle);
    ~Material() override;

    void addTexture(boost::shared_ptr<Texture> texture);
    unsigned int getNumTextures() const;
    const boost::shared_ptr<Texture>& getTexture(unsigned int index) const;
    void removeAllTextures();
    void setGpuProgram(const GpuProgramSharedPtr& program);
    const GpuProgramSharedPtr& getGpuProgram() const;

protected:
    void unloadImp() override;

private:
    std::vector<boost::shared_ptr<Texture>> m_textures;
    GpuProgramSharedPtr m_program;
};

using MaterialSharedPtr = boost::shared_ptr<Material>;

class WQGRAPHICS_API MaterialManager : public ResourceManager<Material> {
public:
    MaterialManager();
    ~MaterialManager() override;

protected:
    Material* createResourceImp(const std::string& name, unsigned long handle) override;
};

} // namespace wq::graphics

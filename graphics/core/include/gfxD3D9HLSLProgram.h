#pragma once

#include "graphics/core/include/gfxMaterial.h"

#include "platform/d3d9/D3D9.h"
#include "platform/d3d9/RefPtr.h"

class ID3DXBuffer;

namespace wq::graphics {

/**
 * A pixel shader compiled from HLSL text; the program's name is its entry function. The source
 * text is the caller's and must stay alive and unchanged for the program's lifetime.
 */
class WQGRAPHICS_API D3D9HLSLProgram : public GpuProgram {
public:
    D3D9HLSLProgram(const std::string& name, unsigned long handle, IDirect3DDevice9* device);
    ~D3D9HLSLProgram() override;

    void loadFromMemory(const char* source) override;
    void reload();
    bool isReloadable() const { return m_source != nullptr; }
    IDirect3DPixelShader9* getPixelShader() const { return m_pixelShader.get(); }

protected:
    void unloadImp() override;
    void compileMicroCode();
    void loadFromMicroCode();

private:
    void releaseMicroCode();

    IDirect3DDevice9* m_device;
    d3d9::RefPtr<IDirect3DPixelShader9> m_pixelShader;
    d3d9::RefPtr<ID3DXBuffer> m_microCode;
    const char* m_source;
};

class WQGRAPHICS_API D3D9HLSLProgramManager : public GpuProgramManager {
public:
    explicit D3D9HLSLProgramManager(IDirect3DDevice9* device);
    ~D3D9HLSLProgramManager() override;

    GpuProgramSharedPtr loadFromMemory(const std::string& name, const char* source) override;

protected:
    GpuProgram* createResourceImp(const std::string& name, unsigned long handle) override;

private:
    IDirect3DDevice9* m_device;
};

} // namespace wq::graphics

#include "graphics/core/include/gfxD3D9HLSLProgram.h"

#include "graphics/core/src/gfxSourceFile.h"

#include "platform/d3d9/D3DX9.h"

#include <cstring>

namespace wq::graphics {

namespace {
const char* const kSourceFile = "graphics/core/src/gfxD3D9HLSLProgram.cpp";
}

D3D9HLSLProgram::D3D9HLSLProgram(const std::string& name, unsigned long handle,
                                 IDirect3DDevice9* device)
    : GpuProgram(name, handle), m_device(device), m_source(nullptr)
{
}

D3D9HLSLProgram::~D3D9HLSLProgram() { unloadImp(); }

void D3D9HLSLProgram::releaseMicroCode()
{
    m_microCode.reset();
}

void D3D9HLSLProgram::loadFromMemory(const char* source)
{
    m_source = source;
    compileMicroCode();
    loadFromMicroCode();
    releaseMicroCode();
}

void D3D9HLSLProgram::reload()
{
    if (!m_source) {
        WQG_EXCEPT(InternalErrorException, ERR_INTERNAL_ERROR,
                   "This D3D9HLSLProgram can not reload", "wq::graphics::D3D9HLSLProgram::reload",
                   52);
    }
    compileMicroCode();
    loadFromMicroCode();
    releaseMicroCode();
}

void D3D9HLSLProgram::unloadImp()
{
    releaseMicroCode();
    m_pixelShader.reset();
}

void D3D9HLSLProgram::compileMicroCode()
{
    d3d9::RefPtr<ID3DXBuffer> microCode;
    HRESULT hr = D3DXCompileShader(m_source, UINT(std::strlen(m_source)), nullptr, nullptr,
                                   m_name.c_str(), "ps_2_0", 0, microCode.put(), nullptr, nullptr);
    if (FAILED(hr)) {
        WQG_EXCEPT(RenderingAPIException, ERR_RENDERING_API,
                   "D3D9 API D3DXCompileShader() failed!",
                   "wq::graphics::D3D9HLSLProgram::compileMicroCode", 84);
    }
    m_microCode = std::move(microCode);
}

void D3D9HLSLProgram::loadFromMicroCode()
{
    HRESULT hr = m_device->CreatePixelShader(
        static_cast<const DWORD*>(m_microCode->GetBufferPointer()), m_pixelShader.put());
    if (FAILED(hr)) {
        m_pixelShader.reset();
        WQG_EXCEPT(RenderingAPIException, ERR_RENDERING_API,
                   "D3D9 API CreatePixelShader() failed!",
                   "wq::graphics::D3D9HLSLProgram::loadFromMicroCode", 101);
    }
}

D3D9HLSLProgramManager::D3D9HLSLProgramManager(IDirect3DDevice9* device) : m_device(device) {}
D3D9HLSLProgramManager::~D3D9HLSLProgramManager() = default;

GpuProgram* D3D9HLSLProgramManager::createResourceImp(const std::string& name,
                                                      unsigned long handle)
{
    return new D3D9HLSLProgram(name, handle, m_device);
}

GpuProgramSharedPtr D3D9HLSLProgramManager::loadFromMemory(const std::string& name,
                                                           const char* source)
{
    GpuProgramSharedPtr program = create(name);
    program->loadFromMemory(source);
    return program;
}

} // namespace wq::graphics

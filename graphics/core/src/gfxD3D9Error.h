#pragma once

// The text a failed device call appends to its message: the result code's symbolic name.

#include "platform/d3d9/D3D9.h"

#include <string>

namespace wq::graphics {

inline std::string dxErrorText(HRESULT hr)
{
    return DXGetErrorString(hr);
}

} // namespace wq::graphics

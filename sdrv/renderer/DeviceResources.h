#pragma once

// The device-bound drawing objects of the shared renderer: the engine's device (not owned), the
// sprite and four fonts, the identity matrix and the vertex scratch of the overlay passes.

#include "platform/d3d9/D3DX9.h"
#include "platform/d3d9/RefPtr.h"
#include "sdrv/renderer/RenderFrame.h"

#include <array>

namespace wq {

struct DeviceResources {
    static constexpr size_t kScratchVertices = 2048;

    IDirect3DDevice9* device = nullptr; //< the engine's; never released here
    d3d9::RefPtr<ID3DXSprite> sprite;
    d3d9::RefPtr<ID3DXFont> miniT; //< height 16, weight 400
    d3d9::RefPtr<ID3DXFont> miniB; //< height 20, weight 400
    d3d9::RefPtr<ID3DXFont> thin;  //< height 24, weight 400
    d3d9::RefPtr<ID3DXFont> bold;  //< height 28, weight 700
    D3DXMATRIX identity;
    std::array<RenderVertex, kScratchVertices> scratch{};

    /** Releases the sprite and the fonts (the device stays). */
    void releaseObjects()
    {
        sprite.reset();
        miniT.reset();
        miniB.reset();
        thin.reset();
        bold.reset();
    }
};

} // namespace wq

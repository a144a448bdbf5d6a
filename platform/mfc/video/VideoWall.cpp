/*
 * Builds a popup window holding a grid of video windows, then drives them all from one Direct3D
 * device. Each test frame is drawn in the same back buffer and sent to its tile by the window
 * override of Present, so the tiles must have equal sizes.
 */
#include "platform/mfc/video/VideoWall.h"

#include "platform/d3d9/D3D9.h"
#include "platform/d3d9/RefPtr.h"
#include "platform/mfc/video/LayerWindowHost.h"

#include <algorithm>

namespace wq::mfc::video {

VideoWall::VideoWall(int width, int height)
{
    LayerWindowHost::Install();
    m_window.CreateEx(0, u"WqVideoWall", u"Video", WS_POPUP | WS_VISIBLE, CRect(0, 0, width, height), nullptr, 0);
    // With 400 x 320, cells are 100 x 80; tile 5 spans (101, 81) to (199, 159), leaving a one
    // pixel border. Remainders of the division stay unused at the right and bottom.
    const int w = width / 4;
    const int h = height / 4;
    for (int i = 0; i < kTiles; ++i) {
        m_tiles[static_cast<size_t>(i)] = std::make_unique<CVideoWnd>();
        const int x = (i % 4) * w;
        const int y = (i / 4) * h;
        m_tiles[static_cast<size_t>(i)]->Create(&m_window, CRect(x + 1, y + 1, x + w - 1, y + h - 1), 100 + static_cast<UINT>(i));
    }
}

VideoWall::~VideoWall()
{
    // Destroying the parent here takes its child windows along while the tile objects still exist
    // to handle it.
    if (m_window.m_hWnd)
        m_window.DestroyWindow();
}

uint32_t VideoWall::TileColour(int index)
{
    // sixteen colours far apart: four levels of red and of blue
    const uint32_t r = static_cast<uint32_t>(40 + 70 * (index % 4));
    const uint32_t b = static_cast<uint32_t>(40 + 70 * (index / 4));
    // Index 6 gives red 180 and blue 110, so 0xFFB4306E.
    return 0xFF000000u | (r << 16) | (0x30u << 8) | b;
}

bool VideoWall::PresentTestFrames()
{
    using wq::d3d9::RefPtr;
    auto d3d = RefPtr<IDirect3D9>::adopt(Direct3DCreate9(D3D_SDK_VERSION));
    if (!d3d)
        return false;
    // Back buffer width and height stay zero, which in windowed mode means the client size of the
    // device window, tile 0.
    D3DPRESENT_PARAMETERS pp{};
    pp.BackBufferFormat = D3DFMT_UNKNOWN;
    pp.BackBufferCount = 1;
    pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
    pp.hDeviceWindow = Tile(0).m_hWnd;
    pp.Windowed = TRUE;
    pp.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
    RefPtr<IDirect3DDevice9> device;
    if (d3d->CreateDevice(0, D3DDEVTYPE_HAL, Tile(0).m_hWnd, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp, device.put()) != D3D_OK)
        return false;
    CRect client;
    Tile(0).GetClientRect(&client);
    for (int i = 0; i < kTiles; ++i) {
        device->Clear(0, nullptr, D3DCLEAR_TARGET, TileColour(i), 1.0f, 0);
        // a bar whose height tells which frame this is
        const LONG top = client.Height() * i / kTiles;
        // At height 78, tile 5 gets rows 24 to 27; the minimum of 1 keeps a bar in very low tiles.
        const D3DRECT bar{4, top, client.Width() - 4, top + std::max(1, client.Height() / kTiles)};
        device->Clear(1, &bar, D3DCLEAR_TARGET, 0xFFFFFFFF, 1.0f, 0);
        if (device->Present(nullptr, nullptr, Tile(i).m_hWnd, nullptr) != D3D_OK)
            return false;
    }
    return true;
}

} // namespace wq::mfc::video

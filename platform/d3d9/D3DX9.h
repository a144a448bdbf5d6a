#pragma once

// The helper library calls used beside the device: textures made and loaded from image files,
// pixel programs "compiled" by entry name, fonts, sprites, saving surfaces to image files, and the
// few matrix helpers the renderer computes its transforms with.

#include "platform/d3d9/D3D9Api.h"
#include "platform/d3d9/D3D9.h"

#include <cstdint>

constexpr UINT D3DX_DEFAULT = 0xFFFFFFFFu;           //< sizes: next power of two; filters: linear
constexpr UINT D3DX_DEFAULT_NONPOW2 = 0xFFFFFFFEu;   //< sizes: the image's own
constexpr DWORD D3DX_FILTER_NONE = 1;
constexpr DWORD D3DX_FILTER_POINT = 2;
constexpr DWORD D3DX_FILTER_LINEAR = 3;

// ---------------------------------------------------------------------------------------------
// Math

struct D3DXVECTOR3 {
    float x, y, z;
};

struct WQ_D3D9_API D3DXMATRIX : D3DMATRIX {
    D3DXMATRIX() : D3DMATRIX{} {}
    D3DXMATRIX(const D3DMATRIX& m) : D3DMATRIX(m) {}
    /** Row-vector product: (a * b) applies a first, then b. */
    D3DXMATRIX operator*(const D3DXMATRIX& b) const;
};

WQ_D3D9_API D3DXMATRIX* D3DXMatrixIdentity(D3DXMATRIX* out);
WQ_D3D9_API D3DXMATRIX* D3DXMatrixMultiply(D3DXMATRIX* out, const D3DXMATRIX* a, const D3DXMATRIX* b);
WQ_D3D9_API D3DXMATRIX* D3DXMatrixTranspose(D3DXMATRIX* out, const D3DXMATRIX* m);
WQ_D3D9_API D3DXMATRIX* D3DXMatrixTranslation(D3DXMATRIX* out, float x, float y, float z);
WQ_D3D9_API D3DXMATRIX* D3DXMatrixScaling(D3DXMATRIX* out, float x, float y, float z);
/** Rotation about z by `angle` radians (counter-clockwise looking down z towards the origin). */
WQ_D3D9_API D3DXMATRIX* D3DXMatrixRotationZ(D3DXMATRIX* out, float angle);
/** Left-handed orthographic projection centred on the origin: x in [-w/2, w/2] to [-1, 1],
 *  z in [zn, zf] to [0, 1]. */
WQ_D3D9_API D3DXMATRIX* D3DXMatrixOrthoLH(D3DXMATRIX* out, float w, float h, float zn, float zf);
/** Left-handed orthographic projection of the box [l, r] x [b, t] x [zn, zf]. */
WQ_D3D9_API D3DXMATRIX* D3DXMatrixOrthoOffCenterLH(D3DXMATRIX* out, float l, float r, float b, float t, float zn, float zf);

// ---------------------------------------------------------------------------------------------
// Buffers and programs

class WQ_D3D9_API ID3DXBuffer : public IUnknown {
public:
    virtual void* GetBufferPointer() = 0;
    virtual DWORD GetBufferSize() = 0;
};

/** Pixel programs are not compiled: the layer holds native programs, found by the entry name
 *  ("yuv_rgb", "yuy2_rgb", "uyvy_rgb"; see README.md for their formulas). The call succeeds when
 *  the entry name is one of them, the profile is a pixel profile ("ps_..."), and the source text
 *  defines a function of that name (the name followed by "("); it then returns byte code for
 *  CreatePixelShader. Otherwise it fails with D3DXERR_INVALIDDATA and, when asked, an error
 *  message in `errorMessages`. `defines`, `include` and `constantTable` must be null. */
WQ_D3D9_API HRESULT D3DXCompileShader(const char* source, UINT sourceLength, const void* defines, void* include,
                          const char* entryName, const char* profile, DWORD flags, ID3DXBuffer** shader,
                          ID3DXBuffer** errorMessages, void** constantTable);

// ---------------------------------------------------------------------------------------------
// Textures

/** CreateTexture with `levels` 0 read as 1 and D3DX_DEFAULT sizes read as 256. */
WQ_D3D9_API HRESULT D3DXCreateTexture(IDirect3DDevice9* device, UINT width, UINT height, UINT levels, DWORD usage,
                          D3DFORMAT format, D3DPOOL pool, IDirect3DTexture9** texture);

struct D3DXIMAGE_INFO {
    UINT Width;
    UINT Height;
    UINT Depth;
    UINT MipLevels;
    D3DFORMAT Format;
};

namespace wq::d3d9 {
/** The most a picture loaded from an image file may take, and the texture made of it, in
 *  32-bit pixels (4096 x 4096): the textures loaded so are icons and overlays. */
inline constexpr uint64_t kMaxLoadedTextureBytes = 64ull << 20;
} // namespace wq::d3d9

/** Makes a one-level texture from a PNG, JPEG or BMP file held in memory. Width or height
 *  D3DX_DEFAULT round the image's size up to a power of two (the image is stretched),
 *  D3DX_DEFAULT_NONPOW2 or 0 keep it. Format D3DFMT_UNKNOWN picks A8R8G8B8 for an image with
 *  alpha or when a colour key is given, else X8R8G8B8. A non-zero `colorKey` (0xAARRGGBB) turns
 *  every pixel of exactly that colour into transparent black. Only one mip level is made.
 *  D3DXERR_INVALIDDATA for data that is not a readable image, and for an image whose picture or
 *  texture would take more than kMaxLoadedTextureBytes (refused from its header, before it is
 *  decoded). */
WQ_D3D9_API HRESULT D3DXCreateTextureFromFileInMemoryEx(IDirect3DDevice9* device, const void* data, UINT dataSize, UINT width,
                                            UINT height, UINT mipLevels, DWORD usage, D3DFORMAT format,
                                            D3DPOOL pool, DWORD filter, DWORD mipFilter, D3DCOLOR colorKey,
                                            D3DXIMAGE_INFO* sourceInfo, void* palette,
                                            IDirect3DTexture9** texture);
WQ_D3D9_API HRESULT D3DXCreateTextureFromFileInMemory(IDirect3DDevice9* device, const void* data, UINT dataSize,
                                          IDirect3DTexture9** texture);

// ---------------------------------------------------------------------------------------------
// Saving

enum D3DXIMAGE_FILEFORMAT : uint32_t {
    D3DXIFF_BMP = 0,
    D3DXIFF_JPG = 1,
    D3DXIFF_PNG = 3,
};

/** Writes a surface (or the rectangle `sourceRect` of it) of a 32-bit RGB format to an image
 *  file: BMP as 24-bit bottom-up rows, JPEG with quality 90, PNG. The path is UTF-16. The file is
 *  written to a temporary name beside it and renamed, so a failed save leaves no partial file.
 *  D3DERR_INVALIDCALL for a surface that is locked or of another format, a bad rectangle, or a
 *  palette; E_FAIL when the file cannot be written. */
WQ_D3D9_API HRESULT D3DXSaveSurfaceToFileW(const char16_t* destFile, D3DXIMAGE_FILEFORMAT format, IDirect3DSurface9* surface,
                               const void* palette, const RECT* sourceRect);

// ---------------------------------------------------------------------------------------------
// Sprites and fonts

constexpr DWORD D3DXSPRITE_DONOTSAVESTATE = 0x1;
constexpr DWORD D3DXSPRITE_DONOTMODIFY_RENDERSTATE = 0x2;
constexpr DWORD D3DXSPRITE_OBJECTSPACE = 0x4;
constexpr DWORD D3DXSPRITE_BILLBOARD = 0x8;
constexpr DWORD D3DXSPRITE_ALPHABLEND = 0x10;
constexpr DWORD D3DXSPRITE_SORT_TEXTURE = 0x20;

/** Draws textures as screen-aligned rectangles in render-target pixels. Sprites are drawn at
 *  once (not batched until End). Between Begin and End, a sprite with D3DXSPRITE_ALPHABLEND blends
 *  with source alpha over the target; otherwise it writes the colour. Texels are sampled bilinearly
 *  and modulated by the colour given to Draw. Begin is only valid inside a device scene. */
class WQ_D3D9_API ID3DXSprite : public IUnknown {
public:
    virtual HRESULT Begin(DWORD flags) = 0;
    virtual HRESULT End() = 0;
    virtual HRESULT Flush() = 0;
    virtual HRESULT SetTransform(const D3DXMATRIX* transform) = 0;
    virtual HRESULT GetTransform(D3DXMATRIX* transform) = 0;
    /** The texel rectangle `sourceRect` (null: the whole texture) is placed with its point
     *  `center` (null: the origin) at `position` (null: the origin), then the transform applies. */
    virtual HRESULT Draw(IDirect3DTexture9* texture, const RECT* sourceRect, const D3DXVECTOR3* center,
                         const D3DXVECTOR3* position, D3DCOLOR color) = 0;
    virtual HRESULT OnLostDevice() = 0;
    virtual HRESULT OnResetDevice() = 0;
    virtual HRESULT GetDevice(IDirect3DDevice9** device) = 0;
};

WQ_D3D9_API HRESULT D3DXCreateSprite(IDirect3DDevice9* device, ID3DXSprite** sprite);

/** Text drawn into the device's render target with the system's font rasteriser (anti-aliased
 *  glyph coverage times the colour's alpha, blended over the target). */
class WQ_D3D9_API ID3DXFont : public IUnknown {
public:
    /** Draws `count` UTF-16 units of `text` (-1: up to the terminating zero) in `rect` with the DT_
     *  layout flags (platform/win/GdiTypes.h); with a sprite the text takes the sprite's transform. Returns the
     *  height of the drawn text in pixels, 0 on failure. DT_CALCRECT only measures: it sets the
     *  rectangle's right and bottom and draws nothing. Text is clipped to `rect` unless DT_NOCLIP. */
    virtual INT DrawTextW(ID3DXSprite* sprite, const char16_t* text, INT count, RECT* rect, DWORD format,
                          D3DCOLOR color) = 0;
    virtual HRESULT OnLostDevice() = 0;
    virtual HRESULT OnResetDevice() = 0;
    virtual HRESULT GetDevice(IDirect3DDevice9** device) = 0;
};

/** `height` is the character cell height in pixels (a negative value is taken as its size);
 *  `width` 0 keeps the face's proportions. Needs the font rasteriser, which needs a running
 *  graphical application object of the toolkit (Qt's QGuiApplication, offscreen platform in
 *  tests); without one it fails with D3DERR_NOTAVAILABLE. */
WQ_D3D9_API HRESULT D3DXCreateFontW(IDirect3DDevice9* device, INT height, UINT width, UINT weight, UINT mipLevels, BOOL italic,
                        DWORD charSet, DWORD outputPrecision, DWORD quality, DWORD pitchAndFamily,
                        const char16_t* faceName, ID3DXFont** font);

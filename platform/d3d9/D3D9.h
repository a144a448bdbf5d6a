#pragma once

// A software Direct3D-9-like device: the objects and calls the graphics engine and the video
// renderer use, with the rules of the original interface where callers rely on them (reference
// counting, pools and lock flags, device loss and Reset, scene brackets, pixel centres at integer
// coordinates and the top-left fill rule). Everything is drawn on the CPU into memory surfaces;
// Present hands the back buffer to the window host (D3D9Host.h).
//
// Objects are reference counted: every Create/Get call that returns an object gives the caller
// one reference, which Release gives back. The device keeps its own, separate hold on what is
// bound to it (render target, textures, streams, indices, declaration, shader), so binding an
// object does not change the count that Reset looks at.

#include "platform/d3d9/D3D9Api.h"
#include "platform/win/GdiTypes.h"
#include "platform/win/Guid.h"
#include "platform/win/WinError.h"  // HRESULT, S_OK, E_*, SUCCEEDED

#include <cstdint>

// ---------------------------------------------------------------------------------------------
// Result codes

constexpr HRESULT d3dResult(uint32_t code) { return static_cast<HRESULT>(0x88760000u | code); }

constexpr HRESULT D3D_OK = 0;
constexpr HRESULT D3DERR_WRONGTEXTUREFORMAT = d3dResult(2072);
constexpr HRESULT D3DERR_UNSUPPORTEDCOLOROPERATION = d3dResult(2073);
constexpr HRESULT D3DERR_DRIVERINTERNALERROR = d3dResult(2087);
constexpr HRESULT D3DERR_NOTFOUND = d3dResult(2150);
constexpr HRESULT D3DERR_MOREDATA = d3dResult(2151);
constexpr HRESULT D3DERR_DEVICELOST = d3dResult(2152);
constexpr HRESULT D3DERR_DEVICENOTRESET = d3dResult(2153);
constexpr HRESULT D3DERR_NOTAVAILABLE = d3dResult(2154);
constexpr HRESULT D3DERR_INVALIDDEVICE = d3dResult(2155);
constexpr HRESULT D3DERR_INVALIDCALL = d3dResult(2156);
constexpr HRESULT D3DERR_OUTOFVIDEOMEMORY = d3dResult(380);
constexpr HRESULT D3DERR_WASSTILLDRAWING = d3dResult(540);
constexpr HRESULT D3DXERR_INVALIDDATA = d3dResult(2905);

/** The symbolic name of a result code ("D3DERR_DEVICELOST"); "Unknown" for codes this layer
 *  never returns. Never null. */
WQ_D3D9_API const char* DXGetErrorString(HRESULT hr);
/** A one-sentence description of a result code, in English. Never null. */
WQ_D3D9_API const char* DXGetErrorDescription(HRESULT hr);

// ---------------------------------------------------------------------------------------------
// Values

using D3DCOLOR = DWORD;  //< 0xAARRGGBB
constexpr D3DCOLOR D3DCOLOR_ARGB(unsigned a, unsigned r, unsigned g, unsigned b)
{
    return ((a & 0xFFu) << 24) | ((r & 0xFFu) << 16) | ((g & 0xFFu) << 8) | (b & 0xFFu);
}
constexpr D3DCOLOR D3DCOLOR_XRGB(unsigned r, unsigned g, unsigned b) { return D3DCOLOR_ARGB(0xFF, r, g, b); }

constexpr DWORD makeFourCC(char a, char b, char c, char d)
{
    return DWORD(uint8_t(a)) | (DWORD(uint8_t(b)) << 8) | (DWORD(uint8_t(c)) << 16) | (DWORD(uint8_t(d)) << 24);
}

/** Pixel and index formats. Surfaces, textures and render targets exist in D3DFMT_L8, D3DFMT_A8,
 *  D3DFMT_A8L8, D3DFMT_R5G6B5, D3DFMT_X8R8G8B8, D3DFMT_A8R8G8B8, D3DFMT_X8B8G8R8 and
 *  D3DFMT_A8B8G8R8 (render targets: the two 8-bit RGB formats with R in bits 16-23); the other
 *  names exist so that callers can name them and get D3DERR_NOTAVAILABLE. Memory layout of the
 *  32-bit formats: one little-endian word per pixel (so X8R8G8B8 is B, G, R, X in bytes). */
enum D3DFORMAT : uint32_t {
    D3DFMT_UNKNOWN = 0,
    D3DFMT_R8G8B8 = 20,
    D3DFMT_A8R8G8B8 = 21,
    D3DFMT_X8R8G8B8 = 22,
    D3DFMT_R5G6B5 = 23,
    D3DFMT_X1R5G5B5 = 24,
    D3DFMT_A1R5G5B5 = 25,
    D3DFMT_A4R4G4B4 = 26,
    D3DFMT_R3G3B2 = 27,
    D3DFMT_A8 = 28,
    D3DFMT_A2B10G10R10 = 31,
    D3DFMT_A8B8G8R8 = 32,
    D3DFMT_X8B8G8R8 = 33,
    D3DFMT_G16R16 = 34,
    D3DFMT_A2R10G10B10 = 35,
    D3DFMT_A16B16G16R16 = 36,
    D3DFMT_L8 = 50,
    D3DFMT_A8L8 = 51,
    D3DFMT_A4L4 = 52,
    D3DFMT_L16 = 81,
    D3DFMT_INDEX16 = 101,
    D3DFMT_INDEX32 = 102,
    D3DFMT_R16F = 111,
    D3DFMT_G16R16F = 112,
    D3DFMT_A16B16G16R16F = 113,
    D3DFMT_R32F = 114,
    D3DFMT_G32R32F = 115,
    D3DFMT_A32B32G32R32F = 116,
    D3DFMT_DXT1 = makeFourCC('D', 'X', 'T', '1'),
    D3DFMT_DXT2 = makeFourCC('D', 'X', 'T', '2'),
    D3DFMT_DXT3 = makeFourCC('D', 'X', 'T', '3'),
    D3DFMT_DXT4 = makeFourCC('D', 'X', 'T', '4'),
    D3DFMT_DXT5 = makeFourCC('D', 'X', 'T', '5'),
};

enum D3DPOOL : uint32_t {
    D3DPOOL_DEFAULT = 0,    //< lost with the device: must be released before Reset
    D3DPOOL_MANAGED = 1,    //< survives Reset
    D3DPOOL_SYSTEMMEM = 2,  //< survives Reset
    D3DPOOL_SCRATCH = 3,
};

enum D3DRESOURCETYPE : uint32_t {
    D3DRTYPE_SURFACE = 1,
    D3DRTYPE_TEXTURE = 3,
    D3DRTYPE_VERTEXBUFFER = 6,
    D3DRTYPE_INDEXBUFFER = 7,
};

// Usage bits.
constexpr DWORD D3DUSAGE_RENDERTARGET = 0x1;
constexpr DWORD D3DUSAGE_DEPTHSTENCIL = 0x2;
constexpr DWORD D3DUSAGE_WRITEONLY = 0x8;
constexpr DWORD D3DUSAGE_DYNAMIC = 0x200;

// Lock flags. DISCARD and NOOVERWRITE are only valid on dynamic vertex and index buffers
// (elsewhere a buffer lock with them fails with D3DERR_INVALIDCALL; on surfaces they are ignored).
constexpr DWORD D3DLOCK_READONLY = 0x10;
constexpr DWORD D3DLOCK_NOSYSLOCK = 0x800;
constexpr DWORD D3DLOCK_NOOVERWRITE = 0x1000;
constexpr DWORD D3DLOCK_DISCARD = 0x2000;
constexpr DWORD D3DLOCK_DONOTWAIT = 0x4000;

enum D3DDEVTYPE : uint32_t {
    D3DDEVTYPE_HAL = 1,
    D3DDEVTYPE_REF = 2,
    D3DDEVTYPE_SW = 3,
    D3DDEVTYPE_NULLREF = 4,
};

// Device creation flags. Exactly one of the vertex-processing bits must be given.
constexpr DWORD D3DCREATE_FPU_PRESERVE = 0x2;
constexpr DWORD D3DCREATE_MULTITHREADED = 0x4;
constexpr DWORD D3DCREATE_PUREDEVICE = 0x10;
constexpr DWORD D3DCREATE_SOFTWARE_VERTEXPROCESSING = 0x20;
constexpr DWORD D3DCREATE_HARDWARE_VERTEXPROCESSING = 0x40;
constexpr DWORD D3DCREATE_MIXED_VERTEXPROCESSING = 0x80;

constexpr UINT D3DADAPTER_DEFAULT = 0;
constexpr UINT D3D_SDK_VERSION = 32;

enum D3DSWAPEFFECT : uint32_t {
    D3DSWAPEFFECT_DISCARD = 1,
    D3DSWAPEFFECT_FLIP = 2,
    D3DSWAPEFFECT_COPY = 3,
};

enum D3DMULTISAMPLE_TYPE : uint32_t { D3DMULTISAMPLE_NONE = 0 };

constexpr UINT D3DPRESENT_INTERVAL_DEFAULT = 0;
constexpr UINT D3DPRESENT_INTERVAL_ONE = 1;
constexpr UINT D3DPRESENT_INTERVAL_IMMEDIATE = 0x80000000u;

enum D3DBACKBUFFER_TYPE : uint32_t { D3DBACKBUFFER_TYPE_MONO = 0 };

/** How a device or swap chain presents. A width or height of 0 takes the client size of
 *  hDeviceWindow (through the window host). BackBufferFormat D3DFMT_UNKNOWN means X8R8G8B8.
 *  Only windowed presentation with one back buffer and no multisampling exists. */
struct D3DPRESENT_PARAMETERS {
    UINT BackBufferWidth;
    UINT BackBufferHeight;
    D3DFORMAT BackBufferFormat;
    UINT BackBufferCount;
    D3DMULTISAMPLE_TYPE MultiSampleType;
    DWORD MultiSampleQuality;
    D3DSWAPEFFECT SwapEffect;
    HWND hDeviceWindow;
    BOOL Windowed;
    BOOL EnableAutoDepthStencil;
    D3DFORMAT AutoDepthStencilFormat;
    DWORD Flags;
    UINT FullScreen_RefreshRateInHz;
    UINT PresentationInterval;
};

struct D3DSURFACE_DESC {
    D3DFORMAT Format;
    D3DRESOURCETYPE Type;
    DWORD Usage;
    D3DPOOL Pool;
    D3DMULTISAMPLE_TYPE MultiSampleType;
    DWORD MultiSampleQuality;
    UINT Width;
    UINT Height;
};

struct D3DVERTEXBUFFER_DESC {
    D3DFORMAT Format;
    D3DRESOURCETYPE Type;
    DWORD Usage;
    D3DPOOL Pool;
    UINT Size;
    DWORD FVF;
};

struct D3DINDEXBUFFER_DESC {
    D3DFORMAT Format;
    D3DRESOURCETYPE Type;
    DWORD Usage;
    D3DPOOL Pool;
    UINT Size;
};

struct D3DLOCKED_RECT {
    INT Pitch;   //< bytes from one row to the next (may exceed the row's width)
    void* pBits; //< first texel of the locked rectangle
};

/** A 4 x 4 matrix as the device takes it: row vectors are multiplied from the left, so the
 *  translation sits in _41.._43. */
struct D3DMATRIX {
    union {
        struct {
            float _11, _12, _13, _14;
            float _21, _22, _23, _24;
            float _31, _32, _33, _34;
            float _41, _42, _43, _44;
        };
        float m[4][4];
    };
};

struct D3DVIEWPORT9 {
    DWORD X;
    DWORD Y;
    DWORD Width;
    DWORD Height;
    float MinZ;
    float MaxZ;
};

struct D3DRECT {
    LONG x1;
    LONG y1;
    LONG x2;
    LONG y2;
};

// Clear flags.
constexpr DWORD D3DCLEAR_TARGET = 0x1;
constexpr DWORD D3DCLEAR_ZBUFFER = 0x2;  //< there is no depth buffer: accepted and ignored
constexpr DWORD D3DCLEAR_STENCIL = 0x4;  //< likewise

enum D3DTRANSFORMSTATETYPE : uint32_t {
    D3DTS_VIEW = 2,
    D3DTS_PROJECTION = 3,
    D3DTS_TEXTURE0 = 16,
    D3DTS_WORLD = 256,
};

enum D3DPRIMITIVETYPE : uint32_t {
    D3DPT_POINTLIST = 1,
    D3DPT_LINELIST = 2,
    D3DPT_LINESTRIP = 3,
    D3DPT_TRIANGLELIST = 4,
    D3DPT_TRIANGLESTRIP = 5,
    D3DPT_TRIANGLEFAN = 6,
};

/** Render states. Every value is stored and read back; those with an effect on drawing are
 *  marked. Defaults are those of the original device (notably lighting on, culling of
 *  counter-clockwise triangles, blending and alpha test off). */
enum D3DRENDERSTATETYPE : uint32_t {
    D3DRS_ZENABLE = 7,
    D3DRS_FILLMODE = 8,
    D3DRS_SHADEMODE = 9,
    D3DRS_ZWRITEENABLE = 14,
    D3DRS_ALPHATESTENABLE = 15,   //< drawn
    D3DRS_SRCBLEND = 19,          //< drawn
    D3DRS_DESTBLEND = 20,         //< drawn
    D3DRS_CULLMODE = 22,          //< drawn
    D3DRS_ZFUNC = 23,
    D3DRS_ALPHAREF = 24,          //< drawn
    D3DRS_ALPHAFUNC = 25,         //< drawn
    D3DRS_DITHERENABLE = 26,
    D3DRS_ALPHABLENDENABLE = 27,  //< drawn
    D3DRS_FOGENABLE = 28,
    D3DRS_SPECULARENABLE = 29,
    D3DRS_TEXTUREFACTOR = 60,     //< drawn (D3DTA_TFACTOR)
    D3DRS_LIGHTING = 137,         //< drawn: there are no lights, so lit vertices are black (alpha kept)
    D3DRS_AMBIENT = 139,          //< drawn
    D3DRS_COLORVERTEX = 141,
    D3DRS_SCISSORTESTENABLE = 174,
    D3DRS_BLENDOP = 171,          //< drawn
};

constexpr DWORD D3DZB_FALSE = 0;
constexpr DWORD D3DZB_TRUE = 1;
constexpr DWORD D3DFILL_SOLID = 3;
constexpr DWORD D3DSHADE_GOURAUD = 2;
constexpr DWORD D3DCULL_NONE = 1;
constexpr DWORD D3DCULL_CW = 2;
constexpr DWORD D3DCULL_CCW = 3;

constexpr DWORD D3DBLEND_ZERO = 1;
constexpr DWORD D3DBLEND_ONE = 2;
constexpr DWORD D3DBLEND_SRCCOLOR = 3;
constexpr DWORD D3DBLEND_INVSRCCOLOR = 4;
constexpr DWORD D3DBLEND_SRCALPHA = 5;
constexpr DWORD D3DBLEND_INVSRCALPHA = 6;
constexpr DWORD D3DBLEND_DESTALPHA = 7;
constexpr DWORD D3DBLEND_INVDESTALPHA = 8;
constexpr DWORD D3DBLEND_DESTCOLOR = 9;
constexpr DWORD D3DBLEND_INVDESTCOLOR = 10;

constexpr DWORD D3DBLENDOP_ADD = 1;
constexpr DWORD D3DBLENDOP_SUBTRACT = 2;
constexpr DWORD D3DBLENDOP_REVSUBTRACT = 3;
constexpr DWORD D3DBLENDOP_MIN = 4;
constexpr DWORD D3DBLENDOP_MAX = 5;

constexpr DWORD D3DCMP_NEVER = 1;
constexpr DWORD D3DCMP_LESS = 2;
constexpr DWORD D3DCMP_EQUAL = 3;
constexpr DWORD D3DCMP_LESSEQUAL = 4;
constexpr DWORD D3DCMP_GREATER = 5;
constexpr DWORD D3DCMP_NOTEQUAL = 6;
constexpr DWORD D3DCMP_GREATEREQUAL = 7;
constexpr DWORD D3DCMP_ALWAYS = 8;

enum D3DSAMPLERSTATETYPE : uint32_t {
    D3DSAMP_ADDRESSU = 1,    //< drawn; default WRAP
    D3DSAMP_ADDRESSV = 2,    //< drawn; default WRAP
    D3DSAMP_ADDRESSW = 3,
    D3DSAMP_BORDERCOLOR = 4, //< drawn
    D3DSAMP_MAGFILTER = 5,   //< drawn; default POINT
    D3DSAMP_MINFILTER = 6,   //< drawn; default POINT
    D3DSAMP_MIPFILTER = 7,
};

constexpr DWORD D3DTEXF_NONE = 0;
constexpr DWORD D3DTEXF_POINT = 1;
constexpr DWORD D3DTEXF_LINEAR = 2;        //< bilinear
constexpr DWORD D3DTEXF_ANISOTROPIC = 3;   //< drawn as LINEAR

constexpr DWORD D3DTADDRESS_WRAP = 1;
constexpr DWORD D3DTADDRESS_MIRROR = 2;
constexpr DWORD D3DTADDRESS_CLAMP = 3;
constexpr DWORD D3DTADDRESS_BORDER = 4;

/** Texture stage states of stage 0 (the only stage the fixed-function path draws). */
enum D3DTEXTURESTAGESTATETYPE : uint32_t {
    D3DTSS_COLOROP = 1,
    D3DTSS_COLORARG1 = 2,
    D3DTSS_COLORARG2 = 3,
    D3DTSS_ALPHAOP = 4,
    D3DTSS_ALPHAARG1 = 5,
    D3DTSS_ALPHAARG2 = 6,
};

constexpr DWORD D3DTOP_DISABLE = 1;
constexpr DWORD D3DTOP_SELECTARG1 = 2;
constexpr DWORD D3DTOP_SELECTARG2 = 3;
constexpr DWORD D3DTOP_MODULATE = 4;
constexpr DWORD D3DTA_DIFFUSE = 0;
constexpr DWORD D3DTA_CURRENT = 1;
constexpr DWORD D3DTA_TEXTURE = 2;
constexpr DWORD D3DTA_TFACTOR = 3;

// Flexible vertex formats: position (XYZ, or XYZRHW already in window pixels), diffuse colour,
// and 0 to 8 two-float texture coordinate sets, in this order in memory.
constexpr DWORD D3DFVF_XYZ = 0x002;
constexpr DWORD D3DFVF_XYZRHW = 0x004;
constexpr DWORD D3DFVF_XYZW = 0x4002;
constexpr DWORD D3DFVF_NORMAL = 0x010;
constexpr DWORD D3DFVF_DIFFUSE = 0x040;
constexpr DWORD D3DFVF_SPECULAR = 0x080;
constexpr DWORD D3DFVF_TEX0 = 0x000;
constexpr DWORD D3DFVF_TEX1 = 0x100;
constexpr DWORD D3DFVF_TEX2 = 0x200;
constexpr DWORD D3DFVF_TEXCOUNT_MASK = 0xF00;
constexpr DWORD D3DFVF_TEXCOUNT_SHIFT = 8;

// Vertex declarations.
enum D3DDECLTYPE : uint8_t {
    D3DDECLTYPE_FLOAT1 = 0,
    D3DDECLTYPE_FLOAT2 = 1,
    D3DDECLTYPE_FLOAT3 = 2,
    D3DDECLTYPE_FLOAT4 = 3,
    D3DDECLTYPE_D3DCOLOR = 4,
    D3DDECLTYPE_UBYTE4 = 5,
    D3DDECLTYPE_SHORT2 = 6,
    D3DDECLTYPE_SHORT4 = 7,
    D3DDECLTYPE_UBYTE4N = 8,
    D3DDECLTYPE_SHORT2N = 9,
    D3DDECLTYPE_SHORT4N = 10,
    D3DDECLTYPE_USHORT2N = 11,
    D3DDECLTYPE_USHORT4N = 12,
    D3DDECLTYPE_UDEC3 = 13,
    D3DDECLTYPE_DEC3N = 14,
    D3DDECLTYPE_FLOAT16_2 = 15,
    D3DDECLTYPE_FLOAT16_4 = 16,
    D3DDECLTYPE_UNUSED = 17,
};

enum D3DDECLMETHOD : uint8_t { D3DDECLMETHOD_DEFAULT = 0 };

enum D3DDECLUSAGE : uint8_t {
    D3DDECLUSAGE_POSITION = 0,
    D3DDECLUSAGE_BLENDWEIGHT = 1,
    D3DDECLUSAGE_BLENDINDICES = 2,
    D3DDECLUSAGE_NORMAL = 3,
    D3DDECLUSAGE_PSIZE = 4,
    D3DDECLUSAGE_TEXCOORD = 5,
    D3DDECLUSAGE_TANGENT = 6,
    D3DDECLUSAGE_BINORMAL = 7,
    D3DDECLUSAGE_TESSFACTOR = 8,
    D3DDECLUSAGE_POSITIONT = 9,
    D3DDECLUSAGE_COLOR = 10,
    D3DDECLUSAGE_FOG = 11,
    D3DDECLUSAGE_DEPTH = 12,
    D3DDECLUSAGE_SAMPLE = 13,
};

/** One element of a vertex declaration. A declaration array ends with D3DDECL_END(). At draw
 *  time an element that would read past the end of its stream's vertex (offset + size of the type
 *  > stride) makes the draw fail with D3DERR_INVALIDCALL instead of reading the next vertex. */
struct D3DVERTEXELEMENT9 {
    WORD Stream;
    WORD Offset;
    BYTE Type;
    BYTE Method;
    BYTE Usage;
    BYTE UsageIndex;
};
constexpr D3DVERTEXELEMENT9 D3DDECL_END() { return {0xFF, 0, D3DDECLTYPE_UNUSED, 0, 0, 0}; }

// ---------------------------------------------------------------------------------------------
// Objects

class IDirect3D9;
class IDirect3DDevice9;
class IDirect3DSwapChain9;
class IDirect3DSurface9;
class IDirect3DBaseTexture9;
class IDirect3DTexture9;
class IDirect3DVertexBuffer9;
class IDirect3DIndexBuffer9;
class IDirect3DVertexDeclaration9;
class IDirect3DPixelShader9;

/** Reference counting shared by every object. The object is destroyed when the last reference
 *  (the caller's and the device's holds together) goes. */
class WQ_D3D9_API IUnknown {
public:
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    virtual ~IUnknown() = default;
};

/** The Direct3D object: adapters (one per monitor of the window host) and device creation. */
class WQ_D3D9_API IDirect3D9 : public IUnknown {
public:
    virtual UINT GetAdapterCount() = 0;
    /** The monitor of adapter `adapter`; null for an ordinal out of range. */
    virtual HMONITOR GetAdapterMonitor(UINT adapter) = 0;
    /** Makes a device. D3DDEVTYPE_HAL and D3DDEVTYPE_REF both give the software device (unless a
     *  fault was injected, see D3D9Host.h); D3DDEVTYPE_SW and NULLREF give D3DERR_NOTAVAILABLE.
     *  Fails with D3DERR_INVALIDCALL for an adapter out of range, a null window with no
     *  hDeviceWindow, non-windowed parameters, more than one back buffer, multisampling, or not
     *  exactly one vertex-processing flag. Fills in the chosen width, height and format. */
    virtual HRESULT CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD behaviorFlags,
                                 D3DPRESENT_PARAMETERS* params, IDirect3DDevice9** device) = 0;
};

/** Creates the Direct3D object; null for any SDK version other than D3D_SDK_VERSION. */
WQ_D3D9_API IDirect3D9* Direct3DCreate9(UINT sdkVersion);

class WQ_D3D9_API IDirect3DDevice9 : public IUnknown {
public:
    // Loss and presentation
    /** D3D_OK, D3DERR_DEVICELOST (not yet resettable) or D3DERR_DEVICENOTRESET. */
    virtual HRESULT TestCooperativeLevel() = 0;
    /** Rebuilds the implicit swap chain and returns every state to its default. Fails with
     *  D3DERR_DEVICELOST while the device is lost and cannot yet be reset, and with
     *  D3DERR_INVALIDCALL while any default-pool resource, additional swap chain or reference to
     *  a back buffer is still held by a caller (the device is then left needing a reset). */
    virtual HRESULT Reset(D3DPRESENT_PARAMETERS* params) = 0;
    /** Presents the implicit swap chain's back buffer to its window (or to `destWindowOverride`).
     *  Source and destination rectangles and dirty regions are not supported: pass null. */
    virtual HRESULT Present(const RECT* sourceRect, const RECT* destRect, HWND destWindowOverride,
                            const void* dirtyRegion) = 0;
    virtual HRESULT GetBackBuffer(UINT swapChain, UINT backBuffer, D3DBACKBUFFER_TYPE type,
                                  IDirect3DSurface9** surface) = 0;
    virtual HRESULT CreateAdditionalSwapChain(D3DPRESENT_PARAMETERS* params, IDirect3DSwapChain9** swapChain) = 0;
    /** Swap chain 0 is the implicit one. */
    virtual HRESULT GetSwapChain(UINT index, IDirect3DSwapChain9** swapChain) = 0;
    virtual HRESULT GetDirect3D(IDirect3D9** d3d) = 0;

    // Resources
    /** `levels` 0 makes the whole chain down to 1 x 1. Dynamic usage needs D3DPOOL_DEFAULT.
     *  Default-pool textures that are not dynamic cannot be locked. */
    virtual HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format,
                                  D3DPOOL pool, IDirect3DTexture9** texture, HANDLE* sharedHandle) = 0;
    virtual HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                                       IDirect3DVertexBuffer9** buffer, HANDLE* sharedHandle) = 0;
    virtual HRESULT CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                      IDirect3DIndexBuffer9** buffer, HANDLE* sharedHandle) = 0;
    /** A lockable surface that can also give a drawing context (GetDC). Not D3DPOOL_MANAGED. */
    virtual HRESULT CreateOffscreenPlainSurface(UINT width, UINT height, D3DFORMAT format, D3DPOOL pool,
                                                IDirect3DSurface9** surface, HANDLE* sharedHandle) = 0;
    virtual HRESULT CreateRenderTarget(UINT width, UINT height, D3DFORMAT format, D3DMULTISAMPLE_TYPE multiSample,
                                       DWORD multisampleQuality, BOOL lockable, IDirect3DSurface9** surface,
                                       HANDLE* sharedHandle) = 0;
    virtual HRESULT CreateVertexDeclaration(const D3DVERTEXELEMENT9* elements,
                                            IDirect3DVertexDeclaration9** declaration) = 0;
    /** `function` is the byte code from D3DXCompileShader. */
    virtual HRESULT CreatePixelShader(const DWORD* function, IDirect3DPixelShader9** shader) = 0;

    // Targets and frame
    /** Only index 0 exists. The viewport becomes the whole new target. A null surface for index 0
     *  is D3DERR_INVALIDCALL. */
    virtual HRESULT SetRenderTarget(DWORD index, IDirect3DSurface9* surface) = 0;
    virtual HRESULT GetRenderTarget(DWORD index, IDirect3DSurface9** surface) = 0;
    /** Copies the contents of a render target into a system-memory surface of the same size and format. */
    virtual HRESULT GetRenderTargetData(IDirect3DSurface9* renderTarget, IDirect3DSurface9* destination) = 0;
    virtual HRESULT Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z, DWORD stencil) = 0;
    /** Draw calls are only valid between BeginScene and EndScene; nesting is D3DERR_INVALIDCALL. */
    virtual HRESULT BeginScene() = 0;
    virtual HRESULT EndScene() = 0;
    virtual HRESULT SetViewport(const D3DVIEWPORT9* viewport) = 0;
    virtual HRESULT GetViewport(D3DVIEWPORT9* viewport) = 0;

    // State
    virtual HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) = 0;
    virtual HRESULT GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix) = 0;
    virtual HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) = 0;
    virtual HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) = 0;
    /** Samplers 0 to 15. */
    virtual HRESULT SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value) = 0;
    virtual HRESULT GetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD* value) = 0;
    virtual HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) = 0;
    virtual HRESULT GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD* value) = 0;
    /** Stages 0 to 15; null unbinds. */
    virtual HRESULT SetTexture(DWORD stage, IDirect3DBaseTexture9* texture) = 0;
    virtual HRESULT GetTexture(DWORD stage, IDirect3DBaseTexture9** texture) = 0;
    virtual HRESULT SetPixelShader(IDirect3DPixelShader9* shader) = 0;
    virtual HRESULT GetPixelShader(IDirect3DPixelShader9** shader) = 0;

    // Geometry
    /** Setting a declaration clears the FVF and the other way round. */
    virtual HRESULT SetVertexDeclaration(IDirect3DVertexDeclaration9* declaration) = 0;
    virtual HRESULT GetVertexDeclaration(IDirect3DVertexDeclaration9** declaration) = 0;
    virtual HRESULT SetFVF(DWORD fvf) = 0;
    virtual HRESULT GetFVF(DWORD* fvf) = 0;
    /** Streams 0 to 15; a null buffer unbinds. */
    virtual HRESULT SetStreamSource(UINT stream, IDirect3DVertexBuffer9* buffer, UINT offsetInBytes, UINT stride) = 0;
    virtual HRESULT GetStreamSource(UINT stream, IDirect3DVertexBuffer9** buffer, UINT* offsetInBytes, UINT* stride) = 0;
    virtual HRESULT SetIndices(IDirect3DIndexBuffer9* indexBuffer) = 0;
    virtual HRESULT GetIndices(IDirect3DIndexBuffer9** indexBuffer) = 0;

    // Drawing. A primitive count of 0 draws nothing and succeeds; a vertex or index range beyond
    // the bound buffers, or a missing stream, is D3DERR_INVALIDCALL. While the device is lost the
    // draws succeed and draw nothing.
    virtual HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount) = 0;
    virtual HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, INT baseVertexIndex, UINT minVertexIndex,
                                         UINT numVertices, UINT startIndex, UINT primitiveCount) = 0;
    /** Draws from the caller's memory; unbinds stream 0 and the indices afterwards, as the
     *  original does. */
    virtual HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* vertexData,
                                    UINT vertexStride) = 0;
    virtual HRESULT DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE type, UINT minVertexIndex, UINT numVertices,
                                           UINT primitiveCount, const void* indexData, D3DFORMAT indexFormat,
                                           const void* vertexData, UINT vertexStride) = 0;
};

class WQ_D3D9_API IDirect3DSwapChain9 : public IUnknown {
public:
    /** `flags` is ignored. D3DERR_DEVICELOST while the device is lost. */
    virtual HRESULT Present(const RECT* sourceRect, const RECT* destRect, HWND destWindowOverride,
                            const void* dirtyRegion, DWORD flags) = 0;
    virtual HRESULT GetBackBuffer(UINT backBuffer, D3DBACKBUFFER_TYPE type, IDirect3DSurface9** surface) = 0;
    virtual HRESULT GetPresentParameters(D3DPRESENT_PARAMETERS* params) = 0;
    virtual HRESULT GetDevice(IDirect3DDevice9** device) = 0;
};

class WQ_D3D9_API IDirect3DResource9 : public IUnknown {
public:
    virtual HRESULT GetDevice(IDirect3DDevice9** device) = 0;
    virtual D3DRESOURCETYPE GetType() = 0;
};

class WQ_D3D9_API IDirect3DSurface9 : public IDirect3DResource9 {
public:
    virtual HRESULT GetDesc(D3DSURFACE_DESC* desc) = 0;
    /** Locks a rectangle (null: the whole surface). A rectangle that is empty or not inside the
     *  surface, a second lock, or a lock while a drawing context is out is D3DERR_INVALIDCALL. */
    virtual HRESULT LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) = 0;
    virtual HRESULT UnlockRect() = 0;
    /** A drawing context on the surface's pixels, for the 32-bit RGB formats; the surface cannot
     *  be locked until ReleaseDC. */
    virtual HRESULT GetDC(HDC* dc) = 0;
    virtual HRESULT ReleaseDC(HDC dc) = 0;
};

class WQ_D3D9_API IDirect3DBaseTexture9 : public IDirect3DResource9 {
public:
    virtual DWORD GetLevelCount() = 0;
};

class WQ_D3D9_API IDirect3DTexture9 : public IDirect3DBaseTexture9 {
public:
    virtual HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) = 0;
    /** The surface of one level; it shares the texture's reference count. */
    virtual HRESULT GetSurfaceLevel(UINT level, IDirect3DSurface9** surface) = 0;
    virtual HRESULT LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) = 0;
    virtual HRESULT UnlockRect(UINT level) = 0;
};

class WQ_D3D9_API IDirect3DVertexBuffer9 : public IDirect3DResource9 {
public:
    /** Offset and size 0 lock the whole buffer; a range beyond the buffer, or a second lock, is
     *  D3DERR_INVALIDCALL. */
    virtual HRESULT Lock(UINT offsetToLock, UINT sizeToLock, void** data, DWORD flags) = 0;
    virtual HRESULT Unlock() = 0;
    virtual HRESULT GetDesc(D3DVERTEXBUFFER_DESC* desc) = 0;
};

class WQ_D3D9_API IDirect3DIndexBuffer9 : public IDirect3DResource9 {
public:
    virtual HRESULT Lock(UINT offsetToLock, UINT sizeToLock, void** data, DWORD flags) = 0;
    virtual HRESULT Unlock() = 0;
    virtual HRESULT GetDesc(D3DINDEXBUFFER_DESC* desc) = 0;
};

class WQ_D3D9_API IDirect3DVertexDeclaration9 : public IUnknown {
public:
    /** Copies the elements including the end marker; with null `elements` only the count. */
    virtual HRESULT GetDeclaration(D3DVERTEXELEMENT9* elements, UINT* numElements) = 0;
    virtual HRESULT GetDevice(IDirect3DDevice9** device) = 0;
};

/** A pixel program: one of the native programs found by entry name (see D3DXCompileShader). */
class WQ_D3D9_API IDirect3DPixelShader9 : public IUnknown {
public:
    virtual HRESULT GetDevice(IDirect3DDevice9** device) = 0;
};

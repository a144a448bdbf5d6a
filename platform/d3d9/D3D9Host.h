#pragma once

// What the device layer needs from the window system, and the switches tests use.
//
// The device never touches a window itself: it asks the window host for a window's client size
// and monitor, and hands presented frames to it. The GUI layer installs a host that copies into
// its widgets; until then (and in tests) an ImageWindowHost keeps the frames as images.

#include "platform/d3d9/D3D9Api.h"
#include "platform/d3d9/D3D9.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

class QImage;

namespace wq::d3d9 {

/** A presented frame's memory, handed from the device to a window host whole. */
struct FrameBuffer {
    /** Lets the memory go: std::free for memory of its own, or, for memory that belongs to
     *  something else (a segment a host shares with the window system), the hold on its owner. */
    struct Free {
        std::shared_ptr<void> owner; //< null: the memory is std::aligned_alloc'ed
        void operator()(uint8_t* p)
        {
            if (owner)
                owner.reset();
            else
                std::free(p);
        }
    };
    /** Moved whole, with its deleter (never through release(), which would lose the owner). */
    using Memory = std::unique_ptr<uint8_t, Free>;
    Memory data;                         //< null: none
    size_t bytes = 0;                    //< allocated, the slack after the last row included
    int width = 0;
    int height = 0;
    int pitchBytes = 0;
};

/** The window system as the device sees it. Called from whatever thread draws (the render
 *  thread); implementations must be thread-safe. */
class WQ_D3D9_API WindowHost {
public:
    virtual ~WindowHost() = default;

    /** The monitors, in adapter order: adapter i drives monitor i. At least one. */
    virtual std::vector<HMONITOR> monitors() = 0;
    /** The client rectangle of a window (left and top 0); false for an unknown window. */
    virtual bool getClientRect(HWND window, RECT* rect) = 0;
    /** The monitor showing most of the window; null when it shows on none. */
    virtual HMONITOR monitorFromWindow(HWND window) = 0;
    /** Whether the window is minimised. */
    virtual bool isIconic(HWND window) = 0;
    /** A presented frame: `height` rows of `width` 0xFFRRGGBB words, `pitchBytes` apart. The data
     *  is only valid during the call. False when the window is gone (the present then fails). */
    virtual bool present(HWND window, const uint32_t* pixels, int width, int height, int pitchBytes) = 0;
    /** A presented frame handed over whole, so that it reaches the host without a copy: `frame`
     *  holds `height` rows of `width` 0xFFRRGGBB words, `pitchBytes` apart. The host may keep
     *  `frame.data` and leave in its place the data of a frame an earlier call handed it with
     *  the same `bytes` (its pixels no longer needed), memory of its own of those `bytes` (its
     *  owner in the deleter: the device draws into it and hands it back with a later frame), or
     *  nothing; the device draws its next frame into what it finds there, into a new buffer
     *  when nothing. The default presents through present() and keeps nothing. False when the
     *  window is gone. */
    virtual bool presentFrame(HWND window, FrameBuffer& frame);
};

/** Installs the host that devices made after this call use (existing devices keep theirs). An
 *  empty pointer restores the built-in ImageWindowHost. */
WQ_D3D9_API void setWindowHost(std::shared_ptr<WindowHost> host);
WQ_D3D9_API std::shared_ptr<WindowHost> windowHost();

/** A host without windows of its own: windows are registered with a size and a monitor, and
 *  every presented frame is kept as the window's last image. */
class WQ_D3D9_API ImageWindowHost : public WindowHost {
public:
    ImageWindowHost();
    ~ImageWindowHost() override;

    /** Sets the monitor list (adapter order). The default is one monitor, monitorHandle(0). */
    void setMonitors(std::vector<HMONITOR> monitors);
    /** Registers or updates a window. `monitor` null means "on no monitor". */
    void setWindow(HWND window, int width, int height, HMONITOR monitor);
    void setIconic(HWND window, bool iconic);
    void removeWindow(HWND window);

    /** The last frame presented to the window, as 0xFFRRGGBB words row by row; empty when none. */
    std::vector<uint32_t> lastFrame(HWND window, int* width = nullptr, int* height = nullptr) const;
    /** Number of frames presented to the window. */
    int presentCount(HWND window) const;

    std::vector<HMONITOR> monitors() override;
    bool getClientRect(HWND window, RECT* rect) override;
    HMONITOR monitorFromWindow(HWND window) override;
    bool isIconic(HWND window) override;
    bool present(HWND window, const uint32_t* pixels, int width, int height, int pitchBytes) override;
    /** Keeps the frame and hands back the one before last: no copy while the size holds. */
    bool presentFrame(HWND window, FrameBuffer& frame) override;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

/** Fixed monitor handles for hosts and tests: monitorHandle(i) is the same value on every call. */
WQ_D3D9_API HMONITOR monitorHandle(unsigned index);

// ---------------------------------------------------------------------------------------------
// Device loss and fault injection (tests)

/** Puts a device into the lost state: TestCooperativeLevel and Reset report D3DERR_DEVICELOST and
 *  Present fails with it. `resettable` true moves it on to D3DERR_DEVICENOTRESET (Reset then
 *  works); that is the state after loseDevice(device, true). */
WQ_D3D9_API void loseDevice(IDirect3DDevice9* device, bool resettable);

/** The next `count` calls of the named entry point fail with `result`. Names are the method or
 *  function names: "CreateDevice" (any type), "CreateDevice:HAL+HW" (HAL with hardware vertex
 *  processing), "CreateDevice:HAL+SW", "CreateDevice:REF", "Present", "Reset", "CreateTexture",
 *  "CreateVertexBuffer", "CreateIndexBuffer", "CreateAdditionalSwapChain", "GetBackBuffer",
 *  "LockRect", "SetSamplerState", "SetTexture", "SetPixelShader", "SetStreamSource",
 *  "SetTransform", "DrawPrimitive", "DrawIndexedPrimitive", "CreateVertexDeclaration",
 *  "CreatePixelShader", "Clear", "BeginScene", "EndScene" ... (any public call checks its own
 *  name). `count` < 0 fails every call until clearFaults(). Process-wide. */
WQ_D3D9_API void injectFault(const std::string& call, HRESULT result, int count = 1);
WQ_D3D9_API void clearFaults();

// ---------------------------------------------------------------------------------------------
// Drawing contexts and threads

/** The image behind a drawing context from IDirect3DSurface9::GetDC (Format_RGB32 or
 *  Format_ARGB32 sharing the surface's memory), for the drawing layer; null for any other
 *  handle or after ReleaseDC. */
WQ_D3D9_API QImage* imageOfDC(HDC dc);

/** Worker threads the video fast path may split one draw across: 0 (the default) means one per
 *  processor, 1 draws on the calling thread only. Process-wide. */
WQ_D3D9_API void setDrawThreads(unsigned count);
WQ_D3D9_API unsigned drawThreads();

/** Whether the video fast path uses the processor's 512-bit vectors where it has them (the
 *  default); off, it keeps to 256-bit ones, as on a processor without them (for comparisons).
 *  Process-wide. */
WQ_D3D9_API void setWideDrawVectors(bool allowed);
WQ_D3D9_API bool wideDrawVectors();

/** Counters of the fast textured-quad path, to check in tests that a draw took it. */
struct DrawStatistics {
    uint64_t fastQuads = 0;     //< quads drawn by the scanline fast path
    uint64_t generalTriangles = 0;
};
WQ_D3D9_API DrawStatistics drawStatistics(IDirect3DDevice9* device);

} // namespace wq::d3d9

// Video tiles through the "yuv_rgb" program against the library scaler's YUV 4:2:0 to BGRA
// conversion with bilinear scaling of the same frames. Frames per second: items_per_second.

#include "platform/d3d9/D3D9Host.h"
#include "platform/d3d9/D3DX9.h"

#include <benchmark/benchmark.h>

extern "C" {
#include <libavutil/pixfmt.h>
#include <libswscale/swscale.h>
}

#include <cstring>
#include <memory>
#include <thread>
#include <vector>

using namespace wq::d3d9;

namespace {

// Both sizes divide by four, so the chroma planes are exactly 960 x 540 and a tile of the 4 x 4
// grid is exactly 480 x 270.
constexpr int kW = 1920, kH = 1080;
// The program is picked by its entry name in this text, so the name must stay; the body does not
// spell out the conversion.
const char* kSource = "float4 yuv_rgb(float2 t : TEXCOORD0) : COLOR { return 1; }";

struct Planes {
    // Members are initialised in declaration order, and v takes its size from u, so v has to stay
    // after it.
    std::vector<uint8_t> y = std::vector<uint8_t>(size_t(kW) * kH), u = std::vector<uint8_t>(size_t(kW / 2) * (kH / 2)),
                         v = std::vector<uint8_t>(u.size());
    Planes()
    {
        // Luma stays within 16 to 235, and i / kW shifts the pattern by one per row: pixel 1 is
        // 23, the first pixel of the second row is 16 + 13441 % 220 = 37.
        for (size_t i = 0; i < y.size(); ++i)
            y[i] = uint8_t(16 + (i * 7 + i / kW) % 220);
        // The casts wrap modulo 256: at i = 100, u is 300 - 256 = 44 and v is 507 - 256 = 251.
        for (size_t i = 0; i < u.size(); ++i)
            u[i] = uint8_t(i * 3), v[i] = uint8_t(i * 5 + 7);
    }
};

// Must match the FVF set in Scene: four floats of transformed position, then one texture
// coordinate pair, 24 bytes in all.
struct Vertex {
    float x, y, z, rhw;
    float u, v;
};

/** A device drawing into a 1920 x 1080 back buffer with the program and three plane textures. */
class Scene {
public:
    Scene()
    {
        host = std::make_shared<ImageWindowHost>();
        // The window needs its size before the device is made: pp leaves the back buffer size at
        // zero, which in windowed mode means the window's own size.
        host->setWindow(window, kW, kH, monitorHandle(0));
        setWindowHost(host);
        d3d = Direct3DCreate9(D3D_SDK_VERSION);
        D3DPRESENT_PARAMETERS pp{};
        pp.BackBufferCount = 1;
        pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
        pp.hDeviceWindow = window;
        pp.Windowed = TRUE;
        d3d->CreateDevice(0, D3DDEVTYPE_HAL, window, 0x46, &pp, &device);
        ID3DXBuffer* code = nullptr;
        D3DXCompileShader(kSource, UINT(std::strlen(kSource)), nullptr, nullptr, "yuv_rgb", "ps_2_0", 0, &code, nullptr, nullptr);
        device->CreatePixelShader(static_cast<const DWORD*>(code->GetBufferPointer()), &shader);
        code->Release();
        const std::vector<uint8_t>* planes[3] = {&frame.y, &frame.u, &frame.v};
        for (int i = 0; i < 3; ++i) {
            UINT w = i ? kW / 2 : kW, h = i ? kH / 2 : kH;
            D3DXCreateTexture(device, w, h, 1, D3DUSAGE_DYNAMIC, D3DFMT_L8, D3DPOOL_DEFAULT, &textures[i]);
            D3DLOCKED_RECT lr;
            textures[i]->LockRect(0, &lr, nullptr, D3DLOCK_DISCARD);
            // Copied row by row, because Pitch may be larger than the w bytes of a plane's row.
            for (UINT r = 0; r < h; ++r)
                std::memcpy(static_cast<uint8_t*>(lr.pBits) + r * lr.Pitch, planes[i]->data() + size_t(r) * w, w);
            textures[i]->UnlockRect(0);
            device->SetTexture(DWORD(i), textures[i]);
            device->SetSamplerState(DWORD(i), D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
            device->SetSamplerState(DWORD(i), D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
        }
        device->SetPixelShader(shader);
        device->SetFVF(D3DFVF_XYZRHW | D3DFVF_TEX1);
    }
    ~Scene()
    {
        // What the device created goes before the device, and the host is taken away last, when
        // nothing is left to present to it.
        for (auto* t : textures)
            t->Release();
        shader->Release();
        device->Release();
        d3d->Release();
        setWindowHost(nullptr);
    }

    void drawTile(float x0, float y0, float x1, float y1)
    {
        // Direct3D 9 puts pixel centres at whole coordinates. Moving the quad by half a pixel
        // lines them up with texel centres; without it a full frame would be blurred by the linear
        // filter.
        Vertex q[4] = {{x0 - 0.5f, y0 - 0.5f, 0, 1, 0, 0}, {x1 - 0.5f, y0 - 0.5f, 0, 1, 1, 0},
                       {x0 - 0.5f, y1 - 0.5f, 0, 1, 0, 1}, {x1 - 0.5f, y1 - 0.5f, 0, 1, 1, 1}};
        device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, q, sizeof(Vertex));
    }

    Planes frame;
    std::shared_ptr<ImageWindowHost> host;
    HWND window = reinterpret_cast<HWND>(uintptr_t(0x777));
    IDirect3D9* d3d = nullptr;
    IDirect3DDevice9* device = nullptr;
    IDirect3DPixelShader9* shader = nullptr;
    IDirect3DTexture9* textures[3] = {};
};

void DeviceFullFrame(benchmark::State& state)
{
    // Threads, device and textures are set up before the timed loop. One scene spans all
    // iterations and nothing is presented, so the loop holds only draws.
    setDrawThreads(unsigned(state.range(0)));
    Scene scene;
    scene.device->BeginScene();
    for (auto _ : state)
        scene.drawTile(0, 0, kW, kH);
    scene.device->EndScene();
    state.SetItemsProcessed(state.iterations());
}

void DeviceSixteenTiles(benchmark::State& state)
{
    setDrawThreads(unsigned(state.range(0)));
    Scene scene;
    scene.device->BeginScene();
    for (auto _ : state) {
        for (int t = 0; t < 16; ++t) {
            // Column from t % 4, row from t / 4: tile 6 starts at x = 960, y = 270.
            float x = float(t % 4) * kW / 4, y = float(t / 4) * kH / 4;
            scene.drawTile(x, y, x + kW / 4, y + kH / 4);
        }
    }
    scene.device->EndScene();
    // Each tile shows the whole video frame scaled down, so an iteration counts as 16 frames.
    state.SetItemsProcessed(state.iterations() * 16);
}

void ScalerConvert(benchmark::State& state, int outW, int outH, int tiles)
{
    Planes frame;
    SwsContext* context = sws_getContext(kW, kH, AV_PIX_FMT_YUV420P, outW, outH, AV_PIX_FMT_BGRA, SWS_BILINEAR,
                                         nullptr, nullptr, nullptr);
    std::vector<uint8_t> out(size_t(kW) * kH * 4);
    const uint8_t* src[3] = {frame.y.data(), frame.u.data(), frame.v.data()};
    int srcStride[3] = {kW, kW / 2, kW / 2};
    for (auto _ : state) {
        for (int t = 0; t < tiles; ++t) {
            size_t x = size_t(t % 4) * outW, y = size_t(t / 4) * outH;
            // Tile 6 at 480 x 270 starts at pixel 270 * 1920 + 960 = 519360, four bytes each. The
            // stride stays that of the full picture, so a tile's rows land below one another.
            uint8_t* dst[1] = {out.data() + (y * kW + x) * 4};
            int dstStride[1] = {kW * 4};
            sws_scale(context, src, srcStride, 0, kH, dst, dstStride);
        }
        benchmark::DoNotOptimize(out.data());
    }
    sws_freeContext(context);
    state.SetItemsProcessed(state.iterations() * tiles);
}

void ScalerFullFrame(benchmark::State& state) { ScalerConvert(state, kW, kH, 1); }
void ScalerSixteenTiles(benchmark::State& state) { ScalerConvert(state, kW / 4, kH / 4, 16); }

// hardware_concurrency() may return 0 when the count is unknown.
const int kAllCores = int(std::max(1u, std::thread::hardware_concurrency()));

} // namespace

// Wall time, because the CPU time of the main thread would leave out work done on other threads.
BENCHMARK(DeviceFullFrame)->ArgName("threads")->Arg(1)->Arg(kAllCores)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ScalerFullFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(DeviceSixteenTiles)->ArgName("threads")->Arg(1)->Arg(kAllCores)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ScalerSixteenTiles)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();

#include "platform/d3d9/tests/TestDevice.h"

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

using namespace wq::d3d9;
using namespace wq::d3d9::test;

namespace {

class RasterTest : public DeviceFixture {
protected:
    void SetUp() override
    {
        DeviceFixture::SetUp();
        device->SetRenderState(D3DRS_LIGHTING, FALSE);
        device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
        device->SetFVF(kScreenFvf);
        device->BeginScene();
    }
    void TearDown() override
    {
        device->EndScene();
        DeviceFixture::TearDown();
    }
    int countLit()
    {
        int n = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                n += pixel(x, y) != 0;
        return n;
    }
};

TEST_F(RasterTest, FillRuleCoversEachPixelCentreOnce)
{
    struct Case {
        const char* name;
        float x0, y0, x1, y1;
        int pixels;
    };
    // Pixel centres sit at integer coordinates: left and top edges through a centre take it,
    // right and bottom edges do not.
    const Case cases[] = {
        {"on centres", 0, 0, 4, 4, 16},
        {"half offsets", 0.5f, 0.5f, 4.5f, 4.5f, 16},
        {"just past centres", 0.01f, 0.01f, 4.01f, 4.01f, 16},
        {"thinner than a pixel between centres", 1.2f, 1.2f, 1.8f, 5.0f, 0},
        {"edge on centre column", 2.0f, 0.0f, 3.0f, 2.0f, 2},
        {"clipped by the target", -10, -10, 2, 1, 2},
    };
    for (const auto& c : cases) {
        device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
        ScreenVertex q[4] = {{c.x0, c.y0, 0, 1, 0xFFFFFFFF, 0, 0}, {c.x1, c.y0, 0, 1, 0xFFFFFFFF, 0, 0},
                             {c.x0, c.y1, 0, 1, 0xFFFFFFFF, 0, 0}, {c.x1, c.y1, 0, 1, 0xFFFFFFFF, 0, 0}};
        ASSERT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, q, sizeof(ScreenVertex)), D3D_OK);
        EXPECT_EQ(countLit(), c.pixels) << c.name;
    }
}

TEST_F(RasterTest, SharedDiagonalIsNeitherDoubledNorLeftOpen)
{
    // Additive blending shows a pixel drawn twice; a gap shows as black.
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
    const D3DCOLOR c = 0xFF404040;
    ScreenVertex tris[6] = {{1.3f, 0.7f, 0, 1, c, 0, 0}, {30.6f, 0.7f, 0, 1, c, 0, 0}, {1.3f, 20.2f, 0, 1, c, 0, 0},
                            {30.6f, 0.7f, 0, 1, c, 0, 0}, {30.6f, 20.2f, 0, 1, c, 0, 0}, {1.3f, 20.2f, 0, 1, c, 0, 0}};
    ASSERT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 2, tris, sizeof(ScreenVertex)), D3D_OK);
    for (int y = 1; y <= 20; ++y)
        for (int x = 2; x <= 30; ++x)
            ASSERT_EQ(pixel(x, y), 0x404040u) << x << "," << y;
    EXPECT_EQ(countLit(), 20 * 29);
}

TEST_F(RasterTest, ColouredLineListLeavesOutTheLastPixel)
{
    ScreenVertex v[4] = {{1, 2, 0, 1, 0xFFFF0000, 0, 0}, {6, 2, 0, 1, 0xFFFF0000, 0, 0},
                         {10, 3, 0, 1, 0xFF00FF00, 0, 0}, {10, 9, 0, 1, 0xFF00FF00, 0, 0}};
    uint16_t indices[4] = {0, 1, 2, 3};
    ASSERT_EQ(device->DrawIndexedPrimitiveUP(D3DPT_LINELIST, 0, 4, 2, indices, D3DFMT_INDEX16, v, sizeof(ScreenVertex)), D3D_OK);
    for (int x = 1; x < 6; ++x)
        EXPECT_EQ(pixel(x, 2), 0xFF0000u) << x;
    EXPECT_EQ(pixel(6, 2), 0u);
    for (int y = 3; y < 9; ++y)
        EXPECT_EQ(pixel(10, y), 0x00FF00u) << y;
    EXPECT_EQ(pixel(10, 9), 0u);
    EXPECT_EQ(countLit(), 5 + 6);
}

TEST_F(RasterTest, LightingWithoutLightsBlackensVertexColours)
{
    device->SetRenderState(D3DRS_LIGHTING, TRUE);
    struct V {
        float x, y, z;
        D3DCOLOR c;
    } v[3] = {{-1, 1, 0.5f, 0xFFFFFFFF}, {1, 1, 0.5f, 0xFFFFFFFF}, {-1, -1, 0.5f, 0xFFFFFFFF}};
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FF, 1.0f, 0);
    device->SetFVF(D3DFVF_XYZ | D3DFVF_DIFFUSE);
    ASSERT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, v, sizeof(V)), D3D_OK);
    EXPECT_EQ(pixel(1, 1), 0u);
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    ASSERT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, v, sizeof(V)), D3D_OK);
    EXPECT_EQ(pixel(1, 1), 0xFFFFFFu);
}

// ---------------------------------------------------------------------------------------------
// YUV through the "yuv_rgb" program

const char* kProgramSource = "sampler2D tex0; sampler2D tex1; sampler2D tex2;\n"
                             "float4 yuv_rgb(float2 uv : TEXCOORD0) : COLOR { return 1; }\n";

struct Frame {
    int w, h;
    std::vector<uint8_t> y, u, v;
    Frame(int w_, int h_) : w(w_), h(h_), y(size_t(w_) * h_), u(size_t((w_ + 1) / 2) * ((h_ + 1) / 2)), v(u.size())
    {
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i)
                y[size_t(j) * w + i] = uint8_t(16 + (i * 7 + j * 13 + (i * j) % 23) % 220);
        int cw = (w + 1) / 2;
        for (size_t k = 0; k < u.size(); ++k) {
            u[k] = uint8_t(40 + (k * 37) % 180);
            v[k] = uint8_t(30 + (k * 53 + k / cw) % 200);
        }
    }
};

/** Bilinear sampling as the device defines it: texel centres at half-integers, wrapping. */
float sampleWrapped(const std::vector<uint8_t>& plane, int w, int h, float u, float v)
{
    float x = u * w - 0.5f, y = v * h - 0.5f;
    int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    float fx = x - x0, fy = y - y0;
    auto at = [&](int i, int j) { return float(plane[size_t(((j % h) + h) % h) * w + ((i % w) + w) % w]) / 255.0f; };
    float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * fx;
    float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * fx;
    return top + (bottom - top) * fy;
}

uint32_t expectedRgb(const Frame& f, float u, float v)
{
    int cw = (f.w + 1) / 2, ch = (f.h + 1) / 2;
    float Y = sampleWrapped(f.y, f.w, f.h, u, v) - 0.0625f;
    float U = sampleWrapped(f.u, cw, ch, u, v) - 0.5f;
    float V = sampleWrapped(f.v, cw, ch, u, v) - 0.5f;
    auto byte = [](float c) { return uint32_t(std::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return byte(1.164f * Y + 1.596f * V) << 16 | byte(1.164f * Y - 0.391f * U - 0.813f * V) << 8 | byte(1.164f * Y + 2.018f * U);
}

bool within1(uint32_t a, uint32_t b)
{
    for (int s = 0; s < 24; s += 8)
        if (std::abs(int((a >> s) & 0xFF) - int((b >> s) & 0xFF)) > 1)
            return false;
    return true;
}

class YuvTest : public RasterTest {
protected:
    void SetUp() override
    {
        RasterTest::SetUp();
        Ref<ID3DXBuffer> code;
        ASSERT_EQ(D3DXCompileShader(kProgramSource, UINT(std::strlen(kProgramSource)), nullptr, nullptr, "yuv_rgb", "ps_2_0", 0,
                                    code.put(), nullptr, nullptr), D3D_OK);
        ASSERT_EQ(device->CreatePixelShader(static_cast<const DWORD*>(code->GetBufferPointer()), shader.put()), D3D_OK);
        upload(frame.y, frame.w, frame.h, planes[0]);
        upload(frame.u, (frame.w + 1) / 2, (frame.h + 1) / 2, planes[1]);
        upload(frame.v, (frame.w + 1) / 2, (frame.h + 1) / 2, planes[2]);
        for (DWORD i = 0; i < 3; ++i) {
            device->SetTexture(i, planes[i].get());
            device->SetSamplerState(i, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
            device->SetSamplerState(i, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
        }
        device->SetPixelShader(shader.get());
    }

    void upload(const std::vector<uint8_t>& plane, int w, int h, Ref<IDirect3DTexture9>& texture)
    {
        ASSERT_EQ(D3DXCreateTexture(device.get(), UINT(w), UINT(h), 1, D3DUSAGE_DYNAMIC, D3DFMT_L8, D3DPOOL_DEFAULT, texture.put()), D3D_OK);
        Ref<IDirect3DSurface9> level;
        ASSERT_EQ(texture->GetSurfaceLevel(0, level.put()), D3D_OK);
        D3DLOCKED_RECT lr;
        ASSERT_EQ(level->LockRect(&lr, nullptr, D3DLOCK_DISCARD), D3D_OK);
        for (int j = 0; j < h; ++j)
            std::memcpy(static_cast<uint8_t*>(lr.pBits) + j * lr.Pitch, plane.data() + size_t(j) * w, size_t(w));
        level->UnlockRect();
    }

    /** Draws the frame's texture rectangle [tu0, tu1] x [tv0, tv1] onto [x0, x1) x [y0, y1), as
     *  two triangles or, with `split`, as four around the centre (which the scanline path does
     *  not take). */
    void drawQuad(float x0, float y0, float x1, float y1, float tu0, float tv0, float tu1, float tv1, bool split)
    {
        ScreenVertex c[4] = {{x0, y0, 0, 1, 0, tu0, tv0}, {x1, y0, 0, 1, 0, tu1, tv0},
                             {x0, y1, 0, 1, 0, tu0, tv1}, {x1, y1, 0, 1, 0, tu1, tv1}};
        if (!split) {
            ASSERT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, c, sizeof(ScreenVertex)), D3D_OK);
            return;
        }
        ScreenVertex m{(x0 + x1) / 2, (y0 + y1) / 2, 0, 1, 0, (tu0 + tu1) / 2, (tv0 + tv1) / 2};
        ScreenVertex fan[6] = {m, c[0], c[1], c[3], c[2], c[0]};
        ASSERT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 4, fan, sizeof(ScreenVertex)), D3D_OK);
    }

    /** Draws the tile through the general path (four triangles) and then through the scanline
     *  path on a target cleared to `background` each time; returns the general path's pixels and
     *  leaves the scanline path's in the target. */
    std::vector<uint32_t> drawBothWays(float x0, float y0, float x1, float y1, float tu0, float tv0, float tu1, float tv1,
                                       D3DCOLOR background)
    {
        device->Clear(0, nullptr, D3DCLEAR_TARGET, background, 1.0f, 0);
        drawQuad(x0, y0, x1, y1, tu0, tv0, tu1, tv1, true);
        std::vector<uint32_t> general;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                general.push_back(pixel(x, y));
        uint64_t fastBefore = drawStatistics(device.get()).fastQuads;
        device->Clear(0, nullptr, D3DCLEAR_TARGET, background, 1.0f, 0);
        drawQuad(x0, y0, x1, y1, tu0, tv0, tu1, tv1, false);
        EXPECT_EQ(drawStatistics(device.get()).fastQuads, fastBefore + 1) << x0 << "," << y0;
        return general;
    }

    Frame frame{64, 48};
    Ref<IDirect3DTexture9> planes[3];
    Ref<IDirect3DPixelShader9> shader;
};

TEST_F(YuvTest, FrameThroughProgramIsWithinOneOfTheFormula)
{
    // The classic full-target quad: edges on pixel edges, so every pixel samples between texels.
    drawQuad(-0.5f, -0.5f, kWidth - 0.5f, kHeight - 0.5f, 0, 0, 1, 1, false);
    EXPECT_EQ(drawStatistics(device.get()).fastQuads, 1u);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            uint32_t want = expectedRgb(frame, (x + 0.5f) / kWidth, (y + 0.5f) / kHeight);
            ASSERT_TRUE(within1(pixel(x, y), want)) << x << "," << y << " got " << std::hex << pixel(x, y) << " want " << want;
        }
}

TEST_F(YuvTest, ScaledTileMatchesTheGeneralPath)
{
    const D3DCOLOR kUntouched = 0xFFFE01FD;
    const uint32_t kUntouched24 = kUntouched & 0xFFFFFF;
    struct Case {
        float x0, y0, x1, y1, tu0, tv0, tu1, tv1;
        bool threads;
    };
    const Case cases[] = {
        {3.3f, 2.6f, 40.7f, 30.1f, 0.1f, 0.05f, 0.9f, 1.0f, false},  // down-scaled crop
        {0, 0, 64, 48, 0, 0, 0.25f, 0.25f, true},                    // up-scaled corner, split across threads
        {10, 5, 20, 45, 1, 0, 0, 1, false},                          // mirrored in x
    };
    for (const auto& c : cases) {
        setDrawThreads(c.threads ? 4 : 1);
        auto general = drawBothWays(c.x0, c.y0, c.x1, c.y1, c.tu0, c.tv0, c.tu1, c.tv1, kUntouched);
        int mismatches = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                uint32_t g = general[size_t(y) * kWidth + x], f = pixel(x, y);
                // Coverage must agree exactly; colour within 1.
                if ((g == kUntouched24) != (f == kUntouched24) || !within1(g, f))
                    ++mismatches;
            }
        EXPECT_EQ(mismatches, 0) << c.x0 << "," << c.y0;
    }
    setDrawThreads(1);
}

TEST_F(YuvTest, UnscaledAndScaledTilesMatchTheGeneralPathOnARandomFrame)
{
    std::mt19937 random(unsigned(::testing::UnitTest::GetInstance()->random_seed()));
    std::uniform_int_distribution<int> byte(0, 255);
    for (auto* plane : {&frame.y, &frame.u, &frame.v})
        for (auto& b : *plane)
            b = uint8_t(byte(random));
    upload(frame.y, frame.w, frame.h, planes[0]);
    upload(frame.u, frame.w / 2, frame.h / 2, planes[1]);
    upload(frame.v, frame.w / 2, frame.h / 2, planes[2]);
    for (DWORD i = 0; i < 3; ++i)
        device->SetTexture(i, planes[i].get());

    const D3DCOLOR kUntouched = 0xFFFE01FD;
    const uint32_t kUntouched24 = kUntouched & 0xFFFFFF;
    const float w = float(frame.w), h = float(frame.h);
    struct Case {
        const char* name;
        float x0, y0, x1, y1, tu0, tv0, tu1, tv1;
        DWORD address;
        bool threads;
        bool formula;  //< also within 1 of the formula at pixel centres
    };
    const Case cases[] = {
        {"1:1 whole frame", -0.5f, -0.5f, 63.5f, 47.5f, 0, 0, 1, 1, D3DTADDRESS_WRAP, false, true},
        {"1:1 whole frame, clamped, threads", -0.5f, -0.5f, 63.5f, 47.5f, 0, 0, 1, 1, D3DTADDRESS_CLAMP, true, true},
        {"1:1 odd crop", 4.5f, 6.5f, 37.5f, 29.5f, 3 / w, 5 / h, 36 / w, 28 / h, D3DTADDRESS_WRAP, false, true},
        {"1:1 odd crop, 256-bit vectors", 4.5f, 6.5f, 37.5f, 29.5f, 3 / w, 5 / h, 36 / w, 28 / h, D3DTADDRESS_WRAP, false,
         true},
        {"1:1 whole frame, mirrored", -0.5f, -0.5f, 63.5f, 47.5f, 0, 0, 1, 1, D3DTADDRESS_MIRROR, false, false},
        {"2:1 down", 9.5f, 3.5f, 41.5f, 27.5f, 0, 0, 1, 1, D3DTADDRESS_WRAP, false, false},
        {"1:2 up", -0.5f, -0.5f, 63.5f, 47.5f, 0.25f, 0.25f, 0.75f, 0.75f, D3DTADDRESS_WRAP, true, false},
        {"3.2:1 down", 9.5f, 3.5f, 29.5f, 18.5f, 0, 0, 1, 1, D3DTADDRESS_CLAMP, false, false},
        {"4:3 down", 7.5f, 5.5f, 55.5f, 41.5f, 0, 0, 1, 1, D3DTADDRESS_CLAMP, false, false},
        {"4:3 down, 256-bit vectors", 7.5f, 5.5f, 55.5f, 41.5f, 0, 0, 1, 1, D3DTADDRESS_CLAMP, false, false},
        {"4:3 down, mirrored", 7.5f, 5.5f, 55.5f, 41.5f, 1, 0, 0, 1, D3DTADDRESS_WRAP, false, false},
    };
    for (const auto& c : cases) {
        setDrawThreads(c.threads ? 4 : 1);
        setWideDrawVectors(std::string(c.name).find("256-bit") == std::string::npos);
        for (DWORD i = 0; i < 3; ++i) {
            device->SetSamplerState(i, D3DSAMP_ADDRESSU, c.address);
            device->SetSamplerState(i, D3DSAMP_ADDRESSV, c.address);
        }
        auto general = drawBothWays(c.x0, c.y0, c.x1, c.y1, c.tu0, c.tv0, c.tu1, c.tv1, kUntouched);
        int lit = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                uint32_t g = general[size_t(y) * kWidth + x], f = pixel(x, y);
                ASSERT_EQ(g == kUntouched24, f == kUntouched24) << c.name << " at " << x << "," << y;
                ASSERT_TRUE(within1(g, f)) << c.name << " at " << x << "," << y << std::hex << ": " << f << " vs " << g;
                lit += f != kUntouched24;
            }
        EXPECT_GT(lit, 0) << c.name;
        if (!c.formula || c.address != D3DTADDRESS_WRAP)
            continue;
        // Pixel (x, y) sits on texel (x + dx, y + dy) of the luma plane.
        int dx = int(std::lround(c.tu0 * w - (c.x0 + 0.5f))), dy = int(std::lround(c.tv0 * h - (c.y0 + 0.5f)));
        for (int y = int(c.y0 + 0.5f); y < int(c.y1 + 0.5f); ++y)
            for (int x = int(c.x0 + 0.5f); x < int(c.x1 + 0.5f); ++x) {
                uint32_t want = expectedRgb(frame, (x + dx + 0.5f) / w, (y + dy + 0.5f) / h);
                ASSERT_TRUE(within1(pixel(x, y), want)) << c.name << " at " << x << "," << y;
            }
    }
    setDrawThreads(1);
    setWideDrawVectors(true);
}

} // namespace

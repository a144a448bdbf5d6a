/*
 * Tests the helper layer by comparing its output with values worked out independently: pictures
 * loaded from memory, sprites, text, saved surfaces and program lookup. Qt serves as the second
 * opinion, encoding the PNGs that go in and decoding the image files that come out. Drawing tests
 * clear the target, draw inside a scene and read single pixels back. The fixture adds a Qt
 * application, started once for the process, and a temporary directory that each test creates and
 * removes.
 */
#include "platform/d3d9/tests/TestDevice.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

using namespace wq::d3d9;
using namespace wq::d3d9::test;

namespace {

class HelperTest : public DeviceFixture {
protected:
    static void SetUpTestSuite()
    {
        if (!QGuiApplication::instance()) {
            // The last argument, 0, keeps a platform already set in the environment; otherwise no
            // display is needed.
            setenv("QT_QPA_PLATFORM", "offscreen", 0);
            // QGuiApplication keeps references to argc and argv, so they must live as long as it
            // does. All are static and so last until the process ends.
            static int argc = 1;
            static char name[] = "d3d9_tests";
            static char* argv[] = {name, nullptr};
            static QGuiApplication app(argc, argv);
        }
    }

    void SetUp() override
    {
        DeviceFixture::SetUp();
        // The process id keeps test processes running at the same time out of each other's files.
        dir = std::filesystem::temp_directory_path() / ("d3d9_helper_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override
    {
        // The directory goes first and the base fixture last, the reverse of SetUp().
        std::filesystem::remove_all(dir);
        DeviceFixture::TearDown();
    }

    /** A 2 x 2 PNG: opaque red, half-transparent green, opaque black (the colour key) and opaque blue. */
    static QByteArray smallPng()
    {
        // ARGB32 is not premultiplied, so the half-transparent pixel keeps its full green of 0xFF
        // beside alpha 0x80.
        QImage image(2, 2, QImage::Format_ARGB32);
        image.setPixel(0, 0, 0xFFFF0000);
        image.setPixel(1, 0, 0x8000FF00);
        image.setPixel(0, 1, 0xFF000000);
        image.setPixel(1, 1, 0xFF0000FF);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }

    std::filesystem::path dir;
};

/** A grey PNG of that size: a few kilobytes, however large the picture it describes. */
QByteArray GreyPng(int width, int height)
{
    QImage image(width, height, QImage::Format_Grayscale8);
    image.fill(0x40);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

TEST_F(HelperTest, APictureTooLargeForATextureIsRefusedBeforeItIsDecoded)
{
    // The picture and the texture it is made into each hold at most 64 MiB of 32-bit pixels.
    struct Case {
        // Picture size, then requested texture size. 0 and D3DX_DEFAULT take the picture's size
        // rounded up to powers of two, and the NONPOW2 value keeps it. The limit itself is
        // allowed: 4096 x 4096 x 4 is exactly 67108864 bytes, while 16000 x 1100 x 4 is 70400000
        // and too much.
        int width, height;
        UINT textureWidth, textureHeight;
        HRESULT result;
    } cases[] = {
        {300, 200, D3DX_DEFAULT, D3DX_DEFAULT, D3D_OK},                          // 512 x 256
        {3000, 3000, D3DX_DEFAULT_NONPOW2, D3DX_DEFAULT_NONPOW2, D3D_OK},        // 36 MB
        {5000, 5000, D3DX_DEFAULT_NONPOW2, D3DX_DEFAULT_NONPOW2, D3DXERR_INVALIDDATA}, // 100 MB
        {16000, 1100, 0, 0, D3DXERR_INVALIDDATA},                                // 70 MB
        {300, 200, 8192, 4096, D3DXERR_INVALIDDATA},                             // a texture of 128 MiB
        {300, 200, 4096, 4096, D3D_OK},                                          // one of 64 MiB
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const QByteArray png = GreyPng(c.width, c.height);
        Ref<IDirect3DTexture9> texture;
        // Zeroed here, so a width of 0 after a refusal shows that the call never filled it in.
        D3DXIMAGE_INFO info{};
        EXPECT_EQ(D3DXCreateTextureFromFileInMemoryEx(device.get(), png.constData(), UINT(png.size()), c.textureWidth,
                                                      c.textureHeight, 1, 0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_FILTER_POINT,
                                                      D3DX_DEFAULT, 0, &info, nullptr, texture.put()),
                  c.result);
        // The texture pointer is set exactly when the call succeeds.
        EXPECT_EQ(texture.get() != nullptr, c.result == D3D_OK);
        if (c.result != D3D_OK) {
            EXPECT_EQ(info.Width, 0u) << "nothing was decoded";
        }
    }
}

TEST_F(HelperTest, SpriteBlendsAPngWithItsColourKeyTransparent)
{
    QByteArray png = smallPng();
    Ref<IDirect3DTexture9> texture;
    // The colour key 0xFF000000 includes alpha and so matches the opaque black pixel at (0, 1),
    // which becomes transparent. With the format left unknown, the alpha in the picture leads to
    // A8R8G8B8.
    ASSERT_EQ(D3DXCreateTextureFromFileInMemoryEx(device.get(), png.constData(), UINT(png.size()), D3DX_DEFAULT, D3DX_DEFAULT,
                                                  1, 0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_DEFAULT, D3DX_DEFAULT,
                                                  0xFF000000, nullptr, nullptr, texture.put()), D3D_OK);
    D3DSURFACE_DESC desc;
    texture->GetLevelDesc(0, &desc);
    EXPECT_EQ(desc.Format, D3DFMT_A8R8G8B8);
    EXPECT_EQ(desc.Width, 2u);

    Ref<ID3DXSprite> sprite;
    ASSERT_EQ(D3DXCreateSprite(device.get(), sprite.put()), D3D_OK);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF808080, 1.0f, 0);
    ASSERT_EQ(device->BeginScene(), D3D_OK);
    ASSERT_EQ(sprite->Begin(D3DXSPRITE_ALPHABLEND), D3D_OK);
    // No centre is given, so this is where the texture's top left texel lands: texel (1, 1) is
    // drawn at (11, 21).
    D3DXVECTOR3 at{10, 20, 0};
    ASSERT_EQ(sprite->Draw(texture.get(), nullptr, nullptr, &at, 0xFFFFFFFF), D3D_OK);
    ASSERT_EQ(sprite->End(), D3D_OK);
    ASSERT_EQ(device->EndScene(), D3D_OK);

    EXPECT_EQ(pixel(10, 20), 0xFF0000u);  // opaque red
    uint32_t half = pixel(11, 20);        // green at alpha 0x80 over grey
    // Alpha 0x80 is about 0.502. Red is 128 * 0.498, about 64, and green is 255 * 0.502 + 128 *
    // 0.498, about 192. The tolerance of 2 leaves room for rounding.
    EXPECT_NEAR(int(half >> 16 & 0xFF), 0x40, 2);
    EXPECT_NEAR(int(half >> 8 & 0xFF), 0xBF, 2);
    EXPECT_EQ(pixel(10, 21), 0x808080u);  // the colour key let the background through
    EXPECT_EQ(pixel(11, 21), 0x0000FFu);
    EXPECT_EQ(pixel(12, 20), 0x808080u);  // nothing beyond the texture
    EXPECT_EQ(pixel(9, 20), 0x808080u);
}

TEST_F(HelperTest, FontDrawsTextInsideItsRectangle)
{
    Ref<ID3DXFont> font;
    ASSERT_EQ(D3DXCreateFontW(device.get(), 20, 0, FW_BOLD, 1, FALSE, DEFAULT_CHARSET, OUT_TT_ONLY_PRECIS,
                              ANTIALIASED_QUALITY, VARIABLE_PITCH, u"", font.put()), D3D_OK);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    ASSERT_EQ(device->BeginScene(), D3D_OK);
    RECT rect{4, 10, 60, 34};
    // A null sprite lets the font draw by itself, and -1 means the text ends at its terminator.
    // The result is the text height, 0 on failure.
    EXPECT_GT(font->DrawTextW(nullptr, u"Wq", -1, &rect, DT_LEFT | DT_SINGLELINE, 0xFFFFFF00), 0);
    ASSERT_EQ(device->EndScene(), D3D_OK);
    int inside = 0, outside = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            uint32_t p = pixel(x, y);
            // Right and bottom are exclusive, as in the RECT itself.
            bool in = x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
            if (p != 0) {
                (in ? inside : outside)++;
                // Holds for the soft edges too: yellow blended with black at any coverage has no
                // blue.
                EXPECT_EQ(p & 0xFF, 0u) << "yellow text has no blue";
            }
        }
    EXPECT_GT(inside, 20);
    EXPECT_EQ(outside, 0);

    // With DT_CALCRECT nothing is drawn. The empty rectangle is widened to the size of the text,
    // which is what the two checks read.
    RECT measure{0, 0, 0, 0};
    font->DrawTextW(nullptr, u"Wq", -1, &measure, DT_CALCRECT | DT_SINGLELINE, 0xFFFFFFFF);
    EXPECT_GT(measure.right, 10);
    EXPECT_GT(measure.bottom, 10);
}

// A text's coverage, read back as white drawn over black, blends any colour over any background
// by the rounded formula, pixel by pixel (opaque colours take a shorter road to the same bytes).
TEST_F(HelperTest, FontBlendsItsCoverageExactlyForOpaqueAndTranslucentColours)
{
    Ref<ID3DXFont> font;
    ASSERT_EQ(D3DXCreateFontW(device.get(), 24, 0, FW_NORMAL, 1, FALSE, DEFAULT_CHARSET, OUT_TT_ONLY_PRECIS,
                              ANTIALIASED_QUALITY, VARIABLE_PITCH, u"", font.put()), D3D_OK);
    RECT rect{2, 4, 62, 44};
    // An ASSERT in here leaves only the lambda, not the test. Every call uses the same text and
    // rectangle, so coverage read from one drawing holds for the others.
    auto draw = [&](D3DCOLOR background, D3DCOLOR colour) {
        device->Clear(0, nullptr, D3DCLEAR_TARGET, background, 1.0f, 0);
        ASSERT_EQ(device->BeginScene(), D3D_OK);
        font->DrawTextW(nullptr, u"W&g 08", -1, &rect, DT_LEFT | DT_WORDBREAK, colour);
        ASSERT_EQ(device->EndScene(), D3D_OK);
    };
    // White over black turns coverage c into the channel value c, so any one channel gives the
    // mask; blue is read below.
    draw(0xFF000000, 0xFFFFFFFF);
    std::vector<uint32_t> coverage;
    int partial = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            coverage.push_back(pixel(x, y) & 0xFF);
            partial += coverage.back() > 0 && coverage.back() < 255;
        }
    // Without partly covered pixels the blend would only be tested at 0 and 255.
    ASSERT_GT(partial, 10) << "the text is drawn anti-aliased";

    struct Case {
        D3DCOLOR background, colour;
    };
    // An opaque colour, a half-transparent one, and the alphas next to the ends, 1 and 254. At
    // alpha 1, black over white lowers 255 to 254 only where coverage is 128 or more, so a
    // rounding slip shows.
    for (const Case& c : {Case{0xFF406080, 0xFF12F080}, Case{0xFF406080, 0x80FF4020}, Case{0xFFFFFFFF, 0x01000000},
                          Case{0xFF000000, 0xFEFFFFFF}}) {
        SCOPED_TRACE(testing::Message() << std::hex << c.background << " " << c.colour);
        draw(c.background, c.colour);
        const uint32_t alpha = c.colour >> 24;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                // Coverage times alpha, from 0 to 255 * 255 = 65025, kept as one product so that
                // the result is rounded only once.
                const uint32_t a = coverage[size_t(y * kWidth + x)] * alpha;
                uint32_t expected = 0;
                for (int shift : {16, 8, 0}) {
                    // Adding 32512, half of 65025, rounds to the nearest value, and the largest
                    // sum fits in 32 bits. For red 0xFF at alpha 0x80 over 0x40 with full
                    // coverage, a is 32640 and (8323200 + 2072640 + 32512) / 65025 gives 160.
                    const uint32_t old = (c.background >> shift) & 0xFF, colour = (c.colour >> shift) & 0xFF;
                    expected |= (a ? (colour * a + old * (65025u - a) + 32512u) / 65025u : old) << shift;
                }
                ASSERT_EQ(pixel(x, y) & 0xFFFFFF, expected) << "at " << x << ", " << y;
            }
    }
}

TEST_F(HelperTest, SavedSurfacesReadBack)
{
    Ref<IDirect3DSurface9> surface;
    ASSERT_EQ(device->CreateOffscreenPlainSurface(40, 30, D3DFMT_X8R8G8B8, D3DPOOL_SYSTEMMEM, surface.put(), nullptr), D3D_OK);
    D3DLOCKED_RECT lr;
    ASSERT_EQ(surface->LockRect(&lr, nullptr, D3DLOCK_DISCARD), D3D_OK);
    // A gradient with no wrap, since the largest values are 39 * 6 = 234 and 29 * 8 = 232. Pitch
    // counts bytes, so rows are stepped as bytes before the cast to pixels.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(lr.pBits) + y * lr.Pitch)[x] =
                D3DCOLOR_XRGB(x * 6, y * 8, 128);
    // Saving a locked surface is refused.
    std::u16string bmp = (dir / "shot.bmp").u16string();
    EXPECT_EQ(D3DXSaveSurfaceToFileW(bmp.c_str(), D3DXIFF_BMP, surface.get(), nullptr, nullptr), D3DERR_INVALIDCALL);
    surface->UnlockRect();

    // The drawing context writes into the same pixels.
    HDC dc = nullptr;
    ASSERT_EQ(surface->GetDC(&dc), D3D_OK);
    ASSERT_NE(imageOfDC(dc), nullptr);
    // While the drawing context is out, the surface counts as in use and cannot be locked.
    EXPECT_EQ(surface->LockRect(&lr, nullptr, 0), D3DERR_INVALIDCALL);
    {
        // The painter lives in its own block because it must finish before ReleaseDC takes its
        // image away.
        QPainter painter(imageOfDC(dc));
        painter.fillRect(0, 0, 2, 2, QColor(1, 2, 3));
    }
    ASSERT_EQ(surface->ReleaseDC(dc), D3D_OK);
    EXPECT_EQ(imageOfDC(dc), nullptr);

    std::u16string jpg = (dir / "shot.jpg").u16string();
    ASSERT_EQ(D3DXSaveSurfaceToFileW(bmp.c_str(), D3DXIFF_BMP, surface.get(), nullptr, nullptr), D3D_OK);
    ASSERT_EQ(D3DXSaveSurfaceToFileW(jpg.c_str(), D3DXIFF_JPG, surface.get(), nullptr, nullptr), D3D_OK);

    QImage fromBmp(QString::fromStdString((dir / "shot.bmp").string()), "BMP");
    QImage fromJpg(QString::fromStdString((dir / "shot.jpg").string()), "JPG");
    ASSERT_EQ(fromBmp.size(), QSize(40, 30));
    ASSERT_EQ(fromJpg.size(), QSize(40, 30));
    // The corner painted through the drawing context reached the file, so the context and the lock
    // share the same pixels.
    EXPECT_EQ(fromBmp.pixel(0, 0) & 0xFFFFFF, 0x010203u);
    int worst = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            // The painted corner no longer holds the gradient and was checked above.
            if (x < 2 && y < 2)
                continue;
            QRgb want = D3DCOLOR_XRGB(x * 6, y * 8, 128);
            ASSERT_EQ(fromBmp.pixel(x, y) & 0xFFFFFF, want & 0xFFFFFF) << x << "," << y;
            if (x < 8 && y < 8)
                continue;  // the JPEG block holding the painted corner rings
            QRgb j = fromJpg.pixel(x, y);
            // BMP is lossless and compared exactly. JPEG is not, so the largest error of any
            // channel is kept and only has to stay below 24.
            worst = std::max({worst, std::abs(qRed(j) - qRed(want)), std::abs(qGreen(j) - qGreen(want)),
                              std::abs(qBlue(j) - qBlue(want))});
        }
    EXPECT_LT(worst, 24);

    // An unwritable place fails and leaves nothing behind.
    std::u16string missing = (dir / "no" / "such" / "shot.bmp").u16string();
    // Saving does not create missing directories, which the check on the first of them confirms.
    EXPECT_EQ(D3DXSaveSurfaceToFileW(missing.c_str(), D3DXIFF_BMP, surface.get(), nullptr, nullptr), E_FAIL);
    EXPECT_FALSE(std::filesystem::exists(dir / "no"));
}

TEST_F(HelperTest, ProgramsAreFoundByEntryNameInTheirSource)
{
    struct Case {
        const char* source;
        const char* entry;
        const char* profile;
        HRESULT result;
    };
    // The sources are bare declarations, and the name must be a whole word followed by its
    // parameter list, with or without a space between. A name in a trailing comment or at the end
    // of a longer one does not count. The sepia case is well formed but not a known program, and
    // the last asks for a vertex profile.
    const Case cases[] = {
        {"float4 yuv_rgb (float2 t : TEXCOORD0) : COLOR", "yuv_rgb", "ps_2_0", D3D_OK},
        {"float4 uyvy_rgb(float2 t) : COLOR", "uyvy_rgb", "ps_2_0", D3D_OK},
        {"float4 main(float2 t) : COLOR // yuv_rgb", "yuv_rgb", "ps_2_0", D3DXERR_INVALIDDATA},
        {"float4 my_yuv_rgb(float2 t)", "yuv_rgb", "ps_2_0", D3DXERR_INVALIDDATA},
        {"float4 sepia(float2 t)", "sepia", "ps_2_0", D3DXERR_INVALIDDATA},
        {"float4 yuv_rgb(float2 t)", "yuv_rgb", "vs_2_0", D3DXERR_INVALIDDATA},
    };
    for (const auto& c : cases) {
        Ref<ID3DXBuffer> code, errors;
        HRESULT hr = D3DXCompileShader(c.source, UINT(std::strlen(c.source)), nullptr, nullptr, c.entry, c.profile, 0,
                                       code.put(), errors.put(), nullptr);
        EXPECT_EQ(hr, c.result) << c.source;
        if (SUCCEEDED(hr)) {
            Ref<IDirect3DPixelShader9> shader;
            // Code from a successful compile must also be accepted by the device.
            EXPECT_EQ(device->CreatePixelShader(static_cast<const DWORD*>(code->GetBufferPointer()), shader.put()), D3D_OK);
        } else {
            ASSERT_NE(errors.get(), nullptr);
            // A single byte would be only the terminator of an empty message, so more than 1 means
            // there is text.
            EXPECT_GT(errors->GetBufferSize(), 1u);
        }
    }
}

} // namespace

/*
 * Builds menu, bitmap, cursor and icon resources in memory, registers them under test modules and
 * reads them back through the Win32 find and load calls, comparing sizes, pixels and hot spots
 * with what was put in. Bitmaps and icons are also loaded from files in temporary directories.
 * Damaged input has to give a null handle. Tests that register resources use a module name of
 * their own, which keeps equal ids apart, and handles that were loaded are destroyed by the test
 * or by the helper that reads them.
 */
#include "platform/mfc/Cursor.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/QtBridge.h"
#include "platform/mfc/Resource.h"
#include "platform/mfc/Wnd.h"
#include "platform/mfc/tests/GuiTestApp.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstring>

namespace {

using wq::mfc::MakeDibResource;
using wq::mfc::RegisterResource;

HINSTANCE TestModule(const char16_t* name) { return wq::mfc::RegisterResourceModule(name, {}); }

// The mask drops the alpha byte, so expected values are masked in the same way before they are
// compared.
QRgb PixelOf(HBITMAP bitmap, int x, int y) { return wq::mfc::BitmapImage(bitmap).pixel(x, y) & 0xFFFFFF; }

TEST(ResourceTest, ResourcesAreFoundByModuleTypeAndNameAndReplacedInPlace)
{
    const HINSTANCE module = TestModule(u"resource-test-a.dll");
    RegisterResource(module, RT_MENU, MAKEINTRESOURCEW(100), {1, 2, 3});
    RegisterResource(module, RT_MENU, u"Main", {4, 5});

    HRSRC byNumber = FindResourceW(module, MAKEINTRESOURCEW(100), RT_MENU);
    ASSERT_NE(byNumber, nullptr);
    EXPECT_EQ(SizeofResource(module, byNumber), 3u);
    // Index 2 is the last of the three bytes, so the data is seen to arrive to its end.
    EXPECT_EQ(static_cast<const std::uint8_t*>(LockResource(LoadResource(module, byNumber)))[2], 3);
    // Text names compare without regard to case; the type must match as well.
    HRSRC byText = FindResourceW(module, u"MAIN", RT_MENU);
    ASSERT_NE(byText, nullptr);
    EXPECT_EQ(SizeofResource(module, byText), 2u);
    EXPECT_EQ(FindResourceW(module, MAKEINTRESOURCEW(100), RT_BITMAP), nullptr);
    EXPECT_EQ(FindResourceW(module, MAKEINTRESOURCEW(101), RT_MENU), nullptr);
    EXPECT_EQ(FindResourceW(TestModule(u"resource-test-b.dll"), MAKEINTRESOURCEW(100), RT_MENU), nullptr);

    RegisterResource(module, RT_MENU, MAKEINTRESOURCEW(100), {9});
    // Registering under a name already in use keeps the handle: the one found earlier stays valid
    // and now reports the new length, 1 instead of 3.
    EXPECT_EQ(FindResourceW(module, MAKEINTRESOURCEW(100), RT_MENU), byNumber);
    EXPECT_EQ(SizeofResource(module, byNumber), 1u);
}

TEST(ResourceTest, FindResourceHandlePrefersTheCurrentModuleThenTheProgram)
{
    const HINSTANCE library = TestModule(u"resource-test-c.dll");
    RegisterResource(library, RT_BITMAP, MAKEINTRESOURCEW(7), {1});
    RegisterResource(wq::mfc::ProgramModule(), RT_BITMAP, MAKEINTRESOURCEW(8), {1});
    // Makes library the current module until the end of the test.
    wq::mfc::ResourceScope scope(library);
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEW(7), RT_BITMAP), library);
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEW(8), RT_BITMAP), wq::mfc::ProgramModule());
    // Number 9 is in neither module, and the answer is then the current module, not null. A handle
    // from this call is therefore no proof that the resource exists.
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEW(9), RT_BITMAP), library);
}

TEST(ResourceTest, BitmapResourcesDecodeEveryDepthTopRowFirst)
{
    const HINSTANCE module = TestModule(u"resource-test-d.dll");
    const std::vector<COLORREF> palette{RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
    // 3 × 2 pixels: the first row red, green, blue; the second blue, red, green
    const std::vector<std::uint32_t> indexes{0, 1, 2, 2, 0, 1};
    // The same picture as colours, for the depths of 24 and 32 bits, whose pixels hold a colour
    // and not a palette index.
    std::vector<std::uint32_t> colours;
    for (std::uint32_t i : indexes)
        colours.push_back(palette[i]);
    struct Case {
        int bits;
        bool indexed;
    };
    for (const Case c : {Case{1, true}, Case{4, true}, Case{8, true}, Case{24, false}, Case{32, false}}) {
        SCOPED_TRACE(c.bits);
        // One bit can tell two palette entries apart, so index 2 is turned into 1 below: the
        // pixels become 0, 1, 1, 1, 0, 1 and blue is expected as green.
        const std::vector<COLORREF> used = c.bits == 1 ? std::vector<COLORREF>{palette[0], palette[1]} : palette;
        std::vector<std::uint32_t> pixels = c.indexed ? indexes : colours;
        if (c.bits == 1) {
            for (auto& p : pixels)
                p = p == 2 ? 1 : p;
        }
        // A separate id for each depth, from 201 for 1 bit to 232 for 32 bits.
        const UINT id = 200 + static_cast<UINT>(c.bits);
        RegisterResource(module, RT_BITMAP, MAKEINTRESOURCEW(id), MakeDibResource(3, 2, c.bits, used, pixels));
        HBITMAP bitmap = LoadBitmapW(module, MAKEINTRESOURCEW(id));
        ASSERT_NE(bitmap, nullptr);
        BITMAP info{};
        ASSERT_GT(GetObjectW(bitmap, sizeof info, &info), 0);
        EXPECT_EQ(info.bmWidth, 3);
        EXPECT_EQ(info.bmHeight, 2);
        for (int i = 0; i < 6; ++i) {
            const COLORREF want = c.indexed ? used[pixels[static_cast<size_t>(i)]] : colours[static_cast<size_t>(i)];
            // Pixel i lies at column i % 3 of row i / 3: i = 4 is column 1 of the second row, red.
            // DIB rows are usually stored bottom row first, so a loader that forgot to turn them
            // would fail here.
            EXPECT_EQ(PixelOf(bitmap, i % 3, i / 3), qRgb(GetRValue(want), GetGValue(want), GetBValue(want)) & 0xFFFFFF) << i;
        }
        DeleteObject(bitmap);
    }
}

TEST(ResourceTest, MalformedBitmapResourcesAreRefused)
{
    const HINSTANCE module = TestModule(u"resource-test-e.dll");
    const std::vector<std::uint8_t> good = MakeDibResource(4, 4, 8, {RGB(1, 2, 3)}, std::vector<std::uint32_t>(16, 0));
    ASSERT_FALSE(good.empty());
    // Overwrites four bytes of a copy. The offsets used below are those of BITMAPINFOHEADER: 0 its
    // size, 4 the width, 8 the height and 16 the compression.
    auto patched = [&](size_t at, std::uint32_t value) {
        std::vector<std::uint8_t> b = good;
        std::memcpy(b.data() + at, &value, 4);
        return b;
    };
    const std::vector<std::vector<std::uint8_t>> bad{
        {},                                               // nothing
        std::vector<std::uint8_t>(good.begin(), good.begin() + 20), // header cut
        std::vector<std::uint8_t>(good.begin(), good.end() - 1),    // last row cut
        patched(4, 100000),                               // too wide
        patched(4, 0x80000000u),                          // negative width
        patched(8, 0x7FFFFFFFu),                          // rows far past the end
        patched(16, 1),                                   // compressed
        patched(0, 0xFFFFFFF0u),                          // header size past the end
    };
    for (size_t i = 0; i < bad.size(); ++i) {
        // The id is reused, so each registration replaces the one before and the load sees the
        // bytes of this round.
        RegisterResource(module, RT_BITMAP, MAKEINTRESOURCEW(300), bad[i]);
        EXPECT_EQ(LoadBitmapW(module, MAKEINTRESOURCEW(300)), nullptr) << i;
    }
    EXPECT_EQ(LoadBitmapW(module, MAKEINTRESOURCEW(301)), nullptr);
}

TEST(ResourceTest, SysColourBitmapsTakeTheSystemColoursOfTheStandardGreys)
{
    const HINSTANCE module = TestModule(u"resource-test-f.dll");
    // Four greys that are to be exchanged and a fifth colour that is not among them and has to
    // come through unchanged.
    const std::vector<COLORREF> palette{RGB(0, 0, 0), RGB(128, 128, 128), RGB(192, 192, 192), RGB(255, 255, 255), RGB(10, 20, 30)};
    RegisterResource(module, RT_BITMAP, MAKEINTRESOURCEW(5), MakeDibResource(5, 1, 4, palette, {0, 1, 2, 3, 4}));
    HBITMAP bitmap = AfxLoadSysColorBitmap(module, FindResourceW(module, MAKEINTRESOURCEW(5), RT_BITMAP));
    ASSERT_NE(bitmap, nullptr);
    // In the order of the palette, so that x picks both the pixel and its system colour: x = 1 is
    // the grey of 128 and becomes COLOR_BTNSHADOW.
    const int sys[] = {COLOR_BTNTEXT, COLOR_BTNSHADOW, COLOR_BTNFACE, COLOR_BTNHIGHLIGHT};
    for (int x = 0; x < 4; ++x) {
        const COLORREF c = GetSysColor(sys[x]);
        EXPECT_EQ(PixelOf(bitmap, x, 0), qRgb(GetRValue(c), GetGValue(c), GetBValue(c)) & 0xFFFFFF) << x;
    }
    EXPECT_EQ(PixelOf(bitmap, 4, 0), qRgb(10, 20, 30) & 0xFFFFFF);
    DeleteObject(bitmap);
}

TEST(ResourceTest, BitmapFilesLoadAndUnreadableOnesGiveNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(qRgb(255, 0, 255));
    image.setPixel(2, 1, qRgb(1, 2, 3));
    const QString good = dir.filePath("button-n.bmp");
    ASSERT_TRUE(image.save(good, "BMP"));
    const QString png = dir.filePath("not-a-bitmap.bmp");
    // PNG data under a .bmp name: the content decides whether it loads, not the extension.
    ASSERT_TRUE(image.save(png, "PNG"));

    auto load = [](const QString& path) {
        const std::u16string name = path.toStdU16String();
        return static_cast<HBITMAP>(LoadImageW(nullptr, name.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    };
    HBITMAP bitmap = load(good);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(PixelOf(bitmap, 2, 1), qRgb(1, 2, 3) & 0xFFFFFF);
    EXPECT_EQ(PixelOf(bitmap, 0, 0), qRgb(255, 0, 255) & 0xFFFFFF);
    DeleteObject(bitmap);
    EXPECT_EQ(load(dir.filePath("missing.bmp")), nullptr);
    EXPECT_EQ(load(png), nullptr);
    EXPECT_EQ(load(QString()), nullptr);
}

TEST(ResourceTest, ABitmapFileLoadedAgainIsItsOwnCopyAndAChangedFileIsReadAnew)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("button-o.bmp");
    const auto write = [&](QRgb colour, int width) {
        // Written beside and moved over it, as an installer replaces a file.
        QImage image(width, 4, QImage::Format_RGB32);
        image.fill(colour);
        const QString beside = dir.filePath("next.bmp");
        // QFile::rename does not overwrite, so an existing target is removed first. A step that
        // fails ends the chain and makes the result false.
        return image.save(beside, "BMP") && (!QFile::exists(path) || QFile::remove(path)) && QFile::rename(beside, path);
    };
    const auto load = [&](int cx = 0, int cy = 0) {
        const std::u16string name = path.toStdU16String();
        return static_cast<HBITMAP>(LoadImageW(nullptr, name.c_str(), IMAGE_BITMAP, cx, cy, LR_LOADFROMFILE));
    };
    ASSERT_TRUE(write(qRgb(10, 20, 30), 6));
    HBITMAP first = load();
    HBITMAP second = load();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    // Drawing into one leaves the other, and what is loaded next, as the file is.
    HDC dc = CreateCompatibleDC(nullptr);
    // A bitmap is drawn into through the DC it is selected in. The old one is put back before
    // DeleteDC, which leaves first free to be read and deleted.
    HGDIOBJ old = SelectObject(dc, first);
    SetPixel(dc, 1, 1, RGB(200, 0, 0));
    SelectObject(dc, old);
    DeleteDC(dc);
    EXPECT_EQ(PixelOf(first, 1, 1), qRgb(200, 0, 0) & 0xFFFFFF);
    EXPECT_EQ(PixelOf(second, 1, 1), qRgb(10, 20, 30) & 0xFFFFFF);
    HBITMAP third = load(3, 2);
    EXPECT_EQ(wq::mfc::BitmapImage(third).size(), QSize(3, 2));
    // Loaded after the drawing into first, yet it has the file's colour: the change did not reach
    // what later loads start from.
    EXPECT_EQ(PixelOf(third, 1, 1), qRgb(10, 20, 30) & 0xFFFFFF);

    // Replaced, the file's new picture is what loads; gone, nothing does.
    ASSERT_TRUE(write(qRgb(40, 50, 60), 6));
    // The new picture has the same dimensions and format as the old, so the file's length alone
    // would not give the change away.
    HBITMAP replaced = load();
    EXPECT_EQ(PixelOf(replaced, 1, 1), qRgb(40, 50, 60) & 0xFFFFFF);
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_EQ(load(), nullptr);
    for (HBITMAP b : {first, second, third, replaced})
        DeleteObject(b);
}

/** A cursor file of one 2 × 2 image, 32 bits, with the given hot spot. */
std::vector<std::uint8_t> CursorFile(int hotX, int hotY)
{
    // The six-byte file header: a reserved zero, type 2 for a cursor, and a count of one image,
    // each as a little-endian 16-bit number.
    std::vector<std::uint8_t> f{0, 0, 2, 0, 1, 0};
    const std::vector<std::uint8_t> dib = [] {
        std::vector<std::uint8_t> d = MakeDibResource(2, 2, 32, {}, {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(9, 9, 9)});
        d[8] = 4; // height counts the image and its mask
        // The fourth byte of each pixel after the 40-byte header is its alpha; 0xFF makes the
        // pixel opaque.
        for (auto& px : std::vector<size_t>{40 + 3, 40 + 7, 40 + 11, 40 + 15})
            d[px] = 0xFF;
        // A mask row of 2 bits is padded to 4 bytes, so two rows take 8.
        d.insert(d.end(), 8, 0); // the mask: every pixel drawn
        return d;
    }();
    // In a cursor entry the hot spot stands where an icon has its planes and bit count. The image
    // starts at 22, after the 6-byte header and these 16 bytes. Its length is written as one byte,
    // which is enough for 40 + 16 + 8 = 64.
    const std::uint8_t entry[16] = {2, 2, 0, 0, static_cast<std::uint8_t>(hotX), 0, static_cast<std::uint8_t>(hotY), 0,
        static_cast<std::uint8_t>(dib.size()), 0, 0, 0, 22, 0, 0, 0};
    f.insert(f.end(), entry, entry + 16);
    f.insert(f.end(), dib.begin(), dib.end());
    return f;
}

TEST(ResourceTest, CursorResourcesLoadWithTheirHotSpotAndAreDestroyed)
{
    const HINSTANCE module = TestModule(u"resource-test-g.dll");
    RegisterResource(module, RT_CURSOR, MAKEINTRESOURCEW(40), CursorFile(1, 1));
    RegisterResource(module, RT_CURSOR, MAKEINTRESOURCEW(41), {0, 0, 2, 0, 1}); // cut
    const HCURSOR cursor = LoadCursorW(module, MAKEINTRESOURCEW(40));
    ASSERT_NE(cursor, nullptr);
    const HCURSOR again = LoadCursorW(module, MAKEINTRESOURCEW(40));
    EXPECT_NE(again, cursor); // each load is a new cursor
    EXPECT_TRUE(DestroyCursor(again));
    EXPECT_EQ(LoadCursorW(module, MAKEINTRESOURCEW(41)), nullptr);
    EXPECT_EQ(LoadCursorW(module, MAKEINTRESOURCEW(42)), nullptr);

    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, u"Static", u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 50, 50), nullptr, 0));
    QWidget* widget = wq::mfc::WidgetOf(wnd);
    ASSERT_NE(widget, nullptr);
    widget->setMouseTracking(true);
    // outside a message the cursor goes to the window under the pointer; use the capture
    wnd.SetCapture();
    ::SetCursor(cursor);
    // The hot spot has come from the resource's bytes through the handle to the Qt cursor of the
    // widget.
    EXPECT_EQ(widget->cursor().hotSpot(), QPoint(1, 1));
    EXPECT_EQ(::GetCursor(), cursor);

    EXPECT_TRUE(DestroyCursor(cursor));
    // The handle is gone after the first call, so a second one reports failure.
    EXPECT_FALSE(DestroyCursor(cursor));
    // Destroying the cursor in use puts the arrow in its place. The comparison works because a
    // standard cursor gives the same handle at each load, unlike one from a resource.
    EXPECT_EQ(::GetCursor(), LoadCursorW(nullptr, IDC_ARROW));
    EXPECT_TRUE(DestroyCursor(LoadCursorW(nullptr, IDC_ARROW))); // the standard ones stay
    EXPECT_NE(LoadCursorW(nullptr, IDC_ARROW), nullptr);
    ::ReleaseCapture();
    wnd.DestroyWindow();
}

/** A square icon picture of one colour whose top left pixel is transparent. */
wq::mfc::IconPicture Square(int side, std::uint32_t argb)
{
    wq::mfc::IconPicture p{side, side, std::vector<std::uint32_t>(static_cast<size_t>(side * side), argb)};
    // The first value is the top left pixel.
    p.argb[0] = 0;
    return p;
}

/** The icon's picture (size and colours), then the icon destroyed. */
QImage IconPicture(HANDLE icon)
{
    // GetIconInfo hands out two bitmaps that belong to the caller, so both are deleted once the
    // picture is taken. For a null icon the result is a null image, whose size fails the callers'
    // checks.
    ICONINFO info{};
    if (!icon || !GetIconInfo(static_cast<HICON>(icon), &info))
        return QImage();
    const QImage image = wq::mfc::BitmapImage(info.hbmColor);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    EXPECT_TRUE(DestroyIcon(static_cast<HICON>(icon)));
    return image;
}

TEST(ResourceTest, IconResourcesGiveThePictureNearestTheSizeAskedFor)
{
    const HINSTANCE module = TestModule(u"resource-test-h.dll");
    const QRgb red = 0xFFFF0000, blue = 0xFF0000FF;
    // One colour for each size, so that the colour of the result tells which picture was chosen.
    const auto bytes = wq::mfc::MakeIconResource({Square(16, red), Square(32, blue)});
    ASSERT_FALSE(bytes.empty());
    RegisterResource(module, RT_GROUP_ICON, MAKEINTRESOURCEW(50), bytes);
    // The header takes 6 bytes and an entry 16, so two entries need 38; 30 bytes end inside the
    // second.
    RegisterResource(module, RT_GROUP_ICON, u"Cut", std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 30));

    struct Case {
        int side;
        QRgb colour;
    };
    // Exact sizes, then the smallest larger picture, then the largest, each scaled to the size.
    for (const Case c : {Case{16, red}, Case{32, blue}, Case{24, blue}, Case{48, blue}, Case{8, red}}) {
        // 24 has no exact match and takes the 32 picture, 48 is above both and takes the largest,
        // and 8 takes the 16 one.
        SCOPED_TRACE(c.side);
        const QImage picture = IconPicture(LoadImageW(module, MAKEINTRESOURCEW(50), IMAGE_ICON, c.side, c.side, 0));
        ASSERT_EQ(picture.size(), QSize(c.side, c.side));
        // The middle is read because the corner is transparent.
        EXPECT_EQ(picture.pixel(c.side / 2, c.side / 2), c.colour);
    }
    const QImage exact = IconPicture(LoadImageW(module, MAKEINTRESOURCEW(50), IMAGE_ICON, 16, 16, 0));
    EXPECT_EQ(qAlpha(exact.pixel(0, 0)), 0); // the transparent corner stays transparent
    // LoadIconW takes no size and gives the standard 32 x 32; LoadImageW with 0 for both sides
    // gives 16 x 16, the size of the first picture.
    EXPECT_EQ(IconPicture(LoadIconW(module, MAKEINTRESOURCEW(50))).size(), QSize(32, 32));
    EXPECT_EQ(IconPicture(LoadImageW(module, MAKEINTRESOURCEW(50), IMAGE_ICON, 0, 0, 0)).size(), QSize(16, 16));

    EXPECT_EQ(LoadImageW(module, u"Cut", IMAGE_ICON, 16, 16, 0), nullptr);
    EXPECT_EQ(LoadIconW(module, MAKEINTRESOURCEW(51)), nullptr);
    EXPECT_EQ(LoadIconW(module, u"Cut"), nullptr);
    // Refused with an empty result: no pictures, a side above the format's limit of 256, and a 2 x
    // 2 picture with three values where four are needed.
    EXPECT_TRUE(wq::mfc::MakeIconResource({}).empty());
    EXPECT_TRUE(wq::mfc::MakeIconResource({Square(257, red)}).empty());
    EXPECT_TRUE(wq::mfc::MakeIconResource({wq::mfc::IconPicture{2, 2, {1, 2, 3}}}).empty());

    // The same bytes as a file.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath("app.ico"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    // Closing writes out what is still buffered, so that LoadImageW finds the whole file.
    file.close();
    const std::u16string path = file.fileName().toStdU16String();
    EXPECT_EQ(IconPicture(LoadImageW(nullptr, path.c_str(), IMAGE_ICON, 32, 32, LR_LOADFROMFILE)).pixel(16, 16), blue);
}

} // namespace

// The window layer's picture fuzz entries in the ordinary test build: their seeds, seeded random
// mutations of them and every input a fuzz run once found.

#include "platform/mfc/fuzz/ImageFuzzTargets.h"
#include "testing/fuzz/FuzzRegression.h"

#include <gtest/gtest.h>

namespace {

// Each row ties a fuzz target to the function that makes its seeds; the name tells the rows apart
// in a failure message.
const wq::fuzz::FuzzEntry kEntries[] = {
    {"mfc_bitmap_fuzzer", &wq::fuzz::FuzzBitmap, &wq::fuzz::BitmapSeeds},
    {"mfc_cursor_fuzzer", &wq::fuzz::FuzzCursor, &wq::fuzz::CursorSeeds},
    {"mfc_icon_fuzzer", &wq::fuzz::FuzzIcon, &wq::fuzz::IconSeeds},
};

TEST(PictureFuzzRegressionTest, SeedsMutationsAndFindingsAreRefusedCleanly)
{
    for (const wq::fuzz::FuzzEntry& entry : kEntries) {
        SCOPED_TRACE(entry.program);
        // The figure returned must reach 4 for each entry, on top of getting through the call
        // without a crash.
        EXPECT_GE(wq::fuzz::FeedRegression(entry, WQ_FUZZ_FINDINGS, 1000), 4u);
    }
}

// The first byte of a seed is not picture data, so the loaders get the bytes from the second on.
// In a bitmap seed it picks the way in: 0 loads from a resource, any other value from a file.
// Cursor and icon seeds have it skipped unread. A seed must not be empty, or size() - 1 would wrap
// around.
TEST(PictureFuzzRegressionTest, EverySeedIsAPictureTheLayerLoads)
{
    for (const std::string& seed : wq::fuzz::BitmapSeeds()) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(seed.data()) + 1;
        HBITMAP bitmap = nullptr;
        if (seed[0] == 0) {
            // The id is the same for each resource seed, so the check relies on a new registration
            // replacing the one before.
            wq::mfc::RegisterResource(wq::mfc::ProgramModule(), RT_BITMAP, MAKEINTRESOURCEW(0x7F01),
                                      std::vector<uint8_t>(bytes, bytes + seed.size() - 1));
            bitmap = LoadBitmapW(nullptr, MAKEINTRESOURCEW(0x7F01));
        } else {
            const std::u16string path = wq::fuzz::detail::PictureFile(bytes, seed.size() - 1);
            bitmap = static_cast<HBITMAP>(LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
        }
        EXPECT_NE(bitmap, nullptr) << "seed of " << seed.size() << " bytes";
        DeleteObject(bitmap);
    }
    for (const std::string& seed : wq::fuzz::CursorSeeds()) {
        const HCURSOR cursor =
            wq::mfc::CursorFromBytes(reinterpret_cast<const uint8_t*>(seed.data()) + 1, seed.size() - 1);
        EXPECT_NE(cursor, nullptr) << "seed of " << seed.size() << " bytes";
        DestroyCursor(cursor);
    }
    for (const std::string& seed : wq::fuzz::IconSeeds()) {
        const std::u16string path =
            wq::fuzz::detail::PictureFile(reinterpret_cast<const uint8_t*>(seed.data()) + 1, seed.size() - 1);
        const HICON icon = static_cast<HICON>(LoadImageW(nullptr, path.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE));
        EXPECT_NE(icon, nullptr) << "seed of " << seed.size() << " bytes";
        DestroyIcon(icon);
    }
}

TEST(PictureFuzzRegressionTest, ABitmapFileMustHoldTheRowsItDeclares)
{
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(QColor(10, 20, 30));
    const std::string whole = wq::fuzz::detail::ImageBytes(image, "BMP");
    // Takes the whole file contents, with no leading byte to skip. The caller owns the handle that
    // comes back.
    auto load = [](const std::string& bytes) {
        const std::u16string path =
            wq::fuzz::detail::PictureFile(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        return static_cast<HBITMAP>(LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    };
    HBITMAP bitmap = load(whole);
    EXPECT_NE(bitmap, nullptr);
    DeleteObject(bitmap);
    // Six pixels of 24 bits fill 18 bytes of a 20-byte row: the last row may lack its padding,
    // not its pixels.
    bitmap = load(whole.substr(0, whole.size() - 2));
    EXPECT_NE(bitmap, nullptr);
    DeleteObject(bitmap);
    // Four rows of 20 bytes make 80. Two bytes less leave 78, which is three full rows and the 18
    // bytes of pixels; three less leave 77, and the last pixel lacks a byte. A refusal gives no
    // handle to delete.
    EXPECT_EQ(load(whole.substr(0, whole.size() - 3)), nullptr);
    // 57 bytes that declare 229 x 15,620 pixels of 24 bits (found by fuzzing: 14 MB and seconds).
    const std::string declared("\x42\x4d\x86\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
                               "\x28\x00\x00\x00\xe5\x00\x00\x00\x04\x3d\x00\x00\x01\x00"
                               "\x18\x00\x00\x00\x00\x00\x50\x00\x00\x00\x01\x14\xc4\x0e"
                               "\x1e\x14\x0a\x1e\x14\x1e\x14\x0a\x1e\x14\x0a\x1e\x14\x00",
                               56);
    // A row of 229 pixels takes 687 bytes, 688 with padding, so the declared rows need over 10
    // million bytes where the string has 56 in all.
    EXPECT_EQ(load(declared), nullptr);
}

} // namespace

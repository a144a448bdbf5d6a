// The window layer's picture fuzz entries in the ordinary test build: their seeds, seeded random
// mutations of them and every input a fuzz run once found.

#include "platform/mfc/fuzz/ImageFuzzTargets.h"
#include "testing/fuzz/FuzzRegression.h"

#include <gtest/gtest.h>

namespace {

const wq::fuzz::FuzzEntry kEntries[] = {
    {"mfc_bitmap_fuzzer", &wq::fuzz::FuzzBitmap, &wq::fuzz::BitmapSeeds},
    {"mfc_cursor_fuzzer", &wq::fuzz::FuzzCursor, &wq::fuzz::CursorSeeds},
};

TEST(PictureFuzzRegressionTest, SeedsMutationsAndFindingsAreRefusedCleanly)
{
    for (const wq::fuzz::FuzzEntry& entry : kEntries) {
        SCOPED_TRACE(entry.program);
        EXPECT_GE(wq::fuzz::FeedRegression(entry, WQ_FUZZ_FINDINGS, 1000), 4u);
    }
}

TEST(PictureFuzzRegressionTest, EverySeedIsAPictureTheLayerLoads)
{
    for (const std::string& seed : wq::fuzz::BitmapSeeds()) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(seed.data()) + 1;
        HBITMAP bitmap = nullptr;
        if (seed[0] == 0) {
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
}

} // namespace

// The picture-holder fuzz entry in the ordinary test build: its seeds, seeded random mutations of
// them and every input a fuzz run once found.

#include "Pelion/common/fuzz/PictureFuzzTarget.h"
#include "testing/fuzz/FuzzRegression.h"

#include <gtest/gtest.h>

namespace {

TEST(SnapshotPictureFuzzRegressionTest, SeedsMutationsAndFindingsLoadOrAreRefused)
{
    const CPicture::ErrorBox previous = CPicture::SetErrorBox(nullptr);
    const wq::fuzz::FuzzEntry entry{"pelion_picture_fuzzer", &wq::fuzz::FuzzSnapshotPicture,
                                    &wq::fuzz::SnapshotPictureSeeds};
    EXPECT_EQ(wq::fuzz::FeedRegression(entry, WQ_FUZZ_FINDINGS, 1000), 6u);
    for (const std::string& seed : wq::fuzz::SnapshotPictureSeeds()) {
        CPicture picture;
        EXPECT_TRUE(picture.LoadFromBuffer(reinterpret_cast<const BYTE*>(seed.data()), static_cast<int>(seed.size())));
    }
    CPicture::SetErrorBox(previous);
}

} // namespace

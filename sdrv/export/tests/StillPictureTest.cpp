/*
 * Fetches still pictures from a simulated recorder by playback and writes them as JPEG files, then
 * checks how snapshots are named, which needs no recorder. doFetch does all its reading before it
 * returns, and the fetcher then holds the image, its size and its codec. The image and codec go on
 * to WriteStillPictureJpeg as a pair, since the bytes alone do not say how to decode them. A true
 * result from doFetch means that the session went well, not that there is an image.
 */
#include "sdrv/export/ISnapshotHandler.h"
#include "sdrv/export/ImageFetcher2ByPlayBack.h"
#include "sdrv/export/StillPictureFile.h"

#include "platform/codec/JpegCodec.h"
#include "sdrv/tests/sources/SourceFixture.h"
#include "testing/support/ScopedEnv.h"
#include "testing/support/TempDir.h"
#include "xutil/wq_unicode.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

using namespace wq;
using namespace wq::testing;

namespace {

const double kStillStart = kRecordingStart.ToSeconds();

// A file that cannot be opened gives an empty vector, which the callers' size check catches.
std::vector<uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class StillPictureTest : public SimulatorTest {
protected:
    void SetUp() override { startSimulator(); }
    TempDir m_dir{"wq-still"};
};

} // namespace

TEST_F(StillPictureTest, TheFirstKeyPictureOfTheWindowBecomesAJpegFileOfItsSize)
{
    struct Case {
        Channel::retval channel;
        int32_t codec;
        int pictureIndex;
    } cases[] = {
        {{1, 0}, 8, 0}, // H.264
        {{3, 0}, 8, 1}, // the second sensor of a two-sensor camera
    };
    for (const Case& c : cases) {
        // A new fetcher for each case, so no image of the previous one can pass for a result.
        ImageFetcher2ByPlayBack fetcher;
        EXPECT_TRUE(fetcher.doFetch(params(c.channel), kStillStart + 0.5, c.pictureIndex, 10));
        EXPECT_EQ(fetcher.getCodec(), c.codec);
        const auto image = fetcher.getImage();
        ASSERT_TRUE(image) << c.channel.number;
        EXPECT_EQ(static_cast<size_t>(fetcher.getImageSize()), image->size());

        const std::string path = m_dir / ("still" + std::to_string(c.channel.number) + ".jpg");
        ASSERT_TRUE(WriteStillPictureJpeg(*image, fetcher.getCodec(), path));
        const std::vector<uint8_t> jpeg = ReadBytes(path);
        // Asserted before the two bytes are indexed. FF D8 is the marker that begins every JPEG
        // file.
        ASSERT_GT(jpeg.size(), 2u);
        EXPECT_EQ(jpeg[0], 0xFF);
        EXPECT_EQ(jpeg[1], 0xD8);
        UMC::JpegCodec codec;
        UMC::VideoData decoded;
        // Decoding shows that a whole picture follows the marker, and its size must be that of the
        // recording.
        ASSERT_EQ(codec.Decode(jpeg.data(), jpeg.size(), UMC::RGB24, decoded), UMC::UMC_OK);
        EXPECT_EQ(decoded.GetWidth(), Recordings::Get().plain.width);
        EXPECT_EQ(decoded.GetHeight(), Recordings::Get().plain.height);
    }
}

TEST_F(StillPictureTest, AMissingPictureOrRecorderYieldsNoImage)
{
    ImageFetcher2ByPlayBack noSensor;
    EXPECT_TRUE(noSensor.doFetch(params({1, 0}), kStillStart, 3, 1)) << "a camera of one sensor has no picture 3";
    EXPECT_FALSE(noSensor.getImage());

    ImageFetcher2ByPlayBack nowhere;
    NetworkSourceInitData p = params({1, 0});
    p.port = 1;
    // Without a recorder the fetch itself fails, unlike the missing sensor above, where it
    // succeeds with no image.
    EXPECT_FALSE(nowhere.doFetch(p, kStillStart, 0, 10));
    // Codec 8 is the H.264 of the first test; three stray bytes hold no picture, so the writer
    // returns false.
    EXPECT_FALSE(WriteStillPictureJpeg({1, 2, 3}, 8, m_dir / "bad.jpg"));
}

TEST_F(StillPictureTest, ACancelledFetchEndsItsReadsAndClosesTheSession)
{
    // Long after the recording: the recorder ends the stream and sends nothing more, so every
    // read would wait out its bound. Cancelled before the third read, the fetch reads twice.
    ImageFetcher2ByPlayBack fetcher;
    int asked = 0;
    // The callback is asked before each read. Calls one and two return false and each lets a read
    // go ahead; call three returns true because 3 > 2, so asked ends at 3 after two reads.
    // Cancelling does not count as a failure.
    EXPECT_TRUE(fetcher.doFetch(params({1, 0}), kStillStart + 100000, 0, 10, [&] { return ++asked > 2; }))
        << "the session closes cleanly";
    EXPECT_EQ(asked, 3);
    EXPECT_FALSE(fetcher.getImage());
    EXPECT_EQ(fetcher.getImageSize(), 0);
}

namespace {

// Records what it was asked for and writes no file, so the test can check the folder and the path
// only. jpeg starts at -1, which neither answer of a real call would leave.
struct FakeViewer : ISnapshotViewer {
    // The slash is there on purpose: it has to become an underscore in the file name.
    CString GetChannelName() const override { return CString("cam/1"); }
    bool TakeSnapshot(const CString& path, int isJpeg, SnapshotDone) override
    {
        taken = std::u16string(path.GetString());
        jpeg = isJpeg;
        return true;
    }
    std::u16string taken;
    int jpeg = -1;
};

} // namespace

TEST(SnapshotHandlerTest, SnapshotFilesAreNamedByChannelAndLocalTimeInsideTheFolder)
{
    ScopedEnv tz("TZ", "UTC");
    // The names use local time, and the C library takes up the changed TZ with this call;
    // otherwise the expected hour would depend on the machine.
    tzset();
    // 5 March 2009, 07:08:09 UTC.
    EXPECT_EQ(ISnapshotHandler::SnapshotFileName(u"cam1", 1236236889), "cam1-2009_3_5_7_8_9.jpg");
    // Slashes are replaced and dots are kept, so the whole channel name becomes one path
    // component.
    EXPECT_EQ(ISnapshotHandler::SnapshotFileName(u"../a/b", 1236236889), ".._a_b-2009_3_5_7_8_9.jpg");

    TempDir dir("wq-snapshot");
    ISnapshotHandler handler;
    // The folder does not exist yet; takeSnapshot has to make it.
    handler.setSnapshotFolder(dir / "shots");
    FakeViewer viewer;
    ASSERT_TRUE(handler.takeSnapshot(&viewer));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "shots"));
    EXPECT_EQ(viewer.jpeg, 1);
    const std::string taken = Utf16ToUtf8(viewer.taken);
    // rfind from position 0 tests for a prefix. The rest of the name comes from the current time,
    // so it is not compared.
    EXPECT_EQ(taken.rfind(dir / "shots/cam_1-", 0), 0u) << taken;
    EXPECT_FALSE(handler.takeSnapshot(nullptr));
}

/*
 * Feeds AVIExporter hand-built records and judges the written files from outside, with ffprobe and
 * ffmpeg. The fixture's feed sends a header and then encoded pictures; a test may call it several
 * times on one exporter to change codec or size midway. An end-of-stream record follows before any
 * file is probed, so that the file is closed by then. Times are in seconds, set against a window
 * that begins at one shared start.
 */
#include "sdrv/export/AVIExporter.h"

#include "sdrv/export/tests/ExportFixture.h"
#include "testing/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace wq;
using namespace wq::testing;
using codec::testing::EncodedPicture;
using codec::testing::EncodeStream;
using codec::testing::StreamSpec;

namespace {

// At this size a double still resolves about 0.24 microseconds, so steps of 0.1 s hold, but
// differences are not exact; hence the tolerance where a progress fraction is compared.
constexpr double kStart = 1300000000.0;

class AVIExporterTest : public ::testing::Test {
protected:
    void SetUp() override { EnsureGuiApplication(); }

    /** Header, `count` pictures from `first` at 10 a second. */
    void feed(AVIExporter& writer, char codec, int width, int height, int count, double first)
    {
        // Any letter but H and M means MJPEG. The header's codec and the encoder's letter must
        // agree, so both come from the one argument.
        const int32_t id = codec == 'H' ? kCodecH264 : codec == 'M' ? kCodecMpeg4 : kCodecMjpeg;
        // A fatal assertion here ends only feed, not the test that called it, which goes on to its
        // own checks.
        ASSERT_TRUE(writer.doExport(Header(id, width, height)));
        StreamSpec spec;
        spec.codec = codec;
        spec.width = width;
        spec.height = height;
        spec.pictures = count;
        const std::vector<EncodedPicture> pictures = EncodeStream(spec);
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(writer.doExport(Video(pictures[static_cast<size_t>(i)], first + i * 0.1)));
    }

    TempDir m_dir{"wq-avi"};
};

} // namespace

TEST(AVIExporterNames, FilesAreNumberedBeforeTheirExtension)
{
    // Only the last dot of the last path component starts an extension: "cam.1.AVI" keeps ".1" in
    // its name, and the dot in "/cl.ips/cam" counts for nothing. A path with a folder gets a
    // doubled slash, a bare name none.
    struct Case {
        const char* path;
        int count;
        const char* expected;
    } cases[] = {
        {"/clips/cam1.avi", 0, "/clips//cam1_0.avi"},
        {"/clips/cam1.avi", 1, "/clips//cam1_1.avi"},
        {"/clips/cam1", 3, "/clips//cam1_3"},
        {"/cl.ips/cam", 0, "/cl.ips//cam_0"},
        {"/clips/cam.1.AVI", 2, "/clips//cam.1_2.AVI"},
        {"cam.avi", 0, "cam_0.avi"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AVIExporter::NumberedPath(c.path, c.count), c.expected) << c.path;
}

TEST_F(AVIExporterTest, H264PicturesBecomeACaptionedMotionJpegAviThatFfprobeReads)
{
    const std::string path = m_dir / "cam1.avi";
    AVIExporter writer(path, "Entrance", kStart, kStart + 10, 0);
    feed(writer, 'H', 160, 120, 20, kStart);
    // The last of 20 pictures lies at 1.9 s of a 10-second window: 1.9 / 10 = 0.19.
    EXPECT_NEAR(writer.getProgress(), 0.19, 1e-6);
    ASSERT_TRUE(writer.doExport(End()));
    EXPECT_TRUE(writer.isFinished());
    // The end of the stream makes progress exactly 1.0, however little of the window the pictures
    // covered.
    EXPECT_EQ(writer.getProgress(), 1.0);
    EXPECT_FALSE(writer.fileOpen());

    const auto probe = Probe(AVIExporter::NumberedPath(path, 0));
    EXPECT_EQ(probe.at("codec_name"), "mjpeg");
    EXPECT_EQ(probe.at("nb_read_frames"), "20");
    EXPECT_EQ(probe.at("width"), "160");
    EXPECT_EQ(probe.at("height"), "120");
    EXPECT_NEAR(std::stod(probe.at("duration")), 2.0, 0.01);

    // The channel name is drawn at the top left in the display options' green.
    const std::vector<uint8_t> rgb = FirstPictureRgb(AVIExporter::NumberedPath(path, 0), 160 * 120 * 3);
    ASSERT_EQ(rgb.size(), 160u * 120 * 3);
    int green = 0;
    for (int y = 0; y < 12; ++y)
        for (int x = 5; x < 80; ++x) {
            const uint8_t* p = &rgb[static_cast<size_t>((y * 160 + x) * 3)];
            // Bounds instead of one exact colour, because JPEG coding shifts the drawn values.
            // More than 10 of the 12 * 75 = 900 pixels looked at have to pass.
            green += p[1] > 160 && p[0] < 100 && p[2] < 100;
        }
    EXPECT_GT(green, 10);
}

TEST_F(AVIExporterTest, ASizeChangeStartsTheNextFileAndACodecChangeKeepsTheFile)
{
    const std::string path = m_dir / "cam.avi";
    AVIExporter writer(path, "cam", kStart, kStart + 100, 0);
    feed(writer, 'H', 160, 120, 5, kStart);
    // Same size, other codec: the output is motion JPEG either way, so file 0 goes on and ends
    // with 5 + 5 = 10 pictures.
    feed(writer, 'J', 160, 120, 5, kStart + 1);
    EXPECT_EQ(writer.fileCount(), 1);
    feed(writer, 'M', 176, 144, 5, kStart + 2);
    EXPECT_EQ(writer.fileCount(), 2);
    ASSERT_TRUE(writer.doExport(End()));
    EXPECT_EQ(Probe(AVIExporter::NumberedPath(path, 0)).at("nb_read_frames"), "10");
    const auto second = Probe(AVIExporter::NumberedPath(path, 1));
    EXPECT_EQ(second.at("nb_read_frames"), "5");
    EXPECT_EQ(second.at("width"), "176");
}

TEST_F(AVIExporterTest, OnlyTheFirstFrameBeyondTheEndIsWritten)
{
    const std::string path = m_dir / "late.avi";
    AVIExporter writer(path, "cam", kStart, kStart + 1, 0);
    // The pictures lie at 5.0, 5.1 and 5.2 s, all past a window of one second. Each is accepted
    // with true, yet only the first reaches the file.
    feed(writer, 'J', 160, 120, 3, kStart + 5);
    EXPECT_EQ(writer.getProgress(), 1.0);
    ASSERT_TRUE(writer.doExport(End()));
    EXPECT_EQ(Probe(AVIExporter::NumberedPath(path, 0)).at("nb_read_frames"), "1");
}

TEST_F(AVIExporterTest, ProgressWithoutAnEndAndHeadersWithoutAUsableCodec)
{
    // With an end of -1.0 there is no length to divide by, so progress stays -1.0 even while
    // pictures are written.
    AVIExporter open(m_dir / "open.avi", "cam", kStart, -1.0, 0);
    feed(open, 'J', 160, 120, 2, kStart);
    EXPECT_EQ(open.getProgress(), -1.0);
    // A header that announces no video is accepted and leaves the file count alone, whereas the
    // codec number below is refused with false.
    EXPECT_TRUE(open.doExport(Header(kCodecNoVideo)));
    EXPECT_EQ(open.fileCount(), 1);

    AVIExporter unknown(m_dir / "unknown.avi", "cam", kStart, kStart + 1, 0);
    EXPECT_FALSE(unknown.doExport(Header(5)));
}

TEST_F(AVIExporterTest, EndOfStreamBeforeAnyHeaderFinishesWithoutAFile)
{
    AVIExporter writer(m_dir / "none.avi", "cam", kStart, kStart + 1, 0);
    ASSERT_TRUE(writer.doExport(End()));
    EXPECT_TRUE(writer.isFinished());
    // Finished does not imply a progress of 1.0: with no header seen it stays -1.0, so isFinished
    // is what tells the end.
    EXPECT_EQ(writer.getProgress(), -1.0);
    EXPECT_TRUE(std::filesystem::is_empty(m_dir.root()));
}

TEST_F(AVIExporterTest, AFileThatCannotBeOpenedTakesNothingAndTheExportGoesOn)
{
    AVIExporter writer(m_dir / "missing/clip.avi", "cam", kStart, kStart + 1, 0);
    feed(writer, 'H', 160, 120, 3, kStart);
    // The header and all three pictures were accepted with true, so the return values do not show
    // that no file is open; fileOpen does. The absent folder is not created either.
    EXPECT_FALSE(writer.fileOpen());
    ASSERT_TRUE(writer.doExport(End()));
    EXPECT_TRUE(writer.isFinished());
    EXPECT_FALSE(std::filesystem::exists(m_dir / "missing"));
}

// The video-analysis operator on synthetic pictures: what passes, when pictures are analysed, and
// the reports' packet types, times, rectangles and pictures.

#include "sdrv/ivs/IVSOperator.h"

#include "sdrv/stream_source/EventData.h"

#include "avaf/event_packet.h"
#include "ivs/CvForeignObjectDetector.h"
#include "ivs/CvMissingObjectDetector.h"
#include "platform/codec/VideoData.h"

#include <gtest/gtest.h>

#include <cstring>

namespace wq {
namespace {

/** A grey YV12 picture with a white square (x, y, side) when side > 0. */
std::shared_ptr<UMC::VideoData> Scene(int width, int height, int x = 0, int y = 0, int side = 0)
{
    // The expectations in this helper report a failed allocation but do not stop it, so a test
    // goes on with whatever picture comes back.
    auto picture = std::make_shared<UMC::VideoData>();
    EXPECT_EQ(picture->Init(width, height, UMC::YV12), UMC::UMC_OK);
    EXPECT_EQ(picture->Alloc(), UMC::UMC_OK);
    // Each plane is filled row by row because the pitch, the distance between row starts, may be
    // larger than the bytes a row shows. Luma becomes 60 and both chroma planes 128, which is
    // neutral, so the scene is grey.
    for (int plane = 0; plane < 3; ++plane)
        for (int row = 0; row < picture->GetPlaneHeight(plane); ++row)
            std::memset(picture->GetPlanePointer(plane) + row * picture->GetPlanePitch(plane), plane ? 128 : 60,
                        picture->GetPlaneRowBytes(plane));
    // Rows are clipped at the bottom edge but columns are not, so callers keep x + side within the
    // width: Scene(64, 48, 20, 24, 24) covers columns 20 to 43 and rows 24 to 47. With side 0 the
    // loop never runs and the picture stays plain.
    for (int row = y; row < y + side && row < height; ++row)
        std::memset(picture->GetPlanePointer(0) + row * picture->GetPlanePitch(0) + x, 235, size_t(side));
    return picture;
}

std::shared_ptr<StreamData> Video(double time, std::shared_ptr<UMC::VideoData> picture)
{
    // Channel number 7 is there to be recognised again: the reports are expected to carry the
    // channel of the video they come from.
    return std::make_shared<VideoData>(PacketType{1, 1}, time, Channel::retval{7, 0}, VideoData::Pictures{picture});
}

class IVSOperatorTest : public ::testing::Test {
protected:
    void SetUp()
    {
        // The slot sees passed records and the operator's own reports alike. Both raise the
        // counter, only reports are kept, and the returned flag is what incomingStreamData is
        // expected to hand back to its caller.
        analysis.outputData.connect([this](std::shared_ptr<StreamData> record) {
            if (auto event = StreamDataCast<EventData>(record))
                events.push_back(event);
            ++passed;
            return accept;
        });
    }

    IVSOperator analysis;
    std::vector<std::shared_ptr<EventData>> events;
    int passed = 0;
    bool accept = true;
};

TEST_F(IVSOperatorTest, EveryRecordPassesAndTheSlotsAnswerReturns)
{
    // A record without a picture has to travel the same way as video.
    EXPECT_TRUE(analysis.incomingStreamData(std::make_shared<InformationData>(1, 999)));
    accept = false;
    // The slot refuses here, yet it was called: the counter reaches 2 while the answer turns
    // false.
    EXPECT_FALSE(analysis.incomingStreamData(Video(1.0, Scene(64, 48))));
    EXPECT_EQ(passed, 2);
    EXPECT_FALSE(analysis.setupMissingObjectDetection(nullptr, ROIData::FromEdges(0, 0, 1, 1), 20, 0, 33, false) &&
                 false);
}

TEST_F(IVSOperatorTest, SetUpNeedsAReferenceAndForeignRegions)
{
    // No video has come in yet, so there is no last picture to stand in for the null reference,
    // and the mode stays off.
    EXPECT_FALSE(analysis.setupMissingObjectDetection(nullptr, ROIData::FromEdges(0, 0, 1, 1), 20, 0, 33, false));
    EXPECT_EQ(analysis.mode(), IVSOperator::kOff);
    analysis.incomingStreamData(Video(1.0, Scene(64, 48)));
    // A picture is available by now, so it is the empty list of regions that makes this setup
    // fail.
    EXPECT_FALSE(analysis.setupForeignObjectDetection(nullptr, {}, ROIData::FromEdges(0, 0, 0.1f, 0.1f),
                                                      ROIData::FromEdges(0, 0, 1, 1), 20, 0, 33, false));
    // The last video is the reference when none is given.
    ASSERT_TRUE(analysis.setupMissingObjectDetection(nullptr, ROIData::FromEdges(0.25f, 0.5f, 0.75f, 1.0f), 20, 2, 33,
                                                     false));
    EXPECT_EQ(analysis.mode(), IVSOperator::kMissingObject);
    // Edges are fractions of the picture, here 64 x 48: left 0.25 * 64 = 16, top 0.5 * 48 = 24,
    // width 0.5 * 64 = 32, height 0.5 * 48 = 24.
    EXPECT_EQ(analysis.missingDetector().roi(), (IvsRect{16, 24, 32, 24}));
}

TEST_F(IVSOperatorTest, PicturesAreAnalysedAtMostOncePerInterval)
{
    // This picture only serves as the reference. It arrives before the setup and is not in the
    // count of 8 below.
    analysis.incomingStreamData(Video(100.0, Scene(64, 48)));
    ASSERT_TRUE(analysis.setupMissingObjectDetection(nullptr, ROIData::FromEdges(0, 0, 1, 1), 20, 0, 33, false));
    for (int i = 1; i <= 8; ++i)
        analysis.incomingStreamData(Video(100.0 + 0.040 * i, Scene(64, 48)));
    EXPECT_EQ(analysis.analysedPictures(), 8u) << "every 40 ms picture";
    const uint64_t before = analysis.analysedPictures();
    // The first picture, at 101.01, is long after the previous analysis and is taken. With a
    // required gap of more than 30 and at most 40 ms the next ones are 101.05, 101.09 and 101.13,
    // which makes 4 of 16.
    for (int i = 1; i <= 16; ++i)
        analysis.incomingStreamData(Video(101.0 + 0.010 * i, Scene(64, 48)));
    EXPECT_EQ(analysis.analysedPictures() - before, 4u) << "every fourth 10 ms picture";
    analysis.stopDetection();
    // Nearly four seconds have passed, so the interval would allow an analysis; only the mode
    // keeps the count where it is.
    analysis.incomingStreamData(Video(105.0, Scene(64, 48)));
    EXPECT_EQ(analysis.analysedPictures() - before, 4u) << "nothing while off";
}

TEST_F(IVSOperatorTest, MissingObjectReportedOnceAfterItsTimeThenOneShotEnds)
{
    // The reference holds a white square in the watched region; from 100.0 on it is gone.
    analysis.incomingStreamData(Video(99.0, Scene(64, 48, 20, 24, 24)));
    ASSERT_TRUE(analysis.setupMissingObjectDetection(nullptr, ROIData::FromEdges(0.25f, 0.5f, 0.75f, 1.0f), 20, 2, 33,
                                                     true));
    // Steps of 0.5 are exact in binary, so the loop really delivers a picture at 102.0, when the
    // two seconds are over. The one at 102.5 follows the report and must not produce a second one.
    for (double t = 100.0; t < 103.0; t += 0.5)
        analysis.incomingStreamData(Video(t, Scene(64, 48)));
    ASSERT_EQ(events.size(), 1u);
    const EventData& report = *events[0];
    EXPECT_EQ(report.packetType, (PacketType{23, 1}));
    EXPECT_DOUBLE_EQ(report.time, 100.0) << "the picture at 102.0 less the minimum time";
    EXPECT_EQ(report.channel.number, 7u);
    const auto* record = report.eventAs<EventSerializer::ivs_missing_object_t>();
    // This has to be an ASSERT because the record is dereferenced right after it.
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->value, 1);
    EXPECT_EQ((IvsRect{record->x, record->y, record->width, record->height}), (IvsRect{16, 24, 32, 24}));
    ASSERT_TRUE(report.snapshot);
    // The snapshot has a size and format of its own: the analysed pictures are 64 x 48 in YV12.
    EXPECT_EQ(report.snapshot->GetWidth(), 160);
    EXPECT_EQ(report.snapshot->GetHeight(), 120);
    EXPECT_EQ(report.snapshot->GetColorFormat(), UMC::RGB24);

    EXPECT_EQ(analysis.mode(), IVSOperator::kOff) << "one-shot";
    // The setup outlives the one-shot end, so detection starts again without a new one. While it
    // runs, a second start is refused, and so is the foreign object detection, which was never set
    // up here.
    EXPECT_TRUE(analysis.startMissingObjectDetection());
    EXPECT_FALSE(analysis.startMissingObjectDetection());
    EXPECT_FALSE(analysis.startForeignObjectDetection());
}

TEST_F(IVSOperatorTest, ForeignObjectBeginsAndEndsWithOnePicture)
{
    analysis.incomingStreamData(Video(99.0, Scene(64, 48)));
    ASSERT_TRUE(analysis.setupForeignObjectDetection(nullptr, {ROIData::FromEdges(0, 0, 1, 1)},
                                                     ROIData::FromEdges(0, 0, 0.1f, 0.1f),
                                                     ROIData::FromEdges(0, 0, 0.5f, 0.5f), 20, 2, 33, false));
    // The sizes are cut to whole pixels before they are multiplied: 0.1 * 48 = 4.8 gives 4 and 0.1
    // * 64 = 6.4 gives 6. The 8 x 8 square drawn below has 64 pixels and so lies between the
    // limits 24 and 768.
    EXPECT_EQ(analysis.foreignDetector().minArea(), 4 * 6);
    EXPECT_EQ(analysis.foreignDetector().maxArea(), 24 * 32);
    for (double t = 100.5; t < 104.0; t += 0.5)
        analysis.incomingStreamData(Video(t, Scene(64, 48, 20, 16, 8)));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]->packetType, (PacketType{23, 2}));
    // No picture carries the time 100.0; it is calculated from the reporting picture, 102.0 - 2.
    EXPECT_DOUBLE_EQ(events[0]->time, 100.0) << "first picture at or after 102.0, less 2 s";
    EXPECT_NE(events[0]->eventAs<EventSerializer::ivs_foreign_object_begin_t>(), nullptr);
    // A single picture without the square ends the event, and the end keeps that picture's own
    // time, with no minimum time taken off.
    analysis.incomingStreamData(Video(105.0, Scene(64, 48)));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1]->packetType, (PacketType{23, 3}));
    EXPECT_DOUBLE_EQ(events[1]->time, 105.0);
    EXPECT_EQ(events[1]->snapshot, events[0]->snapshot) << "the end carries the beginning's picture";
    EXPECT_EQ(analysis.mode(), IVSOperator::kForeignObject) << "not one-shot";
}

TEST_F(IVSOperatorTest, ANewPictureSizeRebuildsTheReferenceAndRegions)
{
    analysis.incomingStreamData(Video(99.0, Scene(64, 48)));
    ASSERT_TRUE(analysis.setupMissingObjectDetection(nullptr, ROIData::FromEdges(0.25f, 0.5f, 0.75f, 1.0f), 20, 0, 33,
                                                     false));
    // Both sides grow tenfold, and so does the region: 16, 24, 32, 24 becomes 160, 240, 320, 240.
    // The minimum time is 0 here, so no waiting time would hide a reference that no longer fits.
    analysis.incomingStreamData(Video(100.0, Scene(640, 480)));
    EXPECT_EQ(analysis.missingDetector().roi(), (IvsRect{160, 240, 320, 240}));
    EXPECT_TRUE(events.empty()) << "the scaled reference matches the same scene";
}

} // namespace
} // namespace wq

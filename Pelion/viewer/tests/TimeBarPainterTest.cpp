/*
 * Checks how the time bar is drawn without a screen: the painter gets a canvas that turns drawing
 * calls into lines of text, and the tests compare those lines with expected coordinates and
 * colours. The fixture lays a model out at a fixed size around a fixed time, so seconds map to
 * known pixels, and the painter reads that model together with the shared display options. A test
 * changes the model or the options, calls a painting method and looks at the recorded lines,
 * clearing them between steps because the recorder only appends. Where whole lists are compared,
 * the order of drawing counts too.
 */
#include "Pelion/viewer/timebar/TimeBarDisplayOption.h"
#include "Pelion/viewer/timebar/TimeBarModel.h"
#include "Pelion/viewer/timebar/TimeBarPainter.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Reads 22:13:20 in UTC. The 300 s main range centred on it runs from 22:10:50 to 22:15:50, which
// decides the ruler labels expected below.
constexpr double kPainterNow = 1700000000.0;

// The calls a painter makes, one text line each.
class RecordingCanvas final : public ITimeBarCanvas {
public:
    std::vector<std::string> calls;

    void FillRect(int x, int y, int w, int h, uint32_t argb) override { Add("fill", x, y, w, h, argb); }
    // The bell flag picks the first word of the line, so the two shapes can be told apart. The
    // second colour is not recorded.
    void FillVerticalGradient(int x, int y, int w, int h, uint32_t top, uint32_t, bool bell) override
    {
        Add(bell ? "bell" : "gradient", x, y, w, h, top);
    }
    void DrawLine(int x1, int y1, int x2, int y2, uint32_t argb, float) override { Add("line", x1, y1, x2, y2, argb); }
    void DrawRect(int x, int y, int w, int h, uint32_t argb, bool dashed) override
    {
        Add(dashed ? "dashed" : "rect", x, y, w, h, argb);
    }
    void FillTriangle(POINT a, POINT, POINT, uint32_t argb) override { Add("nail", a.x, a.y, 0, 0, argb); }
    void DrawText(const std::u16string& text, int x, int y, uint32_t argb, float) override
    {
        // Each UTF-16 unit is cut down to one char, which keeps digits and plain Latin letters
        // intact but not other characters.
        Add("text:" + std::string(text.begin(), text.end()), x, y, 0, 0, argb);
    }
    void DrawTextCentred(const std::u16string& text, const RECT& box, uint32_t argb) override
    {
        // The four numbers are the edges of the box, left, top, right and bottom, not a position
        // with a width and height as for the fills.
        Add("label:" + std::string(text.begin(), text.end()), box.left, box.top, box.right, box.bottom, argb);
    }

    // Searching backwards from position 0 can match only at the very start, so this is a "starts
    // with" test. The matches keep their drawing order.
    std::vector<std::string> Only(const std::string& prefix) const
    {
        std::vector<std::string> out;
        for (const std::string& call : calls)
            if (call.rfind(prefix, 0) == 0)
                out.push_back(call);
        return out;
    }

private:
    // The coordinates stay decimal because the switch to hex comes after them, and the stream is
    // local, so the switch ends with the line. Colours come out in lower case without padding;
    // opaque ones start with ff and so have all eight digits.
    void Add(const std::string& what, int a, int b, int c, int d, uint32_t argb)
    {
        std::ostringstream line;
        line << what << ' ' << a << ',' << b << ',' << c << ',' << d << " #" << std::hex << argb;
        calls.push_back(line.str());
    }
};

// Answers with a fixed time and fixed states and drops requests, so nothing but the test moves the
// model.
class QuietHost final : public ITimeBarHost {
public:
    double Now() override { return kPainterNow; }
    void StartTimer(uint32_t, uint32_t) override {}
    void StopTimer(uint32_t) override {}
    void Invalidate() override {}
    bool IsShown() override { return true; }
    bool Exists() override { return true; }
    void RangeOfInterest(double, double, bool) override {}
    void StartLivePump() override {}
    void StopLivePump() override {}
    int PlayDirection() override { return 1; }
    bool HasControl() override { return true; }
    void SeekTo(double) override {}
    void SetLooping(bool, double, double) override {}
    void Capture(bool) override {}
};

class TimeBarPainterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The options are one object for the whole process, so a kind hidden by one test would
        // stay hidden in the next without this reset and the one in TearDown.
        option.ResetToDefaults();
        // The ruler labels are local times. tzset makes the C library take up the new zone, which
        // keeps the expected texts the same on every machine.
        setenv("TZ", "UTC", 1);
        tzset();
        // 1000 pixels of main strip over 300 s: 10 s are 33 pixels.
        full.Layout(1052, 76);
        // The dirty range spans the whole main strip, so BeginDirty has something to paint unless
        // a test empties it.
        full.dirtyStart = full.pivot().tMainStart;
        full.dirtyEnd = full.pivot().tMainEnd;
    }
    void TearDown() override { option.ResetToDefaults(); }

    TimeBarDisplayOption& option = TimeBarDisplayOption::Instance();
    // Declared before the model, which is built with a reference to it: members are constructed in
    // this order and destroyed in reverse.
    QuietHost host;
    TimeBarModel full{TimeBarModel::kFullBar, host};
    RecordingCanvas canvas;
};

TEST_F(TimeBarPainterTest, EmptyDirtyRangeDrawsNoBackground)
{
    // Equal start and end mean nothing is dirty; BeginDirty then returns false and leaves the
    // canvas untouched.
    full.dirtyEnd = full.dirtyStart;
    TimeBarPainter painter(full, option, canvas, true);
    EXPECT_FALSE(painter.BeginDirty());
    EXPECT_TRUE(canvas.calls.empty());
    painter.Overlays();
    EXPECT_FALSE(canvas.Only("bell").empty()); //< the overlays are still drawn
}

TEST_F(TimeBarPainterTest, RecordKindsTakeTheirColoursAndHeights)
{
    TimeBarPainter painter(full, option, canvas, true);
    const int64_t start = int64_t(kPainterNow);
    // The key is the start in whole seconds, the value holds the end and a level from 0 to 16. The
    // second argument of Records is the kind, which picks the colour.
    const wq::ProfilerRanges ranges{{start, {double(start + 10), 16}}};
    painter.Records(ranges, 8);
    // Main strip: 52 pixels minus the nail bar's 12 at full level, plus 12 for the ruler.
    // Overview: 12 pixels at full level (16 x 16 + 35 > 256).
    EXPECT_EQ(canvas.Only("fill"), (std::vector<std::string>{"fill 552,12,33,52 #ffffff80", "fill 552,64,6,12 #ffffff80"}));
    canvas.calls.clear();
    // Level 0 still leaves a visible foot: the ruler's 12 pixels in the main strip (52 to 64) and
    // a single pixel at the bottom of the overview (75 to 76).
    const wq::ProfilerRanges low{{start, {double(start + 10), 0}}};
    painter.Records(low, 4);
    EXPECT_EQ(canvas.Only("fill"), (std::vector<std::string>{"fill 552,52,33,12 #ff80ff80", "fill 552,75,6,1 #ff80ff80"}));
    canvas.calls.clear();
    painter.Records(ranges, 16);
    EXPECT_EQ(canvas.Only("fill")[0], "fill 552,12,33,52 #ff000000");
    canvas.calls.clear();
    // 3 is not drawn as a mixture of kinds; a value the painter has no colour for leaves no trace.
    painter.Records(ranges, 3);
    EXPECT_TRUE(canvas.calls.empty());
}

TEST_F(TimeBarPainterTest, HiddenKindFallsBackToScheduleOrVanishes)
{
    const wq::ProfilerRanges ranges{{int64_t(kPainterNow), {kPainterNow + 10, 16}}};
    // With its own kind hidden the record keeps its place and size and only takes the schedule
    // colour.
    option.visible[TimeBarDisplayOption::kAlarm] = false;
    TimeBarPainter painter(full, option, canvas, true);
    painter.Records(ranges, 8);
    EXPECT_EQ(canvas.Only("fill")[0], "fill 552,12,33,52 #ff0080ff");
    canvas.calls.clear();
    // The same painter obeys the change, so visibility is looked up at each call and not stored
    // when the painter is built.
    option.visible[TimeBarDisplayOption::kSchedule] = false;
    painter.Records(ranges, 8);
    painter.RecordedRanges(wq::ProfilerRecordingStarts{{int64_t(kPainterNow), kPainterNow + 10}});
    EXPECT_TRUE(canvas.calls.empty());
}

TEST_F(TimeBarPainterTest, DisabledBarPaintsSegmentsGreyAndSwitchesPalette)
{
    // The last argument is the enabled state. Disabled, the alarm segment turns grey while its
    // rectangle stays as it was.
    TimeBarPainter painter(full, option, canvas, false);
    painter.Records(wq::ProfilerRanges{{int64_t(kPainterNow), {kPainterNow + 10, 16}}}, 8);
    EXPECT_EQ(canvas.Only("fill")[0], "fill 552,12,33,52 #ff5d6269");
    canvas.calls.clear();
    painter.BeginDirty();
    EXPECT_EQ(canvas.calls[0], "gradient 52,12,1000,52 #ff627d9a");
}

TEST_F(TimeBarPainterTest, QuantizedStatesByPriorityUpToTheLiveEdge)
{
    full.liveEdge = kPainterNow + 30;
    TimeBarPainter painter(full, option, canvas, true);
    const int64_t t = int64_t(kPainterNow);
    // Each state lasts until the next entry begins: the third runs from 20 to 25 s, pixels 618 to
    // 635. When several bits are set one colour wins: 0x20 beats 8, and 8 beats 4. The main strip
    // is filled completely before the overview.
    painter.QuantizedRecords(wq::ProfilerStates{{t, 0x20 | 8}, {t + 10, 8 | 4}, {t + 20, 1}, {t + 25, 0}});
    EXPECT_EQ(canvas.Only("fill"), (std::vector<std::string>{
                                       "fill 552,12,33,52 #ff1e1e1e", "fill 585,12,33,52 #ffffff80",
                                       "fill 618,12,17,52 #ff0080ff", // the zero-flag entry draws nothing
                                       "fill 552,64,6,12 #ff1e1e1e", "fill 558,64,7,12 #ffffff80",
                                       "fill 565,64,3,12 #ff0080ff"}));
}

TEST_F(TimeBarPainterTest, MotionAndAlarmMarks)
{
    TimeBarPainter painter(full, option, canvas, true);
    // Level 50 of 100 gives 20 pixels, so the line runs from 52 up to 32. The second entry lies
    // 500 s ahead, while the main range ends after 150 s.
    painter.MotionLevels(wq::ProfilerActivity{{int64_t(kPainterNow), 50}, {int64_t(kPainterNow + 500), 100}});
    // From the ruler up, half of the 40 pixels above it; the entry beyond the range is skipped.
    EXPECT_EQ(canvas.Only("line"), (std::vector<std::string>{"line 552,52,552,32 #ffff44a8"}));
    canvas.calls.clear();
    // One mark gives two lines at the same x, one through the main strip and one through the
    // overview.
    painter.AlarmIndex(wq::ProfilerAlarmMarks{{kPainterNow, true}});
    EXPECT_EQ(canvas.Only("line"), (std::vector<std::string>{"line 552,12,552,63 #ffce0000", "line 552,64,552,76 #ffce0000"}));
    option.visible[TimeBarDisplayOption::kMotion] = false;
    canvas.calls.clear();
    painter.MotionLevels(wq::ProfilerActivity{{int64_t(kPainterNow), 50}});
    EXPECT_TRUE(canvas.calls.empty());
}

TEST_F(TimeBarPainterTest, RulerStepsFollowTheRange)
{
    // Sets a range of the given width around the fixed time and returns the texts drawn for it.
    // Each call uses a new painter on an emptied canvas, so the results do not mix.
    const auto ticks = [&](double width) {
        full.pivot().setMainRange(kPainterNow - width / 2, kPainterNow + width / 2);
        canvas.calls.clear();
        TimeBarPainter(full, option, canvas, true).Overlays();
        std::vector<std::string> texts = canvas.Only("text:");
        return texts;
    };
    // Up to 300 s the labels stand a minute apart. The range starts at 22:10:50, so the first full
    // minute is 22:11.
    const std::vector<std::string> every60 = ticks(300);
    ASSERT_GE(every60.size(), 4u);
    EXPECT_EQ(every60[0].substr(0, 10), "text:22:11");
    EXPECT_EQ(every60[1].substr(0, 10), "text:22:12");
    // Two seconds more switch to five-minute steps. Between 22:10:49 and 22:15:51 only 22:15 is
    // such a step.
    const std::vector<std::string> every300 = ticks(302);
    ASSERT_GE(every300.size(), 1u);
    EXPECT_EQ(every300.size(), 2u + 1u); //< one label at :15 past five-minute steps, plus the two arrows
}

TEST_F(TimeBarPainterTest, NailLabelNeedsSixtyPixels)
{
    // 1000 pixels over 300 s: 200 pixels are 60 s, 59 pixels are about 17 s.
    full.nails.left = 100;
    full.nails.right = 300;
    TimeBarPainter(full, option, canvas, true).Overlays();
    EXPECT_EQ(canvas.Only("label:"), (std::vector<std::string>{"label:1:00 100,0,300,12 #ffa5e1fa"}));
    canvas.calls.clear();
    // One pixel under the limit: the label is left out.
    full.nails.right = 159;
    TimeBarPainter(full, option, canvas, true).Overlays();
    EXPECT_TRUE(canvas.Only("label:").empty());
    // Exactly 60 pixels are enough. They stand for 18 s, and a span this short is written in
    // seconds, unlike the 1:00 above.
    full.nails.right = 160;
    full.looping = true;
    canvas.calls.clear();
    TimeBarPainter(full, option, canvas, true).Overlays();
    EXPECT_EQ(canvas.Only("label:"), (std::vector<std::string>{"label:18 seconds 100,0,160,12 #ffa5e1fa"}));
    // The recorded corner of the left nail lies 4 pixels left of its position at 100.
    EXPECT_EQ(canvas.Only("nail")[0], "nail 96,1,0,0 #ffca3d00");
}

TEST_F(TimeBarPainterTest, CursorOnlyOnceAValidTimestampArrived)
{
    TimeBarPainter painter(full, option, canvas, true);
    painter.Cursor();
    EXPECT_TRUE(canvas.calls.empty());
    full.indicatorValid = true;
    // The line is drawn twice at the same place, dark first and yellow over it, in both strips.
    // The recorder leaves out the float argument of DrawLine, so the two differ here only in
    // colour.
    painter.Cursor();
    EXPECT_EQ(canvas.Only("line"), (std::vector<std::string>{"line 554,10,554,56 #ff000c19", "line 554,10,554,56 #ffffff00",
                                                             "line 554,64,554,76 #ff000c19", "line 554,64,554,76 #ffffff00"}));
}

} // namespace

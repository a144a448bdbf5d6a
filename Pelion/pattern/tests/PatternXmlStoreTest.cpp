/*
 * Tests the XML form of patterns at two levels: a single pattern element through PatternXmlLoader,
 * and a file holding the lists of several profiles through TourlistXmlLoader. Both loaders take a
 * pointer to the object they save from or fill, so a test builds that object, runs the loader and
 * then inspects the object or the text. The XML library is initialized before the tests of a suite
 * run. The file tests save and load one path repeatedly, and the order of those steps matters,
 * because a later save works on what an earlier one left there.
 */
#include "Pelion/pattern/model/PatternSet.h"
#include "Pelion/pattern/model/PatternText.h"
#include "Pelion/pattern/store/PatternFiles.h"
#include "Pelion/pattern/store/PatternXmlLoader.h"
#include "Pelion/pattern/store/TourlistXmlLoader.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "testing/support/TempDir.h"
#include "xutil/xml_routine.h"

namespace {

using namespace wq::pattern;

class PatternXmlTest : public ::testing::Test {
protected:
    // gtest calls this once per suite, and TourListFileTest inherits it, so a run of both suites
    // initializes the library twice in one process.
    static void SetUpTestSuite() { wq::InitializeXmlLibrary(); }

    // A failed load is reported with EXPECT because ASSERT returns without a value and cannot be
    // used in a function that returns one. The caller gets the pattern either way and goes on with
    // its own checks.
    static PatternInfo Load(const std::u16string& xml)
    {
        PatternInfo pattern(u"");
        EXPECT_TRUE(PatternXmlLoader(&pattern).Load(xml));
        return pattern;
    }

    /** A four-block pattern: a backward playback stream with a region in block 1, a map in block
     *  3, the table swapping viewers 1 and 2. */
    static PatternInfo Sample()
    {
        PatternInfo pattern(u"STANDARD-2");
        pattern.name = u"Gate & <yard>";
        pattern.speed = 1;
        pattern.duration = 7000;
        pattern.AddViewers(4);
        // The position is the block and the value is the viewer shown there, both counted from 1.
        // Block 1 therefore shows viewer 2, whose settings are in viewers[1].
        pattern.viewerIds = {2, 1, 3, 4};
        ViewerInfo& stream = pattern.viewers[1]; // viewer 2, shown in block 1
        stream.SetViewerType(ViewerInfo::kTypeStream);
        stream.SetConnection(u"10.0.0.7", 1234, wq::MakeChannel(3, 0));
        stream.SetLive(false);
        stream.SetForward(false);
        stream.SetSpeed(2);
        // The half second is exact in binary, so six decimals lose nothing and the round trip can
        // be compared with plain equality.
        stream.SetSeekTime(1700000000.5);
        ViewerRoi roi;
        roi.linkedViewer = 4;
        roi.type = 1;
        // Only the third of the four numbers in param is set here; the 0, 0 and 1 around it in the
        // written text are the defaults of a new region.
        roi.paramRight = 0.5f;
        stream.Rois().push_back(roi);
        stream.SetFulfilled(true);
        pattern.viewers[2].SetViewerType(ViewerInfo::kTypeMap);
        pattern.viewers[2].SetMapUrl(u"http://maps/a?x=1&y='2'");
        pattern.viewers[3].SetShowRoi(false);
        return pattern;
    }
};

TEST_F(PatternXmlTest, WritesTheElementInItsFixedForm)
{
    PatternInfo pattern = Sample();
    std::u16string xml;
    ASSERT_TRUE(PatternXmlLoader(&pattern).Save(xml, false));
    // The whole text is compared, spacing included. One viewer appears under two numbers: its
    // stream and its region's src_id use block 1, while fulfilled names it _2, its viewer number.
    // Blocks without content get no element, and the flag elements list just the viewers that
    // differ from the default.
    EXPECT_EQ(ToUtf8(xml),
              "<wq:pattern name='Gate &amp; &lt;yard&gt;' pattern_id='STANDARD-2' pattern_speed='M' duration='7000' >\n"
              "<wq:table _1='2' _2='1' _3='3' _4='4' />\n"
              "<wq:playback id='1' vantorip='10.0.0.7' port='1234' channel='3:0' seek_time='1700000000.500000' "
              "direction='B' speed='2.000000'/>\n"
              "<wq:playroi id='4' src_id='1' type='1' channel='0' "
              "param='0.00000000,0.00000000,0.50000000,1.00000000' />\n"
              "<wq:playmap id='3' url='http://maps/a?x=1&amp;y=&apos;2&apos;' />\n"
              "<wq:fulfilled _2='Y' />\n"
              "<wq:show_roi _4='N' />\n"
              "</wq:pattern>\n");
    // With true as the second argument the same stream, although set to playback, is written as a
    // live one. The text searched for closes right after the channel, so seek time, direction and
    // speed must be gone.
    std::u16string allLive;
    PatternXmlLoader(&pattern).Save(allLive, true);
    EXPECT_NE(allLive.find(u"<wq:playlive id='1' vantorip='10.0.0.7' port='1234' channel='3:0'/>"), std::u16string::npos);
}

TEST_F(PatternXmlTest, WhatIsSavedReadsBackWithTableAndPort)
{
    PatternInfo original = Sample();
    std::u16string xml;
    PatternXmlLoader(&original).Save(xml, false);
    PatternInfo read = Load(xml);
    EXPECT_EQ(read.layout, u"STANDARD-2");
    EXPECT_EQ(read.name, u"Gate & <yard>");
    EXPECT_EQ(read.speed, 1);
    EXPECT_EQ(read.duration, 7000);
    // The written element has no attribute for kind, so zero is what a pattern read from it has.
    EXPECT_EQ(read.kind, 0);
    ASSERT_EQ(read.viewers.size(), 4u);
    // The stream was written with id='1', and the table entry _1='2' leads from that block back to
    // viewer 2, hence index 1 and not 0.
    const ViewerInfo& stream = read.viewers[1];
    EXPECT_EQ(stream.GetViewerType(), ViewerInfo::kTypeStream);
    EXPECT_EQ(stream.Connection().address, u"10.0.0.7");
    EXPECT_EQ(stream.Connection().port, 1234);
    EXPECT_EQ(stream.Connection().channel, wq::MakeChannel(3, 0));
    EXPECT_FALSE(stream.IsLive());
    EXPECT_FALSE(stream.IsForward());
    EXPECT_EQ(stream.GetSpeed(), 2);
    EXPECT_EQ(stream.GetSeekTime(), 1700000000.5);
    EXPECT_TRUE(stream.IsFulfilled());
    ASSERT_EQ(stream.Rois().size(), 1u);
    EXPECT_EQ(stream.Rois()[0].linkedViewer, 4);
    EXPECT_FLOAT_EQ(stream.Rois()[0].paramRight, 0.5f);
    EXPECT_EQ(read.viewers[2].GetViewerType(), ViewerInfo::kTypeMap);
    EXPECT_EQ(read.viewers[2].GetMapUrl(), u"http://maps/a?x=1&y='2'");
    EXPECT_FALSE(read.viewers[3].IsShowRoi());
    // Viewers the flag elements do not name keep their defaults, which are opposite: regions
    // shown, not fulfilled.
    EXPECT_TRUE(read.viewers[0].IsShowRoi());
    EXPECT_FALSE(read.viewers[0].IsFulfilled());
    EXPECT_EQ(read.viewers[0].GetViewerType(), ViewerInfo::kTypeNone);
}

TEST_F(PatternXmlTest, ReaderFollowsItsTableAndSkipsWhatItCannotPlace)
{
    const std::u16string table4 = u"<wq:table _1='1' _2='2' _3='3' _4='4'/>";
    struct Case {
        const char* what;
        std::u16string inner;
        // A plain function pointer, so the lambdas below cannot capture anything and judge just
        // the pattern they are given.
        void (*check)(const PatternInfo&);
    };
    const Case cases[] = {
        {"live without port", table4 + u"<wq:playlive id='2' vantorip='nvr' channel='3:0'/>",
         [](const PatternInfo& p) {
             // The element has no port attribute, so this number is the reader's default.
             EXPECT_EQ(p.viewers[1].Connection().port, 60002);
             EXPECT_EQ(p.viewers[1].Connection().channel.number, 3u);
             EXPECT_EQ(p.viewers[0].GetViewerType(), ViewerInfo::kTypeNone);
         }},
        {"swapped table", u"<wq:table _1='2' _2='1'/><wq:playmap id='1' url='m'/>",
         [](const PatternInfo& p) { EXPECT_EQ(p.viewers[1].GetMapUrl(), u"m"); }},
        {"no table", u"<wq:playmap id='1' url='m'/><wq:fulfilled _1='Y'/>",
         [](const PatternInfo& p) {
             // Without a table no block leads to a viewer, so both the map and the flag are
             // dropped although block 1 and viewer 1 would be in range.
             for (const auto& v : p.viewers) {
                 EXPECT_EQ(v.GetViewerType(), ViewerInfo::kTypeNone);
                 EXPECT_FALSE(v.IsFulfilled());
             }
         }},
        {"out of range", table4 + u"<wq:playmap id='9' url='m'/><wq:playmap id='0' url='m'/><wq:playroi src_id='7'/>",
         [](const PatternInfo& p) {
             // Blocks run from 1 to 4 here, so 9, 0 and the region's 7 name none. The elements are
             // skipped and the load as a whole still succeeds.
             for (const auto& v : p.viewers)
                 EXPECT_EQ(v.GetViewerType(), ViewerInfo::kTypeNone);
         }},
        {"playback defaults", table4 + u"<wq:playback id='1' vantorip='n' channel='1:0' direction='f'/>",
         [](const PatternInfo& p) {
             // A missing speed attribute gives 1, and a lower-case direction letter still leaves
             // the stream playing forward.
             EXPECT_EQ(p.viewers[0].GetSpeed(), 1.0);
             EXPECT_TRUE(p.viewers[0].IsForward());
         }},
        {"empty flag elements", table4 + u"<wq:fulfilled/><wq:show_roi/>",
         [](const PatternInfo& p) {
             for (const auto& v : p.viewers) {
                 EXPECT_TRUE(v.IsShowRoi());
                 EXPECT_FALSE(v.IsFulfilled());
             }
         }},
    };
    for (const auto& c : cases) {
        // Adds the case's name to failures reported from inside the check functions, whose line
        // numbers alone would not tell which input was read.
        SCOPED_TRACE(c.what);
        const PatternInfo p = Load(u"<wq:pattern name='n' pattern_id='STANDARD-2' pattern_speed='x'>" + c.inner
                                   + u"</wq:pattern>");
        // The layout alone decides the number of viewers: four even where the table has two
        // entries or is missing. ASSERT is needed because the checks index into the vector.
        ASSERT_EQ(p.viewers.size(), 4u);
        // The wrapper element has an unknown speed letter and no duration, and both must come out
        // as zero in each case.
        EXPECT_EQ(p.speed, 0);
        EXPECT_EQ(p.duration, 0);
        c.check(p);
    }
    // One object goes through both failures, a wrong root element and text that is not XML, and
    // must still have no viewers afterwards.
    PatternInfo untouched(u"");
    EXPECT_FALSE(PatternXmlLoader(&untouched).Load(u"<other/>"));
    EXPECT_FALSE(PatternXmlLoader(&untouched).Load(u"not xml"));
    EXPECT_TRUE(untouched.viewers.empty());
}

class TourListFileTest : public PatternXmlTest {
protected:
    // This only names the file. It does not exist until a test writes it, which the test of
    // missing files relies on.
    void SetUp() override { m_path = m_dir.path("tourlist.xml"); }

    PatternSet Set(const char16_t* profile, size_t patterns)
    {
        PatternSet set;
        set.profile = profile;
        for (size_t i = 0; i < patterns; ++i) {
            PatternInfo p(u"STANDARD-1");
            // Names count from zero, so a set of two holds p0 and p1.
            p.name = u"p" + IntText(int64_t(i));
            p.AddViewers(1);
            p.SetViewerCount(1);
            set.patterns.push_back(p);
        }
        return set;
    }

    wq::testing::TempDir m_dir{"wq-pattern"};
    std::string m_path;
};

TEST_F(TourListFileTest, ProfilesKeepTheirElementsAndOrder)
{
    PatternSet one = Set(u"1", 1);
    PatternSet two = Set(u"2", 2);
    ASSERT_TRUE(TourlistXmlLoader(&one).Save(FromUtf8(m_path)));
    ASSERT_TRUE(TourlistXmlLoader(&two).Save(FromUtf8(m_path)));
    // Profile 1 is saved a second time with a changed name, to show that a save replaces its own
    // element and leaves that of profile 2 in place.
    one.patterns[0].name = u"renamed";
    ASSERT_TRUE(TourlistXmlLoader(&one).Save(FromUtf8(m_path)));
    std::string text;
    ASSERT_EQ(ReadTextFile(m_path, text), FileRead::Read);
    // Searching backwards from position 0 can match only at the very start, so this checks what
    // the file begins with.
    EXPECT_EQ(text.rfind("<?xml version='1.0' encoding='UTF-8'?>\n<wq:msgbody", 0), 0u);
    // The other profile's element comes first, as the DOM gives it back.
    const size_t other = text.find("profile=\"2\"");
    // The quotes tell the two elements apart: the one carried over from the DOM has double quotes,
    // the newly saved one single quotes.
    ASSERT_NE(other, std::string::npos);
    EXPECT_LT(other, text.find("profile='1'"));

    PatternSet readTwo = Set(u"2", 1); // appends to what it holds
    ASSERT_TRUE(TourlistXmlLoader(&readTwo).Load(FromUtf8(m_path)));
    // One pattern was held before and two came from the file, so the last one, index 2, is the
    // file's p1.
    ASSERT_EQ(readTwo.patterns.size(), 3u);
    EXPECT_EQ(readTwo.patterns[2].name, u"p1");
    PatternSet readOne = Set(u"1", 0);
    ASSERT_TRUE(TourlistXmlLoader(&readOne).Load(FromUtf8(m_path)));
    ASSERT_EQ(readOne.patterns.size(), 1u);
    EXPECT_EQ(readOne.patterns[0].name, u"renamed");
    PatternSet missing = Set(u"3", 0);
    // A profile without an element makes the load fail, unlike the profile saved with no patterns
    // below, which loads successfully as an empty list.
    EXPECT_FALSE(TourlistXmlLoader(&missing).Load(FromUtf8(m_path)));

    PatternSet none = Set(u"1", 0);
    ASSERT_TRUE(TourlistXmlLoader(&none).Save(FromUtf8(m_path)));
    PatternSet readNone = Set(u"1", 0);
    ASSERT_TRUE(TourlistXmlLoader(&readNone).Load(FromUtf8(m_path)));
    EXPECT_TRUE(readNone.patterns.empty());
}

TEST_F(TourListFileTest, EmptyMissingAndBrokenFiles)
{
    PatternSet set = Set(u"1", 0);
    EXPECT_FALSE(TourlistXmlLoader(&set).Load(FromUtf8(m_path)));
    ASSERT_TRUE(WriteTextFile(m_path, ""));
    // A file of zero length counts as an empty list and loads, whereas the missing file just
    // before it is a failure.
    EXPECT_TRUE(TourlistXmlLoader(&set).Load(FromUtf8(m_path)));
    EXPECT_TRUE(set.patterns.empty());

    // A file that does not parse is kept aside, never overwritten.
    ASSERT_TRUE(WriteTextFile(m_path, "<wq:msgbody><wq:tour_list profile='1'>"));
    EXPECT_FALSE(TourlistXmlLoader(&set).Load(FromUtf8(m_path)));
    PatternSet saved = Set(u"1", 1);
    // The save succeeds although the existing file cannot be parsed. By then the broken text has
    // to be in the .bad file, unchanged, and the new file has to load normally.
    ASSERT_TRUE(TourlistXmlLoader(&saved).Save(FromUtf8(m_path)));
    std::string kept;
    ASSERT_EQ(ReadTextFile(m_path + ".bad", kept), FileRead::Read);
    EXPECT_EQ(kept, "<wq:msgbody><wq:tour_list profile='1'>");
    PatternSet read = Set(u"1", 0);
    ASSERT_TRUE(TourlistXmlLoader(&read).Load(FromUtf8(m_path)));
    EXPECT_EQ(read.patterns.size(), 1u);
}

} // namespace

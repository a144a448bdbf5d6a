#include "xutil/logging.h"

#include <string>

#include <gtest/gtest.h>

#include "xutil/tests/LogCapture.h"

namespace wq {
namespace {

TEST(LogLineTest, LineTextCarriesThreadCodeMessageAndSource)
{
    testing::LogCapture capture("wq.test.logline");
    LogLine line(capture.category());
    line.Format("opened %s", "x.ava");
    line.Emit(600, 0xFFFF0002, "src/a.cpp", 42);
    ASSERT_EQ(capture.records().size(), 1u);
    char head[32];
    std::snprintf(head, sizeof head, "0x%08x\t", CurrentThreadId());
    EXPECT_EQ(capture.records()[0].message, std::string(head) + "0xffff0002\topened x.ava\tsrc/a.cpp:42");
}

TEST(LogLineTest, PrioritiesMapOntoLog4cppOperations)
{
    struct Case {
        int priority;
        bool written;
        log4cpp::Priority::Value value;
    };
    const Case cases[] = {
        {0, true, log4cpp::Priority::ERROR},   {100, true, log4cpp::Priority::ERROR},
        {200, true, log4cpp::Priority::ERROR}, {300, true, log4cpp::Priority::ERROR},
        {400, true, log4cpp::Priority::WARN},  {500, true, log4cpp::Priority::INFO},
        {600, true, log4cpp::Priority::INFO},  {700, true, log4cpp::Priority::DEBUG},
        {250, false, 0},                        {800, false, 0},
        {-1, false, 0},
    };
    for (const Case& c : cases) {
        testing::LogCapture capture("wq.test.priority");
        LogLine line(capture.category());
        line.Format("x");
        line.Emit(c.priority, 1, "f", 1);
        ASSERT_EQ(capture.records().size(), c.written ? 1u : 0u) << c.priority;
        if (c.written) {
            EXPECT_EQ(capture.records()[0].priority, c.value) << c.priority;
        }
    }
}

TEST(LogLineTest, MessageLimitIs4095Characters)
{
    testing::LogCapture capture("wq.test.limit");
    const std::string fits(4095, 'a');
    LogLine ok(capture.category());
    ok.Format("%s", fits.c_str());
    EXPECT_EQ(ok.Length(), 4095);
    EXPECT_EQ(std::string(ok.Message()), fits);

    LogLine tooLong(capture.category());
    tooLong.Format("%s", (fits + "b").c_str());
    EXPECT_STREQ(tooLong.Message(), "<null>");
    EXPECT_EQ(tooLong.Length(), 0);
}

TEST(LogLineTest, NullFormatKeepsEarlierMessageAndMessageIsNotReinterpreted)
{
    testing::LogCapture capture("wq.test.null");
    LogLine line(capture.category());
    line.Format("%s", "100%d");
    line.Format(nullptr);
    line.Emit(400, 2, "f", 3);
    ASSERT_EQ(capture.records().size(), 1u);
    EXPECT_NE(capture.records()[0].message.find("\t100%d\t"), std::string::npos);
}

TEST(LogLineTest, EmitBeforeFormatWritesEmptyMessage)
{
    testing::LogCapture capture("wq.test.empty");
    LogLine line(capture.category());
    line.Emit(300, 0xABC, "f.cpp", 1);
    ASSERT_EQ(capture.records().size(), 1u);
    EXPECT_NE(capture.records()[0].message.find("\t0x00000abc\t\tf.cpp:1"), std::string::npos);
}

TEST(LogLineTest, ASiteFormatsOnlyALineItsCategoryTakes)
{
    testing::LogCapture capture("wq.test.takes");
    capture.category().setPriority(log4cpp::Priority::WARN);
    int evaluated = 0;
    auto argument = [&evaluated] { return ++evaluated; };
    struct Case {
        int priority;
        bool taken;
    };
    const Case cases[] = {{700, false}, {600, false}, {500, false}, {400, true}, {300, true}, {0, true}, {250, false}};
    size_t lines = 0;
    for (const Case& c : cases) {
        const int before = evaluated;
        EXPECT_EQ(LogLine::Takes(capture.category(), c.priority), c.taken) << c.priority;
        WQ_LOG(capture.category(), c.priority, 7, "n=%d", argument());
        EXPECT_EQ(evaluated - before, c.taken ? 1 : 0) << c.priority;
        lines += c.taken ? 1 : 0;
        ASSERT_EQ(capture.records().size(), lines) << c.priority;
    }
    // A category without a priority of its own follows its parent's.
    log4cpp::Category& child = log4cpp::Category::getInstance("wq.test.takes.child");
    EXPECT_FALSE(LogLine::Takes(child, 600));
    EXPECT_TRUE(LogLine::Takes(child, 400));
}

} // namespace
} // namespace wq

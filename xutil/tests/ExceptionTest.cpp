/*
 * Tests the exception classes along the path of an error: an exception is thrown, gathers source
 * positions as it is passed on, and is finally turned into a report for a log category or standard
 * output. Windows-style codes and a fatal signal are covered too, both ending in
 * StructuredException texts. Most tests add made-up positions by hand, so that the whole report
 * can be compared literally.
 */
#include "xutil/exception.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "xutil/tests/LogCapture.h"

namespace wq {
namespace {

// Composes the report in a buffer of the size the class prescribes and returns a copy, since the
// buffer ends with the call.
std::string ReportText(const BaseException& e, const char* file, int line)
{
    char buf[BaseException::kReportBufferSize];
    e.ComposeReport(file, line, buf, sizeof buf);
    return buf;
}

TEST(ExceptionTest, GeneralKindsNameThemselves)
{
    EXPECT_STREQ(UnknownException().what(), "UnknownException");
    EXPECT_STREQ(InvalidArgumentException().what(), "InvalidArgumentException");
    EXPECT_STREQ(InitialException().what(), "InitialException");
    EXPECT_STREQ(CallingSequenceException().what(), "CallingSequenceException");
    EXPECT_STREQ(SystemCallException().what(), "SystemCallException");
    EXPECT_STREQ(XMLComposeException().what(), "XMLComposeException");
}

TEST(ExceptionTest, ReportWithoutLocationsHasOnlyHeadAndCaughtBy)
{
    InvalidArgumentException e;
    EXPECT_EQ(ReportText(e, "h.cpp", 7), "Exception: InvalidArgumentException\n    caught by [h.cpp:7]\n");
}

TEST(ExceptionTest, TrailIsPrintedNewestFirstWithThrowSiteLast)
{
    UnknownException e;
    // The first position added is taken as the throw site; later ones count as places that passed
    // the exception on.
    e.AddLocation("a.cpp", 1);
    EXPECT_EQ(ReportText(e, "h.cpp", 9),
              "Exception: UnknownException\n    caught by [h.cpp:9]\n    threw by [a.cpp:1]\n");
    e.AddLocation("b.cpp", 2);
    e.AddLocation("c.cpp", 3);
    EXPECT_EQ(ReportText(e, "h.cpp", 9),
              "Exception: UnknownException\n    caught by [h.cpp:9]\n"
              "    passed by [c.cpp:3]\n    passed by [b.cpp:2]\n    threw by [a.cpp:1]\n");
}

TEST(ExceptionTest, ThrowAndPassOnMacrosBuildTheTrail)
{
    // Throwing records one position and passing on another, which makes the two entries checked
    // below. They are stored oldest first, the reverse of the printed order.
    auto thrower = [] { WQ_THROW(SystemCallException); };
    try {
        try {
            thrower();
        } catch (BaseException& e) {
            WQ_RETHROW(e);
        }
        FAIL();
    } catch (const BaseException& e) {
        ASSERT_EQ(e.GetLocations().size(), 2u);
        EXPECT_NE(e.GetLocations()[0].first.find("ExceptionTest.cpp"), std::string::npos);
        EXPECT_STREQ(e.what(), "SystemCallException");
    }
}

TEST(ExceptionTest, CopyKeepsTrailAndIsIndependent)
{
    CallingSequenceException original;
    original.AddLocation("a.cpp", 1);
    original.AddLocation("b.cpp", 2);
    CallingSequenceException copy(original);
    EXPECT_STREQ(copy.what(), "CallingSequenceException");
    EXPECT_EQ(copy.GetLocations(), original.GetLocations());
    // Adding to the copy leaves the original at two positions, so the trail is not shared.
    copy.AddLocation("c.cpp", 3);
    EXPECT_EQ(original.GetLocations().size(), 2u);
    EXPECT_EQ(copy.GetLocations().size(), 3u);
}

TEST(ExceptionTest, StructuredExceptionDescribesItsCodeButReportsItsClass)
{
    StructuredException e(0xC0000005);
    EXPECT_STREQ(e.what(), "StructuredException (EXCEPTION_ACCESS_VIOLATION)");
    // rfind with position 0 can match just at the start, so this checks a prefix. The head names
    // the class without the code's name that what() adds.
    EXPECT_EQ(ReportText(e, "h.cpp", 1).rfind("Exception: StructuredException\n", 0), 0u);
    EXPECT_STREQ(StructuredException(0x12345678).what(), "StructuredException (UNKNOWN)");
    EXPECT_STREQ(StructuredException(0xC00000FD).what(), "StructuredException (EXCEPTION_STACK_OVERFLOW)");
    StructuredException copy(e);
    EXPECT_STREQ(copy.what(), e.what());
}

TEST(ExceptionTest, TranslatorThrowsStructuredExceptionWithItsPosition)
{
    try {
        TranslateStructuredException(0xC0000094, nullptr);
    } catch (const StructuredException& e) {
        EXPECT_STREQ(e.what(), "StructuredException (EXCEPTION_INT_DIVIDE_BY_ZERO)");
        // The translator adds its own position, so the trail is not empty although no throw macro
        // was used in the test.
        EXPECT_EQ(e.GetLocations().size(), 1u);
    }
}

TEST(ExceptionTest, OverlongReportIsCutAndTerminated)
{
    UnknownException e;
    // Ten such paths come to 7000 characters before any other text, to make the report overrun the
    // buffer.
    const std::string longPath(700, 'p');
    for (int i = 0; i < 10; ++i)
        e.AddLocation(longPath.c_str(), i);
    char buf[BaseException::kReportBufferSize];
    // Filling with X makes a missing terminator visible, as leftover zero bytes could hide it.
    std::memset(buf, 'X', sizeof buf);
    const size_t n = e.ComposeReport("h.cpp", 1, buf, sizeof buf);
    // The result is the length actually written, without the terminator, not the length the full
    // report would have had.
    EXPECT_EQ(n, sizeof buf - 1);
    EXPECT_EQ(buf[sizeof buf - 1], '\0');
    EXPECT_EQ(std::strlen(buf), n);
}

TEST(ExceptionTest, ReportWithCategoryWritesOneWarningLine)
{
    testing::LogCapture capture("wq.test.exception");
    InvalidArgumentException e;
    e.AddLocation("a.cpp", 5);
    e.Report("h.cpp", 6, &capture.category());
    ASSERT_EQ(capture.records().size(), 1u);
    EXPECT_EQ(capture.records()[0].priority, log4cpp::Priority::WARN);
    const std::string& line = capture.records()[0].message;
    // The report keeps its line breaks inside one log record, framed by tabs and preceded by the
    // code of the exception kind.
    EXPECT_NE(line.find("\t0xffff0002\tException: InvalidArgumentException\n    caught by [h.cpp:6]\n"
                        "    threw by [a.cpp:5]\n\t"),
              std::string::npos);
}

TEST(ExceptionTest, ReportWithoutCategoryPrintsAndLogsNothing)
{
    testing::LogCapture capture("wq.test.exception");
    InvalidArgumentException e;
    ::testing::internal::CaptureStdout();
    // A null category is allowed and sends the report to standard output instead.
    e.Report("h.cpp", 6, nullptr);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "Exception: InvalidArgumentException\n    caught by [h.cpp:6]\n");
    EXPECT_TRUE(capture.records().empty());
}

TEST(ExceptionDeathTest, FatalSignalLogsOneLineAndEndsTheProcess)
{
    // The statement runs in a child process, so neither the handler nor the signal touches the
    // test program. The child's standard error is matched as a regular expression, hence the
    // escaped brackets; 11 is SIGSEGV on Linux.
    EXPECT_DEATH(
        {
            InstallFatalSignalLogger();
            raise(SIGSEGV);
        },
        "fatal signal 11 \\(StructuredException \\(EXCEPTION_ACCESS_VIOLATION\\)\\)");
}

} // namespace
} // namespace wq

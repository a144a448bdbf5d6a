#include "platform/win/StallDetector.h"

#include "platform/win/WinMessages.h"
#include "platform/win/tests/QtTestApp.h"
#include "testing/support/PollFor.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>

#include <csignal>
#include <mutex>
#include <regex>
#include <vector>

using namespace std::chrono_literals;
using wq::win::Stall;
using wq::win::StallWatch;
using wq::win::ThreadTimes;

namespace {

/** The watch driven by hand: the test is its clock and its thread. */
struct WatchedByHand {
    StallWatch::TimePoint now{};
    uint64_t answers = 0;
    int described = 0;
    ThreadTimes times{0, 0};
    StallWatch watch{wq::win::kStallThreshold,
                     {[this] {
                          ++described;
                          return std::string("WM_COMMAND to Panel");
                      },
                      [this] { return times; }}};

    /** `ms` later, the thread having answered a question (`moved`) or waited in its loop
     *  (`idle`) meanwhile. */
    std::optional<Stall> after(int ms, bool moved, bool idle = false)
    {
        now += std::chrono::milliseconds(ms);
        if (moved)
            ++answers;
        return watch.look(now, answers, idle);
    }
    /** Looks every 50 ms for `ms` with the thread away. */
    std::optional<Stall> away(int ms)
    {
        std::optional<Stall> ended;
        for (int spent = 0; spent < ms; spent += 50)
            if (auto stall = after(50, false))
                ended = stall;
        return ended;
    }
};

TEST(StallWatchTest, AThreadThatKeepsComingBackOrWaitsInItsLoopNeverStalls)
{
    WatchedByHand thread;
    thread.after(0, false);
    for (int i = 0; i < 200; ++i) {
        EXPECT_FALSE(thread.after(50, true)); // ten seconds of events
        EXPECT_FALSE(thread.after(50, false, /*idle*/ true));
    }
    // A whole minute waiting in its loop, no event at all: still no stall.
    for (int i = 0; i < 1200; ++i)
        EXPECT_FALSE(thread.after(50, false, /*idle*/ true));
    EXPECT_FALSE(thread.watch.stalled());
    EXPECT_EQ(thread.watch.stalls(), 0u);
    EXPECT_EQ(thread.described, 0);
}

TEST(StallWatchTest, AwayPastTheThresholdIsOneStallToldWhenTheThreadIsBack)
{
    struct Case {
        const char* what;
        int awayMs;   //< looks without an answer, every 50 ms
        bool backIdle; //< the look that ends it finds the thread waiting in its loop (not answering)
        bool stall;
    };
    const Case cases[] = {
        {"at the threshold", 100, false, false},
        {"just past it", 150, false, true},
        {"half a minute", 30000, false, true},
        {"back into a wait", 1000, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WatchedByHand thread;
        thread.after(0, false);
        thread.after(50, true);
        thread.times = {100, 40};
        EXPECT_FALSE(thread.away(c.awayMs)) << "no line while the thread is away";
        EXPECT_EQ(thread.watch.stalled(), c.stall);
        // As it stands (for a program ended meanwhile).
        const std::optional<Stall> going = thread.watch.current(thread.now);
        ASSERT_EQ(going.has_value(), c.stall);
        if (going)
            EXPECT_EQ(going->away, std::chrono::milliseconds(c.awayMs));
        thread.times = {130, 540};
        const std::optional<Stall> stall = thread.after(50, !c.backIdle, c.backIdle);
        ASSERT_EQ(stall.has_value(), c.stall);
        EXPECT_FALSE(thread.watch.stalled());
        if (!c.stall)
            continue;
        // From the last look that saw it move to the first that sees it back.
        EXPECT_EQ(stall->away, std::chrono::milliseconds(c.awayMs + 50));
        EXPECT_EQ(stall->what, "WM_COMMAND to Panel");
        EXPECT_EQ(stall->times.cpuMs, 30);
        EXPECT_EQ(stall->times.queueMs, 500);
        EXPECT_EQ(thread.described, 1) << "described once, when it was noted";
        EXPECT_EQ(thread.watch.stalls(), 1u);
        // Back and moving on: nothing more to tell.
        EXPECT_FALSE(thread.after(50, true));
        EXPECT_FALSE(thread.after(50, true));
    }
}

TEST(StallWatchTest, CountsStallsKeepsTheLongestAndEndsOneStillGoingAtTheFinish)
{
    WatchedByHand thread;
    thread.after(0, false);
    thread.away(400);
    ASSERT_TRUE(thread.after(50, true));
    thread.away(2000);
    ASSERT_TRUE(thread.after(50, true));
    thread.away(100); // too short to count
    EXPECT_FALSE(thread.after(50, true));
    EXPECT_EQ(thread.watch.stalls(), 2u);
    EXPECT_EQ(thread.watch.longest(), 2050ms);

    EXPECT_FALSE(thread.watch.finish(thread.now)) << "nothing going";
    thread.away(5000);
    const std::optional<Stall> last = thread.watch.finish(thread.now);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->away, 5000ms);
    EXPECT_EQ(thread.watch.stalls(), 3u);
    EXPECT_EQ(thread.watch.longest(), 5000ms);
}

TEST(StallWatchTest, TimesTheSystemDoesNotKeepStayUnknown)
{
    WatchedByHand thread;
    thread.times = {};
    thread.after(0, false);
    thread.away(500);
    const std::optional<Stall> stall = thread.after(50, true);
    ASSERT_TRUE(stall);
    EXPECT_EQ(stall->times.cpuMs, -1);
    EXPECT_EQ(stall->times.queueMs, -1);
}

TEST(StallLineTest, LinesKeepTheirFormat)
{
    EXPECT_EQ(wq::win::StallLine({2345ms, {12, 30}, "WM_COMMAND to CPanel < MouseButtonRelease to QWidget"}),
              "wq-stall ms=2345 cpu_ms=12 queue_ms=30 in=WM_COMMAND to CPanel < MouseButtonRelease to QWidget");
    EXPECT_EQ(wq::win::StallLine({300ms, {}, "x"}), "wq-stall ms=300 cpu_ms=-1 queue_ms=-1 in=x");
    EXPECT_EQ(wq::win::StallExitLine(3, 2345ms), "wq-stall-exit stalls=3 longest_ms=2345");
}

TEST(StallLineTest, MessagesAreNamed)
{
    const UINT registered = RegisterWindowMessageW(u"wm_STALL_TEST_NOTICE");
    const struct {
        UINT message;
        std::string name;
    } cases[] = {
        {0x0111, "WM_COMMAND"},        {0x0113, "WM_TIMER"},     {0x0202, "WM_LBUTTONUP"},
        {WM_USER + 5, "WM_USER+0x5"},  {WM_APP + 0x5A1, "WM_APP+0x5A1"},
        {registered, "wm_STALL_TEST_NOTICE"}, {0xFFFE, "message 0xFFFE"}, {0x0999, "WM_USER+0x599"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wq::win::MessageName(c.message), c.name) << c.message;
}

class Panel {
public:
    virtual ~Panel() = default;
};

/** The lines a detector writes, collected from its watchdog's thread. */
struct Lines {
    std::vector<std::string> seen() const
    {
        std::lock_guard lock(mutex);
        return lines;
    }
    wq::win::StallDetector::Options options()
    {
        wq::win::StallDetector::Options options;
        options.sink = [this](const std::string& line) {
            std::lock_guard lock(mutex);
            lines.push_back(line);
        };
        return options;
    }

    mutable std::mutex mutex;
    std::vector<std::string> lines;
};

TEST(StallDetectorTest, AStalledDispatchIsLoggedOnceWithWhatItWasDoingAndCountedAtTheEnd)
{
    Lines lines;
    auto seen = [&] { return lines.seen(); };
    {
        wq::win::StallDetector detector(lines.options());
        wq::win::StallDetector::SetIdle(false); // in its loop, at work
        const Panel panel;
        {
            // This thread dispatches a click that ends in a command, and goes no further until
            // the watchdog has seen it stall.
            const wq::win::EventScope event(QEvent::MouseButtonRelease, "QWidget");
            const wq::win::DispatchScope message(0x0111, typeid(panel));
            const wq::win::StallScope scope("waiting for the recorder");
            ASSERT_TRUE(wq::test::PollFor([&] { return detector.stalled(); }, 60));
            EXPECT_TRUE(seen().empty()) << "told when it ends, not before";
        }
        // Back in the loop, which waits: however long that takes, it is no stall.
        wq::win::StallDetector::SetIdle(true);
        ASSERT_TRUE(wq::test::PollFor([&] { return !seen().empty(); }, 60));
        EXPECT_EQ(detector.stalls(), 1u);
        EXPECT_GT(detector.longest(), wq::win::kStallThreshold);
    }
    const std::vector<std::string> all = seen();
    ASSERT_EQ(all.size(), 2u);
    const std::regex stall(R"(wq-stall ms=(\d+) cpu_ms=-?\d+ queue_ms=-?\d+ in=(.*))");
    std::smatch match;
    ASSERT_TRUE(std::regex_match(all[0], match, stall)) << all[0];
    EXPECT_GT(std::stoi(match[1]), 100);
    EXPECT_EQ(match[2].str(), "waiting for the recorder < WM_COMMAND to (anonymous namespace)::Panel < "
                              "MouseButtonRelease to QWidget");
    EXPECT_TRUE(std::regex_match(all[1], std::regex(R"(wq-stall-exit stalls=1 longest_ms=\d+)"))) << all[1];
}

TEST(StallDetectorTest, EventsDispatchedInsideALongOneAreAHoldUntilTheThreadAnswers)
{
    // A handler that builds windows sends them events by the hundred, each one dispatched and
    // done: the thread is busy all along and answers nobody until the handler returns.
    Lines lines;
    auto seen = [&] { return lines.seen(); };
    wq::win::StallDetector detector(lines.options());
    wq::win::StallDetector::SetIdle(false);
    {
        const wq::win::EventScope click(QEvent::MouseButtonRelease, "QPushButton");
        const bool held = wq::test::PollFor(
            [&] {
                for (int i = 0; i < 100; ++i) {
                    const wq::win::EventScope inner(QEvent::Polish, "QWidget");
                    const wq::win::DispatchScope message(0x0005, typeid(Panel));
                }
                return detector.stalled();
            },
            30);
        ASSERT_TRUE(held) << "events dispatched inside the click kept the detector from seeing it hold";
    }
    // Back in the loop: the watchdog's question is answered, which ends the stall (no wait in
    // the loop here: the loop is kept busy, as a program's is while it paints video).
    ASSERT_TRUE(wq::test::PollFor(
        [&] {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            return !seen().empty();
        },
        30));
    EXPECT_FALSE(detector.stalled());
    ASSERT_EQ(seen().size(), 1u);
    const std::string line = seen()[0];
    const std::string outermost = "MouseButtonRelease to QPushButton";
    ASSERT_GE(line.size(), outermost.size());
    EXPECT_EQ(line.substr(line.size() - outermost.size()), outermost) << line;
}

TEST(StallDetectorDeathTest, AProgramEndedDuringAStallTellsItAsItStands)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            wq::win::StallDetector detector; // its lines on standard error
            wq::win::StallDetector::SetIdle(false);
            const wq::win::StallScope scope("waiting for the recorder");
            wq::test::PollFor([&] { return detector.stalled(); }, 60);
            std::raise(SIGTERM);
        },
        ::testing::KilledBySignal(SIGTERM), "wq-stall ms=[0-9]+ cpu_ms=-?[0-9]+ queue_ms=-?[0-9]+ in=waiting for the recorder");
}

TEST(StallDetectorTest, OnlyTheWatchedThreadCounts)
{
    std::atomic<int> lines{0};
    wq::win::StallDetector::Options options;
    options.sink = [&](const std::string&) { ++lines; };
    {
        wq::win::StallDetector detector(options);
        wq::win::StallDetector::SetIdle(true); // this thread waits in its loop throughout
        // Another thread's events and scopes are not the watched thread's.
        std::thread other([] {
            EXPECT_FALSE(wq::win::IsStallWatchedThread());
            const wq::win::EventScope event(QEvent::Timer, "QObject");
        });
        other.join();
        EXPECT_TRUE(wq::win::IsStallWatchedThread());
        // A second detector in the process watches nothing and tells nothing.
        {
            wq::win::StallDetector second(options);
        }
        EXPECT_TRUE(wq::win::IsStallWatchedThread());
    }
    EXPECT_FALSE(wq::win::IsStallWatchedThread());
    EXPECT_EQ(lines.load(), 1) << "the exit line of the first detector only";
}

} // namespace

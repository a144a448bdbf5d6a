/*
 * Checks the engine's small services: logging, exceptions that log themselves, number formatting,
 * the mutex and the core singleton. LogTest registers a recording listener with the shared
 * LogManager around each of its tests, so what a test logs can be read back in order from
 * log.lines.
 */
#include "graphics/core/tests/EngineFixture.h"

#include "graphics/core/include/gfxException.h"
#include "graphics/core/include/gfxMutex.h"
#include "graphics/core/include/gfxStringConverter.h"

#include <ios>
#include <thread>

namespace wq::graphics::test {
namespace {

class LogTest : public ::testing::Test {
protected:
    void SetUp() override { LogManager::instance()->addLogListener(&log); }
    // The manager outlives the fixture, so it must let go of log before the fixture is destroyed.
    void TearDown() override { LogManager::instance()->removeLogListener(&log); }
    RecordingLogListener log;
};

TEST_F(LogTest, MessagesArePrefixedAndPassedInListenerOrder)
{
    LogManager::instance()->addLogListener(&log);  // a second add changes nothing
    LogManager::instance()->logMessage(LPL_INFORMATION, "x", "f", 7);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].message, "[WqGraphics] x");
    EXPECT_EQ(log.lines[0].file, "f");
    EXPECT_EQ(log.lines[0].line, 7);
    EXPECT_EQ(log.lines[0].level, 600);
}

TEST_F(LogTest, ExceptionLogsItsFullDescriptionOnceWhenMade)
{
    RenderingAPIException e(ERR_RENDERING_API, "boom", "wq::graphics::X::op", "file.cpp", 12);
    const std::string expected =
        "WqGraphics Exception: RenderingAPIException(Exception Code:6)   boom   threw by "
        "wq::graphics::X::op()";
    EXPECT_EQ(e.getFullDescription(), expected);
    EXPECT_STREQ(e.what(), expected.c_str());
    // Equal addresses show that the text is kept in the object and returned by reference, not
    // built anew for each call.
    EXPECT_EQ(&e.getFullDescription(), &e.getFullDescription());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].message, "[WqGraphics] " + expected);
    EXPECT_EQ(log.lines[0].level, LPL_ERROR);
    EXPECT_EQ(log.lines[0].file, "file.cpp");
    EXPECT_EQ(log.lines[0].line, 12);

    // Without a file and line, the log entry names a place in the exception's own source, while
    // getLine still reports 0.
    Exception plain(3, "d", "s");
    EXPECT_EQ(plain.getLine(), 0);
    EXPECT_EQ(log.lines.back().file, "graphics/core/src/gfxException.cpp");
    EXPECT_EQ(log.lines.back().line, 30);

    // A copy logs nothing and loses the type name.
    const size_t before = log.lines.size();
    RenderingAPIException copy(e);
    EXPECT_EQ(log.lines.size(), before);
    EXPECT_EQ(copy.getFullDescription(),
              "WqGraphics Exception: (Exception Code:6)   boom   threw by wq::graphics::X::op()");
    EXPECT_EQ(copy.getFile(), "file.cpp");
}

TEST(StringConverterTest, FormatsWithWidthFillAndFlags)
{
    EXPECT_EQ(StringConverter::toString(-5, 0, ' ', 0), "-5");
    EXPECT_EQ(StringConverter::toString(7u, 3, '0', 0), "007");
    EXPECT_EQ(StringConverter::toString(42L, 5, ' ', int(std::ios::left)), "42   ");
    // The hex flag doesn't change the base: 255 is not turned into ff.
    EXPECT_EQ(StringConverter::toString(255, 0, ' ', int(std::ios::hex)), "255");
    EXPECT_EQ(StringConverter::toString(1.5f, 3, 0, ' ', 0), "1.5");
}

TEST(MutexTest, TryLockFailsWhileHeld)
{
    Mutex mutex;
    mutex.lock();
    // Starts as true so that only a refused tryLock can make it false. The join comes before the
    // read, so the two threads never use it at the same time.
    bool taken = true;
    std::thread other([&] { taken = mutex.tryLock(); });
    other.join();
    EXPECT_FALSE(taken);
    mutex.unlock();
    EXPECT_TRUE(mutex.tryLock());
    mutex.unlock();
}

TEST(SingletonTest, ConcurrentFirstCallsMakeOneCore)
{
    Core* seen[8] = {};
    std::vector<std::thread> threads;
    // Each thread writes only its own slot, so the array needs no lock, and it is read after all
    // threads have been joined.
    for (auto& slot : seen)
        threads.emplace_back([&slot] { slot = Core::instance(); });
    for (auto& t : threads)
        t.join();
    for (Core* c : seen)
        EXPECT_EQ(c, seen[0]);
}

} // namespace
} // namespace wq::graphics::test

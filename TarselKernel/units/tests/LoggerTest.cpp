/*
 * Checks the log files byte for byte, and the helper that passes messages on to a receiver. The
 * logger's clock, size limit and on/off switch are static, so the fixture fixes the time before
 * each test and restores all three afterwards. Expected lines are built by Stamp from the same
 * fixed time, and files are read back from a LogFolder. The last test adds a worker thread and
 * pumps messages until the receiver has been called on its own thread.
 */
#include <unistd.h>

#include <atomic>
#include <ctime>

#include "TarselKernel/units/BkLogger.h"
#include "TarselKernel/units/tests/UnitsTestSupport.h"

namespace wq {
namespace {

using test::LogFolder;
using test::ReadFile;

// The value itself does not matter, since every expected line passes it through Stamp.
constexpr std::time_t kFixedTime = 1700000000;

std::string Stamp(std::time_t t)
{
    std::tm local{};
    localtime_r(&t, &local);
    // The stamp takes 19 characters plus the terminator, so 32 bytes are enough.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

class LoggerTest : public ::testing::Test {
protected:
    void SetUp() override { CBkLogger::SetTimeSource([] { return kFixedTime; }); }
    // The settings are shared by the whole process; without the reset, a limit of 1 or a disabled
    // logger would carry over into later tests.
    void TearDown() override
    {
        CBkLogger::SetTimeSource(nullptr);
        CBkLogger::SetMaxSizeMega(100);
        CBkLogger::EnableLogger(true);
    }
    LogFolder folder;
};

TEST_F(LoggerTest, WritesStampedLinesInBothModes)
{
    for (const bool instant : {true, false}) {
        const std::string name = instant ? "instant.log" : "held.log";
        {
            // The logger is destroyed at the end of this scope, before the file is read, so that
            // lines held back have been written as well.
            CBkLogger logger;
            logger.Initial(CString(name.c_str()), instant, true);
            ASSERT_TRUE(logger.IsOpened());
            EXPECT_EQ(logger.FilePath(), folder.File(name));
            logger.AddMsg(u"first line");
            logger.AddMsg(u"zweite Zeile \u00e4");
        }
        EXPECT_EQ(ReadFile(folder.File(name)),
                  Stamp(kFixedTime) + " first line \n" + Stamp(kFixedTime) + " zweite Zeile \xc3\xa4 \n")
            << name;
    }
}

TEST_F(LoggerTest, SwitchedOffBeforeInitialStaysClosedAndSecondInitialIsIgnored)
{
    CBkLogger::EnableLogger(false);
    CBkLogger off;
    off.Initial(u"off.log", true, true);
    // Switched on again before AddMsg to show that the state at the time of Initial decides, not
    // the state when a message is written.
    CBkLogger::EnableLogger(true);
    off.AddMsg(u"never");
    EXPECT_FALSE(off.IsOpened());
    EXPECT_FALSE(std::filesystem::exists(folder.File("off.log")));

    CBkLogger once;
    once.Initial(u"one.log", true, true);
    once.Initial(u"two.log", true, true);
    once.AddMsg(u"x");
    EXPECT_TRUE(std::filesystem::exists(folder.File("one.log")));
    EXPECT_FALSE(std::filesystem::exists(folder.File("two.log")));
}

TEST_F(LoggerTest, NamesThatLeaveTheFolderAreNotOpened)
{
    // Covers a parent path, a subfolder, an empty name and the parent folder itself.
    for (const char16_t* name : {u"../escape.log", u"a/b.log", u"", u".."}) {
        CBkLogger logger;
        logger.Initial(name, true, true);
        EXPECT_FALSE(logger.IsOpened()) << CString(name).ToUtf8();
    }
}

TEST_F(LoggerTest, RotatesPastTheLimitKeepingTwoOldFiles)
{
    CBkLogger::SetMaxSizeMega(1);
    // The folder is created by hand because the old file has to be there before the logger is
    // initialised.
    std::filesystem::create_directories(std::filesystem::path(folder.File("r.log")).parent_path());
    { std::ofstream(folder.File("r.log.old")) << "previous\n"; }
    CBkLogger logger;
    logger.Initial(u"r.log", true, true);
    ASSERT_EQ(logger.SizeLimit(), 1048576);
    // A line takes 100022 bytes: 19 for the stamp, 100000 of text, two spaces and a newline. Ten
    // lines make 1000220, below 1048576; eleven make 1100242.
    const CString chunk(u'x', 100000);
    int lines = 0;
    while (!std::filesystem::exists(folder.File("r.log.old.old"))) {
        logger.AddMsg(chunk);
        // Ends the test if rotation never happens, instead of looping and filling the disk.
        ASSERT_LT(++lines, 20);
    }
    EXPECT_EQ(lines, 11); // 10 lines fit under 1 MiB, the 11th takes the file past it
    EXPECT_EQ(ReadFile(folder.File("r.log.old.old")), "previous\n");
    EXPECT_GT(std::filesystem::file_size(folder.File("r.log.old")), 1048576u);
    // Rotation only renames; a new r.log appears with the next message.
    EXPECT_FALSE(std::filesystem::exists(folder.File("r.log")));
    logger.AddMsg(u"fresh");
    EXPECT_EQ(ReadFile(folder.File("r.log")), Stamp(kFixedTime) + " fresh \n");
}

TEST_F(LoggerTest, OverlongLineIsReplacedByTheBufferNotice)
{
    CBkLogger logger;
    logger.Initial(u"long.log", true, false);
    logger.AddMsg(CString(u'y', 140000));
    // The notice stands alone, with neither stamp nor newline, so the whole file must equal it.
    EXPECT_EQ(ReadFile(folder.File("long.log")), "insufficient logger write buf");
}

class Receiver : public CAppLoggerInterface {
public:
    // Records the calling thread too, so the test can prove where each call was made.
    void OnMessage(unsigned short level, const WCHAR* text) override
    {
        calls.emplace_back(level, CString(text).ToUtf8());
        threads.push_back(std::this_thread::get_id());
    }
    std::vector<std::pair<unsigned short, std::string>> calls;
    std::vector<std::thread::id> threads;
};

TEST_F(LoggerTest, AppLoggerForwardsOnTheReceiversThreadOnly)
{
    CAppLoggerHelper helper;
    Receiver receiver;
    helper.SetInterface(&receiver);
    helper.WriteMessage(CAppLoggerHelper::MSG_TYPE_WARNING, u"from the window thread");
    ASSERT_EQ(receiver.calls.size(), 1u);
    EXPECT_EQ(receiver.calls[0], (std::pair<unsigned short, std::string>(2, "from the window thread")));

    std::thread worker([&] { helper.WriteMessage(CAppLoggerHelper::MSG_TYPE_ERROR, u"from a client thread"); });
    // Joining before the count is read rules out a late call from the worker; the message then
    // waits until PumpUntil delivers it.
    worker.join();
    EXPECT_EQ(receiver.calls.size(), 1u); // not called on the worker
    ASSERT_TRUE(test::PumpUntil([&] { return receiver.calls.size() == 2; }));
    EXPECT_EQ(receiver.calls[1], (std::pair<unsigned short, std::string>(3, "from a client thread")));
    for (const auto& id : receiver.threads)
        EXPECT_EQ(id, std::this_thread::get_id());

    // Without a receiver, forwarding stops, but the message still goes to the log file.
    helper.SetInterface(nullptr);
    helper.WriteMessage(CAppLoggerHelper::MSG_TYPE_LOGGER, u"nobody listens");
    EXPECT_EQ(receiver.calls.size(), 2u);
    const std::string file = ReadFile(folder.File("pelion.log"));
    EXPECT_NE(file.find(" PELION Initial \n"), std::string::npos);
    EXPECT_NE(file.find(" from a client thread \n"), std::string::npos);
    EXPECT_NE(file.find(" nobody listens \n"), std::string::npos);
}

} // namespace
} // namespace wq

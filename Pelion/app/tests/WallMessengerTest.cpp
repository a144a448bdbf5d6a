// Messages to the video walls: the caller only queues, a wall that reads late still gets every
// message in order, a wall that stops reading is bounded in bytes and does not hold the stop.

#include "Pelion/app/frame/WallMessenger.h"
#include "platform/ipc/Mailslot.h"
#include "platform/win/WinError.h"
#include "testing/support/ScopedEnv.h"
#include "testing/support/TempDir.h"
#include "xutil/tests/LogCapture.h"
#include "xutil/wq_unicode.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using pelion::WallMessenger;
using Clock = std::chrono::steady_clock;

struct Runtime {
    wq::testing::TempDir dir;
    wq::testing::ScopedEnv env{"XDG_RUNTIME_DIR", dir.path()};
};

/** A slot whose reader never reads, its queue filled up: a write to it waits its whole wait. */
void Fill(const std::string& slot)
{
    const std::string message = "filler";
    for (int i = 0; i < 100000; ++i)
        if (wq::ipc::WriteMailslot(slot, message.data(), DWORD(message.size()), wq::ipc::ObjectKind::kMailslot, 0) ==
            ERROR_NO_DATA)
            return;
    FAIL() << "the slot never filled";
}

/** Reads one message; empty when none came within the slot's read wait. */
std::string ReadOne(wq::ipc::Mailslot& slot)
{
    std::vector<char> buffer(1 << 17);
    DWORD got = 0;
    if (slot.Read(buffer.data(), DWORD(buffer.size()), got) != ERROR_SUCCESS)
        return {};
    return std::string(buffer.data()); // the message's zero byte ends it
}

std::u16string Numbered(int i, size_t padding = 0)
{
    return wq::Utf8ToUtf16("m" + std::to_string(i) + std::string(padding, '.'));
}

int Number(const std::string& message)
{
    return std::stoi(message.substr(1));
}

TEST(WallMessengerTest, AHungWallHoldsNeitherTheCallerNorTheStop)
{
    Runtime runtime;
    wq::testing::LogCapture log("wq.vms.pelion");
    wq::ipc::Mailslot hung;
    ASSERT_EQ(hung.Create("WqdMailSlotLumoViewHung", 0, 0), ERROR_SUCCESS);
    Fill("WqdMailSlotLumoViewHung");

    WallMessenger messenger; // the program's writer: one second's wait a write, as before
    // Writing on the caller's thread waited a second a message: twenty messages held it 20 s.
    const auto start = Clock::now();
    for (int i = 0; i < 20; ++i)
        messenger.Post(u"WqdMailSlotLumoViewHung", Numbered(i));
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));

    // The stop waits at most for the write under way; what the hung wall was owed is dropped.
    const size_t posted = messenger.QueuedBytes(u"WqdMailSlotLumoViewHung");
    const auto bound = Clock::now() + std::chrono::seconds(30);
    while (messenger.QueuedBytes(u"WqdMailSlotLumoViewHung") == posted && Clock::now() < bound)
        std::this_thread::yield(); // until the worker has taken a message into its write
    const auto stopping = Clock::now();
    messenger.Stop();
    EXPECT_LT(Clock::now() - stopping, std::chrono::seconds(10));
    EXPECT_EQ(log.count("dropped at shut-down"), 1u);
    messenger.Post(u"WqdMailSlotLumoViewHung", u"late");
    EXPECT_EQ(messenger.QueuedBytes(u"WqdMailSlotLumoViewHung"), 0u);
}

TEST(WallMessengerTest, AWallThatReadsLateGetsEveryMessageInOrderBesideAHungOne)
{
    Runtime runtime;
    wq::ipc::Mailslot hung;
    ASSERT_EQ(hung.Create("WqdMailSlotLumoViewHung", 0, 0), ERROR_SUCCESS);
    Fill("WqdMailSlotLumoViewHung");
    wq::ipc::Mailslot late;
    ASSERT_EQ(late.Create("WqdMailSlotLumoViewLate", 0, 30000), ERROR_SUCCESS);

    WallMessenger messenger;
    constexpr int kMessages = 500; // far more than the slot's own queue holds
    for (int i = 0; i < kMessages; ++i) {
        messenger.Post(u"WqdMailSlotLumoViewHung", Numbered(i));
        messenger.Post(u"WqdMailSlotLumoViewLate", Numbered(i));
    }
    // Only now does the wall start reading.
    for (int i = 0; i < kMessages; ++i) {
        const std::string message = ReadOne(late);
        ASSERT_FALSE(message.empty()) << "message " << i << " never came";
        ASSERT_EQ(Number(message), i);
    }
    messenger.Stop();
}

/** A wall whose reading the test opens and closes; it honours the writer's wait. */
class GatedWall {
public:
    WallMessenger::Write Writer()
    {
        return [this](const std::u16string&, const std::u16string& message, int waitMs) {
            std::unique_lock<std::mutex> lock(m_mutex);
            if (!m_changed.wait_for(lock, std::chrono::milliseconds(waitMs), [&] { return m_open; }))
                return false;
            m_got.push_back(wq::Utf16ToUtf8(message));
            m_changed.notify_all();
            return true;
        };
    }
    void Open()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }
    /** Waits until the message arrived; the bound only ends a failing test. */
    bool WaitFor(const std::string& message)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(30), [&] {
            return !m_got.empty() && m_got.back() == message;
        });
    }
    std::vector<std::string> Got()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_got;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_open = false;
    std::vector<std::string> m_got;
};

TEST(WallMessengerTest, AWallFarBehindKeepsTheNewestWithinItsBytes)
{
    wq::testing::LogCapture log("wq.vms.pelion");
    GatedWall wall;
    constexpr size_t kBound = 16 * 1024;
    constexpr size_t kPadding = 1000; // about 2 KB a message held
    WallMessenger messenger(wall.Writer(), WallMessenger::Limits{kBound, 50});
    constexpr int kMessages = 100;
    for (int i = 0; i < kMessages; ++i) {
        messenger.Post(u"slot", Numbered(i, kPadding));
        EXPECT_LE(messenger.QueuedBytes(u"slot"), kBound);
    }
    EXPECT_EQ(log.count("is not taking its messages"), 1u); // once for the whole episode

    wall.Open();
    ASSERT_TRUE(wall.WaitFor("m99" + std::string(kPadding, '.')));
    // The seven newest fill the bound; at most one older one was in the writer's hands.
    const auto got = wall.Got();
    ASSERT_GE(got.size(), 7u);
    EXPECT_LE(got.size(), 8u);
    for (size_t i = 1; i < got.size(); ++i)
        EXPECT_LT(Number(got[i - 1]), Number(got[i]));
    EXPECT_EQ(Number(got[got.size() - 7]), kMessages - 7);
    EXPECT_TRUE(log.waitFor("takes its messages again"));
    messenger.Stop();
    EXPECT_EQ(log.count("dropped at shut-down"), 0u);
}

} // namespace

#include "xutil/concurrency/LatestWriter.h"

#include <condition_variable>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using wq::concurrency::LatestWriter;

// Long enough that a test can only pass by the state being reached, never by the time running out.
constexpr auto kGenerous = std::chrono::seconds(60);

/** A write the test holds until it lets it go, recording what was written in order. */
struct HeldWrites {
    std::mutex lock;
    std::condition_variable changed;
    bool released = false;
    int started = 0;
    std::vector<std::pair<int, std::string>> written;

    void Write(int key, const std::string& value)
    {
        std::unique_lock<std::mutex> guard(lock);
        ++started;
        changed.notify_all();
        changed.wait_for(guard, kGenerous, [this] { return released; });
        written.emplace_back(key, value);
    }
    bool WaitStarted(int count)
    {
        std::unique_lock<std::mutex> guard(lock);
        return changed.wait_for(guard, kGenerous, [&] { return started >= count; });
    }
    void Release()
    {
        std::lock_guard<std::mutex> guard(lock);
        released = true;
        changed.notify_all();
    }
};

TEST(LatestWriterTest, OnlyTheNewestValueOfAKeyWaitsAndKeysGoInTheOrderTheyFirstWaited)
{
    HeldWrites held;
    LatestWriter<int, std::string> writer("wq-test-latest",
                                          [&](const int& key, const std::string& value) { held.Write(key, value); });
    writer.Save(1, "a");
    ASSERT_TRUE(held.WaitStarted(1));
    // The value being written is what a reader must see until it is stored.
    EXPECT_EQ(writer.Waiting(1), "a");
    writer.Save(2, "b");
    writer.Save(1, "c"); //< waits behind the one being written, after 2
    writer.Save(2, "d"); //< replaces "b", keeps 2's place
    writer.Save(3, "e");
    EXPECT_EQ(writer.Waiting(1), "c") << "the newer value beats the one being written";
    EXPECT_EQ(writer.Waiting(2), "d");
    EXPECT_FALSE(writer.Waiting(4));
    EXPECT_FALSE(writer.Idle());
    EXPECT_FALSE(writer.Flush(0ms)) << "a write is held";

    held.Release();
    ASSERT_TRUE(writer.Flush(kGenerous));
    const std::vector<std::pair<int, std::string>> expected{{1, "a"}, {2, "d"}, {1, "c"}, {3, "e"}};
    EXPECT_EQ(held.written, expected);
    EXPECT_TRUE(writer.Idle());
    EXPECT_FALSE(writer.Waiting(1));
}

TEST(LatestWriterTest, AMergeSeesTheValueItReplacesAndTheEndWritesWhatWaits)
{
    HeldWrites held;
    {
        LatestWriter<int, std::string> writer("wq-test-latest",
                                              [&](const int& key, const std::string& value) { held.Write(key, value); });
        const auto join = [](std::string& newer, std::string&& older) { newer = older + "+" + newer; };
        writer.Save(1, "held", join);
        ASSERT_TRUE(held.WaitStarted(1));
        writer.Save(1, "x", join); //< the one being written is not merged into
        writer.Save(1, "y", join);
        writer.Save(2, "z", join);
        EXPECT_EQ(writer.Waiting(1), "x+y");
        held.Release();
        // Destroyed with values waiting: they are written before the thread ends.
    }
    const std::vector<std::pair<int, std::string>> expected{{1, "held"}, {1, "x+y"}, {2, "z"}};
    EXPECT_EQ(held.written, expected);
}

} // namespace

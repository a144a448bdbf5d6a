// The player where there is no audio output (CI, offscreen): every play fails at once with its
// reason, nothing waits, and the player ends cleanly.

#include "platform/sound/WavePlayer.h"
#include "platform/sound/tests/WaveFiles.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QMediaDevices>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace {

using namespace wq::sound;

class WavePlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test's name in the path gives each test of this fixture its own folder, so removing
        // one in TearDown leaves the others alone.
        m_folder = std::filesystem::temp_directory_path() /
                   ("wq-sound-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    std::string Write(const std::string& name, const std::vector<unsigned char>& bytes)
    {
        const auto path = m_folder / name;
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the path goes to a player.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }

    std::filesystem::path m_folder;
};

TEST_F(WavePlayerTest, MissingOrForeignFilesAreRefusedBeforeTheAudioSystemIsAsked)
{
    WavePlayer player;
    const std::string text = Write("notes.wav", {'h', 'e', 'l', 'l', 'o'});
    // A path that does not exist, five bytes that are no wave, and a directory. Play checks the
    // file before it looks for its thread, so the answer is BadFile even where a valid wave would
    // give NoDevice.
    for (const std::string& path : {(m_folder / "none.wav").string(), text, m_folder.string()}) {
        EXPECT_EQ(player.PlayOnce(path), PlayResult::BadFile) << path;
        EXPECT_EQ(player.PlayRepeated(path), PlayResult::BadFile) << path;
    }
}

TEST_F(WavePlayerTest, WithoutAnApplicationObjectNothingPlays)
{
    // The player's constructor starts its thread only when an application object exists, so one
    // left over would defeat this test.
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    WavePlayer player;
    const std::string wave = Write("beep.wav", test::MakeWave(1, 8000, 16000));
    EXPECT_EQ(player.PlayOnce(wave), PlayResult::NoDevice);
    EXPECT_EQ(player.PlayRepeated(wave), PlayResult::NoDevice);
    player.Stop();
}

TEST_F(WavePlayerTest, WithoutAudioOutputEveryPlayFailsAtOnceAndThePlayerEndsCleanly)
{
    int argc = 1;
    char name[] = "sound_tests";
    char* argv[] = {name, nullptr};
    // Declared before the player so that it outlives it, and local so that it is gone when the
    // test ends.
    QCoreApplication application(argc, argv);
    if (!QMediaDevices::defaultAudioOutput().isNull())
        GTEST_SKIP() << "this machine has an audio output";

    // Ten seconds of sound: a play that waited for the file's length would take that long.
    const std::string wave = Write("long.wav", test::MakeWave(1, 8000, 160000));
    const auto begin = std::chrono::steady_clock::now();
    {
        // The inner scope puts the destructor, which joins the audio thread, inside the measured
        // time.
        WavePlayer player;
        EXPECT_EQ(player.PlayOnce(wave), PlayResult::NoDevice);
        EXPECT_EQ(player.PlayOnce(wave), PlayResult::NoDevice);
        EXPECT_EQ(player.PlayRepeated(wave), PlayResult::NoDevice);
        player.Stop();
        player.Stop();
    }
    // 160000 bytes at 16000 a second last ten seconds, so one play that waited for its sound would
    // pass this limit.
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(9));
}

} // namespace

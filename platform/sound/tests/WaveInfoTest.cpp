// The wave header: what makes a file playable and how long it plays.

#include "platform/sound/WaveInfo.h"
#include "platform/sound/tests/WaveFiles.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace wq::sound;
using wq::sound::test::MakeWave;

std::optional<WaveInfo> Parse(const std::vector<unsigned char>& bytes)
{
    return ParseWaveHeader(bytes.data(), bytes.size(), bytes.size());
}

TEST(WaveInfoTest, APcmFileGivesItsFormatAndLength)
{
    const auto info = Parse(MakeWave(1, 8000, 1600)); // 16000 bytes a second
    ASSERT_TRUE(info);
    EXPECT_EQ(info->channels, 1);
    EXPECT_EQ(info->sampleRate, 8000u);
    EXPECT_EQ(info->byteRate, 16000u);
    EXPECT_EQ(info->dataBytes, 1600u);
    EXPECT_EQ(info->durationMs, 100);

    // Chunks before the format are skipped, an odd-sized one with its pad byte.
    const auto listed = Parse(MakeWave(2, 44100, 176400, 7));
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->durationMs, 1000);
}

TEST(WaveInfoTest, ADataChunkLongerThanTheFileCountsOnlyWhatTheFileHolds)
{
    const auto info = Parse(MakeWave(1, 8000, 160, 0, 0xFFFFFFF0u));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->dataBytes, 160u);
    EXPECT_EQ(info->durationMs, 10);
}

TEST(WaveInfoTest, WhatIsNoPlayableWaveIsRefused)
{
    auto notRiff = MakeWave(1, 8000, 16);
    std::memcpy(notRiff.data(), "RIFX", 4);
    auto zeroRate = MakeWave(1, 8000, 16);
    std::memset(zeroRate.data() + 24, 0, 8); // sample rate and byte rate
    auto noData = MakeWave(1, 8000, 0);
    noData.resize(noData.size() - 8);
    auto shortFormat = MakeWave(1, 8000, 16);
    shortFormat[16] = 8; // the "fmt " chunk says 8 bytes
    // A chunk whose length runs past the end (and would wrap a 32-bit sum) ends the walk.
    auto hugeChunk = MakeWave(1, 8000, 16, 4);
    hugeChunk[16] = hugeChunk[17] = hugeChunk[18] = hugeChunk[19] = 0xFF;

    for (const auto* bytes : {&notRiff, &zeroRate, &noData, &shortFormat, &hugeChunk})
        EXPECT_FALSE(Parse(*bytes)) << (bytes - &notRiff);
    EXPECT_FALSE(ParseWaveHeader(nullptr, 0, 0));
    const unsigned char tiny[] = {'R', 'I', 'F', 'F'};
    EXPECT_FALSE(ParseWaveHeader(tiny, sizeof tiny, sizeof tiny));
}

} // namespace

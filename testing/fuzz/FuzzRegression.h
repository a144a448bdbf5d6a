#pragma once

// What the regression tests of the fuzz programs share: every input a fuzz run once found
// (kept as files in the module's fuzz/findings/<program>/ folder), and seeded random mutations
// of a program's seeds, so that the readers' refusals stay refusals in the ordinary test build
// where no fuzzer is built.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace wq::fuzz {

using EntryFunction = std::function<void(const uint8_t*, size_t)>;

inline void Feed(const EntryFunction& entry, const std::string& input)
{
    entry(reinterpret_cast<const uint8_t*>(input.data()), input.size());
}

/** Every file in `folder`, sorted by name; none when the folder does not exist. */
inline std::vector<std::string> ReadFindings(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& item : std::filesystem::directory_iterator(folder, ec))
        if (item.is_regular_file())
            files.push_back(item.path());
    std::sort(files.begin(), files.end());
    std::vector<std::string> inputs;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        inputs.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return inputs;
}

/** Feeds each seed, then `rounds` inputs made from random seeds by one to four random edits
 *  (a byte changed, the input cut, a byte inserted). */
inline void FeedSeedsAndMutations(const EntryFunction& entry, const std::vector<std::string>& seeds, int rounds,
                                  uint32_t randomSeed)
{
    for (const std::string& seed : seeds)
        Feed(entry, seed);
    if (seeds.empty())
        return;
    std::mt19937 random(randomSeed);
    for (int i = 0; i < rounds; ++i) {
        std::string input = seeds[random() % seeds.size()];
        for (int e = 1 + static_cast<int>(random() % 4); e > 0; --e) {
            if (input.empty()) {
                input.push_back(static_cast<char>(random()));
                continue;
            }
            switch (random() % 3) {
            case 0: input[random() % input.size()] = static_cast<char>(random()); break;
            case 1: input.resize(1 + random() % input.size()); break;
            default: input.insert(random() % input.size(), 1, static_cast<char>(random()));
            }
        }
        Feed(entry, input);
    }
}

/** One fuzz program's entry and seeds, by the program's name. */
struct FuzzEntry {
    const char* program;
    void (*entry)(const uint8_t*, size_t);
    std::vector<std::string> (*seeds)();
};

/** Feeds the entry its seeds, `rounds` mutations of them (by the test run's random seed) and every
 *  past finding of its program (the files in `findings`/<program>/); returns how many seeds there
 *  were. */
inline size_t FeedRegression(const FuzzEntry& fuzzEntry, const std::string& findings, int rounds)
{
    const std::vector<std::string> seeds = fuzzEntry.seeds();
    FeedSeedsAndMutations(fuzzEntry.entry, seeds, rounds,
                          static_cast<uint32_t>(::testing::UnitTest::GetInstance()->random_seed()));
    for (const std::string& finding : ReadFindings(std::filesystem::path(findings) / fuzzEntry.program))
        Feed(fuzzEntry.entry, finding);
    return seeds.size();
}

} // namespace wq::fuzz

#include "sdrv/fuzz/ChipFuzzTarget.h"

#include "platform/codec/tests/EncodedStream.h"
#include "sdrv/decoder/IPPVideoDecodeChip.h"
#include "sdrv/stream_source/StreamData.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>

namespace wq::fuzz {

namespace {

char LetterOf(int32_t codec) { return codec == kCodecH264 ? 'H' : codec == kCodecMpeg4 ? 'M' : 'J'; }

const std::vector<codec::testing::EncodedPicture>& Stream(int32_t codec)
{
    static std::mutex lock;
    static std::map<int32_t, std::vector<codec::testing::EncodedPicture>> streams;
    std::lock_guard<std::mutex> guard(lock);
    auto& stream = streams[codec];
    if (stream.empty())
        stream = codec::testing::EncodeStream({LetterOf(codec), 96, 64, 4, 2});
    return stream;
}

std::shared_ptr<UMC::VideoData> Compressed(const uint8_t* data, size_t size)
{
    auto picture = std::make_shared<UMC::VideoData>();
    picture->CopyFrom(data, size);
    return picture;
}

VideoData Record(const PacketType& type, std::shared_ptr<UMC::VideoData> picture)
{
    return VideoData(type, 1000.0, MakeChannel(1, 0), {std::move(picture), nullptr, nullptr, nullptr});
}

} // namespace

void FuzzVideoChip(int32_t codec, const uint8_t* data, size_t size)
{
    const auto& stream = Stream(codec);
    IPPVideoDecodeChip chip;
    if (!chip.init(codec, 4, 96, 64))
        std::abort();
    const auto mutated = Compressed(data, size);
    chip.decode(Record(kPacketVideoI, mutated), 0);
    chip.decode(Record(kPacketVideoP, mutated), 0);
    // Whatever the mutated picture did, the chip decodes the valid stream again: at once, or,
    // when the input taught the decoder to hold pictures back, at the key picture that follows
    // a silence longer than any reordering explains.
    bool decoded = false;
    for (size_t i = 0; i < 48 && !decoded; ++i) {
        const auto& next = stream[i % stream.size()];
        const auto picture = chip.decode(
            Record(next.key ? kPacketVideoI : kPacketVideoP, Compressed(next.bytes.data(), next.bytes.size())), 0);
        decoded = picture && picture->GetWidth() == 96 && picture->GetHeight() == 64;
    }
    if (!decoded) {
        std::fprintf(stderr, "the chip does not decode a valid key picture after the input\n");
        std::abort();
    }
}

std::vector<std::string> VideoChipSeeds(int32_t codec)
{
    std::vector<std::string> seeds;
    for (const auto& picture : Stream(codec))
        seeds.emplace_back(picture.bytes.begin(), picture.bytes.end());
    return seeds;
}

void WriteChipSeeds(int32_t codec)
{
    const char* dir = std::getenv("WQ_FUZZ_SEEDS");
    if (!dir || !*dir)
        return;
    std::filesystem::create_directories(dir);
    const std::vector<std::string> seeds = VideoChipSeeds(codec);
    for (size_t i = 0; i < seeds.size(); ++i) {
        std::ofstream out(std::filesystem::path(dir) / ("seed-" + std::to_string(i)), std::ios::binary);
        out.write(seeds[i].data(), static_cast<std::streamsize>(seeds[i].size()));
    }
}

} // namespace wq::fuzz

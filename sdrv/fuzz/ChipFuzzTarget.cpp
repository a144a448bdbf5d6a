#include "sdrv/fuzz/ChipFuzzTarget.h"

#include "platform/codec/AudioData.h"
#include "platform/codec/tests/EncodedStream.h"
#include "sdrv/decoder/IPPAudioDecodeChip.h"
#include "sdrv/decoder/IPPVideoDecodeChip.h"
#include "sdrv/stream_source/StreamData.h"
#include "testing/fuzz/FuzzMain.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>

namespace wq::fuzz {

namespace {

char LetterOf(int32_t codec)
{
    switch (codec) {
    case kCodecH264: return 'H';
    case kCodecMpeg4: return 'M';
    case kCodecAac: return 'A';
    case kCodecMp3: return '3';
    default: return 'J';
    }
}

const std::vector<codec::testing::EncodedPicture>& Stream(int32_t codec)
{
    static std::mutex lock;
    static std::map<int32_t, std::vector<codec::testing::EncodedPicture>> streams;
    std::lock_guard<std::mutex> guard(lock);
    auto& stream = streams[codec];
    if (stream.empty())
        stream = codec::testing::EncodeStream({LetterOf(codec), kChipPictureWidth, kChipPictureHeight, 4, 2});
    return stream;
}

const std::vector<std::vector<uint8_t>>& Tone(int32_t codec)
{
    static std::mutex lock;
    static std::map<int32_t, std::vector<std::vector<uint8_t>>> tones;
    std::lock_guard<std::mutex> guard(lock);
    auto& tone = tones[codec];
    if (tone.empty())
        tone = codec::testing::EncodeAudio(LetterOf(codec), 6);
    return tone;
}

/** One chip per codec for the whole run (the fuzz programs and the tests run one input at a
 *  time). */
IPPVideoDecodeChip& VideoChip(int32_t codec)
{
    static std::map<int32_t, std::unique_ptr<IPPVideoDecodeChip>> chips;
    auto& chip = chips[codec];
    if (!chip) {
        chip = std::make_unique<IPPVideoDecodeChip>();
        if (!chip->init(codec, 4, kChipPictureWidth, kChipPictureHeight))
            std::abort();
    }
    return *chip;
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

std::shared_ptr<StreamData> AudioRecord(const uint8_t* data, size_t size)
{
    auto buffer = std::make_shared<UMC::AudioData>();
    buffer->CopyFrom(data, size);
    return std::make_shared<AudioData>(1000.0, std::move(buffer));
}

void Fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

} // namespace

void FuzzVideoChip(int32_t codec, const uint8_t* data, size_t size)
{
    const auto& stream = Stream(codec);
    IPPVideoDecodeChip& chip = VideoChip(codec);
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
        decoded = picture && picture->GetWidth() == kChipPictureWidth && picture->GetHeight() == kChipPictureHeight;
    }
    if (!decoded)
        Fail("the chip does not decode a valid key picture after the input");
}

std::vector<std::string> VideoChipSeeds(int32_t codec)
{
    std::vector<std::string> seeds;
    for (const auto& picture : Stream(codec))
        seeds.emplace_back(picture.bytes.begin(), picture.bytes.end());
    return seeds;
}

void FuzzAudioChip(const uint8_t* data, size_t size)
{
    if (size == 0)
        return;
    const int32_t codec = data[0] % 2 ? kCodecMp3 : kCodecAac;
    const auto& tone = Tone(codec);
    // A chip per input: an audio chip is cheap to open, and so what one input left in the
    // chip's carried bytes does not decide how the next one reads.
    std::vector<std::shared_ptr<UMC::AudioData>> pcm;
    IPPAudioDecodeChip chip([&pcm](const std::shared_ptr<StreamData>& record) {
        if (const auto audio = StreamDataCast<AudioData>(record))
            pcm.push_back(audio->buffer);
    });
    if (!chip.init(codec, 4096))
        std::abort();
    for (size_t at = 1; at < size;) {
        const size_t length = std::min<size_t>(data[at], size - at - 1);
        chip.decode(AudioRecord(data + at + 1, length));
        at += 1 + length;
    }
    for (const auto& frame : pcm)
        if (frame->GetChannels() < 1 || frame->GetSampleRate() < 1 ||
            frame->GetDataSize() % (2u * static_cast<size_t>(frame->GetChannels())) != 0)
            Fail("the audio chip gave PCM of no possible shape");
    // The tone decodes again after whatever came before it, stereo at 44.1 kHz, at the latest
    // once the longest frame a header can announce (8191 bytes of AAC) has gone by, twice over.
    // An input that carried a spectral-band extension leaves the AAC decoder giving the same
    // sound at twice the rate, with twice the samples.
    pcm.clear();
    const auto toneDecoded = [&pcm] {
        return std::any_of(pcm.begin(), pcm.end(), [](const std::shared_ptr<UMC::AudioData>& frame) {
            return frame->GetChannels() == 2 && (frame->GetSampleRate() == 44100 || frame->GetSampleRate() == 88200);
        });
    };
    size_t fed = 0;
    while (fed < 2 * 8192 + 4096 && !toneDecoded())
        for (const auto& frame : tone) {
            chip.decode(AudioRecord(frame.data(), frame.size()));
            fed += frame.size();
        }
    if (!toneDecoded())
        Fail("the audio chip does not decode a valid stream after the input");
}

std::vector<std::string> AudioChipSeeds()
{
    std::vector<std::string> seeds;
    for (const int32_t codec : {kCodecAac, kCodecMp3}) {
        const std::string selector(1, codec == kCodecMp3 ? '\1' : '\0');
        std::string all = selector;
        for (const auto& frame : Tone(codec)) {
            // Frames longer than a length byte go as several records, as a recorder's packets
            // cut a stream anywhere.
            std::string records;
            for (size_t at = 0; at < frame.size(); at += 255) {
                const size_t length = std::min<size_t>(255, frame.size() - at);
                records += static_cast<char>(length);
                records.append(reinterpret_cast<const char*>(frame.data() + at), length);
            }
            seeds.push_back(selector + records);
            all += records;
        }
        seeds.push_back(all);
    }
    return seeds;
}

void WriteChipSeeds(int32_t codec)
{
    WriteSeeds(codec == 0 ? AudioChipSeeds() : VideoChipSeeds(codec));
}

} // namespace wq::fuzz

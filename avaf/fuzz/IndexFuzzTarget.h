#pragma once

// Fuzz entry for a recording's packet index (".pmf", an SQLite file that comes with a recording
// from a recorder, an export or another workstation). The first byte picks the reader:
//  - even: the index alone, through every lookup of the indexer (headers, GOPs around and at the
//    edges, key frames, boundaries, fast forward and backward fetches, events, spans, tags);
//  - odd: a valid recording with the index beside it, through the recording reader as the
//    players and the file tool open it: open, seeks by time and speed, packets after them.
// A refusal (a result letter, false, an exception of the system's family) is an expected outcome;
// a crash, a sanitizer report, another exception, or an input that makes a lookup run or grow
// without bound is a finding. The seeds are the index files the writer makes for recordings of
// one and of several GOPs with events.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "avaf/element.h"
#include "avaf/fuzz/AvafSeeds.h"
#include "avaf/indexer.h"
#include "avaf/reader.h"
#include "avaf/writer.h"
#include "xutil/exception.h"

namespace wq::fuzz {

namespace index_detail {

inline constexpr int32_t kStart = 1500000000;

/** A recording of `gops` GOPs of a key and two P frames each, an event in every GOP, written by
 *  the writer; the data file and its index. */
inline bool WriteRecording(const std::string& path, int gops)
{
    AVAFUnlimitedWriter writer;
    if (writer.open(path, path.substr(0, path.size() - 4) + ".pmf", ChannelOf(3, 0), nullptr, false) !=
        avaf_result::kSuccess)
        return false;
    for (int g = 0; g < gops; ++g) {
        AVAFGOPHeader gop;
        gop.codec = 'H';
        gop.fps = 25;
        gop.width = 32;
        gop.height = 32;
        const int32_t t = kStart + g;
        writer.appendPacket(gop, detail::SeedPacket(std::make_shared<AVAFVideoPacket>(), kPacketVideoI, t, 0,
                                                    std::string(24, 'I')));
        for (int p = 1; p <= 2; ++p)
            writer.appendPacket(detail::SeedPacket(std::make_shared<AVAFVideoPacket>(), kPacketVideoP, t, p * 40000,
                                                   std::string(8, 'P')));
        writer.appendPacket(detail::SeedPacket(std::make_shared<AVAFEventPacket>(), PacketType{20, 1}, t, 500000,
                                               "<wq:event xmlns:wq=\"urn:wq\"><wq:channel id=\"3:0\"/></wq:event>"));
    }
    return writer.close() == avaf_result::kSuccess;
}

/** The folder of the run: the valid recording and the index under test. */
struct Folder {
    std::filesystem::path dir;
    std::string recording;
    std::string index;

    Folder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "wq-fuzz-index-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            return;
        dir = pattern;
        recording = (dir / "rec.ava").string();
        index = (dir / "rec.pmf").string();
        WriteRecording(recording, 3);
    }
    ~Folder()
    {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    bool Put(const uint8_t* data, size_t size) const
    {
        std::error_code ec;
        std::filesystem::remove(index + "-journal", ec); // what an earlier input's writes left
        std::ofstream out(index, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        return static_cast<bool>(out);
    }
};

inline Folder& TheFolder()
{
    static Folder folder;
    return folder;
}

inline void Lookups(AVAFIndexer& index)
{
    AVAFFileHeader header;
    index.ReadFileHeader(header);
    std::list<AVAFGOPHeader> gops;
    index.ReadGopHeaders(gops);
    index.GetRecordingState();
    index.GetSpan(kStart - 10, kStart + 10);
    std::string value;
    index.GetInfo("version", value);
    pmf_rec_t row;
    PmfBatch batch;
    for (const char direction : {'F', 'B'}) {
        const TimeValue time(kStart + 1, 20000);
        index.FindGopAround(time, direction);
        index.FindEdgeGop(row, direction);
        index.FindGopBefore(direction, time, 1 << 20);
        index.FindKeyFrame(time, direction, row);
        index.FindKeyFrameExact(time, direction, row);
        index.FindBoundary(time, direction, row, true);
        index.FetchEvents(time, direction, batch);
        index.FetchEventsNext(direction, batch);
    }
    for (const uint8_t speed : {uint8_t{1}, uint8_t{8}, uint8_t{98}, uint8_t{122}}) {
        batch.clear();
        index.FetchForward(TimeValue(kStart, 0), speed, batch);
        index.FetchForwardNext(speed, batch);
        batch.clear();
        index.FetchBackward(TimeValue(kStart + 3, 0), speed, batch);
        index.FetchBackwardNext(speed, batch);
    }
}

inline void ReadAround(AVAFReader& reader, const TimeValue& time, char direction, uint8_t speed)
{
    const AVAFResult sought = speed == 1 ? reader.Seek(time, direction, PacketFilter::AllPackets())
                                         : reader.SeekFast(time, direction, speed, PacketFilter::AllPackets());
    if (sought != avaf_result::kSuccess)
        return;
    for (int n = 0; n < 32; ++n) {
        std::unique_ptr<AVAFPacket> packet;
        if (reader.ReadPacket(packet) != avaf_result::kSuccess || !packet)
            return;
    }
}

} // namespace index_detail

inline void FuzzIndexFile(const uint8_t* data, size_t size)
{
    using namespace index_detail;
    if (size < 1)
        return;
    const Folder& folder = TheFolder();
    if (!folder.Put(data + 1, size - 1))
        return;
    try {
        if ((data[0] & 1) == 0) {
            const std::shared_ptr<AVAFIndexer> index = MakeSharedIndexer();
            index->Open(folder.index);
            Lookups(*index);
            return;
        }
        AVAFReader reader;
        if (reader.Open(folder.recording, folder.index, nullptr) == avaf_result::kSuccess) {
            ReadAround(reader, TimeValue(kStart + 1, 0), 'F', 1);
            ReadAround(reader, TimeValue(kStart + 2, 0), 'B', 1);
            ReadAround(reader, TimeValue(kStart, 0), 'F', 8);
            ReadAround(reader, TimeValue(kStart + 3, 0), 'B', 22);
            std::string value;
            reader.GetInfo("version", value);
        }
        reader.Close();
    } catch (const BaseException&) {
    }
}

/** The indexes of recordings of one and of three GOPs, for each reader. */
inline std::vector<std::string> IndexSeeds()
{
    using namespace index_detail;
    std::string pattern = (std::filesystem::temp_directory_path() / "wq-index-seed-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        return {};
    const std::filesystem::path dir(pattern);
    std::vector<std::string> seeds;
    for (const int gops : {1, 3}) {
        const std::string path = (dir / ("rec" + std::to_string(gops) + ".ava")).string();
        if (!WriteRecording(path, gops))
            continue;
        const std::string index = detail::ReadWhole(path.substr(0, path.size() - 4) + ".pmf");
        seeds.push_back('\0' + index);
        seeds.push_back('\1' + index);
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return seeds;
}

} // namespace wq::fuzz

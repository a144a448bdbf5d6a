#pragma once

// Recording files and storage indexes of the inspection tool's tests and screenshots, written
// with the recording-file library and SQLite in a folder of the caller's.

#include "avaf/element.h"
#include "avaf/writer.h"
#include "sqlite/CppSQLite3.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace fenwick::test {

/** 2021-03-04 05:06:07 UTC. */
constexpr int32_t kT0 = 1614834367;

inline wq::AVAFPacketPtr MakePacket(const wq::PacketType& type, int32_t seconds, int32_t micros, uint32_t bytes, char fill)
{
    std::shared_ptr<wq::AVAFPacket> packet;
    if (wq::IsEventPacketClass(type.typeClass))
        packet = std::make_shared<wq::AVAFEventPacket>();
    else if (type.typeClass == wq::kPacketClassAudio)
        packet = std::make_shared<wq::AVAFAudioPacket>();
    else
        packet = std::make_shared<wq::AVAFVideoPacket>();
    packet->setPacketType(type);
    packet->pkt_time = wq::TimeValue(seconds, micros);
    wq::SharedBytes payload = wq::MakeBytes(bytes);
    std::memset(payload.get(), fill, bytes);
    packet->setPayload(payload, bytes);
    return packet;
}

inline wq::AVAFGOPHeader GopFormat(uint32_t width, uint32_t height)
{
    wq::AVAFGOPHeader g;
    g.codec = 'H';
    g.fps = 30;
    g.width = width;
    g.height = height;
    return g;
}

/** A packet as written, in file order. */
struct Written {
    wq::PacketType type;
    int32_t seconds;
    int32_t micros;
    uint32_t bytes;
};

/**
 * Two GOPs on channel 7:0. GOP 0 (640x480): three seconds of an I frame and four P frames, a B
 * frame in the second second, an event in the third and an audio packet in each. GOP 1 (a format
 * change to 320x240): two seconds of an I frame and two P frames.
 */
inline std::vector<Written> WriteRecording(const std::string& ava, const std::string& pmf)
{
    std::vector<Written> written;
    wq::AVAFUnlimitedWriter writer;
    if (writer.open(ava, pmf, wq::ChannelOf(7, 0), nullptr, false) != 'p')
        return {};
    bool failed = false;
    auto add = [&](const wq::PacketType& type, int32_t s, int32_t us, uint32_t bytes, const wq::AVAFGOPHeader* gop = nullptr) {
        const char fill = static_cast<char>('A' + written.size() % 26);
        const wq::AVAFPacketPtr p = MakePacket(type, s, us, bytes, fill);
        const wq::AVAFResult r = gop ? writer.appendPacket(*gop, p) : writer.appendPacket(p);
        failed |= !(r == 'p' || r == 0x10 || r == 0x11);
        written.push_back(Written{type, s, us, bytes});
    };
    const wq::AVAFGOPHeader big = GopFormat(640, 480), small = GopFormat(320, 240);
    for (int32_t s = 0; s < 3; ++s) {
        add(wq::kPacketVideoI, kT0 + s, 0, 300, s == 0 ? &big : nullptr);
        for (int i = 1; i <= 4; ++i)
            add(wq::kPacketVideoP, kT0 + s, i * 200000, 100);
        add(wq::kPacketAudioGeneric, kT0 + s, 500000, 20);
        if (s == 1)
            add(wq::kPacketVideoB, kT0 + s, 900000, 50);
        if (s == 2)
            add(wq::kPacketCamMotionBegin, kT0 + s, 900000, 40);
    }
    for (int32_t s = 3; s < 5; ++s) {
        add(wq::kPacketVideoI, kT0 + s, 0, 200, s == 3 ? &small : nullptr);
        for (int i = 1; i <= 2; ++i)
            add(wq::kPacketVideoP, kT0 + s, i * 300000, 80);
    }
    if (writer.close() != 'p' || failed)
        return {};
    return written;
}

struct IndexRow {
    std::string id;
    int64_t start;
    int64_t end;
};

/** A storage index (throws CppSQLite3Exception when it cannot be written) with the table as recorders write it, and the rows given. */
inline void WriteIndex(const std::string& path, const std::vector<IndexRow>& rows)
{
    wq::CppSQLite3DB db;
    db.Open(path);
    db.ExecuteUpdate(
        "CREATE TABLE tbl_fmf (ava_file_id TEXT DEFAULT '0000', repos_id INTEGER DEFAULT 0, repos_base TEXT "
        "DEFAULT '?', channel_id TEXT DEFAULT '0:0', start_time INTEGER DEFAULT 0, end_time INTEGER DEFAULT 0, "
        "state TEXT DEFAULT 'E', volume_id INTEGER DEFAULT 0, PRIMARY KEY (ava_file_id, repos_id));");
    int volume = 1;
    for (const IndexRow& row : rows)
        db.ExecuteUpdate("INSERT INTO tbl_fmf VALUES (?, 3, '/media/disk', '7:0', ?, ?, 'F', ?);",
            {row.id, row.start, row.end, volume++});
    db.Close();
}

} // namespace fenwick::test

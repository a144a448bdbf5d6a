/*
 * Builds starting inputs in the byte layouts that the functions of AvafFuzzTarget.h take apart, so
 * a layout change there needs the same change here. Whole-file seeds pass through the real writer
 * into a temporary folder and are read back as strings, event seeds are spelled out as XML, and
 * multiple-video seeds are packed in memory. The helpers in detail also serve the index fuzz
 * target, which makes its own recordings with them.
 */
#pragma once

// Small valid inputs for the recording-file fuzz entries: whole recordings made by the writer
// (versions 1 and 2, with key and P frames, an event and a multiple-video packet), event
// payloads of every known kind, and multiple-video extension and payload pairs.

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "avaf/element.h"
#include "avaf/writer.h"

namespace wq::fuzz {

namespace detail {

// Fills in the packet it is given and hands the same object back, so a freshly made packet can be
// built inside the appendPacket call. The payload goes into a new buffer without a terminating
// NUL.
inline std::shared_ptr<AVAFPacket> SeedPacket(std::shared_ptr<AVAFPacket> packet, const PacketType& type,
                                              int32_t seconds, int32_t micros, const std::string& payload)
{
    packet->setPacketType(type);
    packet->pkt_time = TimeValue(seconds, micros);
    SharedBytes bytes = MakeBytes(payload.size());
    std::memcpy(bytes.get(), payload.data(), payload.size());
    packet->setPayload(bytes, static_cast<uint32_t>(payload.size()));
    return packet;
}

// Reads raw bytes with no whitespace skipped or line ends changed. A file that cannot be opened
// gives an empty string, not an error.
inline std::string ReadWhole(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace detail

inline std::vector<std::string> FileSeeds()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "avaf-seed-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so from here on pattern holds the real folder
    // name.
    if (!mkdtemp(pattern.data()))
        return {};
    const std::filesystem::path dir(pattern);
    std::vector<std::string> seeds;
    for (const bool versionOne : {true, false}) {
        const std::string path = (dir / (versionOne ? "v1.ava" : "v2.ava")).string();
        {
            AVAFUnlimitedWriter writer;
            // A version whose file cannot be opened is left out; the other is still tried and the
            // folder is still removed below.
            if (writer.open(path, path + ".pmf", ChannelOf(3, 0), nullptr, versionOne) != avaf_result::kSuccess)
                continue;
            AVAFGOPHeader gop;
            gop.codec = 'H';
            gop.fps = 30;
            gop.width = 320;
            gop.height = 240;
            const int32_t t = 1500000000;
            writer.appendPacket(gop, detail::SeedPacket(std::make_shared<AVAFVideoPacket>(), kPacketVideoI, t, 0,
                                                        std::string(48, 'I')));
            writer.appendPacket(detail::SeedPacket(std::make_shared<AVAFVideoPacket>(), kPacketVideoP, t, 40000,
                                                   std::string(16, 'P')));
            writer.appendPacket(detail::SeedPacket(std::make_shared<AVAFEventPacket>(), PacketType{20, 1}, t, 50000,
                                                   "<wq:event xmlns:wq=\"urn:wq\"><wq:channel id=\"3:0\"/></wq:event>"));
            AVAFImageMap images;
            // The second field is the image's length and must equal the size given to MakeBytes,
            // since readers walk the bytes by that length.
            images[0] = AVAFImage{1, 8, MakeBytes(8)};
            images[1] = AVAFImage{2, 4, MakeBytes(4)};
            std::memset(images[0].bytes.get(), 'a', 8);
            std::memset(images[1].bytes.get(), 'b', 4);
            if (auto mv = makeMultipleVideoPacket(images)) {
                mv->setPacketType(kPacketVideoMultipleP);
                mv->pkt_time = TimeValue(t, 80000);
                writer.appendPacket(mv);
            }
            // Must come before the file is read back, because written packets may still sit in the
            // stream's buffer until then.
            writer.close();
        }
        seeds.push_back(detail::ReadWhole(path));
    }
    std::error_code ec;
    // The error_code form does not throw on a failed removal, so the seeds are still returned.
    std::filesystem::remove_all(dir, ec);
    return seeds;
}

/** Each seed: the selector byte of FuzzEventPacket, then the payload. */
inline std::vector<std::string> EventSeeds()
{
    // Order matters: an entry's index becomes the selector into kFuzzEventTypes. The entry at
    // index 5, for example, reaches type {20, 1}. The "LR-READY" entry is two adjacent literals
    // forming one body; a comma between them would shift every later entry to the wrong type.
    const char* const bodies[] = {
        "<wq:new_alarm channel=\"3:0\" alarm_id=\"7\" type=\"EVENT:CAM_MOTION_BEGIN,20:1\" state=\"ACTIVE\" time=\"1500000000\"/>",
        "<wq:active_alarm_summary channel=\"1:0\" total=\"5\"/>",
        "<wq:mwindow id=\"3\" percentage=\"20\"/><wq:mwindow id=\"1\" percentage=\"5\"/>",
        "<wq:mwindow channel=\"2:0\" id=\"1\" xpos=\"3\" ypos=\"4\" width=\"5\" height=\"6\" percentage=\"70\"/>",
        "<wq:mwindow channel=\"2:0\" id=\"9\"/>",
        "<wq:channel id=\"0:1\"/>",
        "<wq:channel id=\"4:0\" name=\"yard\"><wq:swindow id=\"4:1\" name=\"gate\" width=\"3\" height=\"4\" enabled=\"Y\"/></wq:channel>",
        "<wq:channel id=\"5:0\" state=\"LR-READY\"><wq:attribute key=\"live.codecs\" value=\"h264-jpeg\"/>"
        "<wq:attribute key=\"recording.request\" value=\"MANUAL,EVENT_END\"/></wq:channel>",
        "<wq:channel id=\"6:0\" lfr_begin_time=\"1\" lfr_end_time=\"2\" ffr_begin_time=\"3\" ffr_end_time=\"4\"/>",
        "<wq:account id=\"8\" name=\"ann\" force=\"y\" reason=\"admin\"/>",
        "<wq:account id=\"8\" msg_id=\"m1\"/>",
        "<wq:account id=\"8\" msg_id=\"m2\" channel=\"7:0\"/>",
    };
    std::vector<std::string> seeds;
    uint8_t selector = 0;
    // The selector is added as a one-character string so that the value 0 survives as a real byte.
    // The wrapper element declares the wq prefix that the bodies use.
    for (const char* body : bodies)
        seeds.push_back(std::string(1, static_cast<char>(selector++)) + "<wq:event xmlns:wq=\"urn:wq\">" + body +
                        "</wq:event>");
    return seeds;
}

/** Each seed: the extension length byte, the extension, the payload. */
inline std::vector<std::string> MultipleVideoSeeds()
{
    std::vector<std::string> seeds;
    for (const uint32_t count : {1u, 3u}) {
        AVAFImageMap images;
        for (uint32_t i = 0; i < count; ++i) {
            // With three images the lengths are 6, 7 and 8 bytes, filled with 'a', 'b' and 'c', so
            // a mixed-up boundary or order shows in the content.
            images[static_cast<int32_t>(i)] = AVAFImage{static_cast<int32_t>(i + 1), 6 + i, MakeBytes(6 + i)};
            std::memset(images[static_cast<int32_t>(i)].bytes.get(), 'a' + static_cast<int>(i), 6 + i);
        }
        const auto packet = makeMultipleVideoPacket(images);
        if (!packet)
            continue;
        // One byte holds the length, so the extension must not exceed 255 bytes or
        // FuzzMultipleVideo would split the seed in the wrong place. With an extension of 20
        // bytes, the payload starts at offset 21.
        std::string seed(1, static_cast<char>(packet->eph_len));
        seed.append(packet->eph.get(), packet->eph_len);
        seed.append(packet->payload.get(), packet->payload_len);
        seeds.push_back(seed);
    }
    return seeds;
}

} // namespace wq::fuzz

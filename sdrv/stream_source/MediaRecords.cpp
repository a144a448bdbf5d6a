#include "sdrv/stream_source/MediaRecords.h"

#include "avaf/element.h"
#include "sdrv/stream_source/StreamData.h"

namespace wq {

namespace {

template <typename Buffer>
std::shared_ptr<Buffer> CopyOf(const char* bytes, uint32_t length)
{
    auto buffer = std::make_shared<Buffer>();
    if (!bytes || buffer->CopyFrom(bytes, length) != UMC::UMC_OK)
        return nullptr;
    return buffer;
}

} // namespace

double PacketRecordTime(const AVAFPacket& packet)
{
    return PacketTime(packet.pkt_time.seconds, packet.pkt_time.microseconds);
}

std::shared_ptr<StreamData> MediaRecordOf(const AVAFPacket& packet, const Channel::retval& channel)
{
    const std::type_info& kind = packet.typeId();
    if (kind == typeid(AVAFVideoPacket)) {
        VideoData::Pictures frames;
        frames[0] = CopyOf<UMC::VideoData>(packet.payload.get(), packet.payload_len);
        if (!frames[0])
            return nullptr;
        return std::make_shared<VideoData>(packet.packetType(), PacketRecordTime(packet), channel, std::move(frames));
    }
    if (kind == typeid(AVAFMultipleVideoPacket)) {
        VideoData::Pictures frames;
        VideoData::LensWords sensors{};
        for (const auto& [number, image] : static_cast<const AVAFMultipleVideoPacket&>(packet).images) {
            // The picture number is the sender's: only the four slots a record has are taken.
            if (number < 1 || number > static_cast<int32_t>(VideoData::kSlots) || !image.bytes)
                continue;
            const size_t slot = static_cast<size_t>(number - 1);
            frames[slot] = CopyOf<UMC::VideoData>(image.bytes.get(), image.length);
            sensors[slot] = static_cast<uint32_t>(image.tag);
        }
        return std::make_shared<VideoData>(packet.packetType(), PacketRecordTime(packet), channel, std::move(frames),
                                           sensors);
    }
    if (kind == typeid(AVAFAudioPacket)) {
        auto buffer = CopyOf<UMC::AudioData>(packet.payload.get(), packet.payload_len);
        if (!buffer)
            return nullptr;
        return std::make_shared<AudioData>(PacketRecordTime(packet), std::move(buffer));
    }
    return nullptr;
}

} // namespace wq

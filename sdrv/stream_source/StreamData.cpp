#include "sdrv/stream_source/StreamData.h"

#include <utility>

namespace wq {

int32_t CodecFromLetter(char letter)
{
    switch (letter) {
    case 'J':
        return kCodecMjpeg;
    case 'M':
        return kCodecMpeg4;
    case 'H':
        return kCodecH264;
    case 'N':
        return kCodecNoVideo;
    default:
        return kCodecUnknown;
    }
}

double PacketTime(int64_t seconds, int64_t microseconds)
{
    return static_cast<double>(seconds) + static_cast<double>(microseconds) * 1e-6;
}

bool IsKeyPicture(const PacketType& type)
{
    return type.typeClass == kPacketClassVideo &&
           (type.subType == kPacketVideoI.subType || type.subType == kPacketVideoMultipleI.subType);
}

StreamData::~StreamData() = default;

HeaderData::HeaderData(int32_t codec, int32_t playMode, int32_t fps, int32_t width, int32_t height,
                       int32_t audioCodec)
    : StreamData(kType), codec(codec), playMode(playMode), fps(fps), width(width), height(height),
      audioCodec(audioCodec)
{
}
HeaderData::~HeaderData() = default;

VideoData::VideoData(const PacketType& packetType, double time, const Channel::retval& channel, Pictures frames,
                     const LensWords& lensWords)
    : StreamData(kType), packetType(packetType), time(time), frames(std::move(frames)), lensWords(lensWords),
      channel(channel)
{
}
VideoData::~VideoData() = default;

const std::shared_ptr<UMC::VideoData>& VideoData::picture(size_t slot) const
{
    static const std::shared_ptr<UMC::VideoData> kNone;
    return slot < kSlots ? frames[slot] : kNone;
}

AudioData::AudioData(double time, std::shared_ptr<UMC::AudioData> buffer)
    : StreamData(kType), time(time), buffer(std::move(buffer))
{
}
AudioData::~AudioData() = default;

SeekData::SeekData(double time, int32_t reserved, int32_t direction, double speed, uint8_t gopMode)
    : StreamData(kType), time(time), reserved(reserved), direction(direction), speed(speed), gopMode(gopMode)
{
}
SeekData::~SeekData() = default;

InformationData::InformationData(int32_t code, int32_t value, std::string text)
    : StreamData(kType), code(code), value(value), text(std::move(text))
{
}
InformationData::~InformationData() = default;

EndOfStreamData::EndOfStreamData() : StreamData(kType) {}
EndOfStreamData::~EndOfStreamData() = default;

MeetBoundaryData::MeetBoundaryData() : StreamData(kType) {}
MeetBoundaryData::~MeetBoundaryData() = default;

ROIData::ROIData(float left, float top, float width, float height, int32_t tag)
    : StreamData(kType), left(left), top(top), width(width), height(height), tag(tag)
{
}
ROIData::~ROIData() = default;

ROIData ROIData::FromEdges(float left, float top, float right, float bottom, int32_t tag)
{
    return ROIData(left, top, right - left, bottom - top, tag);
}

} // namespace wq

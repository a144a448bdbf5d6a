#pragma once

// The stream data records: everything that travels between the operators of one video tile.
// A producer makes a record, hands it on at once inside a shared pointer, and never changes it
// again (the header's play mode alone is set by the source operator before it passes the header
// on). Consumers switch on `type` and cast with StreamDataCast. The records with heavier members
// live beside this file: EventData.h and QueryData.h.

#include "platform/codec/AudioData.h"
#include "platform/codec/VideoData.h"
#include "xutil/domain.h"
#include "xutil/packet_type.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace wq {

/** Codec ids of the header record and the decoder. */
inline constexpr int32_t kCodecUnknown = 0;
inline constexpr int32_t kCodecMjpeg = 2;
inline constexpr int32_t kCodecMpeg4 = 4;
inline constexpr int32_t kCodecH264 = 8;
inline constexpr int32_t kCodecAac = 16;
inline constexpr int32_t kCodecMp3 = 32;
inline constexpr int32_t kCodecNoVideo = 64;

/** The video codec of a stream header's codec letter: 'J' Motion JPEG, 'M' MPEG-4, 'H' H.264,
 *  'N' no video; any other letter is unrecognised (0). */
int32_t CodecFromLetter(char letter);

/** A packet's time in seconds: seconds + microseconds x 10^-6. */
double PacketTime(int64_t seconds, int64_t microseconds);

/** Whether the packet type is a key picture: video class 1 with sub-type 1 (I picture) or 10
 *  (multi-lens I picture). */
bool IsKeyPicture(const PacketType& type);

/** Base of the records; `type` names the concrete class (its kType). */
class StreamData {
public:
    static constexpr int32_t kHeader = 1;
    static constexpr int32_t kVideo = 2;
    static constexpr int32_t kAudio = 3;
    static constexpr int32_t kEvent = 5;
    static constexpr int32_t kSeek = 6;
    static constexpr int32_t kInformation = 7;
    static constexpr int32_t kEndOfStream = 8;
    static constexpr int32_t kMeetBoundary = 9;
    static constexpr int32_t kRoi = 11;
    static constexpr int32_t kQuery = 13;
    static constexpr int32_t kQuantizedQuery = 14;

    virtual ~StreamData();

    int32_t type;

protected:
    explicit StreamData(int32_t type) : type(type) {}
    StreamData(const StreamData&) = default;
    StreamData& operator=(const StreamData&) = default;
};

/** The record as its concrete class, or null when it is of another class. */
template <class Record>
std::shared_ptr<Record> StreamDataCast(const std::shared_ptr<StreamData>& data)
{
    if (!data || data->type != Record::kType)
        return nullptr;
    return std::static_pointer_cast<Record>(data);
}

/** The stream header: codec and picture format of what follows. */
class HeaderData : public StreamData {
public:
    static constexpr int32_t kType = kHeader;

    HeaderData(int32_t codec, int32_t playMode, int32_t fps, int32_t width, int32_t height,
               int32_t audioCodec = 0);
    HeaderData(const HeaderData&) = default;
    HeaderData& operator=(const HeaderData&) = default;
    ~HeaderData() override;

    int32_t codec;    //< video codec id (kCodec*)
    int32_t playMode; //< 0 as produced; 1 live, 2 playback once the source operator passed it
    int32_t fps;
    int32_t width;
    int32_t height;
    int32_t audioCodec; //< kCodecAac, kCodecMp3, or 0 (no audio)
};

/** One video packet: one picture, or up to four pictures of a multi-lens camera. The pictures
 *  are compressed bytes from a source and decoded pictures after the decoder. */
class VideoData : public StreamData {
public:
    static constexpr int32_t kType = kVideo;
    static constexpr size_t kSlots = 4;
    using Pictures = std::array<std::shared_ptr<UMC::VideoData>, kSlots>;
    using ReducedPictures = std::array<std::shared_ptr<const UMC::VideoData>, kSlots>;
    using LensWords = std::array<uint32_t, kSlots>;

    VideoData(const PacketType& packetType, double time, const Channel::retval& channel, Pictures frames,
              const LensWords& lensWords = {});
    ~VideoData() override;

    /** Picture `slot` (lens slot - 1 of a multi-lens packet); empty where the packet carried
     *  none or the slot is out of range. */
    const std::shared_ptr<UMC::VideoData>& picture(size_t slot) const;
    bool isKeyFrame() const { return IsKeyPicture(packetType); }

    PacketType packetType;
    double time;
    Pictures frames;
    LensWords lensWords; //< per-lens words of a multi-lens packet; zeros otherwise
    Channel::retval channel;
    /** The decoded pictures averaged down by `reduction` for the tile that shows them small, made
     *  by the decoder while each picture is fresh in the cache; empty when the tile shows them at
     *  about their size (and in compressed records). */
    ReducedPictures reduced;
    int32_t reduction = 1;
};

/** One audio packet, compressed from a source or decoded. */
class AudioData : public StreamData {
public:
    static constexpr int32_t kType = kAudio;

    AudioData(double time, std::shared_ptr<UMC::AudioData> buffer);
    ~AudioData() override;

    double time;
    std::shared_ptr<UMC::AudioData> buffer;
};

/** Marker: the stream (re)starts at a position, direction and speed. */
class SeekData : public StreamData {
public:
    static constexpr int32_t kType = kSeek;

    SeekData(double time, int32_t reserved, int32_t direction, double speed, uint8_t gopMode);
    ~SeekData() override;

    double time;        //< the position the stream starts from; 0 for live
    int32_t reserved;   //< 0 from every producer
    int32_t direction;  //< 1 forward, -1 backward
    double speed;       //< 1.0 for live
    uint8_t gopMode;    //< the alternate-rate flag of the seek that made the record
};

/** A numbered piece of information with a value and a text. */
class InformationData : public StreamData {
public:
    static constexpr int32_t kType = kInformation;

    static constexpr int32_t kBitrate = 1;
    static constexpr int32_t kSourceFrameRate = 4;
    static constexpr int32_t kDecodeFrameRate = 5;
    static constexpr int32_t kChannelName = 6;
    static constexpr int32_t kDisconnected = 7;
    static constexpr int32_t kDataCorrupted = 8;
    static constexpr int32_t kChannelRemoved = 10;

    InformationData(int32_t code, int32_t value, std::string text = {});
    ~InformationData() override;

    int32_t code;
    int32_t value;
    std::string text;
};

/** Marker: the stream ended. */
class EndOfStreamData : public StreamData {
public:
    static constexpr int32_t kType = kEndOfStream;
    EndOfStreamData();
    ~EndOfStreamData() override;
};

/** Marker: playback reached the boundary the viewer set. */
class MeetBoundaryData : public StreamData {
public:
    static constexpr int32_t kType = kMeetBoundary;
    MeetBoundaryData();
    ~MeetBoundaryData() override;
};

/** The region of interest of the picture, in fractions of the picture (the whole picture is 0,
 *  0, 1, 1). Also kept by value. */
class ROIData : public StreamData {
public:
    static constexpr int32_t kType = kRoi;

    ROIData(float left = 0.0f, float top = 0.0f, float width = 1.0f, float height = 1.0f, int32_t tag = 0);
    ROIData(const ROIData&) = default;
    ROIData& operator=(const ROIData&) = default;
    ~ROIData() override;

    /** The region from its four edges (right and bottom as fractions, not sizes). */
    static ROIData FromEdges(float left, float top, float right, float bottom, int32_t tag = 0);
    float right() const { return left + width; }
    float bottom() const { return top + height; }

    float left;
    float top;
    float width;
    float height;
    int32_t tag; //< travels with the region: the sensor index or the region frame's word
};

} // namespace wq

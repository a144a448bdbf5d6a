/*
 * Writes a recording and its index from generated or ready-encoded pictures. The steps have a
 * fixed order: the writer opens both files, the first picture brings the format header, the other
 * pictures and events follow in time order, and only after the writer has closed are the clip, the
 * alarm and the channel name put in the index. The returned lists hold the times handed to the
 * writer, so that a reader's output can be compared with them.
 */
#include "testing/recorder-sim/stream/TestRecording.h"

#include <cstring>
#include <algorithm>
#include <memory>
#include <stdexcept>

#include <boost/make_shared.hpp>

#include "avaf/element.h"
#include "avaf/indexer.h"
#include "avaf/writer.h"
#include "testing/recorder-sim/stream/EventXml.h"
#include "testing/recorder-sim/stream/TestPictures.h"

namespace wq::sim {

namespace {

// Fills the fields that every packet kind shares. The bytes are copied into a payload of the
// packet's own, so the caller's buffer may go afterwards.
std::shared_ptr<AVAFPacket> Packet(std::shared_ptr<AVAFPacket> packet, const PacketType& type, const TimeValue& time,
                                   const Channel::retval& channel, const void* bytes, size_t length)
{
    packet->setPacketType(type);
    packet->pkt_time = time;
    packet->channel = channel;
    SharedBytes payload = MakeBytes(length);
    std::memcpy(payload.get(), bytes, length);
    packet->setPayload(payload, static_cast<uint32_t>(length));
    return packet;
}

} // namespace

std::shared_ptr<AVAFPacket> MakePicturePacket(const EncodedPicture& picture, const Channel::retval& channel,
                                              const TimeValue& time)
{
    return Packet(std::make_shared<AVAFVideoPacket>(), picture.keyFrame ? kPacketVideoI : kPacketVideoP, time, channel,
                  picture.bytes.data(), picture.bytes.size());
}

std::shared_ptr<const std::vector<EncodedPicture>> EncodeTestLoop(const TestRecordingSpec& spec, int seconds)
{
    TestPictureEncoder encoder(spec.codec, spec.width, spec.height, spec.fps, spec.gopSize, spec.bitRate);
    // Rounds down to whole groups, so that a loop starts again on a key picture: 3 s at 25 fps in
    // groups of 30 is 75 / 30 = 2 groups, 60 pictures. There is at least one group, even when it
    // lasts longer than `seconds`.
    const int groups = std::max(1, seconds * spec.fps / std::max(1, spec.gopSize));
    auto pictures = std::make_shared<std::vector<EncodedPicture>>();
    pictures->reserve(size_t(groups) * size_t(spec.gopSize));
    for (int i = 0; i < groups * spec.gopSize; ++i)
        pictures->push_back(encoder.next());
    return pictures;
}

TestRecordingContent WriteTestRecording(const TestRecordingSpec& spec)
{
    // Stays null when ready pictures are given; the loop below tells the two cases apart by that.
    std::unique_ptr<TestPictureEncoder> encoder;
    if (!spec.pictures || spec.pictures->empty())
        encoder = std::make_unique<TestPictureEncoder>(spec.codec, spec.width, spec.height, spec.fps, spec.gopSize,
                                                       spec.bitRate);
    AVAFUnlimitedWriter writer;
    writer.setDurability(spec.durability);
    if (writer.open(spec.avaPath, spec.pmfPath, spec.channel, nullptr, false) != avaf_result::kSuccess)
        throw std::runtime_error("cannot create the recording " + spec.avaPath);
    AVAFGOPHeader format = DefaultGOPHeader();
    format.codec = spec.codec;
    format.fps = static_cast<uint32_t>(spec.fps);
    format.width = static_cast<uint32_t>(spec.width);
    format.height = static_cast<uint32_t>(spec.height);

    TestRecordingContent content;
    const int frames = spec.seconds * spec.fps;
    for (int i = 0; i < frames; ++i) {
        // Whole seconds and the rest are worked out apart, so rounding does not add up: at 30 fps
        // a picture lasts 33333 us, picture 29 is at 0.966657 s and picture 30 at exactly 1 s. For
        // 10 fps, picture 23 is at 2.3 s.
        const TimeValue time = spec.start + TimeValue(i / spec.fps, (i % spec.fps) * (1000000 / spec.fps));
        if (spec.events && i % spec.fps == 0) {
            const std::string xml = VideoLostXml(spec.channel);
            auto event = Packet(std::make_shared<AVAFEventPacket>(), kPacketCamVloss, time, spec.channel,
                                xml.data(), xml.size());
            // Second 0 gets no event, because the first packet in the file is the picture that
            // brings the format header. A recording of 4 s thus has events at 1, 2 and 3 s.
            if (i > 0 && writer.appendPacket(event) == avaf_result::kIoError)
                throw std::runtime_error("cannot write an event packet");
            if (i > 0)
                content.eventTimes.push_back(time);
        }
        // Ready pictures repeat: with 100 of them, picture 130 is number 30. Their key flags go
        // along, so groups stay regular only if the loop holds whole groups.
        const EncodedPicture picture = encoder ? encoder->next() : (*spec.pictures)[size_t(i) % spec.pictures->size()];
        std::shared_ptr<AVAFPacket> video;
        if (spec.lenses > 1) {
            AVAFImageMap images;
            // Each lens gets its own copy of the same picture, under key 1 to 4 and tag 101 to
            // 104; a larger `lenses` is cut to 4.
            for (int lens = 1; lens <= std::min(spec.lenses, 4); ++lens) {
                AVAFImage& image = images[lens];
                image.tag = 100 + lens;
                image.length = static_cast<uint32_t>(picture.bytes.size());
                image.bytes = MakeBytes(picture.bytes.size());
                std::memcpy(image.bytes.get(), picture.bytes.data(), picture.bytes.size());
            }
            video = makeMultipleVideoPacket(images);
            // This branch does not go through Packet(), so type, time and channel are set by hand.
            video->setPacketType(picture.keyFrame ? kPacketVideoMultipleI : kPacketVideoMultipleP);
            video->pkt_time = time;
            video->channel = spec.channel;
        } else {
            video = Packet(std::make_shared<AVAFVideoPacket>(), picture.keyFrame ? kPacketVideoI : kPacketVideoP, time,
                           spec.channel, picture.bytes.data(), picture.bytes.size());
        }
        // The format header goes in with the first picture only. Results other than the three
        // tested below count as written.
        const AVAFResult r = i == 0 ? writer.appendPacket(format, video) : writer.appendPacket(video);
        if (r == avaf_result::kIoError || r == avaf_result::kInvalidPacket || r == avaf_result::kIndexError)
            throw std::runtime_error("cannot write a picture");
        content.videoTimes.push_back(time);
        content.keyFrames.push_back(picture.keyFrame);
    }
    // The end lies one picture interval after the last picture: 4 s at 10 fps ends at 4.0 s, with
    // the last picture at 3.9 s.
    const TimeValue end = spec.start + TimeValue(spec.seconds);
    auto clip = boost::make_shared<cmf_rec_t>();
    clip->clip_id = 1;
    clip->channel_id = spec.channel;
    clip->start_time = spec.start;
    clip->end_time = end;
    clip->type = 'M';
    auto alarm = boost::make_shared<amf_rec_t>();
    alarm->id = 1;
    alarm->name = "test alarm";
    alarm->type = {kPacketCamVloss};
    // The alarm begins at second 1, the time of the first event written.
    alarm->begin_time = spec.start + TimeValue(1);
    alarm->end_time = spec.start + TimeValue(2);
    // The order of evaluation matters: the writer closes first, then the clip and the alarm are
    // appended, each only if the step before succeeded.
    if (writer.close() != avaf_result::kSuccess ||
        (spec.clipRecords && (!writer.appendClip({clip}, spec.start, end) || !writer.appendAlarm({alarm}, end))))
        throw std::runtime_error("cannot finish the recording " + spec.avaPath);
    if (!spec.channelName.empty()) {
        AVAFIndexer index;
        index.SetDurability(spec.durability);
        index.Open(spec.pmfPath);
        // The result is kept so that the index is closed before a failure throws.
        const bool named = index.SetInfo("ChannelName", spec.channelName);
        index.Close();
        if (!named)
            throw std::runtime_error("cannot name the channel of " + spec.pmfPath);
    }
    return content;
}

} // namespace wq::sim

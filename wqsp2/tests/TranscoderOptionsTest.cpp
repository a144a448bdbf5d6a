/*
 * Pins down how the generated transcoder option messages treat defaults, field presence and
 * unknown enum values. The expected strings are raw wire bytes, so a changed field number, type or
 * default in the schema fails here.
 */
#include "wqsp2/wqsp2_internal_packet.pb.h"

#include <gtest/gtest.h>

namespace wq {
namespace {

using Mpeg4 = pb::transcoder_options_mpeg4_encoder_options;
using H264 = pb::transcoder_options_h264_encoder_options;
using Mjpeg = pb::transcoder_options_mjpeg_encoder_options;

TEST(TranscoderOptionsTest, NewAndEmptyMessagesReadTheDefaultsWithNothingPresent)
{
    Mpeg4 fresh;
    Mpeg4 parsed;
    // Zero bytes are a valid message with no fields set, so it must read like a new one.
    ASSERT_TRUE(parsed.ParseFromString(std::string()));
    for (const Mpeg4* m : {&fresh, &parsed}) {
        EXPECT_EQ(m->cformat(), pb::transcoder_options::YV12);
        EXPECT_EQ(m->width(), 320);
        EXPECT_EQ(m->height(), 240);
        EXPECT_EQ(m->bitrate(), 250000);
        EXPECT_EQ(m->framerate(), 15);
        EXPECT_EQ(m->profile(), 0);
        EXPECT_EQ(m->level(), 0);
        EXPECT_EQ(m->interlace(), pb::transcoder_options::PROGRESSIVE);
        EXPECT_FALSE(m->has_width());
        EXPECT_FALSE(m->has_interlace());
        // Defaults are supplied by the getters and take no space on the wire.
        EXPECT_EQ(m->ByteSizeLong(), 0u);
    }
    Mjpeg mjpeg;
    EXPECT_EQ(mjpeg.framerate(), 5);
    EXPECT_EQ(mjpeg.compression(), 85);
    EXPECT_EQ(H264().key_frame_interval(), 30);
}

TEST(TranscoderOptionsTest, AnUnknownInterlaceValueIsKeptAsAnUnknownField)
{
    // The key is 23 * 8 + 0 = 184, which as a varint is B8 01.
    const std::string wire("\xB8\x01\x01", 3); // field 23, varint 1
    Mpeg4 m;
    ASSERT_TRUE(m.ParseFromString(wire));
    EXPECT_FALSE(m.has_interlace());
    EXPECT_EQ(m.interlace(), pb::transcoder_options::PROGRESSIVE);
    // The value must survive being read and written again, though the getter shows the default.
    EXPECT_EQ(m.SerializeAsString(), wire);
}

TEST(TranscoderOptionsTest, ASetDefaultValueIsPresentAndSerialised)
{
    H264 m;
    // 30 is also the default, so only the presence bit tells this message from an empty one. The
    // key is 22 * 8 = 176, as a varint B0 01.
    m.set_key_frame_interval(30);
    EXPECT_TRUE(m.has_key_frame_interval());
    const std::string wire = m.SerializeAsString();
    EXPECT_EQ(wire, std::string("\xB0\x01\x1E", 3)); // field 22, varint 30
    H264 back;
    ASSERT_TRUE(back.ParseFromString(wire));
    EXPECT_TRUE(back.has_key_frame_interval());
    EXPECT_EQ(pb::transcoder_options::descriptor()->full_name(), "wq.pb.transcoder_options");
}

} // namespace
} // namespace wq

/*
 * Checks message names, the 58-byte header and the marshalling of messages against bytes written
 * out by hand. MakeValidRequest and GoldenRequest describe the same request in two forms, once
 * through the setters and once as raw bytes, so the tests can turn either into the other and
 * compare. The sender address has to be set on the built message before the two agree. The receipt
 * tests change bytes of a golden copy at fixed offsets, so a change of the header layout means
 * changing those offsets too.
 */
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "messaging/message.h"
#include "xutil/exception.h"

using namespace wq;

namespace {

const std::string kTid = "0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9";

// Builds a request that passes isValid. The validity test breaks one field of it at a time, so a
// field that isValid newly requires has to be set here as well, or every test that builds on this
// message fails.
std::shared_ptr<WQMBMessage> MakeValidRequest(const std::string& name = "Query.Vantor.Global.SystemBasic",
                                              const std::string& payload = "<x/>")
{
    auto m = std::make_shared<WQMBRequest>(WQMBMessageID(name), kPartyWorkstation);
    m->setReceiverType(kPartyRecorder);
    m->setMsgState(kStateAtomic);
    m->setSeq(1);
    m->setTid(WQMBTransactionID(kTid));
    m->setPayload(payload);
    return m;
}

std::vector<uint8_t> Bytes(std::initializer_list<int> values)
{
    std::vector<uint8_t> out;
    for (int v : values)
        out.push_back(static_cast<uint8_t>(v));
    return out;
}

void Append(std::vector<uint8_t>& out, const std::string& text)
{
    out.insert(out.end(), text.begin(), text.end());
}

// The request of the log-on finder's query from 192.168.1.10, written out byte by byte.
std::vector<uint8_t> GoldenRequest()
{
    // Byte 0 is the version and bytes 1 to 4 the sender, lowest byte first: 0xC0A8010A becomes 0A
    // 01 A8 C0. Message type, state, sender type and receiver type follow at bytes 5 to 8, and the
    // 36 characters of the identifier fill bytes 9 to 44.
    std::vector<uint8_t> g = Bytes({0x01, 0x0A, 0x01, 0xA8, 0xC0, 0xA1, 'A', 'A', 'E'});
    Append(g, kTid);
    // These 13 bytes complete the header, 9 + 36 + 13 = 58: sequence number 1, body type 1, name
    // length 0x1F = 31 and payload length 4. The four-byte numbers are stored lowest byte first,
    // and the two lengths must match the texts appended next.
    for (uint8_t b : Bytes({0x01, 0x00, 0x00, 0x00, 0x01, 0x1F, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00}))
        g.push_back(b);
    Append(g, "Query.Vantor.Global.SystemBasic");
    Append(g, "<x/>");
    return g;
}

} // namespace

TEST(MessageIdTest, SplitsNamesIntoParts)
{
    // The extra part is the fifth non-empty one; a sixth survives only in text(). The last row has
    // its four parts and is therefore built without an exception, yet isValid refuses its
    // category.
    struct Case {
        const char* text;
        const char* extra;
        bool valid;
    } cases[] = {
        {"Query.Vantor.Global.SystemBasic", "", true},
        {"Update.Vantor.Camera.Config.Two.Three", "Two", true},
        {"Control..Vantor.Global..Sync", "", true}, // empty parts are dropped
        {"Other.Vantor.Global.SystemBasic", "", false},
    };
    for (const Case& c : cases) {
        WQMBMessageID id(c.text);
        EXPECT_EQ(id.extra(), c.extra) << c.text;
        EXPECT_EQ(id.text(), c.text);
        EXPECT_EQ(id.isValid(), c.valid) << c.text;
    }
    WQMBMessageID six("Query.Vantor.Global.SystemBasic.Five.Six");
    EXPECT_EQ(six.category(), "Query");
    EXPECT_EQ(six.target(), "Vantor");
    EXPECT_EQ(six.subject(), "Global");
    EXPECT_EQ(six.command(), "SystemBasic");
    EXPECT_EQ(six.extra(), "Five");

    EXPECT_THROW(WQMBMessageID(""), InvalidArgumentException);
    EXPECT_THROW(WQMBMessageID("Query.Vantor.Global"), InitialException);
    // Four places between the dots are not enough: the empty one is dropped, which leaves three
    // parts.
    EXPECT_THROW(WQMBMessageID("Query.Vantor..Global"), InitialException);
    EXPECT_FALSE(WQMBMessageID().isValid());
}

TEST(MessageTest, NewMessageBecomesValidFieldByField)
{
    WQMBRequest m(1, WQMBTransactionID());
    EXPECT_FALSE(m.isValid());
    EXPECT_EQ(m.msg_state(), '?');
    EXPECT_EQ(m.body_type(), kBodyXml);
    EXPECT_TRUE(m.tid().isNil());

    auto valid = MakeValidRequest();
    EXPECT_TRUE(valid->isValid());
    // Each field that the validity test checks, broken alone.
    auto check = [&](auto&& breakIt) {
        // A new message for each case, so that no earlier breakage can be the reason for the
        // refusal.
        auto copy = MakeValidRequest();
        breakIt(*copy);
        EXPECT_FALSE(copy->isValid());
    };
    check([](WQMBMessage& x) { x.setMsgState(kStateNone); });
    check([](WQMBMessage& x) { x.setSenderType(0); });
    check([](WQMBMessage& x) { x.setReceiverType(0); });
    check([](WQMBMessage& x) { x.setBodyType(0); });
    check([](WQMBMessage& x) { x.setTid(WQMBTransactionID()); });
    // This leaves 35 characters instead of 36. The text is neither empty nor nil, so a test for
    // nil alone would let it pass.
    check([](WQMBMessage& x) { x.setTid(WQMBTransactionID(kTid.substr(1))); });
    check([](WQMBMessage& x) { x.setSeq(0); });

    EXPECT_THROW(m.setMsgId(WQMBMessageID("Other.Vantor.Global.X")), InvalidArgumentException);
    EXPECT_THROW(m.setPayload(std::string()), InvalidArgumentException);
    // Buffer and length must agree: a length without a buffer is refused, and so is a buffer with
    // length 0.
    EXPECT_THROW(m.setPayload(WQMBBytes(), 3), InvalidArgumentException);
    EXPECT_THROW(m.setPayload(WQMBBytes(new char[1]), 0), InvalidArgumentException);
}

TEST(MessageTest, MarshalsTheGoldenBytes)
{
    auto m = MakeValidRequest();
    m->setSender(0xC0A8010A); // 192.168.1.10
    auto [length, bytes] = marshal(*m);
    const std::vector<uint8_t> golden = GoldenRequest();
    ASSERT_EQ(length, golden.size());
    EXPECT_EQ(std::vector<uint8_t>(bytes.get(), bytes.get() + length), golden);

    // An identifier alone does not complete a message, and marshal throws rather than write out a
    // partial one.
    EXPECT_THROW(marshal(WQMBRequest(1, WQMBTransactionID(kTid))), InvalidArgumentException);
}

TEST(MessageTest, DemarshalsTheGoldenBytes)
{
    const std::vector<uint8_t> golden = GoldenRequest();
    // The third argument counts only the bytes after the header: 93 - 58 = 35 here, 31 for the
    // name and 4 for the payload.
    auto m = demarshal(golden.data(), golden.data() + WQMBHeader::kSize, golden.size() - WQMBHeader::kSize);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->msg_type(), kMsgRequest);
    EXPECT_EQ(m->ver(), 1);
    EXPECT_EQ(m->senderText(), "192.168.1.10");
    EXPECT_EQ(m->msg_state(), 'A');
    EXPECT_EQ(m->sender_type(), 'A');
    EXPECT_EQ(m->receiver_type(), 'E');
    EXPECT_EQ(m->tid().text(), kTid);
    EXPECT_EQ(m->seq(), 1u);
    EXPECT_EQ(m->body_type(), kBodyXml);
    EXPECT_EQ(m->msg_id().text(), "Query.Vantor.Global.SystemBasic");
    EXPECT_EQ(m->payloadText(), "<x/>");
    EXPECT_TRUE(m->async_msg_id().text().empty());
    EXPECT_TRUE(m->isValid());

    // And back: the rebuilt message marshals to the same bytes.
    auto [length, bytes] = marshal(*m);
    EXPECT_EQ(std::vector<uint8_t>(bytes.get(), bytes.get() + length), golden);
}

TEST(MessageTest, DemarshalAppliesTheReceiptLimits)
{
    // Keeps the golden header, drops the old name and payload and appends new ones. Only the
    // lowest byte of each length is written, which is enough while both stay below 256, because
    // the upper bytes are already zero.
    auto wireWith = [](const std::string& name, uint32_t payloadLength) {
        std::vector<uint8_t> wire = GoldenRequest();
        wire.resize(WQMBHeader::kSize);
        wire[50] = static_cast<uint8_t>(name.size());
        wire[54] = static_cast<uint8_t>(payloadLength);
        Append(wire, name);
        Append(wire, std::string(payloadLength, 'p'));
        return wire;
    };
    auto run = [](const std::vector<uint8_t>& wire) {
        return demarshal(wire.data(), wire.data() + 58, wire.size() - 58);
    };
    // Ten characters and 190 more make 200, the longest name accepted here. Breaking a length
    // limit gives a null message, while a name of acceptable length that is badly formed throws.
    const std::string longName = "Query.V.G." + std::string(190, 'x');
    EXPECT_FALSE(run(wireWith("Q.V.G.", 4))) << "six bytes";
    EXPECT_TRUE(run(wireWith(longName, 4))) << "200 bytes";
    EXPECT_FALSE(run(wireWith(longName + "x", 4))) << "201 bytes";
    EXPECT_FALSE(run(wireWith("Query.V.G.X", 0))) << "no payload";
    EXPECT_TRUE(run(wireWith("Query.V.G.X", 1)));
    // Seven bytes pass the length rule and reach the name rule: this one's category is unknown.
    EXPECT_THROW(run(wireWith("Q.V.G.X", 4)), InvalidArgumentException);
    // Ten bytes are long enough, but they split into only three parts, so the name cannot even be
    // built.
    EXPECT_THROW(run(wireWith("Query.V.GX", 4)), InitialException);
}

TEST(MessageTest, DemarshalRefusesUnknownTypesAndReadsShortIdentifiers)
{
    std::vector<uint8_t> wire = GoldenRequest();
    // The first value after the known types 0xA1 to 0xA3.
    wire[5] = 0xA4;
    EXPECT_THROW(demarshal(wire.data(), wire.data() + 58, wire.size() - 58), InvalidArgumentException);
    wire[5] = 0xA3;
    // The identifier starts at byte 9, so the zero replaces its eleventh character and the text
    // read back ends after ten.
    wire[9 + 10] = 0;
    auto m = demarshal(wire.data(), wire.data() + 58, wire.size() - 58);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->msg_type(), kMsgNotification);
    EXPECT_EQ(m->tid().text(), kTid.substr(0, 10));
    // A body shorter than the header announces is not read past its end.
    EXPECT_FALSE(demarshal(wire.data(), wire.data() + 58, wire.size() - 59));
}

TEST(MessageTest, HeaderLengthsAreCappedBeforeAnythingIsRead)
{
    uint8_t header[WQMBHeader::kSize] = {};
    auto lengths = [&](uint32_t name, uint32_t payload) {
        std::memcpy(header + 50, &name, 4);
        std::memcpy(header + 54, &payload, 4);
        return WQMBHeader::Lengths(header);
    };
    EXPECT_TRUE(lengths(31, WQMBHeader::kMaxPayloadLength).acceptable());
    EXPECT_FALSE(lengths(31, WQMBHeader::kMaxPayloadLength + 1).acceptable());
    // Read as a signed number this would be -1 and slip under an upper limit.
    EXPECT_FALSE(lengths(31, 0xFFFFFFFF).acceptable());
    // Four different byte values reveal a swapped or lost byte at once.
    EXPECT_EQ(lengths(0x01020304, 5).nameLength, 0x01020304u);
}

TEST(MessageTest, DumpShowsCodesAsText)
{
    WQMBRequest fresh(1, WQMBTransactionID());
    ::testing::internal::CaptureStdout();
    // With 1 the line is only returned; with 0, as further down, it is printed. GetCapturedStdout
    // must end this capture before the next one may start.
    const std::string line = fresh.dump(1);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(line, "ver[0x01], sender[0.0.0.0:0], msg_state[NONE], sender_type[NONE], receiver_type[NONE], "
                    "msg_type[REQUEST], seq[0], body_type[XML], tid[00000000-0000-0000-0000-000000000000], "
                    "msg_id[], async_msg_id[], payload_len[0].\n");
    ::testing::internal::CaptureStdout();
    MakeValidRequest()->dump(0);
    const std::string shown = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(shown.find("msg_state[ATOMIC], sender_type[PELION], receiver_type[Vantor]"), std::string::npos);
    EXPECT_EQ(shown.find("<x/>"), std::string::npos) << "the payload is never dumped";

    EXPECT_STREQ(PartyTypeText(0xA0), "SUBSCRIBER");
    EXPECT_STREQ(PartyTypeText(0xA1), "INTERNAL");
    EXPECT_STREQ(BodyTypeText(9), "PROBUF");
    EXPECT_STREQ(BodyTypeText(10), "NONE");
    EXPECT_STREQ(MsgStateText('P'), "PROGRESS");
}

TEST(MessageTest, MaskCredentialsHidesSecretsOnly)
{
    // Attribute names match in either case and behind a prefix such as new_. The quotes and the
    // blanks around the equals sign are kept, and an unterminated value is masked and given a
    // closing quote. Element text stays as it is.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"<wq:logon_system name='op' passphrase='AB:CD' query_detail='Y'/>",
         "<wq:logon_system name='op' passphrase='***' query_detail='Y'/>"},
        {"<a Password = \"x y\" new_passwd='z'/>", "<a Password = \"***\" new_passwd='***'/>"},
        {"<a passphrase='unterminated", "<a passphrase='***'"},
        {"<passphrase>text</passphrase>", "<passphrase>text</passphrase>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MaskCredentials(c.in), c.out) << c.in;
}

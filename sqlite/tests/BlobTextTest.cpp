/*
 * Checks the text form of binary data, first through EncodeBinary and DecodeBinary on raw buffers,
 * then through SQLiteBlobBuffer, which converts between bytes and text when either is asked for. A
 * text starts with an offset that was subtracted from the data bytes modulo 256; results of 0, 1
 * and 39 are written as pairs starting with 1, so neither a NUL nor an apostrophe is left in it.
 * The helper Encode cuts the closing NUL and Decode puts it back, so the tests can compare plain
 * byte vectors. One test also sends texts through an SQL string literal and a table.
 */
#include "sqlite/CppSQLite3.h"

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "xutil/tests/LogCapture.h"

namespace wq {
namespace {

using Bytes = std::vector<unsigned char>;

// Room for the text and its NUL. For 256 bytes this gives 3 + 65792 / 254 = 262, while the text of
// all 256 byte values takes 260 and its NUL one more.
size_t Capacity(size_t n)
{
    return 3 + (257 * n) / 254;
}

/** Encodes into a buffer of exactly the documented size; returns the text with its NUL cut. */
Bytes Encode(const Bytes& in, int32_t* result = nullptr)
{
    // The filler is not zero, so the check of out[n] below passes only if the encoder wrote the
    // NUL itself.
    Bytes out(Capacity(in.size()), 0xEE);
    const int32_t n = EncodeBinary(in.data(), static_cast<int32_t>(in.size()), out.data());
    if (result)
        *result = n;
    EXPECT_GE(n, 1);
    // Strictly less, because the NUL that n does not count still needs a place in the buffer.
    EXPECT_LT(static_cast<size_t>(n), out.size());
    EXPECT_EQ(out[static_cast<size_t>(n)], 0);
    out.resize(static_cast<size_t>(n));
    return out;
}

int32_t Decode(const Bytes& text, Bytes& out)
{
    Bytes in = text;
    in.push_back(0);
    // The text with its NUL is at least as long as the result: the offset byte yields no data and
    // an escape pair yields one byte.
    out.assign(in.size(), 0);
    const int32_t n = DecodeBinary(in.data(), out.data());
    // A failed decode returns a negative count, which must not turn into a huge size_t; the caller
    // then gets an empty vector.
    out.resize(n < 0 ? 0 : static_cast<size_t>(n));
    return n;
}

TEST(BlobTextTest, SingleZeroByteTakesOffsetOne)
{
    int32_t n = 0;
    EXPECT_EQ(Encode({0}, &n), (Bytes{1, 255}));
    EXPECT_EQ(n, 2);
}

TEST(BlobTextTest, AllByteValuesKeepOffsetOneAndEscapeThree)
{
    Bytes in;
    for (int b = 0; b < 256; ++b)
        in.push_back(static_cast<unsigned char>(b));
    int32_t n = 0;
    const Bytes text = Encode(in, &n);
    // One offset byte, 256 data bytes and three escapes. Each value occurs once, so any offset
    // would cost three escapes and the first one, 1, is kept.
    EXPECT_EQ(n, 260);

    // Offset 1; byte 0 wraps to 255; bytes 1, 2 and 40 land on 0, 1 and the apostrophe and are
    // written as the pairs 1 1, 1 2 and 1 3; every other byte b is written as b - 1.
    Bytes expected = {1, 255, 1, 1, 1, 2};
    for (int b = 3; b < 40; ++b)
        expected.push_back(static_cast<unsigned char>(b - 1));
    expected.insert(expected.end(), {1, 3});
    for (int b = 41; b < 256; ++b)
        expected.push_back(static_cast<unsigned char>(b - 1));
    EXPECT_EQ(text, expected);
}

TEST(BlobTextTest, OffsetChoice)
{
    struct Case {
        Bytes in;
        Bytes expected;
    };
    // The last row shows the search going on: offset 1 turns byte 1 into 0, offset 2 turns byte 2
    // into 0, and offset 3 gives 253, 254 and 255 without an escape.
    const Case cases[] = {
        {{}, {'x'}},
        // Byte 1 would need escaping with offset 1, so offset 2 is the first without escapes.
        {{1}, {2, 255}},
        {{'A', 'B'}, {1, 64, 65}},
        {{'\'', '\''}, {1, 38, 38}},
        {{0, 1, 2}, {3, 253, 254, 255}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Encode(c.in), c.expected);

    // Every offset from 1 to 38 is blocked by one of bytes 1..39 or their successors: the first
    // offset free of escapes is 40.
    Bytes blockers;
    for (int b = 1; b <= 38; ++b)
        blockers.push_back(static_cast<unsigned char>(b));
    const Bytes text = Encode(blockers);
    // Offset 39 would need no escape either, but the offset is part of the text and 39 is the
    // apostrophe, so it has to be passed over.
    EXPECT_EQ(text.front(), 40);
    EXPECT_EQ(text.size(), blockers.size() + 1);
}

TEST(BlobTextTest, EmptyAndDamagedTexts)
{
    Bytes out;
    EXPECT_EQ(Decode({'x'}, out), 0);
    EXPECT_EQ(Decode({}, out), 0);               // no offset byte at all
    EXPECT_EQ(Decode({5, 1, 4, 9}, out), -1);    // unknown escape
    EXPECT_EQ(Decode({5, 9, 1}, out), -1);       // escape cut off by the end
    // The pairs 1 1, 1 2 and 1 3 stand for 0, 1 and 39; adding the offset 5 gives 5, 6 and 44.
    EXPECT_EQ(Decode({5, 1, 1, 1, 2, 1, 3}, out), 3);
    EXPECT_EQ(out, (Bytes{5, 6, 44}));
}

TEST(BlobTextTest, DecodesInPlace)
{
    const Bytes in = {0, 1, 39, 200, 255, 0};
    Bytes text = Encode(in);
    text.push_back(0);
    // Source and target may be the same buffer because writing stays behind reading: the offset
    // byte is consumed before the first output, and an escape reads two bytes to write one.
    const int32_t n = DecodeBinary(text.data(), text.data());
    ASSERT_EQ(n, static_cast<int32_t>(in.size()));
    EXPECT_EQ(Bytes(text.begin(), text.begin() + n), in);
}

TEST(BlobTextTest, RandomBuffersRoundTripAndStaySqlSafe)
{
    // Taking the seed from GoogleTest instead of a clock lets a failing run be repeated with the
    // same buffers.
    std::mt19937 random(static_cast<uint32_t>(::testing::UnitTest::GetInstance()->random_seed()));
    std::vector<Bytes> inputs;
    // Full-range noise, narrow alphabets that crowd many offsets, and the worst case for the
    // size bound: every byte value equally often.
    for (int round = 0; round < 200; ++round) {
        Bytes in(std::uniform_int_distribution<size_t>(0, 700)(random));
        const int spread = round % 3 == 0 ? 256 : round % 3 == 1 ? 4 : 64;
        // Sums above 255 wrap in the cast, so base 250 with spread 64 covers 250 to 255 and 0 to
        // 57.
        const int base = std::uniform_int_distribution<int>(0, 255)(random);
        for (auto& b : in)
            b = static_cast<unsigned char>(base + std::uniform_int_distribution<int>(0, spread - 1)(random));
        inputs.push_back(std::move(in));
    }
    // Nine copies make 2304 bytes with 27 escapes at any offset: 1 + 2304 + 27 = 2332 characters
    // and a NUL, against a capacity of 2334.
    Bytes uniform;
    for (int copy = 0; copy < 9; ++copy)
        for (int b = 0; b < 256; ++b)
            uniform.push_back(static_cast<unsigned char>(b));
    inputs.push_back(uniform);

    for (const auto& in : inputs) {
        const Bytes text = Encode(in);
        ASSERT_FALSE(text.empty());
        EXPECT_NE(text.front(), '\'');
        for (unsigned char c : text) {
            EXPECT_NE(c, 0);
            EXPECT_NE(c, '\'');
        }
        Bytes out;
        ASSERT_EQ(Decode(text, out), static_cast<int32_t>(in.size()));
        EXPECT_EQ(out, in);

        SQLiteBlobBuffer buffer;
        buffer.SetData(in.data(), static_cast<int32_t>(in.size()));
        // EncodedText gives no length, so strlen has to find the end; that works only because the
        // text holds no zero byte before its NUL.
        EXPECT_EQ(std::strlen(reinterpret_cast<const char*>(buffer.EncodedText())), text.size());
        SQLiteBlobBuffer back;
        back.SetEncodedText(buffer.EncodedText());
        ASSERT_EQ(back.DataLength(), static_cast<int32_t>(in.size()));
        if (!in.empty()) { // an empty buffer may hand back no data at all
            EXPECT_EQ(std::memcmp(back.Data(), in.data(), in.size()), 0);
        }
    }
}

TEST(BlobTextTest, TextFormSurvivesAnSqlStringLiteral)
{
    std::mt19937 random(static_cast<uint32_t>(::testing::UnitTest::GetInstance()->random_seed()));
    CppSQLite3DB db;
    db.Open(":memory:");
    db.ExecuteUpdate("CREATE TABLE t(k INTEGER, v TEXT)");
    // The fixed inputs are the edge cases: no data, nothing but apostrophes, and leading zeros.
    // The random ones can therefore start at length 1.
    std::vector<Bytes> inputs = {{}, {'\'', '\'', '\''}, {0, 0, 1}};
    for (int i = 0; i < 20; ++i) {
        Bytes in(std::uniform_int_distribution<size_t>(1, 300)(random));
        for (auto& b : in)
            b = static_cast<unsigned char>(std::uniform_int_distribution<int>(0, 255)(random));
        inputs.push_back(std::move(in));
    }
    for (size_t k = 0; k < inputs.size(); ++k) {
        SQLiteBlobBuffer buffer;
        buffer.SetData(inputs[k].data(), static_cast<int32_t>(inputs[k].size()));
        // The text is pasted between apostrophes without any quoting, so a single apostrophe or
        // NUL in it would end the literal or the statement early.
        const std::string sql = "INSERT INTO t VALUES(" + std::to_string(k) + ", '" +
                                reinterpret_cast<const char*>(buffer.EncodedText()) + "')";
        EXPECT_EQ(db.ExecuteUpdate(sql.c_str()), 1);
    }
    auto q = db.ExecuteQuery("SELECT k, v FROM t ORDER BY k");
    for (const auto& in : inputs) {
        ASSERT_FALSE(q.AtEnd());
        SQLiteBlobBuffer buffer;
        buffer.SetEncodedText(reinterpret_cast<const unsigned char*>(q.TextColumn(1)));
        ASSERT_EQ(buffer.DataLength(), static_cast<int32_t>(in.size()));
        EXPECT_EQ(Bytes(buffer.Data(), buffer.Data() + in.size()), in);
        // Stepping comes last, since SQLite keeps the pointer from TextColumn valid only until the
        // cursor moves.
        q.Step();
    }
    EXPECT_TRUE(q.AtEnd());
}

TEST(SQLiteBlobBufferTest, ConvertsOnDemandBetweenForms)
{
    SQLiteBlobBuffer buffer;
    EXPECT_EQ(buffer.Data(), nullptr);
    EXPECT_EQ(buffer.DataLength(), 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(buffer.EncodedText()), "x");
    // Asking for the text of an empty buffer must not make the placeholder "x" count as data.
    EXPECT_EQ(buffer.DataLength(), 0);

    const unsigned char bytes[] = {0, 1, 2, 40, 77};
    buffer.SetData(bytes, 5);
    const std::string text = reinterpret_cast<const char*>(buffer.EncodedText());
    EXPECT_EQ(text, reinterpret_cast<const char*>(buffer.EncodedText())); // encoded once
    EXPECT_EQ(buffer.DataLength(), 5);
    EXPECT_EQ(std::memcmp(buffer.Data(), bytes, 5), 0);
    EXPECT_EQ(text, reinterpret_cast<const char*>(buffer.EncodedText())); // and again

    // Reserve replaces the contents with writable room of the new length. The text of the earlier
    // five bytes must not survive it, which the comparison with a fresh encoding of 9, 8, 7 shows.
    unsigned char* room = buffer.Reserve(3);
    room[0] = 9;
    room[1] = 8;
    room[2] = 7;
    EXPECT_EQ(buffer.DataLength(), 3);
    EXPECT_EQ(Encode({9, 8, 7}), Bytes(buffer.EncodedText(), buffer.EncodedText() + 4));

    buffer.Clear();
    EXPECT_EQ(buffer.Data(), nullptr);
    EXPECT_EQ(buffer.DataLength(), 0);
}

TEST(SQLiteBlobBufferTest, ForeignTextThatDecodesLongerIsReencodedSafely)
{
    // A text written elsewhere may hold bytes that this encoder would escape (here the raw
    // apostrophe among all of 2..255 after offset 1): its binary then re-encodes longer than
    // the text it came from, which must not overrun the buffer.
    Bytes foreign = {1};
    // Values 0 and 1 are left out because they would end the text or start an escape. The rest
    // decode to 3 to 255 and 0, so offset 1 again needs the fewest escapes, one for each 40.
    for (int copy = 0; copy < 3; ++copy)
        for (int c = 2; c < 256; ++c)
            foreign.push_back(static_cast<unsigned char>(c));
    foreign.push_back(0);
    SQLiteBlobBuffer buffer;
    buffer.SetEncodedText(foreign.data());
    const int32_t length = buffer.DataLength();
    ASSERT_EQ(length, 3 * 254);
    const Bytes binary(buffer.Data(), buffer.Data() + length);
    const Bytes text(buffer.EncodedText(), buffer.EncodedText() + std::strlen(
        reinterpret_cast<const char*>(buffer.EncodedText())));
    EXPECT_EQ(text, Encode(binary));
    // The foreign text takes 1 + 762 + 1 = 764 bytes. The new one has 1 + 762 characters plus
    // three escapes and a NUL, 767 in all.
    EXPECT_GT(text.size() + 1, foreign.size());
    Bytes back;
    ASSERT_EQ(Decode(text, back), length);
    EXPECT_EQ(back, binary);
}

TEST(SQLiteBlobBufferTest, DamagedTextThrowsAndStaysIntact)
{
    wq::testing::LogCapture log("wq.common.cppsqlite");
    const unsigned char damaged[] = {7, 50, 1, 4, 60, 0};
    SQLiteBlobBuffer buffer;
    buffer.SetEncodedText(damaged);
    // The second attempt must fail like the first, not return bytes left over from the broken
    // decode; each attempt adds one log record.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            buffer.Data();
            FAIL() << "no exception";
        } catch (const CppSQLite3Exception& e) {
            EXPECT_EQ(e.Code(), 1000);
            EXPECT_STREQ(e.Message(), "CPPSQLITE_ERROR[1000]: Cannot decode binary");
            EXPECT_FALSE(e.GetLocations().empty());
        }
    }
    EXPECT_STREQ(reinterpret_cast<const char*>(buffer.EncodedText()),
                 reinterpret_cast<const char*>(damaged));
    ASSERT_EQ(log.records().size(), 2u);
    EXPECT_NE(log.records()[0].message.find("\terror: Cannot decode binary\t"), std::string::npos);

    // Comes after the log records are counted, so anything logged here cannot disturb that count.
    EXPECT_THROW(buffer.Reserve(-1), CppSQLite3Exception);
}

} // namespace
} // namespace wq

/*
 * Exercises UFileProtocol on real files, first through its own open, read, write, seek and close,
 * then as an FFmpeg AVIOContext that OpenContext makes and CloseContext gives back. Results follow
 * FFmpeg's manner: negative for an error, otherwise 0, a byte count or a position. A plain
 * ifstream then shows what reached the disk.
 */
#include "sdrv/export/UFileProtocol.h"

#include "testing/support/TempDir.h"

extern "C" {
#include <libavformat/avio.h>
#include <libavutil/error.h>
}

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace wq;

namespace {

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

TEST(UFileProtocolTest, WritesReadsAndSeeksAPathInAnyScript)
{
    wq::testing::TempDir dir("wq-ufile");
    const std::string path = dir / "Überwachung_監視_камера.avi";
    UFileProtocol file;
    ASSERT_EQ(file.open(std::string("ufile:") + path, UFileProtocol::kReadWrite), 0);
    EXPECT_EQ(file.write(reinterpret_cast<const uint8_t*>("abcdef"), 6), 6);
    // AVSEEK_SIZE asks for the file's size and is no real seek.
    EXPECT_EQ(file.seek(0, AVSEEK_SIZE), 6);
    EXPECT_EQ(file.seek(2, SEEK_SET), 2);
    uint8_t buffer[8] = {};
    // From position 2 of 6 only four bytes are left, so a request for 8 gives a short count and no
    // error.
    EXPECT_EQ(file.read(buffer, 8), 4);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 4), "cdef");
    EXPECT_EQ(file.close(), 0);
    // Closing again is allowed and also gives 0.
    EXPECT_EQ(file.close(), 0);
    EXPECT_EQ(ReadAll(path), "abcdef");

    // A write-mode open truncates; the prefix is optional.
    ASSERT_EQ(file.open(path, UFileProtocol::kWrite), 0);
    EXPECT_EQ(ReadAll(path), "");
}

TEST(UFileProtocolTest, EveryFailedOpenIsANegativeErrorCode)
{
    wq::testing::TempDir dir("wq-ufile");
    // One character over the limit, and the slash added below makes it two.
    const std::string tooLong(UFileProtocol::kMaxPathCharacters + 1, 'a');
    struct Case {
        const char* what;
        std::string url;
    } cases[] = {
        {"missing folder", "ufile:" + dir / "missing/clip.avi"},
        {"a folder", "ufile:" + dir.path()},
        {"invalid UTF-8", "ufile:" + dir / "bad\xff\xfe.avi"},
        {"empty", "ufile:"},
        {"too long", "ufile:/" + tooLong},
    };
    for (const Case& c : cases) {
        UFileProtocol file;
        const int result = file.open(c.url, UFileProtocol::kWrite);
        EXPECT_LT(result, 0) << c.what;
        EXPECT_FALSE(file.isOpen()) << c.what;
    }
    AVIOContext* context = nullptr;
    EXPECT_LT(UFileProtocol::OpenContext("ufile:" + dir / "missing/clip.avi", &context), 0);
    // The pointer stays null after a failed open, so the caller has nothing to close.
    EXPECT_EQ(context, nullptr);
}

TEST(UFileProtocolTest, AContextWritesThroughTheConnectionAndClosesIt)
{
    wq::testing::TempDir dir("wq-ufile");
    AVIOContext* context = nullptr;
    ASSERT_EQ(UFileProtocol::OpenContext("ufile:" + dir / "ctx.bin", &context), 0);
    avio_write(context, reinterpret_cast<const unsigned char*>("0123456789"), 10);
    // Goes back and overwrites bytes 4 and 5 in place; the bytes after them stay, which gives
    // "0123xy6789".
    avio_seek(context, 4, SEEK_SET);
    avio_write(context, reinterpret_cast<const unsigned char*>("xy"), 2);
    // The context buffers its writes, so the file is read only after this call has flushed them.
    // It also clears the caller's pointer.
    EXPECT_EQ(UFileProtocol::CloseContext(&context), 0);
    EXPECT_EQ(context, nullptr);
    EXPECT_EQ(ReadAll(dir / "ctx.bin"), "0123xy6789");
}

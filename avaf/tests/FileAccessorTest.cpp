/*
 * Checks the file wrapper through real temporary files: opening and closing, positions, short
 * reads, byte order and switching between reading and writing. Failures come back as false or -1,
 * except in the opening constructor, which throws.
 */
#include "avaf/file_accessor.h"

#include "testing/support/TempDir.h"
#include "xutil/exception.h"

#include <gtest/gtest.h>

namespace wq {
namespace {

TEST(FileAccessorTest, OpenTwiceKeepsTheFirstStreamAndCloseForgetsIt)
{
    testing::TempDir dir{"avaf"};
    testing::WriteFile(dir.path("a"), "AAAAA");
    testing::WriteFile(dir.path("b"), "BB");
    FileAccessor file;
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(file.tell(), -1);
    // Without an open file the read is refused before the null buffer matters.
    EXPECT_FALSE(file.read(nullptr, 1));
    ASSERT_TRUE(file.open(dir.path("a"), "rb"));
    EXPECT_TRUE(file.isOpen());
    EXPECT_FALSE(file.open(dir.path("b"), "rb"));
    // Size 5 belongs to the first file; the second has 2 bytes.
    EXPECT_EQ(file.size(), 5);
    EXPECT_TRUE(file.close());
    EXPECT_FALSE(file.isOpen());
    EXPECT_FALSE(file.close());
    EXPECT_FALSE(file.open(dir.path("missing"), "rb"));
    EXPECT_THROW(FileAccessor(dir.path("missing"), "rb"), InitialException);
}

TEST(FileAccessorTest, SizeKeepsThePositionAndShortReadsFail)
{
    testing::TempDir dir{"avaf"};
    testing::WriteFile(dir.path("f"), std::string(39, 'x'));
    FileAccessor file(dir.path("f"), "rb");
    ASSERT_TRUE(file.seek(2));
    EXPECT_EQ(file.size(), 39);
    EXPECT_EQ(file.tell(), 2);
    char buf[29];
    ASSERT_TRUE(file.seek(29)); // ten bytes before the end
    EXPECT_FALSE(file.read(buf, 29));
    // From 10, the 29 bytes end exactly at 39, which still counts as a full read.
    ASSERT_TRUE(file.seek(10));
    EXPECT_TRUE(file.read(buf, 29));
}

TEST(FileAccessorTest, WriteInt64IsLittleEndianAndReadAfterWriteWorks)
{
    testing::TempDir dir{"avaf"};
    LargeFileAccessor file;
    ASSERT_TRUE(file.open(dir.path("w"), "w+b"));
    ASSERT_TRUE(file.writeByte(0x7F));
    // 258 is 0x0102, so the bytes are 02 01 followed by six zeros.
    ASSERT_TRUE(file.writeInt64(258));
    ASSERT_TRUE(file.seek(0));
    char buf[9];
    ASSERT_TRUE(file.read(buf, 9));
    EXPECT_EQ(std::string(buf, 9), std::string("\x7F\x02\x01\0\0\0\0\0\0", 9));
    // Writing straight after a read, then reading again, without an explicit seek.
    ASSERT_TRUE(file.seek(1));
    ASSERT_TRUE(file.read(buf, 1));
    // The read ended at offset 2, so the write replaces the 01 there and the next read takes
    // offset 3. C streams need a reposition at each such switch.
    ASSERT_TRUE(file.writeByte(0x55));
    ASSERT_TRUE(file.read(buf, 1));
    EXPECT_EQ(buf[0], 0);
    // Closing first makes sure buffered bytes are in the file before it is read back.
    ASSERT_TRUE(file.close());
    EXPECT_EQ(testing::ReadFile(dir.path("w")), std::string("\x7F\x02\x55\0\0\0\0\0\0", 9));
}

TEST(FileAccessorTest, ReadLittleEndian32TakesOneToFourBytes)
{
    const unsigned char b[] = {0x01, 0x02, 0x03, 0x04};
    // Fewer bytes leave the high part zero: 01 02 gives 0x0201.
    EXPECT_EQ(ReadLittleEndian32(b, 4), 0x04030201u);
    EXPECT_EQ(ReadLittleEndian32(b, 2), 0x0201u);
    EXPECT_EQ(ReadLittleEndian32(b, 1), 0x01u);
}

} // namespace
} // namespace wq

/*
 * Checks the zip writer and the zip reader against each other, against the zip and unzip commands
 * of the system, and against archives put together field by field. A writer runs through
 * CreateZipZ, ZipAdd, ZipGetMemory for archives in memory, and CloseZipZ; a reader through
 * OpenZipU, a lookup by index or name, UnzipItem and CloseZipU. Build and ExtractToMemory wrap
 * these two sequences for the tests. Archive bytes are copied out before the writer is closed and
 * stay alive while a reader is open on them.
 */
#include "TarselCommon/zip/Zip.h"
#include "TarselCommon/zip/ZipInternal.h"

#include "testing/support/TempDir.h"
#include "xutil/wq_unicode.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace wq {
namespace {

// The result is a temporary, so W(path).data() is valid only inside the call it is passed to.
// Tests that need the name for longer keep it in a variable.
std::u16string W(const std::string& s)
{
    return Utf8ToUtf16(s);
}

using testing::ReadFile;

void WriteAll(const std::string& path, const std::string& data)
{
    std::ofstream(path, std::ios::binary) << data;
}

// Returns 0 only if the whole chain of commands succeeded. In a chain joined by && the redirection
// applies to the last command.
int Shell(const std::string& command)
{
    return std::system((command + " >/dev/null 2>&1").c_str());
}

// The same n gives the same text each time, so a test can build the expected content again instead
// of keeping it. Index 0 gives a, index 1 gives h, and index 13 gives (91 + 1) % 26 = 14, which is
// o.
std::string Pattern(size_t n)
{
    std::string s;
    for (size_t i = 0; i < n; ++i)
        s += char('a' + (i * 7 + i / 13) % 26);
    return s;
}

struct Archive {
    std::vector<unsigned char> bytes;
};

/** Builds an archive in memory with our writer. */
Archive Build(const std::vector<std::pair<std::string, std::string>>& entries)
{
    // With a null buffer the writer brings its own memory. 1024 is no upper limit: the test of
    // damaged data stores 5000 bytes uncompressed through this function.
    HZIP hz = CreateZipZ(nullptr, 1024, ZIP_MEMORY);
    EXPECT_NE(hz, nullptr);
    for (const auto& [name, data] : entries) {
        // ZipAdd gets a pointer to writable data, so the const entry is copied first.
        std::string copy = data;
        EXPECT_EQ(ZipAdd(hz, W(name).c_str(), copy.data(), unsigned(copy.size()), ZIP_MEMORY), ZR_OK);
    }
    void* buf = nullptr;
    unsigned long len = 0;
    // Asking for the memory finishes the archive, which is why the late ZipAdd below must give
    // ZR_ENDED. The bytes are copied before CloseZipZ, as the buffer is the writer's.
    EXPECT_EQ(ZipGetMemory(hz, &buf, &len), ZR_OK);
    Archive a;
    a.bytes.assign(static_cast<unsigned char*>(buf), static_cast<unsigned char*>(buf) + len);
    EXPECT_EQ(ZipAdd(hz, u"late", nullptr, 0, ZIP_FOLDER), ZR_ENDED);
    EXPECT_EQ(CloseZipZ(hz), ZR_OK);
    return a;
}

// Unpacks one entry through a buffer of block bytes. UnzipItem answers ZR_MORE for every delivery
// of data, the last short one included, and a further call answers ZR_OK without new data. An
// entry of 40000 bytes read in blocks of 16384 arrives as 16384, 16384 and 7232 bytes, so calls
// becomes 4.
std::string ExtractToMemory(HZIP hz, int index, size_t block, int* calls = nullptr)
{
    ZIPENTRYW ze{};
    EXPECT_EQ(GetZipItemW(hz, index, &ze), ZR_OK);
    std::string out(size_t(ze.unc_size), '\0');
    std::vector<char> buf(block);
    size_t at = 0;
    int n = 0;
    for (;;) {
        ++n;
        const unsigned long rc = UnzipItem(hz, index, buf.data(), unsigned(block), ZIP_MEMORY);
        // UnzipItem does not report how much it delivered, so the amount follows from what the
        // entry still lacks; the last block is usually shorter.
        const size_t got = std::min(block, out.size() - at);
        if (rc == ZR_MORE) {
            out.replace(at, got, buf.data(), got);
            at += got;
            continue;
        }
        EXPECT_EQ(rc, ZR_OK);
        break;
    }
    if (calls)
        *calls = n;
    return out;
}

using zip::Put16;
using zip::Put32;

/** `size` zero bytes as one raw DEFLATE stream. */
std::string ZeroStream(uint32_t size)
{
    // Zeroed fields make zlib use its own allocator, and the negative window bits leave out the
    // zlib header and trailer, which a zip entry does not have.
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, 9, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY), Z_OK);
    const std::string zeros(1 << 20, '\0');
    std::string out(1 << 16, '\0'), stream;
    // The input goes in by pieces of at most 1 MiB from one block of zeros, so 64 MiB take 64
    // rounds and never lie in memory at once. Z_FINISH may come only with the last piece.
    for (uint32_t fed = 0;;) {
        const uint32_t n = std::min<uint32_t>(uint32_t(zeros.size()), size - fed);
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
        z.avail_in = n;
        fed += n;
        const int flush = fed == size ? Z_FINISH : Z_NO_FLUSH;
        int rc = Z_OK;
        // A full output buffer means deflate may hold more, so it is called again until it leaves
        // some room.
        do {
            z.next_out = reinterpret_cast<Bytef*>(out.data());
            z.avail_out = uInt(out.size());
            rc = deflate(&z, flush);
            stream.append(out.data(), out.size() - z.avail_out);
        } while (z.avail_out == 0);
        if (rc == Z_STREAM_END)
            break;
    }
    deflateEnd(&z);
    return stream;
}

/** An archive whose directory lists `entries` entries named "a", every one of them the one local
 *  entry at the start: `stream`, the DEFLATE data of `size` zero bytes. */
std::vector<unsigned char> OneStreamManyEntries(uint32_t entries, const std::string& stream, uint32_t size)
{
    // The checksum covers the unpacked bytes, not the stream, and is the same in the local header
    // and in every directory entry.
    uint32_t crc = uint32_t(crc32(0, nullptr, 0));
    const std::string zeros(1 << 20, '\0');
    for (uint32_t done = 0; done < size; done += uint32_t(zeros.size()))
        crc = uint32_t(crc32(crc, reinterpret_cast<const Bytef*>(zeros.data()), std::min<uint32_t>(uint32_t(zeros.size()), size - done)));
    std::string a;
    Put32(a, 0x04034B50), Put16(a, 20), Put16(a, 0), Put16(a, 8), Put32(a, 0), Put32(a, crc);
    Put32(a, uint32_t(stream.size())), Put32(a, size), Put16(a, 1), Put16(a, 0);
    a += 'a';
    a += stream;
    const uint32_t directory = uint32_t(a.size());
    // Each record ends with the offset 0 and then the name, so all of them lead to the single
    // local entry at the start of the archive.
    for (uint32_t i = 0; i < entries; ++i) {
        Put32(a, 0x02014B50), Put16(a, 20), Put16(a, 20), Put16(a, 0), Put16(a, 8), Put32(a, 0), Put32(a, crc);
        Put32(a, uint32_t(stream.size())), Put32(a, size), Put16(a, 1), Put16(a, 0), Put16(a, 0), Put16(a, 0);
        Put16(a, 0), Put32(a, 0), Put32(a, 0);
        a += 'a';
    }
    // The size has to be taken before the end record is appended, or it would count that record as
    // well.
    const uint32_t directorySize = uint32_t(a.size()) - directory;
    // The number of entries is written in 16 bits, so entries must not exceed 65535; the 60000
    // used below fit.
    Put32(a, 0x06054B50), Put16(a, 0), Put16(a, 0), Put16(a, entries), Put16(a, entries);
    Put32(a, directorySize), Put32(a, directory), Put16(a, 0);
    return {a.begin(), a.end()};
}

TEST(ZipTest, AnArchiveIsRefusedWhenItsEntriesExpandBeyondWhatItsCallerTakes)
{
    // 60,000 entries that all point at one stream of 64 MiB: under 3 MB that expand to 3.7 TiB.
    constexpr uint32_t kStream = 64u << 20;
    const std::string stream = ZeroStream(kStream);
    std::vector<unsigned char> bomb = OneStreamManyEntries(60000, stream, kStream);
    EXPECT_EQ(OpenZipU(bomb.data(), unsigned(bomb.size()), ZIP_MEMORY), nullptr);
    const testing::TempDir dir("zip-bomb");
    const std::string path = dir.path() + "/bomb.zip";
    WriteAll(path, std::string(bomb.begin(), bomb.end()));
    std::u16string name = W(path);
    EXPECT_EQ(OpenZipU(name.data(), 0, ZIP_FILENAME), nullptr);
    // The limit is one stream short of the total. It is refused because the sum counts every
    // directory entry, although all of them share the same data.
    EXPECT_EQ(OpenZipWithin(bomb.data(), unsigned(bomb.size()), ZIP_MEMORY, uint64_t(kStream) * 59999), nullptr);

    // Four of them expand to the bound of OpenZipU and open; one byte less is refused.
    std::vector<unsigned char> four = OneStreamManyEntries(4, stream, kStream);
    // 4 times 64 MiB are 256 MiB, exactly kZipExpansionBytes, so a limit lower by one byte must
    // refuse the archive.
    EXPECT_EQ(OpenZipWithin(four.data(), unsigned(four.size()), ZIP_MEMORY, kZipExpansionBytes - 1), nullptr);
    HZIP hz = OpenZipU(four.data(), unsigned(four.size()), ZIP_MEMORY);
    ASSERT_NE(hz, nullptr);
    ZIPENTRYW ze{};
    // The index -1 names no entry: it asks for the number of entries, which comes back in
    // ze.index.
    ASSERT_EQ(GetZipItemW(hz, -1, &ze), ZR_OK);
    EXPECT_EQ(ze.index, 4);
    // With ZIP_HANDLE the descriptor travels as a pointer value. The null device takes all 64 MiB
    // without using disk or memory, and the test closes the descriptor itself.
    const int sink = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    EXPECT_EQ(UnzipItem(hz, 3, reinterpret_cast<void*>(intptr_t(sink)), 0, ZIP_HANDLE), ZR_OK);
    ::close(sink);
    EXPECT_EQ(CloseZipU(hz), ZR_OK);
}

TEST(ZipTest, RoundTripInMemoryWithMethodsAndNames)
{
    const std::string big = Pattern(40000);
    Archive a = Build({{"dir\\photo.JPG", big}, {"pack.ZIP", "stored"}, {"empty.txt", ""}});
    HZIP hz = OpenZipU(a.bytes.data(), unsigned(a.bytes.size()), ZIP_MEMORY);
    ASSERT_NE(hz, nullptr);
    ZIPENTRYW ze{};
    ASSERT_EQ(GetZipItemW(hz, -1, &ze), ZR_OK);
    EXPECT_EQ(ze.index, 3);
    int index = -1;
    // Backslashes were stored as slashes; a lookup with a backslash does not match.
    EXPECT_EQ(FindZipItemW(hz, u"dir\\photo.JPG", false, &index, &ze), ZR_NOTFOUND);
    EXPECT_EQ(index, -1);
    // The third argument switches off the comparison of case; the same name without it is not
    // found in the next line.
    ASSERT_EQ(FindZipItemW(hz, u"DIR/PHOTO.jpg", true, &index, &ze), ZR_OK);
    EXPECT_EQ(FindZipItemW(hz, u"DIR/PHOTO.jpg", false, &index, &ze), ZR_NOTFOUND);
    ASSERT_EQ(FindZipItemW(hz, u"dir/photo.JPG", false, &index, &ze), ZR_OK);
    EXPECT_EQ(index, 0);
    EXPECT_LT(ze.comp_size, ze.unc_size); // deflated
    int calls = 0;
    EXPECT_EQ(ExtractToMemory(hz, 0, 16384, &calls), big);
    EXPECT_EQ(calls, 4); // three partial deliveries, then the end
    ASSERT_EQ(GetZipItemW(hz, 1, &ze), ZR_OK);
    EXPECT_EQ(ze.comp_size, ze.unc_size); // stored
    EXPECT_EQ(ExtractToMemory(hz, 1, 100), "stored");
    EXPECT_EQ(ExtractToMemory(hz, 2, 10), "");
    // The valid indexes are 0 to 2, so the number of entries itself is already out of range.
    EXPECT_EQ(GetZipItemW(hz, 3, &ze), ZR_ARGS);
    ZIPENTRY narrow{};
    // A lookup that ignores case returns the name as stored in the archive, not as it was asked
    // for.
    ASSERT_EQ(FindZipItemA(hz, "PACK.zip", true, &index, &narrow), ZR_OK);
    EXPECT_STREQ(narrow.name, "pack.ZIP");
    EXPECT_EQ(narrow.unc_size, 6);
    ASSERT_EQ(GetZipItemA(hz, 0, &narrow), ZR_OK);
    EXPECT_STREQ(narrow.name, "dir/photo.JPG");
    // The writer's close function refuses a reader's handle with ZR_ZMODE and leaves it open, so
    // the proper close below still succeeds.
    EXPECT_EQ(CloseZipZ(hz), ZR_ZMODE);
    EXPECT_EQ(CloseZipU(hz), ZR_OK);
}

TEST(ZipTest, FolderEntriesAndArchiveAfterOtherData)
{
    HZIP hz = CreateZipZ(nullptr, 64, ZIP_MEMORY);
    ASSERT_EQ(ZipAdd(hz, u"folder", nullptr, 0, ZIP_FOLDER), ZR_OK);
    std::string data = "hello";
    ASSERT_EQ(ZipAdd(hz, u"folder/a.txt", data.data(), 5, ZIP_MEMORY), ZR_OK);
    void* buf = nullptr;
    unsigned long len = 0;
    ASSERT_EQ(ZipGetMemory(hz, &buf, &len), ZR_OK);
    // The 22 bytes in front make every offset inside the archive 22 too small. The reader has to
    // work out where the archive starts, or the entries would not be found.
    std::string bytes = "program bytes in front" + std::string(static_cast<char*>(buf), len);
    CloseZipZ(hz);

    HZIP r = OpenZipU(bytes.data(), unsigned(bytes.size()), ZIP_MEMORY);
    ASSERT_NE(r, nullptr);
    ZIPENTRYW ze{};
    ASSERT_EQ(GetZipItemW(r, 0, &ze), ZR_OK);
    // The writer got the name without a slash; the one at the end is added for a folder entry.
    EXPECT_EQ(std::u16string(ze.name), u"folder/");
    EXPECT_TRUE(ze.attr & ZIP_ATTR_DIRECTORY);
    EXPECT_EQ(ze.unc_size, 0);
    EXPECT_EQ(ExtractToMemory(r, 1, 64), "hello");
    CloseZipU(r);
}

TEST(ZipTest, EndRecordCommentLimit)
{
    Archive a = Build({{"a", "x"}});
    // The end record takes 22 bytes, so with 65513 bytes of comment it starts 65535 bytes before
    // the end and is still found. One byte more puts it at 65536, out of reach.
    for (size_t comment : {size_t(65513), size_t(65514)}) {
        std::vector<unsigned char> b = a.bytes;
        // The archive's last two bytes are the comment length, low byte first: 65513 is 0xFFE9 and
        // gives E9, then FF. They must agree with the bytes appended below.
        b[b.size() - 2] = comment & 0xFF;
        b[b.size() - 1] = (comment >> 8) & 0xFF;
        b.insert(b.end(), comment, 'c');
        HZIP hz = OpenZipU(b.data(), unsigned(b.size()), ZIP_MEMORY);
        EXPECT_EQ(hz != nullptr, comment == 65513) << comment;
        if (hz)
            CloseZipU(hz);
    }
    std::string junk = "not an archive at all";
    EXPECT_EQ(OpenZipU(junk.data(), unsigned(junk.size()), ZIP_MEMORY), nullptr);
}

TEST(ZipTest, DamagedDataIsAnErrorAndLeavesNoFile)
{
    testing::TempDir folder{"wq-common"};
    const std::string content = Pattern(5000);
    for (bool deflated : {true, false}) {
        // The extension decides between deflated and stored data. Both names have five letters, so
        // the flipped byte is the eleventh data byte in either archive.
        Archive a = Build({{deflated ? "a.txt" : "a.zip", content}});
        // Flip one data byte (after the 30-byte header, the 5-byte name and 17 bytes of extra).
        a.bytes[30 + 5 + 17 + 10] ^= 0x01;
        HZIP hz = OpenZipU(a.bytes.data(), unsigned(a.bytes.size()), ZIP_MEMORY);
        // The directory is intact, so the archive opens; the damage shows only when the entry is
        // unpacked.
        ASSERT_NE(hz, nullptr);
        const std::string out = folder.path() + "/out.txt";
        EXPECT_NE(UnzipItem(hz, 0, W(out).data(), 0, ZIP_FILENAME), ZR_OK);
        EXPECT_NE(access(out.c_str(), F_OK), 0) << "a damaged file was left behind";
        std::vector<char> buf(100000);
        unsigned long rc;
        // Data may be handed out before the damage is noticed, so the loop reads on until the
        // answer is no longer ZR_MORE. Only a final ZR_OK would confirm the bytes received.
        while ((rc = UnzipItem(hz, 0, buf.data(), unsigned(buf.size()), ZIP_MEMORY)) == ZR_MORE) {
        }
        EXPECT_EQ(rc, ZR_FLATE);
        CloseZipU(hz);
    }
}

TEST(ZipTest, UnsafeEntryNamesAreNeverExtracted)
{
    struct Case {
        const char* name;
        bool safe;
    };
    // Two dots count only as a whole part of the path, so a..b passes while .. is refused.
    // Backslashes separate parts just like slashes, and a leading slash or a drive letter is
    // refused too.
    const Case cases[] = {{"a/b.txt", true},     {"a..b", true},        {"../evil", false},
                          {"a/../../evil", false}, {"/etc/evil", false}, {"c:evil", false},
                          {"..\\evil", false},   {"a\\..\\..\\x", false}, {"..", false}};
    for (const Case& c : cases)
        EXPECT_EQ(IsSafeZipEntryName(c.name), c.safe) << c.name;

    testing::TempDir folder{"wq-common"};
    Archive a = Build({{"x/../../escaped", "data"}});
    // Our writer stores the name as given; reading must refuse it.
    HZIP hz = OpenZipU(a.bytes.data(), unsigned(a.bytes.size()), ZIP_MEMORY);
    ASSERT_NE(hz, nullptr);
    const std::string out = folder.path() + "/inner/out";
    // The entry's own name is checked although the target path comes from the caller, and the same
    // holds below for memory, where no file is written at all.
    EXPECT_EQ(UnzipItem(hz, 0, W(out).data(), 0, ZIP_FILENAME), ZR_CORRUPT);
    char buf[16];
    EXPECT_EQ(UnzipItem(hz, 0, buf, sizeof buf, ZIP_MEMORY), ZR_CORRUPT);
    CloseZipU(hz);
}

TEST(ZipTest, ExtractToFileCreatesFoldersAndKeepsReadOnly)
{
    testing::TempDir folder{"wq-common"};
    const std::string dir = folder.path();
    // Made by the standard tool from a read-only file.
    WriteAll(dir + "/src.txt", "content");
    ASSERT_EQ(Shell("cd " + dir + " && chmod 444 src.txt && zip -q std.zip src.txt"), 0);
    const auto previous = std::filesystem::current_path();
    // The working folder is changed only around the opening, so the later relative extraction
    // shows that the reader remembered it.
    std::filesystem::current_path(dir);
    HZIP hz = OpenZipU(W(dir + "/std.zip").data(), 0, ZIP_FILENAME);
    std::filesystem::current_path(previous);
    ASSERT_NE(hz, nullptr);
    ZIPENTRYW ze{};
    int index = -1;
    ASSERT_EQ(FindZipItemW(hz, u"src.txt", false, &index, &ze), ZR_OK);
    EXPECT_TRUE(ze.attr & ZIP_ATTR_READONLY);
    // Folders of a relative target are made below the folder that was current at opening.
    const std::string out = dir + "/deep/er/out.txt";
    std::u16string relative = u"deep/er/out.txt";
    ASSERT_EQ(UnzipItem(hz, index, relative.data(), 0, ZIP_FILENAME), ZR_OK);
    EXPECT_EQ(ReadFile(out), "content");
    struct stat st{};
    ASSERT_EQ(stat(out.c_str(), &st), 0);
    // The read-only mark of the entry is carried over to the file, so its owner cannot write it.
    EXPECT_FALSE(st.st_mode & S_IWUSR);
    // Onto an existing read-only file: refused.
    EXPECT_EQ(UnzipItem(hz, index, W(out).data(), 0, ZIP_FILENAME), ZR_NOFILE);
    CloseZipU(hz);
}

TEST(ZipTest, StandardToolsReadOursAndWeReadTheirs)
{
    testing::TempDir folder{"wq-common"};
    const std::string dir = folder.path();
    ASSERT_EQ(Shell("mkdir -p " + dir + "/tree/sub"), 0);
    WriteAll(dir + "/tree/a.txt", Pattern(30000));
    WriteAll(dir + "/tree/sub/b.bin", std::string(1000, '\0') + "tail");
    WriteAll(dir + "/tree/sub/c.gz", "already packed");

    // Ours, to a file, checked by the standard tool.
    HZIP hz = CreateZipZ(W(dir + "/ours.zip").data(), 0, ZIP_FILENAME);
    ASSERT_NE(hz, nullptr);
    // Entry names are relative to dir and begin with tree, which is why the unpacked files appear
    // below x/tree.
    ASSERT_TRUE(AddFolderContent(hz, W(dir).c_str(), u"tree"));
    ASSERT_EQ(CloseZipZ(hz), ZR_OK);
    EXPECT_EQ(Shell("unzip -tq " + dir + "/ours.zip"), 0);
    ASSERT_EQ(Shell("cd " + dir + " && mkdir x && cd x && unzip -q ../ours.zip"), 0);
    EXPECT_EQ(ReadFile(dir + "/x/tree/a.txt"), Pattern(30000));
    EXPECT_EQ(ReadFile(dir + "/x/tree/sub/b.bin"), std::string(1000, '\0') + "tail");

    // Ours, to a pipe: data descriptors, still valid for the standard tool.
    int fds[2];
    // A pipe cannot seek, so the writer cannot go back to fill in sizes and checksum; they have to
    // follow the data. Nothing reads until the archive is finished, so it must fit into the pipe's
    // buffer, and the text is kept to 2000 bytes.
    ASSERT_EQ(pipe(fds), 0);
    const int out = open((dir + "/piped.zip").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    hz = CreateZipZ(reinterpret_cast<void*>(intptr_t(fds[1])), 0, ZIP_HANDLE);
    ASSERT_NE(hz, nullptr);
    std::string text = Pattern(2000);
    ASSERT_EQ(ZipAdd(hz, u"p.txt", text.data(), unsigned(text.size()), ZIP_MEMORY), ZR_OK);
    ASSERT_EQ(CloseZipZ(hz), ZR_OK);
    // The write end must be closed before the loop below, or read would wait for more data and
    // never return 0.
    close(fds[1]);
    char buf[65536];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0)
        ASSERT_EQ(write(out, buf, size_t(n)), n);
    close(fds[0]);
    close(out);
    const std::string piped = ReadFile(dir + "/piped.zip");
    // Byte 6 is the low byte of the flags: four bytes of signature and two of version come before
    // it.
    EXPECT_EQ(piped[6] & 0x08, 0x08); // flag bit 3 kept
    EXPECT_NE(piped.find(std::string("PK\x07\x08", 4)), std::string::npos);
    EXPECT_EQ(Shell("unzip -tq " + dir + "/piped.zip"), 0);
    const std::string ours = ReadFile(dir + "/ours.zip");
    // In a file the writer can return to the header, so the flag stays clear and no descriptor
    // follows the data.
    EXPECT_EQ(ours[6] & 0x08, 0);
    EXPECT_EQ(ours.find(std::string("PK\x07\x08", 4)), std::string::npos);

    // Theirs, read back by us.
    ASSERT_EQ(Shell("cd " + dir + " && zip -qr theirs.zip tree"), 0);
    hz = OpenZipU(W(dir + "/theirs.zip").data(), 0, ZIP_FILENAME);
    ASSERT_NE(hz, nullptr);
    int index = -1;
    ZIPENTRYW ze{};
    ASSERT_EQ(FindZipItemW(hz, u"tree/a.txt", false, &index, &ze), ZR_OK);
    EXPECT_EQ(ExtractToMemory(hz, index, 4096), Pattern(30000));
    // The standard tool adds an entry for each folder, and it is found only with the slash at the
    // end of its name.
    ASSERT_EQ(FindZipItemW(hz, u"tree/sub/", false, &index, &ze), ZR_OK);
    EXPECT_TRUE(ze.attr & ZIP_ATTR_DIRECTORY);
    CloseZipU(hz);
}

TEST(ZipTest, MessagesAndHandleKinds)
{
    char buf[5];
    // The return value is the length of the whole message, while the text is cut to what fits:
    // four letters and the terminator in a buffer of five.
    EXPECT_EQ(FormatZipMessageU(ZR_NOTFOUND, buf, 5), 29u);
    EXPECT_STREQ(buf, "File");
    // Without a buffer the call only measures the message, so a caller can learn the length first.
    EXPECT_EQ(FormatZipMessageZ(0x12345, nullptr, 0), std::string("unknown zip result code").size());
    // This refusal is what ZR_RECENT reports further down, so no other reader call that sets a
    // result may come between them.
    EXPECT_EQ(GetZipItemW(nullptr, 0, nullptr), ZR_ARGS);
    char msg[64];
    FormatZipMessageU(ZR_RECENT, msg, sizeof msg);
    EXPECT_STREQ(msg, "Caller: faulty arguments");
    // A null handle counts as both kinds, so a true answer does not mean that there is an archive
    // behind it.
    EXPECT_TRUE(IsZipHandleU(nullptr));
    EXPECT_TRUE(IsZipHandleZ(nullptr));
    HZIP w = CreateZipZ(nullptr, 16, ZIP_MEMORY);
    EXPECT_FALSE(IsZipHandleU(w));
    EXPECT_EQ(CreateZipZ(nullptr, 0, ZIP_MEMORY), nullptr);
    // The text belongs to the refused creation just above, so this check has to come before the
    // next writer call.
    EXPECT_EQ(FormatZipMessageZ(ZR_RECENT, msg, sizeof msg), 53u);
    HZIP f = CreateZipZ(W("/nonexistent/dir/x.zip").data(), 0, ZIP_FILENAME);
    EXPECT_EQ(f, nullptr);
    EXPECT_EQ(ZipGetMemory(w, nullptr, nullptr), ZR_OK);
    CloseZipZ(w);
}

} // namespace
} // namespace wq

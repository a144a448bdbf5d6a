/*
 * Reads ZIP archives: an open call wraps a descriptor, a file or caller memory in a Source, and
 * ReadDirectory turns the central directory into a list of entries that later calls address by
 * index. Extraction goes through Describe and OpenData, which compare the entry's local header
 * with the list, then through repeated ReadData calls that inflate or copy and finally check
 * length and CRC-32. File and descriptor targets are filled in one call, memory targets over
 * several, with progress kept in the Reader. Results pass through Done, which records them
 * process-wide; the 8-bit calls wrap the UTF-16 ones.
 */
#include "TarselCommon/zip/ZipInternal.h"

#include "xutil/wq_unicode.h"

#include <zlib.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

namespace wq::zip {

unsigned long g_lastUnzip = ZR_OK;
unsigned long g_lastZip = ZR_OK;

// Returns the full text length without the terminator, even when the copy was cut, so a null
// buffer can be used to ask for the size. "Success" into a 4-byte buffer stores "Suc" plus the
// terminator and returns 7.
unsigned int FormatMessageText(unsigned long code, char* buf, unsigned int len)
{
    const char* text = "unknown zip result code";
    switch (code) {
    case ZR_OK: text = "Success"; break;
    case ZR_NODUPH: text = "Culdn't duplicate handle"; break;
    case ZR_NOFILE: text = "Couldn't create/open file"; break;
    case ZR_NOALLOC: text = "Failed to allocate memory"; break;
    case ZR_WRITE: text = "Error writing to file"; break;
    case ZR_NOTFOUND: text = "File not found in the zipfile"; break;
    case ZR_MORE: text = "Still more data to unzip"; break;
    case ZR_CORRUPT: text = "Zipfile is corrupt or not a zipfile"; break;
    case ZR_READ: text = "Error reading file"; break;
    case ZR_ARGS: text = "Caller: faulty arguments"; break;
    case ZR_NOTMMAP: text = "Caller: can only get memory of a memory zipfile"; break;
    case ZR_MEMSIZE: text = "Caller: not enough space allocated for memory zipfile"; break;
    case ZR_FAILED: text = "Caller: there was a previous error"; break;
    case ZR_ENDED: text = "Caller: additions to the zip have already been ended"; break;
    case ZR_MISSIZE: text = "Zip-bug: the anticipated size turned out wrong"; break;
    case ZR_PARTIALUNZ: text = "Caller: the file had already been partially unzipped"; break;
    case ZR_ZMODE: text = "Caller: mixing creation and opening of zip"; break;
    case ZR_NOTINITED: text = "Zip-bug: internal initialisation not completed"; break;
    case ZR_SEEK: text = "Zip-bug: trying to seek the unseekable"; break;
    case ZR_NOCHANGE: text = "Zip-bug: tried to change mind, but not allowed"; break;
    case ZR_FLATE: text = "Zip-bug: an internal error during flation"; break;
    default: break;
    }
    const unsigned int n = static_cast<unsigned int>(std::strlen(text));
    if (buf != nullptr && len != 0) {
        const unsigned int copy = std::min(n, len - 1);
        std::memcpy(buf, text, copy);
        buf[copy] = '\0';
    }
    return n;
}

namespace {

// These two codes have no ZR_ name and no case in FormatMessageText, so they are shown as the
// unknown-code text. The first means that no end record was found or a read failed, the second
// that the directory contradicts itself or exceeds a limit.
constexpr unsigned long kReadFailed = static_cast<unsigned long>(-1);
constexpr unsigned long kBadArchive = static_cast<unsigned long>(-103);
// Size of one step, used both for compressed input and for the output block of ExtractToFd.
constexpr size_t kBlock = 16384;

/** The archive's bytes: a descriptor read with pread, or the caller's memory. */
class Source {
public:
    virtual ~Source() = default;
    virtual uint64_t Size() const = 0;
    virtual bool ReadAt(uint64_t offset, void* buf, size_t n) const = 0;
};

// Owns the descriptor and closes it on destruction. Offsets are relative to m_start, so an archive
// may begin in the middle of a file; pread leaves the file position alone, which matters because a
// duplicated descriptor shares it with the caller's.
class FdSource final : public Source {
public:
    FdSource(int fd, uint64_t start, uint64_t size) : m_fd(fd), m_start(start), m_size(size) {}
    ~FdSource() override { ::close(m_fd); }
    uint64_t Size() const override { return m_size; }
    bool ReadAt(uint64_t offset, void* buf, size_t n) const override
    {
        // Compares by subtraction, because offset + n could wrap around for a huge offset taken
        // from a damaged archive.
        if (offset > m_size || n > m_size - offset)
            return false;
        auto* p = static_cast<char*>(buf);
        while (n > 0) {
            const ssize_t r = ::pread(m_fd, p, n, static_cast<off_t>(m_start + offset));
            if (r < 0 && errno == EINTR)
                continue;
            // A return of 0 means the file is now shorter than the size noted at opening; it
            // counts as a failure, so a true result means all n bytes were filled.
            if (r <= 0)
                return false;
            p += r;
            offset += static_cast<uint64_t>(r);
            n -= static_cast<size_t>(r);
        }
        return true;
    }

private:
    int m_fd;
    uint64_t m_start;
    uint64_t m_size;
};

// Keeps the caller's pointer without copying, so the buffer must stay valid and unchanged until
// the handle is closed.
class MemorySource final : public Source {
public:
    MemorySource(const unsigned char* data, uint64_t size) : m_data(data), m_size(size) {}
    uint64_t Size() const override { return m_size; }
    bool ReadAt(uint64_t offset, void* buf, size_t n) const override
    {
        if (offset > m_size || n > m_size - offset)
            return false;
        if (n > 0) // an empty directory reads into no buffer at all
            std::memcpy(buf, m_data + offset, n);
        return true;
    }

private:
    const unsigned char* m_data;
    uint64_t m_size;
};

// Holds one record of the central directory. These values are the reference that local headers and
// extracted data are checked against.
struct CentralEntry {
    std::string name;
    uint32_t flags = 0;
    uint32_t method = 0;
    uint32_t dosTime = 0;
    uint32_t crc = 0;
    uint32_t compSize = 0;
    uint32_t uncSize = 0;
    uint32_t externalAttr = 0;
    uint64_t localOffset = 0; // shifted by the bytes in front of the archive
};

/** An entry being extracted: its data is read from `next`, up to `left` compressed bytes. */
struct OpenEntry {
    int index = -1;
    uint64_t next = 0;
    uint64_t left = 0;
    // Uncompressed bytes handed out so far; ReadData keeps this from exceeding expectedSize.
    uint64_t produced = 0;
    uint32_t expectedSize = 0;
    uint32_t expectedCrc = 0;
    uint32_t crc = 0;
    bool deflated = false;
    bool streamEnded = false;
    // Set once inflateInit2 has succeeded, so that the destructor releases the zlib state only if
    // there is one.
    bool inflateReady = false;
    // zlib's state points back to this structure, so an OpenEntry must not be moved in memory once
    // inflation is set up; it is passed around by unique_ptr instead.
    z_stream stream{};
    // While stream.avail_in is above 0, stream.next_in points into this buffer, so it may be
    // resized only after the input has been used up.
    std::vector<unsigned char> input;

    ~OpenEntry()
    {
        if (inflateReady)
            inflateEnd(&stream);
    }
};

struct Reader final : HZIP__ {
    Reader() : HZIP__(Kind::kReader) {}
    std::unique_ptr<Source> source;
    // The current folder when the archive was opened. Relative targets are resolved against it, so
    // a later change of folder does not redirect extraction.
    std::filesystem::path rootFolder;
    std::vector<CentralEntry> entries;
    std::unique_ptr<OpenEntry> memoryEntry; // being extracted to memory
    // Index that `described` belongs to, or -1 for none. Describe sets the two together, and
    // UnzipToFile relies on them matching the entry being extracted.
    int describedIndex = -1;
    ZIPENTRYW described{};
};

// Writes `code` only on failure. It reads hz->kind, so a handle that has already been closed must
// not be passed in.
Reader* AsReader(HZIP hz, unsigned long& code)
{
    if (hz == nullptr) {
        code = ZR_ARGS;
        return nullptr;
    }
    if (hz->kind != HZIP__::Kind::kReader) {
        code = ZR_ZMODE;
        return nullptr;
    }
    return static_cast<Reader*>(hz);
}

// Stores the result for FormatZipMessageU(ZR_RECENT) and hands it back, so that a return statement
// can do both at once.
unsigned long Done(unsigned long code)
{
    g_lastUnzip = code;
    return code;
}

// Unpacks the bit fields: 0x5A2163C5 gives year 45 + 1980, month 1, day 1, and 12:30 with 5 * 2
// seconds, so 2025-01-01 12:30:10. FILETIME counts 100 ns steps from 1601, hence the added seconds
// and the factor.
FILETIME DosToFileTime(uint32_t dos)
{
    // The MS-DOS date and time taken as they stand, without a time-zone conversion.
    struct tm t{};
    t.tm_year = int((dos >> 25) & 0x7F) + 80;
    t.tm_mon = int((dos >> 21) & 0x0F) - 1;
    t.tm_mday = int((dos >> 16) & 0x1F);
    t.tm_hour = int((dos >> 11) & 0x1F);
    t.tm_min = int((dos >> 5) & 0x3F);
    t.tm_sec = int((dos & 0x1F) * 2);
    const time_t secs = timegm(&t);
    const uint64_t ft = (static_cast<uint64_t>(secs) + 11644473600ULL) * 10000000ULL;
    return FILETIME{static_cast<DWORD>(ft & 0xFFFFFFFF), static_cast<DWORD>(ft >> 32)};
}

// Combines the DOS attribute bits in the low byte with the Unix mode in the high 16 bits. A mode
// of 0644 (0x81A40000) has the owner-write bit 0x00800000 and stays writable; 0444 (0x81240000)
// lacks it and becomes read-only.
DWORD AttributesOf(uint32_t ext)
{
    DWORD attr = ZIP_ATTR_NORMAL;
    if ((ext & 0x40000000) || (ext & 0x10))
        attr = ZIP_ATTR_DIRECTORY | ZIP_ATTR_NORMAL;
    if (ext & 0x20)
        attr |= ZIP_ATTR_ARCHIVE;
    if (ext & 0x02)
        attr |= ZIP_ATTR_HIDDEN;
    if (ext & 0x04)
        attr |= ZIP_ATTR_SYSTEM;
    if (!(ext & 0x00800000) || (ext & 0x01))
        attr |= ZIP_ATTR_READONLY;
    return attr;
}

/** Reads the end record and the central directory; an archive whose entries expand to more
 *  than `expansionBytes` is refused. */
unsigned long ReadDirectory(Reader& r, uint64_t expansionBytes)
{
    const uint64_t size = r.source->Size();
    // The end record (22 bytes) nearest to the end within the last 65,535 bytes.
    const uint64_t searchStart = size > 65535 ? size - 65535 : 0;
    uint64_t found = 0;
    bool haveRecord = false;
    if (size >= 22) {
        std::vector<unsigned char> window(size - searchStart);
        if (!r.source->ReadAt(searchStart, window.data(), window.size()))
            return kReadFailed;
        // The first i tried is window.size() - 4, so window[i + 3] stays inside the buffer: a
        // 22-byte window starts at 18. Going downwards lets the signature nearest to the end win.
        for (uint64_t i = window.size() - 4 + 1; i-- > 0;) {
            if (window[i] == 0x50 && window[i + 1] == 0x4B && window[i + 2] == 0x05 &&
                window[i + 3] == 0x06) {
                found = searchStart + i;
                haveRecord = true;
                break;
            }
        }
    }
    if (!haveRecord || found == 0 || found + 22 > size)
        return kReadFailed;
    unsigned char rec[22];
    if (!r.source->ReadAt(found, rec, sizeof rec))
        return kReadFailed;
    const uint32_t disk = Get16(rec + 4), cdDisk = Get16(rec + 6);
    const uint32_t onDisk = Get16(rec + 8), total = Get16(rec + 10);
    const uint64_t cdSize = Get32(rec + 12), cdOffset = Get32(rec + 16);
    // Archives split over disks are refused. The directory must also end no later than the record:
    // the 64-bit sum of two 32-bit fields cannot wrap, so the check keeps the subtraction below
    // from going negative and limits the cd buffer to the archive's size.
    if (disk != 0 || cdDisk != 0 || onDisk != total || found < cdOffset + cdSize)
        return kBadArchive;
    // Bytes placed in front of the archive, such as a program stub. With the record at 1100, a
    // directory offset of 900 and a size of 100, the shift is 100, and it is added to every stored
    // offset.
    const uint64_t shift = found - cdOffset - cdSize;

    std::vector<unsigned char> cd(cdSize);
    if (!r.source->ReadAt(cdOffset + shift, cd.data(), cd.size()))
        return kReadFailed;
    size_t pos = 0;
    uint64_t expanded = 0;
    for (uint32_t i = 0; i < total; ++i) {
        // Tested before cd[pos] is used, so a record count larger than the directory ends here
        // instead of reading past the buffer.
        if (cd.size() - pos < 46 || Get32(&cd[pos]) != 0x02014B50)
            return kBadArchive;
        const unsigned char* h = &cd[pos];
        CentralEntry e;
        e.flags = Get16(h + 8);
        e.method = Get16(h + 10);
        e.dosTime = Get16(h + 12) | (Get16(h + 14) << 16);
        e.crc = Get32(h + 16);
        e.compSize = Get32(h + 20);
        e.uncSize = Get32(h + 24);
        const size_t nameLen = Get16(h + 28), extraLen = Get16(h + 30), commentLen = Get16(h + 32);
        e.externalAttr = Get32(h + 38);
        e.localOffset = Get32(h + 42) + shift;
        // The check above guarantees 46 bytes from pos, so this subtraction cannot wrap. Once it
        // passes, the name can be copied and pos stays within the directory.
        if (cd.size() - pos - 46 < nameLen + extraLen + commentLen)
            return kBadArchive;
        // At most 65,535 entries of less than 4 GiB each are added, so the 64-bit sum cannot
        // overflow before it is compared.
        expanded += e.uncSize;
        if (expanded > expansionBytes)
            return kBadArchive;
        e.name.assign(reinterpret_cast<const char*>(h + 46), nameLen);
        pos += 46 + nameLen + extraLen + commentLen;
        r.entries.push_back(std::move(e));
    }
    return ZR_OK;
}

/** Checks the local header of an entry and gives the position of its data. */
unsigned long CheckLocal(const Reader& r, const CentralEntry& e, uint64_t& dataStart)
{
    unsigned char h[30];
    if (!r.source->ReadAt(e.localOffset, h, sizeof h) || Get32(h) != 0x04034B50)
        return ZR_CORRUPT;
    // Only method 0 (stored) and method 8 (DEFLATE) can be extracted, and both headers must agree
    // on which one it is.
    const uint32_t method = Get16(h + 8);
    if (method != e.method || (method != 0 && method != 8))
        return ZR_CORRUPT;
    // With flag bit 3 set, the CRC and sizes follow the data and the local header need not hold
    // them, so they are compared only when the bit is clear. The directory's values are used for
    // extraction either way.
    if (!(Get16(h + 6) & 0x8) &&
        (Get32(h + 14) != e.crc || Get32(h + 18) != e.compSize || Get32(h + 22) != e.uncSize))
        return ZR_CORRUPT;
    if (Get16(h + 26) != e.name.size())
        return ZR_CORRUPT;
    // Taken from the local header because its extra field may differ in length from the
    // directory's; using the directory's length could give a wrong data position.
    const uint32_t extraLen = Get16(h + 28);
    dataStart = e.localOffset + 30 + e.name.size() + extraLen;
    if (dataStart > r.source->Size())
        return ZR_READ;
    if (e.compSize > r.source->Size() - dataStart)
        return ZR_CORRUPT;
    return ZR_OK;
}

// Drops a partly finished extraction to memory along with its zlib state; does nothing if there is
// none.
void CloseMemoryEntry(Reader& r)
{
    r.memoryEntry.reset();
}

// The index must already be in range. Since this ends a running extraction to memory, asking about
// an entry between two UnzipItem calls makes the next one start again from the first byte. On
// failure the previously described entry stays cached.
unsigned long Describe(Reader& r, int index, ZIPENTRYW* ze)
{
    CloseMemoryEntry(r);
    if (index == r.describedIndex) {
        if (ze)
            *ze = r.described;
        return ZR_OK;
    }
    const CentralEntry& e = r.entries[static_cast<size_t>(index)];
    uint64_t dataStart = 0;
    if (unsigned long code = CheckLocal(r, e, dataStart))
        return code;
    ZIPENTRYW d{};
    d.index = index;
    const std::u16string wide = Utf8ToUtf16(e.name);
    // Leaves room for the terminator in the 260-unit field; longer names are cut in the
    // description, while the entry list keeps them whole.
    const size_t n = std::min<size_t>(wide.size(), 259);
    std::copy_n(wide.data(), n, d.name);
    d.name[n] = 0;
    d.attr = AttributesOf(e.externalAttr);
    d.atime = d.ctime = d.mtime = DosToFileTime(e.dosTime);
    d.comp_size = static_cast<int32_t>(e.compSize);
    d.unc_size = static_cast<int32_t>(e.uncSize);
    r.described = d;
    r.describedIndex = index;
    if (ze)
        *ze = d;
    return ZR_OK;
}

// Returns null with the reason in `code`, or an entry positioned at the first data byte. It
// repeats CheckLocal because Describe may have answered from its cache and does not pass on the
// data position.
std::unique_ptr<OpenEntry> OpenData(const Reader& r, int index, unsigned long& code)
{
    const CentralEntry& e = r.entries[static_cast<size_t>(index)];
    uint64_t dataStart = 0;
    code = CheckLocal(r, e, dataStart);
    if (code != ZR_OK)
        return nullptr;
    auto entry = std::make_unique<OpenEntry>();
    entry->index = index;
    entry->next = dataStart;
    entry->left = e.compSize;
    entry->expectedSize = e.uncSize;
    entry->expectedCrc = e.crc;
    entry->crc = static_cast<uint32_t>(crc32(0, nullptr, 0));
    entry->deflated = e.method == 8;
    if (entry->deflated) {
        // Negative window bits select raw DEFLATE, as ZIP entries carry neither a zlib header nor
        // a trailer.
        if (inflateInit2(&entry->stream, -MAX_WBITS) != Z_OK) {
            code = ZR_FLATE;
            return nullptr;
        }
        entry->inflateReady = true;
    }
    return entry;
}

/** Produces up to `cap` further bytes of the entry. 0 bytes with ok true: the entry is
 *  complete and its length and CRC-32 matched. */
bool ReadData(const Reader& r, OpenEntry& e, unsigned char* out, size_t cap, size_t& got)
{
    got = 0;
    // Output is limited to what the directory promised, however much the stream could yield. A
    // 20,000-byte entry read in 16,384-byte blocks gives 16,384, then 3,616, then 0, and that last
    // call does the final checks. `cap` must therefore be above 0 until the data is complete.
    const uint64_t remaining = e.expectedSize - e.produced;
    if (!e.deflated) {
        // If the stored data is shorter than the uncompressed size, `left` reaches 0 first; the
        // next call then gets 0 bytes and fails the length check.
        const size_t n = static_cast<size_t>(std::min<uint64_t>({cap, remaining, e.left}));
        if (n > 0) {
            if (!r.source->ReadAt(e.next, out, n))
                return false;
            e.next += n;
            e.left -= n;
        }
        got = n;
    } else {
        e.stream.next_out = out;
        e.stream.avail_out = static_cast<uInt>(std::min<uint64_t>(cap, remaining));
        // Input left over from the previous call is used before more is read. A stream that ends
        // early leaves the loop with fewer bytes, and the shortfall is caught by the final length
        // check.
        while (e.stream.avail_out > 0 && !e.streamEnded) {
            if (e.stream.avail_in == 0) {
                if (e.left == 0)
                    return false; // data ends early
                e.input.resize(static_cast<size_t>(std::min<uint64_t>(kBlock, e.left)));
                if (!r.source->ReadAt(e.next, e.input.data(), e.input.size()))
                    return false;
                e.next += e.input.size();
                e.left -= e.input.size();
                e.stream.next_in = e.input.data();
                e.stream.avail_in = static_cast<uInt>(e.input.size());
            }
            const int rc = inflate(&e.stream, Z_NO_FLUSH);
            if (rc == Z_STREAM_END)
                e.streamEnded = true;
            else if (rc != Z_OK)
                return false;
        }
        got = static_cast<size_t>(std::min<uint64_t>(cap, remaining)) - e.stream.avail_out;
    }
    e.crc = static_cast<uint32_t>(crc32(e.crc, out, static_cast<uInt>(got)));
    e.produced += got;
    if (got == 0) {
        // The end: the stored length reached, the stream complete, the checksum equal.
        if (e.produced != e.expectedSize || e.crc != e.expectedCrc)
            return false;
        // inflate can stop as soon as the output is full, before it has seen the end marker. One
        // spare output byte lets it go on: reaching the end without filling that byte proves the
        // stream holds no more than the expected size.
        if (e.deflated && !e.streamEnded) {
            // The stream must end here, without further output.
            unsigned char extra;
            e.stream.next_out = &extra;
            e.stream.avail_out = 1;
            if (e.stream.avail_in == 0 && e.left > 0) {
                e.input.resize(static_cast<size_t>(std::min<uint64_t>(kBlock, e.left)));
                if (!r.source->ReadAt(e.next, e.input.data(), e.input.size()))
                    return false;
                e.next += e.input.size();
                e.left -= e.input.size();
                e.stream.next_in = e.input.data();
                e.stream.avail_in = static_cast<uInt>(e.input.size());
            }
            if (inflate(&e.stream, Z_NO_FLUSH) != Z_STREAM_END || e.stream.avail_out == 0)
                return false;
            e.streamEnded = true;
        }
    }
    return true;
}

bool WriteAll(int fd, const unsigned char* p, size_t n)
{
    // write may accept only part of the data, so the loop continues from where it stopped.
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            return false;
        p += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

/** Creates each missing folder of `relative` below `root`. */
void CreateFolders(const std::filesystem::path& root, const std::filesystem::path& relative)
{
    // The error_code form keeps create_directories from throwing. The error is not passed on; when
    // UnzipToFile needs the folder for a file and it is missing, open fails with ZR_NOFILE.
    std::error_code ec;
    std::filesystem::create_directories(root / relative, ec);
}

std::string NormaliseSeparators(std::string s)
{
    std::replace(s.begin(), s.end(), '\\', '/');
    return s;
}

// Writes at the descriptor's current position and leaves it open for the caller. Data goes out
// block by block before the final CRC check, so after a failure the target may already hold part
// of the entry.
unsigned long ExtractToFd(const Reader& r, int index, int fd)
{
    unsigned long code = ZR_OK;
    auto entry = OpenData(r, index, code);
    if (!entry)
        return code == ZR_CORRUPT ? ZR_CORRUPT : ZR_WRITE;
    std::vector<unsigned char> block(kBlock);
    for (;;) {
        size_t got = 0;
        if (!ReadData(r, *entry, block.data(), block.size(), got))
            return ZR_WRITE;
        if (got == 0)
            return ZR_OK;
        if (!WriteAll(fd, block.data(), got))
            return ZR_WRITE;
    }
}

// Needs Describe to have succeeded for this index first, since attributes and time come from
// r.described.
unsigned long UnzipToFile(Reader& r, int index, const char16_t* dst)
{
    const CentralEntry& e = r.entries[static_cast<size_t>(index)];
    const DWORD attr = r.described.attr;
    if (attr & ZIP_ATTR_DIRECTORY) {
        CreateFolders(r.rootFolder, NormaliseSeparators(e.name));
        return ZR_OK;
    }
    if (dst == nullptr || *dst == 0)
        return ZR_ARGS;
    const std::string target = NormaliseSeparators(Utf16ToUtf8(dst));
    const size_t slash = target.find_last_of('/');
    if (slash != std::string::npos && slash > 0) {
        const std::string folder = target.substr(0, slash);
        const bool relative = folder[0] != '/' && !(folder.size() > 1 && folder[1] == ':');
        // The added slash lets the search also catch a folder that ends in "..": "a/.." becomes
        // "a/../". Folders are created only for relative targets without such a part; for others
        // they must already exist.
        if (relative && (folder + "/").find("../") == std::string::npos)
            CreateFolders(r.rootFolder, folder);
    }
    std::filesystem::path path(target);
    if (path.is_relative())
        path = r.rootFolder / path;
    // A read-only file is never replaced (also not when running with every right).
    struct stat st{};
    if (::stat(path.c_str(), &st) == 0 && !(st.st_mode & S_IWUSR))
        return ZR_NOFILE;
    const mode_t mode = (attr & ZIP_ATTR_READONLY) ? 0444 : 0644;
    // A mode of 0444 does not hinder writing here, because the mode of a newly created file
    // applies to later opens and not to this descriptor.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0)
        return ZR_NOFILE;
    unsigned long code = ExtractToFd(r, index, fd);
    if (code == ZR_OK) {
        // Set after the last write, which would otherwise move the modification time to now. The
        // arithmetic reverses DosToFileTime.
        const FILETIME ft = r.described.mtime;
        const uint64_t v = (uint64_t(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
        const int64_t secs = static_cast<int64_t>(v / 10000000ULL) - 11644473600LL;
        struct timespec times[2] = {{secs, 0}, {secs, 0}};
        ::futimens(fd, times);
    }
    // open applies the umask and leaves the mode of an existing file as it was, so the wanted mode
    // is set explicitly.
    if (::fchmod(fd, mode) != 0 && code == ZR_OK)
        code = ZR_WRITE;
    ::close(fd);
    if (code != ZR_OK)
        ::unlink(path.c_str()); // never leave damaged data behind
    return code;
}

} // namespace

} // namespace wq::zip

using namespace wq::zip;
using wq::Utf16ToUtf8;
using wq::Utf8ToUtf16;

namespace wq {

// Backslashes count as separators, so "..\x" is refused like "../x". Parts are compared whole:
// "a..b" passes, while "a/.." is refused.
bool IsSafeZipEntryName(const char* name)
{
    if (name == nullptr || *name == 0)
        return false;
    const std::string s = NormaliseSeparators(name);
    if (s[0] == '/' || (s.size() > 1 && s[1] == ':'))
        return false;
    size_t start = 0;
    // start may equal s.size() after a trailing slash; that last, empty part is harmless to
    // compare and ends the loop.
    while (start <= s.size()) {
        size_t end = s.find('/', start);
        if (end == std::string::npos)
            end = s.size();
        if (s.compare(start, end - start, "..") == 0)
            return false;
        start = end + 1;
    }
    return true;
}

} // namespace wq

HZIP OpenZipU(void* z, unsigned int len, unsigned long flags)
{
    return wq::OpenZipWithin(z, len, flags, wq::kZipExpansionBytes);
}

// `len` matters only for ZIP_MEMORY. On success the caller owns the handle and must pass it to
// CloseZipU; on failure the Reader is destroyed together with its source, which closes the
// descriptor it held.
HZIP wq::OpenZipWithin(void* z, unsigned int len, unsigned long flags, uint64_t expansionBytes)
{
    auto reader = std::make_unique<Reader>();
    std::error_code ec;
    reader->rootFolder = std::filesystem::current_path(ec);
    if (flags == ZIP_HANDLE) {
        const int fd = static_cast<int>(reinterpret_cast<intptr_t>(z));
        struct stat st{};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            Done(ZR_SEEK);
            return nullptr;
        }
        // The handle gets its own duplicate, so the caller may close the original descriptor while
        // the archive stays open.
        const int dup = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
        if (dup < 0) {
            Done(ZR_NODUPH);
            return nullptr;
        }
        const off_t pos = ::lseek(fd, 0, SEEK_CUR);
        // The archive is taken to start at the descriptor's current position: at position 100 in a
        // 1,000-byte file, the source has 900 bytes and its offset 0 is file offset 100.
        const uint64_t start = pos > 0 ? static_cast<uint64_t>(pos) : 0;
        const uint64_t size = static_cast<uint64_t>(st.st_size) > start ? st.st_size - start : 0;
        reader->source = std::make_unique<FdSource>(dup, start, size);
    } else if (flags == ZIP_FILENAME) {
        if (z == nullptr) {
            Done(ZR_ARGS);
            return nullptr;
        }
        const std::string path = Utf16ToUtf8(static_cast<const char16_t*>(z));
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat st{};
        if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            if (fd >= 0)
                ::close(fd);
            Done(ZR_NOFILE);
            return nullptr;
        }
        reader->source = std::make_unique<FdSource>(fd, 0, static_cast<uint64_t>(st.st_size));
    } else if (flags == ZIP_MEMORY) {
        if (z == nullptr && len != 0) {
            Done(ZR_ARGS);
            return nullptr;
        }
        reader->source = std::make_unique<MemorySource>(static_cast<const unsigned char*>(z), len);
    } else {
        Done(ZR_ARGS);
        return nullptr;
    }
    if (unsigned long code = ReadDirectory(*reader, expansionBytes)) {
        Done(code);
        return nullptr;
    }
    Done(ZR_OK);
    return reader.release();
}

unsigned long GetZipItemW(HZIP hz, int index, ZIPENTRYW* ze)
{
    unsigned long code = ZR_OK;
    Reader* r = AsReader(hz, code);
    if (!r)
        return Done(code);
    // Index -1 asks for the number of entries, which is returned in ze->index. This path leaves an
    // extraction to memory running.
    if (index == -1) {
        if (ze) {
            *ze = ZIPENTRYW{};
            ze->index = static_cast<int>(r->entries.size());
        }
        return Done(ZR_OK);
    }
    if (index < 0 || static_cast<size_t>(index) >= r->entries.size())
        return Done(ZR_ARGS);
    return Done(Describe(*r, index, ze));
}

unsigned long FindZipItemW(HZIP hz, const char16_t* name, bool ic, int* index, ZIPENTRYW* ze)
{
    unsigned long code = ZR_OK;
    Reader* r = AsReader(hz, code);
    if (!r)
        return Done(code);
    if (name == nullptr)
        return Done(ZR_ARGS);
    // Set before the search, so a name that is not found leaves -1 behind.
    if (index)
        *index = -1;
    CloseMemoryEntry(*r);
    const std::string wanted = Utf16ToUtf8(name);
    // Counted in UTF-8 bytes, not characters.
    if (wanted.size() >= 256)
        return Done(ZR_NOTFOUND);
    // Folds ASCII letters only; other bytes must match exactly even when case is ignored.
    auto fold = [](char c) { return (c >= 'a' && c <= 'z') ? char(c - 32) : c; };
    for (size_t i = 0; i < r->entries.size(); ++i) {
        const std::string& stored = r->entries[i].name;
        // This form of std::equal also requires equal lengths, so a prefix does not match.
        // Separators are compared as stored, and among duplicate names the first in the directory
        // wins.
        const bool same = ic ? std::equal(stored.begin(), stored.end(), wanted.begin(),
                                          wanted.end(), [&](char a, char b) {
                                              return fold(a) == fold(b);
                                          })
                             : stored == wanted;
        if (same) {
            if (index)
                *index = static_cast<int>(i);
            return Done(Describe(*r, static_cast<int>(i), ze));
        }
    }
    return Done(ZR_NOTFOUND);
}

// For memory, call again with the same index while the result is ZR_MORE, with each call filling
// dst with the next bytes. A 10-byte entry with len 4 gives 4, 4 and 2 bytes, each with ZR_MORE,
// then ZR_OK once length and CRC match. Even a buffer that fits exactly needs this last call, and
// the data is confirmed only then.
unsigned long UnzipItem(HZIP hz, int index, void* dst, unsigned int len, unsigned long flags)
{
    unsigned long code = ZR_OK;
    Reader* r = AsReader(hz, code);
    if (!r)
        return Done(code);
    if (flags != ZIP_HANDLE && flags != ZIP_FILENAME && flags != ZIP_MEMORY)
        return Done(ZR_ARGS);

    if (flags == ZIP_MEMORY) {
        if (!r->memoryEntry || r->memoryEntry->index != index) {
            CloseMemoryEntry(*r);
            if (index < 0 || static_cast<size_t>(index) >= r->entries.size())
                return Done(ZR_ARGS);
            if (!wq::IsSafeZipEntryName(r->entries[static_cast<size_t>(index)].name.c_str()))
                return Done(ZR_CORRUPT);
            // Must come before OpenData, because Describe closes whatever memory entry is open.
            if ((code = Describe(*r, index, nullptr)) != ZR_OK)
                return Done(code);
            r->memoryEntry = OpenData(*r, index, code);
            if (!r->memoryEntry)
                return Done(code);
        }
        if (dst == nullptr && len != 0)
            return Done(ZR_ARGS);
        size_t got = 0;
        if (!ReadData(*r, *r->memoryEntry, static_cast<unsigned char*>(dst), len, got)) {
            // The progress is discarded, so another call with this index starts over instead of
            // resuming a broken stream.
            CloseMemoryEntry(*r);
            return Done(ZR_FLATE);
        }
        if (got > 0)
            return Done(ZR_MORE);
        CloseMemoryEntry(*r);
        return Done(ZR_OK);
    }

    CloseMemoryEntry(*r);
    if (index < 0 || static_cast<size_t>(index) >= r->entries.size())
        return Done(ZR_ARGS);
    if (!wq::IsSafeZipEntryName(r->entries[static_cast<size_t>(index)].name.c_str()))
        return Done(ZR_CORRUPT);
    // Fills r->described for this index, which the directory test below and UnzipToFile read.
    if ((code = Describe(*r, index, nullptr)) != ZR_OK)
        return Done(code);
    if (flags == ZIP_HANDLE) {
        // A folder has no data to write to a descriptor, so this counts as success.
        if (r->described.attr & ZIP_ATTR_DIRECTORY)
            return Done(ZR_OK);
        return Done(ExtractToFd(*r, index, static_cast<int>(reinterpret_cast<intptr_t>(dst))));
    }
    return Done(UnzipToFile(*r, index, static_cast<const char16_t*>(dst)));
}

unsigned long CloseZipU(HZIP hz)
{
    unsigned long code = ZR_OK;
    Reader* r = AsReader(hz, code);
    if (!r)
        return Done(code);
    // Also releases the source and any unfinished extraction to memory. The handle must not be
    // used afterwards.
    delete r;
    return Done(ZR_OK);
}

unsigned int FormatZipMessageU(unsigned long code, char* buf, unsigned int len)
{
    return FormatMessageText(code == ZR_RECENT ? g_lastUnzip : code, buf, len);
}

bool IsZipHandleU(HZIP hz)
{
    // Null also gives true, so a true result does not show that an archive is open.
    return hz == nullptr || hz->kind == HZIP__::Kind::kReader;
}

namespace {

// A name of up to 259 UTF-16 units can need more bytes in UTF-8, so it is limited again, to 259
// bytes plus the terminator.
void Narrow(const ZIPENTRYW& w, ZIPENTRY* ze)
{
    if (ze == nullptr)
        return;
    ze->index = w.index;
    const std::string name = Utf16ToUtf8(w.name);
    const size_t n = std::min<size_t>(name.size(), sizeof ze->name - 1);
    std::memcpy(ze->name, name.data(), n);
    ze->name[n] = '\0';
    ze->attr = w.attr;
    ze->atime = w.atime;
    ze->ctime = w.ctime;
    ze->mtime = w.mtime;
    ze->comp_size = w.comp_size;
    ze->unc_size = w.unc_size;
}

} // namespace

unsigned long GetZipItemA(HZIP hz, int index, ZIPENTRY* ze)
{
    // Filled locally so that *ze stays untouched on failure, and so that a null ze needs a test
    // only in Narrow.
    ZIPENTRYW w{};
    const unsigned long code = GetZipItemW(hz, index, &w);
    if (code == ZR_OK)
        Narrow(w, ze);
    return code;
}

unsigned long FindZipItemA(HZIP hz, const char* name, bool ic, int* index, ZIPENTRY* ze)
{
    if (name == nullptr)
        return Done(ZR_ARGS);
    ZIPENTRYW w{};
    const unsigned long code = FindZipItemW(hz, Utf8ToUtf16(name).c_str(), ic, index, &w);
    if (code == ZR_OK)
        Narrow(w, ze);
    return code;
}

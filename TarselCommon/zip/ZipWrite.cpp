#include "TarselCommon/zip/ZipInternal.h"

#include "xutil/wq_unicode.h"

#include <zlib.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace wq::zip {

uint32_t UnixToDosLocal(time_t t)
{
    struct tm lt{};
    localtime_r(&t, &lt);
    const int year = std::max(lt.tm_year - 80, 0);
    const uint32_t date = (uint32_t(year) << 9) | (uint32_t(lt.tm_mon + 1) << 5) | uint32_t(lt.tm_mday);
    const uint32_t time = (uint32_t(lt.tm_hour) << 11) | (uint32_t(lt.tm_min) << 5) | uint32_t(lt.tm_sec / 2);
    return (date << 16) | time;
}

namespace {

constexpr size_t kWriteBlock = 16384;

/** Where the archive goes. */
class Target {
public:
    virtual ~Target() = default;
    virtual bool Write(const void* data, size_t n) = 0;
    /** Whether earlier bytes can be rewritten in place. */
    virtual bool CanPatch() const = 0;
    virtual bool WriteAt(uint64_t offset, const void* data, size_t n) = 0;
    /** Bytes written so far (relative to where the archive starts). */
    uint64_t position = 0;
};

class FdTarget final : public Target {
public:
    FdTarget(int fd, bool seekable, uint64_t start) : m_fd(fd), m_seekable(seekable), m_start(start) {}
    ~FdTarget() override { ::close(m_fd); }
    bool Write(const void* data, size_t n) override
    {
        auto* p = static_cast<const char*>(data);
        size_t left = n;
        while (left > 0) {
            const ssize_t w = m_seekable ? ::pwrite(m_fd, p, left, off_t(m_start + position))
                                         : ::write(m_fd, p, left);
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0)
                return false;
            p += w;
            left -= size_t(w);
            position += uint64_t(w);
        }
        return true;
    }
    bool CanPatch() const override { return m_seekable; }
    bool WriteAt(uint64_t offset, const void* data, size_t n) override
    {
        return m_seekable && ::pwrite(m_fd, data, n, off_t(m_start + offset)) == ssize_t(n);
    }

private:
    int m_fd;
    bool m_seekable;
    uint64_t m_start;
};

class MemoryTarget final : public Target {
public:
    MemoryTarget(unsigned char* buffer, size_t size) : m_buffer(buffer), m_size(size) {}
    explicit MemoryTarget(size_t initial) : m_owned(initial), m_grows(true) {}
    bool Write(const void* data, size_t n) override
    {
        if (!Reserve(position + n))
            return false;
        std::memcpy(Data() + position, data, n);
        position += n;
        return true;
    }
    bool CanPatch() const override { return true; }
    bool WriteAt(uint64_t offset, const void* data, size_t n) override
    {
        if (offset + n > position)
            return false;
        std::memcpy(Data() + offset, data, n);
        return true;
    }
    unsigned char* Data() { return m_grows ? m_owned.data() : m_buffer; }

private:
    bool Reserve(uint64_t needed)
    {
        if (!m_grows)
            return needed <= m_size;
        if (needed > m_owned.size())
            m_owned.resize(std::max<uint64_t>(needed, m_owned.size() * 2));
        return true;
    }
    unsigned char* m_buffer = nullptr;
    size_t m_size = 0;
    std::vector<unsigned char> m_owned;
    bool m_grows = false;
};

struct CentralRecord {
    std::string name;
    uint32_t flags, method, dosTime, crc, compSize, uncSize, internalAttr, externalAttr;
    uint32_t mtime;
    uint64_t offset;
};

struct Writer final : HZIP__ {
    Writer() : HZIP__(Kind::kWriter) {}
    std::unique_ptr<Target> target;
    MemoryTarget* memory = nullptr;
    std::vector<CentralRecord> entries;
    unsigned long error = ZR_OK;
    bool finished = false;
};

unsigned long WriteDone(unsigned long code)
{
    g_lastZip = code;
    return code;
}

Writer* AsWriter(HZIP hz, unsigned long& code)
{
    if (hz == nullptr) {
        code = ZR_ARGS;
        return nullptr;
    }
    if (hz->kind != HZIP__::Kind::kWriter) {
        code = ZR_ZMODE;
        return nullptr;
    }
    return static_cast<Writer*>(hz);
}

bool IsStoredName(const std::string& name)
{
    const size_t dot = name.find_last_of('.');
    if (dot == std::string::npos)
        return false;
    std::string ext = name.substr(dot);
    for (char& c : ext)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    static const char* const kPacked[] = {".z", ".zip", ".zoo", ".arc", ".lzh", ".arj", ".gz", ".tgz"};
    return std::any_of(std::begin(kPacked), std::end(kPacked), [&](const char* e) { return ext == e; });
}

/** An opened source of entry data. */
struct SourceInfo {
    int fd = -1;                 // file or descriptor to read; -1 for memory and folders
    bool ownFd = false;
    const unsigned char* memory = nullptr;
    uint64_t memoryLeft = 0;
    bool sizeKnown = true;
    uint64_t size = 0;
    time_t mtime = 0, atime = 0, ctime = 0;
    uint32_t externalAttr = 0x80000000u;
    ~SourceInfo()
    {
        if (ownFd && fd >= 0)
            ::close(fd);
    }
    /** Reads up to n bytes; 0 at the end, -1 on failure. */
    ssize_t Read(unsigned char* out, size_t n)
    {
        if (fd < 0) {
            const size_t k = size_t(std::min<uint64_t>(n, memoryLeft));
            std::memcpy(out, memory, k);
            memory += k;
            memoryLeft -= k;
            return ssize_t(k);
        }
        for (;;) {
            const ssize_t r = ::read(fd, out, n);
            if (r < 0 && errno == EINTR)
                continue;
            return r;
        }
    }
};

void FromStat(SourceInfo& s, const struct stat& st)
{
    s.size = uint64_t(st.st_size);
    s.mtime = st.st_mtime;
    s.atime = st.st_atime;
    s.ctime = st.st_ctime;
    const bool readOnly = !(st.st_mode & S_IWUSR);
    const uint32_t dos = (readOnly ? 0x01u : 0u) | 0x20u; // archive bit, as a fresh file has it
    const uint32_t mode = 0x8000u | 0400u | (readOnly ? 0u : 0200u);
    s.externalAttr = (mode << 16) | (dos & 0x37u);
}

unsigned long OpenSource(SourceInfo& s, void* src, unsigned int len, unsigned long flags)
{
    const time_t now = ::time(nullptr);
    s.mtime = s.atime = s.ctime = now;
    switch (flags) {
    case ZIP_FILENAME: {
        if (src == nullptr)
            return ZR_ARGS;
        const std::string path = Utf16ToUtf8(static_cast<const char16_t*>(src));
        s.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        s.ownFd = true;
        struct stat st{};
        if (s.fd < 0 || ::fstat(s.fd, &st) != 0 || !S_ISREG(st.st_mode))
            return ZR_NOFILE;
        FromStat(s, st);
        return ZR_OK;
    }
    case ZIP_HANDLE: {
        const int fd = static_cast<int>(reinterpret_cast<intptr_t>(src));
        struct stat st{};
        if (::fstat(fd, &st) != 0)
            return ZR_NOFILE;
        s.fd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
        s.ownFd = true;
        if (s.fd < 0)
            return ZR_NODUPH;
        if (S_ISREG(st.st_mode)) {
            ::lseek(s.fd, 0, SEEK_SET); // a disk file is read from its beginning
            FromStat(s, st);
        } else {
            s.sizeKnown = len != 0;
            s.size = len;
        }
        return ZR_OK;
    }
    case ZIP_MEMORY:
        if (src == nullptr && len != 0)
            return ZR_ARGS;
        s.memory = static_cast<const unsigned char*>(src);
        s.memoryLeft = len;
        s.size = len;
        return ZR_OK;
    case ZIP_FOLDER:
        s.size = 0;
        s.externalAttr = 0x41C00010u;
        return ZR_OK;
    default:
        return ZR_ARGS;
    }
}

std::string LocalHeader(const std::string& name, uint32_t flags, uint32_t method, uint32_t dos,
                        uint32_t crc, uint32_t comp, uint32_t unc, const SourceInfo& s)
{
    std::string h;
    Put32(h, 0x04034B50);
    Put16(h, 20);
    Put16(h, flags);
    Put16(h, method);
    Put32(h, dos);
    Put32(h, crc);
    Put32(h, comp);
    Put32(h, unc);
    Put16(h, uint32_t(name.size()));
    Put16(h, 17); // "UT" with 13 data bytes
    h += name;
    Put16(h, 0x5455);
    Put16(h, 13);
    h += char(7);
    Put32(h, uint32_t(s.mtime));
    Put32(h, uint32_t(s.atime));
    Put32(h, uint32_t(s.ctime));
    return h;
}

unsigned long AddEntry(Writer& w, const char16_t* wname, void* src, unsigned int len, unsigned long kind)
{
    if (wname == nullptr)
        return ZR_ARGS;
    std::string name = Utf16ToUtf8(wname);
    std::replace(name.begin(), name.end(), '\\', '/');
    if (name.empty() || name.size() > 0xFFFF)
        return ZR_ARGS;
    if (kind == ZIP_FOLDER && name.back() != '/')
        name += '/';
    const uint32_t method = (kind == ZIP_FOLDER || IsStoredName(name)) ? 0 : 8;

    SourceInfo s;
    if (unsigned long code = OpenSource(s, src, len, kind))
        return code;
    const uint32_t dos = UnixToDosLocal(s.mtime);
    uint32_t flags = 8;
    const uint64_t headerAt = w.target->position;
    const uint32_t announced = s.sizeKnown ? uint32_t(s.size) : 0;
    const std::string header =
        LocalHeader(name, flags, method, dos, 0, method == 0 ? announced : 0, announced, s);
    if (!w.target->Write(header.data(), header.size()))
        return ZR_WRITE;

    uint32_t crc = uint32_t(crc32(0, nullptr, 0));
    uint64_t comp = 0, unc = 0;
    uint32_t internalAttr = 0;
    std::vector<unsigned char> in(kWriteBlock), out(kWriteBlock);
    if (kind != ZIP_FOLDER) {
        if (method == 0) {
            for (;;) {
                const ssize_t r = s.Read(in.data(), in.size());
                if (r < 0)
                    return ZR_READ;
                if (r == 0)
                    break;
                crc = uint32_t(crc32(crc, in.data(), uInt(r)));
                if (!w.target->Write(in.data(), size_t(r)))
                    return ZR_MISSIZE;
                unc += uint64_t(r);
            }
            comp = unc;
        } else {
            z_stream z{};
            if (deflateInit2(&z, 8, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
                return ZR_FLATE;
            std::unique_ptr<z_stream, int (*)(z_stream*)> guard(&z, deflateEnd);
            bool end = false;
            while (!end) {
                const ssize_t r = s.Read(in.data(), in.size());
                if (r < 0)
                    return ZR_READ;
                end = r == 0;
                crc = uint32_t(crc32(crc, in.data(), uInt(r)));
                unc += uint64_t(r);
                z.next_in = in.data();
                z.avail_in = uInt(r);
                do {
                    z.next_out = out.data();
                    z.avail_out = uInt(out.size());
                    const int rc = deflate(&z, end ? Z_FINISH : Z_NO_FLUSH);
                    if (rc == Z_STREAM_ERROR)
                        return ZR_FLATE;
                    const size_t produced = out.size() - z.avail_out;
                    if (produced > 0 && !w.target->Write(out.data(), produced))
                        return ZR_WRITE;
                    comp += produced;
                } while (z.avail_out == 0);
            }
            if (z.data_type == Z_TEXT)
                internalAttr = 1;
            flags |= 2; // maximum compression
        }
    }
    if (unc > 0xFFFFFFFFull || comp > 0xFFFFFFFFull)
        return ZR_MISSIZE; // beyond what this archive format carries without extensions

    if (w.target->CanPatch()) {
        flags &= ~8u;
        const std::string fixed =
            LocalHeader(name, flags, method, dos, crc, uint32_t(comp), uint32_t(unc), s);
        if (!w.target->WriteAt(headerAt, fixed.data(), fixed.size()))
            return ZR_SEEK;
    } else {
        if (method == 0 && (!s.sizeKnown || unc != s.size))
            return ZR_NOCHANGE;
        std::string d;
        Put32(d, 0x08074B50);
        Put32(d, crc);
        Put32(d, uint32_t(comp));
        Put32(d, uint32_t(unc));
        if (!w.target->Write(d.data(), d.size()))
            return ZR_WRITE;
    }
    w.entries.push_back(CentralRecord{name, flags, method, dos, crc, uint32_t(comp), uint32_t(unc),
                                      internalAttr, s.externalAttr, uint32_t(s.mtime), headerAt});
    return ZR_OK;
}

unsigned long Finish(Writer& w)
{
    if (w.finished)
        return ZR_OK;
    w.finished = true;
    const uint64_t cdStart = w.target->position;
    std::string cd;
    for (const CentralRecord& e : w.entries) {
        Put32(cd, 0x02014B50);
        Put16(cd, 0x0B17);
        Put16(cd, 20);
        Put16(cd, e.flags);
        Put16(cd, e.method);
        Put32(cd, e.dosTime);
        Put32(cd, e.crc);
        Put32(cd, e.compSize);
        Put32(cd, e.uncSize);
        Put16(cd, uint32_t(e.name.size()));
        Put16(cd, 9);
        Put16(cd, 0);
        Put16(cd, 0);
        Put16(cd, e.internalAttr);
        Put32(cd, e.externalAttr);
        Put32(cd, uint32_t(e.offset));
        cd += e.name;
        Put16(cd, 0x5455);
        Put16(cd, 5);
        cd += char(7);
        Put32(cd, e.mtime);
    }
    const uint32_t cdSize = uint32_t(cd.size());
    Put32(cd, 0x06054B50);
    Put16(cd, 0);
    Put16(cd, 0);
    Put16(cd, uint32_t(w.entries.size()));
    Put16(cd, uint32_t(w.entries.size()));
    Put32(cd, cdSize);
    Put32(cd, uint32_t(cdStart));
    Put16(cd, 0);
    if (w.entries.size() > 0xFFFF || !w.target->Write(cd.data(), cd.size()))
        return ZR_WRITE;
    return ZR_OK;
}

} // namespace
} // namespace wq::zip

using namespace wq::zip;
using wq::Utf16ToUtf8;
using wq::Utf8ToUtf16;

HZIP CreateZipZ(void* z, unsigned int len, unsigned long flags)
{
    auto w = std::make_unique<Writer>();
    if (flags == ZIP_HANDLE) {
        const int fd = static_cast<int>(reinterpret_cast<intptr_t>(z));
        const int dup = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
        if (dup < 0) {
            WriteDone(ZR_NODUPH);
            return nullptr;
        }
        struct stat st{};
        const bool seekable = ::fstat(dup, &st) == 0 && S_ISREG(st.st_mode);
        const off_t pos = seekable ? ::lseek(dup, 0, SEEK_CUR) : 0;
        w->target = std::make_unique<FdTarget>(dup, seekable, pos > 0 ? uint64_t(pos) : 0);
    } else if (flags == ZIP_FILENAME) {
        if (z == nullptr) {
            WriteDone(ZR_ARGS);
            return nullptr;
        }
        const std::string path = Utf16ToUtf8(static_cast<const char16_t*>(z));
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) {
            WriteDone(ZR_NOFILE);
            return nullptr;
        }
        w->target = std::make_unique<FdTarget>(fd, true, 0);
    } else if (flags == ZIP_MEMORY) {
        if (len == 0) {
            WriteDone(ZR_MEMSIZE);
            return nullptr;
        }
        auto target = z ? std::make_unique<MemoryTarget>(static_cast<unsigned char*>(z), len)
                        : std::make_unique<MemoryTarget>(len);
        w->memory = target.get();
        w->target = std::move(target);
    } else {
        WriteDone(ZR_ARGS);
        return nullptr;
    }
    WriteDone(ZR_OK);
    return w.release();
}

unsigned long ZipAdd(HZIP hz, const char16_t* name, void* src, unsigned int len, unsigned long flags)
{
    unsigned long code = ZR_OK;
    Writer* w = AsWriter(hz, code);
    if (!w)
        return WriteDone(code);
    if (w->error != ZR_OK)
        return WriteDone(ZR_FAILED);
    if (w->finished)
        return WriteDone(ZR_ENDED);
    code = AddEntry(*w, name, src, len, flags);
    // A target left in an unknown state spoils every later addition.
    if (code == ZR_SEEK || code == ZR_WRITE || code == ZR_MISSIZE || code == ZR_NOCHANGE || code == ZR_FLATE)
        w->error = code;
    return WriteDone(code);
}

unsigned long ZipGetMemory(HZIP hz, void** buf, unsigned long* len)
{
    unsigned long code = ZR_OK;
    Writer* w = AsWriter(hz, code);
    if (!w)
        return WriteDone(code);
    if (buf)
        *buf = nullptr;
    if (len)
        *len = 0;
    code = Finish(*w);
    if (len)
        *len = static_cast<unsigned long>(w->target->position);
    if (w->memory == nullptr)
        return WriteDone(ZR_NOTMMAP);
    if (buf)
        *buf = w->memory->Data();
    return WriteDone(code);
}

unsigned long CloseZipZ(HZIP hz)
{
    unsigned long code = ZR_OK;
    Writer* w = AsWriter(hz, code);
    if (!w)
        return WriteDone(code);
    code = Finish(*w) == ZR_OK ? ZR_OK : ZR_WRITE;
    delete w;
    return WriteDone(code);
}

unsigned int FormatZipMessageZ(unsigned long code, char* buf, unsigned int len)
{
    return FormatMessageText(code == ZR_RECENT ? g_lastZip : code, buf, len);
}

bool IsZipHandleZ(HZIP hz)
{
    return hz == nullptr || hz->kind == HZIP__::Kind::kWriter;
}

int AddFolderContent(HZIP hz, const char16_t* base, const char16_t* folder)
{
    if (base == nullptr || folder == nullptr)
        return 0;
    if (ZipAdd(hz, folder, nullptr, 0, ZIP_FOLDER) != ZR_OK)
        return 0;
    const std::u16string dir = std::u16string(base) + u"/" + folder;
    DIR* d = ::opendir(Utf16ToUtf8(dir).c_str());
    if (d == nullptr)
        return 0;
    std::vector<std::pair<std::string, bool>> children;
    errno = 0;
    while (dirent* e = ::readdir(d)) {
        const std::string n = e->d_name;
        if (n == "." || n == "..")
            continue;
        struct stat st{};
        if (::stat((Utf16ToUtf8(dir) + "/" + n).c_str(), &st) != 0) {
            ::closedir(d);
            return 0;
        }
        children.emplace_back(n, S_ISDIR(st.st_mode));
    }
    const bool broken = errno != 0;
    ::closedir(d);
    if (broken)
        return 0;
    std::sort(children.begin(), children.end());
    for (const auto& [n, isDir] : children) {
        const std::u16string rel = std::u16string(folder) + u"/" + Utf8ToUtf16(n);
        if (isDir) {
            if (!AddFolderContent(hz, base, rel.c_str()))
                return 0;
        } else {
            std::u16string full = std::u16string(base) + u"/" + rel;
            if (ZipAdd(hz, rel.c_str(), full.data(), 0, ZIP_FILENAME) != ZR_OK)
                return 0;
        }
    }
    return 1;
}

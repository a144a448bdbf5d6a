#include "platform/registry/HiveStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>

namespace platform::registry {

namespace {

std::mutex g_mutex;

/** A file descriptor closed on scope exit. */
class Fd {
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    ~Fd() { reset(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }
    void reset()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd;
};

struct FileId {
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    timespec mtime{};

    static FileId Of(const struct stat& st) { return {st.st_dev, st.st_ino, st.st_size, st.st_mtim}; }
    bool operator==(const FileId& o) const
    {
        return dev == o.dev && ino == o.ino && size == o.size && mtime.tv_sec == o.mtime.tv_sec &&
               mtime.tv_nsec == o.mtime.tv_nsec;
    }
};

struct Hive {
    std::string overrideRoot;
    bool loaded = false;     //< the copy below belongs to `loadedPath`
    std::string loadedPath;
    bool present = false;    //< the file existed when read
    FileId id;
    std::unique_ptr<KeyNode> root = std::make_unique<KeyNode>();
    bool damaged = false;    //< `root` holds only what was read before the fault
    std::string damage;      //< the report line
    bool reported = false;
};

Hive g_machine;
Hive g_user;
void (*g_sink)(const std::string&) = nullptr;

Hive& HiveOf(HiveId id) { return id == HiveId::Machine ? g_machine : g_user; }

void Report(const std::string& line)
{
    if (g_sink)
        g_sink(line);
    else
        std::fprintf(stderr, "%s\n", line.c_str());
}

std::string EnvOr(const char* name, const std::string& fallback)
{
    const char* v = std::getenv(name);
    return v && *v ? std::string(v) : fallback;
}

std::string RootFolder(HiveId id)
{
    const Hive& hive = HiveOf(id);
    if (!hive.overrideRoot.empty())
        return hive.overrideRoot;
    if (id == HiveId::Machine) {
        if (const char* root = std::getenv("WQ_REGISTRY_ROOT"); root && *root)
            return root;
        if (const char* home = std::getenv("WQD_HOME"); home && *home)
            return std::string(home) + "/registry";
        return "/var/lib/orvalis/registry";
    }
    std::string config = EnvOr("XDG_CONFIG_HOME", "");
    if (config.empty())
        config = EnvOr("HOME", "/tmp") + "/.config";
    return config + "/orvalis";
}

LONG ErrnoToResult(int err, LONG otherwise)
{
    return err == EACCES || err == EPERM || err == EROFS ? ERROR_ACCESS_DENIED : otherwise;
}

/** Reads to the end of the file, or only until more than `limit` bytes were read. */
bool ReadAll(int fd, std::string& text, size_t limit)
{
    char buf[65536];
    while (text.size() <= limit) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        text.append(buf, static_cast<size_t>(n));
    }
    return true;
}

bool WriteAll(int fd, const std::string& text)
{
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

/** Brings the hive's copy in line with its file. */
LONG Refresh(HiveId id)
{
    Hive& hive = HiveOf(id);
    const std::string path = HiveFilePath(id);
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno != ENOENT && errno != ENOTDIR)
            return ErrnoToResult(errno, ERROR_CANTREAD);
        if (!hive.loaded || hive.loadedPath != path || hive.present) {
            hive.root = std::make_unique<KeyNode>();
            hive.damaged = false;
        }
        hive.loaded = true;
        hive.loadedPath = path;
        hive.present = false;
        return ERROR_SUCCESS;
    }
    if (hive.loaded && hive.present && hive.loadedPath == path && hive.id == FileId::Of(st))
        return ERROR_SUCCESS;

    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0)
        return ErrnoToResult(errno, ERROR_CANTREAD);
    struct stat opened {};
    std::string text;
    if (::fstat(fd.get(), &opened) != 0 || !S_ISREG(opened.st_mode) || !ReadAll(fd.get(), text, kMaxHiveBytes))
        return ERROR_CANTREAD;

    auto root = std::make_unique<KeyNode>();
    HiveParseResult parsed;
    if (text.size() > kMaxHiveBytes) {
        // What the programs write stays far below this: a file this large is not read at all.
        parsed.ok = false;
        parsed.message = "the file is larger than " + std::to_string(kMaxHiveBytes >> 20) + " MiB";
    } else {
        parsed = ParseHiveText(text, *root);
    }
    const bool sameFile = hive.loaded && hive.loadedPath == path && hive.id == FileId::Of(opened);
    hive.root = std::move(root);
    hive.loaded = true;
    hive.loadedPath = path;
    hive.present = true;
    hive.id = FileId::Of(opened);
    hive.damaged = !parsed.ok;
    if (hive.damaged) {
        hive.damage = "registry: hive file " + path + " is damaged at line " +
                      std::to_string(parsed.line) + " (" + parsed.message +
                      "); reads of this hive fail until a change replaces the file, which keeps "
                      "the damaged one as " + path + ".bad";
        if (!sameFile || !hive.reported)
            Report(hive.damage);
        hive.reported = true;
    } else {
        hive.reported = false;
    }
    return ERROR_SUCCESS;
}

/** Creates the folder and the missing folders above it. */
bool MakeFolders(const std::string& folder, mode_t mode)
{
    struct stat st {};
    if (::stat(folder.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode);
    size_t slash = folder.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !MakeFolders(folder.substr(0, slash), mode))
        return false;
    return ::mkdir(folder.c_str(), mode) == 0 || errno == EEXIST;
}

/** Keeps the damaged file's bytes under a name not yet taken. */
std::string KeepDamagedCopy(const std::string& path)
{
    std::string bad = path + ".bad";
    for (int n = 2; ::access(bad.c_str(), F_OK) == 0 && n < 1000; ++n)
        bad = path + ".bad." + std::to_string(n);
    if (::link(path.c_str(), bad.c_str()) == 0)
        return bad;
    // No hard links here: copy the bytes instead, a piece at a time (the file may be large).
    Fd in(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    Fd out(::open(bad.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (in.get() < 0 || out.get() < 0)
        return std::string();
    for (;;) {
        std::string piece;
        if (!ReadAll(in.get(), piece, 1 << 20))
            return std::string();
        if (piece.empty())
            break;
        if (!WriteAll(out.get(), piece))
            return std::string();
    }
    if (::fsync(out.get()) != 0)
        return std::string();
    return bad;
}

void SyncFolder(const std::string& folder)
{
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0)
        ::fsync(dir.get());
}

} // namespace

std::unique_lock<std::mutex> LockRegistry() { return std::unique_lock<std::mutex>(g_mutex); }

std::string HiveFilePath(HiveId id)
{
    return RootFolder(id) + (id == HiveId::Machine ? "/machine.reg" : "/user.reg");
}

LONG ReadHive(HiveId id, const std::function<LONG(const KeyNode& root)>& reader)
{
    LONG rc = Refresh(id);
    if (rc != ERROR_SUCCESS)
        return rc;
    const Hive& hive = HiveOf(id);
    if (hive.damaged)
        return ERROR_BADDB;
    return reader(*hive.root);
}

LONG ChangeHive(HiveId id, const std::function<LONG(KeyNode& root, bool& changed)>& change)
{
    const bool user = id == HiveId::User;
    const std::string folder = RootFolder(id);
    const std::string path = HiveFilePath(id);
    if (!MakeFolders(folder, user ? 0700 : 0755))
        return ErrnoToResult(errno, ERROR_CANTWRITE);

    Fd lock(::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, user ? 0600 : 0644));
    if (lock.get() < 0)
        return ErrnoToResult(errno, ERROR_CANTWRITE);
    while (::flock(lock.get(), LOCK_EX) != 0) {
        if (errno != EINTR)
            return ERROR_CANTWRITE;
    }
    LONG rc = Refresh(id);
    if (rc != ERROR_SUCCESS)
        return rc;
    Hive& hive = HiveOf(id);
    std::unique_ptr<KeyNode> work = hive.root->Clone();
    bool changed = false;
    rc = change(*work, changed);
    if (rc != ERROR_SUCCESS || !changed)
        return rc;

    const std::string temp = path + ".tmp";
    const mode_t mode = user ? 0600 : 0644;
    {
        Fd out(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode));
        if (out.get() < 0)
            return ErrnoToResult(errno, ERROR_CANTWRITE);
        const std::string text = FormatHiveText(*work,
            user ? "Registry hive of this user" : "Registry hive of this machine");
        if (::fchmod(out.get(), mode) != 0 || !WriteAll(out.get(), text) || ::fsync(out.get()) != 0) {
            const int err = errno;
            ::unlink(temp.c_str());
            return ErrnoToResult(err, ERROR_CANTWRITE);
        }
    }
    if (hive.damaged) {
        std::string bad = KeepDamagedCopy(path);
        if (bad.empty()) {
            ::unlink(temp.c_str());
            Report("registry: hive file " + path +
                   " is damaged and no copy of it could be kept; it is left unchanged");
            return ERROR_CANTWRITE;
        }
        Report("registry: damaged hive file " + path + " replaced; its former content is kept in " +
               bad);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        return ErrnoToResult(err, ERROR_CANTWRITE);
    }
    SyncFolder(folder);

    struct stat st {};
    hive.root = std::move(work);
    hive.damaged = false;
    hive.reported = false;
    hive.loaded = ::stat(path.c_str(), &st) == 0;
    hive.present = hive.loaded;
    hive.loadedPath = path;
    hive.id = FileId::Of(st);
    return ERROR_SUCCESS;
}

void SetMachineRoot(const std::string& folder)
{
    auto lock = LockRegistry();
    g_machine.overrideRoot = folder;
    g_machine.loaded = false;
}

void SetUserRoot(const std::string& folder)
{
    auto lock = LockRegistry();
    g_user.overrideRoot = folder;
    g_user.loaded = false;
}

std::string MachineHivePath()
{
    auto lock = LockRegistry();
    return HiveFilePath(HiveId::Machine);
}

std::string UserHivePath()
{
    auto lock = LockRegistry();
    return HiveFilePath(HiveId::User);
}

void SetDiagnosticSink(void (*sink)(const std::string& line))
{
    auto lock = LockRegistry();
    g_sink = sink;
}

} // namespace platform::registry

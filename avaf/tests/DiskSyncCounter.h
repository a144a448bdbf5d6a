#pragma once
// Counts the disk syncs SQLite asks for while it lives: a VFS of its own, made the default one,
// hands every call on to the VFS that was the default before and counts the files' syncs.
// SQLite is one library in the process, so every connection opened meanwhile goes through it.
// One at a time; not for threads that open connections while it is made or ended.

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>

namespace wq::test {

class DiskSyncCounter {
public:
    DiskSyncCounter()
    {
        s_self = this;
        m_real = sqlite3_vfs_find(nullptr);
        m_vfs = *m_real;
        m_vfs.zName = "wq-sync-counter";
        m_vfs.szOsFile = static_cast<int>(sizeof(File)) + m_real->szOsFile;
        m_vfs.pAppData = this;
        m_vfs.xOpen = &Open;
        m_vfs.pNext = nullptr;
        m_registered = sqlite3_vfs_register(&m_vfs, 1) == SQLITE_OK;
        EXPECT_TRUE(m_registered) << "the counting VFS";
    }
    ~DiskSyncCounter()
    {
        if (m_registered) {
            sqlite3_vfs_unregister(&m_vfs);
            sqlite3_vfs_register(m_real, 1); // the default again
        }
        s_self = nullptr;
    }
    DiskSyncCounter(const DiskSyncCounter&) = delete;
    DiskSyncCounter& operator=(const DiskSyncCounter&) = delete;

    /** Syncs asked for since it was made (or since the last reset). */
    size_t syncs() const { return m_syncs.load(); }
    void reset() { m_syncs = 0; }

private:
    /** Our file, with the real VFS's file right behind it. */
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
    };

    static inline DiskSyncCounter* s_self = nullptr;
    sqlite3_vfs* m_real = nullptr;
    sqlite3_vfs m_vfs{};
    bool m_registered = false;
    std::atomic<size_t> m_syncs{0};

    static sqlite3_file* RealOf(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }

    static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags)
    {
        auto* self = static_cast<DiskSyncCounter*>(vfs->pAppData);
        auto* ours = reinterpret_cast<File*>(file);
        ours->real = reinterpret_cast<sqlite3_file*>(ours + 1);
        ours->base.pMethods = nullptr;
        const int rc = self->m_real->xOpen(self->m_real, name, ours->real, flags, outFlags);
        if (ours->real->pMethods)
            ours->base.pMethods = &kMethods;
        return rc;
    }

    // Version 1 of the methods: no shared memory and no memory mapping, which the rollback
    // journals of the recording index do not need.
    static constexpr sqlite3_io_methods kMethods = {
        1,
        [](sqlite3_file* f) {
            sqlite3_file* real = RealOf(f);
            const int rc = real->pMethods->xClose(real);
            f->pMethods = nullptr;
            return rc;
        },
        [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return RealOf(f)->pMethods->xRead(RealOf(f), b, n, o); },
        [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
            return RealOf(f)->pMethods->xWrite(RealOf(f), b, n, o);
        },
        [](sqlite3_file* f, sqlite3_int64 size) { return RealOf(f)->pMethods->xTruncate(RealOf(f), size); },
        [](sqlite3_file* f, int flags) {
            if (s_self)
                ++s_self->m_syncs;
            return RealOf(f)->pMethods->xSync(RealOf(f), flags);
        },
        [](sqlite3_file* f, sqlite3_int64* size) { return RealOf(f)->pMethods->xFileSize(RealOf(f), size); },
        [](sqlite3_file* f, int lock) { return RealOf(f)->pMethods->xLock(RealOf(f), lock); },
        [](sqlite3_file* f, int lock) { return RealOf(f)->pMethods->xUnlock(RealOf(f), lock); },
        [](sqlite3_file* f, int* out) { return RealOf(f)->pMethods->xCheckReservedLock(RealOf(f), out); },
        [](sqlite3_file* f, int op, void* arg) { return RealOf(f)->pMethods->xFileControl(RealOf(f), op, arg); },
        [](sqlite3_file* f) { return RealOf(f)->pMethods->xSectorSize(RealOf(f)); },
        [](sqlite3_file* f) { return RealOf(f)->pMethods->xDeviceCharacteristics(RealOf(f)); },
        nullptr, nullptr, nullptr, nullptr, //< shared memory
        nullptr, nullptr,                   //< memory mapping
    };

};

} // namespace wq::test

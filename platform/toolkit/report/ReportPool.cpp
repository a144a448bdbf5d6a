#include "platform/toolkit/report/ReportPool.h"

#include <sys/mman.h>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>
#include <thread>
#include <utility>
#include <vector>

namespace wq::toolkit::detail {

namespace {

constexpr std::size_t kGranule = 16;
constexpr std::size_t kClasses = 16;                  //< blocks of 16 to 256 bytes
constexpr std::size_t kSlabBytes = 2 * 1024 * 1024;   //< what the pool takes from the system at once
constexpr std::size_t kChunkBytes = 64 * 1024;        //< what a thread takes from a slab at once
/** Arrays of a long list's rows (its row and record pointers, its sort's buffers) from this size
 *  up to a slab take a whole slab of their own, made ready ahead as the blocks are. */
constexpr std::size_t kLargeBytes = 256 * 1024;
/** The most memory made ready ahead of use (a list of 100,000 rows takes about 170 MB). */
constexpr std::size_t kMaxReadyBytes = 256 * 1024 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

/** A thread's blocks: freed blocks by class, and a piece of a slab that new blocks of every
 *  class are cut from in turn (so that a record and its items lie side by side, as they are
 *  read when a list is sorted). Plain data, so that it needs no construction per thread. */
struct Cache {
    std::array<FreeBlock*, kClasses> free{};
    std::byte* bump = nullptr;
    std::byte* bumpEnd = nullptr;
    bool registered = false; //< its owner below will hand it back when the thread ends
    bool ended = false;      //< handed back: the thread uses the shared cache from now on
};

std::size_t ClassOf(std::size_t size)
{
    return (size + kGranule - 1) / kGranule - 1;
}

/** What every thread draws on: the slabs, pieces of them that ended threads left, and the
 *  blocks those threads had freed. */
class Depot {
public:
    /** The shared cache, for threads that have ended (their own cache is gone); under Lock(). */
    Cache shared;
    std::mutex& Lock() { return m_mutex; }

    /** Refills a cache that has neither a freed block of the class nor room to cut one; the
     *  caller holds no lock unless `cache` is the shared one. */
    void Refill(Cache& cache, std::size_t c, bool locked)
    {
        std::unique_lock lock(m_mutex, std::defer_lock);
        if (!locked)
            lock.lock();
        if (!m_freed[c].empty()) {
            cache.free[c] = m_freed[c].back();
            m_freed[c].pop_back();
            return;
        }
        if (!m_pieces.empty()) {
            std::tie(cache.bump, cache.bumpEnd) = m_pieces.back();
            m_pieces.pop_back();
            return;
        }
        if (m_slab == m_slabEnd) {
            // A slab made ready on a worker first: its pages are cleared and mapped already.
            if (!m_ready.empty()) {
                m_slab = m_ready.back();
                m_ready.pop_back();
            } else {
                m_slab = NewSlab();
            }
            m_slabEnd = m_slab + kSlabBytes;
        }
        cache.bump = m_slab;
        cache.bumpEnd = m_slab + kChunkBytes;
        m_slab += kChunkBytes;
    }

    /** Takes what an ending thread holds. */
    void Return(Cache& cache)
    {
        std::lock_guard lock(m_mutex);
        for (std::size_t c = 0; c < kClasses; ++c)
            if (cache.free[c]) {
                m_freed[c].push_back(cache.free[c]);
                cache.free[c] = nullptr;
            }
        const std::ptrdiff_t left = cache.bumpEnd - cache.bump;
        if (left >= static_cast<std::ptrdiff_t>(kGranule * kClasses))
            m_pieces.emplace_back(cache.bump, cache.bumpEnd);
        else if (left >= static_cast<std::ptrdiff_t>(kGranule))
            m_freed[ClassOf(static_cast<std::size_t>(left))].push_back(new (cache.bump) FreeBlock{nullptr});
        cache.bump = cache.bumpEnd = nullptr;
    }

    /** Makes up to `bytes` of slabs ready on the calling thread, while fewer than kMaxReadyBytes
     *  wait unused and the system gives memory; returns the bytes made ready. */
    std::size_t Prepare(std::size_t bytes)
    {
        std::size_t made = 0;
        while (made < bytes) {
            {
                std::lock_guard lock(m_mutex);
                if (m_ready.size() * kSlabBytes >= kMaxReadyBytes)
                    break;
            }
            // Memory made ready is a favour (often on the worker, where a throw ends the
            // program): when the system has no more, what was made is all there is.
            std::byte* slab = nullptr;
            try {
                slab = NewSlab(true);
            } catch (const std::bad_alloc&) {
                break;
            }
            // The kernel clears a page when it is first written: here, not on the thread that
            // fills a list. One write a small page (a large page takes the first).
            for (std::size_t offset = 0; offset < kSlabBytes; offset += 4096)
                *reinterpret_cast<volatile std::byte*>(slab + offset) = std::byte{0};
            std::lock_guard lock(m_mutex);
            try {
                m_ready.push_back(slab);
            } catch (const std::bad_alloc&) {
                std::free(slab);
                break;
            }
            made += kSlabBytes;
        }
        return made;
    }

    /** A whole slab for one large array: one made ready if there is one. */
    std::byte* TakeSlab()
    {
        {
            std::lock_guard lock(m_mutex);
            if (!m_ready.empty()) {
                std::byte* slab = m_ready.back();
                m_ready.pop_back();
                return slab;
            }
        }
        return NewSlab();
    }

    /** A large array's slab back: its pages are cleared and mapped already, so it waits as one
     *  made ready (within the bound; past it the system has it back). */
    void GiveSlab(std::byte* slab) noexcept
    {
        {
            std::lock_guard lock(m_mutex);
            if (m_ready.size() * kSlabBytes < kMaxReadyBytes && m_ready.size() < m_ready.capacity()) {
                m_ready.push_back(slab);
                return;
            }
        }
        std::free(slab);
    }

    std::size_t ReadyBytes()
    {
        std::lock_guard lock(m_mutex);
        return m_ready.size() * kSlabBytes;
    }

private:
    /** A slab from the system. Made ready ahead (`largePages`), it is aligned to its size and
     *  asked to be backed by one large page: a list of 100,000 rows then costs a few hundred page
     *  faults instead of tens of thousands. Taken while a list is filled it is not: where large
     *  pages are only given when asked for, the kernel may first compact memory to find one,
     *  which on a busy machine held the thread that fills the list for a second. */
    static std::byte* NewSlab(bool largePages = false)
    {
        void* slab = std::aligned_alloc(kSlabBytes, kSlabBytes);
        if (!slab)
            throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
        if (largePages)
            ::madvise(slab, kSlabBytes, MADV_HUGEPAGE);
#endif
        return static_cast<std::byte*>(slab);
    }

    std::mutex m_mutex;
    std::array<std::vector<FreeBlock*>, kClasses> m_freed; //< chains of freed blocks
    std::vector<std::pair<std::byte*, std::byte*>> m_pieces;
    std::byte* m_slab = nullptr;
    std::byte* m_slabEnd = nullptr;
    /** Slabs made ready and not used yet; room for as many as may wait is taken at once, so
     *  that giving one back never allocates. */
    std::vector<std::byte*> m_ready = [] {
        std::vector<std::byte*> ready;
        ready.reserve(kMaxReadyBytes / kSlabBytes);
        return ready;
    }();
};

Depot& TheDepot()
{
    // Never destroyed: records that outlive static destruction can still be freed.
    static Depot* depot = new Depot;
    return *depot;
}

// The library is linked, never loaded later, so its thread data can sit in the threads' static
// block and be reached without a call.
__attribute__((tls_model("initial-exec"))) thread_local Cache t_cache;

/** Hands the thread's blocks to the depot when the thread ends. */
struct CacheOwner {
    bool live = false;
    ~CacheOwner()
    {
        TheDepot().Return(t_cache);
        t_cache.ended = true;
    }
};
thread_local CacheOwner t_owner;

/** The first use on a thread makes its owner, whose end hands the cache back; a thread that
 *  only frees (records made elsewhere and deleted here) must hand its blocks back too. */
void Register(Cache& cache)
{
    if (!cache.registered) {
        cache.registered = true;
        t_owner.live = true;
    }
}

void* Take(Cache& cache, std::size_t c, bool locked)
{
    const std::size_t bytes = (c + 1) * kGranule;
    for (;;) {
        if (FreeBlock* block = cache.free[c]) {
            cache.free[c] = block->next;
            return block;
        }
        const std::ptrdiff_t left = cache.bumpEnd - cache.bump;
        if (left >= static_cast<std::ptrdiff_t>(bytes)) {
            void* block = cache.bump;
            cache.bump += bytes;
            return block;
        }
        // The rest of the piece is too small for this class: it becomes a freed block of the
        // class it fits (sizes and pieces are whole granules), not waste, before the refill may
        // replace the piece.
        if (left >= static_cast<std::ptrdiff_t>(kGranule)) {
            const std::size_t rest = ClassOf(static_cast<std::size_t>(left));
            cache.free[rest] = new (cache.bump) FreeBlock{cache.free[rest]};
            cache.bump = cache.bumpEnd;
        }
        TheDepot().Refill(cache, c, locked);
    }
}

} // namespace

#if defined(__SANITIZE_ADDRESS__)
// Under the address sanitizer every block comes from the general heap, so that a record used
// after it was deleted is reported instead of reading a recycled block.
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

namespace {
bool IsLarge(std::size_t size)
{
    return size >= kLargeBytes && size <= kSlabBytes;
}
} // namespace

void* PoolAllocate(std::size_t size)
{
    if (kPooled && IsLarge(size))
        return TheDepot().TakeSlab();
    if (!kPooled || size == 0 || size > kGranule * kClasses)
        return ::operator new(size);
    const std::size_t c = ClassOf(size);
    Cache& cache = t_cache;
    if (cache.ended) {
        Depot& depot = TheDepot();
        std::lock_guard lock(depot.Lock());
        return Take(depot.shared, c, true);
    }
    Register(cache);
    return Take(cache, c, false);
}

void PoolFree(void* block, std::size_t size) noexcept
{
    if (!block)
        return;
    if (kPooled && IsLarge(size)) {
        TheDepot().GiveSlab(static_cast<std::byte*>(block));
        return;
    }
    if (!kPooled || size == 0 || size > kGranule * kClasses) {
        ::operator delete(block);
        return;
    }
    const std::size_t c = ClassOf(size);
    auto* freed = static_cast<FreeBlock*>(block);
    Cache& cache = t_cache;
    if (cache.ended) {
        Depot& depot = TheDepot();
        std::lock_guard lock(depot.Lock());
        freed->next = depot.shared.free[c];
        depot.shared.free[c] = freed;
        return;
    }
    // A block freed on another thread than the one that made it simply joins this thread's
    // blocks: every block of a class is alike.
    Register(cache);
    freed->next = cache.free[c];
    cache.free[c] = freed;
}

namespace {
std::size_t TextBytes(std::size_t length)
{
    return sizeof(std::uint32_t) + (length + 1) * sizeof(char16_t);
}
} // namespace

void PoolText::Assign(std::u16string_view text)
{
    // The new block first: the text may be this one's own.
    std::uint32_t* block = nullptr;
    if (!text.empty()) {
        // Longer texts than a 32-bit length holds would not be one cell's.
        const std::size_t length = std::min<std::size_t>(text.size(), UINT32_MAX / 2 - 4);
        block = static_cast<std::uint32_t*>(PoolAllocate(TextBytes(length)));
        *block = static_cast<std::uint32_t>(length);
        auto* chars = reinterpret_cast<char16_t*>(block + 1);
        std::copy_n(text.data(), length, chars);
        chars[length] = 0;
    }
    Release();
    m_block = block;
}

void PoolText::Release() noexcept
{
    if (m_block)
        PoolFree(m_block, TextBytes(*m_block));
    m_block = nullptr;
}

std::size_t PoolPrepare(std::size_t bytes)
{
    if (!kPooled)
        return 0;
    return TheDepot().Prepare(bytes);
}

std::size_t PoolReadyBytes()
{
    return TheDepot().ReadyBytes();
}

namespace {

/** The worker that makes memory ready for PoolPrepareLater: one for the process, started on first
 *  use, stopped and joined when the process ends (it stops between two slabs). The object itself
 *  is never destroyed, so that a call made later in the process's end (from another static
 *  object's destructor) finds it stopped and does nothing. */
class Preparer {
public:
    void Stop()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }
    void Ask(std::size_t bytes)
    {
        {
            std::lock_guard lock(m_mutex);
            if (m_stop)
                return; // the process is ending
            m_pending = std::min(kMaxReadyBytes, m_pending + bytes);
            if (!m_thread.joinable())
                m_thread = std::thread([this] { Run(); });
        }
        m_wake.notify_all();
    }

private:
    void Run()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_stop || m_pending > 0; });
            if (m_stop)
                return;
            m_pending = m_pending > kSlabBytes ? m_pending - kSlabBytes : 0;
            lock.unlock();
            const bool full = PoolPrepare(kSlabBytes) == 0;
            lock.lock();
            if (full)
                m_pending = 0; // as much as may wait is waiting
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::size_t m_pending = 0;
    bool m_stop = false;
    std::thread m_thread;
};

Preparer& ThePreparer()
{
    static Preparer* preparer = [] {
        auto* made = new Preparer;
        // Stopped at exit, among the static objects' destructors in the reverse order of their
        // making, as a static object of its own would be.
        std::atexit([] { ThePreparer().Stop(); });
        return made;
    }();
    return *preparer;
}

} // namespace

void PoolPrepareLater(std::size_t bytes)
{
    if (!kPooled || bytes == 0)
        return;
    ThePreparer().Ask(bytes);
}

} // namespace wq::toolkit::detail

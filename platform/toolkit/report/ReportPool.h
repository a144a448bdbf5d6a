#pragma once

// Memory of report records and items. A list of 100,000 rows holds about two million small
// objects; taking them from size-classed blocks instead of the general heap keeps filling and
// emptying a list linear. Each thread cuts new blocks from its own piece of a large slab and
// keeps the blocks it frees, so that neither takes a lock; a thread that ends hands its blocks
// back. Freed blocks are reused, and the end of a piece too small for the next block is kept as
// a smaller one; slabs are kept for the life of the process.
// Thread-safe: records may be built, and deleted, on any thread.

#include "platform/toolkit/ToolkitApi.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace wq::toolkit::detail {

/** A block of at least `size` bytes: small ones cut from slabs by size class, arrays from
 *  256 KiB to 2 MiB a slab of their own, other sizes from the general heap. */
WQ_TOOLKIT_API void* PoolAllocate(std::size_t size);
/** Returns a block of PoolAllocate with the same size. */
WQ_TOOLKIT_API void PoolFree(void* block, std::size_t size) noexcept;

/** Makes `bytes` of pool memory ready on the calling thread (taken from the system and written
 *  once, so that the kernel clears its pages here and not on the thread that later fills a list);
 *  what waits unused is bounded (256 MB). Returns the bytes made ready (fewer when the system
 *  has no more memory to give, 0 when the bound is reached, or in the sanitizer's build, which
 *  takes every block from the heap). */
WQ_TOOLKIT_API std::size_t PoolPrepare(std::size_t bytes);
/** The same on the pool's worker thread; returns at once. */
WQ_TOOLKIT_API void PoolPrepareLater(std::size_t bytes);
/** Memory made ready and not used yet. */
WQ_TOOLKIT_API std::size_t PoolReadyBytes();

/** A text in pool memory, ended by a zero: the texts of a long list's cells, which would
 *  otherwise each take a block of the general heap (new pages that the kernel clears on the
 *  thread that fills the list). An empty text takes no block. */
class WQ_TOOLKIT_API PoolText {
public:
    PoolText() = default;
    explicit PoolText(std::u16string_view text) { Assign(text); }
    ~PoolText() { Release(); }
    PoolText(const PoolText&) = delete;
    PoolText& operator=(const PoolText&) = delete;

    void Assign(std::u16string_view text);
    std::u16string_view View() const
    {
        return m_block ? std::u16string_view(Chars(), *m_block) : std::u16string_view();
    }
    /** The text with its ending zero. */
    const char16_t* CStr() const { return m_block ? Chars() : u""; }

private:
    const char16_t* Chars() const { return reinterpret_cast<const char16_t*>(m_block + 1); }
    void Release() noexcept;
    std::uint32_t* m_block = nullptr; //< the length, then the code units and a zero
};

/** For the small arrays of records (their items). */
template <class T>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) noexcept // NOLINT: converts as allocators do
    {
    }
    T* allocate(std::size_t n) { return static_cast<T*>(PoolAllocate(n * sizeof(T))); }
    void deallocate(T* block, std::size_t n) noexcept { PoolFree(block, n * sizeof(T)); }
    template <class U>
    bool operator==(const PoolAllocator<U>&) const noexcept
    {
        return true;
    }
};

/** A vector in pool memory: a long list's arrays come from memory made ready ahead too. */
template <class T>
using PoolVector = std::vector<T, PoolAllocator<T>>;

} // namespace wq::toolkit::detail

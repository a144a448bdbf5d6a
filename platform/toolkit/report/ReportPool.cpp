#include "platform/toolkit/report/ReportPool.h"

#include <array>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace wq::toolkit::detail {

namespace {

constexpr std::size_t kGranule = 16;
constexpr std::size_t kClasses = 16;              //< blocks of 16 to 256 bytes
constexpr std::size_t kSlabBytes = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

class Pool {
public:
    void* Allocate(std::size_t size)
    {
        const std::size_t c = (size + kGranule - 1) / kGranule - 1;
        std::lock_guard lock(m_mutex);
        FreeBlock*& head = m_free[c];
        if (!head)
            Refill(c);
        FreeBlock* block = head;
        head = block->next;
        return block;
    }
    void Free(void* p, std::size_t size) noexcept
    {
        const std::size_t c = (size + kGranule - 1) / kGranule - 1;
        std::lock_guard lock(m_mutex);
        auto* block = static_cast<FreeBlock*>(p);
        block->next = m_free[c];
        m_free[c] = block;
    }

private:
    void Refill(std::size_t c)
    {
        const std::size_t blockBytes = (c + 1) * kGranule;
        auto slab = std::make_unique<std::byte[]>(kSlabBytes);
        std::byte* base = slab.get();
        m_slabs.push_back(std::move(slab));
        FreeBlock* head = nullptr;
        for (std::size_t offset = kSlabBytes - kSlabBytes % blockBytes; offset >= blockBytes; offset -= blockBytes) {
            auto* block = reinterpret_cast<FreeBlock*>(base + offset - blockBytes);
            block->next = head;
            head = block;
        }
        m_free[c] = head;
    }

    std::mutex m_mutex;
    std::array<FreeBlock*, kClasses> m_free{};
    std::vector<std::unique_ptr<std::byte[]>> m_slabs;
};

Pool& ThePool()
{
    // Never destroyed: records that outlive static destruction can still be freed.
    static Pool* pool = new Pool;
    return *pool;
}

} // namespace

void* PoolAllocate(std::size_t size)
{
    if (size == 0 || size > kGranule * kClasses)
        return ::operator new(size);
    return ThePool().Allocate(size);
}

void PoolFree(void* block, std::size_t size) noexcept
{
    if (!block)
        return;
    if (size == 0 || size > kGranule * kClasses) {
        ::operator delete(block);
        return;
    }
    ThePool().Free(block, size);
}

} // namespace wq::toolkit::detail

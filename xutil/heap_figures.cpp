/*
 * Reads the allocator's figures, formats them as one line and lets SIGUSR1 ask for that line. The
 * signal handler and the polling thread share a single atomic flag: the handler sets it,
 * TakeHeapReportRequest clears it, and whoever took it calls ReportHeapFigures. Without glibc the
 * figures stay zero, and bounding arenas or giving pages back does nothing.
 */
#include "xutil/heap_figures.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace wq {

namespace {

// Lock-free, so that the handler's store is safe in a signal handler.
std::atomic<bool> g_reportAsked{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void HeapReportHandler(int) { g_reportAsked.store(true, std::memory_order_relaxed); }

#ifdef __GLIBC__
/** The arenas malloc_info lists ("<heap nr=...>"), the main one included. */
size_t CountArenas()
{
    char* text = nullptr;
    size_t size = 0;
    std::FILE* out = ::open_memstream(&text, &size);
    if (out == nullptr)
        return 0;
    const bool written = ::malloc_info(0, out) == 0;
    // Closing the stream completes text and size, so it must come before the search. The buffer
    // belongs to the caller and is freed below.
    std::fclose(out);
    size_t arenas = 0;
    if (written && text != nullptr)
        for (const char* at = std::strstr(text, "<heap nr="); at != nullptr; at = std::strstr(at + 1, "<heap nr="))
            ++arenas;
    std::free(text);
    return arenas;
}
#endif

} // namespace

HeapFigures ReadHeapFigures()
{
    HeapFigures figures;
#ifdef __GLIBC__
    // Taken before CountArenas, whose memory stream allocates from the same heap.
    const struct mallinfo2 info = ::mallinfo2();
    figures.arenas = CountArenas();
    figures.heapBytes = info.arena;
    figures.mappedBytes = info.hblkhd;
    // uordblks covers blocks inside the arenas only, so the separately mapped ones are added.
    figures.inUseBytes = info.uordblks + info.hblkhd;
    figures.freeBytes = info.fordblks;
    figures.topFreeBytes = info.keepcost;
#endif
    return figures;
}

std::string FormatHeapFigures(const HeapFigures& f)
{
    char line[256];
    std::snprintf(line, sizeof line, "wq-heap arenas=%zu heap_kb=%zu mapped_kb=%zu in_use_kb=%zu free_kb=%zu top_free_kb=%zu",
                  f.arenas, f.heapBytes / 1024, f.mappedBytes / 1024, f.inUseBytes / 1024, f.freeBytes / 1024,
                  f.topFreeBytes / 1024);
    return line;
}

void InstallHeapReportSignal()
{
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction action {};
        action.sa_handler = HeapReportHandler;
        // System calls that the signal interrupts are restarted where the system allows it.
        action.sa_flags = SA_RESTART;
        sigemptyset(&action.sa_mask);
        sigaction(SIGUSR1, &action, nullptr);
    });
}

void BoundHeapArenas(int arenas)
{
#ifdef __GLIBC__
    // The environment's own setting (MALLOC_ARENA_MAX, a tunable) is kept for experiments.
    if (std::getenv("MALLOC_ARENA_MAX") == nullptr && std::getenv("GLIBC_TUNABLES") == nullptr)
        ::mallopt(M_ARENA_MAX, arenas);
#else
    (void)arenas;
#endif
}

// Reading and clearing are one atomic step, so a signal arriving meanwhile is not lost. Several
// signals before a call count as one request.
bool TakeHeapReportRequest() { return g_reportAsked.exchange(false, std::memory_order_relaxed); }

void GiveBackFreeHeapPages()
{
#ifdef __GLIBC__
    ::malloc_trim(0);
#endif
}

void ReportHeapFigures()
{
    const std::string line = FormatHeapFigures(ReadHeapFigures()) + "\n";
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
}

} // namespace wq

#pragma once

#include "xutil/xutil_api.h"

#include <cstddef>
#include <string>

namespace wq {

/**
 * The allocator's own view of the process heap, to tell memory in use from memory the allocator
 * keeps free (fragmentation, arenas of threads gone) when the resident size grows. All in bytes.
 */
struct HeapFigures {
    size_t arenas = 0;     //< heap arenas (the main one and one per set of threads)
    size_t heapBytes = 0;  //< what the arenas took from the system
    size_t mappedBytes = 0; //< blocks mapped on their own
    size_t inUseBytes = 0; //< allocated blocks, mapped ones included
    size_t freeBytes = 0;  //< free blocks kept in the arenas
    size_t topFreeBytes = 0; //< of those, the free tops that trimming could give back
};

/** The figures now (zero where the allocator has none to give). Takes every arena's lock in
 *  turn: call it from a worker, never from the interface thread. */
WQ_XUTIL_API HeapFigures ReadHeapFigures();

/** One line of them: "wq-heap arenas=N heap_kb=... mapped_kb=... in_use_kb=... free_kb=...
 *  top_free_kb=...". */
WQ_XUTIL_API std::string FormatHeapFigures(const HeapFigures& figures);

/**
 * Makes SIGUSR1 ask for a report of the figures: the handler only sets a flag, which the
 * thread that watches the process's resources takes with TakeHeapReportRequest() and acts on
 * (reading the figures takes locks and allocates, which a signal handler must never do).
 * Without it the signal ends the process, as by default.
 */
WQ_XUTIL_API void InstallHeapReportSignal();

/** Whether a report was asked for since the last call (and clears the request). */
WQ_XUTIL_API bool TakeHeapReportRequest();

/** Gives the pages of the arenas' free blocks back to the system (they are mapped again when
 *  used). Takes every arena's lock in turn: from a worker, now and then. */
WQ_XUTIL_API void GiveBackFreeHeapPages();

/**
 * Bounds the heap arenas of the process (call it first thing in main, before any thread). glibc
 * gives threads that meet in the allocator arenas of their own, up to eight per processor; a
 * program of a hundred threads (a decoder and a source per tile) then keeps free memory in each
 * arena, which the others cannot use, and its resident size grows with the tiles it has played
 * rather than with those it plays. The threads' own caches keep most allocations off the
 * arenas' locks, and pictures are mapped on their own, so a few arenas are enough.
 */
WQ_XUTIL_API void BoundHeapArenas(int arenas);

/** Writes FormatHeapFigures(ReadHeapFigures()) as one line to standard error, where the
 *  program's other process reports go. */
WQ_XUTIL_API void ReportHeapFigures();

} // namespace wq

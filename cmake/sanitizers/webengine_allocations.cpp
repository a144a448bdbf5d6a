// Linked into every program of an address-sanitizer build (cmake/CompileOptions.cmake).
//
// Qt WebEngine's own code (the browser engine inside libQt6WebEngineCore, which Debian builds
// without the sanitizer) does two things the sanitizer reports and our code cannot mend:
// - it frees some of its objects with sized delete and a size other than the one they were made
//   with: "new-delete-type-mismatch", which ends the program at the first, in any test that shows
//   a web page. The sanitizer's options can only turn that check off for the whole program, and
//   its suppression files cannot name it;
// - it keeps objects for the life of the process that it never frees, and the leak check at the
//   end reports them. A suppression by the library's name would also hide a leak of our own code
//   whenever the library is on its stack (our slots and callbacks run below its frames).
//
// So allocation and sized delete are replaced here, deciding by the immediate caller: called
// from inside that library, a sized delete frees its object as an unsized one would (the
// sanitizer still checks that it is a live object of new) and a new object is left out of the
// leak check (with what it holds); every other call goes on to the sanitizer unchanged, so that
// our code stays fully checked, also where the library calls it.

#include <dlfcn.h>
#include <link.h>
#include <sanitizer/lsan_interface.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>

namespace {

struct Span {
    uintptr_t begin = 0;
    uintptr_t end = 0;
    bool holds(const void* address) const
    {
        const auto a = reinterpret_cast<uintptr_t>(address);
        return a >= begin && a < end;
    }
};

/** Where the library's code lies; empty when the program does not load it. Programs load it with
 *  their other libraries, before any of their code runs, so one look at the first delete does. */
const Span& WebEngineCode()
{
    static const Span span = [] {
        Span found;
        dl_iterate_phdr(
            [](dl_phdr_info* info, size_t, void* out) {
                if (!info->dlpi_name || !std::strstr(info->dlpi_name, "/libQt6WebEngineCore.so"))
                    return 0;
                auto* span = static_cast<Span*>(out);
                for (int i = 0; i < info->dlpi_phnum; ++i) {
                    const ElfW(Phdr)& segment = info->dlpi_phdr[i];
                    if (segment.p_type != PT_LOAD || !(segment.p_flags & PF_X))
                        continue;
                    const uintptr_t begin = info->dlpi_addr + segment.p_vaddr;
                    if (span->begin == 0 || begin < span->begin)
                        span->begin = begin;
                    if (begin + segment.p_memsz > span->end)
                        span->end = begin + segment.p_memsz;
                }
                return 1;
            },
            &found);
        return found;
    }();
    return span;
}

template <typename Function>
Function Next(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

using Sized = void (*)(void*, std::size_t) noexcept;
using SizedAligned = void (*)(void*, std::size_t, std::align_val_t) noexcept;
using Make = void* (*)(std::size_t);
using MakeAligned = void* (*)(std::size_t, std::align_val_t);

/** The library's own object: the leak check leaves it out, and what only it holds. */
void* Kept(void* object)
{
    if (object != nullptr)
        __lsan_ignore_object(object);
    return object;
}

} // namespace

void* operator new(std::size_t size)
{
    static const Make next = Next<Make>("_Znwm");
    void* object = next(size);
    return WebEngineCode().holds(__builtin_return_address(0)) ? Kept(object) : object;
}

void* operator new[](std::size_t size)
{
    static const Make next = Next<Make>("_Znam");
    void* object = next(size);
    return WebEngineCode().holds(__builtin_return_address(0)) ? Kept(object) : object;
}

void* operator new(std::size_t size, std::align_val_t alignment)
{
    static const MakeAligned next = Next<MakeAligned>("_ZnwmSt11align_val_t");
    void* object = next(size, alignment);
    return WebEngineCode().holds(__builtin_return_address(0)) ? Kept(object) : object;
}

void* operator new[](std::size_t size, std::align_val_t alignment)
{
    static const MakeAligned next = Next<MakeAligned>("_ZnamSt11align_val_t");
    void* object = next(size, alignment);
    return WebEngineCode().holds(__builtin_return_address(0)) ? Kept(object) : object;
}

void operator delete(void* object, std::size_t size) noexcept
{
    if (WebEngineCode().holds(__builtin_return_address(0)))
        return ::operator delete(object);
    static const Sized next = Next<Sized>("_ZdlPvm");
    if (next == nullptr)
        return ::operator delete(object);
    next(object, size);
}

void operator delete[](void* object, std::size_t size) noexcept
{
    if (WebEngineCode().holds(__builtin_return_address(0)))
        return ::operator delete[](object);
    static const Sized next = Next<Sized>("_ZdaPvm");
    if (next == nullptr)
        return ::operator delete[](object);
    next(object, size);
}

void operator delete(void* object, std::size_t size, std::align_val_t alignment) noexcept
{
    if (WebEngineCode().holds(__builtin_return_address(0)))
        return ::operator delete(object, alignment);
    static const SizedAligned next = Next<SizedAligned>("_ZdlPvmSt11align_val_t");
    if (next == nullptr)
        return ::operator delete(object, alignment);
    next(object, size, alignment);
}

void operator delete[](void* object, std::size_t size, std::align_val_t alignment) noexcept
{
    if (WebEngineCode().holds(__builtin_return_address(0)))
        return ::operator delete[](object, alignment);
    static const SizedAligned next = Next<SizedAligned>("_ZdaPvmSt11align_val_t");
    if (next == nullptr)
        return ::operator delete[](object, alignment);
    next(object, size, alignment);
}

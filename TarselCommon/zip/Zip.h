#pragma once

// A small ZIP library with a handle interface: reading (OpenZipU ... CloseZipU) and writing
// (CreateZipZ ... CloseZipZ). Single-disk archives, entries stored or DEFLATE-compressed, CRC-32
// checked on extraction; no encryption, no ZIP64.
//
// Every operation returns a result code (0 success, ZR_* below) and keeps it as its side's last
// result (FormatZipMessageU/Z with code ZR_RECENT). Names inside archives are UTF-8. A handle is
// used by one thread at a time; the two last results are process-wide.

#include "TarselCommon/TarselCommonApi.h"
#include "platform/win/WinTypes.h"

#include <cstdint>

struct HZIP__;
using HZIP = HZIP__*;

/** Source and target kinds. A "handle" is a POSIX file descriptor passed as (void*)(intptr_t)fd. */
constexpr unsigned long ZIP_HANDLE = 1;
constexpr unsigned long ZIP_FILENAME = 2;
constexpr unsigned long ZIP_MEMORY = 3;
constexpr unsigned long ZIP_FOLDER = 4;

constexpr unsigned long ZR_RECENT = 0x00000001;
constexpr unsigned long ZR_OK = 0x00000000;
constexpr unsigned long ZR_NODUPH = 0x00000100;
constexpr unsigned long ZR_NOFILE = 0x00000200;
constexpr unsigned long ZR_NOALLOC = 0x00000300;
constexpr unsigned long ZR_WRITE = 0x00000400;
constexpr unsigned long ZR_NOTFOUND = 0x00000500;
constexpr unsigned long ZR_MORE = 0x00000600;
constexpr unsigned long ZR_CORRUPT = 0x00000700;
constexpr unsigned long ZR_READ = 0x00000800;
constexpr unsigned long ZR_ARGS = 0x00010000;
constexpr unsigned long ZR_NOTMMAP = 0x00020000;
constexpr unsigned long ZR_MEMSIZE = 0x00030000;
constexpr unsigned long ZR_FAILED = 0x00040000;
constexpr unsigned long ZR_ENDED = 0x00050000;
constexpr unsigned long ZR_MISSIZE = 0x00060000;
constexpr unsigned long ZR_PARTIALUNZ = 0x00070000;
constexpr unsigned long ZR_ZMODE = 0x00080000;
constexpr unsigned long ZR_NOTINITED = 0x01000000;
constexpr unsigned long ZR_SEEK = 0x02000000;
constexpr unsigned long ZR_NOCHANGE = 0x04000000;
constexpr unsigned long ZR_FLATE = 0x05000000;

/** Windows file attributes as entries describe them. */
constexpr DWORD ZIP_ATTR_READONLY = 0x01;
constexpr DWORD ZIP_ATTR_HIDDEN = 0x02;
constexpr DWORD ZIP_ATTR_SYSTEM = 0x04;
constexpr DWORD ZIP_ATTR_DIRECTORY = 0x10;
constexpr DWORD ZIP_ATTR_ARCHIVE = 0x20;
constexpr DWORD ZIP_ATTR_NORMAL = 0x80;

struct ZIPENTRYW {
    int index;
    char16_t name[260];
    DWORD attr;
    FILETIME atime, ctime, mtime;
    int32_t comp_size;
    int32_t unc_size;
};

/** The same with the name as the archive stores it (UTF-8 bytes). */
struct ZIPENTRY {
    int index;
    char name[260];
    DWORD attr;
    FILETIME atime, ctime, mtime;
    int32_t comp_size;
    int32_t unc_size;
};

// Reading side.
/** Opens an archive that expands to at most wq::kZipExpansionBytes (wq::OpenZipWithin for
 *  another bound). */
TARSELCOMMON_API HZIP OpenZipU(void* z, unsigned int len, unsigned long flags);
TARSELCOMMON_API unsigned long GetZipItemW(HZIP hz, int index, ZIPENTRYW* ze);
TARSELCOMMON_API unsigned long FindZipItemW(HZIP hz, const char16_t* name, bool ic, int* index,
                                            ZIPENTRYW* ze);
/** Extracts to a descriptor, a file or memory (ZR_MORE while data remains). An entry whose name
 *  is absolute, has a drive letter or a ".." part is refused (ZR_CORRUPT); data whose CRC-32 or
 *  length differs from the directory's is an error (ZR_WRITE, or ZR_FLATE in memory), and a
 *  file written from it is removed again. */
TARSELCOMMON_API unsigned long GetZipItemA(HZIP hz, int index, ZIPENTRY* ze);
TARSELCOMMON_API unsigned long FindZipItemA(HZIP hz, const char* name, bool ic, int* index, ZIPENTRY* ze);
TARSELCOMMON_API unsigned long UnzipItem(HZIP hz, int index, void* dst, unsigned int len,
                                         unsigned long flags);
TARSELCOMMON_API unsigned long CloseZipU(HZIP hz);
TARSELCOMMON_API unsigned int FormatZipMessageU(unsigned long code, char* buf, unsigned int len);
TARSELCOMMON_API bool IsZipHandleU(HZIP hz);

// Writing side.
TARSELCOMMON_API HZIP CreateZipZ(void* z, unsigned int len, unsigned long flags);
TARSELCOMMON_API unsigned long ZipAdd(HZIP hz, const char16_t* name, void* src, unsigned int len,
                                      unsigned long flags);
TARSELCOMMON_API unsigned long ZipGetMemory(HZIP hz, void** buf, unsigned long* len);
TARSELCOMMON_API unsigned long CloseZipZ(HZIP hz);
TARSELCOMMON_API unsigned int FormatZipMessageZ(unsigned long code, char* buf, unsigned int len);
TARSELCOMMON_API bool IsZipHandleZ(HZIP hz);
/** Adds the folder `folder` (relative to `base`) and everything below it; TRUE when all of it
 *  was added. Sources are opened below `base`, whatever the current folder. */
TARSELCOMMON_API int AddFolderContent(HZIP hz, const char16_t* base, const char16_t* folder);

namespace wq {
/** True for an entry name that may be extracted: relative, no drive letter, no ".." part. */
TARSELCOMMON_API bool IsSafeZipEntryName(const char* name);

/** The most an archive opened with OpenZipU may expand to. */
inline constexpr uint64_t kZipExpansionBytes = 256ull << 20;
/** OpenZipU for a caller that takes at most `expansionBytes` out of the archive: the sum of its
 *  entries' uncompressed sizes (extraction holds each entry to its own) must stay within it, or
 *  the archive is refused as unreadable (null, last result -103). A few bytes can describe
 *  terabytes: entries that all point at one stream of data expand each time. */
TARSELCOMMON_API HZIP OpenZipWithin(void* z, unsigned int len, unsigned long flags, uint64_t expansionBytes);
} // namespace wq

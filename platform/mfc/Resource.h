#pragma once

// Binary resources of modules (menu templates, toolbars, bitmaps, cursors, icons), kept per module
// as the dialog templates and string tables are: a library registers its resources under its
// module handle, and the lookups search the module they are given (the program's when null).
// Bitmaps load from device-independent bitmap resources or from bitmap files; cursors from cursor
// files or resources; icons from icon resources or icon files.

#include "platform/mfc/Gdi.h"
#include "platform/mfc/MfcApi.h"

#include <cstdint>
#include <vector>

struct HRSRC__;
using HRSRC = HRSRC__*;
using HGLOBAL = const void*;

/** A resource number in the place of a resource name or type. */
inline const WCHAR* MAKEINTRESOURCEW(UINT id)
{
    return reinterpret_cast<const WCHAR*>(static_cast<std::uintptr_t>(static_cast<std::uint16_t>(id)));
}
inline bool IS_INTRESOURCE(const WCHAR* name) { return (reinterpret_cast<std::uintptr_t>(name) >> 16) == 0; }

inline const WCHAR* const RT_CURSOR = MAKEINTRESOURCEW(1);
inline const WCHAR* const RT_BITMAP = MAKEINTRESOURCEW(2);
inline const WCHAR* const RT_ICON = MAKEINTRESOURCEW(3);
inline const WCHAR* const RT_MENU = MAKEINTRESOURCEW(4);
inline const WCHAR* const RT_ACCELERATOR = MAKEINTRESOURCEW(9);
inline const WCHAR* const RT_GROUP_ICON = MAKEINTRESOURCEW(14);
inline const WCHAR* const RT_TOOLBAR = MAKEINTRESOURCEW(241);

constexpr UINT IMAGE_BITMAP = 0;
constexpr UINT IMAGE_ICON = 1;
constexpr UINT IMAGE_CURSOR = 2;
constexpr UINT LR_DEFAULTCOLOR = 0x0000;
constexpr UINT LR_LOADFROMFILE = 0x0010;
constexpr UINT LR_DEFAULTSIZE = 0x0040;
constexpr UINT LR_CREATEDIBSECTION = 0x2000;

/** The header that starts a bitmap resource (40 bytes, little-endian, as stored). */
struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight; //< positive: rows bottom-up; negative: top-down
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);
using LPBITMAPINFOHEADER = BITMAPINFOHEADER*;

namespace wq::mfc {

/** Adds a resource to a module (a handle of RegisterResourceModule, or ProgramModule()). Types
 *  and names are numbers (MAKEINTRESOURCEW) or texts; texts compare without regard to case.
 *  The same type and name again replaces the bytes. */
WQ_MFC_API void RegisterResource(HINSTANCE module, const WCHAR* type, const WCHAR* name, std::vector<std::uint8_t> bytes);

/** A bitmap resource as a program's resource compiler stores it: the 40-byte header, the colour
 *  table (for 1, 4 and 8 bits per pixel) and the rows bottom-up, each padded to 4 bytes.
 *  `pixels` holds width × height values, top row first: palette indexes for 1, 4 and 8 bits,
 *  COLORREF values for 24 and 32 bits. Empty for sizes or depths it cannot write. */
WQ_MFC_API std::vector<std::uint8_t> MakeDibResource(int width, int height, int bitsPerPixel,
    const std::vector<COLORREF>& palette, const std::vector<std::uint32_t>& pixels);

/** One picture of an icon: width × height values 0xAARRGGBB, top row first. */
struct IconPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
};

/** An icon resource (type RT_GROUP_ICON) holds the bytes of an icon file: a directory and one
 *  picture per size. This writes one with a 32-bit picture (and its mask) per entry; empty when
 *  there is no picture, or one is empty, above 256 pixels on a side or not filled by its values. */
WQ_MFC_API std::vector<std::uint8_t> MakeIconResource(const std::vector<IconPicture>& pictures);

} // namespace wq::mfc

/** The resource of that name and type in the module (the program's when null); null when the
 *  module has none. */
WQ_MFC_API HRSRC FindResourceW(HMODULE module, const WCHAR* name, const WCHAR* type);
WQ_MFC_API HGLOBAL LoadResource(HMODULE module, HRSRC resource);
WQ_MFC_API DWORD SizeofResource(HMODULE module, HRSRC resource);
/** The resource's bytes; they live as long as the module's registration. */
WQ_MFC_API const void* LockResource(HGLOBAL data);
/** The current resource module when it has the resource, else the program's module when that
 *  has it, else the current resource module. */
WQ_MFC_API HINSTANCE AfxFindResourceHandle(const WCHAR* name, const WCHAR* type);

/** A bitmap from a bitmap resource of the module (the program's when null); null when missing
 *  or malformed. The caller deletes it. */
WQ_MFC_API HBITMAP LoadBitmapW(HINSTANCE module, const WCHAR* name);
/** A bitmap resource with its standard colours replaced by the system colours: black by the
 *  button text, dark grey by the button shadow, light grey by the button face and white by the
 *  button highlight colour. Null when the resource is not a bitmap. */
WQ_MFC_API HBITMAP AfxLoadSysColorBitmap(HINSTANCE module, HRSRC resource, BOOL mono = FALSE);
/** IMAGE_BITMAP, IMAGE_ICON or IMAGE_CURSOR, from a file (LR_LOADFROMFILE; `module` unused) or
 *  from a resource of the module (icons: RT_GROUP_ICON). Null for a missing or unreadable
 *  source, an image larger than 16384 pixels on a side (256 for icons and cursors), or a bitmap
 *  file with plain rows that holds fewer bytes than its rows need. An icon
 *  takes the picture of the size asked for, else the smallest larger one, else the largest,
 *  scaled to that size; a size of 0 keeps the first picture's size, or with LR_DEFAULTSIZE takes
 *  the system's icon size. Bitmaps are deleted with DeleteObject, icons with DestroyIcon,
 *  cursors with DestroyCursor. */
WQ_MFC_API HANDLE LoadImageW(HINSTANCE module, const WCHAR* name, UINT type, int cx, int cy, UINT flags);
/** An icon resource of the module (the program's when null) at the system's icon size. */
WQ_MFC_API HICON LoadIconW(HINSTANCE module, const WCHAR* name);

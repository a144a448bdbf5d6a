#pragma once

// Mouse cursors: the system's standard cursors by their numbers, mapped to the toolkit's shapes.
// SetCursor changes the cursor of the window handling the current message (a window sets its
// cursor while it handles WM_SETCURSOR or a mouse move); outside a message it changes the cursor
// of the window holding the mouse capture, else of the window under the pointer. The cursor stays
// on that window until it is set again. Thread: the GUI thread.

#include "platform/mfc/MfcApi.h"
#include "platform/mfc/MfcTypes.h"

#include <cstddef>
#include <cstdint>

namespace wq::mfc {
/** A resource number in the place of a resource name. */
inline const WCHAR* ResourceNumber(std::uintptr_t number) { return reinterpret_cast<const WCHAR*>(number); }
/** A cursor from the bytes of a cursor file (its first image and hot spot) or of another image
 *  file the toolkit reads (hot spot at the top-left corner); null when unreadable or larger than
 *  256 pixels on a side. Freed with DestroyCursor. */
WQ_MFC_API HCURSOR CursorFromBytes(const std::uint8_t* data, std::size_t size);

/** While one of these lives, every window of the program shows the working-in-the-background
 *  cursor (IDC_APPSTARTING: the arrow with an hourglass): work the operator asked for runs on
 *  another thread, and the windows still take input. Nested scopes count. Thread: the GUI
 *  thread. */
class WQ_MFC_API BackgroundWorkCursor {
public:
    BackgroundWorkCursor();
    ~BackgroundWorkCursor();
    BackgroundWorkCursor(const BackgroundWorkCursor&) = delete;
    BackgroundWorkCursor& operator=(const BackgroundWorkCursor&) = delete;
    /** Scopes living now. */
    static int Count();
};
} // namespace wq::mfc

inline const WCHAR* const IDC_ARROW = wq::mfc::ResourceNumber(32512);
inline const WCHAR* const IDC_IBEAM = wq::mfc::ResourceNumber(32513);
inline const WCHAR* const IDC_WAIT = wq::mfc::ResourceNumber(32514);
inline const WCHAR* const IDC_CROSS = wq::mfc::ResourceNumber(32515);
inline const WCHAR* const IDC_UPARROW = wq::mfc::ResourceNumber(32516);
inline const WCHAR* const IDC_SIZENWSE = wq::mfc::ResourceNumber(32642);
inline const WCHAR* const IDC_SIZENESW = wq::mfc::ResourceNumber(32643);
inline const WCHAR* const IDC_SIZEWE = wq::mfc::ResourceNumber(32644);
inline const WCHAR* const IDC_SIZENS = wq::mfc::ResourceNumber(32645);
inline const WCHAR* const IDC_SIZEALL = wq::mfc::ResourceNumber(32646);
inline const WCHAR* const IDC_NO = wq::mfc::ResourceNumber(32648);
inline const WCHAR* const IDC_HAND = wq::mfc::ResourceNumber(32649);
inline const WCHAR* const IDC_APPSTARTING = wq::mfc::ResourceNumber(32650);
inline const WCHAR* const IDC_HELP = wq::mfc::ResourceNumber(32651);

/** A standard cursor (null instance and one of the IDC_* numbers; the same handle every time), or
 *  a cursor resource of a module (a new cursor each time, for DestroyCursor). Null when there is
 *  no such cursor. */
WQ_MFC_API HCURSOR LoadCursorW(HINSTANCE instance, const WCHAR* name);
/** Frees a cursor loaded from a resource or file; the standard cursors stay. FALSE for a handle
 *  that is not a cursor. */
WQ_MFC_API BOOL DestroyCursor(HCURSOR cursor);
/** Sets the cursor (see above) and returns the one set before (the arrow at first). A null
 *  cursor hides the pointer over the window; a handle that is not a cursor is refused: nothing
 *  changes and null is returned. */
WQ_MFC_API HCURSOR SetCursor(HCURSOR cursor);
/** The cursor set last (the arrow at first). */
WQ_MFC_API HCURSOR GetCursor();

#pragma once

// The shell's skin scope: every modal dialog, menu or message box that is to carry the program's
// look is opened inside one. Scopes nest: the skin manager skins new windows from the first
// scope's start to the last scope's end. Beside it, one window is given the look, or taken out of
// it (a property grid, a preview viewer): a window taken out stays out when its parent is skinned
// later, until it is given the look itself.
//
// Thread: the user-interface thread.

#include "platform/win/WinTypes.h"

class CWnd;

namespace pelion {

/** Gives the window and its children the program's look (a null window: nothing). */
void ApplySkinToWindow(CWnd* window);
/** Takes the window and its children out of the program's look. */
void RemoveSkinFromWindow(CWnd* window);
void RemoveSkinFromWindow(HWND window);

class SkinAutoApplyScope {
public:
    SkinAutoApplyScope();
    ~SkinAutoApplyScope();
    SkinAutoApplyScope(const SkinAutoApplyScope&) = delete;
    SkinAutoApplyScope& operator=(const SkinAutoApplyScope&) = delete;

    /** Scopes alive now. */
    static int Depth();
};

} // namespace pelion

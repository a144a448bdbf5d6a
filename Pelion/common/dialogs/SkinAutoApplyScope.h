#pragma once

// The shell's skin scope: every modal dialog, menu or message box that is to carry the program's
// look is opened inside one. Scopes nest: the skin manager skins new windows from the first
// scope's start to the last scope's end.
//
// Thread: the user-interface thread.

namespace pelion {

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

#pragma once

// The theme scope of the viewer windows: while a scope lives, the application's theme auto-apply
// object skins newly created windows (pop-up menus, modal dialogs). The application installs
// that object once; without it a scope does nothing. Scopes do not count nesting: the first that
// ends switches automatic theming off even while an outer one lives.
//
// Thread: the user-interface thread.

namespace wq {

/** What the application installs: switches automatic theming of new windows on or off. */
class AutoThemeBase {
public:
    virtual ~AutoThemeBase() = default;
    virtual void SetAutoApplyNewWindows(bool apply) = 0;

    /** The process's theme object (not owned; null removes it). */
    static void Install(AutoThemeBase* theme);
    static AutoThemeBase* Installed();
};

class ThemeAutoApplyScope {
public:
    ThemeAutoApplyScope();
    ~ThemeAutoApplyScope();
    ThemeAutoApplyScope(const ThemeAutoApplyScope&) = delete;
    ThemeAutoApplyScope& operator=(const ThemeAutoApplyScope&) = delete;
};

} // namespace wq

/*
 * Scopes reach the application's theme object through one unowned process-wide pointer, read
 * afresh at construction and destruction, so that object must be uninstalled before it dies.
 */
#include "Pelion/event/helpers/ThemeAutoApplyScope.h"

namespace wq {

namespace {

AutoThemeBase* g_theme = nullptr;

} // namespace

void AutoThemeBase::Install(AutoThemeBase* theme) { g_theme = theme; }

AutoThemeBase* AutoThemeBase::Installed() { return g_theme; }

ThemeAutoApplyScope::ThemeAutoApplyScope()
{
    if (g_theme != nullptr)
        g_theme->SetAutoApplyNewWindows(true);
}

ThemeAutoApplyScope::~ThemeAutoApplyScope()
{
    if (g_theme != nullptr)
        g_theme->SetAutoApplyNewWindows(false);
}

} // namespace wq

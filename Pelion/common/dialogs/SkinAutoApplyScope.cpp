#include "Pelion/common/dialogs/SkinAutoApplyScope.h"

#include "platform/mfc/Wnd.h"
#include "platform/toolkit/controls/CXTPSkinManager.h"

namespace pelion {

namespace {

int g_depth = 0;

} // namespace

SkinAutoApplyScope::SkinAutoApplyScope()
{
    if (g_depth++ == 0)
        XTPSkinManager()->SetAutoApplyNewWindows(TRUE);
}

SkinAutoApplyScope::~SkinAutoApplyScope()
{
    if (--g_depth == 0)
        XTPSkinManager()->SetAutoApplyNewWindows(FALSE);
}

int SkinAutoApplyScope::Depth() { return g_depth; }

void ApplySkinToWindow(CWnd* window) { XTPSkinManager()->ApplyWindow(window != nullptr ? window->GetSafeHwnd() : nullptr); }

void RemoveSkinFromWindow(CWnd* window) { RemoveSkinFromWindow(window != nullptr ? window->GetSafeHwnd() : nullptr); }

void RemoveSkinFromWindow(HWND window) { XTPSkinManager()->Remove(window); }

} // namespace pelion

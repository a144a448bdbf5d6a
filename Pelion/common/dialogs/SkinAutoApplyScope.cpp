#include "Pelion/common/dialogs/SkinAutoApplyScope.h"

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

} // namespace pelion

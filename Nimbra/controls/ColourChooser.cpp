/*
 * Asks for a colour through a replaceable function, or through the system dialog when none is set.
 */
#include "Nimbra/controls/ColourChooser.h"

#include "platform/mfc/ColorDialog.h"

#include <mutex>

namespace nimbra {

namespace {

std::mutex g_lock;
ColourChooser g_chooser;

bool SystemChooser(CWnd* owner, COLORREF& colour)
{
    CColorDialog dialog(colour, CC_RGBINIT | CC_FULLOPEN, owner && owner->GetSafeHwnd() ? owner : nullptr);
    if (dialog.DoModal() != IDOK)
        return false;
    colour = dialog.GetColor();
    return true;
}

} // namespace

void SetColourChooser(ColourChooser chooser)
{
    std::lock_guard<std::mutex> hold(g_lock);
    g_chooser = std::move(chooser);
}

bool ChooseColour(CWnd* owner, COLORREF& colour)
{
    ColourChooser chooser;
    {
        // The chooser is copied under the lock but called after its release, so it may itself call
        // SetColourChooser without deadlocking on the non-recursive mutex.
        std::lock_guard<std::mutex> hold(g_lock);
        chooser = g_chooser;
    }
    return chooser ? chooser(owner, colour) : SystemChooser(owner, colour);
}

} // namespace nimbra

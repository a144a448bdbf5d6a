#pragma once

// The system colour chooser of the library's dialogs, replaceable so that tests and embedding
// programs can answer it without a modal window.

#include "Nimbra/NimbraApi.h"
#include "platform/mfc/Wnd.h"

#include <functional>

namespace nimbra {

/** Shows a colour chooser over `owner` with `colour` preselected and the custom-colour part
 *  open; true and the chosen colour in `colour` on OK, false (colour unchanged) otherwise. */
using ColourChooser = std::function<bool(CWnd* owner, COLORREF& colour)>;

/** Replaces the chooser; an empty function restores the system one. */
NIMBRA_API void SetColourChooser(ColourChooser chooser);
NIMBRA_API bool ChooseColour(CWnd* owner, COLORREF& colour);

} // namespace nimbra

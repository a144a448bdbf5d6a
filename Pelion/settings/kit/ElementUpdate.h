#pragma once

// Which element an element-update notice means to a page container. Both containers listen to
// the kernel's element updates and are the only listeners of the settings: they reload their
// pages when, and only when, the update is for the element they show.
//
// Thread: the user-interface thread, during the kernel's synchronous send.

#include "platform/win/WinTypes.h"

#include <memory>

class CWnd;

namespace wq {
class CElementBase;
class TarselBackground;
} // namespace wq

namespace pelion::settings {

/**
 * The element a notice carries when it is of a kind the containers show (a recorder, a channel,
 * an account or an account group), null for any other kind. A sub-stream's update stands for
 * its main channel, looked up in the controller. Valid only during the send.
 */
const wq::CElementBase* UpdatedElementOf(LPARAM notice, wq::TarselBackground& controller);

/** True when the notice updates the shown element (the same GUID); false when none is shown. */
bool UpdatesShownElement(const wq::CElementBase* updated, const wq::CElementBase* shown);

/** A copy of the element that the container owns; null for null. */
std::shared_ptr<wq::CElementBase> CloneOf(const wq::CElementBase* element);

/** What a host says while pages keep the operator's edits through a change the recorder reported
 *  meanwhile, and its button that loads those pages again. */
inline constexpr const WCHAR* kChangedMeanwhileKey =
    u"@#Changed meanwhile on the recorder; Reload shows its settings.@@1-25-261228";
inline constexpr const WCHAR* kReloadChangedKey = u"@#Reload@@1-25-261228";

/** Shows or hides the host's line and Reload button (IDC_CHANGED_MEANWHILE, IDC_RELOAD_CHANGED);
 *  the button leaves the keys to the dialog's first tab stop when it goes while it has them. */
void ShowChangedMeanwhile(CWnd& host, bool changed);

} // namespace pelion::settings

#pragma once

// Which element an element-update notice means to a page container. Both containers listen to
// the kernel's element updates and are the only listeners of the settings: they reload their
// pages when, and only when, the update is for the element they show.
//
// Thread: the user-interface thread, during the kernel's synchronous send.

#include "platform/win/WinTypes.h"

#include <memory>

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

} // namespace pelion::settings

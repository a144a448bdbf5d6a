#pragma once

// Inside the layer only: keys as the input step translates them.

#include "platform/mfc/MfcTypes.h"

#include <Qt>

class QKeyEvent;

namespace wq::mfc::detail {

/** The virtual key of a Qt key (`keypad`: the key is on the numeric keypad); 0 for a key that
 *  has none. */
UINT VirtualKey(int key, bool keypad = false);
UINT VirtualKey(const QKeyEvent& e);
/** Keys that set the "extended" bit (24) of the key messages: the navigation block, the arrows,
 *  the keypad's Enter and slash. */
bool IsExtendedKey(const QKeyEvent& e);
/** The character a key press makes (its text, or the control character of Backspace, Tab,
 *  Enter, Escape and Ctrl with a letter); 0 for none. */
WCHAR KeyCharacter(const QKeyEvent& e, UINT vk);
/** Records a key going down or up, for GetKeyState. */
void NoteKey(UINT vk, bool down);
/** Records the modifier keys an event reports. */
void NoteModifiers(Qt::KeyboardModifiers mods);

} // namespace wq::mfc::detail

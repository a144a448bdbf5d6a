#pragma once

// The tool's messages to its user ("AVA Missing", "Please select"...): a message box owned by a
// window, or, where a sink is set (tests, screenshots), a call of the sink instead.
// Thread: the GUI thread.

#include <functional>
#include <string>

class CWnd;

namespace fenwick {

using MessageSink = std::function<void(const std::string& text)>;

/** Shows `text` (UTF-8) in a message box owned by `owner`, or hands it to the sink. */
void ShowMessage(CWnd* owner, const std::string& text);

/** Replaces the message box by `sink` (an empty function restores the box). */
void SetMessageSink(MessageSink sink);

} // namespace fenwick

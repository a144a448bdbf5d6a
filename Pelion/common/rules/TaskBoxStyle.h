#pragma once

// How a message-box call becomes a task dialog: its buttons and its icon (a file of the icons
// folder, or a system icon when the file is missing), and the waiting dialog's text.

#include "platform/afx/CString.h"

#include <cstdint>

namespace pelion {

class TaskBoxStyle {
public:
    enum class Buttons { Close, OkCancel, YesNo, YesNoCancel };
    // The task dialog's system icons.
    static constexpr int kWarningIcon = -1;
    static constexpr int kErrorIcon = -2;
    static constexpr int kInformationIcon = -3;

    struct Look {
        Buttons buttons;
        const WCHAR* iconFile; //< in the program's icons folder
        int fallbackIcon;
    };
    /** The look of a message-box style (MB_* bits): Yes/No boxes without the error or warning
     *  bits ask (help icon); any button kind but OK/Cancel and the Yes/No kinds has one Close. */
    static Look ForStyle(uint32_t style);

    /** The waiting text after `step` seconds: the text and step mod 7 dots. */
    static CString WaitingText(const CString& text, int step);
    /** The waiting dialog ends itself after this many steps. */
    static constexpr int kMaxWaitingSteps = 180;
};

} // namespace pelion

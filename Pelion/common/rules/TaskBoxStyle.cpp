/*
 * Splits a message-box style into button kind and icon bits to choose a look, and builds the
 * dotted waiting text.
 */
#include "Pelion/common/rules/TaskBoxStyle.h"

namespace pelion {

TaskBoxStyle::Look TaskBoxStyle::ForStyle(uint32_t style)
{
    // The low four bits hold the button kind and the next four the icon; higher style bits are
    // ignored.
    const uint32_t kind = style & 0x0F;
    uint32_t icon = style & 0xF0;
    Buttons buttons = Buttons::Close;
    switch (kind) {
    // OR-ing in the question bit supplies an icon when none was asked for: 0x04 becomes 0x20, the
    // help icon, while 0x34 stays 0x30, the warning icon.
    case 3: buttons = Buttons::YesNoCancel; icon |= 0x20; break;
    case 4: buttons = Buttons::YesNo; icon |= 0x20; break;
    case 1: buttons = Buttons::OkCancel; break;
    default: break;
    }
    switch (icon) {
    case 0x30: return {buttons, u"warning_32.ico", kWarningIcon};
    case 0x20: return {buttons, u"help_32.ico", kInformationIcon};
    case 0x10: return {buttons, u"error_32.ico", kErrorIcon};
    default: return {buttons, u"information_32.ico", kInformationIcon};
    }
}

CString TaskBoxStyle::WaitingText(const CString& text, int step)
{
    CString out = text;
    // The dots cycle: step 6 shows six, step 7 none and step 8 one.
    for (int i = 0; i < step % 7; ++i)
        out += u'.';
    return out;
}

} // namespace pelion

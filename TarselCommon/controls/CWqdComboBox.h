#pragma once

// A combo box whose select operations compare whole item texts without regard to case, and a
// filler for the value lists that recorders report.

#include "TarselCommon/TarselCommonGuiApi.h"
#include "platform/mfc/Controls.h"
#include "platform/mfc/MessageMap.h"

class TARSELCOMMONGUI_API CWqdComboBox : public CComboBox {
    DECLARE_MESSAGE_MAP()

public:
    /** Selects the first item after `start` (-1: from the first) whose text equals `text`
     *  ignoring case, without wrapping round; its index, or -1 with the selection unchanged. */
    int SelectString(int start, const WCHAR* text);
    /** The same; when nothing matches, item 0 is selected and -1 returned. */
    int SelectStringNoEmpty(int start, const WCHAR* text);
    /** Selects the text, adding it first when no item has it. */
    void SelectOrAddString(int start, const WCHAR* text);
    /** Always adds the text, then selects the first equal item after `start`. */
    int SelectAndAddString(int start, const WCHAR* text);
    /** Adds the values of a value list: "a~b" the numbers b down to a, "x/y/z" the pieces in
     *  order, "n" the numbers n down to 1. Malformed lists, and ranges of more than 4096
     *  numbers, add nothing. */
    void AddProfileString(const WCHAR* profile);

    /** The leading integer of a text: blanks, an optional sign and the leading digits; 0 when
     *  there are none. */
    static int LeadingInt(const WCHAR* text);

private:
    int FindExactNoCase(int start, const WCHAR* text) const;
};

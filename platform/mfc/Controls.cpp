/*
 * Copies an item's text out of a combo or list box in two messages, the length first and then the
 * characters, leaving the caller's string empty when the index is bad.
 */
#include "platform/mfc/Controls.h"

void CComboBox::GetLBText(int index, CString& text) const
{
    const int n = GetLBTextLen(index);
    if (n < 0) {
        text.Empty();
        return;
    }
    // A three-character item needs four places, the last for the terminator.
    WCHAR* buffer = text.GetBufferSetLength(n + 1);
    SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer));
    text.ReleaseBuffer(n);
}

void CListBox::GetText(int index, CString& text) const
{
    const int n = static_cast<int>(SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(index)));
    if (n < 0) {
        text.Empty();
        return;
    }
    WCHAR* buffer = text.GetBufferSetLength(n + 1);
    SendMessage(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer));
    text.ReleaseBuffer(n);
}

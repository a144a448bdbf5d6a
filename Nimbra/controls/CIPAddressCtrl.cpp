/*
 * Builds an address box from four edit controls and three static dots, all children of one window.
 * PreSubclassWindow creates them, so it must run before an address can be stored; Layout then
 * shares out the client area, and OnSize repeats that at each resize. The fields' text is the only
 * store of the address: SetAddress writes it and GetAddress parses it anew.
 */
#include "Nimbra/controls/CIPAddressCtrl.h"

#include <algorithm>
#include <cwctype>

namespace nimbra::detail {

CIPAddressCtrl::CIPAddressCtrl() = default;
CIPAddressCtrl::~CIPAddressCtrl() = default;

void CIPAddressCtrl::PreSubclassWindow()
{
    for (size_t i = 0; i < m_fields.size(); ++i) {
        m_fields[i] = std::make_unique<CEdit>();
        m_fields[i]->Create(WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 10, 10), this, static_cast<UINT>(1 + i));
        m_fields[i]->SetLimitText(3);
        if (i < m_dots.size()) {
            m_dots[i] = std::make_unique<CStatic>();
            m_dots[i]->Create(u".", WS_VISIBLE | SS_CENTER, CRect(0, 0, 4, 10), this);
        }
    }
    Layout();
}

void CIPAddressCtrl::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    Layout();
}

void CIPAddressCtrl::Layout()
{
    // A size message that comes before the fields exist would otherwise dereference a null
    // pointer.
    if (!m_fields[0])
        return;
    CRect client;
    GetClientRect(&client);
    const int dot = 6;
    // A client width of 218 gives (218 - 18) / 4 = 50, with fields at x = 0, 56, 112 and 168.
    const int width = std::max(1, (client.Width() - 3 * dot) / 4);
    int x = 0;
    for (size_t i = 0; i < m_fields.size(); ++i) {
        m_fields[i]->MoveWindow(x, 0, width, client.Height());
        x += width;
        if (i < m_dots.size()) {
            m_dots[i]->MoveWindow(x, 0, dot, client.Height());
            x += dot;
        }
    }
}

int CIPAddressCtrl::GetAddress(BYTE& a, BYTE& b, BYTE& c, BYTE& d) const
{
    BYTE* out[4] = {&a, &b, &c, &d};
    int filled = 0;
    for (size_t i = 0; i < m_fields.size(); ++i) {
        *out[i] = 0;
        if (!m_fields[i])
            continue;
        CString text;
        m_fields[i]->GetWindowText(text);
        int value = 0;
        bool digits = false;
        for (int k = 0; k < text.GetLength(); ++k) {
            const WCHAR ch = text[k];
            if (ch < u'0' || ch > u'9')
                break;
            digits = true;
            // The cap applies at each digit, so 300 gives 255; 12a gives 12, as parsing stops at
            // the first non-digit.
            value = std::min(255, value * 10 + (ch - u'0'));
        }
        if (digits) {
            *out[i] = static_cast<BYTE>(value);
            ++filled;
        }
    }
    return filled;
}

void CIPAddressCtrl::SetAddress(BYTE a, BYTE b, BYTE c, BYTE d)
{
    const BYTE parts[4] = {a, b, c, d};
    for (size_t i = 0; i < m_fields.size(); ++i) {
        if (!m_fields[i])
            continue;
        CString text;
        text.Format(u"%d", static_cast<int>(parts[i]));
        m_fields[i]->SetWindowText(text);
    }
}

} // namespace nimbra::detail

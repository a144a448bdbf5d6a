/*
 * Keeps a copy of the bytes and shows it as text that Format builds row by row. The setters store
 * their value and call Refresh, which rebuilds the whole text from the stored bytes and options.
 * Format is static and uses no control state, so it also serves without a window.
 */
#include "platform/toolkit/controls/CXTHexEdit.h"

#include "platform/mfc/QtBridge.h"

#include <QFontDatabase>
#include <QWidget>

#include <algorithm>

BOOL CXTHexEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CreateEx(WS_EX_CLIENTEDGE, u"EDIT", u"", style | WS_CHILD | ES_MULTILINE | ES_READONLY | WS_VSCROLL, rect, parent, id);
}

void CXTHexEdit::PreSubclassWindow()
{
    CEdit::PreSubclassWindow();
    // Columns line up only in a fixed-pitch font.
    if (QWidget* w = wq::mfc::WidgetOf(m_hWnd)) {
        QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        const QFont& current = w->font();
        // A QFont has its size in pixels or in points and reports -1 for the other, so the one in
        // use is carried over.
        if (current.pixelSize() > 0)
            font.setPixelSize(current.pixelSize());
        else if (current.pointSizeF() > 0)
            font.setPointSizeF(current.pointSizeF());
        w->setFont(font);
    }
}

void CXTHexEdit::SetData(const uint8_t* data, int length)
{
    if (data && length > 0)
        m_data.assign(data, data + length);
    else
        m_data.clear();
    Refresh();
}

int CXTHexEdit::GetData(uint8_t* buffer, int size) const
{
    // A null buffer or a negative size copies nothing and returns 0.
    const int n = buffer ? std::clamp(size, 0, GetDataSize()) : 0;
    std::copy_n(m_data.begin(), n, buffer);
    return n;
}

void CXTHexEdit::SetBPR(int bytesPerRow)
{
    m_bytesPerRow = std::clamp(bytesPerRow, 1, 64);
    Refresh();
}

void CXTHexEdit::SetOptions(BOOL address, BOOL hex, BOOL ascii)
{
    m_address = address != FALSE;
    m_hex = hex != FALSE;
    m_ascii = ascii != FALSE;
    Refresh();
}

void CXTHexEdit::Refresh()
{
    if (m_hWnd)
        SetWindowText(Format(m_data.data(), m_data.size(), m_bytesPerRow, m_address, m_hex, m_ascii));
}

CString CXTHexEdit::Format(const uint8_t* data, size_t length, int bytesPerRow, bool address, bool hex, bool ascii)
{
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    // Clamped here as well as in SetBPR, since Format can be called directly; a 0 would otherwise
    // divide by zero below.
    const size_t row = static_cast<size_t>(std::clamp(bytesPerRow, 1, 64));
    std::u16string text;
    if (!data || length == 0)
        return CString(text);
    // Rounded up: 18 bytes at 16 per row make (18 + 15) / 16 = 2 rows, the second at offset
    // 00000010 with 14 blank cells.
    const size_t rows = (length + row - 1) / row;
    text.reserve(rows * (10 + row * 4 + 4));
    for (size_t start = 0; start < length; start += row) {
        const size_t end = std::min(length, start + row);
        if (address) {
            for (int shift = 28; shift >= 0; shift -= 4)
                text += kDigits[(start >> shift) & 0xF];
            text += u"  ";
        }
        if (hex) {
            for (size_t i = start; i < start + row; ++i) {
                if (i < end) {
                    text += kDigits[data[i] >> 4];
                    text += kDigits[data[i] & 0xF];
                } else {
                    text += u"  "; // the last row keeps the characters' column in line
                }
                text += u' ';
            }
            text += u' ';
        }
        if (ascii)
            for (size_t i = start; i < end; ++i)
                text += (data[i] >= 0x20 && data[i] < 0x7F) ? static_cast<char16_t>(data[i]) : u'.';
        // Stops at the previous row's line feed at the latest, so only this row's trailing blanks
        // go.
        while (!text.empty() && text.back() == u' ')
            text.pop_back();
        text += u"\r\n";
    }
    return CString(text);
}

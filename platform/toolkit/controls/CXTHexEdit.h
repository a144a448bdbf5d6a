#pragma once

// The hexadecimal edit: bytes shown as rows of an offset, the bytes in hexadecimal and their
// characters (printable ASCII, '.' for the others), in a fixed-pitch font. It shows data; its
// text is not edited back into bytes.

#include "platform/mfc/Controls.h"
#include "platform/toolkit/ToolkitApi.h"

#include <cstdint>
#include <vector>

class WQ_TOOLKIT_API CXTHexEdit : public CEdit {
public:
    /** A read-only multi-line edit with a vertical scroll bar. */
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    /** Shows a copy of `length` bytes (none for null or a length of 0). */
    void SetData(const uint8_t* data, int length);
    int GetDataSize() const { return static_cast<int>(m_data.size()); }
    /** Copies up to `size` bytes into `buffer`; returns how many. */
    int GetData(uint8_t* buffer, int size) const;
    /** Bytes per row, 1 to 64 (16 unless set). */
    void SetBPR(int bytesPerRow);
    int GetBPR() const { return m_bytesPerRow; }
    /** Which columns show: the offset, the hexadecimal bytes, the characters. */
    void SetOptions(BOOL address, BOOL hex, BOOL ascii);

    /** The text of `length` bytes as the control shows it, rows ended by "\r\n". */
    static CString Format(const uint8_t* data, size_t length, int bytesPerRow, bool address = true, bool hex = true,
        bool ascii = true);

protected:
    void PreSubclassWindow() override;

private:
    void Refresh();
    std::vector<uint8_t> m_data;
    int m_bytesPerRow = 16;
    bool m_address = true;
    bool m_hex = true;
    bool m_ascii = true;
};

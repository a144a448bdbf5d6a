#pragma once

// One CSV text built row by row, for the lists the operator exports (alarms, the event log).
// Fields follow RFC 4180: separated by commas, lines ended by CR LF, a field holding a comma, a
// quote, a line break or a blank at either end is quoted and its quotes doubled. A field that
// starts with "=", "+", "-", "@", a tab or a carriage return would be run as a formula by a
// spreadsheet: it is written with an apostrophe in front (and quoted), so that it shows as the
// text it is. The file is UTF-16 little-endian with a byte-order mark, which spreadsheets open
// with every script intact.
//
// A plain value class; any thread, one at a time.

#include "platform/afx/CString.h"

#include <string>
#include <string_view>
#include <vector>

namespace pelion {

class CsvWriter {
public:
    /** Appends one line of fields (an empty list writes an empty line). */
    void AddRow(const std::vector<CString>& fields);
    /** The number of lines added so far. */
    size_t Rows() const { return m_rows; }
    /** The text so far: every line ended by CR LF. */
    const std::u16string& Text() const { return m_text; }
    /** The file's bytes: the byte-order mark FF FE and the text as UTF-16 little-endian. */
    std::string Bytes() const;
    /** Writes Bytes() to `path` (UTF-8), replacing the file; false, with nothing written to an
     *  existing file, when it cannot be created or written in full. */
    bool WriteFile(const std::string& path) const;

    /** One field as it is written: neutralised and quoted where needed. */
    static std::u16string Field(std::u16string_view value);

private:
    std::u16string m_text;
    size_t m_rows = 0;
};

} // namespace pelion

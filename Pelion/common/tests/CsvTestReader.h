#pragma once

// What the export tests read back: an RFC 4180 text as rows of fields, and a UTF-16 file with
// its byte-order mark as text, so that a test checks a written file as a spreadsheet reads it.

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace pelion::test {

using CsvTable = std::vector<std::vector<std::u16string>>;

/** The rows of an RFC 4180 text (quoted fields, doubled quotes, CR LF line ends). */
inline CsvTable ParseCsv(const std::u16string& text)
{
    CsvTable rows(1);
    std::u16string field;
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"')
                field += u'"', ++i;
            else if (c == u'"')
                quoted = false;
            else
                field += c;
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            rows.back().push_back(field), field.clear();
        } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            rows.back().push_back(field), field.clear();
            rows.emplace_back();
            ++i;
        } else {
            field += c;
        }
    }
    if (rows.back().empty())
        rows.pop_back();
    return rows;
}

/** The file as UTF-16 little-endian after its byte-order mark; empty without the mark. */
inline std::u16string ReadUtf16File(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 2 || uint8_t(bytes[0]) != 0xFF || uint8_t(bytes[1]) != 0xFE)
        return {};
    std::u16string text;
    for (size_t i = 2; i + 1 < bytes.size(); i += 2)
        text += char16_t(uint8_t(bytes[i]) | (uint8_t(bytes[i + 1]) << 8));
    return text;
}

} // namespace pelion::test

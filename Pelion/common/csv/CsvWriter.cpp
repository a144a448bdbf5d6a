/*
 * Collects rows of fields as one UTF-16 string and turns it into bytes or a file on request.
 * AddRow passes each value through Field, so the stored text is already escaped; Bytes and
 * WriteFile only read it and may run between rows.
 */
#include "Pelion/common/csv/CsvWriter.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace pelion {

namespace {

bool StartsFormula(std::u16string_view value)
{
    if (value.empty())
        return false;
    switch (value.front()) {
    case u'=':
    case u'+':
    case u'-':
    case u'@':
    case u'\t':
    case u'\r':
        return true;
    default:
        return false;
    }
}

bool NeedsQuotes(std::u16string_view value)
{
    if (value.empty())
        return false;
    if (value.front() == u' ' || value.back() == u' ')
        return true;
    return value.find_first_of(u",\"\r\n") != std::u16string_view::npos;
}

} // namespace

std::u16string CsvWriter::Field(std::u16string_view value)
{
    std::u16string text;
    // Tested on the raw value, because the apostrophe added next would hide the leading character.
    const bool formula = StartsFormula(value);
    if (formula)
        text += u'\'';
    text += value;
    // A formula-like value is quoted even without a comma: -5 becomes "'-5", while 5 is returned
    // unchanged.
    if (!formula && !NeedsQuotes(text))
        return text;
    std::u16string quoted;
    quoted.reserve(text.size() + 2);
    quoted += u'"';
    for (char16_t c : text) {
        // A quote inside the field is written twice: a"b becomes "a""b".
        if (c == u'"')
            quoted += u'"';
        quoted += c;
    }
    quoted += u'"';
    return quoted;
}

void CsvWriter::AddRow(const std::vector<CString>& fields)
{
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            m_text += u',';
        m_text += Field(fields[i].str());
    }
    m_text += u"\r\n";
    ++m_rows;
}

std::string CsvWriter::Bytes() const
{
    std::string bytes;
    bytes.reserve(2 + 2 * m_text.size());
    bytes += '\xFF';
    bytes += '\xFE';
    for (char16_t c : m_text) {
        // Low byte first, so U+0416 gives 16 04; a surrogate pair is simply two units.
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

bool CsvWriter::WriteFile(const std::string& path) const
{
    // Written beside the target and renamed over it: a failed write leaves an existing file as it
    // was, never cut short.
    const std::filesystem::path target(path);
    std::filesystem::path part = target;
    part += ".part";
    const std::string bytes = Bytes();
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes what is still buffered, so a full disk may show only now; the stream is
        // therefore tested after it and before the rename.
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(part, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(part, target, error);
    if (error) {
        // This overwrites the rename's error, which has already been tested; the result is false
        // either way.
        std::filesystem::remove(part, error);
        return false;
    }
    return true;
}

} // namespace pelion

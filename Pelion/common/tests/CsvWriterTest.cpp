// The CSV writer: each field's written form (quoting, formula neutralising) from a table, the
// rows read back whole by an RFC 4180 reader, and the file's bytes and replacement.

#include "Pelion/common/csv/CsvWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using pelion::CsvWriter;

struct FieldCase {
    std::u16string value;
    std::u16string written;
};
// Printed by its value: gtest would print the bytes of the case, and the listed test names with them.
void PrintTo(const FieldCase& c, std::ostream* os)
{
    *os << ::testing::PrintToString(c.value);
}

class CsvFieldTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(CsvFieldTest, IsWrittenQuotedAndNeutralisedAsNeeded)
{
    EXPECT_EQ(GetParam().written, CsvWriter::Field(GetParam().value));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CsvFieldTest,
    ::testing::Values(FieldCase{u"", u""}, FieldCase{u"Gate 1", u"Gate 1"}, FieldCase{u"a,b", u"\"a,b\""},
                      FieldCase{u"say \"hi\"", u"\"say \"\"hi\"\"\""}, FieldCase{u"two\nlines", u"\"two\nlines\""},
                      FieldCase{u"cr\rhere", u"\"cr\rhere\""}, FieldCase{u" padded", u"\" padded\""},
                      FieldCase{u"=1+2", u"\"'=1+2\""}, FieldCase{u"+cmd", u"\"'+cmd\""},
                      FieldCase{u"-2", u"\"'-2\""}, FieldCase{u"@SUM(A1)", u"\"'@SUM(A1)\""},
                      FieldCase{u"\tx", u"\"'\tx\""}, FieldCase{u"=\"x\",y", u"\"'=\"\"x\"\",y\""},
                      FieldCase{u"2026-12-17 10:00:00", u"2026-12-17 10:00:00"},
                      FieldCase{u"Kamera \u00E4\u4E2D", u"Kamera \u00E4\u4E2D"}));

/** A reader written from RFC 4180 alone: quoted fields may hold commas, quotes and line breaks. */
std::vector<std::vector<std::u16string>> Parse(const std::u16string& text)
{
    std::vector<std::vector<std::u16string>> rows;
    std::vector<std::u16string> row;
    std::u16string field;
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            row.push_back(std::move(field));
            field.clear();
        } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            row.push_back(std::move(field));
            field.clear();
            rows.push_back(std::move(row));
            row.clear();
            ++i;
        } else {
            field += c;
        }
    }
    EXPECT_FALSE(quoted);
    EXPECT_TRUE(field.empty() && row.empty()) << "the text ends inside a line";
    return rows;
}

TEST(CsvWriterTest, RowsReadBackAsTheyWereGivenApartFromTheFormulaMark)
{
    CsvWriter csv;
    csv.AddRow({u"Id", u"Alarm Status", u"Trigger Time", u"Name"});
    csv.AddRow({u"17", u"ACTIVE", u"2026-12-17 10:00:00", u"Door, \"north\"\r\nside"});
    csv.AddRow({u"18", u"", u"", u"=HYPERLINK(\"x\")"});
    csv.AddRow({});
    EXPECT_EQ(4u, csv.Rows());
    const std::vector<std::vector<std::u16string>> expected{
        {u"Id", u"Alarm Status", u"Trigger Time", u"Name"},
        {u"17", u"ACTIVE", u"2026-12-17 10:00:00", u"Door, \"north\"\r\nside"},
        {u"18", u"", u"", u"'=HYPERLINK(\"x\")"},
        {u""},
    };
    EXPECT_EQ(expected, Parse(csv.Text()));
}

TEST(CsvWriterTest, TheFileIsLittleEndianUtf16WithAMarkAndReplacesAnOldOne)
{
    CsvWriter csv;
    csv.AddRow({u"a\u4E2D", u"b"});
    const std::string bytes = csv.Bytes();
    EXPECT_EQ(std::string("\xFF\xFE" "a\0\x2D\x4E,\0b\0\r\0\n\0", 14), bytes);

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("csv-writer-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "alarms.csv";
    std::ofstream(file) << "an older and much longer export that must not show through";
    ASSERT_TRUE(csv.WriteFile(file.string()));
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(bytes, std::string(std::istreambuf_iterator<char>(in), {}));
    EXPECT_FALSE(std::filesystem::exists(folder / "alarms.csv.part"));
    // A folder that does not exist: refused, nothing made.
    EXPECT_FALSE(csv.WriteFile((folder / "missing" / "x.csv").string()));
    std::filesystem::remove_all(folder);
}

} // namespace

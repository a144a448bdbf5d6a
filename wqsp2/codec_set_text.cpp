/*
 * Translates codec set numbers to text and back by scanning one constant table, so both directions
 * share its rows.
 */
#include "wqsp2/codec_set_text.h"

#include <array>
#include <utility>

namespace wq::wqsp2 {

namespace {
// (value, written text, text read): 26 is written "h264-mjpeg" but read from "h264-jpeg".
struct Entry {
    int32_t value;
    const char* written;
    const char* read;
};
// The size must equal the number of rows: a spare element would hold null texts, which
// CodecSetValue would then compare against.
constexpr std::array<Entry, 9> kEntries{{
    {2, "jpeg", "jpeg"},
    {4, "mpeg4", "mpeg4"},
    {8, "h264", "h264"},
    {6, "jpeg-mpeg4", "jpeg-mpeg4"},
    {10, "jpeg-h264", "jpeg-h264"},
    {12, "mpeg4-h264", "mpeg4-h264"},
    {22, "mpeg4-jpeg", "mpeg4-jpeg"},
    {26, "h264-mjpeg", "h264-jpeg"},
    {28, "h264-mpeg4", "h264-mpeg4"},
}};
} // namespace

std::string CodecSetText(int32_t set)
{
    for (const auto& e : kEntries)
        if (e.value == set)
            return e.written;
    // Reached by 0 and by 18 (16 + 2), for example.
    return "unknown";
}

int32_t CodecSetValue(std::string_view text)
{
    for (const auto& e : kEntries)
        if (text == e.read)
            return e.value;
    // No row has value 0, so it cannot be mistaken for a match.
    return 0;
}

} // namespace wq::wqsp2

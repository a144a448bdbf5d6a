#include "xutil/value_text.h"

#include <algorithm>
#include <cstring>

namespace wq::detail {

std::vector<std::string_view> SplitNonEmpty(std::string_view text, char separator)
{
    std::vector<std::string_view> pieces;
    size_t begin = 0;
    while (begin <= text.size()) {
        size_t end = text.find(separator, begin);
        if (end == std::string_view::npos)
            end = text.size();
        if (end > begin)
            pieces.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    return pieces;
}

int32_t ReadDecimal(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    uint32_t value = 0; // unsigned arithmetic wraps, which gives the modulo-2^32 result
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10u + static_cast<uint32_t>(text[i] - '0');
    if (negative)
        value = 0u - value;
    return static_cast<int32_t>(value);
}

boost::shared_array<char> MakeTextArray(std::string_view text, size_t size)
{
    boost::shared_array<char> array(new char[size]);
    std::memset(array.get(), 0, size);
    if (size > 0)
        std::memcpy(array.get(), text.data(), std::min(text.size(), size - 1));
    return array;
}

boost::shared_array<char> MakeTextArray(std::string_view text)
{
    return MakeTextArray(text, text.size() + 1);
}

} // namespace wq::detail

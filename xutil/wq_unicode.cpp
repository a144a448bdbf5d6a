#include "xutil/wq_unicode.h"

#include "platform/text/TextConversion.h"
#include "xutil/exception.h"

namespace wq {
namespace {

namespace text = platform::text;

/** Multi-byte text in the given code page to UTF-16: asks for the size the whole text with its
 *  NUL needs, then converts into a buffer of exactly that size. */
boost::shared_array<char16_t> MultiByteToWide(uint32_t codePage, const char* text)
{
    if (!text)
        WQ_THROW(InvalidArgumentException);
    if (codePage != text::kCodePageUtf8)
        return {};
    const size_t size = text::Utf8ToUtf16(text, text::kUpToNul, nullptr, 0);
    if (size == 0)
        return {};
    boost::shared_array<char16_t> result(new char16_t[size]);
    if (text::Utf8ToUtf16(text, text::kUpToNul, result.get(), size) == 0)
        return {};
    return result;
}

} // namespace

boost::shared_array<char16_t> AnsiToWide(const char* text)
{
    return MultiByteToWide(text::GetACP(), text);
}

boost::shared_array<char16_t> Utf8ToWide(const char* text)
{
    return MultiByteToWide(text::kCodePageUtf8, text);
}

boost::shared_array<char> WideToUtf8(const char16_t* text)
{
    if (!text)
        WQ_THROW(InvalidArgumentException);
    const size_t size = text::Utf16ToUtf8(text, text::kUpToNul, nullptr, 0);
    if (size == 0)
        return {};
    boost::shared_array<char> result(new char[size]);
    if (text::Utf16ToUtf8(text, text::kUpToNul, result.get(), size) == 0)
        return {};
    return result;
}

std::u16string Utf8ToUtf16(std::string_view text)
{
    return text::ToUtf16(text);
}

std::string Utf16ToUtf8(std::u16string_view text)
{
    return text::ToUtf8(text);
}

} // namespace wq

/*
 * Converts between UTF-16 strings and UTF-8 bytes in several calling styles: returned strings, a
 * raw array, a caller's buffer and a shared array. Each conversion first passes the code page
 * through Known, directly or through the overload it calls, and then uses the same UTF-8 routines,
 * so the accepted code pages cannot change the bytes produced. The overloads differ in who owns
 * the result and whether the reported length counts the terminator.
 */
#include "TarselCommon/xml/CStrConverter.h"

#include <cstring>

#include "platform/text/TextConversion.h"

namespace wq {
namespace {

bool Known(unsigned code_page)
{
    return code_page == 0 || code_page == platform::text::kCodePageUtf8;
}

// Null becomes empty text here, because building a string from a null pointer is undefined.
std::u16string UpToNul(const char16_t* text)
{
    return text ? std::u16string(text) : std::u16string();
}

} // namespace

CStrConverter::~CStrConverter() = default;

std::u16string CStrConverter::MultiByteToWideChar(unsigned code_page, const char* bytes, int length)
{
    if (!Known(code_page) || !bytes || length <= 0)
        return {};
    std::u16string text = platform::text::ToUtf16(std::string_view(bytes, size_t(length)));
    size_t nul = text.find(u'\0');
    if (nul != std::u16string::npos)
        text.resize(nul);
    return text;
}

// Unlike the overloads taking a pointer, this one keeps a NUL inside the text and counts the bytes
// after it.
char* CStrConverter::WideCharToMultiByte(unsigned code_page, const std::u16string& text, int* length)
{
    if (!Known(code_page))
        return nullptr;
    std::string bytes = platform::text::ToUtf8(text);
    auto out = std::make_unique<char[]>(bytes.size() + 1); // zeroed
    std::memcpy(out.get(), bytes.data(), bytes.size());
    if (length)
        *length = int(bytes.size() + 1);
    return out.release(); // the caller owns it (delete[])
}

bool CStrConverter::WideCharToMultiByte(unsigned code_page, const char16_t* text, int* length, char* buffer, int size)
{
    if (!Known(code_page) || !buffer || size <= 0)
        return false;
    std::string bytes = platform::text::ToUtf8(UpToNul(text));
    // Room for the terminator too: a caller reading the buffer as a C string must find one.
    if (bytes.size() + 1 > size_t(size))
        return false;
    // Clearing the whole buffer supplies the terminator and removes old bytes behind the text.
    std::memset(buffer, 0, size_t(size));
    std::memcpy(buffer, bytes.data(), bytes.size());
    // For "abc" this reports 3, while the two overloads that allocate report 4.
    if (length)
        *length = int(bytes.size());
    return true;
}

bool CStrConverter::WideCharToMultiByte(unsigned code_page, const char16_t* text, std::shared_ptr<char[]>& out, int& length)
{
    if (!Known(code_page))
        return false;
    std::string bytes = platform::text::ToUtf8(UpToNul(text));
    length = int(bytes.size() + 1);
    out = std::shared_ptr<char[]>(std::make_unique<char[]>(bytes.size() + 1).release(), std::default_delete<char[]>());
    std::memcpy(out.get(), bytes.data(), bytes.size());
    return true;
}

std::u16string CStrConverter::ToCString(const std::string& text, unsigned code_page)
{
    return MultiByteToWideChar(code_page, text.data(), int(text.size()));
}

std::string CStrConverter::ToStdString(const std::u16string& text, unsigned code_page)
{
    if (!Known(code_page))
        return {};
    std::string bytes = platform::text::ToUtf8(text);
    size_t nul = bytes.find('\0');
    if (nul != std::string::npos)
        bytes.resize(nul);
    return bytes;
}

} // namespace wq

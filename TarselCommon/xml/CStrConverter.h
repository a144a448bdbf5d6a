#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "TarselCommon/TarselCommonApi.h"

namespace wq {

/**
 * Text between wide (UTF-16) strings and byte strings of a code page. The platform's only code
 * pages are UTF-8 (65001) and the ANSI code page (0), which is UTF-8 too; any other code page fails (empty
 * result, null or false). Invalid input is replaced by U+FFFD. Stateless; safe from any thread.
 */
class TARSELCOMMON_API CStrConverter {
public:
    CStrConverter(const CStrConverter&) = default;
    virtual ~CStrConverter();

    /** Converts exactly length bytes; the result ends at the first NUL. */
    static std::u16string MultiByteToWideChar(unsigned code_page, const char* bytes, int length);
    /** The whole text and its terminator in a new array the caller frees with delete[];
     *  *length (when given) counts the terminator. Null on failure. */
    static char* WideCharToMultiByte(unsigned code_page, const std::u16string& text, int* length);
    /**
     * Converts the NUL-terminated text into the caller's buffer of size bytes. The result is
     * always terminated: false (buffer untouched, *length untouched) when the converted bytes
     * and the terminator do not fit, or for a null buffer or size <= 0. Otherwise *length gets
     * the byte count without the terminator.
     */
    static bool WideCharToMultiByte(unsigned code_page, const char16_t* text, int* length, char* buffer, int size);
    /** length = converted bytes + 1; out = a new zeroed array holding the text and NUL. */
    static bool WideCharToMultiByte(unsigned code_page, const char16_t* text, std::shared_ptr<char[]>& out, int& length);
    static std::u16string ToCString(const std::string& text, unsigned code_page);
    static std::string ToStdString(const std::u16string& text, unsigned code_page);

private:
    CStrConverter() = default;
};

} // namespace wq

#pragma once

// CString: the UTF-16 string of the GUI code, with the operations the windows and dialogs use.
// Positions and lengths count UTF-16 code units. Case-insensitive operations follow Unicode
// simple case mapping. Text from 8-bit strings is read as UTF-8 (the platform's "ANSI" page).

#include "platform/afx/AfxTypes.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace wq::afx {

/** One argument of CString::Format, taken by value so that no varargs are involved. */
struct FormatArg {
    enum class Kind { Signed, Unsigned, Real, Wide, Narrow, Pointer } kind;
    int64_t i = 0;
    uint64_t u = 0;
    double d = 0;
    const WCHAR* w = nullptr;
    const char* n = nullptr;
};

} // namespace wq::afx

class CString {
public:
    CString() = default;
    CString(const WCHAR* text);                     // NOLINT: implicit as in the original
    CString(const WCHAR* text, int length);
    CString(WCHAR ch, int repeat = 1);
    CString(const char* utf8);                      // NOLINT
    CString(const std::u16string& text) : m_s(text) {} // NOLINT
    CString(std::u16string&& text) : m_s(std::move(text)) {} // NOLINT
    CString(std::u16string_view text) : m_s(text) {} // NOLINT

    int GetLength() const { return static_cast<int>(m_s.size()); }
    bool IsEmpty() const { return m_s.empty(); }
    void Empty() { m_s.clear(); }
    WCHAR GetAt(int i) const { return m_s.at(static_cast<size_t>(i)); }
    void SetAt(int i, WCHAR ch) { m_s.at(static_cast<size_t>(i)) = ch; }
    WCHAR operator[](int i) const { return GetAt(i); }
    operator const WCHAR*() const { return m_s.c_str(); } // NOLINT
    const WCHAR* GetString() const { return m_s.c_str(); }
    const std::u16string& str() const { return m_s; }
    std::string ToUtf8() const;

    CString& operator=(const WCHAR* text);
    CString& operator=(WCHAR ch);
    CString& operator+=(const CString& s) { m_s += s.m_s; return *this; }
    CString& operator+=(const WCHAR* s);
    CString& operator+=(WCHAR ch) { m_s += ch; return *this; }
    void Append(const WCHAR* s) { *this += s; }
    void AppendChar(WCHAR ch) { m_s += ch; }

    int Compare(const WCHAR* other) const;
    int CompareNoCase(const WCHAR* other) const;
    CString& MakeLower();
    CString& MakeUpper();
    CString& MakeReverse();

    /** Index of the first occurrence at or after `start`, -1 when none. */
    int Find(WCHAR ch, int start = 0) const;
    int Find(const WCHAR* sub, int start = 0) const;
    int ReverseFind(WCHAR ch) const;
    int FindOneOf(const WCHAR* chars) const;

    CString Left(int count) const;
    CString Right(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString SpanIncluding(const WCHAR* chars) const;
    CString SpanExcluding(const WCHAR* chars) const;

    CString& Trim();
    CString& Trim(WCHAR ch);
    CString& Trim(const WCHAR* chars);
    CString& TrimLeft();
    CString& TrimLeft(const WCHAR* chars);
    CString& TrimRight();
    CString& TrimRight(const WCHAR* chars);

    /** Replaces every occurrence; returns how many were replaced. An empty `old` replaces none. */
    int Replace(const WCHAR* old, const WCHAR* replacement);
    int Replace(WCHAR old, WCHAR replacement);
    int Remove(WCHAR ch);
    int Insert(int index, const WCHAR* text);
    int Delete(int index, int count = 1);

    /** The next token from `pos` between any of `delims`, skipping empty tokens; at the end it
     *  returns an empty string and sets pos to -1. */
    CString Tokenize(const WCHAR* delims, int& pos) const;

    /** printf-style formatting: %d %i %u %x %X %o %c %s %S %f %g %e %p %%, with flags, width,
     *  precision and the length letters l, ll, h, I64 (ignored: arguments keep their own type).
     *  %s takes wide text (CString, const WCHAR*); 8-bit text (const char*, std::string) is read
     *  as UTF-8. A missing argument formats as nothing. */
    template <typename... Args>
    void Format(const WCHAR* format, const Args&... args)
    {
        const wq::afx::FormatArg list[] = {MakeArg(args)..., wq::afx::FormatArg{wq::afx::FormatArg::Kind::Pointer}};
        m_s = FormatList(format, list, sizeof...(Args));
    }
    template <typename... Args>
    void AppendFormat(const WCHAR* format, const Args&... args)
    {
        const wq::afx::FormatArg list[] = {MakeArg(args)..., wq::afx::FormatArg{wq::afx::FormatArg::Kind::Pointer}};
        m_s += FormatList(format, list, sizeof...(Args));
    }

    /** A writable buffer of at least `minLength` characters plus the terminator; ReleaseBuffer
     *  sets the length (-1: up to the first null). */
    WCHAR* GetBuffer(int minLength = 0);
    WCHAR* GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);

    friend bool operator==(const CString& a, const CString& b) { return a.m_s == b.m_s; }
    friend bool operator==(const CString& a, const WCHAR* b) { return a.Compare(b) == 0; }
    friend bool operator==(const WCHAR* a, const CString& b) { return b.Compare(a) == 0; }
    friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
    friend bool operator!=(const CString& a, const WCHAR* b) { return !(a == b); }
    friend bool operator<(const CString& a, const CString& b) { return a.m_s < b.m_s; }
    friend CString operator+(const CString& a, const CString& b) { return CString(a.m_s + b.m_s); }
    friend CString operator+(const CString& a, const WCHAR* b) { CString r(a); r += b; return r; }
    friend CString operator+(const WCHAR* a, const CString& b) { CString r(a); r += b; return r; }
    friend CString operator+(const CString& a, WCHAR b) { CString r(a); r += b; return r; }
    friend CString operator+(WCHAR a, const CString& b) { CString r(a); r += b; return r; }

private:
    template <typename T>
    static wq::afx::FormatArg MakeArg(const T& v)
    {
        using wq::afx::FormatArg;
        using D = std::decay_t<T>;
        FormatArg a{FormatArg::Kind::Signed};
        if constexpr (std::is_same_v<D, CString>) {
            a.kind = FormatArg::Kind::Wide; a.w = v.GetString();
        } else if constexpr (std::is_same_v<D, std::u16string>) {
            a.kind = FormatArg::Kind::Wide; a.w = v.c_str();
        } else if constexpr (std::is_same_v<D, const WCHAR*> || std::is_same_v<D, WCHAR*>) {
            a.kind = FormatArg::Kind::Wide; a.w = v;
        } else if constexpr (std::is_same_v<D, std::string>) {
            a.kind = FormatArg::Kind::Narrow; a.n = v.c_str();
        } else if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*>) {
            a.kind = FormatArg::Kind::Narrow; a.n = v;
        } else if constexpr (std::is_same_v<D, WCHAR>) {
            a.kind = FormatArg::Kind::Unsigned; a.u = v;
        } else if constexpr (std::is_floating_point_v<D>) {
            a.kind = FormatArg::Kind::Real; a.d = static_cast<double>(v);
        } else if constexpr (std::is_pointer_v<D>) {
            a.kind = FormatArg::Kind::Pointer; a.u = reinterpret_cast<uintptr_t>(v);
        } else if constexpr (std::is_enum_v<D>) {
            a.kind = FormatArg::Kind::Signed; a.i = static_cast<int64_t>(v);
        } else if constexpr (std::is_signed_v<D>) {
            a.kind = FormatArg::Kind::Signed; a.i = v;
        } else {
            static_assert(std::is_unsigned_v<D>, "CString::Format: unsupported argument type");
            a.kind = FormatArg::Kind::Unsigned; a.u = v;
        }
        return a;
    }
    static std::u16string FormatList(const WCHAR* format, const wq::afx::FormatArg* args, size_t count);

    std::u16string m_s;
};

using CStringW = CString;

namespace wq::afx {
/** UTF-8 / UTF-16 conversion for the GUI code (invalid sequences become U+FFFD). */
std::string ToUtf8(std::u16string_view text);
std::u16string FromUtf8(std::string_view text);
/** Simple lower-case mapping of one UTF-16 string (the comparison rule of CompareNoCase). */
std::u16string ToLower(std::u16string_view text);
} // namespace wq::afx

template <>
struct std::hash<CString> {
    size_t operator()(const CString& s) const noexcept { return std::hash<std::u16string>()(s.str()); }
};

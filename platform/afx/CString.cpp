/*
 * Implements a UTF-16 string over one std::u16string, m_s, with searching, cutting, replacing,
 * splitting and printf-like formatting. The helpers in wq::afx pass UTF-8 conversion and case
 * mapping to Qt's QString and copy the result out. Positions and lengths are int values that count
 * UTF-16 units, and a search that finds nothing gives -1. The cutting methods clamp their
 * arguments to the text instead of failing. FormatList reads typed arguments in order, leaves
 * numbers to snprintf and lays out strings itself.
 */
#include "platform/afx/CString.h"

#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace wq::afx {

std::string ToUtf8(std::u16string_view text)
{
    // The size is passed along, so zero characters inside the text do not end it.
    const QByteArray b = QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())).toUtf8();
    return std::string(b.constData(), static_cast<size_t>(b.size()));
}

std::u16string FromUtf8(std::string_view text)
{
    const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // utf16() points into s, so the units must be copied out before s goes away.
    return std::u16string(reinterpret_cast<const char16_t*>(s.utf16()), static_cast<size_t>(s.size()));
}

// Follows Unicode rules, not the system locale, so the same text gives the same result on each
// machine.
std::u16string ToLower(std::u16string_view text)
{
    const QString s = QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())).toLower();
    return std::u16string(reinterpret_cast<const char16_t*>(s.utf16()), static_cast<size_t>(s.size()));
}

namespace {

// The result can be longer than the input: the German sharp s becomes "SS".
std::u16string ToUpper(std::u16string_view text)
{
    const QString s = QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())).toUpper();
    return std::u16string(reinterpret_cast<const char16_t*>(s.utf16()), static_cast<size_t>(s.size()));
}

size_t Length(const WCHAR* s)
{
    return s ? std::char_traits<char16_t>::length(s) : 0;
}

// Beside the ASCII blanks this takes the ideographic space (0x3000) and the no-break space (0xA0),
// so the Trim methods without a character set remove those too.
bool IsSpace(WCHAR c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f' || c == 0x3000
        || c == 0xA0;
}

std::u16string Ascii(const char* s)
{
    std::u16string r;
    // Going through unsigned char keeps a byte above 0x7F from being sign-extended: 0xE9 becomes
    // U+00E9, not U+FFE9.
    for (; *s; ++s)
        r += static_cast<char16_t>(static_cast<unsigned char>(*s));
    return r;
}

} // namespace
} // namespace wq::afx

using wq::afx::FormatArg;

CString::CString(const WCHAR* text) : m_s(text ? text : u"") {}
// Takes exactly length units, zeros included, so text must have that many to read. A null text or
// a length below 1 gives an empty string.
CString::CString(const WCHAR* text, int length)
{
    if (text && length > 0)
        m_s.assign(text, static_cast<size_t>(length));
}
CString::CString(WCHAR ch, int repeat)
{
    if (repeat > 0)
        m_s.assign(static_cast<size_t>(repeat), ch);
}
// Narrow text is read as UTF-8, not in a system code page.
CString::CString(const char* utf8) : m_s(utf8 ? wq::afx::FromUtf8(utf8) : std::u16string()) {}

std::string CString::ToUtf8() const { return wq::afx::ToUtf8(m_s); }

CString& CString::operator=(const WCHAR* text)
{
    m_s = text ? text : u"";
    return *this;
}
CString& CString::operator=(WCHAR ch)
{
    m_s.assign(1, ch);
    return *this;
}
CString& CString::operator+=(const WCHAR* s)
{
    if (s)
        m_s += s;
    return *this;
}

int CString::Compare(const WCHAR* other) const
{
    // Orders by the value of the UTF-16 units, not by language rules, so "Z" comes before "a".
    const int c = std::u16string_view(m_s).compare(other ? other : u"");
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int CString::CompareNoCase(const WCHAR* other) const
{
    // Plain ASCII, by far the most common (tags, vendor models, keys), is compared in place;
    // the first character beyond it sends both texts through the full case mapping.
    const std::u16string_view x(m_s);
    const std::u16string_view y(other ? other : u"");
    // Folding to lower case also fixes the order of the signs between the two alphabets: '_' (95)
    // sorts before 'B', which counts as 'b' (98).
    const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
    for (size_t i = 0;; ++i) {
        // With all units equal so far, the shorter text comes first: "ab" against "abc" gives -1.
        // This test must precede the reads of x[i] and y[i].
        if (i == x.size() || i == y.size())
            return x.size() == y.size() ? 0 : (i == x.size() ? -1 : 1);
        if (x[i] >= 0x80 || y[i] >= 0x80)
            break;
        const char16_t a = lower(x[i]), b = lower(y[i]);
        if (a != b)
            return a < b ? -1 : 1;
    }
    // Starts over with the whole texts, since case mapping can change lengths and the index
    // reached may no longer fit.
    const std::u16string a = wq::afx::ToLower(m_s);
    const std::u16string b = wq::afx::ToLower(other ? other : u"");
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

CString& CString::MakeLower()
{
    m_s = wq::afx::ToLower(m_s);
    return *this;
}
CString& CString::MakeUpper()
{
    m_s = wq::afx::ToUpper(m_s);
    return *this;
}
CString& CString::MakeReverse()
{
    std::reverse(m_s.begin(), m_s.end());
    return *this;
}

int CString::Find(WCHAR ch, int start) const
{
    // A start equal to the length is refused here, while the search for a text below accepts it.
    if (start < 0 || start >= GetLength())
        return -1;
    const size_t p = m_s.find(ch, static_cast<size_t>(start));
    return p == std::u16string::npos ? -1 : static_cast<int>(p);
}

int CString::Find(const WCHAR* sub, int start) const
{
    // A start at the very end is allowed, and there an empty sub is found: on a text of 3 units,
    // Find of an empty text from 3 gives 3.
    if (!sub || start < 0 || start > GetLength())
        return -1;
    const size_t p = m_s.find(sub, static_cast<size_t>(start));
    return p == std::u16string::npos ? -1 : static_cast<int>(p);
}

int CString::ReverseFind(WCHAR ch) const
{
    const size_t p = m_s.rfind(ch);
    return p == std::u16string::npos ? -1 : static_cast<int>(p);
}

int CString::FindOneOf(const WCHAR* chars) const
{
    if (!chars)
        return -1;
    const size_t p = m_s.find_first_of(chars);
    return p == std::u16string::npos ? -1 : static_cast<int>(p);
}

CString CString::Left(int count) const
{
    // A negative count gives an empty string, and one beyond the length gives the whole text.
    count = std::clamp(count, 0, GetLength());
    return CString(m_s.substr(0, static_cast<size_t>(count)));
}
CString CString::Right(int count) const
{
    count = std::clamp(count, 0, GetLength());
    return CString(m_s.substr(m_s.size() - static_cast<size_t>(count)));
}
CString CString::Mid(int first) const { return Mid(first, GetLength()); }
CString CString::Mid(int first, int count) const
{
    // first has to be clamped before count, whose upper limit depends on it and must not be
    // negative. On 5 units, Mid(3, 10) becomes first 3 and count 2.
    first = std::clamp(first, 0, GetLength());
    count = std::clamp(count, 0, GetLength() - first);
    return CString(m_s.substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}
CString CString::SpanIncluding(const WCHAR* chars) const
{
    // When all characters belong to the set, p is npos and substr returns the whole text. A null
    // set gives an empty result.
    const size_t p = m_s.find_first_not_of(chars ? chars : u"");
    return CString(m_s.substr(0, p));
}
CString CString::SpanExcluding(const WCHAR* chars) const
{
    // Here a null set excludes nothing, so the whole text is returned.
    const size_t p = m_s.find_first_of(chars ? chars : u"");
    return CString(m_s.substr(0, p));
}

CString& CString::TrimLeft()
{
    size_t i = 0;
    while (i < m_s.size() && wq::afx::IsSpace(m_s[i]))
        ++i;
    m_s.erase(0, i);
    return *this;
}
CString& CString::TrimRight()
{
    size_t n = m_s.size();
    while (n > 0 && wq::afx::IsSpace(m_s[n - 1]))
        --n;
    m_s.resize(n);
    return *this;
}
CString& CString::TrimLeft(const WCHAR* chars)
{
    const size_t p = m_s.find_first_not_of(chars ? chars : u"");
    // npos means that the text holds nothing but characters of the set, so all of it goes. With a
    // null set p is 0 and nothing is removed, unless the text is empty already.
    m_s.erase(0, p == std::u16string::npos ? m_s.size() : p);
    return *this;
}
CString& CString::TrimRight(const WCHAR* chars)
{
    const size_t p = m_s.find_last_not_of(chars ? chars : u"");
    m_s.resize(p == std::u16string::npos ? 0 : p + 1);
    return *this;
}
CString& CString::Trim() { return TrimLeft().TrimRight(); }
CString& CString::Trim(const WCHAR* chars) { return TrimLeft(chars).TrimRight(chars); }
CString& CString::Trim(WCHAR ch)
{
    // The set is zero-terminated, so a ch of 0 makes it empty and trims nothing.
    const WCHAR set[2] = {ch, 0};
    return Trim(set);
}

int CString::Replace(const WCHAR* old, const WCHAR* replacement)
{
    const size_t oldLen = wq::afx::Length(old);
    // An empty search text would match at each position without moving i forward, and the loop
    // would not end.
    if (oldLen == 0)
        return 0;
    // Copied before m_s changes, so replacement may point into this string's own text.
    const std::u16string rep = replacement ? replacement : u"";
    int count = 0;
    std::u16string out;
    size_t i = 0;
    for (;;) {
        const size_t p = m_s.find(old, i, oldLen);
        if (p == std::u16string::npos)
            break;
        out.append(m_s, i, p - i);
        out += rep;
        // The search goes on behind the match in the old text, so inserted text is not searched
        // again: "aaa" with "aa" replaced by "a" gives "aa" and a count of 1.
        i = p + oldLen;
        ++count;
    }
    // Without a match m_s is left alone; otherwise the rest after the last match is still to be
    // added.
    if (count) {
        out.append(m_s, i, std::u16string::npos);
        m_s = std::move(out);
    }
    return count;
}

int CString::Replace(WCHAR old, WCHAR replacement)
{
    int count = 0;
    for (auto& c : m_s) {
        if (c == old) {
            c = replacement;
            ++count;
        }
    }
    return count;
}

int CString::Remove(WCHAR ch)
{
    const size_t before = m_s.size();
    std::erase(m_s, ch);
    return static_cast<int>(before - m_s.size());
}

int CString::Insert(int index, const WCHAR* text)
{
    // A negative index inserts at the front and one past the end appends.
    index = std::clamp(index, 0, GetLength());
    m_s.insert(static_cast<size_t>(index), text ? text : u"");
    return GetLength();
}

int CString::Delete(int index, int count)
{
    // A count that reaches past the end deletes up to the end; an index outside the text changes
    // nothing. The new length is returned either way.
    if (index >= 0 && index < GetLength() && count > 0)
        m_s.erase(static_cast<size_t>(index), static_cast<size_t>(count));
    return GetLength();
}

// The caller starts with pos 0 and repeats until pos is -1. On "a,,b" with "," the calls give "a"
// with pos 2, then "b" with pos 4, then an empty string with pos -1. Runs of delimiters count as
// one, so no empty token comes out between them.
CString CString::Tokenize(const WCHAR* delims, int& pos) const
{
    if (pos < 0 || pos > GetLength()) {
        pos = -1;
        return CString();
    }
    const std::u16string_view d = delims ? delims : u"";
    size_t start = m_s.find_first_not_of(d, static_cast<size_t>(pos));
    if (start == std::u16string::npos) {
        pos = -1;
        return CString();
    }
    size_t end = m_s.find_first_of(d, start);
    if (end == std::u16string::npos)
        end = m_s.size();
    // The last token leaves pos at the length, not at -1; only the next call reports the end.
    pos = static_cast<int>(end < m_s.size() ? end + 1 : end);
    return CString(m_s.substr(start, end - start));
}

// The string has the larger length, filled with zeros, until ReleaseBuffer sets the real one. The
// pointer holds only until the string is next changed in size.
WCHAR* CString::GetBuffer(int minLength)
{
    if (minLength > GetLength())
        m_s.resize(static_cast<size_t>(minLength));
    return m_s.data();
}
WCHAR* CString::GetBufferSetLength(int length)
{
    m_s.resize(static_cast<size_t>(std::max(length, 0)));
    return m_s.data();
}
void CString::ReleaseBuffer(int newLength)
{
    // A negative length means up to the first zero: after GetBuffer(260) and writing "abc", the
    // string shrinks to 3. An explicit length can shorten the text but not extend it.
    if (newLength < 0)
        newLength = static_cast<int>(std::char_traits<char16_t>::length(m_s.c_str()));
    m_s.resize(static_cast<size_t>(std::min(newLength, GetLength())));
}

std::u16string CString::FormatList(const WCHAR* format, const FormatArg* args, size_t count)
{
    std::u16string out;
    if (!format)
        return out;
    size_t next = 0;
    for (const WCHAR* p = format; *p; ++p) {
        if (*p != u'%') {
            out += *p;
            continue;
        }
        ++p;
        // "%%" is handled before any argument is taken, so it does not shift the others.
        if (*p == u'%') {
            out += u'%';
            continue;
        }
        // flags, width, precision as plain ASCII for snprintf
        std::string spec = "%";
        while (*p == u'-' || *p == u'+' || *p == u' ' || *p == u'#' || *p == u'0')
            spec += static_cast<char>(*p++);
        int starWidth = -1;
        if (*p == u'*') {
            ++p;
            if (next < count)
                starWidth = static_cast<int>(args[next].kind == FormatArg::Kind::Signed ? args[next].i : args[next].u);
            ++next;
            // A negative width such as -8 turns into "%-8", a flag and a width, and so aligns left
            // as in C.
            spec += std::to_string(starWidth);
        }
        while (*p >= u'0' && *p <= u'9')
            spec += static_cast<char>(*p++);
        if (*p == u'.') {
            spec += static_cast<char>(*p++);
            while (*p >= u'0' && *p <= u'9')
                spec += static_cast<char>(*p++);
        }
        // length letters carry no meaning here: each argument has its own type
        while (*p == u'l' || *p == u'h' || *p == u'L' || *p == u'z' || *p == u'j' || *p == u't')
            ++p;
        // Skips the Microsoft prefix I64. The tests stop at the first mismatch, so they do not
        // read beyond the terminator.
        if (p[0] == u'I' && p[1] == u'6' && p[2] == u'4')
            p += 3;
        const WCHAR conv = *p;
        // A format that ends inside a specification adds nothing for it. The loop must stop here,
        // since its ++p would pass the terminator.
        if (!conv)
            break;
        const FormatArg* a = next < count ? &args[next] : nullptr;
        // Counted before the conversion is known, so an unknown letter uses up an argument as
        // well. Once the arguments run out, later conversions add nothing but the plain text goes
        // on.
        ++next;
        if (!a)
            continue;
        char buf[512];
        buf[0] = 0;
        switch (conv) {
        case u'd':
        case u'i': {
            const long long v = a->kind == FormatArg::Kind::Signed ? a->i : static_cast<long long>(a->u);
            // The length letters were dropped above and "ll" is put in their place, because
            // integers arrive widened to 64 bits.
            std::snprintf(buf, sizeof buf, (spec + "lld").c_str(), v);
            out += wq::afx::Ascii(buf);
            break;
        }
        case u'u':
        case u'x':
        case u'X':
        case u'o': {
            unsigned long long v = a->kind == FormatArg::Kind::Signed ? static_cast<unsigned long long>(a->i) : a->u;
            // a negative 32-bit value prints as its 32-bit pattern, as it would on the original
            if (a->kind == FormatArg::Kind::Signed && a->i < 0 && a->i >= INT32_MIN)
                v &= 0xFFFFFFFFull;
            std::snprintf(buf, sizeof buf, (spec + "ll" + static_cast<char>(conv)).c_str(), v);
            out += wq::afx::Ascii(buf);
            break;
        }
        case u'c': {
            // Added as one UTF-16 unit without snprintf, so characters beyond ASCII and zero pass
            // unchanged.
            const char16_t c = static_cast<char16_t>(a->kind == FormatArg::Kind::Signed ? a->i : a->u);
            out += c;
            break;
        }
        case u'f':
        case u'F':
        case u'g':
        case u'G':
        case u'e':
        case u'E': {
            // An integer argument under a floating conversion is converted by value: 3 under %.1f
            // prints 3.0.
            const double v = a->kind == FormatArg::Kind::Real ? a->d
                : (a->kind == FormatArg::Kind::Signed ? static_cast<double>(a->i) : static_cast<double>(a->u));
            std::snprintf(buf, sizeof buf, (spec + static_cast<char>(conv)).c_str(), v);
            out += wq::afx::Ascii(buf);
            break;
        }
        case u'p': {
            // Ignores the collected flags and width: the result has a fixed number of upper-case
            // hex digits, 16 with 8-byte pointers.
            std::snprintf(buf, sizeof buf, "%0*llX", static_cast<int>(sizeof(void*) * 2), static_cast<unsigned long long>(a->u));
            out += wq::afx::Ascii(buf);
            break;
        }
        case u's':
        case u'S': {
            // The argument's own kind, not the choice of s or S, decides whether it is read as
            // UTF-16 or as UTF-8.
            std::u16string text;
            if (a->kind == FormatArg::Kind::Wide)
                text = a->w ? a->w : u"(null)";
            else if (a->kind == FormatArg::Kind::Narrow)
                text = a->n ? wq::afx::FromUtf8(a->n) : u"(null)";
            // width and precision of %s: precision cuts, width pads
            int width = 0;
            int precision = -1;
            bool left = false;
            // Reads spec again from behind its %, since snprintf is not used for UTF-16 text. Of
            // the flags only '-' has an effect.
            size_t k = 1;
            while (k < spec.size() && (spec[k] == '-' || spec[k] == '+' || spec[k] == ' ' || spec[k] == '#' || spec[k] == '0')) {
                left = left || spec[k] == '-';
                ++k;
            }
            while (k < spec.size() && spec[k] >= '0' && spec[k] <= '9')
                width = width * 10 + (spec[k++] - '0');
            if (k < spec.size() && spec[k] == '.') {
                // A dot without digits means precision 0 and so an empty text, while -1 means no
                // limit.
                precision = 0;
                ++k;
                while (k < spec.size() && spec[k] >= '0' && spec[k] <= '9')
                    precision = precision * 10 + (spec[k++] - '0');
            }
            // The cut must come before the padding: "%-5.2s" with "abcd" gives "ab" and three
            // spaces.
            if (precision >= 0 && text.size() > static_cast<size_t>(precision))
                text.resize(static_cast<size_t>(precision));
            if (text.size() < static_cast<size_t>(width)) {
                const std::u16string pad(static_cast<size_t>(width) - text.size(), u' ');
                text = left ? text + pad : pad + text;
            }
            out += text;
            break;
        }
        default:
            // Shows an unknown conversion as % and its letter, without flags or width: "%5q" gives
            // "%q".
            out += u'%';
            out += conv;
            break;
        }
    }
    return out;
}

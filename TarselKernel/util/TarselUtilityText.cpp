#include "TarselKernel/util/TarselUtility.h"

#include <climits>
#include <cstdio>
#include <string>

#include "platform/win/Guid.h"

namespace wq {

namespace {

constexpr const WCHAR* kReserved = u"\\/:*?\"<>|&'";

bool HasNone(const CString& text, const WCHAR* chars)
{
    return text.FindOneOf(chars) < 0;
}

bool LengthIn(const CString& text, int low, int high)
{
    return text.GetLength() >= low && text.GetLength() <= high;
}

bool IsWordChar(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
}

bool AllOf(std::u16string_view text, bool (*test)(char16_t))
{
    for (char16_t c : text) {
        if (!test(c))
            return false;
    }
    return true;
}

CString FromAscii(const char* text)
{
    return CString(text);
}

} // namespace

bool TarselUtility::IsLegalString(CString& text, bool notEmpty)
{
    if (text.IsEmpty())
        return !notEmpty;
    return HasNone(text, kReserved);
}

bool TarselUtility::IsLegalStringAxis(CString& text, bool notEmpty)
{
    return IsLegalString(text, notEmpty) && HasNone(text, u"+");
}

bool TarselUtility::IsLegalAccountString(CString& text)
{
    return LengthIn(text, 1, 20) && HasNone(text, kReserved) && HasNone(text, u".[]=+,;@ ");
}

bool TarselUtility::IsLegalAccountPWDString(CString& text)
{
    return LengthIn(text, 1, 20);
}

bool TarselUtility::IsLegalHttpPort(CString& text)
{
    if (!IsLegalAccountString(text))
        return false;
    const long long port = StringToLongLong(text);
    return port >= 1 && port <= 65535;
}

bool TarselUtility::IsLegalIdString(CString& text)
{
    return LengthIn(text, 1, 20) && HasNone(text, kReserved);
}

bool TarselUtility::IsLegalNameString(CString& text)
{
    return LengthIn(text, 1, 40) && HasNone(text, kReserved);
}

bool TarselUtility::IsLegalIPAddress(CString& text)
{
    const std::u16string& t = text.str();
    const size_t d1 = t.find(u'.');
    const size_t d2 = d1 == std::u16string::npos ? d1 : t.find(u'.', d1 + 1);
    const size_t d3 = d2 == std::u16string::npos ? d2 : t.find(u'.', d2 + 1);
    if (d3 == std::u16string::npos)
        return false;
    const std::u16string_view groups[] = {std::u16string_view(t).substr(0, d1), std::u16string_view(t).substr(d1 + 1, d2 - d1 - 1),
        std::u16string_view(t).substr(d2 + 1, d3 - d2 - 1), std::u16string_view(t).substr(d3 + 1)};
    for (std::u16string_view g : groups) {
        if (g.empty() || !AllOf(g, [](char16_t c) { return c >= u'0' && c <= u'9'; }))
            return false;
        long value = 0;
        for (char16_t c : g) {
            value = value * 10 + (c - u'0');
            if (value > 255)
                return false;
        }
    }
    return true;
}

// The address as a whole must be local@domain.tld. The domain's last dot splits off the
// top-level part (it cannot hold a dot), so the check is one linear pass: no backtracking
// pattern engine, whose recursion a long hostile text could exhaust.
int TarselUtility::IsLegalMailAddress(CString& text)
{
    if (text.IsEmpty() || !HasNone(text, kReserved))
        return 0;
    const std::u16string_view t(text.str());
    const size_t at = t.find(u'@');
    if (at == std::u16string_view::npos || at == 0)
        return 0;
    const std::u16string_view local = t.substr(0, at);
    const std::u16string_view domain = t.substr(at + 1);
    if (!AllOf(local, [](char16_t c) { return IsWordChar(c) || c == u'.' || c == u'_' || c == u'%' || c == u'+' || c == u'-'; }))
        return 0;
    if (!AllOf(domain, [](char16_t c) { return IsWordChar(c) || c == u'.' || c == u'-'; }))
        return 0;
    const size_t dot = domain.rfind(u'.');
    if (dot == std::u16string_view::npos || dot == 0)
        return 0;
    const std::u16string_view top = domain.substr(dot + 1);
    if (top.size() < 2 || top.size() > 4 || !AllOf(top, IsWordChar))
        return 0;
    return 1;
}

bool TarselUtility::IsDigitalString(const CString& text)
{
    return !text.IsEmpty() && AllOf(text.str(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

long long TarselUtility::StringToLongLong(CString& text)
{
    const std::u16string& t = text.str();
    size_t i = 0;
    while (i < t.size() && (t[i] == u' ' || t[i] == u'\t' || t[i] == u'\r' || t[i] == u'\n' || t[i] == u'\v' || t[i] == u'\f'))
        ++i;
    bool negative = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        negative = t[i++] == u'-';
    unsigned long long value = 0;
    const unsigned long long limit = negative ? static_cast<unsigned long long>(LLONG_MAX) + 1 : LLONG_MAX;
    for (; i < t.size() && t[i] >= u'0' && t[i] <= u'9'; ++i) {
        value = value * 10 + static_cast<unsigned>(t[i] - u'0');
        if (value >= limit) {
            value = limit; // held at the end of the range rather than wrapped
            break;
        }
    }
    if (negative)
        return value == static_cast<unsigned long long>(LLONG_MAX) + 1 ? LLONG_MIN : -static_cast<long long>(value);
    return static_cast<long long>(value);
}

CString TarselUtility::LongLongToGBString(long long bytes)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.02Lf GB", static_cast<long double>(bytes) / (1024.0L * 1024.0L * 1024.0L));
    return FromAscii(buffer);
}

CString TarselUtility::BytesStringToGBytesString(CString& text)
{
    return LongLongToGBString(StringToLongLong(text));
}

CString TarselUtility::GetSizeStr(float bytes)
{
    static const char* const kUnits[] = {"Bytes", "KB", "MB", "GB"};
    int unit = 0;
    while (bytes > 1024 && unit < 3) {
        bytes /= 1024;
        ++unit;
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f %s", static_cast<double>(bytes), kUnits[unit]);
    return FromAscii(buffer);
}

float TarselUtility::Tempeature_CtoF(float celsius)
{
    return celsius * 9 / 5 + 32;
}

float TarselUtility::Tempeature_FtoC(float fahrenheit)
{
    return (fahrenheit - 32) * 5 / 9;
}

int TarselUtility::ConntLines(CString& text)
{
    int lines = 1;
    for (int at = text.Find(u"\r\n"); at >= 0; at = text.Find(u"\r\n", at + 2))
        ++lines;
    return lines;
}

bool TarselUtility::GetGuidStr(GUID guid, CString& out)
{
    out = CString(win::GuidToString(guid).c_str());
    return true;
}

bool TarselUtility::GetGuidFromStr(GUID& out, const WCHAR* text)
{
    if (!text)
        return false;
    return win::GuidFromString(CString(text).ToUtf8(), out);
}

CString TarselUtility::GetProfileLValue(const CString& text, WCHAR separator)
{
    const int at = text.Find(separator);
    return at < 0 ? CString() : text.Left(at);
}

CString TarselUtility::GetProfileRValue(const CString& text, WCHAR separator)
{
    const int at = text.Find(separator);
    return at < 0 ? CString() : text.Mid(at + 1);
}

std::vector<CString> TarselUtility::GetProfileCombination(const CString& text, CString separators)
{
    std::vector<CString> tokens;
    const std::u16string& t = text.str();
    const std::u16string& seps = separators.str();
    size_t i = 0;
    while (i < t.size()) {
        while (i < t.size() && seps.find(t[i]) != std::u16string::npos)
            ++i;
        const size_t start = i;
        while (i < t.size() && seps.find(t[i]) == std::u16string::npos)
            ++i;
        if (i > start)
            tokens.emplace_back(std::u16string_view(t).substr(start, i - start));
    }
    return tokens;
}

int TarselUtility::GetProfileCombinationSize(CString& text)
{
    return static_cast<int>(GetProfileCombination(text, u",").size());
}

} // namespace wq

/*
 * Reads recorder XML nodes and number texts, escapes and fills templates, and resolves translation
 * keys for the element classes. The readers tolerate bad input: a null node gives an empty text,
 * false or no visit, and a text without a number gives 0. Fill inserts pieces as they are, so
 * values bound for XML go through EscapeText first. Comparisons with translated texts go through
 * Tr and so depend on the current language.
 */
#include "TarselKernel/elements/EleXml.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "TarselCommon/language/CMultiLanguage2.h"
#include "TarselCommon/mailslot/XmlText.h"
#include "platform/msxml/XmlDom.h"

namespace wq::ele {

namespace {

bool IsBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f';
}

template <typename Int>
Int ToInteger(const CString& text)
{
    const std::u16string& s = text.str();
    size_t i = 0;
    while (i < s.size() && IsBlank(s[i]))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-'))
        negative = s[i++] == u'-';
    // Accumulated as a negative number so that the smallest value fits.
    Int value = 0;
    for (; i < s.size() && s[i] >= u'0' && s[i] <= u'9'; ++i) {
        const Int digit = static_cast<Int>(s[i] - u'0');
        // Tests for overflow before multiplying. For 32 bits and value -214748364, digit 8 gives
        // the limit -214748364 and passes, reaching the minimum exactly; digit 9 gives -214748363,
        // so the result saturates.
        if (value < (std::numeric_limits<Int>::min() + digit) / 10)
            return negative ? std::numeric_limits<Int>::min() : std::numeric_limits<Int>::max();
        value = static_cast<Int>(value * 10 - digit);
    }
    if (negative)
        return value;
    // The minimum has no positive counterpart, so "2147483648" without a minus sign becomes
    // 2147483647 here instead of overflowing on negation.
    return value == std::numeric_limits<Int>::min() ? std::numeric_limits<Int>::max() : static_cast<Int>(-value);
}

bool IsXmlNameStart(char16_t c)
{
    // Every code unit from 0x80 up passes, so both halves of a surrogate pair are accepted.
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' || c == u':' || c >= 0x80;
}

} // namespace

bool IsXmlName(std::u16string_view name)
{
    if (name.empty() || !IsXmlNameStart(name[0]))
        return false;
    for (const char16_t c : name)
        if (!IsXmlNameStart(c) && !(c >= u'0' && c <= u'9') && c != u'-' && c != u'.')
            return false;
    return true;
}

// The character-reference form of the suite's one escaping routine.
CString EscapeText(const CString& value)
{
    return CString(EscapeXml(value.str(), XmlEscapeForm::Numeric));
}

CString Fill(const WCHAR* tpl, std::span<const CString> pieces)
{
    std::u16string out;
    const std::u16string_view t(tpl != nullptr ? tpl : u"");
    auto next = pieces.begin();
    // Only the template is scanned, so a "%s" inside a piece is not expanded. "%s: %s" with the
    // single piece "A" gives "A: ", and surplus pieces are dropped.
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] == u'%' && i + 1 < t.size() && t[i + 1] == u's') {
            if (next != pieces.end())
                out += (next++)->str();
            ++i;
        } else {
            out += t[i];
        }
    }
    return CString(std::move(out));
}

CString Attr(const CComPtr<IXMLDOMNode>& node, const WCHAR* name)
{
    if (!node || node->NodeType() != NODE_ELEMENT || name == nullptr)
        return CString();
    // The cast is valid only because the node type was checked above.
    const auto* element = static_cast<const IXMLDOMElement*>(node.get());
    std::optional<std::u16string> value = element->GetAttribute(name);
    return value ? CString(std::move(*value)) : CString();
}

CString NodeName(const CComPtr<IXMLDOMNode>& node)
{
    return node ? CString(node->NodeName()) : CString();
}

bool NameIs(const CComPtr<IXMLDOMNode>& node, const WCHAR* name)
{
    return node && NodeName(node).CompareNoCase(name) == 0;
}

void ForEachChildElement(const CComPtr<IXMLDOMNode>& node, const std::function<void(const CComPtr<IXMLDOMNode>&)>& visit)
{
    if (!node)
        return;
    const CComPtr<IXMLDOMNodeList> children = node->ChildNodes();
    for (int32_t i = 0; children && i < children->Length(); ++i) {
        const CComPtr<IXMLDOMNode> child = children->Item(i);
        if (child && child->NodeType() == NODE_ELEMENT)
            visit(child);
    }
}

CString TextWithCrLf(const CComPtr<IXMLDOMNode>& node)
{
    if (!node)
        return CString();
    CString text(node->Text());
    text.Replace(u"\n", u"\r\n");
    return text;
}

CString NodeXml(const CComPtr<IXMLDOMNode>& node)
{
    return node ? CString(node->Xml()) : CString();
}

int32_t ToInt32(const CString& text)
{
    return ToInteger<int32_t>(text);
}

int64_t ToInt64(const CString& text)
{
    return ToInteger<int64_t>(text);
}

double ToReal(const CString& text)
{
    const std::u16string& s = text.str();
    size_t i = 0;
    while (i < s.size() && IsBlank(s[i]))
        ++i;
    // from_chars accepts a minus sign but no plus sign, so the plus is skipped by hand.
    if (i < s.size() && s[i] == u'+')
        ++i;
    // The number is plain ASCII; anything after it ends the conversion.
    std::string ascii;
    for (; i < s.size() && s[i] < 0x80; ++i)
        ascii += static_cast<char>(s[i]);
    double value = 0;
    const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    (void)end;
    // An out-of-range number gives 0, unlike the integer readers, which saturate. The finite check
    // is needed because from_chars also accepts "inf" and "nan".
    return error == std::errc() && std::isfinite(value) ? value : 0.0;
}

CString Tr(const WCHAR* key)
{
    return CString(CMultiLanguage2::Trans(key != nullptr ? key : u""));
}

CString EnglishOf(const WCHAR* key)
{
    const std::u16string_view text(key != nullptr ? key : u"");
    if (text.substr(0, 2) != u"@#")
        return CString(text);
    // The search starts behind the "@#" prefix. In "@#Unknown@@1-50-090219" it finds "@@" at 9, so
    // 7 characters from position 2 give "Unknown"; without a closing "@@" the whole rest is
    // returned.
    const size_t end = text.find(u"@@", 2);
    return CString(text.substr(2, end == std::u16string_view::npos ? std::u16string_view::npos : end - 2));
}

bool IsTextOf(const CString& value, const WCHAR* key)
{
    return value.CompareNoCase(Tr(key)) == 0 || value.CompareNoCase(EnglishOf(key)) == 0;
}

bool IsOneOf(const CString& text, const WCHAR* a, const WCHAR* b)
{
    return text.CompareNoCase(a) == 0 || text.CompareNoCase(b) == 0;
}

} // namespace wq::ele

#include "TarselKernel/bodies/CVantorMsgFactory.h"

#include <string>

namespace wq {

namespace {

bool IsNameChar(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' || c == u':'
        || c == u'-' || c == u'.';
}

bool NamesPassword(std::u16string_view name)
{
    const std::u16string lower = afx::ToLower(name);
    return lower.find(u"pass") != std::u16string::npos;
}

} // namespace

// One pass over the text: inside a tag, every quoted attribute value whose attribute name holds
// "pass" becomes asterisks; the text that directly follows a start tag whose element name holds
// "pass" becomes asterisks up to the next "<".
CString MaskPasswordsForLog(const CString& body)
{
    const std::u16string& in = body.str();
    std::u16string out;
    out.reserve(in.size());
    size_t i = 0;
    while (i < in.size()) {
        if (in[i] != u'<') {
            out += in[i++];
            continue;
        }
        // A tag: copy its name, then its attributes.
        size_t j = i + 1;
        while (j < in.size() && (in[j] == u'/' || in[j] == u'?' || in[j] == u'!'))
            ++j;
        size_t nameStart = j;
        while (j < in.size() && IsNameChar(in[j]))
            ++j;
        const std::u16string_view elementName(in.data() + nameStart, j - nameStart);
        const bool closing = i + 1 < in.size() && in[i + 1] == u'/';
        out.append(in, i, j - i);
        std::u16string lastName;
        bool selfClosed = false;
        while (j < in.size() && in[j] != u'>') {
            const char16_t c = in[j];
            if (IsNameChar(c)) {
                size_t k = j;
                while (k < in.size() && IsNameChar(in[k]))
                    ++k;
                lastName.assign(in, j, k - j);
                out.append(in, j, k - j);
                j = k;
            } else if (c == u'\'' || c == u'"') {
                const size_t end = in.find(c, j + 1);
                const size_t stop = end == std::u16string::npos ? in.size() : end;
                out += c;
                if (NamesPassword(lastName))
                    out.append(stop - j - 1, u'*');
                else
                    out.append(in, j + 1, stop - j - 1);
                if (end != std::u16string::npos)
                    out += c;
                j = end == std::u16string::npos ? in.size() : end + 1;
                lastName.clear();
            } else {
                selfClosed = c == u'/';
                out += c;
                ++j;
            }
        }
        if (j < in.size()) {
            out += u'>';
            ++j;
        }
        i = j;
        if (!closing && !selfClosed && NamesPassword(elementName)) {
            size_t end = in.find(u'<', i);
            if (end == std::u16string::npos)
                end = in.size();
            out.append(end - i, u'*');
            i = end;
        }
    }
    return CString(std::move(out));
}

} // namespace wq

/*
 * Copies a text unit by unit in one pass, so the ampersand of a reference just written is not
 * escaped again: a<b becomes a&lt;b in the named form and a&#60;b in the numeric one.
 */
#include "TarselCommon/mailslot/XmlText.h"

namespace wq {

std::u16string EscapeXml(std::u16string_view text, XmlEscapeForm form)
{
    const bool named = form == XmlEscapeForm::Named;
    std::u16string out;
    out.reserve(text.size() + 8);
    for (const char16_t c : text) {
        switch (c) {
        case u'&': out += named ? u"&amp;" : u"&#38;"; break;
        case u'<': out += named ? u"&lt;" : u"&#60;"; break;
        case u'>': out += named ? u"&gt;" : u"&#62;"; break;
        case u'\'': out += named ? u"&apos;" : u"&#39;"; break;
        case u'"': out += named ? u"&quot;" : u"&#34;"; break;
        default:
            // Both halves of a surrogate pair lie above this range and pass through unchanged.
            if (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r')
                out += u'\uFFFD';
            else
                out += c;
        }
    }
    return out;
}

} // namespace wq

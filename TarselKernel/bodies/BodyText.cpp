#include "TarselKernel/bodies/BodyText.h"

#include <string>

#include "xutil/wq_init_guard.h"
#include "xutil/wq_namespace.h"

namespace wq::bodies {

CString FrameStart()
{
    return CString(u"<?xml version='1.0' encoding='UTF-8'?><wq:msgbody xmlns:wq='") + CString(kMessageNamespaceUri);
}

CString Frame(const CString& inner)
{
    return FrameStart() + u"'>" + inner + u"</wq:msgbody>";
}

CString Esc(const CString& value)
{
    std::u16string out;
    out.reserve(value.str().size());
    for (char16_t c : value.str()) {
        switch (c) {
        case u'&': out += u"&amp;"; break;
        case u'<': out += u"&lt;"; break;
        case u'>': out += u"&gt;"; break;
        case u'\'': out += u"&apos;"; break;
        case u'"': out += u"&quot;"; break;
        default: out += c;
        }
    }
    return CString(std::move(out));
}

CString Digest(const CString& password)
{
    const SharedText digest = Sha1HexDigest(password.ToUtf8());
    return CString(digest ? digest.get() : "");
}

CString Fill(const WCHAR* tpl, std::initializer_list<CString> pieces)
{
    std::u16string out;
    const std::u16string_view t(tpl);
    auto next = pieces.begin();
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

} // namespace wq::bodies

#include "TarselKernel/bodies/BodyText.h"

#include <string>

#include "TarselCommon/mailslot/XmlText.h"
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
    return CString(EscapeXml(value.str()));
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

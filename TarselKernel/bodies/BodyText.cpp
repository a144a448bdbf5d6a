#include "TarselKernel/bodies/BodyText.h"

#include <string>

#include "TarselCommon/mailslot/XmlText.h"
#include "TarselKernel/elements/EleXml.h"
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

// The named-entity form of the suite's one escaping routine, the form the request bodies carry.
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
    return ele::Fill(tpl, pieces);
}

} // namespace wq::bodies

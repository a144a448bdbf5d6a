#include "TarselKernel/util/TarselUtility.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include "TarselCommon/xml/CXMLParser.h"
#include "TarselKernel/elements/EleXml.h"

namespace wq {

using ele::IsXmlName;

void TarselUtility::FillMapStringToStringByXmlNodeAtttibute(CMapStringToString& map, CComPtr<IXMLDOMNode>& node)
{
    if (!node)
        return;
    // Moved into the map: a channel text carries hundreds of values, each read this way.
    for (auto& [name, value] : node->AttributeValues())
        if (!name.empty() && !value.empty())
            map[name.c_str()] = CString(std::move(value));
}

void TarselUtility::FillMapStringToStringByXmlNodeAtttibute(CMapStringToString& map, CXMLParser& parser, const WCHAR* tag)
{
    if (!tag)
        return;
    CComPtr<IXMLDOMNodeList> nodes = parser.GetXMLNodes(tag);
    if (!nodes || nodes->Length() == 0)
        return;
    CComPtr<IXMLDOMNode> first = nodes->Item(0);
    FillMapStringToStringByXmlNodeAtttibute(map, first);
}

void TarselUtility::CopyMapStringToString(CMapStringToString& from, CMapStringToString& to)
{
    if (&from == &to)
        return;
    to.RemoveAll();
    CString key, value;
    for (POSITION pos = from.GetStartPosition(); pos;) {
        from.GetNextAssoc(pos, key, value);
        to[key] = value;
    }
}

bool TarselUtility::CompareTwoMapStringToString(CMapStringToString& a, CMapStringToString& b)
{
    CMapStringToString& larger = b.GetCount() > a.GetCount() ? b : a;
    CMapStringToString& smaller = &larger == &a ? b : a;
    CString key, value, other;
    for (POSITION pos = larger.GetStartPosition(); pos;) {
        larger.GetNextAssoc(pos, key, value);
        if (value.IsEmpty())
            continue;
        if (!smaller.Lookup(key, other) || other.CompareNoCase(value) != 0)
            return false;
    }
    return true;
}

CString TarselUtility::CreateXmlNode(const CMapStringToString& map, const WCHAR* tag)
{
    if (map.IsEmpty() || !tag || !IsXmlName(tag))
        return CString();
    CString text = CString(u"\r\n\t<") + tag + u" ";
    CString key, value;
    for (POSITION pos = map.GetStartPosition(); pos;) {
        map.GetNextAssoc(pos, key, value);
        if (IsXmlName(key.str()))
            text += CString(u" ") + key + u"='" + ele::EscapeText(value) + u"'";
    }
    return text + u" />";
}

CString TarselUtility::MsgErrorHandle(CMapStringToString& map, CXMLParser& reply)
{
    FillMapStringToStringByXmlNodeAtttibute(map, reply, u"wq:error");
    return map[u"code"];
}

CString TarselUtility::GetFirstLocalIP()
{
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return CString();
    CString found;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET || (a->ifa_flags & IFF_LOOPBACK))
            continue;
        char text[INET_ADDRSTRLEN] = {};
        const auto* in = reinterpret_cast<const sockaddr_in*>(a->ifa_addr);
        if (::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text)) {
            found = CString(text);
            break;
        }
    }
    ::freeifaddrs(list);
    return found;
}

} // namespace wq

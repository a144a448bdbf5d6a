#pragma once

// Small readers of parsed recorder messages for the controller's sources.

#include <functional>

#include "TarselCommon/xml/CXMLParser.h"
#include "platform/msxml/XmlDom.h"

namespace wq::ctl {

/** The first element of that qualified name in the document, or null. */
inline CComPtr<IXMLDOMNode> FirstElement(const CXMLParser& parser, const char16_t* tag)
{
    CComPtr<IXMLDOMNodeList> list = parser.GetXMLNodes(tag);
    return list != nullptr && list->Length() > 0 ? list->Item(0) : nullptr;
}

/** Every element of that qualified name, in document order. */
inline void ForEachElement(const CXMLParser& parser, const char16_t* tag,
                           const std::function<void(const CComPtr<IXMLDOMNode>&)>& visit)
{
    CComPtr<IXMLDOMNodeList> list = parser.GetXMLNodes(tag);
    const int32_t count = list != nullptr ? list->Length() : 0;
    for (int32_t i = 0; i < count; ++i)
        visit(list->Item(i));
}

inline int32_t CountElements(const CXMLParser& parser, const char16_t* tag)
{
    CComPtr<IXMLDOMNodeList> list = parser.GetXMLNodes(tag);
    return list != nullptr ? list->Length() : 0;
}

} // namespace wq::ctl

#pragma once

// Shared pieces of the element-model tests: a concrete channel (TestChannel.h), a directory that
// answers the name look-ups from tables, and a parsed XML node to hand to the readers.

#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "TarselCommon/xml/CXMLParser.h"
#include "TarselKernel/elements/tests/TestChannel.h"
#include "TarselKernel/elements/ElementDirectory.h"
#include "platform/msxml/XmlDom.h"

namespace wq::test {

/** Answers the controller's name look-ups from tables keyed "address|id"; installed while it
 *  lives. */
class TableDirectory : public IElementDirectory {
public:
    TableDirectory() { ElementDirectory::Install(this); }
    ~TableDirectory() override { ElementDirectory::Install(nullptr); }

    CElementBase* GetElementBase(GUID guid) override
    {
        const auto it = elements.find(CString(win::GuidToString(guid).c_str()));
        return it == elements.end() ? nullptr : it->second;
    }
    CString GetChannelName(const WCHAR* address, const WCHAR* id) override { return Look(channels, address, id, id); }
    CString GetChannelDIName(const WCHAR* address, const WCHAR* id, const WCHAR* point) override
    {
        return Look(inputs, address, CString(id) + u"/" + point, id);
    }
    CString GetUserNameW(const WCHAR* address, const WCHAR* id) override { return Look(users, address, id, u""); }
    bool IsFahrenheitDisplay() override { return fahrenheit; }

    void AddElement(CElementBase& element) { elements[element.GetGuidStr()] = &element; }

    std::map<CString, CString> channels, inputs, users; //< "address|key" to name
    std::map<CString, CElementBase*> elements;
    bool fahrenheit = false;

private:
    static CString Look(const std::map<CString, CString>& table, const WCHAR* address, const CString& key,
                        const CString& fallback)
    {
        const auto it = table.find(CString(address) + u"|" + key);
        return it == table.end() ? fallback : it->second;
    }
};

/** A parsed document kept alive with the first element of a tag in it. */
struct ParsedNode {
    ParsedNode(const char16_t* xml, const char16_t* tag)
    {
        parser.LoadXML(xml);
        CComPtr<IXMLDOMNodeList> nodes = parser.GetXMLNodes(tag);
        node = nodes ? nodes->Item(0) : nullptr;
    }
    CXMLParser parser;
    CComPtr<IXMLDOMNode> node;
};

inline std::string U8(const CString& text)
{
    return text.ToUtf8();
}

} // namespace wq::test

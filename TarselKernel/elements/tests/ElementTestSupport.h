#pragma once

// Shared pieces of the element-model tests: a concrete channel, a directory that answers the
// name look-ups from tables, and a parsed XML node to hand to the readers.

#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "TarselCommon/xml/CXMLParser.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/elements/CEleDIO.h"
#include "TarselKernel/elements/ElementDirectory.h"
#include "platform/msxml/XmlDom.h"

namespace wq::test {

/** A channel of no vendor: the base's data, nothing else. */
class TestChannel : public CEleChannel {
public:
    explicit TestChannel(CVantorUnit* unit = nullptr, const WCHAR* id = u"", const WCHAR* name = u"") : CEleChannel(unit)
    {
        channel_id = id;
        SetName(name);
    }
    CString GetClassNameW() const override { return u"TestChannel"; }
    std::unique_ptr<CElementBase> Clone() const override
    {
        auto copy = std::make_unique<TestChannel>(GetVantorUnit());
        CopyBaseValues(*this, *copy);
        copy->channelClass = channelClass;
        copy->tampering = tampering;
        return copy;
    }
    void UpdatePartialXML(const WCHAR*) override {}
    using CEleChannel::GetXML;
    CString GetXML() const override { return CString(); }
    CString GetXML(unsigned long) const override { return CString(); }
    bool IsSameData(const CElementBase*) const override { return false; }
    CString GetDIOXML() const override { return CString(); }
    CString GetOtherParameter(const CString&) const override { return CString(); }
    ChannelClass GetChannelClass() const override { return channelClass; }
    int GetTamperingCount() const override { return tampering; }

    /** Adds a point with the given attributes ("name" becomes its element name). */
    CEleDIO* AddPoint(CEleDIO::DIO_TYPE type, const WCHAR* point, std::map<std::u16string, std::u16string> settings)
    {
        auto dio = std::make_shared<CEleDIO>(type, GetVantorUnit(), channel_id);
        dio->m_point = point;
        dio->m_attributes[u"point"] = point;
        for (const auto& [key, value] : settings)
            dio->m_attributes[key.c_str()] = value.c_str();
        dio->SetName(settings.count(u"name") ? settings[u"name"].c_str() : u"");
        dio_points.push_back(dio);
        return dio.get();
    }

    ChannelClass channelClass = ChannelClass::Base;
    int tampering = 0;
};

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

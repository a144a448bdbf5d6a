#pragma once

// Fuzz entry for the document model's loads: the first byte chooses text (UTF-8 turned into the
// UTF-16 text LoadXml takes) or file bytes (LoadBytes, whose encoding the BOM or declaration
// decides); the rest is the document. A loaded document is walked node by node, selected from
// and saved, and what was saved must load again. A refusal is an expected outcome; a crash, a
// sanitizer report, an exception or a saved document that does not load again is a finding.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/msxml/XmlDom.h"
#include "platform/msxml/fuzz/XmlSeeds.h"
#include "platform/text/TextConversion.h"

namespace wq::fuzz {

namespace detail {

/** Reads every name and value of the tree, depth first, without recursion. */
inline void WalkNodes(const CComPtr<IXMLDOMNode>& top)
{
    std::vector<CComPtr<IXMLDOMNode>> pending{top};
    size_t seen = 0;
    while (!pending.empty() && ++seen < 100000) {
        CComPtr<IXMLDOMNode> node = pending.back();
        pending.pop_back();
        (void)node->NodeType();
        (void)node->NodeName();
        (void)node->LocalName();
        (void)node->NodeValue();
        (void)node->ParentNode();
        if (CComPtr<IXMLDOMNodeList> attributes = node->Attributes())
            for (int32_t i = 0; i < attributes->Length(); ++i)
                if (CComPtr<IXMLDOMNode> attribute = attributes->Item(i))
                    (void)attribute->NodeValue();
        if (CComPtr<IXMLDOMNodeList> children = node->ChildNodes())
            for (int32_t i = children->Length() - 1; i >= 0; --i)
                if (CComPtr<IXMLDOMNode> child = children->Item(i))
                    pending.push_back(child);
    }
}

} // namespace detail

inline void FuzzDom(const uint8_t* data, size_t size)
{
    if (size == 0)
        return;
    const bool asFile = (data[0] & 1) != 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    CComPtr<IXMLDOMDocument> document = IXMLDOMDocument::Create();
    const bool loaded = asFile ? document->LoadBytes(bytes) : document->LoadXml(platform::text::ToUtf16(bytes));
    CComPtr<IXMLDOMElement> root = document->DocumentElement();
    if (!loaded) {
        if (root || document->LastError().empty())
            std::abort(); // a failed load leaves an empty document and says why
        return;
    }
    if (!root)
        return;
    detail::WalkNodes(document);
    (void)root->GetElementsByTagName(u"*");
    (void)document->GetElementsByTagName(u"wq:channel");
    (void)document->SelectNodes(u"//*[@id]");
    (void)document->SelectSingleNode(u"wq:msgbody/*");
    (void)root->SelectNodes(u"@*|text()");
    (void)root->Text();
    (void)root->Xml();
    const std::string saved = document->SaveToBytes();
    CComPtr<IXMLDOMDocument> again = IXMLDOMDocument::Create();
    if (!again->LoadBytes(saved))
        std::abort(); // what the model wrote must read back
}

/** Each seed document as file bytes, and as text when it is UTF-8. */
inline std::vector<std::string> DomSeeds()
{
    std::vector<std::string> seeds;
    for (const std::string& document : XmlDocumentSeeds()) {
        if (platform::text::ToUtf16Strict(document))
            seeds.push_back('\0' + document);
        seeds.push_back('\1' + document);
    }
    return seeds;
}

} // namespace wq::fuzz

#pragma once

// How the element model reads and writes recorder XML: the one escaping rule for every value an
// element writes, the template filler, and the small readers over DOM nodes (attributes read as
// the empty text when missing, element children in document order, names compared without
// regard to case). Shared by the element and channel classes and the kernel controller.

#include <functional>
#include <initializer_list>
#include <span>
#include <string_view>

#include "TarselKernel/TarselKernelApi.h"
#include "platform/afx/CString.h"
#include "platform/msxml/ComPtr.h"

class IXMLDOMNode;

namespace wq::ele {

/**
 * The value as XML character data, for an attribute in single or double quotes or for element
 * text: & < > " ' become "&#38;" "&#60;" "&#62;" "&#34;" "&#39;". Control characters that XML
 * cannot carry at all (C0 other than tab, line feed and carriage return) become U+FFFD.
 */
TARSELKERNEL_API CString EscapeText(const CString& value);

/** True when the text may stand as an element or attribute name: a letter, '_', ':' or a
 *  non-ASCII character first, then those, digits, '-' and '.'. Texts from outside that become
 *  names are checked with it and refused otherwise. */
TARSELKERNEL_API bool IsXmlName(std::u16string_view name);

/** The template with each "%s" replaced, left to right, by the next piece, put in as it is
 *  (escape values first). No other '%' sequence is interpreted, so a translated template cannot
 *  read more than it is given; missing pieces leave an empty slot. */
TARSELKERNEL_API CString Fill(const WCHAR* tpl, std::span<const CString> pieces);
inline CString Fill(const WCHAR* tpl, std::initializer_list<CString> pieces)
{
    return Fill(tpl, std::span<const CString>(pieces.begin(), pieces.size()));
}

/** The attribute of an element node; the empty text for a missing attribute or a node that is
 *  not an element. */
TARSELKERNEL_API CString Attr(const CComPtr<IXMLDOMNode>& node, const WCHAR* name);

/** The node's qualified name as written ("wq:rule"); empty for null. */
TARSELKERNEL_API CString NodeName(const CComPtr<IXMLDOMNode>& node);

/** True when the node's qualified name equals `name` without regard to case. */
TARSELKERNEL_API bool NameIs(const CComPtr<IXMLDOMNode>& node, const WCHAR* name);

/** Calls `visit` for each child that is an element, in document order. */
TARSELKERNEL_API void ForEachChildElement(const CComPtr<IXMLDOMNode>& node,
                                          const std::function<void(const CComPtr<IXMLDOMNode>&)>& visit);

/** The text of the node and its descendants, each line feed written as carriage return and line
 *  feed (the form the editors show). */
TARSELKERNEL_API CString TextWithCrLf(const CComPtr<IXMLDOMNode>& node);

/** The element's whole XML text as written by the DOM; empty for null. */
TARSELKERNEL_API CString NodeXml(const CComPtr<IXMLDOMNode>& node);

/** Decimal integer of the text: optional leading white space, an optional sign, then digits up
 *  to the first other character; 0 without digits. Out-of-range values saturate. */
TARSELKERNEL_API int32_t ToInt32(const CString& text);
TARSELKERNEL_API int64_t ToInt64(const CString& text);
/** The leading decimal number of the text ("25.5C" reads 25.5); 0 when it starts with none. */
TARSELKERNEL_API double ToReal(const CString& text);

/** The translation of a key ("@#English@@kind-section-date") into the current language. */
TARSELKERNEL_API CString Tr(const WCHAR* key);
/** The English text of a key (between "@#" and "@@"); the text itself when it is no key. */
TARSELKERNEL_API CString EnglishOf(const WCHAR* key);

/** True when the value is the key's translation or its English text, without regard to case:
 *  a translated choice is recognised whatever language it was made in. */
TARSELKERNEL_API bool IsTextOf(const CString& value, const WCHAR* key);

/** True when the text is `a` or `b` without regard to case. */
TARSELKERNEL_API bool IsOneOf(const CString& text, const WCHAR* a, const WCHAR* b);

} // namespace wq::ele

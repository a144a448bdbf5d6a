/*
 * Puts a DOM of reference-counted handles on top of libxml2 trees: parsing, editing, XPath
 * selection and saving. A handle pairs a shared DocumentData with a raw node pointer, so a tree
 * lives as long as some handle to it does. Editing never frees a node: what is created or removed
 * is noted in the detached list, and the DocumentData destructor releases what is still outside
 * the tree. Loading goes through SafeParse, then binds undeclared prefixes and gives the document
 * handle a fresh DocumentData, while older handles keep the previous one. Selection rewrites the
 * expression first, so that undeclared prefixes match names as written.
 */
#include "platform/msxml/XmlDom.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlsave.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>
#include <libxslt/documents.h>
#include <libxslt/security.h>
#include <libxslt/xslt.h>
#include <libxslt/xsltutils.h>

#include "platform/msxml/XmlDomInternal.h"
#include "platform/text/TextConversion.h"
#include "platform/text/Base64.h"

using platform::text::ToUtf16;
using platform::text::ToUtf8;

namespace wq::msxml {
namespace {

// The pointer borrows the string's buffer. A temporary argument lasts until the end of the full
// expression, so the callee must have copied the text by then.
const xmlChar* X(const std::string& s)
{
    return reinterpret_cast<const xmlChar*>(s.c_str());
}

// A null pointer, which libxml2 uses for an absent text, becomes an empty string.
std::string S(const xmlChar* s)
{
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string();
}

std::u16string U(const xmlChar* s)
{
    return ToUtf16(s ? reinterpret_cast<const char*>(s) : "");
}

// Swallows reports that libxml2 would otherwise print to stderr. SafeParse still gets its message,
// because the parser context records the last error on its own.
void Quiet(void*, xmlErrorPtr) {}
void QuietGeneric(void*, const char*, ...) {}

// Null tells libxml2 that the entity could not be loaded, so no file or network address is opened
// for it. Documents parsed from memory do not pass through this loader.
xmlParserInputPtr RefuseExternalEntity(const char*, const char*, xmlParserCtxtPtr)
{
    return nullptr;
}

// The libxslt counterpart of the entity loader above: document(), xsl:include and xsl:import ask
// it for further documents and get none.
xmlDocPtr RefuseDocument(const xmlChar*, xmlDictPtr, int, void*, xsltLoadType)
{
    return nullptr;
}

// Takes the place of the parser's internalSubset handler, which runs when the DOCTYPE name has
// been read and before the declarations inside it. Stopping there means that no entity gets
// defined, so none can be expanded.
void StopOnDoctype(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*)
{
    auto* ctxt = static_cast<xmlParserCtxtPtr>(ctx);
    ctxt->_private = ctxt; // marks the refusal
    xmlStopParser(ctxt);
}

// Counts only the four XML white space characters as blank; a no-break space is content. Null and
// empty text are blank too.
bool IsBlank(const xmlChar* text)
{
    for (const xmlChar* p = text; p && *p; ++p)
        if (*p != ' ' && *p != '\t' && *p != '\r' && *p != '\n')
            return false;
    return true;
}

// The nearest xml:space attribute decides, searched from the element upwards. A value other than
// "preserve" also ends the search, so "default" inside a preserving ancestor allows stripping
// again.
bool PreservesSpace(xmlNodePtr element)
{
    for (xmlNodePtr n = element; n && n->type == XML_ELEMENT_NODE; n = n->parent) {
        xmlChar* v = xmlGetNsProp(n, reinterpret_cast<const xmlChar*>("space"), XML_XML_NAMESPACE);
        if (v) {
            bool preserve = std::strcmp(reinterpret_cast<char*>(v), "preserve") == 0;
            xmlFree(v);
            return preserve;
        }
    }
    return false;
}

// Removes text nodes that are blank as a whole, such as the indentation between elements. Text
// like "x " before a child element stays as it is, and so does a blank CDATA section, which has a
// node type of its own. Recurses once per element level.
void StripBlankText(xmlNodePtr parent)
{
    for (xmlNodePtr child = parent->children; child;) {
        // Read before the child may be freed, since its next pointer is gone afterwards.
        xmlNodePtr next = child->next;
        if (child->type == XML_TEXT_NODE && IsBlank(child->content) && !PreservesSpace(parent)) {
            xmlUnlinkNode(child); // no wrapper exists yet: freed at once
            xmlFreeNode(child);
        } else if (child->type == XML_ELEMENT_NODE) {
            StripBlankText(child);
        }
        child = next;
    }
}

// In a document with a dictionary the names are interned there and must not be freed one by one;
// without one the name is a heap copy that belongs to the node. The two cases must not be mixed.
void SetLocalName(xmlNodePtr node, const std::string& local)
{
    const xmlChar* old = node->name;
    if (node->doc && node->doc->dict) {
        node->name = xmlDictLookup(node->doc->dict, X(local), -1);
    } else {
        node->name = xmlStrdup(X(local));
        if (old)
            xmlFree(const_cast<xmlChar*>(old));
    }
}

/** Links a node as the last child without the merging of adjacent text that would free it. */
void LinkLastChild(xmlNodePtr parent, xmlNodePtr child)
{
    // The old links are overwritten unread, so the child must already be out of its former sibling
    // list. AppendChild detaches it first for this reason.
    child->parent = parent;
    child->next = nullptr;
    child->prev = parent->last;
    if (parent->last)
        parent->last->next = child;
    else
        parent->children = child;
    parent->last = child;
}

// Appends at the tail, so attributes are listed and written in the order they were set. The caller
// must have removed the attribute from its former element and any attribute of the same name from
// this one.
void LinkAttribute(xmlNodePtr element, xmlAttrPtr attr)
{
    attr->parent = element;
    attr->next = nullptr;
    attr->prev = nullptr;
    if (!element->properties) {
        element->properties = attr;
        return;
    }
    xmlAttrPtr last = element->properties;
    while (last->next)
        last = last->next;
    last->next = attr;
    attr->prev = last;
}

void UnlinkAttribute(xmlAttrPtr attr)
{
    xmlNodePtr element = attr->parent;
    if (!element)
        return;
    // Attributes hang on the element's properties list, not among its children, so removing the
    // first one has to move that head pointer.
    if (attr->prev)
        attr->prev->next = attr->next;
    else
        element->properties = attr->next;
    if (attr->next)
        attr->next->prev = attr->prev;
    attr->parent = nullptr;
    attr->prev = attr->next = nullptr;
}

/** Removes a node from its parent and keeps it for the document to free. */
void Detach(DocumentData& data, xmlNodePtr node)
{
    if (node->type == XML_ATTRIBUTE_NODE)
        UnlinkAttribute(reinterpret_cast<xmlAttrPtr>(node));
    else
        xmlUnlinkNode(node);
    // A node can be listed more than once, for instance when it is created, appended and then
    // removed. The destructor gathers the list into a set, so it is still freed once.
    data.detached.push_back(node);
}

// The children are detached rather than freed, because handles given out earlier may still point
// at them.
void RemoveAllChildren(DocumentData& data, xmlNodePtr node)
{
    while (node->last)
        Detach(data, node->last);
}

// The new node has no parent and is not yet in the detached list. The caller has to link it into
// the tree or register it, or nothing would free it.
xmlNodePtr NewText(DocumentData& data, std::u16string_view text)
{
    std::string utf8 = ToUtf8(text);
    xmlNodePtr t = xmlNewDocTextLen(data.doc, X(utf8), int(utf8.size()));
    return t;
}

// Accepts "a" (empty prefix) and "p:a"; refuses an empty name, ":a", "p:" and "p:a:b". The output
// strings may already be changed when the result is false.
bool SplitQualifiedName(const std::string& qname, std::string& prefix, std::string& local)
{
    if (qname.empty())
        return false;
    size_t colon = qname.find(':');
    if (colon == std::string::npos) {
        prefix.clear();
        local = qname;
    } else {
        prefix = qname.substr(0, colon);
        local = qname.substr(colon + 1);
        if (prefix.empty() || local.empty() || local.find(':') != std::string::npos)
            return false;
    }
    // xmlValidateNCName returns 0 for a valid name, and its second argument 0 refuses surrounding
    // blanks.
    return xmlValidateNCName(X(local), 0) == 0 && (prefix.empty() || xmlValidateNCName(X(prefix), 0) == 0);
}

// Guards AppendChild against hanging a node below itself, which would turn the tree into a ring
// and make every upward or downward walk endless.
bool IsAncestorOrSelf(xmlNodePtr candidate, xmlNodePtr node)
{
    for (xmlNodePtr n = node; n; n = n->parent)
        if (n == candidate)
            return true;
    return false;
}

/** A namespace made for a detached attribute gets declared on the element it joins. */
void DeclarePending(DocumentData& data, xmlNodePtr element, xmlAttrPtr attr)
{
    xmlNsPtr ns = attr->ns;
    if (!ns || !ns->href || !*ns->href)
        return;
    // Only namespaces made by CreateAttribute are handled here; an attribute whose namespace is
    // already declared in a tree, or is a loose one, is left alone.
    for (xmlNsPtr pending : data.pendingNamespaces) {
        if (pending != ns)
            continue;
        // A declaration in scope with the same prefix and URI is reused, so setting several
        // attributes of one namespace does not repeat it. Otherwise the element gets its own
        // declaration, and the attribute points at that instead of the pending one.
        xmlNsPtr found = xmlSearchNs(data.doc, element, ns->prefix);
        if (found && xmlStrEqual(found->href, ns->href))
            attr->ns = found;
        else if (xmlNsPtr made = xmlNewNs(element, ns->href, ns->prefix))
            attr->ns = made;
        return;
    }
}

// Collects descendants in document order, each parent before its children; the start node itself
// is not included. The name is compared as written, prefix included, and "*" takes every element.
void CollectElements(xmlNodePtr from, const std::string& name, std::vector<xmlNodePtr>& out)
{
    for (xmlNodePtr child = from->children; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE)
            continue;
        if (name == "*" || HasQualifiedName(child, name))
            out.push_back(child);
        CollectElements(child, name, out);
    }
}

/** The writer copies a namespace declaration's value out as it is, so a value holding '<', '&'
 *  or a quote would be saved as XML that no longer parses. While a dump runs, each such value in
 *  the dumped tree is swapped for its escaped text (which the writer then copies out, as the
 *  entities it needs); the values come back when the dump ends. */
class EscapedNamespaceValues {
public:
    explicit EscapedNamespaceValues(xmlNodePtr start)
    {
        // Walked without recursion: a document may nest as deep as its reader allowed.
        for (xmlNodePtr n = start; n;) {
            if (n->type == XML_ELEMENT_NODE)
                for (xmlNsPtr ns = n->nsDef; ns; ns = ns->next)
                    Swap(ns);
            // Only these types are descended into. An attribute as start node is no container, so
            // the walk ends at once without a swap.
            const bool container = n->type == XML_ELEMENT_NODE || n->type == XML_DOCUMENT_NODE ||
                                   n->type == XML_DOCUMENT_FRAG_NODE;
            if (container && n->children) {
                n = n->children;
                continue;
            }
            // Climbs to the nearest node that still has a following sibling. The test against the
            // start node comes first, so the siblings of the dumped node are never entered.
            while (n != start && !n->next)
                n = n->parent;
            if (n == start)
                break;
            n = n->next;
        }
    }
    // Frees the escaped copies and puts the original pointers back. The tree must still exist at
    // this point, which holds because the dump functions keep the object in a local scope.
    ~EscapedNamespaceValues()
    {
        for (auto& [ns, original] : m_swapped) {
            xmlFree(const_cast<xmlChar*>(ns->href));
            ns->href = original;
        }
    }
    // A copy would free the same escaped values a second time.
    EscapedNamespaceValues(const EscapedNamespaceValues&) = delete;
    EscapedNamespaceValues& operator=(const EscapedNamespaceValues&) = delete;

private:
    void Swap(xmlNsPtr ns)
    {
        if (!ns->href)
            return;
        const std::string value = S(ns->href);
        // Tab and line ends count as well: a reader normalises them to spaces inside an attribute
        // value unless they are written as character references.
        if (value.find_first_of("&<>\"'\t\n\r") == std::string::npos)
            return;
        // The reader keeps an escaped ampersand of the value as the reference "&#38;", which is
        // written as it is; any other ampersand is a character of the value.
        std::string escaped;
        for (size_t i = 0; i < value.size(); ++i) {
            const char c = value[i];
            // The value a&#38;b< becomes a&#38;b&lt; while a plain a&b becomes a&amp;b. The skip
            // of 4 and the loop's own step together pass the five characters of the reference.
            if (c == '&' && value.compare(i, 5, "&#38;") == 0) {
                escaped += "&#38;";
                i += 4;
                continue;
            }
            switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += "&quot;"; break;
            case '\'': escaped += "&apos;"; break;
            case '\t': escaped += "&#9;"; break;
            case '\n': escaped += "&#10;"; break;
            case '\r': escaped += "&#13;"; break;
            default: escaped += c;
            }
        }
        // Allocated by libxml2 because the destructor releases it with xmlFree. If that fails, the
        // value stays unswapped.
        xmlChar* copy = xmlStrdup(X(escaped));
        if (!copy)
            return;
        // Recorded before the assignment below, while href still holds the original.
        m_swapped.emplace_back(ns, ns->href);
        ns->href = copy;
    }

    // The namespaces touched, each with its original value. The tree keeps owning those values;
    // only the copies put in their place are freed here.
    std::vector<std::pair<xmlNsPtr, const xmlChar*>> m_swapped;
};

// Writes one subtree without indentation or declaration. A failed buffer allocation gives an empty
// string.
std::string DumpNode(xmlDocPtr doc, xmlNodePtr node)
{
    EscapedNamespaceValues escaped(node);
    xmlBufferPtr buf = xmlBufferCreate();
    if (!buf)
        return {};
    xmlNodeDump(buf, doc, node, 0, 0);
    std::string out(reinterpret_cast<const char*>(xmlBufferContent(buf)), size_t(xmlBufferLength(buf)));
    xmlBufferFree(buf);
    // The writer puts a space before an attribute, as it stands inside a start tag; on its own the
    // attribute is returned without it.
    if (node->type == XML_ATTRIBUTE_NODE && !out.empty() && out[0] == ' ')
        out.erase(0, 1);
    return out;
}

// The encoding is used for the bytes and also named in the XML declaration. An encoding the
// library has no converter for leaves the memory null and gives an empty string, which SaveToBytes
// takes as a failed attempt.
std::string DumpDocument(xmlDocPtr doc, const char* encoding)
{
    xmlChar* mem = nullptr;
    int size = 0;
    {
        EscapedNamespaceValues escaped(reinterpret_cast<xmlNodePtr>(doc));
        xmlDocDumpMemoryEnc(doc, &mem, &size, encoding);
    }
    if (!mem)
        return {};
    std::string out(reinterpret_cast<const char*>(mem), size_t(size));
    xmlFree(mem);
    return out;
}

// Bytes from 0x80 up belong to multi-byte UTF-8 characters and are taken as name characters
// without decoding; the XPath parser later judges whether they really are.
bool IsNameStart(unsigned char c)
{
    return std::isalpha(c) || c == '_' || c >= 0x80;
}

// The colon is left out on purpose of the caller's logic: it may separate a prefix, or be half of
// the axis mark "::".
bool IsNameChar(unsigned char c)
{
    return std::isalnum(c) || c == '_' || c == '-' || c == '.' || c >= 0x80;
}

/** Turns every name test with an unbound prefix into a test of the qualified name as written,
 *  so that prefixes select without (or against) declarations. */
std::string RewriteXPath(const std::string& in, const std::set<std::string>& bound)
{
    enum class Prev { Start, Operator, Operand } prev = Prev::Start;
    std::string out;
    size_t i = 0;
    const size_t n = in.size();
    while (i < n) {
        unsigned char c = in[i];
        // Blanks are copied without touching prev, so they never change how the next token is
        // read.
        if (std::isspace(c)) {
            out += char(c);
            ++i;
        } else if (c == '"' || c == '\'') {
            // A literal is copied whole, so 'p:a' between quotes is not rewritten. One without an
            // end is copied up to the last character and left for the XPath parser to reject.
            size_t j = in.find(char(c), i + 1);
            if (j == std::string::npos)
                j = n - 1;
            out.append(in, i, j - i + 1);
            i = j + 1;
            prev = Prev::Operand;
        } else if (std::isdigit(c) || (c == '.' && i + 1 < n && std::isdigit(static_cast<unsigned char>(in[i + 1])))) {
            // Numbers are tried before the lone dot, so ".5" is one number while "." and ".." are
            // steps.
            while (i < n && (std::isdigit(static_cast<unsigned char>(in[i])) || in[i] == '.'))
                out += in[i++];
            prev = Prev::Operand;
        } else if (c == '.') {
            size_t len = (i + 1 < n && in[i + 1] == '.') ? 2 : 1;
            out.append(in, i, len);
            i += len;
            prev = Prev::Operand;
        } else if (c == ')' || c == ']') {
            out += char(c);
            ++i;
            // A closed bracket completes a value, so the star in a[1]*2 is read as a
            // multiplication.
            prev = Prev::Operand;
        } else if (c == ':' && i + 1 < n && in[i + 1] == ':') {
            out += "::";
            i += 2;
            // After an axis mark a name test follows, so the name in child::p:a is rewritten like
            // one without an axis.
            prev = Prev::Operator;
        } else if (c == '$') {
            // A variable reference is taken together with its colon, so a prefixed variable is not
            // mistaken for a name test.
            out += char(c);
            ++i;
            while (i < n && (IsNameChar(static_cast<unsigned char>(in[i])) || in[i] == ':'))
                out += in[i++];
            prev = Prev::Operand;
        } else if (c == '*') {
            out += '*';
            ++i;
            // In "* * *" the first and third star come out as name tests and the second as the
            // operator.
            prev = prev == Prev::Operand ? Prev::Operator : Prev::Operand; // multiply or name test
        } else if (IsNameStart(c)) {
            size_t start = i;
            while (i < n && IsNameChar(static_cast<unsigned char>(in[i])))
                ++i;
            std::string prefix;
            std::string local = in.substr(start, i - start);
            bool qualified = false;
            // A single colon followed by a name or a star makes the word before it a prefix. With
            // two colons the word is an axis name and is left for the test further down.
            if (i + 1 < n && in[i] == ':' && in[i + 1] != ':'
                && (IsNameStart(static_cast<unsigned char>(in[i + 1])) || in[i + 1] == '*')) {
                prefix = local;
                ++i;
                if (in[i] == '*') {
                    local = "*";
                    ++i;
                } else {
                    size_t t = i;
                    while (i < n && IsNameChar(static_cast<unsigned char>(in[i])))
                        ++i;
                    local = in.substr(t, i - t);
                }
                qualified = true;
            }
            std::string token = qualified ? prefix + ":" + local : local;
            // In "div div div" the first and last word are element names and the middle one is the
            // operator.
            if (prev == Prev::Operand) { // and, or, mod, div
                out += token;
                prev = Prev::Operator;
                continue;
            }
            // Blanks may stand before the bracket or the axis mark, so they are looked past
            // without being consumed. Functions, node types such as text() and axis names are no
            // name tests and stay as written.
            size_t k = i;
            while (k < n && std::isspace(static_cast<unsigned char>(in[k])))
                ++k;
            bool function = k < n && in[k] == '(';
            bool axis = k + 1 < n && in[k] == ':' && in[k + 1] == ':';
            if (function || axis) {
                out += token;
                prev = Prev::Operator;
                continue;
            }
            // A bound prefix is left for the evaluator, which resolves it by URI. The rewritten
            // form works for attributes too, since the "@" is already written: @p:a becomes
            // @*[name()='p:a'].
            if (qualified && prefix != "xml" && !bound.count(prefix)) {
                if (local == "*")
                    out += "*[starts-with(name(),'" + prefix + ":')]";
                else
                    out += "*[name()='" + token + "']";
            } else {
                out += token;
            }
            prev = Prev::Operand;
        } else {
            // What remains, such as "/", "@", "(", "[", "," and the comparison signs, is copied
            // byte by byte and always leaves a place where a name test may follow.
            out += char(c);
            ++i;
            prev = Prev::Operator;
        }
    }
    return out;
}

// Sets ok only if the expression yields a node set. A syntax error, or a result such as a number
// or string, leaves ok false and the list empty; a node set without nodes is ok with an empty
// list.
std::vector<xmlNodePtr> Evaluate(const DocumentData& data, xmlNodePtr context, std::u16string_view xpath, bool& ok)
{
    ok = false;
    std::vector<xmlNodePtr> nodes;
    // The xml prefix is predefined in XPath and needs no registration.
    std::set<std::string> bound{"xml"};
    for (const auto& [prefix, uri] : data.selectionNamespaces)
        bound.insert(prefix);
    std::string expr = RewriteXPath(ToUtf8(xpath), bound);
    xmlXPathContextPtr ctx = xmlXPathNewContext(data.doc);
    if (!ctx)
        return nodes;
    ctx->error = Quiet;
    // Relative expressions start from this node, absolute ones from the root of its tree.
    ctx->node = context;
    for (const auto& [prefix, uri] : data.selectionNamespaces)
        xmlXPathRegisterNs(ctx, X(prefix), X(uri));
    xmlXPathObjectPtr result = xmlXPathEvalExpression(X(expr), ctx);
    if (result && result->type == XPATH_NODESET) {
        ok = true;
        // libxml2 may represent an empty node set by a null pointer.
        if (result->nodesetval)
            for (int k = 0; k < result->nodesetval->nodeNr; ++k) {
                xmlNodePtr node = result->nodesetval->nodeTab[k];
                // Namespace nodes are copies that belong to the result object and would dangle
                // once it is freed below; they are also of another struct type than a node.
                if (node && node->type != XML_NAMESPACE_DECL)
                    nodes.push_back(node);
            }
    }
    xmlXPathFreeObject(result);
    xmlXPathFreeContext(ctx);
    return nodes;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Library set-up and parsing

void EnsureInitialised()
{
    // Runs once per process, and threads arriving meanwhile wait until it is done. The settings
    // are global to libxml2 and libxslt, so they hold for other users of these libraries in the
    // process as well.
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        xmlSetExternalEntityLoader(RefuseExternalEntity);
        xsltSetLoaderFunc(RefuseDocument);
        xsltSecurityPrefsPtr prefs = xsltNewSecurityPrefs();
        // Forbids stylesheets to read or write files, create directories or use the network.
        for (xsltSecurityOption option : {XSLT_SECPREF_READ_FILE, XSLT_SECPREF_WRITE_FILE, XSLT_SECPREF_CREATE_DIRECTORY,
                                          XSLT_SECPREF_READ_NETWORK, XSLT_SECPREF_WRITE_NETWORK})
            xsltSetSecurityPrefs(prefs, option, xsltSecurityForbid);
        xsltSetDefaultSecurityPrefs(prefs); // lives as long as the process
        xsltSetGenericErrorFunc(nullptr, QuietGeneric);
    });
}

// Returns a document the caller must free, or null with a message; the error string is empty
// exactly when a document is returned. A given encoding overrides what the bytes declare, while
// null lets the parser detect it from a byte order mark or the declaration.
xmlDocPtr SafeParse(std::string_view bytes, const char* encoding, Whitespace whitespace, std::string& error)
{
    EnsureInitialised();
    error.clear();
    if (bytes.empty()) {
        error = "empty document";
        return nullptr;
    }
    // Refused before any parser memory is allocated.
    if (bytes.size() > kMaxDocumentBytes) {
        error = "document too large";
        return nullptr;
    }
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    if (!ctxt) {
        error = "out of memory";
        return nullptr;
    }
    // The handlers are set on this one context, so other parsers in the process are not affected.
    ctxt->sax->internalSubset = StopOnDoctype;
    ctxt->sax->serror = Quiet;
    ctxt->_private = nullptr;
    // XML_PARSE_HUGE is left out, which keeps the parser's built-in limits in force. The nesting
    // limit matters here, since StripBlankText and BindLoosePrefixes recurse once per level.
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    xmlDocPtr doc = xmlCtxtReadMemory(ctxt, bytes.data(), int(bytes.size()), nullptr, encoding, options);
    bool refusedDoctype = ctxt->_private != nullptr || (doc && (doc->intSubset || doc->extSubset));
    // Tested before well-formedness, because a stopped parser also reports a broken document and
    // its message would hide the real reason.
    if (refusedDoctype) {
        error = "document type declarations are not accepted";
    } else if (!doc || !ctxt->wellFormed) {
        // The error belongs to the context, so it has to be copied before the context is freed.
        // The library ends its messages with a line break, which is cut off before the line number
        // is added.
        const xmlError* e = xmlCtxtGetLastError(ctxt);
        error = e && e->message ? S(reinterpret_cast<const xmlChar*>(e->message)) : std::string("not well-formed");
        while (!error.empty() && error.back() == '\n')
            error.pop_back();
        if (e)
            error += " (line " + std::to_string(e->line) + ")";
    }
    xmlFreeParserCtxt(ctxt);
    // The parser can leave a document behind even when it is refused, so it is freed here.
    if (!error.empty()) {
        if (doc)
            xmlFreeDoc(doc);
        return nullptr;
    }
    if (whitespace == Whitespace::Strip)
        StripBlankText(reinterpret_cast<xmlNodePtr>(doc));
    return doc;
}

// Gives the name as it is written in the XML, "p:a" or "a". The type is tested before ns is read,
// because a document struct has other fields at that place.
std::string QualifiedName(const xmlNode* node)
{
    const auto* local = reinterpret_cast<const char*>(node->name != nullptr ? node->name : BAD_CAST "");
    if ((node->type == XML_ELEMENT_NODE || node->type == XML_ATTRIBUTE_NODE) && node->ns && node->ns->prefix) {
        const auto* prefix = reinterpret_cast<const char*>(node->ns->prefix);
        std::string name;
        name.reserve(std::strlen(prefix) + 1 + std::strlen(local));
        return name.append(prefix).append(1, ':').append(local);
    }
    return local;
}

// Gives the same answer as comparing with QualifiedName, but builds no string, which counts in
// searches over whole trees. The size test comes first and keeps the index of the colon in range:
// for "p:a" the sizes are 1 + 1 + 1 and the colon sits at index 1.
bool HasQualifiedName(const xmlNode* node, std::string_view name)
{
    const std::string_view local(reinterpret_cast<const char*>(node->name != nullptr ? node->name : BAD_CAST ""));
    if ((node->type == XML_ELEMENT_NODE || node->type == XML_ATTRIBUTE_NODE) && node->ns && node->ns->prefix) {
        const std::string_view prefix(reinterpret_cast<const char*>(node->ns->prefix));
        return name.size() == prefix.size() + 1 + local.size() && name.starts_with(prefix) &&
               name[prefix.size()] == ':' && name.ends_with(local);
    }
    return name == local;
}

// Starts an empty document. The pointer is null if the allocation failed, which Create checks.
DocumentData::DocumentData()
{
    EnsureInitialised();
    doc = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
}

// Takes ownership of the parsed document; the destructor frees it.
DocumentData::DocumentData(xmlDocPtr parsed) : doc(parsed) {}

DocumentData::~DocumentData()
{
    // Pick the detached nodes that head a subtree of their own before freeing anything: a node
    // attached under another detached node goes with it.
    std::set<xmlNodePtr> roots;
    for (xmlNodePtr node : detached)
        if (!node->parent)
            roots.insert(node);
    // The detached nodes go before the document, because freeing a node looks into the document's
    // dictionary to see whether its name is interned there.
    for (xmlNodePtr node : roots) {
        if (node->type == XML_ATTRIBUTE_NODE)
            xmlFreeProp(reinterpret_cast<xmlAttrPtr>(node));
        else
            xmlFreeNode(node);
    }
    if (doc)
        xmlFreeDoc(doc);
    // Nodes merely point at these namespaces. They stand in no element's declaration list, so
    // freeing the nodes and the document does not release them.
    for (auto& [prefix, ns] : looseNamespaces)
        xmlFreeNs(ns);
    for (xmlNsPtr ns : pendingNamespaces)
        xmlFreeNs(ns);
}

// Returns one shared namespace with an empty URI per prefix and document. As it is declared on no
// element, the prefix is saved without an xmlns declaration, just as it was read or created.
xmlNsPtr DocumentData::LooseNamespace(const std::string& prefix)
{
    auto it = looseNamespaces.find(prefix);
    if (it != looseNamespaces.end())
        return it->second;
    xmlNsPtr ns = xmlNewNs(nullptr, reinterpret_cast<const xmlChar*>(""), X(prefix));
    looseNamespaces[prefix] = ns;
    return ns;
}

// The parser keeps an undeclared prefix as part of the name: "p:a" with no namespace. This splits
// it into the loose namespace p and the local name "a", so that parsed nodes look like those from
// CreateElement and CreateAttribute. Names with a colon at either end are left whole.
void BindLoosePrefixes(DocumentData& data, xmlNodePtr node)
{
    auto bind = [&data](xmlNodePtr n) {
        if (n->ns)
            return;
        std::string name = S(n->name);
        size_t colon = name.find(':');
        if (colon == std::string::npos || colon == 0 || colon + 1 == name.size())
            return;
        n->ns = data.LooseNamespace(name.substr(0, colon));
        SetLocalName(n, name.substr(colon + 1));
    };
    for (xmlNodePtr child = node->children; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE)
            continue;
        bind(child);
        for (xmlAttrPtr a = child->properties; a; a = a->next)
            bind(reinterpret_cast<xmlNodePtr>(a));
        BindLoosePrefixes(data, child);
    }
}

// Opens the file-local rewriting to tests; the prefixes given here are the ones left untouched.
std::string RewriteXPathForTest(const std::string& xpath, const std::vector<std::string>& boundPrefixes)
{
    return RewriteXPath(xpath, std::set<std::string>(boundPrefixes.begin(), boundPrefixes.end()));
}

// ---------------------------------------------------------------------------------------------
// Files

std::optional<std::string> ReadDocumentFile(const std::string& path)
{
    // Opened without waiting: a pipe without a writer would hold the caller here.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return std::nullopt;
    struct stat st {};
    // Stays without a value unless a regular file within the size limit was read. An empty file
    // gives an empty string, which differs from no value.
    std::optional<std::string> bytes;
    // The size and type are asked of the open descriptor, not the path, so they belong to the very
    // file that is read below.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<uintmax_t>(st.st_size) <= kMaxDocumentBytes) {
        // One byte more than the reported size makes growth visible: for a file of 100 bytes the
        // buffer holds 101, and a count of 101 means that data was added meanwhile.
        std::string read(static_cast<size_t>(st.st_size) + 1, '\0');
        size_t got = 0;
        while (got < read.size()) {
            const ssize_t n = ::read(fd, read.data() + got, read.size() - got);
            // A signal interrupted the call before any data arrived, so the read is simply
            // repeated.
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += static_cast<size_t>(n);
        }
        // A file that grew while it was read is being written: what was read is no document.
        if (got <= static_cast<size_t>(st.st_size)) {
            read.resize(got);
            bytes = std::move(read);
        }
    }
    ::close(fd);
    return bytes;
}

// ---------------------------------------------------------------------------------------------
// Base64

std::u16string EncodeBase64(const uint8_t* data, size_t size)
{
    // Base64 text is pure ASCII, so widening each character gives correct UTF-16.
    const std::string text = platform::text::EncodeBase64(data, size);
    return std::u16string(text.begin(), text.end());
}

std::optional<std::string> DecodeBase64(std::u16string_view text)
{
    std::string narrow;
    narrow.reserve(text.size());
    for (char16_t c : text) {
        // Checked before narrowing, since the cast would keep the low byte only: U+0141 would turn
        // into 0x41, the valid character "A".
        if (c > 0x7F)
            return std::nullopt;
        narrow += char(c);
    }
    return platform::text::DecodeBase64(narrow, platform::text::Base64Input::Lenient);
}

} // namespace wq::msxml

using wq::msxml::DocumentData;

// ---------------------------------------------------------------------------------------------
// IXMLDOMNode

IXMLDOMNode::IXMLDOMNode(std::shared_ptr<DocumentData> data, _xmlNode* node) : m_data(std::move(data)), m_node(node) {}

IXMLDOMNode::~IXMLDOMNode() = default;

// Makes a new handle on each call, so two handles to the same node are different pointers.
// Elements always come back as IXMLDOMElement and documents as IXMLDOMDocument, which the static
// casts elsewhere rely on.
CComPtr<IXMLDOMNode> IXMLDOMNode::Wrap(const std::shared_ptr<DocumentData>& data, _xmlNode* node)
{
    if (!data || !node)
        return nullptr;
    switch (node->type) {
    case XML_ELEMENT_NODE:
        return std::make_shared<IXMLDOMElement>(data, node);
    case XML_DOCUMENT_NODE:
        return std::make_shared<IXMLDOMDocument>(data, node);
    default:
        return std::make_shared<IXMLDOMNode>(data, node);
    }
}

// Node types without a counterpart here, such as entity references, are reported as NODE_OTHER.
XmlNodeType IXMLDOMNode::NodeType() const
{
    switch (m_node->type) {
    case XML_ELEMENT_NODE:
        return NODE_ELEMENT;
    case XML_ATTRIBUTE_NODE:
        return NODE_ATTRIBUTE;
    case XML_TEXT_NODE:
        return NODE_TEXT;
    case XML_CDATA_SECTION_NODE:
        return NODE_CDATA_SECTION;
    case XML_PI_NODE:
        return NODE_PROCESSING_INSTRUCTION;
    case XML_COMMENT_NODE:
        return NODE_COMMENT;
    case XML_DOCUMENT_NODE:
        return NODE_DOCUMENT;
    default:
        return NODE_OTHER;
    }
}

// Types without a name of their own get the fixed DOM names. For a processing instruction the
// default branch yields its target.
std::u16string IXMLDOMNode::NodeName() const
{
    switch (m_node->type) {
    case XML_TEXT_NODE:
        return u"#text";
    case XML_CDATA_SECTION_NODE:
        return u"#cdata-section";
    case XML_COMMENT_NODE:
        return u"#comment";
    case XML_DOCUMENT_NODE:
        return u"#document";
    default:
        return ToUtf16(wq::msxml::QualifiedName(m_node));
    }
}

std::u16string IXMLDOMNode::LocalName() const
{
    if (m_node->type == XML_ELEMENT_NODE || m_node->type == XML_ATTRIBUTE_NODE)
        return wq::msxml::U(m_node->name);
    return NodeName();
}

// Elements and documents have no value, which differs from the empty value of, say, an empty
// comment.
std::optional<std::u16string> IXMLDOMNode::NodeValue() const
{
    switch (m_node->type) {
    case XML_ELEMENT_NODE:
    case XML_DOCUMENT_NODE:
        return std::nullopt;
    default:
        return Text();
    }
}

// For an element this joins the text of all its descendants: "x" followed by a child holding "y"
// gives "xy". libxml2 returns a copy that has to be freed here.
std::u16string IXMLDOMNode::Text() const
{
    xmlChar* content = xmlNodeGetContent(m_node);
    std::u16string text = wq::msxml::U(content);
    xmlFree(content);
    return text;
}

bool IXMLDOMNode::SetText(std::u16string_view text)
{
    switch (m_node->type) {
    case XML_ELEMENT_NODE:
    case XML_ATTRIBUTE_NODE: {
        // All children go, elements included, and handles to them stay usable. The new text is
        // stored as plain characters, so a "<" in it does not become markup.
        wq::msxml::RemoveAllChildren(*m_data, m_node);
        if (text.empty())
            return true;
        xmlNodePtr t = wq::msxml::NewText(*m_data, text);
        if (!t)
            return false;
        wq::msxml::LinkLastChild(m_node, t);
        return true;
    }
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE: {
        std::string utf8 = ToUtf8(text);
        xmlNodeSetContentLen(m_node, wq::msxml::X(utf8), int(utf8.size())); // raw content: no children
        return true;
    }
    default:
        return false;
    }
}

// A single node is dumped as it stands. A document is put together child by child, each followed
// by a line break, and starts with a declaration only if it was loaded with one or given one by
// CreateProcessingInstruction.
std::u16string IXMLDOMNode::Xml() const
{
    if (m_node->type != XML_DOCUMENT_NODE)
        return ToUtf16(wq::msxml::DumpNode(m_data->doc, m_node));
    std::string out;
    if (m_data->hasDeclaration) {
        out = "<?xml version=\"1.0\"";
        if (m_data->doc->encoding)
            out += " encoding=\"" + wq::msxml::S(m_data->doc->encoding) + "\"";
        out += "?>\n";
    }
    for (xmlNodePtr child = m_data->doc->children; child; child = child->next)
        out += wq::msxml::DumpNode(m_data->doc, child) + "\n";
    return ToUtf16(out);
}

CComPtr<IXMLDOMNode> IXMLDOMNode::ParentNode() const
{
    if (m_node->type == XML_ATTRIBUTE_NODE)
        return nullptr; // attributes have an owner element, not a parent
    return Wrap(m_data, m_node->parent);
}

CComPtr<IXMLDOMNode> IXMLDOMNode::FirstChild() const
{
    return Wrap(m_data, m_node->children);
}

// The list is a snapshot: later changes to the tree do not show in it, and its nodes stay valid
// even if they are removed.
CComPtr<IXMLDOMNodeList> IXMLDOMNode::ChildNodes() const
{
    std::vector<xmlNodePtr> nodes;
    for (xmlNodePtr child = m_node->children; child; child = child->next)
        nodes.push_back(child);
    return std::make_shared<IXMLDOMNodeList>(m_data, std::move(nodes));
}

// Gives null for a node that is no element, and an empty list for an element without attributes.
CComPtr<IXMLDOMNodeList> IXMLDOMNode::Attributes() const
{
    if (m_node->type != XML_ELEMENT_NODE)
        return nullptr;
    std::vector<xmlNodePtr> nodes;
    for (xmlAttrPtr a = m_node->properties; a; a = a->next)
        nodes.push_back(reinterpret_cast<xmlNodePtr>(a));
    return std::make_shared<IXMLDOMNodeList>(m_data, std::move(nodes));
}

// The new handle shares this node's DocumentData. If another document handle has loaded new
// content since, this still leads to the tree the node belongs to.
CComPtr<IXMLDOMDocument> IXMLDOMNode::OwnerDocument() const
{
    return std::make_shared<IXMLDOMDocument>(m_data, reinterpret_cast<xmlNodePtr>(m_data->doc));
}

// Null means the expression was invalid or gave no node set; an expression that matches nothing
// gives an empty list.
CComPtr<IXMLDOMNodeList> IXMLDOMNode::SelectNodes(std::u16string_view xpath) const
{
    bool ok = false;
    std::vector<xmlNodePtr> nodes = wq::msxml::Evaluate(*m_data, m_node, xpath, ok);
    if (!ok)
        return nullptr;
    return std::make_shared<IXMLDOMNodeList>(m_data, std::move(nodes));
}

// Evaluates the whole expression and takes the first node. No match and an invalid expression both
// give null, so callers cannot tell them apart here.
CComPtr<IXMLDOMNode> IXMLDOMNode::SelectSingleNode(std::u16string_view xpath) const
{
    bool ok = false;
    std::vector<xmlNodePtr> nodes = wq::msxml::Evaluate(*m_data, m_node, xpath, ok);
    return nodes.empty() ? nullptr : Wrap(m_data, nodes.front());
}

CComPtr<IXMLDOMNode> IXMLDOMNode::AppendChild(const CComPtr<IXMLDOMNode>& child)
{
    // A node of another document is refused, because its memory and its interned names belong to
    // that document's data.
    if (!child || child->m_data != m_data)
        return nullptr;
    xmlNodePtr c = child->m_node;
    // A node may not be appended to itself or to one of its own descendants.
    if (c->type == XML_ATTRIBUTE_NODE || c->type == XML_DOCUMENT_NODE || wq::msxml::IsAncestorOrSelf(c, m_node))
        return nullptr;
    if (m_node->type != XML_ELEMENT_NODE && m_node->type != XML_DOCUMENT_NODE)
        return nullptr;
    // This also refuses to append the present document element again, since it is still found as
    // the root.
    if (m_node->type == XML_DOCUMENT_NODE && c->type == XML_ELEMENT_NODE && xmlDocGetRootElement(m_data->doc))
        return nullptr; // one document element only
    // A node without a parent was registered as detached when it was created or removed. Its entry
    // stays in the list after linking, and the destructor passes over it because it now has a
    // parent.
    if (c->parent)
        wq::msxml::Detach(*m_data, c);
    wq::msxml::LinkLastChild(m_node, c);
    return child;
}

CComPtr<IXMLDOMNode> IXMLDOMNode::RemoveChild(const CComPtr<IXMLDOMNode>& child)
{
    // An attribute also has its element as parent pointer, so the type has to be tested apart to
    // keep attributes out.
    if (!child || child->m_data != m_data || child->m_node->parent != m_node
        || child->m_node->type == XML_ATTRIBUTE_NODE)
        return nullptr;
    wq::msxml::Detach(*m_data, child->m_node);
    return child;
}

// ---------------------------------------------------------------------------------------------
// IXMLDOMElement

IXMLDOMElement::~IXMLDOMElement() = default;

namespace wq::msxml {
namespace {
// Compares the name as written, prefix included, without regard to the namespace URI.
xmlAttrPtr FindAttribute(xmlNodePtr element, const std::string& name)
{
    for (xmlAttrPtr a = element->properties; a; a = a->next)
        if (HasQualifiedName(reinterpret_cast<xmlNodePtr>(a), name))
            return a;
    return nullptr;
}

/** The value of an attribute; a parsed attribute holds one text node, read in place. */
std::u16string AttributeText(xmlAttrPtr a)
{
    // An attribute with an empty value may have no child node at all.
    if (a->children == nullptr)
        return {};
    if (a->children->next == nullptr && a->children->type == XML_TEXT_NODE)
        return U(a->children->content);
    // The value is split over several nodes, so the library has to join them.
    xmlChar* value = xmlNodeGetContent(reinterpret_cast<xmlNodePtr>(a));
    std::u16string text = U(value);
    xmlFree(value);
    return text;
}
} // namespace
} // namespace wq::msxml

// Reads names and values in one pass in stored order, without making a handle per attribute. A
// node that is no element gives an empty list.
std::vector<std::pair<std::u16string, std::u16string>> IXMLDOMNode::AttributeValues() const
{
    std::vector<std::pair<std::u16string, std::u16string>> values;
    if (m_node->type != XML_ELEMENT_NODE)
        return values;
    for (xmlAttrPtr a = m_node->properties; a; a = a->next)
        values.emplace_back(ToUtf16(wq::msxml::QualifiedName(reinterpret_cast<xmlNodePtr>(a))),
                            wq::msxml::AttributeText(a));
    return values;
}

// No value means the attribute is absent; an attribute that is present but empty gives an empty
// string.
std::optional<std::u16string> IXMLDOMElement::GetAttribute(std::u16string_view name) const
{
    xmlAttrPtr a = wq::msxml::FindAttribute(m_node, ToUtf8(name));
    if (!a)
        return std::nullopt;
    return wq::msxml::AttributeText(a);
}

CComPtr<IXMLDOMNode> IXMLDOMElement::GetAttributeNode(std::u16string_view name) const
{
    return Wrap(m_data, reinterpret_cast<xmlNodePtr>(wq::msxml::FindAttribute(m_node, ToUtf8(name))));
}

// Builds a new attribute node rather than changing the present one, so a handle to the old node
// keeps its old value. An invalid name makes CreateAttribute return null and the result false.
bool IXMLDOMElement::SetAttribute(std::u16string_view name, std::u16string_view value)
{
    CComPtr<IXMLDOMNode> attr = OwnerDocument()->CreateAttribute(name);
    return attr && attr->SetText(value) && SetAttributeNode(attr);
}

bool IXMLDOMElement::SetAttributeNode(const CComPtr<IXMLDOMNode>& attribute)
{
    if (!attribute || attribute->Data() != m_data || attribute->Raw()->type != XML_ATTRIBUTE_NODE)
        return false;
    auto* attr = reinterpret_cast<xmlAttrPtr>(attribute->Raw());
    if (attr->parent == m_node)
        return true;
    // Moves the attribute over from the element that holds it now.
    if (attr->parent)
        wq::msxml::Detach(*m_data, attribute->Raw());
    // The old attribute of this name must leave before the new one is linked, or the element would
    // carry the name twice and no longer save as well-formed XML.
    if (xmlAttrPtr old = wq::msxml::FindAttribute(m_node, wq::msxml::QualifiedName(attribute->Raw())))
        wq::msxml::Detach(*m_data, reinterpret_cast<xmlNodePtr>(old));
    wq::msxml::LinkAttribute(m_node, attr);
    wq::msxml::DeclarePending(*m_data, m_node, attr);
    return true;
}

// Succeeds as well when there is no such attribute.
bool IXMLDOMElement::RemoveAttribute(std::u16string_view name)
{
    if (xmlAttrPtr a = wq::msxml::FindAttribute(m_node, ToUtf8(name)))
        wq::msxml::Detach(*m_data, reinterpret_cast<xmlNodePtr>(a));
    return true;
}

CComPtr<IXMLDOMNodeList> IXMLDOMElement::GetElementsByTagName(std::u16string_view name) const
{
    std::vector<xmlNodePtr> nodes;
    wq::msxml::CollectElements(m_node, ToUtf8(name), nodes);
    return std::make_shared<IXMLDOMNodeList>(m_data, std::move(nodes));
}

// ---------------------------------------------------------------------------------------------
// IXMLDOMNodeList

IXMLDOMNodeList::IXMLDOMNodeList(std::shared_ptr<DocumentData> data, std::vector<_xmlNode*> nodes)
    : m_data(std::move(data)), m_nodes(std::move(nodes))
{
}

IXMLDOMNodeList::~IXMLDOMNodeList() = default;

// Null for an index outside the list. Does not move the position NextNode works from.
CComPtr<IXMLDOMNode> IXMLDOMNodeList::Item(int32_t index) const
{
    if (index < 0 || size_t(index) >= m_nodes.size())
        return nullptr;
    return IXMLDOMNode::Wrap(m_data, m_nodes[size_t(index)]);
}

// Steps through the list once; after the last node it keeps returning null.
CComPtr<IXMLDOMNode> IXMLDOMNodeList::NextNode()
{
    if (m_next >= m_nodes.size())
        return nullptr;
    return IXMLDOMNode::Wrap(m_data, m_nodes[m_next++]);
}

// ---------------------------------------------------------------------------------------------
// IXMLDOMDocument

IXMLDOMDocument::~IXMLDOMDocument() = default;

CComPtr<IXMLDOMDocument> IXMLDOMDocument::Create()
{
    auto data = std::make_shared<DocumentData>();
    if (!data->doc)
        return nullptr;
    return std::make_shared<IXMLDOMDocument>(data, reinterpret_cast<xmlNodePtr>(data->doc));
}

namespace wq::msxml {
namespace {
// Skips a UTF-8 byte order mark, which may stand before the declaration.
bool StartsWithDeclaration(std::string_view text)
{
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    return text.substr(0, 5) == "<?xml";
}
} // namespace
} // namespace wq::msxml

bool IXMLDOMDocument::LoadXml(std::u16string_view text)
{
    std::string utf8 = ToUtf8(text);
    std::string error;
    // The text was converted to UTF-8 above, so that encoding is forced on the parser; the
    // declaration in the text may still name the one it was stored in.
    xmlDocPtr doc = wq::msxml::SafeParse(utf8, "UTF-8", wq::msxml::Whitespace::Strip, error);
    // A new document either way: nodes of the old one keep the old one alive.
    auto data = doc ? std::make_shared<DocumentData>(doc) : std::make_shared<DocumentData>();
    // Selection prefixes set by the caller outlive a load, failed or not.
    data->selectionNamespaces = m_data->selectionNamespaces;
    data->lastError = error;
    if (doc) {
        data->hasDeclaration = wq::msxml::StartsWithDeclaration(utf8);
        wq::msxml::BindLoosePrefixes(*data, reinterpret_cast<xmlNodePtr>(doc));
    }
    // Both members change together, because m_node must point into the document that m_data keeps
    // alive. After a failed load the handle stands on an empty document that carries the error.
    m_data = data;
    m_node = reinterpret_cast<xmlNodePtr>(m_data->doc);
    return doc != nullptr;
}

// Works as LoadXml does, but passes no encoding, so the parser finds it from a byte order mark or
// the declaration.
bool IXMLDOMDocument::LoadBytes(std::string_view bytes)
{
    std::string error;
    xmlDocPtr doc = wq::msxml::SafeParse(bytes, nullptr, wq::msxml::Whitespace::Strip, error);
    auto data = doc ? std::make_shared<DocumentData>(doc) : std::make_shared<DocumentData>();
    data->selectionNamespaces = m_data->selectionNamespaces;
    data->lastError = error;
    if (doc) {
        data->hasDeclaration = wq::msxml::StartsWithDeclaration(bytes);
        wq::msxml::BindLoosePrefixes(*data, reinterpret_cast<xmlNodePtr>(doc));
    }
    m_data = data;
    m_node = reinterpret_cast<xmlNodePtr>(m_data->doc);
    return doc != nullptr;
}

// The reference points into the present DocumentData. A later load on this handle replaces that
// data, so copy the text if it is needed longer.
const std::string& IXMLDOMDocument::LastError() const
{
    return m_data->lastError;
}

// The cast holds because Wrap makes an IXMLDOMElement for every element node. A document without a
// root gives null.
CComPtr<IXMLDOMElement> IXMLDOMDocument::DocumentElement() const
{
    return std::static_pointer_cast<IXMLDOMElement>(Wrap(m_data, xmlDocGetRootElement(m_data->doc)));
}

// The search starts at the document node, so the root element can be among the results.
CComPtr<IXMLDOMNodeList> IXMLDOMDocument::GetElementsByTagName(std::u16string_view name) const
{
    std::vector<xmlNodePtr> nodes;
    wq::msxml::CollectElements(m_node, ToUtf8(name), nodes);
    return std::make_shared<IXMLDOMNodeList>(m_data, std::move(nodes));
}

CComPtr<IXMLDOMElement> IXMLDOMDocument::CreateElement(std::u16string_view qualifiedName, std::u16string_view namespaceUri)
{
    std::string prefix, local;
    if (!wq::msxml::SplitQualifiedName(ToUtf8(qualifiedName), prefix, local))
        return nullptr;
    xmlNodePtr node = xmlNewDocNode(m_data->doc, nullptr, wq::msxml::X(local), nullptr);
    if (!node)
        return nullptr;
    // Registered as soon as it exists, so the node has an owner even if it is never appended.
    m_data->detached.push_back(node);
    std::string uri = ToUtf8(namespaceUri);
    // With a URI the element declares the namespace on itself, as the default one if there is no
    // prefix. A prefix without a URI gets the loose namespace and is saved undeclared.
    if (!uri.empty())
        node->ns = xmlNewNs(node, wq::msxml::X(uri), prefix.empty() ? nullptr : wq::msxml::X(prefix));
    else if (!prefix.empty())
        node->ns = m_data->LooseNamespace(prefix);
    return std::static_pointer_cast<IXMLDOMElement>(Wrap(m_data, node));
}

CComPtr<IXMLDOMNode> IXMLDOMDocument::CreateAttribute(std::u16string_view qualifiedName, std::u16string_view namespaceUri)
{
    std::string prefix, local;
    if (!wq::msxml::SplitQualifiedName(ToUtf8(qualifiedName), prefix, local))
        return nullptr;
    xmlAttrPtr attr = xmlNewDocProp(m_data->doc, wq::msxml::X(local), nullptr);
    if (!attr)
        return nullptr;
    auto* node = reinterpret_cast<xmlNodePtr>(attr);
    m_data->detached.push_back(node);
    std::string uri = ToUtf8(namespaceUri);
    // An attribute cannot carry a declaration, so its namespace waits in the pending list until
    // SetAttributeNode puts it on an element. A URI without a prefix is ignored, since an
    // unprefixed attribute is in no namespace.
    if (!uri.empty() && !prefix.empty()) {
        xmlNsPtr ns = xmlNewNs(nullptr, wq::msxml::X(uri), wq::msxml::X(prefix));
        m_data->pendingNamespaces.push_back(ns);
        attr->ns = ns;
    } else if (!prefix.empty()) {
        attr->ns = m_data->LooseNamespace(prefix);
    }
    return Wrap(m_data, node);
}

CComPtr<IXMLDOMNode> IXMLDOMDocument::CreateTextNode(std::u16string_view text)
{
    xmlNodePtr node = wq::msxml::NewText(*m_data, text);
    if (!node)
        return nullptr;
    m_data->detached.push_back(node);
    return Wrap(m_data, node);
}

CComPtr<IXMLDOMNode> IXMLDOMDocument::CreateProcessingInstruction(std::u16string_view target, std::u16string_view data)
{
    std::string name = ToUtf8(target);
    std::string content = ToUtf8(data);
    if (name == "xml") {
        m_data->hasDeclaration = true;
        size_t at = content.find("encoding=");
        // In version="1.0" encoding="UTF-8" the word is found at 14, the opening quote at 23 and
        // the closing one at 29, so the 5 characters from 24 on are the encoding. A value without
        // matching quotes leaves the encoding unchanged.
        if (at != std::string::npos && at + 9 < content.size()) {
            char quote = content[at + 9];
            size_t end = content.find(quote, at + 10);
            if ((quote == '"' || quote == '\'') && end != std::string::npos) {
                if (m_data->doc->encoding)
                    xmlFree(const_cast<xmlChar*>(m_data->doc->encoding));
                m_data->doc->encoding = xmlStrdup(wq::msxml::X(content.substr(at + 10, end - at - 10)));
            }
        }
        // AppendChild refuses a document node, so appending this result gives null and changes
        // nothing; the declaration is already in effect.
        return shared_from_this(); // the declaration is a property of the document here
    }
    if (xmlValidateNCName(wq::msxml::X(name), 0) != 0)
        return nullptr;
    xmlNodePtr node = xmlNewDocPI(m_data->doc, wq::msxml::X(name), wq::msxml::X(content));
    if (!node)
        return nullptr;
    m_data->detached.push_back(node);
    return Wrap(m_data, node);
}

// A prefix set here is matched by URI from now on instead of as written. The table belongs to the
// document data, so it applies to selections from all nodes of this document.
void IXMLDOMDocument::SetSelectionNamespace(const std::u16string& prefix, const std::u16string& uri)
{
    m_data->selectionNamespaces[ToUtf8(prefix)] = ToUtf8(uri);
}

// Returns every prefix but xml to being matched as written.
void IXMLDOMDocument::ClearSelectionNamespaces()
{
    m_data->selectionNamespaces.clear();
}

std::string IXMLDOMDocument::SaveToBytes() const
{
    xmlDocPtr doc = m_data->doc;
    const char* declared = doc->encoding ? reinterpret_cast<const char*>(doc->encoding) : nullptr;
    // UTF-8 can hold every character, so the check by reading back is not needed for it.
    if (declared == nullptr || xmlParseCharEncoding(declared) == XML_CHAR_ENCODING_UTF8)
        return wq::msxml::DumpDocument(doc, declared ? declared : "UTF-8"); // the name as declared
    // The declared encoding is kept only when what is written in it reads back as this document.
    // In some encodings the markup itself is encoded (UTF-7 writes "<" as "+ADw-", HZ opens with
    // "~}") so no reader finds the declaration, and a legacy code page cannot carry a name,
    // comment or CDATA character outside it: a stored file written back that way would be lost.
    // Such a document is written in UTF-8, which holds every character, and declares so.
    const std::string saved = wq::msxml::DumpDocument(doc, declared);
    // Serves both as the reference for the comparison and as the fallback result.
    const std::string asUtf8 = wq::msxml::DumpDocument(doc, "UTF-8");
    if (!saved.empty()) {
        std::string error;
        // Read without a given encoding, as a reader of the stored file would have to. White space
        // is kept, because stripping it from one side only would make equal documents differ.
        if (xmlDocPtr again = wq::msxml::SafeParse(saved, nullptr, wq::msxml::Whitespace::Keep, error)) {
            // Both sides are dumped with the same encoding name, so the declarations agree and a
            // difference can only come from the content.
            const bool same = wq::msxml::DumpDocument(again, "UTF-8") == asUtf8;
            xmlFreeDoc(again);
            if (same)
                return saved;
        }
    }
    return asUtf8;
}

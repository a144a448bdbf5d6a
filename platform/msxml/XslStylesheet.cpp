/*
 * Compiles an XSLT stylesheet from bytes with libxslt and applies it to documents already loaded.
 * Loading goes through SafeParse and leaves the compiled style in m_impl, which Transform reads;
 * until a load succeeds, Transform gives nothing. Each Transform builds and frees its own context,
 * so only the compiled style carries over between calls.
 */
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xslt.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include "platform/msxml/XmlDom.h"
#include "platform/msxml/XmlDomInternal.h"

namespace wq::msxml {
namespace {
void QuietTransformError(void*, const char*, ...) {}
} // namespace

struct XslStylesheet::Impl {
    xsltStylesheetPtr style = nullptr;
    // Freeing the style also frees the stylesheet document it took over in LoadBytes.
    ~Impl()
    {
        if (style)
            xsltFreeStylesheet(style);
    }
};

XslStylesheet::XslStylesheet() : m_impl(std::make_unique<Impl>()) {}

XslStylesheet::~XslStylesheet() = default;

bool XslStylesheet::LoadBytes(std::string_view bytes)
{
    // Dropping the old style first means a failed load leaves the object unloaded, not holding the
    // previous stylesheet.
    m_impl = std::make_unique<Impl>();
    std::string error;
    // White space is kept: inside xsl:text it is output.
    xmlDocPtr doc = SafeParse(bytes, nullptr, Whitespace::Keep, error);
    if (!doc)
        return false;
    m_impl->style = xsltParseStylesheetDoc(doc); // takes the document on success
    if (!m_impl->style) {
        xmlFreeDoc(doc);
        return false;
    }
    return true;
}

bool XslStylesheet::IsLoaded() const
{
    return m_impl->style != nullptr;
}

std::optional<std::string> XslStylesheet::Transform(const IXMLDOMDocument& document) const
{
    if (!m_impl->style)
        return std::nullopt;
    // Borrowed: the tree stays owned by the document, so it is not freed here.
    xmlDocPtr input = document.Data()->doc;
    xsltTransformContextPtr ctxt = xsltNewTransformContext(m_impl->style, input);
    if (!ctxt)
        return std::nullopt;
    xsltSetTransformErrorFunc(ctxt, nullptr, QuietTransformError);
    // The process-wide preferences forbid file and network access; set them on the context too
    // so that nothing else in the process can loosen them for us.
    xsltSecurityPrefsPtr prefs = xsltNewSecurityPrefs();
    for (xsltSecurityOption option : {XSLT_SECPREF_READ_FILE, XSLT_SECPREF_WRITE_FILE, XSLT_SECPREF_CREATE_DIRECTORY,
                                      XSLT_SECPREF_READ_NETWORK, XSLT_SECPREF_WRITE_NETWORK})
        xsltSetSecurityPrefs(prefs, option, xsltSecurityForbid);
    xsltSetCtxtSecurityPrefs(prefs, ctxt);
    xmlDocPtr result = xsltApplyStylesheetUser(m_impl->style, input, nullptr, nullptr, nullptr, ctxt);
    // A stopped transformation (xsl:message terminate="yes") can still return a partial tree, so
    // the state is checked too.
    bool ok = result && ctxt->state == XSLT_STATE_OK;
    // The context points to the preferences, so it goes first.
    xsltFreeTransformContext(ctxt);
    xsltFreeSecurityPrefs(prefs);
    std::optional<std::string> out;
    if (ok) {
        xmlChar* mem = nullptr;
        int size = 0;
        // An empty result succeeds with mem null and gives "", distinct from the nothing of a
        // failure.
        if (xsltSaveResultToString(&mem, &size, result, m_impl->style) == 0)
            out = mem ? std::string(reinterpret_cast<const char*>(mem), size_t(size)) : std::string();
        xmlFree(mem);
    }
    if (result)
        xmlFreeDoc(result);
    return out;
}

} // namespace wq::msxml

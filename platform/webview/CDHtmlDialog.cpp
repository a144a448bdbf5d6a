/*
 * Connects clicks in an HTML page to handlers kept by element id. The constructor gives the
 * browser its script and its one call before any window exists, and OnInitDialog then makes the
 * view, so Navigate succeeds only after that. A click passes from the page's listener through the
 * browser's event loop to OnElementClicked, which looks the id up in the map.
 */
#include "platform/webview/CDHtmlDialog.h"

namespace {

// Every click goes to the program with the id of the nearest element that has one; the dialog
// keeps only the ids it registered. The page's own scripts never see the channel.
constexpr const char16_t* kHtmlDialogBridge =
    u"document.addEventListener('click', function (event) {"
    u"  for (var node = event.target; node; node = node.parentElement) {"
    u"    if (node.id) { wqHost.call('htmlclick', node.id); return; }"
    u"  }"
    u"}, true);";

} // namespace

CDHtmlDialog::CDHtmlDialog(UINT templateId, UINT htmlResId, CWnd* parent)
    : CDialog(templateId, parent), m_nHtmlResID(htmlResId), m_browser(std::make_unique<wq::webview::WebBrowser>())
{
    m_browser->SetBridgeScript(kHtmlDialogBridge);
    // The browser drops calls still queued when it is destroyed, so the captured dialog is not
    // reached after its destructor resets it.
    m_browser->AddCall(u"htmlclick", [this](const std::vector<std::u16string>& args) {
        if (!args.empty())
            OnElementClicked(args[0]);
    });
}

CDHtmlDialog::~CDHtmlDialog()
{
    // The browser goes before the window it sits in.
    m_browser.reset();
}

BOOL CDHtmlDialog::OnInitDialog()
{
    // The base goes first; the browser needs the dialog's window handle.
    CDialog::OnInitDialog();
    m_browser->Create(m_hWnd);
    return TRUE;
}

bool CDHtmlDialog::Navigate(const std::u16string& pathOrUrl) { return m_browser->Navigate(pathOrUrl); }

void CDHtmlDialog::OnHtmlClick(const std::u16string& elementId, std::function<void()> handler)
{
    // A second handler for the same id replaces the first, and an empty one turns the click off.
    m_clicks[elementId] = std::move(handler);
}

void CDHtmlDialog::OnElementClicked(const std::u16string& elementId)
{
    const auto found = m_clicks.find(elementId);
    if (found != m_clicks.end() && found->second)
        found->second();
}

void CDHtmlDialog::SetElementOuterHtml(const std::u16string& elementId, const std::u16string& html)
{
    // The click listener sits on the document, so ids in the new markup work without being hooked
    // up again. An id not on the page changes nothing.
    m_browser->RunScript(u"(function () { var e = document.getElementById(" + HtmlDialogScriptString(elementId) +
                         u"); if (e) e.outerHTML = " + HtmlDialogScriptString(html) + u"; })()");
}

std::u16string HtmlDialogScriptString(const std::u16string& text)
{
    static constexpr char16_t kHex[] = u"0123456789abcdef";
    std::u16string quoted = u"\"";
    for (const char16_t c : text) {
        const bool plain = c >= 0x20 && c < 0x7f && c != u'"' && c != u'\\' && c != u'<' && c != u'>';
        if (plain) {
            quoted += c;
            continue;
        }
        quoted += u"\\u";
        // Four hex digits, highest first; a surrogate pair becomes two escapes.
        for (int shift = 12; shift >= 0; shift -= 4)
            quoted += kHex[(c >> shift) & 0xf];
    }
    return quoted + u"\"";
}

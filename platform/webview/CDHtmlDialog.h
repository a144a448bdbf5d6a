#pragma once

// A dialog whose client area is a browser showing a local HTML page. Clicks on elements of the
// page reach the dialog by the element's id through the browser's script channel, and the dialog
// can replace an element of the page by new markup. Only the few things the program's HTML
// dialogs use are here.
// Thread: the GUI thread.

#include "platform/mfc/Dialog.h"
#include "platform/webview/WebBrowser.h"
#include "platform/webview/WebViewApi.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

class WQ_WEBVIEW_API CDHtmlDialog : public CDialog {
public:
    CDHtmlDialog(UINT templateId, UINT htmlResId, CWnd* parent = nullptr);
    ~CDHtmlDialog() override;

    /** Puts the browser over the client area. */
    BOOL OnInitDialog() override;

    /** Shows the page at a local path (or file URL); false when refused or before the window. */
    bool Navigate(const std::u16string& pathOrUrl);
    /** `handler` runs on a click on the element of that id or on anything inside it. */
    void OnHtmlClick(const std::u16string& elementId, std::function<void()> handler);
    /** Replaces the element of that id (the whole element) by `html`. */
    void SetElementOuterHtml(const std::u16string& elementId, const std::u16string& html);

    wq::webview::WebBrowser& Browser() { return *m_browser; }

    UINT m_nHtmlResID = 0;

private:
    void OnElementClicked(const std::u16string& elementId);

    std::unique_ptr<wq::webview::WebBrowser> m_browser;
    std::map<std::u16string, std::function<void()>> m_clicks;
};

/** `text` as a quoted script string that stays one string whatever it holds. */
WQ_WEBVIEW_API std::u16string HtmlDialogScriptString(const std::u16string& text);

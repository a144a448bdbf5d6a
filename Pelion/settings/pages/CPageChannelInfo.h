#pragma once

// The overview page: the installation's overview (an HTML file of the program's resources),
// shown as the only tab of the settings view when no element is to be shown. Its "ButtonOK" and
// "ButtonCancel" close it; "CheckLink" turns the page's "LinkCP" between grey text and a link
// that the desktop opens.

#include "platform/webview/CDHtmlDialog.h"

#include <string>

class CPageChannelInfo : public CDHtmlDialog {
public:
    static constexpr UINT kTemplateId = 602;
    static constexpr UINT kHtmlId = 632;

    explicit CPageChannelInfo(CWnd* parent = nullptr);

    /** Creates the page as a child of `parent` (its template is made here, it has no controls). */
    BOOL CreatePage(CWnd* parent);
    BOOL OnInitDialog() override;

    /** The overview file: "../resource/html/Overview.html" below the program folder. */
    static std::u16string OverviewFile();
    /** The address the link opens; none (the link does nothing) until one is set. */
    void SetLinkAddress(std::u16string address) { m_linkAddress = std::move(address); }
    bool IsLinkShown() const { return m_linkShown; }

    /** What "LinkCP" becomes: grey text, or the link to `address` with the same id and text. */
    static std::u16string LinkMarkup(bool linked, const std::u16string& address);

protected:
    void OnCheckLink();
    void OnLinkClicked();

private:
    std::u16string m_linkAddress;
    bool m_linkShown = false;
};

#pragma once

// The overview page: the installation's overview (an HTML file of the program's resources),
// shown as the only tab of the settings view when no element is to be shown. Its "ButtonOK" and
// "ButtonCancel" close it; "CheckLink" turns the page's "LinkCP" between grey text and a link
// that the desktop opens. The link's address is a setting of the workstation (the program's
// profile, section "Overview", entry "LinkAddress"), empty unless set: while it is empty the link
// stays grey text.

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
    /** The address the link opens, from the setting when the page is made; empty: no link. */
    void SetLinkAddress(std::u16string address) { m_linkAddress = std::move(address); }
    const std::u16string& LinkAddress() const { return m_linkAddress; }
    /** The setting's value (empty when it is not set). */
    static std::u16string ConfiguredLinkAddress();
    /** Sets it (empty removes it); false when the profile cannot be written. */
    static bool SetConfiguredLinkAddress(const std::u16string& address);
    bool IsLinkShown() const { return m_linkShown; }

    /** What "LinkCP" becomes: grey text, or the link to `address` with the same id and text
     *  (grey text too while the address is empty). */
    static std::u16string LinkMarkup(bool linked, const std::u16string& address);

protected:
    void OnCheckLink();
    void OnLinkClicked();

private:
    std::u16string m_linkAddress;
    bool m_linkShown = false;
};

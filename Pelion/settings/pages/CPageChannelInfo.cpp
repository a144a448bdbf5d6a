/*
 * Shows an HTML file in a child dialog and routes clicks on its elements to member functions
 * through the handlers registered in the constructor. The link address is read from the profile
 * once, at construction, and can be replaced afterwards. CheckLink flips m_linkShown and swaps the
 * LinkCP element for new markup; a click on that element acts only while the flag is set.
 */
#include "Pelion/settings/pages/CPageChannelInfo.h"

#include "TarselKernel/util/TarselUtility.h"
#include "platform/mfc/AppProfile.h"
#include "platform/mfc/Shell.h"

namespace {

// Builds a new string one character at a time, so the ampersands it inserts are not escaped again.
// In an address ending in "?a=1&b=2" only the one ampersand is replaced.
std::u16string ChannelInfoAttribute(const std::u16string& text)
{
    std::u16string escaped;
    for (const char16_t c : text) {
        switch (c) {
        case u'&': escaped += u"&amp;"; break;
        case u'<': escaped += u"&lt;"; break;
        case u'>': escaped += u"&gt;"; break;
        case u'"': escaped += u"&quot;"; break;
        case u'\'': escaped += u"&#39;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

CAppProfile ChannelInfoProfile() { return CAppProfile(u"Pelion", u"Pelion"); }

constexpr const WCHAR* kChannelInfoSection = u"Overview";
constexpr const WCHAR* kChannelInfoLinkEntry = u"LinkAddress";

} // namespace

std::u16string CPageChannelInfo::ConfiguredLinkAddress()
{
    return std::u16string(ChannelInfoProfile().GetProfileString(kChannelInfoSection, kChannelInfoLinkEntry, u"").GetString());
}

bool CPageChannelInfo::SetConfiguredLinkAddress(const std::u16string& address)
{
    CAppProfile profile = ChannelInfoProfile();
    // A null value deletes the entry, whereas an empty string would be stored as a value.
    return profile.WriteProfileString(kChannelInfoSection, kChannelInfoLinkEntry,
                                      address.empty() ? nullptr : address.c_str()) != FALSE;
}

CPageChannelInfo::CPageChannelInfo(CWnd* parent)
    : CDHtmlDialog(kTemplateId, kHtmlId, parent), m_linkAddress(ConfiguredLinkAddress())
{
    // The names have to match the element ids in the HTML file, or the clicks go nowhere.
    OnHtmlClick(u"ButtonOK", [this] { OnOK(); });
    OnHtmlClick(u"ButtonCancel", [this] { OnCancel(); });
    OnHtmlClick(u"CheckLink", [this] { OnCheckLink(); });
    OnHtmlClick(u"LinkCP", [this] { OnLinkClicked(); });
}

BOOL CPageChannelInfo::CreatePage(CWnd* parent)
{
    const wq::mfc::DialogTemplate page = wq::mfc::DialogEx(kTemplateId, u"", WS_CHILD, 420, 250, {});
    return CreateIndirect(page, parent);
}

BOOL CPageChannelInfo::OnInitDialog()
{
    CDHtmlDialog::OnInitDialog();
    // The base sets up the browser in its own OnInitDialog, so navigation comes after it.
    Navigate(OverviewFile());
    return TRUE;
}

std::u16string CPageChannelInfo::OverviewFile()
{
    return std::u16string(wq::TarselUtility::GetPelionExeFolder().GetString()) + u"../resource/html/Overview.html";
}

std::u16string CPageChannelInfo::LinkMarkup(bool linked, const std::u16string& address)
{
    if (!linked || address.empty())
        return u"<font ID=LinkCP color='#COCOCO'>here</font>";
    // The page never opens the window itself: the click reaches the program, which hands the
    // address to the desktop.
    return u"<a ID=LinkCP href='" + ChannelInfoAttribute(address) + u"' target='_blank'>here</a>";
}

void CPageChannelInfo::OnCheckLink()
{
    // Without an address there is nothing to link to: the text stays grey.
    if (m_linkAddress.empty())
        return;
    m_linkShown = !m_linkShown;
    // The new markup carries the same id, so the next toggle finds the element again.
    SetElementOuterHtml(u"LinkCP", LinkMarkup(m_linkShown, m_linkAddress));
}

void CPageChannelInfo::OnLinkClicked()
{
    if (!m_linkShown || m_linkAddress.empty())
        return;
    ShellExecuteW(m_hWnd, nullptr, m_linkAddress.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

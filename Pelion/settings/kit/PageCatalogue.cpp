#include "Pelion/settings/kit/PageCatalogue.h"

#include "Pelion/settings/kit/CBasicPage.h"
#include "Pelion/settings/kit/CConfigViewerHost.h"
#include "platform/toolkit/tab/CXTPTabControl.h"

namespace pelion::settings {

PageCatalogue::~PageCatalogue() = default;

void PageCatalogue::SetViewerHosts(CConfigViewerHost* first, CConfigViewerHost* second, CConfigViewerHost* third)
{
    m_hosts[0] = first;
    m_hosts[1] = second;
    m_hosts[2] = third;
}

void PageCatalogue::CreatePages(CXTPTabControl* tabs, bool editable)
{
    m_tabs = tabs;
    for (CBasicPage* page : AllPages()) {
        page->SetViewerHosts(m_hosts[0], m_hosts[1], m_hosts[2]);
        if (page->GetSafeHwnd() == nullptr && !page->Create(page->m_nIDHelp, tabs))
            continue;
        page->ShowWindow(SW_HIDE);
        page->EnableControls(editable ? TRUE : FALSE);
    }
}

void PageCatalogue::ShowTabs(const std::vector<Tab>& tabs)
{
    m_current.clear();
    if (m_tabs == nullptr)
        return;
    m_tabs->DeleteAllItems();
    for (CBasicPage* page : AllPages())
        if (page->GetSafeHwnd() != nullptr)
            page->ShowWindow(SW_HIDE);
    for (const Tab& tab : tabs) {
        if (tab.page == nullptr || tab.page->GetSafeHwnd() == nullptr)
            continue;
        m_tabs->InsertItem(m_tabs->GetItemCount(), tab.caption.GetString(), tab.page->GetSafeHwnd());
        m_current.push_back(tab.page);
    }
    if (!m_current.empty())
        m_tabs->SetCurSel(0);
}

void PageCatalogue::ShowElement(wq::CElementBase* element, wq::CElementBase* second, const ElementList& related)
{
    StopViewers();
    m_element = element;
    m_second = second;
    m_related = related;
    ShowTabs(element != nullptr ? TabsOf(*element) : std::vector<Tab>{});
    if (element != nullptr)
        Load(*element, second, related);
}

bool PageCatalogue::ValidateAll()
{
    for (CBasicPage* page : m_current)
        if (!page->Validate())
            return false;
    return true;
}

bool PageCatalogue::IsAnyModified()
{
    for (CBasicPage* page : m_current)
        if (page->IsModified())
            return true;
    return false;
}

bool PageCatalogue::IsAllReady()
{
    for (CBasicPage* page : m_current)
        if (!page->IsReady())
            return false;
    return true;
}

void PageCatalogue::StoreIfModified()
{
    if (m_element != nullptr && IsAnyModified())
        Store(*m_element);
    for (CBasicPage* page : m_current)
        page->ClearModified();
}

void PageCatalogue::Refresh(wq::CElementBase* element)
{
    if (element == nullptr)
        return;
    const int tab = m_tabs != nullptr ? m_tabs->GetCurSel() : -1;
    m_element = element;
    const std::vector<Tab> tabs = TabsOf(*element);
    bool same = tabs.size() == m_current.size();
    for (size_t i = 0; same && i < tabs.size(); ++i)
        same = tabs[i].page == m_current[i];
    if (!same)
        ShowTabs(tabs);
    Load(*element, m_second, m_related);
    if (same && tab >= 0 && m_tabs != nullptr)
        m_tabs->SetCurSel(tab);
}

void PageCatalogue::StopViewers()
{
    for (CConfigViewerHost* host : m_hosts)
        if (host != nullptr)
            host->Stop();
}

void PageCatalogue::ShowInformation()
{
    StopViewers();
    m_element = nullptr;
    const Tab information = InformationTab();
    ShowTabs(information.page != nullptr ? std::vector<Tab>{information} : std::vector<Tab>{});
}

CBasicPage* PageCatalogue::CurrentPage() const
{
    const int index = m_tabs != nullptr ? m_tabs->GetCurSel() : -1;
    return index >= 0 && index < static_cast<int>(m_current.size()) ? m_current[size_t(index)] : nullptr;
}

} // namespace pelion::settings

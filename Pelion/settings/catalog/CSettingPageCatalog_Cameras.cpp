// The camera channels' page trees and their saves.

#include "Pelion/settings/catalog/CSettingPageCatalog.h"

#include "Pelion/settings/catalog/CatalogueParts.h"
#include "Pelion/settings/catalog/SettingsKernel.h"
#include "Pelion/settings/kit/AnsweredChannelSend.h"
#include "Pelion/settings/kit/CBasicPage.h"
#include "Pelion/settings/kit/CConfigViewerHost.h"
#include "Pelion/settings/kit/SettingsResources.h"
#include "TarselKernel/camera/CCameraUtility.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/elements/CEleDIO.h"
#include "platform/toolkit/tab/CXTPTabControl.h"

#include <cstring>

using namespace pelion::settings;

namespace {

/** The vendor tabs stand in this order in every camera tree; the shared ones follow. */
constexpr char kCameraTabOrder[] = "CVIMEP";

const char16_t* CameraTitleKey(const TitleKeys& keys, char letter)
{
    switch (letter) {
    case 'C':
        return keys.connection;
    case 'V':
        return keys.video;
    case 'I':
        return keys.image;
    case 'M':
        return keys.motion;
    case 'E':
        return u"@#Event Setup@@1-24-090219";
    case 'P':
        return u"@#PTZ Settings@@1-24-091109";
    case 'S':
        return keys.storage;
    case 'A':
        return keys.alarm;
    case 'D':
        return keys.dio;
    default:
        return u"";
    }
}

} // namespace

std::vector<CSettingPageCatalog::ChannelEntry> CSettingPageCatalog::ChannelSelection(const ChannelTree& tree,
                                                                                     const wq::CEleChannel& channel)
{
    const char* order =
        tree.listOrderWithSubs != nullptr && channel.HasSubChannel() ? tree.listOrderWithSubs : tree.listOrder;
    std::vector<ChannelEntry> selection;
    for (const char* letter = order; *letter != 0; ++letter) {
        ChannelEntry entry;
        entry.letter = *letter;
        switch (*letter) {
        case 'S':
            entry.name = m_table.shared.storage;
            break;
        case 'A':
            entry.name = tree.alarm ? m_table.shared.alarm : nullptr;
            break;
        case 'D':
            entry.name = tree.dio ? m_table.shared.dio : nullptr;
            break;
        default:
            for (const ChannelPage& page : tree.pages)
                if (page.tab == *letter && (page.shows == nullptr || page.shows(channel))) {
                    entry.vendor = &page;
                    entry.name = page.page;
                    break;
                }
        }
        entry.page = dynamic_cast<CBasicPage*>(MadePage(entry.name));
        if (entry.page != nullptr)
            selection.push_back(entry);
    }
    return selection;
}

void CSettingPageCatalog::LoadChannelEntry(const ChannelEntry& entry, const ChannelTree& tree, wq::CEleChannel& channel,
                                           const std::shared_ptr<wq::CElementBase>& keep, wq::CElementBase* focus)
{
    const bool subs = entry.vendor != nullptr ? entry.vendor->subs : entry.letter == 'S' && tree.subs;
    PageLoad load{*this, &channel};
    if (subs) {
        load.sub0 = channel.GetSubChannel(0);
        load.sub1 = channel.GetSubChannel(1);
    }
    if (entry.letter == 'D')
        load.focus = focus;
    LoadPage(entry.name, load, keep);
}

void CSettingPageCatalog::ShowChannelTree(const ChannelTree& tree, wq::CEleChannel& channel,
                                          const std::shared_ptr<wq::CElementBase>& keep, bool same,
                                          wq::CElementBase* focus)
{
    // The vendor's pages are made together the first time the tree is needed.
    for (const ChannelPage& vendorPage : tree.pages) {
        const int slot = SlotIndex(vendorPage.page);
        CWnd* page = PageAt(slot);
        if (page == nullptr || page->GetSafeHwnd() != nullptr || !MakeWindow(slot))
            continue;
        if (vendorPage.hosts)
            if (auto* basic = dynamic_cast<CBasicPage*>(page))
                basic->SetViewerHosts(m_hosts[0], m_hosts[1], m_hosts[2]);
    }
    // A channel that its vendor does not claim changes nothing at all.
    if (tree.vendor == nullptr || !tree.vendor(channel))
        return;
    if (!tree.videoOnSubFocus)
        m_videoTab = nullptr;
    if (!tree.dio)
        m_dioTab = nullptr;

    wq::CEleChannel* sub0 = channel.GetSubChannel(0);
    wq::CEleChannel* sub1 = channel.GetSubChannel(1);
    if (m_hosts[0] != nullptr)
        m_hosts[0]->SetChannel(&channel);
    if (tree.subs) {
        if (sub0 != nullptr && m_hosts[1] != nullptr)
            m_hosts[1]->SetChannel(sub0);
        if (sub1 != nullptr && m_hosts[2] != nullptr)
            m_hosts[2]->SetChannel(sub1);
    }

    const std::vector<ChannelEntry> selection = ChannelSelection(tree, channel);
    std::vector<CBasicPage*> pages;
    for (const ChannelEntry& entry : selection)
        pages.push_back(entry.page);
    const bool hasPoints = !channel.dio_points.empty();
    const ChannelEntry* dio = nullptr;
    for (const ChannelEntry& entry : selection)
        if (entry.letter == 'D')
            dio = &entry;

    // Refreshed in place only while the tabs hold exactly the pages this channel selects; a
    // channel of the same model whose variant selects other pages gets its own tabs.
    if (same && m_channelTree == &tree && pages == m_shownPages) {
        for (const ChannelEntry& entry : selection)
            if (entry.letter != 'D')
                LoadChannelEntry(entry, tree, channel, keep, focus);
        if (dio != nullptr && hasPoints) {
            LoadChannelEntry(*dio, tree, channel, keep, focus);
            if (m_dioTab == nullptr) {
                m_dioTab = AddTab(Trans(tree.dioRefreshKey != nullptr ? tree.dioRefreshKey : tree.keys.dio).GetString(),
                                  dio->page);
                m_tabLetters.emplace_back(m_dioTab, 'D');
            }
        } else if (m_dioTab != nullptr && m_tabs != nullptr) {
            std::erase_if(m_tabLetters, [this](const auto& tab) { return tab.first == m_dioTab; });
            m_tabs->DeleteItem(m_dioTab->GetIndex());
            m_dioTab = nullptr;
        }
    } else {
        BeginRebuild();
        m_shownPages = pages;
        for (const ChannelEntry& entry : selection)
            LoadChannelEntry(entry, tree, channel, keep, focus);
        for (const char* letter = kCameraTabOrder; *letter != 0; ++letter)
            for (const ChannelEntry& entry : selection) {
                if (entry.letter != *letter)
                    continue;
                CXTPTabManagerItem* item = AddTab(Trans(CameraTitleKey(tree.keys, *letter)).GetString(), entry.page);
                m_tabLetters.emplace_back(item, *letter);
                if (*letter == 'M' || *letter == 'E')
                    m_optionalTab = item;
                if (*letter == 'V' && tree.videoOnSubFocus)
                    m_videoTab = item;
            }
        for (const char letter : {'S', 'A', 'D'})
            for (const ChannelEntry& entry : selection) {
                if (entry.letter != letter || (letter == 'D' && !hasPoints))
                    continue;
                CXTPTabManagerItem* item = AddTab(Trans(CameraTitleKey(tree.keys, letter)).GetString(), entry.page);
                m_tabLetters.emplace_back(item, letter);
                if (letter == 'D')
                    m_dioTab = item;
            }
        m_channelTree = &tree;
        // The tree's vendor pages stay (made together, each with its hosts), and the shared
        // pages it shows.
        std::vector<CWnd*> kept;
        for (const ChannelPage& vendorPage : tree.pages)
            kept.push_back(Page(vendorPage.page));
        for (const ChannelEntry& entry : selection)
            kept.push_back(entry.page);
        EndRebuild(kept);
    }

    if (focus != nullptr && m_tabs != nullptr) {
        const auto* subFocus = dynamic_cast<const wq::CEleChannel*>(focus);
        if (tree.videoOnSubFocus && m_videoTab != nullptr && subFocus != nullptr &&
            subFocus->GetClassNameW() == channel.GetClassNameW())
            m_tabs->SetSelectedItem(m_videoTab);
        else if (tree.dio && m_dioTab != nullptr && focus->GetClassNameW() == wq::CEleDIO::ClassName())
            m_tabs->SetSelectedItem(m_dioTab);
    }
    if (m_hosts[0] != nullptr)
        m_hosts[0]->Start();
    // The motion page draws its windows over the preview while its tab is the one in front.
    if (m_optionalTab != nullptr && m_tabs != nullptr && m_tabs->GetSelectedItem() == m_optionalTab)
        for (const ChannelEntry& entry : selection)
            if (entry.letter == 'M' || entry.letter == 'E') {
                const int slot = SlotIndex(entry.name);
                if (slot >= 0 && m_table.slots[size_t(slot)].preview)
                    m_table.slots[size_t(slot)].preview(*entry.page);
            }
}

char CSettingPageCatalog::SelectedTabLetter() const
{
    const CXTPTabManagerItem* selected = m_tabs != nullptr ? m_tabs->GetSelectedItem() : nullptr;
    for (const auto& [item, letter] : m_tabLetters)
        if (item == selected)
            return letter;
    return 0;
}

unsigned long CSettingPageCatalog::CopySectionsOfTab(int tab) const
{
    const CXTPTabManagerItem* item = m_tabs != nullptr ? m_tabs->GetItem(tab) : nullptr;
    for (const auto& [shown, letter] : m_tabLetters)
        if (shown == item && item != nullptr)
            return letter == 'V' ? 0x8 : letter == 'I' ? 0x104 : 0;
    return 0;
}

bool CSettingPageCatalog::HasVolumeChoice(const wq::CEleChannel& channel)
{
    if (channel.assigned_volume_changed)
        return true;
    for (int i = 0; i < channel.GetSubChannelCount(); ++i)
        if (const wq::CEleChannel* sub = channel.GetSubChannel(i); sub != nullptr && sub->assigned_volume_changed)
            return true;
    return false;
}

void CSettingPageCatalog::WriteChannelPages(wq::CEleChannel& channel, bool storeOnly)
{
    const ChannelSaveBranch* branch = nullptr;
    for (const ChannelSaveBranch& candidate : m_table.saves)
        if (candidate.vendor != nullptr && candidate.vendor(channel)) {
            branch = &candidate;
            break;
        }
    if (branch == nullptr)
        return;
    // Only pages this channel was shown with are written: a page of another channel's tree keeps
    // that channel's values.
    const PageStore plain{&channel};
    if (branch->alarmOnly != nullptr && branch->alarmOnly(channel)) {
        StorePage(m_table.shared.alarm, plain, true);
        return;
    }
    PageStore withSubs{&channel, channel.GetSubChannel(0), channel.GetSubChannel(1)};
    const PageStore& storage = branch->storageSubs ? withSubs : plain;
    const char* order = storeOnly && branch->storeOrder != nullptr ? branch->storeOrder : branch->saveOrder;
    bool storageWritten = false;
    for (const char* letter = order; *letter != 0; ++letter) {
        if (*letter == 'S') {
            StorePage(m_table.shared.storage, storage, true);
            storageWritten = true;
            continue;
        }
        for (const ChannelSavePage& page : branch->pages)
            if (page.letter == *letter && (page.writes == nullptr || page.writes(channel)))
                StorePage(page.page, page.subs ? withSubs : plain, storeOnly && branch->storeUnmodified);
    }
    if (branch->dio)
        StorePage(m_table.shared.dio, plain);
    // The volume choice and the alarm settings are written whether or not their pages changed.
    if (!storageWritten)
        StorePage(m_table.shared.storage, storage, true);
    StorePage(m_table.shared.alarm, plain, true);
}

void CSettingPageCatalog::StoreChannelPages(wq::CEleChannel* channel)
{
    if (channel == nullptr || !wq::CCameraUtility::IsRuntimeSupportedChannel(channel->GetChannelClass()))
        return;
    WriteChannelPages(*channel, true);
}

void CSettingPageCatalog::ClearChannelMasks(wq::CEleChannel& channel)
{
    channel.modified_sections = 0;
    for (int i = 0; i < channel.GetSubChannelCount(); ++i)
        if (wq::CEleChannel* sub = channel.GetSubChannel(i))
            sub->modified_sections = 0;
}

void CSettingPageCatalog::SendElementSections(wq::CEleChannel& element)
{
    const unsigned long mask = element.modified_sections;
    const pelion::settings::AnsweredChannelSend::Send answered = [this](wq::CEleChannel& e, unsigned long m) {
        return m_kernel.UpdateVantorLensetupCodecs(e, m);
    };
    bool sent = false;
    for (CBasicPage* page : m_shownPages)
        if (auto* hook = dynamic_cast<pelion::settings::AnsweredChannelSend*>(page);
            hook != nullptr && hook->SendAnswered(element, mask, answered)) {
            sent = true;
            break;
        }
    if (!sent)
        m_kernel.UpdateVantorLensetup(element, mask);
    element.modified_sections = 0;
}

void CSettingPageCatalog::SendChannelSections(wq::CEleChannel& channel)
{
    SendElementSections(channel);
    if (channel.HasSubChannel())
        for (int i = 0; i < 2; ++i)
            if (wq::CEleChannel* sub = channel.GetSubChannel(i))
                SendElementSections(*sub);
}

void CSettingPageCatalog::SaveChannel(wq::CEleChannel& channel)
{
    // The sub-channels' masks as well as the main one's: the shown clone lives across Applies,
    // and a bit left from the last save would send its section again with the next one.
    ClearChannelMasks(channel);
    WriteChannelPages(channel, false);
    if (!channel.IsSameData(m_reference.get())) {
        SendChannelSections(channel);
        m_reference = CloneOf(&channel);
    }
    // What was sent is done with; a page that reads the masks on its next load sees no change.
    ClearChannelMasks(channel);
    m_kernel.UpdateSimpleAlarmRule(channel);
    if (HasVolumeChoice(channel))
        m_kernel.UpdateChannelStorage(channel);
}

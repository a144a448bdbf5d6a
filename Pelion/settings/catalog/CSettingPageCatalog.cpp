/*
 * Holds the pages of the settings window, makes them on demand from a table of slots and shows
 * those that belong to the selected element. ShowElement clones the element, Dispatch picks the
 * tree that serves it, and the tree makes, loads and tabs its pages. Saving stores the shown pages
 * into that clone and sends it to the kernel, with a second copy as the base for comparison.
 * OnElementUpdated brings in outside changes while pages with edits are passed over.
 * CreateSharedPages must come first, as it supplies the tab control in which page windows are
 * made.
 */
#include "Pelion/settings/catalog/CSettingPageCatalog.h"

#include "Pelion/common/dialogs/SkinAutoApplyScope.h"
#include "Pelion/settings/catalog/CatalogueParts.h"
#include "Pelion/settings/catalog/SettingsKernel.h"
#include "Pelion/settings/kit/CBasicPage.h"
#include "Pelion/settings/kit/CConfigViewerHost.h"
#include "Pelion/settings/kit/SettingsResources.h"
#include "TarselCommon/auth/CAuthManager.h"
#include "TarselKernel/camera/CCameraUtility.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/CEleMap.h"
#include "TarselKernel/elements/CEleMapHierarchy.h"
#include "TarselKernel/elements/CEleSchedule.h"
#include "TarselKernel/elements/CEleTarsel.h"
#include "TarselKernel/elements/CEleVantor.h"
#include "TarselKernel/elements/CEleVolume.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/units/CVantorUnit.h"
#include "platform/toolkit/tab/CXTPTabControl.h"

#include <algorithm>
#include <string_view>
#include <utility>

using namespace pelion::settings;

namespace {

/** The right that makes an account the recorder's administrator: it may manage the accounts. */
constexpr char16_t kAdministratorRight[] = u"CONFIG_USER_ACCOUNT";

// A fresh GUID belongs to no element in the kernel. Used as the shown GUID it makes IsElementShown
// answer false, so the next element shown gets its tabs rebuilt.
GUID CatalogueRandomGuid()
{
    GUID guid{};
    CoCreateGuid(&guid);
    return guid;
}

// A null element gives false, as the dynamic_cast then yields null. Callers rely on a true answer
// to static_cast the element to CEleChannel.
bool CatalogueIsCamera(const wq::CElementBase* element)
{
    const auto* channel = dynamic_cast<const wq::CEleChannel*>(element);
    return channel != nullptr && wq::CCameraUtility::IsRuntimeSupportedChannel(channel->GetChannelClass());
}

} // namespace

CSettingPageCatalog::CSettingPageCatalog(SettingsKernel& kernel, CatalogueTable table)
    : m_kernel(kernel), m_table(std::move(table)), m_shownGuid(CatalogueRandomGuid())
{
    // m_pages runs parallel to m_table.slots: one index serves both, so neither may change its
    // size or order afterwards. The entries start empty and are filled by PageAt.
    m_pages.resize(m_table.slots.size());
}

CSettingPageCatalog::~CSettingPageCatalog()
{
    // Dropping these two takes no element away from a page: each filled slot still holds the
    // element its page was loaded with until the slot itself is reset.
    m_reference.reset();
    m_shown.reset();
    for (auto it = m_pages.rbegin(); it != m_pages.rend(); ++it) {
        if (*it == nullptr || (*it)->page == nullptr)
            continue;
        // The window is destroyed while the page object is still whole, so the page's own message
        // handlers run. Left to the base class destructor, the derived part would already be gone.
        if ((*it)->page->GetSafeHwnd() != nullptr)
            (*it)->page->DestroyWindow();
        it->reset();
    }
}

void CSettingPageCatalog::SetViewerHosts(CConfigViewerHost* host1, CConfigViewerHost* host2, CConfigViewerHost* host3)
{
    m_hosts[0] = host1;
    m_hosts[1] = host2;
    m_hosts[2] = host3;
}

// ---- pages ------------------------------------------------------------------------------------

int CSettingPageCatalog::SlotIndex(const char16_t* name) const
{
    // Names are compared by content, not by pointer, and the first match wins. The answer -1 is
    // passed on freely: PageAt turns it into null and MakeWindow into false.
    if (name == nullptr)
        return -1;
    for (size_t i = 0; i < m_table.slots.size(); ++i)
        if (m_table.slots[i].name != nullptr && std::u16string_view(m_table.slots[i].name) == name)
            return static_cast<int>(i);
    return -1;
}

// Makes the page object on first use, without a window. A slot that has no factory still gets its
// record, so it answers null from then on and is not tried again.
CWnd* CSettingPageCatalog::PageAt(int slot)
{
    if (slot < 0 || slot >= static_cast<int>(m_pages.size()))
        return nullptr;
    std::unique_ptr<Made>& made = m_pages[size_t(slot)];
    if (made == nullptr) {
        made = std::make_unique<Made>();
        if (m_table.slots[size_t(slot)].make)
            made->page = m_table.slots[size_t(slot)].make(m_kernel.PageController());
    }
    return made->page.get();
}

CWnd* CSettingPageCatalog::Page(const char16_t* name) { return PageAt(SlotIndex(name)); }

// Makes the page's window once; a second call finds the handle and returns true at once. It fails
// for a bad slot, a slot without a page, or before the tab control is known. After a failed
// creation the page object stays in its slot, and the next call tries again.
bool CSettingPageCatalog::MakeWindow(int slot)
{
    CWnd* page = PageAt(slot);
    if (page == nullptr || m_tabs == nullptr)
        return false;
    if (page->GetSafeHwnd() != nullptr)
        return true;
    const PageSlot& entry = m_table.slots[size_t(slot)];
    bool made = false;
    {
        pelion::SkinAutoApplyScope skin;
        if (entry.create) {
            made = entry.create(*page, m_tabs);
        } else if (auto* dialog = dynamic_cast<CDialog*>(page)) {
            // MFC's CDialog constructor also stores the template id in m_nIDHelp, so a slot
            // without a create function is made from the template its page was constructed with.
            made = dialog->Create(dialog->m_nIDHelp, m_tabs) != FALSE;
        }
    }
    if (!made || page->GetSafeHwnd() == nullptr)
        return false;
    // The page stays hidden until the tab control shows it as the selected tab. The enabled state
    // is applied once here, and only to slots that ask for it.
    page->ShowWindow(SW_HIDE);
    if (entry.enables)
        if (auto* basic = dynamic_cast<CBasicPage*>(page))
            basic->EnableControls(m_enabled ? TRUE : FALSE);
    return true;
}

// Returns a page that has a window or null, so callers need no further check of the handle before
// they add it as a tab.
CWnd* CSettingPageCatalog::MadePage(const char16_t* name)
{
    const int slot = SlotIndex(name);
    return MakeWindow(slot) ? PageAt(slot) : nullptr;
}

// Finds a page only while it is in the shown list, and makes nothing. A shared page that exists
// but belongs to another element's tree gives null, which keeps StorePage from writing it into the
// wrong element.
CBasicPage* CSettingPageCatalog::ShownPage(const char16_t* name) const
{
    const int slot = SlotIndex(name);
    if (slot < 0 || m_pages[size_t(slot)] == nullptr)
        return nullptr;
    auto* page = dynamic_cast<CBasicPage*>(m_pages[size_t(slot)]->page.get());
    for (CBasicPage* shown : m_shownPages)
        if (shown == page)
            return page;
    return nullptr;
}

// Loads a page that has a window and a load function, and quietly skips others. It makes no
// window, so MadePage has to run first for a page that is to be filled.
void CSettingPageCatalog::LoadPage(const char16_t* name, const PageLoad& load,
                                   const std::shared_ptr<wq::CElementBase>& keep)
{
    const int slot = SlotIndex(name);
    CWnd* page = slot >= 0 ? PageAt(slot) : nullptr;
    if (page == nullptr || page->GetSafeHwnd() == nullptr || !m_table.slots[size_t(slot)].load)
        return;
    // An update does not load over what the user has changed and not applied; the page keeps the
    // element it was loaded from, which its edits belong to.
    if (auto* basic = dynamic_cast<CBasicPage*>(page);
        basic != nullptr && std::find(m_keptPages.begin(), m_keptPages.end(), basic) != m_keptPages.end())
        return;
    // The page may keep pointers into the element it shows: the element lives at least as long
    // as the page shows it.
    m_pages[size_t(slot)]->loadedWith = keep;
    // A separate snapshot of the values the page is about to show. The page may write into the
    // element itself, so NoteChangedMeanwhile needs this copy to tell an outside change from the
    // user's edit.
    m_pages[size_t(slot)]->shownAs = CloneOf(keep.get());
    m_table.slots[size_t(slot)].load(*page, load);
}

// Returns true only when the page was written into the store, and callers use that to decide
// whether to send anything. With `always` an unmodified page is written too, but a page that is
// not shown still is not.
bool CSettingPageCatalog::StorePage(const char16_t* name, const PageStore& store, bool always)
{
    const int slot = SlotIndex(name);
    CBasicPage* page = ShownPage(name);
    if (page == nullptr || !m_table.slots[size_t(slot)].store || (!always && !page->IsModified()))
        return false;
    m_table.slots[size_t(slot)].store(*page, store);
    return true;
}

void CSettingPageCatalog::CreateSharedPages(CXTPTabControl* tabWindow, bool enabled)
{
    // Both values must be set before the loop, since MakeWindow uses the tab control as parent and
    // passes the enabled state on. Shared pages made here are left alone by ReleasePagesOutside.
    m_tabs = tabWindow;
    m_enabled = enabled;
    for (size_t i = 0; i < m_table.slots.size(); ++i)
        if (m_table.slots[i].shared)
            MakeWindow(static_cast<int>(i));
}

// ---- the shown list -----------------------------------------------------------------------------

CXTPTabManagerItem* CSettingPageCatalog::AddTab(const WCHAR* title, CWnd* page)
{
    if (m_tabs == nullptr)
        return nullptr;
    // Inserting at the current count appends, so the order of the calls is the order of the tabs.
    // Without a page the tab is made with a null window.
    return m_tabs->InsertItem(m_tabs->GetItemCount(), title, page != nullptr ? page->GetSafeHwnd() : nullptr);
}

// Empties the lists and the tabs but destroys no page; that is left to ReleasePagesOutside. With
// m_elementTree null, the next ShowElementTree cannot take its reload shortcut and rebuilds the
// tabs.
void CSettingPageCatalog::ClearPages()
{
    m_shownPages.clear();
    m_videoTab = m_dioTab = m_optionalTab = nullptr;
    m_tabLetters.clear();
    m_elementTree = nullptr;
    m_channelTree = nullptr;
    if (m_tabs != nullptr)
        m_tabs->DeleteAllItems();
}

// Hides the tab control while its tabs are replaced. EndRebuild has to follow on whatever path is
// taken, or the control stays hidden.
void CSettingPageCatalog::BeginRebuild()
{
    ClearPages();
    if (m_tabs != nullptr && m_tabs->GetSafeHwnd() != nullptr)
        m_tabs->ShowWindow(SW_HIDE);
}

// Pages are released while the control is still hidden. The list may contain null for pages that
// could not be made; these match nothing, as it is compared with existing pages.
void CSettingPageCatalog::EndRebuild(const std::vector<CWnd*>& kept)
{
    ReleasePagesOutside(kept);
    if (m_tabs == nullptr || m_tabs->GetSafeHwnd() == nullptr)
        return;
    m_tabs->ShowWindow(SW_SHOW);
    // Nothing is moved or resized here; SWP_FRAMECHANGED makes the control work out its frame and
    // client area again for the new set of tabs.
    m_tabs->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
    m_tabs->InvalidateRect(nullptr, FALSE);
}

void CSettingPageCatalog::ReleasePagesOutside(const std::vector<CWnd*>& kept)
{
    const auto inTabs = [this](const CWnd* page) {
        for (int i = 0; m_tabs != nullptr && i < m_tabs->GetItemCount(); ++i)
            if (const CXTPTabManagerItem* item = m_tabs->GetItem(i); item != nullptr && item->GetHandle() == page->GetSafeHwnd())
                return true;
        return false;
    };
    // In reverse order, as the catalogue's end destroys them: a page may hold another one of its
    // tree (made before it).
    for (size_t slot = m_pages.size(); slot-- > 0;) {
        std::unique_ptr<Made>& made = m_pages[slot];
        if (made == nullptr || made->page == nullptr || m_table.slots[slot].shared)
            continue;
        CWnd* page = made->page.get();
        // The handle is tested before the tabs are searched: a tab without a page has a null
        // handle and would otherwise match any page that has no window.
        if (std::find(kept.begin(), kept.end(), page) != kept.end() || (page->GetSafeHwnd() != nullptr && inTabs(page)))
            continue;
        // A preview playing into the page stops before its window goes with the page's.
        for (CConfigViewerHost* host : m_hosts)
            if (host != nullptr && page->GetSafeHwnd() != nullptr && host->GetViewerWindow() != nullptr &&
                ::IsChild(page->GetSafeHwnd(), host->GetViewerWindow()))
                host->Stop();
        // These lists hold bare pointers. The page must leave them before it is deleted, or the
        // next walk through them would touch freed memory.
        if (auto* basic = dynamic_cast<CBasicPage*>(page)) {
            std::erase(m_keptPages, basic);
            std::erase(m_changedMeanwhile, basic);
            std::erase(m_shownPages, basic);
        }
        if (page->GetSafeHwnd() != nullptr)
            page->DestroyWindow();
        // Resetting the whole record, not just the page, lets PageAt make the page afresh the next
        // time its element is selected.
        made.reset();
    }
}

// Matches the selected tab to a shown page by window handle. It gives null when no tab is
// selected, and for a tab whose page is not in the shown list, such as the channel information
// page.
CBasicPage* CSettingPageCatalog::SelectedPage() const
{
    const CXTPTabManagerItem* item = m_tabs != nullptr ? m_tabs->GetSelectedItem() : nullptr;
    if (item == nullptr || item->GetHandle() == nullptr)
        return nullptr;
    for (CBasicPage* page : m_shownPages)
        if (page->GetSafeHwnd() == item->GetHandle())
            return page;
    return nullptr;
}

// Stops at the first page that refuses, so the pages after it are not asked. With no shown pages
// the answer is true.
bool CSettingPageCatalog::ValidatePages()
{
    for (CBasicPage* page : m_shownPages)
        if (!page->Validate())
            return false;
    return true;
}

bool CSettingPageCatalog::IsAnyPageModified()
{
    for (CBasicPage* page : m_shownPages)
        if (page->IsModified())
            return true;
    return false;
}

bool CSettingPageCatalog::ArePagesReady()
{
    for (CBasicPage* page : m_shownPages)
        if (!page->IsReady())
            return false;
    return true;
}

void CSettingPageCatalog::ClearPagesModified()
{
    for (CBasicPage* page : m_shownPages)
        page->ClearModified();
    // What was saved is what the pages show now: a later notice of it is no change meanwhile.
    KeepShownAs();
    m_changedMeanwhile.clear();
}

CSettingPageCatalog::Made* CSettingPageCatalog::MadeOf(const CBasicPage* page)
{
    for (const std::unique_ptr<Made>& made : m_pages)
        if (made != nullptr && made->page.get() == page)
            return made.get();
    return nullptr;
}

// Gives the shown pages one common snapshot of the element as it stands now. It is taken after a
// save, so that the notice which echoes the save compares as unchanged.
void CSettingPageCatalog::KeepShownAs()
{
    if (m_shown == nullptr)
        return;
    const std::shared_ptr<const wq::CElementBase> now = CloneOf(m_shown.get());
    for (CBasicPage* page : m_shownPages)
        if (Made* made = MadeOf(page))
            made->shownAs = now;
}

// Compares what each kept page was loaded with against the new state and lets the page judge
// whether that touches what it shows. A page already noted stays noted, even if a later update
// takes the change back.
void CSettingPageCatalog::NoteChangedMeanwhile(const std::vector<CBasicPage*>& kept, const wq::CElementBase& now)
{
    for (CBasicPage* page : kept) {
        const Made* made = MadeOf(page);
        if (made == nullptr || made->shownAs == nullptr ||
            std::find(m_changedMeanwhile.begin(), m_changedMeanwhile.end(), page) != m_changedMeanwhile.end())
            continue;
        if (page->ShowsChangeBetween(*made->shownAs, now))
            m_changedMeanwhile.push_back(page);
    }
}

void CSettingPageCatalog::ReloadPagesChangedMeanwhile()
{
    if (m_shown == nullptr || m_changedMeanwhile.empty())
        return;
    // The list is emptied before Show runs, so a notice that arrives during loading starts from a
    // clean list and can note pages again.
    const std::vector<CBasicPage*> reloaded = std::exchange(m_changedMeanwhile, {});
    // Every other page that holds edits keeps them; the reloaded ones show the element as the
    // catalogue holds it now (caught up with the recorder), their edits given up.
    std::vector<CBasicPage*> kept;
    for (CBasicPage* page : PagesWithEdits())
        if (std::find(reloaded.begin(), reloaded.end(), page) == reloaded.end())
            kept.push_back(page);
    // With the modified mark gone, PagesWithEdits no longer counts these pages, so an update that
    // comes in while they load does not hold them back.
    for (CBasicPage* page : reloaded)
        page->ClearModified();
    // The live element becomes the new comparison base. If the kernel no longer has the element,
    // the shown copy stands in for it.
    const wq::CElementBase* live = m_kernel.GetElementBase(m_shown->GetGuid());
    // LoadPage passes over the pages in m_keptPages. The previous list is put aside and restored
    // afterwards, because this call can run inside another load that has a list of its own.
    std::vector<CBasicPage*> outer = std::exchange(m_keptPages, std::move(kept));
    Show(m_shown, live != nullptr ? *live : *m_shown, nullptr, {});
    m_keptPages = std::move(outer);
}

void CSettingPageCatalog::RefreshPageSchedules()
{
    for (CBasicPage* page : m_shownPages)
        page->RefreshSchedule();
}

void CSettingPageCatalog::StopViewerHosts()
{
    for (CConfigViewerHost* host : m_hosts)
        if (host != nullptr)
            host->Stop();
}

// ---- showing ------------------------------------------------------------------------------------

void CSettingPageCatalog::ShowElement(wq::CElementBase* element, wq::CElementBase* focus, const ElementList& list)
{
    m_changedMeanwhile.clear();
    // No element means no right to see it. The hosts are stopped before the pages go, and with
    // m_shown reset a later save or update notice returns at once.
    if (element == nullptr) {
        StopViewerHosts();
        ShowNoPermissionPage();
        m_shownGuid = GUID_NULL;
        m_shown.reset();
        m_reference.reset();
        return;
    }
    std::shared_ptr<wq::CElementBase> clone = CloneOf(element);
    if (clone == nullptr)
        return;
    Show(std::move(clone), *element, focus, list);
}

// Keeps two copies: the clone, which the pages show and write into, and the reference, which stays
// as it was read. Saving compares the two, and CatchUp uses the reference as the base for merging
// an update.
void CSettingPageCatalog::Show(std::shared_ptr<wq::CElementBase> clone, const wq::CElementBase& given,
                               wq::CElementBase* focus, const ElementList& list)
{
    // The element given may be the one shown, which the pages let go of as they load the clone.
    std::shared_ptr<wq::CElementBase> reference = CloneOf(&given);
    // Holds the element shown so far until this call ends, even if a notice during loading
    // replaces m_shown. LoadPage lets go of a page's old element before the page loads, when the
    // page may still point into it.
    const std::shared_ptr<wq::CElementBase> previous = m_shown;
    // Must be found out before m_shownGuid is overwritten below, since it compares the new element
    // with the one recorded there.
    const bool same = IsElementShown(clone.get());
    Dispatch(*clone, clone, same, focus, list);
    // Recorded as shown whether or not a tree served it: a class without a tree leaves the tabs
    // as they were.
    m_shownGuid = clone->GetGuid();
    m_shown = std::move(clone);
    m_reference = std::move(reference);
}

void CSettingPageCatalog::Dispatch(wq::CElementBase& clone, const std::shared_ptr<wq::CElementBase>& keep, bool same,
                                   wq::CElementBase* focus, const ElementList& list)
{
    // Cameras are tried first and end here even when no channel tree fits; they do not fall
    // through to the element trees.
    if (CatalogueIsCamera(&clone)) {
        auto& channel = static_cast<wq::CEleChannel&>(clone);
        if (const ChannelTree* tree = m_table.Tree(channel.GetChannelClass(), &channel))
            ShowChannelTree(*tree, channel, keep, same, focus);
        return;
    }
    const CString type = clone.GetClassNameW();
    for (const ElementTree& tree : m_table.elements) {
        // Several trees may name the same class. The first one whose `serves` accepts the element
        // is taken, so a tree without that test must stand after the more specific ones.
        if (type != tree.elementClass || (tree.serves != nullptr && !tree.serves(clone)))
            continue;
        if (tree.stopsHosts)
            StopViewerHosts();
        ShowElementTree(tree, clone, keep, same, focus, list);
        return;
    }
}

// Asks whether the tabs now shown also fit this element, not whether it is the same element. It
// looks up the element last shown and compares class, then the model for cameras (ignoring case)
// or the GUI type for schedules. Going from one camera to another of the same model therefore
// gives true, and the tabs can be reloaded instead of rebuilt. If the last element has left the
// kernel, the answer is false.
bool CSettingPageCatalog::IsElementShown(const wq::CElementBase* element)
{
    const wq::CElementBase* live = element != nullptr ? m_kernel.GetElementBase(m_shownGuid) : nullptr;
    if (live == nullptr || live->GetClassNameW() != element->GetClassNameW())
        return false;
    if (CatalogueIsCamera(live))
        return static_cast<const wq::CEleChannel*>(live)->vmodel.CompareNoCase(
                   static_cast<const wq::CEleChannel*>(element)->vmodel) == 0;
    if (const auto* schedule = dynamic_cast<const wq::CEleSchedule*>(live))
        return schedule->GetGuiType() == static_cast<const wq::CEleSchedule*>(element)->GetGuiType();
    return true;
}

std::vector<CBasicPage*> CSettingPageCatalog::PagesWithEdits()
{
    std::vector<CBasicPage*> edited;
    for (CBasicPage* page : m_shownPages)
        if (page->IsModified())
            edited.push_back(page);
    return edited;
}

void CSettingPageCatalog::OnElementUpdated(const wq::CElementBase* element)
{
    if (m_shown == nullptr || element == nullptr)
        return;
    const wq::CElementBase* given = element;
    if (element->GetGuid() != m_shown->GetGuid()) {
        // A notice for one of the shown camera's sub-channels carries another GUID. It is treated
        // as an update of the camera itself, which is read again from the kernel; notices for
        // other elements are ignored.
        const auto* shown = dynamic_cast<const wq::CEleChannel*>(m_shown.get());
        if (shown == nullptr || !shown->HasSubChannel() || shown->FindSubChannel(element->GetGuid()) == nullptr)
            return;
        given = m_kernel.GetElementBase(m_shown->GetGuid());
    }
    // An update that comes while the user has changed something and not applied it (another
    // client's change, or the late notice of an earlier send) must not take those edits away.
    std::vector<CBasicPage*> edited = PagesWithEdits();
    // A camera page writes only into the channel copy it loaded, and what it sends goes from
    // that copy: while one of them holds edits the copy stays, and catches up with the recorder
    // wherever it still holds what it was taken with; the untouched pages show it again, the
    // edited ones keep their edits (and write only those). A copy that cannot catch up value by
    // value stays as it is, and all of its pages wait for the notice that follows their send.
    if (!edited.empty() && CatalogueIsCamera(m_shown.get())) {
        auto* copy = static_cast<wq::CEleChannel*>(m_shown.get());
        const auto* base = dynamic_cast<const wq::CEleChannel*>(m_reference.get());
        const auto* now = dynamic_cast<const wq::CEleChannel*>(given);
        // Noted before the catch-up is tried, so that pages touched by the change are remembered
        // even when the copy cannot catch up and the method returns early.
        if (now != nullptr)
            NoteChangedMeanwhile(edited, *now);
        if (base == nullptr || now == nullptr || !copy->CatchUp(*base, *now))
            return;
        // The edited pages are passed over by LoadPage during this Show. The outer list is put
        // back afterwards, because a load may bring in a further notice that runs through here
        // again.
        std::vector<CBasicPage*> outer = std::exchange(m_keptPages, std::move(edited));
        // The same copy again: the base of the next catch-up is the channel as read now.
        Show(m_shown, *given, nullptr, {});
        m_keptPages = std::move(outer);
        return;
    }
    // The user's pending choice goes into the copy to show, never into the kernel's element.
    std::shared_ptr<wq::CElementBase> clone = CloneOf(given);
    if (clone == nullptr)
        return;
    // Has to happen before Show: the pages load from this clone, and the user's pending volume
    // would vanish from them if it were copied in later.
    KeepVolumeChoice(m_shown.get(), clone.get());
    NoteChangedMeanwhile(edited, *given);
    // The pages of other elements write into the element they are given when saved: those with
    // edits keep them, the others show the update.
    // (A load that brings a notice of its own leaves this one's list as it was.)
    std::vector<CBasicPage*> outer = std::exchange(m_keptPages, std::move(edited));
    Show(std::move(clone), *given, nullptr, {});
    m_keptPages = std::move(outer);
}

// Carries over the assigned volume and its changed mark, nothing else. Both elements must be
// channels with the same channel id; otherwise the update is left as it came.
void CSettingPageCatalog::KeepVolumeChoice(const wq::CElementBase* shown, wq::CElementBase* updated)
{
    const auto* from = dynamic_cast<const wq::CEleChannel*>(shown);
    auto* to = dynamic_cast<wq::CEleChannel*>(updated);
    if (from == nullptr || to == nullptr || from->channel_id != to->channel_id)
        return;
    to->assigned_volume = from->assigned_volume;
    to->assigned_volume_changed = from->assigned_volume_changed;
}

void CSettingPageCatalog::ShowNoPermissionPage()
{
    ClearPages();
    const int slot = SlotIndex(m_table.noPermissionPage);
    // If the page cannot be made, the rebuild is still finished with an empty list, which releases
    // the former element's pages and brings the tab control back.
    if (slot < 0 || !MakeWindow(slot)) {
        EndRebuild({});
        return;
    }
    CWnd* page = PageAt(slot);
    if (auto* basic = dynamic_cast<CBasicPage*>(page))
        m_shownPages.push_back(basic);
    if (m_tabs != nullptr && m_tabs->GetSafeHwnd() != nullptr)
        m_tabs->ShowWindow(SW_HIDE);
    AddTab(Trans(u"@#Information@@1-24-100212").GetString(), page);
    EndRebuild({page});
}

void CSettingPageCatalog::ShowChannelInformationPage(int)
{
    StopViewerHosts();
    ClearPages();
    // With a random GUID and no shown element, the next selection rebuilds the tabs and saving
    // does nothing. The page is not put into the shown list either, so it takes no part in
    // validation.
    m_shownGuid = CatalogueRandomGuid();
    m_shown.reset();
    m_reference.reset();
    CWnd* page = MadePage(m_table.channelInformationPage);
    if (page != nullptr)
        AddTab(Trans(u"@#Information@@1-24-090219").GetString(), page);
    EndRebuild({page});
}

void CSettingPageCatalog::ReloadProgramSettingPages()
{
    // These pages depend on the program's settings alone, so the load carries no element. LoadPage
    // skips either page if it has no window yet.
    const PageLoad load{*this, nullptr, nullptr, nullptr, nullptr, nullptr, m_kernel.GetPelionConfig()};
    for (const char16_t* name : {catalogue::kDisplayPage, catalogue::kMultiMonitorPage})
        LoadPage(name, load, nullptr);
}

// ---- element trees --------------------------------------------------------------------------------

bool CSettingPageCatalog::IsAdministrator(const wq::CElementBase& element)
{
    const wq::CAuthManager& rights = wq::CAuthManager::GetInstance();
    if (const wq::CVantorUnit* unit = element.GetVantorUnit())
        return rights.IsFunctionAuth(unit->m_address.GetString(), kAdministratorRight) != 0;
    // The workstation belongs to no recorder: the administrator of any of them.
    for (int i = 0; i < m_kernel.GetVantorUnitCount(); ++i)
        if (const wq::CVantorUnit* unit = m_kernel.GetVantorUnit(i);
            unit != nullptr && rights.IsFunctionAuth(unit->m_address.GetString(), kAdministratorRight) != 0)
            return true;
    return false;
}

// Decides about the tab alone. A page whose tab is withheld is still made, loaded and, if listed,
// stored on saving.
bool CSettingPageCatalog::TabShownFor(TabShown rule, const wq::CElementBase& element)
{
    switch (rule) {
    case TabShown::SingleRecorder:
        return !m_kernel.IsMultiNvr();
    case TabShown::Administrator:
        return IsAdministrator(element);
    case TabShown::Always:
        break;
    }
    return true;
}

void CSettingPageCatalog::ShowElementTree(const ElementTree& tree, wq::CElementBase& element,
                                          const std::shared_ptr<wq::CElementBase>& keep, bool same,
                                          wq::CElementBase* focus, const ElementList& list)
{
    // Stays parallel to tree.pages, with null where a page could not be made, so the same index is
    // good for both in the loops below.
    std::vector<CWnd*> pages;
    for (const ElementPage& entry : tree.pages)
        pages.push_back(MadePage(entry.page));
    const PageLoad load{*this, &element, nullptr, nullptr, focus, &list, m_kernel.GetPelionConfig()};
    const auto loadAll = [&] {
        for (size_t i = 0; i < tree.pages.size(); ++i)
            if (pages[i] != nullptr)
                LoadPage(tree.pages[i].page, load, keep);
    };
    // When the same tree is already up, the tabs and the selected tab stay and the pages are just
    // loaded again. The tree is compared by address, which works because the trees live in
    // m_table.
    if (same && !tree.alwaysRebuilds && m_elementTree == &tree) {
        loadAll();
        return;
    }
    BeginRebuild();
    for (size_t i = 0; i < tree.pages.size(); ++i)
        if (auto* page = dynamic_cast<CBasicPage*>(pages[i]); page != nullptr && tree.pages[i].listed)
            m_shownPages.push_back(page);
    loadAll();
    for (size_t i = 0; i < tree.pages.size(); ++i)
        if (pages[i] != nullptr && TabShownFor(tree.pages[i].tab, element))
            AddTab(Trans(tree.pages[i].title).GetString(), pages[i]);
    // Set after BeginRebuild, which clears it. SaveSchedule later walks this tree to find the
    // pages to store.
    m_elementTree = &tree;
    // Passing all of the tree's pages protects those without a tab, which ReleasePagesOutside
    // would otherwise not find among the tabs and destroy.
    EndRebuild(pages);
}

// ---- saving ---------------------------------------------------------------------------------------

void CSettingPageCatalog::SaveIfModified()
{
    if (IsAnyPageModified())
        SaveShownElement();
    // Runs even when nothing was saved: it also renews the snapshots and forgets the changes noted
    // meanwhile.
    ClearPagesModified();
}

void CSettingPageCatalog::SaveShownElement()
{
    if (m_shown == nullptr)
        return;
    wq::CElementBase& element = *m_shown;
    const CString type = element.GetClassNameW();
    if (type == wq::CEleVantor::ClassName()) {
        // A recorder's save also goes through the workstation pages. StorePage answers false for
        // those that are not shown or not modified, so nothing is written needlessly.
        SaveRecorder(static_cast<wq::CEleVantor&>(element));
        SaveWorkstation();
    } else if (type == wq::CEleTarsel::ClassName()) {
        SaveWorkstation();
    } else if (type == wq::CEleSchedule::ClassName()) {
        SaveSchedule(static_cast<wq::CEleSchedule&>(element));
    } else if (CatalogueIsCamera(&element)) {
        SaveChannel(static_cast<wq::CEleChannel&>(element));
    } else if (type == wq::CEleMap::ClassName()) {
        // The page writes into the shown clone first, and the kernel is then given that clone; an
        // unmodified page sends nothing.
        if (StorePage(catalogue::kMapConfigPage, PageStore{&element}))
            m_kernel.UpdateMap(static_cast<wq::CEleMap&>(element));
    } else if (type == wq::CEleMapHierarchy::ClassName()) {
        if (StorePage(catalogue::kMapHierarchyPage, PageStore{&element}))
            m_kernel.UpdateMapHierarchy(static_cast<wq::CEleMapHierarchy&>(element));
    }
    // Volumes, accounts, groups and alarm rules are edited in their own dialogs.
}

void CSettingPageCatalog::SaveRecorder(wq::CEleVantor& recorder)
{
    const PageStore store{&recorder};
    // Each comparison is with the copy as it stands at that moment: what the basic settings sent
    // is not sent again with the mail settings.
    if (StorePage(catalogue::kBasicPage, store) && !recorder.IsSameData(m_reference.get())) {
        m_kernel.UpdateVantorSystemBasic(recorder);
        m_kernel.UpdateAutoAck(recorder);
        m_kernel.UpdateRecycleDetails(recorder);
        m_kernel.UpdateVantorGlobalRemoteControl(recorder);
        // Moves the comparison base up to what was just sent. If the mail page is then stored
        // without changing a value, IsSameData holds and the mail settings are not sent.
        m_reference = CloneOf(&recorder);
    }
    // The device hierarchy is sent without comparing the recorder's data; a modified page is
    // enough. The update goes by the unit's GUID, so without a unit nothing is sent.
    if (StorePage(catalogue::kHierarchyPage, store))
        if (const wq::CVantorUnit* unit = recorder.GetVantorUnit())
            m_kernel.UpdateVantorDeviceHierarchy(unit->m_vantorGuid);
    if (StorePage(catalogue::kMailPage, store) && !recorder.IsSameData(m_reference.get())) {
        m_kernel.UpdateVantorMailSMTPSender(recorder);
        m_kernel.UpdateVantorAlarmSystemMailRule(recorder);
        m_reference = CloneOf(&recorder);
    }
}

void CSettingPageCatalog::SaveWorkstation()
{
    wq::ConfigPelion* settings = m_kernel.GetPelionConfig();
    if (settings == nullptr)
        return;
    // Here the pages write straight into the kernel's settings object, not into a clone, so the
    // new values are in place before the notifications go out.
    const PageStore store{nullptr, nullptr, nullptr, settings};
    bool changed = false;
    if (StorePage(catalogue::kDisplayPage, store)) {
        m_kernel.NotifyCustomSettingConfigChanged();
        changed = true;
    }
    // Sends the same notification as the display page, so it goes out twice when both pages were
    // changed.
    if (StorePage(catalogue::kAdminOnlyPage, store)) {
        m_kernel.NotifyCustomSettingConfigChanged();
        changed = true;
    }
    if (StorePage(catalogue::kMultiMonitorPage, store)) {
        m_kernel.NotifyMultiMonitorConfigChanged();
        changed = true;
    }
    if (StorePage(catalogue::kHardwareMonitorPage, store)) {
        m_kernel.NotifyHWMConfigChanged();
        changed = true;
    }
    // The settings are written once, whatever changed.
    if (changed)
        m_kernel.SavePELIONConfigToDB(true);
}

void CSettingPageCatalog::SaveSchedule(wq::CEleSchedule& schedule)
{
    wq::CVantorUnit* unit = schedule.GetVantorUnit();
    const wq::CElementContainer* container = wq::CElementContainer::Of(unit);
    // A schedule with an empty id is new and is not looked up. An id the container does not know
    // leads to the same result: the schedule is created.
    const wq::CEleSchedule* existing =
        container != nullptr && !schedule.id.IsEmpty() ? container->FindScheduleById(schedule.id.GetString()) : nullptr;
    const bool actions = schedule.GetGuiType() == wq::GUI_TYPE_RPC;
    // The schedule's page is written into it whether or not it changed: a new schedule is made
    // of what the page shows.
    if (m_elementTree != nullptr)
        for (const ElementPage& entry : m_elementTree->pages)
            StorePage(entry.page, PageStore{&schedule}, true);
    if (unit == nullptr)
        return;
    wq::CEleVantor* recorder = wq::TarselBackground::RecorderOf(*unit);
    if (existing == nullptr) {
        m_kernel.UpdateVantorScheduleCreateTemplateItem(*unit, schedule);
        // The name is remembered as the saved element's id, since a new schedule has been given no
        // id here.
        m_savedElementId = schedule.GetName();
        return;
    }
    // The tag decides the kind. If the recorder's schedule has another tag than the edited one,
    // changing it in place is not enough; schedules of the RPC type are exempt and go on to the
    // plain change below.
    if (existing->tag.CompareNoCase(schedule.tag) != 0 && !actions) {
        // A schedule of another kind replaces the old one: removed under its id, created anew.
        const CString old = schedule.id;
        // The old id is copied first, because the removal still needs it; the schedule itself goes
        // out with an empty id and so counts as new. Removal comes before creation.
        schedule.id.Empty();
        m_kernel.UpdateVantorScheduleRemoveTemplateItem(*unit, old);
        m_kernel.UpdateVantorScheduleCreateTemplateItem(*unit, schedule);
        return;
    }
    m_kernel.UpdateVantorScheduleChangeTemplateItem(*unit, schedule);
    // Schedules of the RPC type also bear on the recorder's global remote control, which is sent
    // after the schedule so that it follows the changed version.
    if (actions && recorder != nullptr)
        m_kernel.UpdateVantorGlobalRemoteControl(*recorder);
}

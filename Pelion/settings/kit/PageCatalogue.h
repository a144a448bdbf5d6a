#pragma once

// What a page container asks of its page catalogue: the catalogue owns one instance of every
// page class, builds the pages of an element as tabs, and validates, stores and refreshes them.
// This base keeps the mechanics every catalogue shares (the tabs of the current set, validation
// in tab order stopping at the first refusal, the change flags, the preview hosts); a catalogue
// says which pages an element has, how they load from it and how the element is stored and sent.
// Pages never write to a recorder themselves: the catalogue sends the stored element.
//
// Thread: the user-interface thread only.

#include "platform/afx/CString.h"

#include <memory>
#include <vector>

class CBasicPage;
class CConfigViewerHost;
class CWnd;
class CXTPTabControl;

namespace wq {
class CElementBase;
struct ConfigPelion;
} // namespace wq

namespace pelion::settings {

using ElementList = std::vector<std::shared_ptr<wq::CElementBase>>;

class PageCatalogue {
public:
    virtual ~PageCatalogue();

    void SetViewerHosts(CConfigViewerHost* first, CConfigViewerHost* second, CConfigViewerHost* third);
    /** Makes every page as a hidden child of the tab control, with the editable flag. */
    void CreatePages(CXTPTabControl* tabs, bool editable);
    /** Shows the element's pages as tabs and loads them (the first tab selected). */
    void ShowElement(wq::CElementBase* element, wq::CElementBase* second, const ElementList& related);
    /** Validates the pages of the set in tab order; false at the first refusal. */
    bool ValidateAll();
    /** When a page of the set is modified: stores the element; then clears every change flag. */
    void StoreIfModified();
    bool IsAnyModified();
    bool IsAllReady();
    /** Loads the pages again from an updated element (the tab stays). */
    void Refresh(wq::CElementBase* element);
    /** Loads the workstation pages from the client settings. */
    virtual void ReloadWorkstation(wq::ConfigPelion*) {}
    void StopViewers();
    /** Stops the hosts, removes every tab and shows the information tab alone. */
    void ShowInformation();
    CString SavedElementName() const { return m_savedName; }
    /** The settings sections a camera's tab holds for Copy To and Default Setting: the video
     *  section (0x8) on the video tab, image and camera (0x104) on the image tab, 0 elsewhere. By
     *  default the camera trees' order: video second, image third. */
    virtual unsigned long CopySectionsOfTab(int tab) const { return tab == 1 ? 0x8 : tab == 2 ? 0x104 : 0; }

    /** The pages of the current set, in tab order. */
    const std::vector<CBasicPage*>& CurrentPages() const { return m_current; }
    CBasicPage* CurrentPage() const;
    CXTPTabControl* Tabs() const { return m_tabs; }
    wq::CElementBase* Element() const { return m_element; }
    CConfigViewerHost* Host(int index) const { return index >= 0 && index < 3 ? m_hosts[index] : nullptr; }

protected:
    struct Tab {
        CString caption;
        CBasicPage* page;
    };
    /** Every page the catalogue owns. */
    virtual std::vector<CBasicPage*> AllPages() = 0;
    /** The tabs of an element, in order; none for an element the catalogue does not edit. */
    virtual std::vector<Tab> TabsOf(wq::CElementBase& element) = 0;
    /** Loads the pages of the set from the element. */
    virtual void Load(wq::CElementBase& element, wq::CElementBase* second, const ElementList& related) = 0;
    /** The pages of the set store into the element, which is sent. */
    virtual void Store(wq::CElementBase& element) = 0;
    /** The information tab (none by default). */
    virtual Tab InformationTab() { return Tab{CString(), nullptr}; }

    CString m_savedName;

private:
    void ShowTabs(const std::vector<Tab>& tabs);

    CConfigViewerHost* m_hosts[3] = {nullptr, nullptr, nullptr};
    CXTPTabControl* m_tabs = nullptr;
    std::vector<CBasicPage*> m_current;
    wq::CElementBase* m_element = nullptr;
    wq::CElementBase* m_second = nullptr;
    ElementList m_related;
};

} // namespace pelion::settings

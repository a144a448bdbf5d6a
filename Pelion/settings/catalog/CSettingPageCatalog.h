#pragma once

// The object behind every row of settings tabs: it owns one instance of every settings page of
// the program, makes the page windows as children of its host's tab control, builds the tabs of
// the element to show from the row of the element's exact type (or, for a camera channel, of its
// channel class and vendor variant), keeps a copy of the shown element and, when asked, checks,
// stores and sends the pages' changes through the kernel. Three hosts own one each: the camera
// settings dialog, the page container dialog and the main window's settings view.
//
// The catalogue edits clones: kernel updates never change the element being edited, and a save
// compares the edited element with the copy taken when it was shown (or last sent), so that only
// changes are sent. A later element of the same kind (another recorder, another channel of the
// same model) reloads the pages in place; any other rebuilds the tabs.
//
// Thread: the user-interface thread only; the kernel's notices reach it through its host.

#include "Pelion/settings/catalog/CatalogueTable.h"
#include "platform/afx/CString.h"
#include "platform/win/Guid.h"

#include <memory>
#include <vector>

class CBasicPage;
class CConfigViewerHost;
class CWnd;
class CXTPTabControl;
class CXTPTabManagerItem;

namespace wq {
class CEleChannel;
class CElementBase;
class CEleSchedule;
class CEleVantor;
} // namespace wq

namespace pelion::settings {
class SettingsKernel;
} // namespace pelion::settings

class CSettingPageCatalog {
public:
    /** `kernel` outlives the catalogue; `table` says which pages make which trees. */
    explicit CSettingPageCatalog(pelion::settings::SettingsKernel& kernel,
                                 pelion::settings::CatalogueTable table = pelion::settings::ProgramCatalogueTable());
    ~CSettingPageCatalog();
    CSettingPageCatalog(const CSettingPageCatalog&) = delete;
    CSettingPageCatalog& operator=(const CSettingPageCatalog&) = delete;

    // ---- what a host calls, in this order -----------------------------------------------------
    /** The three live-preview holders the pages embed (host 1 the channel, 2 and 3 its
     *  sub-channels); not owned. */
    void SetViewerHosts(CConfigViewerHost* host1, CConfigViewerHost* host2, CConfigViewerHost* host3);
    /** Keeps the tab control and the editable flag and makes the windows of the pages that no
     *  camera model decides. */
    void CreateSharedPages(CXTPTabControl* tabWindow, bool enabled);
    /**
     * Shows the page tree of a clone of the element (null: the no-permission page alone). `focus`
     * is what the user picked below it (a digital I/O point or a sub-channel), `list` the
     * schedules of a power action that the actions page reads.
     */
    void ShowElement(wq::CElementBase* element, wq::CElementBase* focus = nullptr,
                     const pelion::settings::ElementList& list = {});
    /**
     * The kernel reports a changed element: the pages reload when it is the shown element, or a
     * sub-channel of it (then from the live parent); the user's pending volume choice stays.
     * What the user changed and has not applied is never loaded over: a page of an element tree
     * that holds such edits keeps them while the others follow the update. A camera's pages are
     * each bound to the very channel copy they loaded: while one of them holds edits, that copy
     * catches up with the update wherever it still holds what it was taken with, and the pages
     * without edits show it again; a copy that cannot catch up value by value stays, and all of
     * its pages wait (the send of their edits brings the next update).
     */
    void OnElementUpdated(const wq::CElementBase* element);

    /** Pages that kept the operator's unapplied edits through a change of what they show (the
     *  recorder reported it meanwhile: another client's change): they show out of date values
     *  where the operator did not type. Apply still writes only what the operator changed; the
     *  host says so and offers to reload them. Empty again after a save, a reload or another
     *  element shown. */
    const std::vector<CBasicPage*>& PagesChangedMeanwhile() const { return m_changedMeanwhile; }
    /** Loads the pages changed meanwhile again from the element as it is now: their unapplied
     *  edits are given up; the other pages keep theirs. */
    void ReloadPagesChangedMeanwhile();

    /** False at the first page of the shown list that refuses (it shows why); true for none. */
    bool ValidatePages();
    bool IsAnyPageModified();
    bool ArePagesReady();
    void ClearPagesModified();
    void RefreshPageSchedules();
    /** Stores and sends when a page is modified; then clears every change flag. */
    void SaveIfModified();
    /** Writes the pages into the shown element and sends it, by its type. */
    void SaveShownElement();
    /** Writes the changed pages of the channel's model into the channel (and its sub-channels)
     *  and sends nothing: the camera settings dialog sends itself. */
    void StoreChannelPages(wq::CEleChannel* channel);
    /** Sends the sections the pages marked on the channel and on its sub-channels, each element
     *  with its own mask, and clears the masks. A shown page that wrote a change the recorder
     *  answers into an element (AnsweredChannelSend) sends that element itself and awaits the
     *  answer. */
    void SendChannelSections(wq::CEleChannel& channel);
    /** The name of the schedule that the last save created (empty: none). */
    CString GetSavedElementId() const { return m_savedElementId; }
    /** The display and multi-monitor pages, from the program settings again. */
    void ReloadProgramSettingPages();
    void StopViewerHosts();
    /** The channel-information page alone; no element counts as shown. */
    void ShowChannelInformationPage(int = 0);

    // ---- what the builders use ----------------------------------------------------------------
    /** Appends a tab for the page's window (null: a tab without one). */
    CXTPTabManagerItem* AddTab(const WCHAR* title, CWnd* page);
    /** Empties the shown page list and deletes every tab; the windows stay. */
    void ClearPages();
    /** True when the tabs shown serve the element too: the live element of the shown GUID has
     *  its type (and, for channels, its vendor model; for schedules, its kind). */
    bool IsElementShown(const wq::CElementBase* element);
    /** The shown channel's pending recording-volume choice goes into the updated channel of the
     *  same id. */
    static void KeepVolumeChoice(const wq::CElementBase* shown, wq::CElementBase* updated);

    // ---- state --------------------------------------------------------------------------------
    const std::vector<CBasicPage*>& ShownPages() const { return m_shownPages; }
    /** The page of the selected tab (null when it is not a settings page). */
    CBasicPage* SelectedPage() const;
    /** The page object of a slot, made when first asked for; null when the table has no such
     *  page. Its window may not exist yet. */
    CWnd* Page(const char16_t* name);
    wq::CElementBase* ShownElement() const { return m_shown.get(); }
    wq::CElementBase* ReferenceCopy() const { return m_reference.get(); }
    GUID ShownGuid() const { return m_shownGuid; }
    CXTPTabControl* TabWindow() const { return m_tabs; }
    CConfigViewerHost* Host(int index) const { return index >= 0 && index < 3 ? m_hosts[index] : nullptr; }
    pelion::settings::SettingsKernel& Kernel() const { return m_kernel; }
    const pelion::settings::CatalogueTable& Table() const { return m_table; }
    /** The remembered tabs of a camera tree (null when absent). */
    CXTPTabManagerItem* VideoTab() const { return m_videoTab; }
    CXTPTabManagerItem* DioTab() const { return m_dioTab; }
    CXTPTabManagerItem* OptionalTab() const { return m_optionalTab; }
    /** The letter of the selected tab of a camera tree ('C' connection, 'V' video, 'I' image, 'M'
     *  motion, 'E' event, 'P' PTZ, 'S' storage, 'A' alarm, 'D' DIO); 0 for any other tree. */
    char SelectedTabLetter() const;
    /** The settings sections a tab's page holds for Copy To and Default Setting: the video section
     *  (0x8) under a camera's video tab, image and camera (0x104) under its image tab, 0 under any
     *  other (a tree whose video page is not built has another page at that place). */
    unsigned long CopySectionsOfTab(int tab) const;
    /** Whether the channel or a sub-channel has a recording volume chosen on the storage page:
     *  only then is its storage sent, as a save without that choice would take the camera off
     *  the volume it records to. */
    static bool HasVolumeChoice(const wq::CEleChannel& channel);

private:
    struct Made;

    void Show(std::shared_ptr<wq::CElementBase> clone, const wq::CElementBase& given, wq::CElementBase* focus,
              const pelion::settings::ElementList& list);
    void Dispatch(wq::CElementBase& clone, const std::shared_ptr<wq::CElementBase>& keep, bool same,
                  wq::CElementBase* focus, const pelion::settings::ElementList& list);
    void ShowNoPermissionPage();

    // Page trees of elements (recorders, the workstation, schedules, accounts...).
    void ShowElementTree(const pelion::settings::ElementTree& tree, wq::CElementBase& element,
                         const std::shared_ptr<wq::CElementBase>& keep, bool same, wq::CElementBase* focus,
                         const pelion::settings::ElementList& list);
    bool TabShownFor(pelion::settings::TabShown rule, const wq::CElementBase& element);
    bool IsAdministrator(const wq::CElementBase& element);

    // Page trees of camera channels.
    struct ChannelEntry;
    std::vector<ChannelEntry> ChannelSelection(const pelion::settings::ChannelTree& tree, const wq::CEleChannel& channel);
    void ShowChannelTree(const pelion::settings::ChannelTree& tree, wq::CEleChannel& channel,
                         const std::shared_ptr<wq::CElementBase>& keep, bool same, wq::CElementBase* focus);
    void LoadChannelEntry(const ChannelEntry& entry, const pelion::settings::ChannelTree& tree, wq::CEleChannel& channel,
                          const std::shared_ptr<wq::CElementBase>& keep, wq::CElementBase* focus);
    void WriteChannelPages(wq::CEleChannel& channel, bool storeOnly);

    // Saves.
    void SaveRecorder(wq::CEleVantor& recorder);
    void SaveWorkstation();
    void SaveSchedule(wq::CEleSchedule& schedule);
    void SaveChannel(wq::CEleChannel& channel);
    static void ClearChannelMasks(wq::CEleChannel& channel);
    /** One element of SendChannelSections. */
    void SendElementSections(wq::CEleChannel& element);
    /** Stores the shown page of that slot when it is modified (or always); true when it stored. */
    bool StorePage(const char16_t* name, const pelion::settings::PageStore& store, bool always = false);

    // Pages.
    int SlotIndex(const char16_t* name) const;
    CWnd* PageAt(int slot);
    /** The page with its window made (as a child of the tab window, inside the skin scope). */
    CWnd* MadePage(const char16_t* name);
    bool MakeWindow(int slot);
    /** A page of the shown list by its slot (null: not shown). */
    CBasicPage* ShownPage(const char16_t* name) const;
    void LoadPage(const char16_t* name, const pelion::settings::PageLoad& load,
                  const std::shared_ptr<wq::CElementBase>& keep);
    /** The pages of the shown list that hold edits the user has not applied. */
    std::vector<CBasicPage*> PagesWithEdits();
    void BeginRebuild();
    /** The tabs shown again; the windows of the pages that neither `kept` (the shown tree's)
     *  nor a tab holds go, and their page objects with them (made again when a tree needs them):
     *  hidden, they would stay for as long as the catalogue lives, a set for every model shown. */
    void EndRebuild(const std::vector<CWnd*>& kept);
    void ReleasePagesOutside(const std::vector<CWnd*>& kept);

    pelion::settings::SettingsKernel& m_kernel;
    pelion::settings::CatalogueTable m_table;
    CString m_savedElementId;
    std::vector<std::unique_ptr<Made>> m_pages; //< by slot index; destroyed in reverse order
    std::shared_ptr<wq::CElementBase> m_shown;
    std::shared_ptr<wq::CElementBase> m_reference;
    CXTPTabControl* m_tabs = nullptr;
    GUID m_shownGuid{};
    std::vector<CBasicPage*> m_shownPages;
    /** While an update reloads the shown element: the pages whose unapplied edits it leaves. */
    std::vector<CBasicPage*> m_keptPages;
    std::vector<CBasicPage*> m_changedMeanwhile;
    /** Notes the kept pages whose part of the element changed between their load and `now`. */
    void NoteChangedMeanwhile(const std::vector<CBasicPage*>& kept, const wq::CElementBase& now);
    /** The page's record (null: none). */
    Made* MadeOf(const CBasicPage* page);
    /** Every shown page now shows the element as it stands (after a save). */
    void KeepShownAs();
    CConfigViewerHost* m_hosts[3] = {nullptr, nullptr, nullptr};
    CXTPTabManagerItem* m_videoTab = nullptr;
    CXTPTabManagerItem* m_dioTab = nullptr;
    CXTPTabManagerItem* m_optionalTab = nullptr;
    std::vector<std::pair<CXTPTabManagerItem*, char>> m_tabLetters; //< the camera tree's tabs
    bool m_enabled = false;
    /** The tree whose tabs are shown (at most one of the two). */
    const pelion::settings::ElementTree* m_elementTree = nullptr;
    const pelion::settings::ChannelTree* m_channelTree = nullptr;
};

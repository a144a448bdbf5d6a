// The pattern window's start-up, its last state per account user and display, and the view state
// kept while the view is hidden.

#include "Pelion/pattern/window/CPatternWnd.h"

#include "Pelion/pattern/model/PatternText.h"
#include "Pelion/pattern/network/CWQNPBridge.h"
#include "Pelion/pattern/store/PatternImport.h"
#include "Pelion/pattern/store/PatternSettingsLoader.h"
#include "Pelion/pattern/store/PatternState.h"
#include "Pelion/pattern/store/PatternStateWriter.h"
#include "Pelion/pattern/store/TourlistDbLoader.h"
#include "Pelion/pattern/store/TourlistXmlLoader.h"
#include "Pelion/viewer/panels/CVideoControlPanel.h"
#include "TarselCommon/auth/CAuthManager.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselCommon/language/CMultiLanguage2.h"
#include "TarselCommon/utility/TarselCommonUtility.h"
#include "TarselCommon/config/ConfigHandler.h"
#include "TarselCommon/config/ConfigManager.h"
#include "TarselCommon/config/VmsConfigHandler.h"
#include "sdrv/viewer/ViewerDisplayOption.h"

#include <log4cpp/Category.hh>

#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <utility>

using wq::pattern::FromUtf8;
using wq::pattern::ToUtf8;

namespace {

log4cpp::Category& StateLog()
{
    return log4cpp::Category::getInstance("wq.vms.lumoplayer.pattern");
}

std::u16string AccountUser()
{
    return wq::CAuthManager::GetInstance().GetCurrentAccountUser();
}

std::u16string Decimal(int32_t n)
{
    return FromUtf8(std::to_string(n));
}

} // namespace

void CPatternWnd::SetSettingsStore(std::shared_ptr<wq::VmsConfigHandler> store)
{
    m_store = std::move(store);
    m_tourLoader = std::make_unique<TourlistDbLoader>(&m_tour, m_store);
}

std::u16string CPatternWnd::GetConfigFolder() const
{
    std::u16string exe = wq::TarselCommonUtility::GetExeFolder();
    while (!exe.empty() && exe.back() == u'/')
        exe.pop_back();
    if (exe.empty())
        return {};
    const std::u16string folder = exe + u"/../config/";
    std::error_code error;
    const std::filesystem::path path(ToUtf8(folder));
    if (!std::filesystem::is_directory(path, error) && !std::filesystem::create_directories(path, error)) {
        StateLog().info("[CPatternCtrlWnd]::OnBnClickedPattern, config_path [%s] is not existed", ToUtf8(folder).c_str());
        return {};
    }
    return folder;
}

std::u16string CPatternWnd::GetLastStatePath() const
{
    return GetConfigFolder() + u"last_state.xml";
}

std::u16string CPatternWnd::GetTourListPath() const
{
    return GetConfigFolder() + u"tourlist_" + AccountUser() + u".xml";
}

std::u16string CPatternWnd::GetPatternPath() const
{
    return GetConfigFolder() + u"pattern_" + AccountUser() + u".xml";
}

/** What the operator sees: a start's result shows its view only over the view it began with. */
struct CPatternWnd::ViewMark {
    std::u16string pattern; //< the pattern with the cells' viewers, as the tour-list file writes it
    bool layoutMode = false;
    size_t tourIndex = 0;
    bool touring = false;
    bool maximised = false;
    bool fullScreen = false;
    bool controlBar = false;

    bool operator==(const ViewMark&) const = default;
};

/** A start's reads, made on the settings writer's thread; what they found is handed to the window
 *  whole, once `done`. */
struct CPatternWnd::StartRead {
    // Set before the reads are handed over, not changed afterwards.
    std::string folder; //< the configuration folder (empty: none, nothing to import)
    std::string statePath;
    PatternSet tour; //< names the user, display and profile; the reads fill its patterns
    ViewMark view;   //< what showed when the start began (user-interface thread only)

    std::mutex lock;
    std::condition_variable finished;
    bool done = false; //< guarded by lock; the members below are the reads' until it is set
    bool settingsRead = false;
    std::vector<wq::CMsgVmsPatternDisplayOption> settings;
    std::u16string olderSettings; //< the older settings file's text, to import
    PatternState state;
    std::optional<int32_t> speedBound;
    std::vector<std::string> failures; //< logged by the window
};

void CPatternWnd::ReadStart(StartRead& read, wq::VmsConfigHandler* store)
{
    // Not owning: the reads run on the store's own writer, which outlives them.
    const std::shared_ptr<wq::VmsConfigHandler> handle(std::shared_ptr<wq::VmsConfigHandler>(), store);
    auto part = [&](const char* what, auto&& run) {
        try {
            if (!store)
                throw std::runtime_error("no settings store");
            run();
        } catch (const std::exception& e) {
            read.failures.push_back(std::string(what) + e.what());
        } catch (...) {
            read.failures.push_back(std::string(what) + "an unknown error");
        }
    };
    part("CPatternWnd::InitDisplayMode: the older files were not imported: ", [&] {
        if (read.folder.empty())
            return;
        PatternSet imported = read.tour;
        ImportOlderTourList(read.folder, imported, handle);
        read.olderSettings = ReadOlderSettings(read.folder);
    });
    part("[CPatternWnd] the pattern settings were not loaded: ", [&] {
        read.settings = PatternSettingsDbLoader::ReadStored(*store, read.tour.user);
        read.settingsRead = true;
    });
    part("[CPatternWnd] LoadTourList: the tour list was not loaded: ", [&] {
        TourlistDbLoader(&read.tour, handle).Load(u"");
    });
    part("CPatternWnd::InitDisplayMode: no viewer speed bound: ", [&] {
        int32_t bound = 0;
        if (LoadViewerSpeedBound(bound, handle) && bound > 0)
            read.speedBound = bound;
    });
    try {
        wq::pattern::LoadLatestPatternState(read.statePath, read.state);
    } catch (...) {
        read.failures.push_back("CPatternWnd::InitDisplayMode: the last state was not read");
    }
}

CPatternWnd::ViewMark CPatternWnd::MarkView()
{
    ViewMark mark;
    PatternSet shown;
    shown.patterns.emplace_back(u"");
    GetPattern(shown.patterns.back());
    TourlistXmlLoader(&shown).ToXml(mark.pattern);
    mark.layoutMode = m_layoutMode;
    mark.tourIndex = m_tourIndex;
    mark.touring = m_touring;
    mark.maximised = m_maximised;
    mark.fullScreen = m_fullScreen;
    mark.controlBar = m_controlBarShown;
    return mark;
}

void CPatternWnd::InitDisplayMode(const std::u16string& localAddress, int32_t displayNumber)
{
    if (displayNumber != -1)
        m_displayNumber = displayNumber;
    m_localAddress = localAddress;
    const std::u16string user = AccountUser();
    const std::u16string application = Decimal(m_displayNumber);
    // Edits of the same list made while an earlier start's reads were under way wait for this
    // one's; another user's or display's list is not this one's to keep.
    const bool sameList = m_tour.user == user && m_tour.application == application;
    if (m_tourEditedMeanwhile && m_startRead && !sameList)
        StateLog().warn("CPatternWnd::InitDisplayMode: the tour list edited before the rows of %s came is not kept",
                        ToUtf8(m_tour.user + u":" + m_tour.application).c_str());
    if (!sameList || !m_startRead)
        m_tourEditedMeanwhile = false;
    if (!m_startRead)
        m_settingsSavedMeanwhile = false;
    m_tour.profile = application;
    m_tour.user = user;
    m_tour.application = application;
    const std::u16string folder = GetConfigFolder();
    m_tourKey = GetTourListPath();
    // Until the reads come back the window records nothing: a state written now would replace
    // the stored one with the defaults. What the operator changes meanwhile is kept when they come.
    m_stateTracking = false;
    auto state = std::make_shared<PatternState>();
    state->id = m_tour.user + u":" + Decimal(m_displayNumber);
    m_state = state;
    if (!m_tourEditedMeanwhile) {
        // The stored list replaces the one on show (another user's, maybe) when it comes.
        StopTour();
        m_tour.patterns.clear();
        m_tourIndex = 0;
        RefreshTourControl();
    }

    auto read = std::make_shared<StartRead>();
    read->folder = ToUtf8(folder);
    read->statePath = ToUtf8(GetLastStatePath());
    read->tour = m_tour;
    read->tour.patterns.clear();
    read->state.id = state->id;
    // A start that follows one still under way compares with the view before the first.
    read->view = m_startRead ? m_startRead->view : MarkView();
    m_startRead = read;

    std::shared_ptr<wq::VmsConfigHandler> store = m_store;
    try {
        if (!store)
            store = wq::ConfigManager::instance()->getVmsConfigHandler();
    } catch (const std::exception& e) {
        StateLog().error("CPatternWnd::InitDisplayMode: no settings store: %s", e.what());
    }
    const HWND window = GetSafeHwnd();
    if (!store || !window) {
        // Nothing to hand the reads to, or no window to hand them back to.
        ReadStart(*read, store.get());
        read->done = true;
        m_startRead.reset();
        ApplyStart(*read, false);
        return;
    }
    // The reads go after the writes handed to the store before: they see every one of them, and
    // the interface thread waits for none.
    wq::VmsConfigHandler* const handler = store.get();
    const UINT message = StartReadMessage();
    // A key of its own: a later start's read must not take an earlier one's place in the queue,
    // ahead of what was handed over between the two.
    static uint64_t starts = 0;
    store->postWrite(
        "pattern-start:" + std::to_string(++starts),
        [handler, read] {
            {
                std::lock_guard<std::mutex> guard(read->lock);
                ReadStart(*read, handler);
                read->done = true;
            }
            read->finished.notify_all();
            return 1; // a read changes nothing: its failures go with its result
        },
        [window, message](int) { ::PostMessageW(window, message, 0, 0); });
}

UINT CPatternWnd::StartReadMessage()
{
    static const UINT message = RegisterWindowMessageW(u"WQ_PATTERN_START_READ");
    return message;
}

LRESULT CPatternWnd::OnStartRead(WPARAM, LPARAM)
{
    // Only the newest start's result shows: an older one's message finds a newer read here.
    const std::shared_ptr<StartRead> read = m_startRead;
    if (!read)
        return 0;
    {
        std::lock_guard<std::mutex> guard(read->lock);
        if (!read->done)
            return 0;
    }
    m_startRead.reset();
    ApplyStart(*read, false);
    return 0;
}

void CPatternWnd::KeepOnClose(StartRead& read)
{
    const bool changed = m_tourEditedMeanwhile || !(MarkView() == read.view);
    if (!changed)
        return; // nothing of the operator's waits: the stored rows stay as they are
    std::unique_lock<std::mutex> guard(read.lock);
    if (!read.finished.wait_for(guard, wq::ConfigHandler::kWriteWaitBound, [&] { return read.done; })) {
        StateLog().error("CPatternWnd::OnDestroy: the start's reads did not come back; the changes made "
                         "since are not kept");
        return;
    }
    guard.unlock();
    ApplyStart(read, true);
}

void CPatternWnd::KeepTourEdits(StartRead& read)
{
    std::vector<PatternInfo> merged = std::move(read.tour.patterns);
    size_t index = 0;
    if (m_tourEditedMeanwhile) {
        // An entry of a stored one's name is the operator's newer version of it.
        for (size_t i = 0; i < m_tour.patterns.size(); ++i) {
            const PatternInfo& added = m_tour.patterns[i];
            auto same = std::find_if(merged.begin(), merged.end(), [&](const PatternInfo& stored) {
                return wq::pattern::EqualsNoCase(stored.name, added.name);
            });
            if (same == merged.end())
                same = merged.insert(merged.end(), added);
            else
                *same = added;
            if (i == m_tourIndex)
                index = size_t(same - merged.begin());
        }
    }
    m_tour.patterns = std::move(merged);
    m_tourIndex = index;
}

void CPatternWnd::ApplyStart(StartRead& read, bool closing)
{
    for (const std::string& failure : read.failures)
        StateLog().error("%s", failure.c_str());
    const bool edited = m_tourEditedMeanwhile;
    const bool viewKept = !(MarkView() == read.view);
    // Options the operator changed (and saved) meanwhile are newer than the rows read; the older
    // file then waits for the next start.
    const bool settingsKept = std::exchange(m_settingsSavedMeanwhile, false);
    if (!closing && !settingsKept) {
        if (read.settingsRead)
            PatternSettingsDbLoader::ApplyStored(read.settings);
        if (!read.olderSettings.empty() && m_store) {
            // The older file's options over the stored ones, stored for the user; the file goes
            // once the database took them.
            PatternSettingsXmlLoader().ParseSettings(read.olderSettings);
            try {
                PatternSettingsDbLoader(m_store).SaveLater(
                    m_tour.user, [folder = read.folder](bool stored) { OlderSettingsStored(folder, stored); });
            } catch (const std::exception& e) {
                StateLog().error("CPatternWnd::InitDisplayMode: the older files were not imported: %s", e.what());
            }
        }
    }
    if (!closing) {
        wq::ViewerDisplayOption::instance().notifyWindows();
        if (read.speedBound)
            m_speedBound = uint32_t(*read.speedBound);
    }
    if (m_tourLoader && !dynamic_cast<TourlistDbLoader*>(m_tourLoader.get()) && !closing) {
        LoadTourList(m_tourKey); // a loader of its own (tests): read where it is
    } else {
        KeepTourEdits(read);
        if (!m_tour.patterns.empty() && !edited)
            m_tourIndex = 0;
        RefreshTourControl();
    }
    m_tourEditedMeanwhile = false;
    // The list the operator edited meanwhile was not stored yet: stored now with the stored one.
    if (edited)
        SaveTourList(m_tourKey);

    auto state = std::make_shared<PatternState>(read.state);
    state->id = m_state ? m_state->id : read.state.id;
    if (!viewKept && !closing) {
        SetLayoutMode(m_tour.patterns.empty());
        m_stateTracking = true;
        m_state = state;
        ApplyLastState(state);
        UpdateQualityLimit();
    } else {
        // The operator changed the view meanwhile (or the window goes): his view stays, and the
        // record takes what he changed over what was stored.
        m_stateTracking = true;
        m_state = state;
        const PatternState stored = *state;
        state->touring = m_touring;
        state->is_1x1_display = m_maximised;
        state->is_full_screen = m_fullScreen;
        state->show_vcp = m_controlBarShown;
        if (!m_layoutMode)
            state->current_pattern = int32_t(m_tourIndex);
        if (viewKept && stored != *state)
            WriteState();
        if (!closing)
            UpdateQualityLimit();
    }
    if (closing)
        return;
    StateLog().info("CPatternWnd::InitDisplayMode completed");
    if (m_started)
        m_started();
}

void CPatternWnd::ApplyLastState(const std::shared_ptr<PatternState>& state)
{
    if (!state || !m_state)
        return;
    if (state != m_state)
        *m_state = *state;
    const PatternState& record = *m_state;
    if (m_fullScreen != record.is_full_screen)
        ToggleFullScreen(false);
    // -1 (no entry yet) becomes a large unsigned index and so keeps the constructed pattern.
    const auto index = size_t(uint32_t(record.current_pattern));
    if (index < m_tour.patterns.size()) {
        m_tourIndex = index;
        m_saved.pattern = m_tour.patterns[index];
    } else {
        m_tourIndex = 0;
    }
    m_saved.maximised = record.is_1x1_display;
    m_saved.touring = record.touring;
    m_saved.controlBar = record.show_vcp;
    RestoreViewState();
}

void CPatternWnd::SaveViewState()
{
    SaveViewState(m_saved);
}

void CPatternWnd::RestoreViewState()
{
    RestoreViewState(m_saved);
}

void CPatternWnd::SaveViewState(SavedView& saved)
{
    if (GetSafeHwnd())
        KillTimer(kSyncRestoreTimer);
    m_syncRestorePending = false;
    saved.touring = m_touring;
    if (m_vcp->GetSafeHwnd())
        saved.controlBar = m_vcp->IsWindowVisible() != FALSE;
    saved.maximised = m_maximised;
    saved.synchronised = m_synchronised;
    m_maximised = false;
    GetPattern(saved.pattern);
    KeepOffLayoutViewers(saved.pattern);
    if (m_synchronised)
        SetSyncPlayback(false);
    StopTour();
    saved.focus = int32_t(m_focus);
    CloseAll();
}

void CPatternWnd::RestoreViewState(const SavedView& saved)
{
    HideCurrentCells();
    m_display = saved.pattern;
    ReapplyDisplay();
    m_maximised = saved.maximised;
    changeFocus(saved.focus + 1);
    ShowControlBar(saved.controlBar);
    if (saved.synchronised) {
        // The viewers first open their streams; the pattern then takes them in step. A timer
        // instead of a wait, so that the user-interface thread keeps serving the window.
        if (GetSafeHwnd()) {
            m_syncRestorePending = true;
            SetTimer(kSyncRestoreTimer, kSyncRestoreDelay);
        } else
            SetSyncPlayback(true);
    } else if (saved.touring) {
        StartTour();
    }
}

void CPatternWnd::Suspend()
{
    SaveViewState();
    if (m_bridge)
        m_bridge->SetActive(false);
}

void CPatternWnd::Resume()
{
    RestoreViewState();
    if (m_bridge)
        m_bridge->SetActive(true);
}

bool CPatternWnd::LoadPatternSettings(const std::u16string&)
{
    bool loaded = false;
    try {
        loaded = PatternSettingsDbLoader(m_store).Load(AccountUser());
    } catch (const std::exception& e) {
        StateLog().error("[CPatternWnd] the pattern settings were not loaded: %s", e.what());
    }
    wq::ViewerDisplayOption::instance().notifyWindows();
    return loaded;
}

bool CPatternWnd::SavePatternSettings(const std::u16string& path)
{
    // On the store's writer: changing an option does not wait for the disk.
    m_settingsPath = path;
    if (m_startRead)
        m_settingsSavedMeanwhile = true; // the start's rows are older than these options
    const HWND window = GetSafeHwnd();
    const UINT refused = PatternSettingsNotSavedMessage();
    try {
        PatternSettingsDbLoader(m_store).SaveLater(AccountUser(), [window, refused](bool stored) {
            if (!stored)
                ::PostMessageW(window, refused, 0, 0);
        });
        return true;
    } catch (const std::exception& e) {
        StateLog().error("[CPatternWnd] the pattern settings were not saved: %s", e.what());
    }
    PostMessage(refused);
    return false;
}

LRESULT CPatternWnd::OnPatternSettingsNotSaved(WPARAM, LPARAM)
{
    // One box at a time: every save of a refusing store fails alike.
    if (std::exchange(m_settingsRefusalShown, true))
        return 0;
    const std::u16string text =
        wq::CMultiLanguage2::Trans(u"@#Failed to open the output file:@@2-204-100401") + u"\n" + m_settingsPath;
    const std::u16string title = wq::CMultiLanguage2::Trans(u"@#Error@@2-204-090219");
    wq::_MessageBox::Show(this, text.c_str(), title.c_str(), MB_ICONERROR);
    m_settingsRefusalShown = false;
    return 0;
}

UINT CPatternWnd::PatternSettingsNotSavedMessage()
{
    static const UINT message = RegisterWindowMessageW(u"WQ_PATTERN_SETTINGS_NOT_SAVED");
    return message;
}

void CPatternWnd::TrackState(bool PatternState::*flag, bool value)
{
    if (!m_stateTracking || !m_state || (*m_state).*flag == value)
        return;
    (*m_state).*flag = value;
    WriteState();
}

void CPatternWnd::TrackTourIndex()
{
    if (!m_stateTracking || !m_state || m_state->current_pattern == int32_t(m_tourIndex))
        return;
    m_state->current_pattern = int32_t(m_tourIndex);
    WriteState();
}

void CPatternWnd::WriteState()
{
    // On the writer's thread: a maximise or a tour step does not wait for the disk.
    wq::pattern::PatternStateWriter::Instance().Save(ToUtf8(GetLastStatePath()), *m_state);
}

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
#include "Pelion/viewer/panels/CVideoControlPanel.h"
#include "TarselCommon/auth/CAuthManager.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselCommon/language/CMultiLanguage2.h"
#include "TarselCommon/utility/TarselCommonUtility.h"
#include "TarselCommon/config/ConfigHandler.h"
#include "TarselCommon/config/WriteKeys.h"
#include "sdrv/viewer/ViewerDisplayOption.h"

#include <log4cpp/Category.hh>

#include <filesystem>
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

void CPatternWnd::InitDisplayMode(const std::u16string& localAddress, int32_t displayNumber)
{
    if (displayNumber != -1)
        m_displayNumber = displayNumber;
    m_localAddress = localAddress;
    m_tour.profile = Decimal(m_displayNumber);
    m_tour.user = AccountUser();
    m_tour.application = Decimal(m_displayNumber);
    const std::u16string folder = GetConfigFolder();
    // The start reads and imports only this user's own rows: it waits for the writes of those,
    // not for every write queued before it (the sign-in's settings, maps and export queue).
    const std::string user = ToUtf8(m_tour.user);
    const wq::ConfigHandler::ReadsOf ownRows({PatternSettingsDbLoader::WriteKey(m_tour.user),
                                              TourlistDbLoader::WriteKey(m_tour.user, m_tour.application),
                                              wq::UserAccountWriteKey(user), wq::AccountRemovalWriteKey(user)});
    // A store that cannot be used leaves the window with its defaults, never without a window.
    try {
        if (!folder.empty())
            ImportOlderPatternFiles(ToUtf8(folder), m_tour, m_store);
    } catch (const std::exception& e) {
        StateLog().error("CPatternWnd::InitDisplayMode: the older files were not imported: %s", e.what());
    }
    LoadPatternSettings(GetPatternPath());
    m_tourKey = GetTourListPath();
    LoadTourList(m_tourKey);
    SetLayoutMode(m_tour.patterns.empty());
    m_stateTracking = true;
    auto state = std::make_shared<PatternState>();
    state->id = m_tour.user + u":" + Decimal(m_displayNumber);
    m_state = state;
    wq::pattern::LoadLatestPatternState(ToUtf8(GetLastStatePath()), *state);
    ApplyLastState(state);
    int32_t bound = int32_t(kDefaultSpeedBound);
    try {
        if (LoadViewerSpeedBound(bound, m_store) && bound > 0)
            m_speedBound = uint32_t(bound);
    } catch (const std::exception& e) {
        StateLog().error("CPatternWnd::InitDisplayMode: no viewer speed bound: %s", e.what());
    }
    UpdateQualityLimit();
    StateLog().info("CPatternWnd::InitDisplayMode completed");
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

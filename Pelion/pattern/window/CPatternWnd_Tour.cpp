// The pattern window's two modes (the free pattern or the tour list), the tour list's edits,
// touring and the automatic return to live.

#include "Pelion/pattern/window/CPatternWnd.h"

#include "Pelion/pattern/store/PatternState.h"
#include "Pelion/pattern/store/TourlistDbLoader.h"
#include "Pelion/pattern/window/IPatternCtrlView.h"
#include "Pelion/pattern/window/TourListOps.h"
#include "Pelion/viewer/cell/CViewerWndPanel.h"
#include "Pelion/viewer/window/CViewerWnd.h"
#include "platform/win/WinMessages.h"
#include "sdrv/viewer/AutoToLiveTimer.h"
#include "sdrv/viewer/PatternSyncPlayback.h"

#include <log4cpp/Category.hh>

namespace {

log4cpp::Category& TourLog()
{
    return log4cpp::Category::getInstance("wq.vms.lumoplayer.pattern");
}

} // namespace

// Values below 1 are raised to 1, so SetTimer never gets a zero or negative period. When no tour
// runs only the field changes, and StartTour picks it up.
void CPatternWnd::SetTourInterval(int32_t ms)
{
    m_tourInterval = std::max<int32_t>(ms, 1);
    if (m_touring && GetSafeHwnd()) {
        // The new interval counts from now, not from the old schedule.
        KillTimer(kTourTimer);
        SetTimer(kTourTimer, UINT(m_tourInterval));
    }
}

// With fewer than two entries there is nothing to step between, so the call changes nothing.
void CPatternWnd::StartTour()
{
    if (m_tour.patterns.size() < 2)
        return;
    // This has to come before m_touring is set: SetLayoutMode(false) goes through currentPosition,
    // which calls StopTour and would end the tour just begun.
    if (m_layoutMode)
        SetLayoutMode(false);
    m_touring = true;
    if (GetSafeHwnd())
        SetTimer(kTourTimer, UINT(m_tourInterval));
    if (m_control)
        m_control->SetTouring(true);
    TrackState(&PatternState::touring, true);
}

// Returns whether a tour was running. Calling it with no tour running is harmless: the timer is
// killed regardless, but the control and the tracked state hear of it only on a real change.
bool CPatternWnd::StopTour()
{
    const bool was = m_touring;
    m_touring = false;
    if (GetSafeHwnd())
        KillTimer(kTourTimer);
    if (was && m_control)
        m_control->SetTouring(false);
    if (was)
        TrackState(&PatternState::touring, false);
    return was;
}

void CPatternWnd::ToggleTour()
{
    if (m_touring) {
        StopTour();
    } else if (ConfirmStopSync()) {
        StartTour();
    } else if (m_control) {
        // The operator kept the synchronised playback, so no tour starts; the control is told so
        // that its tour button agrees with m_touring.
        m_control->SetTouring(false);
    }
}

void CPatternWnd::NextTourPattern()
{
    if (m_tour.patterns.empty())
        return;
    m_tourIndex = wq::pattern::NextTourIndex(m_tourIndex, m_tour.patterns.size());
    // The flag is kept across SetPattern and put back, so a step leaves a running tour running and
    // a stopped one stopped, whatever SetPattern does to the flag.
    const bool touring = m_touring;
    SetPattern(m_tour.patterns[m_tourIndex]);
    m_touring = touring;
    TrackTourIndex();
    RefreshTourControl();
}

// Shows the entry at a 0-based index and ends any tour. Both checks come before StopTour, so a
// declined confirmation or an index past the end returns false with the tour and the current entry
// untouched.
bool CPatternWnd::currentPosition(size_t index)
{
    if (!ConfirmStopSync())
        return false;
    if (index >= m_tour.patterns.size()) {
        TourLog().info("[CPatternWnd] currentPosition: out of range");
        return false;
    }
    StopTour();
    m_tourIndex = index;
    SetPattern(m_tour.patterns[index]);
    TrackTourIndex();
    if (m_control)
        m_control->UpdateButtons();
    return true;
}

void CPatternWnd::SetLayoutMode(bool on)
{
    if (on) {
        m_layoutMode = true;
        // Brings back the free pattern that the switch to the tour list stored in m_free.
        SetPattern(m_free);
        if (m_control) {
            m_control->SetLayoutMode(true);
            m_control->SelectLayoutName(m_free.layout);
        }
        return;
    }
    // Without tour entries there is nothing to switch to, so the window stays in layout mode.
    if (m_tour.patterns.empty())
        return;
    m_layoutMode = false;
    // The free pattern keeps what was on show, viewers included, for the way back: also the
    // cameras of the cells the layout on show leaves out, which a larger layout shows again
    // (as choosing it without the tour list in between would).
    GetPattern(m_free);
    KeepOffLayoutViewers(m_free);
    // An index left past the end of a shortened list falls back to the first entry.
    currentPosition(m_tourIndex < m_tour.patterns.size() ? m_tourIndex : 0);
    if (m_control)
        m_control->SetLayoutMode(false);
}

// Positive ids are 1-based: 3 shows index 2, and an id above the entry count shows nothing new. 0
// returns from layout mode to the current entry or, if the list is already showing, steps to the
// next. A negative id only stops the tour.
void CPatternWnd::SelectTourPattern(int32_t id)
{
    if (m_touring)
        StopTour();
    if (id >= 1) {
        if (size_t(id) <= m_tour.patterns.size()) {
            if (m_layoutMode)
                SetLayoutMode(false);
            currentPosition(size_t(id - 1));
        }
    } else if (id == 0) {
        if (m_layoutMode)
            SetLayoutMode(false);
        else
            NextTourPattern();
    }
}

// Mirrors SelectTourPattern for layouts: a positive id is a 1-based place in m_offered, while 0
// enters layout mode or, when already there, moves to the next layout.
void CPatternWnd::SelectLayout(int32_t id)
{
    if (m_touring)
        StopTour();
    if (id >= 1) {
        if (size_t(id) <= m_offered->size()) {
            if (!m_layoutMode)
                SetLayoutMode(true);
            ChangeLayout((*m_offered)[size_t(id - 1)]);
        }
    } else if (id == 0) {
        if (!m_layoutMode) {
            SetLayoutMode(true);
        } else if (m_control) {
            m_control->NextLayout();
        } else if (!m_offered->empty()) {
            // Without a picker the window steps through the offered names itself.
            auto at = std::find(m_offered->begin(), m_offered->end(), m_display.layout);
            // Wraps at the end: with three names, index 2 gives (2 + 1) % 3 = 0. A layout that is
            // not among the offered names starts at 0.
            const size_t next = at == m_offered->end() ? 0 : size_t(at - m_offered->begin() + 1) % m_offered->size();
            ChangeLayout((*m_offered)[next]);
        }
    }
}

bool CPatternWnd::AddPatternToTour(const std::u16string& name)
{
    // Refreshes m_display from the window first, so the new entry holds what is on show now. The
    // name goes into the copy, and m_display takes it only once the list has accepted the entry.
    GetPattern(m_display);
    PatternInfo entry = m_display;
    entry.name = name;
    // A name another entry has would make two entries the operator cannot tell apart.
    if (!wq::pattern::AddToTour(m_tour, m_tourIndex, entry))
        return false;
    m_display.name = name;
    SaveTourList(m_tourKey);
    TrackTourIndex();
    RefreshTourControl();
    return true;
}

// Refused during a tour, when the timer keeps changing which entry is current.
bool CPatternWnd::RenamePattern(const std::u16string& name)
{
    if (m_touring)
        return false;
    if (!wq::pattern::RenameTourEntry(m_tour, m_tourIndex, name))
        return false;
    m_display.name = name;
    SaveTourList(m_tourKey);
    if (m_tourControl)
        m_tourControl->Repaint();
    return true;
}

size_t CPatternWnd::SaveTourPattern()
{
    // What shows is the alarm's pattern, not the tour entry's.
    if (m_popupShown)
        return m_tour.patterns.size();
    if (m_tourIndex < m_tour.patterns.size()) {
        // GetPattern overwrites the whole entry, so its name is set aside and restored.
        const std::u16string name = m_tour.patterns[m_tourIndex].name;
        GetPattern(m_tour.patterns[m_tourIndex]);
        m_tour.patterns[m_tourIndex].name = name;
        SaveTourList(m_tourKey);
    }
    return m_tour.patterns.size();
}

void CPatternWnd::deleteCurrentLayout()
{
    if (m_touring)
        return;
    if (m_tour.patterns.empty()) {
        TourLog().info("[CPatternWnd] deleteCurrentLayout: delete empty");
        return;
    }
    // The index is used below without a range check, so DeleteTourEntry must leave it on an
    // existing entry while any remain.
    wq::pattern::DeleteTourEntry(m_tour, m_tourIndex);
    SaveTourList(m_tourKey);
    if (!m_tour.patterns.empty())
        SetPattern(m_tour.patterns[m_tourIndex]);
    else
        m_tourIndex = 0;
    TrackTourIndex();
    if (m_control)
        m_control->UpdateButtons();
    RefreshTourControl();
}

void CPatternWnd::MoveTourPattern(size_t position)
{
    if (m_tour.patterns.empty())
        return;
    // Works on a copy, so a refused move leaves m_tourIndex as it was.
    size_t index = m_tourIndex;
    if (!wq::pattern::MoveTourEntry(m_tour, index, position))
        return;
    m_tourIndex = index;
    currentPosition(index);
    if (m_tourControl)
        m_tourControl->Repaint();
}

// Takes ownership. Without a loader set here, the first load or save creates a TourlistDbLoader
// bound to m_tour.
void CPatternWnd::SetTourListLoader(std::unique_ptr<ITourListLoader> loader)
{
    m_tourLoader = std::move(loader);
}

bool CPatternWnd::LoadTourList(const std::u16string& path)
{
    if (!m_tourLoader)
        m_tourLoader = std::make_unique<TourlistDbLoader>(&m_tour);
    bool loaded = false;
    try {
        loaded = m_tourLoader->Load(path);
    } catch (const std::exception& e) {
        // A failed read is logged and reported as false; the index and the control are still
        // brought in line with whatever m_tour holds.
        TourLog().error("[CPatternWnd] LoadTourList: the tour list was not loaded: %s", e.what());
    }
    if (!m_tour.patterns.empty())
        m_tourIndex = 0;
    RefreshTourControl();
    return loaded;
}

// True means the save was accepted or put off, not that the list is stored: a later failure
// reaches only the log.
bool CPatternWnd::SaveTourList(const std::u16string& path)
{
    if (m_startRead) {
        // The stored list is still being read: saved with it when it comes, not in its place.
        m_tourEditedMeanwhile = true;
        return true;
    }
    if (!m_tourLoader)
        m_tourLoader = std::make_unique<TourlistDbLoader>(&m_tour);
    // On the store's writer where the loader has one: a tour step or an edit does not wait for
    // the disk; a refusal is logged there.
    try {
        // The callback captures nothing, so it does not depend on this window when it runs later.
        m_tourLoader->SaveLater(path, [](bool stored) {
            if (!stored)
                TourLog().error("[CPatternWnd] SaveTourList: the tour list was not saved");
        });
        return true;
    } catch (const std::exception& e) {
        TourLog().error("[CPatternWnd] SaveTourList: %s", e.what());
    }
    return false;
}

// Needs the window to exist, because its handle is copied into the callback. The callback only
// posts a message, leaving the work to the window's own thread. Playback and the cells' viewers
// get a raw pointer to the timer that m_autoToLive owns, so they must not use it after the window
// releases it. A second call does nothing.
void CPatternWnd::CreateAutoToLiveTimer()
{
    if (m_autoToLive)
        return;
    const HWND window = GetSafeHwnd();
    const UINT message = RegisterWindowMessageW(u"WQ_PATTERN_MSG_AUTO_TO_LIVE");
    m_autoToLive = std::make_unique<wq::AutoToLiveTimer>([window, message] { ::PostMessageW(window, message, 0, 0); });
    wq::PatternSyncPlayback::instance().setAutoToLiveTimer(m_autoToLive.get());
    for (auto& cell : m_cells)
        cell->GetViewer()->SetAutoToLiveTimer(m_autoToLive.get());
}

// Has an effect only after CreateAutoToLiveTimer. Zero or a negative value stops the timer and
// then disables it.
void CPatternWnd::SetAutoToLiveInterval(int32_t seconds)
{
    if (!m_autoToLive)
        return;
    if (seconds > 0) {
        m_autoToLive->setEnabled(true);
        m_autoToLive->setInterval(seconds);
    } else {
        m_autoToLive->stop();
        m_autoToLive->setEnabled(false);
    }
}

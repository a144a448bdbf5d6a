#pragma once

// What the main view and the frame ask of the main view's pattern (the multi-window grid of
// viewers, its tool bar and its alarm messages): the program's CMainPattern over the patterns
// library's pattern window, or a test's stand-in.

#include "platform/afx/CString.h"

#include <string>

class CWnd;

namespace pelion {

class PatternHost {
public:
    virtual ~PatternHost() = default;
    /** The window, a child of the view filling it. */
    virtual CWnd* Window() = 0;
    virtual void SetFullViewMode(bool full) = 0;
    virtual void SetDefaultPtzMode(bool on) = 0;
    virtual int GetTourInterval() const = 0;
    virtual void SetTourInterval(int ms) = 0;
    virtual void SetAutoToLiveInterval(int seconds) = 0;
    /** level: 16 error, 48 warning, 64 information. */
    virtual void ShowAlarmMessage(int level, const CString& title, const CString& text) = 0;
    virtual void ShowAlarmPopup(const CString& recorder, int port, const CString& pattern) = 0;
    virtual void RemoveChannel(const CString& recorder, const CString& channelId) = 0;
    virtual void SetMonitorId(int id) = 0;
    virtual void InitDisplayMode(const CString& localAddress) = 0;
    virtual void Resume() = 0;
    virtual void Suspend() = 0;
    virtual void CloseAll() = 0;
    /** One step slower through the tour (the machine is overloaded). */
    virtual void SlowDownTour() = 0;
    /** The recorders or their channels changed. */
    virtual void Refresh() = 0;
    /** The top-level window that shows the pattern full screen while it does; null otherwise. */
    virtual CWnd* FullScreenWindow() { return nullptr; }
    /** Whether the pattern is on show, so that a camera or map given by the keys goes into its
     *  chosen cell (ShowInChosenCell). */
    virtual bool CanShowInCell() const { return false; }
    /** The camera or map of the payload (as the trees drag it) in the chosen cell; false when
     *  the pattern is not on show. */
    virtual bool ShowInChosenCell(const std::u16string& /*payload*/) { return false; }
};

} // namespace pelion

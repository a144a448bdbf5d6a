#pragma once

// Which of the seven kinds of recorded range the time bars paint, and in which colour: one record
// per process, edited in the legend window, stored with the pattern settings as the XML element
// `wq:time_bar_display_option`. A change is announced by posting the registered message
// "TIMEBAR_DISPLAY_OPTION_CHANGE" to every registered window.

#include "platform/win/WinTypes.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>

/** User-interface thread only; the record has no lock. */
class TimeBarDisplayOption {
public:
    enum Kind { kManual = 0, kSchedule, kNormal, kAlarm, kNoVideo, kMotion, kAlarmIndex, kKindCount };

    static TimeBarDisplayOption& Instance();
    /** The registered message id of "TIMEBAR_DISPLAY_OPTION_CHANGE". */
    static UINT ChangeMessage();
    /** The XML element name and the legend's translation key of a kind. */
    static const char16_t* ElementName(int kind);
    static const char16_t* LabelKey(int kind);
    /** The defaults (window-system colours 0x00BBGGRR, all visible). */
    static uint32_t DefaultColour(int kind);

    /** Registers an existing window (null or a gone window: nothing). */
    void AddWindow(HWND window);
    void RemoveWindow(HWND window);
    /** Posts the change to every registered window still alive; forgets the gone ones. */
    void NotifyWindows();
    size_t WindowCount() const { return m_windows.size(); }

    std::u16string ToXml() const;
    /** Reads the element when the text holds exactly one; notifies nobody. */
    void FromXml(const std::u16string& text);

    /** Back to the defaults (tests, and a settings store that finds nothing). */
    void ResetToDefaults();

    std::array<uint32_t, kKindCount> colours{};
    std::array<bool, kKindCount> visible{};

private:
    TimeBarDisplayOption();
    std::map<HWND, bool> m_windows;
};

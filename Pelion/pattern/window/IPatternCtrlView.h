#pragma once

// What the pattern window tells the control window above it (the layout picker, the tour and
// quality buttons, the control-bar button). The control window implements it and attaches
// itself to the pattern window; the pattern window does not own it. User-interface thread.

#include <string>

class IPatternCtrlView {
public:
    virtual void SetLayoutMode(bool layoutMode) = 0;
    virtual void SelectLayoutName(const std::u16string& name) = 0;
    /** 0 high, 1 medium, 2 low. */
    virtual void SetQualityButtons(int quality) = 0;
    virtual void EnableHighQuality(bool on) = 0;
    virtual void SetVcpCheck(bool shown) = 0;
    /** The on-screen-display button's check. */
    virtual void SetOsdCheck(bool on) = 0;
    virtual void SetTouring(bool touring) = 0;
    /** The tour list or its index changed. */
    virtual void UpdateButtons() = 0;
    /** The picker selects and announces the next layout. */
    virtual void NextLayout() = 0;
    virtual void SetWide(bool wide) = 0;
    /** A digit, minus or plus key pressed in the pattern: picks a layout or a tour entry of the
     *  visible row. */
    virtual void SelectByNumberKey(unsigned key) = 0;

protected:
    ~IPatternCtrlView() = default;
};

/** The tour-list strip: told which pattern window's list it shows and when the current entry
 *  moved. */
class ITourListView {
public:
    virtual void ScrollToCurrent() = 0;
    virtual void Repaint() = 0;

protected:
    ~ITourListView() = default;
};

#pragma once

// The weekly grid in which the operator paints a recording schedule: seven day columns (Sunday
// first) by twenty-four hour rows. A left-button drag selects the hours of a rectangle of days
// and hours, a right-button drag clears them; moving back shrinks the rectangle. From the
// keyboard the arrow keys move a focus cell and Space toggles it. The schedule page converts the
// grid to and from the weekly entries of a schedule (the rules are in ScheduleRules.h).
//
//     m_grid.CreateIn(placeholder);         // the placeholder's client rectangle, id 55555
//     m_grid.SetModifiedFlag(&m_modified);  // set whenever the user starts a change
//     m_grid.SetWeeklyEntries(schedule.weekly);
//
// Thread: the user-interface thread only.

#include "Pelion/settings/pages/ScheduleRules.h"
#include "platform/mfc/Wnd.h"

class CWeeklyScheduler : public CWnd {
    DECLARE_MESSAGE_MAP()

public:
    static constexpr UINT kControlId = 55555;

    /** Makes the grid as a child of the placeholder's parent over the placeholder's client
     *  rectangle (class "CWqScheduler", child, visible, tab stop). */
    BOOL CreateIn(CWnd& placeholder);

    /** A bool of the owner set to true whenever the user starts a drag or a key change; null
     *  for none. Not owned. */
    void SetModifiedFlag(bool* modified) { m_modified = modified; }
    /** Shows the entries (the grid's cells are replaced). */
    void SetWeeklyEntries(const std::vector<wq::CEleSchedule_Weekly>& entries);
    /** Replaces `entries` by the entries the grid describes. */
    void GetWeeklyEntries(std::vector<wq::CEleSchedule_Weekly>& entries) const;
    /** The number of entries GetWeeklyEntries would give. */
    int CountRanges() const;

    const pelion::settings::schedules::WeekCells& Cells() const { return m_selected; }
    bool IsPending(int day, int hour) const { return m_pending[size_t(pelion::settings::schedules::CellIndex(day, hour))]; }
    int FocusCell() const { return m_focus; }

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnRButtonDown(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnRButtonUp(UINT flags, CPoint point);
    afx_msg void OnCaptureChanged(CWnd* other);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnSetFocus(CWnd* previous);
    afx_msg void OnKillFocus(CWnd* next);

private:
    void BeginDrag(CPoint point, bool erase);
    void EndDrag();
    void MarkModified();
    void ShowCursorAt(CPoint point);

    pelion::settings::schedules::WeekCells m_selected{};
    pelion::settings::schedules::WeekCells m_pending{};
    bool* m_modified = nullptr;
    bool m_dragging = false;
    bool m_erase = false;
    CPoint m_anchor;
    int m_focus = 0; //< the keyboard's cell
    bool m_hasFocus = false;
};

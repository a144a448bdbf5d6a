#pragma once

// The report control of the alarm list's three pages: the program's report control with the
// text of an empty list and the drag of the selected alarms and search hits to the spooler
// window, which queues their clips for export.
//
// User-interface thread only.

#include "Pelion/common/controls/CWqdTabControl.h"

#include <functional>
#include <vector>

class CAlarmRecord;

namespace wq {
class TarselBackground;
}

class CAlarmListReportControl : public CWqdReportControl {
public:
    /** The grey of the empty-list text. */
    static constexpr COLORREF kNoItemsColour = 0x989898;

    /** Draws the translated "no items" text centred on one line. */
    void DrawNoItems(CDC* dc, const CRect& rect) override;
    /** The focus may always move. */
    BOOL OnFocusChanging(CXTPReportRow* newRow, CXTPReportColumn* newColumn) override;
    /** Drags the selected rows that have video to export; nothing when none has. */
    void OnBeginDrag(CPoint point) override;

    /** The alarm records of the selected rows, in selection order. */
    std::vector<CAlarmRecord*> SelectedRecords() const;
    /** The drag's payload of the current selection (the message body the spooler reads); empty
     *  when nothing would be dragged. */
    CString DragPayload() const;

    /** The controller the list uses: it is asked for an alarm's clips. */
    void SetKernel(wq::TarselBackground* kernel) { m_kernel = kernel; }

    /** Whether the controller already holds at least one clip of an alarm (asking it for them
     *  otherwise); the default asks the list's controller. Tests answer in its place. */
    using ClipCheck = std::function<bool(const CAlarmRecord&)>;
    void SetClipCheck(ClipCheck check) { m_hasClips = std::move(check); }

private:
    /** Asks the list's controller; the query it starts fills the clips for a later drag. */
    bool ControllerHasClips(const CAlarmRecord& record) const;

    wq::TarselBackground* m_kernel = nullptr;
    ClipCheck m_hasClips;
};

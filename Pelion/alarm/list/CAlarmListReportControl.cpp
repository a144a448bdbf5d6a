/*
 * Turns the selected rows into one text payload and offers it to other windows by OLE drag and
 * drop. OnBeginDrag asks DragPayload, which collects the records and has AlarmDragPayload build
 * the text with the help of a clip check; an empty text ends the drag before it starts. Without a
 * controller or a check of its own, the control counts every alarm as having no clips.
 */
#include "Pelion/alarm/list/CAlarmListReportControl.h"

#include "Pelion/alarm/list/AlarmDragPayload.h"
#include "Pelion/alarm/records/CAlarmRecord.h"
#include "Pelion/common/dialogs/CommonResources.h"
#include "Pelion/spooler/drag/SpoolerDragFormat.h"
#include "Pelion/viewer/dnd/DragDropPayload.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/CAlarmObj.h"
#include "platform/mfc/Gdi.h"
#include "platform/mfc/OleDragDrop.h"

// An alarm the controller does not find and one without clips both give false.
bool CAlarmListReportControl::ControllerHasClips(const CAlarmRecord& record) const
{
    if (m_kernel == nullptr)
        return false;
    const wq::CAlarmObj* alarm = m_kernel->QueryAlarmsViewAlarmInfo(record.GetRecorderAddress(), record.GetAlarmId(),
                                                                    record.GetVolumeId(), false);
    return alarm != nullptr && !alarm->clips.empty();
}

void CAlarmListReportControl::DrawNoItems(CDC* dc, const CRect& rect)
{
    // DrawText takes a rectangle it may change, hence the copy. Font, colour and mode are put back
    // because the caller goes on using the context.
    CRect area = rect;
    CFont* old = dc->SelectObject(GetPaintManager()->GetTextFont());
    const COLORREF oldColour = dc->SetTextColor(kNoItemsColour);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    dc->DrawText(pelion::Trans(u"@#There are no items to show.@@1-4-090707"), &area,
                 DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldColour);
    dc->SelectObject(old);
}

BOOL CAlarmListReportControl::OnFocusChanging(CXTPReportRow*, CXTPReportColumn*) { return TRUE; }

std::vector<CAlarmRecord*> CAlarmListReportControl::SelectedRecords() const
{
    std::vector<CAlarmRecord*> records;
    const CXTPReportSelectedRows* selected = GetSelectedRows();
    // Rows without an alarm record are skipped, so the result can be shorter than the selection.
    // The pointers are borrowed from the report.
    for (int i = 0; selected != nullptr && i < selected->GetCount(); ++i)
        if (CAlarmRecord* record = CAlarmRecord::OfRow(selected->GetAt(i)))
            records.push_back(record);
    return records;
}

CString CAlarmListReportControl::DragPayload() const
{
    const std::vector<CAlarmRecord*> records = SelectedRecords();
    const std::vector<const CAlarmRecord*> selected(records.begin(), records.end());
    // A check set through SetClipCheck takes precedence over the controller.
    const ClipCheck asked = m_hasClips ? m_hasClips : ClipCheck([this](const CAlarmRecord& record) {
        return ControllerHasClips(record);
    });
    const CString elements = pelion::alarm::AlarmDragPayload(selected, asked);
    if (elements.IsEmpty())
        return CString();
    return CString(wq::spooler_drag::Payload({elements.str()}).c_str());
}

void CAlarmListReportControl::OnBeginDrag(CPoint)
{
    // Without a registered drag format or a selected row there is nothing to offer.
    if (GetDragFormat() == 0 || GetSelectedRows()->GetCount() == 0)
        return;
    const CString payload = DragPayload();
    if (payload.IsEmpty())
        return;
    COleDataSource data;
    data.CacheData(static_cast<CLIPFORMAT>(GetDragFormat()), viewer_dnd::ArchiveString(payload.str()));
    // The call returns only when the drag has ended, so the local data source lives long enough.
    // Only copying is offered, so a target cannot ask for a move.
    data.DoDragDrop(DROPEFFECT_COPY, this);
}

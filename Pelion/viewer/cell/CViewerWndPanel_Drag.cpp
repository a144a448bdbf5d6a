// The cell's drag and drop: what is dropped on its viewer (a payload of this program under the
// transfer format, or recording files from the desktop), and the drags of its viewer and of the
// viewer's regions.

#include "Pelion/viewer/cell/CViewerWndPanel.h"
#include "Pelion/viewer/control/IPatternEventHandler.h"
#include "Pelion/viewer/dnd/DragDropPayload.h"
#include "Pelion/viewer/window/CViewerWnd.h"

namespace {

const std::u16string kRecordingExtension = u".ava";
const std::u16string kIndexExtension = u".pmf";

CLIPFORMAT TransferFormat()
{
    static const CLIPFORMAT format = RegisterClipboardFormatW(viewer_dnd::kTransferFormat);
    return format;
}

bool IsRecording(const std::u16string& path)
{
    return path.size() >= kRecordingExtension.size() &&
           path.compare(path.size() - kRecordingExtension.size(), kRecordingExtension.size(), kRecordingExtension) == 0;
}

/** The index beside a recording: only the final ".ava" is replaced. */
std::u16string IndexOf(const std::u16string& recording)
{
    const std::u16string stem =
        IsRecording(recording) ? recording.substr(0, recording.size() - kRecordingExtension.size()) : recording;
    return stem + kIndexExtension;
}

} // namespace

DROPEFFECT CViewerWndPanel::OnDragEnter(COleDataObject* data, DWORD, CPoint)
{
    if (data->IsDataAvailable(TransferFormat()))
        return DROPEFFECT_MOVE;
    const std::vector<std::u16string> files = data->GetFiles();
    if (files.empty())
        return DROPEFFECT_NONE;
    // Told after the drag instead of in a dialog inside it.
    if (files.size() > 1)
        ShowError(u"Warning: Only the first file will be played.");
    return IsRecording(files.front()) ? DROPEFFECT_LINK : DROPEFFECT_NONE;
}

DROPEFFECT CViewerWndPanel::OnDragOver(COleDataObject* data, DWORD, CPoint)
{
    const bool known = data->IsDataAvailable(TransferFormat()) || data->IsDataAvailable(CF_HDROP);
    return known ? DROPEFFECT_MOVE : DROPEFFECT_NONE;
}

BOOL CViewerWndPanel::OnDrop(COleDataObject* data, DROPEFFECT, CPoint)
{
    if (data->IsDataAvailable(TransferFormat())) {
        if (const std::optional<std::u16string> text = viewer_dnd::ReadArchivedString(data->GetData(TransferFormat())))
            OnDropText(*text);
        return TRUE;
    }
    const std::vector<std::u16string> files = data->GetFiles();
    if (files.empty() || !IsRecording(files.front()))
        return FALSE;
    wq::IPlaybackControl* control = m_viewer->GetPlaybackControl();
    control->Reset();
    const std::u16string& recording = files.front();
    const std::u16string index = IndexOf(recording);
    control->OpenFile(std::wstring(recording.begin(), recording.end()), std::wstring(index.begin(), index.end()));
    if (m_pattern)
        m_pattern->OnViewerFocus(m_info.GetViewerId());
    return TRUE;
}

void CViewerWndPanel::OnDropText(const std::u16string& payload)
{
    if (!payload.empty())
        viewer_dnd::ApplyDrop(*this, viewer_dnd::ParseDropXml(payload));
}

DROPEFFECT CViewerWndPanel::BeginDrag(CLIPFORMAT format, const std::u16string& text)
{
    COleDataSource source;
    source.CacheData(format, viewer_dnd::ArchiveString(text));
    return source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE, m_viewer.get());
}

void CViewerWndPanel::StartDrag()
{
    BeginDrag(TransferFormat(), viewer_dnd::BuildSwapPayload(DisplayNumber().value_or(0), GetViewerInfo()));
}

void CViewerWndPanel::OnDragRegion(const ViewerRoi* region)
{
    if (!region)
        return;
    if (region->type == ViewerRoi::kSubWindow) {
        // A sub-window goes as a channel of its own, at the viewer's position.
        const ConnectionInfo& connection = m_info.Connection();
        viewer_dnd::SubWindowSource source;
        source.address = connection.address;
        source.port = connection.port;
        source.channelNumber = connection.channel.number;
        source.regionNumber = region->number;
        source.live = m_info.IsLive();
        source.timestamp = m_info.GetSeekTime();
        source.forward = m_info.IsForward();
        source.speed = m_info.GetSpeed();
        source.paused = m_info.IsPaused();
        BeginDrag(TransferFormat(), viewer_dnd::BuildSubWindowPayload(source));
        return;
    }
    // A region is named by its place in the viewer's list, which no click changes during a drag.
    BeginDrag(TransferFormat(), viewer_dnd::BuildRoiPayload(DisplayNumber().value_or(0), m_info.GetViewerId(),
                                                            m_viewer->RoiIndex(region)));
}

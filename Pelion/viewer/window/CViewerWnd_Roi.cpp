// The viewer window's regions of interest: the region list with its selection, regions drawn,
// moved and resized with the mouse, placed by features and reported by the stream as sub-windows,
// and the region viewers: other cells that show one region of this viewer's pictures and pan and
// zoom it within them.
//
// Every change of the list runs on the user-interface thread (the stream's sub-window lists are
// posted here), so a record the window holds a pointer to is never freed under it; the renderer
// reads its own copy of the list, refreshed under that copy's lock after each change.

#include "Pelion/viewer/control/IViewerEventHandler.h"
#include "Pelion/viewer/dnd/IDragDropHandler.h"
#include "Pelion/viewer/model/ViewerInfo.h"
#include "Pelion/viewer/window/CViewerWnd.h"
#include "platform/mfc/Cursor.h"
#include "sdrv/viewer/FloatRect.h"
#include "sdrv/viewer/IViewerOperator.h"
#include "sdrv/viewer/ViewerRoiList.h"

#include <algorithm>
#include <string>

namespace {

constexpr int kNewRoiSize = 60;     //< pixels of a region drawn with Shift and a click
constexpr int kCornerSize = 10;     //< the resize corner, pixels
// In ApplyMinimumSize and ZoomRoi this becomes a fraction of the video: 32 pixels of a video 1600
// wide are 0.02 of its width.
constexpr float kMinVideoPixels = 32.0f;
// Milliseconds between ticks of the drag timer, which OnRoiClick starts and EndRoiEdit stops.
constexpr UINT kRoiDragInterval = 10;
// Pixels of the source's displayed picture by which one zoom step moves the region's left and
// right edges, each of them; ZoomRoi derives the height from the region's shape.
constexpr int kRegionViewerZoomStep = 25;

// The place is taken from the param edges, which a drag changes on each tick, so the pipeline
// draws a region where it is during an edit and not where the edit began.
wq::ViewerRoi ToPipeline(const ViewerRoi& roi)
{
    wq::ViewerRoi out;
    out.sensorIndex = roi.channel;
    out.kind = roi.type;
    out.left = roi.paramLeft;
    out.top = roi.paramTop;
    out.right = roi.paramRight;
    out.bottom = roi.paramBottom;
    // The regions the program places are drawn in their own colours (those their legends
    // show); the others in the display options' region colour.
    if (roi.type == ViewerRoi::kProgramPlaced)
        out.colour = roi.currentColour;
    return out;
}

// Setting the param edges alone is not enough: DragRoi and ZoomRoi go back to the rect with
// ParamFromRect, which would undo a place that was never stored there.
void SetBoth(ViewerRoi& roi, float left, float top, float right, float bottom)
{
    roi.SetParam(left, top, right, bottom);
    roi.RectFromParam();
}

/** Pushes an adjustable region back inside the picture, keeping its size. */
void Clamp(ViewerRoi& roi)
{
    // Sub-windows and the whole-picture drag region are not adjustable and keep the place they
    // were given.
    if (!roi.adjustable)
        return;
    // Both edges shift by the same amount: 0.75 to 1.25 becomes 0.5 to 1, and -0.25 to 0.25
    // becomes 0 to 0.5.
    const auto fit = [](float& low, float& high) {
        if (high > 1) {
            low -= high - 1;
            high = 1;
        }
        if (low < 0) {
            high -= low;
            low = 0;
        }
    };
    fit(roi.paramLeft, roi.paramRight);
    fit(roi.paramTop, roi.paramBottom);
}

/** No adjustable region narrower or lower than 32 video pixels. */
void ApplyMinimumSize(ViewerRoi& roi, int32_t videoWidth, int32_t videoHeight)
{
    // A video size of zero leaves the region unchanged, since the minimum is found by dividing by
    // that size.
    if (!roi.adjustable || videoWidth <= 0 || videoHeight <= 0)
        return;
    // Only the right and bottom edges give way, so the top-left corner stays put while the
    // opposite corner is dragged. With a video 1600 wide, a region from 0.5 to 0.505 ends at 0.52;
    // a right edge dragged past the left one is brought back the same way. The cap at 1 comes last
    // and so has the final word.
    roi.paramRight = std::max(roi.paramRight, roi.paramLeft + kMinVideoPixels / float(videoWidth));
    roi.paramBottom = std::max(roi.paramBottom, roi.paramTop + kMinVideoPixels / float(videoHeight));
    roi.paramRight = std::min(roi.paramRight, 1.0f);
    roi.paramBottom = std::min(roi.paramBottom, 1.0f);
}

// The point and the edges are fractions of one sensor's picture, so the caller compares the
// channel as well.
bool Contains(const ViewerRoi& roi, float x, float y)
{
    return x >= roi.paramLeft && x <= roi.paramRight && y >= roi.paramTop && y <= roi.paramBottom;
}

/** Where the bottom-right resize corner is: its last 10 pixels, cut at the origin. */
bool InCorner(const RECT& rect, CPoint point)
{
    // For a region from 100 to 200 the corner starts at 190; one from 195 to 200 is narrower than
    // the corner, which then starts at 195 and covers the whole width.
    const LONG left = std::max(rect.left, rect.right - kCornerSize);
    const LONG top = std::max(rect.top, rect.bottom - kCornerSize);
    return point.x >= left && point.x <= rect.right && point.y >= top && point.y <= rect.bottom;
}

// The right and bottom edges count as inside, unlike with CRect::PtInRect.
bool Inside(const RECT& rect, CPoint point)
{
    return point.x >= rect.left && point.x <= rect.right && point.y >= rect.top && point.y <= rect.bottom;
}

} // namespace

// --- the list ----------------------------------------------------------------------------------

void CViewerWnd::PublishRois()
{
    // The renderer's copy is emptied and refilled under one hold of the lock, so a reader that
    // takes the lock never meets a half-filled list. The order is kept, with the topmost region
    // last.
    if (m_rendererRois) {
        std::scoped_lock guard(m_rendererRois->lock);
        m_rendererRois->rois.clear();
        for (const auto& roi : m_rois)
            m_rendererRois->rois.push_back(ToPipeline(*roi));
    }
    // The tiles fed with a region keep a copy of its latest place, handed over under their
    // source's listener lock.
    for (auto& [roi, link] : m_roiViewers)
        if (m_operator && link.viewer->GetOperator())
            m_operator->setListenerRegion(link.viewer->GetOperator(), ToPipeline(*roi));
    // The redraw is asked for last, when the renderer's list and the viewers' regions are both up
    // to date.
    if (m_operator)
        m_operator->redraw();
}

// The returned pointer stays valid while the list grows, because the vector holds owning pointers
// and moves only those, not the records. It ends with the region's removal.
ViewerRoi* CViewerWnd::Append(std::unique_ptr<ViewerRoi> roi)
{
    ViewerRoi* added = roi.get();
    m_rois.push_back(std::move(roi));
    PublishRois();
    return added;
}

// Links in m_roiViewers are not touched here, and PublishRois reads the region of every link. A
// linked region must therefore lose its link before this call, as DeleteRoi does.
void CViewerWnd::Remove(ViewerRoi* roi)
{
    // Only the pointer is dropped, so that it never outlives the record. Callers that want the
    // region's viewer told use SelectRoi(nullptr) first.
    if (m_selectedRoi == roi)
        m_selectedRoi = nullptr;
    std::erase_if(m_rois, [roi](const std::unique_ptr<ViewerRoi>& r) { return r.get() == roi; });
    PublishRois();
}

// A null region is harmless: AddRoiViewer refuses null, so the lookup finds no link. The cast only
// fits the map's key type; nothing is changed through it.
void CViewerWnd::TellRoiViewer(const ViewerRoi* roi, bool selected)
{
    const auto link = m_roiViewers.find(const_cast<ViewerRoi*>(roi));
    if (link != m_roiViewers.end() && link->second.viewer->m_eventHandler)
        link->second.viewer->m_eventHandler->SetSelected(selected);
}

// Null clears the selection. The old region is deselected completely before the new one is
// selected, so choosing the same region again leaves it selected, with its selected colour and its
// viewer told so last.
ViewerRoi* CViewerWnd::SelectRoi(ViewerRoi* roi)
{
    ViewerRoi* const previous = m_selectedRoi;
    TellRoiViewer(previous, false);
    if (previous)
        previous->currentColour = previous->normalColour;
    m_selectedRoi = roi;
    if (roi)
        roi->currentColour = roi->selectedColour;
    TellRoiViewer(roi, true);
    PublishRois(); // the colours drawn follow the selection
    return previous;
}

// A region without a linked viewer leaves the present selection as it is.
void CViewerWnd::SelectRoiOfViewer(ViewerRoi* roi)
{
    if (m_roiViewers.count(roi))
        SelectRoi(roi);
}

// The region takes over the selection. DeleteRoi refuses it because it is not deletable, but
// DeleteAllRois still removes it, and SyncRoisToInfo does not save it.
ViewerRoi* CViewerWnd::AddRoi(const std::u16string& name, float left, float top, float right, float bottom)
{
    auto roi = std::make_unique<ViewerRoi>();
    roi->type = ViewerRoi::kProgramPlaced;
    roi->name = name;
    roi->deletable = false;
    SetBoth(*roi, left, top, right, bottom);
    ViewerRoi* added = Append(std::move(roi));
    SelectRoi(added);
    return added;
}

// The list gets a record of its own, and the selection does not change.
ViewerRoi* CViewerWnd::AddRoiCopy(const ViewerRoi& roi)
{
    return Append(std::make_unique<ViewerRoi>(roi));
}

// The point goes in as the new region's top-left pixel and comes back as its bottom-right corner,
// where OnRoiClick starts the resize drag. A region viewer gets no regions of its own, and on
// false the point is unchanged.
bool CViewerWnd::CreateRoiAt(CPoint& point)
{
    if (!m_operator || m_info->GetViewerType() == ViewerInfo::kTypeRoi)
        return false;
    auto roi = std::make_unique<ViewerRoi>();
    const RECT pixels{point.x, point.y, point.x + kNewRoiSize, point.y + kNewRoiSize};
    wq::ViewerRoi mapped;
    m_operator->screenRectToRoi(mapped, pixels);
    const bool multiSensor = m_operator->isMultiSensor();
    // With several sensors the region belongs to the sensor picture it was drawn on; otherwise the
    // channel is 0, and OnRoiClick compares it with the sensor hit.
    roi->type = multiSensor ? ViewerRoi::kMultiSensor : ViewerRoi::kUserDrawn;
    roi->channel = multiSensor ? mapped.sensorIndex : 0;
    roi->SetParam(mapped.left, mapped.top, mapped.right, mapped.bottom);
    int32_t videoWidth = 0, videoHeight = 0;
    m_operator->getVideoSize(videoWidth, videoHeight);
    // Pushed inside first, so that a region drawn at an edge keeps its size.
    Clamp(*roi);
    ApplyMinimumSize(*roi, videoWidth, videoHeight);
    roi->RectFromParam();
    ViewerRoi* added = Append(std::move(roi));
    SelectRoi(added);
    if (multiSensor) {
        // Each sensor has its own place in the window, so the corner is asked from the pipeline
        // instead of being computed from the whole picture as below.
        RECT screen{};
        m_operator->getRoiScreenRect(screen, ToPipeline(*added));
        point = CPoint(screen.right, screen.bottom);
        return true;
    }
    RECT picture{};
    m_operator->getPictureRect(picture);
    wq::FloatRect zoom;
    m_operator->getZoomRect(zoom);
    // Without a zoom window the whole video is shown.
    const float zoomWidth = zoom.width() > 0 ? float(zoom.width()) : float(videoWidth);
    const float zoomHeight = zoom.height() > 0 ? float(zoom.height()) : float(videoHeight);
    // While no size is known the division is skipped and the point stays at the click; the region
    // has been made all the same.
    if (zoomWidth > 0 && zoomHeight > 0) {
        // Without a zoom window, a picture 800 wide starting at 100, a video 1600 wide and a right
        // edge of 0.5 give 100 + 800 * 1600 * 0.5 / 1600 = 500.
        point.x = picture.left + LONG(float(picture.right - picture.left) * float(videoWidth) * added->paramRight / zoomWidth);
        point.y = picture.top + LONG(float(picture.bottom - picture.top) * float(videoHeight) * added->paramBottom / zoomHeight);
    }
    return true;
}

// The region's record must outlive its link, because DetachFromSource still writes to it through
// the viewer's m_shownRoi. Hence the order: listener, link, viewer, and the record last.
void CViewerWnd::DeleteRoi(ViewerRoi* roi)
{
    if (!roi || !roi->deletable)
        return;
    // The selection is cleared whichever region is being deleted, and while the link still exists,
    // so that a selected region's viewer hears of it.
    SelectRoi(nullptr);
    const auto link = m_roiViewers.find(roi);
    if (link != m_roiViewers.end()) {
        CViewerWnd* viewer = link->second.viewer;
        if (m_operator)
            m_operator->removeListener(viewer->GetOperator());
        m_roiViewers.erase(link);
        viewer->DetachFromSource();
    }
    Remove(roi);
}

// Unlike DeleteRoi, this does not ask whether a region is deletable.
void CViewerWnd::DeleteAllRois()
{
    SelectRoi(nullptr);
    // The links go both ways: the viewers this one feeds, and this one's source.
    while (!m_roiViewers.empty()) {
        // The loop starts again from the first link each time, as the erase below ends the
        // iterator's life.
        const auto link = m_roiViewers.begin();
        CViewerWnd* viewer = link->second.viewer;
        if (m_operator)
            m_operator->removeListener(viewer->GetOperator());
        m_roiViewers.erase(link);
        viewer->DetachFromSource();
    }
    // The source drops its link and calls back DetachFromSource on this window, which clears
    // m_roiSource and m_shownRoi.
    if (m_roiSource)
        m_roiSource->RemoveRoiViewer(this, m_shownRoi);
    // The records are freed only now, since detaching the viewers above wrote to them.
    m_rois.clear();
    PublishRois();
}

// The saved list is rebuilt from scratch. Drawn regions are kept, and a whole-picture drag region
// only while a viewer shows it; sub-windows and program-placed regions are left out.
void CViewerWnd::SyncRoisToInfo()
{
    std::vector<ViewerRoi>& saved = m_info->Rois();
    saved.clear();
    for (const auto& roi : m_rois) {
        const bool drawn = roi->type == ViewerRoi::kUserDrawn || roi->type == ViewerRoi::kMultiSensor;
        if (drawn || (roi->type == ViewerRoi::kDragWhole && roi->linkedViewer != 0))
            saved.push_back(*roi);
    }
}

// The choice is stored even without an operator, and RoiCursorAt reads it from there.
void CViewerWnd::SetShowRoi(bool on)
{
    m_info->SetShowRoi(on);
    if (m_operator)
        m_operator->setViewOption(on);
}

// An index holds only until the list changes: OnRoiClick moves the clicked region to the end.
// Records are compared by address, and one not in the list gives -1.
int32_t CViewerWnd::RoiIndex(const ViewerRoi* roi) const
{
    for (size_t i = 0; i < m_rois.size(); ++i)
        if (m_rois[i].get() == roi)
            return int32_t(i);
    return -1;
}

// The sign is tested before the cast, which would turn a negative index into a huge one. The -1 of
// RoiIndex thus gives null.
ViewerRoi* CViewerWnd::RoiAt(int32_t index) const
{
    return index >= 0 && size_t(index) < m_rois.size() ? m_rois[size_t(index)].get() : nullptr;
}

std::vector<ViewerRoi> CViewerWnd::GetRois() const
{
    std::vector<ViewerRoi> copies;
    for (const auto& roi : m_rois)
        copies.push_back(*roi);
    return copies;
}

// --- the mouse on regions ----------------------------------------------------------------------

void CViewerWnd::OnRoiClick(UINT flags, CPoint point)
{
    // The topmost selectable region of the sensor picture under the click comes to the top.
    ViewerRoi* candidate = nullptr;
    int sensor = 0;
    float x = 0, y = 0;
    const bool onPicture = m_operator->hitTestRegion(point, sensor, x, y);
    if (onPicture) {
        // The search runs from the end because the last region lies on top.
        for (auto it = m_rois.rbegin(); it != m_rois.rend(); ++it) {
            ViewerRoi& roi = **it;
            if (roi.selectable && roi.channel == sensor && Contains(roi, x, y)) {
                candidate = &roi;
                // For a reverse iterator, base() is the element after it, so the range starts at
                // the hit region: with A, B, C, D and a click on B the list becomes A, C, D, B.
                // The records do not move, so the candidate pointer stays good, but the search
                // must stop here because the order has changed under the iterator.
                std::rotate(std::prev(it.base()), it.base(), m_rois.end());
                PublishRois();
                break;
            }
        }
    }
    // A click that hits no selectable region clears the selection, which decides what the Ctrl
    // branch does below.
    SelectRoi(candidate);
    m_mouseMode = kModeNormal;

    CRect client;
    GetClientRect(&client);
    if ((flags & MK_SHIFT) && client.PtInRect(point)) {
        RECT picture{};
        m_operator->getPictureRect(picture);
        // A copy is passed because CreateRoiAt moves its argument to the new region's corner.
        CPoint corner = point;
        if (Inside(picture, point) && CreateRoiAt(corner)) {
            ::SetCursor(::LoadCursorW(nullptr, IDC_SIZENWSE));
            // Both drag points start at the corner, so the first tick sees a distance of zero and
            // the region does not jump.
            m_downPoint = m_currentPoint = corner;
            m_mouseMode = kModeRoiResize;
        }
    } else if (flags & MK_CONTROL) {
        // Ctrl drags the selected region out of the window; with none selected, a region is made
        // for the drag.
        if (!m_selectedRoi) {
            auto whole = std::make_unique<ViewerRoi>();
            whole->type = ViewerRoi::kDragWhole;
            whole->channel = onPicture ? sensor : 0;
            // As it is not selectable, later clicks pass through it to the regions beneath.
            whole->adjustable = whole->marked = whole->selectable = false;
            SelectRoi(Append(std::move(whole)));
        }
        m_selectedRoi->RectFromParam();
        if (m_dragHandler)
            m_dragHandler->OnDragRegion(m_selectedRoi);
        // Leaving here starts no drag timer: this gesture hands the region over and does not edit
        // it.
        return;
    } else if (m_selectedRoi) {
        // This fixes the start of the edit, to which DragRoi returns on every tick.
        m_selectedRoi->RectFromParam();
        if (m_selectedRoi->adjustable) {
            RECT screen{};
            // The corner lies within the region, so it has to be tested before the inside, or a
            // resize could never begin.
            m_operator->getRoiScreenRect(screen, ToPipeline(*m_selectedRoi));
            if (InCorner(screen, point))
                m_mouseMode = kModeRoiResize;
            else if (Inside(screen, point))
                m_mouseMode = kModeRoiMove;
        }
    }
    // The timer runs even if the click chose neither moving nor resizing; DragRoi returns at once
    // in that mode.
    if (m_selectedRoi)
        SetTimer(kRoiDragTimer, kRoiDragInterval);
}

// Each call starts again from the place stored at the click and adds the whole distance since
// then, so rounding and clamping do not pile up. With a sensor picture 400 pixels wide, a drag of
// 100 pixels is 0.25: a region from 0.25 to 0.5 moves to 0.5 to 0.75, or is resized to 0.25 to
// 0.75.
void CViewerWnd::DragRoi()
{
    ViewerRoi* roi = m_selectedRoi;
    if (!roi || !m_operator || (m_mouseMode != kModeRoiMove && m_mouseMode != kModeRoiResize))
        return;
    // The preset rectangle and the lower limit of 1 keep the divisions below away from zero.
    RECT sensor{0, 0, 1, 1};
    m_operator->getRegionRect(roi->channel, sensor);
    const float width = float(std::max<LONG>(1, sensor.right - sensor.left));
    const float height = float(std::max<LONG>(1, sensor.bottom - sensor.top));
    const float dx = float(m_currentPoint.x - m_downPoint.x) / width;
    const float dy = float(m_currentPoint.y - m_downPoint.y) / height;
    roi->ParamFromRect();
    roi->paramRight += dx;
    roi->paramBottom += dy;
    // The right and bottom edges have moved already; a move takes the other two along, while a
    // resize leaves them anchored.
    if (m_mouseMode == kModeRoiMove) {
        roi->paramLeft += dx;
        roi->paramTop += dy;
        Clamp(*roi);
    } else {
        int32_t videoWidth = 0, videoHeight = 0;
        m_operator->getVideoSize(videoWidth, videoHeight);
        ApplyMinimumSize(*roi, videoWidth, videoHeight);
    }
    // Ticks with the mouse at rest do not publish or redraw.
    if (m_currentPoint != m_roiDragPoint) {
        m_roiDragPoint = m_currentPoint;
        PublishRois();
    }
}

// The last DragRoi picks up movement since the latest tick, and only then is the result stored as
// the new start. Stored earlier, the whole distance would be added a second time; the timer is
// stopped first for the same reason.
void CViewerWnd::EndRoiEdit()
{
    KillTimer(kRoiDragTimer);
    DragRoi();
    if (m_selectedRoi)
        m_selectedRoi->RectFromParam();
    PublishRois();
}

// Only the selected region changes the cursor. The corner is tested first, as in OnRoiClick, so
// that the cursor announces what a click would start.
const WCHAR* CViewerWnd::RoiCursorAt(CPoint point)
{
    if (!m_operator || !m_info->IsShowRoi() || !m_selectedRoi)
        return IDC_ARROW;
    RECT screen{};
    m_operator->getRoiScreenRect(screen, ToPipeline(*m_selectedRoi));
    if (InCorner(screen, point))
        return IDC_SIZENWSE;
    return Inside(screen, point) ? IDC_SIZEALL : IDC_ARROW;
}

// --- sub-windows -------------------------------------------------------------------------------

void CViewerWnd::ApplySubWindows(const std::vector<SubWindow>& windows)
{
    const auto isSubWindow = [](const std::unique_ptr<ViewerRoi>& roi) { return roi->type == ViewerRoi::kSubWindow; };
    if (windows.empty()) {
        // SelectRoi writes the old region's colour, so it has to run before the records are freed.
        if (m_selectedRoi && m_selectedRoi->type == ViewerRoi::kSubWindow)
            SelectRoi(nullptr);
        std::erase_if(m_rois, isSubWindow);
        PublishRois();
        return;
    }
    float originX = 0, originY = 0, frameWidth = 1, frameHeight = 1;
    // Entry 0 describes the frame that the other entries are measured in, and may stand anywhere
    // in the list. Without it, the origin 0 and the size 1 leave the coordinates as they came.
    const auto frame = std::find_if(windows.begin(), windows.end(), [](const SubWindow& w) { return w.number == 0; });
    if (frame != windows.end()) {
        originX = float(frame->x);
        originY = float(frame->y);
        // A frame without a size would divide by zero: its entries are taken in pixels.
        frameWidth = frame->width > 0 ? float(frame->width) : 1;
        frameHeight = frame->height > 0 ? float(frame->height) : 1;
    }
    for (const SubWindow& window : windows) {
        if (window.number == 0)
            continue;
        // Known numbers keep their record, so the selection and pointers to it survive an update.
        // Sub-windows that a non-empty list does not mention stay as they are.
        const auto found = std::find_if(m_rois.begin(), m_rois.end(), [&](const std::unique_ptr<ViewerRoi>& roi) {
            return roi->type == ViewerRoi::kSubWindow && roi->number == window.number;
        });
        ViewerRoi* roi = found == m_rois.end() ? nullptr : found->get();
        if (!window.enabled || window.width == 0 || window.height == 0) {
            if (roi) {
                // Remove would only forget the pointer; SelectRoi also tells a viewer linked to
                // the region.
                if (m_selectedRoi == roi)
                    SelectRoi(nullptr);
                Remove(roi);
            }
            continue;
        }
        if (!roi) {
            auto made = std::make_unique<ViewerRoi>();
            made->type = ViewerRoi::kSubWindow;
            made->selectedColour = 0xFFFF0000;
            made->normalColour = made->currentColour = 0xFFFF00CC;
            made->number = window.number;
            // Decimal digits are plain ASCII, so each character widens directly to UTF-16.
            for (char digit : std::to_string(window.number))
                made->name.push_back(char16_t(digit));
            // The stream decides the place, so the user can neither move nor delete the region,
            // and Clamp does not alter it.
            made->adjustable = false;
            made->deletable = false;
            roi = Append(std::move(made));
        }
        // In a frame starting at 100 and 1000 wide, a window at 350 with a width of 250 runs from
        // (350 - 100) / 1000 = 0.25 to (600 - 100) / 1000 = 0.5.
        SetBoth(*roi, (float(window.x) - originX) / frameWidth, (float(window.y) - originY) / frameHeight,
                (float(window.x + window.width) - originX) / frameWidth,
                (float(window.y + window.height) - originY) / frameHeight);
    }
    // SetBoth changes the records without publishing, so this one call hands over all new places
    // together.
    PublishRois();
}

// The lock is held only while the list is moved out, so OnSubWindows does not wait for the redraw.
// If several messages were posted before the first is handled, that one takes the newest list and
// the rest find nothing.
LRESULT CViewerWnd::OnSubWindowList(WPARAM, LPARAM)
{
    std::vector<SubWindow> windows;
    {
        std::scoped_lock guard(m_subWindowLock);
        if (!m_pendingSubWindows)
            return 0;
        windows = std::move(*m_pendingSubWindows);
        m_pendingSubWindows.reset();
    }
    ApplySubWindows(windows);
    return 0;
}

void CViewerWnd::OnSubWindows(const std::vector<SubWindow>& windows)
{
    if (!m_subWindowRegions)
        return;
    {
        // Only the latest list matters: one that was not applied yet is replaced.
        std::scoped_lock guard(m_subWindowLock);
        m_pendingSubWindows = windows;
    }
    // The message carries no data and is posted once the list is in place, so its handler finds
    // the list waiting.
    PostToSelf(SubWindowMessage());
}

// --- region viewers ----------------------------------------------------------------------------

bool CViewerWnd::MakeRoiViewerOf(CViewerWnd* source, ViewerRoi* roi)
{
    // A window that feeds viewers itself may not become one. The refusals come before Reset, so a
    // refused call leaves the window as it was.
    if (!m_roiViewers.empty() || !source || !roi || source == this)
        return false;
    Reset();
    // For a sub-window no link is made, yet the call still succeeds.
    if (roi->type != ViewerRoi::kSubWindow) {
        m_info->SetViewerType(ViewerInfo::kTypeRoi);
        m_shownRoi = roi;
        m_roiSource = source;
        source->AddRoiViewer(this, roi);
        // This must follow AddRoiViewer: if the region had another viewer, detaching that one sets
        // linkedViewer to 0.
        roi->linkedViewer = m_info->GetViewerId();
    }
    ApplyDefaultFulfilled();
    return true;
}

// A region has at most one viewer: a different one is cut off first, while adding the same one
// again keeps its link.
void CViewerWnd::AddRoiViewer(CViewerWnd* viewer, ViewerRoi* roi)
{
    if (!viewer || !roi)
        return;
    const auto old = m_roiViewers.find(roi);
    if (old != m_roiViewers.end() && old->second.viewer != viewer) {
        CViewerWnd* previous = old->second.viewer;
        if (m_operator)
            m_operator->removeListener(previous->GetOperator());
        if (previous->m_eventHandler)
            previous->m_eventHandler->SetSelected(false);
        m_roiViewers.erase(old);
        previous->DetachFromSource();
    }
    m_roiViewers[roi].viewer = viewer;
    const wq::ViewerRoi region = ToPipeline(*roi);
    // The link is recorded even if one side has no operator yet; only the picture feed depends on
    // both.
    if (m_operator && viewer->GetOperator())
        m_operator->addListener(viewer->GetOperator(), &region);
    // The new viewer takes over the selection state at once, since SelectRoi would tell it only at
    // the next change.
    if (viewer->m_eventHandler)
        viewer->m_eventHandler->SetSelected(roi == m_selectedRoi);
}

// Region and viewer must both match, so a late call cannot cut a link that now belongs to another
// viewer. The selection is cleared either way.
void CViewerWnd::RemoveRoiViewer(CViewerWnd* viewer, ViewerRoi* roi)
{
    SelectRoi(nullptr);
    const auto link = m_roiViewers.find(roi);
    if (link == m_roiViewers.end() || link->second.viewer != viewer)
        return;
    if (m_operator)
        m_operator->removeListener(viewer->GetOperator());
    m_roiViewers.erase(link);
    viewer->DetachFromSource();
}

// This is the viewer's half of the unlinking; the source has already removed its listener and
// link. The shown region must still exist, as its linkedViewer is reset here. A second call does
// nothing.
void CViewerWnd::DetachFromSource()
{
    if (!m_roiSource)
        return;
    if (m_shownRoi)
        m_shownRoi->linkedViewer = 0;
    m_shownRoi = nullptr;
    m_roiSource = nullptr;
    if (m_operator)
        m_operator->disconnect();
    ApplyDefaultFulfilled();
    m_info->Reset();
}

// Focus works both ways: a region viewer that gains it selects its region in the source, and a
// source passes gain or loss on to the viewer of its selected region.
void CViewerWnd::OnFocusChanged(bool focused)
{
    if (focused && m_roiSource)
        m_roiSource->SelectRoiOfViewer(m_shownRoi);
    TellRoiViewer(m_selectedRoi, focused);
}

// A region viewer is fed by its source, so the option goes to the operator of the window where the
// pictures come from.
void CViewerWnd::SetFocusStream(uint8_t value)
{
    CViewerWnd* reader = this;
    // A chain of region viewers ends at a source (a source is never itself a region viewer, but
    // the walk is bounded all the same).
    for (int depth = 0; depth < 64 && reader->m_roiSource; ++depth)
        reader = reader->m_roiSource;
    if (reader->m_operator)
        reader->m_operator->setStreamOption(value);
}

// --- the digital pan-tilt-zoom of a region viewer ----------------------------------------------

void CViewerWnd::MoveShownRoi(CPoint dragPoint)
{
    if (!m_roiSource || !m_shownRoi || !m_operator || dragPoint.x == 0 || dragPoint.y == 0)
        return;
    RECT picture{0, 0, 1, 1};
    m_operator->getPictureRect(picture);
    // Steps are measured from the picture's centre in twentieths of its size. In a picture 800
    // wide the grid is 40, so a point 100 pixels right of the centre gives 100 * 20 / 40 = 50, and
    // the edge gives 200 at about any size.
    const int gridX = (picture.right - picture.left) / 20;
    const int gridY = (picture.bottom - picture.top) / 20;
    if (gridX == 0 || gridY == 0)
        return; // a picture too small for a step
    const int centreX = (picture.left + picture.right) / 2;
    const int centreY = (picture.top + picture.bottom) / 2;
    const auto a = int16_t((dragPoint.x - centreX) * 20 / gridX);
    const auto b = int16_t((dragPoint.y - centreY) * 20 / gridY);
    m_roiSource->ShiftRoi(*m_shownRoi, a, b);
}

// The callers divide by the picture and video sizes, so they must stop on false; without an
// operator the outputs are not even set. With no zoom window, the zoom size is that of the whole
// video.
bool CViewerWnd::SourceScale(float& zoomWidth, float& zoomHeight, float& pictureWidth, float& pictureHeight,
                             float& videoWidth, float& videoHeight)
{
    if (!m_operator)
        return false;
    RECT picture{};
    m_operator->getPictureRect(picture);
    int32_t width = 0, height = 0;
    m_operator->getVideoSize(width, height);
    wq::FloatRect zoom;
    m_operator->getZoomRect(zoom);
    pictureWidth = float(picture.right - picture.left);
    pictureHeight = float(picture.bottom - picture.top);
    videoWidth = float(width);
    videoHeight = float(height);
    zoomWidth = zoom.width() > 0 ? float(zoom.width()) : videoWidth;
    zoomHeight = zoom.height() > 0 ? float(zoom.height()) : videoHeight;
    return pictureWidth > 0 && pictureHeight > 0 && videoWidth > 0 && videoHeight > 0;
}

void CViewerWnd::ShiftRoi(ViewerRoi& roi, int a, int b)
{
    float zoomWidth, zoomHeight, pictureWidth, pictureHeight, videoWidth, videoHeight;
    if (!SourceScale(zoomWidth, zoomHeight, pictureWidth, pictureHeight, videoWidth, videoHeight))
        return;
    // With no zoom and a picture 800 wide, a step of 200 shifts the region by 200 / 800 * 0.05 =
    // 0.0125. A zoomed source shifts less of the video, which is the same distance on the screen.
    const float dx = zoomWidth * float(a) / pictureWidth / videoWidth * 0.05f;
    const float dy = zoomHeight * float(b) / pictureHeight / videoHeight * 0.05f;
    roi.paramLeft += dx;
    roi.paramRight += dx;
    roi.paramTop += dy;
    roi.paramBottom += dy;
    Clamp(roi);
    // The rect has to follow, or the next ParamFromRect would take the shift back.
    roi.RectFromParam();
    PublishRois();
}

void CViewerWnd::ZoomRoi(ViewerRoi& roi, int step)
{
    float zoomWidth, zoomHeight, pictureWidth, pictureHeight, videoWidth, videoHeight;
    if (!SourceScale(zoomWidth, zoomHeight, pictureWidth, pictureHeight, videoWidth, videoHeight))
        return;
    const float width = roi.paramRight - roi.paramLeft;
    const float height = roi.paramBottom - roi.paramTop;
    // An empty region has no shape to keep, and the ratio would divide by zero.
    if (width <= 0 || height <= 0)
        return;
    const float ratio = width / height;
    // With no zoom, a picture 1000 wide and a step of 25, g is 0.025: a region of 0.5 by 0.25 has
    // the ratio 2 and grows to 0.55 by 0.275.
    const float g = float(step) * zoomWidth / pictureWidth / videoWidth;
    float newWidth = width + 2 * g;
    float newHeight = height + 2 * g / ratio;
    const float minWidth = kMinVideoPixels / videoWidth;
    const float minHeight = kMinVideoPixels / videoHeight;
    // The other side is derived from the ratio, so the minimum does not distort the region: a
    // width raised to 0.02 at ratio 2 gives a height of 0.01. A strong shrink that makes the width
    // negative ends here too.
    if (newWidth < minWidth) {
        newWidth = minWidth;
        newHeight = minWidth / ratio;
    } else if (newHeight < minHeight) {
        newHeight = minHeight;
        newWidth = ratio * minHeight;
    }
    // The region grows and shrinks about its centre, so zooming does not pan.
    const float centreX = (roi.paramLeft + roi.paramRight) / 2;
    const float centreY = (roi.paramTop + roi.paramBottom) / 2;
    const float left = centreX - newWidth / 2, right = centreX + newWidth / 2;
    const float top = centreY - newHeight / 2, bottom = centreY + newHeight / 2;
    // A size that would leave the picture is not taken: the region keeps its last fitting size.
    if (left >= 0 && top >= 0 && right <= 1 && bottom <= 1)
        SetBoth(roi, left, top, right, bottom);
    else
        roi.ParamFromRect();
    PublishRois();
}

// Zooming in shows less of the picture, so a positive value shrinks the region; any other value,
// zero included, enlarges it. The source does the work, since the region and its scale are the
// source's.
void CViewerWnd::ZoomShownRoi(int zoom)
{
    if (m_roiSource && m_shownRoi)
        m_roiSource->ZoomRoi(*m_shownRoi, zoom > 0 ? -kRegionViewerZoomStep : kRegionViewerZoomStep);
}

/*
 * Shows a live stream in a settings window and lets the user edit motion cells or motion windows
 * over the picture with the mouse. Stream work goes to m_operator, which is set up in OnCreate and
 * released in OnDestroy. A press starts an edit, mouse moves only store the point, a timer applies
 * the drag, and the release applies it a last time and ends it. The cell, window and region lists
 * are shared with the operator, and their entries are changed under each list's own lock.
 * Sub-window updates come in through a sink that OnDestroy clears, so that none reaches a window
 * that is gone.
 */
#include "Pelion/viewer/window/CConfigViewer.h"

// The pipeline's signal headers come before Qt's, whose keyword macros they would meet.
#include "sdrv/renderer/MotionOverlays.h"
#include "sdrv/renderer/RenderEngine.h"
#include "sdrv/renderer/RenderLock.h"
#include "sdrv/viewer/IViewerOperator.h"
#include "sdrv/viewer/ViewerOperator.h"
#include "sdrv/viewer/ViewerRoiList.h"

#include "TarselCommon/auth/CAuthManager.h"
#include "TarselCommon/language/CMultiLanguage2.h"
#include "platform/mfc/Gdi.h"
#include "xutil/wq_unicode.h"

#include <algorithm>

namespace {

// The renderer's display bits the settings pages show or hide together (frame rates, video
// information, bit rate and the like), and the one the view always sets.
constexpr uint32_t kOverlayBits = 0x1DE0;
constexpr uint32_t kConfigViewBit = 0x10000;
// Before the stream tells its size.
constexpr int32_t kDefaultWidth = 720;
constexpr int32_t kDefaultHeight = 480;
// A window moves by its top band and resizes by its bottom-right corner (window pixels).
constexpr int kMoveBand = 16;
constexpr int kResizeCorner = 8;

// The product is formed in 64 bits so that it cannot overflow before the division, which
// truncates: 100 * 720 / 1440 gives 50. A zero denominator returns the value unscaled.
int32_t MulDiv32(int32_t value, int32_t numerator, int32_t denominator)
{
    return denominator == 0 ? value : int32_t(int64_t(value) * numerator / denominator);
}

/** What the tile controller's slot reaches the view through (cleared when the window goes). */
struct SubWindowSink {
    // Held for the whole call into owner, so clearing owner waits for a running call and no later
    // one can start. The slot shares ownership of this object, which therefore outlives the window
    // if need be.
    std::mutex lock;
    CConfigViewer* owner = nullptr;
};

} // namespace

BEGIN_MESSAGE_MAP(CConfigViewer, CVideoWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_MOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONUP()
    ON_WM_TIMER()
    ON_WM_KEYDOWN()
    ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

CConfigViewer::CConfigViewer(std::shared_ptr<wq::IViewerOperator> viewerOperator)
    : m_operator(std::move(viewerOperator)), m_subWindows(std::make_unique<wq::ViewerRoiList>())
{
}

// The operator was given the region list as a plain pointer, so it must let go of it before
// m_subWindows is freed. After OnDestroy m_operator is already null and only the clearing is left.
CConfigViewer::~CConfigViewer()
{
    if (m_operator)
        m_operator->setRoiList(nullptr);
    ClearSubWindows();
}

BOOL CConfigViewer::CreateView(CWnd* parent, const RECT& rect, UINT id) { return Create(parent, rect, id); }

// --- life -----------------------------------------------------------------------------------------

int CConfigViewer::OnCreate(LPCREATESTRUCT cs)
{
    if (CVideoWnd::OnCreate(cs) == -1)
        return -1;
    if (!m_operator)
        m_operator = std::make_shared<wq::ViewerOperator>();
    auto sink = std::make_shared<SubWindowSink>();
    sink->owner = this;
    m_operator->signal_subWindowMoved.connect([sink](const wq::EventSerializer::swindow_moved_t& moved) {
        std::vector<SubWindow> windows;
        windows.reserve(moved.swindows.size());
        for (const auto& entry : moved.swindows)
            windows.push_back(SubWindow{entry.channel.sub, entry.xpos, entry.ypos, entry.width, entry.height,
                                        entry.enabled});
        std::scoped_lock guard(sink->lock);
        if (sink->owner)
            sink->owner->OnSubWindows(windows);
    });
    m_sinkClear = [sink] {
        std::scoped_lock guard(sink->lock);
        sink->owner = nullptr;
    };
    // Window, region list and flags are all set before start(), and the slot above is already
    // connected, so the operator has them from its first moment of running.
    m_operator->setWindow(GetSafeHwnd());
    m_operator->setRoiList(m_subWindows.get());
    m_operator->setDisplayFlags(kConfigViewBit);
    m_operator->start();
    return 0;
}

void CConfigViewer::OnDestroy()
{
    // The sink goes first, so no sub-window update reaches the view while the rest is taken apart.
    // The shared lists and the window handle are withdrawn before the disconnect, and m_operator
    // ends null, which the other methods test.
    if (m_sinkClear)
        m_sinkClear();
    KillTimer(kEditTimer);
    if (m_operator) {
        m_operator->setRoiList(nullptr);
        m_operator->setMotionGrid(nullptr);
        m_operator->setMotionWindows(nullptr);
        m_operator->setWindow(nullptr);
        m_operator->disconnect();
    }
    ClearSubWindows();
    m_operator.reset();
    CVideoWnd::OnDestroy();
}

void CConfigViewer::OnPaint()
{
    CVideoWnd::OnPaint();
    // Asks for a redraw only while the count of presented frames is still 0.
    if (m_operator && PresentedFrames() == 0)
        m_operator->redraw();
}

BOOL CConfigViewer::OnEraseBkgnd(CDC* dc)
{
    const std::shared_ptr<wq::RenderEngine> engine = wq::RenderEngine::acquireShared();
    // The notice appears only when an engine exists but is not active. TRUE is returned either
    // way, which tells Windows that the background needs no further erasing.
    if (engine && !engine->isActive()) {
        CRect client;
        GetClientRect(&client);
        dc->FillSolidRect(&client, RGB(100, 100, 100));
        const std::u16string text = wq::CMultiLanguage2::Trans(u"@#Direct3D 9 is not supported!@@2-208-091012");
        dc->SetBkMode(TRANSPARENT);
        dc->DrawText(reinterpret_cast<const WCHAR*>(text.c_str()), int(text.size()), &client, DT_CENTER | DT_TOP);
    }
    return TRUE;
}

void CConfigViewer::OnSize(UINT type, int cx, int cy)
{
    // The render thread never draws into a window that is being moved or sized.
    wq::RenderLock guard;
    CVideoWnd::OnSize(type, cx, cy);
    if (m_operator)
        m_operator->setWindowRect(RECT{0, 0, cx, cy});
}

void CConfigViewer::OnMove(int x, int y)
{
    wq::RenderLock guard;
    CVideoWnd::OnMove(x, y);
}

// --- what the pages ask -------------------------------------------------------------------------

void CConfigViewer::SetMotionGridData(std::shared_ptr<wq::MotionCellList> cells)
{
    if (!m_operator)
        return;
    // The operator and the view now hold the same list, so edits made here under its lock need no
    // further call. The keyboard's cell index belonged to the old list and is dropped.
    m_operator->setMotionGrid(cells);
    m_cells = std::move(cells);
    m_keyCell = -1;
}

void CConfigViewer::EnableMotionGrid(bool on)
{
    if (!m_operator)
        return;
    m_operator->enableMotionGrid(on);
    if (!on) {
        m_operator->setMotionGrid(nullptr);
        // The keyboard's cursor goes with the grid.
        if (m_cells && m_keyCell >= 0) {
            // This lock lives inside the list, so its scope has to close before m_cells.reset()
            // below, which may free the list.
            std::scoped_lock guard(m_cells->lock);
            if (size_t(m_keyCell) < m_cells->cells.size())
                m_cells->cells[size_t(m_keyCell)].highlight = false;
        }
        m_cells.reset();
        m_keyCell = -1;
    }
    m_cellEditing = on;
}

void CConfigViewer::SetMotionWindowData(std::shared_ptr<wq::MotionWindowList> windows)
{
    m_windows = windows;
    if (!m_operator || !windows)
        return;
    int32_t width = 0;
    int32_t height = 0;
    m_operator->getVideoSize(width, height);
    if (width != 0 && height != 0) {
        std::scoped_lock guard(windows->lock);
        for (wq::MotionWindow& window : windows->windows) {
            // A window without a frame size is taken as given in the stream's already.
            if (window.frameWidth != 0 && window.frameHeight != 0) {
                // Edges are rescaled in place from the frame size they were set in to the
                // stream's: with frameWidth 1440 and a stream 720 wide, 100 becomes 50. The new
                // size is stored below, so passing the list again for the same stream changes
                // nothing.
                window.left = MulDiv32(window.left, width, window.frameWidth);
                window.right = MulDiv32(window.right, width, window.frameWidth);
                window.top = MulDiv32(window.top, height, window.frameHeight);
                window.bottom = MulDiv32(window.bottom, height, window.frameHeight);
            }
            window.frameWidth = width;
            window.frameHeight = height;
        }
    }
    m_operator->setMotionWindows(windows);
}

void CConfigViewer::EnableMotionWindows(bool on)
{
    if (!m_operator)
        return;
    m_operator->enableMotionWindows(on);
    if (!on) {
        // Switching off also drops the list, so switching on again needs a new SetMotionWindowData
        // call before there is anything to edit.
        m_operator->setMotionWindows(nullptr);
        m_windows.reset();
        m_selectedWindow = -1;
    }
    m_windowEditing = on;
}

void CConfigViewer::ShowOverlayBits(bool on)
{
    if (!m_operator)
        return;
    // kOverlayBits does not contain kConfigViewBit, so hiding the overlays leaves the bit set in
    // OnCreate alone.
    if (on)
        m_operator->setDisplayFlags(kOverlayBits);
    else
        m_operator->clearDisplayFlags(kOverlayBits);
}

void CConfigViewer::EnableReadingData()
{
    // The operator posts the request to its own message processing.
    if (m_operator)
        m_operator->enableReadingData();
}

void CConfigViewer::PlayLive(const std::u16string& address, int32_t port, int32_t channel, int32_t subStream)
{
    if (!m_operator)
        return;
    // The regions describe the stream that is being closed and would otherwise stay in the list
    // for the new one.
    ClearSubWindows();
    m_operator->disconnect();
    const wq::CAuthManager& rights = wq::CAuthManager::GetInstance();
    m_operator->openStream(2, 2, wq::Utf16ToUtf8(address), port, 50000, 59999,
                           wq::Utf16ToUtf8(rights.GetCurrentAccountUser()),
                           wq::Utf16ToUtf8(rights.GetCurrentAccountPassword()),
                           wq::ChannelId{uint32_t(channel), uint8_t(subStream)}, true);
}

void CConfigViewer::Stop()
{
    if (!m_operator)
        return;
    ClearSubWindows();
    m_operator->disconnect();
}

void CConfigViewer::ClearSubWindows()
{
    // Only the entries go; the list itself must stay, as the operator holds its address.
    std::scoped_lock guard(m_subWindows->lock);
    m_subWindows->rois.clear();
}

// --- the stream's sub-windows (a pipeline thread) ----------------------------------------------

int CConfigViewer::OnSubWindows(const std::vector<SubWindow>& windows)
{
    // Never waits for m_lock: if it is taken, the update is dropped with -1. The slot ignores that
    // result, so the regions stay as they were until the next message.
    std::unique_lock guard(m_lock, std::try_to_lock);
    if (!guard.owns_lock())
        return -1;
    if (windows.empty()) {
        ClearSubWindows();
        return 0;
    }
    const auto main = std::find_if(windows.begin(), windows.end(), [](const SubWindow& w) { return w.number == 0; });
    // Entry 0 is the main picture. A message without it is measured against the rectangle kept
    // from an earlier one.
    if (main != windows.end())
        m_mainRect = RECT{main->x, main->y, main->x + main->width, main->y + main->height};
    // A minimum of 1 keeps the divisions below valid while the main rectangle is still empty.
    const float mainWidth = float(std::max<int32_t>(1, m_mainRect.right - m_mainRect.left));
    const float mainHeight = float(std::max<int32_t>(1, m_mainRect.bottom - m_mainRect.top));
    std::scoped_lock list(m_subWindows->lock);
    std::vector<wq::ViewerRoi>& rois = m_subWindows->rois;
    for (const SubWindow& window : windows) {
        if (window.number == 0)
            continue;
        // A sub-window's region is named by its number.
        const std::u16string name = wq::Utf8ToUtf16(std::to_string(window.number));
        auto found = std::find_if(rois.begin(), rois.end(), [&](const wq::ViewerRoi& roi) { return roi.name == name; });
        // A disabled or empty entry removes its region, while a region whose number is missing
        // from the message stays.
        if (!window.enabled || window.width == 0 || window.height == 0) {
            if (found != rois.end())
                rois.erase(found);
            continue;
        }
        if (found == rois.end()) {
            rois.push_back(wq::ViewerRoi{});
            rois.back().name = name;
            // push_back may move the vector's storage, so the iterator is taken afresh.
            found = rois.end() - 1;
        }
        // Edges become fractions of the main picture: with the main picture at 0 and 1920 wide, a
        // window at 480 with width 480 gets left 0.25 and right 0.5. They are not clamped, so a
        // window reaching outside goes below 0 or above 1.
        found->left = float(window.x - m_mainRect.left) / mainWidth;
        found->top = float(window.y - m_mainRect.top) / mainHeight;
        found->right = float(window.x + window.width - m_mainRect.left) / mainWidth;
        found->bottom = float(window.y + window.height - m_mainRect.top) / mainHeight;
    }
    return 0;
}

// --- mouse editing ------------------------------------------------------------------------------

void CConfigViewer::VideoGeometry(RECT& picture, int32_t& width, int32_t& height) const
{
    // These 1 by 1 results let callers do their scaling without an operator.
    picture = RECT{0, 0, 1, 1};
    width = height = 1;
    if (!m_operator)
        return;
    m_operator->getPictureRect(picture);
    m_operator->getVideoSize(width, height);
    if (width <= 0 || height <= 0) {
        width = kDefaultWidth;
        height = kDefaultHeight;
    }
}

void CConfigViewer::OnLButtonDown(UINT flags, CPoint point)
{
    SetFocus();
    SetCapture();
    // Both buttons share one path and differ only in the flags: EndEdit turns the marked cells on
    // if MK_LBUTTON was set at the press, and off otherwise.
    OnRButtonDown(flags, point);
}

void CConfigViewer::OnRButtonDown(UINT flags, CPoint point)
{
    m_pressPoint = m_currentPoint = point;
    m_mouseFlags = flags;
    if ((m_cellEditing || m_windowEditing) && m_editAllowed)
        StartEdit();
}

void CConfigViewer::OnMouseMove(UINT, CPoint point) { m_currentPoint = point; }

void CConfigViewer::OnLButtonUp(UINT, CPoint point)
{
    m_currentPoint = point;
    if (GetCapture() == this)
        ReleaseCapture();
    if (m_editMode != kIdle)
        EndEdit();
}

void CConfigViewer::OnRButtonUp(UINT, CPoint point)
{
    m_currentPoint = point;
    if (m_editMode != kIdle)
        EndEdit();
}

void CConfigViewer::OnTimer(UINT_PTR id)
{
    if (id == kEditTimer)
        UpdateEdit();
    else
        CVideoWnd::OnTimer(id);
}

void CConfigViewer::StartEdit()
{
    if (m_cellEditing) {
        m_editMode = kEditCells;
        UpdateCells();
    } else if (m_windowEditing) {
        m_editMode = kEditWindows;
        PickWindow();
    } else {
        m_editMode = kPlainPress;
    }
    // The timer sets the pace of updates however many mouse moves arrive in between.
    SetTimer(kEditTimer, kEditTimerMs, nullptr);
}

void CConfigViewer::UpdateEdit()
{
    if (m_editMode == kEditCells)
        UpdateCells();
    else if (m_editMode == kEditWindows)
        UpdateWindow();
}

void CConfigViewer::EndEdit()
{
    KillTimer(kEditTimer);
    // The drag's last stretch counts too.
    UpdateEdit();
    if (m_editMode == kEditCells && m_cells) {
        const bool on = (m_mouseFlags & MK_LBUTTON) != 0;
        // Taken only now because the update above locks the same list itself. During the drag
        // cells are merely marked; here the mark becomes the detect setting and is cleared.
        std::scoped_lock guard(m_cells->lock);
        for (wq::MotionCell& cell : m_cells->cells) {
            if (cell.marked)
                cell.detect = on;
            cell.marked = false;
        }
    }
    m_editMode = kIdle;
}

void CConfigViewer::UpdateCells()
{
    if (!m_cells)
        return;
    RECT picture;
    int32_t width, height;
    VideoGeometry(picture, width, height);
    const int pictureWidth = picture.right - picture.left;
    const int pictureHeight = picture.bottom - picture.top;
    const RECT drag{std::min(m_pressPoint.x, m_currentPoint.x), std::min(m_pressPoint.y, m_currentPoint.y),
                    std::max(m_pressPoint.x, m_currentPoint.x), std::max(m_pressPoint.y, m_currentPoint.y)};
    // A drag without width or height marks just the cell under the current point. Right and bottom
    // edges are excluded there, so a point on a shared border does not hit both cells.
    const bool emptyDrag = drag.right == drag.left || drag.bottom == drag.top;
    std::scoped_lock guard(m_cells->lock);
    // Marks are assigned anew for every cell on each update, so cells are unmarked again when the
    // drag shrinks.
    for (wq::MotionCell& cell : m_cells->cells) {
        const wq::FloatRect& f = cell.rect;
        const RECT r{picture.left + int(f.left * float(pictureWidth)), picture.top + int(f.top * float(pictureHeight)),
                     picture.left + int(f.right * float(pictureWidth)), picture.top + int(f.bottom * float(pictureHeight))};
        if (emptyDrag)
            cell.marked = m_currentPoint.x >= r.left && m_currentPoint.x < r.right && m_currentPoint.y >= r.top &&
                          m_currentPoint.y < r.bottom;
        else
            cell.marked = drag.left < r.right && r.left < drag.right && drag.top < r.bottom && r.top < drag.bottom;
    }
}

void CConfigViewer::PickWindow()
{
    m_selectedWindow = -1;
    m_moving = m_resizing = false;
    if (!m_windowEditing || !m_windows)
        return;
    RECT picture;
    int32_t width, height;
    VideoGeometry(picture, width, height);
    const int pictureWidth = picture.right - picture.left;
    const int pictureHeight = picture.bottom - picture.top;
    std::scoped_lock guard(m_windows->lock);
    for (wq::MotionWindow& window : m_windows->windows)
        window.selected = false;
    // The first hit in list order wins where windows overlap. Disabled windows and those on the
    // other side of editIncluded cannot be picked.
    for (size_t i = 0; i < m_windows->windows.size(); ++i) {
        wq::MotionWindow& window = m_windows->windows[i];
        if (!window.enabled || window.included != m_windows->editIncluded)
            continue;
        const RECT r{picture.left + MulDiv32(window.left, pictureWidth, width),
                     picture.top + MulDiv32(window.top, pictureHeight, height),
                     picture.left + MulDiv32(window.right, pictureWidth, width),
                     picture.top + MulDiv32(window.bottom, pictureHeight, height)};
        const CPoint p = m_pressPoint;
        if (!(p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom))
            continue;
        window.selected = true;
        m_selectedWindow = int(i);
        // The edges at the press, in stream units. UpdateWindow works from these each time and not
        // from its last result, so rounding does not add up over a drag.
        m_savedRect = RECT{window.left, window.top, window.right, window.bottom};
        window.dragOrigin = wq::MotionEdges{window.left, window.top, window.right, window.bottom};
        // The band is tested first, so it wins where a very low window has both under the point. A
        // press elsewhere selects the window without moving or resizing it.
        if (p.y < r.top + kMoveBand)
            m_moving = true;
        else if (p.x >= r.right - kResizeCorner && p.y >= r.bottom - kResizeCorner)
            m_resizing = true;
        return;
    }
}

void CConfigViewer::UpdateWindow()
{
    if (!m_windows || m_selectedWindow < 0)
        return;
    RECT picture;
    int32_t width, height;
    VideoGeometry(picture, width, height);
    // Window pixels become stream units: 30 pixels on a picture 360 wide showing a 720 wide stream
    // are 60 units.
    const int32_t dx = MulDiv32(m_currentPoint.x - m_pressPoint.x, width, std::max<int32_t>(1, picture.right - picture.left));
    const int32_t dy = MulDiv32(m_currentPoint.y - m_pressPoint.y, height, std::max<int32_t>(1, picture.bottom - picture.top));
    const bool changed = m_currentPoint != m_pressPoint;
    std::scoped_lock guard(m_windows->lock);
    // The list is shared and may have become shorter since the press, so the index is checked
    // under the lock.
    if (size_t(m_selectedWindow) >= m_windows->windows.size())
        return;
    wq::MotionWindow& window = m_windows->windows[size_t(m_selectedWindow)];
    if (m_moving) {
        window.moved = changed;
        window.resized = false;
        const int32_t w = m_savedRect.right - m_savedRect.left;
        const int32_t h = m_savedRect.bottom - m_savedRect.top;
        // Pushed back inside the picture, keeping its size.
        window.left = std::clamp(m_savedRect.left + dx, 0, std::max(0, width - w));
        // For a window taller than the frame the upper limit becomes 0, which pins it to the top
        // and keeps the limits of clamp in order.
        window.top = std::clamp(m_savedRect.top + dy, 0, std::max(0, height - h));
        window.right = window.left + w;
        window.bottom = window.top + h;
    } else if (m_resizing) {
        window.moved = false;
        window.resized = changed;
        // A tenth of the stream's width, 72 for 720, is the least size in both directions. The
        // frame's edge is applied last, so it wins over this minimum near the right or bottom.
        const int32_t minimum = width * 64 / 640;
        window.right = std::min(std::max(m_savedRect.right + dx, window.left + minimum), width);
        window.bottom = std::min(std::max(m_savedRect.bottom + dy, window.top + minimum), height);
    }
}

// Keyboard editing of the motion overlays, for a user without a mouse (or one who wants a cell or
// a window exact): the same lists as the mouse edits, changed under their own locks, with the same
// flags set, so that the settings page notices a keyboard edit as it notices a drag.

#include "Pelion/viewer/window/CConfigViewer.h"

// The pipeline's signal headers come before Qt's, whose keyword macros they would meet.
#include "sdrv/renderer/MotionOverlays.h"

#include "platform/mfc/Keyboard.h"

#include <algorithm>

namespace {

/** A keyboard step: a 64th of the picture, at least one unit. */
int32_t ConfigViewerKeyStep(int32_t extent) { return std::max<int32_t>(1, extent / 64); }

/** The cells of the grid's first row: cells are in rows from the top-left, so the first row ends
 *  where the top edge changes. */
int ConfigViewerGridColumns(const std::vector<wq::MotionCell>& cells)
{
    int columns = 0;
    while (size_t(columns) < cells.size() && cells[size_t(columns)].rect.top == cells.front().rect.top)
        ++columns;
    return std::max(columns, 1);
}

} // namespace

UINT CConfigViewer::OnGetDlgCode()
{
    // The arrows and Space edit the overlay while it may be edited; Tab still leaves the view.
    if (m_editAllowed && (m_cellEditing || m_windowEditing))
        return UINT(DLGC_WANTARROWS | DLGC_WANTCHARS);
    return CVideoWnd::OnGetDlgCode();
}

void CConfigViewer::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    if (!m_editAllowed || m_editMode != kIdle) {
        CVideoWnd::OnKeyDown(key, repeat, flags);
        return;
    }
    if (m_cellEditing && m_cells)
        KeyCells(key);
    else if (m_windowEditing && m_windows)
        KeyWindows(key, (GetKeyState(VK_SHIFT) & 0x8000) != 0);
    else
        CVideoWnd::OnKeyDown(key, repeat, flags);
}

void CConfigViewer::KeyCells(UINT key)
{
    std::scoped_lock guard(m_cells->lock);
    std::vector<wq::MotionCell>& cells = m_cells->cells;
    if (cells.empty())
        return;
    const int count = int(cells.size());
    const int columns = ConfigViewerGridColumns(cells);
    const int was = m_keyCell >= 0 && m_keyCell < count ? m_keyCell : -1;
    int now = was < 0 ? 0 : was;
    switch (key) {
    case VK_LEFT:
        now = was < 0 ? 0 : (now % columns > 0 ? now - 1 : now);
        break;
    case VK_RIGHT:
        now = was < 0 ? 0 : (now % columns < columns - 1 && now + 1 < count ? now + 1 : now);
        break;
    case VK_UP:
        now = was < 0 ? 0 : (now - columns >= 0 ? now - columns : now);
        break;
    case VK_DOWN:
        now = was < 0 ? 0 : (now + columns < count ? now + columns : now);
        break;
    case VK_SPACE:
        // Switching the cell under the cursor; the first Space only shows the cursor.
        if (was >= 0)
            cells[size_t(was)].detect = !cells[size_t(was)].detect;
        break;
    default:
        return;
    }
    if (was >= 0)
        cells[size_t(was)].highlight = false;
    cells[size_t(now)].highlight = true;
    m_keyCell = now;
}

void CConfigViewer::KeyWindows(UINT key, bool shift)
{
    RECT picture;
    int32_t width, height;
    VideoGeometry(picture, width, height);
    std::scoped_lock guard(m_windows->lock);
    std::vector<wq::MotionWindow>& windows = m_windows->windows;
    const auto pickable = [&](const wq::MotionWindow& window) {
        return window.enabled && window.included == m_windows->editIncluded;
    };
    int selected = -1;
    for (size_t i = 0; i < windows.size() && selected < 0; ++i)
        if (windows[i].selected && pickable(windows[i]))
            selected = int(i);
    if (key == VK_SPACE) {
        // The next window of the kind being edited, in list order, round to the first.
        for (size_t step = 1; step <= windows.size(); ++step) {
            const size_t i = (size_t(selected < 0 ? -1 : selected) + step) % windows.size();
            if (!pickable(windows[i]))
                continue;
            for (wq::MotionWindow& window : windows)
                window.selected = false;
            windows[i].selected = true;
            m_selectedWindow = int(i);
            return;
        }
        return;
    }
    if (selected < 0)
        return;
    int32_t dx = 0;
    int32_t dy = 0;
    switch (key) {
    case VK_LEFT:
        dx = -ConfigViewerKeyStep(width);
        break;
    case VK_RIGHT:
        dx = ConfigViewerKeyStep(width);
        break;
    case VK_UP:
        dy = -ConfigViewerKeyStep(height);
        break;
    case VK_DOWN:
        dy = ConfigViewerKeyStep(height);
        break;
    default:
        return;
    }
    wq::MotionWindow& window = windows[size_t(selected)];
    if (shift) {
        // As a drag of its corner: never below a tenth of the picture's width, never past its edge.
        const int32_t minimum = width * 64 / 640;
        window.right = std::min(std::max(window.right + dx, window.left + minimum), width);
        window.bottom = std::min(std::max(window.bottom + dy, window.top + minimum), height);
        window.resized = true;
        window.moved = false;
    } else {
        // As a drag of its title band: kept inside the picture with its size.
        const int32_t w = window.right - window.left;
        const int32_t h = window.bottom - window.top;
        window.left = std::clamp(window.left + dx, 0, std::max(0, width - w));
        window.top = std::clamp(window.top + dy, 0, std::max(0, height - h));
        window.right = window.left + w;
        window.bottom = window.top + h;
        window.moved = true;
        window.resized = false;
    }
}

// Display geometry and overlays of the tile controller: the window's client size, the video size,
// the picture rectangle, the digital zoom, the conversions between window and picture or sensor
// regions, and the display options the window passes to the renderer.

#include "sdrv/viewer/ViewerOperator.h"

#include "sdrv/viewer/ViewerGeometry.h"
#include "sdrv/viewer/ViewerPipeline.h"

#include <algorithm>

namespace wq {

// Turns the window size, the video size and the display mode into a picture rectangle and a zoom
// window, and hands both to the pipeline. A change of mode or video size recomputes picture, zoom
// and output rectangles in that order, while zooming and panning touch the zoom window alone. The
// helpers that recompute take no lock themselves; their callers here hold m_stateLock, which
// guards the sizes, the picture rectangle and the zoom. Without a pipeline the geometry is still
// kept, so the getters go on answering, while overlay and sensor calls do nothing or give a
// neutral result.
void ViewerOperator::updatePictureRect()
{
    m_pictureRect = PictureRectIn(m_displayMode, m_windowWidth, m_windowHeight, m_videoWidth, m_videoHeight);
}

void ViewerOperator::applyZoom()
{
    m_zoom = ZoomWindow(m_zoom, m_zoomLevel, m_videoWidth, m_videoHeight);
    if (m_pipeline)
        m_pipeline->setZoomRect(
            {LONG(m_zoom.left), LONG(m_zoom.top), LONG(m_zoom.right), LONG(m_zoom.bottom)});
}

void ViewerOperator::applyDisplayMode()
{
    updatePictureRect();
    applyZoom();
    if (m_pipeline)
        m_pipeline->setRects({0, 0, m_windowWidth, m_windowHeight}, m_pictureRect);
}

void ViewerOperator::setWindow(HWND window)
{
    if (m_pipeline)
        m_pipeline->attachWindow(window);
}

void ViewerOperator::setRoiList(ViewerRoiList* list)
{
    if (m_pipeline)
        m_pipeline->setRoiList(list);
}

void ViewerOperator::setViewOption(bool showRoi)
{
    if (m_pipeline)
        m_pipeline->setRoiVisible(showRoi);
}

// Leaves the zoom window alone, since it is computed from the video size and the zoom level and
// does not depend on the window.
void ViewerOperator::setWindowRect(RECT client)
{
    std::lock_guard state(m_stateLock);
    // A collapsed window counts as 1 by 1, so the stored size is never zero or negative.
    m_windowWidth = std::max<int32_t>(1, client.right - client.left);
    m_windowHeight = std::max<int32_t>(1, client.bottom - client.top);
    updatePictureRect();
    if (m_pipeline)
        m_pipeline->setRects(client, m_pictureRect);
}

void ViewerOperator::setDisplayMode(int32_t mode)
{
    std::lock_guard state(m_stateLock);
    m_displayMode = mode;
    applyDisplayMode();
}

int32_t ViewerOperator::getDisplayMode()
{
    std::lock_guard state(m_stateLock);
    return m_displayMode;
}

void ViewerOperator::onVideoSize(int width, int height)
{
    std::lock_guard state(m_stateLock);
    // One bad dimension replaces both, so 1920 by 0 becomes the default size and not a mix of the
    // two. This keeps the divisors in screenRectToRoi above zero.
    if (width <= 0 || height <= 0) {
        width = kDefaultVideoWidth;
        height = kDefaultVideoHeight;
    }
    m_videoWidth = width;
    m_videoHeight = height;
    applyDisplayMode();
}

void ViewerOperator::getPictureRect(RECT& rect)
{
    std::lock_guard state(m_stateLock);
    rect = m_pictureRect;
}

void ViewerOperator::getVideoSize(int32_t& width, int32_t& height)
{
    std::lock_guard state(m_stateLock);
    width = m_videoWidth;
    height = m_videoHeight;
}

void ViewerOperator::getZoomRect(FloatRect& rect)
{
    std::lock_guard state(m_stateLock);
    rect = m_zoom;
}

void ViewerOperator::changeZoomLevel(int kind, int delta)
{
    if (kind != kDigital)
        return;
    std::lock_guard state(m_stateLock);
    // The level stays within 1 to 3: at level 3 a delta of 1 changes nothing, and at level 2 a
    // delta of -5 gives 1.
    m_zoomLevel = std::clamp(m_zoomLevel + delta, 1, 3);
    applyZoom();
}

// Moves the zoom window by a distance given in window pixels.
void ViewerOperator::panZoom(int dx, int dy)
{
    std::lock_guard state(m_stateLock);
    const int pictureWidth = m_pictureRect.right - m_pictureRect.left;
    const int pictureHeight = m_pictureRect.bottom - m_pictureRect.top;
    if (pictureWidth <= 0 || pictureHeight <= 0)
        return;
    // Scales window pixels to video pixels. With a zoom window 960 wide shown in a picture 640
    // wide, a dx of 10 moves the window by 15.
    m_zoom.Offset(float(dx) * float(m_zoom.width()) / float(pictureWidth),
                  float(dy) * float(m_zoom.height()) / float(pictureHeight));
    // The moved window goes through ZoomWindow again at the same level before the pipeline gets
    // it.
    applyZoom();
}

// The digital zoom and PTZ flags exclude each other, so each branch clears the other mode before
// setting its own. Kinds other than the three tested change nothing.
void ViewerOperator::enterMouseMode(int kind)
{
    if (kind == kDigital || kind == kMotion) {
        clearDisplayFlags(kPtzModeFlag);
        setDisplayFlags(kDigitalZoomFlag);
    } else if (kind == kOptical) {
        // Also puts the zoom level back to 1, so optical control starts without digital zoom.
        leaveMouseMode(kDigital);
        setDisplayFlags(kPtzModeFlag);
    }
}

void ViewerOperator::leaveMouseMode(int kind)
{
    if (kind == kDigital || kind == kMotion) {
        {
            // The lock covers just the zoom reset; the flag call below runs after it is released.
            std::lock_guard state(m_stateLock);
            m_zoomLevel = 1;
            applyZoom();
        }
        clearDisplayFlags(kDigitalZoomFlag);
    } else if (kind == kOptical) {
        clearDisplayFlags(kPtzModeFlag);
    }
}

// Returns 1 if the bits were passed on and 0 if there is no pipeline or renderer. Nothing is
// remembered here in the second case, so the caller has to set the bits again once a renderer
// exists.
int32_t ViewerOperator::setDisplayFlags(uint32_t bits)
{
    if (!m_pipeline || !m_pipeline->hasRenderer())
        return 0;
    m_pipeline->setFlags(bits);
    return 1;
}

int32_t ViewerOperator::clearDisplayFlags(uint32_t bits)
{
    if (!m_pipeline || !m_pipeline->hasRenderer())
        return 0;
    m_pipeline->clearFlags(bits);
    return 1;
}

void ViewerOperator::redraw()
{
    if (m_pipeline)
        m_pipeline->redraw();
}

void ViewerOperator::setPtzArrow(int x, int y)
{
    if (m_pipeline)
        m_pipeline->setArrowTarget(x, y);
}

void ViewerOperator::setSensorLayout(int32_t layout)
{
    if (m_pipeline)
        m_pipeline->setSensorLayout(layout);
}

int32_t ViewerOperator::getSensorLayout() { return m_pipeline ? m_pipeline->sensorLayout() : 0; }

bool ViewerOperator::isMultiSensor()
{
    std::lock_guard state(m_stateLock);
    return m_multiSensor;
}

// Gives 0 by 0 when there are no sensor regions. Otherwise the grid has four cells, whatever the
// number of regions.
void ViewerOperator::getSensorGrid(int& columns, int& rows)
{
    columns = 0;
    rows = 0;
    if (!m_pipeline || m_pipeline->sensorRegions().empty())
        return;
    switch (m_pipeline->sensorLayout()) {
    case 2: // side by side
        columns = 4;
        rows = 1;
        break;
    case 3: // stacked
        columns = 1;
        rows = 4;
        break;
    default:
        columns = 2;
        rows = 2;
        break;
    }
}

// Finds the region under a window point and the point's place in it as fractions from 0 to 1. For
// a region from 100 to 300, x = 150 gives 0.25. When nothing is hit, the output arguments keep
// their old values.
bool ViewerOperator::hitTestRegion(POINT point, int& regionId, float& x, float& y)
{
    if (!m_pipeline)
        return false;
    for (const auto& [index, r] : m_pipeline->sensorRegions()) {
        const LONG width = r.right - r.left;
        const LONG height = r.bottom - r.top;
        // A region without area holds no point (and gives no fraction to divide by).
        if (width <= 0 || height <= 0)
            continue;
        // All four edges belong to the region, so a point on an edge shared by two regions goes to
        // the one the loop reaches first.
        if (point.x < r.left || point.x > r.right || point.y < r.top || point.y > r.bottom)
            continue;
        regionId = int(index);
        x = float(point.x - r.left) / float(width);
        y = float(point.y - r.top) / float(height);
        return true;
    }
    return false;
}

void ViewerOperator::getRegionRect(int regionId, RECT& rect)
{
    // An unknown region yields this 1 by 1 rectangle, which still has a width and height above
    // zero.
    rect = {0, 0, 1, 1};
    // Negative ids must be turned away before the cast to unsigned below, which would make a huge
    // key of them.
    if (!m_pipeline || regionId < 0)
        return;
    const auto regions = m_pipeline->sensorRegions();
    const auto it = regions.find(unsigned(regionId));
    if (it != regions.end())
        rect = it->second;
}

void ViewerOperator::getRoiScreenRect(RECT& rect, const ViewerRoi& roi)
{
    rect = {0, 0, 1, 1};
    if (m_pipeline)
        m_pipeline->roiScreenRect(rect, roi);
}

// Converts a window rectangle to fractions of a picture. The pipeline's sensor regions are asked
// first; the zoomed whole picture is used if they do not take the rectangle.
void ViewerOperator::screenRectToRoi(ViewerRoi& roi, const RECT& rect)
{
    if (m_pipeline && m_pipeline->sensorRoiFromWindowRect(rect, roi))
        return;
    std::lock_guard state(m_stateLock);
    const float pictureWidth = float(m_pictureRect.right - m_pictureRect.left);
    const float pictureHeight = float(m_pictureRect.bottom - m_pictureRect.top);
    if (m_videoWidth <= 0 || m_videoHeight <= 0 || pictureWidth <= 0 || pictureHeight <= 0) {
        // Without a usable size the result is an empty region, and the divisions below are not
        // reached.
        roi.left = roi.top = roi.right = roi.bottom = 0.0f;
        return;
    }
    const float zoomWidth = float(m_zoom.width());
    const float zoomHeight = float(m_zoom.height());
    // Goes from window to zoom window to whole video. With a picture 800 wide at 0, a zoom window
    // starting at 480 and 960 wide, and a video 1920 wide, x = 400 gives 480 + 480 = 960, hence
    // 0.5.
    auto horizontal = [&](LONG x) {
        return (m_zoom.left + zoomWidth * float(x - m_pictureRect.left) / pictureWidth) / float(m_videoWidth);
    };
    auto vertical = [&](LONG y) {
        return (m_zoom.top + zoomHeight * float(y - m_pictureRect.top) / pictureHeight) / float(m_videoHeight);
    };
    roi.left = horizontal(rect.left);
    roi.right = horizontal(rect.right);
    roi.top = vertical(rect.top);
    roi.bottom = vertical(rect.bottom);
}

void ViewerOperator::setMotionGrid(std::shared_ptr<MotionCellList> grid)
{
    if (m_pipeline)
        m_pipeline->setMotionGrid(std::move(grid));
}

void ViewerOperator::enableMotionGrid(bool on)
{
    if (m_pipeline)
        m_pipeline->showMotionGrid(on);
}

void ViewerOperator::setMotionWindows(std::shared_ptr<MotionWindowList> windows)
{
    if (m_pipeline)
        m_pipeline->setMotionWindows(std::move(windows));
}

void ViewerOperator::enableMotionWindows(bool on)
{
    if (m_pipeline)
        m_pipeline->showMotionWindows(on);
}

// Returns false without touching the callback when there is no pipeline or renderer, so the caller
// must not wait for it then.
bool ViewerOperator::snapshot(const std::u16string& path, int type, SnapshotDone done)
{
    return m_pipeline && m_pipeline->hasRenderer() && m_pipeline->snapshot(path, type, std::move(done));
}

void ViewerOperator::setViewerId(int32_t id)
{
    {
        std::lock_guard state(m_stateLock);
        m_viewerId = id;
    }
    if (m_pipeline)
        m_pipeline->setViewerId(id);
}

void ViewerOperator::setIdHint(const std::string& text)
{
    if (m_pipeline)
        m_pipeline->setIdHint(text);
}

void ViewerOperator::enableDecodeRender(bool decode, bool render)
{
    if (!m_pipeline)
        return;
    m_pipeline->setDecodeEnabled(decode);
    m_pipeline->setRenderEnabled(render);
}

void ViewerOperator::setSearchMode(bool on)
{
    if (m_pipeline)
        m_pipeline->setSearchMode(on);
}

} // namespace wq

/*
 * Lays out a tree of 2D overlay elements, finds the one under a point and queues the visible ones
 * for drawing. Setters store a position in relative or pixel units and raise out-of-date flags;
 * _update() then converts pixels to fractions of the viewport, adds the parent's position and
 * rebuilds geometry where flagged. OverlayContainer passes these calls on to its children, parent
 * first, because a child's position and clipping depend on its parent. Parents and children refer
 * to each other by plain pointers, so both sides have to be detached before either is destroyed.
 */
#include "graphics/core/include/gfxOverlayElement.h"

#include "graphics/core/include/gfxMath.h"
#include "graphics/core/include/gfxOverlayManager.h"
#include "graphics/core/include/gfxRenderTarget.h"
#include "graphics/core/src/gfxSourceFile.h"

#include <algorithm>

namespace wq::graphics {

namespace {
const char* const kSourceFile = "graphics/core/src/gfxOverlayContainer.cpp";
}

OverlayElement::OverlayElement(const std::string& name)
    : m_name(name), m_visible(true), m_initialized(false), m_left(0), m_top(0), m_width(1),
      m_height(1), m_pixelLeft(0), m_pixelTop(0), m_pixelWidth(1), m_pixelHeight(1),
      m_pixelScaleX(1), m_pixelScaleY(1), m_metricsMode(MetricsRelative), m_horzAlign(HAlignLeft),
      m_vertAlign(VAlignTop), m_zOrder(0), m_parent(nullptr), m_overlay(nullptr),
      m_derivedLeft(0), m_derivedTop(0), m_derivedOutOfDate(true), m_geomPositionsOutOfDate(true),
      m_geomUVsOutOfDate(true)
{
    m_useIdentityProjection = true;
    m_useIdentityView = true;
}

// Takes the element out of its parent's map, which would otherwise keep a dangling pointer. The
// lookup goes by name, so m_name must still match the key used in addChild().
OverlayElement::~OverlayElement()
{
    if (m_parent)
        m_parent->removeChild(m_name);
}

const boost::shared_ptr<Material>& OverlayElement::getMaterial() const { return m_material; }

const Matrix4x4& OverlayElement::getWorldTransforms() const
{
    // An element outside any overlay is drawn untransformed.
    return m_overlay ? m_overlay->_getWorldTransforms() : Matrix4x4::IDENTITY;
}

void OverlayElement::getWorldTransforms(Matrix4x4& out) const { out = getWorldTransforms(); }

void OverlayElement::setMaterial(const boost::shared_ptr<Material>& material)
{
    m_material = material;
}

void OverlayElement::setColor(const ColorValue& colour) { m_colour = colour; }
void OverlayElement::setColor(float r, float g, float b, float a) { setColor(ColorValue(r, g, b, a)); }
const ColorValue& OverlayElement::getColor() const { return m_colour; }

void OverlayElement::setCaption(const std::string& caption)
{
    m_caption = caption;
    _notifyGeometryPositionsOutOfDate();
}

const std::string& OverlayElement::getCaption() const { return m_caption; }

// Selects which set of stored values the position and size calls use, so set the mode before them.
// In relative mode setPosition(0.5, 0.5) stores fractions; in the other modes the same call stores
// pixels.
void OverlayElement::setMetricsMode(GuiMetricsMode mode)
{
    m_metricsMode = mode;
    _notifyGeometryPositionsOutOfDate();
}

GuiMetricsMode OverlayElement::getMetricsMode() const { return m_metricsMode; }

void OverlayElement::setHorizontalAlignment(GuiHorizontalAlignment alignment)
{
    m_horzAlign = alignment;
    _notifyGeometryPositionsOutOfDate();
}

GuiHorizontalAlignment OverlayElement::getHorizontalAlignment() const { return m_horzAlign; }

void OverlayElement::setVerticalAlignment(GuiVerticalAlignment alignment)
{
    m_vertAlign = alignment;
    _notifyGeometryPositionsOutOfDate();
}

GuiVerticalAlignment OverlayElement::getVerticalAlignment() const { return m_vertAlign; }

// The single-value setters read the other coordinate back through its getter, so both values stay
// in the units of the current mode.
void OverlayElement::setLeft(float left) { setPosition(left, getTop()); }
void OverlayElement::setTop(float top) { setPosition(getLeft(), top); }
void OverlayElement::setWidth(float width) { setDimensions(width, getHeight()); }
void OverlayElement::setHeight(float height) { setDimensions(getWidth(), height); }

void OverlayElement::setPosition(float left, float top)
{
    if (m_metricsMode != MetricsRelative) {
        m_pixelLeft = left;
        m_pixelTop = top;
    } else {
        m_left = left;
        m_top = top;
    }
    _notifyPositionsOutOfDate();
}

void OverlayElement::setDimensions(float width, float height)
{
    if (m_metricsMode != MetricsRelative) {
        m_pixelWidth = width;
        m_pixelHeight = height;
    } else {
        m_width = width;
        m_height = height;
    }
    _notifyPositionsOutOfDate();
}

void OverlayElement::setPositionAndDimensions(float left, float top, float width, float height)
{
    if (m_metricsMode != MetricsRelative) {
        m_pixelLeft = left;
        m_pixelTop = top;
        m_pixelWidth = width;
        m_pixelHeight = height;
    } else {
        m_left = left;
        m_top = top;
        m_width = width;
        m_height = height;
    }
    _notifyPositionsOutOfDate();
}

float OverlayElement::getLeft() const { return m_metricsMode != MetricsRelative ? m_pixelLeft : m_left; }
float OverlayElement::getTop() const { return m_metricsMode != MetricsRelative ? m_pixelTop : m_top; }
float OverlayElement::getWidth() const { return m_metricsMode != MetricsRelative ? m_pixelWidth : m_width; }
float OverlayElement::getHeight() const { return m_metricsMode != MetricsRelative ? m_pixelHeight : m_height; }

// Marks just this element's derived position as stale. Children get their geometry flag through
// the virtual call and pick up the new position in _update(), which recalculates without looking
// at the derived flag.
void OverlayElement::_notifyPositionsOutOfDate()
{
    m_derivedOutOfDate = true;
    _notifyGeometryPositionsOutOfDate();
}

// Without an overlay, a viewport, or with a viewport of no pixels, the relative values stay as
// they were instead of becoming infinite.
void OverlayElement::_transPixelModeCoord()
{
    if (m_metricsMode == MetricsRelative)
        return;
    if (!m_overlay || !m_overlay->getViewport())
        return;
    const Viewport* viewport = m_overlay->getViewport();
    const int width = viewport->getPixelWidth();
    const int height = viewport->getPixelHeight();
    if (width == 0 || height == 0)
        return;
    // On a viewport 800 pixels wide, a left of 200 pixels becomes 200 / 800 = 0.25. The pixel
    // values are kept, so the conversion can be repeated when the viewport changes.
    m_pixelScaleX = 1.0f / float(width);
    m_pixelScaleY = 1.0f / float(height);
    m_left = m_pixelLeft * m_pixelScaleX;
    m_top = m_pixelTop * m_pixelScaleY;
    m_width = m_pixelWidth * m_pixelScaleX;
    m_height = m_pixelHeight * m_pixelScaleY;
}

// Turns the element's offset into an overlay position and clips its rectangle to the parent's. A
// parent with a stale position is brought up to date on the way, through its own getters.
void OverlayElement::_transformToParentCoord()
{
    // Without a parent the element is aligned to the full area from 0 to 1.
    float parentLeft = 0, parentTop = 0, parentRight = 1, parentBottom = 1;
    if (m_parent) {
        parentLeft = m_parent->_getDerivedLeft();
        parentTop = m_parent->_getDerivedTop();
        // The far edges are worked out only for the alignments that use them; otherwise the
        // default of 1 is not read.
        if (m_horzAlign == HAlignCenter || m_horzAlign == HAlignRight)
            parentRight = parentLeft + m_parent->_getDerivedWidth();
        if (m_vertAlign == VAlignCenter || m_vertAlign == VAlignBottom)
            parentBottom = parentTop + m_parent->_getDerivedHeight();
    }
    // Alignment picks the reference point and m_left is added to it. With a parent from 0.2 to
    // 0.6, a centred child with m_left = -0.1 starts at 0.4 - 0.1 = 0.3. Centring does not
    // subtract the child's own width, so an offset of minus half the width is needed to centre it
    // fully.
    switch (m_horzAlign) {
    case HAlignLeft: m_derivedLeft = parentLeft + m_left; break;
    case HAlignCenter: m_derivedLeft = (parentLeft + parentRight) * 0.5f + m_left; break;
    case HAlignRight: m_derivedLeft = parentRight + m_left; break;
    }
    switch (m_vertAlign) {
    case VAlignTop: m_derivedTop = parentTop + m_top; break;
    case VAlignCenter: m_derivedTop = (parentTop + parentBottom) * 0.5f + m_top; break;
    case VAlignBottom: m_derivedTop = parentBottom + m_top; break;
    }
    m_derivedOutOfDate = false;

    TRect<float> own(m_derivedLeft, m_derivedTop, m_derivedLeft + m_width,
                     m_derivedTop + m_height);
    // The parent's region is already cut by its own ancestors, so one intersection covers the
    // whole chain. A child from 0.5 to 0.8 in a parent region ending at 0.6 keeps 0.5 to 0.6.
    if (m_parent) {
        TRect<float> parentClip;
        m_parent->_getClippingRegion(parentClip);
        own.left = std::max(own.left, parentClip.left);
        own.top = std::max(own.top, parentClip.top);
        own.right = std::min(own.right, parentClip.right);
        own.bottom = std::min(own.bottom, parentClip.bottom);
    }
    m_clippingRegion = own;
}

float OverlayElement::_getDerivedLeft()
{
    if (m_derivedOutOfDate)
        _transformToParentCoord();
    return m_derivedLeft;
}

float OverlayElement::_getDerivedTop()
{
    if (m_derivedOutOfDate)
        _transformToParentCoord();
    return m_derivedTop;
}

// Width and height need no parent, so there is no stale check. In pixel modes they are as recent
// as the last _transPixelModeCoord() call.
float OverlayElement::_getDerivedWidth() { return m_width; }
float OverlayElement::_getDerivedHeight() { return m_height; }

void OverlayElement::_getClippingRegion(TRect<float>& region)
{
    if (m_derivedOutOfDate)
        _transformToParentCoord();
    region = m_clippingRegion;
}

// Tests the clipped rectangle from the last recalculation and does not refresh it, so a move shows
// up in hit tests only after the position has been recalculated.
bool OverlayElement::contains(float x, float y) const { return m_clippingRegion.contains(x, y); }

OverlayElement* OverlayElement::findElementAt(float x, float y)
{
    return contains(x, y) ? this : nullptr;
}

bool OverlayElement::isContainer() const { return false; }

void OverlayElement::_update()
{
    // Pixel values must be converted first, because the next call reads the relative left, top,
    // width and height.
    _transPixelModeCoord();
    _transformToParentCoord();
    // Before initialization the flag stays raised, so the geometry is built by the first _update()
    // after it.
    if (m_geomPositionsOutOfDate && m_initialized) {
        updatePositionGeometry();
        m_geomPositionsOutOfDate = false;
    }
    if (m_geomUVsOutOfDate && m_initialized) {
        updateTextureGeometry();
        m_geomUVsOutOfDate = false;
    }
}

void OverlayElement::_notifyParent(OverlayContainer* parent, Overlay* overlay)
{
    m_parent = parent;
    m_overlay = overlay;
    // Covers an element added to an overlay that is already initialized, which then needs its own
    // initialization at once.
    if (overlay && overlay->isInitialized() && !m_initialized)
        initialize();
    // A detached element, with neither parent nor overlay, keeps its last derived position.
    if (parent || overlay)
        m_derivedOutOfDate = true;
}

// Pixel sizes cover a different fraction of a new viewport, so the conversion is repeated and the
// geometry is marked for rebuilding.
void OverlayElement::_notifyViewport()
{
    _transPixelModeCoord();
    m_geomPositionsOutOfDate = true;
}

// Takes the given number and returns the next free one, which lets a container number its subtree
// in a single pass.
unsigned short OverlayElement::_notifyZOrder(unsigned short zOrder)
{
    m_zOrder = zOrder;
    return static_cast<unsigned short>(zOrder + 1);
}

void OverlayElement::_notifyGeometryPositionsOutOfDate() { m_geomPositionsOutOfDate = true; }

void OverlayElement::_updateRenderQueue(RenderQueue* queue)
{
    if (m_visible)
        queue->addRenderable(this, 100, m_zOrder);
}

// ---- OverlayContainer ----

OverlayContainer::OverlayContainer(const std::string& name) : OverlayElement(name) {}

// Children are detached and not deleted, so the container does not own them. Without the
// detaching, a child destroyed later would call removeChild() on a container that no longer
// exists.
OverlayContainer::~OverlayContainer()
{
    // Only a container without a parent takes itself out of the overlay; a nested one is detached
    // from its parent by the base destructor.
    if (m_overlay && !m_parent)
        m_overlay->remove2DElement(this);
    removeAllChildren();
}

void OverlayContainer::initialize()
{
    for (auto& entry : m_children)
        entry.second->initialize();
}

// Returns the deepest visible element under the point, or null. Children are searched only when
// the point is inside this container's own clipped area, and a hidden container hides its whole
// subtree.
OverlayElement* OverlayContainer::findElementAt(float x, float y)
{
    if (!m_visible)
        return nullptr;
    OverlayElement* result = OverlayElement::findElementAt(x, y);
    if (result && m_childrenProcessEvents) {
        // Starts below the lowest z-order, so a child at 0 can still win.
        int best = -1;
        for (auto& entry : m_children) {
            OverlayElement* child = entry.second;
            // The map is ordered by something other than z-order, so each child has to be
            // compared. best rises only on a hit: with children at 3 and 7, a point that misses 7
            // still finds 3.
            if (child->isVisible() && int(child->getZOrder()) > best) {
                if (OverlayElement* found = child->findElementAt(x, y)) {
                    best = child->getZOrder();
                    result = found;
                }
            }
        }
    }
    return result;
}

bool OverlayContainer::isContainer() const { return true; }

void OverlayContainer::_update()
{
    // The container goes first, so the children read a parent position that is already current.
    OverlayElement::_update();
    for (auto& entry : m_children)
        entry.second->_update();
}

void OverlayContainer::_notifyParent(OverlayContainer* parent, Overlay* overlay)
{
    OverlayElement::_notifyParent(parent, overlay);
    // Children keep this container as their parent and take over its overlay, so attaching or
    // detaching a container updates every level below it.
    for (auto& entry : m_children)
        entry.second->_notifyParent(this, overlay);
}

void OverlayContainer::_notifyViewport()
{
    OverlayElement::_notifyViewport();
    for (auto& entry : m_children)
        entry.second->_notifyViewport();
}

// Numbers the subtree depth first, giving each element a higher value than its container. A
// container given 5 with two plain children uses 5, 6 and 7 and returns 8.
unsigned short OverlayContainer::_notifyZOrder(unsigned short zOrder)
{
    m_zOrder = zOrder;
    unsigned short next = static_cast<unsigned short>(zOrder + 1);
    for (auto& entry : m_children)
        next = entry.second->_notifyZOrder(next);
    return next;
}

// Child geometry is placed relative to the container, so a change here makes the whole subtree
// stale.
void OverlayContainer::_notifyGeometryPositionsOutOfDate()
{
    OverlayElement::_notifyGeometryPositionsOutOfDate();
    for (auto& entry : m_children)
        entry.second->_notifyGeometryPositionsOutOfDate();
}

void OverlayContainer::_updateRenderQueue(RenderQueue* queue)
{
    // Returning early skips the children as well, even those whose own visible flag is set.
    if (!m_visible)
        return;
    OverlayElement::_updateRenderQueue(queue);
    for (auto& entry : m_children)
        entry.second->_updateRenderQueue(queue);
}

void OverlayContainer::addChild(OverlayElement* element)
{
    const std::string& name = element->getName();
    // Names must be unique within one container. The check comes before any change, so a duplicate
    // throws and leaves both the container and the element as they were.
    if (m_children.count(name)) {
        WQG_EXCEPT(DuplicateItemException, ERR_DUPLICATE_ITEM,
                   "Element " + name + " already exist!",
                   "wq::graphics::OverlayContainer::addChild", 59);
    }
    m_children.emplace(name, element);
    element->_notifyParent(this, m_overlay);
    // Places the new child just above the container; numbering across siblings is done by
    // _notifyZOrder().
    element->_notifyZOrder(static_cast<unsigned short>(m_zOrder + 1));
}

// Detaches the child without deleting it, so it remains the caller's to destroy or add elsewhere.
// An unknown name throws.
void OverlayContainer::removeChild(const std::string& name)
{
    auto it = m_children.find(name);
    if (it == m_children.end()) {
        WQG_EXCEPT(ItemNotFindException, ERR_ITEM_NOT_FOUND,
                   "Element " + name + " does not exist!",
                   "wq::graphics::OverlayContainer::removeChild", 74);
    }
    OverlayElement* child = it->second;
    // The pointer was saved above because erasing invalidates the iterator.
    m_children.erase(it);
    child->_notifyParent(nullptr, nullptr);
}

void OverlayContainer::removeAllChildren()
{
    ChildMap children;
    // Moves the children into a local map first, so m_children is already empty while they are
    // being notified and the loop does not depend on it.
    children.swap(m_children);
    for (auto& entry : children)
        entry.second->_notifyParent(nullptr, nullptr);
}

} // namespace wq::graphics

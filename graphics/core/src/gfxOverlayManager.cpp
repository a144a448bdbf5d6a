#include "graphics/core/include/gfxOverlayManager.h"

#include "graphics/core/include/gfxManualObject.h"
#include "graphics/core/include/gfxOverlayElement.h"
#include "graphics/core/src/gfxSourceFile.h"

#include <algorithm>
#include <atomic>

namespace wq::graphics {

namespace {
const char* const kSourceFile = "graphics/core/src/gfxOverlayManager.cpp";
/** Counts the changes of which overlay shows in which viewport (made, destroyed, attached). */
std::atomic<uint64_t> g_overlayPlacements{0};
}

OverlayElementFactory::~OverlayElementFactory() = default;

void OverlayElementFactory::destroyOverlayElement(OverlayElement* element) { delete element; }

// ---- Overlay ----

Overlay::Overlay(const std::string& name)
    : m_name(name), m_viewport(nullptr), m_visible(false), m_initialized(false), m_zOrder(0),
      m_rotate(0.0f), m_scrollX(0), m_scrollY(0), m_scaleX(1), m_scaleY(1),
      m_transformOutOfDate(true), m_transform(Matrix4x4::IDENTITY)
{
}

Overlay::~Overlay()
{
    removeAll2DElements();
    m_manualObjects.clear();
}

void Overlay::show()
{
    m_visible = true;
    if (!m_initialized)
        initialize();
}

void Overlay::initialize()
{
    for (OverlayContainer* container : m_2DElements)
        container->initialize();
    m_initialized = true;
}

void Overlay::setZOrder(unsigned short zOrder)
{
    m_zOrder = zOrder;
    assignZOrdersTo2DElements();
}

void Overlay::attachToViewport(Viewport* viewport)
{
    m_viewport = viewport;
    ++g_overlayPlacements;
    _notifyViewPortDimensionChanged();
}

void Overlay::add2DElement(OverlayContainer* container)
{
    m_2DElements.push_back(container);
    container->_notifyParent(nullptr, this);
    assignZOrdersTo2DElements();
}

void Overlay::remove2DElement(OverlayContainer* container)
{
    m_2DElements.erase(std::remove(m_2DElements.begin(), m_2DElements.end(), container),
                       m_2DElements.end());
    container->_notifyParent(nullptr, nullptr);
    assignZOrdersTo2DElements();
}

void Overlay::removeAll2DElements()
{
    OverlayContainerList containers;
    containers.swap(m_2DElements);
    for (OverlayContainer* container : containers)
        container->_notifyParent(nullptr, nullptr);
}

void Overlay::addManualObject(ManualObject* object)
{
    object->setRenderQueueGroup(100);
    object->setUseIdentityProjection(true);
    object->setUseIdentityView(true);
    m_manualObjects.push_back(object);
}

OverlayElement* Overlay::findElementAt(float x, float y)
{
    int best = -1;
    OverlayElement* result = nullptr;
    for (OverlayContainer* container : m_2DElements) {
        if (int(container->getZOrder()) > best) {
            if (OverlayElement* found = container->findElementAt(x, y)) {
                best = found->getZOrder();
                result = found;
            }
        }
    }
    return result;
}

void Overlay::setScroll(float x, float y)
{
    m_scrollX = x;
    m_scrollY = y;
    m_transformOutOfDate = true;
}

void Overlay::scroll(float dx, float dy)
{
    m_scrollX += dx;
    m_scrollY += dy;
    m_transformOutOfDate = true;
}

void Overlay::setScale(float x, float y)
{
    m_scaleX = x;
    m_scaleY = y;
    m_transformOutOfDate = true;
}

void Overlay::setRotate(const Radian& angle)
{
    m_rotate = angle;
    m_transformOutOfDate = true;
}

void Overlay::rotate(const Radian& angle)
{
    m_rotate += angle;
    m_transformOutOfDate = true;
}

void Overlay::_getWorldTransforms(Matrix4x4& out) const { out = _getWorldTransforms(); }

const Matrix4x4& Overlay::_getWorldTransforms() const
{
    if (m_transformOutOfDate)
        updateTransform();
    return m_transform;
}

void Overlay::updateTransform() const
{
    Matrix3x3 rotation;
    rotation.FromEulerAnglesXYZ(Radian(0.0f), Radian(0.0f), m_rotate);
    Matrix3x3 scale = Matrix3x3::ZERO;
    scale[0][0] = m_scaleX;
    scale[1][1] = m_scaleY;
    scale[2][2] = 1.0f;
    m_transform = Matrix4x4::IDENTITY;
    m_transform = rotation * scale;
    m_transform[0][3] = m_scrollX;
    m_transform[1][3] = m_scrollY;
    m_transform[2][3] = 0.0f;
    m_transformOutOfDate = false;
}

void Overlay::assignZOrdersTo2DElements()
{
    unsigned short next = static_cast<unsigned short>(m_zOrder * 100);
    for (OverlayContainer* container : m_2DElements)
        next = container->_notifyZOrder(next);
}

void Overlay::_notifyViewPortDimensionChanged()
{
    for (OverlayContainer* container : m_2DElements)
        container->_notifyViewport();
}

void Overlay::_updateRenderQueue(RenderQueue* queue)
{
    if (!m_visible)
        return;
    for (OverlayContainer* container : m_2DElements) {
        container->_update();
        container->_updateRenderQueue(queue);
    }
    for (ManualObject* object : m_manualObjects)
        object->_updateRenderQueue(queue);
}

// ---- OverlayManager ----

OverlayManager::OverlayManager()
{
    WQG_LOG(LPL_INFORMATION, "OverlayManager created", 29);
}

OverlayManager::~OverlayManager()
{
    destroyAllOverlay();
    destroyAllOverlayElement();
    WQG_LOG(LPL_INFORMATION, "OverlayManager destroyed", 38);
}

Overlay* OverlayManager::createOverlay(const std::string& name)
{
    if (m_overlays.count(name)) {
        WQG_EXCEPT(DuplicateItemException, ERR_DUPLICATE_ITEM, "Overlay " + name + " already exist!",
                   "wq::graphics::OverlayManager::createOverlay", 47);
    }
    auto* overlay = new Overlay(name);
    m_overlays.emplace(name, overlay);
    ++g_overlayPlacements;
    return overlay;
}

Overlay* OverlayManager::getOverlay(const std::string& name)
{
    auto it = m_overlays.find(name);
    return it == m_overlays.end() ? nullptr : it->second;
}

void OverlayManager::destroyOverlay(const std::string& name)
{
    auto it = m_overlays.find(name);
    if (it == m_overlays.end()) {
        WQG_EXCEPT(ItemNotFindException, ERR_ITEM_NOT_FOUND, "Overlay " + name + " does not exist!",
                   "wq::graphics::OverlayManager::destroyOverlay", 70);
    }
    delete it->second;
    m_overlays.erase(it);
    ++g_overlayPlacements;
}

void OverlayManager::destroyOverlay(Overlay* overlay)
{
    // A copy: the name lives in the overlay that is deleted.
    const std::string name = overlay->getName();
    destroyOverlay(name);
}

void OverlayManager::destroyAllOverlay()
{
    for (auto& entry : m_overlays)
        delete entry.second;
    m_overlays.clear();
    ++g_overlayPlacements;
}

void OverlayManager::addOverlayElementFactory(OverlayElementFactory* factory)
{
    const std::string& type = factory->getTypeName();
    if (m_factories.count(type)) {
        WQG_EXCEPT(DuplicateItemException, ERR_DUPLICATE_ITEM,
                   "OverlayElementFactory for " + type + " already exist!",
                   "wq::graphics::OverlayManager::addOverlayElementFactory", 103);
    }
    m_factories.emplace(type, factory);
    WQG_LOG(LPL_INFORMATION, "OverlayElementFactory for " + type + " registered.", 108);
}

void OverlayManager::removeOverlayElementFactory(OverlayElementFactory* factory)
{
    const std::string& type = factory->getTypeName();
    auto it = m_factories.find(type);
    if (it == m_factories.end()) {
        WQG_EXCEPT(ItemNotFindException, ERR_ITEM_NOT_FOUND,
                   "OverlayElementFactory for " + type + " does not exist!",
                   "wq::graphics::OverlayManager::removeOverlayElementFactory", 117);
    }
    m_factories.erase(it);
}

OverlayElement* OverlayManager::createOverlayElement(const std::string& typeName,
                                                     const std::string& name)
{
    if (m_elements.count(name)) {
        WQG_EXCEPT(DuplicateItemException, ERR_DUPLICATE_ITEM,
                   "OverlayElement instance" + name + " already exist!",
                   "wq::graphics::OverlayManager::createOverlayElement", 127);
    }
    OverlayElement* element = getOverlayElementFactory(typeName)->createOverlayElement(name);
    m_elements.emplace(element->getName(), element);
    return element;
}

OverlayElement* OverlayManager::getOverlayElement(const std::string& name)
{
    auto it = m_elements.find(name);
    return it == m_elements.end() ? nullptr : it->second;
}

void OverlayManager::destroyOverlayElement(const std::string& name)
{
    auto it = m_elements.find(name);
    if (it == m_elements.end()) {
        WQG_EXCEPT(ItemNotFindException, ERR_ITEM_NOT_FOUND,
                   "OverlayElement " + name + " does not exist!",
                   "wq::graphics::OverlayManager::destroyOverlayElement", 150);
    }
    destroyOverlayElementByFactory(it->second);
    m_elements.erase(it);
}

void OverlayManager::destroyOverlayElement(OverlayElement* element)
{
    const std::string name = element->getName();
    destroyOverlayElement(name);
}

void OverlayManager::destroyAllOverlayElement()
{
    for (auto it = m_elements.begin(); it != m_elements.end();) {
        destroyOverlayElementByFactory(it->second);
        it = m_elements.erase(it);
    }
}

const std::vector<Overlay*>& OverlayManager::overlaysOf(Viewport* viewport)
{
    static const std::vector<Overlay*> kNone;
    const uint64_t placements = g_overlayPlacements.load();
    if (placements != m_indexedAt) {
        m_byViewport.clear();
        for (auto& entry : m_overlays)
            if (Viewport* shown = entry.second->getViewport())
                m_byViewport[shown].push_back(entry.second);
        m_indexedAt = placements;
    }
    const auto it = m_byViewport.find(viewport);
    return it == m_byViewport.end() ? kNone : it->second;
}

void OverlayManager::_notifyViewPortDimensionChanged(Viewport* viewport)
{
    // A copy: what the overlays do on a resize is not theirs to keep from changing the index.
    const std::vector<Overlay*> shown = overlaysOf(viewport);
    for (Overlay* overlay : shown)
        overlay->_notifyViewPortDimensionChanged();
}

void OverlayManager::_queueOverlaysForRendering(RenderQueue* queue, Viewport* viewport)
{
    // Queueing makes, destroys and moves no overlay, so the index stays as it is meanwhile.
    for (Overlay* overlay : overlaysOf(viewport))
        overlay->_updateRenderQueue(queue);
}

OverlayElementFactory* OverlayManager::getOverlayElementFactory(const std::string& typeName)
{
    auto it = m_factories.find(typeName);
    if (it == m_factories.end()) {
        WQG_EXCEPT(InvalidParametersException, ERR_INVALID_PARAMETERS,
                   "Unknown OverlayElement type " + typeName,
                   "wq::graphics::OverlayManager::getOverlayElementFactory", 217);
    }
    return it->second;
}

void OverlayManager::destroyOverlayElementByFactory(OverlayElement* element)
{
    getOverlayElementFactory(element->getTypeName())->destroyOverlayElement(element);
}

} // namespace wq::graphics

/*
 * Exercises overlays without a graphics device, using stub elements whose geometry hooks draw
 * nothing. The fixture registers a factory with its own manager, and tests then create elements by
 * name, attach them to overlays or parents, and check numbering, layout, hit testing, queueing and
 * teardown. Windows are stubs that supply a pixel size for viewports. The last test checks render
 * target viewports without the fixture.
 */
#include "graphics/core/include/gfxException.h"
#include "graphics/core/include/gfxOverlayElement.h"
#include "graphics/core/include/gfxOverlayManager.h"
#include "graphics/core/include/gfxRenderTarget.h"

#include <gtest/gtest.h>

namespace wq::graphics {
namespace {

/** An element type with no geometry: counts its rebuilds. */
class Box : public OverlayContainer {
public:
    explicit Box(const std::string& name) : OverlayContainer(name) {}
    void getRenderOperation(RenderOperation&) override {}
    void initialize() override
    {
        // The base class runs first, then the flag is set here so that isInitialized reports true.
        OverlayContainer::initialize();
        m_initialized = true;
    }
    const std::string& getTypeName() const override
    {
        static const std::string type = "Box";
        return type;
    }
    int positionUpdates = 0;

protected:
    void updatePositionGeometry() override { ++positionUpdates; }
    void updateTextureGeometry() override {}
};

class BoxFactory : public OverlayElementFactory {
public:
    OverlayElement* createOverlayElement(const std::string& name) override { return new Box(name); }
    const std::string& getTypeName() const override
    {
        static const std::string type = "Box";
        return type;
    }
};

// Has no native window; it sets the inherited size directly so that viewports can work out their
// pixel areas.
class TestWindow : public RenderWindow {
public:
    TestWindow(uint32_t w, uint32_t h) { m_width = w, m_height = h; }
    void* getWindowHandle() const override { return nullptr; }
};

class OverlayTest : public ::testing::Test {
protected:
    void SetUp() override { manager.addOverlayElementFactory(&factory); }
    Box* box(const std::string& name)
    {
        // The cast holds because BoxFactory, registered under "Box", creates nothing but Box
        // objects.
        return static_cast<Box*>(manager.createOverlayElement("Box", name));
    }
    // The manager is given this factory's address. Members are destroyed in reverse order, so
    // declaring the factory first keeps it alive until the manager is gone.
    BoxFactory factory;
    OverlayManager manager;
};

TEST_F(OverlayTest, ZOrdersNumberSubtreesAndFollowRemoval)
{
    Overlay* overlay = manager.createOverlay("o");
    Box* a = box("A");
    Box* b = box("B");
    Box* b1 = box("b1");
    Box* b2 = box("b2");
    // b2 is added before b1 on purpose: the numbers below show that children follow name order,
    // not insertion order.
    b->addChild(b2);
    b->addChild(b1);
    overlay->setZOrder(3);
    overlay->add2DElement(a);
    overlay->add2DElement(b);
    // Numbering starts at the overlay's order times 100, so 3 gives 300, and an element's children
    // are numbered before its next sibling.
    EXPECT_EQ(a->getZOrder(), 300);
    EXPECT_EQ(b->getZOrder(), 301);
    EXPECT_EQ(b1->getZOrder(), 302);
    EXPECT_EQ(b2->getZOrder(), 303);
    overlay->remove2DElement(a);
    // Removing A closes the gap at once: B moves to 300, b1 to 301 and b2 to 302.
    EXPECT_EQ(b->getZOrder(), 300);
    EXPECT_EQ(b2->getZOrder(), 302);
    overlay->setZOrder(700);  // wraps in 16 bits
    // 700 * 100 = 70000, less 65536, leaves 4464.
    EXPECT_EQ(b->getZOrder(), 4464);
}

TEST_F(OverlayTest, ContainerNumbersChildrenInNameOrder)
{
    Box* top = box("top");
    Box* a = box("a");
    Box* leaf = box("leaf");
    Box* b = box("b");
    a->addChild(leaf);
    top->addChild(b);
    top->addChild(a);
    // Returns the next free number after the subtree: top takes 100, a 101, leaf 102 and b 103.
    // Returning 104 lets a caller carry on with the next sibling.
    EXPECT_EQ(top->_notifyZOrder(100), 104);
    EXPECT_EQ(a->getZOrder(), 101);
    EXPECT_EQ(leaf->getZOrder(), 102);
    EXPECT_EQ(b->getZOrder(), 103);
}

TEST_F(OverlayTest, DerivedPositionsAlignmentAndClipping)
{
    Box* parent = box("parent");
    parent->setPositionAndDimensions(0.2f, 0.2f, 0.4f, 0.4f);
    Box* child = box("child");
    parent->addChild(child);
    child->setPositionAndDimensions(-0.1f, 0.3f, 0.5f, 0.5f);
    child->setHorizontalAlignment(HAlignCenter);
    // Centre alignment measures from the parent's middle: 0.2 + 0.4 / 2 - 0.1 = 0.3.
    EXPECT_FLOAT_EQ(child->_getDerivedLeft(), 0.3f);
    child->setHorizontalAlignment(HAlignRight);
    child->_transformToParentCoord();
    // Right alignment measures from the parent's right edge: 0.2 + 0.4 - 0.1 = 0.5.
    EXPECT_FLOAT_EQ(child->_getDerivedLeft(), 0.5f);
    TRect<float> clip;
    child->_getClippingRegion(clip);
    // Unclipped, the child would span 0.5 to 1.0 both ways; the parent ends at 0.6.
    EXPECT_FLOAT_EQ(clip.left, 0.5f);
    EXPECT_FLOAT_EQ(clip.right, 0.6f);   // cut to the parent
    EXPECT_FLOAT_EQ(clip.bottom, 0.6f);
    EXPECT_TRUE(child->contains(0.6f, 0.6f));  // edges are inside

    Box* outside = box("outside");
    parent->addChild(outside);
    outside->setPositionAndDimensions(0.9f, 0.9f, 0.1f, 0.1f);
    outside->_getClippingRegion(clip);
    // The child starts at 0.2 + 0.9 = 1.1, past the parent's right edge at 0.6. An empty
    // intersection therefore shows up as right below left, which callers have to test for.
    EXPECT_LT(clip.right, clip.left);
    // The point lies beyond the parent's own 0.2 to 0.6 area, so neither the parent nor a child is
    // hit.
    EXPECT_EQ(parent->findElementAt(0.95f, 0.95f), nullptr);
}

TEST_F(OverlayTest, HitTestingPrefersHigherZOrderAndSkipsHidden)
{
    Overlay* overlay = manager.createOverlay("o");
    Box* parent = box("p");
    Box* low = box("a_low");
    Box* high = box("z_high");
    parent->addChild(low);
    parent->addChild(high);
    overlay->add2DElement(parent);
    // Set by hand after add2DElement, because adding to an overlay numbers the whole subtree
    // again.
    high->_notifyZOrder(7);
    low->_notifyZOrder(5);
    for (Box* b : {parent, low, high})
        b->_update();
    // Children are searched by default.
    EXPECT_TRUE(parent->isChildrenProcessEvents());
    EXPECT_EQ(overlay->findElementAt(0.5f, 0.5f), high);
    high->hide();
    // Hiding the topmost child uncovers the one beneath it at the same point.
    EXPECT_EQ(parent->findElementAt(0.5f, 0.5f), low);
    parent->setChildrenProcessEvents(false);
    // With child events off, the children are passed over and the parent itself takes the hit.
    EXPECT_EQ(parent->findElementAt(0.5f, 0.5f), parent);
    parent->hide();
    // The overlay finds nothing once its one top-level element is hidden.
    EXPECT_EQ(overlay->findElementAt(0.5f, 0.5f), nullptr);
}

TEST_F(OverlayTest, PixelModeConvertsAndZeroSizedViewportKeepsValues)
{
    TestWindow target(800, 600);
    Viewport* viewport = target.addViewport(0, 0, 0, 1, 1);
    Overlay* overlay = manager.createOverlay("o");
    overlay->attachToViewport(viewport);
    Box* b = box("b");
    overlay->add2DElement(b);
    b->setMetricsMode(MetricsPixels);
    b->setPositionAndDimensions(80, 60, 400, 300);
    b->_update();
    // Pixels are divided by the viewport size: 80 / 800 = 0.1 and 400 / 800 = 0.5. getLeft still
    // returns the value in pixels, as it was set.
    EXPECT_FLOAT_EQ(b->_getDerivedLeft(), 0.1f);
    EXPECT_FLOAT_EQ(b->_getDerivedWidth(), 0.5f);
    EXPECT_EQ(b->getLeft(), 80.0f);

    viewport->setDimensions(0, 0, 0, 0);  // no pixels: nothing is divided by zero
    b->_update();
    // The relative values from the previous update remain in place.
    EXPECT_FLOAT_EQ(b->_getDerivedLeft(), 0.1f);
    EXPECT_FLOAT_EQ(b->_getDerivedWidth(), 0.5f);
}

TEST_F(OverlayTest, QueueingFollowsVisibilityAndViewport)
{
    TestWindow target(100, 100);
    Viewport* v1 = target.addViewport(0, 0, 0, 1, 1);
    // Viewports on one target need different Z orders, hence 0 and 1, although both cover the
    // whole window.
    Viewport* v2 = target.addViewport(1, 0, 0, 1, 1);
    Overlay* first = manager.createOverlay("first");
    Overlay* second = manager.createOverlay("second");
    first->attachToViewport(v1);
    second->attachToViewport(v2);
    Box* b1 = box("b1");
    Box* b2 = box("b2");
    Box* child = box("child");
    b1->addChild(child);
    first->add2DElement(b1);
    second->add2DElement(b2);
    first->show();
    second->show();
    EXPECT_TRUE(b1->isInitialized());

    RenderQueue queue;
    manager._queueOverlaysForRendering(&queue, v1);
    const auto& groups = queue.getRenderGroups().at(100)->getPriorityGroups();
    size_t queued = 0;
    for (auto& g : groups)
        queued += g.second->size();
    EXPECT_EQ(queued, 2u);  // b1 and its child, not b2
    // Queueing adds to what is already there, so the queue is emptied before the next count.
    queue._clear();
    b1->hide();
    manager._queueOverlaysForRendering(&queue, v1);
    queued = 0;
    for (auto& g : groups)
        queued += g.second->size();
    // Hiding b1 keeps its child out of the queue too, though the child itself was not hidden.
    EXPECT_EQ(queued, 0u);

    // Moved, made and destroyed after a draw: each viewport's next draw queues what it shows now.
    const auto queuedIn = [&](Viewport* viewport) {
        queue._clear();
        manager._queueOverlaysForRendering(&queue, viewport);
        size_t n = 0;
        for (auto& group : queue.getRenderGroups())
            for (auto& g : group.second->getPriorityGroups())
                n += g.second->size();
        return n;
    };
    EXPECT_EQ(queuedIn(v2), 1u);
    // Attaching to v1 also detaches the overlay from v2, as the next two counts show.
    second->attachToViewport(v1);
    EXPECT_EQ(queuedIn(v2), 0u);
    EXPECT_EQ(queuedIn(v1), 1u) << "b2 moved here; b1 still hidden";
    Overlay* third = manager.createOverlay("third");
    third->add2DElement(box("b3"));
    third->show();
    third->attachToViewport(v2);
    EXPECT_EQ(queuedIn(v2), 1u);
    // Destroying a visible, attached overlay must also take it out of the viewport's next draw.
    manager.destroyOverlay(third);
    EXPECT_EQ(queuedIn(v2), 0u);
}

TEST_F(OverlayTest, RegistryErrorsAndTeardownOrders)
{
    manager.createOverlay("o");
    EXPECT_THROW(manager.createOverlay("o"), DuplicateItemException);
    EXPECT_EQ(manager.getOverlay("none"), nullptr);
    try {
        // SetUp already registered this factory, so a second registration under the same type name
        // is refused.
        manager.addOverlayElementFactory(&factory);
        FAIL();
    } catch (const DuplicateItemException& e) {
        EXPECT_EQ(e.getDescription(), "OverlayElementFactory for Box already exist!");
    }
    try {
        manager.createOverlayElement("Nope", "x");
        FAIL();
    } catch (const InvalidParametersException& e) {
        EXPECT_EQ(e.getDescription(), "Unknown OverlayElement type Nope");
    }
    // The failed creation must not leave the name "x" reserved, or the next line could not create
    // it.
    EXPECT_EQ(manager.getOverlayElement("x"), nullptr);
    box("x");
    try {
        // Both the type and the name are bad here; the duplicate name is reported, so it is
        // checked before the type.
        manager.createOverlayElement("Nope", "x");
        FAIL();
    } catch (const DuplicateItemException& e) {
        EXPECT_EQ(e.getDescription(), "OverlayElement instancex already exist!");
    }

    // Overlay first: the panels survive detached.
    Overlay* overlay = manager.getOverlay("o");
    Box* p = box("p");
    Box* q = box("q");
    overlay->add2DElement(p);
    overlay->add2DElement(q);
    manager.destroyOverlay(overlay);
    // Destroying an overlay detaches its elements but does not destroy them, so p is still valid
    // here and q can join another overlay below.
    EXPECT_EQ(p->getOverlay(), nullptr);
    manager.destroyOverlayElement(p);
    EXPECT_EQ(manager.getOverlayElement("p"), nullptr);

    // Element first: it leaves its overlay, which renumbers the rest.
    Overlay* other = manager.createOverlay("other");
    Box* r = box("r");
    other->add2DElement(q);
    other->add2DElement(r);
    manager.destroyOverlayElement("q");
    // q held 0 and r held 1 in this overlay of order 0; destroying q moves r down to 0.
    EXPECT_EQ(r->getZOrder(), 0);
    Box* parent = box("parent");
    Box* kid = box("kid");
    parent->addChild(kid);
    EXPECT_THROW(parent->addChild(kid), DuplicateItemException);
    EXPECT_THROW(parent->removeChild("none"), ItemNotFindException);
    manager.destroyOverlayElement("parent");
    // Destroying a container orphans its child instead of deleting it, so kid can still be read.
    EXPECT_EQ(kid->getParent(), nullptr);
    EXPECT_THROW(manager.destroyOverlayElement("parent"), ItemNotFindException);
}

TEST_F(OverlayTest, OverlayTransformRows)
{
    Overlay* overlay = manager.createOverlay("o");
    overlay->setRotate(Radian(Math::HALF_PI));
    overlay->setScale(2, 1);
    overlay->setScroll(0.5f, 0);
    const Matrix4x4& m = overlay->_getWorldTransforms();
    // Scale applies before rotation: the 2 sits in the first column, second row. Rotating first
    // would give -2 and 1 instead. The scroll goes into the last column unscaled.
    const float expected[4][4] = {{0, -1, 0, 0.5f}, {2, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(m[r][c], expected[r][c], 1e-6f) << r << "," << c;
}

TEST(RenderTargetTest, ViewportsPixelSizesAndErrors)
{
    TestWindow target(641, 481);
    Viewport* v = target.addViewport(0, 0.5f, 0.5f, 0.5f, 0.5f);
    // 641 * 0.5 = 320.5 and 481 * 0.5 = 240.5; the half pixel is dropped from both position and
    // size.
    EXPECT_EQ(v->getPixelLeft(), 320);
    EXPECT_EQ(v->getPixelTop(), 240);
    EXPECT_EQ(v->getPixelWidth(), 320);
    EXPECT_EQ(v->getPixelHeight(), 240);
    try {
        // The Z order is the viewport's key on its target, so a second one at 0 is refused even
        // with a different area.
        target.addViewport(0, 0, 0, 1, 1);
        FAIL();
    } catch (const InternalErrorException& e) {
        EXPECT_EQ(e.getDescription(), "A viewport with specific ZOrder 0 exists already!");
    }
    EXPECT_EQ(target.getViewport(0), v);
    target.removeViewport(0);
    try {
        // Looking up a missing Z order throws instead of returning null, unlike getOverlay on the
        // manager.
        target.getViewport(0);
        FAIL();
    } catch (const ItemNotFindException& e) {
        EXPECT_EQ(e.getDescription(), "A viewport with Z Order 0 does not exist!");
        EXPECT_EQ(e.getNumber(), 4);
    }
    EXPECT_THROW(target.removeViewport(0), ItemNotFindException);
}

} // namespace
} // namespace wq::graphics

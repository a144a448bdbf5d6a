/*
 * Checks resource registration, material state and render order without a window or device.
 * MaterialManager serves to test the general name and handle rules of ResourceManager, while
 * NamedRenderable objects and walk turn the order of a queue into a string that can be compared.
 * Each test builds its own manager, material or queue, so handles start at 1 and no state carries
 * over.
 */
#include "graphics/core/include/gfxMaterial.h"
#include "graphics/core/include/gfxMath.h"
#include "graphics/core/include/gfxRenderQueue.h"

#include <gtest/gtest.h>

#include <vector>

namespace wq::graphics {
namespace {

TEST(ResourceManagerTest, HandlesCountUpAndDuplicatesKeepTheFirst)
{
    MaterialManager manager;
    MaterialSharedPtr a = manager.create("a");
    EXPECT_EQ(a->getHandle(), 1u);
    try {
        manager.create("a");
        FAIL();
    } catch (const DuplicateItemException& e) {
        EXPECT_EQ(e.getNumber(), 3);
        EXPECT_EQ(e.getDescription(), "Resource with the name a already exists");
        EXPECT_EQ(e.getSource(),
                  "wq::graphics::ResourceManager<class wq::graphics::Material>::addResourceImp");
    }
    EXPECT_EQ(manager.getByName("a"), a);
    EXPECT_EQ(manager.create("b")->getHandle(), 3u);  // the failed create used handle 2
    // Removing everything empties the manager but doesn't restart its counter, so handles aren't
    // reused: c gets 4 after b had 3.
    manager.removeAll();
    EXPECT_EQ(manager.create("c")->getHandle(), 4u);
    EXPECT_EQ(manager.getbyHandle(4)->getName(), "c");
}

TEST(ResourceManagerTest, RemovalAndUnreferencedResources)
{
    MaterialManager manager;
    MaterialSharedPtr held = manager.create("held");
    manager.create("loose");
    MaterialSharedPtr byHandle = manager.create("byHandle");
    byHandle.reset();
    // Drops what only the manager still refers to. held has an owner outside and stays; loose
    // never kept one, and byHandle lost its own through reset.
    manager.removeUnreferencedResources();
    EXPECT_TRUE(manager.getByName("held"));
    EXPECT_FALSE(manager.getByName("loose"));
    EXPECT_FALSE(manager.getByName("byHandle"));

    manager.remove(std::string("held"));
    EXPECT_FALSE(manager.getByName("held"));
    EXPECT_EQ(held->getName(), "held");  // a holder keeps it alive
    // The explicit types pick the overload by name or by handle. An unknown name or handle is
    // ignored without an exception.
    manager.remove(std::string("absent"));
    manager.remove(uint32_t(99));
    MaterialSharedPtr again = manager.create("again");
    manager.remove(again);
    EXPECT_EQ(manager.getResourceCount(), 0u);
    manager.create("x");
    manager.unloadAll();
    EXPECT_TRUE(manager.getByName("x"));
}

TEST(MaterialTest, TexturesAndProgram)
{
    Material material("m", 1);
    EXPECT_EQ(material.getNumTextures(), 0u);
    // Null pointers count like textures, so positions 0 and 1 exist and 2 is the first index out
    // of range.
    material.addTexture(boost::shared_ptr<Texture>());
    material.addTexture(boost::shared_ptr<Texture>());
    EXPECT_EQ(material.getNumTextures(), 2u);
    EXPECT_THROW(material.getTexture(2), InvalidParametersException);
    material.removeAllTextures();
    EXPECT_EQ(material.getNumTextures(), 0u);
    material.setGpuProgram(GpuProgramSharedPtr());
    EXPECT_FALSE(material.getGpuProgram());
}

class NamedRenderable : public Renderable {
public:
    explicit NamedRenderable(char n) : name(n) {}
    const boost::shared_ptr<Material>& getMaterial() const override { return material; }
    void getRenderOperation(RenderOperation&) override {}
    const Matrix4x4& getWorldTransforms() const override { return Matrix4x4::IDENTITY; }
    void getWorldTransforms(Matrix4x4& out) const override { out = Matrix4x4::IDENTITY; }
    char name;
    boost::shared_ptr<Material> material;
};

// Visits groups, then priorities, then items, and joins the names in that order. The cast is valid
// only while the queue holds nothing but NamedRenderable objects.
std::string walk(RenderQueue& queue)
{
    std::string order;
    auto groups = queue._getRenderGroupMapIterator();
    while (groups.hasMoreElements()) {
        auto priorities = groups.getNext()->getIterator();
        while (priorities.hasMoreElements()) {
            auto items = priorities.getNext()->getIterator();
            while (items.hasMoreElements())
                order += static_cast<NamedRenderable*>(items.getNext())->name;
        }
    }
    return order;
}

TEST(RenderQueueTest, OrderByPriorityThenAddition)
{
    RenderQueue queue;
    ASSERT_EQ(queue.getRenderGroups().size(), 1u);
    EXPECT_EQ(queue.getRenderGroups().begin()->first, 100);
    EXPECT_TRUE(queue.getRenderGroups().begin()->second->getPriorityGroups().empty());

    NamedRenderable a('a'), b('b'), c('c'), d('d');
    queue.addRenderable(&a, 100, 5);
    queue.addRenderable(&b, 100, 2);
    queue.addRenderable(&c, 100, 5);
    queue.addRenderable(&a, 100, 65535);
    // b has priority 2, a and c share 5 in order of addition, and a comes again at 65535, since
    // one object may be queued more than once.
    EXPECT_EQ(walk(queue), "baca");

    // _clear empties the priority groups but keeps the three group objects, so the pointer taken
    // here still names group 5 when d is added.
    RenderPriorityGroup* five = queue.getRenderGroups().at(100)->getPriorityGroups().at(5);
    queue._clear();
    EXPECT_EQ(walk(queue), "");
    EXPECT_EQ(queue.getRenderGroups().at(100)->getPriorityGroups().size(), 3u);
    queue.addRenderable(&d, 100, 5);
    EXPECT_EQ(queue.getRenderGroups().at(100)->getPriorityGroups().at(5), five);
    EXPECT_EQ(five->size(), 1u);
}

TEST(RenderQueueTest, UnknownGroupsAreRefused)
{
    RenderQueue queue;
    NamedRenderable a('a');
    // A new queue has only group 100, so both ends of the unsigned char range are refused. The
    // message must give the id as a number, not as a character.
    for (int id : {0, 255}) {
        try {
            queue.addRenderable(&a, static_cast<unsigned char>(id), 1);
            FAIL();
        } catch (const InternalErrorException& e) {
            EXPECT_EQ(e.getDescription(), "Render Group " + std::to_string(id) + " does not exist!");
            EXPECT_EQ(e.getLine(), 55);
        }
    }
    EXPECT_EQ(walk(queue), "");
    RenderOperation op;
    EXPECT_EQ(op.operationType, RenderOperation::TRIANGLE_LIST);
    EXPECT_EQ(op.vertexData, nullptr);
    EXPECT_FALSE(op.useIndexes);
    EXPECT_FALSE(a.getUseIdentityView());
    EXPECT_FALSE(a.getUseIdentityProjection());
}

} // namespace
} // namespace wq::graphics

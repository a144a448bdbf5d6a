/*
 * Drives the graphics engine against a window host, clock and Direct3D 9 device whose sizes,
 * monitors, time and failures the tests set themselves. All tests but the first use the EngineTest
 * fixture, which supplies an initialized core with its primary window, renderer, device and log
 * listener. A test changes the host or clock, calls the engine, then checks engine state, device
 * state, presented frames or the log. The core is a shared singleton, so tests that shut it down
 * initialize it again and store the new window before TearDown runs.
 */
#include "graphics/core/tests/EngineFixture.h"

#include "graphics/core/include/gfxD3D9HLSLProgram.h"
#include "graphics/core/include/gfxD3D9HardwareBuffer.h"
#include "graphics/core/include/gfxD3D9Texture.h"
#include "graphics/core/include/gfxManualObject.h"
#include "graphics/core/include/gfxMaterial.h"
#include "graphics/core/include/gfxOverlayElementPanel.h"
#include "graphics/core/include/gfxOverlayManager.h"

#include <cmath>
#include <cstring>

namespace wq::graphics::test {
namespace {

// A program is compiled with its resource name as the entry function. This text defines only
// yuv_rgb, so it loads under that name and fails under another.
const char* const kYuvSource =
    "sampler2D Y : register(s0); sampler2D U : register(s1); sampler2D V : register(s2);\n"
    "float4 yuv_rgb(float2 t : TEXCOORD0) : COLOR { return float4(0, 0, 0, 1); }\n";

TEST(CoreLifecycleTest, NoWindowBeforeInitializeAndNullHandleRefused)
{
    Core* core = Core::instance();
    EXPECT_EQ(core->getRenderWindow(fakeWindow(1)), nullptr);
    RecordingLogListener log;
    // The listener is a local object and the core outlives it, so it has to be removed again
    // before the test ends.
    core->addLogListener(&log);
    try {
        core->initialize(nullptr);
        FAIL();
    } catch (const InvalidParametersException& e) {
        EXPECT_EQ(e.getDescription(), "hPrimaryWnd can not be NULL!");
    }
    EXPECT_FALSE(core->isInitialized());
    EXPECT_EQ(core->getRenderer(), nullptr);
    core->removeLogListener(&log);
}

TEST_F(EngineTest, InitializeTwiceAndLifecycleMessages)
{
    EXPECT_TRUE(log.contains("[WqGraphics] D3D9 device created"));
    EXPECT_TRUE(log.contains("[WqGraphics] OverlayElementFactory for Panel registered."));
    EXPECT_TRUE(log.contains("[WqGraphics] Velmora Graphics Engine initialized!"));
    EXPECT_EQ(core->initialize(fakeWindow(9)), nullptr);
    EXPECT_EQ(core->getRenderWindow(primary), window);
    EXPECT_EQ(window->getWidth(), 64u);
    EXPECT_EQ(renderer->getNewAdapter(), -1);
    EXPECT_EQ(renderer->getMaximumDepthInputValue(), -1.0f);
}

// Counts the callbacks of a frame and lets a test steer them. When startResult is false,
// renderOneFrame returns false and frameEnded isn't called. onStart runs inside the dispatch, so a
// test can change the registered listeners in the middle of a frame.
class CountingListener : public FrameListener {
public:
    bool frameStarted(const FrameEvent& e) override
    {
        ++started;
        lastElapsed = e.elapsedSeconds;
        if (onStart)
            onStart();
        return startResult;
    }
    bool frameEnded(const FrameEvent&) override
    {
        ++ended;
        return true;
    }
    int started = 0, ended = 0;
    float lastElapsed = -1;
    bool startResult = true;
    std::function<void()> onStart;
};

TEST_F(EngineTest, FrameListenersTakeEffectAtTheNextDispatch)
{
    CountingListener a, b;
    clock->advanceMillis(250);
    core->addFrameListener(&a);
    EXPECT_TRUE(core->renderOneFrame());
    EXPECT_EQ(a.started, 1);
    EXPECT_FLOAT_EQ(a.lastElapsed, 0.25f);

    a.startResult = false;
    EXPECT_FALSE(core->renderOneFrame());
    EXPECT_EQ(a.ended, 1);  // no frameEnded for the refused frame
    a.startResult = true;

    // Additions and removals wait for the next dispatch, and a later request for the same listener
    // overrides the earlier one. So b is never called, while a, removed and added back, stays
    // registered and gets its third frameStarted.
    core->addFrameListener(&b);
    core->removeFrameListener(&b);  // never called
    core->removeFrameListener(&a);
    core->addFrameListener(&a);  // the removal is cancelled
    core->renderOneFrame();
    EXPECT_EQ(b.started, 0);
    EXPECT_EQ(a.started, 3);

    // Removed inside its own frameStarted: no frameEnded of that frame.
    a.onStart = [&] { core->removeFrameListener(&a); };
    // The fourth frameStarted removes a, and the frameEnded dispatch of the same frame already
    // honours that. Frames one and three had raised ended to 2, so it stays there.
    core->renderOneFrame();
    EXPECT_EQ(a.ended, 2);
    core->renderOneFrame();
    EXPECT_EQ(a.started, 4);
}

TEST_F(EngineTest, TimerPullsCounterJumpsBackToTheTickCount)
{
    Win32Timer timer(clock);
    clock->advanceMillis(50);
    EXPECT_EQ(timer.getElapsedMilliseconds(), 50u);
    // The timer checks the performance counter against the tick count. The counter is now 5000 ms
    // ahead while the tick count hasn't moved, so the excess is dropped and the reading stays at
    // 50. The correction has to last: 10 ms later the result is 60, not 5060.
    clock->counterMicros += 5000 * 1000;  // the counter leaps 5 s ahead of the tick count
    EXPECT_EQ(timer.getElapsedMilliseconds(), 50u);
    clock->advanceMillis(10);
    EXPECT_EQ(timer.getElapsedMilliseconds(), 60u);
}

TEST_F(EngineTest, SecondWindowHasItsOwnSwapChainAndFollowsResizes)
{
    HWND second = fakeWindow(2);
    host->setWindow(second, 40, 30, wq::d3d9::monitorHandle(0));
    RenderWindow* w2 = renderer->createRenderWindow(second);
    auto* d3dWindow = static_cast<D3D9RenderWindow*>(w2);
    ASSERT_NE(d3dWindow->getSwapChain(), nullptr);
    EXPECT_EQ(core->getRenderWindow(second), w2);
    EXPECT_EQ(core->getRenderWindow(fakeWindow(3)), nullptr);
    renderer->destroyRenderWindow(primary);
    EXPECT_EQ(core->getRenderWindow(primary), window);

    Viewport* viewport = w2->addViewport(0, 0, 0, 1, 1);
    host->setWindow(second, 80, 60, wq::d3d9::monitorHandle(0));
    // After the host's size changes, the window has to be notified and then updated. The viewport
    // was given as fractions of the window, so its full width of 1 follows the new size and
    // becomes 80 pixels.
    w2->windowMovedOrResized();
    w2->update(false);
    EXPECT_EQ(w2->getWidth(), 80u);
    EXPECT_EQ(viewport->getPixelWidth(), 80);
    EXPECT_TRUE(w2->isUpdated());
    D3DSURFACE_DESC desc{};
    d3dWindow->getRenderSurface()->GetDesc(&desc);
    EXPECT_EQ(desc.Width, 80u);

    // A client area of height 0 isn't accepted as a resize, so the moved-or-resized mark stays
    // clear.
    host->setWindow(second, 80, 0, wq::d3d9::monitorHandle(0));
    w2->windowMovedOrResized();
    EXPECT_FALSE(w2->isMovedOrResized());

    // Swapping all targets presents only windows updated since their last swap. update(false) drew
    // the second window without presenting it, so its count becomes 1, while the primary wasn't
    // updated and stays at 0.
    renderer->_swapAllRenderTargetBuffers();
    EXPECT_FALSE(w2->isUpdated());
    EXPECT_EQ(host->presentCount(second), 1);
    EXPECT_EQ(host->presentCount(primary), 0);
    w2->release();
    EXPECT_EQ(d3dWindow->getRenderSurface(), nullptr);
    w2->swapBuffer();
    EXPECT_EQ(host->presentCount(second), 1);
}

TEST_F(EngineTest, FrameRateIsTheMeanOverAtLeastOneSecond)
{
    HWND second = fakeWindow(2);
    host->setWindow(second, 16, 16, wq::d3d9::monitorHandle(0));
    RenderWindow* w2 = renderer->createRenderWindow(second);
    w2->resetStatistics();
    for (int step = 0; step < 3; ++step) {
        // The rate is worked out only when at least one second has passed since the reset. At 400
        // and 800 ms it is still 0; at 1200 ms three frames give 3 / 1.2 = 2.5.
        clock->advanceMillis(400);
        w2->update(true);
        EXPECT_EQ(w2->getFPS(), step < 2 ? 0.0f : 2.5f) << step;
    }
    EXPECT_FALSE(w2->isUpdated());
}

TEST_F(EngineTest, ShutdownForgetsLogListeners)
{
    core->shutdown();
    const size_t before = log.lines.size();
    LogManager::instance()->logMessage(LPL_INFORMATION, "after", "f", 1);
    EXPECT_EQ(log.lines.size(), before);
    window = core->initialize(primary);  // for TearDown
    EXPECT_EQ(log.lines.size(), before);
}

TEST_F(EngineTest, TooFewElementsNeverReachTheDevice)
{
    VertexData data;
    data.vertexDeclaration->addElement(0, 0, TYPE_FLOAT3, SEMANTIC_POSITION);
    data.vertexBufferBinding->setBinding(
        0, core->getVertexBufferManager()->createVertexBuffer(12, 4, HardwareBuffer::Usage(5)));
    RenderOperation op;
    op.vertexData = &data;
    // From here on DrawPrimitive fails, so an exception from _render shows that the draw reached
    // the device, and no exception shows that it was held back.
    wq::d3d9::injectFault("DrawPrimitive", E_FAIL, -1);
    struct Case {
        RenderOperation::OperationType type;
        uint32_t count;
        bool drawn;
    };
    // Vertex counts become primitive counts, and a draw with no primitives or an unknown type is
    // skipped. A triangle strip of n vertices has n - 2 triangles, so 2 give none and 3 give one;
    // a line strip has n - 1 lines. The strip with 1 vertex matters because 1 - 2 wraps to a huge
    // number in unsigned arithmetic.
    for (const Case c : {Case{RenderOperation::TRIANGLE_STRIP, 1, false},
                         Case{RenderOperation::TRIANGLE_STRIP, 2, false},
                         Case{RenderOperation::TRIANGLE_FAN, 2, false},
                         Case{RenderOperation::LINE_STRIP, 1, false},
                         Case{RenderOperation::LINE_LIST, 1, false},
                         Case{RenderOperation::TRIANGLE_LIST, 0, false},
                         Case{RenderOperation::OperationType(7), 4, false},
                         Case{RenderOperation::TRIANGLE_STRIP, 3, true},
                         Case{RenderOperation::LINE_STRIP, 2, true}}) {
        op.operationType = c.type;
        data.vertexCount = c.count;
        if (c.drawn)
            EXPECT_THROW(renderer->_render(op), RenderingAPIException) << c.type << " " << c.count;
        else
            EXPECT_NO_THROW(renderer->_render(op)) << c.type << " " << c.count;
    }
}

TEST_F(EngineTest, StreamsAndTransformsReachTheDevice)
{
    auto* manager = core->getVertexBufferManager();
    VertexBufferBinding binding;
    auto a = manager->createVertexBuffer(12, 4, HardwareBuffer::Usage(5));
    auto b = manager->createVertexBuffer(8, 4, HardwareBuffer::Usage(5));
    binding.setBinding(0, a);
    binding.setBinding(2, b);
    renderer->setVertexBufferBinding(&binding);
    // Reads a stream back from the device. GetStreamSource adds a reference to the buffer, which
    // is released at once; the returned pointer is only compared, while a and b keep the buffers
    // alive.
    auto stream = [&](UINT i) {
        IDirect3DVertexBuffer9* buffer = nullptr;
        UINT offset = 0, stride = 0;
        device->GetStreamSource(i, &buffer, &offset, &stride);
        if (buffer)
            buffer->Release();
        return std::pair{buffer, stride};
    };
    EXPECT_EQ(stream(1).first, nullptr);
    EXPECT_EQ(stream(2).second, 8u);
    binding.unsetBinding(2);
    // The binding has to be set again for the change to reach the device, and slot 2 must be
    // cleared there, or the device would keep the old buffer.
    renderer->setVertexBufferBinding(&binding);
    EXPECT_EQ(stream(2).first, nullptr);
    EXPECT_EQ(stream(0).second, 12u);

    renderer->_setViewMatrix(Matrix4x4::IDENTITY);
    D3DMATRIX view{};
    device->GetTransform(D3DTS_VIEW, &view);
    // The renderer negates z in the view matrix to suit Direct3D's left-handed view space, so even
    // an identity matrix arrives with _33 = -1.
    EXPECT_EQ(view._33, -1.0f);
    Matrix4x4 world;
    world.makeTrans(1, 2, 3);
    renderer->_setWorldMatrix(world);
    D3DMATRIX d3dWorld{};
    device->GetTransform(D3DTS_WORLD, &d3dWorld);
    EXPECT_EQ(d3dWorld._41, 1.0f);
    EXPECT_EQ(d3dWorld._43, 3.0f);
}

TEST_F(EngineTest, BufferPoolsLockFlagsAndBindingIndices)
{
    using U = HardwareBuffer::Usage;
    // The same option maps to different flags by usage: a discard lock becomes D3DLOCK_DISCARD for
    // usage 10 but 0, a plain lock, for usage 6. Direct3D accepts the discard flag only on buffers
    // created as dynamic, so the option can't be passed on unchecked.
    EXPECT_EQ(d3d9BufferLockFlags(HardwareBuffer::LOCK_DISCARD, U(6)), 0u);
    EXPECT_EQ(d3d9BufferLockFlags(HardwareBuffer::LOCK_DISCARD, U(10)), D3DLOCK_DISCARD);
    EXPECT_EQ(d3d9BufferLockFlags(HardwareBuffer::LOCK_READ_ONLY, U(5)), 0u);
    EXPECT_EQ(d3d9BufferLockFlags(HardwareBuffer::LOCK_READ_ONLY, U(1)), D3DLOCK_READONLY);
    EXPECT_EQ(d3d9BufferLockFlags(HardwareBuffer::LOCK_NO_OVERWRITE, U(10)), D3DLOCK_NOOVERWRITE);

    auto* manager = core->getVertexBufferManager();
    auto vb = manager->createVertexBuffer(16, 3, U(5));
    vb->lock(HardwareBuffer::LOCK_NORMAL);
    EXPECT_EQ(vb->getLockSize(), 48u);
    try {
        vb->lock(HardwareBuffer::LOCK_NORMAL);
        FAIL();
    } catch (const InternalErrorException& e) {
        EXPECT_EQ(e.getDescription(), "This SerialHardwareBuffer is locked");
    }
    vb->unlock();
    vb->unlock();
    EXPECT_FALSE(vb->isLocked());

    for (auto [type, bytes, format] : {std::tuple{VertexIndexBuffer::INDEX_32BIT, 24u, D3DFMT_INDEX32},
                                       std::tuple{VertexIndexBuffer::INDEX_16BIT, 12u, D3DFMT_INDEX16}}) {
        auto ib = manager->createVertexIndexBuffer(type, 6, U(5));
        D3DINDEXBUFFER_DESC desc{};
        static_cast<D3D9VertexIndexBuffer*>(ib.get())->getD3D9IndexBuffer()->GetDesc(&desc);
        EXPECT_EQ(desc.Size, bytes);
        EXPECT_EQ(desc.Format, format);
    }

    VertexBufferBinding binding;
    binding.setBinding(3, vb);
    // getNextIndex hands out a new index on each call, 4 and then 5 after slot 3 was bound.
    // getLastBoundIndex is one past the highest bound slot and falls to 0 when nothing is bound.
    // Unbinding gives no index back, so the next one is 6.
    EXPECT_EQ(binding.getNextIndex(), 4);
    EXPECT_EQ(binding.getNextIndex(), 5);
    EXPECT_EQ(binding.getLastBoundIndex(), 4);
    binding.unsetBinding(3);
    EXPECT_EQ(binding.getLastBoundIndex(), 0);
    EXPECT_EQ(binding.getNextIndex(), 6);
    try {
        binding.getBuffer(1);
        FAIL();
    } catch (const ItemNotFindException& e) {
        EXPECT_EQ(e.getDescription(), "No buffer is bound to that index.");
    }

    // unsetBinding has dropped the binding's reference, so vb is the last owner and its reset
    // destroys the buffer, which also leaves the manager's set. After that the raw pointer serves
    // only as a search key and must not be dereferenced.
    VertexBuffer* raw = vb.get();
    EXPECT_EQ(manager->getVertexBuffers().count(raw), 1u);
    vb.reset();
    EXPECT_EQ(manager->getVertexBuffers().count(raw), 0u);
}

TEST_F(EngineTest, BuffersOutlivingTheirManagerAreSafe)
{
    auto survivor = core->getVertexBufferManager()->createVertexBuffer(12, 4, HardwareBuffer::Usage(5));
    auto* data = new VertexData();
    core->shutdown();  // deletes the manager, its declarations and bindings
    delete data;       // its declaration and binding went with the manager
    survivor.reset();  // nobody left to tell
    SUCCEED();
    window = core->initialize(primary);  // for TearDown
    ASSERT_NE(window, nullptr);
}

TEST_F(EngineTest, TextureCreationFailuresLeaveOtherTexturesAlone)
{
    TextureManager* textures = core->getTextureManager();
    TextureSharedPtr live = textures->createManual("/TexY/1", 8, 8, PF_L8, 2, false);
    try {
        // The name is taken, so this throws. Clearing up after the failure must not remove the
        // earlier texture that owns the name.
        textures->createManual("/TexY/1", 4, 4, PF_L8, 2, false);
        FAIL();
    } catch (const DuplicateItemException&) {
    }
    EXPECT_EQ(textures->getByName("/TexY/1"), live);  // the live one stays registered
    EXPECT_TRUE(log.contains("[WqGraphics] Failed to create texture /TexY/1"));

    try {
        textures->createManual("zero", 0, 4, PF_L8, 2, false);
        FAIL();
    } catch (const InternalErrorException& e) {
        EXPECT_EQ(e.getDescription(), "Texture Width and Height can not be 0!");
    }
    EXPECT_FALSE(textures->getByName("zero"));

    struct Case {
        const char* name;
        int usage;
        bool systemMemory;
        D3DPOOL pool;
    };
    // Usage and the system memory flag choose the pool: usage 2 gives the default pool, usage 0
    // the managed one, and the flag system memory. Direct3D demands that default-pool textures be
    // released before a device reset.
    for (const Case c : {Case{"dyn", 2, false, D3DPOOL_DEFAULT}, Case{"managed", 0, false, D3DPOOL_MANAGED},
                         Case{"sys", 0, true, D3DPOOL_SYSTEMMEM}}) {
        auto t = textures->createManual(c.name, 4, 4, PF_L8, c.usage, c.systemMemory);
        EXPECT_EQ(static_cast<D3D9Texture*>(t.get())->getPool(), c.pool) << c.name;
    }

    auto surface = live->getSurface();
    PixelRect rect = surface->lock(HardwareBuffer::LOCK_DISCARD);
    EXPECT_EQ(rect.getWidth(), 8u);
    EXPECT_GE(rect.getPitch(), 8u);
    EXPECT_THROW(surface->lock(HardwareBuffer::LOCK_DISCARD), InternalErrorException);
    surface->unlock();
    surface->unlock();
}

TEST_F(EngineTest, ProgramsCompileByEntryName)
{
    GpuProgramManager* programs = core->getGpuProgramManager();
    auto program = programs->loadFromMemory("yuv_rgb", kYuvSource);
    auto* hlsl = static_cast<D3D9HLSLProgram*>(program.get());
    EXPECT_NE(hlsl->getPixelShader(), nullptr);
    EXPECT_THROW(programs->loadFromMemory("yuv_rgb", kYuvSource), DuplicateItemException);
    EXPECT_NE(hlsl->getPixelShader(), nullptr);
    try {
        programs->loadFromMemory("yuy2_rgb", kYuvSource);  // no such function in the text
        FAIL();
    } catch (const RenderingAPIException& e) {
        EXPECT_EQ(e.getDescription(), "D3D9 API D3DXCompileShader() failed!");
    }
    // Unlike a failed texture, a program that doesn't compile stays registered under its name.
    EXPECT_TRUE(programs->getByName("yuy2_rgb"));
    program->unload();
    EXPECT_EQ(hlsl->getPixelShader(), nullptr);
    EXPECT_TRUE(hlsl->isReloadable());
    // The program keeps its source text, so it can compile again after unload. One made by create
    // has no source, and its reload throws.
    hlsl->reload();
    EXPECT_NE(hlsl->getPixelShader(), nullptr);
    auto bare = programs->create("bare");
    try {
        static_cast<D3D9HLSLProgram*>(bare.get())->reload();
        FAIL();
    } catch (const InternalErrorException& e) {
        EXPECT_EQ(e.getDescription(), "This D3D9HLSLProgram can not reload");
    }
}

TEST_F(EngineTest, DeviceDeclarationsAreCachedAndShortTriplesRefused)
{
    auto* declaration = static_cast<D3D9VertexDeclaration*>(
        core->getVertexBufferManager()->createVertexDeclaration());
    declaration->addElement(0, 0, TYPE_FLOAT3, SEMANTIC_POSITION);
    declaration->addElement(0, 12, TYPE_COLOR, SEMANTIC_SPECULAR, 0);
    IDirect3DVertexDeclaration9* first = declaration->getD3DVertexDeclaration();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(declaration->getD3DVertexDeclaration(), first);
    D3DVERTEXELEMENT9 elements[3] = {};
    UINT count = 3;
    first->GetDeclaration(elements, &count);
    EXPECT_EQ(elements[1].Usage, D3DDECLUSAGE_COLOR);
    // Direct3D has no separate usage for specular colour, so it goes out as COLOR with index 1,
    // although the element was added with index 0.
    EXPECT_EQ(elements[1].UsageIndex, 1);

    // A new element makes the cached device object stale, so the next request translates the
    // elements again. Direct3D 9 has no vertex type of three shorts, hence the exception; once the
    // element is removed, the declaration can be built again.
    declaration->addElement(1, 0, TYPE_SHORT3, SEMANTIC_NORMAL);
    EXPECT_THROW(declaration->getD3DVertexDeclaration(), InvalidParametersException);
    declaration->removeElement(SEMANTIC_NORMAL);
    EXPECT_NE(declaration->getD3DVertexDeclaration(), nullptr);
    core->getVertexBufferManager()->destroyVertexDeclaration(declaration);
}

TEST_F(EngineTest, PanelGeometryAndTextureCoordinates)
{
    OverlayManager* overlays = core->getOverlayManager();
    Overlay* overlay = overlays->createOverlay("o");
    overlay->attachToViewport(window->addViewport(0, 0, 0, 1, 1));
    auto* panel = static_cast<OverlayElementPanel*>(overlays->createOverlayElement("Panel", "p"));
    overlay->add2DElement(panel);
    EXPECT_FALSE(panel->isInitialized());
    panel->_update();
    EXPECT_TRUE(panel->isGeometryPositionsOutOfDate());  // nothing to rebuild before initialize
    overlay->show();

    MaterialSharedPtr material = core->getMaterialManager()->create("m");
    TextureManager* textures = core->getTextureManager();
    for (const char* name : {"t0", "t1", "t2"})
        material->addTexture(textures->createManual(name, 4, 4, PF_L8, 2));
    panel->setMaterial(material);
    panel->setPositionAndDimensions(0.25f, 0.25f, 0.5f, 0.5f);
    panel->setUV(0.1f, 0.2f, 0.9f, 0.8f);
    panel->_update();

    VertexData* data = panel->getVertexData();
    auto readBuffer = [](const VertexBufferSharedPtr& buffer) {
        // Static buffers are write-only for the device; the test reads the managed copy back.
        auto* d3d = static_cast<D3D9VertexBuffer*>(buffer.get())->getD3D9VertexBuffer();
        void* bytes = nullptr;
        d3d->Lock(0, 0, &bytes, 0);
        std::vector<float> out(static_cast<float*>(bytes),
                               static_cast<float*>(bytes) + buffer->getSizeInBytes() / 4);
        d3d->Unlock();
        return out;
    };
    // Window fractions become clip coordinates. The left edge is 2 * 0.25 - 1 = -0.5 and the right
    // 2 * 0.75 - 1 = 0.5; y runs the other way, so the top is 1 - 2 * 0.25 = 0.5. The corners are
    // stored top left, bottom left, top right, bottom right.
    EXPECT_EQ(readBuffer(data->vertexBufferBinding->getBuffer(0)),
              (std::vector<float>{-0.5f, 0.5f, -1, -0.5f, -0.5f, -1, 0.5f, 0.5f, -1, 0.5f, -0.5f, -1}));
    // Each texture of the material adds a pair of 4-byte floats per vertex, so three make 24
    // bytes, and four corners make 24 floats. Vertex 3 starts at float 18, so index 19 is the v of
    // its first pair.
    EXPECT_EQ(data->vertexDeclaration->getVertexSize(1), 24u);
    std::vector<float> uv = readBuffer(data->vertexBufferBinding->getBuffer(1));
    ASSERT_EQ(uv.size(), 24u);
    EXPECT_EQ(uv[0], 0.1f);
    EXPECT_EQ(uv[5], 0.2f);   // third pair of vertex 0
    EXPECT_EQ(uv[19], 0.8f);  // vertex 3, v bottom

    // Down to two textures, then none: the texture-coordinate buffer goes with the last one.
    material->removeAllTextures();
    material->addTexture(textures->getByName("t0"));
    material->addTexture(textures->getByName("t1"));
    panel->setUV(0, 0, 1, 1);
    panel->_update();
    EXPECT_EQ(data->vertexDeclaration->getVertexSize(1), 16u);
    material->removeAllTextures();
    panel->setUV(0, 0, 1, 1);
    panel->_update();
    EXPECT_EQ(panel->getTextureCoordSetsInBuffer(), 0u);
    EXPECT_FALSE(data->vertexBufferBinding->isBufferBound(1));
    EXPECT_EQ(data->vertexDeclaration->getVertexSize(1), 0u);
}

/** The device's limited-range conversion, as the programs' formulas give it. */
uint8_t expectedChannel(float value)
{
    // Clamping comes first because a negative value or one above 1 wouldn't fit in uint8_t after
    // scaling. For example, 0.8375 * 255 = 213.6 rounds to 214.
    const float clamped = std::min(1.0f, std::max(0.0f, value));
    return uint8_t(std::lround(clamped * 255.0f));
}

TEST_F(EngineTest, YuvPanelDrawsThroughTheDeviceAndAgainAfterAReset)
{
    GpuProgramSharedPtr program = core->getGpuProgramManager()->loadFromMemory("yuv_rgb", kYuvSource);
    TextureManager* textures = core->getTextureManager();
    const uint8_t yv = 100, uv = 90, vv = 200;
    auto makePlane = [&](const char* name, uint32_t w, uint32_t h) {
        return textures->createManual(name, w, h, PF_L8, 2, false);
    };
    TextureSharedPtr planes[3] = {makePlane("/TexY/0", 16, 12), makePlane("/TexU/0", 8, 6),
                                  makePlane("/TexV/0", 8, 6)};
    auto upload = [&] {
        const uint8_t values[3] = {yv, uv, vv};
        for (int i = 0; i < 3; ++i) {
            auto surface = planes[i]->getSurface();
            PixelRect rect = surface->lock(HardwareBuffer::LOCK_DISCARD);
            for (uint32_t row = 0; row < rect.getHeight(); ++row)
                std::memset(static_cast<uint8_t*>(rect.getData()) + row * rect.getPitch(), values[i],
                            rect.getWidth());
            surface->unlock();
        }
    };
    upload();
    MaterialSharedPtr material = core->getMaterialManager()->create("/MatYUY2/0");
    material->setGpuProgram(program);
    // The order matters: the textures go to samplers s0, s1 and s2 in the order they are added, so
    // Y comes first, then U, then V.
    for (auto& plane : planes)
        material->addTexture(plane);

    OverlayManager* overlays = core->getOverlayManager();
    Overlay* overlay = overlays->createOverlay("w/VideoOverlay");
    overlay->attachToViewport(window->addViewport(0, 0, 0, 1, 1));
    auto* panel = static_cast<OverlayElementPanel*>(overlays->createOverlayElement("Panel", "w/VideoPanel/0"));
    panel->setMaterial(material);
    overlay->add2DElement(panel);
    overlay->show();
    panel->setPositionAndDimensions(0.25f, 0.5f, 0.5f, 0.5f);  // right half of the bottom

    // With these planes y is about 0.330, u -0.147 and v 0.284. Red is 0.3837 + 0.4538 = 0.8375,
    // or 214; green is 0.3837 + 0.0575 - 0.2311 = 0.2101, or 54; blue is 0.3837 - 0.2968 = 0.0869,
    // or 22. The expected pixel is 0xFFD63616.
    const float y = yv / 255.0f - 0.0625f, u = uv / 255.0f - 0.5f, v = vv / 255.0f - 0.5f;
    const uint32_t expected = 0xFF000000u | uint32_t(expectedChannel(1.164f * y + 1.596f * v)) << 16 |
                              uint32_t(expectedChannel(1.164f * y - 0.391f * u - 0.813f * v)) << 8 |
                              expectedChannel(1.164f * y + 2.018f * u);
    // Draws and presents one frame, then samples it. A failed ASSERT_EQ leaves only this lambda,
    // not the test; it guards the lookups below, where row * 64 + column holds only for this frame
    // size.
    auto checkFrame = [&] {
        drawWindow(window, 0xFF202020);
        window->swapBuffer();
        int w = 0, h = 0;
        std::vector<uint32_t> frame = host->lastFrame(primary, &w, &h);
        ASSERT_EQ(w, 64);
        ASSERT_EQ(h, 48);
        // The panel covers columns 16 to 47 and rows 24 to 47, so column 32, row 36 lies inside
        // it. Each channel may be off by 1 to allow for rounding.
        const uint32_t inside = frame[36 * 64 + 32];
        for (int shift : {0, 8, 16})
            EXPECT_NEAR(int(inside >> shift & 0xFF), int(expected >> shift & 0xFF), 1) << shift;
        EXPECT_EQ(frame[10 * 64 + 32] & 0xFFFFFF, 0x202020u);  // above the panel
        EXPECT_EQ(frame[36 * 64 + 4] & 0xFFFFFF, 0x202020u);   // left of it
    };
    checkFrame();

    // The second argument says whether the device can already be reset. Until resetD3DDevice has
    // succeeded, presenting throws.
    wq::d3d9::loseDevice(device, true);
    EXPECT_THROW(window->swapBuffer(), RenderingAPIException);
    ASSERT_TRUE(renderer->resetD3DDevice());
    EXPECT_TRUE(log.contains("[WqGraphics] D3D9 Device rested!"));
    EXPECT_NE(static_cast<D3D9Texture*>(planes[0].get())->getTexture(), nullptr);
    // The reset leaves the textures with device objects again but not with their old pixels, so
    // the planes are filled once more before drawing.
    upload();
    checkFrame();
}

TEST_F(EngineTest, ResetWhileStillLostReturnsFalse)
{
    wq::d3d9::loseDevice(device, false);
    EXPECT_FALSE(renderer->resetD3DDevice());
    EXPECT_TRUE(log.contains("[WqGraphics] D3D9 Device Lost!"));
    wq::d3d9::loseDevice(device, true);
    EXPECT_TRUE(renderer->resetD3DDevice());
}

TEST_F(EngineTest, WindowOnAMonitorWithoutAdapterUsesAdapterZero)
{
    core->shutdown();
    host->setMonitors({wq::d3d9::monitorHandle(0), wq::d3d9::monitorHandle(1)});
    // Only monitors 0 and 1 have adapters. Monitor 7 matches neither, so initialize falls back to
    // adapter 0 instead of failing.
    host->setWindow(primary, 64, 48, wq::d3d9::monitorHandle(7));
    wq::d3d9::setWindowHost(host);
    window = core->initialize(primary);
    ASSERT_NE(window, nullptr);
    renderer = static_cast<D3D9Renderer*>(core->getRenderer());
    EXPECT_EQ(renderer->getCurrentAdapterOrdinal(), 0u);
    renderer->_updateAllRenderTargets();
    // With the window now on monitor 1, updating the targets finds that its adapter differs from
    // the current one and records 1 as the new adapter.
    host->setWindow(primary, 64, 48, wq::d3d9::monitorHandle(1));
    renderer->_updateAllRenderTargets();
    EXPECT_EQ(renderer->getNewAdapter(), 1);
}

TEST_F(EngineTest, ManualObjectSectionsBecomeBuffers)
{
    ManualObject object("m");
    EXPECT_THROW(object.end(), InvalidCallException);
    object.begin(RenderOperation::TRIANGLE_LIST);
    EXPECT_THROW(object.begin(RenderOperation::TRIANGLE_LIST), InvalidCallException);
    // A colour applies to the positions that follow it, so the first two vertices are red and the
    // third is green.
    object.color(1, 0, 0, 1);
    object.position(0, 0, 0);
    object.position(1, 0, 0);
    object.color(0, 1, 0, 1);
    object.position(0, 1, 0);
    object.index(0);
    // 70000 is above 65535, the largest 16-bit value, so the section needs a 32-bit index buffer.
    object.index(70000);
    object.end();
    RenderOperation* op = object.getSection(0)->getRenderOperation();
    const VertexBufferSharedPtr& buffer = op->vertexData->vertexBufferBinding->getBuffer(0);
    EXPECT_EQ(buffer->getVertexSize(), 16u);
    EXPECT_EQ(buffer->getNumVertices(), 3u);
    EXPECT_EQ(op->indexData->indexBuffer->getType(), VertexIndexBuffer::INDEX_32BIT);
    EXPECT_THROW(object.beginUpdate(5), InvalidParametersException);
    object.begin(RenderOperation::LINE_LIST);
    object.position(0, 0, 0);
    object.end();
    EXPECT_EQ(object.getSection(1)->getRenderOperation()->indexData, nullptr);
    RenderQueue queue;
    object.setRenderQueueGroup(100);
    object._updateRenderQueue(&queue);
    EXPECT_EQ(queue.getRenderGroups().at(100)->getPriorityGroups().at(0)->size(), 2u);
}

} // namespace
} // namespace wq::graphics::test

/*
 * Checks the device against a host that records what it is given: calls go through the device, and
 * results are read back as return codes, single pixels or the host's last frame. The fixture
 * supplies the interface, device, host and primary window, and a test adds windows, chains or a
 * device of its own. Many steps build on the one before, such as a device lost, then resettable,
 * then reset, so their order matters. The second half swaps in a host that takes frames in several
 * ways and follows who owns the memory, then counts references held by Ref.
 */
#include "platform/d3d9/tests/TestDevice.h"

#include <cstdlib>
#include <cstring>
#include <vector>

using namespace wq::d3d9;
using namespace wq::d3d9::test;

namespace {

TEST(ResultTextTest, NamesAndDescriptions)
{
    EXPECT_STREQ(DXGetErrorString(D3DERR_DEVICELOST), "D3DERR_DEVICELOST");
    EXPECT_STREQ(DXGetErrorString(D3DERR_INVALIDCALL), "D3DERR_INVALIDCALL");
    // D3D_OK and S_OK are the same value, so only one of the two names can come back.
    EXPECT_STREQ(DXGetErrorString(D3D_OK), "S_OK");
    // An unlisted code still gives a string, not null, so callers can print the result directly.
    EXPECT_STREQ(DXGetErrorString(0x12345), "Unknown");
    EXPECT_STREQ(DXGetErrorDescription(D3DERR_DEVICENOTRESET), "The device has been lost but can be reset at this time.");
}

using DeviceTest = DeviceFixture;

TEST_F(DeviceTest, CreationFallsBackWhenHardwareProcessingIsRefused)
{
    // The two faults block the HAL device with either kind of vertex processing, which leaves the
    // reference device as the last resort.
    injectFault("CreateDevice:HAL+HW", D3DERR_NOTAVAILABLE, -1);
    injectFault("CreateDevice:HAL+SW", D3DERR_NOTAVAILABLE, -1);
    D3DPRESENT_PARAMETERS pp = parameters(primary);
    Ref<IDirect3DDevice9> other;
    // The caller does the falling back, from 0x46 to 0x26 to the reference device; CreateDevice
    // reports each refusal and tries nothing else. The two flag values differ only in bits 0x40
    // and 0x20, the processing kind, and 0x66 below sets both.
    EXPECT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, primary, 0x46, &pp, other.put()), D3DERR_NOTAVAILABLE);
    EXPECT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, primary, 0x26, &pp, other.put()), D3DERR_NOTAVAILABLE);
    EXPECT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_REF, primary, 0x26, &pp, other.put()), D3D_OK);
    // After success the parameters describe the back buffer actually made.
    EXPECT_EQ(pp.BackBufferWidth, UINT(kWidth));
    EXPECT_EQ(pp.BackBufferFormat, D3DFMT_X8R8G8B8);
    // Bad requests: two vertex-processing kinds, an adapter that does not exist.
    EXPECT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_REF, primary, 0x66, &pp, other.put()), D3DERR_INVALIDCALL);
    EXPECT_EQ(d3d->CreateDevice(5, D3DDEVTYPE_REF, primary, 0x26, &pp, other.put()), D3DERR_INVALIDCALL);
}

TEST_F(DeviceTest, OneAdapterPerMonitor)
{
    // The monitors change after the interface was created, and its answers follow the new list. An
    // index equal to the count gives a null monitor.
    host->setMonitors({monitorHandle(0), monitorHandle(1)});
    EXPECT_EQ(d3d->GetAdapterCount(), 2u);
    EXPECT_EQ(d3d->GetAdapterMonitor(1), monitorHandle(1));
    EXPECT_EQ(d3d->GetAdapterMonitor(2), nullptr);
}

TEST_F(DeviceTest, TwoSwapChainsPresentToTheirOwnWindows)
{
    HWND second = windowHandle(0x202);
    // A size unlike the primary window's, so that a chain built for the wrong window shows up in
    // the dimensions below.
    host->setWindow(second, 32, 16, monitorHandle(0));
    D3DPRESENT_PARAMETERS pp = parameters(second);
    Ref<IDirect3DSwapChain9> chain;
    ASSERT_EQ(device->CreateAdditionalSwapChain(&pp, chain.put()), D3D_OK);
    EXPECT_EQ(pp.BackBufferWidth, 32u);
    EXPECT_EQ(pp.BackBufferHeight, 16u);

    Ref<IDirect3DSurface9> back, secondBack;
    ASSERT_EQ(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, back.put()), D3D_OK);
    ASSERT_EQ(chain->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, secondBack.put()), D3D_OK);

    // One device clears both back buffers through SetRenderTarget, each in its own colour. A
    // present that took the current render target instead of the chain's own buffer would show the
    // wrong one.
    ASSERT_EQ(device->SetRenderTarget(0, back.get()), D3D_OK);
    ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF102030, 1.0f, 0), D3D_OK);
    ASSERT_EQ(device->SetRenderTarget(0, secondBack.get()), D3D_OK);
    ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF405060, 1.0f, 0), D3D_OK);
    // The second chain is presented first, the reverse of the order in which the buffers were
    // cleared.
    ASSERT_EQ(chain->Present(nullptr, nullptr, nullptr, nullptr, 0), D3D_OK);
    ASSERT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);

    int w = 0, h = 0;
    auto first = host->lastFrame(primary, &w, &h);
    ASSERT_EQ(w * h, kWidth * kHeight);
    EXPECT_EQ(first[0], 0xFF102030u);
    auto other = host->lastFrame(second, &w, &h);
    ASSERT_EQ(w, 32);
    ASSERT_EQ(h, 16);
    // Index 31 + 15 * 32 = 511 is the last of the 512 pixels, so the clear and the present covered
    // the full frame.
    EXPECT_EQ(other[31 + 15 * 32], 0xFF405060u);
    // The device's own Present must not reach the second window, or the count would be 2.
    EXPECT_EQ(host->presentCount(second), 1);
}

TEST_F(DeviceTest, LostDeviceResetsOnlyWhenDefaultPoolIsReleased)
{
    // Two textures that differ in pool: the default-pool one has to be released before Reset,
    // while the managed one stays held through it.
    Ref<IDirect3DTexture9> video, managed;
    ASSERT_EQ(D3DXCreateTexture(device.get(), 16, 16, 1, D3DUSAGE_DYNAMIC, D3DFMT_L8, D3DPOOL_DEFAULT, video.put()), D3D_OK);
    ASSERT_EQ(D3DXCreateTexture(device.get(), 16, 16, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, managed.put()), D3D_OK);
    ASSERT_EQ(device->SetRenderState(D3DRS_LIGHTING, FALSE), D3D_OK);

    // With false the device is lost and cannot be reset yet, so even Reset answers DEVICELOST.
    // With true, further down, it moves on to DEVICENOTRESET and Reset is worth trying.
    loseDevice(device.get(), false);
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICELOST);
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
    D3DPRESENT_PARAMETERS pp = parameters(primary);
    EXPECT_EQ(device->Reset(&pp), D3DERR_DEVICELOST);

    loseDevice(device.get(), true);
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    EXPECT_EQ(device->Reset(&pp), D3DERR_INVALIDCALL);  // the dynamic texture is still held
    {
        Ref<IDirect3DSurface9> back;
        // The back buffer is taken before the texture is let go, so there is no moment without a
        // blocking reference. The end of this block drops it, and only then can Reset succeed.
        ASSERT_EQ(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, back.put()), D3D_OK);
        video.reset();
        EXPECT_EQ(device->Reset(&pp), D3DERR_INVALIDCALL);  // and so is the back buffer
    }
    ASSERT_EQ(device->Reset(&pp), D3D_OK);
    EXPECT_EQ(device->TestCooperativeLevel(), D3D_OK);
    // Preset to 0 and switched to FALSE before the loss, so TRUE can only come from the reset.
    DWORD lighting = 0;
    device->GetRenderState(D3DRS_LIGHTING, &lighting);
    EXPECT_EQ(lighting, DWORD(TRUE));  // states are back to their defaults

    // Drawing again after the reset.
    ASSERT_EQ(device->SetRenderState(D3DRS_LIGHTING, FALSE), D3D_OK);
    ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0), D3D_OK);
    // A strip over the 8 x 8 corner in screen coordinates, which makes (3, 3) an inner pixel, away
    // from the edge rules.
    ScreenVertex quad[4] = {{0, 0, 0, 1, 0xFF00FF00, 0, 0}, {8, 0, 0, 1, 0xFF00FF00, 0, 0},
                            {0, 8, 0, 1, 0xFF00FF00, 0, 0}, {8, 8, 0, 1, 0xFF00FF00, 0, 0}};
    ASSERT_EQ(device->BeginScene(), D3D_OK);
    ASSERT_EQ(device->SetFVF(kScreenFvf), D3D_OK);
    ASSERT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(ScreenVertex)), D3D_OK);
    ASSERT_EQ(device->EndScene(), D3D_OK);
    // pixel() gives the colour without alpha, while the host's frame below carries 0xFF in the top
    // byte.
    EXPECT_EQ(pixel(3, 3), 0x00FF00u);
    ASSERT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    EXPECT_EQ(host->lastFrame(primary)[3 * kWidth + 3], 0xFF00FF00u);
}

TEST_F(DeviceTest, LockRules)
{
    Ref<IDirect3DSurface9> plain;
    ASSERT_EQ(device->CreateOffscreenPlainSurface(20, 10, D3DFMT_X8R8G8B8, D3DPOOL_SYSTEMMEM, plain.put(), nullptr), D3D_OK);
    D3DLOCKED_RECT lr;
    // The right edge, 30, lies beyond the width of 20. The next rectangle ends exactly at 20 and
    // 10, which is allowed because right and bottom are exclusive.
    RECT outside{10, 0, 30, 10};
    EXPECT_EQ(plain->LockRect(&lr, &outside, D3DLOCK_DISCARD), D3DERR_INVALIDCALL);
    RECT cell{10, 5, 20, 10};
    ASSERT_EQ(plain->LockRect(&lr, &cell, D3DLOCK_DISCARD), D3D_OK);
    // A surface holds one lock at a time, even where the first covers only a part. The second
    // UnlockRect below fails as well, since nothing is locked any more.
    EXPECT_EQ(plain->LockRect(&lr, nullptr, 0), D3DERR_INVALIDCALL);
    ASSERT_EQ(plain->UnlockRect(), D3D_OK);
    EXPECT_EQ(plain->UnlockRect(), D3DERR_INVALIDCALL);

    // Discard locks only on dynamic buffers; the whole buffer with offset and size 0.
    Ref<IDirect3DVertexBuffer9> still, dynamic;
    ASSERT_EQ(device->CreateVertexBuffer(48, D3DUSAGE_WRITEONLY, 0, D3DPOOL_MANAGED, still.put(), nullptr), D3D_OK);
    ASSERT_EQ(device->CreateVertexBuffer(48, D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, 0, D3DPOOL_DEFAULT, dynamic.put(), nullptr), D3D_OK);
    void* data = nullptr;
    EXPECT_EQ(still->Lock(0, 0, &data, D3DLOCK_DISCARD), D3DERR_INVALIDCALL);
    // Bytes 40 to 56 of a buffer of 48: the offset is inside, the end is not.
    EXPECT_EQ(still->Lock(40, 16, &data, 0), D3DERR_INVALIDCALL);
    ASSERT_EQ(dynamic->Lock(0, 0, &data, D3DLOCK_DISCARD), D3D_OK);
    EXPECT_EQ(dynamic->Unlock(), D3D_OK);

    // Default-pool textures lock only when dynamic; dynamic ones only in the default pool.
    Ref<IDirect3DTexture9> fixed, managedDynamic;
    ASSERT_EQ(device->CreateTexture(4, 4, 1, 0, D3DFMT_L8, D3DPOOL_DEFAULT, fixed.put(), nullptr), D3D_OK);
    // The lock fails for want of the dynamic usage, although creating the texture succeeded.
    EXPECT_EQ(fixed->LockRect(0, &lr, nullptr, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->CreateTexture(4, 4, 1, D3DUSAGE_DYNAMIC, D3DFMT_L8, D3DPOOL_MANAGED, managedDynamic.put(), nullptr),
              D3DERR_INVALIDCALL);
}

TEST_F(DeviceTest, DrawsThatWouldReadPastTheirDataAreRefused)
{
    ASSERT_EQ(device->BeginScene(), D3D_OK);
    // A two-short position declared as three floats reaches past its 6-byte vertex.
    D3DVERTEXELEMENT9 elements[] = {{0, 0, D3DDECLTYPE_FLOAT3, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_POSITION, 0}, D3DDECL_END()};
    Ref<IDirect3DVertexDeclaration9> decl;
    ASSERT_EQ(device->CreateVertexDeclaration(elements, decl.put()), D3D_OK);
    ASSERT_EQ(device->SetVertexDeclaration(decl.get()), D3D_OK);
    int16_t shorts[9] = {};
    // Three vertices of 6 bytes fill the 18 bytes of the array, but three floats take 12 bytes:
    // the last vertex, at byte 12, would be read up to byte 24.
    EXPECT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, shorts, 6), D3DERR_INVALIDCALL);
    // A primitive count that wrapped below zero is refused, not drawn.
    Ref<IDirect3DVertexBuffer9> vb;
    // 36 bytes at a stride of 12 hold three vertices, enough for one triangle.
    ASSERT_EQ(device->CreateVertexBuffer(36, 0, 0, D3DPOOL_MANAGED, vb.put(), nullptr), D3D_OK);
    ASSERT_EQ(device->SetStreamSource(0, vb.get(), 0, 12), D3D_OK);
    // The count is 4294967295. A strip needs two vertices more than triangles, and that sum wraps
    // to 1 in 32 bits, which would seem to fit the buffer, so the check must not be done on the
    // wrapped value.
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, UINT(1) - UINT(2)), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 2), D3DERR_INVALIDCALL);  // needs 6 vertices, has 3
    // Zero primitives is a valid draw that does nothing, unlike a count that is too large.
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 0), D3D_OK);
    ASSERT_EQ(device->EndScene(), D3D_OK);
    // Outside a scene nothing draws.
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3DERR_INVALIDCALL);
}

} // namespace

namespace {

// Release returns the count that is left, so the pair reads the current count and leaves it as it
// was. The object must not be null.
ULONG references(IUnknown* object)
{
    object->AddRef();
    return object->Release();
}

/** A host that takes presented frames whole in one of the ways a host may, and notes the colour
 *  of each frame's first pixel. */
class HandOverHost : public ImageWindowHost {
public:
    enum Way { kImageHost, kCopies, kKeepsAll, kGivesWrongSize, kGivesItsOwn };
    explicit HandOverHost(Way way) : m_way(way) {}

    // The frame is passed by reference: the host may leave its memory, move it out, or put other
    // memory in its place for the device to use next. The first pixel is read at the top because
    // some ways move the data out, and its top byte is forced to 0xFF so it compares equal to the
    // clear colour.
    bool presentFrame(HWND window, FrameBuffer& frame) override
    {
        colours.push_back(reinterpret_cast<const uint32_t*>(frame.data.get())[0] | 0xFF000000u);
        switch (m_way) {
        case kImageHost:
            return ImageWindowHost::presentFrame(window, frame);
        case kCopies:
            return WindowHost::presentFrame(window, frame);
        case kKeepsAll:
            // The device gets no memory back and has to find a new buffer for its next frame.
            kept.push_back(std::move(frame));
            return true;
        case kGivesWrongSize:
            kept.push_back(std::move(frame));
            // 64 bytes are 16 pixels, too few for a frame. The field bytes states the true size,
            // so the device can tell that it must not draw into this.
            frame.data.reset(static_cast<uint8_t*>(std::aligned_alloc(64, 64)));
            frame.bytes = 64;
            return true;
        case kGivesItsOwn: {
            // Memory of its own, as a host that shares it with a window system: the device
            // draws the next frame into it and hands it back, and lets it go through its owner.
            drawnIntoOwn.push_back(!owned.empty() && frame.data.get() == owned.back()->data());
            // Two owners share the vector: the list in this host and the Free deleter inside
            // frame.data. Assigning frame.data also runs the deleter of the memory just presented,
            // which drops the device side's hold on the previous block.
            auto memory = std::make_shared<std::vector<uint8_t>>(frame.bytes);
            owned.push_back(memory);
            frame.data = FrameBuffer::Memory(memory->data(), FrameBuffer::Free{memory});
            return true;
        }
        }
        return false;
    }

    std::vector<uint32_t> colours;
    std::vector<FrameBuffer> kept;
    std::vector<std::shared_ptr<std::vector<uint8_t>>> owned; //< kGivesItsOwn: what it handed out
    std::vector<bool> drawnIntoOwn; //< kGivesItsOwn: each frame was drawn into what it handed out last

private:
    Way m_way;
};

TEST_F(DeviceTest, FramesReachTheHostInOrderHoweverItTakesThem)
{
    // Each case gets a fresh host, interface and device, so no buffer is carried over from one way
    // to the next.
    const struct {
        const char* name;
        HandOverHost::Way way;
    } cases[] = {
        {"the image host: keeps the last, gives back the one before", HandOverHost::kImageHost},
        {"a host that copies", HandOverHost::kCopies},
        {"a host that keeps every frame", HandOverHost::kKeepsAll},
        {"a host that gives back a buffer of another size", HandOverHost::kGivesWrongSize},
        {"a host that gives memory of its own", HandOverHost::kGivesItsOwn},
    };
    // Four frames in four colours: enough for a buffer to come back and be drawn into again, and a
    // frame shown twice, skipped or overwritten gives a wrong colour.
    const uint32_t colours[] = {0xFF102030, 0xFF405060, 0xFF708090, 0xFFA0B0C0};
    for (const auto& c : cases) {
        auto handOver = std::make_shared<HandOverHost>(c.way);
        handOver->setWindow(primary, kWidth, kHeight, monitorHandle(0));
        setWindowHost(handOver);
        D3DPRESENT_PARAMETERS pp = parameters(primary);
        auto ownD3d = Ref<IDirect3D9>::adopt(Direct3DCreate9(D3D_SDK_VERSION)); // on this host
        Ref<IDirect3DDevice9> own;
        ASSERT_EQ(ownD3d->CreateDevice(0, D3DDEVTYPE_HAL, primary, 0x46, &pp, own.put()), D3D_OK) << c.name;
        for (uint32_t colour : colours) {
            ASSERT_EQ(own->Clear(0, nullptr, D3DCLEAR_TARGET, colour, 1.0f, 0), D3D_OK) << c.name;
            ASSERT_EQ(own->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK) << c.name;
        }
        EXPECT_EQ(handOver->colours, std::vector<uint32_t>(std::begin(colours), std::end(colours))) << c.name;
        // Only these two ways end in the image host's own store, where lastFrame() finds the
        // picture. The first and last pixels show that it is whole.
        if (c.way == HandOverHost::kImageHost || c.way == HandOverHost::kCopies) {
            int w = 0, h = 0;
            const auto last = handOver->lastFrame(primary, &w, &h);
            ASSERT_EQ(w * h, kWidth * kHeight) << c.name;
            EXPECT_EQ(last[0], colours[3]) << c.name;
            EXPECT_EQ(last[size_t(w * h - 1)], colours[3]) << c.name;
        }
        // A frame the host kept is not drawn into again.
        for (size_t i = 0; i < handOver->kept.size(); ++i)
            EXPECT_EQ(reinterpret_cast<const uint32_t*>(handOver->kept[i].data.get())[kWidth * kHeight - 1],
                      colours[i])
                << c.name;
        if (c.way == HandOverHost::kGivesItsOwn) {
            // Nothing had been handed out before the first frame, hence false. From then on each
            // frame must arrive in the memory given back with the one before.
            EXPECT_EQ(handOver->drawnIntoOwn, (std::vector<bool>{false, true, true, true})) << c.name;
            // The frames it took went with the host's hold (only the test's remains); the device
            // holds the last memory it was given, until it goes.
            for (size_t i = 0; i + 1 < handOver->owned.size(); ++i)
                EXPECT_EQ(handOver->owned[i].use_count(), 1) << c.name << ", memory " << i;
            // One hold is the test's list, the other the deleter of the buffer the device keeps
            // for its next frame.
            EXPECT_EQ(handOver->owned.back().use_count(), 2) << c.name;
            own.reset();
            EXPECT_EQ(handOver->owned.back().use_count(), 1) << c.name << ": let go with the device";
        }
        // Does nothing where the device is already gone; otherwise it releases the device while
        // its host is still installed.
        own.reset();
    }
}

TEST_F(DeviceTest, HoldersOwnOneReferenceEach)
{
    Ref<IDirect3DTexture9> texture;
    ASSERT_EQ(D3DXCreateTexture(device.get(), 8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, texture.put()), D3D_OK);
    // The starting count is measured, not assumed to be 1, and the checks below are relative to
    // it.
    const ULONG own = references(texture.get());
    {
        Ref<IDirect3DTexture9> copy = texture;
        EXPECT_EQ(references(texture.get()), own + 1);
        // The move also converts to the base interface. The reference changes hands, so the count
        // stays at own + 1 and the source is left empty.
        Ref<IDirect3DBaseTexture9> base = std::move(copy); // handed on, not added
        EXPECT_FALSE(copy);
        EXPECT_EQ(references(texture.get()), own + 1);
        auto shared = Ref<IDirect3DTexture9>::share(texture.get());
        EXPECT_EQ(references(texture.get()), own + 2);
        // detach() gives up the pointer with its reference and adopt() takes both over, so neither
        // changes the count. Using share() on raw instead would leak one reference.
        IDirect3DTexture9* raw = shared.detach();
        EXPECT_EQ(references(texture.get()), own + 2);
        auto adopted = Ref<IDirect3DTexture9>::adopt(raw);
        EXPECT_EQ(adopted, texture);
    }
    EXPECT_EQ(references(texture.get()), own);
    // put() gives back what the holder had before it receives.
    Ref<IDirect3DTexture9> other = texture;
    // If put() did not release first, the reference that other held would be lost and the count
    // would stay at own + 1.
    ASSERT_EQ(D3DXCreateTexture(device.get(), 8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, other.put()), D3D_OK);
    EXPECT_EQ(references(texture.get()), own);
    EXPECT_NE(other, texture);
}

} // namespace

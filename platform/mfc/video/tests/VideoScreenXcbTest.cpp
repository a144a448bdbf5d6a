// Video windows on a real X server (a private Xvfb; skipped where there is none): frames reach the
// screen from the presenting thread through shared memory, one copy each by the server and none
// painted by the windows; what covers a video window keeps its pixels; an exposure shows the last
// frame put there, not an older one the window painted.

#include "platform/d3d9/D3D9.h"
#include "platform/d3d9/RefPtr.h"
#include "platform/mfc/QtBridge.h"
#include "platform/mfc/video/LayerWindowHost.h"
#include "platform/mfc/video/ScreenPresenter.h"
#include "platform/mfc/video/VideoWall.h"
#include "platform/win/MessagePump.h"
#include "testing/support/PrivateXServer.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <array>
#include <chrono>
#include <csignal>
#include <future>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using wq::d3d9::RefPtr;
using wq::mfc::video::LayerWindowHost;
using wq::mfc::video::VideoWall;

constexpr uint32_t kWaitMs = 30000;

class VideoScreenXcbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_server = std::make_unique<wq::testing::PrivateXServer>();
        if (m_server->display().empty())
            GTEST_SKIP() << "no Xvfb here, or it did not start";
        setenv("DISPLAY", m_server->display().c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        m_app = std::make_unique<QApplication>(m_argc, m_argv);
        m_wall = std::make_unique<VideoWall>(400, 320);
        m_desktop = std::make_unique<wq::testing::XClient>(m_server->display());
        ASSERT_TRUE(m_desktop->connected());
        host = LayerWindowHost::Installed();
        ASSERT_NE(host, nullptr);
        ASSERT_TRUE(host->PresentsToScreen()) << "the server shares no memory";
        QWidget* top = wq::mfc::WidgetOf(m_wall->Window().m_hWnd);
        ASSERT_TRUE(wq::win::PumpMessagesUntil([&] { return top->isVisible() && top->windowHandle()->isExposed(); }, kWaitMs));

        // One swap chain a tile, as the render engine has them.
        m_d3d = RefPtr<IDirect3D9>::adopt(Direct3DCreate9(D3D_SDK_VERSION));
        D3DPRESENT_PARAMETERS pp = parameters(tile(0));
        ASSERT_EQ(m_d3d->CreateDevice(0, D3DDEVTYPE_HAL, tile(0), D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp, m_device.put()), D3D_OK);
        for (int i = 0; i < VideoWall::kTiles; ++i) {
            D3DPRESENT_PARAMETERS own = parameters(tile(i));
            ASSERT_EQ(m_device->CreateAdditionalSwapChain(&own, m_chains[size_t(i)].put()), D3D_OK);
        }
    }

    void TearDown() override
    {
        for (auto& chain : m_chains)
            chain.reset();
        m_device.reset();
        m_d3d.reset();
        m_wall.reset();
        m_app.reset();
    }

    HWND tile(int i) { return m_wall->Tile(i).m_hWnd; }
    HWND wallWindow() { return m_wall->Window().m_hWnd; }
    /** Another program on the desktop. */
    xcb_connection_t* desktop() { return m_desktop->connection(); }
    xcb_window_t root() { return m_desktop->root(); }

    static D3DPRESENT_PARAMETERS parameters(HWND window)
    {
        D3DPRESENT_PARAMETERS pp{};
        pp.BackBufferFormat = D3DFMT_UNKNOWN;
        pp.BackBufferCount = 1;
        pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
        pp.hDeviceWindow = window;
        pp.Windowed = TRUE;
        pp.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
        return pp;
    }

    /** Presents a frame of one colour into tile `i`, then lets the interface thread run. */
    void present(int i, uint32_t colour)
    {
        RefPtr<IDirect3DSurface9> back;
        ASSERT_EQ(m_chains[size_t(i)]->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, back.put()), D3D_OK);
        ASSERT_EQ(m_device->SetRenderTarget(0, back.get()), D3D_OK);
        ASSERT_EQ(m_device->Clear(0, nullptr, D3DCLEAR_TARGET, colour, 1.0f, 0), D3D_OK);
        ASSERT_EQ(m_chains[size_t(i)]->Present(nullptr, nullptr, nullptr, nullptr, 0), D3D_OK);
        wq::win::PumpMessages();
    }

    /** The tile's area on the screen. */
    CRect onScreen(int i)
    {
        CRect r;
        m_wall->Tile(i).GetWindowRect(&r);
        return r;
    }

    /** The screen's pixel as the desktop reads it (0x00RRGGBB). */
    uint32_t pixel(int x, int y)
    {
        xcb_connection_t* c = m_desktop->connection();
        xcb_get_image_reply_t* image = xcb_get_image_reply(
            c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, m_desktop->root(), int16_t(x), int16_t(y), 1, 1, ~0u), nullptr);
        uint32_t value = 0xDEADBEEF;
        if (image && xcb_get_image_data_length(image) >= 4)
            value = *reinterpret_cast<const uint32_t*>(xcb_get_image_data(image)) & 0xFFFFFFu;
        std::free(image);
        return value;
    }

    /** Whether the screen shows `colour` at (x, y) within the wait, the interface thread running. */
    bool shows(int x, int y, uint32_t colour)
    {
        return wq::win::PumpMessagesUntil([&] { return pixel(x, y) == (colour & 0xFFFFFFu); }, kWaitMs);
    }

    /** Presents until a frame went to the screen straight (the targets are worked out once the
     *  interface thread is back in its loop after a change). */
    bool presentsStraight(int i, uint32_t colour)
    {
        return wq::win::PumpMessagesUntil([&] {
            const uint64_t before = host->Statistics().screenPixels;
            present(i, colour);
            return host->Statistics().screenPixels > before;
        }, kWaitMs);
    }

    LayerWindowHost* host = nullptr;
    pid_t serverPid() const { return m_server->pid(); }

private:
    int m_argc = 1;
    char m_name[8] = "tests";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<wq::testing::PrivateXServer> m_server;
    std::unique_ptr<QApplication> m_app;
    std::unique_ptr<VideoWall> m_wall;
    std::unique_ptr<wq::testing::XClient> m_desktop;
    RefPtr<IDirect3D9> m_d3d;
    RefPtr<IDirect3DDevice9> m_device;
    std::array<RefPtr<IDirect3DSwapChain9>, VideoWall::kTiles> m_chains;
};

TEST_F(VideoScreenXcbTest, FramesGoToTheScreenStraightAndTheServerCopiesEachOnce)
{
    // A window's first frames are painted until the server's answer to whether it takes them
    // came: the wall settles first.
    for (int i = 0; i < VideoWall::kTiles; ++i)
        ASSERT_TRUE(presentsStraight(i, 0xFF000000)) << "tile " << i;
    const wq::mfc::video::PresentStatistics before = host->Statistics();
    // Two rounds: the device draws into memory the server shares from the second frame on.
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < VideoWall::kTiles; ++i)
            present(i, VideoWall::TileColour(i) + uint32_t(round));
    const wq::mfc::video::PresentStatistics made = host->Statistics() - before;
    const CRect r = onScreen(0);
    const uint64_t tilePixels = uint64_t(r.Width()) * uint64_t(r.Height());
    EXPECT_EQ(made.frames, 2u * VideoWall::kTiles);
    EXPECT_EQ(made.screenPixels, made.presentedPixels);
    EXPECT_EQ(made.presentedPixels, 2u * VideoWall::kTiles * tilePixels);
    EXPECT_EQ(made.hostCopies, 0u) << "a frame was copied on its way";
    EXPECT_EQ(made.paintedPixels, 0u) << "a window painted a frame";
    for (int i = 0; i < VideoWall::kTiles; ++i) {
        const CRect t = onScreen(i);
        EXPECT_TRUE(shows(t.left + 2, t.top + 2, VideoWall::TileColour(i) + 1)) << "tile " << i;
        EXPECT_TRUE(shows(t.right - 3, t.bottom - 3, VideoWall::TileColour(i) + 1)) << "tile " << i;
    }
}

// Whether a window takes frames straight is asked of the server without waiting for it: with
// the server stopped (as a busy one that does not answer for a while), the question returns at
// once and says no; the answer, once it came, says yes, and no for a window gone before it.
TEST_F(VideoScreenXcbTest, AWindowIsAskedAboutWithoutWaitingForTheServer)
{
    std::shared_ptr<wq::mfc::video::ScreenPresenter> presenter = wq::mfc::video::ScreenPresenter::Open();
    ASSERT_NE(presenter, nullptr);
    QWidget shown;
    shown.setAttribute(Qt::WA_NativeWindow);
    shown.resize(40, 30);
    shown.show();
    const auto shownId = uint32_t(shown.winId());
    auto gone = std::make_unique<QWidget>();
    gone->setAttribute(Qt::WA_NativeWindow);
    const auto goneId = uint32_t(gone->winId());
    gone.reset();
    wq::win::PumpMessages();

    ASSERT_EQ(::kill(serverPid(), SIGSTOP), 0);
    // On a thread of its own only so that a failing test ends: a waiting question returns once
    // the server goes on.
    std::future<bool> asked = std::async(std::launch::async, [&] {
        const bool a = presenter->Accepts(shownId);
        const bool b = presenter->Accepts(goneId);
        return a || b;
    });
    const bool returned = asked.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    ::kill(serverPid(), SIGCONT);
    const bool acceptedUnanswered = asked.get();
    ASSERT_TRUE(returned) << "the question waited for the server's answer";
    EXPECT_FALSE(acceptedUnanswered) << "taken before the server answered";
    EXPECT_TRUE(presenter->Asking());

    // A round trip of Qt's connection after the questions: their answers are here now. They are
    // taken only by Learn, so that all the windows of one working out of the targets (a wall's
    // cells share their X window) get the same answer, not some before it came and some after.
    xcb_connection_t* qt = qApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    std::free(xcb_get_input_focus_reply(qt, xcb_get_input_focus(qt), nullptr));
    EXPECT_FALSE(presenter->Accepts(shownId)) << "an answer taken outside Learn";
    EXPECT_TRUE(presenter->Learn());
    ASSERT_TRUE(wq::win::PumpMessagesUntil([&] {
        presenter->Learn();
        return !presenter->Asking();
    }, kWaitMs));
    EXPECT_TRUE(presenter->Accepts(shownId));
    EXPECT_FALSE(presenter->Accepts(goneId)) << "a window gone before the answer";
    EXPECT_FALSE(presenter->Learn()) << "nothing more to learn";
    presenter->Close();
}

TEST_F(VideoScreenXcbTest, WhatCoversAVideoWindowKeepsItsPixels)
{
    const CRect t = onScreen(5);
    ASSERT_TRUE(presentsStraight(5, 0xFF112233));
    // A widget of the window over the tile's left half, painted in its own colour.
    QWidget* top = wq::mfc::WidgetOf(wallWindow());
    auto* cover = new QWidget(top);
    cover->setAutoFillBackground(true);
    QPalette palette = cover->palette();
    palette.setColor(QPalette::Window, QColor(0x20, 0xC0, 0x40));
    cover->setPalette(palette);
    const QPoint topLeft = top->mapFromGlobal(QPoint(t.left, t.top));
    cover->setGeometry(topLeft.x(), topLeft.y(), t.Width() / 2, t.Height());
    cover->show();
    ASSERT_TRUE(presentsStraight(5, 0xFF445566));
    EXPECT_TRUE(shows(t.right - 3, t.top + 3, 0x445566)) << "the uncovered part";
    EXPECT_TRUE(shows(t.left + 3, t.top + 3, 0x20C040)) << "the covered part";
    for (int n = 0; n < 3; ++n)
        present(5, 0xFF778899);
    EXPECT_TRUE(shows(t.right - 3, t.bottom - 3, 0x778899));
    EXPECT_TRUE(shows(t.left + 3, t.bottom - 3, 0x20C040)) << "a frame went over what covers the window";
    // Gone, the whole window shows its frames again.
    cover->hide();
    ASSERT_TRUE(presentsStraight(5, 0xFFAABBCC));
    EXPECT_TRUE(shows(t.left + 3, t.top + 3, 0xAABBCC));
}

TEST_F(VideoScreenXcbTest, AnExposureShowsTheLastFrameNotOneThatWasPaintedBefore)
{
    const CRect t = onScreen(9);
    // Painted by the window once (into Qt's backing store), then put on the screen straight.
    host->SetDirectPresent(false);
    present(9, 0xFF101080);
    ASSERT_TRUE(shows(t.left + 4, t.top + 4, 0x101080));
    host->SetDirectPresent(true);
    ASSERT_TRUE(presentsStraight(9, 0xFF80C0F0));
    ASSERT_TRUE(shows(t.left + 4, t.top + 4, 0x80C0F0));
    // Another program's window over the tile, white, taken away again: nothing is presented
    // meanwhile, so what shows is what the window system and the program put back.
    xcb_connection_t* c = desktop();
    const xcb_window_t other = xcb_generate_id(c);
    const uint32_t values[] = {0xFFFFFFu, 1};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, other, root(), int16_t(t.left), int16_t(t.top),
                      uint16_t(t.Width()), uint16_t(t.Height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                      XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
    xcb_map_window(c, other);
    xcb_flush(c);
    ASSERT_TRUE(shows(t.left + 4, t.top + 4, 0xFFFFFF));
    xcb_destroy_window(c, other);
    xcb_flush(c);
    EXPECT_TRUE(shows(t.left + 4, t.top + 4, 0x80C0F0)) << "the exposure showed another frame";
    EXPECT_TRUE(shows(t.right - 4, t.bottom - 4, 0x80C0F0));
}

} // namespace

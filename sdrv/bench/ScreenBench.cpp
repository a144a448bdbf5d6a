// Sixteen live 1080p H.264 streams of the recorder simulator (pre-encoded loops, as the render
// bench has them) through one tile's operators each, presented into the sixteen video windows of
// a 1920 x 1080 window on a private X server (Xvfb, started here; the bench is skipped with a
// message where there is none): the real present path of the program, from the render thread
// through the window layer's video host to the screen. Not a test: run by `make bench`.
//
// The same tiles are measured presenting offscreen, into images as the render bench's host keeps
// them, in the same run: each round measures both, one after the other (which comes first
// alternates), with the tiles live throughout, so that the load of a shared machine falls on
// both alike; the medians of the rounds are what is compared. Per kind of thread (the interface
// thread, which runs the window layer's event loop as the program's does, the render thread, the
// draw threads, decoders, renderer operators, sources, stream clients, Qt's X connection) its CPU
// time per picture each way, the interface thread's share of a core, the X server's CPU time per
// picture, and the pixels copied per presented pixel on the screen's way (the video host counts
// its copies: into the window system directly, or painted by the window and flushed by Qt).
//
// Environment: WQ_BENCH_SECONDS (measured seconds per round and way, default 6), WQ_BENCH_ROUNDS
// (default 5), WQ_BENCH_SWITCH=paint (every other round presents through the windows' own
// painting, as before presents went to the screen from the render thread).

#include "sdrv/renderer/RenderEngine.h"
#include "sdrv/stream_source/StreamData.h"
#include "sdrv/tests/renderer/TilePipeline.h"

#include "platform/d3d9/D3D9Host.h"
#include "platform/mfc/ProgramGui.h"
#include "platform/mfc/video/LayerWindowHost.h"
#include "platform/mfc/video/VideoWall.h"
#include "platform/win/MessagePump.h"
#include "testing/recorder-sim/stream/StreamService.h"
#include "testing/support/PrivateXServer.h"
#include "testing/support/ThreadUses.h"
#include "xutil/xml_routine.h"

#include <QEventLoop>
#include <QTimer>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace wq;

namespace {

constexpr int kTiles = 16;
constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kFps = 25;
constexpr int kLoop = 2 * kFps;
constexpr double kInterfaceAimPercent = 5;
constexpr double kRatioAim = 1.15;

int EnvInt(const char* name, int fallback)
{
    const char* text = std::getenv(name);
    const int value = text ? std::atoi(text) : 0;
    return value > 0 ? value : fallback;
}

std::string BenchSwitch()
{
    const char* name = std::getenv("WQ_BENCH_SWITCH");
    return name ? name : "";
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

/** CPU seconds another process used so far (the X server), as the kernel counts it. */
double ProcessCpuSeconds(pid_t pid)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    const std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const size_t close = stat.rfind(')');
    if (close == std::string::npos)
        return 0;
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    unsigned long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i)
        if (i == 14)
            utime = std::stoul(field);
        else if (i == 15)
            stime = std::stoul(field);
    return double(utime + stime) / double(::sysconf(_SC_CLK_TCK));
}

/** The device's window host: presents either to the screen's video windows or, offscreen, into
 *  images as the render bench's host does. Sizes come from the offscreen host, where every window
 *  is registered with the size it has on the screen. */
class SwitchHost : public d3d9::WindowHost {
public:
    SwitchHost(std::shared_ptr<d3d9::WindowHost> screen, std::shared_ptr<d3d9::ImageWindowHost> offscreen)
        : m_screen(std::move(screen)), m_offscreen(std::move(offscreen))
    {
    }

    void setOnScreen(bool on) { m_onScreen = on; }

    std::vector<HMONITOR> monitors() override { return m_offscreen->monitors(); }
    bool getClientRect(HWND window, RECT* rect) override { return m_offscreen->getClientRect(window, rect); }
    HMONITOR monitorFromWindow(HWND window) override { return m_offscreen->monitorFromWindow(window); }
    bool isIconic(HWND window) override { return m_offscreen->isIconic(window); }
    bool present(HWND window, const uint32_t* pixels, int width, int height, int pitchBytes) override
    {
        return target().present(window, pixels, width, height, pitchBytes);
    }
    bool presentFrame(HWND window, d3d9::FrameBuffer& frame) override { return target().presentFrame(window, frame); }

private:
    d3d9::WindowHost& target() { return m_onScreen ? *m_screen : *m_offscreen; }

    std::shared_ptr<d3d9::WindowHost> m_screen;
    std::shared_ptr<d3d9::ImageWindowHost> m_offscreen;
    std::atomic<bool> m_onScreen{false};
};

/** The pipelines of every tile, started and live, presenting into the wall's windows. */
class Tiles {
public:
    Tiles(mfc::video::VideoWall& wall, uint16_t port)
    {
        for (int i = 0; i < kTiles; ++i) {
            m_presented.push_back(std::make_unique<std::atomic<int>>(0));
            CRect client;
            wall.Tile(i).GetClientRect(&client);
            auto pipeline = std::make_unique<test::TilePipeline>(wall.Tile(i).m_hWnd, RECT(client));
            std::atomic<int>* count = m_presented.back().get();
            pipeline->renderer.dataPresented.connect([count](std::shared_ptr<StreamData> record) {
                if (record->type == StreamData::kVideo)
                    count->fetch_add(1);
            });
            NetworkSourceInitData params;
            params.selector1 = params.selector2 = 2;
            params.host = "127.0.0.1";
            params.port = port;
            params.rangeLow = 50000;
            params.rangeHigh = 59999;
            params.user = "bench";
            params.setPassword("bench");
            params.channel = {1, 0};
            pipeline->live(params);
            m_pipelines.push_back(std::move(pipeline));
        }
    }

    /** Pictures the tiles' renderers showed so far, and the fewest of one tile. */
    int shown() const
    {
        int n = 0;
        for (const auto& c : m_presented)
            n += c->load();
        return n;
    }
    int fewest() const
    {
        int n = 1 << 30;
        for (const auto& c : m_presented)
            n = std::min(n, c->load());
        return n;
    }

private:
    std::vector<std::unique_ptr<std::atomic<int>>> m_presented;
    std::vector<std::unique_ptr<test::TilePipeline>> m_pipelines;
};

/** Runs the interface thread's event loop for `ms`, as the program's loop runs (no polling). */
void RunLoop(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

/** What one way of presenting measured over a round. */
struct Way {
    double seconds = 0;
    int pictures = 0;
    std::map<std::string, double> kindMs; //< CPU per picture by kind of thread
    double pipelineMs = 0;                //< the process without the simulator's threads
    double serverMs = 0;                  //< the X server
    double interfacePercent = 0;          //< of a core
    double copies = 0;                    //< pixels copied per presented pixel (on the screen)
    double direct = 0;                    //< of the presented pixels, the share put straight to the screen
    double presentedPerSecond = 0;        //< frames that reached the windows
};

struct Round {
    Way offscreen, screen;
    bool painted = false; //< the screen's way went through the windows' painting (WQ_BENCH_SWITCH)
};

Way Measure(const Tiles& tiles, SwitchHost& host, bool onScreen, int seconds, pid_t server)
{
    host.setOnScreen(onScreen);
    RunLoop(1000); // the way settles: repaints of the other way's last frames are done
    mfc::video::LayerWindowHost* screen = mfc::video::LayerWindowHost::Installed();
    const mfc::video::PresentStatistics statsBefore = screen->Statistics();
    const int shownBefore = tiles.shown();
    const auto usesBefore = test::ThreadUses();
    const double serverBefore = ProcessCpuSeconds(server);
    const auto start = std::chrono::steady_clock::now();
    RunLoop(seconds * 1000);
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const auto usesAfter = test::ThreadUses();
    const double serverCpu = ProcessCpuSeconds(server) - serverBefore;
    const mfc::video::PresentStatistics stats = screen->Statistics() - statsBefore;

    Way way;
    way.seconds = elapsed;
    way.pictures = std::max(1, tiles.shown() - shownBefore);
    const double pictures = way.pictures;
    const std::string self = std::to_string(::getpid());
    double pipeline = 0, interface = 0;
    for (const auto& [id, after] : usesAfter) {
        const auto it = usesBefore.find(id);
        const double cpu = after.cpu - (it == usesBefore.end() ? 0.0 : it->second.cpu);
        const std::string kind = id == self ? "interface" : after.name;
        way.kindMs[kind] += cpu * 1e3 / pictures;
        if (kind.rfind("sim-", 0) != 0)
            pipeline += cpu;
        if (id == self)
            interface = cpu;
    }
    way.pipelineMs = pipeline * 1e3 / pictures;
    way.serverMs = serverCpu * 1e3 / pictures;
    way.interfacePercent = 100 * interface / elapsed;
    if (onScreen && stats.presentedPixels > 0) {
        way.copies = double(stats.copiedPixels()) / double(stats.presentedPixels);
        way.direct = double(stats.screenPixels) / double(stats.presentedPixels);
        way.presentedPerSecond = double(stats.frames) / elapsed;
    }
    return way;
}

template <class Get>
double MedianOf(const std::vector<Round>& rounds, Get get)
{
    std::vector<double> values;
    for (const Round& r : rounds)
        values.push_back(get(r));
    return Median(values);
}

} // namespace

int main(int argc, char** argv)
{
    testing::PrivateXServer server(std::to_string(kWidth) + "x" + std::to_string(kHeight) + "x24");
    if (server.display().empty()) {
        std::printf("screen_bench: skipped: no Xvfb here, or it did not start\n");
        return 0;
    }
    setenv("DISPLAY", server.display().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    mfc::ProgramGui gui(argc, argv);
    InitializeXmlLibrary();
    const int seconds = EnvInt("WQ_BENCH_SECONDS", 6);
    const int rounds = EnvInt("WQ_BENCH_ROUNDS", 5);
    const bool switched = BenchSwitch() == "paint";

    sim::StreamServiceOptions options;
    options.accounts = {{"bench", "bench"}};
    options.liveWidth = 1920;
    options.liveHeight = 1080;
    options.liveFps = kFps;
    options.liveLoopPictures = kLoop;
    auto recorder = std::make_unique<sim::StreamService>(options);
    if (!recorder->start("127.0.0.1", 0))
        return 1;
    recorder->liveLoop(); // encoded before anything is measured

    // The program's window of 4 x 4 video windows, shown on the screen.
    mfc::video::VideoWall wall(kWidth, kHeight);
    RunLoop(500);
    auto offscreen = std::make_shared<d3d9::ImageWindowHost>();
    CRect client;
    wall.Tile(0).GetClientRect(&client);
    offscreen->setWindow(wall.Window().m_hWnd, 64, 48, d3d9::monitorHandle(0));
    for (int i = 0; i < kTiles; ++i)
        offscreen->setWindow(wall.Tile(i).m_hWnd, client.Width(), client.Height(), d3d9::monitorHandle(0));
    auto host = std::make_shared<SwitchHost>(mfc::video::LayerWindowHost::Install(), offscreen);
    d3d9::setWindowHost(host);
    RenderEngine::acquire(wall.Window().m_hWnd);

    std::printf("screen_bench: %d live H.264 streams of 1920x1080 at %d pictures/s presented into %d video windows "
                "of %dx%d on a private %dx%d X server (Xvfb %s), beside the same tiles presented offscreen as the "
                "render bench's; %d rounds of %d s each way%s\n",
                kTiles, kFps, kTiles, client.Width(), client.Height(), kWidth, kHeight, server.display().c_str(),
                rounds, seconds,
                switched ? "; every other round presents through the windows' painting (WQ_BENCH_SWITCH=paint)" : "");
    std::vector<Round> measured;
    {
        Tiles tiles(wall, recorder->port());
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (tiles.fewest() < 2 * kFps && std::chrono::steady_clock::now() < until)
            RunLoop(100);
        std::printf("\n%-6s %-8s %13s %13s %7s %12s %12s %7s %12s %12s %9s %9s\n", "round", "screen", "offscreen ms",
                    "on-screen ms", "ratio", "+X offscr", "+X on-scr", "ratio", "interface %", "offscreen %",
                    "copies", "frames/s");
        for (int r = 0; r < rounds; ++r) {
            Round round;
            round.painted = switched && r % 2 == 1;
            mfc::video::LayerWindowHost::Installed()->SetDirectPresent(!round.painted);
            const bool screenFirst = r % 2 == 1;
            if (screenFirst)
                round.screen = Measure(tiles, *host, true, seconds, server.pid());
            round.offscreen = Measure(tiles, *host, false, seconds, server.pid());
            if (!screenFirst)
                round.screen = Measure(tiles, *host, true, seconds, server.pid());
            const Way& a = round.offscreen;
            const Way& b = round.screen;
            std::printf("%-6d %-8s %13.3f %13.3f %7.2f %12.3f %12.3f %7.2f %12.1f %12.1f %9.2f %9.0f\n", r + 1,
                        round.painted ? "painted" : "as built", a.pipelineMs, b.pipelineMs, b.pipelineMs / a.pipelineMs,
                        a.pipelineMs + a.serverMs, b.pipelineMs + b.serverMs,
                        (b.pipelineMs + b.serverMs) / (a.pipelineMs + a.serverMs), b.interfacePercent,
                        a.interfacePercent, b.copies, b.presentedPerSecond);
            std::fflush(stdout);
            measured.push_back(std::move(round));
        }
        host->setOnScreen(false);
    }
    RenderEngine::release();
    recorder->stop();

    for (const bool painted : {false, true}) {
        std::vector<Round> part;
        std::copy_if(measured.begin(), measured.end(), std::back_inserter(part),
                     [painted](const Round& r) { return r.painted == painted; });
        if (part.empty())
            continue;
        const double ratio = MedianOf(part, [](const Round& r) { return r.screen.pipelineMs / r.offscreen.pipelineMs; });
        const double serverRatio = MedianOf(part, [](const Round& r) {
            return (r.screen.pipelineMs + r.screen.serverMs) / (r.offscreen.pipelineMs + r.offscreen.serverMs);
        });
        const double interface = MedianOf(part, [](const Round& r) { return r.screen.interfacePercent; });
        std::printf("\n%s (%zu rounds, medians):\n",
                    painted ? "presented through the windows' painting (WQ_BENCH_SWITCH)" : "as built", part.size());
        std::printf("CPU per picture: on-screen %.3f ms, offscreen %.3f ms (the render bench's way): ratio %.2f "
                    "(median of the rounds' ratios; target %.2f): %s\n",
                    MedianOf(part, [](const Round& r) { return r.screen.pipelineMs; }),
                    MedianOf(part, [](const Round& r) { return r.offscreen.pipelineMs; }), ratio, kRatioAim,
                    ratio <= kRatioAim ? "within" : "ABOVE");
        std::printf("  with the X server's CPU: on-screen %.3f ms, offscreen %.3f ms: ratio %.2f\n",
                    MedianOf(part, [](const Round& r) { return r.screen.pipelineMs + r.screen.serverMs; }),
                    MedianOf(part, [](const Round& r) { return r.offscreen.pipelineMs + r.offscreen.serverMs; }),
                    serverRatio);
        std::printf("interface thread on-screen: %.1f %% of a core (offscreen %.1f %%; target under %.0f %%): %s\n",
                    interface, MedianOf(part, [](const Round& r) { return r.offscreen.interfacePercent; }),
                    kInterfaceAimPercent, interface < kInterfaceAimPercent ? "within" : "ABOVE");
        std::printf("pixels copied per presented pixel on the screen's way: %.2f (%.0f %% of the pixels put to the "
                    "screen straight from the render thread); frames presented %.0f a second\n",
                    MedianOf(part, [](const Round& r) { return r.screen.copies; }),
                    100 * MedianOf(part, [](const Round& r) { return r.screen.direct; }),
                    MedianOf(part, [](const Round& r) { return r.screen.presentedPerSecond; }));
        std::map<std::string, bool> kinds;
        for (const Round& r : part)
            for (const Way* w : {&r.offscreen, &r.screen})
                for (const auto& [name, ms] : w->kindMs)
                    kinds[name] = true;
        std::printf("%-18s %16s %16s\n", "threads", "offscreen ms", "on-screen ms");
        for (const auto& [name, unused] : kinds) {
            const auto of = [&name = name](const Way& w) {
                const auto it = w.kindMs.find(name);
                return it == w.kindMs.end() ? 0.0 : it->second;
            };
            const double a = MedianOf(part, [&](const Round& r) { return of(r.offscreen); });
            const double b = MedianOf(part, [&](const Round& r) { return of(r.screen); });
            if (a >= 0.002 || b >= 0.002)
                std::printf("%-18s %16.3f %16.3f\n", name.c_str(), a, b);
        }
        std::printf("%-18s %16.3f %16.3f\n", "X server (Xvfb)",
                    MedianOf(part, [](const Round& r) { return r.offscreen.serverMs; }),
                    MedianOf(part, [](const Round& r) { return r.screen.serverMs; }));
    }
    d3d9::setWindowHost(nullptr);
    TerminateXmlLibrary();
    return 0;
}

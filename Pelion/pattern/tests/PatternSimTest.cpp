// End to end: a pattern window of 16 cells in the 4 x 4 layout on the real tile controller, each
// cell showing one of the recorder simulator's 16 cameras live.

// The pipeline's signal headers come before Qt's, whose keyword macros they would meet.
#include "sdrv/describe_source/DescribeManager_.h"
#include "sdrv/tests/sources/SourceFixture.h"
#include "sdrv/viewer/ViewerOperator.h"

#include "Pelion/pattern/store/TourlistXmlLoader.h"
#include "Pelion/pattern/window/CPatternWnd.h"
#include "Pelion/viewer/cell/CViewerWndPanel.h"
#include "Pelion/viewer/window/CViewerWnd.h"
#include "TarselCommon/auth/CAuthManager.h"
#include "platform/mfc/tests/GuiTestApp.h"

#include <QCoreApplication>

#include <chrono>

namespace wq::testing {
namespace {

bool PumpUntil(const std::function<bool()>& ready, int seconds = 60)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!ready()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

struct NoStore final : ITourListLoader {
    bool Load(const std::u16string&) override { return true; }
    bool Save(const std::u16string&) override { return true; }
};

class PatternSimTest : public SimulatorTest {
protected:
    void SetUp() override
    {
        auto o = options();
        o.channelCount = 16;
        o.liveLoopPictures = 25; // encoded once, sent by every stream
        startSimulator(o);
        CAuthManager::GetInstance().SetCurrentAccount(u"operator", u"s3cret&<pass>", u"127.0.0.1", u"1");
        CViewerWnd::SetOperatorFactory([] { return std::make_shared<ViewerOperator>(); });
        ASSERT_TRUE(host.CreateEx(0, nullptr, u"main view", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1280, 960), nullptr, 0));
        window = std::make_unique<CPatternWnd>(16, u"STANDARD-4", false);
        window->SetTourListLoader(std::make_unique<NoStore>());
        ASSERT_TRUE(window->CreatePattern(CRect(0, 0, 1280, 960), &host, 1));
    }
    void TearDown() override
    {
        window.reset();
        host.DestroyWindow();
        CViewerWnd::SetOperatorFactory({});
        DescribeManager_::instance().closeAll();
        service.reset();
        CAuthManager::GetInstance().ResetAll();
    }

    CWnd host;
    std::unique_ptr<CPatternWnd> window;
};

TEST_F(PatternSimTest, SixteenCellsShowSixteenLiveCameras)
{
    PatternInfo pattern(u"STANDARD-4");
    pattern.name = u"All cameras";
    for (int32_t i = 1; i <= 16; ++i) {
        pattern.viewerIds.push_back(i);
        ViewerInfo viewer(i);
        viewer.SetViewerType(ViewerInfo::kTypeStream);
        viewer.SetConnection(u"127.0.0.1", int32_t(service->port()), ChannelId{uint32_t(i), 0});
        pattern.viewers.push_back(viewer);
    }
    window->SetPattern(pattern);

    // Every cell's pictures carry the times of its live stream.
    ASSERT_TRUE(PumpUntil([&] {
        for (size_t i = 0; i < 16; ++i) {
            const ViewerInfo& info = window->Cell(i)->GetViewerInfo();
            if (!info.IsLive() || info.GetSeekTime() < 1.6e9)
                return false;
        }
        return true;
    }));
    for (size_t i = 0; i < 16; ++i) {
        EXPECT_EQ(window->Cell(i)->GetViewerInfo().Connection().channel.number, i + 1);
        EXPECT_TRUE(window->Cell(i)->IsWindowVisible());
    }
    // What the pattern saves is what it shows.
    PatternInfo shown;
    window->GetPattern(shown);
    ASSERT_EQ(shown.viewers.size(), 16u);
    EXPECT_EQ(shown.viewers[15].Connection().channel.number, 16u);
}

} // namespace
} // namespace wq::testing

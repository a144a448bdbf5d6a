#include "Nimbra/overlay/CTileOverlays.h"
#include "Pelion/pattern/model/PatternText.h"
#include "Pelion/pattern/window/CPatternWnd.h"
#include "Pelion/viewer/cell/CViewerWndPanel.h"
// Qt last: its keyword macros would break the signal library's headers.
#include "platform/mfc/tests/GuiTestApp.h"
#include "Pelion/pattern/tests/PatternTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace pattern_test;

CString Number(int64_t n)
{
    return CString(wq::pattern::IntText(n).c_str());
}

class PatternOsdTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.CreateEx(0, nullptr, u"host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1400, 1000), nullptr, 0));
        wnd = std::make_unique<CPatternWnd>(16, u"STANDARD-3", false);
        wnd->SetTourListLoader(std::make_unique<MemoryLoader>());
        ASSERT_TRUE(wnd->CreatePattern(CRect(0, 0, 900, 600), &host, 1));
        wnd->updateLayout();
        Pump();
    }
    void TearDown() override
    {
        wnd.reset();
        host.DestroyWindow();
    }
    bool Shows(size_t block, const CString& text)
    {
        CDlgKeyboardOSD* osd = wnd->OsdDialogAt(block);
        return osd && osd->IsWindowVisible() && osd->GetText() == text;
    }
    bool Hidden(size_t block)
    {
        CDlgKeyboardOSD* osd = wnd->OsdDialogAt(block);
        return !osd || !osd->IsWindowVisible();
    }

    CWnd host;
    std::unique_ptr<CPatternWnd> wnd;
};

TEST_F(PatternOsdTest, AViewerHintNumbersTheNineCellsOverThemForThreeSeconds)
{
    wnd->ShowHint(u"viewer");
    EXPECT_EQ(wnd->OsdKind(), CPatternWnd::kOsdViewerNumbers);
    for (size_t i = 0; i < 9; ++i) {
        EXPECT_TRUE(Shows(i, Number(int64_t(i) + 1))) << i;
        CRect cell, osd;
        wnd->Cell(size_t(wnd->Display().viewerIds[i] - 1))->GetWindowRect(&cell);
        wnd->OsdDialogAt(i)->GetWindowRect(&osd);
        EXPECT_EQ(osd, cell) << i;
    }
    EXPECT_TRUE(Hidden(9));

    // A re-layout shows them again over the cells as they now stand.
    wnd->ToggleMaximize(5);
    EXPECT_TRUE(Shows(4, Number(5)));
    EXPECT_TRUE(Hidden(0));
    wnd->ToggleMaximize(5);

    // The hint's end hides the numbers.
    wnd->SendMessage(WM_TIMER, CPatternWnd::kOsdTimer);
    EXPECT_EQ(wnd->OsdKind(), CPatternWnd::kOsdNone);
    for (size_t i = 0; i < 9; ++i)
        EXPECT_TRUE(Hidden(i)) << i;
}

TEST_F(PatternOsdTest, CameraNumbersShowOnlyKnownCamerasAndAHintHidesTheOthers)
{
    wnd->Cell(0)->SetIdHint(0, 0, 42);
    wnd->Cell(2)->SetIdHint(0, 0, 7);
    wnd->ShowHint(u"viewer");
    wnd->ShowHint(u"camera");
    EXPECT_EQ(wnd->OsdKind(), CPatternWnd::kOsdCameraNumbers);
    EXPECT_TRUE(Shows(0, Number(42)));
    EXPECT_TRUE(Shows(2, Number(7)));
    EXPECT_TRUE(Hidden(1)); // no camera number: its viewer number went with the hint
    // Without a keyboard monitor number the monitor hint shows nothing.
    wnd->ShowHint(u"monitor");
    EXPECT_EQ(wnd->OsdKind(), CPatternWnd::kOsdMonitorNumber);
    EXPECT_TRUE(Hidden(0));
    EXPECT_TRUE(Hidden(2));
    wnd->ShowHint(u"nonsense");
    EXPECT_EQ(wnd->OsdKind(), CPatternWnd::kOsdMonitorNumber);
}

TEST_F(PatternOsdTest, AlarmBordersBlinkExceptWhileAPopUpIsRestricted)
{
    // The test gives the ticks itself. The window's own timer may already have ticked while the
    // window was made and shown (its period passes quickly on a loaded machine), so the phase it
    // starts from is read, not assumed.
    wnd->KillTimer(CPatternWnd::kBlinkTimer);
    CViewerWndPanel& cell = *wnd->Cell(0);
    cell.SetHighlight(1);
    EXPECT_FALSE(cell.IsAlarmBlinkOn());
    bool seen[2] = {false, false};
    for (int tick = 0; tick < 2; ++tick) {
        wnd->SendMessage(WM_TIMER, CPatternWnd::kBlinkTimer);
        EXPECT_EQ(cell.IsAlarmBlinkOn(), wnd->BlinkPhase()) << tick;
        seen[cell.IsAlarmBlinkOn() ? 1 : 0] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1]) << "the border goes on and off in turn";

    PatternInfo alarm(u"STANDARD-1");
    alarm.duration = 60000;
    ASSERT_TRUE(wnd->ShowAlarmPopup(u"10.0.0.7", 60003, alarm));
    const bool phase = wnd->BlinkPhase();
    wnd->SendMessage(WM_TIMER, CPatternWnd::kBlinkTimer);
    EXPECT_EQ(wnd->BlinkPhase(), phase);
    wnd->HoldAlarmPopup(); // the ordinary presentation again: the blink goes on
    wnd->SendMessage(WM_TIMER, CPatternWnd::kBlinkTimer);
    EXPECT_NE(wnd->BlinkPhase(), phase);
    wnd->CloseAlarmPopup();

    cell.SetHighlight(0);
    EXPECT_FALSE(cell.IsAlarmBlinkOn());
}

} // namespace

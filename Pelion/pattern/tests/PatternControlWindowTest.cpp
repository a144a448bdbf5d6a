#include "Nimbra/button/CButtonST.h"
#include "Pelion/pattern/control/CLayoutExpresser.h"
#include "Pelion/pattern/control/CPatternCtrlWnd.h"
#include "Pelion/pattern/control/CTourListControl.h"
#include "Pelion/pattern/store/TourlistXmlLoader.h"
#include "Pelion/pattern/window/CPatternWnd.h"
#include "platform/mfc/Keyboard.h"
#include "platform/mfc/QtBridge.h"
#include "platform/mfc/tests/GuiTestApp.h"
#include "platform/win/MessagePump.h"

#include <QCoreApplication>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

struct MemoryLoader final : ITourListLoader {
    bool Load(const std::u16string&) override { return true; }
    bool Save(const std::u16string&) override { return true; }
};

LPARAM At(int x, int y)
{
    return LPARAM((y << 16) | (x & 0xFFFF));
}

class PatternControlWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.CreateEx(0, nullptr, u"host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1400, 1000), nullptr, 0));
        Attach(16);
        CPatternCtrlWnd::SetNameAsker([this](CWnd*, const std::u16string&, const std::vector<std::u16string>&) {
            return nextName;
        });
    }
    void Attach(uint32_t cells)
    {
        bar.SetPatternWnd(nullptr);
        pattern.reset();
        pattern = std::make_unique<CPatternWnd>(cells, u"STANDARD-2", false);
        pattern->SetTourListLoader(std::make_unique<MemoryLoader>());
        ASSERT_TRUE(pattern->CreatePattern(CRect(0, 0, 1300, 700), &host, 1));
        if (!bar.GetSafeHwnd()) {
            ASSERT_TRUE(bar.CreateBar(CRect(0, 700, 1300, 780), &host, 2));
        }
        bar.SetPatternWnd(pattern.get());
    }
    void TearDown() override
    {
        CPatternCtrlWnd::SetNameAsker({});
        CPatternWnd::SetStopSyncAsker({});
        bar.SetPatternWnd(nullptr);
        bar.DestroyWindow();
        pattern.reset();
        host.DestroyWindow();
    }
    bool Enabled(int button) { return bar.GetButton(button)->IsWindowEnabled(); }
    void Add(const std::u16string& name)
    {
        nextName = name;
        bar.RunCommand(CPatternCtrlWnd::kFirstId + CPatternCtrlWnd::kAdd);
    }
    void Key(UINT key)
    {
        MSG msg{bar.GetSafeHwnd(), WM_KEYDOWN, key, 0, 0, {}};
        EXPECT_TRUE(bar.PreTranslateMessage(&msg));
    }

    CWnd host;
    std::unique_ptr<CPatternWnd> pattern;
    CPatternCtrlWnd bar;
    std::optional<std::u16string> nextName;
};

TEST_F(PatternControlWindowTest, ButtonsFollowTheModeTheTourAndTheList)
{
    EXPECT_TRUE(bar.IsLayoutMode());
    EXPECT_TRUE(bar.Picker()->IsWindowVisible());
    EXPECT_FALSE(bar.TourList()->IsWindowVisible());
    EXPECT_TRUE(Enabled(CPatternCtrlWnd::kAdd));
    EXPECT_FALSE(Enabled(CPatternCtrlWnd::kTour));
    EXPECT_FALSE(Enabled(CPatternCtrlWnd::kTourListMode));
    EXPECT_FALSE(Enabled(CPatternCtrlWnd::kDelete));

    Add(u"Gate");
    EXPECT_FALSE(bar.IsLayoutMode());
    EXPECT_FALSE(pattern->IsLayoutMode());
    EXPECT_TRUE(bar.TourList()->IsWindowVisible());
    EXPECT_TRUE(Enabled(CPatternCtrlWnd::kDelete));
    EXPECT_FALSE(Enabled(CPatternCtrlWnd::kTour)); // one entry: nothing to tour
    Add(u"Yard");
    EXPECT_TRUE(Enabled(CPatternCtrlWnd::kTour));
    nextName.reset(); // cancelled
    Add(u"");
    EXPECT_EQ(pattern->GetTourCount(), 2u);

    bar.RunCommand(CPatternCtrlWnd::kFirstId + CPatternCtrlWnd::kTour);
    EXPECT_TRUE(pattern->IsTouring());
    EXPECT_EQ(bar.GetButton(CPatternCtrlWnd::kTour)->GetCheck(), 1);
    EXPECT_FALSE(Enabled(CPatternCtrlWnd::kAdd));
    EXPECT_FALSE(Enabled(CPatternCtrlWnd::kEdit));
    EXPECT_FALSE(Enabled(CPatternCtrlWnd::kMedian));
    bar.RunCommand(CPatternCtrlWnd::kFirstId + CPatternCtrlWnd::kTour);
    EXPECT_FALSE(pattern->IsTouring());

    // Deleting the last entries returns to layout mode.
    bar.RunCommand(CPatternCtrlWnd::kFirstId + CPatternCtrlWnd::kDelete);
    EXPECT_FALSE(bar.IsLayoutMode());
    bar.RunCommand(CPatternCtrlWnd::kFirstId + CPatternCtrlWnd::kDelete);
    EXPECT_EQ(pattern->GetTourCount(), 0u);
    EXPECT_TRUE(bar.IsLayoutMode());
    EXPECT_TRUE(pattern->IsLayoutMode());
}

TEST_F(PatternControlWindowTest, TheFreePatternKeepsItsLayoutAfterAnAdd)
{
    pattern->ChangeLayout(u"STANDARD-3");
    Add(u"Gate");
    pattern->ChangeLayout(u"STANDARD-4"); // shown in tour mode: not the free pattern's
    bar.RunCommand(CPatternCtrlWnd::kFirstId + CPatternCtrlWnd::kLayoutMode);
    EXPECT_EQ(pattern->Display().layout, u"STANDARD-3");
}

TEST_F(PatternControlWindowTest, PickerClicksAndDigitKeysChangeTheLayout)
{
    // The third picture of the top row.
    bar.Picker()->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(2 * 44 + 10, 10));
    EXPECT_EQ(pattern->Display().layout, pattern->OfferedLayoutNames()[2]);
    EXPECT_EQ(bar.Picker()->Model().Selected(), 2);
    Key('1');
    EXPECT_EQ(pattern->Display().layout, pattern->OfferedLayoutNames()[0]);
    Key('0');
    EXPECT_EQ(pattern->Display().layout, pattern->OfferedLayoutNames()[9]);
    // Far right of the row: nothing there.
    const std::u16string before = pattern->Display().layout;
    bar.Picker()->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(12 * 44 + 2, 10));
    EXPECT_EQ(pattern->Display().layout, before);
    // Other keys go on to the pattern window.
    Key('Q');
}

TEST_F(PatternControlWindowTest, ReturnAndSpaceStayWithTheFocusedButtonAndAddGivesTheKeysBackToIt)
{
    // The bar hands the pattern the keys its buttons do not use; Return and Space on a button are
    // that button's (the frame presses it), and after "+" the keys are on "+" again.
    CWnd* add = bar.GetButton(CPatternCtrlWnd::kAdd);
    add->SetFocus();
    for (UINT key : {UINT(VK_RETURN), UINT(VK_SPACE)}) {
        MSG msg{add->GetSafeHwnd(), WM_KEYDOWN, key, 0, 0, {}};
        EXPECT_FALSE(bar.PreTranslateMessage(&msg)) << key << " handed on to the pattern";
    }
    MSG other{add->GetSafeHwnd(), WM_KEYDOWN, 'Q', 0, 0, {}};
    EXPECT_TRUE(bar.PreTranslateMessage(&other)) << "a key of the pattern's";
    Add(u"Gate");
    EXPECT_EQ(CWnd::GetFocus(), add);
}

TEST_F(PatternControlWindowTest, ThePickerSlidesARowOverItsTicks)
{
    Attach(64);
    CLayoutExpresser& picker = *bar.Picker();
    ASSERT_GT(picker.Model().Rows(), 1);
    EXPECT_TRUE(picker.Button(1)->IsWindowEnabled());
    EXPECT_FALSE(picker.Button(0)->IsWindowEnabled());
    picker.SendMessage(WM_COMMAND, CLayoutExpresser::kDown);
    for (int i = 0; i < LayoutPickerModel::kScrollSteps; ++i)
        picker.SendMessage(WM_TIMER, CLayoutExpresser::kDownTimer);
    EXPECT_EQ(picker.Model().TopRow(), 1);
    EXPECT_TRUE(picker.Button(0)->IsWindowEnabled());
    EXPECT_FALSE(picker.Button(1)->IsWindowEnabled());
    // A digit now picks from the second row.
    Key('1');
    EXPECT_EQ(pattern->Display().layout, pattern->OfferedLayoutNames()[12]);
}

TEST_F(PatternControlWindowTest, QualityButtonsFollowTheSpeedBound)
{
    Attach(64);
    bar.RunCommand(CPatternCtrlWnd::kFirstId + CPatternCtrlWnd::kHigh);
    EXPECT_EQ(pattern->Quality(), 0);
    EXPECT_EQ(bar.GetButton(CPatternCtrlWnd::kHigh)->GetCheck(), 1);
    pattern->ChangeLayout(u"3x6");
    EXPECT_EQ(bar.GetButton(CPatternCtrlWnd::kMedian)->GetCheck(), 1);
    EXPECT_FALSE(Enabled(CPatternCtrlWnd::kHigh));
    bar.RunCommand(CPatternCtrlWnd::kFirstId + CPatternCtrlWnd::kLow);
    EXPECT_EQ(pattern->Quality(), 2);
    EXPECT_EQ(bar.GetButton(CPatternCtrlWnd::kLow)->GetCheck(), 1);
    EXPECT_EQ(bar.GetButton(CPatternCtrlWnd::kMedian)->GetCheck(), 0);
}

TEST_F(PatternControlWindowTest, TheTourStripSelectsAndDragsThePatterns)
{
    for (const char16_t* name : {u"A", u"B", u"C"})
        Add(name);
    wq::CTourListControl& strip = *bar.TourList();
    ASSERT_TRUE(strip.IsWindowVisible());
    // A click on the first item makes it current.
    strip.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(10, 10));
    strip.SendMessage(WM_LBUTTONUP, 0, At(10, 10));
    EXPECT_EQ(pattern->GetTourIndex(), 0u);
    // Dragging it past the last item moves it to the end.
    strip.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(10, 10));
    strip.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(60, 10));
    strip.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(3 * 44 + 30, 10));
    strip.SendMessage(WM_LBUTTONUP, 0, At(3 * 44 + 30, 10));
    EXPECT_EQ(pattern->TourList().patterns.back().name, u"A");
    EXPECT_EQ(pattern->GetTourIndex(), 2u);
    // Leaving during a drag moves nothing.
    strip.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(2 * 44 + 10, 10));
    strip.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(10, 10));
    strip.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(5, 10));
    strip.SendMessage(WM_MOUSELEAVE);
    strip.SendMessage(WM_LBUTTONUP, 0, At(5, 10));
    EXPECT_EQ(pattern->TourList().patterns.back().name, u"A");
    // A digit selects within the visible row.
    Key('2');
    EXPECT_EQ(pattern->GetTourIndex(), 1u);
}

TEST_F(PatternControlWindowTest, ANarrowWindowHasElevenColumns)
{
    pattern->MoveWindow(0, 0, 1200, 700);
    EXPECT_EQ(bar.Columns(), 11);
    EXPECT_EQ(bar.TourList()->Model().Columns(), 11);
    EXPECT_EQ(bar.Picker()->Model().Columns(), 11);
    pattern->MoveWindow(0, 0, 1300, 700);
    EXPECT_EQ(bar.Columns(), 12);
}

// The strip's grid of cells, opened here as its own pop-up: the cell under the pointer is hovered,
// a pressed one stays pressed, each is framed in its state's colour, and the grid closes itself
// when it loses the focus.
TEST(TourListExtendMenuTest, CellsFollowThePointerAndTheGridClosesWithoutTheFocus)
{
    using Menu = wq::CTourListExtendMenu;
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, u"host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
    wq::CTourListControl strip; // holds one, never opened
    EXPECT_EQ(strip.ExtendMenu().GetSafeHwnd(), nullptr);
    Menu menu;
    ASSERT_TRUE(menu.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(400, 0, 400 + 12 * 43, 3 * 43), nullptr, 0));
    EXPECT_EQ(menu.Cells(), std::vector<int>(Menu::kCellCount, Menu::kNormal));
    QWidget* widget = wq::mfc::WidgetOf(menu);
    ASSERT_TRUE(widget && widget->windowHandle());
    QTest::mouseMove(widget->windowHandle(), QPoint(50, 10)); // cell 1
    EXPECT_TRUE(wq::win::PumpMessagesUntil([&] { return menu.Cells()[1] == Menu::kHovered; }, 5000));
    QTest::mousePress(widget->windowHandle(), Qt::LeftButton, {}, QPoint(10, 50)); // cell 12
    QTest::mouseMove(widget->windowHandle(), QPoint(100, 50));                     // cell 14
    ASSERT_TRUE(wq::win::PumpMessagesUntil([&] { return menu.Cells()[14] == Menu::kHovered; }, 5000));
    EXPECT_EQ(menu.Cells()[12], Menu::kPressed);
    EXPECT_EQ(menu.Cells()[1], Menu::kNormal);
    const QImage shot = wq::mfc::GrabWindow(menu.m_hWnd);
    EXPECT_EQ(shot.pixelColor(0, 43 + 20), QColor(255, 128, 128)) << "pressed";
    EXPECT_EQ(shot.pixelColor(2 * 43 + 20, 43), QColor(255, 255, 128)) << "hovered";
    EXPECT_EQ(shot.pixelColor(0, 20), QColor(20, 64, 200)) << "normal";
    EXPECT_EQ(shot.pixelColor(20, 20), QColor(10, 28, 57)) << "the ground inside a cell";
    QTest::mouseRelease(widget->windowHandle(), Qt::LeftButton, {}, QPoint(100, 50));

    menu.SetFocus();
    host.SetFocus();
    EXPECT_TRUE(wq::win::PumpMessagesUntil([&] { return menu.GetSafeHwnd() == nullptr; }, 5000)) << "closed";
    EXPECT_TRUE(menu.Cells().empty());
    host.DestroyWindow();
}

} // namespace

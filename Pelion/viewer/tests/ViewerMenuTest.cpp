// The pipeline's signal headers come before Qt's, whose keyword macros they would meet.
#include "sdrv/viewer/testing/FakeViewerOperator.h"

#include "Pelion/viewer/control/IViewerEventHandler.h"
#include "Pelion/viewer/model/ViewerInfo.h"
#include "Pelion/viewer/tests/ViewerTestSupport.h"
#include "Pelion/viewer/window/CViewerWnd.h"
#include "TarselCommon/auth/CAuthManager.h"
#include "platform/mfc/Menu.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct RecordingCell final : IViewerEventHandler {
    std::vector<std::string> calls;
    bool maximised = false;
    bool OnViewerClicked() override { return calls.push_back("clicked"), true; }
    bool QueryHost() override { return maximised; }
    void SetHighlight(int32_t count) override { calls.push_back("highlight " + std::to_string(count)); }
    void SetSelected(bool) override {}
    void Close() override { calls.push_back("close"); }
    void Refresh() override {}
};

// The items of a menu, one line each: its id (or the popup's text), ticks and greys, nested.
void Describe(HMENU menu, const std::string& indent, std::vector<std::string>& out)
{
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        const UINT state = ::GetMenuState(menu, UINT(i), MF_BYPOSITION);
        std::string line = indent;
        if (state & MF_SEPARATOR) {
            out.push_back(line + "-");
            continue;
        }
        const UINT id = ::GetMenuItemID(menu, i);
        line += id == UINT(-1) ? std::string("popup") : std::to_string(id);
        if (state & MF_CHECKED)
            line += " ticked";
        if (state & MF_GRAYED)
            line += " greyed";
        out.push_back(line);
        if (HMENU sub = ::GetSubMenu(menu, i))
            Describe(sub, indent + "  ", out);
    }
}

class ViewerMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, u"host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
        ASSERT_TRUE(viewer.CreateViewer(CRect(0, 0, 320, 240), &parent, 1));
        viewer.SetEventHandler(&cell);
        viewer.EnableOpenFileItem(false);
    }
    void TearDown() override
    {
        CViewerWnd::SetDurationAsker({});
        viewer.DestroyWindow();
        parent.DestroyWindow();
        wq::CAuthManager::GetInstance().ResetAll();
    }
    std::vector<std::string> Menu()
    {
        CMenu menu;
        viewer.BuildContextMenu(menu);
        std::vector<std::string> out;
        Describe(menu.GetSafeHmenu(), "", out);
        return out;
    }
    void Command(UINT id) { viewer.SendMessage(WM_COMMAND, id, 0); }

    std::shared_ptr<wq::test::FakeViewerOperator> fake = std::make_shared<wq::test::FakeViewerOperator>();
    ViewerInfo info{2};
    CWnd parent;
    CViewerWnd viewer{&info, fake};
    RecordingCell cell;
};

using Lines = std::vector<std::string>;

TEST_F(ViewerMenuTest, AnEmptyViewerOffersOnlyOpening)
{
    viewer.EnableOpenFileItem(true);
    EXPECT_EQ(Menu(), (Lines{"51115"}));
    info.SetViewerType(ViewerInfo::kTypeMap);
    EXPECT_EQ(Menu(), Lines{});
}

TEST_F(ViewerMenuTest, LiveStreamWithPtzPresetsCodecsAndRecording)
{
    fake->answers.ptzAuthority = true;
    fake->answers.manualRecordAuthority = true;
    viewer.OpenStream(u"10.0.0.9", 1, wq::ChannelId{3, 22}, true);
    info.SetFulfilled(true);
    cell.maximised = true;
    const Lines lines = Menu();
    // Presets greyed while none are known, the fill setting ticked, the cell maximised.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "popup greyed"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "51124 greyed"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "  51111 ticked"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "51103 ticked"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "  51126"), lines.end()); //< manual recording
    EXPECT_EQ(lines.back(), "51105");
    // Codecs: only with two or more of them live.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "  51135"), 0);
}

TEST_F(ViewerMenuTest, CommandsReachTheController)
{
    fake->answers.manualRecordAuthority = true;
    viewer.OpenStream(u"10.0.0.9", 1, wq::ChannelId{3, 0}, true);
    fake->clearCalls();
    Command(CViewerWnd::kRecord10min);
    Command(CViewerWnd::kFitViewer);
    Command(CViewerWnd::kToHome);
    EXPECT_TRUE(fake->called("manualRecord(600)"));
    EXPECT_TRUE(fake->called("setDisplayMode(1)"));
    EXPECT_TRUE(fake->called("callPreset(0)"));
    EXPECT_TRUE(info.IsFulfilled());

    // A cancelled duration dialog records nothing; an answer records that long.
    fake->clearCalls();
    CViewerWnd::SetDurationAsker([](CWnd*) { return std::optional<double>(); });
    Command(CViewerWnd::kRecordMore);
    EXPECT_FALSE(fake->called("manualRecord"));
    CViewerWnd::SetDurationAsker([](CWnd*) { return std::optional<double>(45); });
    Command(CViewerWnd::kRecordMore);
    EXPECT_TRUE(fake->called("manualRecord(45)"));

    Command(CViewerWnd::kCodecH264);
    EXPECT_EQ(info.Connection().channel, (wq::ChannelId{3, 23}));
    Command(CViewerWnd::kDisconnect);
    EXPECT_EQ(cell.calls.back(), "close");
}

} // namespace

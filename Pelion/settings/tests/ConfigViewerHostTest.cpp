// The preview hosts' arbitration: one viewer per channel keeps the stream, the higher rank wins,
// and a stopped host gives the stream back to the one underneath.

#include "Pelion/settings/kit/CConfigViewerHost.h"

#include "platform/mfc/Wnd.h"
#include "platform/toolkit/controls/CXTPSkinManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using pelion::settings::ConfigViewer;
using pelion::settings::StreamTarget;

std::vector<std::string> g_calls;

class FakeViewer : public ConfigViewer {
public:
    explicit FakeViewer(int number) : m_number(number) {}
    HWND Window() const override
    {
        if (m_window.GetSafeHwnd() != nullptr)
            return m_window.GetSafeHwnd();
        return m_made ? reinterpret_cast<HWND>(uintptr_t(m_number)) : nullptr;
    }
    void Create(CWnd* placeholder, const RECT& rect) override
    {
        m_made = true;
        if (m_realWindow && placeholder != nullptr && placeholder->GetSafeHwnd() != nullptr)
            m_window.CreateEx(0, u"Viewer", u"", WS_CHILD | WS_VISIBLE, rect, placeholder, 1);
    }
    void Reparent(CWnd*, const RECT&) override {}
    void Enable(bool) override {}
    void ShowOverlayBits(bool) override {}
    void PlayLive(const CString& address, int port, int channel, int sub) override
    {
        g_calls.push_back(std::to_string(m_number) + " play " + address.ToUtf8() + ":" + std::to_string(port) + " " +
                          std::to_string(channel) + "/" + std::to_string(sub));
    }
    void Stop() override { g_calls.push_back(std::to_string(m_number) + " stop"); }
    void EnableReadingData() override { g_calls.push_back(std::to_string(m_number) + " read"); }
    void EnableEdit(bool) override {}
    void SetMotionGridData(std::shared_ptr<wq::MotionCellList>) override {}
    void EnableMotionGrid(bool) override {}
    void SetMotionWindowData(std::shared_ptr<wq::MotionWindowList>) override {}
    void EnableMotionWindows(bool) override {}
    bool m_made = false;
    bool m_realWindow = false; //< Create makes a window in the placeholder
    CWnd m_window;

private:
    int m_number;
};

class ConfigViewerHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_calls.clear();
        int next = 1;
        CConfigViewerHost::SetViewerFactory([next]() mutable { return std::make_unique<FakeViewer>(next++); });
    }
    void TearDown() override { CConfigViewerHost::SetViewerFactory(nullptr); }

    /** A host with its window made, wanting channel "1:0" of one recorder. */
    static std::unique_ptr<CConfigViewerHost> Host(int rank, const char* channel = "1:0")
    {
        auto host = std::make_unique<CConfigViewerHost>();
        host->SetRank(rank);
        static_cast<FakeViewer*>(host->Viewer())->m_made = true;
        StreamTarget target;
        target.valid = true;
        target.address = u"10.0.0.5";
        target.port = 60002;
        target.channelId = channel;
        target.channel = channel[0] - '0';
        host->SetWanted(target);
        return host;
    }
};

TEST_F(ConfigViewerHostTest, TheDialogTakesTheStreamAndGivesItBackWhenItCloses)
{
    auto form = Host(0);
    form->Start();
    auto dialog = Host(1);
    dialog->Start();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"1 play 10.0.0.5:60002 1/0", "1 read", "2 play 10.0.0.5:60002 1/0"}));
    g_calls.clear();
    dialog->Stop();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"2 stop", "1 play 10.0.0.5:60002 1/0"}));
    EXPECT_FALSE(dialog->IsActive());
    EXPECT_TRUE(form->IsActive());
}

TEST_F(ConfigViewerHostTest, OfEqualRanksTheFirstKeepsTheStreamAndAStartTwiceDoesNotReconnect)
{
    auto first = Host(0);
    auto second = Host(0);
    first->Start();
    second->Start();
    first->Start();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"1 play 10.0.0.5:60002 1/0"}));
    EXPECT_TRUE(second->IsActive());
    auto other = Host(0, "2:0");
    other->Start();
    EXPECT_EQ(g_calls.back(), "3 play 10.0.0.5:60002 2/0") << "another channel does not compete";
}

TEST_F(ConfigViewerHostTest, ADisabledHostOrOneWithoutAStreamNeverConnects)
{
    auto disabled = Host(1);
    disabled->Enable(false);
    disabled->Start();
    EXPECT_FALSE(disabled->IsActive());

    auto unknown = Host(1);
    unknown->SetWanted(StreamTarget{});
    unknown->Start();
    EXPECT_FALSE(unknown->IsShowing());
    EXPECT_FALSE(unknown->IsActive());

    CConfigViewerHost::SetViewerFactory(nullptr);
    CConfigViewerHost bare;
    bare.Start();
    EXPECT_EQ(bare.GetViewerWindow(), nullptr);
    EXPECT_TRUE(g_calls.empty());
}

// The camera dialog starts its preview before the page that shows it has made the window, and a
// dialog opened again finds the window of the one before gone (destroyed with that dialog).
TEST_F(ConfigViewerHostTest, APreviewWindowMadeAfterTheStartOrAfterTheOldOneWentPlaysTheStream)
{
    CWnd placeholder; // the fake viewer makes no window in it
    auto host = Host(1);
    auto* viewer = static_cast<FakeViewer*>(host->Viewer());
    viewer->m_made = false;
    host->Start();
    EXPECT_TRUE(g_calls.empty());
    EXPECT_FALSE(host->IsShowing());
    host->Attach(&placeholder);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"1 play 10.0.0.5:60002 1/0"}));
    EXPECT_TRUE(host->IsShowing());

    // The window goes without a Stop; the next one made plays the stream again.
    g_calls.clear();
    viewer->m_made = false;
    host->Start();
    host->Attach(&placeholder);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"1 play 10.0.0.5:60002 1/0"}));

    // Stopped before its window was made, it plays nothing when the window comes.
    g_calls.clear();
    viewer->m_made = false;
    host->Stop();
    host->Attach(&placeholder);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_FALSE(host->IsShowing());
}

// The preview's window shows the video as it comes: it stays out of the program's look when the
// page and its container take it.
TEST_F(ConfigViewerHostTest, ThePreviewWindowStaysOutOfTheProgramsLook)
{
    CWnd page, placeholder;
    ASSERT_TRUE(page.CreateEx(0, u"Page", u"", WS_POPUP, CRect(0, 0, 400, 300), nullptr, 0));
    ASSERT_TRUE(placeholder.CreateEx(0, u"STATIC", u"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 330, 250), &page, 2058));
    auto host = Host(1);
    auto* viewer = static_cast<FakeViewer*>(host->Viewer());
    viewer->m_made = false;
    viewer->m_realWindow = true;
    host->Attach(&placeholder);
    ASSERT_NE(viewer->m_window.GetSafeHwnd(), nullptr);
    XTPSkinManager()->ApplyWindow(page.m_hWnd);
    EXPECT_TRUE(XTPSkinManager()->IsSkinned(placeholder.m_hWnd));
    EXPECT_FALSE(XTPSkinManager()->IsSkinned(viewer->m_window.GetSafeHwnd()));
    viewer->m_window.DestroyWindow();
    page.DestroyWindow();
    XTPSkinManager()->RemoveAll(TRUE);
}

} // namespace

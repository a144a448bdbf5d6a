// The kernel library's application object and its hidden log-on window.

#include <gtest/gtest.h>

#include "TarselCommon/controls/CMessageBox.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "TarselKernelGui/CMiniDSFacade.h"
#include "TarselKernelGui/CTarselKernelApp.h"
#include "platform/mfc/Wnd.h"
#include "testing/support/SilentBoxes.h"

namespace wq {

/** The tests' way to the facade's private record keeping. */
struct CMiniDSFacadeAccess {
    static bool BackUp(CMiniDSFacade& facade, id_pwd_t* record) { return facade.BackUpData(record); }
};

namespace {

struct KernelAppBoxes : test::SilentBoxes {
    std::vector<CString> texts;
    unsigned style = 0;
    int Show(CWnd*, const WCHAR* text, const WCHAR*, unsigned int s) override
    {
        texts.emplace_back(text);
        style = s;
        return IDOK;
    }
};

class KernelAppWithoutSockets : public CTarselKernelApp {
protected:
    bool InitSockets() override { return false; }
};

class KernelWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, u"STATIC", u"host", WS_POPUP, CRect(0, 0, 200, 100), nullptr, 0));
    }
    KernelAppBoxes boxes;
    CWnd parent;
};

TEST_F(KernelWindowsTest, TheLibraryStartsWhenSocketsCanBeUsedAndTellsWhyNotOtherwise)
{
    {
        CTarselKernelApp app;
        EXPECT_TRUE(app.InitInstance());
        EXPECT_TRUE(boxes.texts.empty()) << "nothing to say";
    }
    KernelAppWithoutSockets app;
    EXPECT_FALSE(app.InitInstance()) << "the library fails to start";
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], u"The network sockets could not be initialized.");
    EXPECT_EQ(boxes.style & 0xF0u, 0x10u) << "an error box";
}

TEST_F(KernelWindowsTest, TheLogOnWindowIsAHiddenChildThatKeepsRecordsAndAnswersItsNotice)
{
    CMiniDSFacade* facade = CMiniDSFacade::CreateInstance(&parent);
    ASSERT_NE(facade, nullptr);
    ASSERT_NE(facade->GetSafeHwnd(), nullptr);
    EXPECT_EQ(facade->GetParent(), &parent);
    EXPECT_EQ(facade->GetDlgCtrlID(), 123455);
    EXPECT_FALSE(facade->IsWindowVisible());
    CString text;
    facade->GetWindowText(text);
    EXPECT_EQ(text, u"Hi");
    CRect rect;
    facade->GetWindowRect(&rect);
    EXPECT_TRUE(rect.IsRectEmpty());

    EXPECT_EQ(facade->SendMessage(wm_BK_MSG_LOGIN, 1, 2), 0) << "the log-on notice does nothing";
    facade->SendLoginResult(1);

    EXPECT_FALSE(CMiniDSFacadeAccess::BackUp(*facade, nullptr));
    EXPECT_EQ(facade->RecordCount(), 0u) << "a null record leaves the list as it was";
    id_pwd_t record{u"operator", u"s3cret"};
    EXPECT_TRUE(CMiniDSFacadeAccess::BackUp(*facade, &record));
    record.pwd = u"changed";
    EXPECT_TRUE(CMiniDSFacadeAccess::BackUp(*facade, &record));
    EXPECT_EQ(facade->RecordCount(), 2u) << "copies, each kept";

    const HWND window = facade->GetSafeHwnd();
    EXPECT_TRUE(CMiniDSFacade::ReleaseInstance(facade));
    EXPECT_FALSE(::IsWindow(window));
}

} // namespace
} // namespace wq

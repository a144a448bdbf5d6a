// The channel information pop-up: the hidden controller of each tree view opens the dialog with
// its text on its message, and accepts the storage message without opening anything.

#include "Pelion/common/tests/DialogTestSupport.h"
#include "Pelion/shell/popup/CDlgChannelInfo.h"
#include "Pelion/shell/popup/CPopupDialogController.h"

#include <gtest/gtest.h>

namespace pelion::shell::test {
namespace {

/** Runs the dialog modally and reads what its static control shows before closing it. */
class ReadingController : public CPopupDialogController {
public:
    std::vector<CString> shown;

protected:
    void RunDialog(CDlgChannelInfo& dialog) override
    {
        pelion::test::RunModal(dialog, [&] {
            CString text;
            dialog.GetDlgItemText(CDlgChannelInfo::IDC_TEXT, text);
            shown.push_back(text);
        });
    }
};

TEST(PopupDialog, TheChannelMessageShowsTheTextAndTheStorageMessageNothing)
{
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, u"host", WS_POPUP, CRect(0, 0, 200, 200), nullptr, 0));
    ReadingController controller;
    ASSERT_TRUE(controller.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 0, 0), &host, CPopupDialogController::kControlId));
    EXPECT_FALSE(controller.IsWindowVisible());
    controller.SetText(u"Lobby 1:0 on 10.0.0.5");
    EXPECT_EQ(controller.SendMessage(::RegisterWindowMessageW(u"wm_POPUP_DIALOG_SHOW_STORAGE_INFO_DLG"), 0, 0), 0);
    EXPECT_TRUE(controller.shown.empty());
    EXPECT_EQ(controller.SendMessage(::RegisterWindowMessageW(u"wm_POPUP_DIALOG_SHOW_CHANNEL_INFO_DLG"), 0, 0), 0);
    ASSERT_EQ(controller.shown.size(), 1u);
    EXPECT_EQ(controller.shown[0], CString(u"Lobby 1:0 on 10.0.0.5"));
    controller.DestroyWindow();
    host.DestroyWindow();
}

} // namespace
} // namespace pelion::shell::test

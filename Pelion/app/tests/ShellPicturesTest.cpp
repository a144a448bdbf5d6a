// The main program's windows that draw picture files: each reads its files from the install's
// images folder (written by the picture generator) and shows them where and as it should.

#include "Nimbra/button/CButtonST.h"
#include "Pelion/app/windows/CDlgLogon.h"
#include "Pelion/app/windows/Resource.h"
#include "Pelion/app/windows/Templates.h"
#include "pictures/Pictures.h"
#include "platform/mfc/QtBridge.h"
#include "testing/support/ProgramInstallEnvironment.h"

#include <QImage>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using namespace pelion::res;

fs::path Images()
{
    return wq::test::ProgramInstallEnvironment::Root() / "resource/images";
}

class ShellPicturesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(wq::pictures::WritePictures(Images())); }

    static QImage File(const std::string& path) { return QImage(QString::fromStdString((Images() / path).string())); }

    /** The window's picture matches the file's wherever the file is not the key colour. */
    static void ExpectShows(CWnd* window, const QImage& file)
    {
        ASSERT_NE(window, nullptr);
        ASSERT_FALSE(file.isNull());
        const QImage shot = wq::mfc::GrabWindow(window->m_hWnd);
        ASSERT_EQ(shot.size(), file.size());
        int differing = 0;
        for (int y = 0; y < file.height(); ++y)
            for (int x = 0; x < file.width(); ++x) {
                const QRgb want = file.pixel(x, y) & 0xFFFFFF;
                differing += want != 0xFF00FF && want != (shot.pixel(x, y) & 0xFFFFFF);
            }
        EXPECT_EQ(differing, 0);
    }
};

TEST_F(ShellPicturesTest, LogonListButtonsShowTheirPicturesBesideTheList)
{
    CDlgLogon dialog(u"", u"", nullptr);
    {
        pelion::AppResources resources;
        ASSERT_TRUE(dialog.Create(IDD_LOGON, nullptr));
    }
    dialog.ShowWindow(SW_SHOW);
    const std::pair<int, const char*> buttons[] = {{IDC_LOGON_FIND, "login_find"}, {IDC_LOGON_ADD, "login_add"},
                                                   {IDC_LOGON_REMOVE, "login_remove"}, {IDC_LOGON_UP, "login_up"},
                                                   {IDC_LOGON_DOWN, "login_down"}};
    int top = 160;
    for (const auto& [id, name] : buttons) {
        SCOPED_TRACE(name);
        CWnd* button = dialog.GetDlgItem(id);
        ASSERT_NE(button, nullptr);
        CRect rect;
        button->GetWindowRect(&rect);
        dialog.ScreenToClient(&rect);
        EXPECT_EQ(rect, CRect(369, top, 394, top + 22));
        top += 27;
        ExpectShows(button, File(std::string("icons/") + name + ".bmp"));
    }
    dialog.DestroyWindow();
}

} // namespace

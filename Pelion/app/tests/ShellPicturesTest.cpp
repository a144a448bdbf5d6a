// The main program's windows that draw picture files: each reads its files from the install's
// images folder (written by the picture generator) and shows them where and as it should.

#include "Nimbra/button/CButtonST.h"
#include "Pelion/app/windows/CDlgLogon.h"
#include "Pelion/app/windows/CPelionInfo.h"
#include "Pelion/app/windows/Resource.h"
#include "Pelion/app/windows/Templates.h"
#include "pictures/Pictures.h"
#include "platform/mfc/QtBridge.h"
#include "testing/support/ProgramInstallEnvironment.h"

#include <QImage>

#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace pelion::res;

// Every test here shares this one folder in the install, so a test that takes a picture away has
// to put it back.
fs::path Images()
{
    return wq::test::ProgramInstallEnvironment::Root() / "resource/images";
}

// The test program's environment has drawn the pictures into its install.
class ShellPicturesTest : public ::testing::Test {
protected:
    // QImage gives a null image for a file it cannot read instead of failing, which is why
    // ExpectShows checks for null before comparing.
    static QImage File(const std::string& path) { return QImage(QString::fromStdString((Images() / path).string())); }

    /** The window's picture matches the file's wherever the file is not the key colour. */
    static void ExpectShows(CWnd* window, const QImage& file)
    {
        // A failing ASSERT leaves only this helper; the calling test is marked failed but goes on
        // with its next line.
        ASSERT_NE(window, nullptr);
        ASSERT_FALSE(file.isNull());
        const QImage shot = wq::mfc::GrabWindow(window->m_hWnd);
        // The loop below uses the file's coordinates for both images, so the sizes have to agree
        // before any pixel is read.
        ASSERT_EQ(shot.size(), file.size());
        int differing = 0;
        for (int y = 0; y < file.height(); ++y)
            for (int x = 0; x < file.width(); ++x) {
                // The mask drops the alpha byte, so an opaque key pixel 0xFFFF00FF compares equal
                // to 0xFF00FF and is skipped. Differences are counted and checked once, which
                // gives one failure per picture instead of one per pixel.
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
        // The resources are in place only while the dialog is built from its template; the rest of
        // the test runs after they are gone.
        pelion::AppResources resources;
        ASSERT_TRUE(dialog.Create(IDD_LOGON, nullptr));
    }
    dialog.ShowWindow(SW_SHOW);
    const std::pair<int, const char*> buttons[] = {{IDC_LOGON_FIND, "login_find"}, {IDC_LOGON_ADD, "login_add"},
                                                   {IDC_LOGON_REMOVE, "login_remove"}, {IDC_LOGON_UP, "login_up"},
                                                   {IDC_LOGON_DOWN, "login_down"}};
    // The table runs from top to bottom: tops at 160, 187, 214, 241 and 268, each button 22 high
    // with 5 pixels to the next.
    int top = 160;
    for (const auto& [id, name] : buttons) {
        SCOPED_TRACE(name);
        CWnd* button = dialog.GetDlgItem(id);
        ASSERT_NE(button, nullptr);
        CRect rect;
        button->GetWindowRect(&rect);
        // GetWindowRect answers in screen coordinates; converting them keeps the expected places
        // independent of where the dialog opens.
        dialog.ScreenToClient(&rect);
        EXPECT_EQ(rect, CRect(369, top, 394, top + 22));
        top += 27;
        ExpectShows(button, File(std::string("icons/") + name + ".bmp"));
    }
    dialog.DestroyWindow();
}

TEST_F(ShellPicturesTest, InformationPanelShowsItsPictureAndButtonsAndFollowsTheModeTheFrameKeeps)
{
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 900, 100), nullptr, 0));
    std::vector<int> asked;
    CPelionInfo panel;
    // the frame's operator declines to leave the display mode
    panel.m_switchMode = [&](int mode) {
        // Records the mode asked for and answers with the mode the frame keeps. The constant 1
        // stands for a frame that stays in the display mode, whatever was asked.
        asked.push_back(mode);
        return 1;
    };
    ASSERT_TRUE(panel.Create(&host));
    ASSERT_TRUE(panel.HasPictures());
    CRect client;
    panel.GetClientRect(&client);
    EXPECT_EQ(client.Size(), CSize(632, 80)) << "the panel takes its picture's size";

    // wider than the picture: the strip's first column fills the rest
    panel.MoveWindow(0, 0, 800, 80);
    panel.ShowWindow(SW_SHOW);
    const QImage shot = wq::mfc::GrabWindow(panel.m_hWnd);
    const QImage picture = File("pelion_info.bmp");
    const QImage strip = File("config_layout/title_panel/bkgnd.bmp");
    // These points lie on the picture but clear of the buttons, which span x 454 to 615; a point
    // under a button would show that button's own picture.
    for (const QPoint at : {QPoint(32, 12), QPoint(150, 77), QPoint(620, 40)})
        EXPECT_EQ(shot.pixel(at) & 0xFFFFFF, picture.pixel(at) & 0xFFFFFF) << at.x() << "," << at.y();
    // x = 700 is past the picture's 632 columns and inside the panel's 800, so each row there must
    // repeat the strip's pixel in column 0 of the same row. The rows are the first, a middle one
    // and the last of the 80.
    for (int y : {0, 40, 79})
        EXPECT_EQ(shot.pixel(700, y) & 0xFFFFFF, strip.pixel(0, y) & 0xFFFFFF) << y;
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(panel.LevelBar(i).IsChannelLoaded()) << i;

    // The four mode buttons form a grid of 57 by 30 cells, with columns at 500 and 558 and rows at
    // 8 and 45. The two alarm buttons, 26 by 17, stand in a column to its left.
    const std::tuple<CPelionInfo::Button, int, CRect> buttons[] = {
        {CPelionInfo::kAlarmMode, IDC_INFO_MODE_ALARM, CRect(500, 8, 557, 38)},
        {CPelionInfo::kConfigMode, IDC_INFO_MODE_CONFIG, CRect(558, 8, 615, 38)},
        {CPelionInfo::kEventsMode, IDC_INFO_MODE_EVENTS, CRect(500, 45, 557, 75)},
        {CPelionInfo::kDisplayMode, IDC_INFO_MODE_DISPLAY, CRect(558, 45, 615, 75)},
        {CPelionInfo::kAlarmPopup, IDC_INFO_POPUP, CRect(454, 48, 480, 65)},
        {CPelionInfo::kAlarmSound, IDC_INFO_SOUND, CRect(454, 17, 480, 34)}};
    for (const auto& [which, id, rect] : buttons) {
        SCOPED_TRACE(id);
        ASSERT_NE(panel.GetButton(which), nullptr);
        EXPECT_EQ(panel.GetButton(which)->GetDlgCtrlID(), id);
        CRect at;
        panel.GetButton(which)->GetWindowRect(&at);
        panel.ScreenToClient(&at);
        EXPECT_EQ(at, rect);
    }
    // No mode has been checked yet, so the buttons show their `-n` pictures; the checked display
    // button below shows a `-c` one.
    ExpectShows(panel.GetButton(CPelionInfo::kAlarmMode), File("config_layout/title_panel/alert-n.bmp"));
    ExpectShows(panel.GetButton(CPelionInfo::kAlarmSound), File("config_layout/title_panel/alarm_sound-n.bmp"));

    // Asking for the configuration mode while the frame stays in the display mode checks display.
    panel.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_INFO_MODE_CONFIG, BN_CLICKED),
                      reinterpret_cast<LPARAM>(panel.GetButton(CPelionInfo::kConfigMode)->m_hWnd));
    // The click passed mode 2 to the callback once, yet the check follows the returned 1, not the
    // button that was clicked.
    EXPECT_EQ(asked, std::vector<int>{2});
    EXPECT_EQ(panel.IsDlgButtonChecked(IDC_INFO_MODE_DISPLAY), 1u);
    EXPECT_EQ(panel.IsDlgButtonChecked(IDC_INFO_MODE_CONFIG), 0u);
    ExpectShows(panel.GetButton(CPelionInfo::kDisplayMode), File("config_layout/title_panel/eye-c.bmp"));
    // Mode 0 belongs to none of the four buttons, so it clears the check that the click left on
    // the display button.
    panel.SetModeCheck(0);
    for (int id : {IDC_INFO_MODE_ALARM, IDC_INFO_MODE_CONFIG, IDC_INFO_MODE_EVENTS, IDC_INFO_MODE_DISPLAY})
        EXPECT_EQ(panel.IsDlgButtonChecked(id), 0u) << id;
    panel.DestroyWindow();
    host.DestroyWindow();
}

TEST_F(ShellPicturesTest, InformationPanelWithoutItsPictureHasNoButtons)
{
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, u"", WS_POPUP, CRect(0, 0, 900, 100), nullptr, 0));
    for (const char* missing : {"pelion_info.bmp", "config_layout/title_panel/bkgnd.bmp"}) {
        SCOPED_TRACE(missing);
        fs::remove(Images() / missing);
        CPelionInfo panel;
        // Creation still succeeds without a picture, so a caller learns of the lack from
        // HasPictures and from null buttons, not from Create.
        ASSERT_TRUE(panel.Create(&host));
        EXPECT_FALSE(panel.HasPictures());
        for (int i = 0; i < CPelionInfo::kButtonCount; ++i)
            EXPECT_EQ(panel.GetButton(CPelionInfo::Button(i)), nullptr);
        // Looks for the child window itself: the button was never made, not just left out of what
        // GetButton returns.
        EXPECT_EQ(panel.GetDlgItem(IDC_INFO_MODE_DISPLAY), nullptr);
        panel.DestroyWindow();
        // Writes the whole set again, so that the next round lacks only its own file and later
        // tests find every picture.
        ASSERT_TRUE(wq::pictures::WritePictures(Images()));
    }
    host.DestroyWindow();
}

} // namespace

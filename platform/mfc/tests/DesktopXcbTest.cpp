// The desktop of a display with two X screens on a real X server: the program sees the screens
// side by side, and the whole desktop's picture shows each screen where it lies there. Runs
// where Xvfb is installed (a private server of two screens), skipped elsewhere; the program that
// looks is this test program started again on that display. (Xvfb keeps the pointer on its first
// screen: neither a warp nor a faked motion takes it to another, so the pointer's place on a
// further screen is not tried here.)

#include "platform/mfc/Gdi.h"
#include "platform/mfc/Monitors.h"
#include "platform/mfc/Wnd.h"
#include "platform/mfc/tests/SelfModes.h"
#include "testing/support/PrivateXServer.h"

#include <QApplication>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using wq::testing::Kill;

constexpr int kFirstWidth = 640;
constexpr int kSecondWidth = 320;
constexpr int kHeight = 240;
constexpr uint32_t kFirstColour = 0x0000c0;  //< blue, as the X server's pixel value
constexpr uint32_t kSecondColour = 0xc00000; //< red

} // namespace

namespace wq::mfc::test {

int RunDesktopLook()
{
    int argc = 1;
    char name[] = "look";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    POINT pointer{};
    ::GetCursorPos(&pointer);
    COLORREF first = CLR_INVALID, second = CLR_INVALID;
    if (HDC desktop = ::CreateDCW(u"DISPLAY", nullptr, nullptr, nullptr)) {
        first = ::GetPixel(desktop, 20, 20);
        second = ::GetPixel(desktop, kFirstWidth + 20, 20);
        ::DeleteDC(desktop);
    }
    std::printf("pointer %ld %ld first %06x second %06x\n", static_cast<long>(pointer.x), static_cast<long>(pointer.y),
                static_cast<unsigned>(first), static_cast<unsigned>(second));
    std::fflush(stdout);
    return 0;
}

} // namespace wq::mfc::test

namespace {

/** Covers each screen with its colour: the connection that keeps the covers up (disconnected,
 *  they go), null when the server is not as expected. */
xcb_connection_t* CoverEachScreen(const std::string& display)
{
    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(display.c_str(), &screenNumber);
    if (xcb_connection_has_error(c) != 0) {
        xcb_disconnect(c);
        return nullptr;
    }
    std::vector<xcb_screen_t*> screens;
    for (xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c)); it.rem; xcb_screen_next(&it))
        screens.push_back(it.data);
    if (screens.size() != 2) {
        xcb_disconnect(c);
        return nullptr;
    }
    // A window of its colour over each screen, as another program's.
    const uint32_t colours[] = {kFirstColour, kSecondColour};
    for (size_t i = 0; i < 2; ++i) {
        const xcb_window_t cover = xcb_generate_id(c);
        const uint32_t values[] = {colours[i], 1};
        xcb_create_window(c, XCB_COPY_FROM_PARENT, cover, screens[i]->root, 0, 0, screens[i]->width_in_pixels,
                          screens[i]->height_in_pixels, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screens[i]->root_visual,
                          XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
        xcb_map_window(c, cover);
    }
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)); // a round trip: all done
    return c;
}

TEST(DesktopXcbTest, TheDesktopsPictureShowsEachXScreenWhereItLies)
{
    wq::testing::PrivateXServer server(std::vector<std::string>{
        std::to_string(kFirstWidth) + "x" + std::to_string(kHeight) + "x24",
        std::to_string(kSecondWidth) + "x" + std::to_string(kHeight) + "x24"});
    if (server.display().empty())
        GTEST_SKIP() << "no Xvfb here, or it did not start";
    xcb_connection_t* covers = CoverEachScreen(server.display());
    ASSERT_NE(covers, nullptr);

    std::string said;
    const pid_t look = server.StartSelf(wq::mfc::test::kDesktopLookMode, said);
    ASSERT_GT(look, 0);
    Kill(look);
    xcb_disconnect(covers);
    long x = -1, y = -1;
    unsigned first = 0, second = 0;
    ASSERT_EQ(std::sscanf(said.c_str(), "pointer %ld %ld first %x second %x", &x, &y, &first, &second), 4) << said;
    EXPECT_EQ(x, kFirstWidth / 2) << "the pointer where the server starts it, amid the first screen";
    EXPECT_EQ(y, kHeight / 2);
    // COLORREF is 0x00BBGGRR. The second screen stands right of the first on the desktop.
    EXPECT_EQ(first, 0xc00000u) << "the first screen's blue where it lies";
    EXPECT_EQ(second, 0x0000c0u) << "the second screen's red right of the first";
}

} // namespace

#include "Pelion/shell/resources/ShellResources.h"

#include "Pelion/shell/player/CDlgKestrel.h"
#include "Pelion/shell/popup/CDlgChannelInfo.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/Resource.h"

#include <cstdint>
#include <vector>

namespace pelion::shell {

namespace {

std::vector<std::uint8_t> HardwareStrip()
{
    constexpr int side = 16;
    constexpr int count = 16;
    constexpr int width = side * count;
    std::vector<std::uint32_t> pixels(size_t(width) * side, RGB(0xFF, 0xFF, 0xFF));
    const auto box = [&](int image, int left, int top, int right, int bottom, COLORREF colour) {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                pixels[size_t(y) * width + size_t(image * side + x)] = colour;
    };
    const COLORREF dark = RGB(0x40, 0x40, 0x48);
    box(0, 1, 4, 15, 12, dark); // recorder
    box(0, 11, 7, 13, 9, RGB(0x30, 0xC0, 0x50));
    box(1, 4, 4, 12, 12, RGB(0x30, 0x80, 0x40)); // board chip
    box(2, 3, 3, 13, 13, dark);                  // processor
    box(2, 5, 5, 11, 11, RGB(0xC0, 0xC0, 0xC8));
    box(3, 1, 5, 15, 12, RGB(0x20, 0x60, 0xA0)); // display adapter
    box(4, 2, 3, 14, 13, RGB(0x90, 0x90, 0x98)); // hard disk
    box(4, 10, 10, 13, 11, RGB(0x30, 0xC0, 0x50));
    box(6, 7, 2, 10, 14, RGB(0xE0, 0xB0, 0x20)); // voltages
    box(9, 2, 6, 14, 10, RGB(0x40, 0x90, 0xD0)); // fans
    box(9, 6, 2, 10, 14, RGB(0x40, 0x90, 0xD0));
    box(10, 7, 2, 9, 11, RGB(0xD0, 0x30, 0x30)); // temperatures
    box(10, 5, 11, 11, 15, RGB(0xD0, 0x30, 0x30));
    box(11, 3, 4, 13, 13, RGB(0x30, 0xA0, 0x40)); // battery
    box(11, 6, 2, 10, 4, RGB(0x30, 0xA0, 0x40));
    box(13, 1, 5, 15, 11, RGB(0x20, 0x70, 0x30)); // memory
    box(14, 3, 3, 13, 13, RGB(0x40, 0xB0, 0xE0)); // water cooler
    box(15, 5, 5, 11, 11, RGB(0x60, 0x60, 0x70)); // sensor
    return wq::mfc::MakeDibResource(width, side, 24, {}, pixels);
}

} // namespace

HINSTANCE ShellModule()
{
    static const HINSTANCE module = [] {
        using namespace wq::mfc;
        DialogTemplate player;
        player.id = CDlgKestrel::IDD;
        player.caption = u"@#WQD Player@@1-62-090306";
        player.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME;
        player.cx = 560;
        player.cy = 470;
        DialogTemplate information;
        information.id = CDlgChannelInfo::IDD;
        information.caption = u"@#Information@@1-7-090219";
        information.cx = 200;
        information.cy = 90;
        information.items = {LText(u"", CDlgChannelInfo::IDC_TEXT, 7, 7, 186, 56),
                             DefPushButton(u"@#OK@@1-0-090219", IDOK, 75, 69, 50, 14)};
        const HINSTANCE shell = RegisterResourceModule(u"PelionShell", {player, information});
        RegisterResource(shell, RT_BITMAP, MAKEINTRESOURCEW(IDB_HWM_IMAGES), HardwareStrip());
        return shell;
    }();
    return module;
}

} // namespace pelion::shell

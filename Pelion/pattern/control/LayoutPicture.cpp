#include "Pelion/pattern/control/LayoutPicture.h"

#include "Pelion/pattern/layout/CLayoutSource_.h"
#include "TarselCommon/utility/TarselCommonUtility.h"
#include "platform/mfc/Gdi.h"

#include <vector>

namespace layout_picture {

namespace {

struct Colours {
    COLORREF back, block, edge;
};

constexpr Colours kColours[] = {
    {RGB(10, 28, 57), RGB(40, 70, 120), RGB(120, 160, 210)},  // normal
    {RGB(20, 50, 80), RGB(70, 110, 170), RGB(165, 225, 250)}, // under the mouse
    {RGB(60, 50, 10), RGB(150, 120, 30), RGB(255, 255, 0)},   // selected
};

} // namespace

CString ImagesFolder()
{
    std::u16string folder = wq::TarselCommonUtility::GetExeFolder();
    while (!folder.empty() && folder.back() == u'/')
        folder.pop_back();
    return CString(folder.c_str()) + u"/../resource/images";
}

void Draw(CDC& dc, int x, int y, const std::u16string& name, State state)
{
    const Colours& colours = kColours[state];
    dc.FillSolidRect(x, y, kSize, kSize, colours.back);
    const Layout layout = LAYOUT(name);
    std::vector<BlockPlace> places;
    if (layout.width == 0 || layout.height == 0 || !PlaceBlocks(layout, places))
        return;
    // The grid inside a 3-pixel margin; each block a filled rectangle with its edge.
    const int inner = kSize - 6;
    for (size_t k = 0; k < places.size(); ++k) {
        const int left = x + 3 + int(places[k].column) * inner / int(layout.width);
        const int top = y + 3 + int(places[k].row) * inner / int(layout.height);
        const int right = x + 3 + int(places[k].column + layout.block[k].width) * inner / int(layout.width);
        const int bottom = y + 3 + int(places[k].row + layout.block[k].height) * inner / int(layout.height);
        dc.FillSolidRect(left, top, right - left, bottom - top, colours.edge);
        if (right - left > 2 && bottom - top > 2)
            dc.FillSolidRect(left + 1, top + 1, right - left - 2, bottom - top - 2, colours.block);
    }
}

} // namespace layout_picture

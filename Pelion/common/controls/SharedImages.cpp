/*
 * Fills image lists with square pictures, either from bitmap files or from a bitmap resource.
 * LoadFileImages refills a list its caller owns, while SharedStripImages hands out references into
 * a process-wide map keyed by resource and side, so equal arguments give the same list.
 */
#include "Pelion/common/controls/SharedImages.h"

#include "Pelion/common/dialogs/CommonResources.h"
#include "platform/mfc/Resource.h"

#include <cstdint>
#include <map>
#include <utility>

namespace pelion {

void LoadFileImages(CImageList& images, const CString& folder, const std::vector<std::u16string>& files, int side,
                    COLORREF mask)
{
    if (images.GetSafeHandle() == nullptr)
        images.Create(side, side, ILC_COLOR32 | ILC_MASK, static_cast<int>(files.size()), 8);
    while (images.GetImageCount() > 0)
        images.Remove(images.GetImageCount() - 1);
    // A blank picture (all mask colour) holds the place of a file that cannot be used.
    const uint32_t maskPixel = 0xFF000000u | (uint32_t(GetRValue(mask)) << 16) | (uint32_t(GetGValue(mask)) << 8) |
                               GetBValue(mask);
    std::vector<uint32_t> blankBits(size_t(side) * size_t(side), maskPixel);
    CBitmap blank;
    blank.CreateBitmap(side, side, 1, 32, blankBits.data());
    for (const std::u16string& file : files) {
        const int index = images.GetImageCount();
        CBitmap picture;
        if (!file.empty())
            picture.Attach(static_cast<HBITMAP>(LoadImageW(nullptr, folder + file.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE)));
        // Add can refuse a bitmap that did load, so both failures end in the blank.
        if (picture.GetSafeHandle() == nullptr || images.Add(&picture, mask) < 0)
            images.Add(&blank, mask);
        // Add cuts a wide bitmap into several pictures: with side 16, a 48-pixel strip adds three,
        // and two are removed here.
        while (images.GetImageCount() > index + 1)
            images.Remove(images.GetImageCount() - 1);
    }
}

CImageList& SharedStripImages(UINT bitmapId, int side)
{
    // Never destroyed: windows closed during the program's end may still name a list.
    static auto* lists = new std::map<std::pair<UINT, int>, CImageList>;
    // Only the first call for a key fills the list; a strip that failed to load is not tried
    // again. Map entries stay put when others are inserted, so references returned earlier remain
    // valid.
    auto [at, made] = lists->try_emplace({bitmapId, side});
    CImageList& images = at->second;
    if (made && images.Create(side, side, ILC_COLOR32 | ILC_MASK, 16, 16)) {
        CBitmap strip;
        strip.Attach(::LoadBitmapW(CommonModule(), MAKEINTRESOURCEW(bitmapId)));
        if (strip.GetSafeHandle() != nullptr)
            images.Add(&strip, RGB(0xFF, 0xFF, 0xFF));
    }
    return images;
}

} // namespace pelion

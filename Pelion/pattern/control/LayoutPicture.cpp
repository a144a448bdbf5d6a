/*
 * Loads layout bitmaps from disk into an image list whose pictures are found by position.
 * CreateList comes first, then AddPictures or AddBlanks for each layout in turn; a layout whose
 * files fail needs as many blanks as it has looks, or the later indices shift.
 */
#include "Pelion/pattern/control/LayoutPicture.h"

#include "TarselCommon/utility/TarselCommonUtility.h"
#include "platform/mfc/Gdi.h"
#include "platform/mfc/ImageList.h"
#include "platform/mfc/Resource.h"

#include <cstdint>
#include <vector>

namespace layout_picture {

namespace {

constexpr COLORREF kKey = RGB(255, 0, 255);

} // namespace

CString ImagesFolder()
{
    std::u16string folder = wq::TarselCommonUtility::GetExeFolder();
    while (!folder.empty() && folder.back() == u'/')
        folder.pop_back();
    return CString(folder.c_str()) + u"/../resource/images";
}

void CreateList(CImageList& list, int count)
{
    // Create needs an object without a list, so an earlier one is released first.
    list.DeleteImageList();
    const int grow = std::max(1, count);
    list.Create(kSize, kSize, ILC_COLOR24 | ILC_MASK, grow, grow);
}

bool AddPictures(CImageList& list, const char16_t* folder, const std::u16string& name,
                 std::initializer_list<const char16_t*> endings, std::vector<CString>* missing)
{
    // All files are loaded before the first is added, so a failure leaves the list untouched. The
    // CBitmap objects own the loaded handles and free them on each return; the image list keeps
    // its own copy of the pixels.
    std::vector<CBitmap> pictures(endings.size());
    const CString base = ImagesFolder() + u"/" + folder + u"/" + CString(name.c_str());
    size_t i = 0;
    bool complete = true;
    for (const char16_t* ending : endings) {
        const CString path = base + ending + u".bmp";
        const HANDLE loaded = ::LoadImageW(nullptr, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
        if (loaded == nullptr) {
            complete = false;
            if (missing == nullptr)
                return false;
            missing->push_back(path); // the others are still tried, so that every gap is named
            continue;
        }
        pictures[i++].Attach(static_cast<HBITMAP>(loaded));
    }
    if (!complete)
        return false;
    for (CBitmap& picture : pictures)
        list.Add(&picture, kKey);
    return true;
}

void AddBlanks(CImageList& list, unsigned long colour, int count)
{
    // COLORREF has red in its lowest byte, the pixels have blue there, so the two are swapped:
    // RGB(10, 28, 57) is 0x00391C0A and becomes 0x000A1C39.
    const COLORREF c = COLORREF(colour);
    // 32-bit pixels, blue, green, red, unused
    const std::vector<uint32_t> pixels(size_t(kSize * kSize), uint32_t(GetBValue(c)) | uint32_t(GetGValue(c)) << 8 |
                                                                  uint32_t(GetRValue(c)) << 16);
    for (int i = 0; i < count; ++i) {
        CBitmap blank;
        blank.CreateBitmap(kSize, kSize, 1, 32, pixels.data());
        list.Add(&blank, kKey);
    }
}

} // namespace layout_picture
